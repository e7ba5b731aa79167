#pragma once
// One card of the memory game: a back face and a front face (a letter on a
// white panel, or a picture) that turn into each other by squashing one face
// sideways and stretching the other. The card knows its partner and tells
// its listeners when a flip has ended. A new card starts turning face up.
//
// The faces are children of the card and sit centred on its origin; the
// partner is only borrowed (both cards live in the same scene). A picture
// that cannot be loaded leaves its face empty (logged); the card still turns.
#include "Classes/GSEventDispatcher.h"
#include "Classes/ZuAlphabets.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <string>

class ZuCard : public engine::Node, public GSEventDispatcher {
public:
    enum ContentType : int { Text = 0, Image = 1 };
    // Only a Closed card takes a player's touch. A matched card is Paired.
    enum State : int { Opened = 0, Opening = 1, Closed = 2, Closing = 3, Paired = 4 };

    static const char* const EVENT_OPENED; // "ZuCard_opened", when an opening flip ends
    static const char* const EVENT_CLOSED; // "ZuCard_closed", when a closing flip ends
    // How long a wrongly opened card stays face up before it turns back.
    static constexpr float TIME_VISIBLE_ON_OPEN = 2.0f;

    static engine::Ref<ZuCard> create(ContentType type, engine::Size size, const std::string& content,
                                      const std::string& sound, bool smallText);

    using engine::Node::init;
    // Builds both faces and starts opening; never fails.
    virtual bool init(ContentType type, engine::Size size, const std::string& content, const std::string& sound,
                      bool smallText);
    std::string typeName() const override { return "ZuCard"; }
    // Adds "state", "content", "sound", "pair" (the partner's tag, -1 without
    // one) and "letter" (the lower-case form of the letter its pair is of).
    void describe(nlohmann::json& out) const override;

    // The state changes at once; the completion sets it again when the flip ends.
    void open();
    // The front stays for delay seconds, then the card turns face down.
    void close(float delay);
    // Stops the card's own actions (a flight); the faces finish their flip.
    void pairFound();
    void setPair(ZuCard* partner) { pair = partner; }
    ZuCard* getPair() const { return pair; }
    State getState() const { return state; }
    const std::string& getContent() const { return content; }
    const std::string& getSound() const { return sound; }
    // The letter the card's pair is of, whatever the card shows.
    void setLetter(const AlphabetLetter& shown) { letter = shown; }
    const AlphabetLetter& getLetter() const { return letter; }

    // Only with the "match_hint" setting on: stops every sound, then plays the card's.
    void playSound();
    // The tap, whatever the settings.
    void playOpeningSound();

private:
    void addBack(engine::Size size);
    void addFront(ContentType type, engine::Size size, bool smallText);
    void addTextPanel(engine::Size size, bool smallText);
    void addPicture(engine::Size size);
    void onOpenComplete();
    void onCloseComplete();

    float frontScaleX = 1.0f;
    float backScaleX = 1.0f;
    State state = Opening;
    ZuCard* pair = nullptr;
    engine::Ref<engine::Node> front;
    engine::Ref<engine::Sprite> back;
    std::string sound;
    std::string content;
    AlphabetLetter letter;
};
