#include "Generators.h"

namespace contentgen {
void GenerateUiKit(const std::string&) {}
}  // namespace contentgen
