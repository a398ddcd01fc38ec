// UnlockItemPopup: offers a reward-locked wardrobe item for a rewarded ad or 400 gems. The stored
// callback (put the item on for good) runs once the item is paid for; closing drops it.
#pragma once
#include <functional>

#include "ui/Popup.h"

namespace fw {

class UnlockItemPopup : public Popup {
public:
    using Action = std::function<void()>;
    explicit UnlockItemPopup(std::string name = "UnlockItemPopup");
    const char* TypeName() const override { return "UnlockItemPopup"; }
    void Awake() override;

    void SetInfoUnlockItemPopup(Action callback);
    void OnClickAds();
    void OnClickUseGem();
    void OnClickClose();
    bool HasCallback() const { return static_cast<bool>(_callback); }

private:
    void RunCallback();
    Action _callback;
};

}  // namespace fw
