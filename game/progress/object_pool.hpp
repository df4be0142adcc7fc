#pragma once
// Objects made under a parent the first time they are needed and reused
// afterwards: the progress screen's grid cells, chart bars and their numbers.
// Those not needed for what is shown now are switched off, never destroyed.

#include <cstddef>
#include <optional>
#include <vector>

#include "eng/object.hpp"

namespace progress {

class ObjectPool {
public:
    // Plain coloured rectangles (sprites without a picture), or dark texts.
    enum class Kind { Rectangle, Text };

    explicit ObjectPool(Kind kind) : kind_(kind) {}

    // The i-th object, switched on; made (with those before it) under
    // `parent` when the pool is shorter.
    eng::GameObject& take(std::size_t i, eng::GameObject& parent);
    // Switches off every object from the `used`-th on.
    void hideFrom(std::size_t used);
    // Which of the pool's objects `o` is, if it is one.
    std::optional<std::size_t> indexOf(const eng::GameObject* o) const;

private:
    Kind kind_;
    std::vector<eng::GameObject*> objects_;
};

}  // namespace progress
