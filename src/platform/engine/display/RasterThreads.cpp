/*
 * Lists the process's threads under /proc, reads each one's name, and pins those whose name yields
 * a number to one core picked by that number. Outside Linux it does nothing and returns 0.
 */
#include "RasterThreads.h"

#include <cctype>
#include <fstream>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dirent.h>
#include <sched.h>
#endif

namespace eng {

int RasterThreads::Number(const std::string& name, const std::string& prefix) {
    // At most six digits may follow, so the number cannot overflow an int; a bare prefix is
    // refused too.
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
        return -1;
    int n = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

int RasterThreads::Spread(const std::string& prefix) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 0;
    // Allowed cores may have gaps, so the remainder indexes this list: with 2, 3 and 6 allowed,
    // number 4 gets cores[1], core 3.
    std::vector<int> cores;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &allowed)) cores.push_back(c);
    if (cores.size() < 2) return 0;
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return 0;
    int kept = 0;
    while (dirent* e = readdir(dir)) {
        if (!std::isdigit(static_cast<unsigned char>(e->d_name[0]))) continue;
        std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
        std::string name;
        // A thread can end between the listing and this read; it is skipped.
        if (!std::getline(comm, name)) continue;
        const int n = Number(name, prefix);
        if (n < 0) continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cores[static_cast<size_t>(n) % cores.size()], &one);
        if (sched_setaffinity(static_cast<pid_t>(std::stol(e->d_name)), sizeof one, &one) == 0) ++kept;
    }
    closedir(dir);
    return kept;
#else
    (void)prefix;
    return 0;
#endif
}

}  // namespace eng
