// Any bytes as a skeleton file, read against a fixed atlas: either the file
// is refused, or under each of its first skins every animation poses at a
// few times (and through a mix) to finite vertices, which draw (clipped
// where the file says) with indices in range. No crash, leak, hang or
// exception either way.
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/reading/AtlasReader.h"
#include "engine/skeleton/model/SkeletonData.h"
#include "engine/skeleton/reading/SkeletonJsonReader.h"
#include "engine/skeleton/model/SkeletonLoadLog.h"
#include "engine/skeleton/SkeletonNode.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace engine;

// Every region name the seeds use, on two pages (one premultiplied).
constexpr const char* kAtlas =
    "one.png\nsize: 256, 256\n"
    "body\n  bounds: 0, 0, 16, 24\nhead\n  bounds: 16, 0, 20, 12\n  rotate: 90\n"
    "tail\n  bounds: 40, 0, 12, 12\n  offsets: 8, 4, 24, 24\nfin\n  bounds: 60, 0, 16, 16\n"
    "fin-alt\n  bounds: 80, 0, 16, 16\nbelly\n  bounds: 100, 0, 16, 16\nglow\n  bounds: 120, 0, 8, 8\n"
    "eye\n  bounds: 130, 0, 4, 4\neye-closed\n  bounds: 140, 0, 4, 4\nribbon\n  bounds: 0, 40, 16, 60\n"
    "crest\n  bounds: 20, 40, 12, 12\n  rotate: true\nblob\n  bounds: 40, 40, 40, 40\n"
    "part0\n  bounds: 90, 40, 10, 6\npart1\n  bounds: 110, 40, 10, 6\n  rotate: 90\npart2\n  bounds: 130, 40, 10, 6\n"
    "part3\n  bounds: 150, 40, 10, 6\npart4\n  bounds: 170, 40, 10, 6\npart5\n  bounds: 190, 40, 10, 6\n"
    "part6\n  bounds: 210, 40, 10, 6\n"
    "box\n  bounds: 0, 110, 16, 8\ndisc\n  bounds: 20, 110, 12, 14\n  offsets: 2, 1, 16, 16\n"
    "strip\n  bounds: 40, 110, 8, 24\n  rotate: 90\ngrad\n  bounds: 70, 110, 32, 8\ncell1\n  bounds: 110, 110, 8, 8\n"
    "cell2\n  bounds: 120, 110, 8, 8\ncell3\n  bounds: 130, 110, 8, 8\ncell4\n  bounds: 140, 110, 8, 8\n"
    "sheet\n  bounds: 150, 110, 16, 16\n"
    "\ntwo.png\nsize: 512, 512\npma: true\n"
    "arm\n  bounds: 101, 211, 52, 131\n  offsets: 2, 6, 64, 144\n  rotate: 90\nbody2\n  bounds: 2, 2, 244, 207\n"
    "cheeks\n  bounds: 61, 334, 207, 25\n  offsets: 15, 8, 224, 48\neye_closed\n  bounds: 2, 211, 97, 97\n"
    "foot\n  bounds: 369, 300, 93, 32\nhand\n  bounds: 2, 310, 57, 32\nhead2\n  bounds: 248, 2, 262, 144\n"
    "mouth_open\n  bounds: 352, 247, 106, 51\nsmile\n  bounds: 300, 400, 50, 20\nthigh\n  bounds: 400, 400, 40, 90\n"
    "throat\n  bounds: 460, 400, 40, 40\n";

// Gives a page a size without any image behind it. Both pages get 256 by 256, whatever size their
// atlas text declares.
class FakeTexture : public Texture {
public:
    int pixelWidth() const override { return 256; }
    int pixelHeight() const override { return 256; }
    const std::string& sourceName() const override { return name_; }

private:
    // A member because sourceName returns a reference, which must stay valid after the call.
    std::string name_;
};

// Checks what would be drawn.
class CheckingRenderer : public Renderer {
public:
    void drawTexture(const Texture&, const Rect&, Size, const Affine&, Color3B, std::uint8_t, BlendFunc) override {}
    void drawTriangles(const Texture&, std::span<const TriangleVertex> vertices, std::span<const int> indices,
                       const Affine&, BlendFunc) override {
        // Indices come in threes, one triangle each. Abort is used throughout because it ends the
        // process, which the fuzzer records as a failure for the input at hand.
        if (indices.size() % 3 != 0) std::abort();
        for (const int i : indices) {
            // With 4 vertices the indices 0 to 3 pass and 4 aborts; with no vertices any index
            // does. The sign is tested before the cast, which would turn a negative number into a
            // huge one.
            if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) std::abort();
        }
        // Looks at every vertex handed over, including those no index uses.
        for (const TriangleVertex& v : vertices) {
            if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.uv.x) ||
                !std::isfinite(v.uv.y))
                std::abort();
        }
    }
    Ref<Texture> createTarget(int, int) override { return nullptr; }
    void pushTarget(Texture&) override {}
    void popTarget() override {}
};

// Parses the text above, gives each page a texture, then calls finish, in that order. The text is
// fixed, so a failed parse can't be the input's doing and aborts.
Ref<Atlas> fixedAtlas() {
    SkeletonLoadLog log("fuzz.atlas");
    Ref<Atlas> atlas = AtlasReader::parse(kAtlas, log);
    if (!atlas) std::abort();
    for (AtlasPage& page : atlas->pages) page.texture = make<FakeTexture>();
    atlas->finish(log);
    return atlas;
}

// Run after each change of pose or skin. It reads the vertices slot by slot through the node's
// public lookup, then the bounds of the whole pose.
void checkFinite(const SkeletonNode& node) {
    for (const SlotData& slot : node.getData().slots) {
        for (const Vec2& v : node.findSlot(slot.name).vertices) {
            if (!std::isfinite(v.x) || !std::isfinite(v.y)) std::abort();
        }
    }
    const Rect box = node.getPoseBounds();
    if (!std::isfinite(box.origin.x) || !std::isfinite(box.size.width)) std::abort();
}

} // namespace

// libFuzzer calls this many times in one process. The skeleton, node and renderer are local to a
// call, while the atlas and the log setting last from one input to the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A static's initialiser runs once, so logging to stderr is turned off on the first call only.
    // The comma expression makes the call and then yields true.
    static const bool quiet = (setLogToStderr(false), true);
    (void)quiet;
    static const Ref<Atlas> atlas = fixedAtlas();
    // A view of the fuzzer's own buffer, with no copy and no terminating zero: the length alone
    // marks the end.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Ref<SkeletonData> skeleton = SkeletonJsonReader::read(text, atlas, 0.75f, "fuzz.json");
    // Refusing a file is a good outcome. From here on the reader has accepted it, so anything that
    // goes wrong aborts.
    if (!skeleton) return 0;
    Ref<SkeletonNode> node = SkeletonNode::createWithData(skeleton, "fuzz.json", "fuzz.atlas");
    if (!node) std::abort();
    CheckingRenderer renderer;
    // The pose before any animation is checked and drawn first, which also covers files that
    // declare no animations.
    checkFinite(*node);
    node->draw(renderer, Affine::identity());
    // Bound the work per input: a file may declare many skins and animations.
    std::size_t posed = 0;
    // At most three skins are tried, and the last one set stays on for the animations below: with
    // five skins that is the one at index 2.
    for (std::size_t skin = 0; skin < skeleton->skins.size() && skin < 3; ++skin) {
        node->setSkin(skeleton->skins[skin].getName());
        checkFinite(*node);
        node->draw(renderer, Affine::identity());
    }
    for (const Animation& animation : skeleton->animations) {
        // Counts before it compares, so 16 animations are posed and the 17th ends the loop.
        if (++posed > 16) break;
        // The count starts at 1, so the first, third and fifth animations switch at once and the
        // second, fourth and sixth mix over 0.2 s.
        node->setDefaultMix(posed % 2 ? 0.0f : 0.2f);
        for (const bool loop : {false, true}) {
            node->setAnimation(0, animation.name, loop);
            // These are steps, not times, and they add up. An animation of 1 s is seen at 0, 0.05,
            // 0.55, 1.85 and 9.35 s: at its start, inside a 0.2 s mix, midway, past its end, and
            // after one step that spans several loops.
            for (const float dt : {0.0f, 0.05f, animation.duration * 0.5f, animation.duration + 0.3f, 7.5f}) {
                node->update(dt);
                checkFinite(*node);
                node->draw(renderer, Affine::identity());
            }
        }
    }
    return 0;
}
