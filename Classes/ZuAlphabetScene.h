#pragma once
// The alphabet grid: every letter of the content alphabet as a big coloured
// button in rows of seven, and a home button.
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"

#include <vector>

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

private:
    // The build steps of init, in order.
    void addBackground();
    void addHomeButton(std::vector<engine::Ref<engine::MenuItem>>& items);
    void addLetterGrid(std::vector<engine::Ref<engine::MenuItem>>& items);
    void addMenu(const std::vector<engine::Ref<engine::MenuItem>>& items);

    static engine::Size window();
    engine::MenuItem::Callback pressHandler();
};
