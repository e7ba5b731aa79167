#pragma once
// The alphabet grid: every letter of the content alphabet as a big coloured
// button in rows of seven, and a home button.
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class MenuItem;
}

class ZuAlphabetScene : public engine::Layer {
public:
    static constexpr int HOME_TAG = 1000;

    static engine::Ref<engine::Scene> scene();
    static engine::Ref<ZuAlphabetScene> create();

    bool init() override;
    std::string typeName() const override { return "ZuAlphabetScene"; }

    void onBtnPress(engine::MenuItem* sender);
    void GoBack();
    void onBackKey() override;

    ~ZuAlphabetScene() override;
};
