// DownLoadPopup: the download frame of the photo studio: the captured picture with its save and
// discard buttons. It is a panel inside Popups/PhotoShoot, not a managed popup; its buttons call
// the studio's handlers.
#pragma once
#include "platform/engine/Node.h"

namespace fw {

class DownLoadPopup : public eng::Node {
public:
    explicit DownLoadPopup(std::string name = "DownLoadPopup") : eng::Node(std::move(name)) {}
    const char* TypeName() const override { return "DownLoadPopup"; }
    void OnEnable() override;
};

}  // namespace fw
