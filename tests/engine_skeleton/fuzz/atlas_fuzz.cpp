// Any bytes as an atlas: either refused, or every region lies on its page
// (when the page's size is known) with texture coordinates in 0..1, and
// regions and meshes placed on it give finite corners and coordinates.
#include "engine/base/Log.h"
#include "engine/skeleton/reading/AtlasReader.h"
#include "engine/skeleton/model/MeshAttachment.h"
#include "engine/skeleton/model/RegionAttachment.h"
#include "engine/skeleton/model/SkeletonLoadLog.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using namespace engine;

// Aborting is how a broken promise reaches libFuzzer, which saves the input that caused it. Both
// NaN and the infinities count as broken.
void finite(float v) {
    if (!std::isfinite(v)) std::abort();
}

void inUnitRange(float v) {
    // The range test is negated as a whole so that NaN aborts too: every comparison with NaN is
    // false, and "v < 0 || v > 1" would let it pass.
    if (!(v >= 0 && v <= 1)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The comma expression in a static initialiser silences the log once, on the first input, and
    // not again for later ones.
    static const bool quiet = (setLogToStderr(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SkeletonLoadLog log("fuzz.atlas");
    Ref<Atlas> atlas = AtlasReader::parse(text, log);
    // Refusing the input is a valid outcome, so it ends the run without a finding.
    if (!atlas) return 0;
    atlas->finish(log);
    Ref<MeshGeometry> square = make<MeshGeometry>();
    // Four corners of two floats each, with two triangles sharing the diagonal from corner 2 to
    // corner 0. The v coordinate runs against y: the corner at y = -1 has v = 1.
    square->vertexCount = 4;
    square->vertices = {-1, -1, 1, -1, 1, 1, -1, 1};
    square->regionUVs = {0, 1, 1, 1, 1, 0, 0, 0};
    square->triangles = {0, 1, 2, 2, 3, 0};
    const BoneWorld bone{0.5f, -0.3f, 0.3f, 0.5f, 10, 20};
    for (const AtlasRegion& r : atlas->regions) {
        // The index has to be proved before pageOf uses it. The sign is tested ahead of the cast,
        // which would turn a negative page into a huge number.
        if (r.page < 0 || static_cast<std::size_t>(r.page) >= atlas->pages.size()) std::abort();
        const AtlasPage& page = atlas->pageOf(r);
        if (page.width > AtlasReader::kMaxPageSide || page.height > AtlasReader::kMaxPageSide) std::abort();
        // A page that declares no size gives nothing to divide by, so its coordinates are held to
        // being finite, further down, and not to 0..1.
        if (page.width > 0 && page.height > 0) {
            for (const float v : {r.u, r.v, r.u2, r.v2}) inUnitRange(v);
        }
        RegionAttachment region("r");
        region.setGeometry(RegionPlacement{1, 2, 30, 1, 1, 20, 10}, &r, &page);
        float corners[8];
        region.computeWorldVertices(bone, corners);
        for (const float v : corners) finite(v);
        for (int i = 0; i < 8; ++i) finite(region.getUVs()[i]);
        MeshAttachment mesh("m");
        mesh.setGeometry(square, &r, &page);
        // Four vertices of x and y fill exactly eight floats; a square with more vertices needs a
        // larger buffer here.
        float out[8];
        mesh.computeWorldVertices({&bone, 1}, 0, {}, out);
        for (const float v : out) finite(v);
        for (const float v : mesh.getUVs()) finite(v);
    }
    return 0;
}
