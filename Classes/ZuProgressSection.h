#pragma once
// The last section of the parents' area opened from the menu: what the child
// has done with each letter of the current language. A grid of tiles in
// three rows (as many columns as that takes), each tinted by ZuProgress's
// rule; a key to the four colours; a line naming the pairs of letters most
// often mixed up, when there are any; and, on the title's row where a row's
// control stands, a "start again" button that clears this language's record
// once the game's yes/no dialog says yes.
//
// The section is a node at the origin of the panel's content, so it scrolls
// with it, and its title follows the panel's row rules. Letters show in the
// case the "capitalization" setting gives the rest of the game. A record
// that cannot be read shows as nothing done (ZuProgress logs it).
#include "Classes/ZuAlphabets.h"

#include "engine/base/Geometry.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/ui/MenuItem.h"
#include "platform_services/game_services.h"

#include <string>
#include <vector>

class ZuProgressTile;

class ZuProgressSection : public engine::Node, public game_services::ui_dialog_observer {
public:
    static constexpr unsigned START_AGAIN_DIALOG_ID = 3;
    static constexpr int START_AGAIN_TAG = 0;

    // start: where its title goes in the panel's content (the other sections'
    // x); contentWidth: the panel's content width.
    static engine::Ref<ZuProgressSection> create(engine::Vec2 start, engine::Size window, float contentWidth);
    // How far below its start the section reaches, for the current alphabet.
    static float heightBelowStart(engine::Vec2 start, engine::Size window, float contentWidth);

    using engine::Node::init;
    bool init(engine::Vec2 start, engine::Size window, float contentWidth);
    std::string typeName() const override { return "ZuProgressSection"; }

    void onBtnPress(engine::MenuItem* sender);
    // Yes (0) clears this language's record and shows it cleared; no and cancel keep it.
    void ui_on_yes_no_dialog(unsigned id, int answer) override;

private:
    void addTitle();
    void addLegend();
    void addStartAgain();
    // The tiles and the mix-up line from the store, again after a clear.
    void showRecord();
    std::string shown(const AlphabetLetter& letter) const;

    engine::Vec2 start;
    engine::Size window;
    float contentWidth = 0;
    bool capitals = true;
    engine::Label* title = nullptr;     // children
    std::vector<ZuProgressTile*> tiles;
    engine::Node* mixUps = nullptr;     // a child holding its lines, or null when nothing was mixed up
};
