#pragma once
// The progress screen for parents (reached from the settings screen through
// the parents' question): a grid per operation coloured by the state of each
// fact, the facts missed most this week, answers and practice sessions per
// day for the last 30 days, and accuracy and answer time week by week; a
// button that saves the report, and one that erases the answer history after
// asking once. A cell chosen on the grid (a tap, a click, or the arrow keys
// once the keyboard's ring is on the grid) tells when its fact comes up in
// practice and how likely the child is to recall it today.
//
// Everything on it is ordinary scene content (sprites, some without a
// picture, and 3D texts), so every backend draws it. The grid's cells and
// the chart bars are made when first needed, under the objects the scene
// gives for them, and reused.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "eng/behaviour.hpp"
#include "eng/input.hpp"
#include "eng/object.hpp"
#include "progress/column_line.hpp"
#include "progress/object_pool.hpp"
#include "progress/progress_texts.hpp"
#include "progress/two_layouts.hpp"
#include "progress/zoomed_grid.hpp"
#include "learning/summary.hpp"
#include "state/practice_program.hpp"

namespace children {
class ChildPrefs;
class ChildHistory;
}  // namespace children

namespace progress {

class ProgressScreen : public eng::BehaviourOf<ProgressScreen> {
public:
    static constexpr std::string_view kClassName = "ProgressScreen";

    // Areas in world units, measured from the object the scene gives for
    // each: the grid's from its top-left corner, the charts' from their
    // bottom-left corner.
    // The grid is square; beside it, in the rest of the left column, the
    // operation's fluency score and the practice program's button.
    static constexpr eng::Vec2 kGridArea{5.3f, 5.3f};
    static constexpr float kLeftColumnWidth = 7.6f;
    static constexpr eng::Vec2 kDaysArea{7.8f, 1.2f};
    static constexpr eng::Vec2 kWeeksArea{3.6f, 0.65f};
    // On a phone the week charts are wider, so that their figures stand apart.
    static constexpr eng::Vec2 kPhoneWeeksArea{7.4f, 1.0f};

    eng::GameObject* Naslov = nullptr;
    eng::GameObject* DugmeNazad = nullptr;
    eng::GameObject* NazadTekst = nullptr;
    std::vector<eng::GameObject*> DugmeOperacija;  // the four tabs: + - x division
    std::vector<eng::GameObject*> MaskeOperacija;  // shown over the tabs not chosen
    eng::GameObject* ImeOperacije = nullptr;
    eng::GameObject* Mreza = nullptr;
    eng::GameObject* Primer = nullptr;  // how to read the chosen cell
    eng::GameObject* Detalj = nullptr;  // the chosen fact's next practice and recall today
    std::vector<eng::GameObject*> Legenda;  // the four state names
    eng::GameObject* Pravilo = nullptr;
    eng::GameObject* PropustenoNaslov = nullptr;
    std::vector<eng::GameObject*> Propusteno;  // kMissedShown lines
    eng::GameObject* DaniNaslov = nullptr;
    eng::GameObject* Dani = nullptr;
    eng::GameObject* DaniMax = nullptr;
    eng::GameObject* DaniLevo = nullptr;
    eng::GameObject* DaniDesno = nullptr;
    eng::GameObject* PracticeLegend = nullptr;      // the legend of the practice marks
    eng::GameObject* PracticeLegendMark = nullptr;  // its mark, before the words
    eng::GameObject* OveNedelje = nullptr;
    eng::GameObject* TacnostNaslov = nullptr;
    eng::GameObject* Tacnost = nullptr;
    eng::GameObject* BrzinaNaslov = nullptr;
    eng::GameObject* Brzina = nullptr;
    eng::GameObject* DugmeIzvestaj = nullptr;
    eng::GameObject* IzvestajTekst = nullptr;
    eng::GameObject* DugmeZaboravi = nullptr;
    eng::GameObject* ZaboraviTekst = nullptr;
    eng::GameObject* Status = nullptr;
    eng::GameObject* PotvrdaBrisanja = nullptr;
    eng::GameObject* PotvrdaPitanje = nullptr;
    eng::GameObject* DugmeDa = nullptr;
    eng::GameObject* DaTekst = nullptr;
    eng::GameObject* DugmeNe = nullptr;
    eng::GameObject* NeTekst = nullptr;
    eng::GameObject* Settings = nullptr;  // shown again on the way back
    eng::GameObject* Fluency = nullptr;    // the operation's fluency score, beside the grid
    eng::GameObject* Placement = nullptr;  // what its placement quiz found
    // Sheets over the screen (how the battle plays, the practice program):
    // while one shows, its own keys and taps are its.
    std::vector<eng::GameObject*> Sheets;

    // Lines that begin at the reader's side of their column, in the wide
    // layout and on a phone.
    using ColumnLine = progress::ColumnLine;
    std::vector<ColumnLine> ColumnLines, PhoneColumnLines;

    // On a phone (see two_layouts.hpp) the screen has two pages: the grid,
    // with the whole grid small beside a zoomed block of it, and the charts
    // with the missed facts and the report's buttons; a pair of buttons at
    // the top right turns between them.
    TwoLayouts Layouts;
    eng::GameObject* Overview = nullptr;    // the whole grid small: a tap moves the zoomed block there
    std::vector<eng::GameObject*> PageButtons;  // the grid's page, the charts' page
    std::vector<eng::GameObject*> PageMasks;    // shown over the page button not chosen
    std::vector<eng::GameObject*> PageTexts;
    std::vector<eng::GameObject*> GridPage, ChartsPage;  // what each page shows on a phone
    bool phoneLayout = false;
    int page = 0;  // 0 the grid's, 1 the charts'
    // The zoomed block's first row and column numbers.
    ZoomWindow zoom;

    int operacija = 1;  // the grid shown, 1..4
    // The chosen cell's row and column numbers (as the grid writes them).
    int izabraniRed = 7, izabranaKolona = 8;

    // Works out each met fact's practice plan; set by the game, which sees
    // the practice scheduler (without it the grid tells nothing of practice).
    learning::FactPlanner planner;
    // Works out each operation's figures for a program; set by the game too.
    std::function<std::array<learning::OperationScore, 4>(const std::vector<state::AnswerRecord>&,
                                                const state::PracticeProgram&)>
        scorer;
    // The children on the device and every child's answers; null: a plain
    // store, one child, whose answers are the engine's history.
    children::ChildPrefs* childList = nullptr;
    children::ChildHistory* answersOf = nullptr;
    // Whose progress shows (a child's id; 0 before the screen first opens):
    // the child playing when the screen opens, another one once chosen at
    // its top (ChildPicker). Everything on it and the report follow it.
    int dete = 0;

    void onEnable() override;
    void start() override;
    void update() override;
    void describe(eng::FieldVisitor& v) override;

    void PrikaziOperaciju(int op);
    // Shows the phone's page `p` (0 the grid's, 1 the charts'); the wide
    // layout shows both at once.
    void ShowPage(int p);
    // Chooses the cell at row and column numbers of the grid shown (kept
    // within the grid).
    void IzaberiCeliju(int row, int col);
    // Shows the progress of the child `id` (the child playing when there is
    // no such child).
    void ShowChild(int id);
    void SacuvajIzvestaj();
    // Runs `use` with the keys of the child shown (the game's own view when
    // that child plays or the device has no list of children).
    void withChildKeys(const std::function<void(eng::Prefs&)>& use);
    // The shown child's program changed: the figures follow it.
    void ProgramChanged();
    void Zaboravi();

    const learning::Summary& summary() const { return summary_; }
    // The fact (row and column numbers) a tap at `pointer` on the grid
    // would choose, in the layout shown; nothing off the grid's cells.
    std::optional<std::pair<int, int>> FactAt(eng::Vec2 pointer) const;

private:
    void refresh();
    void summarizeChild();
    // The answers of the child shown.
    eng::RecordStore& answers();
    void drawGrid();
    // Lays the screen out for the screen's size now, keeping the operation,
    // the chosen fact and the page.
    void followScreenSize();
    void useLayout(bool phone);
    const std::vector<ColumnLine>& columnLines() const { return phoneLayout ? PhoneColumnLines : ColumnLines; }
    void moveZoomTo(eng::Vec2 pointer);
    void showChosen();
    void showFluency();
    bool sheetShown() const;
    void moveChosen(const eng::InputState& in);
    void drawCharts();
    void setText(eng::GameObject* o, const std::string& s);
    // A text with a fact (or a file's path) in it at kFactMark: the fact reads
    // left to right in every language, like the battle's board. A path keeps
    // its digits as they are.
    void setTextWithFact(eng::GameObject* o, const std::string& s, const std::string& fact, bool isPath = false);
    void leave();
    void alignForReading();

    ProgressTexts texts_;
    learning::Summary summary_;
    using Kind = ObjectPool::Kind;
    ObjectPool cells_{Kind::Rectangle}, headers_{Kind::Text};
    ObjectPool chosenMark_{Kind::Rectangle};
    ObjectPool zoomCells_{Kind::Rectangle}, zoomLabels_{Kind::Text};
    ObjectPool overviewCells_{Kind::Rectangle}, overviewOutline_{Kind::Rectangle};
    ObjectPool dayBars_{Kind::Rectangle}, dayMarks_{Kind::Rectangle};
    ObjectPool accBars_{Kind::Rectangle}, accLabels_{Kind::Text};
    ObjectPool speedBars_{Kind::Rectangle}, speedLabels_{Kind::Text};
};

}  // namespace progress
