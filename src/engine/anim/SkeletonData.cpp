#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/render/AssetDatabase.h"
#include "engine/storage/JsonReader.h"

namespace engine {

using nlohmann::json;

// Linear search in list order, so with duplicate names the first bone is the one found.
int SkeletonData::FindBone(const std::string& name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

const SkinData* SkeletonData::FindSkin(const std::string& name) const {
    for (const auto& s : skins_)
        if (s.name == name) return &s;
    return nullptr;
}

const SkinData* SkeletonData::DefaultSkin() const {
    if (const SkinData* d = FindSkin("default")) return d;
    return skins_.empty() ? nullptr : &skins_.front();
}

const EventData* SkeletonData::FindEvent(const std::string& name) const {
    for (const auto& e : events_)
        if (e.name == name) return &e;
    return nullptr;
}

const SkeletonAnimationData* SkeletonData::FindAnimation(const std::string& name) const {
    for (const auto& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

int SkeletonData::AddBone(BoneData bone) {
    // Keeps the rule that a parent comes before its child. With three bones present, parent 2 is
    // kept, while parent 3 would be the new bone itself and becomes -1, a root.
    if (bone.parent >= static_cast<int>(bones_.size())) bone.parent = -1;
    bones_.push_back(std::move(bone));
    return static_cast<int>(bones_.size()) - 1;
}

const EventData* SkeletonData::AddEvent(EventData e) {
    events_.push_back(std::move(e));
    // EventKey::data stores such pointers. They survive later additions because push_back on a
    // deque does not move its elements.
    return &events_.back();
}

void SkeletonData::AddAnimation(SkeletonAnimationData a) {
    // Stable, so events at the same time stay in the order they were given.
    std::stable_sort(a.events.begin(), a.events.end(),
                     [](const EventKey& x, const EventKey& y) { return x.time < y.time; });
    // Takes the latest time over all curves, attachment keys and events: a rotation ending at 0.5
    // and an event at 1.2 give 1.2. With no keys at all the duration stays 0.
    if (a.duration <= 0) {
        float end = 0;
        for (const auto& t : a.timelines) {
            for (const AnimationCurve* c : {&t.rotate, &t.x, &t.y, &t.scaleX, &t.scaleY, &t.alpha})
                end = std::max(end, c->EndTime());
            for (const auto& k : t.attachment) end = std::max(end, k.first);
        }
        for (const auto& e : a.events) end = std::max(end, e.time);
        a.duration = end;
    }
    animations_.push_back(std::move(a));
}

namespace {

float Num(const json& j, const char* key, float fallback) {
    // A value of the wrong type counts as absent. The contains test must come first, since
    // operator[] on a const json may not be given a missing key.
    return j.contains(key) && j[key].is_number() ? j[key].get<float>() : fallback;
}

std::string Str(const json& j, const char* key) {
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

Color ColorOf(const json& j, const char* key, Color fallback) {
    Color c = fallback;
    // Returns the fallback itself on a failed parse, so nothing the parser may have left in c is
    // used.
    if (j.contains(key) && j[key].is_string() && !Color::TryParseHtml(j[key].get<std::string>(), c)) return fallback;
    return c;
}

Vector2 Vec2Of(const json& j, const char* key, Vector2 fallback) {
    // All or nothing: an array of another length or with a non-number gives the whole fallback,
    // never one component of each.
    if (!j.contains(key) || !j[key].is_array() || j[key].size() != 2 || !j[key][0].is_number() ||
        !j[key][1].is_number())
        return fallback;
    return {j[key][0].get<float>(), j[key][1].get<float>()};
}

// Keys [[t, v0, v1, ...], ...] (or {"interp", "keys"}) into one curve per value column.
bool ParseColumns(const json& j, std::initializer_list<AnimationCurve*> curves) {
    const json* keys = &j;
    CurveInterp interp = CurveInterp::Linear;
    // The bare array form is always linear; only the object form can choose another interpolation.
    if (j.is_object()) {
        if (!j.contains("keys")) return false;
        keys = &j["keys"];
        interp = ParseCurveInterp(Str(j, "interp"), CurveInterp::Linear);
    }
    if (!keys->is_array()) return false;
    size_t col = 0;
    for (AnimationCurve* c : curves) {
        // Each column is repacked in the layout AnimationCurve::FromJson reads. For x and y, keys
        // [[0, 1, 2], [1, 3, 4]] become [[0, 1], [1, 3]] for x and [[0, 2], [1, 4]] for y.
        json single = json::object({{"interp", interp == CurveInterp::Step     ? "step"
                                               : interp == CurveInterp::Smooth ? "smooth"
                                                                               : "linear"},
                                    {"keys", json::array()}});
        for (const auto& k : *keys) {
            // Entry 0 is the time, so column 1 needs at least three entries. Extra entries are
            // ignored.
            if (!k.is_array() || k.size() < col + 2 || !k[0].is_number() || !k[col + 1].is_number()) return false;
            single["keys"].push_back(json::array({k[0], k[col + 1]}));
        }
        if (!c->FromJson(single)) return false;
        ++col;
    }
    return true;
}

PartPicture PictureOf(const json& j) {
    PartPicture p;
    // A plain string is shorthand for an image with no size.
    if (j.is_string()) {
        p.image = j.get<std::string>();
    } else if (j.is_object()) {
        p.image = Str(j, "image");
        p.shape = Str(j, "shape");
        // A shape has no natural size, so it gets 64 by 64. An image keeps 0, which makes
        // SpriteFor use the texture's own resolution.
        p.size = Vec2Of(j, "size", p.shape.empty() ? Vector2(0, 0) : Vector2(64, 64));
        p.color = ColorOf(j, "color", Color::White());
        p.cornerRadius = Num(j, "radius", 0);
    }
    return p;
}

void ParseBones(SkeletonData& d, const json& bones) {
    if (!bones.is_array()) return;
    for (const auto& b : bones) {
        if (!b.is_object() || Str(b, "name").empty()) continue;
        BoneData bone;
        bone.name = Str(b, "name");
        if (const std::string parent = Str(b, "parent"); !parent.empty()) {
            // Only bones added so far can be found, which is why a parent has to be listed before
            // its children.
            bone.parent = d.FindBone(parent);
            if (bone.parent < 0)
                std::fprintf(stderr, "skeleton %s: bone %s: parent %s must come first; attached to the root\n",
                             d.Name().c_str(), bone.name.c_str(), parent.c_str());
        }
        bone.position = {Num(b, "x", 0), Num(b, "y", 0)};
        bone.rotation = Num(b, "rotation", 0);
        bone.scale = {Num(b, "scaleX", 1), Num(b, "scaleY", 1)};
        bone.attachment = Str(b, "attachment");
        bone.pivot = Vec2Of(b, "pivot", {0.5f, 0.5f});
        bone.order = static_cast<int>(Num(b, "order", 0));
        bone.color = ColorOf(b, "color", Color::White());
        d.AddBone(std::move(bone));
    }
}

bool ParseTimeline(const std::string& what, const json& body, BoneTimeline& t) {
    bool ok = true;
    // The &= does not short-circuit, so one malformed channel does not stop the others from being
    // read. A channel that is absent leaves its curve empty.
    if (body.contains("rotate")) ok &= ParseColumns(body["rotate"], {&t.rotate});
    if (body.contains("translate")) ok &= ParseColumns(body["translate"], {&t.x, &t.y});
    if (body.contains("scale")) ok &= ParseColumns(body["scale"], {&t.scaleX, &t.scaleY});
    if (body.contains("alpha")) ok &= ParseColumns(body["alpha"], {&t.alpha});
    if (body.contains("attachment") && body["attachment"].is_array()) {
        for (const auto& k : body["attachment"]) {
            if (!k.is_array() || k.size() != 2 || !k[0].is_number()) continue;
            // A value that is not a string, such as null, is stored as the empty key, which hides
            // the picture.
            t.attachment.emplace_back(k[0].get<float>(), k[1].is_string() ? k[1].get<std::string>() : "");
        }
        std::stable_sort(t.attachment.begin(), t.attachment.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    if (!ok) std::fprintf(stderr, "skeleton: %s: malformed keys skipped\n", what.c_str());
    return ok;
}

void ParseAnimation(SkeletonData& d, const std::string& name, const json& body) {
    SkeletonAnimationData a;
    a.name = name;
    // A missing duration is passed on as 0, so AddAnimation works it out from the keys.
    a.duration = Num(body, "duration", 0);
    if (body.contains("bones") && body["bones"].is_object()) {
        for (const auto& [boneName, tl] : body["bones"].items()) {
            BoneTimeline t;
            t.bone = d.FindBone(boneName);
            if (t.bone < 0 || !tl.is_object()) {
                std::fprintf(stderr, "skeleton %s: animation %s: no bone %s\n", d.Name().c_str(), name.c_str(),
                             boneName.c_str());
                continue;
            }
            std::string where = d.Name();
            where.append("/").append(name).append("/").append(boneName);
            ParseTimeline(where, tl, t);
            a.timelines.push_back(std::move(t));
        }
    }
    if (body.contains("events") && body["events"].is_array()) {
        for (const auto& e : body["events"]) {
            EventKey k;
            std::string eventName;
            // Two forms are accepted: [0.5, "step"], or {"time": 0.5, "name": "step", "int": 3}
            // when the key overrides the event's values.
            if (e.is_array() && e.size() == 2 && e[0].is_number() && e[1].is_string()) {
                k.time = e[0].get<float>();
                eventName = e[1].get<std::string>();
            } else if (e.is_object()) {
                k.time = Num(e, "time", 0);
                eventName = Str(e, "name");
            }
            // Points into the skeleton's own event list, so events must all be added before any
            // animation is parsed.
            k.data = d.FindEvent(eventName);
            if (!k.data) {
                std::fprintf(stderr, "skeleton %s: animation %s: no event %s\n", d.Name().c_str(), name.c_str(),
                             eventName.c_str());
                continue;
            }
            // Values default to the event's own.
            k.intValue = e.is_object() ? static_cast<int>(Num(e, "int", static_cast<float>(k.data->intValue)))
                                       : k.data->intValue;
            // With an event default of 2, the array form and an object without "float" both give
            // 2, while "float": 5 gives 5.
            k.floatValue = e.is_object() ? Num(e, "float", k.data->floatValue) : k.data->floatValue;
            k.stringValue = e.is_object() && e.contains("string") ? Str(e, "string") : k.data->stringValue;
            a.events.push_back(std::move(k));
        }
    }
    d.AddAnimation(std::move(a));
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::FromJson(const std::string& name, const json& j) {
    auto d = std::make_shared<SkeletonData>();
    d->SetName(name);
    // Input that is not an object still gives a named skeleton without bones, not null.
    if (!j.is_object()) return d;
    d->SetPixelsPerUnit(Num(j, "pixelsPerUnit", 100));
    if (j.contains("bones")) ParseBones(*d, j["bones"]);
    if (j.contains("skins") && j["skins"].is_object()) {
        // nlohmann's json iterates object keys in sorted order, not file order. With skins "red"
        // and "blue" and no "default", DefaultSkin() therefore returns "blue".
        for (const auto& [skinName, body] : j["skins"].items()) {
            SkinData skin;
            skin.name = skinName;
            if (body.is_object())
                for (const auto& [key, pic] : body.items()) skin.pictures[key] = PictureOf(pic);
            d->AddSkin(std::move(skin));
        }
    }
    if (j.contains("events") && j["events"].is_object()) {
        for (const auto& [eventName, body] : j["events"].items()) {
            EventData e;
            e.name = eventName;
            if (body.is_object()) {
                e.intValue = static_cast<int>(Num(body, "int", 0));
                e.floatValue = Num(body, "float", 0);
                e.stringValue = Str(body, "string");
            }
            d->AddEvent(std::move(e));
        }
    }
    if (j.contains("animations") && j["animations"].is_object())
        for (const auto& [animName, body] : j["animations"].items())
            if (body.is_object()) ParseAnimation(*d, animName, body);
    return d;
}

std::shared_ptr<SkeletonData> SkeletonData::Load(const std::string& path) {
    std::string why;
    const auto doc = JsonReader::ReadFile(path, {}, &why);
    if (!doc) {
        std::fprintf(stderr, "skeleton: %s: %s\n", path.c_str(), why.c_str());
        return nullptr;
    }
    const json& j = *doc;
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (const size_t dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
    return FromJson(name, j);
}

// Works in two steps: attachments first fill the skin and the image-to-key map, then the parts
// become bones that look their image up in that map. Input without a "parts" object gives an empty
// but well-formed definition.
json SkeletonData::RigToJson(const json& rig) {
    json out = json::object({{"bones", json::array()}, {"skins", {{"default", json::object()}}}});
    if (!rig.is_object() || !rig.contains("parts") || !rig["parts"].is_object()) return out;
    const json& parts = rig["parts"];
    json& skin = out["skins"]["default"];
    // Swappable pictures: "<slot>_<name>" keys, shown at the slot part's size.
    std::map<std::string, std::string> keyOfImage;
    if (rig.contains("attachments") && rig["attachments"].is_object())
        for (const auto& [slot, names] : rig["attachments"].items()) {
            if (!names.is_object()) continue;
            // Stays null when the slot names no part or the part has no size; the picture is then
            // stored without one.
            const json size = parts.contains(slot) && parts[slot].contains("size") ? parts[slot]["size"] : json();
            for (const auto& [n, image] : names.items()) {
                if (!image.is_string()) continue;
                std::string key = slot;
                key.append("_").append(n);
                skin[key] = json::object({{"image", image}});
                if (size.is_array()) skin[key]["size"] = size;
                // Lets a part whose own image is one of the attachments share that key, rather
                // than get a second entry under the part's name.
                keyOfImage[image.get<std::string>()] = key;
            }
        }
    // Parents before children, whatever order the note lists them in.
    std::vector<std::string> added;
    auto isAdded = [&](const std::string& n) { return std::find(added.begin(), added.end(), n) != added.end(); };
    // Each pass adds the parts whose parent is already in. If a hangs from b and b from c, the
    // passes add c, then b, then a, so no chain needs more passes than there are parts. Parts
    // whose parents form a loop are never added, and the pass limit still ends the search.
    for (size_t pass = 0; pass <= parts.size(); ++pass) {
        for (const auto& [name, part] : parts.items()) {
            if (isAdded(name) || !part.is_object()) continue;
            const std::string parent = part.contains("parent") && part["parent"].is_string() ? part["parent"] : "";
            // Waits only for a parent that exists in the note; a part naming an unknown one is
            // added as a root.
            if (!parent.empty() && !isAdded(parent) && parts.contains(parent)) continue;
            const Vector2 size = Vec2Of(part, "size", {1, 1});
            // The centre is the default. A 100 by 200 part with its pivot at (50, 40) from the top
            // left gets (0.5, 1 - 40 / 200) = (0.5, 0.8).
            const Vector2 pivot = Vec2Of(part, "pivot", size * 0.5f);
            json bone = json::object({{"name", name}, {"order", part.contains("z") ? part["z"] : json(0)}});
            // Pivot: pixels from the top left, to a fraction from the bottom left.
            bone["pivot"] =
                json::array({size.x > 0 ? pivot.x / size.x : 0.5f, size.y > 0 ? 1 - pivot.y / size.y : 0.5f});
            if (!parent.empty() && parts.contains(parent)) {
                // The joint: pixels from the parent image's top left, relative to the parent's pivot, y up.
                const json& pp = parts[parent];
                const Vector2 psize = Vec2Of(pp, "size", {1, 1});
                const Vector2 ppivot = Vec2Of(pp, "pivot", psize * 0.5f);
                // Without "at" the joint lies on the parent's pivot, so the bone's offset is 0.
                const Vector2 at = Vec2Of(part, "at", ppivot);
                bone["parent"] = parent;
                // With the parent's pivot at (50, 50) and the joint at (70, 20), x is 20 and y is
                // 30. The y subtraction is reversed because the note counts downwards and bones
                // count upwards.
                bone["x"] = at.x - ppivot.x;
                bone["y"] = ppivot.y - at.y;
            }
            const std::string image = Str(part, "image");
            // A part without an image still becomes a bone, with no attachment, so its children
            // keep their joint.
            if (!image.empty()) {
                auto it = keyOfImage.find(image);
                const std::string key = it != keyOfImage.end() ? it->second : name;
                // The size is stored with the image, so the sprite is scaled to the rig whatever
                // the texture's resolution.
                if (it == keyOfImage.end())
                    skin[key] = json::object({{"image", image}, {"size", json::array({size.x, size.y})}});
                bone["attachment"] = key;
            }
            out["bones"].push_back(bone);
            added.push_back(name);
        }
    }
    return out;
}

namespace {

std::shared_ptr<const json> AssetJson(const std::string& rel) {
    auto j = AssetDatabase::LoadJson(rel);
    if (!j) std::fprintf(stderr, "skeleton: cannot read %s\n", rel.c_str());
    return j;
}

// Adds `extra`'s skins, events and animations to `base` (later files win on a name clash).
void MergeDefinitions(json& base, const json& extra) {
    for (const char* key : {"skins", "events", "animations"}) {
        if (!extra.contains(key) || !extra[key].is_object()) continue;
        if (!base.contains(key) || !base[key].is_object()) base[key] = json::object();
        for (const auto& [name, body] : extra[key].items()) {
            // Skins present on both sides merge picture by picture: a base with head and eye,
            // given a new head, keeps its eye. Events and animations of the same name are replaced
            // whole.
            if (std::string(key) == "skins" && base[key].contains(name) && base[key][name].is_object() &&
                body.is_object())
                base[key][name].update(body);
            else
                base[key][name] = body;
        }
    }
    // Bones are appended, not matched by name. Those merged later may name earlier ones as
    // parents, as ParseBones requires.
    if (extra.contains("bones") && extra["bones"].is_array())
        for (const auto& b : extra["bones"]) base["bones"].push_back(b);
    if (extra.contains("pixelsPerUnit")) base["pixelsPerUnit"] = extra["pixelsPerUnit"];
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::LoadAsset(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    // The key is the name exactly as passed, and an entry stays for the rest of the program.
    // Failed loads are not stored, so a later call tries the file again.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    // A name containing a slash is taken as a full asset path, extension included.
    const std::string rel = name.find('/') == std::string::npos ? "data/skeletons/" + name + ".json" : name;
    auto main = AssetJson(rel);
    if (!main || !main->is_object()) return nullptr;
    json merged = json::object({{"bones", json::array()}});
    // The rig replaces the empty base, so it must come before any merge. If it cannot be read,
    // loading goes on with the empty bone list.
    if (main->contains("rig") && (*main)["rig"].is_string())
        if (auto rig = AssetJson((*main)["rig"].get<std::string>())) merged = RigToJson(*rig);
    // Includes are merged in list order and one level deep: an "include" or "rig" inside an
    // included file is not followed.
    if (main->contains("include") && (*main)["include"].is_array())
        for (const auto& inc : (*main)["include"])
            if (inc.is_string())
                if (auto extra = AssetJson(inc.get<std::string>())) MergeDefinitions(merged, *extra);
    // Merged last, so the main file overrides the rig and the includes, and its bones can hang
    // from theirs.
    MergeDefinitions(merged, *main);
    std::string shortName = name.substr(name.find_last_of('/') + 1);
    if (const size_t dot = shortName.find_last_of('.'); dot != std::string::npos) shortName.resize(dot);
    std::shared_ptr<const SkeletonData> data = FromJson(shortName, merged);
    cache[name] = data;
    return data;
}

}  // namespace engine
