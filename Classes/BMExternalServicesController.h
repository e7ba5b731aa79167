#pragma once
// The actions that leave the game: sharing, rating, the two mails, the
// maker's web, Twitter, Google+ and new-game pages, and quitting. Each runs at
// once through the platform facade and reports nothing back. Links and the
// developer's address are build settings; the store link is the one the
// facade kept at start-up.
class BMExternalServicesController {
public:
    static BMExternalServicesController* Inst();

    void CallButShareCommon(); // no effect on this platform
    void CallButFacebook();
    void CallButTwitter();
    void CallButGPlus();
    void CallButWebsite();
    void CallButNewGame();
    // Records "on_rate_me_pressed"; the rating prompt's "isRated" stays as it is.
    void CallButRateMe();
    void CallButMail();    // a recommendation to a friend
    void CallButSuggest(); // feedback to the developer
    // Ends the director; the program stops after the current frame.
    void ExitFromApp();

    virtual ~BMExternalServicesController() = default;

private:
    BMExternalServicesController() = default;
};
