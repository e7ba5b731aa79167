#include "Classes/ZuStrokeFollower.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using engine::Vec2;

// A finger is matched with the part of the stroke from a tolerance behind how
// far it has come to two ahead: a jitter back is no fault, and it cannot jump
// to a later part of a letter that passes close by (the end of an o meets its
// start, the stem of a b is drawn down and up again).
constexpr float kBehindOfTolerance = 1.0f;
constexpr float kAheadOfTolerance = 2.0f;
// A long move is matched at places this far apart, so it cannot skip a bend.
constexpr float kSampleOfTolerance = 0.5f;

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

} // namespace

ZuStrokeFollower::ZuStrokeFollower(std::size_t points) { lengths_.reserve(points); }

void ZuStrokeFollower::setPath(std::span<const Vec2> path, float tolerance) {
    path_ = path;
    tolerance_ = tolerance;
    lengths_.clear();
    float total = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0) total += distance(path[i - 1], path[i]);
        lengths_.push_back(total);
    }
    following_ = false;
    progress_ = 0;
}

bool ZuStrokeFollower::begin(Vec2 at) {
    progress_ = 0;
    following_ = !path_.empty() && distance(at, path_.front()) <= tolerance_;
    last_ = at;
    if (following_) following_ = pass(at);
    return following_;
}

bool ZuStrokeFollower::moveTo(Vec2 at) {
    if (!following_) return false;
    const float step = kSampleOfTolerance * tolerance_;
    const float moved = distance(last_, at);
    const int samples = step > 0 ? std::max(1, static_cast<int>(std::ceil(moved / step))) : 1;
    for (int k = 1; k <= samples && following_; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(samples);
        following_ = pass({last_.x + (at.x - last_.x) * t, last_.y + (at.y - last_.y) * t});
    }
    last_ = at;
    return following_;
}

float ZuStrokeFollower::coverage() const {
    if (lengths_.empty() || lengths_.back() <= 0) return 0;
    return std::clamp(progress_ / lengths_.back(), 0.0f, 1.0f);
}

bool ZuStrokeFollower::pass(Vec2 at) {
    if (path_.size() < 2) return false;
    const float from = progress_ - kBehindOfTolerance * tolerance_;
    const float to = progress_ + kAheadOfTolerance * tolerance_;
    // The first piece that reaches past `from`.
    auto first = std::upper_bound(lengths_.begin(), lengths_.end(), std::max(from, 0.0f));
    std::size_t i = first == lengths_.begin() ? 0 : static_cast<std::size_t>(first - lengths_.begin()) - 1;
    float nearest = std::numeric_limits<float>::max();
    float reached = progress_;
    for (; i + 1 < path_.size() && lengths_[i] <= to; ++i) {
        const Vec2 a = path_[i], b = path_[i + 1];
        const float piece = lengths_[i + 1] - lengths_[i];
        if (piece <= 0) continue;
        // The nearest point of the piece, kept inside the window.
        const float along = ((at.x - a.x) * (b.x - a.x) + (at.y - a.y) * (b.y - a.y)) / piece;
        const float lo = std::max(0.0f, from - lengths_[i]);
        const float hi = std::min(piece, to - lengths_[i]);
        if (lo > hi) continue;
        const float s = std::clamp(along, lo, hi);
        const float t = s / piece;
        const float d = distance(at, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        if (d < nearest) {
            nearest = d;
            reached = lengths_[i] + s;
        }
    }
    if (nearest > tolerance_) return false;
    progress_ = std::max(progress_, reached);
    return true;
}
