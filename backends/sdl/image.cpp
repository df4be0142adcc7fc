/*
 * Saves and loads PNG files through cairo, converting at the border between the straight alpha of
 * Image and the premultiplied alpha of cairo's ARGB32 surfaces. savePng premultiplies each pixel
 * into a surface and has cairo write it. loadPng goes the other way, by way of a second surface in
 * a known format. Both log a failure and report it through their result.
 */
#include "sdl/image.hpp"

#include <cairo.h>

#include <memory>

#include "eng/log.hpp"

namespace sdl {
namespace {

// Frees the surface on every return path. cairo hands back an error surface rather than null, so
// the status has to be asked for before the pixels are used.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

}  // namespace

// Adding 127 before dividing by 255 rounds to the nearest value: channel 200 at alpha 128 gives
// 25727 / 255, so 100.
std::uint32_t premultiplied(std::uint32_t p) {
    std::uint32_t a = alphaOf(p);
    if (a == 255) return p;
    auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (mul(redOf(p)) << 16) | (mul(greenOf(p)) << 8) | mul(blueOf(p));
}

// The way back is not exact: 100 at alpha 128 gives 25564 / 128, so 199 where premultiplied
// started from 200. Lower alphas lose more.
std::uint32_t unpremultiplied(std::uint32_t p) {
    std::uint32_t a = alphaOf(p);
    if (a == 255) return p;
    // Avoids dividing by zero; a fully transparent pixel has no colour left to recover.
    if (a == 0) return 0;
    auto div = [a](std::uint32_t c) {
        std::uint32_t v = (c * 255 + a / 2) / a;
        // A channel above its alpha would come out over 255 and spill into the neighbouring
        // channel when shifted: 200 at alpha 100 gives 510.
        return v > 255 ? 255u : v;
    };
    return (a << 24) | (div(redOf(p)) << 16) | (div(greenOf(p)) << 8) | div(blueOf(p));
}

bool savePng(const Image& image, const std::string& path) {
    if (image.empty()) {
        eng::logLine("Screenshot: nothing to write to " + path);
        return false;
    }
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        eng::logLine("Screenshot: cannot allocate a " + std::to_string(image.width) + "x" +
                     std::to_string(image.height) + " picture");
        return false;
    }
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < image.height; ++y) {
        // Rows are found through the stride in bytes, since cairo may pad them beyond width * 4.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) row[x] = premultiplied(image.at(x, y));
    }
    // cairo has to be told that the pixels were changed behind its back before it uses the surface
    // again.
    cairo_surface_mark_dirty(surface.get());
    cairo_status_t st = cairo_surface_write_to_png(surface.get(), path.c_str());
    if (st != CAIRO_STATUS_SUCCESS) {
        eng::logLine("Screenshot: cannot write " + path + ": " + cairo_status_to_string(st));
        return false;
    }
    return true;
}

std::optional<Image> loadPng(const std::string& path) {
    SurfacePtr surface(cairo_image_surface_create_from_png(path.c_str()));
    cairo_status_t st = cairo_surface_status(surface.get());
    if (st != CAIRO_STATUS_SUCCESS) {
        eng::logLine("PNG: cannot read " + path + ": " + cairo_status_to_string(st));
        return std::nullopt;
    }
    // Whatever the file's format, draw it into ARGB32 to read it one way.
    int w = cairo_image_surface_get_width(surface.get());
    int h = cairo_image_surface_get_height(surface.get());
    SurfacePtr argb(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    cairo_t* cr = cairo_create(argb.get());
    // SOURCE replaces the target's pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, surface.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(argb.get());
    Image out(w, h);
    const unsigned char* data = cairo_image_surface_get_data(argb.get());
    int stride = cairo_image_surface_get_stride(argb.get());
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) out.at(x, y) = unpremultiplied(row[x]);
    }
    return out;
}

}  // namespace sdl
