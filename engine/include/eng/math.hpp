#pragma once
// Small vector types of the game's world frame (x right, y up, z away from the
// camera) and of the screen (pixels from the top-left corner, y down).

#include <cmath>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3&, const Vec3&) = default;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline Vec3 mul(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// Moves `from` towards `to` by at most `maxStep`, arriving exactly when closer.
inline Vec3 moveTowards(const Vec3& from, const Vec3& to, float maxStep) {
    Vec3 d = to - from;
    float len = d.length();
    if (len <= maxStep || len == 0.0f) return to;
    return from + d * (maxStep / len);
}

inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    return a + (b - a) * t;
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

}  // namespace eng
