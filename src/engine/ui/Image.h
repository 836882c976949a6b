#pragma once
// A sprite or a plain colour in a rectangle: simple (stretched), sliced
// (9-slice, for rounded panels and buttons) or filled (a horizontal, vertical
// or radial portion by a fill amount, for bars and timers).
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiAtlas.h"

namespace engine {

class Sprite;

// A sprite from the art folder ("ui/panel_light", "art/ui/icon_coin.png"), with
// its 9-slice borders taken from the art's slices.json when the sprite has none.
std::shared_ptr<Sprite> LoadUiSprite(const std::string& name);

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Fill origins per method (the value of SetFillOrigin).
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic {
public:
    // The picture; an unset frame draws plain colour.
    const SpriteFrame& GetSprite() const { return sprite_; }
    void SetSprite(const SpriteFrame& f);
    // A sprite of the render layer (kept alive by the image); nullptr draws plain colour.
    void SetSprite(std::shared_ptr<Sprite> s);
    // Loads by name (LoadUiSprite) and sets it; false when there is no such art.
    bool SetSprite(const std::string& name);
    const std::shared_ptr<Sprite>& SourceSprite() const { return source_; }
    bool HasSprite() const { return sprite_.IsSet(); }

    ImageType Type() const { return type_; }
    void SetType(ImageType t);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    template <typename E>
    void SetFillOrigin(E origin) {
        SetFillOrigin(static_cast<int>(origin));
    }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool cw);
    // Keeps the sprite's aspect inside the rectangle (simple and filled).
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on);
    // Simple: cover the whole rectangle keeping the sprite's aspect, cropping the overflow (backdrops).
    bool Envelope() const { return envelope_; }
    void SetEnvelope(bool on);
    // Sliced: draw the middle part.
    bool FillCenter() const { return fillCenter_; }
    void SetFillCenter(bool on);
    // Sliced: canvas units per sprite pixel of the borders.
    float BorderScale() const { return borderScale_; }
    void SetBorderScale(float s);

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();
    const Texture* MainTexture() const override { return sprite_.texture.get(); }
    Vector2 PreferredSize() const override { return sprite_.size; }

protected:
    void OnPopulateMesh(UiMesh& mesh, const Rect& rect, float scale) override;

private:
    Rect DrawRect(const Rect& rect) const;
    void Simple(UiMesh& mesh, const Rect& r, const Rect& uv) const;
    void Sliced(UiMesh& mesh, const Rect& r, const Rect& uv) const;
    void FilledLinear(UiMesh& mesh, const Rect& r, const Rect& uv) const;
    void FilledRadial(UiMesh& mesh, const Rect& r, const Rect& uv) const;

    SpriteFrame sprite_;
    std::shared_ptr<Sprite> source_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    bool envelope_ = false;
    bool fillCenter_ = true;
    float borderScale_ = 1;
};

}  // namespace engine
