// What scripts outside the C++ read of the game's classes, printed as JSON
// from the classes themselves, so that nothing is typed twice:
//   game_facts --names     the screens' classes (as a dump's "type" names
//                          them), their buttons' tags, the content languages'
//                          numbers and the Find Me score's key: the trials'
//                          scripts/trials/game_names.json, which the test
//                          trials.names holds to this output;
//   game_facts --find-me   every Find Me character's record, in draw order,
//                          which tests/content/find_me_records_test.py holds
//                          to the content pack's records.
#include "Classes/ZuAlphabetScene.h"
#include "Classes/ZuFindAlphabetCharacters.h"
#include "Classes/ZuFindAlphabetScene.h"
#include "Classes/ZuLetterScene.h"
#include "Classes/ZuLocale.h"
#include "Classes/ZuMatchMeScene.h"
#include "Classes/ZuMenuScene.h"
#include "Classes/ZuMoreAppsScene.h"
#include "Classes/ZuParentControlScene.h"
#include "Classes/ZuParentGate.h"
#include "Classes/ZuTraceScene.h"

#include <nlohmann/json.hpp>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <typeinfo>

namespace {

using nlohmann::json;

// The class's name as a node of it names itself in a dump: the engine's
// typeName() is this name, and every screen's own override says the same.
template <class T>
std::string classOf() {
    // type_info gives the mangled name, such as 11ZuMenuScene, and demangling turns it into
    // ZuMenuScene. If that fails, the mangled name is returned as it is.
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(T).name();
    // __cxa_demangle allocates the result with malloc and leaves it to the caller. The name has
    // been copied by now, and freeing a null pointer does nothing.
    std::free(demangled);
    return name;
}

// Tags and the score key come straight from the classes' constants, so renumbering a button
// changes this output without an edit here. Only the keys are written by hand, and scripts look
// values up by them.
json names() {
    json languages = json::object();
    const ZuLocale locales;
    // Maps each language's code to its number. If two locales shared a code, the later one would
    // replace the earlier.
    for (const Locale& locale : locales.locales()) languages[locale.code] = locale.type;
    // The JSON library turns a braced list into an object only if each element is a pair that
    // starts with a string, and otherwise into an array. A single button therefore still needs its
    // double braces, as "grid" has.
    return {
        {"classes",
         {{"menu", classOf<ZuMenuScene>()},
          {"grid", classOf<ZuAlphabetScene>()},
          {"letter", classOf<ZuLetterScene>()},
          {"trace", classOf<ZuTraceScene>()},
          {"parents", classOf<ZuParentControlScene>()},
          {"matchMe", classOf<ZuMatchMeScene>()},
          {"moreApps", classOf<ZuMoreAppsScene>()},
          {"gate", classOf<ZuParentGate>()},
          {"findMe", classOf<ZuFindAlphabetScene>()}}},
        {"tags",
         {{"menu",
           {{"alphabets", ZuMenuScene::AlphabetsButton},
            {"exit", ZuMenuScene::ExitButton},
            {"matchMe", ZuMenuScene::MatchMeButton},
            {"findMe", ZuMenuScene::FindMeButton}}},
          {"grid", {{"home", ZuAlphabetScene::HOME_TAG}}},
          {"letter",
           {{"home", ZuLetterScene::HOME_TAG},
            {"sound", ZuLetterScene::SOUND_TAG},
            {"previous", ZuLetterScene::PREVIOUS_TAG},
            {"next", ZuLetterScene::NEXT_TAG},
            {"pencil", ZuLetterScene::TRACE_TAG}}},
          {"trace", {{"home", ZuTraceScene::HOME_TAG}, {"nextLetter", ZuTraceScene::NEXT_LETTER_TAG}}},
          {"parents", {{"back", ZuParentControlScene::Back}, {"moreApps", ZuParentControlScene::MoreApps}}},
          {"matchMe",
           {{"refresh", ZuMatchMeScene::REFRESH_TAG},
            {"home", ZuMatchMeScene::HOME_TAG},
            {"settings", ZuMatchMeScene::SETTINGS_TAG}}},
          {"moreApps", {{"close", ZuMoreAppsScene::CLOSE_TAG}}},
          {"findMe", {{"home", ZuFindAlphabetScene::HOME_TAG}, {"restart", ZuFindAlphabetScene::RESTART_TAG}}}}},
        {"languages", languages},
        {"findMeScore", ZuFindAlphabetScene::SCORE_KEY},
    };
}

// Two numbers in braces become the array [x, y], since the first is not a string.
json point(engine::Vec2 p) { return {p.x, p.y}; }

json text(const ZuFindAlphabetRecord::BoardText& t) {
    return {{"xOfBoard", t.xOfBoard}, {"yOfBoard", t.yOfBoard}, {"yOfOwn", t.yOfOwn}};
}

// Flattens one record into plain JSON for comparison with the content pack. A field added to the
// record has to be added here as well, or the comparison will not see it.
json record(const ZuFindAlphabetRecord& r) {
    // Starting from an explicit array makes a record without points print [] where a default value
    // would print null. The same goes for the object of animations below.
    json points = json::array();
    for (const engine::Vec2& p : r.answerPoints) points.push_back(point(p));
    json animations = json::object();
    for (const auto& a : r.animations) {
        // Animations are keyed by name, so their order in the record is not kept, and a repeated
        // name would leave only its last entry. The events do keep their order.
        animations[a.name] = {{"events", json(std::vector<std::string>(a.events.begin(), a.events.end()))},
                              {"anyEvent", a.anyEvent}};
    }
    const auto& at = r.backgroundAt;
    const auto& b = r.board;
    // Copies the names into strings, because the library has to be handed a container it can turn
    // into an array. An empty span gives [].
    const auto list = [](std::span<const char* const> names) {
        return json(std::vector<std::string>(names.begin(), names.end()));
    };
    // answersIn has two spellings here: whatever is not Window prints as "background", so a
    // further kind of frame would need its own case. The colour is an array of its three
    // components.
    return {
        {"folder", r.folder},
        {"background", r.background},
        {"backgroundAt",
         {{"anchor", point(at.anchor)},
          {"ofWindow", point(at.ofWindow)},
          {"ofOwnWidth", at.ofOwnWidth},
          {"wideShare", at.wideShare},
          {"wideAnchor", point(at.wideAnchor)}}},
        {"answersIn", r.answersIn == ZuFindAlphabetRecord::Frame::Window ? "window" : "background"},
        {"answerPoints", points},
        {"board",
         {{"ofHeight", b.ofHeight},
          {"ofWindow", point(b.ofWindow)},
          {"ofBoard", point(b.ofBoard)},
          {"fontDivisor", b.fontDivisor},
          {"colour", {b.colour.r, b.colour.g, b.colour.b}},
          {"rotation", b.rotation},
          {"caption", text(b.caption)},
          {"number", text(b.number)}}},
        {"skeletonScaleDivisor", r.skeletonScaleDivisor},
        {"animations", animations},
        {"slots", list(r.slots)},
        {"pictures", list(r.pictures)},
        {"sounds", list(r.sounds)},
    };
}

json findMe() {
    // An array, not an object keyed by folder, because the order of all() is part of what is
    // checked.
    json characters = json::array();
    for (const auto& c : ZuFindAlphabetCharacters::all()) characters.push_back(record(c.record));
    return characters;
}

} // namespace

int main(int argc, char** argv) {
    // Anything but exactly one argument leaves this empty, and an empty or unknown word ends in
    // the usage message.
    const std::string what = argc == 2 ? argv[1] : "";
    if (what == "--names") {
        // dump(1) puts each entry on its own line, indented by one space per level, which keeps a
        // stored copy easy to compare.
        std::cout << names().dump(1) << "\n";
    } else if (what == "--find-me") {
        std::cout << findMe().dump(1) << "\n";
    } else {
        // The message goes to the error stream, so a script reading standard output never takes it
        // for JSON, and the exit code 2 tells it that the call was wrong.
        std::fprintf(stderr, "usage: game_facts --names | --find-me\n");
        return 2;
    }
    return 0;
}
