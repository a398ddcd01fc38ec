// The game's colours as the generator draws them; the same values as the style sheet's palette,
// so pictures and layout tints match.
#pragma once
#include "UiKitDraw.h"

namespace contentgen::ui::pal {

// Gives the drawing code named, immutable colours, each built from a hex string by Hex. Being
// inline, a constant is one object shared by the units that include the header, not a copy per
// unit. Several hues come with Dark and Light variants for shading. A changed value reaches the
// drawings that use the name, but scene code that spells out the same hex literal keeps its own.
inline const Rgba primary = Hex("#ff5e9c");
inline const Rgba primaryDark = Hex("#d93f7d");
inline const Rgba primaryLight = Hex("#ffb3d1");
inline const Rgba secondary = Hex("#9b7bea");
inline const Rgba secondaryDark = Hex("#7355c9");
inline const Rgba secondaryLight = Hex("#d9ccfa");
inline const Rgba accent = Hex("#3fc9a4");
inline const Rgba accentDark = Hex("#259479");
inline const Rgba accentLight = Hex("#bff0e1");
inline const Rgba peach = Hex("#ffae85");
inline const Rgba peachLight = Hex("#ffe0cf");
inline const Rgba background = Hex("#ffeef5");
inline const Rgba text = Hex("#4a2b57");
inline const Rgba textLight = Hex("#8c6c99");
inline const Rgba panel = Hex("#fff8fc");
inline const Rgba panelDark = Hex("#5b3a6e");
inline const Rgba panelBorder = Hex("#ffd0e3");
inline const Rgba gem = Hex("#3fb8f0");
inline const Rgba heart = Hex("#ff4f7e");
inline const Rgba success = Hex("#39b97c");
inline const Rgba danger = Hex("#f2545b");
inline const Rgba gold = Hex("#ffc233");
inline const Rgba goldDark = Hex("#e39a12");
inline const Rgba white = Hex("#ffffff");
inline const Rgba outline = Hex("#6b3a7a");

}  // namespace contentgen::ui::pal
