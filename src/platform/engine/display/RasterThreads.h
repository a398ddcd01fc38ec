// RasterThreads: keeps each drawing thread of a software GL rasteriser to a core of its own.
// Mesa's llvmpipe splits every frame into tiles that its threads ("llvmpipe-0", "llvmpipe-1", ...)
// share out, and the frame is presented when the last tile is done. Left to the scheduler, two of
// them are now and then woken onto one core while another core stays idle for the whole frame, and
// that frame takes half as long again. Each is therefore kept to one of the cores the process may
// run on, in turn. Where no such threads run (a GPU's driver, the browser) nothing changes.
#pragma once
#include <string>
#include <vector>

namespace eng {

class RasterThreads {
public:
    // Keeps the process's threads named `prefix` followed by a number N to the (N mod count)-th
    // core it may run on; returns how many it kept. None with fewer than two cores to choose from.
    static int Spread(const std::string& prefix = "llvmpipe-");
    // The number in a thread name `prefix`N, or -1 for any other name.
    static int Number(const std::string& name, const std::string& prefix);
};

}  // namespace eng
