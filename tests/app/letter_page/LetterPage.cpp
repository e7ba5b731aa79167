/*
 * Turns the JSON dump of a running game into a LetterPage that tests can query, and drives the
 * game to that page. LetterPage::of sorts the page's child nodes into fields by type, font size,
 * image path and order, copying each piece, so a page outlives its dump but goes stale once the
 * game moves on. Tests therefore dump and parse again after each command. openLetter brings a
 * session to the page, and playedSounds and itemsOf supply the sounds played and the catalogue
 * records to compare with.
 */
#include "LetterPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

// The casts drop any fraction, so the tablet's 1280 and 800 become "1280x800".
std::vector<std::string> PageGeometry::args() const {
    std::ostringstream window;
    window << static_cast<int>(W) << "x" << static_cast<int>(H);
    return {"--window", window.str(), "--device", tablet ? "tablet" : "phone"};
}

float boxX(const json& node) { return node["box"][0].get<float>(); }
float boxY(const json& node) { return node["box"][1].get<float>(); }
float boxW(const json& node) { return node["box"][2].get<float>(); }
float boxH(const json& node) { return node["box"][3].get<float>(); }
float posX(const json& node) { return node["pos"][0].get<float>(); }
float posY(const json& node) { return node["pos"][1].get<float>(); }

// Nine significant digits are enough to tell any two floats apart, so a coordinate read from a
// dump loses nothing on its way into a command.
std::string point(float x, float y) {
    std::ostringstream out;
    out.precision(9);
    out << x << " " << y;
    return out.str();
}

// Intersects the two boxes and takes the middle. A node spanning x 0 to 100 under a clip spanning
// 60 to 200 shows 60 to 100, which gives 80. The boxes must overlap: otherwise left exceeds right
// and the point falls in the gap between them.
std::string visibleCentreOf(const json& node, const json& clip) {
    const float left = std::max(boxX(node), boxX(clip));
    const float right = std::min(boxX(node) + boxW(node), boxX(clip) + boxW(clip));
    const float bottom = std::max(boxY(node), boxY(clip));
    const float top = std::min(boxY(node) + boxH(node), boxY(clip) + boxH(clip));
    return point(0.5f * (left + right), 0.5f * (bottom + top));
}

std::string screenOf(const json& dump) {
    if (!dump.is_object() || dump.value("children", json::array()).empty()) return "";
    return dump["children"][0].value("type", "");
}

// The first plain Node is taken as the picture area and a later one as the caption, so the order
// of the root's children matters here.
std::optional<LetterPage> LetterPage::of(const json& dump) {
    if (screenOf(dump) != "ZuLetterScene") return std::nullopt;
    const json& layer = dump["children"][0];
    if (layer["children"].empty()) return std::nullopt;
    LetterPage page;
    page.root = layer["children"][0];
    bool sawPictureArea = false;
    for (const json& child : page.root["children"]) {
        const std::string type = child.value("type", "");
        if (type == "Menu") {
            for (const json& button : child["children"]) page.buttons[button.value("tag", -1)] = button;
        } else if (type == "Label" && child.value("fontSize", 0.0) == 256.0) {
            page.bigLetters.push_back(child);
        } else if (type == "Label" && child.value("fontSize", 0.0) == 96.0) {
            page.smallLetter = child;
        } else if (type == "ZuItemsScrollView") {
            page.strip = child;
            // The items lie one level down, inside the scroll view's first child, which must
            // therefore exist.
            for (const json& inner : child["children"][0]["children"]) {
                if (inner.value("type", "") == "Menu") page.thumbnails = inner["children"].get<std::vector<json>>();
                if (inner.value("type", "") == "Node" && inner.value("z", 0) == 2) page.selectionFrame = inner;
            }
        } else if (type == "Node" && !sawPictureArea) {
            sawPictureArea = true;
            page.pictureArea = child;
            for (const json& sprite : child["children"]) {
                const std::string image = sprite.value("image", "");
                if (image == "textures/shadow.png") page.shadow = sprite;
                // Searching backwards from position 0 can match only at the start, so this is a
                // prefix test.
                if (image.rfind("textures/itemsImages/", 0) == 0) page.pictures.push_back(sprite);
            }
        } else if (type == "Node") {
            page.caption = child;
            for (const json& part : child["children"]) {
                if (part.value("type", "") == "Label") page.captionParts.push_back(part);
                if (part.value("type", "") == "RenderTexture") page.outlines.push_back(part);
            }
        }
    }
    return page;
}

// Returns a reference into this page, or to a shared null value when there is no big letter, so
// callers can still call is_null() on the result.
const json& LetterPage::bigLetter() const {
    static const json none;
    return bigLetters.empty() ? none : bigLetters.back();
}

const json& LetterPage::picture() const {
    static const json none;
    return pictures.empty() ? none : pictures.back();
}

std::string LetterPage::pictureFile() const {
    if (pictures.empty()) return "";
    const std::string image = picture().value("image", "");
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    return image.substr(image.rfind('/') + 1);
}

std::string LetterPage::centredLetter(const PageGeometry& g) const {
    for (const json& label : bigLetters) {
        if (std::fabs(posX(label) - 0.5f * g.W) < 0.01f && std::fabs(posY(label) - 0.5f * g.H) < 0.01f)
            return label.value("text", "");
    }
    return "";
}

// The ASSERT macros return from this function alone. The caller runs on after a failure, which is
// why tests check the page again before using it.
void openLetter(GameSession& game, int index) {
    openGridFromMenu(game);
    const json grid = game.dump();
    ASSERT_EQ(screenOf(grid), "ZuAlphabetScene");
    std::string tap;
    const json& menu = grid["children"][0]["children"].back();
    for (const json& item : menu["children"]) {
        if (item.value("tag", -1) == index) tap = point(item["world"][0].get<float>(), item["world"][1].get<float>());
    }
    ASSERT_FALSE(tap.empty()) << "no letter " << index << " in the grid";
    game.send("tap " + tap);
    game.send("wait 0.4");
}

std::vector<PlayedSound> playedSounds(const json& trace) {
    std::vector<PlayedSound> sounds;
    if (!trace.is_array()) return sounds;
    for (const json& e : trace) {
        if (e.value("kind", "") == "sound" && e.value("op", "") == "play")
            sounds.push_back({e.value("t", 0.0), e.value("path", "")});
    }
    return sounds;
}

std::vector<json> itemsOf(const json& records, const std::string& language, const std::string& letter) {
    std::vector<json> found;
    for (const json& r : records) {
        if (r.value(language + "Letter", "") == letter) found.push_back(r);
    }
    // Priorities are strings compared as numbers, so "10" follows "9"; a missing one counts as 0
    // and comes first. The stable sort keeps catalogue order among equals.
    std::stable_sort(found.begin(), found.end(), [&](const json& a, const json& b) {
        return std::atoi(a.value(language + "Priority", "").c_str()) <
               std::atoi(b.value(language + "Priority", "").c_str());
    });
    return found;
}
