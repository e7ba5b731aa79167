/*
 * Implements the curve, colour, inherit and deform rules of versions 4.0 to 4.2, with the minor
 * version choosing where deform keys are found. Curves are read per channel as absolute control
 * points and written into Keyframes, scaled for lengths or shifted for deform keys. Colour, deform
 * and sequence keys are located here and passed back to the AnimationJsonReader, which decodes
 * them.
 */
#include "engine/skeleton/reading/SkeletonJson4.h"

#include "engine/skeleton/reading/AnimationJsonReader.h"
#include "engine/skeleton/reading/JsonFields.h"
#include "engine/skeleton/model/Keyframes.h"
#include "engine/skeleton/reading/SkeletonJson38.h"
#include "engine/skeleton/model/SkeletonLoadLog.h"

#include <algorithm>

namespace engine {

// The names must match exactly, case included, unlike in SkeletonJson38.
std::optional<Inherit> SkeletonJson4::inheritMode(const std::string& name) const {
    if (name == "normal") return Inherit::Normal;
    if (name == "onlyTranslation") return Inherit::OnlyTranslation;
    if (name == "noRotationOrReflection") return Inherit::NoRotationOrReflection;
    if (name == "noScale") return Inherit::NoScale;
    if (name == "noScaleOrReflection") return Inherit::NoScaleOrReflection;
    return std::nullopt;
}

void SkeletonJson4::readCurve(const Dictionary& key, Keyframes& keys, int frame, std::span<const float> valueScales,
                              bool percent, AnimationJsonReader& reader) const {
    const Value* curve = key.find("curve");
    if (!curve) return;
    if (curve->isString() && curve->asString() == "stepped") {
        keys.setStepped(frame);
        return;
    }
    Ref<Array> array = curve->asArray();
    const int channels = keys.getChannels();
    // Each channel takes four numbers, x and y of two control points, so a six-channel transform
    // key needs 24. Further numbers are ignored. A string other than "stepped" ends up here too,
    // as it is not an array.
    if (!array || array->size() < static_cast<std::size_t>(channels) * 4) {
        reader.log().problem("animation '%s': a curve with fewer than %d numbers; linear",
                             reader.animationName().c_str(), channels * 4);
        return;
    }
    for (int c = 0; c < channels; ++c) {
        float p[4];
        for (int i = 0; i < 4; ++i) {
            // The channels follow one another in the list: channel 0 uses numbers 0 to 3, channel
            // 1 numbers 4 to 7.
            const auto n = JsonFields::number(array->items[static_cast<std::size_t>(c * 4 + i)]);
            if (!n) {
                reader.log().problem("animation '%s': a curve with a value that is not a number; linear",
                                     reader.animationName().c_str());
                return;
            }
            p[i] = *n;
        }
        // A list shorter than the channel count repeats its last factor, and an empty one means 1.
        const float valueScale = valueScales.empty() ? 1.0f : valueScales[std::min<std::size_t>(c, valueScales.size() - 1)];
        if (percent) {
            // The channel counts keys: the way from this key to the next is 0 to 1 beyond its index.
            const float base = keys.getValue(frame, c);
            // The base is the frame's stored value, so that value must be set before its curve is
            // read. For a key whose value is 3, the fractions 0.25 and 1 become 3.25 and 4.
            // valueScales plays no part here.
            keys.setBezier(frame, c, p[0], base + p[1], p[2], base + p[3]);
        } else {
            // The y values are in the channel's unit and take its scale; the x values stay as
            // written.
            keys.setBezier(frame, c, p[0], p[1] * valueScale, p[2], p[3] * valueScale);
        }
    }
}

bool SkeletonJson4::readColorTimeline(const std::string& name, const Array& keys, int slot,
                                      AnimationJsonReader& reader) const {
    if (name == "rgba") {
        reader.addColorTimeline(slot, ColorChannels::Rgba, keys, "color");
    } else if (name == "rgb") {
        reader.addColorTimeline(slot, ColorChannels::Rgb, keys, "color");
    } else if (name == "alpha") {
        // An alpha key is a single number under "value", where the others hold a hex colour.
        reader.addColorTimeline(slot, ColorChannels::Alpha, keys, "value");
    } else if (name == "rgba2") {
        reader.addColorTimeline(slot, ColorChannels::Rgba2, keys, "light");
    } else if (name == "rgb2") {
        reader.addColorTimeline(slot, ColorChannels::Rgb2, keys, "light");
    } else {
        return false;
    }
    return true;
}

void SkeletonJson4::readDeforms(const Dictionary& animation, AnimationJsonReader& reader) const {
    // 4.0 still has the deform map of 3.8, so that walk is shared.
    if (minor_ < 1) {
        if (Ref<Dictionary> deform = JsonFields::object(animation, "deform")) {
            SkeletonJson38::readDeformMap(*deform, reader);
        }
        return;
    }
    Ref<Dictionary> skins = JsonFields::object(animation, "attachments");
    if (!skins) return;
    for (const auto& [skin, slots] : skins->entries) {
        Ref<Dictionary> slotMap = slots.asDictionary();
        if (!slotMap) continue;
        for (const auto& [slot, attachments] : slotMap->entries) {
            Ref<Dictionary> attachmentMap = attachments.asDictionary();
            if (!attachmentMap) continue;
            for (const auto& [attachment, timelines] : attachmentMap->entries) {
                Ref<Dictionary> timelineMap = timelines.asDictionary();
                if (!timelineMap) continue;
                if (Ref<Array> deform = JsonFields::array(*timelineMap, "deform")) {
                    reader.readDeformTimeline(skin, slot, attachment, *deform);
                }
                // Deform and sequence are checked independently, as one attachment may have both.
                if (Ref<Array> sequence = JsonFields::array(*timelineMap, "sequence")) {
                    reader.readSequenceTimeline(skin, slot, attachment, *sequence);
                }
            }
        }
    }
}

} // namespace engine
