// PoseBtn: one pose button of the photo studio; pressing it highlights it alone and poses the
// doll. Layout: Prefabs/PoseBtn, props {"poseIndex": N, "icon": "UI/…"}.
#pragma once
#include <nlohmann/json.hpp>

#include "platform/engine/Button.h"
#include "platform/engine/Layouts.h"

namespace fw {

class PhotoShoot;

class PoseBtn : public eng::Button, public eng::Configurable {
public:
    explicit PoseBtn(std::string name = "PoseBtn");
    const char* TypeName() const override { return "PoseBtn"; }
    void Configure(const nlohmann::json& node) override;
    void Awake() override;

    void OnClickPoseBtn();
    void SetBgChosen(bool isChosen);
    bool IsChosen() const;
    int PoseIndex() const { return _poseIndex; }

private:
    eng::Node* _bgChosen = nullptr;
    eng::Node* _borderChosen = nullptr;
    int _poseIndex = 2;
    PhotoShoot* _photoShoot = nullptr;
    std::string _iconPath;   // props "icon": the picture on the button
};

}  // namespace fw
