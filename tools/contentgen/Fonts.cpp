#include "Generators.h"

namespace contentgen {
void PlaceFonts(const std::string&, const std::string&) {}
}  // namespace contentgen
