// The desktop program's command line and where it finds the game's files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "asset_folder.hpp"
#include "options.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

// The fullscreen option has three states: absent, true and false. Each value is therefore checked
// for presence before it is read.
TEST(DesktopOptions, FullscreenWindowedVersionAndAssets) {
    std::string error;
    auto none = app::parseOptions({}, error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->fullscreen);  // the remembered choice decides
    EXPECT_FALSE(none->assets);

    auto full = app::parseOptions({"--fullscreen"}, error);
    ASSERT_TRUE(full && full->fullscreen);
    EXPECT_TRUE(*full->fullscreen);
    // The last of the two wins, as with any repeated switch.
    auto windowed = app::parseOptions({"--fullscreen", "--windowed"}, error);
    ASSERT_TRUE(windowed && windowed->fullscreen);
    EXPECT_FALSE(*windowed->fullscreen);

    auto version = app::parseOptions({"--version"}, error);
    ASSERT_TRUE(version);
    EXPECT_TRUE(version->version);

    auto assets = app::parseOptions({"--assets", "/some/where"}, error);
    ASSERT_TRUE(assets && assets->assets);
    EXPECT_EQ(*assets->assets, fs::path("/some/where"));

    for (std::vector<std::string> bad : {std::vector<std::string>{"--assets"}, {"--assets", ""}}) {
        // Cleared for each round, so that a message left by the round before cannot satisfy the
        // check.
        error.clear();
        EXPECT_FALSE(app::parseOptions(bad, error));
        EXPECT_NE(error.find("--assets"), std::string::npos) << error;
    }
}

// --child names the child of a report or of a forgotten history; the two are
// separate runs, so one command line never writes a report of answers it erases.
TEST(DesktopOptions, ChildGoesWithTheReportOrTheForgottenHistory) {
    std::string error;
    auto forget = app::parseOptions({"--forget-history", "--child", "2"}, error);
    ASSERT_TRUE(forget) << error;
    EXPECT_TRUE(forget->forgetHistory);
    EXPECT_EQ(forget->child, 2);
    struct Bad {
        std::vector<std::string> args;
        const char* error;
    };
    for (const Bad& bad : {Bad{{"--child", "2"}, "--child goes with"},
                           Bad{{"--forget-history", "--child", "0"}, "1 or more"},
                           Bad{{"--report", "a.html", "--forget-history"}, "two separate runs"}}) {
        error.clear();
        EXPECT_FALSE(app::parseOptions(bad.args, error));
        EXPECT_NE(error.find(bad.error), std::string::npos) << error;
    }
}

// Builds a small file tree in which bin stands for the program's folder. tmp must be declared
// before root, because members are initialised in that order and root is taken from tmp.
class AssetSearchTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(root / "bin"); }
    // A complete copy of the game's files at `dir`.
    fs::path complete(const fs::path& dir) {
        // Only the parent is made here; the recursive copy creates dir itself. Existing files are
        // not overwritten, so calling this twice for one folder throws.
        fs::create_directories(dir.parent_path());
        fs::copy(SUMSIEGE_ASSET_DIR, dir, fs::copy_options::recursive);
        return dir;
    }
    testing_support::TempDir tmp{"assets"};
    const fs::path root = tmp.path();
};

// All five copies are complete and present during the table, so the order of the search alone
// decides which one is taken.
TEST_F(AssetSearchTest, TheFirstFolderInOrderIsTaken) {
    const fs::path opt = complete(root / "opt"), env = complete(root / "env");
    const fs::path beside = complete(root / "bin" / "assets"), share = complete(root / "share" / "sum-siege");
    const fs::path tree = complete(root / "tree");
    struct Case {
        app::AssetSearch search;
        fs::path expected;
    };
    // Each row takes away the source that won the row before: the option, then the environment,
    // then the program's folder. root/nowhere was never made, so the search goes on to tree
    // although share/sum-siege exists next to it.
    const Case cases[] = {
        {{opt, env, root / "bin", tree}, opt},
        {{std::nullopt, env, root / "bin", tree}, env},
        {{std::nullopt, std::nullopt, root / "bin", tree}, beside},
        {{std::nullopt, std::nullopt, root / "nowhere", tree}, tree},
        {{std::nullopt, std::nullopt, {}, tree}, tree},
    };
    for (const Case& c : cases) {
        app::AssetFolder f = app::findAssetFolder(c.search);
        EXPECT_EQ(f.dir, c.expected.lexically_normal()) << f.error;
    }
    // The installed layout: bin/ beside share/sum-siege.
    fs::remove_all(beside);
    // With bin/assets gone the same search reaches share/sum-siege, which still comes before tree.
    EXPECT_EQ(app::findAssetFolder({std::nullopt, std::nullopt, root / "bin", tree}).dir, share.lexically_normal());
}

TEST_F(AssetSearchTest, AnIncompleteFolderIsAnErrorNotAStepToTheNext) {
    const fs::path share = complete(root / "share" / "sum-siege");
    const fs::path tree = complete(root / "tree");
    const std::string gone = app::assetManifest().back();
    // Removing a single listed file makes the folder incomplete. The complete tree behind it must
    // not be used instead, and the error must name both the folder and the missing file.
    fs::remove(share / gone);
    app::AssetFolder f = app::findAssetFolder({std::nullopt, std::nullopt, root / "bin", tree});
    EXPECT_TRUE(f.dir.empty());
    EXPECT_NE(f.error.find(share.lexically_normal().string()), std::string::npos) << f.error;
    EXPECT_NE(f.error.find(gone), std::string::npos) << f.error;

    // Nothing anywhere: the line lists where it looked.
    app::AssetFolder none = app::findAssetFolder({std::nullopt, std::nullopt, root / "elsewhere", root / "no-tree"});
    // An empty dir is the sign of failure; error then holds the reason.
    EXPECT_TRUE(none.dir.empty());
    EXPECT_NE(none.error.find("no-tree"), std::string::npos) << none.error;
    EXPECT_NE(none.error.find("--assets"), std::string::npos) << none.error;
}

TEST(AssetManifest, ListsTheArtAndEveryTextTable) {
    const auto& files = app::assetManifest();
    int tables = 0, art = 0;
    for (const std::string& f : files) {
        EXPECT_TRUE(fs::is_regular_file(fs::path(SUMSIEGE_ASSET_DIR) / f)) << f;
        // rfind with position 0 matches only at the start of the string, and the comparison adds 1
        // or 0 to the count.
        tables += f.rfind("Lokalizacija/", 0) == 0;
        art += f.rfind("art/", 0) == 0;
    }
    // The number of tables is exact, so adding or removing one means changing it here, while art
    // may grow beyond its minimum.
    EXPECT_EQ(tables, 20);
    EXPECT_GE(art, 40);
}

}  // namespace
