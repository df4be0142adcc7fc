#include "eng/log.hpp"

#include <cstdio>

namespace eng {
namespace {
std::vector<std::string>& buffer() {
    static std::vector<std::string> lines;
    return lines;
}
bool& toStderr() {
    static bool on = true;
    return on;
}
constexpr std::size_t kMaxBuffered = 10000;
}  // namespace

void logLine(std::string_view line) {
    if (toStderr()) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    auto& b = buffer();
    // Keep memory bounded when nobody collects the lines (a long play session).
    if (b.size() >= kMaxBuffered) b.erase(b.begin(), b.begin() + kMaxBuffered / 2);
    b.emplace_back(line);
}

std::vector<std::string> takeLogLines() {
    std::vector<std::string> out;
    out.swap(buffer());
    return out;
}

void setLogToStderr(bool on) { toStderr() = on; }

}  // namespace eng
