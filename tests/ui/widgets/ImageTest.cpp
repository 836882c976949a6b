/*
 * Checks the meshes that images build for partial fills and for sliced sprites, without drawing
 * them. For fills, Cover reduces the triangles to an area and a bounding box in fractions of the
 * image, which a table of cases then compares. For slicing, the distinct x positions of the
 * vertices show where the borders fall.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/widgets/WidgetFixture.h"

namespace uitest {

using ImageTest = UiFixture;

// Covered area (fraction of the rectangle) and the bounds of a filled image's mesh, in 0..1 of its rectangle.
struct Coverage {
    float area;
    Rect bounds;
};

// Adds up the triangles' areas, so the result is the covered area only as long as they do not
// overlap; a doubled triangle would show as too large an area.
Coverage Cover(Image* img) {
    const UiMesh& m = img->GetMesh(1);
    float area = 0;
    // Starting inside out lets the first point set both corners. An empty mesh leaves them
    // inverted, so its bounds mean nothing.
    Vector2 lo(1e9f), hi(-1e9f);
    // Maps -50..50 to 0..1, so x = 20 becomes 0.7. It holds only for the image size used below.
    auto n = [](Vector2 p) { return (p + Vector2(50)) / 100.0f; };  // 100 x 100, pivot centred
    // Written as i + 2 < size because size - 2 would wrap round for an empty, unsigned count.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector2 a = n(m.vertices[m.indices[i]].position), b = n(m.vertices[m.indices[i + 1]].position),
                      c = n(m.vertices[m.indices[i + 2]].position);
        // Half the cross product of two edges; the absolute value makes the winding direction
        // irrelevant.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        for (Vector2 p : {a, b, c}) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    return {area, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}};
}

TEST_F(ImageTest, FillMethodsCoverTheExpectedPart) {
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;
        Rect bounds;
    };
    // Bounds are x, y, width and height with y upwards: 0.3 from the right starts at x 0.7. Half
    // of the quarter sweep is a triangle from the corner, so its area is 0.5 though its bounds are
    // the whole square.
    const Case cases[] = {
        {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.3f, 0.3f, {0.7f, 0, 0.3f, 1}},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.4f, 0.4f, {0, 0.6f, 1, 0.4f}},
        {"ring from the top, a quarter clockwise",
         FillMethod::Radial360,
         2,
         true,
         0.25f,
         0.25f,
         {0.5f, 0.5f, 0.5f, 0.5f}},
        {"ring from the bottom, half clockwise", FillMethod::Radial360, 0, true, 0.5f, 0.5f, {0, 0, 0.5f, 1}},
        {"ring from the bottom, half anticlockwise", FillMethod::Radial360, 0, false, 0.5f, 0.5f, {0.5f, 0, 0.5f, 1}},
        {"half gauge from the bottom", FillMethod::Radial180, 0, true, 0.5f, 0.5f, {0, 0, 0.5f, 1}},
        {"quarter from the bottom left", FillMethod::Radial90, 0, true, 0.5f, 0.5f, {0, 0, 1, 1}},
        {"empty", FillMethod::Radial360, 0, true, 0.0f, 0.0f, {}},
        {"full ring", FillMethod::Radial360, 3, true, 1.0f, 1.0f, {0, 0, 1, 1}},
    };
    // One image serves all cases, so each must set all four fill settings or it would inherit the
    // previous ones.
    Image* img = Box("bar", nullptr, {0, 0}, {100, 100});
    img->SetType(ImageType::Filled);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillClockwise(c.clockwise);
        img->SetFillAmount(c.amount);
        const Coverage got = Cover(img);
        EXPECT_NEAR(got.area, c.area, 1e-4f);
        // Without triangles there are no bounds to compare.
        if (c.area == 0) continue;
        EXPECT_NEAR(got.bounds.x, c.bounds.x, 1e-4f);
        EXPECT_NEAR(got.bounds.y, c.bounds.y, 1e-4f);
        EXPECT_NEAR(got.bounds.width, c.bounds.width, 1e-4f);
        EXPECT_NEAR(got.bounds.height, c.bounds.height, 1e-4f);
    }
}

TEST_F(ImageTest, SlicedBordersKeepTheirSizeAndShrinkTogetherWhenCramped) {
    Image* img = Box("panel", nullptr, {0, 0}, {300, 200});
    img->SetSprite(UiAtlas::Get().RoundedRect(40));  // 82 x 82 with 40-pixel borders
    img->SetType(ImageType::Sliced);
    // Sorting comes first because std::unique removes only neighbouring duplicates.
    auto xs = [&] {
        std::vector<float> v;
        for (const UiVertex& p : img->GetMesh(1).vertices) v.push_back(p.position.x);
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
        return v;
    };
    // The edges lie at 150 either side of the centre, and the 40-unit borders put the inner cuts
    // at 110.
    EXPECT_EQ(xs(), (std::vector<float>{-150, -110, 110, 150}));
    static_cast<RectTransform*>(img->transform())->SetSizeDelta({40, 200});  // narrower than both borders
    // Two borders of 40 need 80 units but have 40, so both are halved to 20. They meet at 0 and
    // the middle column has no width, leaving three positions.
    EXPECT_EQ(xs(), (std::vector<float>{-20, 0, 20}));
}

}  // namespace uitest
