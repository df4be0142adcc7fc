// Generate's level set-up: the level reached in the stored difficulty, its
// operation, number range, background and star scores, and the random
// operation and range of the levels from 26 on.

#include "quiz/generate.hpp"

#include <array>

#include "eng/log.hpp"
#include "quiz/level_table.hpp"
#include "screen_kit/objects.hpp"
#include "state/keys.hpp"
#include "state/play_settings.hpp"

namespace quiz {

namespace {
using screen_kit::setText;

Enabled enabledOperations(const eng::Prefs& prefs) {
    return Enabled::fromStored(prefs.getInt(state::keys::oduzimanje), prefs.getInt(state::keys::mnozenje),
                               prefs.getInt(state::keys::deljenje));
}
}  // namespace

// The strings are the names the visitor knows the fields by. vezba and glasno are not among them
// and have to be set by other means.
void Generate::describe(eng::FieldVisitor& v) {
    v.field("nivo", nivo);
    v.field("koefzaoperaciju1", koefzaoperaciju1);
    v.field("donjagranica", donjagranica);
    v.field("gornjagranica", gornjagranica);
    v.field("potrebnotacnih", potrebnotacnih);
    v.field("SkorZa2", SkorZa2);
    v.field("SkorZa3", SkorZa3);
    v.field("Pozadina", Pozadina);
    v.field("poztekstura1", poztekstura1);
    v.field("poztekstura2", poztekstura2);
    v.field("poztekstura3", poztekstura3);
    v.field("poztekstura4", poztekstura4);
    v.field("poeni", poeni);
    v.field("brojklikova", brojklikova);
    v.field("rezultat", rezultat);
    v.field("greska1", greska1);
    v.field("greska2", greska2);
    v.field("pozGenerisanogResenja", pozGenerisanogResenja);
    v.field("jednacina", jednacina);
    v.field("rez1tekst", rez1tekst);
    v.field("rez2tekst", rez2tekst);
    v.field("rez3tekst", rez3tekst);
    v.field("dozvola", dozvola);
    v.field("vreme", vreme);
    v.field("skor", skor);
    v.field("highskor", highskor);
    v.field("brTacnihOdgovora", brTacnihOdgovora);
    v.field("rez1dugme", rez1dugme);
    v.field("rez2dugme", rez2dugme);
    v.field("rez3dugme", rez3dugme);
    v.field("dugmepauza", dugmepauza);
    v.field("dugmeback", dugmeback);
    v.field("HolderPauza", HolderPauza);
    v.field("HolderQuit", HolderQuit);
    v.field("HolderZaTablu", HolderZaTablu);
    v.field("tacnonetacno", tacnonetacno);
    v.field("highscore", highscore);
    v.field("YouWon", YouWon);
    v.field("YouLost", YouLost);
    v.field("Klik", Klik);
    v.field("znakTacno", znakTacno);
    v.field("znakNetacno", znakNetacno);
}

bool Generate::receive(std::string_view name, const eng::MessageArg& arg) {
    static const eng::MessageEntry<Generate> kTable[] = {
        {"IzPauzeDaGenerise", [](Generate& g, const eng::MessageArg&) { g.IzPauzeDaGenerise(); }},
    };
    return eng::dispatchMessage(*this, kTable, name, arg);
}

void Generate::start() {
    eng::Prefs& prefs = engine().prefs();
    // The level reached in the stored difficulty.
    const int tezina = prefs.getInt(state::keys::tezina);
    tezina_ = tezina;
    polako_ = state::calmPace(prefs);
    if (tezina >= 1 && tezina <= 3) {
        nivo = prefs.getInt(state::keys::nivoKey(tezina));
        storedNivo_ = nivo;
    } else {
        eng::logLine("Generate: difficulty " + std::to_string(tezina) + " is not 1, 2 or 3; playing level " +
                     std::to_string(nivo));
    }
    // The level's operation, number range and star scores, adjusted for the
    // operations switched off in the settings.
    const LevelSetup setup = configureLevel(nivo, enabledOperations(prefs));
    nivo = setup.nivo;
    // Each band of levels has its own background picture.
    const std::array<const std::string*, 4> pictures{&poztekstura1, &poztekstura2, &poztekstura3, &poztekstura4};
    if (setup.background >= 1 && setup.background <= 4 && Pozadina && Pozadina->renderer())
        Pozadina->renderer()->texture = *pictures[static_cast<std::size_t>(setup.background - 1)];
    // The score starts at zero; the level sets how many right answers win it
    // and the scores for two and three stars.
    setText(poeni, "0");
    // Practice has no number of right answers that wins it.
    potrebnotacnih = practice ? 0 : setup.potrebnotacnih;
    SkorZa2 = setup.SkorZa2;
    SkorZa3 = setup.SkorZa3;
    if (nivo < kPrviSlobodniNivo) {
        koefzaoperaciju1 = setup.range.op;
        donjagranica = setup.range.donja;
        gornjagranica = setup.range.gornja;
    } else {
        // From level 26 on the operation and range are drawn at random.
        Nivo25Plus();
    }
    // The first question, then the clocks: the game runs at normal speed and
    // the time to the first answer counts from now.
    Generisi(false, donjagranica, gornjagranica, koefzaoperaciju1);
    engine().setTimeScale(1);
    vreme = now();
}

// Overwrites the operation and both bounds together, reading the switches afresh. Call it before
// Generisi, which receives these fields as arguments.
void Generate::Nivo25Plus() {
    const OpRange r = nivo25Plus(nivo, enabledOperations(engine().prefs()), engine().random());
    koefzaoperaciju1 = r.op;
    donjagranica = r.donja;
    gornjagranica = r.gornja;
}

}  // namespace quiz
