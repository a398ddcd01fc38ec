// Stored date-time texts: any text parses or is refused without fault; what parses formats back
// to a text that parses to the same moment.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto t = fw::UserData::ParseDateTime(text);
    if (t) {
        auto again = fw::UserData::ParseDateTime(fw::UserData::FormatDateTime(*t));
        if (!again || *again != *t) std::abort();
    }
    return 0;
}
