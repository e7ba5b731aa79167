#pragma once
// The keys of the settings the parents' area writes and the screens read
// through ZuUserData. The stored key names are part of every installation's
// settings file: never rename them. ZuParentControlScene offers them under
// the same names; code below the parents' area reads them here.
class ZuSettingsKeys {
public:
    static constexpr const char* SETTINGS_MATCH_ME_MODE = "match_mode";
    static constexpr const char* SETTINGS_MATCH_ME_HINT = "match_hint";
    static constexpr const char* SETTINGS_AUDIO = "audio";
    static constexpr const char* SETTINGS_SLIDESHOW = "slideshow";
    static constexpr const char* SETTINGS_CAPITALIZATION = "capitalization";
    static constexpr const char* SETTINGS_SHOWTEXT = "show_text";
    static constexpr const char* SETTINGS_PLAY_ALPHBATE_SOUND = "play_alphabate";
    static constexpr const char* SETTINGS_PLAY_PRONOUNCE_SOUND = "play_pronounciation";
    static constexpr const char* SETTINGS_PLAY_BG_MUSIC = "play_bg_music";
};
