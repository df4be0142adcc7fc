#pragma once
// The texts of the progress screen and the report: a table of their own per
// language, "progress/" + the language key, read by position like the game's
// text tables (see docs/text-positions.md). A missing table or position falls
// back to English, with one log line.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "eng/resources.hpp"
#include "localization/counted_text.hpp"

namespace learning {
struct FactPlan;
}  // namespace learning

namespace progress {

enum class T : std::size_t {
    Title, ForParents, Back, NotSeen, Learning, Shaky, Known, Addition, Subtraction, Multiplication, Division,
    MissedTitle, NothingMissed, PerDayTitle, AccuracyTitle, SpeedTitle, SaveReport, ReportSaved, ReportFailed,
    Forget, ForgetQuestion, ForgetYes, ForgetNo, Forgotten, CellExample, WrongOf, GateQuestion, Ok, ReportTitle,
    NoAnswers, Totals, MadeOn, ThisWeek, DecimalSeparator, GateWrong, KnownRule, Today, DaysAgo30,
    PlaySettings, CalmPace, LessMotion, DueToday, DueTomorrow, DueInDays, PlanLine, NeverMet, PracticeSession,
    PracticeTitle, PracticeCount, DueSoonTitle, FactColumn, DueColumn, RecallColumn, PracticeMinutes, Percent,
    ProgramTitle, ProgramOrder, ProgramFacts, SetWithin10, SetTo9, SetTo12, ProgramThreshold, SecondsShort,
    ThresholdNote, ProgramFollows, FluencyScore, PlacementLine, PlanMissed, CertificateTitle,
    CertificateAddition, CertificateSubtraction, CertificateMultiplication, CertificateDivision,
    GridPage, ChartsPage,
    Count
};
inline constexpr std::size_t kTextCount = static_cast<std::size_t>(T::Count);

// The texts that hold a count, each with its plural forms.
inline constexpr std::array<T, 4> kCountedTexts{T::WrongOf, T::Totals, T::DueInDays, T::PracticeCount};

struct ProgressTexts {
    std::string language = "local_en";
    std::array<std::string, kTextCount> texts;
    // Every text with its plural forms, in the language it is shown in
    // (English where the language's table lacks it).
    std::array<localization::CountedText, kTextCount> counted;
    const std::string& operator[](T t) const { return texts[static_cast<std::size_t>(t)]; }
    // The form of text `t` that `n` takes ("1 practice session", "2 practice sessions").
    const std::string& count(T t, long long n) const { return counted[static_cast<std::size_t>(t)].forCount(n); }
    bool rightToLeft() const { return language == "local_ar"; }
};

ProgressTexts loadProgressTexts(const eng::Resources& resources, std::string_view languageKey);

// A log line, beginning with `where`, when text `t` lacks a plural form its
// language tells apart (its "other" form stands in).
void logMissingForms(const localization::CountedText& t, std::string_view where);

// `pattern` with each "{name}" replaced by its value.
std::string fill(std::string_view pattern, std::initializer_list<std::pair<std::string_view, std::string>> values);

// Breaks a text into lines at spaces so that no line runs past `maxChars`
// characters where a space allows (texts without spaces stay whole).
std::string wrapWords(std::string_view text, std::size_t maxChars);

// The state's name.
T stateText(int state);
// The operation's name (1..4).
T operationText(int op);
// "2.4" or "2,4": tenths of a second.
std::string seconds(int ms, const ProgressTexts& t);
// "due today", "due tomorrow", "due in 5 days".
std::string dueText(int inDays, const ProgressTexts& t);
// The line about a fact's practice: "7 x 8: due tomorrow · recall tomorrow 62%",
// "7 + 0: missed today · due today" after a miss today, or that it was never
// met; the fact at `factMark`, for the caller to put in.
std::string planLine(const learning::FactPlan* plan, std::string_view factMark, const ProgressTexts& t);

// The language's code for the report page ("en", "zh-Hans", ...).
std::string htmlLanguage(std::string_view languageKey);

}  // namespace progress
