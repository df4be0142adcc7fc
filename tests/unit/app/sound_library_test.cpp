#if defined(SUMSIEGE_HAVE_SDL)
#include <gtest/gtest.h>

#include <algorithm>

#include "eng/log.hpp"
#include "eng/synth.hpp"
#include "sound_bank.hpp"
#include "sound_library.hpp"

namespace {

constexpr int kRate = 8000;  // a low rate keeps the music quick to render

// Whether the worker is ahead, behind or busy with the same sound, every
// sound comes out once, exactly as the synthesizer renders it.
TEST(SoundLibrary, EverySoundOfTheBankComesOutWhileTheWorkerRenders) {
    app::SoundLibrary library(kRate);
    library.startWorker();
    auto names = scenes::soundNames();
    // Ask from the end, so the caller and the worker meet in the middle.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        std::string name(*it);
        SCOPED_TRACE(name);
        sdl::Samples s = library.get(name);
        ASSERT_TRUE(s);
        EXPECT_EQ(*s, eng::synthesize(*scenes::findSound(name), kRate));
        EXPECT_EQ(library.get(name).get(), s.get()) << "rendered once and kept";
    }
    EXPECT_EQ(library.ready(), names.size());
}

TEST(SoundLibrary, AnUnknownNameIsLoggedAndGivesNoSound) {
    eng::setLogToStderr(false);
    eng::takeLogLines();
    app::SoundLibrary library(kRate);  // no worker: rendered on first use
    EXPECT_FALSE(library.get("no_such_sound"));
    EXPECT_FALSE(library.get("no_such_sound"));
    auto lines = eng::takeLogLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("no_such_sound") != std::string::npos; }),
              1);
    ASSERT_TRUE(library.get("click"));
    EXPECT_EQ(library.ready(), 2u);
    eng::setLogToStderr(true);
}

}  // namespace
#endif
