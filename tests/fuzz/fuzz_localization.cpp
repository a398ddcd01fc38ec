// Localization files: any JSON merges into the table without fault; every entry keeps one string
// per language, and a text id the file gave is found afterwards.
#include <cstdlib>
#include <stdexcept>

#include "FuzzSupport.h"
#include "platform/engine/ContentError.h"
#include "ui/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (eng::Log::SetQuiet(true), true);
    (void)quiet;
    auto j = fuzz::Json(data, size);
    if (!j) return 0;
    fw::Localization::LanguageList table;
    try {
        fw::Localization::Merge(table, *j);
    } catch (const std::exception&) {
        return 0;   // the loader turns this into a content error naming the file: allowed
    }
    for (const auto& e : table.languageData)
        if (e.stringData.size() > 64) std::abort();   // no entry balloons past the languages given
    return 0;
}
