#pragma once
// The answer history as the behaviours and the progress screen see it: the
// playing child's answers. The first child's answers stay where a store from
// before there were children keeps them (the game's own table), so an older
// build still shows them; each other child's answers are kept apart, opened
// by the platform's `Open` (the desktop's file, the browser's storage).
//
// Removing a child forgets their answers; removing the first child moves the
// next child's answers into the first child's place. Both go through the
// store's write step of the removal, so they land with its keys.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "children/child_prefs.hpp"
#include "eng/record_store.hpp"

namespace children {

// Where a child's answers are kept: those of the first child (`first`) in the
// game's own table and items (state::kAnswersTable, state::kAnswersItems),
// another's in "child<id>_answers" and under "sum-siege-child<id>-answers/".
std::string answersTable(int child, bool first);
std::string answersItems(int child, bool first);

class ChildHistory final : public eng::RecordStore {
public:
    // The answers of `child`; `first` when they are the game's own table.
    using Open = std::function<std::unique_ptr<eng::RecordStore>(int child, bool first)>;

    // Opens the playing child's answers at once, so that a store gains its
    // answers table as the game starts, not with the first answer.
    ChildHistory(const ChildPrefs& prefs, Open open) : prefs_(prefs), open_(std::move(open)) { current(); }

    void record(const eng::Record& r) override {
        current().record(r);
        if (onRecord) onRecord(r);
    }
    std::vector<eng::Record> all() const override { return current().all(); }
    std::size_t size() const override { return current().size(); }
    void forget() override { current().forget(); }
    bool available() const override { return current().available(); }

    // Told of every record as it is kept (the web page tells a school's
    // learning platform of each answer).
    std::function<void(const eng::Record&)> onRecord;

    // Any child's answers (a report of another child).
    eng::RecordStore& of(int child) const;
    // After a removal's keys were written, in the same write step
    // (ChildPrefs::onRemoved): the removed child's answers go, and a
    // promoted child's move into the first child's place.
    void removed(int gone, int promoted);

private:
    eng::RecordStore& current() const { return of(prefs_.currentChild()); }
    eng::RecordStore& slot(int child, bool first) const;

    const ChildPrefs& prefs_;
    Open open_;
    // Opened on first use, by child and by whether they were first then.
    mutable std::map<std::pair<int, bool>, std::unique_ptr<eng::RecordStore>> opened_;
};

}  // namespace children
