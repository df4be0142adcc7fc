// What reaches the browser's store from outside this page's own steps: a
// step another page was closed in the middle of, finished around what other
// tabs stored since, and progress a school's platform saved on another
// device.

#include <cstdlib>
#include <optional>
#include <string>

#include "eng/log.hpp"
#include "web/browser_prefs.hpp"
#include "web/page_bridge.hpp"
#include "web/store_text.hpp"

namespace web {

namespace {

// One item of an unfinished step as the page hands it over.
struct LeftItem {
    char op = 's';
    std::string key, value;
    bool beforeKept = false;  // false: a record of an earlier build, which kept no before
    std::optional<std::string> before, now;
};

// "-" (not kept), "n" (no item) or "v" and the item.
std::optional<std::string> itemField(std::string_view field) {
    if (field.empty() || field[0] != 'v') return std::nullopt;
    return percentDecoded(field.substr(1));
}

std::optional<LeftItem> leftItem(std::string_view line) {
    std::string_view fields[5];
    std::size_t n = 0;
    while (n < 5) {
        const std::size_t tab = line.find('\t');
        fields[n++] = line.substr(0, tab);
        if (tab == std::string_view::npos) break;
        line.remove_prefix(tab + 1);
    }
    if (n != 5 || fields[0].size() != 1) return std::nullopt;
    LeftItem it;
    it.op = fields[0][0];
    it.key = percentDecoded(fields[1]);
    it.value = percentDecoded(fields[2]);
    it.beforeKept = fields[3] != "-";
    it.before = itemField(fields[3]);
    it.now = itemField(fields[4]);
    return it;
}

}  // namespace

// The page lists each unfinished step ("#" and its record) with its items as
// they are now. An item still as the step found it, or as it wrote it, gets
// the step's value; one another tab changed meanwhile keeps that tab's value,
// unless it only grows and the step's is higher.
void BrowserPrefs::finishUnfinishedSteps() {
    char* raw = sumsiege_store_unfinished();
    if (!raw) return;
    const std::string text = raw;
    std::free(raw);
    std::string record, step;
    auto finish = [&] {
        if (!record.empty() && sumsiege_store_finish(record.c_str(), step.c_str()) != 0)
            eng::logLine("Store: could not finish the last save; it is tried again at the next start");
        step.clear();
    };
    for (std::string_view line : lines(text)) {
        if (line.rfind("#\t", 0) == 0) {
            finish();
            record = percentDecoded(line.substr(2));
            continue;
        }
        const auto it = leftItem(line);
        if (!it) continue;
        const bool remove = it->op == 'r';
        const std::optional<std::string> wrote = remove ? std::nullopt : std::optional(it->value);
        bool keep = !it->beforeKept || it->now == wrote || it->now == it->before;
        if (!keep && !remove && it->now && it->key.rfind(kPrefix, 0) == 0) {
            const auto mine = parseStoredItem(it->value), theirs = parseStoredItem(*it->now);
            const auto* m = mine ? std::get_if<std::int32_t>(&*mine) : nullptr;
            const auto* t = theirs ? std::get_if<std::int32_t>(&*theirs) : nullptr;
            keep = m && t && raises(std::string_view(it->key).substr(std::string_view(kPrefix).size()), *m, *t);
        }
        if (!keep) continue;
        step.push_back(it->op);
        step.push_back('\t');
        percentEncode(step, it->key);
        step.push_back('\t');
        percentEncode(step, it->value);
        step.push_back('\n');
    }
    finish();
}

int BrowserPrefs::takeIn(const std::vector<std::pair<std::string, eng::PrefValue>>& values, bool everything) {
    eng::PrefsWriteGroup step(*this);
    int written = 0;
    for (const auto& [name, value] : values) {
        const auto* i = std::get_if<std::int32_t>(&value);
        if (!everything && !(i && raises(name, *i, mirror_.findInt(name)))) continue;
        if (i) setInt(name, *i);
        else setString(name, std::get<std::string>(value));
        ++written;
    }
    return written;
}

}  // namespace web
