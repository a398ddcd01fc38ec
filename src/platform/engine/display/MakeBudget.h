// MakeBudget: how much of a window frame may go into making textures, so the first frame of a
// screen, a tab or a popup costs about what any frame does. Pictures and labels that do not fit
// show from a later frame. The first texture of a frame is always made, so every frame moves on.
// Screenshots and captures have no limit: they draw everything at once.
//   MakeBudget::Timer t(budget);   // around one texture's making
#pragma once
#include <chrono>

namespace eng {

struct MakeBudget {
    double allowMs = 0;   // 0: no limit
    double spentMs = 0;

    void Begin(double allow) {
        allowMs = allow;
        spentMs = 0;
    }
    bool Limited() const { return allowMs > 0; }
    bool Spent() const { return allowMs > 0 && spentMs >= allowMs; }

    class Timer {
    public:
        explicit Timer(MakeBudget& b) : b_(b), start_(std::chrono::steady_clock::now()) {}
        ~Timer() {
            b_.spentMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
        }
        Timer(const Timer&) = delete;
        Timer& operator=(const Timer&) = delete;

    private:
        MakeBudget& b_;
        std::chrono::steady_clock::time_point start_;
    };
};

}  // namespace eng
