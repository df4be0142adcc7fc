/*
 * Draws multi-line text in mixed scripts into one white picture whose alpha is the coverage. The
 * constructor only lists the font files that exist; they are opened on demand and then shared by
 * all later texts, each resizing them as needed. render() picks a point size from the line height,
 * cuts the text into runs of one font, draws each run by itself, and then aligns and merges the
 * pieces. The regular and bold lists keep separate font handles, so the style set on one does not
 * touch the other.
 */
#include "sdl/text_raster.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "eng/log.hpp"

namespace sdl {
namespace {

bool fileExists(const std::string& path) { return std::ifstream(path).good(); }

constexpr const char* kNoto = "/usr/share/fonts/truetype/noto/";
constexpr const char* kNotoCjk = "/usr/share/fonts/opentype/noto/";
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";
// Faces of the CJK collection: 0 JP, 1 KR, 2 SC, 3 TC, 4 HK. The game's
// Chinese is Simplified; the SC face also carries every Hangul syllable.
constexpr long kCjkSimplifiedFace = 2;
// Point size at which a font's line height per point is measured.
constexpr int kReferencePoints = 100;

// Looked up by themselves, these would go to the first face that has them, and a Korean phrase
// would be cut at each space.
bool keepsRun(char32_t c) {
    // Spaces and combining marks stay in the run of the character before.
    return c == U' ' || c == U'\t' || c == 0x00A0 || (c >= 0x0300 && c <= 0x036F) || c == 0x200C ||
           c == 0x200D;
}

// Copies the pixels out of a converted surface; the caller still owns and frees `s`. The image is
// empty when the conversion fails.
Image fromSurface(SDL_Surface* s) {
    Image out;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!conv) return out;
    out = Image(conv->w, conv->h);
    SDL_LockSurface(conv);
    for (int y = 0; y < conv->h; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(conv->pixels) +
                                                           static_cast<std::ptrdiff_t>(y) * conv->pitch);
        for (int x = 0; x < conv->w; ++x) out.at(x, y) = row[x];
    }
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return out;
}

// One drawn run, placed relative to the top left of the text block. The line number is kept
// because alignment needs the widest line, known only after every run is drawn.
struct Placed {
    Image image;
    int x, y;
    std::size_t line;
};

}  // namespace

// The order decides which font wins when several have a character. Files that do not exist are
// left out, so an index counts only the fonts found here and may mean another font on another
// machine.
std::vector<FontFace> findFontFaces(bool bold) {
    const std::string style = bold ? "Bold" : "Regular";
    const std::vector<FontFace> candidates = {
        {std::string(kNoto) + "NotoSans-" + style + ".ttf", 0},
        {std::string(kNoto) + "NotoSansArabic-" + style + ".ttf", 0},
        {std::string(kNotoCjk) + "NotoSansCJK-" + style + ".ttc", kCjkSimplifiedFace},
        {std::string(kDejaVu) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"), 0},
    };
    std::vector<FontFace> found;
    for (const auto& f : candidates)
        if (fileExists(f.path)) found.push_back(f);
    return found;
}

TextRasteriser::TextRasteriser() {
    if (TTF_Init() != 0) {
        eng::logLine(std::string("Text: SDL_ttf does not start: ") + TTF_GetError() + "; texts are not drawn");
        return;
    }
    ttfUp_ = true;
    for (int b = 0; b < 2; ++b)
        for (const FontFace& f : findFontFaces(b == 1)) faces(b == 1).push_back(Loaded{f});
    // A missing bold family falls back to the regular one drawn emboldened.
    if (bold_.empty())
        for (const Loaded& l : regular_) bold_.push_back(Loaded{l.face, true});
    if (regular_.empty()) eng::logLine("Text: no font found (Noto or DejaVu); texts are not drawn");
}

// Fonts have to be closed before TTF_Quit() shuts the library down.
TextRasteriser::~TextRasteriser() {
    for (auto* list : {&regular_, &bold_})
        for (auto& l : *list)
            if (l.font) TTF_CloseFont(l.font);
    if (ttfUp_) TTF_Quit();
}

std::size_t TextRasteriser::openFaces() const {
    std::size_t n = 0;
    for (const auto* list : {&regular_, &bold_})
        for (const auto& l : *list) n += l.font ? 1 : 0;
    return n;
}

TTF_Font* TextRasteriser::open(Loaded& l) {
    if (l.tried) return l.font;
    // Set before the attempt, so a file that fails is tried and logged once and gives null from
    // then on.
    l.tried = true;
    l.font = TTF_OpenFontIndex(l.face.path.c_str(), kReferencePoints, l.face.index);
    if (!l.font) {
        eng::logLine("Text: cannot open font " + l.face.path + ": " + TTF_GetError());
        return nullptr;
    }
    l.points = kReferencePoints;
    if (l.emboldened) TTF_SetFontStyle(l.font, TTF_STYLE_BOLD);
    TTF_SetFontDirection(l.font, TTF_DIRECTION_LTR);  // Arabic arrives already in visual order
    return l.font;
}

// Measured on the first face that opens and kept per style; 0 means that no face could be opened.
// The large reference size keeps the rounding of the whole-pixel font height small.
float TextRasteriser::heightPerPoint(bool bold) {
    float& per = heightPerPoint_[bold ? 1 : 0];
    if (per > 0) return per;
    for (Loaded& l : faces(bold)) {
        TTF_Font* f = open(l);
        if (!f) continue;
        if (l.points != kReferencePoints && TTF_SetFontSize(f, kReferencePoints) == 0) l.points = kReferencePoints;
        per = static_cast<float>(TTF_FontHeight(f)) / static_cast<float>(l.points);
        break;
    }
    return per;
}

TTF_Font* TextRasteriser::font(std::size_t face, bool bold, int pt) {
    Loaded& l = faces(bold)[face];
    TTF_Font* f = open(l);
    if (!f) return nullptr;
    // The handle is shared, so its size holds only until the next call with another one. `points`
    // changes only on success, so a failed resize is tried again next time.
    if (l.points != pt && TTF_SetFontSize(f, pt) == 0) l.points = pt;
    return f;  // at the wrong size if the size could not be set, still drawing
}

int TextRasteriser::pointSizeFor(float lineHeight, bool bold) {
    float per = heightPerPoint(bold);
    if (per <= 0) return 1;
    // With a font 136 pixels high at 100 points the ratio is 1.36, and a line height of 34 gives
    // 34 / 1.36 = 25 points.
    return std::clamp(static_cast<int>(std::lround(lineHeight / per)), 1, 2000);
}

// Opens the faces as it goes, so a character that none of them has opens the whole list.
std::optional<std::size_t> TextRasteriser::faceFor(char32_t codepoint, bool bold) {
    auto& list = faces(bold);
    for (std::size_t i = 0; i < list.size(); ++i) {
        TTF_Font* f = open(list[i]);
        if (f && TTF_GlyphIsProvided32(f, codepoint)) return i;
    }
    return std::nullopt;
}

TextPicture TextRasteriser::render(std::string_view utf8, float lineHeight, eng::TextAnchor anchor, bool bold) {
    TextPicture out;
    if (!usable() || lineHeight <= 0) return out;
    const int pt = pointSizeFor(lineHeight, bold);
    TTF_Font* primary = nullptr;
    // The first face that opens sets the ascent and height by which every line is placed,
    // whichever fonts its runs use.
    for (std::size_t i = 0; !primary && i < faces(bold).size(); ++i) primary = font(i, bold, pt);
    if (!primary) return out;
    const float ascent = static_cast<float>(TTF_FontAscent(primary));
    const float height = static_cast<float>(TTF_FontHeight(primary));

    // Split into lines, each into runs of one font.
    std::vector<std::vector<std::pair<std::size_t, std::string>>> lines(1);
    std::size_t current = 0;
    for (char32_t c : decodeUtf8(utf8)) {
        if (c == U'\n') {
            lines.emplace_back();
            continue;
        }
        if (c == U'\r') continue;
        auto& runs = lines.back();
        // With Noto Sans, Arabic and CJK all found, "Hi 서울!" gives three runs: "Hi " in face 0,
        // "서울" in face 2 and "!" in face 0 again. The first character of a line is always looked
        // up, even a space, as there is no run to join.
        std::size_t f = keepsRun(c) && !runs.empty() ? current : faceFor(c, bold).value_or(0);
        if (runs.empty() || f != current) runs.emplace_back(f, std::string());
        current = f;
        appendUtf8(runs.back().second, c);
    }

    std::vector<Placed> placed;
    std::vector<int> lineWidths;
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t li = 0; li < lines.size(); ++li) {
        // Centres the font's height in the line. For the second line with lineHeight 40, height 38
        // and ascent 30, the baseline is 40 + 1 + 30 = 71.
        float baseline = li * lineHeight + (lineHeight - height) / 2 + ascent;
        int x = 0;
        for (auto& [face, text] : lines[li]) {
            TTF_Font* f = font(face, bold, pt);
            if (!f) continue;
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), white);
            if (!s) continue;
            // Each font is raised by its own ascent, so runs of different fonts stand on one
            // baseline.
            int y = static_cast<int>(std::lround(baseline)) - TTF_FontAscent(f);
            placed.push_back({fromSurface(s), x, y, li});
            x += s->w;
            SDL_FreeSurface(s);
        }
        // Empty lines add a 0, which keeps this list in step with the line numbers and never empty
        // for the maximum below.
        lineWidths.push_back(x);
    }
    const int blockW = *std::max_element(lineWidths.begin(), lineWidths.end());
    const float blockH = lines.size() * lineHeight;
    for (Placed& p : placed) {
        // In a block 100 wide, a line of 60 leaves 40 free: it moves by 0 for Left, 40 for Right
        // and 20 when centred.
        int free = blockW - lineWidths[p.line];
        p.x += anchor == eng::TextAnchor::Left ? 0 : anchor == eng::TextAnchor::Right ? free : free / 2;
    }
    if (placed.empty()) return out;

    // Starts from the block and grows where glyphs reach past it, as a fallback font taller than
    // the line does. minX and minY can then be negative, and subtracting them moves everything
    // into the picture.
    int minX = 0, minY = 0, maxX = blockW, maxY = static_cast<int>(std::ceil(blockH));
    for (const Placed& p : placed) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x + p.image.width);
        maxY = std::max(maxY, p.y + p.image.height);
    }
    out.image = Image(maxX - minX, maxY - minY);
    for (const Placed& p : placed) {
        for (int y = 0; y < p.image.height; ++y)
            for (int x = 0; x < p.image.width; ++x) {
                std::uint32_t a = alphaOf(p.image.at(x, y));
                std::uint32_t& d = out.image.at(p.x - minX + x, p.y - minY + y);
                // The boxes of neighbouring runs and lines can overlap, so the stronger coverage
                // wins; a plain copy would let the empty parts of one box erase glyphs of another.
                if (a > alphaOf(d)) d = (a << 24) | 0x00FFFFFFu;
            }
    }
    float ax = anchor == eng::TextAnchor::Left ? 0.0f : anchor == eng::TextAnchor::Right ? float(blockW) : blockW / 2.0f;
    out.anchorX = ax - minX;
    // The block's middle, moved by the same offset as the pixels: with blockH 80 and minY -3 it is
    // 40 + 3 = 43.
    out.anchorY = blockH / 2 - minY;
    return out;
}

}  // namespace sdl
