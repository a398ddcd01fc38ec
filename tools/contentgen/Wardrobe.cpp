#include "Generators.h"

namespace contentgen {
void GenerateWardrobe(const std::string&) {}
}  // namespace contentgen
