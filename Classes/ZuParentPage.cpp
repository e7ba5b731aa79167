#include "Classes/ZuParentPage.h"

#include "Classes/ZuAppSettings.h"
#include "Classes/ZuScreenKit.h"
#include "Classes/localized.h"

#include "engine/scene/Sprite.h"
#include "platform_services/game_services.h"

#include <optional>
#include <string>

namespace {

constexpr float kLabelFontSize = 32;
constexpr engine::Color3B kLabelColor{0, 0, 0};

const char* const kTitleBarPicture = "textures/parent/page-title_bg.png";
constexpr float kTitleBarRight = 0.75f;     // x = W - this share of its scaled width
constexpr float kTitleBarDown = 0.6f;       // y = H - this share of its scaled height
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

std::string text(const char* key) { return localized::shared()->getLocString(key); }

engine::Size window() { return ZuAppSettings::getInst()->winSize; }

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

// The title bar, as high as the back button beside it; null without its picture.
engine::Sprite* addTitleBar(engine::Node& layer) {
    const engine::Size win = window();
    auto bar = engine::Sprite::create(kTitleBarPicture);
    if (!bar) return nullptr;
    scaleToHeight(*bar, ZuScreenKit::cornerButtonHeight());
    bar->setPosition(win.width - kTitleBarRight * bar->getScaledSize().width,
                     win.height - kTitleBarDown * bar->getScaledSize().height);
    layer.addChild(bar);
    return bar;
}

} // namespace

ZuParentPage::Page ZuParentPage::addPageBackground(engine::Node& layer) {
    const engine::Size win = window();
    const bool tablet = game_services::is_tablet();
    // The layout hangs on the page's height: without the picture the page is
    // laid out as if it were there.
    const float pageHeight = (tablet ? kPageHeightTablet : kPageHeightPhone) * win.height;
    const Page page{pageHeight, pageHeight * (tablet ? kPanelShareTablet : kPanelSharePhone)};
    auto background = engine::Sprite::create(kPagePicture);
    if (!background) return page;
    background->setAnchorPoint({0.5f, 0});
    ZuScreenKit::stretchTo(*background, {win.width, pageHeight});
    background->setPosition(0.5f * win.width, tablet ? 0 : -kPageDropPhone * pageHeight);
    layer.addChild(background);
    return page;
}

void ZuParentPage::addTitle(engine::Node& layer) {
    const engine::Size win = window();
    engine::Sprite* titleBar = addTitleBar(layer);
    const float barHeight = titleBar ? titleBar->getScaledSize().height : ZuScreenKit::cornerButtonHeight();
    auto title = engine::Label::create(text(kTitleKey), ZuAppSettings::getInst()->uiFont, kLabelFontSize);
    title->setColor(kLabelColor);
    scaleToHeight(*title, kTitleHeight * barHeight);
    layer.addChild(title);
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

engine::Label* ZuParentPage::addInvitation(engine::Node& layer, float panelHeight) {
    const engine::Size win = window();
    auto invitation = engine::Label::create(text(kInvitationKey), ZuAppSettings::getInst()->uiFont, kLabelFontSize);
    invitation->setColor(kLabelColor);
    invitation->setAnchorPoint({0, 0.5f});
    scaleToHeight(*invitation, kInvitationHeight * win.height);
    invitation->setPosition(kInvitationX * win.width, panelHeight + invitation->getScaledSize().height);
    layer.addChild(invitation);
    return invitation;
}

engine::Ref<engine::MenuItem> ZuParentPage::makeBackButton(int tag, const engine::MenuItem::Callback& onPress) {
    auto face = labelledPicture(kBackPicture, text(kBackKey), kBackLabelHeight, kBackLabelX, kLabelColor);
    if (!face) return nullptr;
    auto item = engine::MenuItemSprite::create(face, nullptr, nullptr, onPress);
    if (!item) return nullptr;
    item->setTag(tag);
    scaleToHeight(*item, ZuScreenKit::cornerButtonHeight());
    item->setPosition(0.5f * item->getScaledSize().width, window().height - 0.5f * item->getScaledSize().height);
    return item;
}

engine::Ref<engine::MenuItem> ZuParentPage::makeTellUsButton(int tag, const Page& page, engine::Label* invitation,
                                                             const engine::MenuItem::Callback& onPress) {
    const engine::Size win = window();
    // The label keeps its own colour, white, on the coloured button.
    auto face = labelledPicture(kTellUsPicture, text(kTellUsKey), kTellUsLabelHeight, kTellUsLabelX, std::nullopt);
    if (!face) return nullptr;
    auto item = engine::MenuItemSprite::create(face, nullptr, nullptr, onPress);
    if (!item) return nullptr;
    item->setTag(tag);
    scaleToHeight(*item, kTellUsHeight * page.height);
    item->setPosition(win.width - item->getScaledSize().width,
                      invitation ? invitation->getPosition().y : page.panelHeight);

    // A long invitation would run under the button, or up to it: it ends a little before it.
    const float end = item->getBoundingBox().minX() - kInvitationGap * win.width;
    if (invitation && invitation->getBoundingBox().maxX() > end && invitation->getContentSize().width > 0) {
        invitation->setScale((end - invitation->getPosition().x) / invitation->getContentSize().width);
    }
    return item;
}
