#pragma once
// The progress report: one self-contained HTML page (inline SVG, no scripts,
// no links to anything outside it) with the same grids and charts as the
// progress screen. It prints on A4: a first page with the overview, then one
// page per operation that has answers.

#include <string>

#include "progress/progress_texts.hpp"
#include "progress/summary.hpp"

namespace progress {

std::string renderReport(const Summary& s, const ProgressTexts& t);

// "2026-12-23": the local date of a moment.
std::string localDate(std::int64_t unixMs, int utcOffsetMinutes);

// The file name the report button uses: "sum-siege-report-2026-12-23.html".
std::string reportFileName(std::int64_t unixMs, int utcOffsetMinutes);

}  // namespace progress
