#pragma once
// A 2D skeleton definition, shared read-only by every character built from it:
// bones (each may carry one picture, its "slot"), skins that map picture keys
// to images, named events and named animations. Units are skeleton pixels,
// y up; `pixelsPerUnit` converts them to world units.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/math/Math.h"

namespace engine {

// What a picture key shows: an image under the asset folder, or a plain shape
// drawn in code (for characters whose art does not exist yet).
struct PartPicture {
    std::string image;   // "art/customers/anna/head.png"; empty for a shape
    std::string shape;   // "ellipse", "rect", "roundrect" or "capsule"
    Vector2 size{0, 0};  // shape size in skeleton pixels
    Color color = Color::White();
    float cornerRadius = 0;  // roundrect
    bool Empty() const { return image.empty() && shape.empty(); }
};

struct BoneData {
    std::string name;
    int parent = -1;  // index; parents always come before their children
    Vector2 position{0, 0};
    float rotation = 0;  // degrees, counter-clockwise
    Vector2 scale{1, 1};
    // The slot: the picture key shown (empty: none), where the picture's
    // pivot sits (normalised), its draw order (higher in front) and tint.
    std::string attachment;
    Vector2 pivot{0.5f, 0.5f};
    int order = 0;
    Color color = Color::White();
};

struct SkinData {
    std::string name;
    std::map<std::string, PartPicture> pictures;  // picture key -> picture
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct BoneTimeline {
    int bone = -1;
    // Relative to the setup pose: rotation adds, translation adds, scale multiplies.
    AnimationCurve rotate, x, y, scaleX, scaleY;
    // Overrides: picture key (empty string hides) at times, and tint alpha.
    std::vector<std::pair<float, std::string>> attachment;
    AnimationCurve alpha;
};

struct EventKey {
    float time = 0;
    const EventData* data = nullptr;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> timelines;
    std::vector<EventKey> events;  // by time
};

class SkeletonData {
public:
    const std::string& Name() const { return name_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    const std::vector<BoneData>& Bones() const { return bones_; }
    // Deques: skins, events and animations keep their addresses as more are added.
    const std::deque<SkinData>& Skins() const { return skins_; }
    const std::deque<EventData>& Events() const { return events_; }
    const std::deque<SkeletonAnimationData>& Animations() const { return animations_; }

    // Lookups by name; nullptr (or -1) when absent.
    int FindBone(const std::string& name) const;
    const SkinData* FindSkin(const std::string& name) const;
    const EventData* FindEvent(const std::string& name) const;
    const SkeletonAnimationData* FindAnimation(const std::string& name) const;
    // The "default" skin, or the first one.
    const SkinData* DefaultSkin() const;

    // From the JSON layout described in assets/data/skeletons/README.md.
    // Unknown parents, events and bones in animations are reported and skipped.
    static std::shared_ptr<SkeletonData> FromJson(const std::string& name, const nlohmann::json& j);
    // Reads a JSON file; nullptr when it is missing or not JSON.
    static std::shared_ptr<SkeletonData> Load(const std::string& path);
    // A definition under the asset folder by name ("customer_lily" is
    // data/skeletons/customer_lily.json), with its "rig" (an art rig note) and
    // "include" files (shared events and animations) merged in. Cached: every
    // caller shares one copy. nullptr when it is missing.
    static std::shared_ptr<const SkeletonData> LoadAsset(const std::string& name);
    // An art rig note ({"parts": {...}, "attachments": {...}}: pixel sizes, pivots
    // and joints, y down) in this class's JSON layout: bones parents first, the
    // "default" skin with one picture key per part image ("<slot>_<name>" for
    // swappable attachments such as "mouth_smile").
    static nlohmann::json RigToJson(const nlohmann::json& rig);

    // Building in code.
    int AddBone(BoneData bone);
    void AddSkin(SkinData skin) { skins_.push_back(std::move(skin)); }
    const EventData* AddEvent(EventData e);
    // The duration, when 0, becomes the time of the last key or event.
    void AddAnimation(SkeletonAnimationData a);
    void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu > 0 ? ppu : 100.0f; }
    void SetName(std::string n) { name_ = std::move(n); }

private:
    std::string name_;
    float pixelsPerUnit_ = 100;
    std::vector<BoneData> bones_;
    std::deque<SkinData> skins_;
    std::deque<EventData> events_;
    std::deque<SkeletonAnimationData> animations_;
};

}  // namespace engine
