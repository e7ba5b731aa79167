/*
 * Checks how a language code or locale string becomes a language number, and which source decides
 * the device language. The language tests set the locale variables through a small guard that puts
 * the old values back, so cases do not affect each other.
 */
#include "engine/services/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using engine::Device;

namespace {

TEST(DeviceTest, EveryCodeHasItsNumber) {
    // The position in this list is the expected number, so the order matters: "en" is 0 and "uk"
    // is 25.
    const char* const codes[] = {"en", "zh", "fr", "it", "de", "es", "nl", "ru", "ko", "ja", "hu", "pt", "ar",
                                 "ro", "pl", "tr", "vi", "hi", "ms", "jv", "bn", "th", "fn", "tl", "in", "uk"};
    for (int i = 0; i < 26; ++i) EXPECT_EQ(Device::languageFromCode(codes[i]), i) << codes[i];
}

TEST(DeviceTest, LocaleFormsReadAsTheirLanguage) {
    const std::pair<const char*, int> cases[] = {
        {"pt_BR", 11}, {"pt-BR", 11}, {"pt_BR.UTF-8", 11}, {"de.UTF-8", 4}, {"fr@euro", 2}, {"DE", 4},
        {"zh_Hant_TW", 1}, {"uk_UA.utf8", 25},
        // English for whatever is no known two-letter code
        {"", 0}, {"C", 0}, {"C.UTF-8", 0}, {"POSIX", 0}, {"xx", 0}, {"eng", 0}, {"e", 0}, {"_pt", 0}, {"p\xc3\xa9", 0},
    };
    for (const auto& [code, expected] : cases) EXPECT_EQ(Device::languageFromCode(code), expected) << code;
}

// Sets or clears one environment variable for the length of a test.
class EnvVar {
public:
    // Keeps the name pointer without copying the text, so the name must outlive the guard; the
    // callers pass literals. A null value clears the variable.
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, since setenv may invalidate what getenv
        // returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvVar() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    // Empty when the variable was not set, which is different from being set to an empty string.
    std::optional<std::string> old_;
};

TEST(DeviceTest, LanguageComesFromTheRunnerThenTheLocaleEnvironment) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* runner;
        int expected;
    };
    // An empty variable is passed over like an unset one: in the third case both LC variables are
    // "" and LANG gives 4.
    const Case cases[] = {
        {"es_ES.UTF-8", "fr_FR", "de_DE", "", 5},
        {nullptr, "fr_FR", "de_DE", "", 2},
        {"", "", "de_DE.UTF-8", "", 4},
        {nullptr, nullptr, "C", "", 0},
        {nullptr, nullptr, nullptr, "", 0},
        {"es_ES", "fr_FR", "de_DE", "pt-BR", 11}, // --device-language wins
    };
    for (const auto& c : cases) {
        EnvVar all("LC_ALL", c.lcAll), messages("LC_MESSAGES", c.lcMessages), lang("LANG", c.lang);
        // An empty code also clears the choice left by the case before.
        Device::setLanguageCode(c.runner);
        EXPECT_EQ(Device::language(), c.expected) << (c.lang ? c.lang : "(unset)") << " " << c.runner;
    }
    Device::setLanguageCode("");
}

} // namespace
