/*
 * Paints the tracing board by filling four ink layers (writing lines, guide, traced ink, arrow)
 * and rendering them over the board sprite into one texture. setLines() refills only the writing
 * lines; the picture changes when show() refills the other three and ends in drawPicture(), so
 * lines set after a show() stay unseen until the next one. Points arrive in window coordinates and
 * local() turns them into offsets from the window's centre. The same offsets fit the texture
 * because each layer is placed at the texture's centre before it is visited.
 */
#include "Classes/ZuTraceSheet.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Color3B;
using engine::Vec2;

constexpr const char* kBoardPicture = "textures/trace/board.png";
constexpr float kRuleMarginOfBoard = 0.06f; // the lines stop short of the board's sides, of its width
constexpr int kPictureZ = -1;               // beneath what the screen adds

// Widths in fractions of H.
constexpr float kGuideWidth = 0.064f;
constexpr float kRuleWidth = 0.005f;
constexpr float kDashOfHeight = 0.02f; // the midline's dashes and gaps
constexpr float kPathDotWidth = 0.012f; // the dots along the middle of the stroke to trace
constexpr float kPathDotStep = 0.03f;
constexpr float kArrowAlongOfHeight = 0.09f; // the arrow's tip, along the stroke from its start
constexpr float kArrowLengthOfHeight = 0.045f;
constexpr float kArrowHalfWidthOfHeight = 0.03f;
constexpr Color3B kGuideColour{210, 218, 238};
constexpr float kCurrentGuideTint = 0.35f; // of the letter's colour over white
constexpr Color3B kRuleColour{150, 170, 214};
constexpr Color3B kMidlineColour{188, 198, 228};
constexpr std::uint8_t kDescenderOpacity = 110;
constexpr Color3B kArrowColour{34, 139, 74};

// The share must lie within 0 to 1 for the result to fit a byte: 0 gives white, 1 the colour
// itself. At 0.35 a channel of 0 becomes 255 - 89.25 = 165.75, rounded to 166.
Color3B mixWithWhite(Color3B c, float share) {
    auto mix = [share](std::uint8_t v) { return static_cast<std::uint8_t>(std::lround(255 + (v - 255) * share)); };
    return {mix(c.r), mix(c.g), mix(c.b)};
}

float lengthOf(const std::vector<Vec2>& line) {
    float total = 0;
    for (std::size_t i = 1; i < line.size(); ++i) total += line[i].distance(line[i - 1]);
    return total;
}

// The point that far along a line from its start (its end past that).
Vec2 pointAlong(const std::vector<Vec2>& line, float distance) {
    // Takes each piece's length off the distance until the rest falls within a piece. With pieces
    // of 10 and 20 and a distance of 15, 5 is left for the second piece, a quarter of the way
    // along it. Pieces of no length, from repeated points, are passed over, since they would
    // divide by zero.
    for (std::size_t i = 1; i < line.size(); ++i) {
        const float piece = line[i].distance(line[i - 1]);
        if (piece > 0 && distance <= piece) return line[i - 1] + (line[i] - line[i - 1]) * (distance / piece);
        distance -= piece;
    }
    return line.empty() ? Vec2{} : line.back();
}

} // namespace

engine::Ref<ZuTraceSheet> ZuTraceSheet::create(engine::Size window, float height) {
    return engine::createWithInit<ZuTraceSheet>(window, height);
}

bool ZuTraceSheet::init(engine::Size window, float height) {
    window_ = window;
    setPosition(0.5f * window.width, 0.5f * window.height);
    board_ = engine::Sprite::createOrStandIn(kBoardPicture);
    const float own = board_->getContentSize().height;
    // The factor comes from the height alone, so the board's width follows from the picture; a
    // picture without height keeps scale 1.
    board_->setScale(own > 0 ? height / own : 1.0f);
    for (engine::Ref<ZuInkNode>* ink : {&rules_, &guide_, &traced_, &arrow_}) {
        *ink = ZuInkNode::create();
        if (!*ink) return false;
    }
    return true;
}

void ZuTraceSheet::setLines(const ZuTraceStrokes::Lines& lines, float bottom, float side) {
    rules_->clear();
    const float H = window_.height;
    // Half a writing line, measured from the centre: a board 1000 points wide gives 0.5 * 1000 *
    // 0.88 = 440.
    const float half = 0.5f * board_->getScaledSize().width * (1 - 2 * kRuleMarginOfBoard);
    auto rule = [&](float unitHeight, Color3B colour, std::uint8_t opacity) {
        const float y = local({0, bottom + unitHeight * side}).y;
        const Vec2 ends[] = {{-half, y}, {half, y}};
        rules_->addLine(ends, {colour, opacity, kRuleWidth * H});
    };
    rule(lines.top, kRuleColour, 255);
    rule(lines.baseline, kRuleColour, 255);
    rule(lines.descender, kRuleColour, kDescenderOpacity);
    // The midline is dashed, as on a school sheet.
    const float dash = kDashOfHeight * H, y = local({0, bottom + lines.midline * side}).y;
    // Each step covers a dash and an equal gap, 16 points each for H = 800, and min() cuts the
    // last dash at the line's end. The step must be above zero for the loop to end, so the window
    // needs a height.
    for (float x = -half; x < half; x += 2 * dash) {
        const Vec2 ends[] = {{x, y}, {std::min(x + dash, half), y}};
        rules_->addLine(ends, {kMidlineColour, 255, kRuleWidth * H});
    }
}

// A current equal to the number of strokes shows the finished case: all strokes inked, with no
// tint, dots or arrow. A negative one leaves them all as plain guide.
void ZuTraceSheet::show(const std::vector<std::vector<Vec2>>& strokes, int current, Color3B ink) {
    const float H = window_.height;
    std::size_t points = 0;
    for (const auto& s : strokes) points += s.size();
    guide_->clear();
    guide_->reserve(2 * points);
    traced_->clear();
    traced_->reserve(points);
    arrow_->clear();
    // Hides the method of the same name, hence this->local() below.
    std::vector<Vec2> local;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        local.clear();
        for (const Vec2 p : strokes[i]) local.push_back(this->local(p));
        const int index = static_cast<int>(i);
        // A traced stroke goes into both layers: for H = 800 its ink is 36.8 points wide over a
        // guide of 51.2, which leaves a pale rim of 7.2 on each side.
        if (index < current) traced_->addLine(local, {ink, 255, INK_OF_HEIGHT * H});
        if (index != current) guide_->addLine(local, {kGuideColour, 255, kGuideWidth * H});
    }
    // The stroke to trace goes over the others.
    if (current >= 0 && current < static_cast<int>(strokes.size())) {
        local.clear();
        for (const Vec2 p : strokes[static_cast<std::size_t>(current)]) local.push_back(this->local(p));
        addStrokeToTrace(local, ink);
    }
    drawPicture();
}

void ZuTraceSheet::addStrokeToTrace(const std::vector<Vec2>& local, Color3B ink) {
    const float H = window_.height;
    guide_->addLine(local, {mixWithWhite(ink, kCurrentGuideTint), 255, kGuideWidth * H});
    // Dots along its middle show the way, and an arrow a little way from the
    // start which way to go.
    const float total = lengthOf(local);
    // Kept for the nearness test. Its limit is half a step, so neighbours on a straight stretch, a
    // whole step apart, both stay.
    std::vector<Vec2> dots;
    // The first dot lies one step in: for H = 800 a stroke of 100 points has places at 24, 48, 72
    // and 96.
    for (float along = kPathDotStep * H; along < total; along += kPathDotStep * H) {
        const Vec2 dot = pointAlong(local, along);
        // Where the stroke goes back over itself, its dots are laid once.
        const bool near = std::any_of(dots.begin(), dots.end(),
                                      [&](Vec2 d) { return d.distance(dot) < 0.5f * kPathDotStep * H; });
        if (near) continue;
        dots.push_back(dot);
        guide_->addLine({&dot, 1}, {engine::colors::White, 255, kPathDotWidth * H});
    }
    // For H = 800 the tip lies 72 points along the stroke and the base 36. On a stroke shorter
    // than the base's distance both fall on its end, the length is 0 and no arrow is drawn.
    const Vec2 tip = pointAlong(local, kArrowAlongOfHeight * H);
    const Vec2 back = pointAlong(local, (kArrowAlongOfHeight - kArrowLengthOfHeight) * H);
    const Vec2 along = tip - back;
    const float length = along.length();
    if (length <= 0) return;
    const float half = kArrowHalfWidthOfHeight * H;
    // The direction turned by a quarter and scaled to half the arrow's width: straight down, (0,
    // -36) with a half of 24 gives (24, 0).
    const Vec2 side{-along.y / length * half, along.x / length * half};
    arrow_->addTriangle(tip, back + side, back - side, kArrowColour);
}

void ZuTraceSheet::drawPicture() {
    const engine::Size scaled = board_->getScaledSize();
    // Rounded up so that a fraction of a pixel does not cut the board's edge.
    const int w = static_cast<int>(std::ceil(scaled.width));
    const int h = static_cast<int>(std::ceil(scaled.height));
    auto picture = engine::RenderTexture::create(w, h);
    const Vec2 centre{0.5f * static_cast<float>(w), 0.5f * static_cast<float>(h)};
    picture->begin();
    board_->setPosition(centre);
    board_->visit();
    // The order is the stacking: ink covers the guide, and the arrow lies on top.
    for (ZuInkNode* layer : {rules_.get(), guide_.get(), traced_.get(), arrow_.get()}) {
        layer->setPosition(centre);
        layer->visit();
    }
    picture->end();
    // The old picture leaves the tree before the new one takes its tag, so a lookup by PICTURE_TAG
    // finds the current one.
    if (picture_) picture_->removeFromParent();
    picture_ = picture;
    picture_->setTag(PICTURE_TAG);
    addChild(picture_, kPictureZ);
}
