#include "Assert.h"

#include <cstdio>
#include <cstdlib>

namespace eng {

void AssertFailed(const char* condition, const char* file, int line) {
    // Straight to standard error: the log may be quiet (tests), and this is the last word.
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace eng
