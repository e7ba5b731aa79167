/*
 * Draws one of the character games at random and wraps its layer in a scene. Each game class
 * becomes a row pairing its record with a maker that returns the base type, so scene() builds the
 * drawn game without naming its class. A null from the maker passes through as a null scene.
 */
#include "Classes/ZuFindAlphabetCharacters.h"

#include "Classes/ZuFindAlphabetChameleon.h"
#include "Classes/ZuFindAlphabetFish.h"
#include "Classes/ZuFindAlphabetFrog.h"
#include "Classes/ZuFindAlphabetKangaroo.h"
#include "Classes/ZuFindAlphabetMonkey.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"

#include <cstdlib>

namespace {

constexpr const char* kModule = "ZuFindAlphabetScene"; // the draw is the game's, whoever plays it

// The lambda captures nothing, so it converts to the plain function pointer the row stores. The
// row keeps the record by reference, so record() must return an object that outlives the list.
template <class Variant>
ZuFindAlphabetCharacters::Character character() {
    return {Variant::record(), [](bool restarted) -> engine::Ref<ZuFindAlphabetScene> {
                return Variant::create(restarted);
            }};
}

// layer: null when its game could not be made.
void traceDraw(std::size_t drawn, const ZuFindAlphabetScene* layer) {
    nlohmann::json names = nlohmann::json::array();
    for (const auto& c : ZuFindAlphabetCharacters::all()) names.push_back(c.record.folder);
    engine::Trace::get().record("findMe", {{"op", "draw"},
                                           {"drawn", drawn},
                                           {"character", names[drawn]},
                                           {"layer", layer ? nlohmann::json(layer->typeName()) : nlohmann::json()},
                                           {"characters", names}});
}

} // namespace

std::span<const ZuFindAlphabetCharacters::Character> ZuFindAlphabetCharacters::all() {
    // Built on the first call and kept until exit, which keeps the returned span valid.
    static const Character characters[] = {
        character<ZuFindAlphabetKangaroo>(), character<ZuFindAlphabetMonkey>(), character<ZuFindAlphabetChameleon>(),
        character<ZuFindAlphabetFish>(),     character<ZuFindAlphabetFrog>(),
    };
    return characters;
}

engine::Ref<engine::Scene> ZuFindAlphabetScene::scene(bool restarted) {
    const auto characters = ZuFindAlphabetCharacters::all();
    // lrand48() is never negative, so the remainder is a valid index: 13 % 5 gives 3, the fish. An
    // empty list would divide by zero.
    const std::size_t r = static_cast<std::size_t>(lrand48()) % characters.size();
    const ZuFindAlphabetCharacters::Character& drawn = characters[r];
    engine::logInfo(kModule, "drew %zu, the %s", r, drawn.record.folder);
    engine::Ref<ZuFindAlphabetScene> layer = drawn.create(restarted);
    // Comes before the null check so that a failed draw is traced too, with a null layer.
    traceDraw(r, layer.get());
    if (!layer) {
        engine::logWarning(kModule, "the game of the %s could not be made", drawn.record.folder);
        return nullptr;
    }
    auto scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}
