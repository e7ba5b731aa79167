#pragma once
// A skin: the attachments a skeleton can show, by slot and entry name, and
// the bones and constraints that act only while it is shown. A skeleton
// looks an attachment up in its current skin, then in "default".
#include "engine/base/Ref.h"
#include "engine/skeleton/model/Attachment.h"
#include "engine/skeleton/model/ConstraintData.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& getName() const { return name_; }
    // A second attachment under the same slot and name replaces the first.
    void add(int slot, const std::string& entryName, Ref<Attachment> attachment);
    // Null when the skin has nothing under that slot and name.
    Attachment* find(int slot, std::string_view entryName) const;

    // Every entry, ordered by slot, then name.
    template <class Fn>
    void forEach(Fn&& fn) const {
        for (const auto& [key, attachment] : entries_) fn(key.first, key.second, *attachment);
    }

    struct ConstraintRef {
        ConstraintKind kind;
        int index;
    };
    std::vector<int> bones;
    std::vector<ConstraintRef> constraints;

private:
    // Looks up by (slot, string_view) without making a string.
    struct Less {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.first != b.first ? a.first < b.first : std::string_view(a.second) < std::string_view(b.second);
        }
    };
    std::string name_;
    std::map<std::pair<int, std::string>, Ref<Attachment>, Less> entries_;
};

} // namespace engine
