/*
 * Runs one round of a letter-finding game: draws the letters, lays out the scene, handles the
 * presses and swaps in a new scene for the next round. init places background, card and score
 * board at once; a short timed step later adds the character and one menu of buttons. Presses meet
 * in onBtnPress, which tells them apart by tag and passes speech to the prompt, animation to the
 * derived character and counts to the store. A right answer locks the round, and the catch leads
 * through finishAfterCatch and finishGame to restartGame.
 */
#include "Classes/ZuFindAlphabetScene.h"

#include "Classes/EMSoundManager.h"
#include "Classes/LambdaAction.h"
#include "Classes/StringHelper.h"
#include "Classes/ZuAppSettings.h"
#include "Classes/ZuProgress.h"
#include "Classes/ZuScreenKit.h"
#include "Classes/ZuScreens.h"
#include "Classes/ZuSettingsKeys.h"
#include "Classes/ZuUserData.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

using engine::Color3B;
using engine::Ref;
using engine::Size;
using engine::Vec2;

constexpr const char* kModule = "ZuFindAlphabetScene";

// --- the round
constexpr int kAnswerCount = 5;
constexpr float kStartStepSeconds = 0.1f;      // from init to the start step
constexpr float kMenuPhraseRoomSeconds = 2.0f; // coming from the menu, its Find Me phrase plays first
constexpr float kNextGameSeconds = 2.5f;       // from the completion phrase to the next game
constexpr float kFinishSeconds = 1.0f;         // from the end of a catch to finishGame

// --- the score
constexpr const char* kScorePattern = "%d";
// Goes through makePicture and so is looked for in the character's own folder, while the card
// picture below has a full path.
constexpr const char* kScoreBoardPicture = "score_bg.png";
constexpr const char* kScoreCaption = "score";

// --- the letter card, in fractions of H and of the card's scaled size
constexpr const char* kCardPicture = "textures/findAlphabet/letter_bg.png";
constexpr float kCardFontDivisor = 6;              // font size H / 6
constexpr Color3B kCardLetterColour{255, 0, 0};
constexpr float kCardLetterOfCardHeight = 0.89f;   // the letter's scaled height
constexpr float kCardLetterX = 0.425f, kCardLetterY = 0.5f;
constexpr float kCardOutlineOfHeight = 0.01f;      // outline width, of H
constexpr Color3B kOutlineColour{0, 0, 0};
constexpr std::uint8_t kOutlineOpacity = 255;
constexpr float kCardOfHeight = 0.25f;             // the card's height on screen, of H
constexpr float kCardBottomOfHeight = 0.5f;        // its lower edge, of H

// --- home and restart: corner buttons of the screen kit, in the upper corners
constexpr const char* kRestartPicture = "textures/match/refresh.png";
constexpr const char* kRestartPressedPicture = "textures/match/refresh_pressed.png";

// --- what every character's answer letters share
constexpr Color3B kAnswerLetterColour{233, 255, 9};
constexpr float kAnswerOutlineOfHeight = 0.003f; // outline width, of H
constexpr const char* kTexturePattern = "textures/findAlphabet/%s/%s";
constexpr const char* kSoundPattern = "sound/minigames/findAlphabet/%s/%s";
constexpr const char* kSkeletonFile = "skeleton.json";
constexpr const char* kAtlasFile = "skeleton.atlas";

// lrand48() below n.
std::size_t randomBelow(std::size_t n) { return static_cast<std::size_t>(lrand48()) % n; }

} // namespace

// --- construction

std::span<const char* const> ZuFindAlphabetScene::successPhrases() { return ZuFindAlphabetPrompt::successPhrases(); }

// The capitals setting is read once, so card and buttons of one game agree. answerLocked starts
// true and this class only ever sets it to true again: the derived character has to clear it
// before presses on letters count.
ZuFindAlphabetScene::ZuFindAlphabetScene(const ZuFindAlphabetRecord* record)
    : answerCount(kAnswerCount),
      answerLocked(true),
      showCapitals(ZuUserData::getInst()->getBoolParam(ZuSettingsKeys::SETTINGS_CAPITALIZATION, true)),
      record_(record) {}

ZuFindAlphabetScene::~ZuFindAlphabetScene() { setKeypadEnabled(false); }

// A second phase because the virtual steps must reach the derived character's versions. The order
// counts: winSize is the measure for the layout, setLocation sets the folder that picture paths
// need, and setupMode picks the target that the card shows.
bool ZuFindAlphabetScene::init(bool restarted) {
    if (!engine::Layer::init()) return false;
    if (restarted) EMSoundManager::instance()->stopAllSounds();
    winSize = ZuAppSettings::getInst()->winSize;
    setLocation();
    setupMode();
    createLetterDisplay();
    createScoreView();
    // Character and buttons come in a later timed step, so a derived init that calls this one
    // first finishes its own setup before addCharacter runs.
    after(kStartStepSeconds, [this, restarted] { startStep(restarted); });
    setKeypadEnabled(true);
    return true;
}

// Draws distinct letters by rejection: a letter already among the answers is drawn again, so the
// alphabet must hold at least answerCount different entries. The target is kept as a copy, so the
// shuffle cannot disturb it; addAnswerButtons finds its place by comparing letters.
void ZuFindAlphabetScene::setupMode() {
    const std::vector<AlphabetLetter>& alphabet = ZuAlphabets::getInst()->currAlphabet();
    if (!engine::check(static_cast<int>(alphabet.size()) >= answerCount,
                       "ZuFindAlphabetScene: the alphabet is shorter than the answers; fewer answers")) {
        answerCount = static_cast<int>(alphabet.size());
    }
    answers.clear();
    while (static_cast<int>(answers.size()) < answerCount) {
        const AlphabetLetter& letter = alphabet[randomBelow(alphabet.size())];
        if (std::find(answers.begin(), answers.end(), letter) == answers.end()) answers.push_back(letter);
    }
    // An empty alphabet ends here: answerCount is 0 and the loop drew nothing. randomBelow must
    // not be called with 0, since it takes a remainder by its argument.
    if (answers.empty()) return;
    targetLetter = answers[randomBelow(answers.size())];
    // Shuffles in place: entry i swaps with a random entry from 0 to i, itself included. For i = 2
    // the partner is 0, 1 or 2, hence i + 1.
    for (std::size_t i = 1; i < answers.size(); ++i) std::swap(answers[i], answers[randomBelow(i + 1)]);
}

void ZuFindAlphabetScene::startStep(bool restarted) {
    if (restarted) {
        playStartSound();
    } else {
        prompt_.afterSpoken(kMenuPhraseRoomSeconds, [this] { playStartSound(); });
    }
    addCharacter();
    std::vector<Ref<engine::MenuItem>> list;
    addAnswerButtons(list);
    // Asked once the answers show, whatever the child then does.
    if (!answers.empty()) ZuProgress::countAsked(targetLetter);
    addCornerButton(list, ZuScreenKit::kHomePicture, ZuScreenKit::kHomePressedPicture, HOME_TAG,
                    ZuScreenKit::Corner::UpperLeft);
    addCornerButton(list, kRestartPicture, kRestartPressedPicture, RESTART_TAG, ZuScreenKit::Corner::UpperRight);
    addMenu(list);
}

void ZuFindAlphabetScene::addCornerButton(std::vector<engine::Ref<engine::MenuItem>>& list, const char* normal,
                                          const char* pressed, int tag, ZuScreenKit::Corner corner) {
    auto button = ZuScreenKit::makeCornerButton(normal, pressed, tag, [this](engine::MenuItem* sender) { onBtnPress(sender); });
    if (!button) return; // logged by the engine
    ZuScreenKit::placeInCorner(*button, corner);
    list.push_back(button);
}

void ZuFindAlphabetScene::addMenu(std::vector<engine::Ref<engine::MenuItem>>& list) {
    auto menu = engine::Menu::create(std::move(list));
    menu->setPosition(0, 0);
    addChild(menu, menuZ);
}

// --- what the record lays out

void ZuFindAlphabetScene::setLocation() {
    if (!engine::check(record_ != nullptr, "ZuFindAlphabetScene: a character without a record; nothing laid out")) {
        return;
    }
    const float W = winSize.width, H = winSize.height;
    characterFolder = record_->folder;
    background = makePicture(record_->background);
    Size size = winSize; // the window stands in for a missing picture
    if (background) {
        const float height = background->getContentSize().height;
        if (height > 0) background->setScale(H / height);
        size = background->getScaledSize();
        const ZuFindAlphabetRecord::Placement& at = record_->backgroundAt;
        // Picks the anchor by whether a share of the picture is wider than the window: with W =
        // 1000, a scaled width of 1500 and wideShare 0.8, 1200 > 1000 takes wideAnchor. A
        // wideShare of 0 turns the choice off.
        const bool wide = at.wideShare > 0 && at.wideShare * size.width > W;
        background->setAnchorPoint(wide ? at.wideAnchor : at.anchor);
        background->setPosition(at.ofWindow.x * W + at.ofOwnWidth * size.width, at.ofWindow.y * H);
        addChild(background);
    }
    // Points are fractions of the scaled picture or of the window. In the first case the results
    // are offsets within the picture, not layer positions, which is the form placeOnBackground
    // expects.
    const Size frame = record_->answersIn == ZuFindAlphabetRecord::Frame::Background ? size : winSize;
    for (const Vec2& p : record_->answerPoints) answerPositions.emplace_back(p.x * frame.width, p.y * frame.height);
}

void ZuFindAlphabetScene::createScoreView() {
    if (!engine::check(record_ != nullptr, "ZuFindAlphabetScene: a character without a record; no score board")) {
        return;
    }
    const ZuFindAlphabetRecord::Board& b = record_->board;
    const float W = winSize.width, H = winSize.height;
    // Without its picture the board is an ofHeight x H square, so the texts keep their places.
    const float height = b.ofHeight * H;
    Size boardSize{height, height};
    auto board = makePicture(kScoreBoardPicture);
    if (board && board->getContentSize().height > 0) {
        board->setScale(height / board->getContentSize().height);
        boardSize = board->getScaledSize();
    }
    const Vec2 at(b.ofWindow.x * W + b.ofBoard.x * boardSize.width, b.ofWindow.y * H + b.ofBoard.y * boardSize.height);
    if (board) {
        board->setPosition(at);
        addChild(board);
    }
    const std::string& font = ZuAppSettings::getInst()->mainFont;
    const float fontSize = std::floor(H / b.fontDivisor);
    // Places a text relative to the board's position: with at.x = 900, a board 200 wide and
    // xOfBoard 0.1, x is 920. yOfOwn shifts by the label's own height, so the label has to exist
    // before it can be placed.
    auto boardText = [&](const char* text, const ZuFindAlphabetRecord::BoardText& place) {
        auto label = engine::Label::create(text, font, fontSize);
        label->setColor(b.colour);
        label->setPosition(at.x + place.xOfBoard * boardSize.width,
                           at.y + place.yOfBoard * boardSize.height + place.yOfOwn * label->getScaledSize().height);
        label->setRotation(b.rotation);
        addChild(label);
        return label;
    };
    boardText(kScoreCaption, b.caption);
    // Kept for updateScore, which at once replaces the "0" with the stored count. The position is
    // worked out from the "0" and does not change with later texts.
    scoreLabel = boardText("0", b.number);
    updateScore();
}

// Stops at the shorter list, so a shortened round leaves the remaining points empty. targetIndex
// is set just before the target's button is made and is still -1 while earlier buttons are made. A
// button that comes back null is skipped without shifting the tags of the others; if it was the
// target's, correctButton stays null.
void ZuFindAlphabetScene::addAnswerButtons(std::vector<engine::Ref<engine::MenuItem>>& list) {
    for (std::size_t i = 0; i < answerPositions.size() && i < answers.size(); ++i) {
        const int index = static_cast<int>(i);
        if (answers[i] == targetLetter) targetIndex = index;
        auto item = makeAnswerButton(index, answerPositions[i]);
        if (!item) continue;
        list.push_back(item);
        if (index == targetIndex) correctButton = item;
    }
}

engine::Ref<engine::MenuItem> ZuFindAlphabetScene::makeAnswerButton(int, engine::Vec2) {
    engine::check(false, "ZuFindAlphabetScene: a character that makes no answer buttons; none shown");
    return nullptr;
}

// --- what characters may leave as it is

void ZuFindAlphabetScene::createLetterDisplay() {
    const float W = winSize.width, H = winSize.height;
    auto display = engine::Node::create();
    display->setAnchorPoint({0, 0});

    auto card = engine::Sprite::create(kCardPicture);
    auto letter = engine::Label::create(shown(targetLetter), ZuAppSettings::getInst()->mainFont, H / kCardFontDivisor);
    letter->setColor(kCardLetterColour);
    const Size letterSize = letter->getContentSize();
    // Without its picture the card takes the letter's size, so the letter still shows.
    const Size cardSize = card ? card->getContentSize() : letterSize;
    if (card) {
        card->setPosition(0.5f * cardSize.width, 0.5f * cardSize.height);
        display->addChild(card);
    }
    if (letterSize.height > 0) letter->setScale(kCardLetterOfCardHeight * cardSize.height / letterSize.height);
    letter->setPosition(kCardLetterX * cardSize.width, kCardLetterY * cardSize.height);
    if (auto outline = ZuAppSettings::createStrokeForSprite(letter, kCardOutlineOfHeight * H, kOutlineColour,
                                                            kOutlineOpacity)) {
        outline->setPosition(letter->getPosition());
        display->addChild(outline);
    }
    display->addChild(letter);

    display->setContentSize(cardSize);
    if (cardSize.height > 0) display->setScale(kCardOfHeight * H / cardSize.height);
    // Puts the card's right edge on the window's right edge, counting the scale because the anchor
    // is the lower left corner. With W = 1200, H = 800 and a 300 x 400 picture the scale is 0.5,
    // so x = 1200 - 150 = 1050 and y = 400.
    display->setPosition(W - cardSize.width * display->getScaleX(), kCardBottomOfHeight * H);
    addChild(display);
    letterDisplay = display;
}

void ZuFindAlphabetScene::onWrongAnswerPress(engine::MenuItem*) {}

void ZuFindAlphabetScene::onStartSoundComplete() {}

// --- speech, through the prompt

void ZuFindAlphabetScene::playStartSound() {
    // The reminder is enabled before the character's hook runs, so a hook that turns it off has
    // the last word.
    prompt_.ask([this] {
        enableIdleTimer();
        onStartSoundComplete();
    });
}

bool ZuFindAlphabetScene::playPhrase(const std::string& path) { return prompt_.playPhrase(path); }

void ZuFindAlphabetScene::playLetterSound(const std::string& letter) { prompt_.playLetterSound(letter); }

void ZuFindAlphabetScene::playCorrectSound() { prompt_.praise(); }

void ZuFindAlphabetScene::playWrongSound(int index) {
    const bool known = index >= 0 && index < static_cast<int>(answers.size());
    prompt_.encourage(known ? &answers[static_cast<std::size_t>(index)] : nullptr);
}

void ZuFindAlphabetScene::enableIdleTimer() { prompt_.enableReminder(); }

void ZuFindAlphabetScene::disableIdleTimer() { prompt_.disableReminder(); }

void ZuFindAlphabetScene::resetIdleTimer() {
    disableIdleTimer();
    enableIdleTimer();
}

void ZuFindAlphabetScene::updateIdleTimer(float) { prompt_.remind(); }

// --- answers

void ZuFindAlphabetScene::onBtnPress(engine::MenuItem* sender) {
    if (!sender) return;
    const int tag = sender->getTag();
    // Home and restart are tested before the lock, so they still work during the catch. Their tags
    // 1000 and 1001 stay clear of the answer tags, which are indexes into answers.
    if (tag == HOME_TAG) {
        GoBack();
        return;
    }
    if (tag == RESTART_TAG) {
        restartGame();
        return;
    }
    if (answerLocked || tag < 0 || tag >= static_cast<int>(answers.size())) return;
    resetIdleTimer();
    if (answers[static_cast<std::size_t>(tag)] == targetLetter) {
        // The score and the letter's record go to disk in one write.
        const engine::SettingsStore::Batch oneWrite(engine::SettingsStore::get());
        // Set before the praise, the catch and the score, so a second press during the catch
        // cannot score again.
        answerLocked = true;
        // What was still to be said of the prompt, a reminder or a miss would
        // talk over the praise, and the prompt's end would wake the reminder.
        prompt_.cancelSpoken();
        playCorrectSound();
        // Clears the character's running actions so that the catch started next does not compete
        // with them; character is null when its skeleton could not be loaded.
        if (character) character->stopAllActions();
        // The catch has to end in finishAfterCatch; without that call the round stays locked and
        // no new game starts by itself.
        onAnswerPress(sender);
        addScore();
        if (!wrongAnswerPressed) ZuProgress::countFoundAtFirstTap(targetLetter);
        // resetIdleTimer above turned the reminder on again, so it has to go off here or it could
        // speak during the catch.
        disableIdleTimer();
    } else {
        wrongAnswerPressed = true;
        ZuProgress::countWrongTap(answers[static_cast<std::size_t>(tag)], targetLetter);
        playWrongSound(tag);
        onWrongAnswerPress(sender);
        // Disabled after the character's reaction, so the same wrong letter is not pressed and
        // counted again.
        sender->setEnabled(false);
    }
}

// --- the end of a game

void ZuFindAlphabetScene::finishAfterCatch() {
    // Must come before after(), whose step is itself an action of this layer and would be stopped
    // with the rest.
    stopAllActions();
    after(kFinishSeconds, [this] { finishGame(); });
}

// After a catch the next game follows in about 3.5 s: 1.0 s to get here and 2.5 s from the
// completion phrase.
void ZuFindAlphabetScene::finishGame() {
    prompt_.complete();
    after(kNextGameSeconds, [this] { restartGame(); });
}

// Sounds stop here, before the next scene is made: it may start its own in
// its init, and this layer is freed only after that.
void ZuFindAlphabetScene::restartGame() {
    EMSoundManager::instance()->stopAllSounds();
    // true makes the next scene ask at once, without leaving room for the menu's phrase. This
    // scene is still running, so a null result can still lead back to the menu.
    Ref<engine::Scene> next = scene(true);
    if (!next) {
        engine::logWarning(kModule, "no new game could be made; back to the menu");
        GoBack();
        return;
    }
    engine::Director::get().replaceScene(next);
}

void ZuFindAlphabetScene::GoBack() {
    EMSoundManager::instance()->stopAllSounds();
    ZuScreens::goHome();
}

void ZuFindAlphabetScene::onBackKey() {
    ZuAppSettings::PressBackButton([this] { GoBack(); });
}

// --- the score

void ZuFindAlphabetScene::addScore() {
    engine::SettingsStore& store = engine::SettingsStore::get();
    // A count: another copy's catches add up with this one's; at the top of
    // the range it stays there rather than wrapping round.
    store.increment(SCORE_KEY);
    store.flush();
    updateScore();
}

void ZuFindAlphabetScene::updateScore() {
    // Null when no board was made, for example without a record; the score is stored all the same.
    if (!scoreLabel) return;
    scoreLabel->setString(StringHelper::format(kScorePattern, engine::SettingsStore::get().getInt(SCORE_KEY, 0)));
}

// --- helpers

std::string ZuFindAlphabetScene::addTexturePrefix(const std::string& name) const {
    // With characterFolder "cat" and name "a.png" this gives textures/findAlphabet/cat/a.png.
    // setLocation sets the folder, so paths built earlier would lack it.
    return StringHelper::format(kTexturePattern, characterFolder.c_str(), name.c_str());
}

std::string ZuFindAlphabetScene::addSoundPrefix(const std::string& name) const {
    return StringHelper::format(kSoundPattern, characterFolder.c_str(), name.c_str());
}

void ZuFindAlphabetScene::after(float seconds, std::function<void()> step) {
    runAction(LambdaAction::create(seconds, std::move(step)));
}

unsigned ZuFindAlphabetScene::playOwnSound(const char* name, bool loop) const {
    return EMSoundManager::instance()->playSound(addSoundPrefix(name), loop);
}

engine::Ref<engine::Sprite> ZuFindAlphabetScene::makePicture(const std::string& name) const {
    return engine::Sprite::create(addTexturePrefix(name));
}

engine::Ref<engine::MenuItem> ZuFindAlphabetScene::makeAnswerItem(int index, engine::Ref<engine::Node> container,
                                                                  engine::Ref<engine::Label> letter,
                                                                  engine::Size size) {
    // The caller must have placed the letter already, since the outline takes over its position.
    if (auto outline = makeAnswerOutline(letter.get())) {
        outline->setPosition(letter->getPosition());
        container->addChild(outline);
    }
    container->addChild(letter);
    container->setContentSize(size);
    return makeAnswerItem(index, container);
}

engine::Ref<engine::MenuItem> ZuFindAlphabetScene::makeAnswerItem(int index, engine::Ref<engine::Node> container) {
    auto item = engine::MenuItemSprite::create(container, nullptr, nullptr,
                                               [this](engine::MenuItem* sender) { onBtnPress(sender); });
    // onBtnPress finds the answer by this tag, so it must be the index in answers, not a count of
    // the buttons made.
    item->setTag(index);
    return item;
}

engine::Rect ZuFindAlphabetScene::backgroundBox() const {
    return background ? background->getBoundingBox() : engine::Rect(0, 0, winSize.width, winSize.height);
}

void ZuFindAlphabetScene::placeOnBackground(engine::MenuItem& item, engine::Vec2 at, float liftOfOwnHeight) const {
    const engine::Rect box = backgroundBox();
    // With a box starting at (-100, 0), an item 80 high, at = (300, 200) and a lift of 0.5, the
    // item goes to (200, 240). The scaled height is read now, so the item's scale must be set
    // beforehand.
    item.setPosition(box.minX() + at.x, box.minY() + liftOfOwnHeight * item.getScaledSize().height + at.y);
}

engine::Ref<engine::SkeletonNode> ZuFindAlphabetScene::makeSkeleton() const {
    if (!record_) return nullptr;
    // The scale follows the window: a height of 800 and a divisor of 1600 load the skeleton at
    // 0.5.
    return engine::SkeletonNode::create(addTexturePrefix(kSkeletonFile), addTexturePrefix(kAtlasFile),
                                        winSize.height / record_->skeletonScaleDivisor);
}

engine::Ref<engine::Label> ZuFindAlphabetScene::makeAnswerLetter(int index, float fontSize) const {
    const bool known = index >= 0 && index < static_cast<int>(answers.size());
    auto letter = engine::Label::create(known ? shown(answers[static_cast<std::size_t>(index)]) : std::string(),
                                        ZuAppSettings::getInst()->mainFont, fontSize);
    letter->setColor(kAnswerLetterColour);
    return letter;
}

engine::Ref<engine::Node> ZuFindAlphabetScene::makeAnswerOutline(engine::Label* letter) const {
    if (!letter) return nullptr;
    return ZuAppSettings::createStrokeForSprite(letter, kAnswerOutlineOfHeight * winSize.height, kOutlineColour,
                                                kOutlineOpacity);
}

void ZuFindAlphabetScene::fadeAwayParts(engine::MenuItem* item, float delaySeconds, float fadeSeconds) {
    if (!item) return;
    // Goes two levels down: the item's children are its images, such as the container given to
    // makeAnswerItem, and their children are the letter, its outline and any picture. Each part
    // gets its own sequence, because an action drives one node at a time.
    for (const auto& image : item->getChildren()) {
        for (const auto& part : image->getChildren()) {
            part->runAction(engine::Sequence::create(engine::DelayTime::create(delaySeconds),
                                                     engine::FadeOut::create(fadeSeconds),
                                                     engine::RemoveSelf::create()));
        }
    }
}

const std::string& ZuFindAlphabetScene::shown(const AlphabetLetter& letter) const {
    return showCapitals ? letter.upper : letter.lower;
}
