#pragma once

#include "eng/utf8.hpp"
// Text pictures with SDL_ttf. The game's texts come in many scripts (Latin
// with diacritics, Greek, Cyrillic, Arabic presentation forms already shaped
// and in visual order, Chinese, Korean), more than one font file covers, so
// every character run is drawn with the first font of a fallback list that
// has its glyphs. Text is drawn white; the renderer tints it.
//
// Font files are opened only when a text needs them: the first face of the
// list with the first text, a later one only when a character is missing
// from every face before it (so the large CJK collection stays closed unless
// Chinese or Korean is shown). Each face is open once and set to the size
// each text asks for.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "eng/components.hpp"
#include "sdl/image.hpp"

struct _TTF_Font;

namespace sdl {

struct FontFace {
    std::string path;
    long index = 0;  // face within a collection file
};

// The font files found on this machine, in fallback order.
std::vector<FontFace> findFontFaces(bool bold);

struct TextPicture {
    Image image;  // white with coverage in alpha
    // Where the object's position lands inside the picture, in pixels.
    float anchorX = 0, anchorY = 0;
};

class TextRasteriser {
public:
    TextRasteriser();
    ~TextRasteriser();
    TextRasteriser(const TextRasteriser&) = delete;
    TextRasteriser& operator=(const TextRasteriser&) = delete;

    // False when no font file was found; texts are then not drawn.
    bool usable() const { return !regular_.empty(); }
    // Faces opened so far (regular and bold).
    std::size_t openFaces() const;

    // Lays the text out in lines ('\n' breaks) of `lineHeight` pixels each,
    // the block centred vertically on the anchor point and, horizontally,
    // centred on it, starting at it (Left) or ending at it (Right).
    TextPicture render(std::string_view utf8, float lineHeight, eng::TextAnchor anchor, bool bold);

    // The font point size that gives lines of `lineHeight` pixels.
    int pointSizeFor(float lineHeight, bool bold);
    // Index into the fallback list of the first font that draws `codepoint`;
    // nothing when none has it (the first font then draws its missing-glyph box).
    std::optional<std::size_t> faceFor(char32_t codepoint, bool bold);
    const FontFace& face(std::size_t index, bool bold) { return faces(bold).at(index).face; }
    std::size_t faceCount(bool bold) { return faces(bold).size(); }

private:
    using Font = _TTF_Font;
    struct Loaded {
        FontFace face;
        bool emboldened = false;  // a regular face drawn bold
        bool tried = false;       // opening was attempted
        Font* font = nullptr;
        int points = 0;  // the size it is set to
    };
    // The face open at `pt` points; null when its file cannot be opened.
    Font* font(std::size_t face, bool bold, int pt);
    Font* open(Loaded& l);
    float heightPerPoint(bool bold);
    std::vector<Loaded>& faces(bool bold) { return bold ? bold_ : regular_; }

    bool ttfUp_ = false;
    std::vector<Loaded> regular_, bold_;
    float heightPerPoint_[2] = {0, 0};  // measured when the first face opens
};

// UTF-8 to code points; malformed bytes become U+FFFD.
using eng::appendUtf8;
using eng::decodeUtf8;

}  // namespace sdl
