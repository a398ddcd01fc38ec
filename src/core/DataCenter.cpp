/*
 * Fills the shared catalogue when the node awakes and runs the free-gem countdown. Awake reads the
 * designer tables, then the picture lists, then the wardrobe previews, which fall back to whole
 * folders where a category has no list. The getters hand out pointers into these lists, with null
 * for an index or category out of range. The countdown is a routine that lowers _rewardTime,
 * stores it in UserData and reports through the callbacks in _freeGemView, so this class needs no
 * knowledge of the screens that show it.
 */
#include "core/DataCenter.h"

#include <algorithm>

#include "core/ItemCategory.h"
#include "core/SFXManager.h"
#include "core/UserData.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace fw {

namespace {

// Has to match LANGUAGE_TYPE. Raising it to 6 makes ReadStrings reject every per-language entry
// that still holds five texts.
constexpr size_t kLanguageCount = 5;   // the languages of LANGUAGE_TYPE

// A designer table: one array under `member` whose entries are texts, or arrays of one text per
// language (in language id order) read in the player's language. A missing or malformed table
// stops the program with one line naming the file.
std::vector<std::string> ReadStrings(const char* path, const char* member) {
    const nlohmann::json& j = eng::Resources::Get().LoadJson(path);
    if (!j.is_object() || !j.contains(member) || !j[member].is_array()) {
        throw eng::ContentError(path, std::string("needs an array \"") + member + "\"");
    }
    // A negative stored id becomes 0 before the conversion to an unsigned index.
    const size_t lang = static_cast<size_t>(std::max(0, UserData::LanguageId()));
    std::vector<std::string> out;
    for (const auto& v : j[member]) {
        if (v.is_array()) {
            // The size is tested as well as the types, so an empty array is refused too and index
            // 0 below exists.
            if (v.size() != kLanguageCount || !std::all_of(v.begin(), v.end(), [](const auto& t) { return t.is_string(); }))
                throw eng::ContentError(path, std::string("\"") + member + "\" holds an entry that is not one text per language");
            // An id past the last language reads the first text: id 2 takes the third entry, id 7
            // takes entry 0.
            out.push_back(v[lang < v.size() ? lang : 0].get<std::string>());
            continue;
        }
        if (!v.is_string()) throw eng::ContentError(path, std::string("\"") + member + "\" holds a non-text entry");
        out.push_back(v.get<std::string>());
    }
    return out;
}

}  // namespace

void DataCenter::Awake() {
    LoadTables();
    LoadPictures();
    LoadCustomPreviews();
    // Stage of the play doll by CAMERA_FOCUS: the whole doll, then a close-up of the head.
    _listPosEffect = {eng::Vec3(0, 0, 0), eng::Vec3(0, -1210, 0)};
    // Read by the same index as _listPosEffect, so both lists need the same length and order:
    // entry 1 pairs the -1210 shift in y with a scale of 2.45.
    _listScaleEffect = {eng::Vec3(1, 1, 1), eng::Vec3(2.45f, 2.45f, 1)};
}

// Each assignment replaces the whole list, so calling this again after a language change leaves no
// texts of the former language behind.
void DataCenter::LoadTables() {
    _missionSkinData = ReadStrings("Tables/missionOutfits", "outfits");
    _comboSetSkinData = ReadStrings("Tables/comboOutfits", "outfits");
    _commentData = ReadStrings("Tables/comments", "comments");
    _botName = ReadStrings("Tables/botNames", "names");
}

void DataCenter::LoadPictures() {
    auto& res = eng::Resources::Get();
    _listAvatar = res.LoadAllSprites("Avatars");
    _listEmojiIcon = res.LoadAllSprites("Emoji");
    _listBgRecommend = res.LoadAllSprites("Recommend");
    _listThemeBtn = res.LoadAllSprites("Themes");
    // Must follow THEME_TYPE order, because the index picks both the list and the folder: t = 4
    // fills _listHalloweenRecommend from Recommend/theme04. GetRecommend maps the same values
    // back.
    SpriteList* recommend[Configs::THEME_COUNT] = {
        &_listMondayClassRecommend, &_listHappyBakeryRecommend, &_listVintageBoutiqueRecommend,
        &_listBackyardGardenRecommend, &_listHalloweenRecommend, &_listPromNightRecommend};
    for (int t = 0; t < Configs::THEME_COUNT; ++t) {
        *recommend[t] = res.LoadAllSprites("Recommend/theme0" + std::to_string(t));
    }
}

void DataCenter::LoadCustomPreviews() {
    auto& res = eng::Resources::Get();
    // A missing table is allowed here: the pointer is null, all lists stay empty and every
    // category takes the fallback below.
    const nlohmann::json* table = res.TryLoadJson("Tables/previews");
    bool anyEmpty = false;
    for (const ItemCategory& c : kItemCategories) {
        SpriteList& list = *CustomList(c.type);
        list.clear();
        const char* folder = c.folder;
        if (table && table->contains(folder) && (*table)[folder].is_array()) {
            for (const auto& name : (*table)[folder]) {
                // Entries that are not texts are skipped rather than stopping the program, so a
                // list holding nothing else counts as empty.
                if (!name.is_string()) continue;
                list.push_back(res.LoadSprite(std::string("ItemData/") + folder + "/" + name.get<std::string>()));
            }
        }
        if (list.empty()) anyEmpty = true;
    }
    // When each category has its own list, LoadPreview is not run from here and the loaded-preview
    // lists are left as they were.
    if (!anyEmpty) return;
    // An empty wardrobe tab helps nobody: a category without a preview list shows every picture
    // of its folder instead.
    LoadPreview();
    for (int type = 0; type < Configs::ITEM_TYPE_COUNT; ++type) {
        // Only empty categories are filled, so the chosen lists keep their content and order. The
        // copy duplicates sprite pointers, not pictures.
        if (CustomList(type)->empty()) *CustomList(type) = *LoadedList(type);
    }
}

DataCenter::SpriteList* DataCenter::CustomList(int itemType) {
    return Configs::IsItemType(itemType) ? &_previews[static_cast<size_t>(itemType)] : nullptr;
}

DataCenter::SpriteList* DataCenter::LoadedList(int itemType) {
    return Configs::IsItemType(itemType) ? &_loadedPreviews[static_cast<size_t>(itemType)] : nullptr;
}

// The const_cast only reuses the range check of CustomList; nothing is written through it.
const DataCenter::SpriteList* DataCenter::GetPreview(int itemType) const {
    return const_cast<DataCenter*>(this)->CustomList(itemType);
}

const DataCenter::SpriteList* DataCenter::GetLoadedPreview(int itemType) const {
    return const_cast<DataCenter*>(this)->LoadedList(itemType);
}

const eng::Sprite* DataCenter::GetAvatar(int index) const {
    if (index < 0 || index >= static_cast<int>(_listAvatar.size())) return nullptr;
    return _listAvatar[static_cast<size_t>(index)];
}

const DataCenter::SpriteList* DataCenter::GetRecommend(int themeType) const {
    switch (themeType) {
        case Configs::MONDAY_CLASS: return &_listMondayClassRecommend;
        case Configs::HAPPY_BAKERY: return &_listHappyBakeryRecommend;
        case Configs::VINTAGE_BOUTIQUE: return &_listVintageBoutiqueRecommend;
        case Configs::BACKYARD_GARDEN: return &_listBackyardGardenRecommend;
        case Configs::HALLOWEEN: return &_listHalloweenRecommend;
        case Configs::PROM_NIGHT: return &_listPromNightRecommend;
        default: return nullptr;
    }
}

void DataCenter::LoadPreview() {
    eng::Log::Debug("Load Preview Sprite");
    for (int type = 0; type < Configs::ITEM_TYPE_COUNT; ++type) {
        *LoadedList(type) = eng::Resources::Get().LoadAllSprites(UserData::ConvertIndexItemTypeToItemLink(type));
    }
}

// ---- free-gem countdown

void DataCenter::CountDownRewardTime() {
    auto* user = UserData::Instance();
    _rewardTime = user ? user->TimeFreeGem() : 0;
    ShowTime();
    // The old routine is stopped before a new one starts; two running together would take off two
    // seconds each second.
    _countDownTime.Stop();
    _countDownTime = StartRoutine(CountDownStep());
}

// Waits first, then counts: from 3 it shows 2 and 1, and on the third second goes to OnReachedZero
// without another ShowTime. A start at 0 still waits one second, drops to -1 and ends the same
// way.
eng::Routine DataCenter::CountDownStep() {
    for (;;) {
        co_await eng::Wait(1.f);
        --_rewardTime;
        if (auto* user = UserData::Instance()) user->SetTimeFreeGem(_rewardTime);
        if (_rewardTime <= 0) {
            OnReachedZero();
            co_return;
        }
        ShowTime();
    }
}

void DataCenter::OnReachedZero() {
    _rewardTime = 0;
    // Overwrites the value the step has just stored, which is -1 when the count began at 0. The
    // callback comes last, so it already finds 0 in both places.
    if (auto* user = UserData::Instance()) user->SetTimeFreeGem(0);
    if (auto* sfx = SFXManager::Instance()) sfx->Vibrate();
    if (_freeGemView.reachedZero) _freeGemView.reachedZero();
}

void DataCenter::ShowTime() {
    const std::string text = ConvertTimeText(_rewardTime);
    if (_freeGemView.showTime) _freeGemView.showTime(text);
}

// Minutes are not split into hours: 125 gives "2:5", 3600 gives "60:0".
std::string DataCenter::ConvertTimeText(int seconds) {
    if (seconds >= 60) return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60);
    return "0:" + std::to_string(seconds);
}

}  // namespace fw
