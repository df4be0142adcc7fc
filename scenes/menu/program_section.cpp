// The practice program on the progress screen: the strip beside the grid
// (the operation's fluency score, what placement found, the button that opens
// the program) and the program's sheet over the screen.

#include <string>

#include "children/child_keys.hpp"
#include "children/child_prefs.hpp"
#include "eng/engine.hpp"
#include "menu/menu_sections.hpp"
#include "menu/parents_parts.hpp"
#include "practice/operation_scores.hpp"
#include "progress/fact_grid.hpp"
#include "progress/program_sheet.hpp"
#include "progress/progress_screen.hpp"

namespace scenes::menu {

namespace {
using namespace parents;
using A = eng::TextAnchor;

// The sheet's contents stand in front of its panel.
constexpr float kOnSheet = -2.0f;
constexpr float kLabelX = -5.5f;
constexpr eng::Vec2 kChoice{1.3f, 1.0f};
constexpr eng::Vec2 kFactsChoice{3.5f, 1.0f};

eng::GameObject& mask(MenuScene& s, const std::string& name, eng::GameObject& button, eng::Vec2 size) {
    return sprite(s, name, &button, {0, 0, -0.2f}, size, "difficulty_mask");
}

// Beside the grid, in the width the square grid leaves of its column.
void buildStrip(MenuScene& s, progress::ProgressScreen& n, progress::ProgramSheet& p, eng::GameObject& holder) {
    constexpr float kGridLeft = -8.1f;
    const float left = kGridLeft + progress::ProgressScreen::kGridArea.x + 0.25f;
    const float right = 0.25f;
    n.Fluency = &text(s, "Fluency", s.ProgressScreen, {left, 2.15f, kFront}, 0.3f, A::Left, true);
    n.Placement = &text(s, "Placement", s.ProgressScreen, {left, 1.0f, kFront}, 0.24f, A::Left);
    n.ColumnLines.push_back({n.Fluency, left, right});
    n.ColumnLines.push_back({n.Placement, left, right});
    p.DugmeProgram = &labelled(s, "DugmeProgram", &holder, {(left + right) / 2, -2.0f, kFront},
                               {right - left, 1.0f}, 0.26f, &p.ProgramText);
}

void buildSheet(MenuScene& s, progress::ProgramSheet& p, eng::GameObject& holder) {
    p.Sheet = &s.scene.create("ProgramSheet", &holder);
    p.Sheet->setActive(false);
    eng::GameObject* root = p.Sheet;
    dialogSheet(s, "Program", root, {13.4f, 8.8f});
    p.Title = &text(s, "ProgramTitle", root, {0, 3.3f, kOnSheet}, 0.45f, A::Center, true);

    p.OrderText = &text(s, "OrderText", root, {kLabelX, 2.55f, kOnSheet}, 0.26f, A::Left);
    for (int op = 1; op <= 4; ++op) {
        const auto i = static_cast<float>(op - 1);
        auto& b = labelled(s, "DugmeOperation" + std::to_string(op), root, {-2.25f + 1.5f * i, 1.7f, kOnSheet},
                           kChoice, 0.5f, nullptr, progress::kSigns[op - 1]);
        p.DugmeOperation.push_back(&b);
        p.OperationMasks.push_back(&mask(s, "OperationMask" + std::to_string(op), b, kChoice));
        // Its place in the order, at the button's top right corner.
        p.OrderMarks.push_back(&text(s, "OrderMark" + std::to_string(op), &b, {0.45f, 0.28f, -0.3f}, 0.3f,
                                     A::Center, true));
    }

    p.FactsText = &text(s, "FactsText", root, {kLabelX, 0.75f, kOnSheet}, 0.26f, A::Left);
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* label = nullptr;
        auto& b = labelled(s, "DugmeFacts" + std::to_string(i + 1), root,
                           {-3.8f + 3.8f * static_cast<float>(i), -0.15f, kOnSheet}, kFactsChoice, 0.25f, &label);
        p.DugmeFacts.push_back(&b);
        p.FactsLabels.push_back(label);
        p.FactsMasks.push_back(&mask(s, "FactsMask" + std::to_string(i + 1), b, kFactsChoice));
    }

    p.ThresholdText = &text(s, "ThresholdText", root, {kLabelX, -1.3f, kOnSheet}, 0.26f, A::Left);
    for (int i = 0; i < 2; ++i) {
        eng::GameObject* label = nullptr;
        auto& b = labelled(s, "DugmeThreshold" + std::to_string(i + 1), root,
                           {2.4f + 1.6f * static_cast<float>(i), -1.3f, kOnSheet}, kChoice, 0.34f, &label);
        p.DugmeThreshold.push_back(&b);
        p.ThresholdLabels.push_back(label);
        p.ThresholdMasks.push_back(&mask(s, "ThresholdMask" + std::to_string(i + 1), b, kChoice));
    }
    p.NoteText = &text(s, "NoteText", root, {kLabelX, -1.95f, kOnSheet}, 0.22f, A::Left);
    p.FollowsText = &text(s, "FollowsText", root, {0, -2.35f, kOnSheet}, 0.24f, A::Center);
    p.DugmeOk = &labelled(s, "ProgramOk", root, {0, -3.05f, kOnSheet}, {3.0f, 1.0f}, 0.4f, &p.OkText);
}
}  // namespace

void buildProgramSheet(MenuScene& s) {
    auto& holder = s.scene.create("ProgramHolder", s.ProgressScreen);
    auto& p = holder.addBehaviour<progress::ProgramSheet>();
    s.ProgramSheet = &holder;
    buildStrip(s, *s.ProgressScreen->getBehaviour<progress::ProgressScreen>(), p, holder);
    buildSheet(s, p, holder);
}

void wireProgramSheet(MenuScene& s) {
    auto* screen = s.ProgressScreen->getBehaviour<progress::ProgressScreen>();
    auto* sheet = s.ProgramSheet->getBehaviour<progress::ProgramSheet>();
    screen->Sheets.push_back(sheet->Sheet);
    sheet->withChildKeys = [screen](const std::function<void(eng::Prefs&)>& use) { screen->withChildKeys(use); };
    sheet->changed = [screen] { screen->ProgramChanged(); };
    // The screen's library sits below practice: each operation's figures come from here.
    screen->scorer = practice::operationScores;
}

}  // namespace scenes::menu
