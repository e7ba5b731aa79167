/*
 * Builds the parents' area in one of two forms, chosen by from: the full settings page with its
 * long scrolling panel, or the short Match Me form that lies over the game. init lays the page
 * first, since its height places the links and the panel, then the panel, the sections inside it
 * and the scroll bar. Checkbox events come back to the handlers here, which write to ZuUserData
 * directly or through ZuParentSections. Presses on the page's buttons run through onBtnPress,
 * which holds links back behind ZuParentGate in the Match Me form. Choosing a language stores it
 * and replaces the whole scene.
 */
#include "Classes/ZuParentControlScene.h"

#include "Classes/BMExternalServicesController.h"
#include "Classes/EMSoundManager.h"
#include "Classes/GSStateButton.h"
#include "Classes/ZuAppSettings.h"
#include "Classes/ZuCheckbox.h"
#include "Classes/ZuMoreAppsScene.h"
#include "Classes/ZuParentGate.h"
#include "Classes/ZuParentPage.h"
#include "Classes/ZuParentSections.h"
#include "Classes/ZuProgressSection.h"
#include "Classes/ZuScreenKit.h"
#include "Classes/ZuScreens.h"
#include "Classes/ZuScrollBar.h"
#include "Classes/ZuSettingsSection.h"
#include "Classes/ZuUserData.h"
#include "Classes/localized.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "platform_services/game_services.h"

#include <algorithm>
#include <cstring>
#include <span>

const char* const ZuParentControlScene::EVENT_CLOSE = "ZuParentControlScene_close";

namespace {

const char* const kPixel = "textures/pixel.png";
constexpr float kLinkHeight = 0.15f;         // of H
constexpr float kMoreAppsLinkHeight = 0.225f; // of H

// One link button of the page. The type also becomes the menu item's tag, by which onBtnPress and
// openLink tell the buttons apart.
struct Link {
    ZuParentControlScene::ButtonType type;
    const char* picture;
    float x;     // of W
    float y;     // of panelHeight
};
// Mail and ShareCommon share a picture; ShareCommon has no place on the page.
constexpr Link kLinks[] = {
    {ZuParentControlScene::Facebook, "textures/parent/facebook_icon.png", 0.725f, 0.85f},
    {ZuParentControlScene::Twitter, "textures/parent/twitter_icon.png", 0.725f, 0.63f},
    {ZuParentControlScene::GooglePlus, "textures/parent/google+_icon.png", 0.725f, 0.39f},
    {ZuParentControlScene::Mail, "textures/parent/share_icon.png", 0.86f, 0.85f},
    {ZuParentControlScene::Website, "textures/parent/website_icon.png", 0.86f, 0.63f},
    {ZuParentControlScene::RateMe, "textures/parent/rate_icon.png", 0.86f, 0.39f},
    {ZuParentControlScene::MoreApps, "textures/parent/moreapps_icon.png", 0.8f, 0.15f},
};
const char* const kShareCommonPicture = "textures/parent/share_icon.png";

constexpr float kPanelWidth = 0.575f;       // of W, view and content
constexpr float kViewHeight = 0.8f;         // of panelHeight
constexpr float kMainMenuContentHeight = 2; // of H
constexpr float kPanelX = 0.05f;            // of W
constexpr float kPanelY = 0.1f;             // of panelHeight
// Lower numbers are served first: the panel comes ahead of menus at -128 but behind the more-apps
// overlay at -140, which must cover it.
constexpr int kPanelTouchPriority = -130;

constexpr float kSectionX = 0.025f; // of W
// Where each section starts in the content, of H.
constexpr float kLanguageY = 1.9f;
constexpr float kTextY = 1.3f;
constexpr float kSlideshowY = 0.95f;
constexpr float kSoundY = 0.725f;
constexpr float kAudioY = 0.265f;
// The progress section comes last: below the audio section, or in its place
// where there is none; the content grows downwards to hold it, and every
// section moves up with the content's top.
constexpr float kProgressBelowAudioY = -0.085f;
// Of H, kept free between the end of the progress section and the bottom of the content.
constexpr float kProgressBottomMargin = 0.05f;
constexpr float kMatchModeY = 0.5f;
constexpr float kMatchHintY = 0.04f;

constexpr float kTrackX = 0.625f;     // of W
constexpr float kTrackWidth = 0.025f; // of W, track and thumb
constexpr float kTrackHeight = 0.8f;  // of panelHeight
constexpr float kTrackY = 0.1f;       // of panelHeight
constexpr float kThumbHeight = 0.3f;  // of panelHeight

// The audio variants exist for English recordings only.
const char* const kAudioLanguage = "English";

const char* const kMusic = "sound/bgsound";



// Scales both directions alike, so the width follows. A node without height keeps its scale
// instead of dividing by zero.
void scaleToHeight(engine::Node& node, float height) {
    if (node.getContentSize().height > 0) node.setScale(height / node.getContentSize().height);
}

using Sections = ZuParentSections;

} // namespace

// Opens the full form as a scene of its own. The Match Me form comes from create(MatchMe) and is
// added to a parent, from which GoBack removes it.
engine::Ref<engine::Scene> ZuParentControlScene::scene() {
    return ZuScreenKit::sceneOf(create(MainMenu));
}

engine::Ref<ZuParentControlScene> ZuParentControlScene::create(From from) {
    return engine::createWithInit<ZuParentControlScene>(from);
}

ZuParentControlScene::~ZuParentControlScene() {
    setKeypadEnabled(false);
    matchModeCheckboxes.clear();
}

bool ZuParentControlScene::init(From opened) {
    if (!engine::Layer::init()) return false;
    setTouchMode(engine::TouchMode::OneByOne);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    // Set before anything is built, because the panel, the sections and the scroll bar each choose
    // their form by it.
    from = opened;

    addBackground();
    // The page first: the tab over it, so that the page's top edge does not cut it.
    const ZuParentPage::Page page = ZuParentPage::addPageBackground(*this);
    // Needed by the invitation, the links, the panel and the scroll bar below, so the page
    // background has to come first.
    panelHeight = page.panelHeight;
    ZuParentPage::addTitle(*this);
    engine::Label* invitation = ZuParentPage::addInvitation(*this, panelHeight);

    const auto onPress = [this](engine::MenuItem* sender) { onBtnPress(sender); };
    std::vector<engine::Ref<engine::MenuItem>> items;
    if (auto back = ZuParentPage::makeBackButton(Back, onPress)) items.push_back(back);
    if (auto tellUs = ZuParentPage::makeTellUsButton(Suggest, page, invitation, onPress)) items.push_back(tellUs);
    const float W = ZuAppSettings::getInst()->winSize.width;
    for (const Link& link : kLinks) {
        auto button = createShareButton(link.type);
        if (!button) continue;
        // createShareButton only scales and tags the button; its place comes from the table here.
        button->setPosition(link.x * W, link.y * panelHeight);
        items.push_back(button);
    }
    auto menu = engine::Menu::create(items);
    menu->setPosition(0, 0);
    addChild(menu);

    addPanel();
    addSections();
    // Scrolls to the top, where the first section is. With a view 560 high and content 1600 high
    // the offset is 560 - 1600 = -1040, which brings the upper end into view. In the Match Me form
    // both sizes are equal and the offset is 0.
    scrollView->setContentOffset({0, viewSize.height - contentSize.height});
    addScrollBar();
    scheduleUpdate();
    return true;
}

// --- the page

void ZuParentControlScene::addBackground() { ZuScreenKit::addBackground(*this, kPixel); }

engine::Ref<engine::MenuItem> ZuParentControlScene::createShareButton(ButtonType type) {
    const float H = ZuAppSettings::getInst()->winSize.height;
    // ShareCommon is not in the table, so the loop leaves this picture in place. A type found in
    // neither, such as Back, gives no button.
    const char* picture = type == ShareCommon ? kShareCommonPicture : nullptr;
    for (const Link& link : kLinks) {
        if (link.type == type) picture = link.picture;
    }
    if (!picture) return nullptr;
    auto item = engine::MenuItemImage::create(picture, "", [this](engine::MenuItem* sender) { onBtnPress(sender); });
    if (!item) return nullptr;
    scaleToHeight(*item, (type == MoreApps ? kMoreAppsLinkHeight : kLinkHeight) * H);
    item->setTag(type);
    return item;
}

// --- the panel

void ZuParentControlScene::addPanel() {
    const engine::Size win = ZuAppSettings::getInst()->winSize;
    viewSize = {kPanelWidth * win.width, kViewHeight * panelHeight};
    contentSize = viewSize;
    if (from == MainMenu) {
        const float below = ZuProgressSection::heightBelowStart(progressStart(), win, kPanelWidth * win.width);
        // Lifts the sections just enough for the progress section to end at the margin. With H =
        // 800, a start at -68 and 400 needed below it, the raise is 400 + 40 + 68 = 508; the start
        // moves to 440 and the section ends at 40. When it fits already, the maximum keeps the
        // raise at 0 instead of pulling the sections down.
        sectionsRaise = std::max(0.0f, below + kProgressBottomMargin * win.height - progressStart().y);
        // Languages beyond the section's room raise it, and the content grows to hold them.
        languageRaise = Sections::languageRoomNeeded();
        contentSize = {kPanelWidth * win.width, kMainMenuContentHeight * win.height + sectionsRaise + languageRaise};
    }
    auto view = engine::ScrollView::create(viewSize);
    view->setPosition(kPanelX * win.width, kPanelY * panelHeight);
    view->setContentSize(contentSize);
    // Off and on again, so the new priority registers: ahead of the page's menus.
    view->setTouchEnabled(false);
    view->setTouchPriority(kPanelTouchPriority);
    view->setTouchEnabled(true);
    view->setDirection(engine::ScrollDirection::Vertical);
    // Covers the whole content, not just the view, and sits in the container so that it scrolls
    // with the sections.
    if (auto background = engine::Sprite::create(kPixel)) {
        ZuScreenKit::stretchTo(*background, contentSize);
        background->setAnchorPoint({0, 0});
        view->getContainer()->addChild(background);
    }
    addChild(view);
    scrollView = view;
}

void ZuParentControlScene::addSections() {
    const engine::Size win = ZuAppSettings::getInst()->winSize;
    const float x = kSectionX * win.width;
    const float H = win.height;
    if (from == MatchMe) {
        addMatchModeSetup(scrollView, {x, kMatchModeY * H});
        addMatchHintSetup(scrollView, {x, kMatchHintY * H});
        return;
    }
    const float up = sectionsRaise;
    // The topmost section alone gets languageRaise as well, which opens the extra room between it
    // and the text section below.
    addLanguageSelection(scrollView, {x, kLanguageY * H + up + languageRaise});
    addTextSetup(scrollView, {x, kTextY * H + up});
    addSlideshowSetup(scrollView, {x, kSlideshowY * H + up});
    addSoundSetup(scrollView, {x, kSoundY * H + up});
    if (hasAudioSection()) addAudioSetup(scrollView, {x, kAudioY * H + up});
    const engine::Vec2 progress = progressStart();
    addProgressSection(scrollView, {progress.x, progress.y + up});
}

bool ZuParentControlScene::hasAudioSection() const {
    // addPanel reserves room and addSections places sections by this same answer, so the locale
    // must not change between the two. selectLanguage builds a new scene for that reason.
    return std::strcmp(ZuLocale::getInst()->currLocale().name, kAudioLanguage) == 0;
}

// The start before any raise: addPanel works out the raise from it, and addSections adds that
// raise afterwards.
engine::Vec2 ZuParentControlScene::progressStart() const {
    const engine::Size win = ZuAppSettings::getInst()->winSize;
    return {kSectionX * win.width, (hasAudioSection() ? kProgressBelowAudioY : kAudioY) * win.height};
}

void ZuParentControlScene::addScrollBar() {
    const float W = ZuAppSettings::getInst()->winSize.width;
    auto bar = ZuScrollBar::create({kTrackX * W, kTrackY * panelHeight, kTrackWidth * W, kTrackHeight * panelHeight},
                                   kThumbHeight * panelHeight);
    if (!bar) return;
    // The Match Me content is exactly as high as the view, so there is nothing to scroll and the
    // bar is not shown.
    if (from == MatchMe) {
        bar->getTrack()->setVisible(false);
        bar->getThumb()->setVisible(false);
    }
    addChild(bar);
    scrollBar = bar;
}

// --- the scroll bar

void ZuParentControlScene::update(float) {
    // Runs each frame, so the bar also keeps up when the panel is scrolled by a finger on its
    // content instead of on the bar.
    if (scrollBar && scrollView) scrollBar->follow(*scrollView);
}

bool ZuParentControlScene::onTouchBegan(engine::Touch* touch) {
    if (scrollBar) scrollBar->touchBegan(*touch);
    // The page claims every touch that reaches it.
    return true;
}

void ZuParentControlScene::onTouchMoved(engine::Touch* touch) {
    if (scrollBar && scrollView) scrollBar->touchMoved(*touch, *scrollView);
}

void ZuParentControlScene::onTouchEnded(engine::Touch* touch) {
    if (scrollBar) scrollBar->touchEnded(*touch);
}

// Handled like a lifted finger, so that the bar is told of the end of a touch in either case.
void ZuParentControlScene::onTouchCancelled(engine::Touch* touch) { onTouchEnded(touch); }

// --- buttons

void ZuParentControlScene::onBtnPress(engine::MenuItem* sender) {
    if (!sender) return;
    const int tag = sender->getTag();
    switch (tag) {
    // Back and MoreApps stay inside the app, so they are dealt with before the gate below is
    // considered.
    case Back: GoBack(); return;
    case MoreApps:
        if (auto overlay = ZuMoreAppsScene::create(false)) {
            // From the main menu a grown-up has already held the button for three seconds, so the
            // overlay opens its links directly. Over Match Me nobody has, and its links stay
            // gated.
            overlay->setLinksGated(from == MatchMe);
            addChild(overlay);
        }
        return;
    default: break;
    }
    // Over Match Me the area is a tap away from a child: a link out waits for a grown-up.
    if (from == MatchMe) {
        // The tag is captured rather than the sender, because the answer may come later than this
        // press.
        ZuParentGate::show(*this, [this, tag] { openLink(tag); });
        return;
    }
    openLink(tag);
}

// Reached either directly from the main menu's form or after the gate in the Match Me form. A new
// link out belongs here, so that it passes the same check in onBtnPress. Tags without a case do
// nothing.
void ZuParentControlScene::openLink(int tag) {
    BMExternalServicesController* services = BMExternalServicesController::Inst();
    switch (tag) {
    case Suggest: services->CallButSuggest(); break;
    case Facebook: services->CallButFacebook(); break;
    case Twitter: services->CallButTwitter(); break;
    case GooglePlus: services->CallButGPlus(); break;
    case Mail: services->CallButMail(); break;
    case Website: services->CallButWebsite(); break;
    case RateMe: services->CallButRateMe(); break;
    case ShareCommon: services->CallButShareCommon(); break;
    default: break;
    }
}

void ZuParentControlScene::GoBack() {
    // The listener, or the removal below, may free this layer; it stays whole until done.
    const engine::Ref<ZuParentControlScene> keep(this);
    // The listener hears of the closing while the layer is still in place; only then does the
    // overlay form leave its parent or the scene form go home.
    dispatchEvent({this, EVENT_CLOSE});
    if (from == MatchMe) {
        removeFromParent();
        return;
    }
    ZuScreens::goHome();
}

void ZuParentControlScene::onBackKey() {
    // The back key ends in the same GoBack as the Back button.
    ZuAppSettings::PressBackButton([this] { GoBack(); });
}

// --- the checkboxes

engine::Ref<ZuCheckbox> ZuParentControlScene::createCheckBox(int tag, int state, bool radio) {
    return Sections::createCheckBox(tag, state, radio);
}

void ZuParentControlScene::onTextCheckboxPressed(GSEvent event) { Sections::writeSwitch(Sections::Switches::Text, event); }

void ZuParentControlScene::onSlideshowCheckboxPressed(GSEvent event) {
    Sections::writeSwitch(Sections::Switches::Slideshow, event);
}

void ZuParentControlScene::onSoundeCheckboxPressed(GSEvent event) {
    // Written first: the sound manager asks the setting before it plays.
    if (!Sections::writeSwitch(Sections::Switches::Sound, event)) return;
    // Only the music box starts or stops something at once; the other sound switches just store
    // their setting.
    if (Sections::senderBox(event)->getTag() != Sections::kMusicTag) return;
    if (Sections::isChecked(event)) {
        EMSoundManager::instance()->playMusic(kMusic);
    } else {
        EMSoundManager::instance()->stopMusic();
    }
}

void ZuParentControlScene::onAudioCheckboxPressed(GSEvent event) {
    const ZuCheckbox* box = Sections::senderBox(event);
    // Unchecking writes nothing: both boxes may stand unchecked, the stored choice stays.
    if (!box || !Sections::isChecked(event)) return;
    if (box->getTag() == Sections::kAsInTag) {
        ZuUserData::getInst()->setBoolParam(SETTINGS_AUDIO, true);
        // Unchecked from here, not by a finger. Should its own event arrive, the check at the top
        // ends it, so the value just stored is not touched.
        if (forCheckbox) forCheckbox->setState(ZuCheckbox::Unchecked, true);
    } else if (box->getTag() == Sections::kForTag) {
        ZuUserData::getInst()->setBoolParam(SETTINGS_AUDIO, false);
        if (asInCheckbox) asInCheckbox->setState(ZuCheckbox::Unchecked, true);
    }
}

void ZuParentControlScene::onMatchHintCheckboxPressed(GSEvent event) {
    // Whatever its tag, the one box of its section.
    if (Sections::senderBox(event)) ZuUserData::getInst()->setBoolParam(SETTINGS_MATCH_ME_HINT, Sections::isChecked(event));
}

void ZuParentControlScene::onMatchModeCheckboxPressed(GSEvent event) {
    ZuCheckbox* box = Sections::senderBox(event);
    // The tag is the number stored as the mode, so it has to lie between 0 and kMatchModeCount -
    // 1.
    if (!box || box->getTag() < 0 || box->getTag() >= Sections::kMatchModeCount) return;
    if (Sections::isChecked(event)) {
        // Each other box tells its own unchecked event; with this one checked they change nothing.
        for (ZuCheckbox* other : matchModeCheckboxes) {
            if (other != box) other->setState(ZuCheckbox::Unchecked, false);
        }
        ZuUserData::getInst()->setIntParam(SETTINGS_MATCH_ME_MODE, box->getTag());
        return;
    }
    // A box can become unchecked in two ways. If mode 2 was chosen while box 0 was checked, box 0
    // reports itself while box 2 is checked, and nothing is to be done. If the chosen box itself
    // was pressed, none is checked any more.
    const bool anyChecked = std::any_of(matchModeCheckboxes.begin(), matchModeCheckboxes.end(),
                                        [](const ZuCheckbox* b) { return b->getState() == ZuCheckbox::Checked; });
    // The checked box was pressed again: it stays the choice.
    if (!anyChecked) box->setState(ZuCheckbox::Checked, false);
}

// --- the sections

ZuParentSections ZuParentControlScene::sections(engine::ScrollView& view) {
    // A light helper made anew for each section. It takes the width from contentSize, so addPanel
    // must have run before.
    return ZuParentSections(*view.getContainer(), contentSize.width, *this);
}

// Turns a member function into the callback the sections expect. It holds a plain this, so it may
// be called only while this layer is alive.
ZuParentSections::Handler ZuParentControlScene::handler(Handler method) {
    return [this, method](GSEvent event) { (this->*method)(std::move(event)); };
}

void ZuParentControlScene::addLanguageSelection(engine::ScrollView* view, engine::Vec2 start) {
    if (!view) return;
    selectedLanguageButton =
        sections(*view).addLanguage(start, [this](engine::MenuItem* sender) { onLanguageBtnPress(sender); });
}

void ZuParentControlScene::addTextSetup(engine::ScrollView* view, engine::Vec2 start) {
    if (view) sections(*view).addSwitches(Sections::Switches::Text, start, handler(&ZuParentControlScene::onTextCheckboxPressed));
}

void ZuParentControlScene::addSlideshowSetup(engine::ScrollView* view, engine::Vec2 start) {
    if (!view) return;
    sections(*view).addSwitches(Sections::Switches::Slideshow, start,
                                handler(&ZuParentControlScene::onSlideshowCheckboxPressed));
}

void ZuParentControlScene::addSoundSetup(engine::ScrollView* view, engine::Vec2 start) {
    if (!view) return;
    sections(*view).addSwitches(Sections::Switches::Sound, start, handler(&ZuParentControlScene::onSoundeCheckboxPressed));
}

void ZuParentControlScene::addAudioSetup(engine::ScrollView* view, engine::Vec2 start) {
    if (!view) return;
    // Both boxes are kept, so that checking one can uncheck the other in onAudioCheckboxPressed.
    std::tie(asInCheckbox, forCheckbox) =
        sections(*view).addAudio(start, handler(&ZuParentControlScene::onAudioCheckboxPressed));
}

void ZuParentControlScene::addMatchModeSetup(engine::ScrollView* view, engine::Vec2 start) {
    if (!view) return;
    matchModeCheckboxes = sections(*view).addMatchMode(start, handler(&ZuParentControlScene::onMatchModeCheckboxPressed));
}

void ZuParentControlScene::addMatchHintSetup(engine::ScrollView* view, engine::Vec2 start) {
    if (!view) return;
    sections(*view).addSwitches(Sections::Switches::MatchHint, start,
                                handler(&ZuParentControlScene::onMatchHintCheckboxPressed));
}

void ZuParentControlScene::addProgressSection(engine::ScrollView* view, engine::Vec2 start) {
    if (!view) return;
    // The width equals the one addPanel gave to heightBelowStart. With another width the section
    // could need a different height from the room reserved for it.
    auto section = ZuProgressSection::create(start, ZuAppSettings::getInst()->winSize, contentSize.width);
    if (section) view->getContainer()->addChild(section);
}

// --- the language

void ZuParentControlScene::onLanguageBtnPress(engine::MenuItem* sender) {
    if (sender) selectLanguage(sender->getTag());
}

void ZuParentControlScene::selectLanguage(const Language& language) {
    // The setting, the texts and the locale are all switched before the new scene is built,
    // because the scene reads them while it is being made, for instance to decide on the audio
    // section.
    ZuUserData::getInst()->setLanguage(language);
    localized::shared()->setLocalization(language);
    ZuLocale::getInst()->setCurrLocale(language);
    // Comes up in the main menu's form, the only one that has language buttons. If it fails, the
    // new language stays stored and only the page on screen remains in the old one.
    auto fresh = scene();
    if (!fresh) {
        engine::logWarning("ZuParentControlScene", "the parents' area could not be rebuilt; it stays as it is");
        return;
    }
    engine::Director::get().replaceScene(fresh);
}
