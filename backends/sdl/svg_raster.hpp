#pragma once
// Pictures of the game's textures: assets/art/<name>.svg drawn at the pixel
// size they will cover on screen. A name without a readable file is logged
// once; the renderer shows a placeholder for it.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "sdl/image.hpp"

namespace sdl {

class SvgRasteriser {
public:
    // `assetRoot` is the assets folder; pictures are read from <root>/art/.
    explicit SvgRasteriser(std::string assetRoot);
    ~SvgRasteriser();
    SvgRasteriser(const SvgRasteriser&) = delete;
    SvgRasteriser& operator=(const SvgRasteriser&) = delete;

    // The picture stretched to exactly width x height pixels, mirrored left to
    // right and/or top to bottom when asked; nothing when the texture has no
    // usable file.
    std::optional<Image> render(const std::string& texture, int width, int height, bool mirrorX = false,
                                bool mirrorY = false);
    // True when the texture has a readable SVG file.
    bool has(const std::string& texture);

    const std::string& assetRoot() const { return root_; }

    // A grey rounded rectangle, the stand-in for a missing picture.
    static Image placeholder(int width, int height);

private:
    struct Document;
    Document* document(const std::string& texture);

    std::string root_;
    std::map<std::string, std::unique_ptr<Document>> documents_;  // null: no usable file
};

}  // namespace sdl
