// Item-state migration: never shortens or reorders what is stored.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/UserData.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (eng::Log::SetQuiet(true), true);
    (void)quiet;
    std::string in(reinterpret_cast<const char*>(data), size);
    // Text before the first '|' is the stored state, the rest the default: "01|2345" must give
    // four characters starting with "01". Without a '|' the default is empty.
    auto cut = in.find('|');
    std::string oldData = in.substr(0, cut);
    std::string def = cut == std::string::npos ? "" : in.substr(cut + 1);
    std::string out = fw::UserData::FixData(oldData, def);
    // A result shorter than the stored text fails here too.
    if (out.compare(0, oldData.size(), oldData) != 0) std::abort();
    if (out.size() != std::max(oldData.size(), def.size())) std::abort();
    return 0;
}
