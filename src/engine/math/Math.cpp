/*
 * Converts between Euler degrees and quaternions and supplies the scalar and colour arithmetic
 * built on them. Euler and EulerAngles are a pair: the second undoes the exact y, x, z product of
 * the first, so a change to one needs the same change in the other. The functions keep no state.
 */
#include "engine/math/Math.h"

#include <cmath>
#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {

Quaternion Euler(const Vector3& d) {
    const Quaternion qx = glm::angleAxis(d.x * Deg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(d.y * Deg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(d.z * Deg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}

// Maps an angle into [0, 360): -30 becomes 330. The last test is needed because a tiny negative
// such as -1e-9 plus 360 rounds to exactly 360, which then becomes 0.
static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

Vector3 EulerAngles(const Quaternion& q) {
    // Inverse of qy * qx * qz: read x from the rotated forward/up vectors.
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; row-major element R(r,c) = m[c][r].
    const float r12 = m[2][1];  // R(1,2)
    // Rounding can push the matrix entry slightly past 1, where asin would return NaN.
    const float sx = std::clamp(-r12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis and can't be told apart,
        // so z is set to 0 and y carries the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const float len = glm::length(axis);
    // An axis of no length gives the identity rotation (w comes first) instead of a division by
    // zero.
    if (len <= 0) return Quaternion(1, 0, 0, 0);
    return glm::angleAxis(degrees * Deg2Rad, axis / len);
}

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
bool Approximately(float a, float b) {
    // The tolerance is 8e-6 up to a magnitude of 8 and grows with the values beyond it: at 1000 it
    // is about 0.001.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}

bool Color::TryParseHtml(const std::string& text, Color& out) {
    std::string s = text;
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) return false;
    // strtol would accept signs and spaces, so each character is checked first. On any failure out
    // keeps its old value.
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    auto byteAt = [&](size_t i) { return static_cast<int>(std::strtol(s.substr(i, 2).c_str(), nullptr, 16)); };
    out = Bytes(byteAt(0), byteAt(2), byteAt(4), s.size() == 8 ? byteAt(6) : 255);
    return true;
}

Color Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color operator*(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color operator*(const Color& a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
Color operator+(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

}  // namespace engine
