#pragma once
// What every screen lays out the same way: the corner buttons (k x H high, m
// times their own scaled size in from their corner, k and m by device), the
// scale that gives a node a height, a picture stretched over a size, and the
// look of captions over the game's bright backgrounds. Measures live here
// once; a screen asks, it does not type them again.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/ui/MenuItem.h"

namespace engine {
class Label;
class MenuItemImage;
class Node;
class Scene;
class Sprite;
} // namespace engine

class ZuScreenKit {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };

    // k: a corner button's height, of H; a phone's are larger for a child's finger.
    static constexpr float kCornerButtonHeightTablet = 0.11f;
    static constexpr float kCornerButtonHeightPhone = 0.15f;
    // m: how many of its own scaled sizes a corner button's centre lies in from its corner.
    static constexpr float kCornerInsetTablet = 1.0f;
    static constexpr float kCornerInsetPhone = 0.75f;

    // The home button every screen has in a corner.
    static constexpr const char* kHomePicture = "textures/gui/home.png";
    static constexpr const char* kHomePressedPicture = "textures/gui/home_pressed.png";

    // k x H on this device.
    static float cornerButtonHeight();
    // m on this device.
    static float cornerInset();

    // A button of two pictures, tagged and k x H high. A normal picture that
    // cannot be loaded gives the stand-in (logged), so the button stays.
    static engine::Ref<engine::MenuItemImage> makeCornerButton(const char* normal, const char* pressed, int tag,
                                                               engine::MenuItem::Callback callback);
    // The centre of a button of this scaled size in a corner of an area that
    // starts at the origin (the window, or what a strip above leaves of it).
    static engine::Vec2 cornerPosition(Corner corner, engine::Size scaled, engine::Size area);
    // Puts a button in a corner of the window by its own scaled size.
    static void placeInCorner(engine::Node& button, Corner corner);

    // A new scene holding the screen's layer; null when the layer is (its
    // create failed).
    static engine::Ref<engine::Scene> sceneOf(engine::Ref<engine::Node> layer);

    // Adds a picture stretched over the window, at its centre, to the parent;
    // a picture that cannot be loaded leaves the screen without (logged by the engine).
    static void addBackground(engine::Node& parent, const char* picture);

    // The scale that gives a node of its content height the wanted height; 1
    // for a node without height.
    static float scaleForHeight(const engine::Node& node, float height);
    // Stretches a node over the size, each axis on its own; a node without
    // width or height is left as it is.
    static void stretchTo(engine::Node& node, engine::Size size);

    // A bar of the plain white picture in a colour, size points wide and
    // high, centred at a point of its parent; null when the picture is missing.
    static engine::Ref<engine::Sprite> makeBar(engine::Color3B colour, engine::Size size, engine::Vec2 centre);
    // Four bars of the thickness inside the sprite's own unscaled box: a frame.
    static void addBorderInside(engine::Sprite& sprite, engine::Color3B colour, float thickness);

    // Captions over pale, bright backgrounds: white fades into the sky, so
    // they are dark blue with a soft shadow.
    static constexpr engine::Color3B kCaptionColor{20, 40, 110};
    static void applyCaptionLook(engine::Label& caption);
};
