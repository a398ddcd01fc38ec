/*
 * Holds the layer the popups live in, runs their common opening steps and limits how often toasts
 * appear. Awake prepares the layer before LoadUIResources. Update turns a change in the store's
 * problem count into a toast.
 */
#include "ui/UIManager.h"

#include "platform/engine/Assert.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Layouts.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Routine.h"
#include "ui/Localization.h"
#include "ui/Popup.h"
#include "ui/Toast.h"

namespace fw {

namespace {
// Writes through a pointer into the manager, so the manager has to outlive the wait; ShowToast
// starts the routine on the manager itself.
eng::Routine ReopenToastsLater(bool* allowToast, float seconds) {
    co_await eng::WaitRealtime(seconds);
    *allowToast = true;
}
}  // namespace

UIManager::UIManager(std::string name) : Singleton(std::move(name)) {}

void UIManager::Awake() {
    _popupParent = Find("popupParent");
    if (!_popupParent) _popupParent = AddChild(std::make_unique<eng::Node>("popupParent"));
    // The manager and its popup layer cover the whole canvas.
    SetAnchors({0, 0}, {1, 1});
    SetOffsets({0, 0}, {0, 0});
    _popupParent->SetAnchors({0, 0}, {1, 1});
    _popupParent->SetOffsets({0, 0}, {0, 0});
    LoadUIResources();
}

bool UIManager::Open(Popup* popup, bool normal) {
    FW_ASSERT(popup != nullptr);   // every popup is built when the manager wakes
    if (!popup) return false;
    // Activated before either show call, so the opening runs on an active node; being last sibling
    // puts it in front of the other popups.
    popup->SetActive(true);
    popup->SetAsLastSibling();
    if (normal) popup->NormalShow();
    else popup->OnFadeIn();
    return true;
}

void UIManager::Update(float /*dt*/) {
    // While toasts are blocked the count is not marked as shown, so the message waits for a later
    // frame instead of being lost.
    if (!eng::Engine::HasCurrent() || !_allowToast) return;
    const eng::Prefs& prefs = eng::Prefs::Get();
    if (prefs.ProblemCount() == _storeProblemsShown) return;
    _storeProblemsShown = prefs.ProblemCount();
    ShowToast(Localization::GetStr(STORE_PROBLEM_TEXT));   // the reason itself is in the log
}

void UIManager::ShowToast(const std::string& message) {
    if (!_allowToast) return;
    auto* toast = eng::Layouts::InstantiateAs<Toast>(_toast, *this);
    toast->SetLocalPosition({0, 0, 0});
    toast->ShowToast(message, TOAST_HEIGHT, TOAST_TIME);
    _allowToast = false;
    // A toast lasts 2 s but the block only 0.6 s, so toasts started at 0, 0.6, 1.2 and 1.8 s can
    // be on screen together.
    StartRoutine(ReopenToastsLater(&_allowToast, TOAST_INTERVAL));
}

}  // namespace fw
