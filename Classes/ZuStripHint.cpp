#include "Classes/ZuStripHint.h"

namespace {

constexpr const char* kPicture = "textures/gui/strip_more.png"; // the right end's; mirrored for the left
// How far the strip must be from an end, in points, before that end shows its sign.
constexpr float kEndSlack = 1.0f;

} // namespace

engine::Ref<ZuStripHint> ZuStripHint::create(engine::ScrollView* strip) {
    return engine::createWithInit<ZuStripHint>(strip);
}

bool ZuStripHint::init(engine::ScrollView* strip) {
    if (!Node::init() || !strip) return false;
    strip_ = strip;
    const engine::Size view = strip->getViewSize();
    const engine::Vec2 at = strip->getPosition();
    for (bool right : {false, true}) {
        auto sign = engine::Sprite::create(kPicture);
        if (!sign || sign->getContentSize().height <= 0) return true;
        const float scale = view.height / sign->getContentSize().height;
        // Anchored at its outer edge; the left one is mirrored, so it reaches into the strip too.
        sign->setAnchorPoint({1, 0});
        sign->setScaleX(right ? scale : -scale);
        sign->setScaleY(scale);
        sign->setPosition(right ? at.x + view.width : at.x, at.y);
        sign->setVisible(false);
        addChild(sign);
        (right ? after_ : before_) = sign;
    }
    scheduleUpdate();
    return true;
}

void ZuStripHint::update(float) {
    if (!before_ || !after_) return;
    const float offset = strip_->getContentOffset().x;
    before_->setVisible(offset < -kEndSlack);
    after_->setVisible(offset > strip_->minContainerOffset().x + kEndSlack);
}
