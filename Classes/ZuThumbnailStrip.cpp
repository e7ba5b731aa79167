/*
 * Lays a row of bordered pictures into a horizontal scroll view as menu items and marks one of
 * them with a frame. The caller gets the view from makeView, hands it to fill, which measures each
 * picture as it goes, and later passes it to moveSelection with the frame that fill made. Nothing
 * is kept here between calls, so moveSelection must be given the same gap as fill, or the frame
 * drifts off the thumbnails.
 */
#include "Classes/ZuThumbnailStrip.h"

#include "Classes/ZuAppSettings.h"
#include "Classes/ZuScreenKit.h"

#include "engine/ui/Menu.h"

#include <vector>

namespace {

using engine::Color3B;
using engine::Rect;

constexpr float kWidthOfWidth = 0.75f;
constexpr float kXOfWidth = 0.22f;
constexpr Color3B kBorderColour{125, 125, 125};
constexpr float kBorderOfHeight = 0.02f; // x the picture's own height
constexpr Color3B kSelectionColour{0, 255, 0};
constexpr float kSelectionThicknessOfItem = 0.05f; // x the thumbnails' height
constexpr int kSelectionFrameZ = 2;
constexpr int kTouchPriority = -130; // ahead of the menus
constexpr int kThumbnailsLeftOfSelection = 2;

// Four bars lie inside the given size, so the frame never reaches over a neighbour. Each Rect's
// origin holds the bar's centre, not its corner: at height 100 a bar is 5 thick and the left one
// is centred at x 2.5.
engine::Ref<engine::Node> makeSelectionFrame(float width, float height) {
    auto frame = engine::Node::create();
    frame->setContentSize({width, height});
    const float t = kSelectionThicknessOfItem * height;
    const float h = height;
    const Rect bars[] = {
        {0.5f * t, 0.5f * h, t, h},             // left
        {0.5f * width, 0.5f * t, width, t},     // bottom
        {0.5f * width, h - 0.5f * t, width, t}, // top
        {width - 0.5f * t, 0.5f * h, t, h},     // right
    };
    for (const Rect& b : bars) {
        if (auto bar = ZuScreenKit::makeBar(kSelectionColour, b.size, b.origin)) frame->addChild(bar);
    }
    frame->setVisible(false);
    return frame;
}

} // namespace

engine::Ref<ZuItemsScrollView> ZuThumbnailStrip::makeView(float itemHeight, float y) {
    const float W = ZuAppSettings::getInst()->winSize.width;
    auto view = ZuItemsScrollView::create({kWidthOfWidth * W, itemHeight});
    view->setPosition(kXOfWidth * W, y);
    return view;
}

engine::Ref<engine::Node> ZuThumbnailStrip::fill(ZuItemsScrollView& view, int count,
                                                 const std::function<engine::Ref<engine::Sprite>(int)>& picture,
                                                 float itemHeight, float gap, const engine::MenuItem::Callback& onPress,
                                                 engine::Ref<engine::Node>& selectionFrame) {
    engine::Node* container = view.getContainer();
    std::vector<engine::Ref<engine::MenuItem>> thumbnails;
    float offset = 0;
    for (int i = 0; i < count; ++i) {
        auto shown = picture(i);
        if (!shown) continue; // logged by the engine; the strip closes up
        ZuScreenKit::addBorderInside(*shown, kBorderColour, kBorderOfHeight * shown->getContentSize().height);
        auto thumbnail = engine::MenuItemSprite::create(shown, nullptr, nullptr, onPress);
        thumbnail->setTag(i);
        // Scaled before it is measured: the width read next must be the one shown, since both the
        // position and the running offset build on it.
        thumbnail->setScale(ZuScreenKit::scaleForHeight(*thumbnail, itemHeight));
        const float width = thumbnail->getScaledSize().width;
        // Placed by its centre. With thumbnails 100 wide and a gap of 10, the centres fall at 50
        // and 160, and offset ends at 220, the gap after the last one included.
        thumbnail->setPosition(offset + 0.5f * width, 0.5f * itemHeight);
        // Made once, from the first picture that loads. A frame the caller already holds is
        // neither resized nor added to this container.
        if (!selectionFrame) {
            selectionFrame = makeSelectionFrame(width, itemHeight);
            container->addChild(selectionFrame, kSelectionFrameZ);
        }
        offset += width + gap;
        thumbnails.push_back(thumbnail);
    }
    auto menu = engine::Menu::create(thumbnails);
    menu->setPosition(0, 0);
    container->addChild(menu);
    view.setContentSize({offset, itemHeight});

    // The same share of the window that makeView gives the view, so the two must change together.
    if (offset < kWidthOfWidth * ZuAppSettings::getInst()->winSize.width) {
        view.setTouchEnabled(false);
    } else {
        view.setTouchPriority(kTouchPriority);
        view.setTouchEnabled(true);
        view.setDirection(engine::ScrollDirection::Horizontal);
    }
    return menu;
}

void ZuThumbnailStrip::moveSelection(ZuItemsScrollView& view, engine::Node& selectionFrame, int index, float gap) {
    selectionFrame.setVisible(true);
    // One step of the row, taken from the first thumbnail's width; it fits the row only while the
    // thumbnails are equally wide.
    const float span = selectionFrame.getContentSize().width + gap;
    selectionFrame.setPositionX(static_cast<float>(index) * span);
    // Far enough right that it would leave the view: two thumbnails stay to its left.
    if (static_cast<float>(index + 1) * span > view.getViewSize().width) {
        // With a view 750 wide and steps of 110, index 5 ends at 660 and nothing scrolls; index 6
        // ends at 770, so the content moves to -440 and thumbnails 4 and 5 stay on its left.
        view.setContentOffset({-static_cast<float>(index - kThumbnailsLeftOfSelection) * span, 0}, false);
    }
}
