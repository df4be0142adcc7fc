// Every picture and sound a scene asks for exists, and the art is ours: plain
// SVG without embedded pictures, fonts, texts or outside links.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "sound_bank.hpp"
#include "support/scene_fixture.hpp"

namespace fs = std::filesystem;

namespace {

// Reads the bytes unchanged into a string. A file that can't be opened gives an empty string,
// which then fails the "<svg" search in the art test under that file's name.
std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

struct Wanted {
    std::set<std::string> textures;
    std::set<std::string> sounds;
};

// Gathers names from the objects as they stand once the scene has loaded, so a picture or clip
// assigned later in play is not seen. The sets keep a name shared by several objects once.
Wanted collect(int sceneIndex) {
    testing_support::SceneRun run;
    run.load(sceneIndex);
    Wanted w;
    run.engine.scene().forEach([&](eng::GameObject& o) {
        // An empty name is skipped, or it would be looked for as a file called ".svg".
        if (auto* r = o.renderer(); r && !r->texture.empty()) w.textures.insert(r->texture);
        if (auto* a = o.audio(); a && !a->clip.empty()) w.sounds.insert(a->clip);
    });
    return w;
}

TEST(Assets, EveryTextureAndSoundOfBothScenesExists) {
    for (int scene : {scenes::kMenuScene, scenes::kBattleScene}) {
        Wanted w = collect(scene);
        // A scene that yields nothing to check means the collecting is broken.
        EXPECT_FALSE(w.textures.empty()) << "scene " << scene << ": no picture found to check";
        EXPECT_FALSE(w.sounds.empty()) << "scene " << scene << ": no sound found to check";
        for (const auto& t : w.textures)
            EXPECT_TRUE(fs::is_regular_file(fs::path(SUMSIEGE_ASSET_DIR) / "art" / (t + ".svg")))
                << "scene " << scene << " draws a missing picture: " << t;
        // Sounds are looked up in the bank by clip name, not as files on disk.
        for (const auto& s : w.sounds)
            EXPECT_NE(scenes::findSound(s), nullptr) << "scene " << scene << " plays a missing sound: " << s;
    }
}

TEST(Assets, ArtIsSelfContainedSvg) {
    int files = 0;
    for (auto& e : fs::directory_iterator(fs::path(SUMSIEGE_ASSET_DIR) / "art")) {
        if (e.path().extension() != ".svg") continue;
        ++files;
        std::string svg = readFile(e.path());
        std::string name = e.path().filename().string();
        EXPECT_NE(svg.find("<svg"), std::string::npos) << name;
        EXPECT_NE(svg.find("viewBox"), std::string::npos) << name;
        // The search is on raw text, so "<text" also catches "<textPath", and the http entry also
        // catches https and xlink:href.
        for (const char* banned : {"<image", "<text", "@font-face", "href=\"http", "href=\"file", "xlink:href=\"data:"})
            EXPECT_EQ(svg.find(banned), std::string::npos) << name << " contains " << banned;
    }
    // Without a minimum count, an empty folder would pass with nothing checked.
    EXPECT_GE(files, 40);
}

}  // namespace
