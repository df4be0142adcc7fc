// The input queue every backend fills with its events: a frame's worth of
// pointer presses, finger phases, keys and pauses at a time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/input.hpp"

namespace {

using eng::InputQueue;
using eng::Key;
using eng::TouchPhase;

// The return after the switch is reached only by a value that is none of the listed phases, and
// shows up as a mismatch in the compared string.
std::string phaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "still";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Canceled: return "cancelled";
    }
    return "?";
}

// A frame's touches as "id phase x", one after another.
std::string touches(const eng::InputState& in) {
    std::string out;
    for (const eng::Touch& t : in.touches) {
        if (!out.empty()) out += ", ";
        // The position is cut to a whole number, so the tables use whole x values, and y does not
        // appear in the string at all.
        out += std::to_string(t.id) + " " + phaseName(t.phase) + " " + std::to_string(int(t.position.x));
    }
    return out;
}

// Each case queues all its events before the first take(), so the expected frames show how the
// queue spreads a burst out: a press and a release never share a frame, and each change brings the
// position of its own event.
TEST(InputQueue, ThePointerReportsOnePressOrReleaseAFrameWhereItHappened) {
    struct Frame {
        bool down, held, up;
        float x;
    };
    struct Case {
        const char* what;
        void (*events)(InputQueue&);
        std::vector<Frame> frames;
    } cases[] = {
        {"two clicks within one frame",
         [](InputQueue& q) {
             // Four changes queued together take four frames to come out, at 10, 12, 30 and 30.
             // The fifth frame has no change left and keeps the last position, with nothing held.
             q.pointerPressed({10, 0});
             q.pointerReleased({12, 0});
             q.pointerPressed({30, 0});
             q.pointerReleased({30, 0});
         },
         {{true, true, false, 10}, {false, false, true, 12}, {true, true, false, 30}, {false, false, true, 30},
          {false, false, false, 30}}},
        {"moves while a release waits do not move the pointer",
         [](InputQueue& q) {
             // The release at 20 is still waiting when the move to 90 arrives, so the move is
             // dropped. The third frame is therefore still at 20, not at 90.
             q.pointerPressed({10, 0});
             q.pointerReleased({20, 0});
             q.pointerMoved({90, 0});
         },
         {{true, true, false, 10}, {false, false, true, 20}, {false, false, false, 20}}},
        {"a move with nothing waiting moves it",
         [](InputQueue& q) { q.pointerMoved({40, 0}); }, {{false, false, false, 40}}},
        {"a release with no press and a second press are not reported",
         [](InputQueue& q) {
             // An event that makes no change still takes a frame and moves the pointer. The
             // release at 5 reports no up, and the press at 7 comes while the pointer is held, so
             // it reports no second down.
             q.pointerReleased({5, 0});
             q.pointerPressed({6, 0});
             q.pointerPressed({7, 0});
         },
         {{false, false, false, 5}, {true, true, false, 6}, {false, true, false, 7}, {false, true, false, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputQueue q;
        c.events(q);
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            // take() uses up what it hands out, so it is called exactly once for each expected
            // frame.
            const eng::InputState in = q.take(1.0 / 60).input;
            EXPECT_EQ(in.pointerDown, c.frames[i].down);
            EXPECT_EQ(in.pointerHeld, c.frames[i].held);
            EXPECT_EQ(in.pointerUp, c.frames[i].up);
            EXPECT_EQ(in.pointer.x, c.frames[i].x);
        }
    }
}

// Touches carry small ids of their own, counted from 0, whatever number the backend gives the
// finger. A touch shows one phase a frame, so a beginning and an end that arrive together are
// reported over two frames.
TEST(InputQueue, FingersBecomeTouchesWithOneChangeAFrame) {
    // Each frame: the events before it, then its touches.
    struct Frame {
        void (*events)(InputQueue&);
        const char* touches;
    };
    struct Case {
        const char* what;
        std::vector<Frame> frames;
    } cases[] = {
        {"a touch that moves and lifts",
         {{[](InputQueue& q) { q.fingerDown(77, {10, 0}); }, "0 began 10"},
          {[](InputQueue&) {}, "0 still 10"},
          {[](InputQueue& q) { q.fingerMoved(77, {20, 0}); }, "0 moved 20"},
          {[](InputQueue& q) { q.fingerUp(77, {25, 0}); }, "0 ended 25"},
          {[](InputQueue&) {}, ""}}},
        {"a flick within one frame begins where it touched down, then ends where it lifted",
         {{[](InputQueue& q) {
               // The first frame must show the beginning at 10, although the finger has already
               // lifted at 90. The end follows in the second frame, and the move to 60 is never
               // seen by itself.
               q.fingerDown(3, {10, 0});
               q.fingerMoved(3, {60, 0});
               q.fingerUp(3, {90, 0});
           },
           "0 began 10"},
          {[](InputQueue&) {}, "0 ended 90"},
          {[](InputQueue&) {}, ""}}},
        {"a move before the beginning was reported shows in the next frame",
         {{[](InputQueue& q) {
               // The beginning keeps its own position, 10. The move is held back for one frame and
               // then reported once, after which the touch is still at 30.
               q.fingerDown(3, {10, 0});
               q.fingerMoved(3, {30, 0});
           },
           "0 began 10"},
          {[](InputQueue&) {}, "0 moved 30"},
          {[](InputQueue&) {}, "0 still 30"}}},
        {"a touch the system takes away ends cancelled",
         {{[](InputQueue& q) { q.fingerDown(5, {10, 0}); }, "0 began 10"},
          {[](InputQueue& q) { q.fingerCancelled(5, {12, 0}); }, "0 cancelled 12"},
          {[](InputQueue&) {}, ""}}},
        {"a touch cancelled in the frame it began is cancelled in the next",
         {{[](InputQueue& q) {
               // The cancellation waits for a frame in the same way as a lift, so whoever sees a
               // touch end has seen it begin.
               q.fingerDown(5, {10, 0});
               q.fingerCancelled(5, {10, 0});
           },
           "0 began 10"},
          {[](InputQueue&) {}, "0 cancelled 10"},
          {[](InputQueue&) {}, ""}}},
        {"a second finger takes the next id; a freed id is taken again",
         {{[](InputQueue& q) {
               // Finger 77 gets id 0 and finger 91 id 1. Once 77 has ended, finger 5 takes the
               // free id 0, yet it is listed after id 1: the list follows the order of touching
               // down, not the ids.
               q.fingerDown(77, {10, 0});
               q.fingerDown(91, {50, 0});
           },
           "0 began 10, 1 began 50"},
          {[](InputQueue& q) { q.fingerUp(77, {10, 0}); }, "0 ended 10, 1 still 50"},
          {[](InputQueue& q) { q.fingerDown(5, {70, 0}); }, "1 still 50, 0 began 70"}}},
        {"a finger down again in the frame it lifted is a new touch after the old one ends",
         {{[](InputQueue& q) { q.fingerDown(8, {10, 0}); }, "0 began 10"},
          {[](InputQueue& q) {
               // The ending touch still holds id 0 in this frame, so the same finger's new touch
               // gets id 1 and keeps it in the next frame, when id 0 is free again.
               q.fingerUp(8, {10, 0});
               q.fingerDown(8, {40, 0});
           },
           "0 ended 10, 1 began 40"},
          {[](InputQueue&) {}, "1 still 40"}}},
        {"a second touch-down of a finger down is where it says, and no new touch",
         {{[](InputQueue& q) { q.fingerDown(8, {10, 0}); }, "0 began 10"},
          {[](InputQueue& q) { q.fingerDown(8, {30, 0}); }, "0 still 30"}}},
        {"moves and lifts of fingers not down are ignored",
         {{[](InputQueue& q) {
               // Finger 4 never went down, so none of the three calls may create a touch or take
               // an id.
               q.fingerMoved(4, {10, 0});
               q.fingerUp(4, {10, 0});
               q.fingerCancelled(4, {10, 0});
           },
           ""}}},
        {"a pause cancels every finger down",
         {{[](InputQueue& q) {
               q.fingerDown(1, {10, 0});
               q.fingerDown(2, {20, 0});
           },
           "0 began 10, 1 began 20"},
          {[](InputQueue& q) {
               // Fingers 1 and 2 have been reported as begun, so the pause cancels them at once.
               // Finger 3 went down just before the pause, so it begins in this frame and is
               // cancelled in the next.
               q.fingerDown(3, {30, 0});
               q.applicationPaused(true);
           },
           "0 cancelled 10, 1 cancelled 20, 2 began 30"},
          {[](InputQueue&) {}, "2 cancelled 30"},
          {[](InputQueue&) {}, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One queue serves all the frames of a case, since ids and held-back phases carry over
        // from frame to frame; the next case starts with a new one.
        InputQueue q;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            c.frames[i].events(q);
            EXPECT_EQ(touches(q.take(1.0 / 60).input), c.frames[i].touches);
        }
    }
}

TEST(InputQueue, KeysComeAllInTheNextFrameAndPausesOneChangeAFrame) {
    InputQueue q;
    q.keyPressed(Key::Left);
    q.keyReleased(Key::Escape);
    q.keyPressed(Key::Left);  // a held key's repeat
    q.keyReleased(Key::W);
    q.applicationPaused(true);
    q.applicationPaused(true);  // paused already: no second change
    q.applicationPaused(false);
    q.applicationPaused(true);
    // The four pause calls leave three changes: true, false, true. This take() hands out the first
    // of them but all the keys, in order of arrival within each list.
    eng::FrameInput f = q.take(0.25);
    EXPECT_EQ(f.dt, 0.25);
    EXPECT_EQ(f.input.keysDown, (std::vector<Key>{Key::Left, Key::Left}));
    EXPECT_EQ(f.input.keysUp, (std::vector<Key>{Key::Escape, Key::W}));
    EXPECT_EQ(f.applicationPause, true);
    f = q.take(0.25);
    EXPECT_TRUE(f.input.keysDown.empty() && f.input.keysUp.empty());
    EXPECT_EQ(f.applicationPause, false);
    EXPECT_EQ(q.take(0.25).applicationPause, true);
    // An empty optional means that nothing changed in this frame, which is not the same as false,
    // the change back to running.
    EXPECT_EQ(q.take(0.25).applicationPause, std::nullopt);
}

}  // namespace
