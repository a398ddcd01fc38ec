// Thrown when shipped content (a layout, table, picture, font, JSON file) is missing or malformed.
// main() catches it, prints the one line "content error: <file>: <what>" and exits with code 2.
#pragma once
#include <stdexcept>
#include <string>

namespace eng {

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, const std::string& what)
        : std::runtime_error(file + ": " + what), file_(std::move(file)) {}
    const std::string& File() const { return file_; }
private:
    std::string file_;
};

}  // namespace eng
