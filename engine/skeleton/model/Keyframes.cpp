/*
 * Stores keys and the curves between them, and reads values back at a given time. Keys are
 * appended first; the curve setters read both ends of a segment, so they ignore a frame whose next
 * key is not there yet. A Bezier is sampled once when set, and its curve entry records where that
 * run of samples begins. Both evaluate overloads then find the key at or before the time and
 * either hold its values, blend linearly or walk the samples.
 */
#include "engine/skeleton/model/Keyframes.h"

#include <algorithm>

namespace engine {

namespace {

float bezier(float p0, float p1, float p2, float p3, float u) {
    const float v = 1 - u;
    return v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
}

} // namespace

void Keyframes::addFrame(float time, std::span<const float> values) {
    times_.push_back(time);
    // Missing values become 0 and surplus ones are ignored, so each key takes exactly channels_
    // places and frame * channels_ + channel stays a valid index.
    for (int c = 0; c < channels_; ++c) values_.push_back(c < static_cast<int>(values.size()) ? values[c] : 0.0f);
    stepped_.push_back(0);
    curves_.insert(curves_.end(), static_cast<std::size_t>(channels_), kLinear);
}

void Keyframes::setStepped(int frame) {
    if (frame < 0 || frame + 1 >= getFrameCount()) return;
    // evaluate tests this flag before it looks at curves_, so a stepped key holds even if a Bezier
    // is set on it too.
    stepped_[static_cast<std::size_t>(frame)] = 1;
}

void Keyframes::setUnitBezier(int frame, float cx1, float cy1, float cx2, float cy2) {
    if (frame < 0 || frame + 1 >= getFrameCount()) return;
    const float t1 = getTime(frame), t2 = getTime(frame + 1);
    for (int c = 0; c < channels_; ++c) {
        const float v1 = getValue(frame, c), v2 = getValue(frame + 1, c);
        // Scales the unit square to this segment: between keys (1 s, 10) and (3 s, 20), the
        // control point (0.25, 0.5) becomes (1.5 s, 15).
        setBezier(frame, c, t1 + cx1 * (t2 - t1), v1 + cy1 * (v2 - v1), t1 + cx2 * (t2 - t1), v1 + cy2 * (v2 - v1));
    }
}

void Keyframes::setBezier(int frame, int channel, float cx1, float cy1, float cx2, float cy2) {
    if (frame < 0 || frame + 1 >= getFrameCount() || channel < 0 || channel >= channels_) return;
    const float t1 = getTime(frame), t2 = getTime(frame + 1);
    const float v1 = getValue(frame, channel), v2 = getValue(frame + 1, channel);
    // Control times are used as written, even outside the key's interval.
    curves_[static_cast<std::size_t>(frame * channels_ + channel)] = static_cast<int>(samples_.size());
    // Only inner points are stored, at u = 0.1 to 0.9; the readers supply the two keys as the
    // ends.
    for (int k = 1; k <= kSamples; ++k) {
        const float u = static_cast<float>(k) / static_cast<float>(kSamples + 1);
        samples_.push_back(bezier(t1, cx1, cx2, t2, u));
        samples_.push_back(bezier(v1, cy1, cy2, v2, u));
    }
}

int Keyframes::frameAt(float time) const {
    // upper_bound skips past equal times: with keys at 0, 0.5, 0.5 and 1, time 0.5 gives frame 2,
    // the later of the pair.
    const auto after = std::upper_bound(times_.begin(), times_.end(), time);
    return static_cast<int>(after - times_.begin()) - 1;
}

bool Keyframes::evaluate(float time, float* out) const {
    const int frame = frameAt(time);
    if (frame < 0) return false;
    const bool last = frame + 1 >= getFrameCount();
    for (int c = 0; c < channels_; ++c) {
        out[c] = last || stepped_[static_cast<std::size_t>(frame)] ? getValue(frame, c) : segmentValue(frame, c, time);
    }
    return true;
}

bool Keyframes::evaluate(double time, int channel, double& out) const {
    // The comparison widens the keys rather than narrowing time, so a time just before a key is
    // not rounded onto it.
    const auto after = std::upper_bound(times_.begin(), times_.end(), time,
                                        [](double t, float key) { return t < static_cast<double>(key); });
    const int frame = static_cast<int>(after - times_.begin()) - 1;
    if (frame < 0) return false;
    if (frame + 1 >= getFrameCount() || stepped_[static_cast<std::size_t>(frame)]) {
        out = getValue(frame, channel);
        return true;
    }
    const double t1 = getTime(frame), t2 = getTime(frame + 1);
    const double v1 = getValue(frame, channel), v2 = getValue(frame + 1, channel);
    const int curve = curves_[static_cast<std::size_t>(frame * channels_ + channel)];
    if (curve == kLinear) {
        out = v1 + (v2 - v1) * (time - t1) / (t2 - t1);
        return true;
    }
    const float* s = samples_.data() + curve;
    double px = t1, py = v1;
    for (int k = 0; k <= kSamples; ++k) {
        // The pass after the last sample uses the next key itself, which closes the tenth piece.
        const double x = k < kSamples ? s[k * 2] : t2;
        const double y = k < kSamples ? s[k * 2 + 1] : v2;
        if (x >= time) {
            const double dx = x - px;
            // dx is 0 only when time is the key's own and the first sample shares it; the sample's
            // value then avoids a division by zero.
            out = dx > 0 ? py + (y - py) * (time - px) / dx : y;
            return true;
        }
        px = x;
        py = y;
    }
    out = v2;
    return true;
}

float Keyframes::segmentValue(int frame, int channel, float time) const {
    const float t1 = getTime(frame), t2 = getTime(frame + 1);
    const float v1 = getValue(frame, channel), v2 = getValue(frame + 1, channel);
    const int curve = curves_[static_cast<std::size_t>(frame * channels_ + channel)];
    if (curve == kLinear) {
        // frameAt gives the last of equal times, so t2 > t1 here.
        return v1 + (v2 - v1) * (time - t1) / (t2 - t1);
    }
    // The same walk as in the double overload: the first point at or past time ends the piece to
    // interpolate on.
    const float* s = samples_.data() + curve;
    float px = t1, py = v1;
    for (int k = 0; k <= kSamples; ++k) {
        const float x = k < kSamples ? s[k * 2] : t2;
        const float y = k < kSamples ? s[k * 2 + 1] : v2;
        if (x >= time) {
            const float dx = x - px;
            return dx > 0 ? py + (y - py) * (time - px) / dx : y;
        }
        px = x;
        py = y;
    }
    return v2;
}

} // namespace engine
