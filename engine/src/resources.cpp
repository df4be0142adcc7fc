// Reads the game's text files with the C library's files alone: the streams
// of the C++ library bring their whole locale machinery along, a good part
// of the web game's code for one read of a file.
#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "eng/resources.hpp"
#include "eng/log.hpp"

namespace eng {

namespace {

// A path that stays inside the root: relative, no ".." part, no backslash
// and no NUL.
bool staysInside(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    for (std::size_t at = 0; at <= path.size();) {
        std::size_t end = path.find('/', at);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(at, end - at) == "..") return false;
        at = end + 1;
    }
    return true;
}

std::optional<std::string> readWhole(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) return std::nullopt;
    std::string out;
    char buf[16384];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, in.get())) > 0;) out.append(buf, n);
    if (std::ferror(in.get())) return std::nullopt;
    return out;
}

}  // namespace

std::optional<std::string> Resources::loadText(std::string_view path) const {
    if (!staysInside(path)) {
        logLine("Resources: refused path \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    std::string base = root_;
    if (!base.empty() && base.back() != '/') base += '/';
    base += path;
    for (const char* ext : {"", ".xml", ".txt"})
        if (auto text = readWhole(base + ext)) return text;
    return std::nullopt;
}

}  // namespace eng
