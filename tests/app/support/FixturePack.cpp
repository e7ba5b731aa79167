/*
 * Makes a throwaway assets root in the temporary directory for a test to alter. Both constructors
 * start with layOut, which fills root_ with hard links to the build's files, or with copies where
 * linking fails. Since a hard link shares its bytes with the original, a name is unlinked before
 * new content is put there. The destructor deletes the tree, so the object must outlive whatever
 * reads from it.
 */
#include "FixturePack.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {
const fs::path kCatalogue = fs::path("assets_common") / "MainData.json";
}

FixturePack::FixturePack(const nlohmann::json& records, const std::vector<std::string>& leftOut) {
    layOut();
    std::error_code error;
    // The link goes first, so the build's catalogue stays as it is.
    fs::remove(root_ / kCatalogue, error);
    std::ofstream(root_ / kCatalogue) << nlohmann::json{{"data", records}}.dump();
    // Names are relative to assets_common. Removing a file that does not exist gives false, so a
    // misspelt name fails the test.
    for (const auto& file : leftOut) EXPECT_TRUE(fs::remove(root_ / "assets_common" / file, error)) << file;
}

FixturePack::FixturePack() { layOut(); }

void FixturePack::layOut() {
    std::random_device random;
    root_ = fs::temp_directory_path() /
            ("lettrova-pack-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    std::error_code error;
    fs::copy(LETTROVA_ASSETS, root_, fs::copy_options::recursive | fs::copy_options::create_hard_links, error);
    // Hard links cannot cross file systems. The half-made tree is then removed and a real copy
    // made; error is reused, so the check below judges the last attempt.
    if (error) {
        fs::remove_all(root_, error);
        fs::copy(LETTROVA_ASSETS, root_, fs::copy_options::recursive, error);
    }
    EXPECT_FALSE(error) << "could not lay out a fixture pack: " << error.message();
}

fs::path FixturePack::clear(const std::string& name) {
    const fs::path path = root_ / name;
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    // A hard link to the build's file: unlink it, never write through it.
    fs::remove(path, error);
    return path;
}

void FixturePack::write(const std::string& name, const std::string& bytes) {
    std::ofstream(clear(name), std::ios::binary) << bytes;
}

void FixturePack::link(const std::string& name, const fs::path& target) {
    std::error_code error;
    fs::create_symlink(target, clear(name), error);
    EXPECT_FALSE(error) << name << ": " << error.message();
}

void FixturePack::remove(const std::string& name) { clear(name); }

fs::path FixturePack::original(const std::string& name) { return fs::path(LETTROVA_ASSETS) / name; }

FixturePack::~FixturePack() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

nlohmann::json FixturePack::packRecords() {
    std::ifstream in(fs::path(LETTROVA_ASSETS) / kCatalogue);
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("data")) {
        ADD_FAILURE() << "the build's catalogue cannot be read";
        return nlohmann::json::array();
    }
    return doc.at("data");
}

nlohmann::json fixtureItem(const std::string& language, const std::string& letter, int priority,
                           const std::string& name, const std::string& image) {
    // Any other language gets "pt". For French and the letter A the sounds become "Apple_fr",
    // "A_fr" and "A_as_in_fr".
    const std::string code = language == "English" ? "en" : language == "French" ? "fr"
                           : language == "Spanish" ? "es" : "pt";
    return {
        {"Object Name", name},
        {"Object Image", image},
        {language + "Letter", letter},
        {language + "Priority", std::to_string(priority)},
        {language + " Object Name", name},
        {language + " Object Pro", "Apple_" + code},
        {language + " Letter Pro", letter + "_" + code},
        {"AS " + language + " Letter Pro", letter + "_as_in_" + code},
    };
}
