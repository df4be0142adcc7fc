#pragma once
// The progress report: one self-contained HTML page (inline SVG, no scripts,
// no links to anything outside it) with the same grids and charts as the
// progress screen. It prints on A4: a first page with the overview, then one
// page per operation that has answers, and a certificate's page for each
// operation done.

#include <string>
#include <string_view>

#include "progress/progress_texts.hpp"
#include "progress/report_certificate.hpp"
#include "learning/summary.hpp"

namespace progress {

// `child` is the name of the child whose answers these are; empty: the report
// names nobody (a device with one child without a name). A certificate's page
// follows for each operation done (report_certificate.hpp), drawn with `art`.
std::string renderReport(const learning::Summary& s, const ProgressTexts& t, std::string_view child = {},
                         const ReportArt& art = {});

// "2026-12-23": the local date of a moment.
std::string localDate(std::int64_t unixMs, int utcOffsetMinutes);

// The file name the report button uses: "sum-siege-report-2026-12-23.html",
// or with the child's part (children::nameForFile) "sum-siege-report-Ana-2026-12-23.html".
std::string reportFileName(std::int64_t unixMs, int utcOffsetMinutes, std::string_view childPart = {});

}  // namespace progress
