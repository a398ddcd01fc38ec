// Device: the phone services the game asks for — vibration, free space of a folder, and whether
// the screen is a tablet's. On the desktop a vibration is a haptic rumble when a controller with
// one is attached, else a log line; tests read the counter and can fix the free space.
//   eng::Device::Vibrate(80);
//   if (eng::Device::FreeSpaceMB(galleryDir) < 10) ...
//   bool tablet = eng::Device::IsTablet(1536, 2048);   // true: height < 1.6 x width
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

class Device {
public:
    static void Vibrate(int milliseconds);
    static int VibrationCount();
    static void ResetVibrationCount();
    // Megabytes free to an ordinary user in the file system holding folder (or its nearest existing
    // parent); -1 when it cannot be read.
    static int64_t FreeSpaceMB(const std::string& folder);
    // Tests: every FreeSpaceMB call returns this until cleared with std::nullopt.
    static void OverrideFreeSpaceMB(std::optional<int64_t> mb);
    static bool IsTablet(int width, int height) { return static_cast<double>(height) < 1.6 * static_cast<double>(width); }
};

}  // namespace eng
