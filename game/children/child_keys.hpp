#pragma once
// One child's progress keys under the game's own names, whichever child
// plays: the grown-up's corner shows one child while another may be playing,
// and what a parent sets there belongs to the child shown (see
// child_view.hpp for where each key leads).

#include "children/child_view.hpp"

namespace children {

class ChildKeys final : public ChildView {
public:
    // `store` holds every child's keys; `first` is the child whose progress
    // is under the game's own keys.
    ChildKeys(eng::Prefs& store, int id, int first) : ChildView(store), id_(id), first_(first) {}

    int child() const { return id_; }

private:
    Whose whose() const override { return {id_, first_}; }

    int id_;
    int first_;
};

}  // namespace children
