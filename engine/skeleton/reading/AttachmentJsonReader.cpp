/*
 * Builds the skins of a skeleton: their lists of bones and constraints, and the attachments they
 * hold by slot and entry name. Names are turned into indexes and atlas pictures at once, so the
 * bones, slots, constraints and atlas have to be in data_ before readSkins runs. An attachment is
 * read, scaled and put into its skin in one go, except a linked mesh, which waits in links_ until
 * all skins are read because its parent may come later. Damage is logged and usually costs just
 * the entry it is in.
 */
#include "engine/skeleton/reading/AttachmentJsonReader.h"

#include "engine/skeleton/model/ClippingAttachment.h"
#include "engine/skeleton/model/PathAttachment.h"
#include "engine/skeleton/model/RegionAttachment.h"
#include "engine/skeleton/model/SkeletonLoadLog.h"
#include "engine/skeleton/reading/JsonFields.h"
#include "engine/skeleton/reading/SkeletonJsonDialect.h"

#include <algorithm>

namespace engine {

namespace {

// More vertices than this in one mesh is damage.
constexpr std::size_t kMaxMeshVertices = 1 << 16;
// A sequence of more frames than this is damage; its first frame is shown.
constexpr int kMostSequenceFrames = 10000;
// Upper limit for a sequence's "digits" field, so that a damaged number cannot ask for absurdly
// long frame names.
constexpr int kMostDigits = 16;
// A region attachment without a size is this large, as the format has it.
constexpr float kDefaultRegionSide = 32;

} // namespace

// Returns false only for the object form of "skins". A missing or malformed list returns true,
// leaving the skeleton without skins.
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
        // A second skin with a known name is dropped whole and not merged into the first, so a
        // name stands for a single index.
        if (!name || data_.findSkin(*name) >= 0) {
            log_.problem("a skin %s; skipped", !name ? "without a name" : ("named '" + *name + "' again").c_str());
            continue;
        }
        // The name is registered with the index the skin is about to get, so this has to come
        // before the skin is appended; afterwards the size would be one too high.
        data_.skinNames.add(*name, static_cast<int>(data_.skins.size()));
        data_.skins.emplace_back(*name);
        readSkinLists(*json, data_.skins.back());
        readSkin(*json, static_cast<int>(data_.skins.size()) - 1);
    }
    // Must wait until the loop is done, as a linked mesh can name a parent in a skin further down
    // the list.
    resolveLinkedMeshes();
    data_.defaultSkin = data_.findSkin("default");
    data_.initialSkin = data_.defaultSkin;
    // Without a "default" skin the first one is shown, but defaultSkin keeps its not-found value.
    if (data_.initialSkin < 0 && !data_.skins.empty()) {
        data_.initialSkin = 0;
        log_.noteOnce("skin", "no skin \"default\"; skin \"%s\" is shown", data_.skins[0].getName().c_str());
    }
    return true;
}

// Fills the bones and constraints that belong to the skin. An entry that is no string or names
// nothing known is left out, and the rest of the list still counts.
void AttachmentJsonReader::readSkinLists(const Dictionary& json, Skin& skin) {
    if (Ref<Array> bones = JsonFields::array(json, "bones")) {
        for (const Value& b : bones->items) {
            const int bone = b.isString() ? data_.findBone(b.asString()) : -1;
            if (bone < 0) {
                log_.problem("skin '%s': a bone that is not known; left out", skin.getName().c_str());
                continue;
            }
            skin.bones.push_back(bone);
        }
    }
    const struct {
        const char* key;
        ConstraintKind kind;
    } lists[] = {{"ik", ConstraintKind::Ik}, {"transform", ConstraintKind::Transform}, {"path", ConstraintKind::Path},
                 {"physics", ConstraintKind::Physics}};
    for (const auto& l : lists) {
        Ref<Array> names = JsonFields::array(json, l.key);
        if (!names) continue;
        for (const Value& n : names->items) {
            // Constraints are looked up by kind and name together, so the kind is stored beside
            // the index.
            const int index = n.isString() ? data_.findConstraint(l.kind, n.asString()) : -1;
            if (index < 0) {
                log_.problem("skin '%s': a %s constraint that is not known; left out", skin.getName().c_str(), l.key);
                continue;
            }
            skin.constraints.push_back({l.kind, index});
        }
    }
}

void AttachmentJsonReader::readSkin(const Dictionary& json, int skin) {
    // A skin without attachments is valid and stays empty.
    Ref<Dictionary> slots = JsonFields::object(json, "attachments");
    if (!slots) return;
    for (const auto& [slotName, entries] : slots->entries) {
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
            // Null means either damage that has been logged already or a linked mesh that
            // resolveLink will add later, so nothing is logged here.
            if (Ref<Attachment> a = readAttachment(*attachmentJson, skin, slot, entryName)) {
                data_.skins[static_cast<std::size_t>(skin)].add(slot, entryName, std::move(a));
            }
        }
    }
}

// Three names are in play. The entry name is the key in the skin, the attachment's own name
// defaults to it, and the picture's path defaults to that name. An entry "hand" with the name
// "hand-a" and no path is stored under "hand" and looks for the atlas region "hand-a".
Ref<Attachment> AttachmentJsonReader::readAttachment(const Dictionary& json, int skin, int slot,
                                                   const std::string& entryName) {
    const Value* typeField = json.find("type");
    // An entry without a type is a region.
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
        const auto follows = JsonFields::boolean(json, dialect_.linkedMeshFollowsKey(), true);
        if (!follows) log_.problem("%s: '%s' is not true or false; true is used", owner.c_str(), dialect_.linkedMeshFollowsKey());
        // The mesh gets its name and colour now but has no geometry until resolveLink takes it
        // from the parent.
        Ref<MeshAttachment> mesh = make<MeshAttachment>(name);
        mesh->color = JsonFields::colorOr(log_, json, "color", owner);
        // Initialised by position, so the values must follow the order of the fields in
        // PendingLink. A link that names no skin looks for its parent in "default".
        PendingLink link{skin, slot, entryName, std::move(mesh), *parent, parentSkin ? *parentSkin : "default",
                         follows.value_or(true), {}, std::nullopt, false};
        // The regions' names now, while the sequence (if any) is at hand.
        link.regions = regionNames(json, path, owner, link.sequence);
        // The size before the append is the position the link will have. The key is the place
        // where the mesh will stand in its skin, which is how another link names it as a parent.
        linkIndex_[{skin, slot, entryName}] = links_.size();
        links_.push_back(std::move(link));
        return nullptr; // added once its parent is known
    }
    if (type == "boundingbox") return readVertexKind(json, AttachmentKind::BoundingBox, name);
    if (type == "path") return readVertexKind(json, AttachmentKind::Path, name);
    if (type == "clipping") return readVertexKind(json, AttachmentKind::Clipping, name);
    if (type == "point") return make<Attachment>(AttachmentKind::Point, name);
    log_.problem("attachment '%s': unknown type '%s'; skipped", name.c_str(), type.c_str());
    return nullptr;
}

// Gives one region name per frame, in frame order, and sets sequence; without a "sequence" field
// it gives just the path and leaves sequence empty.
std::vector<std::string> AttachmentJsonReader::regionNames(const Dictionary& json, const std::string& path,
                                                           const std::string& owner, std::optional<PictureSequence>& sequence) {
    Ref<Dictionary> field = JsonFields::object(json, "sequence");
    if (!field) return {path};
    PictureSequence s;
    const auto count = JsonFields::integer(*field, "count", 1);
    const auto start = JsonFields::integer(*field, "start", 1);
    const auto digits = JsonFields::integer(*field, "digits", 0);
    const auto setup = JsonFields::integer(*field, "setup", 0);
    if (!count || *count < 1 || *count > kMostSequenceFrames || !start || !digits || !setup) {
        log_.problem("%s: its sequence cannot be read; one picture is shown", owner.c_str());
    }
    // The values are brought into range even after the message above, so a damaged sequence still
    // gives a usable one.
    s.count = count && *count >= 1 && *count <= kMostSequenceFrames ? *count : 1;
    s.start = start.value_or(1);
    s.digits = std::clamp(digits.value_or(0), 0, kMostDigits);
    // Depends on the final count, so it comes after it: a setup of 9 in a sequence of 5 becomes 4.
    // The count is at least 1 here, which keeps the upper bound from falling below 0.
    s.setupIndex = std::clamp(setup.value_or(0), 0, s.count - 1);
    sequence = s;
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(s.count));
    for (int i = 0; i < s.count; ++i) names.push_back(s.frameName(path, i));
    return names;
}

// The result has as many entries as names, in the same order, so picture i belongs to frame i. An
// entry stays empty if its region is not found, or if there is no atlas at all, which is not
// logged.
std::vector<AtlasPicture> AttachmentJsonReader::findPictures(const std::vector<std::string>& names,
                                                             const std::string& owner) {
    std::vector<AtlasPicture> out(names.size());
    if (!data_.atlas) return out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const AtlasRegion* r = data_.atlas->findRegion(names[i]);
        if (!r) {
            log_.problem("%s: region '%s' is not in the atlas; drawn without a picture", owner.c_str(), names[i].c_str());
            continue;
        }
        // Holds pointers into the atlas, which must therefore outlive the attachment's use of
        // them.
        out[i] = {r, &data_.atlas->pageOf(*r)};
    }
    return out;
}

// Position and size are lengths and take the loading scale; rotation and the two scale factors do
// not. A region without a width at a loading scale of 0.5 comes out 16 wide, since the default is
// scaled too.
Ref<Attachment> AttachmentJsonReader::readRegion(const Dictionary& json, const std::string& name,
                                               const std::string& path) {
    const std::string owner = "region '" + name + "'";
    const float s = data_.scale;
    RegionPlacement p;
    p.x = JsonFields::numberOr(log_, json, "x", 0, owner) * s;
    p.y = JsonFields::numberOr(log_, json, "y", 0, owner) * s;
    p.rotation = JsonFields::numberOr(log_, json, "rotation", 0, owner);
    p.scaleX = JsonFields::numberOr(log_, json, "scaleX", 1, owner);
    p.scaleY = JsonFields::numberOr(log_, json, "scaleY", 1, owner);
    p.width = JsonFields::numberOr(log_, json, "width", kDefaultRegionSide, owner) * s;
    p.height = JsonFields::numberOr(log_, json, "height", kDefaultRegionSide, owner) * s;
    Ref<RegionAttachment> a = make<RegionAttachment>(name);
    a->color = JsonFields::colorOr(log_, json, "color", owner);
    // Filled by regionNames only if the entry has a sequence.
    std::optional<PictureSequence> sequence;
    const std::vector<std::string> names = regionNames(json, path, owner, sequence);
    a->setGeometry(p, findPictures(names, owner));
    if (sequence) a->setSequence(*sequence);
    return a;
}

Ref<Attachment> AttachmentJsonReader::readMesh(const Dictionary& json, const std::string& name,
                                             const std::string& path) {
    const std::string owner = "mesh '" + name + "'";
    Ref<MeshGeometry> geometry = make<MeshGeometry>();
    // Done before anything else, so a mesh with broken geometry does not also log missing
    // pictures.
    if (!readMeshGeometry(json, *geometry, owner)) return nullptr;
    Ref<MeshAttachment> a = make<MeshAttachment>(name);
    a->color = JsonFields::colorOr(log_, json, "color", owner);
    std::optional<PictureSequence> sequence;
    const std::vector<std::string> names = regionNames(json, path, owner, sequence);
    // The geometry is an object of its own so that linked meshes can share it with this mesh.
    a->setGeometry(std::move(geometry), findPictures(names, owner));
    if (sequence) a->setSequence(*sequence);
    return a;
}

// Reads the three kinds that have vertices but no picture. With no uvs to count, the number of
// vertices has to come from "vertexCount".
Ref<Attachment> AttachmentJsonReader::readVertexKind(const Dictionary& json, AttachmentKind kind,
                                                   const std::string& name) {
    const char* what = kind == AttachmentKind::Path ? "path" : kind == AttachmentKind::Clipping ? "clipping" : "bounding box";
    const std::string owner = std::string(what) + " '" + name + "'";
    const auto count = JsonFields::integer(json, "vertexCount", 0);
    Ref<Array> values = JsonFields::array(json, "vertices");
    // A count of 0 needs no vertex list. The sign is tested before the cast to an unsigned size.
    if (!count || *count < 0 || static_cast<std::size_t>(*count) > kMaxMeshVertices || (*count > 0 && !values)) {
        log_.problem("%s: its vertices cannot be read; skipped", owner.c_str());
        return nullptr;
    }
    Ref<VertexShape> shape = make<VertexShape>();
    if (*count > 0 && !readVertices(*values, static_cast<std::size_t>(*count), *shape, owner)) return nullptr;
    Ref<VertexAttachment> a;
    if (kind == AttachmentKind::Path) {
        Ref<PathAttachment> path = make<PathAttachment>(name, shape);
        const auto closed = JsonFields::boolean(json, "closed", false);
        const auto constantSpeed = JsonFields::boolean(json, "constantSpeed", true);
        if (!closed || !constantSpeed) log_.problem("%s: a flag is not true or false; its default is used", owner.c_str());
        path->closed = closed.value_or(false);
        path->constantSpeed = constantSpeed.value_or(true);
        if (Ref<Array> lengths = JsonFields::array(json, "lengths")) {
            // A length that is not a number is kept as 0, so the lengths after it keep their
            // places.
            for (const Value& v : lengths->items) path->lengths.push_back(JsonFields::number(v).value_or(0) * data_.scale);
        }
        // Each curve takes three vertices, and an open path has one curve fewer than a closed one:
        // 6 vertices need two lengths if closed and one if open. Testing for fewer than 6 first
        // also keeps curves - 1 from wrapping below zero. A path that fails is logged but still
        // returned.
        const std::size_t curves = static_cast<std::size_t>(*count) / 3;
        if (*count < 6 || *count % 3 != 0 || path->lengths.size() < (path->closed ? curves : curves - 1)) {
            log_.problem("%s: not whole curves, or too few lengths; it moves no bones", owner.c_str());
        }
        a = path;
    } else if (kind == AttachmentKind::Clipping) {
        Ref<ClippingAttachment> clip = make<ClippingAttachment>(name, shape);
        if (const std::string* end = JsonFields::string(json, "end")) {
            // Only the index is kept, so the slots must be known by now.
            clip->endSlot = data_.findSlot(*end);
            if (clip->endSlot < 0) log_.problem("%s: its end slot is not known; it clips to the end", owner.c_str());
        }
        a = clip;
    } else {
        a = make<VertexAttachment>(kind, name, shape);
    }
    a->color = JsonFields::colorOr(log_, json, "color", owner);
    return a;
}

// Returns false at the first fault, when out may be partly filled; readMesh then throws the
// geometry away.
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
    // The uvs, two per vertex, settle how many vertices there are. The vertex list and the
    // triangle indices are both checked against this number.
    const std::size_t count = uvs->size() / 2;
    for (const Value& v : uvs->items) {
        const auto n = JsonFields::number(v);
        if (!n) {
            log_.problem("%s: a uv that is not a number; skipped", owner.c_str());
            return false;
        }
        out.regionUVs.push_back(*n);
    }
    if (!readVertices(*vertices, count, out, owner)) return false;
    if (triangles->size() % 3 != 0) {
        log_.problem("%s: %zu triangle indices are not whole triangles; skipped", owner.c_str(), triangles->size());
        return false;
    }
    for (const Value& t : triangles->items) {
        const auto index = JsonFields::integer(t);
        // Each stored index names an existing vertex: with 4 vertices only 0 to 3 pass, and one
        // bad index drops the whole mesh.
        if (!index || *index < 0 || static_cast<std::size_t>(*index) >= count) {
            log_.problem("%s: triangle index %d is out of range (%zu vertices); skipped", owner.c_str(),
                         index.value_or(-1), count);
            return false;
        }
        out.triangles.push_back(*index);
    }
    return true;
}

// Nothing in the JSON says which form the vertices have; the number of values decides. For 4
// vertices exactly 8 values are plain x and y pairs, fewer are damage, and more are read as
// weighted. In the plain form out.bones and out.weights get nothing, in the weighted one
// out.vertices gets nothing.
bool AttachmentJsonReader::readVertices(const Array& values, std::size_t count, VertexShape& out,
                                        const std::string& owner) {
    out.vertexCount = static_cast<int>(count);
    const float s = data_.scale;
    const auto& items = values.items;
    if (items.size() == count * 2) {
        for (const Value& v : items) {
            const auto n = JsonFields::number(v);
            if (!n) {
                log_.problem("%s: a vertex value that is not a number; skipped", owner.c_str());
                return false;
            }
            out.vertices.push_back(*n * s);
        }
        return true;
    }
    if (items.size() < count * 2) {
        log_.problem("%s: fewer vertex values than vertices need; skipped", owner.c_str());
        return false;
    }
    // Weighted: per vertex a bone count, then (bone, x, y, weight) for each.
    const int boneCount = static_cast<int>(data_.bones.size());
    std::size_t i = 0;
    for (std::size_t v = 0; v < count; ++v) {
        const auto n = i < items.size() ? JsonFields::integer(items[i]) : std::nullopt;
        // The bone count must leave room for four values per bone after itself. At position 5 of
        // 10 values four remain, so one bone fits and two do not. An index past the end has given
        // an empty n, so the subtraction cannot wrap, and the reads in the loop below stay inside
        // the list.
        if (!n || *n < 0 || static_cast<std::size_t>(*n) * 4 > items.size() - i - 1) {
            log_.problem("%s: weighted vertex %zu is cut short or malformed; skipped", owner.c_str(), v);
            return false;
        }
        ++i;
        // bones holds for each vertex its count and then its bone indexes, while weights holds x,
        // y and weight per bone. A vertex on bones 2 and 5 adds 2, 2, 5 to the one and six numbers
        // to the other.
        out.bones.push_back(*n);
        for (int k = 0; k < *n; ++k, i += 4) {
            const auto bone = JsonFields::integer(items[i]);
            const auto x = JsonFields::number(items[i + 1]);
            const auto y = JsonFields::number(items[i + 2]);
            const auto w = JsonFields::number(items[i + 3]);
            if (!bone || *bone < 0 || *bone >= boneCount || !x || !y || !w) {
                log_.problem("%s: weighted vertex %zu names bone %d of %d or has a bad value; skipped", owner.c_str(), v,
                             bone.value_or(-1), boneCount);
                return false;
            }
            out.bones.push_back(*bone);
            // x and y are lengths and are scaled; the weight is a share and is not.
            out.weights.insert(out.weights.end(), {*x * s, *y * s, *w});
        }
    }
    // Values left over mean that the list and the vertex count disagree, so the vertices already
    // read cannot be relied on either.
    if (i != items.size()) {
        log_.problem("%s: %zu vertex values left over after %zu vertices; skipped", owner.c_str(), items.size() - i,
                     count);
        return false;
    }
    return true;
}

// --- linked meshes

void AttachmentJsonReader::resolveLinkedMeshes() {
    // A linked mesh can follow another linked mesh: each is resolved once,
    // after the one it follows, however long the chain.
    std::vector<std::size_t> onChainOf(links_.size(), links_.size()); // which start's chain a link is on
    // The links from the starting one up towards its parent, as positions in links_.
    std::vector<std::size_t> chain;
    for (std::size_t i = 0; i < links_.size(); ++i) {
        if (links_[i].resolved) continue;
        chain.assign(1, i);
        // Marks carry the number of the start, so marks of earlier chains do not match and nothing
        // has to be cleared between chains.
        onChainOf[i] = i;
        while (true) {
            const PendingLink& top = links_[chain.back()];
            const int skin = data_.findSkin(top.parentSkin);
            const auto it = linkIndex_.find({skin, top.slot, top.parent});
            // The walk ends when the parent is not a waiting link, has been dealt with already, or
            // is on this same chain. The last case is a loop: if A follows B and B follows A,
            // neither is in its skin when the other looks for it, so both are logged and skipped.
            if (it == linkIndex_.end() || links_[it->second].resolved || onChainOf[it->second] == i) break;
            onChainOf[it->second] = i;
            chain.push_back(it->second);
        }
        // Runs from the far end back, so that a parent is in its skin before its follower looks
        // for it. If C follows B and B follows a plain mesh A, a start at C resolves B first and
        // then C.
        for (auto c = chain.rbegin(); c != chain.rend(); ++c) resolveLink(*c);
    }
    // Cleared together, because linkIndex_ holds positions in links_.
    links_.clear();
    linkIndex_.clear();
}

// Completes one waiting mesh from its parent and puts it into its skin. The parent is looked up in
// the skin itself, so it is found only if it was read directly or resolved earlier.
bool AttachmentJsonReader::resolveLink(std::size_t index) {
    PendingLink& link = links_[index];
    // Set before anything can fail, so a link without a usable parent is tried and logged once.
    link.resolved = true;
    const int skin = data_.findSkin(link.parentSkin);
    const Attachment* parent = skin >= 0 ? data_.skins[static_cast<std::size_t>(skin)].find(link.slot, link.parent) : nullptr;
    const std::string owner = "linked mesh '" + link.mesh->name + "'";
    if (!parent) {
        log_.problem("%s: no mesh '%s' in skin '%s' for it; skipped", owner.c_str(), link.parent.c_str(),
                     link.parentSkin.c_str());
        return false;
    }
    // The cast below is valid only for this kind; an entry of the right name may well be a region
    // or a path.
    if (parent->kind != AttachmentKind::Mesh) {
        log_.problem("%s: its parent '%s' is no mesh; skipped", owner.c_str(), link.parent.c_str());
        return false;
    }
    const auto* parentMesh = static_cast<const MeshAttachment*>(parent);
    // The geometry is shared and not copied, but the pictures come from the link's own region
    // names, so the same shape can show another image.
    link.mesh->setGeometry(parentMesh->shareGeometry(), findPictures(link.regions, owner));
    if (link.sequence) link.mesh->setSequence(*link.sequence);
    // Passes on the parent's source and not the parent itself, so a link to a link takes over
    // whatever its parent already follows. A link that does not follow gets null.
    link.mesh->setTimelineSource(link.followsDeform ? parentMesh->getTimelineSource() : nullptr);
    // Goes under the link's own skin and entry name, which may differ from the parent's; the slot
    // is the same for both. From here on links further down the chain can find it.
    data_.skins[static_cast<std::size_t>(link.skin)].add(link.slot, link.entryName, link.mesh);
    return true;
}

} // namespace engine
