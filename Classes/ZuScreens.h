#pragma once
// The screens others go back to, declared here so that going back never
// includes a screen higher up: each is defined in its own screen's source
// (goHome in ZuMenuScene.cpp and so on). Each replaces the running scene.
class ZuScreens {
public:
    // The main menu: every home button but the letter page's and the trace screen's.
    static void goHome();
    // The alphabet grid: the letter page's home button.
    static void goToAlphabetGrid();
    // The page of a letter of the current alphabet: the trace screen's home button.
    static void goToLetterPage(int letterIndex);
};
