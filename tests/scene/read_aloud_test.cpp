// The board read aloud and its verdict in the child's language: a battle with
// "glasno" on speaks the equation with its three answers from the language's
// own sentence, the verdict after each answer, the equation again on a tap of
// the board; the board shows the language's verdict words beside a tick or a
// cross; and the settings screen switches it, or says that it cannot.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arabic_shaper.hpp"
#include "menus/settings.hpp"
#include "menus/skripta_prva_scena.hpp"
#include "scene/battle_fixture.hpp"
#include "scene/menu_support.hpp"
#include "speech/glasno.hpp"

namespace {

using battle_test::quizOf;
using battle_test::textOf;
using testing_support::SceneRun;

struct Board {
    int op, x, y;
    std::array<int, 3> answers;
};

// The question on the board, read back from its texts.
Board boardOf(SceneRun& run) {
    quiz::Generate& g = quizOf(run);
    std::istringstream in(textOf(g.jednacina));
    Board b{};
    std::string sign;
    in >> b.x >> sign >> b.y;
    b.op = sign == "+" ? 1 : sign == "-" ? 2 : sign == "x" ? 3 : 4;
    const std::array<eng::GameObject*, 3> texts{g.rez1tekst, g.rez2tekst, g.rez3tekst};
    for (std::size_t i = 0; i < 3; ++i) b.answers[i] = std::stoi(textOf(texts[i]));
    return b;
}

// A battle of a level of the operation `op`, in `language`, read aloud or not.
void startBattle(SceneRun& run, eng::SpeechRecorder& voice, const std::string& language, int level, bool glasno) {
    run.engine.setSpeech(voice);
    battle_test::storeLevel(run.prefs, 1, level);
    run.prefs.setInt("zvuk", 1);
    run.prefs.setInt("glasno", glasno ? 1 : 0);
    run.prefs.setString("jezik", language);
    run.load(1);
    ASSERT_TRUE(battle_test::untilGateOpens(run));
    run.frame();
}

std::vector<std::string> texts(const std::vector<eng::Utterance>& said) {
    std::vector<std::string> out;
    for (const auto& u : said) out.push_back(u.text);
    return out;
}

TEST(ReadAloud, ABattleSpeaksTheEquationItsAnswersAndTheVerdictInTheChildsLanguage) {
    struct Case {
        const char* language;
        const char* voice;
        int level;  // 1 addition, 4 subtraction, 11 multiplication, 21 division
        const char* sentence;   // with {a} {b} {1} {2} {3}
        const char* notYet;
        const char* right;
    };
    const Case cases[] = {
        {"local_en", "en", 1, "{a} plus {b} is ... {1}, {2} or {3}?", "Not yet. Try again!", "Right!"},
        {"local_ar", "ar", 11, "{a} ضَرْبُ {b} يُساوي ... {1}، {2} أَمْ {3}؟", "لَيْسَ بَعْدُ. حاوِلْ مَرَّةً أُخْرى!",
         "صَحيح!"},
        {"local_ch", "cmn-latn-pinyin", 21, "{a} 除以 {b} 等于多少？{1}、{2} 还是 {3}？", "再想想，再试一次！", "答对了！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        SceneRun run;
        eng::SpeechRecorder voice;
        startBattle(run, voice, c.language, c.level, true);
        auto sentenceFor = [&](const Board& b) {
            std::string s = c.sentence;
            const std::pair<const char*, int> fill[] = {
                {"{a}", b.x}, {"{b}", b.y}, {"{1}", b.answers[0]}, {"{2}", b.answers[1]}, {"{3}", b.answers[2]}};
            for (const auto& [name, n] : fill) s.replace(s.find(name), 3, std::to_string(n));
            return s;
        };
        const Board first = boardOf(run);
        std::vector<eng::Utterance> said = voice.takeSpoken();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].text, sentenceFor(first));
        EXPECT_EQ(said[0].language, c.language);
        EXPECT_EQ(said[0].voice, c.voice);
        EXPECT_TRUE(run.any("Glasno")->audio()->isPlaying());

        // A tap on the board itself, not on a button, says it again.
        run.tap(run.engine.worldToScreen(quizOf(run).HolderZaTablu->position() + eng::Vec3{-3.5f, 1.8f, 0}));
        EXPECT_EQ(texts(voice.takeSpoken()), std::vector<std::string>{sentenceFor(first)});

        // A wrong answer: the verdict at once, then the next equation.
        run.tap(*battle_test::wrongButton(run));
        EXPECT_EQ(texts(voice.takeSpoken()), std::vector<std::string>{c.notYet});
        ASSERT_TRUE(battle_test::untilGateOpens(run));
        const Board second = boardOf(run);
        EXPECT_EQ(texts(voice.takeSpoken()), std::vector<std::string>{sentenceFor(second)});

        // A right one.
        run.tap(*battle_test::rightButton(run));
        ASSERT_TRUE(battle_test::untilGateOpens(run));
        EXPECT_EQ(texts(voice.takeSpoken()), (std::vector<std::string>{c.right, sentenceFor(boardOf(run))}));
    }
}

TEST(ReadAloud, SaysNothingWhenOffWithTheSoundOffOrWithoutAVoice) {
    struct Case {
        const char* what;
        bool glasno;
        int zvuk;
        bool voice;
    };
    const Case cases[] = {
        {"off, as on a fresh store", false, 1, true},
        {"on, sound effects off", true, 0, true},
        {"on, but no voice on this device", true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneRun run;
        eng::SpeechRecorder voice;
        eng::NoSpeech none;
        if (!c.voice) run.engine.setSpeech(none);
        battle_test::storeLevel(run.prefs, 1, 1);
        run.prefs.setInt("zvuk", c.zvuk);
        run.prefs.setInt("glasno", c.glasno ? 1 : 0);
        if (c.voice) run.engine.setSpeech(voice);
        run.load(1);
        ASSERT_TRUE(battle_test::untilGateOpens(run));
        run.tap(*battle_test::wrongButton(run));
        ASSERT_TRUE(battle_test::untilGateOpens(run));
        EXPECT_TRUE(voice.spoken().empty());
        EXPECT_FALSE(run.any("Glasno")->audio()->isPlaying());
    }
}

TEST(ReadAloud, PausingSilencesTheBoardAndTheNewQuestionIsSaidOnResume) {
    SceneRun run;
    eng::SpeechRecorder voice;
    startBattle(run, voice, "local_en", 1, true);
    voice.takeSpoken();
    run.key(eng::Key::Escape);
    run.frame();
    EXPECT_FALSE(run.any("Glasno")->audio()->isPlaying());
    run.tap(*run.find("DugmeResume"));
    ASSERT_TRUE(battle_test::untilGateOpens(run));
    run.frame();
    const std::vector<eng::Utterance> said = voice.takeSpoken();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].text.find(std::to_string(boardOf(run).answers[2]) + "?"), std::string::npos) << said[0].text;
    EXPECT_TRUE(run.any("Glasno")->audio()->isPlaying());
}

// What the board shows after an answer, read aloud or not.
TEST(BoardVerdict, ShowsTheLanguagesOwnWordsBesideATickOrACross) {
    struct Case {
        const char* language;
        const char* right;
        const char* notYet;
        bool rightToLeft;
    };
    const Case cases[] = {
        {"local_sr", "Tacno", "NEZNALICEEEE!!!", false},
        {"local_en", "Right!", "Not yet!", false},
        {"local_de", "Richtig!", "Noch nicht!", false},
        {"local_ch", "答对了！", "再想想！", false},
        {"local_ar", "صحيح!", "ليس بعد!", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        SceneRun run;
        eng::SpeechRecorder voice;
        startBattle(run, voice, c.language, 1, false);
        quiz::Generate& g = quizOf(run);
        EXPECT_FALSE(g.znakTacno->activeSelf());
        EXPECT_FALSE(g.znakNetacno->activeSelf());
        const auto shaped = [&](const char* t) { return c.rightToLeft ? eng::shapeArabic(t) : std::string(t); };

        run.tap(*battle_test::wrongButton(run));
        EXPECT_EQ(textOf(g.tacnonetacno), shaped(c.notYet));
        EXPECT_TRUE(g.znakNetacno->activeSelf());
        EXPECT_FALSE(g.znakTacno->activeSelf());
        ASSERT_TRUE(battle_test::untilGateOpens(run));
        run.tap(*battle_test::rightButton(run));
        EXPECT_EQ(textOf(g.tacnonetacno), shaped(c.right));
        EXPECT_TRUE(g.znakTacno->activeSelf());
        EXPECT_FALSE(g.znakNetacno->activeSelf());

        // The sign stands on the side the line is read from, the words after it.
        const float sign = g.znakTacno->position().x, words = g.tacnonetacno->position().x;
        EXPECT_EQ(sign > words, c.rightToLeft);
        EXPECT_EQ(g.tacnonetacno->text()->anchor, c.rightToLeft ? eng::TextAnchor::Right : eng::TextAnchor::Left);
    }
}

}  // namespace

namespace menu_tests {
namespace {

menus::Settings& openSettings(SceneRun& run, eng::Speech& voice, const std::string& jezik) {
    run.engine.setSpeech(voice);
    run.prefs.setInt("prvi", 1);
    run.prefs.setString("jezik", jezik);
    run.load(0);
    run.tap(*behaviourOn<menus::SkriptaPrvaScena>(run, "PrviEkran").DugmeSettings);
    run.frame();
    return behaviourOn<menus::Settings>(run, "Settings");
}

TEST(ReadAloudSetting, IsOffAtFirstAndEachTapSwitchesIt) {
    SceneRun run;
    eng::SpeechRecorder voice;
    menus::Settings& set = openSettings(run, voice, "local_en");
    EXPECT_EQ(textOf(set.tekstGlasno), "Read aloud");
    EXPECT_TRUE(shown(set.DugmeGlasno));
    EXPECT_FALSE(shown(set.napomenaGlasno));
    EXPECT_TRUE(shown(set.IksicGlasno));
    EXPECT_FALSE(run.prefs.hasKey("glasno"));
    for (int expected : {1, 0, 1}) {
        run.tap(*set.DugmeGlasno);
        EXPECT_EQ(run.prefs.getInt("glasno"), expected);
        EXPECT_EQ(shown(set.IksicGlasno), expected == 0);
    }
}

TEST(ReadAloudSetting, SaysWhereItCannotSpeakInTheChosenLanguage) {
    struct Case {
        const char* jezik;
        const char* label;  // as it stands on its card: a long one on two lines
        const char* note;
    };
    const Case cases[] = {
        {"local_en", "Read aloud", "Not available here"},
        {"local_fr", "Lecture à\nvoix haute", "Indisponible ici"},
        {"local_el", "Ανάγνωση φωναχτά", "Δεν είναι διαθέσιμο εδώ"},
        {"local_ar", "القراءة بصوت عال", "غير متاح هنا"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jezik);
        SceneRun run;
        eng::NoSpeech none;
        menus::Settings& set = openSettings(run, none, c.jezik);
        const bool ar = std::string(c.jezik) == "local_ar";
        EXPECT_EQ(textOf(set.tekstGlasno), ar ? eng::shapeArabic(c.label) : c.label);
        EXPECT_EQ(textOf(set.napomenaGlasno), ar ? eng::shapeArabic(c.note) : c.note);
        EXPECT_TRUE(shown(set.napomenaGlasno));
        EXPECT_FALSE(shown(set.DugmeGlasno));
        // The label makes room for the note below it.
        EXPECT_GT(set.tekstGlasno->position().y, set.napomenaGlasno->position().y + 0.5f);
    }
}

// A browser may find its voices only after the settings have opened: the
// toggle then takes the note's place, and the label goes back to its place.
TEST(ReadAloudSetting, FollowsAVoiceFoundWhileTheScreenShows) {
    eng::NoSpeech none;
    eng::SpeechRecorder voice;
    SceneRun run;
    menus::Settings& set = openSettings(run, none, "local_en");
    ASSERT_TRUE(shown(set.napomenaGlasno));
    const float lifted = set.tekstGlasno->position().y;
    run.engine.setSpeech(voice);
    run.seconds(menus::Settings::kSpeechCheckSeconds + 0.1);
    EXPECT_TRUE(shown(set.DugmeGlasno));
    EXPECT_FALSE(shown(set.napomenaGlasno));
    EXPECT_NEAR(set.tekstGlasno->position().y, lifted - menus::Settings::kLabelLiftForNote, 1e-4);
    EXPECT_NEAR(set.tekstGlasno->position().y, set.DugmeGlasno->position().y, 1e-4);
}

}  // namespace
}  // namespace menu_tests
