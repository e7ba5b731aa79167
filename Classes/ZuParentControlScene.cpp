#include "Classes/ZuParentControlScene.h"

#include "Classes/BMExternalServicesController.h"
#include "Classes/EMSoundManager.h"
#include "Classes/GSStateButton.h"
#include "Classes/ZuAppSettings.h"
#include "Classes/ZuCheckbox.h"
#include "Classes/ZuMoreAppsScene.h"
#include "Classes/ZuParentGate.h"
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
#include <optional>
#include <span>

const char* const ZuParentControlScene::EVENT_CLOSE = "ZuParentControlScene_close";

namespace {

const char* const kPixel = "textures/pixel.png";
constexpr float kLabelFontSize = 32;
constexpr engine::Color3B kLabelColor{0, 0, 0};

const char* const kTitleBarPicture = "textures/parent/page-title_bg.png";
constexpr float kTitleBarRight = 0.75f;        // x = W - this share of its scaled width
constexpr float kTitleBarDown = 0.6f;          // y = H - this share of its scaled height
const char* const kTitleKey = "Tab";
constexpr float kTitleHeight = 0.4f;        // of the title bar's scaled height
constexpr float kTitleBarStretch = 1.5f;    // the bar's width, of the title's width
constexpr float kTitleShift = 0.05f;        // of the title bar's unscaled width, right of its centre

const char* const kPagePicture = "textures/parent/parent-page_bg.png";
constexpr float kPageHeightTablet = 0.9f;   // of H
constexpr float kPageHeightPhone = 1.1f;    // of H
constexpr float kPageDropPhone = 0.23f;     // of its scaled height, below the window's bottom
constexpr float kPanelShareTablet = 0.875f; // panelHeight, of the page background's scaled height
constexpr float kPanelSharePhone = 0.66f;

const char* const kInvitationKey = "SuggestText";
constexpr float kInvitationHeight = 0.05f; // of H
constexpr float kInvitationX = 0.05f;      // of W
constexpr float kInvitationGap = 0.02f;    // of W: a long invitation ends this far before the tell-us button

const char* const kBackPicture = "textures/parent/back-button_bg.png";
const char* const kBackKey = "Back";
constexpr float kBackLabelHeight = 0.4f;  // of the picture's height
constexpr float kBackLabelX = 0.625f;     // of the picture's width

const char* const kTellUsPicture = "textures/parent/tell-us_button_bg.png";
const char* const kTellUsKey = "SuggestBtnText";
constexpr float kTellUsLabelHeight = 0.5f; // of the picture's height
constexpr float kTellUsLabelX = 0.5f;      // of the picture's width: its centre
constexpr float kTellUsHeight = 0.12f;     // of the page background's scaled height

constexpr float kLinkHeight = 0.15f;         // of H
constexpr float kMoreAppsLinkHeight = 0.225f; // of H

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
constexpr float kProgressBottomMargin = 0.05f;
constexpr float kMatchModeY = 0.5f;
constexpr float kMatchHintY = 0.04f;

constexpr float kTrackX = 0.625f;     // of W
constexpr float kTrackWidth = 0.025f; // of W, track and thumb
constexpr float kTrackHeight = 0.8f;  // of panelHeight
constexpr float kTrackY = 0.1f;       // of panelHeight
constexpr float kThumbHeight = 0.3f;  // of panelHeight

const char* const kCheckboxChecked = "textures/gui/checkbox_checked.png";
const char* const kCheckboxUnchecked = "textures/gui/checkbox_unchecked.png";
const char* const kRadioChecked = "textures/gui/radiobutton_checked.png";
const char* const kRadioUnchecked = "textures/gui/radiobutton.png";
constexpr float kCheckboxHeight = 0.09f;  // of H
constexpr float kLanguageButtonHeight = 1.5f; // of its row label's scaled height
constexpr int kLanguageMenuPriority = -130;

// A language row's text is the English name followed by "Language", its tag
// the language number; the rows stand in the order of the locales' settings rows.
const char* const kLanguageKeySuffix = "Language";
// The audio variants exist for English recordings only.
const char* const kAudioLanguage = "English";
const char* const kAsInText = "As in";
const char* const kForText = "For";
constexpr int kAsInTag = 0;
constexpr int kForTag = 1;

const char* const kMusic = "sound/bgsound";

// A checkbox row that shows a stored switch and writes it when pressed.
struct SwitchRow {
    const char* textKey;
    int tag;
    const char* setting;
    bool byDefault;
};
constexpr int kMusicTag = 0;
const SwitchRow kTextRows[] = {{"Show Text", 0, ZuParentControlScene::SETTINGS_SHOWTEXT, true},
                               {"Capitalization", 1, ZuParentControlScene::SETTINGS_CAPITALIZATION, true}};
const SwitchRow kSlideshowRows[] = {{"Slideshow", 0, ZuParentControlScene::SETTINGS_SLIDESHOW, false}};
const SwitchRow kSoundRows[] = {
    {"Play Background Music", kMusicTag, ZuParentControlScene::SETTINGS_PLAY_BG_MUSIC, false},
    {"Play Pronounciation Sound", 1, ZuParentControlScene::SETTINGS_PLAY_PRONOUNCE_SOUND, true},
    {"Play Alphabate Sound", 2, ZuParentControlScene::SETTINGS_PLAY_ALPHBATE_SOUND, true}};
const SwitchRow kMatchHintRows[] = {{"matchme_hint", 0, ZuParentControlScene::SETTINGS_MATCH_ME_HINT, true}};

constexpr int kDefaultMatchMode = 3;
constexpr int kMatchModeCount = 4;
// The modes' rows in order; a mode is its row's tag.
const char* const kMatchModeKeys[kMatchModeCount] = {"matchme_capital", "matchme_small", "matchme_images",
                                                     "matchme_images_n_letters"};

std::string text(const char* key) { return localized::shared()->getLocString(key); }


void scaleToHeight(engine::Node& node, float height) {
    if (node.getContentSize().height > 0) node.setScale(height / node.getContentSize().height);
}

// A plain node of a picture's size holding the picture and, on it, a label
// `heightShare` of the picture's height centred at `xShare` of its width;
// a picture that cannot be loaded gives way to the stand-in, so the button stays.
engine::Ref<engine::Node> labelledPicture(const char* picture, const std::string& label, float heightShare,
                                          float xShare, std::optional<engine::Color3B> color) {
    auto sprite = engine::Sprite::createOrStandIn(picture);
    if (!sprite) return nullptr;
    const engine::Size size = sprite->getContentSize();
    sprite->setPosition(size.width / 2, size.height / 2);
    auto caption = engine::Label::create(label, ZuAppSettings::getInst()->uiFont, kLabelFontSize);
    if (color) caption->setColor(*color);
    scaleToHeight(*caption, heightShare * size.height);
    caption->setPosition(xShare * size.width, sprite->getPosition().y);
    auto face = engine::Node::create();
    face->setContentSize(size);
    face->addChild(sprite);
    face->addChild(caption);
    return face;
}

bool getBool(const char* key, bool defaultValue) { return ZuUserData::getInst()->getBoolParam(key, defaultValue); }

ZuCheckbox* senderBox(const GSEvent& event) { return dynamic_cast<ZuCheckbox*>(event.sender); }

bool isChecked(const GSEvent& event) { return event.name == ZuCheckbox::EVENT_CHECKED; }

// The row of the box that sent the event; null for a tag of no row.
const SwitchRow* rowOf(std::span<const SwitchRow> rows, const GSEvent& event) {
    const ZuCheckbox* box = senderBox(event);
    if (!box) return nullptr;
    for (const SwitchRow& row : rows) {
        if (row.tag == box->getTag()) return &row;
    }
    return nullptr;
}

// A row's label text and the state its box starts in.
std::string labelOf(const SwitchRow& row) { return text(row.textKey); }
bool isOn(const SwitchRow& row) { return getBool(row.setting, row.byDefault); }

// Writes the row's switch as the box now shows it; false for a tag of no row.
bool writeSwitch(std::span<const SwitchRow> rows, const GSEvent& event) {
    const SwitchRow* row = rowOf(rows, event);
    if (row) ZuUserData::getInst()->setBoolParam(row->setting, isChecked(event));
    return row != nullptr;
}

} // namespace

engine::Ref<engine::Scene> ZuParentControlScene::scene() {
    auto layer = create(MainMenu);
    if (!layer) return nullptr;
    auto scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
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
    from = opened;

    addBackground();
    // The page first: the tab over it, so that the page's top edge does not cut it.
    const float pageHeight = addPageBackground();
    engine::Sprite* titleBar = addTitleBar();
    addTitle(titleBar);
    engine::Label* invitation = addInvitation();

    std::vector<engine::Ref<engine::MenuItem>> items;
    if (auto back = makeBackButton()) items.push_back(back);
    if (auto tellUs = makeTellUsButton(pageHeight, invitation)) items.push_back(tellUs);
    const float W = ZuAppSettings::getInst()->winSize.width;
    for (const Link& link : kLinks) {
        auto button = createShareButton(link.type);
        if (!button) continue;
        button->setPosition(link.x * W, link.y * panelHeight);
        items.push_back(button);
    }
    auto menu = engine::Menu::create(items);
    menu->setPosition(0, 0);
    addChild(menu);

    addPanel();
    addSections();
    scrollView->setContentOffset({0, viewSize.height - contentSize.height});
    addScrollBar();
    scheduleUpdate();
    return true;
}

// --- the page

void ZuParentControlScene::addBackground() {
    const engine::Size win = ZuAppSettings::getInst()->winSize;
    auto background = engine::Sprite::create(kPixel);
    if (!background) return;
    ZuScreenKit::stretchTo(*background, win);
    background->setPosition(0.5f * win.width, 0.5f * win.height);
    addChild(background);
}

engine::Sprite* ZuParentControlScene::addTitleBar() {
    const engine::Size win = ZuAppSettings::getInst()->winSize;
    auto bar = engine::Sprite::create(kTitleBarPicture);
    if (!bar) return nullptr;
    // As high as the back button beside it: a corner button's height.
    scaleToHeight(*bar, ZuScreenKit::cornerButtonHeight());
    bar->setPosition(win.width - kTitleBarRight * bar->getScaledSize().width, win.height - kTitleBarDown * bar->getScaledSize().height);
    addChild(bar);
    return bar;
}

float ZuParentControlScene::addPageBackground() {
    const engine::Size win = ZuAppSettings::getInst()->winSize;
    const bool tablet = game_services::is_tablet();
    // The layout hangs on the page's height: without the picture the page is
    // laid out as if it were there.
    const float pageHeight = (tablet ? kPageHeightTablet : kPageHeightPhone) * win.height;
    panelHeight = pageHeight * (tablet ? kPanelShareTablet : kPanelSharePhone);
    auto page = engine::Sprite::create(kPagePicture);
    if (!page) return pageHeight;
    page->setAnchorPoint({0.5f, 0});
    ZuScreenKit::stretchTo(*page, {win.width, pageHeight});
    page->setPosition(0.5f * win.width, tablet ? 0 : -kPageDropPhone * pageHeight);
    addChild(page);
    return pageHeight;
}

void ZuParentControlScene::addTitle(engine::Sprite* titleBar) {
    const engine::Size win = ZuAppSettings::getInst()->winSize;
    const float barHeight = titleBar ? titleBar->getScaledSize().height : ZuScreenKit::cornerButtonHeight();
    auto title = engine::Label::create(text(kTitleKey), ZuAppSettings::getInst()->uiFont, kLabelFontSize);
    title->setColor(kLabelColor);
    scaleToHeight(*title, kTitleHeight * barHeight);
    addChild(title);
    if (!titleBar) {
        title->setPosition(win.width - kTitleBarRight * kTitleBarStretch * title->getScaledSize().width,
                           win.height - kTitleBarDown * barHeight);
        return;
    }
    if (titleBar->getContentSize().width > 0) {
        titleBar->setScaleX(kTitleBarStretch * title->getScaledSize().width / titleBar->getContentSize().width);
    }
    titleBar->setPositionX(win.width - kTitleBarRight * titleBar->getScaledSize().width);
    title->setPosition(titleBar->getPosition().x + kTitleShift * titleBar->getContentSize().width,
                       titleBar->getPosition().y);
}

engine::Label* ZuParentControlScene::addInvitation() {
    const engine::Size win = ZuAppSettings::getInst()->winSize;
    auto invitation = engine::Label::create(text(kInvitationKey), ZuAppSettings::getInst()->uiFont, kLabelFontSize);
    invitation->setColor(kLabelColor);
    invitation->setAnchorPoint({0, 0.5f});
    scaleToHeight(*invitation, kInvitationHeight * win.height);
    invitation->setPosition(kInvitationX * win.width, panelHeight + invitation->getScaledSize().height);
    addChild(invitation);
    return invitation;
}

engine::Ref<engine::MenuItem> ZuParentControlScene::makeBackButton() {
    const engine::Size win = ZuAppSettings::getInst()->winSize;
    auto face = labelledPicture(kBackPicture, text(kBackKey), kBackLabelHeight, kBackLabelX, kLabelColor);
    if (!face) return nullptr;
    auto item = engine::MenuItemSprite::create(face, nullptr, nullptr,
                                               [this](engine::MenuItem* sender) { onBtnPress(sender); });
    if (!item) return nullptr;
    item->setTag(Back);
    scaleToHeight(*item, ZuScreenKit::cornerButtonHeight());
    item->setPosition(0.5f * item->getScaledSize().width, win.height - 0.5f * item->getScaledSize().height);
    return item;
}

engine::Ref<engine::MenuItem> ZuParentControlScene::makeTellUsButton(float pageHeight, engine::Label* invitation) {
    const engine::Size win = ZuAppSettings::getInst()->winSize;
    // The label keeps its own colour, white, on the coloured button.
    auto face = labelledPicture(kTellUsPicture, text(kTellUsKey), kTellUsLabelHeight, kTellUsLabelX, std::nullopt);
    if (!face) return nullptr;
    auto item = engine::MenuItemSprite::create(face, nullptr, nullptr,
                                               [this](engine::MenuItem* sender) { onBtnPress(sender); });
    if (!item) return nullptr;
    item->setTag(Suggest);
    scaleToHeight(*item, kTellUsHeight * pageHeight);
    item->setPosition(win.width - item->getScaledSize().width, invitation ? invitation->getPosition().y : panelHeight);

    // A long invitation would run under the button, or up to it: it ends a little before it.
    const float end = item->getBoundingBox().minX() - kInvitationGap * win.width;
    if (invitation && invitation->getBoundingBox().maxX() > end && invitation->getContentSize().width > 0) {
        invitation->setScale((end - invitation->getPosition().x) / invitation->getContentSize().width);
    }
    return item;
}

engine::Ref<engine::MenuItem> ZuParentControlScene::createShareButton(ButtonType type) {
    const float H = ZuAppSettings::getInst()->winSize.height;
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
        sectionsRaise = std::max(0.0f, below + kProgressBottomMargin * win.height - progressStart().y);
        contentSize = {kPanelWidth * win.width, kMainMenuContentHeight * win.height + sectionsRaise};
    }
    auto view = engine::ScrollView::create(viewSize);
    view->setPosition(kPanelX * win.width, kPanelY * panelHeight);
    view->setContentSize(contentSize);
    // Off and on again, so the new priority registers: ahead of the page's menus.
    view->setTouchEnabled(false);
    view->setTouchPriority(kPanelTouchPriority);
    view->setTouchEnabled(true);
    view->setDirection(engine::ScrollDirection::Vertical);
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
    addLanguageSelection(scrollView, {x, kLanguageY * H + up});
    addTextSetup(scrollView, {x, kTextY * H + up});
    addSlideshowSetup(scrollView, {x, kSlideshowY * H + up});
    addSoundSetup(scrollView, {x, kSoundY * H + up});
    if (hasAudioSection()) addAudioSetup(scrollView, {x, kAudioY * H + up});
    const engine::Vec2 progress = progressStart();
    addProgressSection(scrollView, {progress.x, progress.y + up});
}

bool ZuParentControlScene::hasAudioSection() const {
    return std::strcmp(ZuLocale::getInst()->currLocale().name, kAudioLanguage) == 0;
}

engine::Vec2 ZuParentControlScene::progressStart() const {
    const engine::Size win = ZuAppSettings::getInst()->winSize;
    return {kSectionX * win.width, (hasAudioSection() ? kProgressBelowAudioY : kAudioY) * win.height};
}

void ZuParentControlScene::addScrollBar() {
    const float W = ZuAppSettings::getInst()->winSize.width;
    auto bar = ZuScrollBar::create({kTrackX * W, kTrackY * panelHeight, kTrackWidth * W, kTrackHeight * panelHeight},
                                   kThumbHeight * panelHeight);
    if (!bar) return;
    if (from == MatchMe) {
        bar->getTrack()->setVisible(false);
        bar->getThumb()->setVisible(false);
    }
    addChild(bar);
    scrollBar = bar;
}

// --- the scroll bar

void ZuParentControlScene::update(float) {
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

void ZuParentControlScene::onTouchCancelled(engine::Touch* touch) { onTouchEnded(touch); }

// --- buttons

void ZuParentControlScene::onBtnPress(engine::MenuItem* sender) {
    if (!sender) return;
    const int tag = sender->getTag();
    switch (tag) {
    case Back: GoBack(); return;
    case MoreApps:
        if (auto overlay = ZuMoreAppsScene::create(false)) {
            overlay->setLinksGated(from == MatchMe);
            addChild(overlay);
        }
        return;
    default: break;
    }
    // Over Match Me the area is a tap away from a child: a link out waits for a grown-up.
    if (from == MatchMe) {
        ZuParentGate::show(*this, [this, tag] { openLink(tag); });
        return;
    }
    openLink(tag);
}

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
    dispatchEvent({this, EVENT_CLOSE});
    if (from == MatchMe) {
        removeFromParent();
        return;
    }
    ZuScreens::goHome();
}

void ZuParentControlScene::onBackKey() {
    ZuAppSettings::PressBackButton([this] { GoBack(); });
}

// --- the checkboxes

engine::Ref<ZuCheckbox> ZuParentControlScene::createCheckBox(int tag, int state, bool radio) {
    auto checked = engine::Sprite::createOrStandIn(radio ? kRadioChecked : kCheckboxChecked);
    auto unchecked = engine::Sprite::createOrStandIn(radio ? kRadioUnchecked : kCheckboxUnchecked);
    auto box = ZuCheckbox::create(checked, unchecked, static_cast<ZuCheckbox::State>(state));
    if (!box) return nullptr;
    box->setTag(tag);
    return box;
}

void ZuParentControlScene::listenTo(ZuCheckbox& box, Handler handler) {
    for (const char* name : {ZuCheckbox::EVENT_CHECKED, ZuCheckbox::EVENT_UNCHECKED}) {
        box.addEventListener({name, this, [this, handler](GSEvent event) { (this->*handler)(std::move(event)); }});
    }
}

ZuCheckbox* ZuParentControlScene::addCheckboxRow(ZuSettingsSection& section, const std::string& label, int tag,
                                                 bool on, bool radio, Handler handler) {
    section.addRowLabel(label, true);
    auto box = createCheckBox(tag, on ? ZuCheckbox::Checked : ZuCheckbox::Unchecked, radio);
    section.placeControl(box.get(), kCheckboxHeight * ZuAppSettings::getInst()->winSize.height);
    if (!box) return nullptr;
    listenTo(*box, handler);
    section.getContent().addChild(box);
    return box.get();
}

void ZuParentControlScene::onTextCheckboxPressed(GSEvent event) { writeSwitch(kTextRows, event); }

void ZuParentControlScene::onSlideshowCheckboxPressed(GSEvent event) { writeSwitch(kSlideshowRows, event); }

void ZuParentControlScene::onSoundeCheckboxPressed(GSEvent event) {
    // Written first: the sound manager asks the setting before it plays.
    if (!writeSwitch(kSoundRows, event) || senderBox(event)->getTag() != kMusicTag) return;
    if (isChecked(event)) {
        EMSoundManager::instance()->playMusic(kMusic);
    } else {
        EMSoundManager::instance()->stopMusic();
    }
}

void ZuParentControlScene::onAudioCheckboxPressed(GSEvent event) {
    const ZuCheckbox* box = senderBox(event);
    // Unchecking writes nothing: both boxes may stand unchecked, the stored choice stays.
    if (!box || !isChecked(event)) return;
    if (box->getTag() == kAsInTag) {
        ZuUserData::getInst()->setBoolParam(SETTINGS_AUDIO, true);
        if (forCheckbox) forCheckbox->setState(ZuCheckbox::Unchecked, true);
    } else if (box->getTag() == kForTag) {
        ZuUserData::getInst()->setBoolParam(SETTINGS_AUDIO, false);
        if (asInCheckbox) asInCheckbox->setState(ZuCheckbox::Unchecked, true);
    }
}

void ZuParentControlScene::onMatchHintCheckboxPressed(GSEvent event) {
    // Whatever its tag, the one box of its section.
    if (senderBox(event)) ZuUserData::getInst()->setBoolParam(SETTINGS_MATCH_ME_HINT, isChecked(event));
}

void ZuParentControlScene::onMatchModeCheckboxPressed(GSEvent event) {
    ZuCheckbox* box = senderBox(event);
    if (!box || box->getTag() < 0 || box->getTag() >= kMatchModeCount) return;
    if (isChecked(event)) {
        // Each other box tells its own unchecked event; with this one checked they change nothing.
        for (ZuCheckbox* other : matchModeCheckboxes) {
            if (other != box) other->setState(ZuCheckbox::Unchecked, false);
        }
        ZuUserData::getInst()->setIntParam(SETTINGS_MATCH_ME_MODE, box->getTag());
        return;
    }
    const bool anyChecked = std::any_of(matchModeCheckboxes.begin(), matchModeCheckboxes.end(),
                                        [](const ZuCheckbox* b) { return b->getState() == ZuCheckbox::Checked; });
    // The checked box was pressed again: it stays the choice.
    if (!anyChecked) box->setState(ZuCheckbox::Checked, false);
}

// --- the sections

void ZuParentControlScene::addLanguageSelection(engine::ScrollView* view, engine::Vec2 start) {
    if (!view) return;
    const engine::Size win = ZuAppSettings::getInst()->winSize;
    ZuSettingsSection section(*view->getContainer(), start, win, contentSize.width,
                              ZuSettingsSection::RowStep::FromControl);
    section.addTitle(text("Title Language"), false);

    const Language current = ZuLocale::getInst()->currLocale().type;
    std::vector<const Locale*> rows;
    for (const Locale& locale : ZuLocale::getInst()->locales()) rows.push_back(&locale);
    std::ranges::sort(rows, {}, &Locale::settingsRow);
    std::vector<engine::Ref<engine::MenuItem>> buttons;
    for (const Locale* locale : rows) {
        const std::string key = std::string(locale->name) + kLanguageKeySuffix;
        const engine::Label* label = section.addRowLabel(text(key.c_str()), false);
        auto button = GSStateButton::create(engine::Sprite::createOrStandIn(kCheckboxUnchecked), nullptr,
                                            engine::Sprite::createOrStandIn(kCheckboxChecked),
                                            [this](engine::MenuItem* sender) { onLanguageBtnPress(sender); });
        if (button) {
            button->setTag(locale->type);
            button->unselected();
            if (locale->type == current) {
                button->setEnabled(false);
                selectedLanguageButton = button;
            }
            buttons.push_back(button);
        }
        section.placeControl(button.get(), kLanguageButtonHeight * label->getScaledSize().height);
    }
    auto menu = engine::Menu::create(buttons);
    menu->setPosition(0, 0);
    menu->setTouchPriority(kLanguageMenuPriority);
    view->getContainer()->addChild(menu);
}

void ZuParentControlScene::addTextSetup(engine::ScrollView* view, engine::Vec2 start) {
    if (!view) return;
    ZuSettingsSection section(*view->getContainer(), start, ZuAppSettings::getInst()->winSize, contentSize.width);
    section.addTitle(text("Title Text"), false);
    for (const SwitchRow& row : kTextRows) {
        addCheckboxRow(section, labelOf(row), row.tag, isOn(row), false, &ZuParentControlScene::onTextCheckboxPressed);
    }
}

void ZuParentControlScene::addSlideshowSetup(engine::ScrollView* view, engine::Vec2 start) {
    if (!view) return;
    ZuSettingsSection section(*view->getContainer(), start, ZuAppSettings::getInst()->winSize, contentSize.width);
    section.addTitle(text("Title Slideshow"), true);
    for (const SwitchRow& row : kSlideshowRows) {
        addCheckboxRow(section, labelOf(row), row.tag, isOn(row), false,
                       &ZuParentControlScene::onSlideshowCheckboxPressed);
    }
}

void ZuParentControlScene::addSoundSetup(engine::ScrollView* view, engine::Vec2 start) {
    if (!view) return;
    ZuSettingsSection section(*view->getContainer(), start, ZuAppSettings::getInst()->winSize, contentSize.width);
    section.addTitle(text("Title Sound"), true);
    for (const SwitchRow& row : kSoundRows) {
        addCheckboxRow(section, labelOf(row), row.tag, isOn(row), false,
                       &ZuParentControlScene::onSoundeCheckboxPressed);
    }
}

void ZuParentControlScene::addAudioSetup(engine::ScrollView* view, engine::Vec2 start) {
    if (!view) return;
    ZuSettingsSection section(*view->getContainer(), start, ZuAppSettings::getInst()->winSize, contentSize.width);
    section.addTitle(text("Title Audio"), true);
    const bool asIn = getBool(SETTINGS_AUDIO, true);
    const Handler handler = &ZuParentControlScene::onAudioCheckboxPressed;
    asInCheckbox = addCheckboxRow(section, kAsInText, kAsInTag, asIn, false, handler);
    forCheckbox = addCheckboxRow(section, kForText, kForTag, !asIn, false, handler);
}

void ZuParentControlScene::addMatchModeSetup(engine::ScrollView* view, engine::Vec2 start) {
    if (!view) return;
    ZuSettingsSection section(*view->getContainer(), start, ZuAppSettings::getInst()->winSize, contentSize.width);
    const int mode = ZuUserData::getInst()->getIntParam(SETTINGS_MATCH_ME_MODE, kDefaultMatchMode);
    for (int tag = 0; tag < kMatchModeCount; ++tag) {
        ZuCheckbox* box = addCheckboxRow(section, text(kMatchModeKeys[tag]), tag, tag == mode, true,
                                         &ZuParentControlScene::onMatchModeCheckboxPressed);
        section.keepLabelClearOfControl();
        if (box) matchModeCheckboxes.push_back(box);
    }
}

void ZuParentControlScene::addMatchHintSetup(engine::ScrollView* view, engine::Vec2 start) {
    if (!view) return;
    ZuSettingsSection section(*view->getContainer(), start, ZuAppSettings::getInst()->winSize, contentSize.width);
    for (const SwitchRow& row : kMatchHintRows) {
        addCheckboxRow(section, labelOf(row), row.tag, isOn(row), false,
                       &ZuParentControlScene::onMatchHintCheckboxPressed);
    }
    section.keepLabelClearOfControl();
}

void ZuParentControlScene::addProgressSection(engine::ScrollView* view, engine::Vec2 start) {
    if (!view) return;
    auto section = ZuProgressSection::create(start, ZuAppSettings::getInst()->winSize, contentSize.width);
    if (section) view->getContainer()->addChild(section);
}

// --- the language

void ZuParentControlScene::onLanguageBtnPress(engine::MenuItem* sender) {
    if (sender) selectLanguage(sender->getTag());
}

void ZuParentControlScene::selectLanguage(const Language& language) {
    ZuUserData::getInst()->setLanguage(language);
    localized::shared()->setLocalization(language);
    ZuLocale::getInst()->setCurrLocale(language);
    auto fresh = scene();
    if (!fresh) {
        engine::logWarning("ZuParentControlScene", "the parents' area could not be rebuilt; it stays as it is");
        return;
    }
    engine::Director::get().replaceScene(fresh);
}
