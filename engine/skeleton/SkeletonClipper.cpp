/*
 * Clips textured triangles to a polygon. begin turns the polygon counter-clockwise and cuts it
 * into triangles, kept in parts_; clip then cuts the input triangles against each part and gathers
 * the pieces in the output buffers. Since parts_ carries the polygon between calls, begin has to
 * succeed before clip gives anything, and end empties it. Each clip replaces the previous result,
 * so that has to be read before the next call.
 */
#include "engine/skeleton/SkeletonClipper.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Polygons with more points than this would cost too much to split every frame.
constexpr std::size_t kMostPolygonPoints = 256;
// Points closer than this (skeleton units) are one, and pieces smaller than it (twice their area) none.
constexpr float kSame = 1e-4f;

// Twice the signed area of the triangle a, b, c: above 0 when c lies left of the line from a to b,
// so (0,0), (1,0), (0,1) gives 1.
float cross(float ax, float ay, float bx, float by, float cx, float cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

} // namespace

bool SkeletonClipper::begin(std::span<const float> polygon) {
    parts_.clear();
    const std::size_t n = polygon.size() / 2;
    if (n < 3 || n > kMostPolygonPoints) return false;
    polygon_.assign(polygon.begin(), polygon.begin() + static_cast<std::ptrdiff_t>(n * 2));
    float area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        area += polygon_[i * 2] * polygon_[j * 2 + 1] - polygon_[j * 2] * polygon_[i * 2 + 1];
    }
    if (area < 0) {
        // Counter-clockwise from here on.
        for (std::size_t i = 0, j = n - 1; i < j; ++i, --j) {
            std::swap(polygon_[i * 2], polygon_[j * 2]);
            std::swap(polygon_[i * 2 + 1], polygon_[j * 2 + 1]);
        }
    }
    // Ear clipping: cut off a convex corner with no other point inside it, again and again.
    remaining_.resize(n);
    for (std::size_t i = 0; i < n; ++i) remaining_[i] = static_cast<int>(i);
    auto px = [&](int i) { return polygon_[static_cast<std::size_t>(i) * 2]; };
    auto py = [&](int i) { return polygon_[static_cast<std::size_t>(i) * 2 + 1]; };
    // One round of the m points left tries each corner once, so n * n tries allow a full round for
    // every cut. The limit ends the loop when no corner qualifies, as can happen with an outline
    // that crosses itself; parts found so far are kept.
    std::size_t guard = n * n + 8;
    std::size_t i = 0;
    while (remaining_.size() > 3 && guard-- > 0) {
        const std::size_t m = remaining_.size();
        const int a = remaining_[(i + m - 1) % m], b = remaining_[i % m], c = remaining_[(i + 1) % m];
        bool ear = cross(px(a), py(a), px(b), py(b), px(c), py(c)) > 0;
        for (std::size_t k = 0; ear && k < m; ++k) {
            const int p = remaining_[k];
            if (p == a || p == b || p == c) continue;
            // A point that is right of none of the three edges lies inside the corner or on its
            // border, and either blocks the ear.
            ear = !(cross(px(a), py(a), px(b), py(b), px(p), py(p)) >= 0 &&
                    cross(px(b), py(b), px(c), py(c), px(p), py(p)) >= 0 &&
                    cross(px(c), py(c), px(a), py(a), px(p), py(p)) >= 0);
        }
        if (ear) {
            parts_.insert(parts_.end(), {px(a), py(a), px(b), py(b), px(c), py(c)});
            remaining_.erase(remaining_.begin() + static_cast<std::ptrdiff_t>(i % m));
            // m is the count before the erase, so i now names the corner after the one cut and
            // wraps when that was the last: with m 5 and i 4 it becomes 0.
            i = i % (m - 1);
        } else {
            i = (i + 1) % m;
        }
    }
    if (remaining_.size() == 3) {
        const int a = remaining_[0], b = remaining_[1], c = remaining_[2];
        if (cross(px(a), py(a), px(b), py(b), px(c), py(c)) > 0) {
            parts_.insert(parts_.end(), {px(a), py(a), px(b), py(b), px(c), py(c)});
        }
    }
    return !parts_.empty();
}

void SkeletonClipper::clip(std::span<const float> xy, std::span<const float> uv, std::span<const int> triangles) {
    outVertices_.clear();
    outTriangles_.clear();
    auto point = [&](int i) {
        const auto k = static_cast<std::size_t>(i) * 2;
        return Point{xy[k], xy[k + 1], uv[k], uv[k + 1]};
    };
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        clipTriangle(point(triangles[t]), point(triangles[t + 1]), point(triangles[t + 2]));
    }
}

void SkeletonClipper::clipTriangle(const Point& a, const Point& b, const Point& c) {
    for (std::size_t p = 0; p + 5 < parts_.size(); p += 6) {
        work_.assign({a, b, c});
        // Against each edge of the part in turn, keeping what lies on its inner (left) side.
        for (int e = 0; e < 3 && !work_.empty(); ++e) {
            const float ex = parts_[p + static_cast<std::size_t>(e) * 2], ey = parts_[p + static_cast<std::size_t>(e) * 2 + 1];
            const int f = (e + 1) % 3;
            const float fx = parts_[p + static_cast<std::size_t>(f) * 2], fy = parts_[p + static_cast<std::size_t>(f) * 2 + 1];
            next_.clear();
            for (std::size_t k = 0; k < work_.size(); ++k) {
                const Point& from = work_[k];
                const Point& to = work_[(k + 1) % work_.size()];
                const float sFrom = cross(ex, ey, fx, fy, from.x, from.y);
                const float sTo = cross(ex, ey, fx, fy, to.x, to.y);
                if (sFrom >= 0) next_.push_back(from);
                if ((sFrom >= 0) != (sTo >= 0)) {
                    // The two sides differ in sign here, so the divisor is not zero. With sFrom 2
                    // and sTo -6, t is 0.25, and u and v move by the same share as x and y.
                    const float t = sFrom / (sFrom - sTo);
                    next_.push_back(Point{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                                          from.u + (to.u - from.u) * t, from.v + (to.v - from.v) * t});
                }
            }
            std::swap(work_, next_);
        }
        // Points that fell together, and pieces of no area (a triangle that
        // only touches the part), would draw nothing but slivers.
        std::size_t kept = 0;
        // Compacts in place: kept never runs ahead of k, so no unread point is overwritten. The
        // loop after it compares the last points with the first, because the outline is closed.
        for (std::size_t k = 0; k < work_.size(); ++k) {
            const Point& q = work_[k];
            if (kept > 0 && std::fabs(q.x - work_[kept - 1].x) < kSame && std::fabs(q.y - work_[kept - 1].y) < kSame) continue;
            work_[kept++] = q;
        }
        while (kept > 1 && std::fabs(work_[kept - 1].x - work_[0].x) < kSame && std::fabs(work_[kept - 1].y - work_[0].y) < kSame) {
            --kept;
        }
        work_.resize(kept);
        if (work_.size() < 3) continue;
        float area = 0;
        for (std::size_t k = 0; k < work_.size(); ++k) {
            const Point& q = work_[k];
            const Point& r = work_[(k + 1) % work_.size()];
            area += q.x * r.y - r.x * q.y;
        }
        // Input triangles may wind either way, so only the size of the area counts.
        if (std::fabs(area) < kSame) continue;
        const int base = static_cast<int>(outVertices_.size() / 4);
        for (const Point& q : work_) outVertices_.insert(outVertices_.end(), {q.x, q.y, q.u, q.v});
        // A triangle cut by straight lines stays convex, so a fan from its first point covers it:
        // five points give (0,1,2), (0,2,3) and (0,3,4), each plus base.
        for (int k = 1; k + 1 < static_cast<int>(work_.size()); ++k) {
            outTriangles_.insert(outTriangles_.end(), {base, base + k, base + k + 1});
        }
    }
}

} // namespace engine
