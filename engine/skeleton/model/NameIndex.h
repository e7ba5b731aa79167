#pragma once
// Index numbers by name, for the look-ups a skeleton file's readers and the
// runtime make by name: one hash look-up each, so a file loads in time linear
// in its size. The first entry of a name wins.
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class NameIndex {
public:
    // False (and nothing changes) when the name is there already.
    bool add(std::string_view name, int index) { return map_.try_emplace(std::string(name), index).second; }
    // -1 when the name is unknown.
    int find(std::string_view name) const {
        const auto it = map_.find(name);
        return it == map_.end() ? -1 : it->second;
    }
    void clear() { map_.clear(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, Hash, std::equal_to<>> map_;
};

} // namespace engine
