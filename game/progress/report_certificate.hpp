#pragma once
// The report's certificates: a page for each operation whose whole set is
// fluent, to print, with the same words as the child's certificate screen
// drawn on the game's own paper and the child's animal. Both pictures are
// the game's SVG files, put into the page as they are, so the page still
// needs nothing outside itself.

#include <string>
#include <string_view>

#include "eng/resources.hpp"
#include "progress/progress_texts.hpp"
#include "learning/summary.hpp"

namespace progress {

// The SVG files the certificates' pages are drawn with; empty when missing.
struct ReportArt {
    std::string paper;    // art/certificate.svg
    std::string picture;  // the child's animal
};

// The paper and the animal of picture number `picture` (children::kPictures).
ReportArt reportArt(const eng::Resources& resources, int picture);

// Every done operation's page, in the order + - x division; nothing when
// none is done or there is no paper to draw on.
std::string certificatePages(const learning::Summary& s, const ProgressTexts& t, std::string_view child, const ReportArt& art);

}  // namespace progress
