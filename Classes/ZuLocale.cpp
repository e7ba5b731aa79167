#include "Classes/ZuLocale.h"

#include "engine/base/Log.h"

#include <memory>

namespace {
std::unique_ptr<ZuLocale> g_instance;
}

ZuLocale* ZuLocale::getInst() {
    if (!g_instance) g_instance = std::make_unique<ZuLocale>();
    return g_instance.get();
}

void ZuLocale::releaseInstance() { g_instance.reset(); }

ZuLocale::ZuLocale()
    : locales_{{0, "en", "English"}, {2, "fr", "French"}, {5, "es", "Spanish"}, {11, "pt", "Portuguese"}} {}

void ZuLocale::setCurrLocale(Language lang) {
    for (const Locale& locale : locales_) {
        if (locale.type == lang) {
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
