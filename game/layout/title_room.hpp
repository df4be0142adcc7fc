#pragma once
// The menu screens' titles over the chalkboard. On very wide screens the
// background is shown larger and the board's brown frame reaches up to where
// a title stands: the title then moves into the strip of wall between the
// frame and the top of the screen, made smaller to fit it.

#include <string_view>

#include "eng/object.hpp"

namespace layout {

// How much larger a background is shown on a screen of this size: 1.21 when
// it is at least twice as wide as high, else 1.
float backgroundScale(int screenWidth, int screenHeight);

// The top of the menu background's chalkboard frame, its outline included,
// in world units at the background's own size.
inline constexpr float kBoardFrameTop = 3.56f;
// The top of what the camera shows, on every screen shape.
inline constexpr float kScreenTop = 5.0f;

// Where a title of `size` (its line height) wanted at `y` stands and how large
// it is drawn, on a background shown `scale` times its size: unchanged when it
// clears the frame, else in the middle of the wall above the frame, its line
// nine tenths of that strip at most.
struct TitlePlace {
    float y, size;
};
TitlePlace titleOverTheBoard(float y, float size, float scale);

// Keeps its text object's line clear of the board's frame, each time it shows.
class TitleOverTheBoard : public eng::BehaviourOf<TitleOverTheBoard> {
public:
    static constexpr std::string_view kClassName = "TitleOverTheBoard";
    void onEnable() override;

private:
    bool known_ = false;
    float y_ = 0, size_ = 0;  // where and how large the screen puts the title
};

}  // namespace layout
