#include "eng/log.hpp"

#include <cstdio>
#include <string>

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

namespace {
// The longest prefix of `text` of at most `max` bytes that does not end inside
// a UTF-8 sequence.
std::string_view cutAt(std::string_view text, std::size_t max) {
    if (text.size() <= max) return text;
    std::size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return text.substr(0, n);
}
}  // namespace

std::string clipForLog(std::string_view value) {
    if (value.size() <= kMaxLoggedValue) return std::string(value);
    return std::string(cutAt(value, kMaxLoggedValue)) + "... (" + std::to_string(value.size()) +
           " bytes in all)";
}

std::string quotedForLog(std::string_view value) { return "\"" + clipForLog(value) + "\""; }

void logLine(std::string_view whole) {
    std::string cut;
    std::string_view line = whole;
    if (whole.size() > kMaxLogLine) {
        cut = std::string(cutAt(whole, kMaxLogLine)) + "... (line cut, " + std::to_string(whole.size()) +
              " bytes in all)";
        line = cut;
    }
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
