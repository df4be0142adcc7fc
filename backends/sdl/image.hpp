#pragma once
// A plain picture in memory: 32-bit pixels 0xAARRGGBB, straight (not
// premultiplied) alpha, rows top to bottom. Pictures move between the SVG and
// text rasterisers, the renderer's textures and PNG files in this form.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sdl {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width * height, row-major

    Image() = default;
    Image(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}
    bool empty() const { return width <= 0 || height <= 0; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

inline std::uint8_t alphaOf(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 24); }
inline std::uint8_t redOf(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 16); }
inline std::uint8_t greenOf(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 8); }
inline std::uint8_t blueOf(std::uint32_t p) { return static_cast<std::uint8_t>(p); }

// Conversions to and from the premultiplied form that cairo keeps.
std::uint32_t premultiplied(std::uint32_t p);
std::uint32_t unpremultiplied(std::uint32_t p);

// Writes a PNG; logs and returns false when the file cannot be written.
bool savePng(const Image& image, const std::string& path);
// Reads a PNG; logs and returns nothing when the file is missing or unreadable.
std::optional<Image> loadPng(const std::string& path);

}  // namespace sdl
