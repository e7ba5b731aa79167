// The caption under a picture: how the name splits into the part in the
// letter's colour and the rest, with and without capitals, and how a caption
// too wide for the space between the previous and next buttons is fitted.
#include "LetterPage.h"
#include "tests/app/support/FixturePack.h"
#include "tests/app/support/GameRun.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

namespace {

constexpr float kNear = 0.05f;

// The options in more go last, after the fixed seed and the fresh data directory that keep runs
// independent of each other.
std::vector<std::string> args(const TempDir& data, const char* language, const std::vector<std::string>& more = {}) {
    std::vector<std::string> a = kTablet.args();
    a.insert(a.end(), {"--data-dir", data.path().string(), "--device-language", language, "--seed", "1"});
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

struct Parts {
    std::string first, rest;
    bool operator==(const Parts&) const = default;
};

// GoogleTest prints a failed comparison through this operator; the quotes make an empty part
// visible.
std::ostream& operator<<(std::ostream& out, const Parts& p) { return out << '"' << p.first << "\" + \"" << p.rest << '"'; }

// The caption of each picture of the open letter, shown one by one with the next button.
std::vector<Parts> captionsOfEveryPicture(GameSession& game, size_t count) {
    // Each round taps next before it reads, so on a freshly opened letter the first entry belongs
    // to the first picture. The session stays on the last picture shown, and a further call
    // carries on from there. A page that is gone, or has other than two caption labels, ends the
    // loop early, so callers check the size before they index.
    std::vector<Parts> shown;
    for (size_t i = 0; i < count; ++i) {
        auto page = LetterPage::of(game.dump());
        if (!page) break;
        game.send("tap " + centreOf(page->buttons.at(3)));
        game.send("frames 1");
        page = LetterPage::of(game.dump());
        if (!page || page->captionParts.size() != 2) break;
        shown.push_back({page->captionParts[0].value("text", ""), page->captionParts[1].value("text", "")});
    }
    return shown;
}

// The caption's width: both labels' scaled widths.
float captionWidth(const LetterPage& page) { return boxW(page.captionParts.at(0)) + boxW(page.captionParts.at(1)); }

float limitBetween(const json& previous, const json& next) {
    return (boxX(next) - (boxX(previous) + boxW(previous))) * 0.88f;
}

} // namespace

TEST(LetterPageCaption, NamesSplitIntoOneWholeCharacterAndTheRest) {
    // Without capitals the first character is lowered where it has a small form. The rest follows
    // only when the name begins with an ASCII letter: "ABC" gives "a" + "bc", but "ÉCLAIR" gives
    // "é" + "CLAIR". The empty name still has to yield two labels, both empty.
    const struct {
        const char* name;
        Parts capitals, small;
    } cases[] = {
        {"Apple", {"A", "pple"}, {"a", "pple"}},
        {"ABC", {"A", "BC"}, {"a", "bc"}},
        {"Éclair", {"É", "clair"}, {"é", "clair"}},
        {"ÉCLAIR", {"É", "CLAIR"}, {"é", "CLAIR"}},
        {"", {"", ""}, {"", ""}},
        {"Œuf", {"Œ", "uf"}, {"œ", "uf"}},
        {"Ÿacht", {"Ÿ", "acht"}, {"ÿ", "acht"}},
        {"€uro", {"€", "uro"}, {"€", "uro"}},
        {"𝔸rch", {"𝔸", "rch"}, {"𝔸", "rch"}},
        {"×ray", {"×", "ray"}, {"×", "ray"}},
        {"apple", {"a", "pple"}, {"a", "pple"}},
    };
    json records = json::array();
    int priority = 1;
    // Rising priorities make the page show the names in table order, so picture i belongs to
    // cases[i]. They all share one image because only the names matter.
    for (const auto& c : cases) records.push_back(fixtureItem("English", "A", priority++, c.name, "apple.png"));
    FixturePack pack(records);
    for (bool capitals : {true, false}) {
        SCOPED_TRACE(capitals ? "capitals" : "small letters");
        TempDir data;
        writeSettings(data, {{"capitalization", capitals}});
        GameSession game(args(data, "en", pack.args()));
        openLetter(game, 0);
        const auto shown = captionsOfEveryPicture(game, std::size(cases));
        ASSERT_EQ(shown.size(), std::size(cases));
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i], capitals ? cases[i].capitals : cases[i].small) << "name \"" << cases[i].name << '"';
        }
        EXPECT_EQ(game.finish().exitCode, 0);
    }
}

TEST(LetterPageCaption, PackNamesOfAccentedAndSpanishDoubleLettersShowAsTheyShould) {
    const json records = FixturePack::packRecords();
    const struct {
        const char* language;
        const char* code;
        int letterIndex;
        const char* letter;
        const char* capitalFirst;
        const char* smallFirst;
    } cases[] = {
        {"Spanish", "es", 13, "LL", "Ll", "ll"},
        {"Spanish", "es", 3, "Ch", "Ch", "ch"},
        {"Spanish", "es", 16, "Ñ", "Ñ", "ñ"},
        {"French", "fr", 4, "E", "É", "é"},
    };
    for (const auto& c : cases) {
        const auto items = itemsOf(records, c.language, c.letter);
        ASSERT_FALSE(items.empty()) << c.letter;
        const std::string name = items[0].value(std::string(c.language) + " Object Name", "");
        // size() counts bytes, which suits both kinds of first part: "Ll" is two ASCII letters and
        // "É" is one character of two bytes in UTF-8. Either way two bytes are cut off and the
        // rest of the name remains.
        const std::string rest = name.substr(std::string(c.capitalFirst).size());
        for (bool capitals : {true, false}) {
            SCOPED_TRACE(std::string(c.language) + " " + c.letter + (capitals ? " capitals" : " small letters"));
            TempDir data;
            writeSettings(data, {{"capitalization", capitals}});
            GameSession game(args(data, c.code));
            openLetter(game, c.letterIndex);
            const auto shown = captionsOfEveryPicture(game, 1);
            ASSERT_EQ(shown.size(), 1u);
            std::string lowered = rest;
            // Names that begin with an ASCII letter lower their rest too.
            if (!capitals && static_cast<unsigned char>(name[0]) < 0x80)
                for (char& ch : lowered) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            EXPECT_EQ(shown[0], (Parts{capitals ? c.capitalFirst : c.smallFirst, capitals ? rest : lowered}));
        }
    }
}

TEST(LetterPageCaption, WithoutShowTextThePictureHasNoText) {
    TempDir data;
    writeSettings(data, {{"show_text", false}});
    GameSession game(args(data, "en"));
    openLetter(game, 0);
    const auto shown = captionsOfEveryPicture(game, 2);
    // Both labels must exist with empty text. If they were missing, captionsOfEveryPicture would
    // stop early and return fewer than two entries.
    EXPECT_EQ(shown, (std::vector<Parts>{{"", ""}, {"", ""}}));
    auto page = LetterPage::of(game.dump());
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->pictures.empty()) << "the picture is shown all the same";
}

TEST(LetterPageCaption, ACaptionTooWideIsRebuiltOnceToExactlyTheLimit) {
    json records = json::array({fixtureItem("English", "A", 1, "Apple", "apple.png"),
                                fixtureItem("English", "A", 2, "Abracadabra alligator acrobat", "apple.png")});
    FixturePack pack(records);
    TempDir data;
    GameSession game(args(data, "en", pack.args()));
    openLetter(game, 0);
    auto page = LetterPage::of(game.dump());
    ASSERT_TRUE(page);
    // Measured before any picture is shown, from the buttons' real boxes, since their widths come
    // from their images and not from PageGeometry.
    const float limit = limitBetween(page->buttons.at(2), page->buttons.at(3));
    const float f = kTablet.captionFraction();
    // Called for its tap on next; the returned captions are not needed. The page has to be dumped
    // again afterwards, as the old copy knows nothing of the new caption.
    captionsOfEveryPicture(game, 1);
    page = LetterPage::of(game.dump());
    ASSERT_EQ(page->captionParts.size(), 2u);
    EXPECT_LT(captionWidth(*page), limit) << "a short name keeps its size";
    // On the tablet the full caption height is 0.175 x 800 = 140. The long name below must come
    // out lower than that, with both labels shrunk alike.
    EXPECT_NEAR(boxH(page->captionParts[0]), f * kTablet.H, kNear);

    captionsOfEveryPicture(game, 1);
    page = LetterPage::of(game.dump());
    ASSERT_EQ(page->captionParts.size(), 2u);
    EXPECT_EQ(page->captionParts[1].value("text", ""), "bracadabra alligator acrobat");
    EXPECT_NEAR(captionWidth(*page), limit, kNear);
    EXPECT_LT(boxH(page->captionParts[0]), f * kTablet.H);
    EXPECT_NEAR(boxH(page->captionParts[0]), boxH(page->captionParts[1]), kNear);
    // Rebuilt, not added to: one bar, two outlines, two labels.
    EXPECT_EQ(page->caption["children"].size(), 5u);
    // The fitted caption is as wide as the limit, so centring it puts its left edge at half of
    // what the limit leaves of the window.
    EXPECT_NEAR(posX(page->caption), (kTablet.W - limit) * 0.5f, kNear);
}

TEST(LetterPageCaption, ASlideshowPageFitsItsCaptionsWhereTheButtonsWouldBe) {
    json records = json::array({fixtureItem("English", "A", 1, "Abracadabra alligator acrobat", "apple.png")});
    FixturePack pack(records);
    // The limit is measured in an ordinary session, whose page has both buttons. The inner block
    // ends that session before the slideshow one starts, and only this number is carried over.
    float limit = 0;
    {
        TempDir data;
        GameSession game(args(data, "en", pack.args()));
        openLetter(game, 0);
        auto page = LetterPage::of(game.dump());
        ASSERT_TRUE(page);
        limit = limitBetween(page->buttons.at(2), page->buttons.at(3));
    }
    // A process that starts in slideshow mode: no page ever made those buttons.
    TempDir data;
    writeSettings(data, {{"slideshow", true}, {"SlideshowDelay", 0.25}});
    GameSession game(args(data, "en", pack.args()));
    openLetter(game, 0);
    // openLetter has already waited 0.4 after its tap, so the page has had about 0.6 in all, and
    // no tap is needed to bring up the picture with its caption.
    game.send("wait 0.2");
    auto page = LetterPage::of(game.dump());
    ASSERT_TRUE(page);
    ASSERT_FALSE(page->buttons.count(2) || page->buttons.count(3));
    ASSERT_EQ(page->captionParts.size(), 2u);
    EXPECT_NEAR(captionWidth(*page), limit, kNear);
    // A limit worked out from absent buttons could shrink the caption to nothing, so its height is
    // checked as well as its width.
    EXPECT_GT(boxH(page->captionParts[0]), 0);
}
