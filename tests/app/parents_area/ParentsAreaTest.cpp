// The parents' area as a user meets it: opened by holding the menu's parents'
// button for three seconds, laid out by the formulas on tablet and phone,
// scrolled by finger and by the thumb, each control writing its setting at
// once, the language choice that switches the whole game, the links, the
// back key, and texts too long for their rows.
#include "ProgressSection.h"
#include "tests/app/support/AppTestSupport.h"
#include "tests/app/support/GameRun.h"
#include "tests/app/support/GameSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Tolerance for positions and sizes in window units. Scales are compared more tightly where they
// are checked, because a small error in a scale is multiplied by the label's size.
constexpr double kEps = 0.01;

// These read a node's own fields: the position is in the parent's coordinates and the size is
// before scaling, so a drawn height is sizeH times scaleY. For places on the screen, as a finger
// needs them, the tests use boxOf or centreOf instead.
double posX(const json& node) { return node.at("pos")[0].get<double>(); }
double posY(const json& node) { return node.at("pos")[1].get<double>(); }
double scaleX(const json& node) { return node.at("scale")[0].get<double>(); }
double scaleY(const json& node) { return node.at("scale")[1].get<double>(); }
double sizeW(const json& node) { return node.at("size")[0].get<double>(); }
double sizeH(const json& node) { return node.at("size")[1].get<double>(); }
std::string point(double x, double y) { return std::to_string(x) + " " + std::to_string(y); }

// Copies the matching events in trace order, so the result stays valid when the trace was a
// temporary.
std::vector<json> ofKind(const json& events, const std::string& kind) {
    std::vector<json> found;
    for (const auto& e : events) {
        if (e.value("kind", "") == kind) found.push_back(e);
    }
    return found;
}

// --- the device and the page's measures, by the layout's names

struct Device {
    const char* name;
    int width, height;
    bool tablet;
};
constexpr Device kTablet{"tablet", 1280, 800, true};
constexpr Device kPhone{"phone", 960, 540, false};

// Works out the expected layout from the device and the language alone, without asking the game.
// The language matters because the height of the progress section, and with it the place of the
// sections above, is computed for it.
struct Page {
    explicit Page(const Device& d, const std::string& code = "en")
        : W(d.width), H(d.height), tablet(d.tablet), progress(d.width, d.height, code) {}
    // Doubles, though the device has whole numbers, so the fractions below are not cut off.
    double W, H;
    bool tablet;
    progress::Layout progress; // the last section, for which every other moves up
    // On the tablet 0.9 * 800 = 720 and the panel is 0.875 * 720 = 630 high. On the phone the page
    // is 1.1 * 540 = 594, taller than the window, and the panel is 0.66 * 594 = 392.04.
    double pageHeight() const { return (tablet ? 0.9 : 1.1) * H; }
    double panelHeight() const { return pageHeight() * (tablet ? 0.875 : 0.66); }
    double contentWidth() const { return 0.575 * W; }
    double contentHeight() const { return 2 * H + progress.raise(); }
    // The window through which the content is seen, in the page's coordinates. For the tablet: x
    // 64, y 63, 736 wide and 504 high, so its top edge is at 567.
    Box view() const { return {0.05 * W, 0.1 * panelHeight(), contentWidth(), 0.8 * panelHeight()}; }
    // The scroll offset that shows the top of the content. It is negative because the content is
    // taller than the view: on the tablet 504 - 1600 = -1096, less the progress section's raise.
    // Offset 0 shows the bottom, so scrolling down moves the offset up towards 0.
    double topOffset() const { return view().h - contentHeight(); }
    Box track() const { return {0.625 * W, 0.1 * panelHeight(), 0.025 * W, 0.8 * panelHeight()}; }
    // The thumb has a fixed share of the panel and does not depend on the content's length. On the
    // tablet it is 189 high in a track of 504, which leaves range() = 315 for its lower edge to
    // travel.
    double thumbHeight() const { return 0.3 * panelHeight(); }
    double range() const { return track().h - thumbHeight(); }
};

// --- reading the area from a dump

const json& layerOf(const json& dump) { return dump.at("children").at(0); }

// Returns a reference into the dump, so the dump has to outlive it. Without a scroll view the
// check fails and the dump itself is returned, just to have something to refer to.
const json& viewOf(const json& dump) {
    const json* view = findByType(layerOf(dump), "ScrollView");
    EXPECT_NE(view, nullptr);
    return view ? *view : dump;
}
const json& contentOf(const json& dump) { return viewOf(dump).at("children").at(0); }
double offsetOf(const json& dump) { return viewOf(dump).at("offset")[1].get<double>(); }

// The bar's children are told apart by place: 0 is the track and 1 the thumb.
const json& barPart(const json& dump, size_t index) {
    const json* bar = findByType(layerOf(dump), "ZuScrollBar");
    EXPECT_NE(bar, nullptr);
    return bar ? bar->at("children").at(index) : dump;
}
const json& trackOf(const json& dump) { return barPart(dump, 0); }
const json& thumbOf(const json& dump) { return barPart(dump, 1); }

// A label of the panel's content by its text.
const json* rowLabel(const json& dump, const std::string& text) {
    // Looks at direct children and returns the first match, so a text inside a button is not taken
    // for a row's label.
    for (const auto& child : contentOf(dump).at("children")) {
        if (child.value("type", "") == "Label" && child.value("text", "") == text) return &child;
    }
    return nullptr;
}

// A checkbox of the panel's content: the n-th with that tag, in adding order.
const json* checkbox(const json& dump, int tag, int nth = 0) {
    // The && chain counts nth down only when type and tag already match. With tag 0 and nth 1, the
    // first box of tag 0 lowers nth to 0 and is passed over, and the second is returned. The count
    // is needed because the sections reuse the same small tags.
    for (const auto& child : contentOf(dump).at("children")) {
        if (child.value("type", "") == "ZuCheckbox" && child.value("tag", -1) == tag && nth-- == 0) return &child;
    }
    return nullptr;
}

// The box's item that shows now: tag 0 while checked, tag 1 while unchecked.
const json* shownItem(const json& box) {
    // A checkbox holds an item for either state and shows one of them. The enabled field picks out
    // the items among its nodes, and visible picks the one that shows.
    return findNode(box, [](const json& n) { return n.contains("enabled") && n.value("visible", false); });
}
// A box without a visible item reads as unchecked, so tests that expect false should first know
// that the box is there.
bool isChecked(const json& box) {
    const json* item = shownItem(box);
    return item && item->value("tag", -1) == 0;
}

// The type has to be compared as well as the tag: 0 is English here but also the tag of several
// checkboxes in the same content. Unlike checkbox(), the search goes down to any depth.
const json* languageButton(const json& dump, int tag) {
    return findNode(contentOf(dump), [tag](const json& n) {
        return n.value("type", "") == "GSStateButton" && n.value("tag", -1) == tag;
    });
}

// The link and page buttons of the area's own menu (not those of the panel).
const json* pageButton(const json& dump, int tag) {
    // Goes through the menus directly under the layer and does not enter the scroll view. A plain
    // search for tag 0 could return the English button or a checkbox instead of the back button.
    for (const auto& child : layerOf(dump).at("children")) {
        if (child.value("type", "") != "Menu") continue;
        for (const auto& item : child.at("children")) {
            if (item.value("tag", -1) == tag) return &item;
        }
    }
    return nullptr;
}

// Finds a node by its picture's path. Hidden nodes are found too, so a match says that the picture
// is there, not that it shows.
const json* withImage(const json& tree, const std::string& image) {
    return findNode(tree, [&image](const json& n) { return n.value("image", "") == image; });
}

// --- the sections as they should be

enum class Control { Checkbox, LanguageButton };

// One line of a section: the label's text, and the tag and kind of control that belong to it. The
// same tag may appear in other sections.
struct Row {
    std::string text;
    int tag;
    Control control;
};

struct Section {
    const char* name;
    std::string title; // empty: none
    // Whether a long title is shrunk to 0.95 of the content's width; otherwise it keeps its height
    // and may run on.
    bool titleLimited;
    // Measured before the progress section's raise is added.
    double startY;     // of H
    std::vector<Row> rows;
};

// Both the tags of the language buttons and the numbers stored under "language", so one constant
// serves for tapping and for checking the store.
constexpr int kEnglish = 0, kFrench = 2, kSpanish = 5, kPortuguese = 11;

// The order of the sections and of their rows is part of the data: expectSections numbers boxes
// with equal tags in this order, so a section put in another place would be checked against the
// wrong boxes. The progress section is left out here; Page takes account of its height.
std::vector<Section> mainMenuSections(const std::string& code, const fs::path& pack = LETTROVA_ASSETS) {
    auto t = [&](const char* key) { return localizedText(code, key, pack); };
    auto checkbox = [](std::string text, int tag) { return Row{std::move(text), tag, Control::Checkbox}; };
    auto language = [](std::string text, int tag) { return Row{std::move(text), tag, Control::LanguageButton}; };
    std::vector<Section> sections = {
        {"language", t("Title Language"), false, 1.9,
         {language(t("EnglishLanguage"), kEnglish), language(t("SpanishLanguage"), kSpanish),
          language(t("FrenchLanguage"), kFrench), language(t("PortugueseLanguage"), kPortuguese)}},
        {"text", t("Title Text"), false, 1.3, {checkbox(t("Show Text"), 0), checkbox(t("Capitalization"), 1)}},
        {"slideshow", t("Title Slideshow"), true, 0.95, {checkbox(t("Slideshow"), 0)}},
        {"sound", t("Title Sound"), true, 0.725,
         {checkbox(t("Play Background Music"), 0), checkbox(t("Play Pronounciation Sound"), 1),
          checkbox(t("Play Alphabate Sound"), 2)}},
    };
    // The audio section exists in English alone, and its two labels are fixed words rather than
    // texts from the pack.
    if (code == "en") {
        sections.push_back({"audio", t("Title Audio"), true, 0.265, {checkbox("As in", 0), checkbox("For", 1)}});
    }
    return sections;
}

// The scale a label gets for a height, shrunk to a width when limited.
double labelScale(const json& label, double height, double mostWidth) {
    // A mostWidth of 0 means no limit. For a label of 400 by 40 and a height of 48 the scale is
    // 1.2 and the width 480; with a limit of 460 the scale drops to 460 / 400 = 1.15. The limit
    // can make a label smaller but not larger.
    const double scale = height / sizeH(label);
    return mostWidth > 0 && sizeW(label) * scale > mostWidth ? mostWidth / sizeW(label) : scale;
}

// Checks every title, row label and control of the sections against the
// layout rules, in content coordinates.
void expectSections(const json& dump, const Page& page, const std::vector<Section>& sections) {
    // Walks down each section with y as the running height, so a wrong step shows up in the rows
    // after it as well. A missing node ends this function by ASSERT, but the calling test goes on.
    const double W = page.W, H = page.H, C = page.contentWidth();
    // Carried across the sections on purpose. Tag 0 belongs to show text, slideshow, music and "As
    // in", so this count asks for boxes 0, 1, 2 and 3 of that tag in turn.
    std::map<int, int> seen; // checkboxes met per tag
    for (const Section& section : sections) {
        SCOPED_TRACE(section.name);
        const double x0 = 0.025 * W;
        const bool language = std::string(section.name) == "language";
        double y = section.startY * H + page.progress.raise();
        if (!section.title.empty()) {
            const json* title = rowLabel(dump, section.title);
            ASSERT_NE(title, nullptr) << section.title;
            EXPECT_NEAR(scaleY(*title), labelScale(*title, 0.075 * H, section.titleLimited ? 0.95 * C : 0), 1e-4);
            EXPECT_NEAR(posX(*title), x0, kEps);
            EXPECT_NEAR(posY(*title), y, kEps);
            EXPECT_EQ(title->value("font", ""), "Arial");
            EXPECT_EQ(title->value("fontSize", 0.0), 32);
            EXPECT_EQ(title->at("color"), json::array({0, 0, 0}));
            EXPECT_EQ(title->at("anchor"), json::array({0.0, 0.5}));
            // The first row lies 1.3 times the title's drawn height below it. On the tablet an
            // unshrunk title is 0.075 * 800 = 60 high, so the row is 78 lower. A shrunk title
            // brings its rows closer.
            y -= 1.3 * sizeH(*title) * scaleY(*title);
        }
        for (const Row& row : section.rows) {
            SCOPED_TRACE(row.text);
            const json* label = rowLabel(dump, row.text);
            ASSERT_NE(label, nullptr);
            const double labelScaleExpected = labelScale(*label, 0.06 * H, language ? 0 : 0.8 * C);
            EXPECT_NEAR(posX(*label), x0, kEps);
            EXPECT_NEAR(posY(*label), y, kEps);
            // The conditional evaluates one branch, so a language button does not use up a number
            // of the checkboxes.
            const json* control = row.control == Control::LanguageButton ? languageButton(dump, row.tag)
                                                                         : checkbox(dump, row.tag, seen[row.tag]++);
            ASSERT_NE(control, nullptr);
            // A language button is measured from its label and a checkbox from the window. On the
            // tablet both give 72: 1.5 * 48 for the label of 0.06 * 800, and 0.09 * 800 for the
            // box.
            const double controlHeight = row.control == Control::LanguageButton
                                             ? 1.5 * sizeH(*label) * labelScaleExpected
                                             : 0.09 * H;
            EXPECT_NEAR(sizeH(*control) * scaleY(*control), controlHeight, kEps);
            EXPECT_NEAR(posX(*control), 0.525 * W, kEps);
            // The control sits a quarter of its height above its label's line, which is 18 on the
            // tablet.
            EXPECT_NEAR(posY(*control), y + 0.25 * controlHeight, kEps);
            EXPECT_NE(withImage(*control, "textures/gui/checkbox_unchecked.png"), nullptr);
            EXPECT_NEAR(scaleY(*label), labelScaleExpected, 1e-4);
            EXPECT_EQ(label->value("font", ""), "Arial");
            EXPECT_EQ(label->at("color"), json::array({0, 0, 0}));
            // The two kinds of row use different formulas for the same step. On the tablet a
            // language row goes from the button at y + 18 down by 1.5 * 72 = 108, and a checkbox
            // row goes from its label down by 1.25 * 72 = 90; both end at y - 90.
            y = language ? posY(*control) - 1.5 * controlHeight : y - 1.25 * controlHeight;
        }
    }
}

// --- driving the area

struct Launch {
    // Prepares the data directory and the arguments but starts nothing. Two sessions started one
    // after the other with the same args share the directory, which is how the tests imitate a
    // relaunch.
    explicit Launch(const Device& device = kTablet, const std::string& language = "en", const json& settings = nullptr,
                    std::vector<std::string> options = {}) {
        // Null settings write no file at all, which is a first launch; an empty object would be
        // written like any other.
        if (!settings.is_null()) writeSettings(data, settings);
        args = {"--data-dir", data.path().string(), "--window",
                std::to_string(device.width) + "x" + std::to_string(device.height), "--device",
                device.tablet ? "tablet" : "phone", "--device-language", language};
        args.insert(args.end(), options.begin(), options.end());
    }
    // Has to outlive the sessions, since args holds only its path.
    TempDir data;
    std::vector<std::string> args;
};

// Past the menu's splash, holds the parents' button for three seconds as a
// parent does and hands back the area's dump; the trace so far is taken.
json openArea(GameSession& game) {
    game.send("wait 0.55");
    const json menu = game.dump();
    const json* button = findByType(menu, "ZuParentButton");
    EXPECT_NE(button, nullptr) << "no parents' button in the menu";
    if (!button) return menu;
    // Kept as text because the area replaces the menu during the hold, so the lift goes to a point
    // where the button no longer is.
    const std::string at = centreOf(*button);
    game.send("down " + at + "\nwait 3.02\nup " + at + "\nframes 1");
    // Taken before the test continues, so that the scene change and the sounds of the way here are
    // not counted among the test's own events.
    game.trace();
    waitForNewScreen(game);
    return game.dump();
}

// A finger from one point to another in steps, then lifted.
void drag(GameSession& game, double x0, double y0, double x1, double y1, int steps = 4) {
    std::string lines = "down " + point(x0, y0) + "\n";
    // A frame follows each move, so the game sees a moving finger and not a jump. The last step
    // has f = 1, so the finger is lifted where it already is: a way of 120 in four steps moves by
    // 30 each time.
    for (int i = 1; i <= steps; ++i) {
        const double f = static_cast<double>(i) / steps;
        lines += "move " + point(x0 + (x1 - x0) * f, y0 + (y1 - y0) * f) + "\nframes 1\n";
    }
    game.send(lines + "up " + point(x1, y1) + "\nframes 1");
}

// Scrolls the panel by finger until its content offset is `target` (clamped
// to the panel's range); hands back the dump.
json scrollTo(GameSession& game, const Page& page, double target) {
    // Needs topOffset() to be no greater than 0, as std::clamp requires its bounds in order. This
    // holds as long as the content is at least as tall as the view.
    target = std::clamp(target, page.topOffset(), 0.0);
    const Box view = page.view();
    json dump = game.dump();
    // One stroke moves at most 0.4 of the view's height, so a longer way takes several. Twelve
    // strokes reach 4.8 view heights; the check at the end fails if that was not enough.
    for (int tries = 0; tries < 12 && std::abs(offsetOf(dump) - target) > kEps; ++tries) {
        const double delta = std::clamp(target - offsetOf(dump), -0.4 * view.h, 0.4 * view.h);
        // The first step passes the drag threshold; the drag then moves the content with the finger.
        const double first = std::abs(delta) > 10 ? delta : (delta > 0 ? 20 : -20);
        // An upward stroke starts at 0.2 of the view and ends at 0.6 at most; a downward one
        // starts at 0.8 and ends at 0.4 at least. The finger thus stays inside the view. For a
        // short way, such as a delta of 5, it first goes 20 and then comes back to 5, so the panel
        // ends up moved by 5.
        const double y = delta > 0 ? view.y + 0.2 * view.h : view.top() - 0.2 * view.h;
        game.send("down " + point(view.cx(), y) + "\nmove " + point(view.cx(), y + first) + "\nmove " +
                  point(view.cx(), y + delta) + "\nup " + point(view.cx(), y + delta) + "\nframes 1");
        dump = game.dump();
    }
    EXPECT_NEAR(offsetOf(dump), target, kEps);
    return dump;
}

// Scrolls until the node of the content stands in the middle of the view.
json bringIntoView(GameSession& game, const Page& page, const json& node) {
    // A node at height y of the content stands at offset + y in the view, so the offset has to be
    // h / 2 - y: with h = 504 and y = 900 that is -648. The node must be a direct child of the
    // content, and it may come from an older dump, since scrolling does not change its position
    // there. Near the ends the clamp keeps it off the middle.
    return scrollTo(game, page, page.view().h / 2 - posY(node));
}

void tapNode(GameSession& game, const json& node) { game.send("tap " + centreOf(node) + "\nframes 1"); }

// Taps the checkbox with the tag (the n-th of that tag) where it shows, after
// scrolling it into view; hands back the dump after the tap.
json tapCheckbox(GameSession& game, const Page& page, int tag, int nth = 0) {
    const json before = game.dump();
    // This dump gives the box's place in the content. After scrolling, the box is looked up again
    // in the new dump, because the tap needs its place on the screen.
    const json* box = checkbox(before, tag, nth);
    EXPECT_NE(box, nullptr);
    if (!box) return before;
    const json inView = bringIntoView(game, page, *box);
    // The tap goes to the item that shows now, not to the whole box, whose label or hidden item
    // could shift the centre.
    tapNode(game, *shownItem(*checkbox(inView, tag, nth)));
    return game.dump();
}

} // namespace

// --- the frame of the page

TEST(ParentsArea, TheHoldOpensTheAreaLaidOutByTheFormulasOnTabletAndPhone) {
    const struct {
        Device device;
        const char* code;
    } cases[] = {{kTablet, "en"}, {kTablet, "es"}, {kPhone, "en"}, {kPhone, "es"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device.name) + ", " + c.code);
        Launch launch(c.device, c.code);
        GameSession game(launch.args);
        game.send("wait 0.55");
        const json menu = game.dump();
        const json* hold = findByType(menu, "ZuParentButton");
        ASSERT_NE(hold, nullptr);
        game.send("down " + centreOf(*hold) + "\nwait 3.02");
        // Taken while the finger is still down, so the scene change it holds cannot have come from
        // the release.
        const json events = game.trace();
        game.send("up " + centreOf(*hold) + "\nframes 1");
        const json dump = game.dump();
        ASSERT_EQ(game.finish().exitCode, 0);

        const auto scenes = ofKind(events, "scene");
        ASSERT_EQ(scenes.size(), 2u) << "the menu, then the area without waiting for the release";
        EXPECT_EQ(scenes[1].value("op", ""), "replace");
        EXPECT_EQ(scenes[1].value("scene", ""), "ZuParentControlScene");

        const Page page(c.device, c.code);
        const double W = page.W, H = page.H, ph = page.panelHeight();
        const json& layer = layerOf(dump);
        EXPECT_EQ(layer.value("type", ""), "ZuParentControlScene");

        const json* background = withImage(layer, "textures/pixel.png");
        ASSERT_NE(background, nullptr);
        const Box window{0, 0, W, H};
        // Each box inside the other means that they are equal, within the tolerance of inside().
        EXPECT_TRUE(boxOf(*background).inside(window) && window.inside(boxOf(*background))) << "fills the window";

        const json* pageBackground = withImage(layer, "textures/parent/parent-page_bg.png");
        ASSERT_NE(pageBackground, nullptr);
        const Box pb = boxOf(*pageBackground);
        EXPECT_NEAR(pb.x, 0, kEps);
        EXPECT_NEAR(pb.w, W, kEps);
        EXPECT_NEAR(pb.h, page.pageHeight(), kEps);
        // The phone's page hangs below the window: 0.23 * 594 = 136.62 of it is cut off, and its
        // top edge stands at 457.38.
        EXPECT_NEAR(pb.y, c.device.tablet ? 0 : -0.23 * pb.h, kEps);

        // The title in its tab, the tab 1.5 times as wide as the title.
        const json* bar = withImage(layer, "textures/parent/page-title_bg.png");
        const json* title = findNode(layer, [&](const json& n) {
            return n.value("text", "") == localizedText(c.code, "Tab");
        });
        ASSERT_TRUE(bar && title);
        const Box tb = boxOf(*bar), tl = boxOf(*title);
        EXPECT_NEAR(tb.h, (c.device.tablet ? 0.11 : 0.15) * H, kEps);
        // With a height of h the tab's centre at H - 0.6h leaves a gap of 0.1h above it. On the
        // tablet h is 88, so the centre is at 747.2 and the top at 791.2.
        EXPECT_NEAR(tb.cy(), H - 0.6 * tb.h, kEps);
        EXPECT_NEAR(tl.h, 0.4 * tb.h, kEps);
        EXPECT_NEAR(tb.w, 1.5 * tl.w, kEps);
        EXPECT_NEAR(tb.cx(), W - 0.75 * tb.w, kEps);
        // The shift is 0.05 of the picture's unscaled width, so sizeW is used here and not the
        // width of the drawn box.
        EXPECT_NEAR(tl.cx(), tb.cx() + 0.05 * sizeW(*bar), kEps);
        EXPECT_NEAR(tl.cy(), tb.cy(), kEps);
        EXPECT_TRUE(tl.inside(tb)) << "the title inside its tab";
        // The tab lies over the page's top edge, which would cut it, and the title over the tab.
        const auto drawn = [&](const json* node) {
            const json& children = layer.at("children");
            for (std::size_t i = 0; i < children.size(); ++i) {
                // Compares addresses, which works because the nodes were found in this same layer
                // and not in a copy. Children are drawn in order, so a greater index lies on top;
                // -1 means the node is not a direct child.
                if (&children[i] == node) return static_cast<int>(i);
            }
            return -1;
        };
        EXPECT_LT(drawn(pageBackground), drawn(bar));
        EXPECT_LT(drawn(bar), drawn(title));

        // Back, top left, with its label inside.
        const json* back = pageButton(dump, 0);
        ASSERT_NE(back, nullptr);
        const Box bb = boxOf(*back);
        EXPECT_NEAR(bb.h, (c.device.tablet ? 0.11 : 0.15) * H, kEps);
        EXPECT_NEAR(bb.x, 0, kEps);
        EXPECT_NEAR(bb.top(), H, kEps);
        const json* backLabel = findByType(*back, "Label");
        ASSERT_NE(backLabel, nullptr);
        EXPECT_EQ(backLabel->value("text", ""), localizedText(c.code, "Back"));
        EXPECT_NEAR(boxOf(*backLabel).h, 0.4 * bb.h, kEps);
        // Right of the middle, at five eighths of the button's width.
        EXPECT_NEAR(boxOf(*backLabel).cx(), bb.x + 0.625 * bb.w, kEps);
        EXPECT_TRUE(boxOf(*backLabel).inside(bb));

        // The invitation, and the tell-us button on its line; the invitation ends before the button.
        const json* invitation = findNode(layer, [&](const json& n) {
            return n.value("text", "") == localizedText(c.code, "SuggestText");
        });
        const json* tellUs = pageButton(dump, 1);
        ASSERT_TRUE(invitation && tellUs);
        const Box ib = boxOf(*invitation), ub = boxOf(*tellUs);
        EXPECT_NEAR(ub.h, 0.12 * page.pageHeight(), kEps);
        EXPECT_NEAR(ub.cx(), W - ub.w, kEps);
        EXPECT_NEAR(ub.cy(), posY(*invitation), kEps);
        // The scale that gives the text its full height of 0.05 * H. Whether it fits depends on
        // the language and the font, so the test works out from the measured label which of the
        // two rules applies.
        const double naturalScale = 0.05 * H / sizeH(*invitation);
        const double end = ub.x - 0.02 * W; // a fiftieth of W before the button
        // On the tablet the text starts at 64 and has to end 25.6 before the button. If its
        // natural width goes beyond that, both scales must shrink together; otherwise the height
        // and the line are checked as they are.
        const bool runsUnder = 0.05 * W + sizeW(*invitation) * naturalScale > end;
        EXPECT_NEAR(ib.x, 0.05 * W, kEps);
        if (runsUnder) {
            EXPECT_NEAR(ib.right(), end, kEps) << "shrunk to end a little before the button";
            EXPECT_NEAR(scaleX(*invitation), scaleY(*invitation), 1e-6) << "evenly";
        } else {
            EXPECT_NEAR(ib.h, 0.05 * H, kEps);
            EXPECT_NEAR(posY(*invitation), ph + 0.05 * H, kEps);
        }
        EXPECT_LE(ib.right(), end + kEps);
        const json* tellUsLabel = findByType(*tellUs, "Label");
        ASSERT_NE(tellUsLabel, nullptr);
        EXPECT_EQ(tellUsLabel->value("text", ""), localizedText(c.code, "SuggestBtnText"));
        EXPECT_EQ(tellUsLabel->at("color"), json::array({255, 255, 255}));
        EXPECT_NEAR(boxOf(*tellUsLabel).cx(), ub.cx(), kEps);

        // The links by their table.
        const struct {
            // The tags by which pageButton finds the links; the other link tests use the same
            // numbers.
            int tag;
            const char* picture;
            double x, y; // of W, of panelHeight
        } links[] = {{2, "textures/parent/facebook_icon.png", 0.725, 0.85},
                     {3, "textures/parent/twitter_icon.png", 0.725, 0.63},
                     {4, "textures/parent/google+_icon.png", 0.725, 0.39},
                     {5, "textures/parent/share_icon.png", 0.86, 0.85},
                     {6, "textures/parent/website_icon.png", 0.86, 0.63},
                     {7, "textures/parent/rate_icon.png", 0.86, 0.39},
                     {8, "textures/parent/moreapps_icon.png", 0.8, 0.15}};
        for (const auto& link : links) {
            SCOPED_TRACE(link.tag);
            const json* item = pageButton(dump, link.tag);
            ASSERT_NE(item, nullptr);
            EXPECT_NE(withImage(*item, link.picture), nullptr);
            const Box lb = boxOf(*item);
            EXPECT_NEAR(lb.cx(), link.x * W, kEps);
            EXPECT_NEAR(lb.cy(), link.y * ph, kEps);
            // The more-apps picture is half as large again as the others: 180 against 120 on the
            // tablet.
            EXPECT_NEAR(lb.h, (link.tag == 8 ? 0.225 : 0.15) * H, kEps);
            EXPECT_FALSE(lb.overlaps(boxOf(*tellUs)));
        }
        EXPECT_EQ(pageButton(dump, 9), nullptr) << "the common share has no place on the page";

        // The panel, scrolled to its top, and the scroll bar with the thumb at the top.
        const json& view = viewOf(dump);
        const Box vb = page.view();
        EXPECT_NEAR(posX(view), vb.x, kEps);
        EXPECT_NEAR(posY(view), vb.y, kEps);
        EXPECT_NEAR(sizeW(view), vb.w, kEps);
        EXPECT_NEAR(sizeH(view), vb.h, kEps);
        EXPECT_NEAR(view.at("contentSize")[0].get<double>(), page.contentWidth(), kEps);
        EXPECT_NEAR(view.at("contentSize")[1].get<double>(), page.contentHeight(), kEps);
        EXPECT_NEAR(offsetOf(dump), page.topOffset(), kEps);
        // First among the children, so it is drawn behind the rows. It is a single picture
        // stretched by its scale, hence size times scale below.
        const json& panelBackground = contentOf(dump).at("children").at(0);
        EXPECT_EQ(panelBackground.value("image", ""), "textures/pixel.png");
        EXPECT_NEAR(sizeW(panelBackground) * scaleX(panelBackground), page.contentWidth(), kEps);
        EXPECT_NEAR(sizeH(panelBackground) * scaleY(panelBackground), page.contentHeight(), kEps);

        const Box track = boxOf(trackOf(dump)), thumb = boxOf(thumbOf(dump)), expectedTrack = page.track();
        EXPECT_NEAR(track.x, expectedTrack.x, kEps);
        EXPECT_NEAR(track.y, expectedTrack.y, kEps);
        EXPECT_NEAR(track.w, expectedTrack.w, kEps);
        EXPECT_NEAR(track.h, expectedTrack.h, kEps);
        EXPECT_NEAR(thumb.x, expectedTrack.x, kEps);
        EXPECT_NEAR(thumb.w, expectedTrack.w, kEps);
        EXPECT_NEAR(thumb.h, page.thumbHeight(), kEps);
        // The track starts at 0.1 of the panel and is 0.8 high, so its top edge, and that of the
        // thumb, is at 0.9: 567 on the tablet.
        EXPECT_NEAR(thumb.top(), 0.9 * ph, kEps) << "at the top of the track";
        EXPECT_EQ(thumbOf(dump).at("color"), json::array({200, 200, 200}));
        EXPECT_TRUE(thumbOf(dump).value("visible", false));

        expectSections(dump, page, mainMenuSections(c.code));
    }
}

// --- scrolling

TEST(ParentsArea, TheThumbFollowsThePanelAndDraggingItScrollsThePanelWithoutAJump) {
    for (const Device& device : {kTablet, kPhone}) {
        SCOPED_TRACE(device.name);
        const Page page(device);
        Launch launch(device);
        GameSession game(launch.args);
        openArea(game);
        const Box track = page.track();
        const auto thumbY = [](const json& dump) { return boxOf(thumbOf(dump)).y; };
        // Where the thumb stands for an offset: the top of the content at the top of the track.
        const auto thumbFor = [&](double offset) { return track.y + page.range() * (offset / page.topOffset()); };

        // The finger scrolls the panel a third of the way: the thumb follows.
        const json third = scrollTo(game, page, page.topOffset() * 2 / 3);
        // Two thirds of the top offset put the thumb's lower edge at two thirds of its travel: 63
        // + 210 = 273 on the tablet.
        EXPECT_NEAR(thumbY(third), thumbFor(page.topOffset() * 2 / 3), kEps);

        // The thumb dragged to the middle of its travel and let go: the panel
        // shows the middle, and the thumb stays where it was let go.
        const Box thumb = boxOf(thumbOf(third));
        const double middle = track.y + page.range() / 2;
        // The finger takes the thumb at its centre and moves by the difference of the lower edges,
        // so the thumb should follow without jumping to the finger. On the tablet that is 220.5 -
        // 273 = -52.5.
        drag(game, thumb.cx(), thumb.cy(), thumb.cx(), thumb.cy() + middle - thumb.y);
        // Frames after the release give a late correction of the panel or the thumb time to show.
        game.send("frames 5");
        const json released = game.dump();
        EXPECT_NEAR(thumbY(released), middle, kEps);
        EXPECT_NEAR(offsetOf(released), page.topOffset() / 2, kEps);

        // Dragged past the bottom of the track: the end of the content.
        const Box at = boxOf(thumbOf(released));
        // A whole window height is more than the thumb can travel, so this checks that it stops at
        // the end of the track and takes the content exactly to its end.
        drag(game, at.cx(), at.cy(), at.cx(), at.cy() - page.H);
        const json end = game.dump();
        EXPECT_NEAR(offsetOf(end), 0, kEps);
        EXPECT_NEAR(thumbY(end), track.y, kEps) << "at the bottom of the track";
        // And back past the top.
        const Box low = boxOf(thumbOf(end));
        drag(game, low.cx(), low.cy(), low.cx(), low.cy() + page.H);
        const json back = game.dump();
        EXPECT_NEAR(offsetOf(back), page.topOffset(), kEps);
        EXPECT_NEAR(boxOf(thumbOf(back)).top(), track.top(), kEps);

        // A drag beside the thumb, on the track, moves nothing.
        drag(game, track.cx(), track.y + 5, track.cx(), track.y + 200);
        // The thumb is at the top by now, so the finger starts well below it: at 68 on the tablet,
        // where the thumb's lower edge is at 378. A track that jumped to the finger would change
        // the offset.
        EXPECT_NEAR(offsetOf(game.dump()), page.topOffset(), kEps);
        EXPECT_EQ(game.finish().exitCode, 0);
    }
}

TEST(ParentsArea, ADragFromALanguageButtonOrACheckboxScrollsAndPressesNothingWhileAWobbleStillTaps) {
    // Has to describe the same device and language as the Launch below, whose defaults are the
    // tablet and English.
    const Page page(kTablet);
    Launch launch;
    GameSession game(launch.args);
    const json top = openArea(game);

    // From the Spanish button, upwards: the panel scrolls by the finger's way.
    const json* spanish = languageButton(top, kSpanish);
    ASSERT_NE(spanish, nullptr);
    const Box sb = boxOf(*spanish);
    drag(game, sb.cx(), sb.cy(), sb.cx(), sb.cy() + 120);
    const json dragged = game.dump();
    EXPECT_TRUE(ofKind(game.trace(), "scene").empty()) << "no language was chosen";
    // Moving the finger up raises the content with it, so the offset grows by exactly the 120 of
    // the drag.
    EXPECT_NEAR(offsetOf(dragged), page.topOffset() + 120, kEps);
    // The button of the chosen language is disabled, so an enabled Spanish button means that it
    // was not chosen.
    EXPECT_TRUE(languageButton(dragged, kSpanish)->value("enabled", false));

    // From the Show Text box, downwards: scrolls, the box and its setting stay.
    const json inView = bringIntoView(game, page, *checkbox(top, 0));
    const Box box = boxOf(*shownItem(*checkbox(inView, 0)));
    // The box is dragged while it stands mid-view, so there is room for the 60 downwards within
    // the panel.
    drag(game, box.cx(), box.cy(), box.cx(), box.cy() - 60);
    const json afterDrag = game.dump();
    EXPECT_NEAR(offsetOf(afterDrag), offsetOf(inView) - 60, kEps);
    EXPECT_TRUE(isChecked(*checkbox(afterDrag, 0)));
    // Asks for the key itself: a setting written with its old value would also mean that the box
    // had been pressed.
    EXPECT_FALSE(game.store().contains("show_text"));

    // A small wobble on the box is a tap.
    const Box now = boxOf(*shownItem(*checkbox(afterDrag, 0)));
    // The finger moves 3 across and 4 up, 5 in all, which stays below the distance at which the
    // panel takes the touch over as a drag.
    drag(game, now.cx(), now.cy(), now.cx() + 3, now.cy() + 4, 2);
    const json tapped = game.dump();
    EXPECT_FALSE(isChecked(*checkbox(tapped, 0)));
    // The default is the opposite of what is expected, so a key that was not written fails the
    // check.
    EXPECT_EQ(game.store().value("show_text", true), false);
    EXPECT_NEAR(offsetOf(tapped), offsetOf(afterDrag), kEps);

    // A wobble on the Spanish button chooses Spanish.
    const json again = scrollTo(game, page, page.topOffset());
    // The Spanish button is out of view after the scrolling above, so the panel goes back to its
    // top before the button is located.
    const Box es = boxOf(*languageButton(again, kSpanish));
    drag(game, es.cx(), es.cy(), es.cx() - 4, es.cy() + 3, 2);
    game.send("frames 1");
    // The trace runs from the first drag to here, so the single scene change also shows that no
    // step in between changed the scene.
    EXPECT_EQ(ofKind(game.trace(), "scene").size(), 1u);
    EXPECT_EQ(game.store().value("language", -1), kSpanish);
    EXPECT_EQ(game.finish().exitCode, 0);
}

TEST(ParentsArea, AControlScrolledOutOfThePanelCannotBePressed) {
    const Page page(kTablet);
    Launch launch;
    GameSession game(launch.args);
    const json top = openArea(game);
    // The Spanish button a little above the panel's top edge: clipped away, but
    // inside the window on empty page.
    const json* spanish = languageButton(top, kSpanish);
    ASSERT_NE(spanish, nullptr);
    const Box view = page.view();
    // An offset of h + 20 - y puts the button 20 above the view's top edge: at 587 on the tablet,
    // where the view ends at 567.
    const json scrolled = scrollTo(game, page, view.h + 20 - posY(*spanish));
    const Box sb = boxOf(*languageButton(scrolled, kSpanish));
    // These two check the set-up, not the game: the button's centre is outside the view, yet its
    // top is still within the panel's height. Without them a change of layout could let the tap
    // miss the button for another reason.
    ASSERT_GT(sb.cy(), view.top());
    ASSERT_LT(sb.top(), page.panelHeight());
    game.send("tap " + point(sb.cx(), sb.cy()) + "\nframes 1");
    const json events = game.trace();
    EXPECT_TRUE(ofKind(events, "scene").empty()) << events.dump();
    // The default of -1 makes this fail on a missing key as well: the language is already in the
    // store without any choice having been made.
    EXPECT_EQ(game.store().value("language", -1), kEnglish);

    // The same for a checkbox below the panel's bottom edge.
    const json* show = checkbox(scrolled, 0);
    ASSERT_NE(show, nullptr);
    // By the same sum as above, -20 - y puts the box 20 below the view's lower edge: at 43 on the
    // tablet, which is still inside the window.
    const json low = scrollTo(game, page, -20 - posY(*show));
    const Box bb = boxOf(*shownItem(*checkbox(low, 0)));
    ASSERT_LT(bb.cy(), view.y);
    ASSERT_GT(bb.cy(), 0);
    game.send("tap " + point(bb.cx(), bb.cy()) + "\nframes 1");
    EXPECT_TRUE(isChecked(*checkbox(game.dump(), 0)));
    EXPECT_FALSE(game.store().contains("show_text"));
    EXPECT_EQ(game.finish().exitCode, 0);
}

// --- the controls and their settings

TEST(ParentsArea, WithNoStoredSettingsTheControlsShowTheDefaultsAndEnglishIsTheChosenLanguage) {
    Launch launch;
    GameSession game(launch.args);
    const json dump = openArea(game);
    // Store and dump are taken before finish(), since the session cannot be asked afterwards. The
    // checks then work on these copies.
    const json store = game.store();
    ASSERT_EQ(game.finish().exitCode, 0);
    // In adding order: show text, capitals, slideshow, music, spoken, picture sounds, as in, for.
    const struct {
        const char* name;
        // nth counts among the boxes of one tag and not among all boxes: music is the third box of
        // tag 0, hence 2.
        int tag, nth;
        bool checked;
    } boxes[] = {{"show text", 0, 0, true},   {"capitals", 1, 0, true},       {"slideshow", 0, 1, false},
                 {"music", 0, 2, false},      {"spoken", 1, 1, true},         {"picture sounds", 2, 0, true},
                 {"as in", 0, 3, true},       {"for", 1, 2, false}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.name);
        const json* box = checkbox(dump, b.tag, b.nth);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(isChecked(*box), b.checked);
        // Found in unchecked boxes as well, because the item that is hidden keeps its picture in
        // the tree.
        EXPECT_NE(withImage(*box, "textures/gui/checkbox_checked.png"), nullptr);
    }
    // English has four boxes of tag 0, numbered 0 to 3, so a fifth would be one too many.
    EXPECT_EQ(checkbox(dump, 0, 4), nullptr) << "no more boxes";
    for (const int tag : {kEnglish, kSpanish, kFrench, kPortuguese}) {
        SCOPED_TRACE(tag);
        const json* button = languageButton(dump, tag);
        ASSERT_NE(button, nullptr);
        // The default is true, so a missing field fails for English, the one button that has to be
        // disabled.
        EXPECT_EQ(button->value("enabled", true), tag != kEnglish);
        EXPECT_NE(withImage(*button, "textures/gui/checkbox_checked.png"), nullptr) << "its chosen look";
    }
    // Opening the area wrote nothing but what start-up and the menu write.
    for (const char* key : {"show_text", "capitalization", "slideshow", "play_bg_music", "play_pronounciation",
                            "play_alphabate", "audio", "match_mode", "match_hint"}) {
        EXPECT_FALSE(store.contains(key)) << key;
    }
}

TEST(ParentsArea, EachBoxWritesItsSettingAtOnceAndARelaunchShowsTheSameStates) {
    const Page page(kTablet);
    // Declared outside the inner block because both sessions run on its directory.
    Launch launch;
    const struct {
        const char* key;
        int tag, nth;
        bool before; // the default it shows
    } boxes[] = {{"show_text", 0, 0, true},           {"capitalization", 1, 0, true},
                 {"slideshow", 0, 1, false},          {"play_bg_music", 0, 2, false},
                 {"play_pronounciation", 1, 1, true}, {"play_alphabate", 2, 0, true}};
    {
        // The block ends this session before the second one opens the same directory. The boxes
        // are tapped one after the other in one session, so the relaunch has to bring back six
        // changed settings at once.
        GameSession game(launch.args);
        openArea(game);
        for (const auto& b : boxes) {
            SCOPED_TRACE(b.key);
            const json after = tapCheckbox(game, page, b.tag, b.nth);
            EXPECT_EQ(isChecked(*checkbox(after, b.tag, b.nth)), !b.before);
            const json store = game.store();
            // Fatal, because at() below throws when the key is missing.
            ASSERT_TRUE(store.contains(b.key));
            EXPECT_TRUE(store.at(b.key).is_boolean()) << "stored as a boolean";
            EXPECT_EQ(store.at(b.key).get<bool>(), !b.before);
        }
        ASSERT_EQ(game.finish().exitCode, 0);
    }
    GameSession again(launch.args);
    const json dump = openArea(again);
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.key);
        // The boxes are read right after the launch and the hold, with no tap in between, so their
        // states can come from the stored file alone.
        EXPECT_EQ(isChecked(*checkbox(dump, b.tag, b.nth)), !b.before);
    }
    // With capitals off the grid shows small letters.
    const json* back = pageButton(dump, 0);
    ASSERT_NE(back, nullptr);
    tapNode(again, *back);
    waitForNewScreen(again);
    const json menu = again.dump();
    const json* alphabets = findItem(menu, 0);
    ASSERT_NE(alphabets, nullptr);
    tapNode(again, *alphabets);
    const json grid = again.dump();
    ASSERT_EQ(layerOf(grid).value("type", ""), "ZuAlphabetScene");
    // The first label in the tree is the grid's first letter, which is enough to tell small
    // letters from capitals.
    const json* a = findNode(grid, [](const json& n) { return n.value("type", "") == "Label"; });
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->value("text", ""), "a");
    EXPECT_EQ(again.finish().exitCode, 0);
}

TEST(ParentsArea, TheMusicBoxStartsTheMusicAtOnceAndStopsIt) {
    const Page page(kTablet);
    Launch launch;
    GameSession game(launch.args);
    openArea(game);
    tapCheckbox(game, page, 0, 2);
    // Starting may leave several music events, so the last one counts. Stopping has to leave
    // exactly one, as checked further down.
    const auto on = ofKind(game.trace(), "music");
    ASSERT_FALSE(on.empty());
    EXPECT_EQ(on.back().value("op", ""), "play");
    EXPECT_EQ(on.back().value("path", ""), "sound/bgsound.ogg");
    EXPECT_TRUE(on.back().value("found", false));
    EXPECT_TRUE(on.back().value("loop", false));
    tapCheckbox(game, page, 0, 2);
    const auto off = ofKind(game.trace(), "music");
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].value("op", ""), "stop");
    EXPECT_EQ(game.store().value("play_bg_music", true), false);
    EXPECT_EQ(game.finish().exitCode, 0);
}

TEST(ParentsArea, TheAudioPairKeepsOneChoiceAndUncheckingLeavesTheStoredOne) {
    const Page page(kTablet);
    Launch launch;
    GameSession game(launch.args);
    openArea(game);
    const int asIn = 3, forNth = 2; // their places among the boxes of tags 0 and 1
    // "For": stored false, "As in" unchecked.
    json dump = tapCheckbox(game, page, 1, forNth);
    EXPECT_TRUE(isChecked(*checkbox(dump, 1, forNth)));
    EXPECT_FALSE(isChecked(*checkbox(dump, 0, asIn)));
    // The two boxes share one stored boolean: false stands for "For" and true for "As in". The
    // default given is again the opposite of the expected value.
    EXPECT_EQ(game.store().value("audio", true), false);
    // "As in": stored true, "For" unchecked.
    dump = tapCheckbox(game, page, 0, asIn);
    EXPECT_TRUE(isChecked(*checkbox(dump, 0, asIn)));
    EXPECT_FALSE(isChecked(*checkbox(dump, 1, forNth)));
    EXPECT_EQ(game.store().value("audio", false), true);
    // Unchecking the checked box: both unchecked, the stored choice stays.
    dump = tapCheckbox(game, page, 0, asIn);
    EXPECT_FALSE(isChecked(*checkbox(dump, 0, asIn)));
    EXPECT_FALSE(isChecked(*checkbox(dump, 1, forNth)));
    // With both boxes unchecked the store still says true, so the screen and the stored value
    // differ here, and the test holds on to that.
    EXPECT_EQ(game.store().value("audio", false), true);
    EXPECT_EQ(game.finish().exitCode, 0);
}

// --- the language

TEST(ParentsArea, ALanguageChoiceSwitchesTheWholeGameAndTheNextLaunch) {
    Launch launch;
    {
        GameSession game(launch.args);
        const json english = openArea(game);
        // The chosen language's button does nothing.
        tapNode(game, *languageButton(english, kEnglish));
        game.send("frames 1");
        EXPECT_TRUE(ofKind(game.trace(), "scene").empty());
        // Comparing the whole dump shows that the tap changed nothing in the tree, not even the
        // look of the button.
        EXPECT_EQ(game.dump(), english);

        tapNode(game, *languageButton(english, kSpanish));
        game.send("frames 1");
        const json events = game.trace();
        const auto scenes = ofKind(events, "scene");
        // The area replaces itself by a new one instead of changing its texts in place. Node
        // pointers from the old dump therefore describe a screen that is gone, and the area is
        // dumped again below.
        ASSERT_EQ(scenes.size(), 1u) << events.dump();
        EXPECT_EQ(scenes[0].value("op", ""), "replace");
        EXPECT_EQ(scenes[0].value("scene", ""), "ZuParentControlScene");
        const json store = game.store();
        ASSERT_TRUE(store.contains("language"));
        // Checks the type too, since get<int>() would also accept a number stored with a fraction.
        EXPECT_TRUE(store.at("language").is_number_integer());
        EXPECT_EQ(store.at("language").get<int>(), kSpanish);

        waitForNewScreen(game);
        const json spanish = game.dump();
        for (const int tag : {kEnglish, kSpanish, kFrench, kPortuguese}) {
            EXPECT_EQ(languageButton(spanish, tag)->value("enabled", true), tag != kSpanish) << tag;
        }
        EXPECT_EQ(rowLabel(spanish, "As in"), nullptr) << "no audio section";
        // Without the audio section tag 0 has three boxes left, so index 3 finds nothing.
        EXPECT_EQ(checkbox(spanish, 0, 3), nullptr);
        // Page gets the language here too, because the progress section's height is computed for
        // it and moves the other sections.
        expectSections(spanish, Page(kTablet, "es"), mainMenuSections("es"));
        EXPECT_NE(findNode(spanish, [](const json& n) { return n.value("text", "") == localizedText("es", "Tab"); }),
                  nullptr);
        EXPECT_NEAR(offsetOf(spanish), Page(kTablet, "es").topOffset(), kEps) << "rebuilt at its top";

        // English again brings the audio section back.
        tapNode(game, *languageButton(spanish, kEnglish));
        waitForNewScreen(game);
        const json back = game.dump();
        EXPECT_NE(rowLabel(back, "As in"), nullptr);
        EXPECT_EQ(game.store().value("language", -1), kEnglish);

        // Spanish once more, then to the menu and the grid.
        tapNode(game, *languageButton(back, kSpanish));
        waitForNewScreen(game);
        tapNode(game, *pageButton(game.dump(), 0));
        game.send("frames 1");
        const json menuEvents = game.trace();
        waitForNewScreen(game);
        const auto sounds = ofKind(menuEvents, "sound");
        ASSERT_FALSE(sounds.empty());
        // The trace also covers the two language changes before, so the last sound is taken: the
        // one the menu plays on its return, from the Spanish files.
        EXPECT_EQ(sounds.back().value("path", ""), "sound/Quillo/es-LetsLearnAlphabetsWithAnimals.ogg");
        const json menu = game.dump();
        EXPECT_EQ(layerOf(menu).value("type", ""), "ZuMenuScene");
        tapNode(game, *findItem(menu, 0));
        const json grid = game.dump();
        int letters = 0;
        forEachNode(grid, [&](const json& n) {
            // Counts the items with a tag from 0 to 999; other buttons of the grid carry no such
            // tag or a higher one and are left out.
            if (n.contains("enabled") && n.value("tag", -1) >= 0 && n.value("tag", -1) < 1000) ++letters;
        });
        EXPECT_EQ(letters, 29);
        ASSERT_EQ(game.finish().exitCode, 0);
    }
    // The next launch is in Spanish.
    GameSession next(launch.args);
    // The arguments still name English as the device's language, so Spanish can come only from the
    // stored choice. The trace is taken here because openArea throws away what happened before it
    // returns.
    next.send("wait 0.55");
    const auto sounds = ofKind(next.trace(), "sound");
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back().value("path", ""), "sound/Quillo/es-LetsLearnAlphabetsWithAnimals.ogg");
    const json area = openArea(next);
    EXPECT_FALSE(languageButton(area, kSpanish)->value("enabled", true));
    EXPECT_NE(rowLabel(area, localizedText("es", "Title Language")), nullptr);
    EXPECT_EQ(next.finish().exitCode, 0);
}

// --- the links, the way back and the back key

TEST(ParentsArea, EachLinkButtonMakesItsCall) {
    const struct {
        const char* name;
        int tag;
        const char* call;
        // Where the field is null, it is enough that the call was made once.
        const char* field; // a field of the call and its value, or null
        std::string value;
    } links[] = {
        {"tell us", 1, "send_email", "to", LETTROVA_DEVELOPER_MAIL},
        {"facebook", 2, "share_game_score_facebook", nullptr, ""},
        {"twitter", 3, "open_url", "url", LETTROVA_TWITTER_LINK},
        {"google+", 4, "open_google_plus_page", "link", LETTROVA_GOOGLE_PLUS_LINK},
        {"mail", 5, "send_email", "to", ""},
        {"website", 6, "open_url", "url", LETTROVA_WEBSITE_LINK},
        {"rate", 7, "on_rate_me_pressed", nullptr, ""},
    };
    Launch launch;
    GameSession game(launch.args);
    // One dump serves the taps in the loop, since the links stay in place and their calls open no
    // other screen.
    const json dump = openArea(game);
    for (const auto& link : links) {
        SCOPED_TRACE(link.name);
        const json* item = pageButton(dump, link.tag);
        ASSERT_NE(item, nullptr);
        tapNode(game, *item);
        const json events = game.trace();
        const auto calls = hostCalls(events, link.call);
        ASSERT_EQ(calls.size(), 1u) << events.dump();
        if (link.field) {
            // The default is a question mark and not an empty text: the mail link expects an empty
            // address, and a missing field would otherwise pass for it.
            EXPECT_EQ(calls[0].value(link.field, "?"), link.value);
        }
        EXPECT_TRUE(ofKind(events, "scene").empty());
    }
    const json store = game.store();
    // The press is recorded under its own key, apart from the one that marks the game as rated.
    EXPECT_EQ(store.value("on_rate_me_pressed", false), true);
    EXPECT_FALSE(store.contains("isRated")) << "rating here does not mark the game rated";
    EXPECT_EQ(layerOf(game.dump()).value("type", ""), "ZuParentControlScene");
    EXPECT_EQ(game.finish().exitCode, 0);
}

TEST(ParentsArea, MoreAppsShowsItsOverlayAboveTheAreaAndClosingItReturns) {
    Launch launch;
    GameSession game(launch.args);
    const json dump = openArea(game);
    tapNode(game, *pageButton(dump, 8));
    const json withOverlay = game.dump();
    // Refers into withOverlay, which is why that dump has a name and stays until the close button
    // has been found.
    const json& layer = layerOf(withOverlay);
    EXPECT_EQ(layer.value("type", ""), "ZuParentControlScene") << "the area stays";
    EXPECT_EQ(layer.at("children").back().value("type", ""), "ZuMoreAppsScene") << "drawn over the area";
    // Nothing of the area answers while the overlay is up: its back button (where the overlay has none).
    tapNode(game, *pageButton(dump, 0));
    // A second frame, so that a scene change started by the tap would be in the trace.
    game.send("frames 1");
    EXPECT_TRUE(ofKind(game.trace(), "scene").empty());
    // Looked for inside the overlay, the layer's last child, so a button of the area below cannot
    // be taken for it.
    const json* close = findItem(layer.at("children").back(), 100);
    ASSERT_NE(close, nullptr);
    tapNode(game, *close);
    const json after = game.dump();
    EXPECT_EQ(findByType(after, "ZuMoreAppsScene"), nullptr);
    EXPECT_EQ(layerOf(after).value("type", ""), "ZuParentControlScene");
    tapNode(game, *pageButton(after, 6));
    EXPECT_EQ(hostCalls(game.trace(), "open_url").size(), 1u) << "the area works again";
    EXPECT_EQ(game.finish().exitCode, 0);
}

TEST(ParentsArea, BackLeadsToTheMenuAndTheBackKeyOnlyWarns) {
    Launch launch;
    GameSession game(launch.args);
    const json dump = openArea(game);
    game.send("back\nframes 1");
    const json events = game.trace();
    const auto boxes = ofKind(events, "messageBox");
    ASSERT_EQ(boxes.size(), 1u) << events.dump();
    EXPECT_EQ(boxes[0].value("title", ""), localizedText("en", "Warning"));
    EXPECT_EQ(boxes[0].value("message", ""), localizedText("en", "Back Button"));
    EXPECT_TRUE(ofKind(events, "scene").empty());
    // The warning is a call to the host and not a node, so the tree has to be the same as before
    // the key.
    EXPECT_EQ(game.dump(), dump) << "the area stays as it was";

    tapNode(game, *pageButton(dump, 0));
    game.send("frames 1");
    const auto scenes = ofKind(game.trace(), "scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].value("scene", ""), "ZuMenuScene");
    EXPECT_EQ(layerOf(game.dump()).value("type", ""), "ZuMenuScene");
    EXPECT_EQ(game.finish().exitCode, 0);
}

// --- long texts

TEST(ParentsArea, TextsTooLongForTheirRowsShrinkToThePanelsWidth) {
    // A copy of the pack whose English texts are far too long for their rows.
    TempDir pack;
    // The whole pack is copied because the game is pointed at this directory instead of the usual
    // one; the changed strings alone would not be enough to start it.
    fs::copy(LETTROVA_ASSETS, pack.path(), fs::copy_options::recursive);
    const fs::path strings = pack.path() / "assets_common" / "localized" / "localized_en";
    const std::string longText = "A text far too long for its row in the panel of the parents' area, and longer";
    {
        // Appends to the file, so the keys now stand in it twice, and the test relies on the later
        // entry being the one used. The block closes the stream, so the texts are on disk before
        // the game starts.
        std::ofstream out(strings, std::ios::app);
        for (const char* key :
             {"Show Text", "Title Text", "Title Slideshow", "EnglishLanguage", "Title Language", "Title Progress"}) {
            // The key is put in front of the long text so that the labels differ and rowLabel can
            // tell them apart.
            out << "\"" << key << "\" = \"" << key << ": " << longText << "\";\n";
        }
    }
    for (const Device& device : {kTablet, kPhone}) {
        SCOPED_TRACE(device.name);
        Launch launch(device, "en", nullptr, {"--assets", pack.path().string()});
        GameSession game(launch.args);
        const json dump = openArea(game);
        ASSERT_EQ(game.finish().exitCode, 0);
        const Page page(device);
        const double C = page.contentWidth(), H = page.H;
        const auto label = [&](const char* key) {
            const json* found = rowLabel(dump, std::string(key) + ": " + longText);
            EXPECT_NE(found, nullptr) << key;
            // An empty box lets the size checks below fail by their numbers instead of reading
            // through a null pointer.
            return found ? boxOf(*found) : Box{};
        };
        // On the tablet the content is 736 wide, so a row's label ends up 588.8 wide and a limited
        // title 699.2.
        EXPECT_NEAR(label("Show Text").w, 0.8 * C, kEps) << "a row shrinks to 0.8 of the panel";
        EXPECT_NEAR(label("Title Slideshow").w, 0.95 * C, kEps) << "a limited title to 0.95";
        EXPECT_NEAR(label("Title Text").h, 0.075 * H, kEps) << "an unlimited title keeps its height";
        EXPECT_NEAR(label("Title Language").h, 0.075 * H, kEps);
        EXPECT_NEAR(label("EnglishLanguage").h, 0.06 * H, kEps) << "the language rows keep theirs";
        // Reads the expected texts from the changed pack, so the whole layout is checked once more
        // with the long ones. The shrunk titles also move their rows up, which the formulas have
        // to follow.
        expectSections(dump, page, mainMenuSections("en", pack.path()));
        // The progress section's title ends before the start-again button on its row.
        const json* title = findNode(dump, [&](const json& n) {
            return n.value("text", "") == std::string("Title Progress: ") + longText;
        });
        const json* startAgain = progress::startAgainOf(dump);
        ASSERT_TRUE(title && startAgain);
        // The gap is a fiftieth of the window's width, as between the invitation and its button:
        // 25.6 on the tablet.
        EXPECT_NEAR(boxOf(*title).right(), boxOf(*startAgain).x - 0.02 * page.W, kEps);
    }
}
