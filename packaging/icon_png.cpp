// Draws the game's icon picture as PNG files of the desktop's icon sizes, at
// build time: icon_png ASSETS_DIR OUT_DIR SIZE... writes
// OUT_DIR/SIZExSIZE/apps/org.sumsiege.SumSiege.png for each size.

#include <cstdio>
#include <filesystem>
#include <string>

#include "sdl/image.hpp"
#include "sdl/svg_raster.hpp"
#include "sdl/window_icon.hpp"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: icon_png ASSETS_DIR OUT_DIR SIZE...\n");
        return 2;
    }
    sdl::SvgRasteriser svg(argv[1]);
    for (int i = 3; i < argc; ++i) {
        int size = std::stoi(argv[i]);
        auto img = svg.render(sdl::kGameIcon, size, size);
        if (!img) {
            std::fprintf(stderr, "icon_png: cannot draw %s/art/%s.svg\n", argv[1], sdl::kGameIcon);
            return 1;
        }
        std::string s = std::to_string(size);
        std::filesystem::path dir = std::filesystem::path(argv[2]) / (s + "x" + s) / "apps";
        std::filesystem::create_directories(dir);
        if (!sdl::savePng(*img, (dir / "org.sumsiege.SumSiege.png").string())) return 1;
    }
    return 0;
}
