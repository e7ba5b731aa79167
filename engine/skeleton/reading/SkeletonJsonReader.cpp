/*
 * Loads a skeleton file from JSON text into a SkeletonData. The static-style entry read checks the
 * scale, the JSON, the version and the size limits, picks a dialect, and then lets a reader
 * instance do the work in run. run fills one shared SkeletonData section by section, and its order
 * matters because later sections refer to earlier ones by name. Damage inside a section is logged
 * and costs that value or entry, while a failed early check, a skeleton without usable bones or a
 * failure in the skins gives a null result.
 */
#include "engine/skeleton/reading/SkeletonJsonReader.h"

#include "engine/services/JsonReader.h"
#include "engine/skeleton/reading/AnimationJsonReader.h"
#include "engine/skeleton/reading/AttachmentJsonReader.h"
#include "engine/skeleton/reading/ConstraintJsonReader.h"
#include "engine/skeleton/reading/JsonFields.h"
#include "engine/skeleton/reading/SkeletonJson38.h"
#include "engine/skeleton/reading/SkeletonJson4.h"
#include "engine/skeleton/model/SkeletonLoadLog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

namespace engine {

namespace {

// Loading scales outside this are damage; 1 is used instead.
constexpr float kMaxScale = 1000;
// A file with more than these is refused before it is read: no real
// skeleton comes near them, and a damaged or hostile one fails fast.
constexpr std::size_t kMostBones = 10000;
constexpr std::size_t kMostSlots = 10000;
// This limit is for the four sections together: 6000 ik and 5000 path constraints are refused,
// though neither list passes it alone.
constexpr std::size_t kMostConstraints = 10000;
constexpr std::size_t kMostVertices = 1000000;

constexpr const char* kConstraintSections[] = {"ik", "transform", "path", "physics"};

// A section that is missing or not a list counts as 0 here; the section's own reader decides later
// what that means.
std::size_t listSize(const Dictionary& root, const char* key) {
    Ref<Array> list = JsonFields::array(root, key);
    return list ? list->size() : 0;
}

// The vertices the attachments of every skin say they have: a mesh's uvs, the others' vertexCount.
std::size_t declaredVertices(const Dictionary& root) {
    std::size_t total = 0;
    Ref<Array> skins = JsonFields::array(root, "skins");
    if (!skins) return 0;
    for (const Value& skin : skins->items) {
        Ref<Dictionary> skinMap = skin.asDictionary();
        // The conditional guards the dereference: a skin that is not an object gives a null slots
        // map and is skipped.
        Ref<Dictionary> slots = skinMap ? JsonFields::object(*skinMap, "attachments") : nullptr;
        if (!slots) continue;
        for (const auto& [slot, entries] : slots->entries) {
            Ref<Dictionary> entryMap = entries.asDictionary();
            if (!entryMap) continue;
            for (const auto& [name, attachment] : entryMap->entries) {
                Ref<Dictionary> a = attachment.asDictionary();
                if (!a) continue;
                // The uvs hold two numbers per vertex, so a list of 8 counts as 4. A list of uvs
                // takes precedence over a vertexCount in the same attachment.
                if (Ref<Array> uvs = JsonFields::array(*a, "uvs")) {
                    total += uvs->size() / 2;
                } else if (const auto count = JsonFields::integer(*a, "vertexCount", 0); count && *count > 0) {
                    // Only a positive count gets this far. A negative one cast to size_t would
                    // turn into a huge number and refuse the file.
                    total += static_cast<std::size_t>(*count);
                }
            }
        }
    }
    return total;
}

// The first limit the file's sections pass, as a phrase; empty within them.
std::string pastLimits(const Dictionary& root) {
    // The text stays empty unless a limit is passed, and read takes an empty result to mean that
    // loading may go on.
    char text[128] = "";
    std::size_t constraints = 0;
    for (const char* section : kConstraintSections) constraints += listSize(root, section);
    // The checks run from cheap to costly: the walk through all attachments in declaredVertices
    // happens last, once the list sizes have been accepted.
    if (listSize(root, "bones") > kMostBones) {
        std::snprintf(text, sizeof text, "%zu bones, more than %zu", listSize(root, "bones"), kMostBones);
    } else if (listSize(root, "slots") > kMostSlots) {
        std::snprintf(text, sizeof text, "%zu slots, more than %zu", listSize(root, "slots"), kMostSlots);
    } else if (constraints > kMostConstraints) {
        std::snprintf(text, sizeof text, "%zu constraints, more than %zu", constraints, kMostConstraints);
    } else if (const std::size_t vertices = declaredVertices(root); vertices > kMostVertices) {
        std::snprintf(text, sizeof text, "%zu vertices, more than %zu", vertices, kMostVertices);
    }
    return text;
}

struct Version {
    int major = 0;
    int minor = 0;
};

// Reads the first two numbers and ignores what follows a second dot: "4.1.23" gives 4 and 1, and
// "3.8" is enough. "4" fails for lack of a minor number, and "4.1-beta" fails because neither a
// dot nor the end follows the 1.
std::optional<Version> parseVersion(std::string_view text) {
    Version v;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    auto [afterMajor, e1] = std::from_chars(p, end, v.major);
    // The end is tested before the character is looked at, since a string_view need not have a
    // terminator there.
    if (e1 != std::errc() || afterMajor == end || *afterMajor != '.') return std::nullopt;
    auto [afterMinor, e2] = std::from_chars(afterMajor + 1, end, v.minor);
    if (e2 != std::errc() || (afterMinor != end && *afterMinor != '.')) return std::nullopt;
    return v;
}

std::unique_ptr<SkeletonJsonDialect> dialectFor(Version v) {
    if (v.major == 3 && v.minor == 8) return std::make_unique<SkeletonJson38>();
    // std::from_chars accepts a minus sign, so "4.-1" parses and has to be turned away here.
    if (v.major == 4 && v.minor >= 0 && v.minor <= 2) return std::make_unique<SkeletonJson4>(v.minor);
    return nullptr;
}

} // namespace

Ref<SkeletonData> SkeletonJsonReader::read(std::string_view text, Ref<Atlas> atlas, float scale,
                                           const std::string& fileName) {
    SkeletonLoadLog log(fileName);
    // The finite test is needed for NaN, for which both comparisons are false and which would
    // otherwise pass as a usable scale.
    if (!std::isfinite(scale) || scale <= 0 || scale > kMaxScale) {
        log.problem("the loading scale %g is not usable; 1 is used", static_cast<double>(scale));
        scale = 1;
    }
    const std::optional<Value> json = parseJson(text);
    // Text that does not parse and JSON whose top level is not an object both end as a null root.
    Ref<Dictionary> root = json ? json->asDictionary() : nullptr;
    if (!root) {
        logWarning("skeleton", "%s: not a JSON object; not loaded", fileName.c_str());
        return nullptr;
    }
    Ref<Dictionary> skeleton = JsonFields::object(*root, "skeleton");
    const std::string* versionText = skeleton ? JsonFields::string(*skeleton, "spine") : nullptr;
    if (!versionText) {
        logWarning("skeleton", "%s: no version (skeleton.spine); not loaded", fileName.c_str());
        return nullptr;
    }
    // A version that does not parse and one without a dialect share the same refusal below.
    const auto version = parseVersion(*versionText);
    std::unique_ptr<SkeletonJsonDialect> dialect = version ? dialectFor(*version) : nullptr;
    if (!dialect) {
        logWarning("skeleton", "%s: version \"%s\" is not read (3.8 and 4.0 to 4.2 are); not loaded", fileName.c_str(),
                   versionText->c_str());
        return nullptr;
    }
    // The limits are checked before any skeleton data is created, so an oversized file costs
    // little beyond its parsing.
    if (const std::string past = pastLimits(*root); !past.empty()) {
        logWarning("skeleton", "%s: %s; not loaded", fileName.c_str(), past.c_str());
        return nullptr;
    }
    Ref<SkeletonData> data = make<SkeletonData>();
    data->version = *versionText;
    data->scale = scale;
    data->atlas = std::move(atlas);
    // The dialect and the log are locals declared before the reader, so they outlive it.
    SkeletonJsonReader reader(*dialect, log, std::move(data));
    Ref<SkeletonData> result = reader.run(*root);
    // The log is finished whether or not run succeeded, so the problems behind a refusal are
    // covered too.
    log.finish();
    if (!result) logWarning("skeleton", "%s: not loaded", fileName.c_str());
    return result;
}

// Slots look up their bones, constraints name bones and slots, and animations name constraints, so
// each section must be complete before the next is read. Bones and skins can refuse the whole
// skeleton; the other sections skip what they cannot use.
Ref<SkeletonData> SkeletonJsonReader::run(const Dictionary& root) {
    if (Ref<Dictionary> skeleton = JsonFields::object(root, "skeleton")) {
        const float s = data_->scale;
        data_->setupBounds = Rect(JsonFields::numberOr(log_, *skeleton, "x", 0, "skeleton") * s,
                                  JsonFields::numberOr(log_, *skeleton, "y", 0, "skeleton") * s,
                                  JsonFields::numberOr(log_, *skeleton, "width", 0, "skeleton") * s,
                                  JsonFields::numberOr(log_, *skeleton, "height", 0, "skeleton") * s);
        // The scale is applied to the default as well: a file without the field loaded at 0.5 gets
        // 50, not 100.
        data_->referenceScale = JsonFields::numberOr(log_, *skeleton, "referenceScale", 100, "skeleton") * s;
    }
    if (!readBones(root)) return nullptr;
    readSlots(root);
    ConstraintJsonReader(*data_, dialect_.isVersion38(), log_).read(root);
    if (!AttachmentJsonReader(*data_, dialect_, log_).readSkins(root)) return nullptr;
    readEvents(root);
    readAnimations(root);
    return data_;
}

// --- bones and slots

bool SkeletonJsonReader::readBones(const Dictionary& root) {
    Ref<Array> bones = JsonFields::array(root, "bones");
    if (!bones) {
        log_.problem("no list of bones");
        return false;
    }
    const float s = data_->scale;
    for (const Value& item : bones->items) {
        Ref<Dictionary> json = item.asDictionary();
        const std::string* name = json ? JsonFields::string(*json, "name") : nullptr;
        // The order of the tests matters: the name is checked for null before it is dereferenced,
        // and findBone sees only names that are not empty.
        if (!name || name->empty() || data_->findBone(*name) >= 0) {
            // The joined string is a temporary that lives until the end of this statement, so its
            // c_str stays valid during the log call.
            log_.problem("a bone %s; skipped", !name || name->empty() ? "without a name" : ("named '" + *name + "' again").c_str());
            continue;
        }
        const std::string owner = "bone '" + *name + "'";
        BoneData bone;
        bone.name = *name;
        // A missing or null parent is not an error; the bone keeps the default parent of BoneData.
        if (const Value* parent = json->find("parent"); parent && !parent->isNull()) {
            // findBone knows just the bones stored so far, so a stored parent always has a lower
            // index than its child. A bone naming itself or a later bone is skipped, and so are
            // the children of any skipped bone.
            bone.parent = parent->isString() ? data_->findBone(parent->asString()) : -1;
            if (bone.parent < 0) {
                log_.problem("%s: its parent is unknown or comes after it; bone skipped", owner.c_str());
                continue;
            }
        }
        // Length, x and y are lengths and take the loading scale. Rotation, scale and shear below
        // are stored as written.
        bone.length = JsonFields::numberOr(log_, *json, "length", 0, owner) * s;
        const auto skin = JsonFields::boolean(*json, "skin", false);
        if (!skin) log_.problem("%s: 'skin' is not true or false; false is used", owner.c_str());
        // An absent flag already came back as false; value_or covers the unusable one that was
        // just logged.
        bone.skinRequired = skin.value_or(false);
        BoneLocal& l = bone.setup;
        l.x = JsonFields::numberOr(log_, *json, "x", 0, owner) * s;
        l.y = JsonFields::numberOr(log_, *json, "y", 0, owner) * s;
        l.rotation = JsonFields::numberOr(log_, *json, "rotation", 0, owner);
        l.scaleX = JsonFields::numberOr(log_, *json, "scaleX", 1, owner);
        l.scaleY = JsonFields::numberOr(log_, *json, "scaleY", 1, owner);
        l.shearX = JsonFields::numberOr(log_, *json, "shearX", 0, owner);
        l.shearY = JsonFields::numberOr(log_, *json, "shearY", 0, owner);
        // The dialect supplies both the field to look in and the names it understands. A bone
        // without the field keeps the default of BoneLocal.
        if (const Value* mode = json->find(dialect_.inheritKey())) {
            const auto inherit = mode->isString() ? dialect_.inheritMode(mode->asString()) : std::nullopt;
            if (inherit) {
                l.inherit = *inherit;
            } else {
                log_.problem("%s: an unknown inherit mode; normal is used", owner.c_str());
            }
        }
        // The name is registered with the size before the push, which is the index the bone is
        // about to get. Skipped bones leave no gap, so indices can differ from positions in the
        // file.
        data_->boneNames.add(bone.name, static_cast<int>(data_->bones.size()));
        data_->bones.push_back(std::move(bone));
    }
    if (data_->bones.empty()) {
        log_.problem("no usable bone");
        return false;
    }
    return true;
}

void SkeletonJsonReader::readSlots(const Dictionary& root) {
    const Value* field = root.find("slots");
    // A file without slots is accepted without a log line; a "slots" field of the wrong type is
    // logged below.
    if (!field) return;
    Ref<Array> slots = field->asArray();
    if (!slots) {
        log_.problem("'slots' is not a list; the skeleton shows nothing");
        return;
    }
    for (const Value& item : slots->items) {
        Ref<Dictionary> json = item.asDictionary();
        const std::string* name = json ? JsonFields::string(*json, "name") : nullptr;
        if (!name || name->empty() || data_->findSlot(*name) >= 0) {
            log_.problem("a slot %s; skipped", !name || name->empty() ? "without a name" : ("named '" + *name + "' again").c_str());
            continue;
        }
        const std::string owner = "slot '" + *name + "'";
        const std::string* boneName = JsonFields::string(*json, "bone");
        // A missing bone name and an unknown one both become -1. Every stored slot therefore has a
        // valid bone index.
        const int bone = boneName ? data_->findBone(*boneName) : -1;
        if (bone < 0) {
            log_.problem("%s: its bone is unknown; slot skipped", owner.c_str());
            continue;
        }
        SlotData slot;
        slot.name = *name;
        slot.bone = bone;
        slot.color = JsonFields::colorOr(log_, *json, "color", owner);
        if (const Value* dark = json->find("dark")) {
            // The length is checked before parsing so that exactly six digits are accepted; a
            // colour with alpha, eight digits long, leaves the slot without a dark colour.
            const auto colour = dark->isString() && dark->asString().size() == 6 ? SkeletonColor::fromHex(dark->asString())
                                                                               : std::nullopt;
            if (colour) {
                slot.hasDark = true;
                slot.dark = *colour;
            } else {
                log_.problem("%s: 'dark' is not an RRGGBB colour; no dark colour", owner.c_str());
            }
        }
        // The name is stored unchecked, because the skins that hold the attachments are read after
        // the slots.
        if (const std::string* attachment = JsonFields::string(*json, "attachment")) slot.attachment = *attachment;
        if (const Value* blend = json->find("blend")) {
            const std::string& b = blend->asString();
            if (b == "normal") {
                slot.blend = SlotBlend::Normal;
            } else if (b == "additive") {
                slot.blend = SlotBlend::Additive;
            } else if (b == "multiply") {
                slot.blend = SlotBlend::Multiply;
            } else if (b == "screen") {
                slot.blend = SlotBlend::Screen;
            } else {
                log_.problem("%s: an unknown blend; normal is used", owner.c_str());
            }
        }
        // This has to follow both the dark colour and the blend, as it depends on the two
        // together. The slot keeps its dark colour in the data; the note is just logged.
        if (slot.hasDark && (slot.blend == SlotBlend::Multiply || slot.blend == SlotBlend::Screen)) {
            log_.noteOnce("dark-blend", "dark colours of multiply and screen slots are not drawn; their light colour is");
        }
        // As with bones, the name must be registered before the push for the index to be right.
        data_->slotNames.add(slot.name, static_cast<int>(data_->slots.size()));
        data_->slots.push_back(std::move(slot));
    }
}

// --- events and animations

void SkeletonJsonReader::readEvents(const Dictionary& root) {
    const Value* field = root.find("events");
    if (!field) return;
    Ref<Dictionary> events = field->asDictionary();
    if (!events) {
        log_.problem("'events' is not an object; no events");
        return;
    }
    for (const auto& [name, value] : events->entries) {
        Ref<Dictionary> json = value.asDictionary();
        if (!json) {
            log_.problem("event '%s' is not an object; skipped", name.c_str());
            continue;
        }
        EventData e;
        e.name = name;
        const auto intValue = JsonFields::integer(*json, "int", 0);
        const auto floatValue = JsonFields::number(*json, "float", 0);
        const std::string* stringValue = JsonFields::string(*json, "string");
        // The string pointer is null both for an absent field and for one of the wrong type, so
        // find is asked again to tell damage from absence. The two numbers make that difference
        // themselves by being empty.
        if (!intValue || !floatValue || (json->find("string") && !stringValue)) {
            log_.problem("event '%s': a value of the wrong type; its default is used", name.c_str());
        }
        // The event is kept even when a value was unusable: each damaged value falls back alone
        // and the good ones remain.
        e.intValue = intValue.value_or(0);
        e.floatValue = floatValue.value_or(0);
        if (stringValue) e.stringValue = *stringValue;
        // The size before the push is the index of this event.
        data_->eventNames.add(e.name, static_cast<int>(data_->events.size()));
        data_->events.push_back(std::move(e));
    }
}

void SkeletonJsonReader::readAnimations(const Dictionary& root) {
    const Value* field = root.find("animations");
    if (!field) return;
    Ref<Dictionary> animations = field->asDictionary();
    if (!animations) {
        log_.problem("'animations' is not an object; no animations");
        return;
    }
    // One reader serves all the animations. It is created after the other sections are loaded,
    // since it resolves the names in the timelines against data_.
    AnimationJsonReader reader(*data_, dialect_, log_);
    for (const auto& [name, value] : animations->entries) {
        Ref<Dictionary> json = value.asDictionary();
        if (!json) {
            log_.problem("animation '%s' is not an object; skipped", name.c_str());
            continue;
        }
        // The name is registered after the type check, so a skipped entry uses up no index and
        // names stay in step with the animations list.
        data_->animationNames.add(name, static_cast<int>(data_->animations.size()));
        data_->animations.push_back(reader.read(name, *json));
    }
}

} // namespace engine
