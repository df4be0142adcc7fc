// The board with the equation, the three answer buttons and the verdict; the
// score texts and the pause button; and the quiz engine on its own object.

#include <array>
#include <string>

#include "battle/placements.hpp"
#include "battle/battle_scene.hpp"
#include "battle/clips.hpp"
#include "layout/layout_adjusters.hpp"
#include "quiz/generate.hpp"
#include "speech/glasno.hpp"

namespace scenes::battle {

namespace {
// Returns the mesh so that the caller can set weight or anchor in the same statement.
eng::TextMesh& addText(eng::GameObject& o, float size, const std::string& initial) {
    eng::TextMesh& t = o.addText();
    t.characterSize = size;
    t.text = initial;
    t.color = {0.96f, 0.96f, 0.92f, 1};  // chalk
    return t;
}
}  // namespace

void buildBoard(BattleScene& s) {
    using namespace placements;
    eng::GameObject& board = s.scene.create("HolderZaTablu");
    board.setLocalPosition(kTabla);
    eng::SpriteRenderer& r = board.addRenderer();
    r.texture = "chalkboard";
    r.size = kVelicinaTable;
    eng::Animation& a = board.addAnimation();
    const eng::Vec3 up = kTabla + eng::Vec3{0, kTablaGore, 0};
    a.addClip(makeClip("nagore", kTablaKlip, eng::WrapMode::Once, {{0, kTabla}, {kTablaKlip, up}}));
    a.addClip(makeClip("nadole", kTablaKlip, eng::WrapMode::Once, {{0, up}, {kTablaKlip, kTabla}}));
    a.setDefaultClip("nadole");
    s.HolderZaTablu = &board;

    s.GenerateObject = &s.scene.create("Generate");
    auto& g = s.GenerateObject->addBehaviour<quiz::Generate>();
    g.HolderZaTablu = &board;

    eng::GameObject& eq = s.scene.create("jednacina", &board);
    eq.setLocalPosition({0, kJednacinaY, -0.01f});
    addText(eq, 0.9f, "").bold = true;
    g.jednacina = &eq;

    const std::array<eng::GameObject**, 3> buttons{&g.rez1dugme, &g.rez2dugme, &g.rez3dugme};
    const std::array<eng::GameObject**, 3> texts{&g.rez1tekst, &g.rez2tekst, &g.rez3tekst};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        eng::GameObject& b = s.scene.create("rez" + n + "dugme", &board);
        b.setLocalPosition({kRazmakDugmica * static_cast<float>(i - 1), kDugmiciY, -0.02f});
        eng::SpriteRenderer& br = b.addRenderer();
        br.texture = "answer_button";
        br.size = kVelicinaDugmeta;
        b.addCollider().size = {kDodirDugmeta.x, kDodirDugmeta.y, 0.2f};
        eng::GameObject& t = s.scene.create("rez" + n + "tekst", &b);
        t.setLocalPosition({0, 0, -0.01f});
        addText(t, 0.65f, "").bold = true;
        *buttons[static_cast<std::size_t>(i)] = &b;
        *texts[static_cast<std::size_t>(i)] = &t;
        s.battleButtons.push_back(&b);
    }

    // The verdict's words begin just after its sign (the quiz engine turns
    // the line round for a language read from right to left).
    eng::GameObject& verdict = s.scene.create("tacnonetacno", &board);
    verdict.setLocalPosition({kPresudaX, kPresudaY, -0.01f});
    addText(verdict, 0.4f, "").anchor = eng::TextAnchor::Left;
    g.tacnonetacno = &verdict;
    struct Sign {
        eng::GameObject** field;
        const char* name;
        const char* texture;
    };
    const Sign signs[] = {{&g.znakTacno, "znakTacno", "verdict_right"},
                          {&g.znakNetacno, "znakNetacno", "verdict_not_yet"}};
    for (const auto& [field, name, texture] : signs) {
        eng::GameObject& sign = s.scene.create(name, &board);
        sign.setLocalPosition({kZnakPresudeX, kPresudaY, -0.01f});
        eng::SpriteRenderer& sr = sign.addRenderer();
        sr.texture = texture;
        sr.size = kVelicinaZnaka;
        sign.setActive(false);
        *field = &sign;
    }

    // The read-aloud of the board, with the source its sentences sound from.
    eng::GameObject& glas = s.scene.create("Glasno", &board);
    glas.addAudio();
    auto& glasno = glas.addBehaviour<speech::Glasno>();
    glasno.HolderZaTablu = &board;
    g.glasno = &glasno;

    // The score after a star and the best score after a trophy, on a plate
    // that PoravnajLevo pins to the top-left corner of every screen.
    eng::GameObject& plate = s.scene.create("Rezultati");
    plate.setLocalPosition({0, 0, kZTabla});
    plate.addBehaviour<::layout::PoravnajLevo>();
    s.Rezultati = &plate;
    eng::GameObject& back = s.scene.create("TablicaRezultata", &plate);
    back.setLocalPosition(kTablica);
    eng::SpriteRenderer& br = back.addRenderer();
    br.texture = "score_plate";
    br.size = kVelicinaTablice;
    eng::GameObject& star = s.scene.create("IkonaPoena", &plate);
    star.setLocalPosition(kIkonaPoena);
    eng::SpriteRenderer& sr = star.addRenderer();
    sr.texture = "star_full";
    sr.size = kVelicinaIkone;
    eng::GameObject& trophy = s.scene.create("IkonaRekorda", &plate);
    trophy.setLocalPosition(kIkonaRekorda);
    eng::SpriteRenderer& tr = trophy.addRenderer();
    tr.texture = "icon_trophy";
    tr.size = kVelicinaIkone;
    eng::GameObject& poeni = s.scene.create("poeni", &plate);
    poeni.setLocalPosition(kPoeni);
    addText(poeni, 0.45f, "0").anchor = eng::TextAnchor::Left;
    g.poeni = &poeni;
    eng::GameObject& high = s.scene.create("highscore", &plate);
    high.setLocalPosition(kHighscore);
    addText(high, 0.35f, "0").anchor = eng::TextAnchor::Left;
    g.highscore = &high;

    // The pause button, and a wider touch area around it that pauses too,
    // hanging from the holder that Rezolucije places.
    s.Pauza = &s.scene.create("Pauza");
    s.Pauza->setLocalPosition(::layout::Rezolucije::zaOdnos(16.0f / 9.0f).Pauza);
    eng::GameObject& pause = s.scene.create("dugmepauza", s.Pauza);
    pause.setLocalPosition(kPauza);
    eng::SpriteRenderer& pr = pause.addRenderer();
    pr.texture = "pause_button";
    pr.size = kVelicinaPauze;
    pause.addCollider().size = {kVelicinaPauze.x, kVelicinaPauze.y, 0.2f};
    s.battleButtons.push_back(&pause);
    g.dugmepauza = &pause;
    eng::GameObject& area = s.scene.create("dugmeback", s.Pauza);
    area.setLocalPosition(kPauza + eng::Vec3{0, 0, 0.1f});
    area.addCollider().size = {kPovrsinaPauze.x, kPovrsinaPauze.y, 0.2f};
    g.dugmeback = &area;

    g.poztekstura1 = "bg_schoolyard";
    g.poztekstura2 = "bg_park";
    g.poztekstura3 = "bg_street";
    g.poztekstura4 = "bg_graveyard";
}

// Call only after all sections are built: the engine's object must exist because it is
// dereferenced here, and the other pointers are copied as they stand, so one not yet filled would
// reach the engine as null.
void wireBoard(BattleScene& s) {
    auto& g = *s.GenerateObject->getBehaviour<quiz::Generate>();
    g.Pozadina = s.Pozadina;
    g.HolderPauza = s.HolderPauza;
    g.HolderQuit = s.HolderQuit;
    g.YouWon = s.HolderYouWon;
    g.YouLost = s.YouLost;
    g.Klik = s.Klik;
}

}  // namespace scenes::battle
