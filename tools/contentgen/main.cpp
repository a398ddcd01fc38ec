// contentgen OUT_DIR AUTHORED_CONTENT_DIR: draws every generated picture, the skeleton data,
// the sounds and the music into OUT_DIR. Runs its parts on worker threads.
#include <filesystem>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Generators.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: contentgen OUT_DIR AUTHORED_CONTENT_DIR\n";
        return 2;
    }
    std::string out = argv[1], authored = argv[2];
    std::filesystem::create_directories(out);
    std::vector<std::function<void()>> parts = {
        [&] { contentgen::GenerateWardrobe(out); },
        [&] { contentgen::GenerateUiKit(out); },
        [&] { contentgen::GenerateAudio(out); },
        [&] { contentgen::PlaceFonts(out, authored); },
    };
    std::vector<std::thread> threads;
    bool failed = false;
    for (auto& p : parts) {
        threads.emplace_back([&p, &failed] {
            try {
                p();
            } catch (const std::exception& e) {
                std::cerr << "contentgen: " << e.what() << "\n";
                failed = true;
            }
        });
    }
    for (auto& t : threads) t.join();
    return failed ? 1 : 0;
}
