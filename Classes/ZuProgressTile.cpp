/*
 * Builds a square tile from a tinted picture and a letter label, both coloured by one look chosen
 * from the progress state. The layout is worked out once, in init, from the side length; no method
 * here retints the tile later, so a changed state needs a new tile. The colour functions are
 * static, so a legend can use the same colours without building a tile.
 */
#include "Classes/ZuProgressTile.h"

#include "Classes/ZuAppSettings.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <nlohmann/json.hpp>

const char* const ZuProgressTile::PICTURE = "textures/parent/progress_tile.png";

namespace {

constexpr float kLetterFontSize = 64;
constexpr float kLetterOfSide = 0.62f; // the letter label's height, of the tile's side
constexpr float kLetterMostWidth = 0.9f; // of the side: "LL" and "Ch" stay on their tile
constexpr float kLetterRaise = 0.03f;  // of the side: the picture's rim sits under its face

// One colour, ever darker, as the child goes on: it reads without telling hues apart.
struct Look {
    engine::Color3B tile;
    engine::Color3B letter;
};
constexpr Look kNew{{238, 238, 238}, {150, 150, 150}};
constexpr Look kMet{{190, 228, 175}, {35, 85, 35}};
constexpr Look kPractised{{100, 185, 90}, {15, 50, 15}};
constexpr Look kMastered{{25, 115, 50}, {255, 255, 255}};

// Returns a reference to one of the constants above, which live as long as the program. New leaves
// the switch by break, so it and a value outside the enum both end at the grey look.
const Look& lookOf(ZuProgress::State state) {
    switch (state) {
    case ZuProgress::State::Met: return kMet;
    case ZuProgress::State::Practised: return kPractised;
    case ZuProgress::State::Mastered: return kMastered;
    case ZuProgress::State::New: break;
    }
    return kNew;
}

} // namespace

engine::Ref<ZuProgressTile> ZuProgressTile::create(const std::string& letter, ZuProgress::State state, float side) {
    return engine::createWithInit<ZuProgressTile>(letter, state, side);
}

bool ZuProgressTile::init(const std::string& letter, ZuProgress::State state, float side) {
    if (!engine::Node::init()) return false;
    letter_ = letter;
    state_ = state;
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({side, side});

    if (auto tile = engine::Sprite::createOrStandIn(PICTURE)) {
        const engine::Size size = tile->getContentSize();
        if (size.width > 0 && size.height > 0) {
            tile->setScaleX(side / size.width);
            tile->setScaleY(side / size.height);
        }
        tile->setColor(colorOf(state));
        tile->setPosition(side / 2, side / 2);
        addChild(tile);
    }
    auto label = engine::Label::create(letter, ZuAppSettings::getInst()->mainFont, kLetterFontSize);
    const engine::Size text = label->getContentSize();
    if (text.height > 0) {
        // The height decides first, and the width only when the text would be too wide. With side
        // 100, a label 80 high and 160 wide gets 0.775, would be 124 wide, and so drops to 90 /
        // 160 = 0.5625, which makes it 45 high.
        float scale = kLetterOfSide * side / text.height;
        if (text.width * scale > kLetterMostWidth * side) scale = kLetterMostWidth * side / text.width;
        label->setScale(scale);
    }
    label->setColor(letterColorOf(state));
    label->setPosition(side / 2, (0.5f + kLetterRaise) * side);
    addChild(label);
    return true;
}

void ZuProgressTile::describe(nlohmann::json& out) const {
    engine::Node::describe(out);
    out["letter"] = letter_;
    out["state"] = ZuProgress::stateName(state_);
}

engine::Color3B ZuProgressTile::colorOf(ZuProgress::State state) { return lookOf(state).tile; }

engine::Color3B ZuProgressTile::letterColorOf(ZuProgress::State state) { return lookOf(state).letter; }
