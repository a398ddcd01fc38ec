/*
 * Binds the UI node classes to the type names under which the engine's layout registry knows them.
 * A single function makes all the registrations, on the registry that belongs to the engine passed
 * in, and keeps no state of its own.
 */
#include "ui/UiTypes.h"

#include "platform/engine/Engine.h"
#include "platform/engine/LayoutRegistry.h"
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

// The string is the key and is independent of the C++ class name, so renaming a class leaves its
// key as it was, while changing a string also means changing whatever refers to it. Popup has no
// include of its own here; its declaration arrives through one of the other headers.
void RegisterUiTypes(eng::Engine& engine) {
    engine.layouts().Register<GameManager>("GameManager");
    engine.layouts().Register<Popup>("Popup");
    engine.layouts().Register<ConfirmPopup>("ConfirmPopup");
    engine.layouts().Register<Transition>("Transition");
    engine.layouts().Register<Toast>("Toast");
    engine.layouts().Register<UIManager>("UIManager");
    engine.layouts().Register<Localization>("Localization");
    engine.layouts().Register<LanguageEvent>("LanguageEvent");
    engine.layouts().Register<Language>("Language");
    engine.layouts().Register<LanguagePopup>("LanguagePopup");
    engine.layouts().Register<ProfilePopup>("ProfilePopup");
    engine.layouts().Register<AvatarPopup>("AvatarPopup");
    engine.layouts().Register<AvatarBtn>("AvatarBtn");
    engine.layouts().Register<SettingPopup>("SettingPopup");
    engine.layouts().Register<SettingButton>("SettingButton");
    engine.layouts().Register<ToggleSetting>("ToggleSetting");
    engine.layouts().Register<RatingPopup>("RatingPopup");
    engine.layouts().Register<Star>("Star");
}

}  // namespace fw
