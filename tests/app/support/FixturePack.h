#pragma once
// A content root of a test's own: the build's pack linked in file by file
// (hard links, or copies where links cannot be made), with the test's item
// catalogue in place of "MainData.json", or single files written over it or
// left out. Removed at the end of the test.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

class FixturePack {
public:
    // records: the catalogue's "data" array; leftOut: files of the pack
    // (below "assets_common") the fixture goes without.
    explicit FixturePack(const nlohmann::json& records, const std::vector<std::string>& leftOut = {});
    // The build's pack as it is, its own catalogue included.
    FixturePack();
    ~FixturePack();
    FixturePack(const FixturePack&) = delete;
    FixturePack& operator=(const FixturePack&) = delete;

    // The program's arguments that use this root.
    std::vector<std::string> args() const { return {"--assets", root_.string()}; }
    std::string root() const { return root_.string(); }

    // name is relative to the root ("assets_common/fonts/Arial.ttf", or
    // "Shaders/..." for a folder the pack lacks). The pack's own file is
    // replaced, never written through.
    void write(const std::string& name, const std::string& bytes);
    void link(const std::string& name, const std::filesystem::path& target);
    void remove(const std::string& name);
    // The build pack's own file.
    static std::filesystem::path original(const std::string& name);

    // The build pack's catalogue records.
    static nlohmann::json packRecords();

private:
    void layOut();
    // Removes what stands at name, making the folders on the way.
    std::filesystem::path clear(const std::string& name);

    std::filesystem::path root_;
};

// An item record in every key the letter page reads, for one language
// ("English", ...): name is the caption, image a picture of the pack.
nlohmann::json fixtureItem(const std::string& language, const std::string& letter, int priority,
                           const std::string& name, const std::string& image);
