// The four fact states of the parents' grid stay apart for colour-blind eyes:
// their colours seen through a simulation of protanopia and deuteranopia
// (the full-strength matrices of Machado, Oliveira and Fernandes, 2009, on
// linear RGB) still differ clearly in CIELAB and keep their order from light
// to dark; and each state but "not seen" carries its own mark as well.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

#include "progress/colours.hpp"

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Lab = std::array<double, 3>;

constexpr Matrix kNormal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

Lab seen(const eng::Color& c, const Matrix& m) {
    const std::array<double, 3> in{linear(c.r), linear(c.g), linear(c.b)};
    std::array<double, 3> rgb{};
    for (int i = 0; i < 3; ++i) {
        double v = 0;
        for (int j = 0; j < 3; ++j) v += m[i][j] * in[j];
        rgb[i] = std::clamp(v, 0.0, 1.0);
    }
    const double x = 0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2];
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = 0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2];
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double distance(const Lab& a, const Lab& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

TEST(StateColours, StayApartAndInOrderForColourBlindEyes) {
    const struct {
        const char* eyes;
        Matrix m;
    } views[] = {{"normal", kNormal}, {"protanopia", kProtanopia}, {"deuteranopia", kDeuteranopia}};
    for (const auto& v : views) {
        std::array<Lab, 4> lab{};
        for (std::size_t s = 0; s < 4; ++s) lab[s] = seen(progress::kStateColours[s].color, v.m);
        for (std::size_t a = 0; a < 4; ++a) {
            if (a > 0) {
                EXPECT_GT(lab[a - 1][0] - lab[a][0], 10) << v.eyes << ": state " << a << " not darker";
            }
            for (std::size_t b = a + 1; b < 4; ++b)
                EXPECT_GT(distance(lab[a], lab[b]), 25) << v.eyes << ": states " << a << " and " << b;
        }
    }
}

TEST(StateColours, EachStateButNotSeenHasAMarkOfItsOwn) {
    EXPECT_TRUE(progress::kStateMarks[0].empty());
    std::set<std::string> marks;
    for (std::size_t s = 1; s < 4; ++s) {
        EXPECT_FALSE(progress::kStateMarks[s].empty()) << s;
        marks.insert(std::string(progress::kStateMarks[s]));
    }
    EXPECT_EQ(marks.size(), 3u);
}

}  // namespace
