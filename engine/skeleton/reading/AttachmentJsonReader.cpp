/*
 * Turns the skins of a skeleton file into attachments, stored in each skin by slot and entry name.
 * Control runs from readSkins through readSkin to readAttachment, which picks a reader by type; a
 * damaged attachment comes back null and is not added. Linked meshes wait in links_ until all
 * skins are read, since their parent may come later or sit in another skin. The bones, slots,
 * scale and atlas in data_ must be set beforehand, because names and indices are checked against
 * them and lengths are scaled while reading.
 */
#include "engine/skeleton/reading/AttachmentJsonReader.h"

#include "engine/skeleton/reading/JsonFields.h"
#include "engine/skeleton/model/RegionAttachment.h"
#include "engine/skeleton/reading/SkeletonJsonDialect.h"
#include "engine/skeleton/model/SkeletonLoadLog.h"

#include <algorithm>

namespace engine {

namespace {

// More vertices than this in one mesh is damage.
constexpr std::size_t kMaxMeshVertices = 1 << 16;
// A region attachment without a size is this large, as the format has it.
constexpr float kDefaultRegionSide = 32;

// padded(7, 3) gives "007"; a number that already has enough digits is left as it is.
std::string padded(int number, int digits) {
    std::string text = std::to_string(number);
    if (digits > 0 && static_cast<int>(text.size()) < digits) text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return text;
}

} // namespace

// Only skins written as an object give false. A missing or otherwise malformed field returns true
// with no skin added and the active skin untouched.
bool AttachmentJsonReader::readSkins(const Dictionary& root) {
    const Value* field = root.find("skins");
    if (!field) return true;
    if (field->asDictionary()) {
        log_.problem("skins are an object, as before version 3.8");
        return false;
    }
    Ref<Array> skins = field->asArray();
    if (!skins) {
        log_.problem("'skins' is not a list; the skeleton shows nothing");
        return true;
    }
    for (const Value& item : skins->items) {
        Ref<Dictionary> json = item.asDictionary();
        const std::string* name = json ? JsonFields::string(*json, "name") : nullptr;
        // Of two skins with the same name the first is kept, so a lookup by name has one answer.
        if (!name || data_.findSkin(*name) >= 0) {
            log_.problem("a skin %s; skipped", !name ? "without a name" : ("named '" + *name + "' again").c_str());
            continue;
        }
        if (json->find("bones") || json->find("ik") || json->find("transform") || json->find("path") ||
            json->find("physics")) {
            log_.noteOnce("skin-bones", "skin bones and constraints are not used; every bone is posed");
        }
        // The skin joins the list before it is read, because readSkin reaches it by index. An
        // index also stays good when the list grows and moves its elements.
        data_.skins.emplace_back(*name);
        readSkin(*json, static_cast<int>(data_.skins.size()) - 1);
    }
    // Needs every skin in place, as a link may name a skin further down the file.
    resolveLinkedMeshes();
    data_.defaultSkin = data_.findSkin("default");
    data_.activeSkin = data_.defaultSkin;
    // A negative index means no skin was found; with at least one skin read, the first is shown
    // instead.
    if (data_.activeSkin < 0 && !data_.skins.empty()) {
        data_.activeSkin = 0;
        log_.noteOnce("skin", "no skin \"default\"; skin \"%s\" is shown", data_.skins[0].getName().c_str());
    }
    return true;
}

void AttachmentJsonReader::readSkin(const Dictionary& json, int skin) {
    Ref<Dictionary> slots = JsonFields::object(json, "attachments");
    if (!slots) return;
    for (const auto& [slotName, entries] : slots->entries) {
        // An unknown slot or malformed entry list costs only that slot's attachments; the rest of
        // the skin is still read.
        const int slot = data_.findSlot(slotName);
        Ref<Dictionary> entryMap = entries.asDictionary();
        if (slot < 0 || !entryMap) {
            log_.problem("skin '%s': attachments of %s slot '%s'; skipped",
                         data_.skins[static_cast<std::size_t>(skin)].getName().c_str(),
                         slot < 0 ? "an unknown" : "a malformed", slotName.c_str());
            continue;
        }
        for (const auto& [entryName, value] : entryMap->entries) {
            Ref<Dictionary> attachmentJson = value.asDictionary();
            if (!attachmentJson) {
                log_.problem("attachment '%s' is not an object; skipped", entryName.c_str());
                continue;
            }
            // Null means either a skipped attachment, already logged, or a linked mesh that
            // resolveLinkedMeshes adds later.
            if (Ref<Attachment> a = readAttachment(*attachmentJson, skin, slot, entryName)) {
                data_.skins[static_cast<std::size_t>(skin)].add(slot, entryName, std::move(a));
            }
        }
    }
}

// The defaults build on each other: no type means a region, no name means the entry's name, and no
// path means the name. An entry "head" with the name "head2" and no path looks for the region
// "head2", yet the skin still files it under "head".
Ref<Attachment> AttachmentJsonReader::readAttachment(const Dictionary& json, int skin, int slot,
                                                   const std::string& entryName) {
    const Value* typeField = json.find("type");
    const std::string type = typeField ? typeField->asString() : "region";
    const std::string* nameField = JsonFields::string(json, "name");
    const std::string name = nameField ? *nameField : entryName;
    const std::string* pathField = JsonFields::string(json, "path");
    const std::string path = pathField ? *pathField : name;

    if (type == "region") return readRegion(json, name, path);
    if (type == "mesh") return readMesh(json, name, path);
    if (type == "linkedmesh") {
        const std::string owner = "linked mesh '" + name + "'";
        const std::string* parent = JsonFields::string(json, "parent");
        if (!parent) {
            log_.problem("%s: no parent; skipped", owner.c_str());
            return nullptr;
        }
        const std::string* parentSkin = JsonFields::string(json, "skin");
        // The dialect supplies the field's name. An absent field gives true without a log line; an
        // empty result means a wrong type, which is logged and then also treated as true.
        const auto follows = JsonFields::boolean(json, dialect_.linkedMeshFollowsKey(), true);
        if (!follows) log_.problem("%s: '%s' is not true or false; true is used", owner.c_str(), dialect_.linkedMeshFollowsKey());
        Ref<MeshAttachment> mesh = make<MeshAttachment>(name);
        mesh->color = JsonFields::colorOr(log_, json, "color", owner);
        // The region's name now, while the sequence (if any) is at hand.
        const std::string regionPath = regionName(json, path);
        // The parent is looked up in the skin "default" when the link names none, not in the
        // link's own skin.
        links_.push_back(PendingLink{skin, slot, entryName, std::move(mesh), *parent,
                                     parentSkin ? *parentSkin : "default", follows.value_or(true), regionPath});
        return nullptr; // added once its parent is known
    }
    // These kinds keep only their kind and name; their other fields are not read.
    if (type == "boundingbox") return make<Attachment>(AttachmentKind::BoundingBox, name);
    if (type == "path") return make<Attachment>(AttachmentKind::Path, name);
    if (type == "point") return make<Attachment>(AttachmentKind::Point, name);
    if (type == "clipping") {
        log_.noteOnce("clipping", "clipping is not done; clipped parts are drawn whole");
        return make<Attachment>(AttachmentKind::Clipping, name);
    }
    log_.problem("attachment '%s': unknown type '%s'; skipped", name.c_str(), type.c_str());
    return nullptr;
}

// With path "run_", start 1, setup 2 and digits 2, the name is "run_03". Without a sequence the
// path is used unchanged.
std::string AttachmentJsonReader::regionName(const Dictionary& json, const std::string& path) {
    Ref<Dictionary> sequence = JsonFields::object(json, "sequence");
    if (!sequence) return path;
    log_.noteOnce("sequence", "sequence playback is not done; the setup frame is shown");
    const int start = JsonFields::integer(*sequence, "start", 1).value_or(1);
    const int setup = JsonFields::integer(*sequence, "setup", 0).value_or(0);
    // The clamp keeps a damaged file from asking for a huge run of zeros; a negative count becomes
    // 0, which means no padding.
    const int digits = std::clamp(JsonFields::integer(*sequence, "digits", 0).value_or(0), 0, 16);
    return path + padded(start + setup, digits);
}

const AtlasRegion* AttachmentJsonReader::findRegion(const std::string& name, const std::string& owner) {
    // Without an atlas the result is null with no log line; only a name missing from an atlas that
    // is there gets one.
    if (!data_.atlas) return nullptr;
    const AtlasRegion* r = data_.atlas->findRegion(name);
    if (!r) log_.problem("%s: region '%s' is not in the atlas; drawn without a picture", owner.c_str(), name.c_str());
    return r;
}

Ref<Attachment> AttachmentJsonReader::readRegion(const Dictionary& json, const std::string& name,
                                               const std::string& path) {
    const std::string owner = "region '" + name + "'";
    const float s = data_.scale;
    RegionPlacement p;
    // Position and size are lengths and take the skeleton's scale; rotation and the scale factors
    // do not. At scale 0.5 a region without a size becomes 16 by 16.
    p.x = JsonFields::numberOr(log_, json, "x", 0, owner) * s;
    p.y = JsonFields::numberOr(log_, json, "y", 0, owner) * s;
    p.rotation = JsonFields::numberOr(log_, json, "rotation", 0, owner);
    p.scaleX = JsonFields::numberOr(log_, json, "scaleX", 1, owner);
    p.scaleY = JsonFields::numberOr(log_, json, "scaleY", 1, owner);
    p.width = JsonFields::numberOr(log_, json, "width", kDefaultRegionSide, owner) * s;
    p.height = JsonFields::numberOr(log_, json, "height", kDefaultRegionSide, owner) * s;
    Ref<RegionAttachment> a = make<RegionAttachment>(name);
    a->color = JsonFields::colorOr(log_, json, "color", owner);
    const AtlasRegion* r = findRegion(regionName(json, path), owner);
    // A region can only come from the atlas, so the atlas is known to exist whenever r is not
    // null.
    a->setGeometry(p, r, r ? &data_.atlas->pageOf(*r) : nullptr);
    return a;
}

Ref<Attachment> AttachmentJsonReader::readMesh(const Dictionary& json, const std::string& name,
                                             const std::string& path) {
    const std::string owner = "mesh '" + name + "'";
    // The geometry is an object of its own so that linked meshes can share it through
    // shareGeometry.
    Ref<MeshGeometry> geometry = make<MeshGeometry>();
    if (!readMeshGeometry(json, *geometry, owner)) return nullptr;
    Ref<MeshAttachment> a = make<MeshAttachment>(name);
    a->color = JsonFields::colorOr(log_, json, "color", owner);
    const AtlasRegion* r = findRegion(regionName(json, path), owner);
    a->setGeometry(std::move(geometry), r, r ? &data_.atlas->pageOf(*r) : nullptr);
    return a;
}

// On false, out may be half filled, and the caller must drop it. The uvs come first because their
// number sets the vertex count that the vertices and triangles are checked against.
bool AttachmentJsonReader::readMeshGeometry(const Dictionary& json, MeshGeometry& out, const std::string& owner) {
    Ref<Array> uvs = JsonFields::array(json, "uvs");
    Ref<Array> vertices = JsonFields::array(json, "vertices");
    Ref<Array> triangles = JsonFields::array(json, "triangles");
    if (!uvs || !vertices || !triangles) {
        log_.problem("%s: uvs, vertices and triangles are needed; skipped", owner.c_str());
        return false;
    }
    if (uvs->empty() || uvs->size() % 2 != 0 || uvs->size() / 2 > kMaxMeshVertices) {
        log_.problem("%s: %zu uv values do not make a mesh; skipped", owner.c_str(), uvs->size());
        return false;
    }
    const std::size_t count = uvs->size() / 2;
    out.vertexCount = static_cast<int>(count);
    for (const Value& v : uvs->items) {
        const auto n = JsonFields::number(v);
        if (!n) {
            log_.problem("%s: a uv that is not a number; skipped", owner.c_str());
            return false;
        }
        // Uvs are places in the picture, not lengths, so the skeleton's scale is left out.
        out.regionUVs.push_back(*n);
    }
    const float s = data_.scale;
    const auto& items = vertices->items;
    // The format has no flag for weights; the length tells. Four vertices have 8 uv values: 8
    // vertex values make a plain mesh, while one bone for each vertex makes 4 * (1 + 4) = 20.
    if (items.size() == uvs->size()) {
        for (const Value& v : items) {
            const auto n = JsonFields::number(v);
            if (!n) {
                log_.problem("%s: a vertex value that is not a number; skipped", owner.c_str());
                return false;
            }
            out.vertices.push_back(*n * s);
        }
    } else if (items.size() > uvs->size()) {
        // Weighted: per vertex a bone count, then (bone, x, y, weight) for each.
        const int boneCount = static_cast<int>(data_.bones.size());
        std::size_t i = 0;
        for (std::size_t v = 0; v < count; ++v) {
            const auto n = i < items.size() ? JsonFields::integer(items[i]) : std::nullopt;
            // Checks that the whole vertex fits before any of it is read. A count of 2 needs 8
            // more values, so 7 left after it are refused. When i is at the end, n is empty and
            // the test stops there, so the unsigned subtraction cannot wrap.
            if (!n || *n < 0 || static_cast<std::size_t>(*n) * 4 > items.size() - i - 1) {
                log_.problem("%s: weighted vertex %zu is cut short or malformed; skipped", owner.c_str(), v);
                return false;
            }
            ++i;
            // Each vertex puts its bone count and then its bone indices into bones, and an x, y
            // and weight for each bone into weights. A vertex on bones 3 and 5 adds 2, 3, 5 and
            // six floats, so both lists must be walked together.
            out.bones.push_back(*n);
            for (int k = 0; k < *n; ++k, i += 4) {
                const auto bone = JsonFields::integer(items[i]);
                const auto x = JsonFields::number(items[i + 1]);
                const auto y = JsonFields::number(items[i + 2]);
                const auto w = JsonFields::number(items[i + 3]);
                if (!bone || *bone < 0 || *bone >= boneCount || !x || !y || !w) {
                    log_.problem("%s: weighted vertex %zu names bone %d of %d or has a bad value; skipped",
                                 owner.c_str(), v, bone.value_or(-1), boneCount);
                    return false;
                }
                out.bones.push_back(*bone);
                // The offsets are lengths and are scaled; the weight is a share and is not.
                out.weights.insert(out.weights.end(), {*x * s, *y * s, *w});
            }
        }
        // The counts must use up the list exactly; leftover values mean a count was wrong
        // somewhere, so no vertex can be relied on.
        if (i != items.size()) {
            log_.problem("%s: %zu vertex values left over after %zu vertices; skipped", owner.c_str(),
                         items.size() - i, count);
            return false;
        }
    } else {
        log_.problem("%s: fewer vertex values than uvs; skipped", owner.c_str());
        return false;
    }
    // An empty list passes and gives a mesh without triangles.
    if (triangles->size() % 3 != 0) {
        log_.problem("%s: %zu triangle indices are not whole triangles; skipped", owner.c_str(), triangles->size());
        return false;
    }
    for (const Value& t : triangles->items) {
        const auto index = JsonFields::integer(t);
        // Indices count vertices, not uv values: with 4 vertices, 0 to 3 are valid.
        if (!index || *index < 0 || static_cast<std::size_t>(*index) >= count) {
            log_.problem("%s: triangle index %d is out of range (%zu vertices); skipped", owner.c_str(),
                         index.value_or(-1), count);
            return false;
        }
        out.triangles.push_back(*index);
    }
    return true;
}

void AttachmentJsonReader::resolveLinkedMeshes() {
    // A linked mesh can follow another linked mesh: take those whose parent
    // is known, again and again, until no more can be.
    bool progress = true;
    // If C follows B, B follows A, and C is listed first, the first pass settles B and the second
    // C. Each further pass needs at least one link removed by the last, so the loop ends even when
    // links follow each other in a circle.
    while (progress && !links_.empty()) {
        progress = false;
        for (auto it = links_.begin(); it != links_.end();) {
            const int skin = data_.findSkin(it->parentSkin);
            // The parent is sought under the link's own slot, by entry name, in the parent's skin.
            const Attachment* parent =
                skin >= 0 ? data_.skins[static_cast<std::size_t>(skin)].find(it->slot, it->parent) : nullptr;
            if (!parent) {
                ++it;
                continue;
            }
            // The kind is checked first because the cast below is valid only for a mesh.
            if (parent->kind == AttachmentKind::Mesh) {
                const auto* parentMesh = static_cast<const MeshAttachment*>(parent);
                const AtlasRegion* r = findRegion(it->path, "linked mesh '" + it->mesh->name + "'");
                it->mesh->setGeometry(parentMesh->shareGeometry(), r, r ? &data_.atlas->pageOf(*r) : nullptr);
                // The parent's own timeline source is passed on, rather than the parent itself, so
                // a chain of links hands down one source. Null is set when the link does not
                // follow deform keys.
                it->mesh->setTimelineSource(it->followsDeform ? parentMesh->getTimelineSource() : nullptr);
                // Once in its skin, this mesh can be found as a parent by the links still waiting.
                data_.skins[static_cast<std::size_t>(it->skin)].add(it->slot, it->entryName, it->mesh);
            } else {
                log_.problem("linked mesh '%s': its parent '%s' is no mesh; skipped", it->mesh->name.c_str(),
                             it->parent.c_str());
            }
            // A link whose parent is no mesh is removed too, since another pass could not change
            // that. Erasing gives the next link, so the iterator is not advanced here.
            it = links_.erase(it);
            progress = true;
        }
    }
    // What remains names an unknown skin or parent, follows a link that was itself skipped, or is
    // part of a circle.
    for (const PendingLink& link : links_) {
        log_.problem("linked mesh '%s': no mesh '%s' in skin '%s' for it; skipped", link.mesh->name.c_str(),
                     link.parent.c_str(), link.parentSkin.c_str());
    }
    links_.clear();
}

} // namespace engine
