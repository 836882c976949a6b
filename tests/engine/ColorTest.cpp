// The colour helpers the picker and the colour tables share: HSV both ways
// and hexadecimal both ways.
#include <gtest/gtest.h>

#include <string>

#include "engine/math/Math.h"

using engine::Color;

namespace {

void ExpectColor(const Color& got, const Color& want, float tol = 1e-5f) {
    EXPECT_NEAR(got.r, want.r, tol);
    EXPECT_NEAR(got.g, want.g, tol);
    EXPECT_NEAR(got.b, want.b, tol);
    EXPECT_NEAR(got.a, want.a, tol);
}

TEST(ColorTest, HsvAndBackOnPrimariesGreysAndAHueNearTheTop) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    const Case cases[] = {
        {{1, 0, 0, 1}, 0, 1, 1},          {{0, 1, 0, 1}, 1 / 3.0f, 1, 1},
        {{0, 0, 1, 1}, 2 / 3.0f, 1, 1},   {{1, 1, 0, 1}, 1 / 6.0f, 1, 1},
        {{1, 0, 1, 1}, 5 / 6.0f, 1, 1},   {{0, 0, 0, 1}, 0, 0, 0},
        {{1, 1, 1, 1}, 0, 0, 1},          {{0.5f, 0.5f, 0.5f, 1}, 0, 0, 0.5f},
        {{1, 0, 0.03f, 1}, 0.995f, 1, 1},  // just below 360 degrees: stays there, not negative
    };
    for (const Case& c : cases) {
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b;
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        EXPECT_GE(h, 0.0f);
        EXPECT_LT(h, 1.0f);
        ExpectColor(Color::HSVToRGB(h, s, v), c.rgb);
    }
    // Hue is a circle: 1 is red again, and the last texel of a 16-row strip is nearly so.
    ExpectColor(Color::HSVToRGB(1, 1, 1), {1, 0, 0, 1});
    ExpectColor(Color::HSVToRGB(15 / 16.0f, 1, 1), {1, 0, 0.375f, 1});
}

TEST(ColorTest, HexParseAndFormat) {
    Color c;
    ASSERT_TRUE(Color::TryParseHtml("00FF00", c));
    ExpectColor(c, {0, 1, 0, 1});
    ASSERT_TRUE(Color::TryParseHtml("#3dad55", c));
    EXPECT_EQ(Color::ToHtmlStringRGB(c), "3DAD55");
    ASSERT_TRUE(Color::TryParseHtml("#FF000080", c));
    ExpectColor(c, {1, 0, 0, 128 / 255.0f});
    EXPECT_EQ(Color::ToHtmlStringRGBA(c), "FF000080");
    // Channels round to the nearest byte and clamp.
    EXPECT_EQ(Color::ToHtmlStringRGB({0.5f, 1.2f, -0.1f, 1}), "80FF00");

    const Color before(0.1f, 0.2f, 0.3f, 1);
    for (const char* bad : {"#12345", "12345G", "", " #123456", "0x123456", "#", "F00", "#1234567", "##123456",
                            "123456 ", "red", "+12345", "#-12345"}) {
        Color out = before;
        EXPECT_FALSE(Color::TryParseHtml(bad, out)) << '"' << bad << '"';
        EXPECT_EQ(out, before) << '"' << bad << '"';
    }
}

}  // namespace
