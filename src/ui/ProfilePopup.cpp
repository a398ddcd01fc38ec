/*
 * Fills the profile view from UserData and writes an edited name back. Awake looks up the widgets
 * and ties the end of editing to ChangeName, so it must run before ShowProfilePopup or SetAvatar,
 * which use those widgets without a check. ShowProfilePopup copies the stored values into them on
 * each call. An edited name passes through CleanName before it is compared with the shown name and
 * stored.
 */
#include "ui/ProfilePopup.h"

#include <cmath>

#include "core/Configs.h"
#include "core/DataCenter.h"
#include "core/SFXManager.h"
#include "core/UserData.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Text.h"
#include "ui/Localization.h"
#include "ui/UIManager.h"

namespace fw {

namespace {
constexpr const char* WHAT = "Popups/ProfilePopup";
constexpr int NAME_LIMIT = 16;

// Whole code points of valid UTF-8 without control characters, cut at NAME_LIMIT code points.
// The field filters typing already; this keeps anything else from reaching the store.
std::string CleanName(const std::string& s) {
    std::string out;
    int count = 0;
    size_t i = 0;
    // The limit counts code points, not bytes, so a result of 16 four-byte characters is 64 bytes
    // long.
    while (i < s.size() && count < NAME_LIMIT) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len = 0;
        uint32_t cp = 0;
        if (c < 0x80) { len = 1; cp = c; }
        else if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
        else { ++i; continue; }
        // A sequence cut off by the end of the string ends the loop, which also keeps s[i + k]
        // below within bounds. What was kept up to here is still returned.
        if (i + len > s.size()) break;
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) { ok = false; break; }
            // Each continuation byte adds six bits: for C3 A9 the lead leaves 0x03, and (0x03 <<
            // 6) | 0x29 gives 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest code point that needs each length. C0 80 decodes to 0 in two bytes, which is
        // below 0x80, so this overlong form is refused, as are surrogates and values above
        // 0x10FFFF.
        static constexpr uint32_t MIN_FOR_LEN[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < MIN_FOR_LEN[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        // Moves on by one byte only, because a valid character may start right after the bad lead
        // byte.
        if (!ok) { ++i; continue; }
        // Control characters are skipped whole and not counted, so they take no room from the
        // characters that stay.
        const bool control = cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0);
        if (!control) {
            out.append(s, i, len);
            ++count;
        }
        i += len;
    }
    return out;
}
}  // namespace

ProfilePopup::ProfilePopup(std::string name) : Popup(std::move(name)) {
    RegisterHandler("ProfilePopup.OnClickChangeAvatar", [this] { OnClickChangeAvatar(); });
    RegisterHandler("ProfilePopup.OnClickClose", [this] { OnClickClose(); });
}

void ProfilePopup::Awake() {
    Popup::Awake();
    _totalLike = Require<eng::Text>("totalLike", WHAT);
    _matchesInfo = Require<eng::Text>("matchesInfo", WHAT);
    _winpercentInfo = Require<eng::Text>("winpercentInfo", WHAT);
    _winInfo = Require<eng::Text>("winInfo", WHAT);
    _bestInfo = Require<eng::Text>("bestInfo", WHAT);
    _currentProfileAvatar = Require<eng::Image>("currentProfileAvatar", WHAT);
    _inputName = Require<eng::InputField>("inputName", WHAT);
    // The same limit as in CleanName, so a name the field accepts is not shortened again when it
    // is stored.
    _inputName->SetCharacterLimit(NAME_LIMIT);
    _inputName->SetOnEndEdit([this](const std::string&) { ChangeName(); });
}

// The order of the checks matters: 0 wins and 0 losses give "0" and never reach the division. 2
// wins and 1 loss give 66.67, shown as "67"; 199 wins and 1 loss give 99.5, which rounds up to
// "100". The sum is made in double so that two large counts can't overflow int.
std::string ProfilePopup::WinPercentText(int numWin, int numLose) {
    if (numWin <= 0) return "0";
    if (numLose <= 0) return "100";
    const double share = 100.0 * numWin / (static_cast<double>(numWin) + numLose);
    return std::to_string(static_cast<int>(std::lround(share)));
}

void ProfilePopup::ShowProfilePopup() {
    SetAvatar();
    auto* user = UserData::Instance();
    if (!user) return;
    _totalLike->SetText(std::to_string(UserData::GetHeart()));
    _matchesInfo->SetText(std::to_string(user->NumWatches()));
    _winInfo->SetText(std::to_string(user->NumWin()));
    _bestInfo->SetText(std::to_string(user->NumWin()));
    _winpercentInfo->SetText(WinPercentText(user->NumWin(), user->NumLose()));
    _inputName->SetValue(Localization::ShownPlayerName());
}

void ProfilePopup::ChangeName() {
    auto* user = UserData::Instance();
    if (!user) return;
    const std::string name = CleanName(_inputName->Value());
    // Also reached when the input held nothing but control characters or broken bytes. Spaces are
    // kept by CleanName, so a name of spaces alone is not empty.
    if (name.empty()) {
        _inputName->SetValue(Localization::ShownPlayerName());
        return;
    }
    if (name == Localization::ShownPlayerName()) return;   // unchanged: the default stays the default
    user->SetUserName(name);
    // Writes back only when cleaning changed the text, so that the field shows what was stored.
    if (name != _inputName->Value()) _inputName->SetValue(name);
}

void ProfilePopup::OnClickChangeAvatar() {
    if (auto* ui = UIManager::Instance()) ui->ShowAvatarPopup();
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::BUTTON, 1.f);
}

void ProfilePopup::SetAvatar() {
    auto* dc = DataCenter::Instance();
    auto* user = UserData::Instance();
    if (!dc || !user) return;
    // An index without a sprite leaves the previous picture in place.
    if (const eng::Sprite* avatar = dc->GetAvatar(user->CurrentAvatarIndex())) _currentProfileAvatar->SetSprite(avatar);
}

void ProfilePopup::OnClickClose() {
    OnClickHide(nullptr);
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::BUTTON, 1.f);
}

}  // namespace fw
