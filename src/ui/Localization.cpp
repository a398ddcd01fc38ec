/*
 * Builds one table of texts from all localization files and answers lookups from it in the stored
 * language. Awake reads the files and hands the ads a text source; Start then announces the stored
 * language, which fills labels made before the table existed. A language change goes through
 * ChangeLanguage, which stores the id, reloads the dependent tables and only then notifies the
 * labels.
 */
#include "ui/Localization.h"

#include <stdexcept>

#include <algorithm>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "core/DataCenter.h"
#include "core/UserData.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "services/IronSourceManager.h"
#include "ui/LanguageEvent.h"

namespace fw {

namespace {
constexpr const char* FOLDER = "Localization";
constexpr int kDefaultNameText = 353;   // "Player"

// The stand-in ads' texts in the player's language.
sdk::AdTexts LocalizedAdTexts() {
    sdk::AdTexts t;
    t.banner = Localization::GetStr(354);
    t.tag = Localization::GetStr(355);
    t.rewardedTitle = Localization::GetStr(356);
    t.interstitialTitle = Localization::GetStr(357);
    t.body = Localization::GetStr(358);
    t.cta = Localization::GetStr(359);
    t.countdown = Localization::GetStr(360);
    t.earned = Localization::GetStr(361);
    return t;
}
}  // namespace

Localization::Localization(std::string name) : Singleton(std::move(name)) {}

void Localization::Awake() {
    Load();
    IronSourceManager::SetAdTextSource(LocalizedAdTexts);
}

void Localization::Start() { ChangeLanguage(UserData::GetLanguageId()); }

// Entries are applied one by one, so when an id occurs twice the later entry replaces the whole
// earlier one, not just its filled strings.
void Localization::Merge(LanguageList& into, const nlohmann::json& file) {
    const auto& entries = file.at("languageData");
    for (const auto& e : entries) {
        // Ids are positions in one table: a fraction, a huge number or a negative one is a typo in
        // the content, not a reason to grow the table without bound.
        const auto& idValue = e.at("textId");
        if (!idValue.is_number_integer()) throw std::runtime_error("textId is not a whole number");
        const long long raw = idValue.get<long long>();
        if (raw < 0 || raw > MAX_TEXT_ID) throw std::runtime_error("textId " + std::to_string(raw) + " is out of range");
        const int id = static_cast<int>(raw);
        // Grows the table up to this id and gives the gaps blank strings: with 3 entries and id 5,
        // slots 3, 4 and 5 are created, and 5 is filled below.
        if (static_cast<int>(into.languageData.size()) <= id) {
            const int old = static_cast<int>(into.languageData.size());
            into.languageData.resize(id + 1);
            for (int i = old; i <= id; ++i) {
                into.languageData[i].textId = i;
                into.languageData[i].stringData.assign(LANGUAGE_COUNT, "");
            }
        }
        auto& slot = into.languageData[id];
        slot.textId = id;
        slot.stringData = e.at("stringData").get<std::vector<std::string>>();
        // A short list is padded with "", so every language index has a string; a longer one is
        // kept as it is.
        if (static_cast<int>(slot.stringData.size()) < LANGUAGE_COUNT) slot.stringData.resize(LANGUAGE_COUNT);
    }
}

void Localization::Load() {
    langArr.languageData.clear();
    auto& res = eng::Resources::Get();
    // Every root may add files; a name found in an earlier root wins, as resources do.
    std::set<std::string> stems;
    // Only names are collected here. The set holds a name found in several roots once, so it is
    // loaded once, and it sorts the names, so for a shared textId the alphabetically later file
    // wins.
    for (const auto& root : res.Roots()) {
        std::error_code ec;
        const std::filesystem::path dir = std::filesystem::path(root) / FOLDER;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        for (const auto& f : std::filesystem::directory_iterator(dir, ec)) {
            if (f.path().extension() == ".json") stems.insert(f.path().stem().string());
        }
    }
    for (const auto& stem : stems) {
        const std::string path = std::string(FOLDER) + "/" + stem;
        try {
            Merge(langArr, res.LoadJson(path));
        } catch (const eng::ContentError&) {
            throw;
        } catch (const std::exception& e) {
            throw eng::ContentError(path, std::string("malformed localization table: ") + e.what());
        }
    }
    _loaded = true;
}

// Returns "" instead of failing when the table is not loaded or when the text id or the stored
// language lies outside it, so callers need no checks of their own.
std::string Localization::GetStr(int labelKind) {
    auto* self = FindInstance();
    if (!self || !self->_loaded) return "";
    const auto& data = self->langArr.languageData;
    if (labelKind < 0 || labelKind >= static_cast<int>(data.size())) return "";
    const int lang = UserData::GetLanguageId();
    const auto& strings = data[labelKind].stringData;
    if (lang < 0 || lang >= static_cast<int>(strings.size())) return "";
    return strings[lang];
}

void Localization::ChangeLanguage(int langId) {
    // The id is stored first because GetStr reads it from UserData, and the tables reload before
    // the event so that listeners find them already in the new language.
    UserData::SetLanguageId(langId);
    // The audience comments and the opponents' names are read in the language too.
    if (auto* dc = DataCenter::FindInstance()) dc->LoadTables();
    LanguageEvent::TriggerEvent(CHANGE_LANG);
}

std::string Localization::ShownPlayerName() {
    auto* user = UserData::Instance();
    std::string name = user ? user->UserName() : Configs::DEFAULT_USER_NAME;
    // The comparison is by value, so a player who typed the default name also gets the translated
    // one. If that text is blank, the stored name is shown.
    if (name != Configs::DEFAULT_USER_NAME) return name;
    std::string shown = GetStr(kDefaultNameText);
    return shown.empty() ? name : shown;
}

}  // namespace fw
