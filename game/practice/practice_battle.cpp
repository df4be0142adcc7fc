#include "practice/practice_battle.hpp"

#include <algorithm>

#include "battle/skripta_za_zombije.hpp"
#include "battle/umnikprati.hpp"
#include "children/child_prefs.hpp"
#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "localization/text_table_load.hpp"
#include "practice/session_growth.hpp"
#include "state/keys.hpp"
#include "screen_kit/objects.hpp"

namespace practice {

namespace {
constexpr int kMenuScene = 0;

// A null entry, or an object without the behaviour, counts as not alive, so an empty row also
// calls for a new wave.
bool anyAlive() {
    for (const eng::GameObject* z : battle::SkriptaZaZombije::zombiji) {
        const battle::umnikprati* u = z ? z->getBehaviour<battle::umnikprati>() : nullptr;
        if (u && u->ziv) return true;
    }
    return false;
}

using screen_kit::setText;
}  // namespace

// A copy starts a session of its own.
PracticeBattle::PracticeBattle(const PracticeBattle& o)
    : BehaviourOf(o),
      HolderPractice(o.HolderPractice),
      DugmeMeni(o.DugmeMeni),
      titleLine(o.titleLine),
      practisedLine(o.practisedLine),
      fluentLine(o.fluentLine),
      praiseLine(o.praiseLine),
      scoreLine(o.scoreLine),
      SkriptaZaZombije(o.SkriptaZaZombije),
      Certificate(o.Certificate),
      HolderCertificate(o.HolderCertificate),
      TimeBar(o.TimeBar),
      TimeLeft(o.TimeLeft),
      childList(o.childList) {}

void PracticeBattle::describe(eng::FieldVisitor& v) {
    v.field("HolderPractice", HolderPractice);
    v.field("DugmeMeni", DugmeMeni);
    v.field("titleLine", titleLine);
    v.field("practisedLine", practisedLine);
    v.field("fluentLine", fluentLine);
    v.field("praiseLine", praiseLine);
    v.field("scoreLine", scoreLine);
    v.field("SkriptaZaZombije", SkriptaZaZombije);
    v.field("Certificate", Certificate);
    v.field("HolderCertificate", HolderCertificate);
    v.field("TimeBar", TimeBar);
    v.field("TimeLeft", TimeLeft);
}

PracticeRun& PracticeBattle::session() {
    if (!run_) {
        eng::Engine& e = engine();
        const eng::WallTime t = e.device().now();
        run_ = std::make_shared<PracticeRun>(setupFor(e.prefs()), state::answersIn(e.history()),
                                             Clock{t.unixMs, t.utcOffsetMinutes});
        startBook_ = std::make_shared<const MemoryBook>(run_->session().book());
        child_ = childPlaying();
        startedAt_ = e.time().time;
    }
    return *run_;
}

std::optional<quiz::Question> PracticeBattle::nextQuestion(eng::Random& rng) { return session().nextQuestion(rng); }

state::AnswerMode PracticeBattle::answerMode() const { return run_ ? run_->answerMode() : state::AnswerMode::Practice; }

void PracticeBattle::answered(const state::AnswerRecord& a, eng::Random& rng) { session().answered(a, rng); }

// Does nothing while one zombie still lives, so waves do not pile up.
void PracticeBattle::beforeThrow() {
    if (anyAlive()) return;
    auto* spawner = SkriptaZaZombije ? SkriptaZaZombije->getBehaviour<battle::SkriptaZaZombije>() : nullptr;
    if (!spawner) {
        eng::logLine("PracticeBattle: no zombie spawner for a new wave");
        return;
    }
    spawner->NoviTalas();
}

bool PracticeBattle::over() const { return finished_ || (run_ && run_->over(engine().time().time - startedAt_)); }

int PracticeBattle::childPlaying() const {
    return childList ? childList->currentChild() : 0;
}

bool PracticeBattle::sameChildAndProgram() const {
    if (!run_) return true;
    return childPlaying() == child_ && state::readProgram(engine().prefs()) == run_->program();
}

void PracticeBattle::finish() {
    if (finished_) return;
    finished_ = true;
    // The operations done are told once: the next session reports none of them again.
    std::vector<int> done;
    if (run_ && sameChildAndProgram()) {
        done = run_->operationsDoneNow();
        const std::string given = run_->certifiedText();
        if (given != engine().prefs().getString(state::keys::practiceDone)) {
            if (given.empty())
                engine().prefs().erase(state::keys::practiceDone);
            else
                engine().prefs().setString(state::keys::practiceDone, given);
        }
    }
    fillTexts();
    if (HolderPractice) HolderPractice->setActive(true);
    else eng::logLine("PracticeBattle: no end screen to show");
    for (int op : done) {
        const std::string which = std::to_string(op) + " " + std::string(state::factSetName(run_->program().facts));
        if (!Certificate || !engine().send(Certificate, "ShowCertificate", which))
            eng::logLine("PracticeBattle: no certificate to show for operation " + std::to_string(op));
    }
}

void PracticeBattle::fillTexts() {
    const int practised = run_ ? run_->factsPractised() : 0;
    const int fluent = run_ ? run_->factsNewlyFluent() : 0;
    const int stronger = run_ && startBook_ ? factsStronger(*startBook_, run_->session().book()) : 0;
    const std::optional<ScoreRise> rise = run_ ? biggestRise(run_->fluencyAtStart(), run_->fluencyNow()) : std::nullopt;
    // English stands when the table lacks a text.
    std::string title = "Practice", practisedLabel = "Facts practised", fluentLabel = "Newly fluent",
                praise = "Well done! You kept going.", strongerLabel = "Stronger", risePattern = "{s}: {a} \xE2\x86\x92 {b} of 100";
    const std::string key = engine().prefs().getString(state::keys::jezik, "local_en");
    std::string aset;
    localization::TableLoad load(kClassName, engine().resources(), key, aset);
    if (load.ok()) {
        const std::pair<std::string*, std::size_t> wanted[] = {
            {&title, kTitlePosition},   {&practisedLabel, kPractisedPosition}, {&fluentLabel, kFluentPosition},
            {&praise, kPraisePosition}, {&strongerLabel, kStrongerPosition},   {&risePattern, kScoreRisePosition}};
        for (const auto& [text, position] : wanted) {
            std::optional<std::string> t = load.text(position);
            if (!t) break;
            *text = *t;
        }
    }
    setText(titleLine, title);
    setText(practisedLine, practisedLabel + ": " + std::to_string(practised));
    // What grew: the facts newly fluent, or else the facts that got stronger;
    // a session that strengthened nothing names neither.
    setText(fluentLine, fluent > 0     ? fluentLabel + ": " + std::to_string(fluent)
                        : stronger > 0 ? strongerLabel + ": " + std::to_string(stronger)
                                       : std::string());
    std::string riseText;
    if (rise) {
        static constexpr const char* kSigns[] = {"+", "\xE2\x88\x92", "\xC3\x97", "\xC3\xB7"};
        riseText = risePattern;
        for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{s}", kSigns[rise->op - 1]},
                                          {"{a}", std::to_string(rise->from)},
                                          {"{b}", std::to_string(rise->to)}})
            if (auto at = riseText.find(mark); at != std::string::npos) riseText.replace(at, mark.size(), value);
    }
    setText(scoreLine, riseText);
    setText(praiseLine, praise);
    const std::vector<eng::GameObject*> slots{titleLine, practisedLine, fluentLine, praiseLine, scoreLine};
    std::string why;
    if (!localization::wrapSlotAtSpaces(slots, 3, kPraiseWrap, &why)) eng::logLine("PracticeBattle: " + why);
    if (key == "local_ar" && !localization::shapeSlots(slots, &why)) eng::logLine("PracticeBattle: " + why);
}

void PracticeBattle::showTimeLeft() {
    if (!TimeBar || !TimeLeft || !TimeBar->renderer() || !TimeLeft->renderer()) return;
    if (finished_) {
        TimeBar->setActive(false);
        return;
    }
    const double played = run_ ? engine().time().time - startedAt_ : 0.0;
    const double total = run_ ? run_->secondsLong() : 1.0;
    const float left = static_cast<float>(std::clamp(1.0 - played / total, 0.0, 1.0));
    const eng::Vec2 full = TimeBar->renderer()->size;
    TimeLeft->renderer()->size = {full.x * left, full.y};
    // Anchored at the end a reader starts from: the left, or the right in Arabic.
    const bool rightToLeft = engine().prefs().getString(state::keys::jezik, "local_en") == "local_ar";
    const eng::Vec3 p = TimeLeft->localPosition();
    TimeLeft->setLocalPosition({(rightToLeft ? 1 : -1) * full.x * (1 - left) / 2, p.y, p.z});
}

// The practice request outlives the scene, so it has to be dropped here; otherwise the next battle
// would be practice again.
void PracticeBattle::toMenu() {
    clearPractice();
    engine().setTimeScale(1);
    engine().loadScene(kMenuScene);
}

void PracticeBattle::update() {
    if (!finished_ && !sameChildAndProgram()) {
        // Its answers are in the history already; nothing more is written
        // for a child who no longer plays here or a program no longer chosen.
        eng::logLine("practice: the child playing or their program changed during the session; it ends here");
        finished_ = true;
        toMenu();
        return;
    }
    showTimeLeft();
    if (!finished_) return;
    if (HolderCertificate && HolderCertificate->activeSelf()) return;  // the certificate takes the keys first
    const eng::InputState& in = engine().input();
    if (in.keyUp(eng::Key::Escape)) {
        toMenu();
        return;
    }
    if (in.pointerUp && DugmeMeni && engine().raycast(in.pointer) == DugmeMeni) toMenu();
}

}  // namespace practice
