#include "Classes/ZuLocale.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace {
std::unique_ptr<ZuLocale> g_instance;

// One row per content language; English comes first, the answer for any
// other number. The number is what every installed settings file holds and
// the code what the pack's file names use (content_pack's languages table has
// the same rows): never change either of a shipped language.
constexpr Locale kLocales[] = {
    // type, code, name, settings row
    {ZuLocale::ENGLISH, "en", "English", 0},
    {ZuLocale::FRENCH, "fr", "French", 2},
    {ZuLocale::SPANISH, "es", "Spanish", 1},
    {ZuLocale::PORTUGUESE, "pt", "Portuguese", 3},
};
} // namespace

ZuLocale* ZuLocale::getInst() {
    if (!g_instance) g_instance = std::make_unique<ZuLocale>();
    return g_instance.get();
}

void ZuLocale::releaseInstance() { g_instance.reset(); }

ZuLocale::ZuLocale() : locales_(std::begin(kLocales), std::end(kLocales)) {}

std::span<const Locale> ZuLocale::contentLanguages() { return kLocales; }

bool ZuLocale::isContentLanguage(Language lang) {
    return std::any_of(std::begin(kLocales), std::end(kLocales), [lang](const Locale& l) { return l.type == lang; });
}

void ZuLocale::setCurrLocale(Language lang) {
    for (const Locale& locale : locales_) {
        if (locale.type == lang) {
            // The pointer stays valid because locales_ is filled in the constructor and not
            // changed afterwards.
            current_ = &locale;
            return;
        }
    }
    // Start-up maps other device languages to English; do the same here.
    engine::logWarning("ZuLocale", "language %d is not a content language; English is used", lang);
    current_ = &locales_.front();
}

const Locale& ZuLocale::currLocale() const {
    if (!engine::check(current_ != nullptr, "No current local set")) return locales_.front();
    return *current_;
}
