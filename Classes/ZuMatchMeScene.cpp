/*
 * Runs one memory game from the choice of a level to the celebration. init builds the background
 * and the top menu, then shows the level selection or goes straight to startGame, which lays out
 * the places, deals the cards and gives them touch targets. Presses open cards, card events switch
 * the targets on and off, and openCards holds the turn in progress. When no card is closed any
 * more, the celebration runs and restart replaces the scene with a new one of the same level. The
 * delays between these steps are actions of the layer.
 */
#include "Classes/ZuMatchMeScene.h"

#include "Classes/EMSoundManager.h"
#include "Classes/LambdaAction.h"
#include "Classes/StringHelper.h"
#include "Classes/ZuAppSettings.h"
#include "Classes/ZuLocale.h"
#include "Classes/ZuMatchMeCelebration.h"
#include "Classes/ZuMatchMeDeal.h"
#include "Classes/ZuMatchMeTable.h"
#include "Classes/ZuParentControlScene.h"
#include "Classes/ZuProgress.h"
#include "Classes/ZuScreenKit.h"
#include "Classes/ZuScreens.h"
#include "Classes/ZuSettingsKeys.h"
#include "Classes/localized.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/ui/MenuItemImage.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

// --- the frame: background and the three top buttons
const char* const kLevelSelectionBackground = "textures/match/level-selecttion_bg.jpg";
const char* const kLevelBackgroundPattern = "textures/match/level%d_bg.jpg"; // difficulty + 1
const char* const kSettingsPicture = "textures/gui/setting.png";
const char* const kSettingsPressedPicture = "textures/gui/setting_hover.png";
const char* const kRefreshPicture = "textures/match/refresh.png";
const char* const kRefreshPressedPicture = "textures/match/refresh_pressed.png";
constexpr int kTopMenuZ = 3;
constexpr int kSettingsZ = 10;

// --- the level selection
const char* const kLevelButtonPattern = "textures/match/level%d_btn.png"; // tag + 1
constexpr float kLevelButtonWidth = 0.3f;                                 // of W
// The level tags index this list and kLevelLabelKeys, so Beginner to Advanced must stay 0 to 2.
constexpr float kLevelButtonX[] = {0.2f, 0.5f, 0.8f};                     // of W, by tag
constexpr float kLevelButtonY = 0.5f;                                     // of H
const char* const kLevelLabelKeys[] = {"matchme_beginner", "matchme_intermediate", "matchme_advanced"};
constexpr float kLevelLabelY = 0.25f;           // of H
constexpr float kLevelLabelFontSize = 0.059375f; // of H, whole points
const char* const kChooseSound = "sound/minigames/level_selection/%s-choose_the_category";
const char* const kLetsGoSound = "sound/minigames/level_selection/%s-alright_lets_go_then";

// --- the table
constexpr std::array<float, 3> kCloseDelays{2.0f, 1.5f, 1.0f}; // by difficulty

// --- feedback
const char* const kMatchPattern = "sound/minigames/success/%s-%s";
// Each phrase is the end of a file name, such as en-good_work, so an entry needs a recording in
// each content language.
const char* const kMatchPhrases[] = {"good_thinking", "good_work",  "good",          "great_going", "impressive",
                                     "nice_work",     "oh_yeah",    "perfect",       "right_on",    "superb",
                                     "sweet",         "thats_right", "very_good",    "way_to_go",   "well_done",
                                     "you_are_smart", "you_did_it", "youre_good"};
const char* const kMissPattern = "sound/minigames/failure/%s-%s";
const char* const kMissPhrases[] = {"give_it_another_try", "look_again", "no",    "not_this_one", "oh_no",
                                    "oh_oh",               "oops",       "sorry", "think_again",  "try_again"};
const char* const kCompletionPattern = "sound/minigames/completion/%s-%s";
const char* const kCompletionPhrases[] = {"exceptional", "hurray", "keep_it_up", "nicely_done",
                                          "you_did_really_well"};
const char* const kClappingSound = "sound/minigames/completion/clapping";
const char* const kBalloonBlastSound = "sound/minigames/completion/Balloon_blast";
constexpr float kComplimentDelay = 1.5f; // seconds after the effects begin
constexpr float kRestartDelay = 2.5f;    // seconds after the compliment

// --- the celebration
const char* const kStarsKey = "updateStars";

// N comes from the array itself, so the remainder fits the list whatever its length: with 18
// phrases a draw of 43 gives index 7, "perfect".
template <std::size_t N>
const char* pick(const char* const (&list)[N]) {
    return list[static_cast<std::size_t>(lrand48() % static_cast<long>(N))];
}

const char* languageCode() { return ZuLocale::getInst()->currLocale().code; }

void play(const std::string& sound) { EMSoundManager::instance()->playSound(sound, false); }

} // namespace

engine::Ref<engine::Scene> ZuMatchMeScene::scene(int level) {
    return ZuScreenKit::sceneOf(create(level));
}

engine::Ref<ZuMatchMeScene> ZuMatchMeScene::create(int level) { return engine::createWithInit<ZuMatchMeScene>(level); }

ZuMatchMeScene::~ZuMatchMeScene() { setKeypadEnabled(false); }

void ZuMatchMeScene::describe(nlohmann::json& out) const {
    engine::Layer::describe(out);
    out["level"] = static_cast<int>(level);
    out["inGame"] = inGame;
}

// --- building

bool ZuMatchMeScene::init(int startLevel) {
    if (!engine::Layer::init()) return false;
    std::copy(kCloseDelays.begin(), kCloseDelays.end(), closeDelays.begin());
    // A null menu tells removeLevelSelection that there is nothing to take away when a game starts
    // without the selection.
    levelMenu = nullptr;
    inGame = 0;
    setKeypadEnabled(true);

    // Both must exist before a game starts, because startGame changes the background's picture and
    // shows or hides the top buttons.
    addBackground();
    addTopMenu();
    // -1 shows the selection quietly, 0 to 2 start a game, and 3 or more is reported by the check
    // and falls back to the selection.
    if (startLevel < 0) {
        showLevelSelection();
    } else if (engine::check(startLevel <= Advanced, "ZuMatchMeScene: no such level; showing the level selection")) {
        startGame(static_cast<Difficulty>(startLevel));
    } else {
        showLevelSelection();
    }
    return true;
}

void ZuMatchMeScene::addBackground() {
    const engine::Size win = ZuAppSettings::getInst()->winSize;
    background = engine::Sprite::create(kLevelSelectionBackground);
    // Without its picture the background stays empty; the level pictures still replace it.
    if (!background) background = engine::Sprite::create();
    const engine::Size picture = background->getContentSize();
    // Width and height are scaled separately so that the picture fills the window whatever its
    // shape; a window 2048 wide and a picture 1024 wide give 2. An empty sprite has size 0, which
    // must not become a divisor.
    if (picture.width > 0) background->setScaleX(win.width / picture.width);
    if (picture.height > 0) background->setScaleY(win.height / picture.height);
    background->setPosition(0.5f * win.width, 0.5f * win.height);
    addChild(background);
}

engine::Ref<engine::MenuItem> ZuMatchMeScene::makeButton(const char* picture, const char* pressed, int tag) {
    return ZuScreenKit::makeCornerButton(picture, pressed, tag, [this](engine::MenuItem* sender) { onBtnPress(sender); });
}

void ZuMatchMeScene::addTopMenu() {
    using Corner = ZuScreenKit::Corner;
    std::vector<engine::Ref<engine::MenuItem>> items;

    engine::Size homeSize;
    if (auto home = makeButton(ZuScreenKit::kHomePicture, ZuScreenKit::kHomePressedPicture, HOME_TAG)) {
        homeSize = home->getScaledSize();
        ZuScreenKit::placeInCorner(*home, Corner::UpperRight);
        items.push_back(home);
    }
    // The settings button stands as far in as the home button.
    settingsButton = makeButton(kSettingsPicture, kSettingsPressedPicture, SETTINGS_TAG);
    if (settingsButton) {
        settingsButton->setPosition(
            ZuScreenKit::cornerPosition(Corner::LowerLeft, homeSize, ZuAppSettings::getInst()->winSize));
        items.push_back(settingsButton);
    }
    refreshButton = makeButton(kRefreshPicture, kRefreshPressedPicture, REFRESH_TAG);
    if (refreshButton) {
        ZuScreenKit::placeInCorner(*refreshButton, Corner::LowerRight);
        // On the level selection there is no game to deal again; startGame shows this button and
        // hides the settings one.
        refreshButton->setVisible(false);
        items.push_back(refreshButton);
    }

    topMenu = engine::Menu::create(items);
    topMenu->setPosition(0, 0);
    addChild(topMenu, kTopMenuZ);
}

void ZuMatchMeScene::showLevelSelection() {
    const engine::Size win = ZuAppSettings::getInst()->winSize;
    std::vector<engine::Ref<engine::MenuItem>> items;
    // The tag doubles as the difficulty: onBtnPress casts it back, and the picture numbers are one
    // higher, so tag 0 uses level1_btn.png. A button without a picture is left out while its label
    // still appears.
    for (int tag = Beginner; tag <= Advanced; ++tag) {
        const std::string picture = StringHelper::format(kLevelButtonPattern, tag + 1);
        auto item = engine::MenuItemImage::create(picture, picture,
                                                  [this](engine::MenuItem* sender) { onBtnPress(sender); });
        if (!item) continue;
        const float width = item->getContentSize().width;
        if (width > 0) item->setScale(kLevelButtonWidth * win.width / width);
        item->setPosition(kLevelButtonX[tag] * win.width, kLevelButtonY * win.height);
        item->setTag(tag);
        items.push_back(item);
    }
    levelMenu = engine::Menu::create(items);
    levelMenu->setPosition(0, 0);
    addChild(levelMenu);

    beginnerLabel = addLevelLabel(kLevelLabelKeys[Beginner], kLevelButtonX[Beginner] * win.width);
    intermediateLabel = addLevelLabel(kLevelLabelKeys[Intermediate], kLevelButtonX[Intermediate] * win.width);
    advancedLabel = addLevelLabel(kLevelLabelKeys[Advanced], kLevelButtonX[Advanced] * win.width);

    play(StringHelper::format(kChooseSound, languageCode()));
}

engine::Ref<engine::Label> ZuMatchMeScene::addLevelLabel(const char* key, float x) {
    const float H = ZuAppSettings::getInst()->winSize.height;
    // The font size is cut to a whole number: H 768 gives 45.6 and so 45 points.
    auto label = engine::Label::create(localized::shared()->getLocString(key), ZuAppSettings::getInst()->uiFont,
                                       static_cast<float>(static_cast<int>(kLevelLabelFontSize * H)));
    ZuScreenKit::applyCaptionLook(*label);
    label->setPosition(x, kLevelLabelY * H);
    addChild(label);
    return label;
}

// --- a game

void ZuMatchMeScene::startGame(Difficulty difficulty) {
    if (!engine::check(difficulty >= Beginner && difficulty <= Advanced, "ZuMatchMeScene: startGame without a level"))
        return;
    // From here on the home button leads back to the level selection and no longer to the home
    // screen.
    inGame = 1;
    play(StringHelper::format(kLetsGoSound, languageCode()));
    background->setTexture(StringHelper::format(kLevelBackgroundPattern, difficulty + 1));
    level = difficulty;
    removeLevelSelection();
    if (refreshButton) refreshButton->setVisible(true);
    if (settingsButton) settingsButton->setVisible(false);

    // The order matters: the layout gives the card size and the places, the deal needs both, and
    // the places are shuffled because the cards arrive with partners in a fixed pattern.
    layOutTable(difficulty);
    shufflePositions();
    ZuMatchMeDeal deal(ZuMatchMeDeal::storedMode(), cardSize);
    // Two places make a pair, so 12 places ask for 6 pairs, and an odd place stays empty. Fewer
    // usable letters give fewer cards, and the places left over stay empty too.
    cards = deal.deal(static_cast<int>(positions.size()) / 2);
    // The tag is the link between a card and its touch target, so it must be set before addCards
    // makes the targets.
    for (std::size_t i = 0; i < cards.size(); ++i) cards[i]->setTag(static_cast<int>(i));
    addCards();
}

void ZuMatchMeScene::removeLevelSelection() {
    if (!levelMenu) return;
    removeChild(levelMenu);
    levelMenu = nullptr;
    for (engine::Ref<engine::Label>* label : {&beginnerLabel, &intermediateLabel, &advancedLabel}) {
        if (*label) removeChild(*label);
        label->reset();
    }
}

void ZuMatchMeScene::layOutTable(Difficulty difficulty) {
    ZuMatchMeTable::Layout table = ZuMatchMeTable::layOut(difficulty, ZuAppSettings::getInst()->currentWinSize);
    cardSize = table.cardSize;
    positions = std::move(table.places);
}

// Only the places change order; the cards keep theirs, so a card's index in the list still equals
// its tag.
void ZuMatchMeScene::shufflePositions() { ZuMatchMeTable::shuffle(positions); }

void ZuMatchMeScene::addCards() {
    std::vector<engine::Ref<engine::MenuItem>> targets;
    // Stops at the shorter list, since a short deal has fewer cards than places. level must be set
    // by now, because it picks the close delay.
    for (std::size_t i = 0; i < cards.size() && i < positions.size(); ++i) {
        ZuCard* card = cards[i];
        const engine::Vec2 place = positions[i];
        ZuMatchMeTable::dealIn(*card, static_cast<int>(i), place, TIME_CARDS_APPEAR,
                               closeDelays[static_cast<std::size_t>(level)]);
        addChild(cards[i]);
        card->addEventListener({ZuCard::EVENT_OPENED, this, [this](GSEvent e) { onCardOpened(std::move(e)); }});
        card->addEventListener({ZuCard::EVENT_CLOSED, this, [this](GSEvent e) { onCardClosed(std::move(e)); }});
        auto target = ZuMatchMeTable::makeTouchTarget(*card, cardSize, place,
                                                      [this](engine::MenuItem* sender) { onCardPressed(sender); });
        if (target) targets.push_back(target);
    }
    cardsMenu = engine::Menu::create(targets);
    cardsMenu->setPosition(0, 0);
    addChild(cardsMenu);
}

engine::MenuItem* ZuMatchMeScene::touchTargetOf(int tag) const {
    // Covers a card event that comes before addCards has made the menu.
    if (!cardsMenu) return nullptr;
    return dynamic_cast<engine::MenuItem*>(cardsMenu->getChildByTag(tag));
}

ZuCard* ZuMatchMeScene::getCardByTag(int tag) const {
    const auto it = std::find_if(cards.begin(), cards.end(), [tag](const engine::Ref<ZuCard>& c) { return c->getTag() == tag; });
    return it == cards.end() ? nullptr : it->get();
}

// --- playing

void ZuMatchMeScene::onCardOpened(GSEvent event) {
    auto* card = dynamic_cast<ZuCard*>(event.sender);
    if (!card) return;
    // An open card takes no presses until onCardClosed switches its target on again.
    if (engine::MenuItem* target = touchTargetOf(card->getTag())) target->setEnabled(false);
}

void ZuMatchMeScene::onCardClosed(GSEvent event) {
    auto* card = dynamic_cast<ZuCard*>(event.sender);
    if (!card) return;
    if (engine::MenuItem* target = touchTargetOf(card->getTag())) target->setEnabled(true);
    // The cards of a missed pair leave openCards here, each on its own event, which makes room for
    // the next turn. A card that closes without having been pressed is not in the list and changes
    // nothing there.
    const auto it = std::find(openCards.begin(), openCards.end(), card);
    if (it != openCards.end()) openCards.erase(it);
}

void ZuMatchMeScene::onCardPressed(engine::MenuItem* sender) {
    if (!sender) return;
    ZuCard* card = getCardByTag(sender->getTag());
    // A turn is two cards: a press is dropped when its card is not closed or when two are already
    // open, for instance while a missed pair waits to turn back.
    if (!card || card->getState() != ZuCard::Closed || openCards.size() >= 2) return;
    card->open();
    card->playSound();
    card->playOpeningSound();
    openCards.push_back(card);
    if (openCards.size() < 2) return;

    ZuCard* first = openCards.front();
    if (first->getPair() == card) {
        first->pairFound();
        card->pairFound();
        ZuProgress::countPair(card->getLetter());
        // Found cards are not told to close here, so the list is emptied by hand; left in it, they
        // would block each later press.
        openCards.clear();
        // One closed card is enough to go on; with 12 cards none is left after the sixth pair, and
        // the phrase is then followed by the celebration.
        const bool anyClosed =
            std::any_of(cards.begin(), cards.end(), [](const engine::Ref<ZuCard>& c) { return c->getState() == ZuCard::Closed; });
        if (anyClosed) {
            after(CARD_RESULT_SOUND_DELAY, [this] { playMatchSound(); });
        } else {
            after(CARD_RESULT_SOUND_DELAY, [this] {
                playMatchSound();
                onFinish();
            });
        }
        return;
    }
    // Both stay in openCards until they have turned back, so nothing opens meanwhile.
    first->close(ZuCard::TIME_VISIBLE_ON_OPEN);
    card->close(ZuCard::TIME_VISIBLE_ON_OPEN);
    after(CARD_RESULT_SOUND_DELAY, [this] { playNotMatchSound(); });
}

// The delay runs as an action of this layer, so it belongs to the object that the callbacks
// capture.
void ZuMatchMeScene::after(float seconds, std::function<void()> fn) { runAction(LambdaAction::create(seconds, std::move(fn))); }

// --- buttons and keys

void ZuMatchMeScene::onBtnPress(engine::MenuItem* sender) {
    if (!sender) return;
    const int tag = sender->getTag();
    // Levels and buttons share one range of numbers; the button tags must differ from the three
    // levels, or the switch would not compile.
    switch (tag) {
    case HOME_TAG: gotoMainMenu(); return;
    case REFRESH_TAG: restart(); return;
    case SETTINGS_TAG: openSettings(); return;
    case Beginner:
    case Intermediate:
    case Advanced: startGame(static_cast<Difficulty>(tag)); return;
    default: return;
    }
}

void ZuMatchMeScene::openSettings() {
    // Made before anything is disabled, so a failure leaves the menus and the back key working.
    auto overlay = ZuParentControlScene::create(ZuParentControlScene::MatchMe);
    if (!overlay) {
        engine::logWarning("ZuMatchMeScene", "the parents' area could not be made; the level selection stays");
        return;
    }
    if (levelMenu) levelMenu->setEnabled(false);
    if (topMenu) topMenu->setEnabled(false);
    overlay->addEventListener({ZuParentControlScene::EVENT_CLOSE, this, [this](GSEvent) { onSettingsClosed(); }});
    addChild(overlay, kSettingsZ);
    // The overlay answers the back key while it is open: one warning for one press.
    setKeypadEnabled(false);
}

// Undoes the three switches of openSettings; one left out would leave the buttons or the back key
// dead.
void ZuMatchMeScene::onSettingsClosed() {
    if (levelMenu) levelMenu->setEnabled(true);
    if (topMenu) topMenu->setEnabled(true);
    setKeypadEnabled(true);
}

void ZuMatchMeScene::gotoMainMenu() {
    // During a game, home means the level selection, in a fresh scene made with -1; from the
    // selection it leads to the home screen.
    if (inGame == 1) {
        if (auto fresh = scene(-1)) engine::Director::get().replaceScene(fresh);
        return;
    }
    ZuScreens::goHome();
}

void ZuMatchMeScene::restart() {
    // Stopped first so that a phrase or the clapping does not run on into the new table.
    EMSoundManager::instance()->stopAllSounds();
    // The new scene goes straight to startGame with the same level, so letters and places are
    // drawn anew.
    if (auto fresh = scene(level)) engine::Director::get().replaceScene(fresh);
}

void ZuMatchMeScene::onBackKey() {
    ZuAppSettings::PressBackButton([this] { gotoMainMenu(); });
}

// --- feedback and the celebration

void ZuMatchMeScene::playMatchSound() { play(StringHelper::format(kMatchPattern, languageCode(), pick(kMatchPhrases))); }

void ZuMatchMeScene::playNotMatchSound() { play(StringHelper::format(kMissPattern, languageCode(), pick(kMissPhrases))); }

void ZuMatchMeScene::onFinish() { showCompletionEffects(); }

void ZuMatchMeScene::showCompletionEffects() {
    const int r = static_cast<int>(lrand48() % ZuMatchMeCelebration::kKinds);
    if (r == ZuMatchMeCelebration::kYellowBalloons || r == ZuMatchMeCelebration::kPinkBalloons) {
        releaseBalloons(r);
    } else {
        startStarFountain(r);
    }
    // The phrase comes after 1.5 seconds and the restart 2.5 later, 4 in all. The last balloon
    // starts within 1.98 seconds and rises for at most 1.45, so it has burst by then.
    after(kComplimentDelay, [this] { playCompletionSound(); });
    play(kClappingSound);
}

void ZuMatchMeScene::releaseBalloons(int colour) {
    ZuMatchMeCelebration::releaseBalloons(*this, colour, [this](engine::Sprite* balloon) { showBalloonBlast(balloon); });
}

void ZuMatchMeScene::showBalloonBlast(engine::Sprite* balloon) {
    if (!balloon) return;
    // The balloon is out of the tree after this call, so the pointer must not be used below it.
    ZuMatchMeCelebration::burst(*this, *balloon);
    play(kBalloonBlastSound);
}

void ZuMatchMeScene::startStarFountain(int colour) {
    // The gravity and the list must be ready before the first updateStars, which runs each frame
    // because the interval is 0.
    starGravity = ZuMatchMeCelebration::startStars(*this, colour, stars);
    schedule(kStarsKey, [this](float dt) { updateStars(dt); }, 0);
}

void ZuMatchMeScene::updateStars(float /*dt: the motion is per frame*/) { ZuMatchMeCelebration::moveStars(stars, starGravity); }

void ZuMatchMeScene::playCompletionSound() {
    play(StringHelper::format(kCompletionPattern, languageCode(), pick(kCompletionPhrases)));
    after(kRestartDelay, [this] { restart(); });
}
