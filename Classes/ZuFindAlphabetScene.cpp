#include "Classes/ZuFindAlphabetScene.h"

#include "Classes/EMSoundManager.h"
#include "Classes/LambdaAction.h"
#include "Classes/StringHelper.h"
#include "Classes/ZuAppSettings.h"
#include "Classes/ZuFindAlphabetChameleon.h"
#include "Classes/ZuFindAlphabetFish.h"
#include "Classes/ZuFindAlphabetFrog.h"
#include "Classes/ZuFindAlphabetKangaroo.h"
#include "Classes/ZuFindAlphabetMonkey.h"
#include "Classes/ZuLocale.h"
#include "Classes/ZuMenuScene.h"
#include "Classes/ZuParentControlScene.h"
#include "Classes/ZuUserData.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "platform_services/game_services.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

using engine::Color3B;
using engine::Ref;
using engine::Size;

constexpr const char* kModule = "ZuFindAlphabetScene";

// --- the round
constexpr int kAnswerCount = 5;
constexpr float kStartStepSeconds = 0.1f;      // from init to the start step
constexpr float kMenuPhraseRoomSeconds = 2.0f; // coming from the menu, its Find Me phrase plays first
constexpr float kPromptDelaySeconds = 1.0f;    // playStartSound waits this long before the prompt
constexpr float kUnspokenPromptSeconds = 1.0f; // the letter's delay when the prompt was not spoken
constexpr float kIdleSeconds = 8.0f;
constexpr float kUnspokenReminderSeconds = 0.0f;
constexpr float kFeedbackPhraseSeconds = 1.0f; // praise or encouragement after the letter
constexpr float kNextGameSeconds = 2.5f;       // from the completion phrase to the next game
constexpr const char* kIdleTimerKey = "updateIdleTimer";
// Marks the timed steps that speak, so a right answer can cancel them.
constexpr int kSpokenStepTag = 6100;

// --- speech
constexpr const char* kPromptPattern = "sound/minigames/findAlphabet/%s-%s";
constexpr const char* kSuccessPattern = "sound/minigames/success/%s-%s";
constexpr const char* kFailurePattern = "sound/minigames/failure/%s-%s";
constexpr const char* kCompletionPattern = "sound/minigames/completion/%s-%s";
constexpr const char* kLetterPattern = "sound/%s Audio/Alphabets Pro Audio/Alphabet Audio/%s";
constexpr const char* kTexturePattern = "textures/findAlphabet/%s/%s";
constexpr const char* kSoundPattern = "sound/minigames/findAlphabet/%s/%s";

// How long after the start of a prompt phrase its letter follows, by language.
struct PhraseTime {
    Language language;
    float seconds;
};
struct PromptPhrase {
    const char* phrase;
    PhraseTime times[4];
};
// In promptPhrases order; the first is also the idle reminder.
constexpr PromptPhrase kPromptPhrases[] = {
    {"dont_forget_we_need",
     {{ZuLocale::ENGLISH, 2.0f}, {ZuLocale::FRENCH, 2.0f}, {ZuLocale::SPANISH, 2.0f}, {ZuLocale::PORTUGUESE, 3.0f}}},
    {"find", {{ZuLocale::ENGLISH, 1.0f}, {ZuLocale::FRENCH, 1.0f}, {ZuLocale::SPANISH, 1.0f}, {ZuLocale::PORTUGUESE, 1.0f}}},
    {"which_one_is_letter",
     {{ZuLocale::ENGLISH, 2.0f}, {ZuLocale::FRENCH, 1.0f}, {ZuLocale::SPANISH, 2.0f}, {ZuLocale::PORTUGUESE, 2.0f}}},
};

constexpr const char* kSuccessPhrases[] = {
    "good_thinking", "good_work", "good",     "great_going",   "impressive", "nice_work",
    "oh_yeah",       "perfect",   "right_on", "superb",        "sweet",      "thats_right",
    "very_good",     "way_to_go", "well_done", "you_are_smart", "you_did_it", "youre_good",
};
constexpr const char* kFailurePhrases[] = {
    "give_it_another_try", "look_again", "no", "not_this_one", "oh_no",
    "oh_oh",               "oops",       "sorry", "think_again", "try_again",
};
constexpr const char* kCompletionPhrases[] = {
    "exceptional", "hurray", "keep_it_up", "nicely_done", "you_did_really_well",
};

// --- the score
constexpr const char* kScoreKey = "findScore";
constexpr const char* kScorePattern = "%d";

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

// --- home and restart: s x H high, k times their scaled size in from the upper corners
constexpr const char* kHomePicture = "textures/gui/home.png";
constexpr const char* kHomePressedPicture = "textures/gui/home_pressed.png";
constexpr const char* kRestartPicture = "textures/match/refresh.png";
constexpr const char* kRestartPressedPicture = "textures/match/refresh_pressed.png";
constexpr float kButtonHeightTablet = 0.11f, kButtonHeightPhone = 0.15f; // s
constexpr float kButtonInsetTablet = 1.0f, kButtonInsetPhone = 0.75f;    // k

// --- what every character's answer letters share
constexpr Color3B kAnswerLetterColour{233, 255, 9};
constexpr float kAnswerOutlineOfHeight = 0.003f; // outline width, of H
constexpr const char* kSkeletonFile = "skeleton.json";
constexpr const char* kAtlasFile = "skeleton.atlas";
constexpr const char* kScoreBoardPicture = "score_bg.png";

// --- the characters, by the number drawn
struct Character {
    const char* name;
    Ref<ZuFindAlphabetScene> (*create)(bool restarted);
};
template <class Variant>
Ref<ZuFindAlphabetScene> make(bool restarted) {
    return Variant::create(restarted);
}
constexpr Character kCharacters[] = {
    {"kangaroo", make<ZuFindAlphabetKangaroo>}, {"monkey", make<ZuFindAlphabetMonkey>},
    {"chameleon", make<ZuFindAlphabetChameleon>}, {"fish", make<ZuFindAlphabetFish>},
    {"frog", make<ZuFindAlphabetFrog>},
};

// lrand48() below n.
std::size_t randomBelow(std::size_t n) { return static_cast<std::size_t>(lrand48()) % n; }

bool spokenSoundsOn() {
    return ZuUserData::getInst()->getBoolParam(ZuParentControlScene::SETTINGS_PLAY_PRONOUNCE_SOUND, true);
}

const char* languageCode() { return ZuLocale::getInst()->currLocale().code; }

const char* codeOf(Language language) {
    for (const Locale& locale : ZuLocale::getInst()->locales()) {
        if (locale.type == language) return locale.code;
    }
    return "";
}

} // namespace

// --- construction

std::span<const char* const> ZuFindAlphabetScene::successPhrases() { return kSuccessPhrases; }

engine::Ref<engine::Scene> ZuFindAlphabetScene::scene(bool restarted) {
    const std::size_t r = randomBelow(std::size(kCharacters));
    const Character& drawn = kCharacters[r];
    engine::logInfo(kModule, "drew %zu, the %s", r, drawn.name);
    Ref<ZuFindAlphabetScene> layer = drawn.create(restarted);
    if (!layer) {
        engine::logWarning(kModule, "the game of the %s could not be made", drawn.name);
        return nullptr;
    }
    auto scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

ZuFindAlphabetScene::ZuFindAlphabetScene()
    : answerCount(kAnswerCount),
      answerLocked(true),
      showCapitals(ZuUserData::getInst()->getBoolParam(ZuParentControlScene::SETTINGS_CAPITALIZATION, true)) {
    for (const PromptPhrase& p : kPromptPhrases) {
        promptPhrases.emplace_back(p.phrase);
        for (const PhraseTime& t : p.times) phraseDurations[p.phrase][codeOf(t.language)] = t.seconds;
    }
}

ZuFindAlphabetScene::~ZuFindAlphabetScene() { setKeypadEnabled(false); }

bool ZuFindAlphabetScene::init(bool restarted) {
    if (!engine::Layer::init()) return false;
    if (restarted) EMSoundManager::instance()->stopAllSounds();
    winSize = ZuAppSettings::getInst()->winSize;
    setLocation();
    setupMode();
    createLetterDisplay();
    createScoreView();
    after(kStartStepSeconds, [this, restarted] { startStep(restarted); });
    setKeypadEnabled(true);
    return true;
}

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
    if (answers.empty()) return;
    targetLetter = answers[randomBelow(answers.size())];
    for (std::size_t i = 1; i < answers.size(); ++i) std::swap(answers[i], answers[randomBelow(i + 1)]);
}

void ZuFindAlphabetScene::startStep(bool restarted) {
    if (restarted) {
        playStartSound();
    } else {
        afterSpoken(kMenuPhraseRoomSeconds, [this] { playStartSound(); });
    }
    addCharacter();
    std::vector<Ref<engine::MenuItem>> list;
    addAnswerButtons(list);
    if (auto home = makeCornerButton(kHomePicture, kHomePressedPicture, HOME_TAG, true)) list.push_back(home);
    if (auto restart = makeCornerButton(kRestartPicture, kRestartPressedPicture, RESTART_TAG, false)) {
        list.push_back(restart);
    }
    addMenu(list);
}

engine::Ref<engine::MenuItem> ZuFindAlphabetScene::makeCornerButton(const char* normal, const char* pressed, int tag,
                                                                    bool left) {
    auto button = engine::MenuItemImage::create(normal, pressed, [this](engine::MenuItem* sender) { onBtnPress(sender); });
    if (!button) return nullptr; // logged by the engine
    button->setTag(tag);
    const bool tablet = game_services::is_tablet();
    const float W = winSize.width, H = winSize.height;
    const Size size = button->getContentSize();
    if (size.height > 0) button->setScale((tablet ? kButtonHeightTablet : kButtonHeightPhone) * H / size.height);
    const float k = tablet ? kButtonInsetTablet : kButtonInsetPhone;
    const float sw = size.width * button->getScaleX();
    const float sh = size.height * button->getScaleY();
    button->setPosition(left ? k * sw : W - k * sw, H - k * sh);
    return button;
}

void ZuFindAlphabetScene::addMenu(std::vector<engine::Ref<engine::MenuItem>>& list) {
    auto menu = engine::Menu::create(std::move(list));
    menu->setPosition(0, 0);
    addChild(menu, menuZ);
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
    display->setPosition(W - cardSize.width * display->getScaleX(), kCardBottomOfHeight * H);
    addChild(display);
    letterDisplay = display;
}

void ZuFindAlphabetScene::onWrongAnswerPress(engine::MenuItem*) {}

void ZuFindAlphabetScene::onStartSoundComplete() {}

// --- speech

void ZuFindAlphabetScene::playStartSound() {
    afterSpoken(kPromptDelaySeconds, [this] {
        const std::string& phrase = promptPhrases[randomBelow(promptPhrases.size())];
        const bool played = playPhrase(phrasePath(kPromptPattern, phrase));
        const float delay = played ? phraseDuration(phrase, kUnspokenPromptSeconds) : kUnspokenPromptSeconds;
        afterSpoken(delay, [this] {
            playLetterOf(targetLetter);
            enableIdleTimer();
            onStartSoundComplete();
        });
    });
}

bool ZuFindAlphabetScene::playPhrase(const std::string& path) {
    if (!spokenSoundsOn()) return false;
    EMSoundManager::instance()->playSound(path, false);
    return true;
}

void ZuFindAlphabetScene::playLetterSound(const std::string& letter) {
    if (!spokenSoundsOn()) return;
    const Locale& locale = ZuLocale::getInst()->currLocale();
    const std::string file = letter + "_" + locale.code;
    EMSoundManager::instance()->playSound(StringHelper::format(kLetterPattern, locale.name, file.c_str()), false);
}

void ZuFindAlphabetScene::playLetterOf(const AlphabetLetter& letter) { playLetterSound(letter.upper); }

void ZuFindAlphabetScene::playCorrectSound() {
    EMSoundManager::instance()->stopAllSounds();
    playLetterOf(targetLetter);
    const char* phrase = kSuccessPhrases[randomBelow(std::size(kSuccessPhrases))];
    afterSpoken(kFeedbackPhraseSeconds, [this, phrase] { playPhrase(phrasePath(kSuccessPattern, phrase)); });
}

void ZuFindAlphabetScene::playWrongSound(int index) {
    EMSoundManager::instance()->stopAllSounds();
    if (index >= 0 && index < static_cast<int>(answers.size())) playLetterOf(answers[static_cast<std::size_t>(index)]);
    const char* phrase = kFailurePhrases[randomBelow(std::size(kFailurePhrases))];
    afterSpoken(kFeedbackPhraseSeconds, [this, phrase] { playPhrase(phrasePath(kFailurePattern, phrase)); });
}

std::string ZuFindAlphabetScene::phrasePath(const char* folderPattern, const std::string& phrase) const {
    return StringHelper::format(folderPattern, languageCode(), phrase.c_str());
}

float ZuFindAlphabetScene::phraseDuration(const std::string& phrase, float fallback) const {
    const auto byPhrase = phraseDurations.find(phrase);
    if (byPhrase == phraseDurations.end()) return fallback;
    const auto byLanguage = byPhrase->second.find(languageCode());
    return byLanguage == byPhrase->second.end() ? fallback : byLanguage->second;
}

// --- the idle reminder

void ZuFindAlphabetScene::enableIdleTimer() {
    // A count already running goes on: a press during the prompt started it,
    // and the prompt's end must not put the reminder off again.
    if (isScheduled(kIdleTimerKey)) return;
    schedule(kIdleTimerKey, [this](float dt) { updateIdleTimer(dt); }, kIdleSeconds);
}

void ZuFindAlphabetScene::disableIdleTimer() { unschedule(kIdleTimerKey); }

void ZuFindAlphabetScene::resetIdleTimer() {
    disableIdleTimer();
    enableIdleTimer();
}

void ZuFindAlphabetScene::updateIdleTimer(float) {
    const std::string& phrase = promptPhrases.front();
    const bool played = playPhrase(phrasePath(kPromptPattern, phrase));
    const float delay = played ? phraseDuration(phrase, kUnspokenReminderSeconds) : kUnspokenReminderSeconds;
    afterSpoken(delay, [this] { playLetterOf(targetLetter); });
}

// --- answers

void ZuFindAlphabetScene::onBtnPress(engine::MenuItem* sender) {
    if (!sender) return;
    const int tag = sender->getTag();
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
        answerLocked = true;
        // What was still to be said of the prompt, a reminder or a miss would
        // talk over the praise, and the prompt's end would wake the reminder.
        cancelSpokenSteps();
        playCorrectSound();
        if (character) character->stopAllActions();
        onAnswerPress(sender);
        addScore();
        disableIdleTimer();
    } else {
        playWrongSound(tag);
        onWrongAnswerPress(sender);
        sender->setEnabled(false);
    }
}

void ZuFindAlphabetScene::cancelSpokenSteps() {
    while (getActionByTag(kSpokenStepTag)) stopActionByTag(kSpokenStepTag);
}

// --- the end of a game

void ZuFindAlphabetScene::finishGame() {
    EMSoundManager::instance()->stopAllSounds();
    playPhrase(phrasePath(kCompletionPattern, kCompletionPhrases[randomBelow(std::size(kCompletionPhrases))]));
    after(kNextGameSeconds, [this] { restartGame(); });
}

// Sounds stop here, before the next scene is made: it may start its own in
// its init, and this layer is freed only after that.
void ZuFindAlphabetScene::restartGame() {
    EMSoundManager::instance()->stopAllSounds();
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
    if (auto menu = ZuMenuScene::scene()) engine::Director::get().replaceScene(menu);
}

void ZuFindAlphabetScene::onBackKey() {
    ZuAppSettings::PressBackButton([this] { GoBack(); });
}

// --- the score

void ZuFindAlphabetScene::addScore() {
    engine::SettingsStore& store = engine::SettingsStore::get();
    const int score = store.getInt(kScoreKey, 0);
    // A score at the top of the range stays there rather than wrapping round.
    store.setInt(kScoreKey, score < INT_MAX ? score + 1 : score);
    store.flush();
    updateScore();
}

void ZuFindAlphabetScene::updateScore() {
    if (!scoreLabel) return;
    scoreLabel->setString(StringHelper::format(kScorePattern, engine::SettingsStore::get().getInt(kScoreKey, 0)));
}

// --- helpers

std::string ZuFindAlphabetScene::addTexturePrefix(const std::string& name) const {
    return StringHelper::format(kTexturePattern, characterFolder.c_str(), name.c_str());
}

std::string ZuFindAlphabetScene::addSoundPrefix(const std::string& name) const {
    return StringHelper::format(kSoundPattern, characterFolder.c_str(), name.c_str());
}

void ZuFindAlphabetScene::after(float seconds, std::function<void()> step) {
    runAction(LambdaAction::create(seconds, std::move(step)));
}

void ZuFindAlphabetScene::afterSpoken(float seconds, std::function<void()> step) {
    auto action = LambdaAction::create(seconds, std::move(step));
    action->setTag(kSpokenStepTag);
    runAction(action);
}

engine::Ref<engine::Sprite> ZuFindAlphabetScene::makePicture(const std::string& name) const {
    return engine::Sprite::create(addTexturePrefix(name));
}

engine::Ref<engine::Sprite> ZuFindAlphabetScene::makeScoreBoard(float ofHeight, engine::Size& covers) const {
    const float height = ofHeight * winSize.height;
    covers = {height, height};
    auto board = makePicture(kScoreBoardPicture);
    if (board && board->getContentSize().height > 0) {
        board->setScale(height / board->getContentSize().height);
        covers = scaledSizeOf(*board);
    }
    return board;
}

engine::Ref<engine::MenuItem> ZuFindAlphabetScene::makeAnswerItem(int index, engine::Ref<engine::Node> container,
                                                                  engine::Ref<engine::Label> letter,
                                                                  engine::Size size) {
    if (auto outline = makeAnswerOutline(letter.get())) {
        outline->setPosition(letter->getPosition());
        container->addChild(outline);
    }
    container->addChild(letter);
    container->setContentSize(size);
    auto item = engine::MenuItemSprite::create(container, nullptr, nullptr,
                                               [this](engine::MenuItem* sender) { onBtnPress(sender); });
    item->setTag(index);
    return item;
}

engine::Ref<engine::SkeletonNode> ZuFindAlphabetScene::makeSkeleton(float scaleDivisor) const {
    return engine::SkeletonNode::create(addTexturePrefix(kSkeletonFile), addTexturePrefix(kAtlasFile),
                                        winSize.height / scaleDivisor);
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
    for (const auto& image : item->getChildren()) {
        for (const auto& part : image->getChildren()) {
            part->runAction(engine::Sequence::create(engine::DelayTime::create(delaySeconds),
                                                     engine::FadeOut::create(fadeSeconds),
                                                     engine::RemoveSelf::create()));
        }
    }
}

engine::Size ZuFindAlphabetScene::scaledSizeOf(const engine::Node& node) {
    const Size own = node.getContentSize();
    return {own.width * node.getScaleX(), own.height * node.getScaleY()};
}

const std::string& ZuFindAlphabetScene::shown(const AlphabetLetter& letter) const {
    return showCapitals ? letter.upper : letter.lower;
}
