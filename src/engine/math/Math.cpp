#include "engine/math/Math.h"

#include <cmath>
#include <algorithm>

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

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool Color::TryParseHtml(const std::string& text, Color& out) {
    const size_t start = !text.empty() && text[0] == '#' ? 1 : 0;
    const size_t n = text.size() - start;
    if (n != 6 && n != 8) return false;
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n; i += 2) {
        const int hi = HexDigit(text[start + i]), lo = HexDigit(text[start + i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[i / 2] = hi * 16 + lo;
    }
    out = Bytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

int Color::ToByte(float channel) { return static_cast<int>(std::lround(Clamp01(channel) * 255.0f)); }

std::string Color::ToHtmlStringRGB(const Color& c) { return ToHtmlStringRGBA(c).substr(0, 6); }

std::string Color::ToHtmlStringRGBA(const Color& c) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (float ch : {c.r, c.g, c.b, c.a}) {
        const int b = ToByte(ch);
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

Color Color::HSVToRGB(float h, float s, float v) {
    s = Clamp01(s);
    v = Clamp01(v);
    h = h - std::floor(h);  // hue is a circle: 1 is 0 again
    const float sector = h * 6.0f;
    const int i = std::min(static_cast<int>(sector), 5);
    const float f = sector - static_cast<float>(i);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    const float d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0.0f;
    if (d <= 0) {
        h = 0;
        return;
    }
    float sector;
    if (mx == c.r)
        sector = (c.g - c.b) / d;
    else if (mx == c.g)
        sector = (c.b - c.r) / d + 2.0f;
    else
        sector = (c.r - c.g) / d + 4.0f;
    h = sector / 6.0f;
    if (h < 0) h += 1.0f;
    if (h >= 1.0f) h -= 1.0f;
}

Color Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color operator*(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color operator*(const Color& a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
Color operator+(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

}  // namespace engine
