/*
 * Stores and finds a skin's attachments by slot and entry name; null ones are dropped on entry, so
 * forEach can dereference each stored value.
 */
#include "engine/skeleton/model/Skin.h"

namespace engine {

void Skin::add(int slot, const std::string& entryName, Ref<Attachment> attachment) {
    if (!attachment) return;
    entries_[{slot, entryName}] = std::move(attachment);
}

Attachment* Skin::find(int slot, std::string_view entryName) const {
    const auto it = entries_.find(std::pair<int, std::string_view>(slot, entryName));
    return it == entries_.end() ? nullptr : it->second.get();
}

} // namespace engine
