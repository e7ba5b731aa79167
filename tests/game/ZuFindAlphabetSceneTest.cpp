// What the program cannot show of Find Me yet: presses during the prompt
// (the monkey keeps its apples locked until after it), the monkey's catch
// when it already stands below the apple, and where the carried apple sits
// between its hands (the hand slots are not in a dump).
#include "WidgetTestSupport.h"

#include "Classes/ZuAppSettings.h"
#include "Classes/ZuFindAlphabetChameleon.h"
#include "Classes/ZuFindAlphabetMonkey.h"
#include "Classes/ZuFindAlphabetScene.h"
#include "Classes/ZuLocale.h"
#include "Classes/ZuUserData.h"

#include "engine/base/Trace.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "platform_services/DesktopHost.h"
#include "platform_services/game_services.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

using engine::Ref;
using engine::Vec2;

constexpr double kFrame = 1.0 / 60;
constexpr const char* kReminderPhrase = "sound/minigames/findAlphabet/en-dont_forget_we_need.ogg";

// A character that takes answers as soon as it is added, and notes what the
// shared scene asks of it.
class Probe : public ZuFindAlphabetScene {
public:
    void setLocation() override {
        characterFolder = "probe";
        for (int i = 0; i < 5; ++i) answerPositions.emplace_back(100.0f * static_cast<float>(i + 1), 300.0f);
    }
    void onAnswerPress(engine::MenuItem*) override { ++catches; }
    void addAnswerButtons(std::vector<Ref<engine::MenuItem>>& list) override {
        for (int i = 0; i < static_cast<int>(answerPositions.size()); ++i) {
            auto item = engine::MenuItem::create([this](engine::MenuItem* sender) { onBtnPress(sender); });
            item->setTag(i);
            if (answers[static_cast<std::size_t>(i)] == targetLetter) {
                targetIndex = i;
                correctButton = item;
            }
            buttons.push_back(item);
            list.push_back(item);
        }
    }
    void addCharacter() override { answerLocked = false; }
    void createScoreView() override {}
    void onStartSoundComplete() override { ++promptsEnded; }

    void press(int tag) { onBtnPress(buttons.at(static_cast<std::size_t>(tag))); }
    int target() const { return targetIndex; }
    int wrong() const { return targetIndex == 0 ? 1 : 0; }

    int catches = 0;
    int promptsEnded = 0;
    std::vector<Ref<engine::MenuItem>> buttons;
};

// The monkey with what the tests look at in reach.
class MonkeyProbe : public ZuFindAlphabetMonkey {
public:
    using ZuFindAlphabetMonkey::answerLocked;
    using ZuFindAlphabetMonkey::answerPositions;
    using ZuFindAlphabetMonkey::character;
    using ZuFindAlphabetMonkey::correctButton;
    using ZuFindAlphabetMonkey::targetIndex;
};

struct Play {
    double t;
    std::string path;
};

class FindMeScene : public widgettest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        srand48(7);
        engine::AudioEngine::setBackend(engine::AudioEngine::Backend::Silent);
        engine::Trace::get().setEnabled(true);
        engine::Trace::get().take();
        ZuLocale::getInst()->setCurrLocale(ZuLocale::ENGLISH);
    }
    void TearDown() override {
        engine::Director::purge();
        ZuAppSettings::releaseInstance();
        ZuUserData::releaseInstance();
        ZuLocale::releaseInstance();
        game_services::set_host(nullptr);
        engine::AudioEngine::end();
        engine::SettingsStore::releaseInstance();
        engine::FileUtils::releaseInstance();
        engine::Trace::get().take();
        engine::Trace::get().setEnabled(false);
        WidgetTest::TearDown();
    }

    template <class Layer>
    Layer* start() {
        Ref<Layer> layer = engine::createWithInit<Layer>(true);
        if (!layer) return nullptr;
        scene->addChild(layer);
        return layer;
    }

    // Runs until the given game time (seconds since start() was called).
    void runTo(double seconds) {
        while (clock < seconds - 1e-6) {
            frames(1);
            clock += kFrame;
        }
    }

    // The sound plays of the trace so far, with their times since start().
    std::vector<Play> plays() {
        for (auto& e : engine::Trace::get().take()) {
            if (e.value("kind", "") == "sound" && e.value("op", "") == "play") {
                history.push_back({clockAt(e.value("t", 0.0)), e.value("path", "")});
            }
        }
        return history;
    }
    double clockAt(double directorTime) const { return directorTime - origin; }

    double clock = 0;
    double origin = 0; // the director's time when the game began
    std::vector<Play> history;
};

std::vector<double> timesOf(const std::vector<Play>& plays, const std::string& path, double after) {
    std::vector<double> times;
    for (const auto& p : plays) {
        if (p.t > after && p.path == path) times.push_back(p.t);
    }
    return times;
}

TEST_F(FindMeScene, AWrongPressDuringThePromptStartsTheReminderAndThePromptsEndAddsNoOther) {
    origin = engine::Director::get().totalTime();
    Probe* game = start<Probe>();
    ASSERT_NE(game, nullptr);
    // A restarted game: its prompt phrase at 1.1 s, the letter 1.0 or 2.0 s later.
    runTo(1.5);
    game->press(game->wrong());
    const double pressed = clock;
    runTo(30);
    ASSERT_EQ(game->promptsEnded, 1) << "the prompt ran to its end";
    const auto reminders = timesOf(plays(), kReminderPhrase, 3.5);
    ASSERT_EQ(reminders.size(), 3u);
    for (std::size_t k = 0; k < reminders.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(reminders[k], pressed + 8.0 * static_cast<double>(k + 1), 1.5 * kFrame);
    }
}

TEST_F(FindMeScene, ARightPressDuringThePromptCancelsWhatItHadStillToSay) {
    struct Case {
        const char* name;
        double at;
    };
    for (const Case c : {Case{"before its phrase", 0.5}, Case{"between its phrase and its letter", 1.3}}) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        engine::Trace::get().take();
        history.clear();
        clock = 0;
        origin = engine::Director::get().totalTime();
        Probe* game = start<Probe>();
        ASSERT_NE(game, nullptr);
        runTo(c.at);
        plays();
        const std::size_t before = history.size();
        game->press(game->target());
        runTo(20);
        const auto all = plays();
        const std::vector<Play> after(all.begin() + static_cast<long>(before), all.end());
        ASSERT_EQ(after.size(), 2u) << "the letter and the praise";
        EXPECT_NE(after[0].path.find("Alphabet Audio/"), std::string::npos) << after[0].path;
        EXPECT_NE(after[1].path.find("sound/minigames/success/en-"), std::string::npos) << after[1].path;
        EXPECT_NEAR(after[1].t, after[0].t + 1.0, 1.5 * kFrame);
        EXPECT_EQ(game->catches, 1);
        EXPECT_EQ(game->promptsEnded, 0);
        EXPECT_FALSE(game->isScheduled("updateIdleTimer")) << "no reminder once answered";
    }
}

// A Find Me game on the build's content pack.
class PackScene : public FindMeScene {
protected:
    void SetUp() override {
        const std::filesystem::path pack = LETTROVA_ASSETS_DIR;
        if (!std::filesystem::exists(pack / "assets_common" / "textures" / "findAlphabet" / "monkey")) {
            GTEST_SKIP() << "no content pack";
        }
        FindMeScene::SetUp();
        game_services::install_desktop_host({true, "", true});
        engine::FileUtils::get().setContentRoot(pack.string());
        engine::FileUtils::get().addSearchPath("assets_common");
    }
};

class MonkeyScene : public PackScene {
protected:
    // A monkey past its start step, let down from its tree at once.
    MonkeyProbe* landedMonkey() {
        MonkeyProbe* monkey = start<MonkeyProbe>();
        if (!monkey) return nullptr;
        runTo(0.2);
        if (!monkey->character) return nullptr;
        monkey->answerLocked = false;
        return monkey;
    }
};

TEST_F(MonkeyScene, BelowTheAppleAlreadyTheCatchStartsAtOnce) {
    MonkeyProbe* monkey = landedMonkey();
    ASSERT_NE(monkey, nullptr);
    const float H = ZuAppSettings::getInst()->winSize.height;
    const Vec2 p = monkey->answerPositions.at(static_cast<std::size_t>(monkey->targetIndex));
    monkey->character->setPosition(p.x, 0.1f * H);
    monkey->onBtnPress(monkey->correctButton);
    ASSERT_NE(monkey->character->getCurrent(), nullptr);
    EXPECT_EQ(monkey->character->getCurrent()->getAnimationName(), "catch");
    EXPECT_EQ(monkey->character->getPosition(), Vec2(p.x, 0.1f * H));
    EXPECT_EQ(monkey->character->numberOfRunningActions(), 0) << "no run of zero length";
}

TEST_F(MonkeyScene, TheCaughtAppleRestsOnTheRaisedHandsAndComesDownWithTheMonkey) {
    MonkeyProbe* monkey = landedMonkey();
    ASSERT_NE(monkey, nullptr);
    monkey->onBtnPress(monkey->correctButton);
    bool carried = false;
    float highest = 0, lowest = 1e9f;
    for (int frame = 0; frame < 240; ++frame) {
        // A frame poses the skeleton, then runs the layer's timers, then the
        // monkey's move: the hands are this frame's, the monkey's place the last one's.
        const Vec2 before = monkey->character->getPosition();
        const bool following = monkey->isScheduled("updateCatchedAnswer");
        runTo(clock + kFrame);
        if (!following) continue;
        carried = true;
        const Vec2 left = monkey->character->findSlot("hand1_3").center() + before;
        const Vec2 right = monkey->character->findSlot("hand1_6").center() + before;
        const Vec2 apple = monkey->correctButton->getPosition();
        const float appleHeight = monkey->correctButton->getContentSize().height *
                                  monkey->correctButton->getScaleY();
        EXPECT_NEAR(apple.x, 0.5f * (left.x + right.x), 1e-3f);
        EXPECT_NEAR(apple.y, std::max(left.y, right.y) + 0.5f * appleHeight, 1e-3f) << "its foot on the higher hand";
        highest = std::max(highest, apple.y);
        lowest = std::min(lowest, apple.y);
    }
    ASSERT_TRUE(carried) << "the catch reached its second event";
    EXPECT_GT(highest - lowest, 0.2f * ZuAppSettings::getInst()->winSize.height) << "down with the monkey";
}

// The bee's picture is a strip of three frames; a frame's steps are not
// seen in a dump.
TEST_F(PackScene, EveryBeeFlapsThroughFramesZeroOneTwoOneOfItsStripAHundredthOfASecondEach) {
    ZuFindAlphabetChameleon* game = start<ZuFindAlphabetChameleon>();
    ASSERT_NE(game, nullptr);
    runTo(0.2);
    std::vector<engine::Sprite*> bees;
    std::function<void(engine::Node&)> look = [&](engine::Node& node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(&node);
        if (sprite && sprite->getImagePath().ends_with("/bee.png")) bees.push_back(sprite);
        for (const auto& child : node.getChildren()) look(*child);
    };
    look(*game);
    ASSERT_EQ(bees.size(), 5u);
    const engine::Texture* strip = bees[0]->getTexture();
    ASSERT_NE(strip, nullptr);
    const float fw = static_cast<float>(strip->pixelWidth() / 3);
    // Where each bee is in its flap now, then a hundredth of a second a step.
    std::vector<std::vector<float>> seen(bees.size());
    for (int step = 0; step < 8; ++step) {
        for (std::size_t b = 0; b < bees.size(); ++b) {
            const engine::Rect& rect = bees[b]->getTextureRect();
            EXPECT_EQ(rect.size.width, fw);
            EXPECT_EQ(rect.size.height, static_cast<float>(strip->pixelHeight()));
            seen[b].push_back(rect.origin.x / fw);
        }
        engine::Director::get().mainLoop(0.01f);
    }
    const std::vector<float> flap = {0, 1, 2, 1};
    for (std::size_t b = 0; b < bees.size(); ++b) {
        SCOPED_TRACE(b);
        // The same four frames over and over, from wherever the flap stood.
        std::size_t phase = 0;
        while (phase < flap.size() && !(flap[phase] == seen[b][0] && flap[(phase + 1) % 4] == seen[b][1])) ++phase;
        ASSERT_LT(phase, flap.size()) << "not a step of 0, 1, 2, 1";
        for (std::size_t i = 0; i < seen[b].size(); ++i) EXPECT_EQ(seen[b][i], flap[(phase + i) % 4]) << i;
    }
}

} // namespace
