/*
 * Turns the constraint lists of a skeleton file into entries of SkeletonData. One pass goes
 * through the ik, transform, path and physics sections and hands each object to the method for its
 * kind, which fills a local struct, checks it and stores it as its last step. A constraint that
 * fails a check is therefore logged and dropped whole, while a bad optional field is logged and
 * replaced by a default. Bones and slots are looked up by name in the same data, so they must be
 * in place before read is called.
 */
#include "engine/skeleton/reading/ConstraintJsonReader.h"

#include "engine/skeleton/model/SkeletonData.h"
#include "engine/skeleton/model/SkeletonLoadLog.h"
#include "engine/skeleton/reading/JsonFields.h"

#include <algorithm>

namespace engine {

namespace {

// A physics constraint steps at most this often, and at least this seldom, a second.
constexpr float kMostPhysicsRate = 1000;
// The lower bound also keeps the division in readPhysics sound: an fps of 0 or below becomes 1
// before it is inverted.
constexpr float kLeastPhysicsRate = 1;
constexpr float kDefaultPhysicsRate = 60;

} // namespace

// Sections are read in the order of the table, whatever their order in the file, and the items of
// a section in file order. A missing section is normal and not logged; one of the wrong type is
// logged and the others are still read.
void ConstraintJsonReader::read(const Dictionary& root) {
    const struct {
        const char* section;
        void (ConstraintJsonReader::*readOne)(const Dictionary&);
    } sections[] = {{"ik", &ConstraintJsonReader::readIk},
                    {"transform", &ConstraintJsonReader::readTransform},
                    {"path", &ConstraintJsonReader::readPath},
                    {"physics", &ConstraintJsonReader::readPhysics}};
    for (const auto& s : sections) {
        const Value* field = root.find(s.section);
        if (!field) continue;
        Ref<Array> list = field->asArray();
        if (!list) {
            log_.problem("'%s' is not a list; no such constraints", s.section);
            continue;
        }
        // A bad item costs only itself; the loop goes on with the next.
        for (const Value& item : list->items) {
            Ref<Dictionary> json = item.asDictionary();
            if (!json) {
                log_.problem("a %s constraint that is not an object; skipped", s.section);
                continue;
            }
            (this->*s.readOne)(*json);
        }
    }
}

// Reads what the kinds share. On false the caller must drop the constraint. Names have to be
// unique within a kind only, so an ik and a path constraint may share one; of two in the same
// kind, the first one stored stays.
bool ConstraintJsonReader::readCommon(const Dictionary& json, int kind, const char* section, ConstraintCommon& out) {
    const std::string* name = JsonFields::string(json, "name");
    if (!name || name->empty() || data_.constraintNames[kind].find(*name) >= 0) {
        // The joined string is a temporary that lives until the call to problem ends, so its c_str
        // stays valid for the logging.
        log_.problem("a %s constraint %s; skipped", section,
                     !name || name->empty() ? "without a name" : ("named '" + *name + "' again").c_str());
        return false;
    }
    out.name = *name;
    const std::string owner = std::string(section) + " constraint '" + *name + "'";
    const auto order = JsonFields::integer(json, "order", 0);
    if (!order) log_.problem("%s: 'order' is not a whole number; 0 is used", owner.c_str());
    out.order = order.value_or(0);
    out.skinRequired = flag(json, "skin", false, owner);
    return true;
}

// Gives -1, already logged, both for a missing name and for one that matches no bone, so callers
// only have to test for a negative index.
int ConstraintJsonReader::readBone(const Dictionary& json, const char* key, const std::string& owner) {
    const std::string* name = JsonFields::string(json, key);
    const int bone = name ? data_.findBone(*name) : -1;
    if (bone < 0) log_.problem("%s: its %s is not a known bone; skipped", owner.c_str(), key);
    return bone;
}

// Appends the bone indices in file order, which readIk relies on to tell parent from child. One
// unknown bone fails the whole list; out may then be partly filled, so the caller must not use it.
bool ConstraintJsonReader::readBones(const Dictionary& json, std::vector<int>& out, const std::string& owner) {
    Ref<Array> bones = JsonFields::array(json, "bones");
    if (!bones || bones->empty()) {
        log_.problem("%s: no bones; skipped", owner.c_str());
        return false;
    }
    for (const Value& item : bones->items) {
        const int bone = item.isString() ? data_.findBone(item.asString()) : -1;
        if (bone < 0) {
            log_.problem("%s: a bone that is not known; skipped", owner.c_str());
            return false;
        }
        out.push_back(bone);
    }
    return true;
}

// Climbs from the target through its parents until a negative index ends the chain. With bones {2}
// and a target 5 whose parent is 2, the second step finds 2 and the constraint is refused. A
// target above the bones passes.
bool ConstraintJsonReader::targetIsFree(int target, const std::vector<int>& bones, const std::string& owner) {
    for (int b = target; b >= 0; b = data_.bones[static_cast<std::size_t>(b)].parent) {
        if (std::find(bones.begin(), bones.end(), b) != bones.end()) {
            log_.problem("%s: its target is one of its bones or below them; skipped", owner.c_str());
            return false;
        }
    }
    return true;
}

float ConstraintJsonReader::number(const Dictionary& json, const char* key, float fallback, const std::string& owner) {
    return JsonFields::numberOr(log_, json, key, fallback, owner);
}

// An empty value means the field holds something other than a boolean; that is logged, and the
// fallback stands in for it.
bool ConstraintJsonReader::flag(const Dictionary& json, const char* key, bool fallback, const std::string& owner) {
    const auto value = JsonFields::boolean(json, key, fallback);
    if (!value) log_.problem("%s: '%s' is not true or false; %s is used", owner.c_str(), key, fallback ? "true" : "false");
    return value.value_or(fallback);
}

void ConstraintJsonReader::readIk(const Dictionary& json) {
    IkConstraintData c;
    if (!readCommon(json, static_cast<int>(ConstraintKind::Ik), "ik", c)) return;
    const std::string owner = "ik constraint '" + c.name + "'";
    if (!readBones(json, c.bones, owner)) return;
    // The list is known not to be empty here, as readBones refuses that, so one or two bones
    // remain.
    if (c.bones.size() > 2) {
        log_.problem("%s: %zu bones, where one or two are meant; skipped", owner.c_str(), c.bones.size());
        return;
    }
    // Two bones must be a direct parent and child, in that order; a grandchild is refused too.
    if (c.bones.size() == 2 && data_.bones[static_cast<std::size_t>(c.bones[1])].parent != c.bones[0]) {
        log_.problem("%s: its second bone is not a child of its first; skipped", owner.c_str());
        return;
    }
    c.target = readBone(json, "target", owner);
    if (c.target < 0 || !targetIsFree(c.target, c.bones, owner)) return;
    c.mix = number(json, "mix", 1, owner);
    // Softness is a length, so it follows the skeleton's scale; mix is a proportion and does not.
    c.softness = number(json, "softness", 0, owner) * data_.scale;
    c.bendDirection = flag(json, "bendPositive", true, owner) ? 1 : -1;
    c.compress = flag(json, "compress", false, owner);
    c.stretch = flag(json, "stretch", false, owner);
    c.uniform = flag(json, "uniform", false, owner);
    // The name is added before the push, while the list's size is still the index the constraint
    // will get and c.name has not yet been moved away. The other kinds are stored the same way.
    data_.constraintNames[static_cast<int>(ConstraintKind::Ik)].add(c.name, static_cast<int>(data_.ik.size()));
    data_.ik.push_back(std::move(c));
}

void ConstraintJsonReader::readTransform(const Dictionary& json) {
    TransformConstraintData c;
    if (!readCommon(json, static_cast<int>(ConstraintKind::Transform), "transform", c)) return;
    const std::string owner = "transform constraint '" + c.name + "'";
    if (!readBones(json, c.bones, owner)) return;
    c.target = readBone(json, "target", owner);
    if (c.target < 0 || !targetIsFree(c.target, c.bones, owner)) return;
    c.local = flag(json, "local", false, owner);
    c.relative = flag(json, "relative", false, owner);
    // Version 3.8 has one mix for both axes under other key names, so it is copied to x and y.
    if (v38_) {
        c.mixRotate = number(json, "rotateMix", 1, owner);
        c.mixX = c.mixY = number(json, "translateMix", 1, owner);
        c.mixScaleX = c.mixScaleY = number(json, "scaleMix", 1, owner);
        c.mixShearY = number(json, "shearMix", 1, owner);
    } else {
        c.mixRotate = number(json, "mixRotate", 1, owner);
        c.mixX = number(json, "mixX", 1, owner);
        // Without its own value, y follows x: a mixX of 0.5 and no mixY gives 0.5 for both. So
        // mixX must be read first; mixScaleY follows mixScaleX likewise.
        c.mixY = number(json, "mixY", c.mixX, owner);
        c.mixScaleX = number(json, "mixScaleX", 1, owner);
        c.mixScaleY = number(json, "mixScaleY", c.mixScaleX, owner);
        c.mixShearY = number(json, "mixShearY", 1, owner);
    }
    c.offsetRotation = number(json, "rotation", 0, owner);
    // Only the x and y offsets are lengths and get scaled; rotation, scale and shear are kept as
    // read.
    c.offsetX = number(json, "x", 0, owner) * data_.scale;
    c.offsetY = number(json, "y", 0, owner) * data_.scale;
    c.offsetScaleX = number(json, "scaleX", 0, owner);
    c.offsetScaleY = number(json, "scaleY", 0, owner);
    c.offsetShearY = number(json, "shearY", 0, owner);
    data_.constraintNames[static_cast<int>(ConstraintKind::Transform)].add(c.name, static_cast<int>(data_.transforms.size()));
    data_.transforms.push_back(std::move(c));
}

void ConstraintJsonReader::readPath(const Dictionary& json) {
    PathConstraintData c;
    if (!readCommon(json, static_cast<int>(ConstraintKind::Path), "path", c)) return;
    const std::string owner = "path constraint '" + c.name + "'";
    if (!readBones(json, c.bones, owner)) return;
    const std::string* slot = JsonFields::string(json, "target");
    // Unlike the ik and transform kinds, the target here is a slot, not a bone, so targetIsFree
    // does not apply.
    c.targetSlot = slot ? data_.findSlot(*slot) : -1;
    if (c.targetSlot < 0) {
        log_.problem("%s: its target is not a known slot; skipped", owner.c_str());
        return;
    }
    // Returns the position of the text in names, which is then cast to an enum, so each list must
    // keep the order of its enum's values. A missing key gives the fallback silently; a wrong type
    // or unknown word is logged first.
    auto mode = [&](const char* key, std::initializer_list<const char*> names, int fallback) {
        const std::string* text = JsonFields::string(json, key);
        if (!text) {
            if (json.find(key)) log_.problem("%s: '%s' is not a name; the default is used", owner.c_str(), key);
            return fallback;
        }
        int i = 0;
        for (const char* n : names) {
            if (*text == n) return i;
            ++i;
        }
        log_.problem("%s: unknown %s '%s'; the default is used", owner.c_str(), key, text->c_str());
        return fallback;
    };
    c.positionMode = static_cast<PathPositionMode>(mode("positionMode", {"fixed", "percent"}, 1));
    c.spacingMode = static_cast<PathSpacingMode>(mode("spacingMode", {"length", "fixed", "percent", "proportional"}, 0));
    c.rotateMode = static_cast<PathRotateMode>(mode("rotateMode", {"tangent", "chain", "chainScale"}, 0));
    c.offsetRotation = number(json, "rotation", 0, owner);
    c.position = number(json, "position", 0, owner);
    // The mode must be known before this point, since it decides the unit. At scale 0.5 a fixed
    // position of 100 becomes 50, while a percent position of 0.5 stays 0.5.
    if (c.positionMode == PathPositionMode::Fixed) c.position *= data_.scale;
    c.spacing = number(json, "spacing", 0, owner);
    // Length and fixed spacing are distances and are scaled; percent and proportional are ratios
    // and are not.
    if (c.spacingMode == PathSpacingMode::Length || c.spacingMode == PathSpacingMode::Fixed) c.spacing *= data_.scale;
    if (v38_) {
        c.mixRotate = number(json, "rotateMix", 1, owner);
        c.mixX = c.mixY = number(json, "translateMix", 1, owner);
    } else {
        c.mixRotate = number(json, "mixRotate", 1, owner);
        c.mixX = number(json, "mixX", 1, owner);
        c.mixY = number(json, "mixY", c.mixX, owner);
    }
    data_.constraintNames[static_cast<int>(ConstraintKind::Path)].add(c.name, static_cast<int>(data_.paths.size()));
    data_.paths.push_back(std::move(c));
}

void ConstraintJsonReader::readPhysics(const Dictionary& json) {
    // Tested before the common fields, so for such a file no physics entry is checked or stored.
    if (v38_) {
        log_.noteOnce("physics-38", "physics constraints are not part of version 3.8; skipped");
        return;
    }
    PhysicsConstraintData c;
    if (!readCommon(json, static_cast<int>(ConstraintKind::Physics), "physics", c)) return;
    const std::string owner = "physics constraint '" + c.name + "'";
    c.bone = readBone(json, "bone", owner);
    if (c.bone < 0) return;
    c.x = number(json, "x", 0, owner);
    c.y = number(json, "y", 0, owner);
    c.rotate = number(json, "rotate", 0, owner);
    c.scaleX = number(json, "scaleX", 0, owner);
    c.shearX = number(json, "shearX", 0, owner);
    // The default is scaled like a value from the file: at scale 0.5 a missing limit becomes 2500.
    c.limit = number(json, "limit", 5000, owner) * data_.scale;
    // The rate is clamped and then turned into seconds per step: 60 gives about 0.0167, 0 is
    // raised to 1 and gives 1, and 5000 is cut to 1000 and gives 0.001.
    const float rate = std::clamp(number(json, "fps", kDefaultPhysicsRate, owner), kLeastPhysicsRate, kMostPhysicsRate);
    c.step = 1 / rate;
    c.inertia = number(json, "inertia", 1, owner);
    c.strength = number(json, "strength", 100, owner);
    c.damping = number(json, "damping", 1, owner);
    const float mass = number(json, "mass", 1, owner);
    // Stored inverted, so a mass of 4 becomes 0.25. Zero or a negative mass would give an infinite
    // or negative inverse, so it counts as a mass of 1, without a log entry.
    c.massInverse = mass > 0 ? 1 / mass : 1;
    c.wind = number(json, "wind", 0, owner);
    c.gravity = number(json, "gravity", 0, owner);
    c.mix = number(json, "mix", 1, owner);
    c.inertiaGlobal = flag(json, "inertiaGlobal", false, owner);
    c.strengthGlobal = flag(json, "strengthGlobal", false, owner);
    c.dampingGlobal = flag(json, "dampingGlobal", false, owner);
    c.massGlobal = flag(json, "massGlobal", false, owner);
    c.windGlobal = flag(json, "windGlobal", false, owner);
    c.gravityGlobal = flag(json, "gravityGlobal", false, owner);
    c.mixGlobal = flag(json, "mixGlobal", false, owner);
    data_.constraintNames[static_cast<int>(ConstraintKind::Physics)].add(c.name, static_cast<int>(data_.physics.size()));
    data_.physics.push_back(std::move(c));
}

} // namespace engine
