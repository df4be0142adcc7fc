// The battle's actors in the real scene: projectile hits, the zombies' walk,
// attack and health, the hit sound, and the hero's throws and miss frame.

#include <gtest/gtest.h>

#include <cmath>

#include "battle/anim.hpp"
#include "battle/bum.hpp"
#include "battle/kolizija.hpp"
#include "scene/battle_fixture.hpp"

namespace {

using namespace battle_test;
using battle::Anim;
using battle::Kolizija;
using battle::SkriptaZaZombije;
using battle::umnikprati;

// The row is a static member, so this helper needs no run: it reads the row of the battle loaded
// last. An index past the row's end throws from at() and fails the test instead of reading stray
// memory.
umnikprati& zombie(std::size_t i) { return *SkriptaZaZombije::zombiji.at(i)->getBehaviour<umnikprati>(); }
eng::GameObject& zombieObj(std::size_t i) { return *SkriptaZaZombije::zombiji.at(i); }
// Child 1 is the part the tests hand to a tool as the thing it touched, while child 0 carries the
// zombie's animation. Swapping the two indices would break the hit tests and the animation checks.
eng::GameObject& target(std::size_t i) { return *zombieObj(i).child(1); }
Anim& hero(SceneRun& run) { return *run.any("Klik")->getBehaviour<Anim>(); }
float heroX(SceneRun& run) { return run.any("Gee")->position().x; }
// Counts only objects active in the hierarchy, so an effect that has been switched off no longer
// counts even if it is still in the scene.
int count(SceneRun& run, std::string_view name) {
    int n = 0;
    run.engine.scene().forEach([&](eng::GameObject& o) { n += o.name() == name && o.activeInHierarchy(); });
    return n;
}

// A battle at `tezina` whose row has been moved so that its first zombie stands at `firstX`.
struct Field {
    SceneRun run;
    Field(int tezina, int nivo, float firstX) {
        // The level must be stored before the load, because the scene builds its row from the
        // stored values as it starts.
        storeLevel(run.prefs, tezina, nivo);
        run.load(1);
        eng::GameObject* row = run.any("TatkoNaZombiji");
        // Moving the parent shifts the whole row and keeps its spacing, so only the first zombie's
        // place has to be given. With the first at 2.0 the next ones stand at 4.6 and 7.2.
        row->translate({firstX - zombieObj(0).position().x, 0, 0});
    }
    Kolizija& tool(const char* name) { return *run.any(name)->getBehaviour<Kolizija>(); }
};

TEST(Spawner, PlacesTheLevelsRowInOrderUnderItsParent) {
    struct Case {
        int tezina, nivo;
        int ordinary, twoHit, threeHit;
    };
    // Difficulties 0 and 5 lie outside 1 to 3 and get ten ordinary zombies at whatever level. In a
    // mixed row the ordinary ones come first, then the two-hit and last the three-hit ones: 7 + 3
    // + 2 makes a row of 12.
    for (Case c : {Case{1, 1, 10, 0, 0}, Case{3, 30, 0, 4, 4}, Case{2, 23, 7, 3, 2}, Case{0, 30, 10, 0, 0},
                   Case{5, 12, 10, 0, 0}}) {
        SceneRun run(c.nivo);
        storeLevel(run.prefs, c.tezina, c.nivo);
        run.load(1);
        const auto& row = SkriptaZaZombije::zombiji;
        const int total = c.ordinary + c.twoHit + c.threeHit;
        ASSERT_EQ(static_cast<int>(row.size()), total) << c.tezina << "/" << c.nivo;
        // The row's kind draws are the last draws of the scene's start.
        const auto calls = run.engine.random().calls();
        // Guards the pointer below: with fewer recorded draws than zombies it would start before
        // the buffer.
        ASSERT_GE(static_cast<int>(calls.size()), total);
        const auto* first = calls.data() + calls.size() - total;
        const eng::GameObject* spawner = run.any("SkriptaZaZombije");
        const auto& sz = *spawner->getBehaviour<SkriptaZaZombije>();
        for (int i = 0; i < total; ++i) {
            const eng::GameObject& z = *row[static_cast<std::size_t>(i)];
            const char* kinds = i < c.ordinary ? "123" : i < c.ordinary + c.twoHit ? "CD" : "AB";
            const std::pair<int, int> range = i < c.ordinary ? std::pair{1, 4}
                                              : i < c.ordinary + c.twoHit ? std::pair{6, 8} : std::pair{4, 6};
            // The upper bound is exclusive, so the ranges hold three, two and two values, as many
            // as there are letters in the matching kinds string.
            EXPECT_EQ(std::pair(first[i].min, first[i].max), range) << i;
            EXPECT_NE(std::string(kinds).find(z.name().back()), std::string::npos) << i << " is " << z.name();
            EXPECT_EQ(z.getBehaviour<umnikprati>()->health, i < c.ordinary ? 4 : i < c.ordinary + c.twoHit ? 8 : 12);
            // Spawned at its place in the row; the first frame has walked it a little.
            const float walked = z.getBehaviour<umnikprati>()->BrzinaKretanja / 60.0f;
            // One frame is 1/60 s, so at speed 0.45 the zombie has already walked 0.0075. That is
            // far more than the tolerance, hence the correction.
            EXPECT_NEAR(z.position().x, sz.pozicija + sz.razlikapozicija * static_cast<float>(i) - walked, 1e-4f);
            EXPECT_EQ(z.position().y, sz.Zombie1->position().y);
            EXPECT_EQ(z.parent(), run.any("TatkoNaZombiji"));
            EXPECT_TRUE(z.activeInHierarchy());
        }
        EXPECT_FALSE(sz.Zombie1->activeInHierarchy()) << "the templates themselves never walk";
    }
}

TEST(Hits, AThrownToolHitsTheFirstLivingZombieWhicheverItTouches) {
    Field f(1, 12, 2.0f);  // zombies at 2.0, 4.6, 7.2, ...
    eng::GameObject& sestar = *f.run.any("sestar");
    sestar.setActive(true);
    sestar.setPosition(target(2).position());  // right on the third zombie
    // The hit has to come from the collision itself, so some frames must run. The tool lies on the
    // third zombie, yet the first one falls and the third keeps its full health of 4.
    f.run.frames(3);
    EXPECT_FALSE(zombie(0).ziv);
    EXPECT_TRUE(zombie(1).ziv);
    EXPECT_EQ(zombie(2).health, 4);
    EXPECT_FALSE(sestar.activeSelf()) << "a tool that hit is switched off";
    EXPECT_EQ(count(f.run, "partikli"), 1);
}

TEST(Hits, AKillPullsTheRowSoTheNextZombieStandsAt8Point5AtMost) {
    struct Case {
        float secondX;
        float shift;
    };
    // The shift is 8.5 minus the second zombie's x, but never above 0: 11.5 gives -3, while 8.5
    // and 7.0 leave the row alone. A row that is already close is not pushed back.
    for (Case c : {Case{11.5f, -3.0f}, Case{8.5f, 0}, Case{7.0f, 0}}) {
        Field f(1, 1, 0.0f);
        // The row is placed again by its second zombie, since that one's position decides how far
        // the kill pulls.
        f.run.any("TatkoNaZombiji")->translate({c.secondX - zombieObj(1).position().x, 0, 0});
        const eng::Vec3 row = f.run.any("TatkoNaZombiji")->position();
        const eng::Vec3 corpse = zombieObj(0).position();
        // Taken before the hit, because the kill removes the corpse from the row and the expected
        // depth counts it as still there. A count of 10 puts the corpse 0.8 * 10 + 18 = 26 further
        // back.
        const std::size_t group = f.run.any("TatkoNaZombiji")->childCount();
        f.tool("lenjir").onCollisionEnter(target(3));
        EXPECT_FALSE(zombie(0).ziv);
        EXPECT_FLOAT_EQ(f.run.any("TatkoNaZombiji")->position().x - row.x, c.shift) << c.secondX;
        EXPECT_FLOAT_EQ(zombieObj(1).position().x, std::min(c.secondX, 8.5f));
        // The corpse stays where it fell, off the row and further back.
        EXPECT_EQ(zombieObj(0).parent(), nullptr);
        EXPECT_FLOAT_EQ(zombieObj(0).position().x, corpse.x);
        EXPECT_FLOAT_EQ(zombieObj(0).position().z, corpse.z + 0.8f * static_cast<float>(group) + 18.0f);
        // With its collider off, the corpse can no longer be touched by later tools.
        EXPECT_FALSE(zombieObj(0).collider()->enabled);
    }
}

TEST(Hits, KillingTheLastZombieMovesNothingAndLaterToolsFlyOn) {
    Field f(1, 13, 3.0f);  // seven zombies, the last two take two and three hits
    Kolizija& k = f.tool("trougao");
    eng::GameObject& row = *f.run.any("TatkoNaZombiji");
    // Stops one hit short of the level's need. Five single hits plus two and three make 10, so
    // nine hits leave only the last zombie standing, one hit from its end.
    for (int hit = 0; hit < quizOf(f.run).potrebnotacnih - 1; ++hit) k.onCollisionEnter(target(6));
    // Read only now, because the earlier kills may have pulled the row. The comparison below is
    // about the last kill alone.
    const eng::Vec3 before = row.position();
    f.run.any("trougao")->setActive(true);
    k.onCollisionEnter(target(6));
    for (std::size_t i = 0; i < SkriptaZaZombije::zombiji.size(); ++i) EXPECT_EQ(zombie(i).health, 0) << i;
    EXPECT_EQ(row.position(), before);

    eng::GameObject& olovka = *f.run.any("olovka");
    olovka.setActive(true);
    // Nothing is left to damage, so the tool is not switched off either, unlike one that hit a
    // living zombie.
    f.tool("olovka").onCollisionEnter(target(6));
    EXPECT_TRUE(olovka.activeSelf()) << "with no zombie alive the hit has no effect";
}

TEST(Hits, ADisarmedThrowPassesAndIsSwitchedOffPastTheField) {
    Field f(1, 1, 0.0f);
    Anim& h = hero(f.run);
    // The weapon and the copy number together choose the thrown object: copy 1 of kLenjir is
    // lenjirR, and copy 2, in the armed shot further down, is lenjirRR.
    h.rand = Anim::kLenjir;
    h.rr = 1;
    // Starts the missed throw directly, without the click that normally leads to it. It differs
    // from an armed one in leaving tacno false, so the tool flies through the zombies without
    // harming them.
    h.startSequence(h.PucajN());
    eng::GameObject& lenjirR = *f.run.any("lenjirR");
    EXPECT_TRUE(lenjirR.activeSelf());
    EXPECT_FALSE(lenjirR.getBehaviour<Kolizija>()->tacno);
    f.run.seconds(0.5);
    EXPECT_GT(lenjirR.position().x, zombieObj(3).position().x) << "it has flown past the first zombies";
    f.run.seconds(0.3);
    EXPECT_FALSE(lenjirR.activeSelf());
    for (std::size_t i = 0; i < SkriptaZaZombije::zombiji.size(); ++i) EXPECT_TRUE(zombie(i).ziv);
}

TEST(Hits, TheHitSoundPlaysOncePerActivation) {
    Field f(1, 1, 5.0f);
    eng::GameObject& bum = *f.run.any("Bum");
    const eng::AudioSource& sound = audioOf(f.run, "udarac");
    bum.setActive(true);
    f.run.frame();
    // The object is already active, so this call is no new activation and the play count stays at
    // 1. Only after the object has switched itself off can a hit sound again.
    bum.setActive(true);  // a second hit before the sound is over
    f.run.frame();
    EXPECT_EQ(sound.playCount, 1u);
    f.run.seconds(0.4);
    EXPECT_FALSE(bum.activeSelf());
    zombie(0).Damage();  // a real hit switches it on again
    f.run.frame();
    EXPECT_EQ(sound.playCount, 2u);
}

TEST(Zombies, HealthKnockBackAndTheHitEffects) {
    struct Case {
        int health;
        int hits;
        bool dies;
        float pushedBack;
    };
    // A hit takes 4 health, and only a hit that is survived pushes the zombie back, by 0.25. So 8
    // with two hits is pushed once and then dies, while 6 goes to 2, -2 and -6, never lands on 0,
    // and is pushed three times.
    for (Case c : {Case{4, 1, true, 0}, Case{8, 1, false, 0.25f}, Case{8, 2, true, 0.25f}, Case{6, 3, false, 0.75f}}) {
        Field f(1, 1, 5.0f);
        umnikprati& z = zombie(0);
        z.health = c.health;
        const float x = zombieObj(0).position().x;
        // The hits come with no frame between them, so no effect has run out and no step has been
        // walked when the counts and positions are checked.
        for (int i = 0; i < c.hits; ++i) z.Damage();
        EXPECT_EQ(z.ziv, !c.dies) << c.health << "/" << c.hits;
        EXPECT_EQ(z.dozvola, !c.dies);
        EXPECT_FLOAT_EQ(zombieObj(0).position().x, x + c.pushedBack);
        EXPECT_EQ(count(f.run, "partikli"), c.hits);
        EXPECT_EQ(zombieObj(0).child(0)->animation()->isPlaying("deadlevo"), c.dies);
        // The last effect: beside the zombie, at the effects' height and depth.
        eng::GameObject* last = nullptr;
        // Keeps the last match of the walk through the scene, which relies on newer effects being
        // visited after older ones.
        f.run.engine.scene().forEach([&](eng::GameObject& o) {
            if (o.name() == "partikli" && o.activeInHierarchy()) last = &o;
        });
        ASSERT_NE(last, nullptr);
        const float dx = c.dies ? 0.5f : -0.4615f;
        // The effect is placed before its own hit pushes the zombie, so that last 0.25 is taken
        // off again. Three survived hits give x + 0.75 - 0.25 - 0.4615 = x + 0.0385; a kill has no
        // push of its own, so 8 health and two hits give x + 0.25 + 0.5.
        EXPECT_FLOAT_EQ(last->position().x, x + c.pushedBack - (c.dies ? 0 : 0.25f) + dx);
        EXPECT_FLOAT_EQ(last->position().y, -1.57f);
        EXPECT_FLOAT_EQ(last->position().z, -5.800826f);
        f.run.seconds(0.4);
        EXPECT_EQ(count(f.run, "partikli"), 0) << "effects go once they are over";
    }
}

TEST(Zombies, WalkAtTheSpeedOfTheDifficulty) {
    // Difficulties 0 and 4 are not among the known three and walk at the speed of difficulty 1.
    const std::pair<int, float> cases[] = {{1, 0.45f}, {2, 0.59f}, {3, 0.75f}, {0, 0.45f}, {4, 0.45f}};
    for (auto [tezina, speed] : cases) {
        SceneRun run;
        run.prefs.setInt("tezina", tezina);
        // The level is kept per difficulty, under a key that ends in its number, such as nivo3.
        run.prefs.setInt("nivo" + std::to_string(tezina), 1);
        run.load(1);
        EXPECT_FLOAT_EQ(zombie(0).BrzinaKretanja, speed) << tezina;
        const float x = zombieObj(0).position().x;
        run.seconds(2.0);
        EXPECT_NEAR(x - zombieObj(0).position().x, 2.0f * speed, 1e-3f) << tezina;
        EXPECT_TRUE(zombieObj(0).child(0)->animation()->isPlaying("walk"));
        // The walk clip runs at three times its normal speed whatever the difficulty, so only the
        // movement differs between the cases.
        EXPECT_FLOAT_EQ(zombieObj(0).child(0)->animation()->state("walk")->speed, 3.0f);
    }
}

TEST(Zombies, OnHardAZombie7Point5FromItsStopNeeds10Seconds) {
    Field f(3, 1, 0.0f);
    umnikprati& z = zombie(0);
    eng::Vec3 p = zombieObj(0).position();
    // A zombie stops at its range from the hero, so this leaves it exactly 7.5 to walk, which
    // takes 10 s at 0.75 per second.
    p.x = heroX(f.run) + z.range + 7.5f;
    zombieObj(0).setPosition(p);
    // After 9.9 s it has walked 7.425 and is 0.075 short. The 0.15 s that follow carry it to
    // 7.5375, just past the stop.
    f.run.seconds(9.9);
    EXPECT_FALSE(z.inflicting);
    f.run.seconds(0.15);
    EXPECT_TRUE(z.inflicting);
    EXPECT_TRUE(zombieObj(0).child(0)->animation()->isPlaying("attack"));
}

// Two zombies brought right before the hero.
struct Siege : Field {
    explicit Siege(int vibr) : Field(1, 1, 5.0f) {
        // Stored after the base class has loaded the scene, so the setting takes effect only
        // because it is read when the attack begins, not at the start. A negative value leaves the
        // key missing.
        if (vibr >= 0) run.prefs.setInt("vibr", vibr);
        for (std::size_t i : {0u, 1u}) {
            eng::Vec3 p = zombieObj(i).position();
            // The first zombie stands 0.05 inside its range and the second 0.15, so both attack on
            // the next frame while the rest of the row is still walking.
            p.x = heroX(run) + zombie(i).range - 0.05f - 0.1f * static_cast<float>(i);
            zombieObj(i).setPosition(p);
        }
        // Records the messages beside the object's own behaviours, so the defeat screen still
        // appears as usual.
        heard = &run.any("ZaLost")->addBehaviour<Heard>();
    }
    Heard* heard;
};

TEST(Zombies, AttackFor1Point5SecondsLosesTheLevelOncePerZombie) {
    for (int vibr : {-1, 0, 1, 7}) {  // -1: not stored
        Siege s(vibr);
        s.run.frame();
        EXPECT_TRUE(zombie(0).inflicting && zombie(1).inflicting);
        // One vibration per attacking zombie for 1 and also for 7; a missing setting counts as
        // off, like 0.
        EXPECT_EQ(s.run.engine.device().vibrations, vibr > 0 ? 2 : 0) << vibr;
        // 1.45 s is just under the attack's 1.5 s and the next 0.1 s crosses it, which pins the
        // delay from both sides.
        s.run.seconds(1.45);
        EXPECT_TRUE(s.heard->names.empty());
        s.run.seconds(0.1);
        EXPECT_EQ(s.heard->names, (std::vector<std::string>{"Aktiviraj", "Aktiviraj"})) << vibr;
        EXPECT_TRUE(s.run.any("YouLost")->activeSelf());
        EXPECT_EQ(s.run.engine.timeScale(), 0.0f);
        // The defeat screen has stopped game time. Without this the next two seconds would pass no
        // time for the zombies and a repeated message could not show up.
        s.run.engine.setTimeScale(1);
        s.run.seconds(2.0);
        EXPECT_EQ(s.heard->names.size(), 2u) << "each zombie tells only once";
        EXPECT_EQ(s.run.engine.timeScale(), 1.0f) << "the screen freezes the battle only when it first shows";
    }
}

TEST(Zombies, AKnockBackOutOfRangeKeepsTheAttackStartedEarlier) {
    Siege s(0);
    s.run.frame();
    ASSERT_TRUE(zombie(0).inflicting);
    eng::GameObject& row = *s.run.any("TatkoNaZombiji");
    row.translate({2.0f, 0, 0});  // both out of range again
    s.run.seconds(1.0);
    EXPECT_TRUE(zombieObj(0).child(0)->animation()->isPlaying("walk"));
    EXPECT_TRUE(zombie(0).inflicting) << "walking again does not forget the attack";
    EXPECT_TRUE(s.heard->names.empty());
    // Brings the first zombie back to 0.05 inside its range. The second moves with the row and
    // stays a little nearer the hero, so both attack again.
    row.translate({heroX(s.run) + zombie(0).range - 0.05f - zombieObj(0).position().x, 0, 0});
    // The total is now 1.6 s since the first attack but only 0.6 s since the return, so messages
    // at this point prove that the first start still counts.
    s.run.seconds(0.6);
    EXPECT_EQ(s.heard->names.size(), 2u) << "1.5 s after the first attack began, not after the second";
}

TEST(Zombies, NothingHappensWhileTheGameIsPaused) {
    Siege s(1);
    s.run.frame();
    s.run.engine.setTimeScale(0);
    // The third zombie is used because the first two already stand and attack; only one that still
    // walks can show that movement has stopped.
    const float x = zombieObj(2).position().x;
    // Frames go on running here, so a timer on real time would pass 1.5 s and send its messages
    // during the pause.
    s.run.seconds(5.0);
    EXPECT_TRUE(s.heard->names.empty());
    EXPECT_FLOAT_EQ(zombieObj(2).position().x, x);
    s.run.engine.setTimeScale(1);
    s.run.seconds(1.6);
    EXPECT_EQ(s.heard->names.size(), 2u);
}

TEST(Hero, PreparationNeverKeepsTheCopyAndShowsTheNextWeapon) {
    struct Case {
        int rr, a, rand, rrAfter;
        const char* shown;
    };
    // A drawn copy equal to the current one is replaced by the next, going round after 2: 0
    // becomes 1, 1 becomes 2 and 2 becomes 0. A different draw is taken as it is, as in the second
    // and last cases.
    const Case cases[] = {
        {0, 0, 0, 1, "Gsestar"}, {0, 1, 1, 1, "Glenjir"}, {0, 2, 2, 2, "Gtrougao"},
        {1, 1, 3, 2, "GOlovka"}, {2, 2, 0, 0, "Gsestar"}, {2, 0, 1, 0, "Glenjir"},
    };
    for (const Case& c : cases) {
        SceneRun run;
        storeLevel(run.prefs, 1, 1);
        run.load(1);
        Anim& h = hero(run);
        // The scene's start may have left a weapon showing. Hiding them first, and stopping the
        // animation, makes sure that what is seen below comes from this preparation.
        for (const char* o : {"Gsestar", "Glenjir", "Gtrougao", "GOlovka", "Luk1"}) run.any(o)->setActive(false);
        h.Geek->animation()->stop();
        h.rr = c.rr;
        // The queue order matters: the preparation draws the copy first and the weapon second.
        run.engine.random().queue(c.a);
        run.engine.random().queue(c.rand);
        h.Pripremi();
        EXPECT_EQ(h.rr, c.rrAfter);
        EXPECT_EQ(h.rand, c.rand);
        EXPECT_TRUE(run.any(c.shown)->activeSelf()) << c.shown;
        EXPECT_EQ(run.any("Luk1")->activeSelf(), c.rand == Anim::kOlovka);
        EXPECT_EQ(h.Geek->animation()->isPlaying("L1"), c.rand == Anim::kOlovka);
    }
}

TEST(Hero, AToolShotThrowsArmedAndPreparesTheNextAfterT1) {
    Field f(1, 1, 5.0f);
    Anim& h = hero(f.run);
    h.rand = Anim::kLenjir;
    h.rr = 2;
    f.run.any("Glenjir")->setActive(true);
    // Empties the record of draws, so that the count at the end covers only the preparation after
    // this shot.
    f.run.engine.random().takeCalls();
    h.KlikT();
    eng::GameObject& tool = *f.run.any("lenjirRR");
    EXPECT_TRUE(tool.activeSelf());
    EXPECT_TRUE(tool.renderer()->enabled);
    EXPECT_TRUE(tool.collider()->enabled);
    EXPECT_TRUE(tool.getBehaviour<Kolizija>()->tacno);
    EXPECT_TRUE(tool.animation()->isPlaying("letlenjir"));
    EXPECT_TRUE(h.Geek->animation()->isPlaying("T1"));
    f.run.frame();
    EXPECT_TRUE(audioOf(f.run, "zvukzaSestarILenjire6").isPlaying()) << "the tool's own throw sound";
    const float t1 = h.Geek->animation()->clipLength("T1");
    // Just before T1 ends the old weapon is still in the hand. The 0.1 s after the queued draws
    // carry the hero past the clip's end and into the preparation.
    f.run.seconds(t1 - 0.05);
    EXPECT_TRUE(f.run.any("Glenjir")->activeSelf());
    f.run.engine.random().queue(0);  // the next copy: 0
    f.run.engine.random().queue(0);  // the next weapon: the compass
    f.run.seconds(0.1);
    EXPECT_FALSE(f.run.any("Glenjir")->activeSelf());
    EXPECT_TRUE(f.run.any("Gsestar")->activeSelf());
    EXPECT_EQ(f.run.engine.random().takeCalls().size(), 2u) << "one preparation";
    EXPECT_EQ(h.rr, 0);
}

TEST(Hero, APencilShotDrawsTheBowFirst) {
    Field f(1, 1, 5.0f);
    Anim& h = hero(f.run);
    h.rand = Anim::kOlovka;
    h.rr = 0;
    f.run.engine.random().takeCalls();
    h.KlikT();
    eng::GameObject& olovka = *f.run.any("olovka");
    EXPECT_FALSE(f.run.any("Luk1")->activeSelf());
    EXPECT_TRUE(f.run.any("Luk2")->activeSelf());
    EXPECT_TRUE(h.Geek->animation()->isPlaying("L3"));
    EXPECT_FALSE(olovka.activeSelf());
    // The throw waits for the L3 clip: by now olovka is in the air, Luk1 has replaced Luk2 and
    // GOlovka is gone from the hand.
    f.run.seconds(0.32);
    EXPECT_TRUE(olovka.activeSelf());
    EXPECT_TRUE(olovka.animation()->isPlaying("leti"));
    EXPECT_FALSE(f.run.any("Luk2")->activeSelf());
    EXPECT_TRUE(f.run.any("Luk1")->activeSelf());
    EXPECT_FALSE(f.run.any("GOlovka")->activeSelf());
    EXPECT_TRUE(audioOf(f.run, "zvukzaOlovku1").isPlaying());
    f.run.seconds(0.5);
    EXPECT_TRUE(h.Geek->animation()->isPlaying("L2"));
    EXPECT_TRUE(f.run.engine.random().takeCalls().empty());
    // L2 is already playing, so waiting its full length again is sure to outlast it.
    f.run.seconds(h.Geek->animation()->clipLength("L2"));
    EXPECT_EQ(f.run.engine.random().takeCalls().size(), 2u) << "the preparation comes after L2";
}

TEST(Hero, TheMissFrameOnAFullHdScreenHidesUnderScreensAndDialogs) {
    using Rect = std::array<float, 4>;
    // The bands are a fifth of the height (216 of 1080) and a tenth of the width (192 of 1920).
    // Negative sizes draw back from the bottom right corner, which mirrors the texture for the
    // opposite sides.
    const std::vector<Rect> frame{{0, 0, 1920, 216}, {1920, 1080, -1920, -216}, {0, 0, 192, 1080}, {1920, 1080, -192, -1080}};
    auto drawn = [](SceneRun& run) {
        std::vector<Rect> out;
        for (const eng::OverlayDraw& d : run.engine.overlayDraws()) out.push_back({d.x, d.y, d.w, d.h});
        return out;
    };
    for (const char* screen : {"", "HolderPauza", "HolderYouWon", "HolderQuit", "YouLost"}) {
        SceneRun run;
        storeLevel(run.prefs, 1, 1);
        run.load(1);
        if (*screen) run.any(screen)->setActive(true);
        // A screen may have stopped the clock when it was shown. Running time again means that the
        // missing frame is due to the screen itself.
        run.engine.setTimeScale(1);
        hero(run).KlikN();
        run.frame();
        EXPECT_EQ(drawn(run), *screen ? std::vector<Rect>{} : frame) << screen;
        if (!*screen) {
            const auto& d = run.engine.overlayDraws();
            EXPECT_EQ(d[0].texture, "wrong_band_h");
            EXPECT_EQ(d[3].texture, "wrong_band_v");
        }
    }

    // A pause during the frame hides it; the rest of its 0.4 s comes after the pause.
    SceneRun run;
    storeLevel(run.prefs, 1, 1);
    run.load(1);
    hero(run).KlikN();
    run.seconds(0.2);
    run.any("HolderPauza")->setActive(true);
    run.engine.setTimeScale(0);
    run.seconds(2.0);
    EXPECT_TRUE(drawn(run).empty());
    run.any("HolderPauza")->setActive(false);
    run.engine.setTimeScale(1);
    // 0.2 s before the pause and 0.15 s after make 0.35, so the frame is still up; 0.1 s more
    // brings it to 0.45, past its 0.4. The two seconds of pause do not count.
    run.seconds(0.15);
    EXPECT_EQ(drawn(run), frame);
    run.seconds(0.1);
    EXPECT_TRUE(drawn(run).empty());
}

}  // namespace
