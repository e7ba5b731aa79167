#pragma once
// The picture-item catalogue: every item record of "MainData.json", handed
// out per letter of the current content language in priority order.
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

class ZuAlphabetItems {
public:
    static ZuAlphabetItems* getInst();
    static void releaseInstance();

    ZuAlphabetItems() = default;
    virtual ~ZuAlphabetItems() = default;

    // Loads the catalogue unless it is loaded already; true when it is there.
    bool init();
    // The records whose letter in the current content language is letter,
    // byte for byte, sorted by their priority in that language. Empty while
    // nothing is loaded.
    engine::Ref<engine::Array> getItemsByLetter(const char* letter) const;
    // The record's priority in the current content language read like atoi:
    // leading digits, 0 when missing or without digits.
    int getPriority(const engine::Dictionary* item) const;
    // Stable sort by priority, smaller first; entries that are not records
    // count as priority 0.
    void sortItemsArray(engine::Array* items) const;

    bool isLoaded() const { return static_cast<bool>(catalogue); }

private:
    // Only the object records of the file's "data" array.
    engine::Ref<engine::Array> catalogue;
};
