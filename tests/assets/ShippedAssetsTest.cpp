// The built asset folder agrees with its sources and with the notes the game code
// reads: every SVG became a PNG of its declared size, the 9-slice borders, rigs and
// tool anchors point at real pixels, every sound loads and the loops close.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/storage/Paths.h"
#include "engine/render/ImageCodec.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kBuilt = engine::Paths::FindAssetRoot();
const fs::path kSources = fs::path(__FILE__).parent_path().parent_path().parent_path() / "assets";

// A file that cannot be opened is recorded as a failure but does not stop the test. Parsing runs
// with exceptions off, so bad text comes back as a discarded value, which is neither object nor
// array.
json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    EXPECT_TRUE(in) << p;
    return json::parse(in, nullptr, false);
}

// Cached decode of a built PNG ("art/ui/x.png").
const engine::ImageData* Png(const std::string& rel) {
    // Shared by all tests in the process, so an image used by several of them is decoded once.
    // Failed reads are stored too, as empty entries, and give nullptr every time. The returned
    // pointers stay valid while the cache grows, because inserting into a std::map does not move
    // its existing elements.
    static std::map<std::string, std::optional<engine::ImageData>> cache;
    auto it = cache.find(rel);
    if (it == cache.end()) it = cache.emplace(rel, engine::ImageCodec::ReadPngFile((kBuilt / rel).string())).first;
    return it->second ? &*it->second : nullptr;
}

// Alpha at (x, y) counted from the image's top row, as the notes count.
int AlphaAt(const engine::ImageData& img, double x, double y) {
    // Rounds to the nearest pixel, then flips the row, as ImageData counts from the bottom: in an
    // image 100 high, y = 10 reads row 89. Points outside give -1 and not 0, so a check for full
    // transparency cannot pass by falling off the image.
    const int ix = static_cast<int>(std::lround(x));
    const int iy = static_cast<int>(std::lround(y));
    if (ix < 0 || iy < 0 || ix >= img.width || iy >= img.height) return -1;
    return img.At(ix, img.height - 1 - iy)[3];
}

// The far edges count as inside, since these are points and not pixel indices: a pivot at the very
// bottom of a part has y equal to h.
bool Inside(const json& pt, int w, int h) {
    return pt[0].get<double>() >= 0 && pt[1].get<double>() >= 0 && pt[0].get<double>() <= w && pt[1].get<double>() <= h;
}

TEST(ShippedArt, EverySvgIsBuiltToAPngOfItsDeclaredSize) {
    // Expects whole numbers in double quotes, with height straight after width. [^>]* keeps the
    // match within the opening tag, and the \s before width stops it from matching the tail of a
    // name such as stroke-width.
    const std::regex size(R"re(<svg[^>]*\swidth="(\d+)"\s+height="(\d+)")re");
    int count = 0;
    for (const auto& e : fs::recursive_directory_iterator(kSources / "art")) {
        if (e.path().extension() != ".svg") continue;
        ++count;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        // Kept in a named string because the match results point into it and are read further
        // down.
        const std::string head = text.str().substr(0, 400);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(head, m, size)) << e.path() << " has no pixel width and height";
        // The built tree mirrors the source tree, so art/ui/x.svg is looked up as art/ui/x.png.
        auto rel = fs::relative(e.path(), kSources).replace_extension(".png").string();
        const auto* img = Png(rel);
        ASSERT_NE(img, nullptr) << rel << " was not built";
        EXPECT_EQ(img->width, std::stoi(m[1])) << rel;
        EXPECT_EQ(img->height, std::stoi(m[2])) << rel;
    }
    // Without a lower bound the test would pass on a folder where the loop found nothing to check.
    EXPECT_GT(count, 100);
}

TEST(ShippedArt, NineSliceBordersFitTheirImages) {
    const json slices = ReadJson(kBuilt / "art/ui/slices.json");
    ASSERT_TRUE(slices.is_object());
    for (const auto& [rel, s] : slices.items()) {
        const auto* img = Png(rel);
        ASSERT_NE(img, nullptr) << rel;
        EXPECT_EQ(img->width, s["size"][0].get<int>()) << rel;
        EXPECT_EQ(img->height, s["size"][1].get<int>()) << rel;
        const auto& b = s["border"];
        // Strictly less, so at least one column, and below one row, is left between the borders to
        // stretch.
        EXPECT_LT(b[0].get<int>() + b[2].get<int>(), img->width) << rel;
        EXPECT_LT(b[1].get<int>() + b[3].get<int>(), img->height) << rel;
        // the centre row and column of a sliced image are drawn, not empty margin
        const int cx = (b[0].get<int>() + img->width - b[2].get<int>()) / 2;
        // Midpoint of the stretched part: for a width of 100 with borders 20 and 30 that part runs
        // from 20 to 70, and cx is (20 + 100 - 30) / 2 = 45. The vertical one works the same way,
        // with b[1] measured from the top as AlphaAt counts.
        const int cy = (b[1].get<int>() + img->height - b[3].get<int>()) / 2;
        EXPECT_GT(AlphaAt(*img, cx, cy), 0) << rel;
    }
}

TEST(ShippedArt, CustomerRigsAssembleFromTheirParts) {
    const json names = ReadJson(kBuilt / "art/customers/characters.json");
    ASSERT_GE(names.size(), 4u);
    for (const auto& n : names) {
        const json rig = ReadJson(kBuilt / "art/customers" / n.get<std::string>() / "rig.json");
        const auto& parts = rig["parts"];
        // One root, together with the climb below that rules out cycles, means the parts form a
        // single tree.
        int roots = 0;
        for (const auto& [bone, p] : parts.items()) {
            const auto* img = Png(p["image"].get<std::string>());
            ASSERT_NE(img, nullptr) << bone << " of " << n;
            const int w = p["size"][0].get<int>(), h = p["size"][1].get<int>();
            EXPECT_EQ(img->width, w) << bone;
            EXPECT_EQ(img->height, h) << bone;
            EXPECT_TRUE(Inside(p["pivot"], w, h)) << bone << " pivot outside its image";
            // A root hangs from nothing, so the attachment checks below do not apply to it.
            if (p["parent"].is_null()) {
                ++roots;
                continue;
            }
            const std::string parent = p["parent"];
            // Must stop the test here, because parts is const and looking up a missing key in a
            // const json object is not allowed.
            ASSERT_TRUE(parts.contains(parent)) << bone << " hangs from missing " << parent;
            // The attachment point is given in the parent's image, so it is held against the
            // parent's size and not the part's own.
            EXPECT_TRUE(Inside(p["at"], parts[parent]["size"][0].get<int>(), parts[parent]["size"][1].get<int>()))
                << bone << " attaches outside " << parent;
            // walking up ends at the root (no cycles)
            std::set<std::string> seen{bone};
            std::string up = parent;
            // Each ancestor is added to the set before stepping up, and meeting one twice is a
            // cycle. If a hangs from b and b from a, starting at a adds b, then fails on adding a
            // again.
            while (!parts[up]["parent"].is_null()) {
                ASSERT_TRUE(seen.insert(up).second) << "cycle through " << up;
                up = parts[up]["parent"].get<std::string>();
            }
        }
        EXPECT_EQ(roots, 1) << n;
        for (const auto& [slot, options] : rig["attachments"].items()) {
            for (const auto& [name, image] : options.items()) {
                const auto* img = Png(image.get<std::string>());
                ASSERT_NE(img, nullptr) << slot << "/" << name << " of " << n;
                // An alternative picture takes the place of the slot's own part, so it needs the
                // same size for the pivot and joints to keep their meaning.
                EXPECT_EQ(img->width, parts[slot]["size"][0].get<int>()) << slot << "/" << name;
                EXPECT_EQ(img->height, parts[slot]["size"][1].get<int>()) << slot << "/" << name;
            }
        }
    }
}

TEST(ShippedArt, ToolAnchorsLieOnTheDrawnTools) {
    const json chisels = ReadJson(kBuilt / "art/play/chisels.json");
    int blades = 0;
    for (const auto& [name, c] : chisels.items()) {
        const auto* img = Png(c["image"].get<std::string>());
        ASSERT_NE(img, nullptr) << name;
        if (!c.contains("tip")) continue;  // hilts
        ++blades;
        // the tip is the lowest drawn point: steel just above it, nothing below it
        EXPECT_GT(AlphaAt(*img, c["tip"][0].get<double>(), c["tip"][1].get<double>() - 3), 200) << name;
        // Requires exactly 0, so the image must continue for 8 pixels below the tip: running off
        // it would give -1 and fail.
        EXPECT_EQ(AlphaAt(*img, c["tip"][0].get<double>(), c["tip"][1].get<double>() + 8), 0) << name;
        for (const auto& pt : c["cutting_edge"]) EXPECT_TRUE(Inside(pt, img->width, img->height)) << name;
    }
    // Catches entries that lose their tip, which the loop would otherwise skip as hilts.
    EXPECT_EQ(blades, 10);
    const json tools = ReadJson(kBuilt / "art/play/tools.json");
    for (const auto& [name, t] : tools.items()) {
        const auto* img = Png(t["image"].get<std::string>());
        ASSERT_NE(img, nullptr) << name;
        if (t.contains("tip")) {
            EXPECT_GT(AlphaAt(*img, t["tip"][0].get<double>(), t["tip"][1].get<double>() - 3), 200) << name;
            // Probed at the same coordinates as the tool itself, so both images must share one
            // layout.
            const auto* tint = Png(t["tint"].get<std::string>());
            ASSERT_NE(tint, nullptr) << name;
            // the nib is part of the tinted area, so it shows the chosen colour
            EXPECT_GT(AlphaAt(*tint, t["tip"][0].get<double>(), t["tip"][1].get<double>() - 3), 200) << name;
        }
        if (t.contains("sanding_face")) {
            const auto& f = t["sanding_face"];
            // Samples 3 pixels above the middle of the face: with x ends of 100 and 300 it looks
            // at x = 200.
            EXPECT_GT(AlphaAt(*img, (f[0].get<double>() + f[2].get<double>()) / 2, f[1].get<double>() - 3), 200)
                << name;
        }
    }
}

// 16-bit PCM samples of a WAV file (first channel), or nothing.
std::optional<std::vector<int16_t>> ReadPcm16(const fs::path& p) {
    // A file that cannot be opened leaves the buffer empty, and the size check turns that into no
    // result.
    std::ifstream in(p, std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 44 bytes is the smallest usual PCM header: 12 for RIFF, 24 for the format chunk and 8 for
    // the data chunk's heading.
    if (b.size() < 44 || std::string(b.data(), 4) != "RIFF") return std::nullopt;
    // Little-endian whatever the machine: bytes 0x34 0x12 give 0x1234. The casts to uint8_t matter
    // because char may be signed, and a byte of 0x80 or more would then fill the upper bits with
    // ones.
    auto u16 = [&](size_t o) { return static_cast<uint16_t>(uint8_t(b[o]) | uint8_t(b[o + 1]) << 8); };
    auto u32 = [&](size_t o) { return static_cast<uint32_t>(u16(o) | uint32_t(u16(o + 2)) << 16); };
    int channels = 0, bits = 0;
    // Walks the chunks after the 12 byte RIFF heading, going on only while a full 8 byte chunk
    // heading is left to read.
    for (size_t o = 12; o + 8 <= b.size();) {
        const std::string id(b.data() + o, 4);
        const uint32_t len = u32(o + 4);
        if (id == "fmt ") {
            // Offsets count from the chunk's start, with its 8 byte heading included: the channel
            // count is 2 bytes into the content and the bit depth 14.
            channels = u16(o + 10);
            bits = u16(o + 22);
        } else if (id == "data" && bits == 16 && channels > 0) {
            std::vector<int16_t> s;
            // Steps over one whole frame, 2 bytes for mono or 4 for stereo, so only the first
            // channel is kept. The second bound stops at the end of the file when the chunk claims
            // more bytes than there are.
            for (size_t i = o + 8; i + 1 < o + 8 + len && i + 1 < b.size(); i += 2 * size_t(channels))
                s.push_back(static_cast<int16_t>(u16(i)));
            return s;
        }
        // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14.
        o += 8 + len + (len & 1);
    }
    return std::nullopt;
}

TEST(ShippedSound, EveryClipLoadsAndTheLoopsClose) {
    engine::AudioDevice::SetHeadless(true);
    ASSERT_TRUE(engine::AudioDevice::Ensure());
    const std::vector<std::string> clips = {
        "click.wav",       "pop.wav",          "whoosh.wav",       "coin.wav",
        "coin_shower.wav", "carving_loop.wav", "sanding_loop.wav", "success.wav",
        "fail.wav",        "voice_talk.wav",   "voice_happy.wav",  "voice_very_happy.wav",
        "voice_sad.wav",   "voice_angry.wav",  "voice_funny.wav",  "music.ogg"};
    for (const auto& c : clips) {
        auto clip = engine::AudioClip::Load((kBuilt / "audio" / c).string());
        ASSERT_TRUE(clip) << c;
        EXPECT_GT(clip->Length(), 0.03f) << c;
        if (c == "music.ogg") {
            EXPECT_GE(clip->Length(), 20.f);
            EXPECT_LE(clip->Length(), 40.f);
            // The game streams it.
            auto stream = engine::AudioClip::LoadStream((kBuilt / "audio" / c).string());
            ASSERT_TRUE(stream);
            EXPECT_NEAR(stream->Length(), clip->Length(), 0.05f);
        }
    }
    for (const char* loop : {"carving_loop.wav", "sanding_loop.wav"}) {
        const auto s = ReadPcm16(kBuilt / "audio" / loop);
        ASSERT_TRUE(s && s->size() > 1000) << loop;
        // running off the end into the start is an ordinary step, not a click: within
        // four times the typical sample-to-sample step of the clip
        double sum = 0;
        for (size_t i = 1; i < s->size(); ++i) sum += std::pow(double((*s)[i] - (*s)[i - 1]), 2);
        const double typical = std::sqrt(sum / double(s->size() - 1));
        EXPECT_LE(std::abs(s->front() - s->back()), 4 * typical) << loop;
    }
    engine::AudioDevice::Shutdown();
}

}  // namespace
