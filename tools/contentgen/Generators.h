// The content generator's parts. Each writes its files under `out` (the build's content folder)
// and must be deterministic: the same program writes the same bytes.
#pragma once
#include <string>

namespace contentgen {

// The doll: skeleton data (Skeleton/doll.json), the item pictures (ItemData/<folder>/<stem>NN.png)
// and the preview tables.
void GenerateWardrobe(const std::string& out);
// UI kit, avatars, emoji, themes, backgrounds, recommendation pictures, app icon (UI/, Avatars/, …).
void GenerateUiKit(const std::string& out);
// The nine effects and the two music loops (Sounds/, Music/).
void GenerateAudio(const std::string& out);
// The Noto faces of the five languages (Fonts/).
void PlaceFonts(const std::string& out, const std::string& authoredContent);

}  // namespace contentgen
