#pragma once
// Vector, quaternion, matrix, colour and rect types of the engine. The vector
// and matrix types are glm's own so GL code can take them as they are.
#include <string>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

constexpr float PI = 3.14159265358979323846f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;

// Rotation from Euler angles in degrees, applied z first, then x, then y
// (the convention game content is authored in).
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
// Euler angles in degrees (each in [0, 360)) that Euler() maps back to q.
Vector3 EulerAngles(const Quaternion& q);
// Rotation of `degrees` about `axis` (need not be normalised).
Quaternion AngleAxis(float degrees, const Vector3& axis);

float Clamp01(float v);
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
bool Approximately(float a, float b);

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // From 0..255 channel values.
    static constexpr Color Bytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Parses an optional '#' followed by exactly 6 (RRGGBB) or 8 (RRGGBBAA) hex
    // digits; anything else (spaces, "0x", short forms, names) is false and
    // leaves `out` alone.
    static bool TryParseHtml(const std::string& text, Color& out);
    // "RRGGBB" / "RRGGBBAA", upper case, no '#'.
    static std::string ToHtmlStringRGB(const Color& c);
    static std::string ToHtmlStringRGBA(const Color& c);
    // Hue, saturation and value, each 0..1 (hue 1 is hue 0 again). Alpha is 1.
    static Color HSVToRGB(float h, float s, float v);
    // The inverse: hue in [0, 1), 0 for greys; saturation 0 for black.
    static void RGBToHSV(const Color& c, float& h, float& s, float& v);
    // A channel as 0..255, clamped and rounded to the nearest.
    static int ToByte(float channel);
    Vector4 ToVec4() const { return {r, g, b, a}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    bool operator==(const Color& o) const = default;
};
Color Lerp(const Color& a, const Color& b, float t);
Color operator*(const Color& a, const Color& b);
Color operator*(const Color& a, float s);
Color operator+(const Color& a, const Color& b);

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const Vector2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect& o) const = default;
};

}  // namespace engine
