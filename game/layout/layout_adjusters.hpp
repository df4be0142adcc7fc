#pragma once
// Screen fitting: small behaviours that adapt the fixed world layout to the
// device's screen once, when their object starts.

#include <string_view>

#include "eng/object.hpp"

namespace layout {

// Enlarges a background on very wide screens (width at least twice the height).
class AdjustScaleBackground : public eng::BehaviourOf<AdjustScaleBackground> {
public:
    static constexpr std::string_view kClassName = "AdjustScaleBackground";
    void onEnable() override;
};

// Pins its object half a unit inside the top-right corner of the screen.
class PoravnajDesno : public eng::BehaviourOf<PoravnajDesno> {
public:
    static constexpr std::string_view kClassName = "PoravnajDesno";
    void onEnable() override;
};

// Pins its object half a unit inside the top-left corner of the screen, the
// mirror of PoravnajDesno (the battle's score texts sit there).
class PoravnajLevo : public eng::BehaviourOf<PoravnajLevo> {
public:
    static constexpr std::string_view kClassName = "PoravnajLevo";
    void onEnable() override;
};

// Places the battle's hero, the spot the zombies walk to, the flying tools'
// holders and the pause button by bands of aspect ratio.
class Rezolucije : public eng::BehaviourOf<Rezolucije> {
public:
    static constexpr std::string_view kClassName = "Rezolucije";
    void start() override;
    void describe(eng::FieldVisitor& v) override;

    // The world positions of one band of aspect ratio (width / height).
    struct Polozaji {
        eng::Vec3 Geek, Gee, leteci, Pauza;
    };
    static Polozaji zaOdnos(float aspect);

    eng::GameObject* Geek = nullptr;
    eng::GameObject* Gee = nullptr;
    eng::GameObject* leteci = nullptr;
    eng::GameObject* leteciR = nullptr;
    eng::GameObject* leteciRR = nullptr;
    eng::GameObject* Pauza = nullptr;
};

// Picks a rectangle of a texture atlas for its quad by setting the quad's four
// texture coordinates, then removes itself. The atlas size is fixed per class.
class AtlasRect {
public:
    void apply(eng::GameObject& obj, int atlasSize);
    void describeRect(eng::FieldVisitor& v);

    float pocetnaX = 0, pocetnaY = 0;
    float velicinaX = 0, velicinaY = 0;
};

class SkriptaZaBoje : public eng::BehaviourOf<SkriptaZaBoje>, public AtlasRect {
public:
    static constexpr std::string_view kClassName = "SkriptaZaBoje";
    void start() override;
    void describe(eng::FieldVisitor& v) override;
    int velicinaslike = 2048;
};

class SkriptaZaBoje1 : public eng::BehaviourOf<SkriptaZaBoje1>, public AtlasRect {
public:
    static constexpr std::string_view kClassName = "SkriptaZaBoje1";
    void start() override;
    void describe(eng::FieldVisitor& v) override;
    int velicinaslike = 1800;
};

}  // namespace layout
