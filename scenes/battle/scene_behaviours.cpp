/*
 * Watches the object's own animation to start a sound with each run of one clip, and removes
 * effects after their default clip.
 */
#include "battle/scene_behaviours.hpp"

namespace scenes::battle {

void FlightSound::describe(eng::FieldVisitor& v) {
    v.field("zvuk", zvuk);
    v.field("let", let);
}

void FlightSound::update() {
    const eng::Animation* a = gameObject().animation();
    const eng::AnimationState* s = a ? a->state(let) : nullptr;
    const bool flying = s && s->playing;
    // Time falling from 0.4 to 0 while still playing means the clip began again, so the sound
    // plays again too.
    if (flying && (!wasFlying_ || s->time < lastTime_) && zvuk && zvuk->audio()) zvuk->audio()->play();
    wasFlying_ = flying;
    lastTime_ = s ? s->time : 0.0f;
}

void ExpiringEffect::start() {
    const eng::Animation* a = gameObject().animation();
    const eng::AnimationClip* c = a ? a->defaultClip() : nullptr;
    engine().destroy(gameObject(), c ? c->length : 0.0f);
}

}  // namespace scenes::battle
