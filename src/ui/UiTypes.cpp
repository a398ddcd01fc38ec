#include "ui/UiTypes.h"

#include "platform/engine/Layouts.h"
#include "ui/AvatarBtn.h"
#include "ui/AvatarPopup.h"
#include "ui/ConfirmPopup.h"
#include "ui/GameManager.h"
#include "ui/Language.h"
#include "ui/LanguageEvent.h"
#include "ui/LanguagePopup.h"
#include "ui/Localization.h"
#include "ui/ProfilePopup.h"
#include "ui/RatingPopup.h"
#include "ui/SettingButton.h"
#include "ui/SettingPopup.h"
#include "ui/Star.h"
#include "ui/Toast.h"
#include "ui/ToggleSetting.h"
#include "ui/Transition.h"
#include "ui/UIManager.h"

namespace fw {

void RegisterUiTypes(eng::Engine& /*engine*/) {
    eng::Layouts::Register<GameManager>("GameManager");
    eng::Layouts::Register<Popup>("Popup");
    eng::Layouts::Register<ConfirmPopup>("ConfirmPopup");
    eng::Layouts::Register<Transition>("Transition");
    eng::Layouts::Register<Toast>("Toast");
    eng::Layouts::Register<UIManager>("UIManager");
    eng::Layouts::Register<Localization>("Localization");
    eng::Layouts::Register<LanguageEvent>("LanguageEvent");
    eng::Layouts::Register<Language>("Language");
    eng::Layouts::Register<LanguagePopup>("LanguagePopup");
    eng::Layouts::Register<ProfilePopup>("ProfilePopup");
    eng::Layouts::Register<AvatarPopup>("AvatarPopup");
    eng::Layouts::Register<AvatarBtn>("AvatarBtn");
    eng::Layouts::Register<SettingPopup>("SettingPopup");
    eng::Layouts::Register<SettingButton>("SettingButton");
    eng::Layouts::Register<ToggleSetting>("ToggleSetting");
    eng::Layouts::Register<RatingPopup>("RatingPopup");
    eng::Layouts::Register<Star>("Star");
}

}  // namespace fw
