#pragma once
// The letter page: one letter of the current alphabet as a big coloured
// glyph, then one by one the pictures of things whose names begin with it,
// each with a two-colour caption and a spoken sequence; on tablets a strip of
// thumbnails above. Swipes, centre taps and the previous and next buttons move
// through pictures and letters; the slideshow setting moves on by itself.
//
// The page owns its nodes through the node tree; the fields below are extra
// handles on some of them and are dropped when the page lets go of a node.
// Missing pictures are skipped (the page is laid out as if they were there);
// a letter without items shows its glyph and plays its fallback sound.
#include "Classes/ZuAlphabets.h"
#include "Classes/ZuCaptionText.h"
#include "Classes/ZuItemsScrollView.h"
#include "Classes/ZuStripHint.h"
#include "Classes/ZuTraceStrokes.h"

#include "engine/base/Value.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

namespace engine {
class Action;
class MenuItem;
class Touch;
} // namespace engine

// How the big letter enters and leaves.
enum class LetterAnimDir {
    FromLeft = 0,  // enters from the left, leaves to the right
    FromRight = 1, // enters from the right, leaves to the left
    InPlace = 2,   // appears in the centre, leaves upwards
};

class ZuLetterScene : public engine::Layer {
public:
    static constexpr int HOME_TAG = 0;
    static constexpr int SOUND_TAG = 1;
    static constexpr int PREVIOUS_TAG = 2;
    static constexpr int NEXT_TAG = 3;
    static constexpr int TRACE_TAG = 4; // the pencil: tracing this letter

    // A new scene holding a page for the letter at that index of the current
    // alphabet (an index out of range is logged and shows the first letter).
    static engine::Ref<engine::Scene> scene(int letterIndex);
    static engine::Ref<ZuLetterScene> create(int letterIndex);

    ZuLetterScene();
    ~ZuLetterScene() override;
    using engine::Layer::init;
    bool init(int letterIndex);
    std::string typeName() const override { return "ZuLetterScene"; }

    // --- letters and navigation
    void showNewLetter(int index, LetterAnimDir dir, bool resetItem);
    void showNextLetter();
    void showPrev();
    void showNext();
    void onCenterTap();
    void showBigLetter(LetterAnimDir dir);
    void hideBigLetter(LetterAnimDir dir);
    void updateSmallLetter();
    void onBtnPress(engine::MenuItem* sender);
    void GoBack();
    // Ends the sound sequence and the pending slideshow step, and every sound.
    void stopAll();

    // --- pictures
    void createItemsList();
    void onImagePress(engine::MenuItem* sender);
    void showItem(int index);
    void showImage(int index);
    void changeImage(int index);
    void hideImage();
    void addBorderInsideSprite(engine::Sprite* sprite, engine::Color3B colour, float thickness);
    // width receives the two labels' combined scaled width.
    void ShowItemCaption(const std::string& first, const std::string& rest, float fraction, float& width);
    void hideItemName();

    // --- sounds and slideshow
    void playLetterSound();
    void playLetterAsInSound();
    void playItemNameSound();
    void playItemSound();
    void playFullItemSound(bool withoutItemSound);
    void continueSlideShow(float delay);

    // --- input
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    // A cancelled touch (the app went to the background) is no tap.
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override;
    void onBackKey() override;

private:
    // Steps of init.
    void setUpState(int index);
    void addBackground();
    void setStripHeights();
    void addButtons();
    engine::Ref<engine::MenuItem> makeButton(const char* normal, const char* pressed, int tag);
    // Where a button stands: m x its scaled size in from the corner its tag names.
    engine::Vec2 buttonPosition(int tag, engine::Size scaled) const;
    // The box a button of this image and tag has, or would have, on this page;
    // empty when the picture is missing.
    engine::Rect buttonBox(const char* image, int tag) const;
    void replaySounds();

    engine::Touch* trackedAmong(const std::vector<engine::Touch*>& touches) const;
    void endTracking();

    void addSelectionFrame(float width);
    void moveSelection(int index);
    // The picture's size and place in the picture area, by the shadow's height
    // (also when the shadow picture is missing).
    void placePicture(engine::Sprite& picture, float shadowHeight);
    void addCaption(int index);
    ZuCaptionParts captionParts(int index) const;
    // How wide a caption may be; 0 when no button box is known.
    float captionLimit() const;
    float pauseBeforeName() const;
    float slideshowDelay();

    // The record of item index of the letter, or null.
    engine::Ref<engine::Dictionary> itemAt(int index) const;
    int itemCount() const;
    const AlphabetLetter& letter() const;
    const std::string& letterUpper() const;
    const std::string& letterLower() const;
    // The catalogue key with the content language's name for %s.
    std::string localKey(const char* pattern) const;
    engine::Ref<engine::Label> makeLetterLabel(float fontSize) const;
    // Null (logged by the engine) when the picture is missing.
    engine::Ref<engine::Sprite> makePicture(int index) const;
    // Where the strip's lower edge lies.
    float stripY() const;
    engine::Vec2 inWindow(engine::Vec2 fraction) const;

    int letterIndex = 0;
    int itemIndex = -1;
    bool isTablet = false;
    bool capitalize = true;
    engine::Size winSize;
    float itemGap = 0;
    float stripHeight = 0;
    float itemHeight = 0;
    engine::Ref<engine::Node> rootNode;
    engine::Ref<engine::Label> bigLetter;
    engine::Ref<engine::Label> smallLetter;
    engine::Ref<engine::Node> captionNode;
    engine::Ref<ZuItemsScrollView> itemsView;
    engine::Ref<ZuStripHint> stripHint; // beside itemsView, made and removed with it
    engine::Ref<engine::Node> itemsMenu;
    engine::Ref<engine::Node> selectionFrame;
    engine::Ref<engine::Array> items;
    engine::Ref<engine::Node> imageContainer;
    engine::Ref<engine::Sprite> itemImage;
    engine::Ref<engine::Sprite> imageShadow;
    engine::Ref<engine::Action> soundSequence;
    engine::Ref<engine::Action> slideshowStep;
    engine::Rect centerRect;
    float swipeThreshold = 0;
    bool isTracking = false;
    engine::Ref<engine::Touch> trackedTouch;
    float dragDistance = 0;
    bool isLetterShown = true;

    bool slideshow_ = false;
    // Null when the pack's strokes cannot be used: the page has no pencil.
    engine::Ref<ZuTraceStrokes> traceStrokes_;
    // A damaged "SlideshowDelay" is reported once per page.
    bool delayLogged_ = false;
};
