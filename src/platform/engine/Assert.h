// FW_ASSERT(condition): a check on something the code itself guarantees, so a failure is a bug
// (a manager used after it is gone, a popup built without its class, a broken invariant), never
// bad content or bad input: those keep their own clear errors (ContentError, exit code 2).
// Live in Debug builds and in the sanitizer tree (FW_ASSERTS): a failure prints
// "<file>:<line>: assertion failed: <condition>" and aborts. Elsewhere the condition is not even
// evaluated, so it must have no effects.
//   FW_ASSERT(popup != nullptr);
#pragma once

namespace eng {

[[noreturn]] void AssertFailed(const char* condition, const char* file, int line);

}  // namespace eng

#ifdef FW_ASSERTS
#define FW_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ::eng::AssertFailed(#condition, __FILE__, __LINE__))
#else
#define FW_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
#endif
