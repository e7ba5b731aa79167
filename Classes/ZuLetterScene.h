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
#include "Classes/ZuCenterSwipe.h"
#include "Classes/ZuItemsScrollView.h"
#include "Classes/ZuLetterButtons.h"
#include "Classes/ZuLetterGlyphs.h"
#include "Classes/ZuLocale.h"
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

class ZuLetterScene : public engine::Layer {
public:
    // The buttons' tags (ZuLetterButtons lays the buttons out).
    static constexpr int HOME_TAG = ZuLetterButtons::HOME_TAG;
    static constexpr int SOUND_TAG = ZuLetterButtons::SOUND_TAG;
    static constexpr int PREVIOUS_TAG = ZuLetterButtons::PREVIOUS_TAG;
    static constexpr int NEXT_TAG = ZuLetterButtons::NEXT_TAG;
    static constexpr int TRACE_TAG = ZuLetterButtons::TRACE_TAG; // the pencil: tracing this letter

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
    void replaySounds();

    // What a swipe or a tap in the centre does.
    void follow(ZuCenterSwipe::Gesture gesture);

    void moveSelection(int index);
    // The picture's size and place in the picture area, by the shadow's height
    // (also when the shadow picture is missing).
    void placePicture(engine::Sprite& picture, float shadowHeight);
    void addCaption(int index);
    ZuCaptionParts captionParts(int index) const;
    // How wide a caption may be; 0 when no button box is known.
    float captionLimit() const;
    float slideshowDelay();

    // The record of item index of the letter, or null.
    engine::Ref<engine::Dictionary> itemAt(int index) const;
    int itemCount() const;
    const AlphabetLetter& letter() const;
    const std::string& letterUpper() const;
    const std::string& letterLower() const;
    engine::Ref<engine::Label> makeLetterLabel(float fontSize) const;
    // Null (logged by the engine) when the picture is missing.
    engine::Ref<engine::Sprite> makePicture(int index) const;
    // Where the strip's lower edge lies.
    float stripY() const;
    // The picture area's height: up to the strip on tablets, the window on phones.
    float pictureShadowHeight() const;
    static const Locale& locale();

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
    // The centre rectangle, the swipe threshold and the followed touch.
    ZuCenterSwipe swipe_;
    bool isLetterShown = true;

    bool slideshow_ = false;
    // Null when the pack's strokes cannot be used: the page has no pencil.
    engine::Ref<ZuTraceStrokes> traceStrokes_;
    // A damaged "SlideshowDelay" is reported once per page.
    bool delayLogged_ = false;
};
