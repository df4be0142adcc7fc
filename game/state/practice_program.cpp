#include "state/practice_program.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <set>

#include "eng/log.hpp"
#include "state/keys.hpp"

namespace state {
namespace {

constexpr std::array<std::pair<FactSet, std::string_view>, 3> kSetNames{
    {{FactSet::Within10, "within10"}, {FactSet::To9, "to9"}, {FactSet::To12, "to12"}}};

// The same stored value is reported once per run, however often it is read.
void reportUnknown(std::string_view key, const std::string& shown) {
    static std::set<std::string> reported;
    std::string line =
        "practice: the stored program's " + std::string(key) + " " + shown + " is not known here; the default is used";
    if (reported.insert(line).second) eng::logLine(line);
}

std::string shownValue(const eng::Prefs& prefs, std::string_view key) {
    if (auto s = prefs.findString(key)) return eng::quotedForLog(*s);
    if (auto i = prefs.findInt(key)) return std::to_string(*i);
    return "(unreadable)";
}

template <class T, class Parse>
T readPart(const eng::Prefs& prefs, std::string_view key, Parse parse, const T& fallback) {
    if (!prefs.hasKey(key)) return fallback;
    if (std::optional<T> v = parse()) return *v;
    reportUnknown(key, shownValue(prefs, key));
    return fallback;
}

}  // namespace

PracticeProgram defaultProgram(const eng::Prefs& prefs) {
    PracticeProgram p;
    p.operations = {1};
    if (prefs.getInt(keys::oduzimanje) == 1) p.operations.push_back(2);
    if (prefs.getInt(keys::mnozenje) == 1) p.operations.push_back(3);
    if (prefs.getInt(keys::deljenje) == 1) p.operations.push_back(4);
    switch (prefs.getInt(keys::tezina)) {
        case 1:
            p.facts = FactSet::Within10;
            p.thresholdMs = kFluentWithinYoungMs;
            break;
        case 3: p.facts = FactSet::To12; break;
        default: p.facts = FactSet::To9; break;
    }
    return p;
}

PracticeProgram readProgram(const eng::Prefs& prefs) {
    const PracticeProgram d = defaultProgram(prefs);
    PracticeProgram p;
    p.operations = readPart(
        prefs, keys::practiceOperations,
        [&]() -> std::optional<std::vector<int>> {
            auto s = prefs.findString(keys::practiceOperations);
            return s ? parseOperations(*s) : std::nullopt;
        },
        d.operations);
    p.facts = readPart(
        prefs, keys::practiceFacts,
        [&]() -> std::optional<FactSet> {
            auto s = prefs.findString(keys::practiceFacts);
            return s ? parseFactSet(*s) : std::nullopt;
        },
        d.facts);
    p.thresholdMs = readPart(
        prefs, keys::practiceThreshold,
        [&]() -> std::optional<int> {
            auto i = prefs.findInt(keys::practiceThreshold);
            return i ? parseThreshold(*i) : std::nullopt;
        },
        d.thresholdMs);
    return p;
}

void writeProgram(eng::Prefs& prefs, const PracticeProgram& p) {
    eng::PrefsWriteGroup group(prefs);
    prefs.setString(keys::practiceOperations, operationsText(p.operations));
    prefs.setString(keys::practiceFacts, factSetName(p.facts));
    prefs.setInt(keys::practiceThreshold, p.thresholdMs);
}

std::optional<std::vector<int>> parseOperations(std::string_view text) {
    std::vector<int> ops;
    while (true) {
        const auto comma = text.find(',');
        const std::string_view code = text.substr(0, comma);
        if (code.size() != 1 || code[0] < '1' || code[0] > '4') return std::nullopt;
        const int op = code[0] - '0';
        if (std::find(ops.begin(), ops.end(), op) != ops.end()) return std::nullopt;
        ops.push_back(op);
        if (comma == std::string_view::npos) return ops;
        text.remove_prefix(comma + 1);
    }
}

std::optional<FactSet> parseFactSet(std::string_view text) {
    for (const auto& [set, name] : kSetNames)
        if (name == text) return set;
    return std::nullopt;
}

std::optional<int> parseThreshold(int ms) {
    if (ms == kFluentWithinMs || ms == kFluentWithinYoungMs) return ms;
    return std::nullopt;
}

std::string operationsText(const std::vector<int>& ops) {
    std::string s;
    for (int op : ops) s += (s.empty() ? "" : ",") + std::to_string(op);
    return s;
}

std::string_view factSetName(FactSet s) {
    for (const auto& [set, name] : kSetNames)
        if (set == s) return name;
    return "to9";
}

std::string programText(const PracticeProgram& p) {
    return "ops=" + operationsText(p.operations) + ";facts=" + std::string(factSetName(p.facts)) +
           ";ms=" + std::to_string(p.thresholdMs);
}

std::optional<PracticeProgram> programFromText(std::string_view text, const PracticeProgram& fallback) {
    PracticeProgram p = fallback;
    std::set<std::string_view> seen;
    while (!text.empty()) {
        const auto semi = text.find(';');
        const std::string_view part = text.substr(0, semi);
        text = semi == std::string_view::npos ? std::string_view{} : text.substr(semi + 1);
        const auto eq = part.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        const std::string_view name = part.substr(0, eq), value = part.substr(eq + 1);
        if (!seen.insert(name).second) return std::nullopt;
        if (name == "ops") {
            auto ops = parseOperations(value);
            if (!ops) return std::nullopt;
            p.operations = *ops;
        } else if (name == "facts") {
            auto set = parseFactSet(value);
            if (!set) return std::nullopt;
            p.facts = *set;
        } else if (name == "ms") {
            int ms = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), ms);
            if (ec != std::errc() || end != value.data() + value.size() || !parseThreshold(ms)) return std::nullopt;
            p.thresholdMs = ms;
        } else {
            return std::nullopt;
        }
    }
    return p;
}

}  // namespace state
