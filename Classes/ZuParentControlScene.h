#pragma once
// Holds only the settings keys for now; the parents' scene itself grows here later.

class ZuParentControlScene {
public:
    static const char* const SETTINGS_MATCH_ME_MODE;
    static const char* const SETTINGS_MATCH_ME_HINT;
    static const char* const SETTINGS_AUDIO;
    static const char* const SETTINGS_SLIDESHOW;
    static const char* const SETTINGS_CAPITALIZATION;
    static const char* const SETTINGS_SHOWTEXT;
    static const char* const SETTINGS_PLAY_ALPHBATE_SOUND;
    static const char* const SETTINGS_PLAY_PRONOUNCE_SOUND;
    static const char* const SETTINGS_PLAY_BG_MUSIC;

    static const char* const EVENT_CLOSE;
};
