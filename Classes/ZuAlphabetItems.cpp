/*
 * Loads the item catalogue once and answers letter queries from memory. Each query builds its
 * record keys from the current locale's name, so a change of language takes effect on the next
 * call without a reload. The matching records are gathered in a fresh array and sorted by priority
 * there. Nothing is loaded on demand: init must have succeeded before a query can find anything.
 */
#include "Classes/ZuAlphabetItems.h"

#include "Classes/ZuLocale.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/JsonReader.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace {
std::unique_ptr<ZuAlphabetItems> g_instance;

const char* const kCatalogueFile = "MainData.json";

// A locale named "xx" and the suffix "Letter" give the key "xxLetter".
std::string languageKey(const char* suffix) { return std::string(ZuLocale::getInst()->currLocale().name) + suffix; }

// atoi's reading without its undefined behaviour on overflow.
int leadingInteger(const std::string& text) {
    // "12abc" reads as 12 and "abc" as 0. Where long is wider than int, the two checks below clamp
    // values that int cannot hold.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

int priorityOf(const engine::Dictionary* item, const std::string& key) {
    return item ? leadingInteger(item->stringFor(key)) : 0;
}
} // namespace

ZuAlphabetItems* ZuAlphabetItems::getInst() {
    if (!g_instance) g_instance = std::make_unique<ZuAlphabetItems>();
    return g_instance.get();
}

void ZuAlphabetItems::releaseInstance() { g_instance.reset(); }

bool ZuAlphabetItems::init() {
    if (catalogue) return true;

    engine::FileUtils& files = engine::FileUtils::get();
    const std::string path = files.fullPathFor(kCatalogueFile);
    const std::optional<std::string> text = files.readText(path);
    if (!text || text->empty()) engine::logWarning("ZuAlphabetItems", "Can not get data from json file : %s", path.c_str());

    // An unreadable file is parsed as empty text, so it passes through the same null check as a
    // malformed one.
    const engine::Ref<engine::Dictionary> root = engine::parseJsonDictionary(text ? *text : std::string());
    if (!root) {
        engine::logWarning("ZuAlphabetItems", "Can not create dictionary from json file : %s", path.c_str());
        return false;
    }
    const engine::Value* data = root->find("data");
    const engine::Ref<engine::Array> records = data ? data->asArray() : nullptr;
    if (!records) {
        engine::logWarning("ZuAlphabetItems", "Catalogue %s has no \"data\" array", path.c_str());
        return false;
    }

    // The file is outside input: records that are not objects are dropped
    // here, so every lookup can take each record as a dictionary.
    auto loaded = engine::make<engine::Array>();
    loaded->items.reserve(records->size());
    size_t skipped = 0;
    for (const engine::Value& record : records->items) {
        if (record.type() == engine::Value::Type::Dictionary) {
            loaded->push(record);
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) engine::logWarning("ZuAlphabetItems", "Catalogue %s: %zu records that are not objects were skipped", path.c_str(), skipped);
    // Assigned only after the whole array has been filtered, so a failed load leaves the catalogue
    // null and a later init tries again.
    catalogue = std::move(loaded);
    return true;
}

engine::Ref<engine::Array> ZuAlphabetItems::getItemsByLetter(const char* letter) const {
    auto items = engine::make<engine::Array>();
    if (!catalogue || !letter) return items;
    const std::string key = languageKey("Letter");
    for (const engine::Value& record : catalogue->items) {
        const engine::Ref<engine::Dictionary> item = record.asDictionary();
        // The key has to be present before the texts are compared, so a record without a letter in
        // this language cannot match even an empty letter.
        if (item->hasString(key) && item->stringFor(key) == letter) items->push(record);
    }
    // Only the new array is reordered; the catalogue keeps the order of the file.
    sortItemsArray(items);
    return items;
}

int ZuAlphabetItems::getPriority(const engine::Dictionary* item) const {
    return priorityOf(item, languageKey("Priority"));
}

void ZuAlphabetItems::sortItemsArray(engine::Array* array) const {
    if (!array || array->size() < 2) return;
    engine::Array& items = *array;
    const std::string key = languageKey("Priority");
    auto priorityAt = [&](size_t i) { return priorityOf(items.items[i].asDictionary().get(), key); };
    // Insertion sort by neighbour swaps keeps equal priorities in file order.
    for (size_t i = 1; i < items.size(); ++i) {
        // Read once, because the moving record carries its priority along. Priorities 3, 1, 2
        // become 1, 3, 2 in the first round and 1, 2, 3 in the second; the strict comparison stops
        // at an equal neighbour.
        const int p = priorityAt(i);
        for (size_t j = i; j > 0 && p < priorityAt(j - 1); --j) std::swap(items.items[j], items.items[j - 1]);
    }
}
