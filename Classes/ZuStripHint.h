#pragma once
// The letter page's sign that its strip of thumbnails scrolls: at each end of
// the strip where more thumbnails lie out of sight, a soft fade with an arrow
// over the last thumbnail shown. It follows the strip every frame and shows
// nothing while all thumbnails fit. It takes no touches (they reach the strip).
//
// The page owns it beside the strip and removes it with the strip; it keeps
// the strip alive while it lives. Without its picture (logged by the engine)
// it shows nothing.
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

class ZuStripHint : public engine::Node {
public:
    static engine::Ref<ZuStripHint> create(engine::ScrollView* strip);

    bool init(engine::ScrollView* strip);
    void update(float dt) override;
    std::string typeName() const override { return "ZuStripHint"; }

private:
    engine::Ref<engine::ScrollView> strip_;
    engine::Ref<engine::Sprite> before_; // over the strip's left end: thumbnails lie before it
    engine::Ref<engine::Sprite> after_;  // over its right end: thumbnails lie after it
};
