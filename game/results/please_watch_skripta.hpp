#pragma once
// The offer to watch a video to pass a Video gate. Nothing in the game shows
// it; a build with video adverts can activate it while a gate is pending. Its
// only output is the video credit "OdgledaoVideo" to the victory screen.

#include <string_view>
#include <vector>

#include "eng/behaviour.hpp"

namespace results {

class PleaseWatchSkripta : public eng::BehaviourOf<PleaseWatchSkripta> {
public:
    static constexpr std::string_view kClassName = "PleaseWatchSkripta";

    // Scene references.
    eng::GameObject* WatchDugme = nullptr;
    eng::GameObject* DontWatch = nullptr;
    eng::GameObject* YouWonDijalog = nullptr;

    // The credit's argument: difficulty slot (unused by the screen), gate 1.
    std::vector<int> temp{1, 1};

    void onEnable() override;
    void update() override;
    void describe(eng::FieldVisitor& v) override;

private:
    void credit();
    void close();
};

}  // namespace results
