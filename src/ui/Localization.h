// Localization: the table of interface texts, one string per language. Every file under the
// content folder "Localization" is read at start and merged by "textId" (gaps are ""); GetStr
// answers in the stored language (UserData LanguageId, read on every call).
//   label->SetText(Localization::GetStr(44));
// ChangeLanguage stores the id and announces "change_lang" over LanguageEvent, which every
// Language label listens to.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Singleton.h"

namespace fw {

class Localization : public Singleton<Localization> {
public:
    struct MultipleLang {
        int textId = 0;
        std::vector<std::string> stringData;
    };
    struct LanguageList {
        std::vector<MultipleLang> languageData;
    };

    explicit Localization(std::string name = "Localization");
    const char* TypeName() const override { return "Localization"; }
    void Awake() override;
    void Start() override;

    // The text with that id in the current language; "" beyond the table (or before it is read).
    static std::string GetStr(int labelKind);
    // Stores the language and tells every listening label; the catalogue's tables follow it.
    static void ChangeLanguage(int langId);
    // The player's name as shown: the stored one, or "Player" in the current language while it is
    // the default.
    static std::string ShownPlayerName();

    // Reads and merges every localization file (done once at Awake; tests may call it again).
    void Load();
    // Merges one parsed file into the table.
    static void Merge(LanguageList& into, const nlohmann::json& file);
    bool Loaded() const { return _loaded; }

    LanguageList langArr;

    static constexpr const char* CHANGE_LANG = "change_lang";
    static constexpr int LANGUAGE_COUNT = 5;
    static constexpr int MAX_TEXT_ID = 9999;   // ids are table positions; the content uses a few hundred

private:
    bool _loaded = false;
};

}  // namespace fw
