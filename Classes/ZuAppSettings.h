#pragma once
// Window size and fonts every screen lays itself out with, the outline helper
// for labels and sprites, and the one reaction to the device's back key.
#include "engine/base/Ref.h"
#include "engine/base/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class RenderTexture;
class Sprite;
} // namespace engine

class ZuAppSettings {
public:
    static constexpr const char* ChalkboardFontPath = "fonts/chalkboard.fnt";
    static constexpr const char* ChalkboardHugeFontPath = "fonts/chalkboardHuge.fnt";

    static ZuAppSettings* getInst();
    static void releaseInstance();

    void UpdateWinSize();

    // An outline of the sprite (or label) drawn into a new render texture that
    // the caller adds below it; the sprite is left as it was.
    static engine::Ref<engine::RenderTexture> createStrokeForSprite(engine::Sprite* sprite, float strokeSize,
                                                                     engine::Color3B color, std::uint8_t opacity);

    // The back key never leaves a screen: it shows a warning and the given
    // action does not run.
    static void PressBackButton(const std::function<void()>& action);

    virtual ~ZuAppSettings() = default;

    engine::Size currentWinSize;
    engine::Size winSize;
    std::string mainFont;
    std::string uiFont;

private:
    ZuAppSettings();
    static std::unique_ptr<ZuAppSettings>& slot();
};
