/*
 * Settles which folder the game's files are read from and gives back either its absolute path or a
 * one-line error. assetSearchFor collects the possible places from the process, findAssetFolder
 * picks one, and check tests that one against the list of files compiled into the program. Picking
 * comes before testing, so a picked folder that fails is reported and no later place is tried.
 */
#include "asset_folder.hpp"

#include <cstdlib>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

// The list is compiled in from the .inc file and built once, at the first call; the reference
// stays valid afterwards.
const std::vector<std::string>& assetManifest() {
    static const std::vector<std::string> files = {
#include "asset_manifest.inc"
    };
    return files;
}

namespace {

// The first missing file and how many are missing, or nothing.
std::optional<std::pair<std::string, std::size_t>> missingIn(const fs::path& dir) {
    std::optional<std::string> first;
    std::size_t count = 0;
    for (const std::string& f : assetManifest()) {
        // With an error code the test doesn't throw, so a file that can't be examined counts as
        // missing.
        std::error_code ec;
        if (fs::is_regular_file(dir / f, ec)) continue;
        if (!first) first = f;
        ++count;
    }
    if (!first) return std::nullopt;
    return std::make_pair(*first, count);
}

AssetFolder check(const fs::path& given, const std::string& how) {
    const fs::path dir = given.lexically_normal();
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return {{}, "the game's files are not found: " + how + " " + dir.string() + " is not a folder"};
    if (auto miss = missingIn(dir)) {
        // missingIn never reports a count of zero, so this can't wrap. With 3 files missing, the
        // first is named and " (and 2 more files)" follows.
        const std::size_t others = miss->second - 1;
        std::string more = others == 0 ? ""
                                       : " (and " + std::to_string(others) + (others == 1 ? " more file)" : " more files)");
        return {{}, "the game's files are incomplete: " + how + " " + dir.string() + " has no " + miss->first + more};
    }
    return {fs::absolute(dir, ec).lexically_normal(), {}};
}

}  // namespace

AssetFolder findAssetFolder(const AssetSearch& s) {
    if (s.option) return check(*s.option, "--assets");
    if (s.env) return check(*s.env, "SUM_SIEGE_ASSETS");
    std::vector<std::pair<fs::path, std::string>> candidates;
    if (!s.executableDir.empty()) {
        candidates.emplace_back(s.executableDir / "assets", "the folder");
        candidates.emplace_back(s.executableDir / ".." / "share" / "sum-siege", "the folder");
    }
    if (!s.buildTree.empty()) candidates.emplace_back(s.buildTree, "the folder");
    std::string tried;
    for (auto& [dir, how] : candidates) {
        std::error_code ec;
        if (fs::is_directory(dir, ec)) return check(dir, how);
        tried += (tried.empty() ? "" : ", ") + dir.lexically_normal().string();
    }
    return {{}, "the game's files are not found (looked in " + tried +
                    "); give their folder with --assets DIR or SUM_SIEGE_ASSETS"};
}

AssetSearch assetSearchFor(const std::optional<fs::path>& option) {
    AssetSearch s;
    s.option = option;
    // A variable that is set but empty counts as not set.
    if (const char* e = std::getenv("SUM_SIEGE_ASSETS"); e && *e) s.env = fs::path(e);
    std::error_code ec;
    // Where this link can't be read, executableDir stays empty and findAssetFolder leaves out both
    // places beside the executable.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) s.executableDir = exe.parent_path();
    s.buildTree = SUMSIEGE_ASSET_DIR;
    return s;
}

}  // namespace app
