// A memory card on its own, in a running scene on the pack the build made:
// the times of its flips and states, the events they send, its faces and
// its sounds.
#include "WidgetTestSupport.h"

#include "Classes/EMSoundManager.h"
#include "Classes/GSEventListerner.h"
#include "Classes/ZuAppSettings.h"
#include "Classes/ZuCard.h"
#include "Classes/ZuParentControlScene.h"
#include "Classes/ZuUserData.h"

#include "engine/actions/Actions.h"
#include "engine/base/Trace.h"
#include "engine/scene/Label.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/SettingsStore.h"

#include <cmath>
#include <filesystem>
#include <optional>

namespace {

// At 60 frames a second, 2 * 0.15 s makes 18 frames.
constexpr int kFlipFrames = 18; // two halves of 0.15 s
constexpr int kHalfFlipFrames = 9;

// Records a card's events as text, so that a test can compare their names, order and sender in one
// step. It is itself the listener it registers, and the callbacks hold a pointer to it, so it has
// to be there for as long as the card can send.
struct EventLog : GSEventListerner {
    void listenTo(ZuCard* card) {
        for (const char* name : {ZuCard::EVENT_OPENED, ZuCard::EVENT_CLOSED}) {
            card->addEventListener({name, this, [this](GSEvent e) {
                                        // The cast gives null for a sender that is not a card, and
                                        // the text then says so instead of the test crashing.
                                        auto* sender = dynamic_cast<ZuCard*>(e.sender);
                                        events.push_back(e.name + (sender ? " from the card" : " from elsewhere"));
                                    }});
        }
    }
    std::vector<std::string> events;
};

class CardTest : public widgettest::WidgetTest {
protected:
    void SetUp() override {
        const std::filesystem::path pack(LETTROVA_ASSETS_DIR);
        if (!std::filesystem::exists(pack / "assets_common" / "textures" / "match" / "card_bg.png"))
            GTEST_SKIP() << "no content pack";
        // No sound device is needed, as the tests read what was played from the trace.
        engine::AudioEngine::setBackend(engine::AudioEngine::Backend::Silent);
        WidgetTest::SetUp();
        engine::FileUtils::get().setContentRoot(pack.string());
        engine::FileUtils::get().addSearchPath("assets_common");
        // Both soundsPlayed() and the check for a missing picture read the trace, so it has to be
        // on before a card is dealt.
        engine::Trace::get().setEnabled(true);
    }
    // The fixture's card goes before the services it was made with. The trace is emptied before it
    // is switched off, so that no events are left for the next test.
    void TearDown() override {
        card.reset();
        engine::AudioEngine::get().stopAllEffects();
        EMSoundManager::releaseInstance();
        ZuAppSettings::releaseInstance();
        ZuUserData::releaseInstance();
        engine::Trace::get().take();
        engine::Trace::get().setEnabled(false);
        engine::SettingsStore::releaseInstance();
        engine::FileUtils::releaseInstance();
        WidgetTest::TearDown();
    }

    // A card of the given kind in the running scene, its events logged.
    ZuCard* deal(ZuCard::ContentType type, const std::string& content, bool smallText = false,
                 engine::Size size = {300, 230}) {
        // The sound path is given without an extension; the sound test expects it to be played as
        // an .ogg file. Only the latest card is kept here, so a test that deals several has to
        // take each one out of the scene itself.
        card = ZuCard::create(type, size, content, "sound/English Audio/Alphabets Pro Audio/Alphabet Audio/A_en",
                              smallText);
        EXPECT_NE(card, nullptr);
        scene->addChild(card);
        // No frame has run since the card was made, so the event at the end of its opening flip is
        // still to come.
        log.listenTo(card);
        return card;
    }

    // The two faces: the back is the first child, the front the second.
    engine::Node* back() const { return card->getChildren().at(0); }
    engine::Node* front() const { return card->getChildren().at(1); }

    // Takes the events out of the trace, so each call reports what came since the last one. A
    // played sound is listed by its path, other sound operations by their name, such as "stopAll".
    std::vector<std::string> soundsPlayed() {
        std::vector<std::string> sounds;
        for (const auto& e : engine::Trace::get().take()) {
            if (e.value("kind", "") != "sound") continue;
            const std::string op = e.value("op", "");
            sounds.push_back(op == "play" ? e.value("path", "") : op);
        }
        return sounds;
    }

    engine::Ref<ZuCard> card;
    EventLog log;
};

const char* const kOpened = "ZuCard_opened from the card";
const char* const kClosed = "ZuCard_closed from the card";

TEST_F(CardTest, StateFollowsEachCallAndEachFlipsEnd) {
    // Read one frame before and one frame after each time the flips give.
    struct Reading {
        int frame; // since the card was made
        ZuCard::State state;
        std::vector<std::string> events;
    };
    // In the dealt case close() sets Closing at once, yet the opening flip still finishes and sets
    // Opened at frame 18. The 3 s delay lasts until frame 180, and the closing flip ends at 198,
    // which is why the card is read at 197 and 199.
    const struct {
        const char* name;
        std::optional<float> closeDelay; // as the table deals: close right after create
        std::vector<Reading> readings;
    } cases[] = {
        {"dealt: closed while its opening flip runs",
         3.0f,
         {{0, ZuCard::Closing, {}},
          {kFlipFrames - 1, ZuCard::Closing, {}},
          {kFlipFrames + 1, ZuCard::Opened, {kOpened}},
          {180 + kFlipFrames - 1, ZuCard::Opened, {kOpened}},
          {180 + kFlipFrames + 1, ZuCard::Closed, {kOpened, kClosed}}}},
        {"left face up",
         std::nullopt,
         {{0, ZuCard::Opening, {}}, {kFlipFrames - 1, ZuCard::Opening, {}}, {kFlipFrames + 1, ZuCard::Opened, {kOpened}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        deal(ZuCard::Text, "A");
        // The log is shared by all cases, so events of the previous card are dropped here.
        log.events.clear();
        if (c.closeDelay) card->close(*c.closeDelay);
        int frame = 0;
        for (const Reading& reading : c.readings) {
            // Readings count from the card's creation, so only the difference is run: from frame
            // 17 to 19 that is 2 frames.
            frames(reading.frame - frame);
            frame = reading.frame;
            EXPECT_EQ(card->getState(), reading.state) << "at frame " << frame;
            EXPECT_EQ(log.events, reading.events) << "at frame " << frame;
        }
        scene->removeChild(card);
    }
}

TEST_F(CardTest, APlayersOpenOnAClosedCardTurnsItUpInAFlip) {
    deal(ZuCard::Text, "B");
    card->close(1.0f);
    // The 1 s delay takes 60 frames and the flip 18; one more makes sure that its end has been
    // handled.
    frames(60 + kFlipFrames + 1);
    ASSERT_EQ(card->getState(), ZuCard::Closed);
    log.events.clear();

    card->open();
    // The state changes within the call itself, while the event waits for the end of the flip.
    EXPECT_EQ(card->getState(), ZuCard::Opening);
    frames(kFlipFrames - 1);
    EXPECT_EQ(card->getState(), ZuCard::Opening);
    EXPECT_TRUE(log.events.empty());
    frames(2);
    EXPECT_EQ(card->getState(), ZuCard::Opened);
    EXPECT_EQ(log.events, std::vector<std::string>{kOpened});
}

TEST_F(CardTest, AFlipSquashesOneFaceSidewaysAndStretchesTheOther) {
    const engine::Size size{330, 253};
    deal(ZuCard::Text, "C", false, size);
    // The back's full x scale is the card's width over the picture's width, not 1, so its expected
    // values below are multiples of this number.
    const float backScaleX = size.width / back()->getContentSize().width; // stretched to the card
    const float backScaleY = back()->getScaleY();
    const float frontScaleY = front()->getScaleY();
    ASSERT_NEAR(back()->getScaleX(), backScaleX, 1e-5);
    ASSERT_NEAR(front()->getScaleX(), 1.0f, 1e-5) << "a new card is face up at once";
    // The opening flip has to finish before close(), so that the scales start from rest: front at
    // 1, back at 0.
    frames(kFlipFrames + 1);
    ASSERT_NEAR(back()->getScaleX(), 0.0f, 1e-5);

    // Ease in-out with rate 2.5: a third of the way in, 0.5 * (2/3)^2.5 of the change is done.
    const float eased = 0.5f * std::pow(2.0f / 3.0f, 2.5f);
    card->close(0.5f);
    // The delay of 0.5 s is exactly 30 frames, so the front is still at full width here.
    frames(30);
    EXPECT_NEAR(front()->getScaleX(), 1.0f, 1e-5) << "the front stays for the delay";
    frames(3);
    EXPECT_NEAR(front()->getScaleX(), 1 - eased, 1e-4) << "then squashes";
    frames(kHalfFlipFrames - 3);
    EXPECT_NEAR(front()->getScaleX(), 0.0f, 1e-5);
    EXPECT_NEAR(back()->getScaleX(), 0.0f, 1e-5) << "the back waits for it";
    frames(3);
    EXPECT_NEAR(back()->getScaleX(), backScaleX * eased, 1e-4) << "and stretches out";
    // Six frames finish the second half, and the extra one lets the end of the flip set the state
    // that is checked below.
    frames(kHalfFlipFrames - 3 + 1);
    EXPECT_NEAR(back()->getScaleX(), backScaleX, 1e-5);
    ASSERT_EQ(card->getState(), ZuCard::Closed);

    card->open();
    frames(3);
    EXPECT_NEAR(back()->getScaleX(), backScaleX * (1 - eased), 1e-4) << "opening, the back squashes first";
    EXPECT_NEAR(front()->getScaleX(), 0.0f, 1e-5);
    // Nine frames on from frame 3 is frame 12, again three frames into a half flip, so the same
    // eased value applies to the front.
    frames(kHalfFlipFrames);
    EXPECT_NEAR(back()->getScaleX(), 0.0f, 1e-5);
    EXPECT_NEAR(front()->getScaleX(), eased, 1e-4) << "then the front stretches out";
    frames(kHalfFlipFrames);
    EXPECT_NEAR(front()->getScaleX(), 1.0f, 1e-5);
    EXPECT_EQ(back()->getScaleY(), backScaleY) << "only x changes";
    EXPECT_EQ(front()->getScaleY(), frontScaleY);
}

// The move runs on the card and the flip on its two faces, so stopping the card's actions leaves
// the flip running. Its end then replaces Paired with Opened and still sends the opened event.
TEST_F(CardTest, AMatchStopsTheCardsFlightButItsFlipStillEnds) {
    deal(ZuCard::Image, "textures/itemsImages/apple.png");
    card->setPosition(-200, -200);
    // The flight lasts 60 frames and the test covers only 21, so a move that was not stopped would
    // show as a changed position.
    card->runAction(engine::MoveTo::create(1.0f, {500, 250}));
    frames(3);
    card->pairFound();
    EXPECT_EQ(card->getState(), ZuCard::Paired);
    const engine::Vec2 stoppedAt = card->getPosition();
    frames(kFlipFrames);
    EXPECT_EQ(card->getPosition(), stoppedAt) << "the card's own actions stop";
    EXPECT_NEAR(front()->getScaleX(), 1.0f, 1e-5) << "the faces' do not";
    EXPECT_EQ(card->getState(), ZuCard::Opened);
    EXPECT_EQ(log.events, std::vector<std::string>{kOpened});
}

TEST_F(CardTest, TextCardsUseTheMainFontAtAFifthOrAQuarterOfTheWindowHeight) {
    const struct {
        const char* name;
        float windowHeight;
        bool smallText;
        float fontSize;
    } cases[] = {
        {"small, 800 high", 800, true, 160},
        {"capital, 800 high", 800, false, 200},
        {"small, whole points of 107.8", 539, true, 107},
        {"capital, whole points of 134.75", 539, false, 134},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The window height has to be set before the card is dealt, as the font size is taken from
        // it when the card is made. The card's own size stays the same in every case, so it cannot
        // be the source of the difference.
        engine::Director::get().setWinSize({1000, c.windowHeight});
        const engine::Size size{300, 200};
        deal(ZuCard::Text, "Ch", c.smallText, size);
        const auto& faces = front()->getChildren();
        // The count is asserted because the indexes used below rely on it.
        ASSERT_EQ(faces.size(), 3u) << "card picture, text panel, label";
        const auto* panel = faces[1].get();
        // Content size times scale is the size on the card: 0.95 * 300 = 285 wide and 0.95 * 200 =
        // 190 high.
        EXPECT_NEAR(panel->getContentSize().width * panel->getScaleX(), 0.95f * size.width, 1e-3);
        EXPECT_NEAR(panel->getContentSize().height * panel->getScaleY(), 0.95f * size.height, 1e-3);
        const auto* label = dynamic_cast<const engine::Label*>(faces[2].get());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getFontSize(), c.fontSize);
        EXPECT_EQ(label->getFontName(), "fonts/ChalkboardSE_Regular.ttf");
        EXPECT_EQ(label->getString(), "Ch");
        EXPECT_EQ(label->getColor(), (engine::Color3B{255, 0, 0}));
        EXPECT_NEAR(label->getPosition().y, 0.1f * size.height, 1e-4);
        // The label's box is three panels high, 3 * 190 = 570, so it is much taller than the card
        // itself.
        EXPECT_NEAR(label->getDimensions().height, 3 * 0.95f * size.height, 1e-3);
        scene->removeChild(card);
    }
}

TEST_F(CardTest, APictureCardShowsThePictureOnTheCardAndAMissingOneLeavesTheCardWhole) {
    const engine::Size size{300, 230};
    deal(ZuCard::Image, "textures/itemsImages/apple.png", false, size);
    const auto& faces = front()->getChildren();
    // A picture card has just two children on its front, the card picture and the item's picture,
    // with no label.
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_NEAR(faces[1]->getContentSize().width * faces[1]->getScaleX(), 0.95f * size.width, 1e-3);
    EXPECT_NEAR(faces[1]->getContentSize().height * faces[1]->getScaleY(), 0.95f * size.height, 1e-3);
    scene->removeChild(card);

    // Emptying the trace first means that a log line found below was written while this card was
    // being made.
    engine::Trace::get().take();
    deal(ZuCard::Image, "textures/itemsImages/no-such-thing.png", false, size);
    bool logged = false;
    for (const auto& e : engine::Trace::get().take()) {
        if (e.value("kind", "") == "log" && e.value("message", "").find("no-such-thing") != std::string::npos) logged = true;
    }
    EXPECT_TRUE(logged);
    frames(kFlipFrames);
    // A card without its picture must still reach Opened, or a game that waits for the flip's end
    // would hang.
    EXPECT_EQ(card->getState(), ZuCard::Opened) << "it still turns";
}

// With the hint off even "stopAll" must be absent, so sounds already playing are not cut off by
// the tap. With no stored setting the hint counts as on.
TEST_F(CardTest, OpeningSpeaksTheCardOnlyWithTheHintOn) {
    const char* const tap = "sound/minigames/sfx/tap1.ogg";
    const char* const letter = "sound/English Audio/Alphabets Pro Audio/Alphabet Audio/A_en.ogg";
    const struct {
        const char* name;
        std::optional<bool> hint;
        std::vector<std::string> sounds;
    } cases[] = {
        {"no setting: on", std::nullopt, {"stopAll", letter, tap}},
        {"on", true, {"stopAll", letter, tap}},
        {"off: only the tap", false, {tap}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new settings store, and the first one writes nothing to it, so
        // that the default is what gets tested.
        engine::SettingsStore::releaseInstance();
        if (c.hint) ZuUserData::getInst()->setBoolParam(ZuParentControlScene::SETTINGS_MATCH_ME_HINT, *c.hint);
        deal(ZuCard::Text, "A");
        // Drains the trace, so that anything recorded while the card was dealt does not count
        // towards the expected sounds.
        soundsPlayed();
        card->playSound();
        card->playOpeningSound();
        EXPECT_EQ(soundsPlayed(), c.sounds);
        scene->removeChild(card);
    }
}

} // namespace
