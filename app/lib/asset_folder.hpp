#pragma once
// Where the game's files (art and text tables) are found at run time, in this
// order: --assets DIR, then SUM_SIEGE_ASSETS, then beside the executable
// ("assets" next to it, or "../share/sum-siege" for an installed game), then
// the source tree the game was built from. A folder given by the player must
// be complete; of the others the first that exists is taken, and it must be
// complete too. Complete means every file the game was built with is there.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AssetSearch {
    std::optional<std::filesystem::path> option;   // --assets
    std::optional<std::filesystem::path> env;      // SUM_SIEGE_ASSETS
    std::filesystem::path executableDir;           // empty when unknown
    std::filesystem::path buildTree;               // the source tree's assets
};

struct AssetFolder {
    std::filesystem::path dir;  // empty on failure
    std::string error;          // one line saying what is wrong, on failure
};

// The files a complete folder holds, relative to it ("art/hero.svg").
const std::vector<std::string>& assetManifest();

AssetFolder findAssetFolder(const AssetSearch& search);
// The search of this process: its options, environment and executable.
AssetSearch assetSearchFor(const std::optional<std::filesystem::path>& option);

}  // namespace app
