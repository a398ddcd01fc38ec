/*
 * Builds the mission list from a table and draws a bar beside it whose height follows the player's
 * hearts. Awake creates the entries once; each opening then goes through SetInfoMissionPopup,
 * which refreshes the counters and entry states at once and leaves the bar to a routine at the end
 * of the frame. The bar is computed from the hearts in two steps: FindReached picks the highest
 * entry reached, and UpdateFillAmmount turns that entry's position into a height. Both rely on
 * _listMission being in rising order of threshold, although the entries stand in the reverse order
 * on screen.
 */
#include "progression/MissionPopup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/DataCenter.h"
#include "core/EventManager.h"
#include "core/SFXManager.h"
#include "core/UserData.h"
#include "platform/engine/Image.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Layouts.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Text.h"
#include "progression/Mission.h"
#include "ui/UIManager.h"

namespace fw {

namespace {
// The picture of a mission outfit: its dress, else its top, else its coat.
const eng::Sprite* OutfitPicture(const std::string& outfit) {
    // The last two characters of an item name are read as its number, so a name ending in "07"
    // gives 7. Names without two final digits, and number 0, are passed over, as is an item with
    // no image; the search then moves to the next type, hair being the last resort. Null means no
    // picture was found.
    const auto list = UserData::ConvertStringToListSkinData(outfit);
    auto* user = UserData::Instance();
    if (!user) return nullptr;
    for (int type : {Configs::DRESS, Configs::TOP, Configs::COAT, Configs::HAIR}) {
        if (static_cast<size_t>(type) >= list.size()) continue;
        const std::string& name = list[static_cast<size_t>(type)];
        if (name.size() < 2) continue;
        const char a = name[name.size() - 2], b = name[name.size() - 1];
        if (a < '0' || a > '9' || b < '0' || b > '9') continue;
        const int index = (a - '0') * 10 + (b - '0');
        if (index == 0) continue;
        if (const eng::Sprite* s = user->GetImgItem(type, index)) return s;
    }
    return nullptr;
}
}  // namespace

MissionPopup::MissionPopup(std::string name) : Popup(std::move(name)) {
    RegisterHandler("MissionPopup.OnClickClose", [this] { OnClickClose(); });
    RegisterHandler("MissionPopup.OnClickAddGem", [this] { OnClickAddGem(); });
}

void MissionPopup::Awake() {
    Popup::Awake();
    const std::string what = "Popups/MissionPopup";
    _heartText = Require<eng::Text>("heartText", what);
    _gemText = Require<eng::Text>("gemText", what);
    _scrollView = Require<eng::ScrollView>("scrollView", what);
    _missionLayout = Require<eng::Node>("missionLayout", what);
    _progressBar = Require<eng::Image>("progressBar", what);
    _progressBg = Require<eng::Image>("progressBg", what);
    // The list and its bar scroll together inside the view's content.
    eng::Node& content = _scrollView->Content();
    for (eng::Node* n : {static_cast<eng::Node*>(_progressBg), static_cast<eng::Node*>(_progressBar), _missionLayout}) {
        if (n->Parent() != &content) n->SetParent(content);
    }

    // Ten entries from the mission table; the lowest threshold sits at the bottom of the list.
    const nlohmann::json& table = eng::Resources::Get().LoadJson("Tables/missions");
    const auto& rows = table.at("missions");
    std::vector<Mission*> created(rows.size(), nullptr);
    // Rows are created from last to first, so row 0 becomes the last child and stands lowest.
    // Testing before the decrement lets the unsigned counter stop after 0 and skips the loop for
    // an empty table.
    for (size_t k = rows.size(); k-- > 0;) {
        const auto& row = rows[k];
        auto* mission = eng::Layouts::InstantiateAs<Mission>("Prefabs/Mission", *_missionLayout);
        mission->SetName("mission" + std::to_string(k));
        mission->SetMission(row.at("index").get<int>(), row.at("hearts").get<int>(), row.at("gems").get<int>());
        mission->SetMissionPopup(this);
        // Stored by row number, not creation order, which keeps the list in table order for the
        // threshold searches.
        created[k] = mission;
    }
    _listMission = created;
    if (auto* data = DataCenter::Instance()) {
        for (Mission* m : _listMission) {
            // A negative index turns into a huge unsigned value here, so the one comparison below
            // rejects it too.
            const size_t i = static_cast<size_t>(m->MissionIndex());
            if (i < data->_missionSkinData.size()) m->SetPicture(OutfitPicture(data->_missionSkinData[i]));
        }
    }
}

void MissionPopup::Start() {
    if (auto* events = EventManager::Instance()) {
        events->AddUpdateHeart([this] { UpdateHeart(); }, this);
        events->AddUpdateGem([this] { UpdateGem(); }, this);
    }
}

void MissionPopup::UpdateHeart() { _heartText->SetText(std::to_string(UserData::GetHeart())); }
void MissionPopup::UpdateGem() { _gemText->SetText(std::to_string(UserData::GetGem())); }

void MissionPopup::SetInfoMissionPopup() {
    // The bar is measured only at the end of the frame, after CheckMissions below has set the
    // entries' states.
    StartRoutine(ProgressBarRoutine());
    UpdateHeart();
    UpdateGem();
    CheckMissions();
}

void MissionPopup::CheckMissions() {
    for (int i = 0; i < _missionLayout->ChildCount(); ++i) {
        if (auto* mission = dynamic_cast<Mission*>(_missionLayout->Child(i))) mission->CheckMission();
    }
}

eng::Routine MissionPopup::ProgressBarRoutine() {
    co_await eng::EndOfFrame();
    UpdateProgress();
}

void MissionPopup::UpdateProgress() {
    // Entry positions and the layout height are read further down, so the layout has to be rebuilt
    // before them.
    if (auto* layout = dynamic_cast<eng::LayoutGroup*>(_missionLayout)) layout->Rebuild();
    // The lowest mission is at the bottom: scroll there.
    _scrollView->SetNormalizedPosition(1.f);
    const float layoutHeight = _missionLayout->RectSize().y;
    eng::Node& content = _scrollView->Content();
    content.SetSize({content.RectSize().x, layoutHeight});
    _missionLayout->SetLocalPosition({0.f, 0.f, 0.f});
    // Both bars grow upwards from the bottom edge of the list.
    const float bottom = _missionLayout->LocalPosition().y - _missionLayout->Pivot().y * layoutHeight;
    const float barX = _progressBar->LocalPosition().x;
    // The track leaves TRACK_INSET free at both ends; the fill starts where the track does.
    _progressBg->SetLocalPosition({barX, bottom + TRACK_INSET, 0.f});
    _progressBar->SetLocalPosition({barX, bottom + TRACK_INSET, 0.f});
    _progressBg->SetSize({29.f, layoutHeight - 2.f * TRACK_INSET});
    if (_listMission.empty()) return;
    // Hearts beyond the last threshold count as exactly that threshold, so the bar stops at the
    // last entry. The empty list is ruled out above because back() needs an element.
    const int h = std::clamp(UserData::GetHeart(), 0, _listMission.back()->MissionRequired());
    UpdateFillAmmount(FindReached(h), h);
}

// Searches from the top down, so the first hit is the highest entry reached: with thresholds 100,
// 200 and 300, 250 hearts give 1 and 50 give -1. If two thresholds are equal, the later entry
// wins.
int MissionPopup::FindReached(int h) const {
    for (int k = static_cast<int>(_listMission.size()) - 1; k >= 0; --k) {
        if (_listMission[static_cast<size_t>(k)]->MissionRequired() <= h) return k;
    }
    return -1;
}

void MissionPopup::UpdateFillAmmount(int k, int h) {
    if (_listMission.empty()) return;
    float height;
    if (k < 0) {
        // Reached only when h is below the first threshold, which keeps the divisor above zero.
        // With a first threshold of 100, 40 hearts give 91.4, of which 21.4 is drawn once the
        // inset is taken off.
        height = static_cast<float>(h) / static_cast<float>(_listMission[0]->MissionRequired()) * FIRST_SEGMENT;
    } else {
        const Mission* entry = _listMission[static_cast<size_t>(k)];
        const float layoutHeight = _missionLayout->RectSize().y;
        // The entry's offset from the layout's top edge (negative downwards).
        const float fromTop = entry->LocalPosition().y - (1.f - _missionLayout->Pivot().y) * layoutHeight;
        float extra = 0;
        if (static_cast<size_t>(k) + 1 < _listMission.size()) {
            const int low = entry->MissionRequired();
            const int high = _listMission[static_cast<size_t>(k) + 1]->MissionRequired();
            // Adds the share of the way to the next entry: 250 hearts between 200 and 300 add
            // 120.5, half of STEP. As k is the highest entry reached, the next threshold is above
            // h and the divisor stays positive.
            extra = static_cast<float>(h - low) * STEP / static_cast<float>(high - low);
        }
        // fromTop is negative, so the sum is the entry's distance from the bottom: a height of
        // 1000 and a fromTop of -800 give 200.
        height = std::fabs(layoutHeight + fromTop) + extra;
    }
    // `height` is how far above the list's bottom the fill reaches; the part below the track's
    // start is not drawn.
    _progressBar->SetSize({14.f, std::max(0.f, height - TRACK_INSET)});
}

void MissionPopup::OnClickClose() {
    NormalHide();
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::BUTTON, 1.f);
}

void MissionPopup::OnClickAddGem() {
    if (auto* ui = UIManager::Instance()) ui->ShowShopPopup();
}

}  // namespace fw
