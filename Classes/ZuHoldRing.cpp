/*
 * Rebuilds the ring's triangles on each draw and hands them to the renderer in one call.
 * setProgress only stores the fraction; draw reads it, so the last value set before a frame is the
 * one shown. addBand appends to the shared vertex and index lists, which makes the order of its
 * calls the order of painting: edge, track, then fill.
 */
#include "Classes/ZuHoldRing.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

namespace {

const char* const kWhitePicture = "textures/pixel.png";

// Radii as fractions of the outer one: a dark edge with the track inside it.
constexpr float kEdgeInner = 0.72f;
constexpr float kTrackInner = 0.77f;
constexpr float kTrackOuter = 0.95f;
constexpr engine::Color3B kEdgeColor{61, 51, 86};
constexpr std::uint8_t kEdgeOpacity = 230;
constexpr engine::Color3B kTrackColor{255, 255, 255};
constexpr std::uint8_t kTrackOpacity = 235;
constexpr engine::Color3B kFillColor{255, 159, 28};
constexpr std::uint8_t kFillOpacity = 255;
// Straight pieces per whole turn: round at any size the game uses.
constexpr int kSegmentsPerTurn = 72;

} // namespace

engine::Ref<ZuHoldRing> ZuHoldRing::create(float radius) { return engine::createWithInit<ZuHoldRing>(radius); }

bool ZuHoldRing::init(float radius) {
    if (!engine::Node::init()) return false;
    radius_ = std::max(radius, 0.0f);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({2 * radius_, 2 * radius_});
    return true;
}

void ZuHoldRing::setProgress(float fraction) { progress_ = std::clamp(fraction, 0.0f, 1.0f); }

void ZuHoldRing::addBand(float inner, float outer, float turn, engine::Color3B color, std::uint8_t opacity) {
    // Rounded up so that a short turn still gets a piece: 0.25 gives 18 and 0.01 gives 1, while a
    // progress of 0 gives none and adds nothing.
    const int segments = static_cast<int>(std::ceil(turn * kSegmentsPerTurn));
    if (segments <= 0) return;
    const std::uint8_t alpha = static_cast<std::uint8_t>(opacity * getOpacity() / 255);
    // Earlier bands are already in the list, so this band's indices are offset by what they left
    // there.
    const int first = static_cast<int>(vertices_.size());
    // One more pair of vertices than pieces: a full turn repeats its first pair at the end, which
    // closes the ring without wrapping the indices.
    for (int i = 0; i <= segments; ++i) {
        // From the top, clockwise (y points up).
        const float angle = 2 * std::numbers::pi_v<float> * turn * static_cast<float>(i) / static_cast<float>(segments);
        const float sx = std::sin(angle), cy = std::cos(angle);
        for (const float r : {inner, outer}) {
            vertices_.push_back({{radius_ + r * sx, radius_ + r * cy}, {0.5f, 0.5f}, color.r, color.g, color.b, alpha});
        }
    }
    for (int i = 0; i < segments; ++i) {
        // Each step pushed an inner vertex, then an outer one, so a is inner, a + 1 outer, and a +
        // 2 and a + 3 are the next pair.
        const int a = first + 2 * i;
        indices_.insert(indices_.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
}

void ZuHoldRing::draw(engine::Renderer& renderer, const engine::Affine& nodeToTarget) {
    if (radius_ <= 0) return;
    // Loaded when first drawn: a ring nobody holds costs nothing.
    if (!white_) {
        white_ = engine::TextureCache::get().addImage(kWhitePicture);
        if (!white_) {
            engine::logWarning("ZuHoldRing", "%s cannot be loaded; the ring is drawn with the stand-in", kWhitePicture);
            white_ = engine::TextureCache::get().standIn();
        }
        // With white_ still null, the next draw tries to load again.
        if (!white_) return;
    }
    vertices_.clear();
    indices_.clear();
    const float r = radius_;
    addBand(kEdgeInner * r, r, 1.0f, kEdgeColor, kEdgeOpacity);
    addBand(kTrackInner * r, kTrackOuter * r, 1.0f, kTrackColor, kTrackOpacity);
    // Painted last over the track's own radii, so the fill hides the white under it.
    addBand(kTrackInner * r, kTrackOuter * r, progress_, kFillColor, kFillOpacity);
    renderer.drawTriangles(*white_, vertices_, indices_, nodeToTarget, engine::kBlendAlpha);
}

void ZuHoldRing::describe(nlohmann::json& out) const {
    engine::Node::describe(out);
    out["progress"] = progress_;
}
