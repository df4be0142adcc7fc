#pragma once
// What draws a frame: the windowed backend implements it, headless runs have
// none.

namespace eng {

class Engine;

class Presenter {
public:
    virtual ~Presenter() = default;
    virtual void present(const Engine& engine) = 0;
};

}  // namespace eng
