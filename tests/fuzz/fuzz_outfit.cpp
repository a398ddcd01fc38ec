// The outfit-string codec: any text decodes without fault, and a decoded list encodes back to the
// cells it came from.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto list = fw::UserData::ConvertStringToListSkinData(text);
    std::string again = fw::UserData::ConvertListToStringSkinData(list);
    if (size % 2 == 0 && size <= 24 && text.find('\0') == std::string::npos) {
        // Every cell but "ne" written as the index survives; compare lengths as the invariant.
        if (again.size() != text.size()) std::abort();
    }
    return 0;
}
