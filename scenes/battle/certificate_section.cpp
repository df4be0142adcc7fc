// The certificate a child earns in practice when every fact of an operation
// is fluent: the paper over a dimmed battle, with the child's animal, their
// name, what they know and the day, and a button to go on. Built only for a
// practice session.

#include "battle/placements.hpp"
#include "battle/battle_scene.hpp"
#include "battle/ui_pieces.hpp"
#include "practice/practice_battle.hpp"
#include "practice/practice_run.hpp"
#include "progress/certificate.hpp"

namespace scenes::battle {

namespace {
// The paper's picture is 1400 x 1000; drawn this wide, a little above the middle.
constexpr eng::Vec2 kPaper{11.2f, 8.0f};
constexpr float kPaperY = 0.4f;
constexpr eng::Vec2 kDim{60.0f, 30.0f};
constexpr eng::Vec2 kAnimal{2.6f, 2.6f};
constexpr eng::Vec2 kContinue{1.3f, 1.3f};
constexpr eng::Color kInk{0.24f, 0.15f, 0.08f, 1};
constexpr eng::Color kNameInk{0.14f, 0.27f, 0.55f, 1};

// A point of the paper's picture in the holder's frame, in front of the paper.
eng::Vec3 onPaper(float px, float py, float nearer = 0.1f) {
    return {(px / 1400.0f - 0.5f) * kPaper.x, kPaperY + (0.5f - py / 1000.0f) * kPaper.y, placements::kZEkran - nearer};
}

eng::GameObject& words(eng::Scene& sc, const char* name, eng::GameObject& parent, eng::Vec3 at, float size,
                       bool bold, eng::Color ink = kInk) {
    eng::GameObject& o = ui::label(sc, name, &parent, at, "", size);
    o.text()->bold = bold;
    o.text()->color = ink;
    return o;
}
}  // namespace

void buildCertificate(BattleScene& s) {
    if (!practice::practiceRequested()) return;
    eng::Scene& sc = s.scene;
    s.Certificate = &sc.create("Certificate");
    auto& c = s.Certificate->addBehaviour<progress::Certificate>();
    c.childList = s.services.childList;
    c.Holder = &sc.create("HolderCertificate");
    c.Holder->setActive(false);
    c.Holder->setLocalPosition({0, 0, -0.6f});  // in front of the end screen
    // The dim sheet also catches every tap that would reach the battle behind it.
    eng::GameObject& dim = sc.create("CertificateCurtain", c.Holder);
    dim.setLocalPosition({0, 0, placements::kZEkran + 0.05f});
    eng::SpriteRenderer& dr = dim.addRenderer();
    dr.size = kDim;
    dr.color = {0.05f, 0.05f, 0.12f, 0.55f};
    dim.addCollider().size = {kDim.x, kDim.y, 0.1f};
    ui::picture(sc, "CertificatePaper", c.Holder, {0, kPaperY, placements::kZEkran}, "certificate", kPaper);
    c.Title = &words(sc, "CertificateTitle", *c.Holder, onPaper(700, 205), 0.9f, true);
    c.Picture = &ui::picture(sc, "CertificatePicture", c.Holder, onPaper(320, 470), "animal_cat", kAnimal);
    c.Name = &words(sc, "CertificateName", *c.Holder, onPaper(820, 375), progress::Certificate::kNameSize, true,
                    kNameInk);
    c.Knows = &words(sc, "CertificateKnows", *c.Holder, onPaper(820, 610), 0.42f, false);
    c.Facts = &words(sc, "CertificateFacts", *c.Holder, onPaper(820, 720), 0.4f, true);
    c.Date = &words(sc, "CertificateDate", *c.Holder, onPaper(520, 830), 0.3f, false);
    c.DugmeContinue = &ui::button(sc, "CertificateContinue", c.Holder, {0, -4.25f, placements::kZEkran - 0.3f},
                                   "icon_next", kContinue);
    s.battleButtons.push_back(c.DugmeContinue);
}

void wireCertificate(BattleScene& s) {
    if (!s.Certificate || !s.PracticeObject) return;
    auto* p = s.PracticeObject->getBehaviour<practice::PracticeBattle>();
    p->Certificate = s.Certificate;
    p->HolderCertificate = s.Certificate->getBehaviour<progress::Certificate>()->Holder;
}

}  // namespace scenes::battle
