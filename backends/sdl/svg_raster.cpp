/*
 * Parses SVG files with librsvg and draws them through Cairo into images with straight alpha. Each
 * request first goes through a per-name store of parsed documents, which also remembers the names
 * that failed; render() then draws the parsed picture onto a fresh surface of the asked size.
 * Finished images are not kept here, so every render() call draws again. A picture that fails
 * while drawing is dropped from the store, and has() answers false for it from then on.
 */
#include "sdl/svg_raster.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>

#include "eng/log.hpp"

namespace sdl {

// Owns one reference to the librsvg handle. A width and height of 0 mean that the picture has no
// size of its own, and render() then skips the stretching.
struct SvgRasteriser::Document {
    RsvgHandle* handle = nullptr;
    double width = 0, height = 0;  // the picture's own size, in its units
    ~Document() {
        if (handle) g_object_unref(handle);
    }
};

namespace {

// Frees the surface on every way out, including the early return when a picture cannot be drawn.
// It cannot be copied, since two owners would destroy the same surface twice.
struct CairoSurface {
    cairo_surface_t* s;
    explicit CairoSurface(int w, int h) : s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)) {}
    ~CairoSurface() { cairo_surface_destroy(s); }
    CairoSurface(const CairoSurface&) = delete;
    CairoSurface& operator=(const CairoSurface&) = delete;
};

struct CairoContext {
    cairo_t* cr;
    explicit CairoContext(cairo_surface_t* s) : cr(cairo_create(s)) {}
    ~CairoContext() { cairo_destroy(cr); }
    CairoContext(const CairoContext&) = delete;
    CairoContext& operator=(const CairoContext&) = delete;
};

// Cairo stores colours multiplied by their alpha, so each pixel is divided back on the way out.
// The flush comes first because Cairo may still hold drawing that has not reached the memory.
Image toImage(cairo_surface_t* s) {
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s);
    int h = cairo_image_surface_get_height(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    Image out(w, h);
    if (!data) return out;
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by the stride in bytes, which may be larger than four bytes per pixel
        // times the width.
        auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) out.at(x, y) = unpremultiplied(row[x]);
    }
    return out;
}

}  // namespace

SvgRasteriser::SvgRasteriser(std::string assetRoot) : root_(std::move(assetRoot)) {}
SvgRasteriser::~SvgRasteriser() = default;

// The returned pointer belongs to the store and stays valid until render() drops that entry after
// a failed drawing.
SvgRasteriser::Document* SvgRasteriser::document(const std::string& texture) {
    auto it = documents_.find(texture);
    if (it != documents_.end()) return it->second.get();

    std::string path = root_ + "/art/" + texture + ".svg";
    std::unique_ptr<Document> doc;
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!handle) {
        eng::logLine("Renderer: no picture for texture \"" + texture + "\" (" + path +
                     (error ? std::string(": ") + error->message : std::string()) + ")");
        if (error) g_error_free(error);
    } else {
        doc = std::make_unique<Document>();
        doc->handle = handle;
        gdouble w = 0, h = 0;
        // Fails for pictures whose size is not given in absolute units, for example in percent.
        // The viewBox then supplies the proportions.
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
            gboolean hasW, hasH, hasViewBox;
            RsvgLength lw, lh;
            RsvgRectangle vb;
            rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasViewBox, &vb);
            if (hasViewBox && vb.width > 0 && vb.height > 0) {
                w = vb.width;
                h = vb.height;
            } else {
                w = h = 0;  // no size of its own: fill whatever is asked
            }
        }
        doc->width = w;
        doc->height = h;
    }
    Document* raw = doc.get();
    // A null entry is stored too, so a missing file is looked for and logged once, not on every
    // request.
    documents_.emplace(texture, std::move(doc));
    return raw;
}

bool SvgRasteriser::has(const std::string& texture) { return document(texture) != nullptr; }

std::optional<Image> SvgRasteriser::render(const std::string& texture, int width, int height, bool mirrorX,
                                           bool mirrorY) {
    width = std::max(1, width);
    height = std::max(1, height);
    Document* doc = document(texture);
    if (!doc) return std::nullopt;

    CairoSurface surface(width, height);
    CairoContext ctx(surface.s);
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    // Cairo applies the latest transform to the points first, so the picture is stretched to
    // pixels and then flipped. With width 64 and mirrorX, pixel column 10 lands at 64 - 10 = 54;
    // without the translate it would fall at -10, outside the surface.
    if (mirrorX || mirrorY) {
        cairo_translate(ctx.cr, mirrorX ? width : 0, mirrorY ? height : 0);
        cairo_scale(ctx.cr, mirrorX ? -1 : 1, mirrorY ? -1 : 1);
    }
    if (doc->width > 0 && doc->height > 0) {
        // Stretch the picture over the whole quad, as a texture is stretched.
        cairo_scale(ctx.cr, width / doc->width, height / doc->height);
        viewport = {0, 0, doc->width, doc->height};
    }
    GError* error = nullptr;
    if (!rsvg_handle_render_document(doc->handle, ctx.cr, &viewport, &error)) {
        eng::logLine("Renderer: cannot draw texture \"" + texture + "\"" +
                     (error ? std::string(": ") + error->message : std::string()));
        if (error) g_error_free(error);
        // Count it as missing from now on instead of failing every frame.
        documents_[texture].reset();
        return std::nullopt;
    }
    return toImage(surface.s);
}

Image SvgRasteriser::placeholder(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    CairoSurface surface(width, height);
    CairoContext ctx(surface.s);
    cairo_t* cr = ctx.cr;
    double w = width, h = height;
    // Outline and corners follow the shorter side. At 200 x 100 the line is 4 pixels wide and the
    // radius 15, and the path runs from 2 to 198 and from 2 to 98, since half of the stroke falls
    // outside the path and would otherwise be cut off at the edge.
    double line = std::max(1.0, std::min(w, h) * 0.04);
    double r = std::min(w, h) * 0.15;
    double x0 = line / 2, y0 = line / 2, x1 = w - line / 2, y1 = h - line / 2;
    cairo_new_sub_path(cr);
    // Four quarter circles, clockwise from the top right; Cairo joins each arc to the one before
    // with a straight line, which makes the sides.
    cairo_arc(cr, x1 - r, y0 + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, M_PI / 2);
    cairo_arc(cr, x0 + r, y1 - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + r, y0 + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.62, 0.62, 0.62, 0.9);
    // Keeps the path, which the stroke below uses again.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.3, 0.3, 0.3, 1);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    return toImage(surface.s);
}

}  // namespace sdl
