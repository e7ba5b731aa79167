#pragma once
// Cuts triangles down to a clipping polygon (any simple polygon, either
// winding): the polygon is split into triangles once per begin, and each
// triangle drawn is clipped against each of them, its texture coordinates
// following. A polygon of fewer than three points, or of more than a few
// hundred, clips nothing. Buffers are kept between uses.
#include <span>
#include <vector>

namespace engine {

class SkeletonClipper {
public:
    // Starts clipping to the polygon (x, y pairs); false when it cannot clip.
    bool begin(std::span<const float> polygon);
    void end() { parts_.clear(); }
    // Clips the triangles (indices into xy and uv pairs); the result is in
    // vertices() (x, y, u, v each) and triangles() (indices into those).
    void clip(std::span<const float> xy, std::span<const float> uv, std::span<const int> triangles);

    const std::vector<float>& vertices() const { return outVertices_; }
    const std::vector<int>& triangles() const { return outTriangles_; }

private:
    struct Point {
        float x, y, u, v;
    };
    void clipTriangle(const Point& a, const Point& b, const Point& c);

    std::vector<float> polygon_;   // counter-clockwise
    std::vector<float> parts_;     // triangles of the polygon, six floats each
    std::vector<int> remaining_;   // ear clipping scratch
    std::vector<Point> work_, next_;
    std::vector<float> outVertices_;
    std::vector<int> outTriangles_;
};

} // namespace engine
