#pragma once
// Pictures of the game's textures: assets/art/<name>.svg drawn at the pixel
// size they will cover on screen. A name without a readable file gets a grey
// placeholder carrying the name, and its absence is logged once.

#include <map>
#include <memory>
#include <set>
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

    // The picture stretched to exactly width x height pixels; the placeholder
    // when the texture has no usable file.
    Image render(const std::string& texture, int width, int height);
    // True when the texture has a readable SVG file.
    bool has(const std::string& texture);

    const std::string& assetRoot() const { return root_; }

    static Image placeholder(const std::string& label, int width, int height);

private:
    struct Document;
    Document* document(const std::string& texture);

    std::string root_;
    std::map<std::string, std::unique_ptr<Document>> documents_;  // null: no usable file
};

}  // namespace sdl
