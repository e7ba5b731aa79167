/*
 * Implements the parts of the 3.8 format that need more than a field name: inherit modes, curves,
 * slot colours and deform keys. Inherit names are matched after lowering their case, and a curve
 * becomes one unit-square shape for the whole key. Colour and deform keys are not decoded here;
 * they are located and handed back to the AnimationJsonReader that is passed in. The class keeps
 * no state, and its deform walk is static so that SkeletonJson4 can use it for 4.0 files.
 */
#include "engine/skeleton/reading/SkeletonJson38.h"

#include "engine/skeleton/reading/AnimationJsonReader.h"
#include "engine/skeleton/reading/JsonFields.h"
#include "engine/skeleton/model/Keyframes.h"
#include "engine/skeleton/model/SkeletonLoadLog.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold for bytes beyond ASCII.
std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

std::optional<Inherit> SkeletonJson38::inheritMode(const std::string& name) const {
    // The comparisons below are all lower case, so "noScale" and "NoScale" name the same mode.
    const std::string n = lowered(name);
    if (n == "normal") return Inherit::Normal;
    if (n == "onlytranslation") return Inherit::OnlyTranslation;
    if (n == "norotationorreflection") return Inherit::NoRotationOrReflection;
    if (n == "noscale") return Inherit::NoScale;
    if (n == "noscaleorreflection") return Inherit::NoScaleOrReflection;
    return std::nullopt;
}

void SkeletonJson38::readCurve(const Dictionary& key, Keyframes& keys, int frame, std::span<const float>, bool,
                               AnimationJsonReader& reader) const {
    // The unit square does not care about the loading scale or what the
    // channels count: y is the fraction of the change.
    const Value* curve = key.find("curve");
    // Without a curve the key keeps the shape Keyframes already gave it.
    if (!curve) return;
    if (curve->isString()) {
        if (curve->asString() == "stepped") {
            keys.setStepped(frame);
        } else {
            reader.log().problem("animation '%s': an unknown curve '%s'; linear", reader.animationName().c_str(),
                                 curve->asString().c_str());
        }
        return;
    }
    // These defaults put the control points on the corners (0,0) and (1,1), which is a straight
    // line.
    float c[4] = {0, 0, 1, 1};
    bool ok = true;
    // In this form "curve" is itself the first number and the others are separate fields that may
    // be missing. A curve of 0.25 with a c3 of 0.75 gives the points (0.25, 0) and (0.75, 1).
    if (curve->isNumber()) {
        const auto cx1 = JsonFields::number(*curve);
        const auto cy1 = JsonFields::number(key, "c2", 0);
        const auto cx2 = JsonFields::number(key, "c3", 1);
        const auto cy2 = JsonFields::number(key, "c4", 1);
        ok = cx1 && cy1 && cx2 && cy2;
        if (ok) c[0] = *cx1, c[1] = *cy1, c[2] = *cx2, c[3] = *cy2;
    } else if (Ref<Array> array = curve->asArray(); array && array->size() >= 4) {
        // The older array form, in the same unit square.
        for (int i = 0; i < 4 && ok; ++i) {
            const auto n = JsonFields::number(array->items[static_cast<std::size_t>(i)]);
            // The first unusable number ends the loop. Values already copied to c do no harm,
            // since c is not used once ok is false.
            ok = n.has_value();
            if (ok) c[i] = *n;
        }
    } else {
        ok = false;
    }
    if (!ok) {
        reader.log().problem("animation '%s': a curve that cannot be read; linear", reader.animationName().c_str());
        return;
    }
    keys.setUnitBezier(frame, c[0], c[1], c[2], c[3]);
}

bool SkeletonJson38::readColorTimeline(const std::string& name, const Array& keys, int slot,
                                       AnimationJsonReader& reader) const {
    if (name == "color") {
        reader.addColorTimeline(slot, ColorChannels::Rgba, keys, "color");
        return true;
    }
    // Two-colour keys keep their light colour under "light", so that field name is passed instead
    // of "color".
    if (name == "twoColor") {
        reader.addColorTimeline(slot, ColorChannels::Rgba2, keys, "light");
        return true;
    }
    return false;
}

void SkeletonJson38::readDeforms(const Dictionary& animation, AnimationJsonReader& reader) const {
    if (Ref<Dictionary> deform = JsonFields::object(animation, "deform")) readDeformMap(*deform, reader);
}

void SkeletonJson38::readDeformMap(const Dictionary& deform, AnimationJsonReader& reader) {
    for (const auto& [skin, slots] : deform.entries) {
        // Skins and slots that do not hold an object are passed over silently; a log line appears
        // when an attachment's keys are not a list.
        Ref<Dictionary> slotMap = slots.asDictionary();
        if (!slotMap) continue;
        for (const auto& [slot, attachments] : slotMap->entries) {
            Ref<Dictionary> attachmentMap = attachments.asDictionary();
            if (!attachmentMap) continue;
            for (const auto& [attachment, keys] : attachmentMap->entries) {
                if (Ref<Array> array = keys.asArray()) {
                    reader.readDeformTimeline(skin, slot, attachment, *array);
                } else {
                    reader.log().problem("animation '%s': deform of '%s' is not a list of keys; skipped",
                                         reader.animationName().c_str(), attachment.c_str());
                }
            }
        }
    }
}

} // namespace engine
