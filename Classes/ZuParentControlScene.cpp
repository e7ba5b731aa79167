#include "Classes/ZuParentControlScene.h"

// The stored key names are part of every installation's settings file: never rename them.
const char* const ZuParentControlScene::SETTINGS_MATCH_ME_MODE = "match_mode";
const char* const ZuParentControlScene::SETTINGS_MATCH_ME_HINT = "match_hint";
const char* const ZuParentControlScene::SETTINGS_AUDIO = "audio";
const char* const ZuParentControlScene::SETTINGS_SLIDESHOW = "slideshow";
const char* const ZuParentControlScene::SETTINGS_CAPITALIZATION = "capitalization";
const char* const ZuParentControlScene::SETTINGS_SHOWTEXT = "show_text";
const char* const ZuParentControlScene::SETTINGS_PLAY_ALPHBATE_SOUND = "play_alphabate";
const char* const ZuParentControlScene::SETTINGS_PLAY_PRONOUNCE_SOUND = "play_pronounciation";
const char* const ZuParentControlScene::SETTINGS_PLAY_BG_MUSIC = "play_bg_music";

const char* const ZuParentControlScene::EVENT_CLOSE = "ZuParentControlScene_close";
