#pragma once
// The children who play on this device: who they are, in the order the
// "who is playing?" screen shows them, and who is playing now.
//
// Rules every change keeps: at least one child and at most kMaxChildren;
// ids are never given twice (a removed child's id stays unused, so nothing
// left of them can reach a later child); two children never share a
// picture; the current and the first child are on the list. The first child
// is the one whose progress the store keeps under the game's own keys (see
// key_routing.hpp); removing them makes the next child on the list first.
//
// A change that breaks a rule is refused with a clear message and leaves
// the roster as it was.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace children {

inline constexpr int kMaxChildren = 8;

struct Child {
    int id = 0;
    std::string name;  // empty: no name
    int picture = 0;   // number in kPictures
    friend bool operator==(const Child&, const Child&) = default;
};

// Nothing refused when `error` is empty; `child` is the child the change
// was about (the new one for an add).
struct Outcome {
    std::string error;
    int child = 0;
    bool ok() const { return error.empty(); }
};

struct Roster {
    std::vector<Child> children;
    int current = 1;
    int first = 1;
    int nextId = 2;

    // A device before there were children on it: one child with the first
    // picture and no name, playing.
    static Roster single();

    const Child* find(int id) const;
    Child* find(int id);
    // The child who has the picture, if any.
    const Child* withPicture(int picture) const;

    Outcome add(std::string_view typedName, int picture);
    Outcome use(int id);
    Outcome remove(int id);
    Outcome rename(int id, std::string_view typedName);
    Outcome changePicture(int id, int picture);

    // Why the roster breaks a rule (for one read from a store), if it does.
    std::optional<std::string> problem() const;

    friend bool operator==(const Roster&, const Roster&) = default;
};

// How a progress report names a child: their name (empty: nobody), and the
// part of the report's file name (empty: none, for the one child of a device
// without a name, whose report is named as before there were children).
struct ReportName {
    std::string name;
    std::string filePart;
};
ReportName reportName(const Roster& roster, int id);

}  // namespace children
