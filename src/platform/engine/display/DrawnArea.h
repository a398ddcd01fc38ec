// DrawnArea: how much a frame filled, in screens (multiples of its target's area), split by how
// the pixels were drawn. It is what a frame costs a fill-bound renderer, so whole-process figures
// compare a frame with a bare program that fills as much.
#pragma once

namespace eng {

struct DrawnArea {
    double blended = 0;   // read and mixed with what lies under them
    double opaque = 0;    // replacing what lies under them (and the clear)
};

}  // namespace eng
