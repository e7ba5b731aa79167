/*
 * Turns lines and triangles into one list of textured triangles as they are added, so that draw
 * only has to submit it. A line grows through startLine and then extendLine; addLine runs the same
 * steps over a finished list and closes the line, after which extendLine does nothing until the
 * next startLine. Both ways share ink_, last_ and drawing_, so only one line can grow at a time.
 * Each vertex also passes through cover, which keeps the box that describe reports.
 */
#include "Classes/ZuInkNode.h"

#include "engine/render/TextureCache.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {

using engine::TriangleVertex;
using engine::Vec2;

constexpr float kKeepOfWidth = 0.25f; // a point closer than this to the last kept one is left out
// Per kept point: a disc and a piece, four corners and two triangles each.
constexpr std::size_t kVerticesPerPoint = 8;
constexpr std::size_t kIndicesPerPoint = 12;
// Two triangles sharing the diagonal from corner 0 to corner 2, so the four corners must come in
// order round the quad.
constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
// Across a piece the brush is read along its middle row, which fades out at
// both ends as the disc does at its rim; a triangle reads its solid centre.
constexpr float kMiddle = 0.5f;

} // namespace

engine::Ref<ZuInkNode> ZuInkNode::create() { return engine::createWithInit<ZuInkNode>(); }

bool ZuInkNode::init() {
    brush_ = engine::TextureCache::get().addImage(BRUSH_PICTURE);
    if (!brush_) brush_ = engine::TextureCache::get().standIn();
    return brush_ != nullptr;
}

// A line of n kept points takes n discs and n - 1 pieces: 100 points use 796 of the 800 vertices
// reserved. faded_ gets the same room because it holds a full copy of vertices_ when the node is
// partly transparent.
void ZuInkNode::reserve(std::size_t points) {
    vertices_.reserve(points * kVerticesPerPoint);
    faded_.reserve(points * kVerticesPerPoint);
    indices_.reserve(points * kIndicesPerPoint);
}

void ZuInkNode::addLine(std::span<const Vec2> points, const Ink& ink) {
    if (points.empty()) return;
    startLine(points.front(), ink);
    for (std::size_t i = 1; i < points.size(); ++i) extendLine(points[i]);
    // The end is where the line ends, kept or not.
    if (!(last_ == points.back())) {
        addPiece(last_, points.back());
        addDisc(points.back());
        last_ = points.back();
    }
    drawing_ = false;
}

void ZuInkNode::startLine(Vec2 at, const Ink& ink) {
    ink_ = ink;
    last_ = at;
    drawing_ = true;
    addDisc(at);
}

void ZuInkNode::extendLine(Vec2 to) {
    // The distance runs from the last kept point, not the last one passed in, so small steps add
    // up: at width 20, steps of 2 points along a straight line keep every third point.
    if (!drawing_ || last_.distance(to) < kKeepOfWidth * ink_.width) return;
    addPiece(last_, to);
    addDisc(to);
    last_ = to;
}

void ZuInkNode::addTriangle(Vec2 a, Vec2 b, Vec2 c, engine::Color3B colour, std::uint8_t opacity) {
    const int base = static_cast<int>(vertices_.size());
    int corner = 0;
    for (const Vec2 p : {a, b, c}) {
        cover(p);
        vertices_.push_back(TriangleVertex{p, {kMiddle, kMiddle}, colour.r, colour.g, colour.b, opacity});
        indices_.push_back(base + corner++);
    }
}

// low_ and high_ can stay as they are, since cover starts the box afresh when the list is empty.
void ZuInkNode::clear() {
    vertices_.clear();
    indices_.clear();
    drawing_ = false;
}

void ZuInkNode::cover(Vec2 p) {
    // An empty list marks the first point, so cover has to run before that point's vertex is
    // pushed; the other way round, the box would still include its old corners.
    if (vertices_.empty()) low_ = high_ = p;
    low_ = {std::min(low_.x, p.x), std::min(low_.y, p.y)};
    high_ = {std::max(high_.x, p.x), std::max(high_.y, p.y)};
}

void ZuInkNode::describe(nlohmann::json& out) const {
    engine::Node::describe(out);
    if (vertices_.empty()) {
        out["inkBox"] = nullptr;
        return;
    }
    const engine::Affine world = nodeToWorldTransform();
    Vec2 lo = world.apply(low_), hi = lo;
    // All four corners are transformed because a rotation can make any of them the outermost. The
    // result encloses the turned box, so it may be larger than the ink itself.
    for (const Vec2 corner : {Vec2{high_.x, low_.y}, high_, Vec2{low_.x, high_.y}}) {
        const Vec2 p = world.apply(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    out["inkBox"] = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

TriangleVertex ZuInkNode::vertex(Vec2 at, Vec2 uv) const {
    return TriangleVertex{at, uv, ink_.colour.r, ink_.colour.g, ink_.colour.b, ink_.opacity};
}

void ZuInkNode::addQuad(const TriangleVertex (&corners)[4]) {
    const int base = static_cast<int>(vertices_.size());
    for (const TriangleVertex& v : corners) {
        cover(v.position);
        vertices_.push_back(v);
    }
    for (const int i : kQuad) indices_.push_back(base + i);
}

void ZuInkNode::addDisc(Vec2 c) {
    const float r = 0.5f * ink_.width;
    addQuad({vertex({c.x - r, c.y + r}, {0, 0}), vertex({c.x + r, c.y + r}, {1, 0}),
             vertex({c.x + r, c.y - r}, {1, 1}), vertex({c.x - r, c.y - r}, {0, 1})});
}

void ZuInkNode::addPiece(Vec2 from, Vec2 to) {
    const Vec2 along = to - from;
    const float length = along.length();
    // Guards the divisions below. A repeated point gets this far when the width is 0, as the keep
    // distance is then 0 too.
    if (length <= 0) return;
    const float r = 0.5f * ink_.width;
    // The direction turned a quarter to the left, half a width long: from (0, 0) to (10, 0) at
    // width 4 it is (0, 2), so the quad spans y from 2 to -2.
    const Vec2 side{-along.y / length * r, along.x / length * r};
    addQuad({vertex(from + side, {0, kMiddle}), vertex(to + side, {0, kMiddle}), vertex(to - side, {1, kMiddle}),
             vertex(from - side, {1, kMiddle})});
}

void ZuInkNode::draw(engine::Renderer& renderer, const engine::Affine& nodeToTarget) {
    if (indices_.empty() || !brush_ || getOpacity() == 0) return;
    if (getOpacity() == 255) {
        renderer.drawTriangles(*brush_, vertices_, indices_, nodeToTarget, engine::kBlendAlpha);
        return;
    }
    // The fade goes into a copy, so vertices_ keeps each line's own opacity and repeated draws do
    // not compound it. An opacity of 200 on a node at 128 becomes 100.
    faded_.assign(vertices_.begin(), vertices_.end());
    for (TriangleVertex& v : faded_) v.a = static_cast<std::uint8_t>(v.a * getOpacity() / 255);
    renderer.drawTriangles(*brush_, faded_, indices_, nodeToTarget, engine::kBlendAlpha);
}
