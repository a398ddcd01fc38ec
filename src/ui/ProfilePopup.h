// ProfilePopup: the player's name (editable), avatar and match statistics. Values are read at
// each opening; the avatar image is refreshed by the avatar buttons.
#pragma once
#include <string>

#include "ui/Popup.h"

namespace eng {
class Text;
class Image;
class InputField;
}  // namespace eng

namespace fw {

class ProfilePopup : public Popup {
public:
    explicit ProfilePopup(std::string name = "ProfilePopup");
    const char* TypeName() const override { return "ProfilePopup"; }
    void Awake() override;

    void ShowProfilePopup();
    // End of editing the name field: empty restores the stored name, otherwise stores it.
    void ChangeName();
    void OnClickChangeAvatar();
    void SetAvatar();
    void OnClickClose();

    // "0" without wins, "100" without losses, else round(100 × wins ÷ (wins + losses)).
    static std::string WinPercentText(int numWin, int numLose);

    eng::Text* TotalLike() const { return _totalLike; }
    eng::Text* MatchesInfo() const { return _matchesInfo; }
    eng::Text* WinpercentInfo() const { return _winpercentInfo; }
    eng::Text* WinInfo() const { return _winInfo; }
    eng::Text* BestInfo() const { return _bestInfo; }
    eng::Image* CurrentProfileAvatar() const { return _currentProfileAvatar; }
    eng::InputField* InputName() const { return _inputName; }

private:
    eng::Text* _totalLike = nullptr;
    eng::Text* _matchesInfo = nullptr;
    eng::Text* _winpercentInfo = nullptr;
    eng::Text* _winInfo = nullptr;
    eng::Text* _bestInfo = nullptr;
    eng::Image* _currentProfileAvatar = nullptr;
    eng::InputField* _inputName = nullptr;
};

}  // namespace fw
