#include "Classes/ZuProgressSection.h"

#include "Classes/ZuAppSettings.h"
#include "Classes/ZuProgress.h"
#include "Classes/ZuProgressTile.h"
#include "Classes/ZuSettingsKeys.h"
#include "Classes/ZuSettingsSection.h"
#include "Classes/ZuUserData.h"
#include "Classes/localized.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kModule = "progress";
const char* const kTitleKey = "Title Progress";
const char* const kStateKeys[] = {"Progress new", "Progress met", "Progress practised", "Progress mastered"};
const ZuProgress::State kStates[] = {ZuProgress::State::New, ZuProgress::State::Met, ZuProgress::State::Practised,
                                     ZuProgress::State::Mastered};
const char* const kMixUpsKey = "Progress mix-ups";
const char* const kTimesKey = "Progress times"; // "{n} times"
const char* const kOnceKey = "Progress once";
const char* const kCountPlace = "{n}";
const char* const kPairSign = " \u2194 ";
const char* const kPairsApart = ",  ";
const char* const kStartAgainKey = "Progress start again";
const char* const kDialogTitleKey = "Progress start again title";
const char* const kDialogTextKey = "Progress start again text";
const char* const kKeepKey = "Progress keep";
const char* const kCancelKey = "Progress cancel";

constexpr float kLabelFontSize = 32;
constexpr engine::Color3B kLabelColor{0, 0, 0};

// Below the title's place, all of H unless said otherwise.
constexpr float kGridBelowStart = 0.06f; // the grid's top edge
constexpr int kRows = 3;
constexpr float kTileOfPitch = 0.86f;    // a tile's side, of the distance between tiles
constexpr float kLegendGap = 0.025f;     // from the grid's bottom to the key's first row
constexpr float kLegendRow = 0.042f;     // a row of the key, two states to a row
constexpr int kLegendColumns = 2;
constexpr float kSwatchHeight = 0.036f;
constexpr float kLegendLabelHeight = 0.036f;
constexpr float kSwatchGap = 0.012f;     // of W, from a swatch to its label
constexpr float kLegendColumnGap = 0.02f; // of W, between a label and the next column
constexpr float kMixUpsBelowLegend = 0.035f; // from the key's last row to the mix-up line
constexpr float kMixUpsHeight = 0.042f;   // each of its two lines: the heading, then the pairs
constexpr float kMixUpsLine = 0.052f;     // from the heading's centre to the pairs'
constexpr std::size_t kMostMixUps = 3;
// Start again stands on the title's row, centred on it, where the rows'
// controls stand: their height, its right edge under theirs.
constexpr float kButtonHeight = 0.09f;   // of H
constexpr float kControlX = 0.525f;      // of W, the controls' centre
constexpr float kTitleGap = 0.02f;       // of W: a long title ends this far before the button
constexpr float kButtonLabelHeight = 0.5f; // of the button's picture
constexpr float kButtonLabelOfWidth = 0.75f;   // of the button's width, which stretches to give it that
constexpr float kButtonLabelMostStretch = 2.0f; // of the picture's width: past it the text shrinks
const char* const kButtonPicture = "textures/parent/tell-us_button_bg.png";
constexpr int kMenuPriority = -130; // with the panel's other controls, ahead of the page's menus

std::string text(const char* key) { return localized::shared()->getLocString(key); }


// Height first, then no wider than `mostWidth`; nothing for an empty label.
void fit(engine::Node& node, float height, float mostWidth) {
    const engine::Size size = node.getContentSize();
    if (size.height <= 0 || size.width <= 0) return;
    node.setScale(std::min(height / size.height, mostWidth / size.width));
}

engine::Ref<engine::Label> makeLabel(const std::string& line) {
    auto label = engine::Label::create(line, ZuAppSettings::getInst()->uiFont, kLabelFontSize);
    label->setColor(kLabelColor);
    label->setAnchorPoint({0, 0.5f});
    return label;
}

std::string timesText(int times) {
    if (times == 1) return text(kOnceKey);
    std::string pattern = text(kTimesKey);
    const std::size_t at = pattern.find(kCountPlace);
    if (at == std::string::npos) return std::to_string(times) + " " + pattern; // a table without the place
    return pattern.replace(at, std::string(kCountPlace).size(), std::to_string(times));
}

// Where the parts go, below the start, for a window, a panel and an alphabet.
struct Layout {
    Layout(engine::Vec2 start, engine::Size window, float contentWidth, std::size_t letters)
        : H(window.height), x0(start.x), gridWidth(contentWidth - 2 * start.x) {
        columns = std::max<std::size_t>(1, (letters + kRows - 1) / kRows);
        rows = std::max<std::size_t>(1, (letters + columns - 1) / columns);
        pitch = gridWidth / static_cast<float>(columns);
        gridTop = kGridBelowStart * H;
        gridBottom = gridTop + static_cast<float>(rows) * pitch;
        legendTop = gridBottom + kLegendGap * H;
        const std::size_t legendRows = (std::size(kStates) + kLegendColumns - 1) / kLegendColumns;
        mixUps = legendTop + static_cast<float>(legendRows) * kLegendRow * H + kMixUpsBelowLegend * H;
        bottom = mixUps + (kMixUpsLine + 0.5f * kMixUpsHeight) * H;
    }
    // The centre of tile i, as a distance right of the grid's left and below the start.
    engine::Vec2 tileCentre(std::size_t i) const {
        const float column = static_cast<float>(i % columns), row = static_cast<float>(i / columns);
        return {x0 + (column + 0.5f) * pitch, gridTop + (row + 0.5f) * pitch};
    }
    float legendRowCentre(std::size_t row) const {
        return legendTop + (static_cast<float>(row) + 0.5f) * kLegendRow * H;
    }

    float H, x0, gridWidth;
    std::size_t columns = 1, rows = 1;
    float pitch = 0, gridTop = 0, gridBottom = 0, legendTop = 0, mixUps = 0, bottom = 0;
};

const std::vector<AlphabetLetter>& alphabet() { return ZuAlphabets::getInst()->currAlphabet(); }

} // namespace

engine::Ref<ZuProgressSection> ZuProgressSection::create(engine::Vec2 start, engine::Size window, float contentWidth) {
    return engine::createWithInit<ZuProgressSection>(start, window, contentWidth);
}

float ZuProgressSection::heightBelowStart(engine::Vec2 start, engine::Size window, float contentWidth) {
    return Layout(start, window, contentWidth, alphabet().size()).bottom;
}

bool ZuProgressSection::init(engine::Vec2 start_, engine::Size window_, float contentWidth_) {
    if (!engine::Node::init()) return false;
    start = start_;
    window = window_;
    contentWidth = contentWidth_;
    capitals = ZuUserData::getInst()->getBoolParam(ZuSettingsKeys::SETTINGS_CAPITALIZATION, true);
    addTitle();
    showRecord();
    addLegend();
    addStartAgain();
    return true;
}

std::string ZuProgressSection::shown(const AlphabetLetter& letter) const {
    return capitals ? letter.upper : letter.lower;
}

void ZuProgressSection::addTitle() {
    ZuSettingsSection section(*this, start, window, contentWidth);
    section.addTitle(text(kTitleKey), true);
    if (!getChildren().empty()) title = dynamic_cast<engine::Label*>(getChildren().back().get());
}

void ZuProgressSection::showRecord() {
    for (ZuProgressTile* tile : tiles) tile->removeFromParent();
    tiles.clear();
    if (mixUps) mixUps->removeFromParent();
    mixUps = nullptr;

    const auto& letters = alphabet();
    const Layout layout(start, window, contentWidth, letters.size());
    const ZuProgress::Record record = ZuProgress::read(ZuLocale::getInst()->currLocale(), letters);
    for (std::size_t i = 0; i < letters.size(); ++i) {
        auto tile = ZuProgressTile::create(shown(letters[i]), ZuProgress::stateOf(record.letters[i]),
                                           kTileOfPitch * layout.pitch);
        if (!tile) continue;
        const engine::Vec2 at = layout.tileCentre(i);
        tile->setPosition(at.x, start.y - at.y);
        addChild(tile);
        tiles.push_back(tile.get());
    }

    if (record.mixUps.empty()) return;
    std::string pairs;
    for (std::size_t i = 0; i < std::min(record.mixUps.size(), kMostMixUps); ++i) {
        const ZuProgress::MixUp& m = record.mixUps[i];
        pairs += (i ? kPairsApart : "") + shown(letters[m.first]) + kPairSign + shown(letters[m.second]) + " (" +
                 timesText(m.times) + ")";
    }
    // A node of its own for the two lines, so a clear takes them away together.
    auto lines = engine::Node::create();
    float y = start.y - layout.mixUps;
    for (const std::string& line : {text(kMixUpsKey), pairs}) {
        auto label = makeLabel(line);
        fit(*label, kMixUpsHeight * window.height, layout.gridWidth);
        label->setPosition(start.x, y);
        lines->addChild(label);
        y -= kMixUpsLine * window.height;
    }
    addChild(lines);
    mixUps = lines.get();
}

void ZuProgressSection::addLegend() {
    const Layout layout(start, window, contentWidth, alphabet().size());
    const float H = window.height;
    const float columnWidth = layout.gridWidth / kLegendColumns;
    for (std::size_t i = 0; i < std::size(kStates); ++i) {
        const float x = start.x + static_cast<float>(i % kLegendColumns) * columnWidth;
        const float y = start.y - layout.legendRowCentre(i / kLegendColumns);
        const float side = kSwatchHeight * H;
        if (auto swatch = engine::Sprite::createOrStandIn(ZuProgressTile::PICTURE)) {
            const engine::Size size = swatch->getContentSize();
            if (size.width > 0 && size.height > 0) {
                swatch->setScaleX(side / size.width);
                swatch->setScaleY(side / size.height);
            }
            swatch->setColor(ZuProgressTile::colorOf(kStates[i]));
            swatch->setPosition(x + side / 2, y);
            addChild(swatch);
        }
        auto label = makeLabel(text(kStateKeys[i]));
        const float labelX = x + side + kSwatchGap * window.width;
        fit(*label, kLegendLabelHeight * H, columnWidth - (labelX - x) - kLegendColumnGap * window.width);
        label->setPosition(labelX, y);
        addChild(label);
    }
}

void ZuProgressSection::addStartAgain() {
    auto picture = engine::Sprite::createOrStandIn(kButtonPicture);
    if (!picture) return;
    const engine::Size size = picture->getContentSize();
    auto caption = engine::Label::create(text(kStartAgainKey), ZuAppSettings::getInst()->uiFont, kLabelFontSize);
    // White, its own colour, on the coloured button; a longer text stretches the button, not the text.
    fit(*caption, kButtonLabelHeight * size.height, kButtonLabelMostStretch * size.width);
    const float width = std::max(size.width, caption->getScaledSize().width / kButtonLabelOfWidth);
    if (size.width > 0) picture->setScaleX(width / size.width);
    picture->setPosition(width / 2, size.height / 2);
    caption->setPosition(width / 2, size.height / 2);
    auto face = engine::Node::create();
    face->setContentSize({width, size.height});
    face->addChild(picture);
    face->addChild(caption);
    auto button = engine::MenuItemSprite::create(face, nullptr, nullptr,
                                                 [this](engine::MenuItem* sender) { onBtnPress(sender); });
    if (!button) return;
    button->setTag(START_AGAIN_TAG);
    if (size.height > 0) button->setScale(kButtonHeight * window.height / size.height);
    const float right = kControlX * window.width + 0.5f * kButtonHeight * window.height;
    button->setPosition(right - 0.5f * button->getScaledSize().width, start.y);
    auto menu = engine::Menu::create({button});
    menu->setPosition(0, 0);
    menu->setTouchPriority(kMenuPriority);
    addChild(menu);

    // A long title ends before the button.
    const float end = button->getBoundingBox().minX() - kTitleGap * window.width;
    if (title && title->getBoundingBox().maxX() > end && title->getContentSize().width > 0) {
        title->setScale((end - title->getPosition().x) / title->getContentSize().width);
    }
}

void ZuProgressSection::onBtnPress(engine::MenuItem* sender) {
    if (!sender || sender->getTag() != START_AGAIN_TAG) return;
    const bool shownDialog = game_services::open_yes_no_dialog(
        START_AGAIN_DIALOG_ID, this, text(kDialogTextKey), text(kDialogTitleKey), text(kKeepKey),
        text(kStartAgainKey), text(kCancelKey));
    if (!shownDialog) engine::logWarning(kModule, "the start-again dialog could not be shown; nothing is cleared");
}

void ZuProgressSection::ui_on_yes_no_dialog(unsigned id, int answer) {
    if (id != START_AGAIN_DIALOG_ID || answer != 0) return;
    ZuProgress::clear(ZuLocale::getInst()->currLocale());
    showRecord();
}
