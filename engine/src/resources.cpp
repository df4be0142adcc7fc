/*
 * Reads a file under root_ into a string, bytes unchanged; refused and unreadable paths both give
 * nullopt, but only a refusal is logged.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "eng/resources.hpp"
#include "eng/log.hpp"

namespace eng {

std::optional<std::string> Resources::loadText(std::string_view path) const {
    namespace fs = std::filesystem;
    fs::path rel{std::string(path)};
    bool climbs = false;
    // Whole path parts are compared, so "a..b" passes while "a/../b" is refused.
    for (auto& part : rel)
        if (part == "..") climbs = true;
    if (path.empty() || rel.is_absolute() || climbs || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        logLine("Resources: refused path \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    // The exact name wins, then .xml, then .txt.
    for (const char* ext : {"", ".xml", ".txt"}) {
        fs::path p = fs::path(root_) / (std::string(path) + ext);
        std::error_code ec;
        // The error_code form reports trouble as false instead of throwing.
        if (!fs::is_regular_file(p, ec)) continue;
        std::ifstream in(p, std::ios::binary);
        if (!in) continue;
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    return std::nullopt;
}

}  // namespace eng
