#include "Generators.h"

namespace contentgen {
void GenerateAudio(const std::string&) {}
}  // namespace contentgen
