/*
 * Turns the JSON of one animation into an Animation whose timelines refer to bones, slots, skins,
 * attachments and events already present in data_. read() points animation_ at the object being
 * built, the section readers append to it, and the duration is taken from the finished timelines
 * at the end. Keys with interpolated values go through readKeys, which also has the dialect read
 * their curves; keys that switch at a moment go through keyTime and are kept in parallel vectors.
 * In both cases a timeline is stored only if at least one of its keys was usable, and the duration
 * step depends on that.
 */
#include "engine/skeleton/reading/AnimationJsonReader.h"

#include "engine/skeleton/reading/ConstraintTimelineJsonReader.h"
#include "engine/skeleton/reading/JsonFields.h"
#include "engine/skeleton/model/MeshAttachment.h"
#include "engine/skeleton/model/RegionAttachment.h"
#include "engine/skeleton/model/SkeletonData.h"
#include "engine/skeleton/reading/SkeletonJsonDialect.h"
#include "engine/skeleton/model/SkeletonLoadLog.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One row of the table that readBoneTimeline searches by name. The channel count sets both the
// width of the Keyframes and the fields read from a key, and defaultValue is the fallback for a
// field: a scale key with only x gets 1 for y, a translate key gets 0. "rotate" has no row because
// its field name and its handling of turns come from the dialect.
struct BoneTimelineKind {
    const char* name;
    BoneProperty property;
    int channels;
    float defaultValue;
    bool scaled; // a length: the loading scale applies
};

// The 4.x one-axis forms are keyed with "value"; the others with x and y.
constexpr BoneTimelineKind kBoneTimelines[] = {
    {"translate", BoneProperty::Translate, 2, 0, true},   {"translatex", BoneProperty::TranslateX, 1, 0, true},
    {"translatey", BoneProperty::TranslateY, 1, 0, true}, {"scale", BoneProperty::Scale, 2, 1, false},
    {"scalex", BoneProperty::ScaleX, 1, 1, false},        {"scaley", BoneProperty::ScaleY, 1, 1, false},
    {"shear", BoneProperty::Shear, 2, 0, false},          {"shearx", BoneProperty::ShearX, 1, 0, false},
    {"sheary", BoneProperty::ShearY, 1, 0, false},
};

// Curve scale for timelines whose keyframe values carry no loading scale: angles, colours, and the
// indexes that deform keys store.
constexpr float kNoScale[] = {1.0f};

// The result means something only when known comes back true; for an unknown name Hold is just a
// filler. The match is exact, so "pingPong" is unknown while "pingpong" is not.
SequenceMode sequenceMode(const std::string& name, bool& known) {
    known = true;
    if (name == "hold") return SequenceMode::Hold;
    if (name == "once") return SequenceMode::Once;
    if (name == "loop") return SequenceMode::Loop;
    if (name == "pingpong") return SequenceMode::PingPong;
    if (name == "onceReverse") return SequenceMode::OnceReverse;
    if (name == "loopReverse") return SequenceMode::LoopReverse;
    if (name == "pingpongReverse") return SequenceMode::PingPongReverse;
    known = false;
    return SequenceMode::Hold;
}

} // namespace

// animation_ is set only while this runs, and the steps the dialect calls back into reach the
// animation through it, so they must not be called outside read(). Sections that are absent are
// passed over without a log entry.
Animation AnimationJsonReader::read(const std::string& name, const Dictionary& json) {
    Animation animation;
    animation.name = name;
    animation_ = &animation;
    // The reader can be used for one animation after another; a value left from the last one would
    // lengthen this one.
    skippedDuration_ = 0;
    if (Ref<Dictionary> bones = JsonFields::object(json, "bones")) readBoneTimelines(*bones);
    if (Ref<Dictionary> slots = JsonFields::object(json, "slots")) readSlotTimelines(*slots);
    dialect_.readDeforms(json, *this);
    // Both spellings of the field are accepted; the lower-case one is tried only if the first
    // gives no list.
    Ref<Array> drawOrder = JsonFields::array(json, "drawOrder");
    if (!drawOrder) drawOrder = JsonFields::array(json, "draworder");
    if (drawOrder) readDrawOrder(*drawOrder);
    if (Ref<Array> events = JsonFields::array(json, "events")) readEvents(*events);
    // Constraint timelines count towards the duration too, so they have to be read before it is
    // computed.
    ConstraintTimelineJsonReader(*this, dialect_.isVersion38()).read(json);
    // Needs every section to be read already and animation_ still set, since it goes through that
    // pointer.
    animation.duration = computeDuration();
    // The pointer names a local of this call and must not be kept beyond it.
    animation_ = nullptr;
    return animation;
}

// --- keys

bool AnimationJsonReader::readKeys(const Array& json, Keyframes& keys, std::span<const float> curveScales,
                                   const KeyValues& values, const std::string& what, bool percent) {
    Ref<Dictionary> previous; // the last key taken: its curve leads to the next one taken
    // One buffer serves all keys and is not cleared between them, so a values callback that
    // returns true must have written every channel; otherwise the value of an earlier key would
    // show through.
    std::vector<float> v(static_cast<std::size_t>(keys.getChannels()), 0.0f);
    for (const Value& item : json.items) {
        Ref<Dictionary> key = item.asDictionary();
        if (!key) {
            log_.problem("%s: a key that is not an object; key skipped", what.c_str());
            continue;
        }
        // A key without a time counts as being at 0; a time of the wrong type or below 0 drops the
        // key.
        const auto time = JsonFields::number(*key, "time", 0);
        if (!time || *time < 0) {
            log_.problem("%s: a key without a usable time; key skipped", what.c_str());
            continue;
        }
        // Only a strictly earlier time is refused; two keys may share one. Keys at 0, 0.5, 0.3 and
        // 0.8 keep 0, 0.5 and 0.8, because the comparison is with the last key taken and not with
        // the last one seen.
        if (keys.getFrameCount() > 0 && *time < keys.getLastTime()) {
            log_.problem("%s: a key at %g s comes after one at %g s; key skipped", what.c_str(), *time,
                         keys.getLastTime());
            continue;
        }
        // The callback has logged the reason itself. Neither keys nor previous has changed yet, so
        // the key leaves no trace.
        if (!values(*key, v.data())) continue;
        keys.addFrame(*time, v);
        // A curve stands in the key that starts it but needs the values at both ends, so it is
        // read once the following key is in. After the third frame is added the count is 3, and
        // the curve of previous belongs to frame 1. If a key between two good ones was skipped,
        // the curve of the first leads straight to the second. The last key's own curve is not
        // read.
        if (previous) dialect_.readCurve(*previous, keys, keys.getFrameCount() - 2, curveScales, percent, *this);
        previous = key;
    }
    // On false the callers drop the timeline, so one without frames does not reach
    // computeDuration, which asks for its last time.
    return keys.getFrameCount() > 0;
}

// Makes the same time checks as readKeys, for timelines that keep their times in a plain vector.
// The caller appends the time itself, and only after the rest of the key has proved usable, so a
// rejected key does not move the limit for the next. time is written only on success.
bool AnimationJsonReader::keyTime(const Dictionary& key, const std::vector<float>& times, const std::string& what,
                                  float& time) {
    const auto t = JsonFields::number(key, "time", 0);
    if (!t || *t < 0) {
        log_.problem("%s: a key without a usable time; key skipped", what.c_str());
        return false;
    }
    if (!times.empty() && *t < times.back()) {
        log_.problem("%s: a key at %g s comes after one at %g s; key skipped", what.c_str(), *t, times.back());
        return false;
    }
    time = *t;
    return true;
}

// out is written only once the whole colour has been accepted, so a failed call leaves it as it
// was.
bool AnimationJsonReader::readHex(const Dictionary& key, const char* field, bool withAlpha, float* out,
                                  const std::string& what) {
    const std::string* text = JsonFields::string(key, field);
    const auto color = text ? SkeletonColor::fromHex(*text) : std::nullopt;
    // Without a string in the field text is null and color is empty, and the || stops before
    // text->size(). The length is tested as well as the parse so that a 6-digit colour is refused
    // where alpha is wanted, and an 8-digit one where it is not.
    if (!color || (withAlpha ? text->size() != 8 : text->size() != 6)) {
        log_.problem("%s: a key whose '%s' is not a %s colour; key skipped", what.c_str(), field,
                     withAlpha ? "RRGGBBAA" : "RRGGBB");
        return false;
    }
    out[0] = color->r;
    out[1] = color->g;
    out[2] = color->b;
    if (withAlpha) out[3] = color->a;
    return true;
}

// Reads one colour timeline in the layout that channels selects. field names the light colour or
// the alpha value, while a dark colour is read from "dark".
void AnimationJsonReader::addColorTimeline(int slot, ColorChannels channels, const Array& keys, const char* field) {
    // Indexed by the enum's value, so the order here must follow that of ColorChannels. Each count
    // is also the size of the buffer the callback below writes into; a count too small would let
    // it write past the end.
    const int counts[] = {4, 3, 1, 7, 6}; // by ColorChannels
    Animation::ColorTimeline t{slot, channels, Keyframes(counts[static_cast<int>(channels)])};
    const std::string what = "animation '" + animation_->name + "', slot '" +
                             data_.slots[static_cast<std::size_t>(slot)].name + "' colour";
    const bool ok = readKeys(keys, t.keys, kNoScale, [&](const Dictionary& key, float* v) {
        switch (channels) {
        case ColorChannels::Alpha: {
            const auto a = JsonFields::number(key, field, 1);
            if (!a) log_.problem("%s: a key whose '%s' is not a number; key skipped", what.c_str(), field);
            if (a) v[0] = *a;
            return a.has_value();
        }
        // The light colour comes first and the dark RGB follows it: from channel 4 after RGBA,
        // from channel 3 after RGB. If either half is bad the whole key is skipped.
        case ColorChannels::Rgba2: return readHex(key, field, true, v, what) && readHex(key, "dark", false, v + 4, what);
        case ColorChannels::Rgb2: return readHex(key, field, false, v, what) && readHex(key, "dark", false, v + 3, what);
        default: return readHex(key, field, channels == ColorChannels::Rgba, v, what);
        }
    }, what);
    if (ok) animation_->colorTimelines.push_back(std::move(t));
}

// Walks lists and objects to any depth and raises skippedDuration_ to the largest "time" found.
// Keys at 0.5 and 2 inside a nested list make it at least 2. It starts from 0 and only grows, so a
// negative time has no effect, and a time that is not a number is ignored while the object's other
// fields are still searched.
void AnimationJsonReader::skipTimelines(const Value& json) {
    if (Ref<Array> array = json.asArray()) {
        for (const Value& item : array->items) skipTimelines(item);
    } else if (Ref<Dictionary> dict = json.asDictionary()) {
        if (const auto t = JsonFields::number(*dict, "time", 0)) skippedDuration_ = std::max(skippedDuration_, *t);
        for (const auto& [key, item] : dict->entries) {
            if (item.asArray() || item.asDictionary()) skipTimelines(item);
        }
    }
}

// --- bones

void AnimationJsonReader::readBoneTimelines(const Dictionary& bones) {
    for (const auto& [boneName, value] : bones.entries) {
        // The index is used from here on to address data_.bones, so an unknown name has to be
        // turned away before any timeline is read.
        const int bone = data_.findBone(boneName);
        Ref<Dictionary> timelines = value.asDictionary();
        if (bone < 0 || !timelines) {
            log_.problem("animation '%s': timelines of %s bone '%s'; skipped", animation_->name.c_str(),
                         bone < 0 ? "an unknown" : "a malformed", boneName.c_str());
            continue;
        }
        for (const auto& [name, keys] : timelines->entries) {
            Ref<Array> array = keys.asArray();
            if (!array) {
                log_.problem("animation '%s', bone '%s': '%s' is not a list of keys; skipped", animation_->name.c_str(),
                             boneName.c_str(), name.c_str());
                continue;
            }
            // Inherit keys hold a mode and no number to interpolate, so they take the keyTime path
            // instead of the Keyframes one.
            if (name == "inherit") {
                readInheritTimeline(bone, *array);
            } else {
                readBoneTimeline(bone, name, *array);
            }
        }
    }
}

// Handles "rotate" on its own and looks up the other names in kBoneTimelines. bone must be a valid
// index, as readBoneTimelines makes sure.
void AnimationJsonReader::readBoneTimeline(int bone, const std::string& name, const Array& keys) {
    const std::string what =
        "animation '" + animation_->name + "', bone '" + data_.bones[static_cast<std::size_t>(bone)].name + "' " + name;
    const float scale = data_.scale;
    if (name == "rotate") {
        Animation::BoneTimeline t{bone, BoneProperty::Rotate, Keyframes(1)};
        // The short way round: each key is moved by whole turns to lie
        // within half a turn of the key before it.
        const bool shortWay = dialect_.rotatesShortWay();
        // The first key taken has nothing to be measured against and keeps its angle as written,
        // whole turns included.
        bool first = true;
        float previousRaw = 0, previous = 0;
        const bool ok = readKeys(keys, t.keys, kNoScale, [&](const Dictionary& key, float* v) {
            const auto raw = JsonFields::number(key, dialect_.rotateValueKey(), 0);
            if (!raw) {
                log_.problem("%s: a key whose angle is not a number; key skipped", what.c_str());
                return false;
            }
            // With keys at 350 and then 10 the difference is -340, whose remainder by 360 is 20,
            // so the second is stored as 370 and the bone turns 20 degrees forward instead of 340
            // back. A following 350 gives remainder -20 and is stored as 350. Steps of exactly 180
            // or -180 stay as they are.
            v[0] = shortWay && !first ? previous + std::remainder(*raw - previousRaw, 360.0f) : *raw;
            // Updated only for a key that is taken, since readKeys checks the time before calling
            // this and a bad angle has returned above. The key after a skipped one is therefore
            // measured from the last good one.
            previousRaw = *raw;
            previous = v[0];
            first = false;
            return true;
        }, what);
        if (ok) animation_->boneTimelines.push_back(std::move(t));
        return;
    }
    for (const BoneTimelineKind& kind : kBoneTimelines) {
        if (name != kind.name) continue;
        Animation::BoneTimeline t{bone, kind.property, Keyframes(kind.channels)};
        // The same factor goes onto the key values and, through readKeys, to the reader of the
        // curves, which are written in the same units. At a loading scale of 0.5 an x of 100
        // becomes 50, and its curve has to shrink with it.
        const float factor = kind.scaled ? scale : 1.0f;
        const float factors[] = {factor};
        const bool ok = readKeys(keys, t.keys, factors, [&](const Dictionary& key, float* v) {
            const char* fields[2] = {"x", "y"};
            if (kind.channels == 1) fields[0] = "value";
            for (int c = 0; c < kind.channels; ++c) {
                const auto n = JsonFields::number(key, fields[c], kind.defaultValue);
                // One bad field drops the whole key, so v may be half written here; readKeys does
                // not use it after false.
                if (!n) {
                    log_.problem("%s: a key whose '%s' is not a number; key skipped", what.c_str(), fields[c]);
                    return false;
                }
                v[c] = *n * factor;
            }
            return true;
        }, what);
        if (ok) animation_->boneTimelines.push_back(std::move(t));
        // Names in the table are unique, so the search ends at the first match whether or not any
        // key was usable. The message below is reached only when no row has the name.
        return;
    }
    log_.problem("%s: not a bone timeline; skipped", what.c_str());
}

// Fills times and modes side by side: entry i of one belongs to entry i of the other, so both are
// appended together once time and mode have been accepted.
void AnimationJsonReader::readInheritTimeline(int bone, const Array& keys) {
    const std::string what =
        "animation '" + animation_->name + "', bone '" + data_.bones[static_cast<std::size_t>(bone)].name + "' inherit";
    Animation::InheritTimeline t;
    t.bone = bone;
    for (const Value& item : keys.items) {
        Ref<Dictionary> key = item.asDictionary();
        float time = 0;
        if (!key || !keyTime(*key, t.times, what, time)) continue;
        const std::string* name = JsonFields::string(*key, "inherit");
        // A key without a mode name means Normal; a name the dialect does not know gives an empty
        // result and drops the key.
        const auto mode = name ? dialect_.inheritMode(*name) : std::optional<Inherit>(Inherit::Normal);
        if (!mode) {
            log_.problem("%s: an unknown mode; key skipped", what.c_str());
            continue;
        }
        t.times.push_back(time);
        t.modes.push_back(*mode);
    }
    // An empty timeline must not be stored, because computeDuration calls back() on its times
    // without a test.
    if (!t.times.empty()) animation_->inheritTimelines.push_back(std::move(t));
}

// --- slots

void AnimationJsonReader::readSlotTimelines(const Dictionary& slots) {
    for (const auto& [slotName, value] : slots.entries) {
        const int slot = data_.findSlot(slotName);
        Ref<Dictionary> timelines = value.asDictionary();
        if (slot < 0 || !timelines) {
            log_.problem("animation '%s': timelines of %s slot '%s'; skipped", animation_->name.c_str(),
                         slot < 0 ? "an unknown" : "a malformed", slotName.c_str());
            continue;
        }
        // Attachment timelines are handled here whatever the version. Any other name is offered to
        // the dialect as a colour timeline, and false from it means that the name does not belong
        // to this version.
        for (const auto& [name, keys] : timelines->entries) {
            Ref<Array> array = keys.asArray();
            if (!array) {
                log_.problem("animation '%s', slot '%s': '%s' is not a list of keys; skipped", animation_->name.c_str(),
                             slotName.c_str(), name.c_str());
            } else if (name == "attachment") {
                readAttachmentTimeline(slot, *array);
            } else if (!dialect_.readColorTimeline(name, *array, slot, *this)) {
                log_.problem("animation '%s', slot '%s': '%s' is not a slot timeline of version %s; skipped",
                             animation_->name.c_str(), slotName.c_str(), name.c_str(), data_.version.c_str());
            }
        }
    }
}

// Keeps the key's names and also resolves each of them for every skin in advance, so that applying
// a key takes an index and no search by name.
void AnimationJsonReader::readAttachmentTimeline(int slot, const Array& keys) {
    const std::string what = "animation '" + animation_->name + "', slot '" +
                             data_.slots[static_cast<std::size_t>(slot)].name + "' attachment";
    Animation::AttachmentTimeline t;
    t.slot = slot;
    for (const Value& item : keys.items) {
        Ref<Dictionary> key = item.asDictionary();
        float time = 0;
        if (!key || !keyTime(*key, t.times, what, time)) continue;
        const std::string* name = JsonFields::string(*key, "name");
        // Looked up when the key applies, in the skin shown then: here only
        // a name that no skin has for the slot is damage.
        const bool known = !name || std::any_of(data_.skins.begin(), data_.skins.end(),
                                                [&](const Skin& skin) { return skin.find(slot, *name) != nullptr; });
        // A key without a name is valid: it is not checked against the skins and is stored with an
        // empty name.
        if (!known) {
            log_.problem("%s: no attachment '%s' in the skin; key skipped", what.c_str(), name->c_str());
            continue;
        }
        t.times.push_back(time);
        t.names.push_back(name ? *name : std::string());
    }
    // One row for each skin and one more for "no skin": row 0 is for skin -1 and row s + 1 for
    // skin s, so two skins make three rows. Within a row entry i belongs to key i. The rows hold
    // what the skins contain now, so all skins, linked meshes included, must be complete before
    // animations are read.
    t.bySkin.resize(data_.skins.size() + 1);
    for (int skin = -1; skin < static_cast<int>(data_.skins.size()); ++skin) {
        for (const std::string& name : t.names) {
            t.bySkin[static_cast<std::size_t>(skin + 1)].push_back(data_.findAttachment(skin, slot, name));
        }
    }
    if (!t.times.empty()) animation_->attachmentTimelines.push_back(std::move(t));
}

void AnimationJsonReader::readDeformTimeline(const std::string& skinName, const std::string& slotName,
                                             const std::string& attachmentName, const Array& keys) {
    const std::string what = "animation '" + animation_->name + "', deform of '" + attachmentName + "' in slot '" +
                             slotName + "' of skin '" + skinName + "'";
    int slot = -1;
    // slot is set by this call, and a failure has already been logged there.
    const Attachment* attachment = keyedAttachment(skinName, slotName, attachmentName, what, slot);
    if (!attachment) return;
    // Must come before the cast below, which is valid only for kinds that are VertexAttachments.
    if (!hasVertices(attachment->kind)) {
        log_.problem("%s: no such mesh; skipped", what.c_str());
        return;
    }
    const auto* keyed = static_cast<const VertexAttachment*>(attachment);
    // The most offset values a key may address; a key can list just a part of them, beginning at
    // its "offset".
    const auto length = static_cast<std::size_t>(keyed->getShape().deformLength());
    Animation::DeformTimeline t;
    t.slot = slot;
    t.attachment = keyed;
    // The keyframe value is only an index into t.offsets, so no length scale applies to it. The
    // last argument sets percent, which is handed on to the dialect's curve reader.
    const bool ok = readKeys(keys, t.keys, kNoScale, [&](const Dictionary& key, float* v) {
        // Stays without values if the key has no "vertices"; such a key is kept all the same.
        Animation::DeformKey offsets;
        if (Ref<Array> vertices = JsonFields::array(key, "vertices")) {
            const auto start = JsonFields::integer(key, "offset", 0);
            // The sign is tested before the cast, since a negative start would turn into a huge
            // unsigned number. With a length of 8, four values from offset 4 fit, while six from
            // there would reach 10 and drop the key.
            if (!start || *start < 0 || static_cast<std::size_t>(*start) + vertices->size() > length) {
                log_.problem("%s: a key with %zu values from %d does not fit %zu; key skipped", what.c_str(),
                             vertices->size(), start.value_or(-1), length);
                return false;
            }
            offsets.start = *start;
            for (const Value& item : vertices->items) {
                const auto n = JsonFields::number(item);
                if (!n) {
                    log_.problem("%s: a key with a value that is not a number; key skipped", what.c_str());
                    return false;
                }
                // The attachment's vertices were multiplied by the same scale when read, and
                // offsets have to be in the same units.
                offsets.values.push_back(*n * data_.scale);
            }
        }
        v[0] = static_cast<float>(t.offsets.size()); // the key's index: see DeformTimeline
        // readKeys adds a frame whenever this callback returns true, so appending only here keeps
        // offsets and frames one to one. The index in v[0] is taken before the append for the same
        // reason.
        t.offsets.push_back(std::move(offsets));
        return true;
    }, what, true);
    if (ok) animation_->deformTimelines.push_back(std::move(t));
}

// Looks only in the named skin, without falling back to another one. slot receives the lookup's
// result even if no attachment is found, so callers must test the returned pointer before using
// it.
const Attachment* AnimationJsonReader::keyedAttachment(const std::string& skinName, const std::string& slotName,
                                                       const std::string& attachmentName, const std::string& what,
                                                       int& slot) {
    const int skin = data_.findSkin(skinName);
    slot = data_.findSlot(slotName);
    const Attachment* attachment =
        skin >= 0 && slot >= 0 ? data_.skins[static_cast<std::size_t>(skin)].find(slot, attachmentName) : nullptr;
    if (!attachment) log_.problem("%s: no such attachment; skipped", what.c_str());
    return attachment;
}

// Accepts regions and meshes that were read with a sequence. The times, modes, indices and delays
// are parallel vectors, one entry each per key.
void AnimationJsonReader::readSequenceTimeline(const std::string& skinName, const std::string& slotName,
                                               const std::string& attachmentName, const Array& keys) {
    const std::string what = "animation '" + animation_->name + "', sequence of '" + attachmentName + "' in slot '" +
                             slotName + "' of skin '" + skinName + "'";
    int slot = -1;
    const Attachment* attachment = keyedAttachment(skinName, slotName, attachmentName, what, slot);
    if (!attachment) return;
    // Null for kinds that cannot have a sequence; for a region or mesh it points to an optional
    // that may still be empty. The test below has to check the pointer first and the optional
    // second.
    const std::optional<PictureSequence>* sequence = nullptr;
    if (attachment->kind == AttachmentKind::Region) sequence = &static_cast<const RegionAttachment*>(attachment)->getSequence();
    if (attachment->kind == AttachmentKind::Mesh) sequence = &static_cast<const MeshAttachment*>(attachment)->getSequence();
    if (!sequence || !*sequence) {
        log_.problem("%s: the attachment has no sequence; skipped", what.c_str());
        return;
    }
    Animation::SequenceTimeline t;
    t.slot = slot;
    t.attachment = attachment;
    t.count = (*sequence)->count;
    for (const Value& item : keys.items) {
        Ref<Dictionary> key = item.asDictionary();
        float time = 0;
        if (!key || !keyTime(*key, t.times, what, time)) continue;
        const std::string* modeName = JsonFields::string(*key, "mode");
        // Stays true when the key names no mode, in which case Hold is used.
        bool known = true;
        const SequenceMode mode = modeName ? sequenceMode(*modeName, known) : SequenceMode::Hold;
        const auto index = JsonFields::integer(*key, "index", 0);
        const auto delay = JsonFields::number(*key, "delay", 0);
        // Everything is checked before the first append, so the four vectors keep the same length.
        if (!known || !index || !delay || *index < 0 || *delay < 0) {
            log_.problem("%s: a key with an unknown mode or a bad index or delay; key skipped", what.c_str());
            continue;
        }
        t.times.push_back(time);
        t.modes.push_back(mode);
        t.indices.push_back(*index);
        t.delays.push_back(*delay);
    }
    if (!t.times.empty()) animation_->sequenceTimelines.push_back(std::move(t));
}

// --- draw order and events

void AnimationJsonReader::readDrawOrder(const Array& keys) {
    const std::string what = "animation '" + animation_->name + "' draw order";
    Animation::DrawOrderTimeline t;
    for (const Value& item : keys.items) {
        Ref<Dictionary> key = item.asDictionary();
        float time = 0;
        if (!key || !keyTime(*key, t.times, what, time)) continue;
        // Stays empty for a key without offsets. Such a key is stored too, because it brings the
        // setup order back after an earlier change.
        std::vector<int> order;
        if (!readDrawOrderKey(*key, order)) continue;
        t.times.push_back(time);
        t.orders.push_back(std::move(order));
    }
    if (!t.times.empty()) animation_->drawOrderTimelines.push_back(std::move(t));
}

// Fills order so that order[place] is the slot index drawn at that place. Take four slots and one
// entry that moves slot 1 by 2: slot 1 goes to place 3, slots 0, 2 and 3 are collected as
// unchanged, and the result is 0, 2, 3, 1. False drops the whole key.
bool AnimationJsonReader::readDrawOrderKey(const Dictionary& key, std::vector<int>& order) {
    Ref<Array> offsets = JsonFields::array(key, "offsets");
    if (!offsets) return true; // the setup order
    const int n = static_cast<int>(data_.slots.size());
    // -1 marks a place not yet taken, both for the collision test and for the filling at the end.
    order.assign(static_cast<std::size_t>(n), -1);
    std::vector<int> unchanged;
    int original = 0;
    // Each listed slot, in setup order, moves to its setup index plus its
    // offset; the others keep their order and fill the places left.
    for (const Value& item : offsets->items) {
        Ref<Dictionary> entry = item.asDictionary();
        const std::string* slotName = entry ? JsonFields::string(*entry, "slot") : nullptr;
        const int slot = slotName ? data_.findSlot(*slotName) : -1;
        const auto offset = entry ? JsonFields::integer(*entry, "offset", 0) : std::nullopt;
        if (slot < 0 || !offset) {
            log_.problem("animation '%s' draw order: an entry %s; entry skipped", animation_->name.c_str(),
                         slot < 0 ? "naming an unknown slot" : "with a bad offset");
            continue;
        }
        const long target = static_cast<long>(slot) + *offset;
        // slot < original means the entry is out of setup order or repeats a slot; the loop below
        // counts original upwards and would never meet it. The other tests refuse a place outside
        // the list and one that another slot already took.
        if (slot < original || target < 0 || target >= n || order[static_cast<std::size_t>(target)] != -1) {
            log_.problem("animation '%s' draw order: slot '%s' cannot move by %d; key skipped",
                         animation_->name.c_str(), slotName->c_str(), *offset);
            return false;
        }
        while (original != slot) unchanged.push_back(original++);
        // Stepping past the placed slot keeps it out of unchanged and makes a second entry for it
        // fail the test above.
        order[static_cast<std::size_t>(target)] = original++;
    }
    while (original < n) unchanged.push_back(original++);
    // Every slot is now either placed or in unchanged, so there are exactly as many free places as
    // slots left. Filling from the back while taking from the end keeps their setup order.
    for (int i = n - 1; i >= 0; --i) {
        if (order[static_cast<std::size_t>(i)] == -1) {
            order[static_cast<std::size_t>(i)] = unchanged.back();
            unchanged.pop_back();
        }
    }
    return true;
}

void AnimationJsonReader::readEvents(const Array& keys) {
    const std::string what = "animation '" + animation_->name + "' events";
    // Serves only the order check in keyTime; each stored event carries its own time.
    std::vector<float> times;
    for (const Value& item : keys.items) {
        Ref<Dictionary> key = item.asDictionary();
        float time = 0;
        if (!key || !keyTime(*key, times, what, time)) continue;
        const std::string* name = JsonFields::string(*key, "name");
        const int index = name ? data_.findEvent(*name) : -1;
        if (index < 0) {
            log_.problem("%s: an unknown event '%s'; key skipped", what.c_str(), name ? name->c_str() : "");
            continue;
        }
        const EventData& declared = data_.events[static_cast<std::size_t>(index)];
        // Values the key leaves out come from the event's declaration, so a key needs to state
        // only what differs. An int or float of the wrong type drops the key instead of using the
        // declared value.
        const auto intValue = JsonFields::integer(*key, "int", declared.intValue);
        const auto floatValue = JsonFields::number(*key, "float", declared.floatValue);
        const std::string* stringValue = JsonFields::string(*key, "string");
        if (!intValue || !floatValue) {
            log_.problem("%s: event '%s' has a value of the wrong type; key skipped", what.c_str(), name->c_str());
            continue;
        }
        times.push_back(time);
        animation_->events.push_back(Animation::EventKey{
            SkeletonEvent{declared.name, *intValue, *floatValue, stringValue ? *stringValue : declared.stringValue, time}});
    }
}

// Takes the latest of all last key times and of the skipped timelines. Keys are stored in rising
// time, so the last one is also the latest, and back() relies on no stored timeline being empty. A
// new kind of timeline needs its own line here, or its keys will not count.
float AnimationJsonReader::computeDuration() const {
    const Animation& a = *animation_;
    float d = skippedDuration_;
    for (const auto& t : a.boneTimelines) d = std::max(d, t.keys.getLastTime());
    for (const auto& t : a.colorTimelines) d = std::max(d, t.keys.getLastTime());
    for (const auto& t : a.deformTimelines) d = std::max(d, t.keys.getLastTime());
    for (const auto& t : a.inheritTimelines) d = std::max(d, t.times.back());
    for (const auto& t : a.attachmentTimelines) d = std::max(d, t.times.back());
    for (const auto& t : a.drawOrderTimelines) d = std::max(d, t.times.back());
    for (const auto& t : a.sequenceTimelines) d = std::max(d, t.times.back());
    for (const auto& t : a.ikTimelines) d = std::max(d, t.keys.getLastTime());
    for (const auto& t : a.transformTimelines) d = std::max(d, t.keys.getLastTime());
    for (const auto& t : a.pathTimelines) d = std::max(d, t.keys.getLastTime());
    for (const auto& t : a.physicsTimelines) d = std::max(d, t.keys.getLastTime());
    for (const auto& t : a.physicsResetTimelines) d = std::max(d, t.times.back());
    // The events form one list that may be empty, so unlike the timelines it has to be tested
    // first.
    if (!a.events.empty()) d = std::max(d, a.events.back().event.time);
    return d;
}

} // namespace engine
