#pragma once
// The keys of one animated property: times, one or more values per key (the
// channels, such as x and y), and the curve from each key to the next:
// linear, stepped (hold), or a Bezier. Every Bezier is kept in absolute
// (time, value) form, so the unit-square curves of older exports and the
// per-channel curves of newer ones evaluate the same way.
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Keyframes {
public:
    explicit Keyframes(int channels = 1) : channels_(channels < 1 ? 1 : channels) {}

    int getChannels() const { return channels_; }
    int getFrameCount() const { return static_cast<int>(times_.size()); }
    float getTime(int frame) const { return times_[static_cast<std::size_t>(frame)]; }
    float getValue(int frame, int channel) const {
        return values_[static_cast<std::size_t>(frame * channels_ + channel)];
    }
    float getLastTime() const { return times_.empty() ? 0.0f : times_.back(); }

    // Appends a key with getChannels() values; times must not decrease (the
    // readers drop keys that do). The way on to the next key starts linear.
    void addFrame(float time, std::span<const float> values);
    // Shapes the way from frame to the next key, which must have been added.
    void setStepped(int frame);
    // One curve for every channel, in the unit square: x is the fraction of
    // the segment's time, y the fraction of the change.
    void setUnitBezier(int frame, float cx1, float cy1, float cx2, float cy2);
    // One channel's curve through absolute (time, value) control points.
    void setBezier(int frame, int channel, float cx1, float cy1, float cx2, float cy2);

    // The last key at or before time; -1 before the first key.
    int frameAt(float time) const;
    // The values at time into out (getChannels() floats). False before the
    // first key, where the property keeps its setup value; after the last
    // key its values hold.
    bool evaluate(float time, float* out) const;
    // One channel's value the same way, worked out in double: a time just
    // past a key gives a value just off it, where float would round it away.
    // False before the first key.
    bool evaluate(double time, int channel, double& out) const;

private:
    // Points sampled inside each Bezier (ten straight pieces, as exports are
    // played); the curve is followed between them.
    static constexpr int kSamples = 9;
    static constexpr int kLinear = -1;

    float segmentValue(int frame, int channel, float time) const;

    int channels_;
    std::vector<float> times_;
    std::vector<float> values_;
    std::vector<std::uint8_t> stepped_; // per key: the way on holds its values
    std::vector<int> curves_;           // per key and channel: kLinear, or where its samples start
    std::vector<float> samples_;        // x, y pairs
};

} // namespace engine
