/*
 * Turns the constraint sections of one animation into timelines appended to the animation that
 * AnimationJsonReader is building. read walks the sections and hands each named entry to the
 * method for its kind, which first resolves the name to an index in the skeleton data. Except for
 * physics resets, which hold times alone, each timeline gives readKeys a callback that fills one
 * key's channel values and returns false to reject the key. A timeline is appended when readKeys
 * reports success, so a damaged one leaves no trace beyond its log lines. The skeleton's
 * constraints must already be loaded, since both names and path modes are looked up there.
 */
#include "engine/skeleton/reading/ConstraintTimelineJsonReader.h"

#include "engine/skeleton/model/SkeletonData.h"
#include "engine/skeleton/model/SkeletonLoadLog.h"
#include "engine/skeleton/reading/AnimationJsonReader.h"
#include "engine/skeleton/reading/JsonFields.h"

namespace engine {

namespace {

// The factor for timelines that hold no lengths. One entry is enough for any channel count,
// because SkeletonJson4::readCurve uses the last entry for channels beyond the list.
constexpr float kNoScale[] = {1.0f};

// Ties a timeline name in the file to the property it keys.
struct PhysicsKind {
    const char* name;
    PhysicsProperty property;
};
// "reset" is not listed because its keys have no value; readPhysics handles it before searching
// here.
constexpr PhysicsKind kPhysicsTimelines[] = {
    {"inertia", PhysicsProperty::Inertia}, {"strength", PhysicsProperty::Strength},
    {"damping", PhysicsProperty::Damping}, {"mass", PhysicsProperty::Mass},
    {"wind", PhysicsProperty::Wind},       {"gravity", PhysicsProperty::Gravity},
    {"mix", PhysicsProperty::Mix},
};

// Reads named numbers of a key into values; false (logged for what) when one is not a number.
bool numbers(SkeletonLoadLog& log, const Dictionary& key, std::initializer_list<std::pair<const char*, float>> fields,
             float* values, const std::string& what) {
    // The fields fill values in the order they are listed, so the caller's buffer needs room for
    // one float per field. After a failure the earlier ones are already written, and the key must
    // be dropped.
    int i = 0;
    for (const auto& [field, fallback] : fields) {
        const auto n = JsonFields::number(key, field, fallback);
        if (!n) {
            log.problem("%s: a key whose '%s' is not a number; key skipped", what.c_str(), field);
            return false;
        }
        values[i++] = *n;
    }
    return true;
}

} // namespace

void ConstraintTimelineJsonReader::read(const Dictionary& animation) {
    // A section that is absent or not an object is passed over without a log line.
    auto each = [&](const char* section, auto&& readOne) {
        Ref<Dictionary> map = JsonFields::object(animation, section);
        if (!map) return;
        for (const auto& [name, value] : map->entries) readOne(name, value);
    };
    each("ik", [&](const std::string& name, const Value& v) {
        if (Ref<Array> keys = v.asArray()) readIk(name, *keys);
    });
    each("transform", [&](const std::string& name, const Value& v) {
        if (Ref<Array> keys = v.asArray()) readTransform(name, *keys);
    });
    auto path = [&](const std::string& name, const Value& v) {
        if (Ref<Dictionary> timelines = v.asDictionary()) readPath(name, *timelines);
    };
    // One of the two spellings is read, never both: "path" wins when it holds an object, otherwise
    // "paths" is tried.
    each(JsonFields::object(animation, "path") ? "path" : "paths", path);
    each("physics", [&](const std::string& name, const Value& v) {
        if (Ref<Dictionary> timelines = v.asDictionary()) readPhysics(name, *timelines);
    });
}

// Builds the prefix of the log lines, such as: animation 'walk', path constraint 'rail' position.
// Without a timeline name the text ends after the constraint's name.
std::string ConstraintTimelineJsonReader::what(const char* section, const std::string& name,
                                               const std::string& timeline) const {
    return "animation '" + reader_.animationName() + "', " + section + " constraint '" + name + "'" +
           (timeline.empty() ? "" : " " + timeline);
}

// The index counts within the constraints of that kind, which is why readPath can use it directly
// on the paths list.
int ConstraintTimelineJsonReader::constraintNamed(ConstraintKind kind, const std::string& name, const char* section) {
    const int index = reader_.data().findConstraint(kind, name);
    if (index < 0) reader_.log().problem("%s: not a known constraint; skipped", what(section, name).c_str());
    return index;
}

void ConstraintTimelineJsonReader::readIk(const std::string& name, const Array& keys) {
    const int constraint = constraintNamed(ConstraintKind::Ik, name, "ik");
    if (constraint < 0) return;
    const std::string w = what("ik", name);
    const float scale = reader_.data().scale;
    Animation::IkTimeline t;
    t.constraint = constraint;
    // One factor per channel: mix is a ratio and stays as written, softness is a length and
    // follows the loading scale.
    const float scales[] = {1.0f, scale};
    const bool ok = reader_.readKeys(keys, t.keys, scales, [&](const Dictionary& key, float* v) {
        if (!numbers(reader_.log(), key, {{"mix", 1.0f}, {"softness", 0.0f}}, v, w)) return false;
        // The key's own value is scaled here with the same factor that scales hands to readKeys;
        // the two must agree. At a loading scale of 0.5 a softness of 20 becomes 10.
        v[1] *= scale;
        const auto bend = JsonFields::boolean(key, "bendPositive", true);
        const auto compress = JsonFields::boolean(key, "compress", false);
        const auto stretch = JsonFields::boolean(key, "stretch", false);
        // All three flags are checked before any is stored. The three lists grow by one entry per
        // key accepted here, and a push before a failed check would leave them with different
        // lengths.
        if (!bend || !compress || !stretch) {
            reader_.log().problem("%s: a key with a flag that is not true or false; key skipped", w.c_str());
            return false;
        }
        t.bendDirections.push_back(*bend ? 1 : -1);
        t.compress.push_back(*compress ? 1 : 0);
        t.stretch.push_back(*stretch ? 1 : 0);
        return true;
    }, w);
    if (ok) reader_.animation().ikTimelines.push_back(std::move(t));
}

void ConstraintTimelineJsonReader::readTransform(const std::string& name, const Array& keys) {
    const int constraint = constraintNamed(ConstraintKind::Transform, name, "transform");
    if (constraint < 0) return;
    const std::string w = what("transform", name);
    Animation::TransformTimeline t;
    t.constraint = constraint;
    const bool ok = reader_.readKeys(keys, t.keys, kNoScale, [&](const Dictionary& key, float* v) {
        if (v38_) {
            // Version 3.8 has four mixes for the six channels, so translate and scale each fill
            // both of their axes. Mixes of 0.5, 0.2, 1 and 0 become 0.5, 0.2, 0.2, 1, 1, 0.
            float m[4];
            if (!numbers(reader_.log(), key, {{"rotateMix", 1.0f}, {"translateMix", 1.0f}, {"scaleMix", 1.0f}, {"shearMix", 1.0f}},
                         m, w)) {
                return false;
            }
            v[0] = m[0], v[1] = v[2] = m[1], v[3] = v[4] = m[2], v[5] = m[3];
            return true;
        }
        // Three calls are needed because the Y mixes default to the X mixes just read, so v[1] and
        // v[3] must be filled before they serve as fallbacks. A key with nothing but a mixX of 0.3
        // gives 1, 0.3, 0.3, 1, 1, 1.
        if (!numbers(reader_.log(), key, {{"mixRotate", 1.0f}, {"mixX", 1.0f}}, v, w)) return false;
        if (!numbers(reader_.log(), key, {{"mixY", v[1]}, {"mixScaleX", 1.0f}}, v + 2, w)) return false;
        return numbers(reader_.log(), key, {{"mixScaleY", v[3]}, {"mixShearY", 1.0f}}, v + 4, w);
    }, w);
    if (ok) reader_.animation().transformTimelines.push_back(std::move(t));
}

void ConstraintTimelineJsonReader::readPath(const std::string& name, const Dictionary& timelines) {
    const int constraint = constraintNamed(ConstraintKind::Path, name, "path");
    if (constraint < 0) return;
    // The constraint's setup modes decide below whether its keys are lengths.
    const PathConstraintData& data = reader_.data().paths[static_cast<std::size_t>(constraint)];
    const float scale = reader_.data().scale;
    for (const auto& [timeline, value] : timelines.entries) {
        const std::string w = what("path", name, timeline);
        Ref<Array> keys = value.asArray();
        if (!keys) {
            reader_.log().problem("%s: not a list of keys; skipped", w.c_str());
            continue;
        }
        Animation::PathTimeline t;
        t.constraint = constraint;
        bool ok = false;
        if (timeline == "position" || timeline == "spacing") {
            const bool position = timeline == "position";
            t.property = position ? PathProperty::Position : PathProperty::Spacing;
            // A position is a length in Fixed mode, a spacing in Length or Fixed mode. In the
            // other modes the number is kept as written, so a position of 0.5 stays 0.5 at any
            // loading scale.
            const bool scaled = position ? data.positionMode == PathPositionMode::Fixed
                                         : data.spacingMode == PathSpacingMode::Length ||
                                               data.spacingMode == PathSpacingMode::Fixed;
            const float scales[] = {scaled ? scale : 1.0f};
            // Version 3.8 names the field after the timeline itself, "position" or "spacing".
            const char* field = v38_ ? timeline.c_str() : "value";
            t.keys = Keyframes(1);
            ok = reader_.readKeys(*keys, t.keys, scales, [&](const Dictionary& key, float* v) {
                if (!numbers(reader_.log(), key, {{field, 0.0f}}, v, w)) return false;
                v[0] *= scales[0];
                return true;
            }, w);
        } else if (timeline == "mix") {
            t.property = PathProperty::Mix;
            // The channels are rotate, X and Y, in that order for both versions.
            t.keys = Keyframes(3);
            ok = reader_.readKeys(*keys, t.keys, kNoScale, [&](const Dictionary& key, float* v) {
                if (v38_) {
                    if (!numbers(reader_.log(), key, {{"rotateMix", 1.0f}, {"translateMix", 1.0f}}, v, w)) return false;
                    // The single translate mix of 3.8 drives both axes.
                    v[2] = v[1];
                    return true;
                }
                if (!numbers(reader_.log(), key, {{"mixRotate", 1.0f}, {"mixX", 1.0f}}, v, w)) return false;
                // A missing mixY follows the mixX read just before.
                return numbers(reader_.log(), key, {{"mixY", v[1]}}, v + 2, w);
            }, w);
        } else {
            reader_.log().problem("%s: not a path timeline; skipped", w.c_str());
            continue;
        }
        if (ok) reader_.animation().pathTimelines.push_back(std::move(t));
    }
}

void ConstraintTimelineJsonReader::readPhysics(const std::string& name, const Dictionary& timelines) {
    // An empty name keys every constraint whose value is global.
    const int constraint = name.empty() ? -1 : constraintNamed(ConstraintKind::Physics, name, "physics");
    // For an empty name -1 is the wanted value, while for a given name it means the lookup failed,
    // so the name has to be tested as well.
    if (!name.empty() && constraint < 0) return;
    for (const auto& [timeline, value] : timelines.entries) {
        const std::string w = what("physics", name, timeline);
        Ref<Array> keys = value.asArray();
        if (!keys) {
            reader_.log().problem("%s: not a list of keys; skipped", w.c_str());
            continue;
        }
        // Reset keys carry a time and no value, so they bypass readKeys. keyTime is given the
        // times accepted so far along with the new key.
        if (timeline == "reset") {
            Animation::PhysicsResetTimeline t;
            t.constraint = constraint;
            for (const Value& item : keys->items) {
                Ref<Dictionary> key = item.asDictionary();
                float time = 0;
                if (key && reader_.keyTime(*key, t.times, w, time)) t.times.push_back(time);
            }
            // When no key was usable, no timeline is added.
            if (!t.times.empty()) reader_.animation().physicsResetTimelines.push_back(std::move(t));
            continue;
        }
        const PhysicsKind* kind = nullptr;
        for (const PhysicsKind& k : kPhysicsTimelines) {
            // The names in the table differ from each other, so at most one entry matches and the
            // loop can run to its end.
            if (timeline == k.name) kind = &k;
        }
        if (!kind) {
            reader_.log().problem("%s: not a physics timeline; skipped", w.c_str());
            continue;
        }
        Animation::PhysicsTimeline t;
        t.constraint = constraint;
        t.property = kind->property;
        t.keys = Keyframes(1);
        // Physics values are stored as written; the loading scale is not applied to them.
        const bool ok = reader_.readKeys(*keys, t.keys, kNoScale, [&](const Dictionary& key, float* v) {
            return numbers(reader_.log(), key, {{"value", 0.0f}}, v, w);
        }, w);
        if (ok) reader_.animation().physicsTimelines.push_back(std::move(t));
    }
}

} // namespace engine
