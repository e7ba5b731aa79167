/*
 * Tests the desktop host: first the text helpers that build mail links and flatten HTML, then the
 * host driven through the game_services functions. The fixture swaps the FakeHost of its base for
 * a DesktopHost whose opener and dialog callbacks append to vectors in the fixture. A test calls
 * install(), then facade functions, and compares those vectors, the trace or an observer's
 * answers. The last test passes no callbacks, so a real child process runs.
 */
#include "FakeHost.h"

#include "platform_services/BuildSettings.h"
#include "platform_services/DesktopHost.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using game_services::DesktopHost;
using game_services::DesktopHostOptions;
using game_services::DialogTexts;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(MailtoLink, PercentEncodesAllButUnreservedCharacters) {
    // Encoding goes byte by byte with upper-case hex, so the two UTF-8 bytes C3 A9 become %C3%A9.
    // The NUL case gives its length, 5, because a plain literal would end at the NUL.
    const std::pair<std::string, std::string> cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"a&b=c?d#e", "a%26b%3Dc%3Fd%23e"},
        {"100%+1", "100%25%2B1"},
        {"x@y.example", "x%40y.example"},
        {"/:,;'\"", "%2F%3A%2C%3B%27%22"},
        {"line\r\nnext", "line%0D%0Anext"},
        {"<br/>", "%3Cbr%2F%3E"},
        {std::string("nul\0x", 5), "nul%00x"},
        {"", ""},
    };
    for (const auto& [text, encoded] : cases) EXPECT_EQ(game_services::percent_encode(text), encoded) << text;
}

// An empty field drops out together with its key, and so does an empty cc entry. The first field
// present follows "?", later ones "&". A comma inside an address becomes %2C, so a bare comma only
// separates addresses, and "&cc=" inside a body stays body text as %26cc%3D.
TEST(MailtoLink, HoldsEveryGivenFieldEncoded) {
    struct Case {
        std::string to;
        std::vector<std::string> cc;
        std::string subject, body, link;
    };
    const Case cases[] = {
        {"dev@orlembo.example", {}, "Suggestion/ Feedback", "",
         "mailto:dev%40orlembo.example?subject=Suggestion%2F%20Feedback"},
        {"", {"a@x.example", "b@x.example"}, "Hi & bye", "<b>1</b>",
         "mailto:?cc=a%40x.example,b%40x.example&subject=Hi%20%26%20bye&body=%3Cb%3E1%3C%2Fb%3E"},
        {"", {"", "a,b@x.example"}, "", "", "mailto:?cc=a%2Cb%40x.example"},
        {"t@x.example", {}, "", "body only?&cc=evil@x.example", "mailto:t%40x.example?body=body%20only%3F%26cc%3Devil%40x.example"},
        {"", {}, "", "", "mailto:"},
    };
    for (const auto& c : cases) EXPECT_EQ(game_services::mailto_link(c.to, c.cc, c.subject, c.body), c.link);
}

// A br or a closing p ends the line, and spaces after a br vanish: "c<br/><br/> d" gives "c", an
// empty line, "d". Unknown or malformed entities stay as written, and "<" before a space is no
// tag. A link's address follows its text in parentheses unless both are the same.
TEST(MailBody, HtmlBecomesReadableTextWithItsLinksKept) {
    const std::pair<std::string, std::string> cases[] = {
        {"Hi,<br/>there", "Hi,\nthere"},
        {"a<br>b<BR />c<br/><br/> d", "a\nb\nc\n\nd"},
        {"<strong>bold</strong> and <b>more</b>", "bold and more"},
        {"<p>one</p><p>two</p>", "one\ntwo\n"},
        {"5 &lt; 6 &amp;&amp; 7 &gt; 2 &quot;q&quot; &apos;s&apos; &#233;t&#xE9;", "5 < 6 && 7 > 2 \"q\" 's' \xC3\xA9t\xC3\xA9"},
        {"AT&T &unknown; &#xZZ; & alone", "AT&T &unknown; &#xZZ; & alone"},
        {"<a href=\"https://x.example/?a=1&amp;b=2\">Get it</a>", "Get it (https://x.example/?a=1&b=2)"},
        {"<a href='https://x.example/'>https://x.example/</a>", "https://x.example/"},
        {"<a class=x href=https://x.example/>go</a>", "go (https://x.example/)"},
        {"<a name=top>no link</a>", "no link"},
        {"spaces   \n\t collapse", "spaces collapse"},
        {"1 < 2 but no tag", "1 < 2 but no tag"},
        {"", ""},
    };
    for (const auto& [html, text] : cases) EXPECT_EQ(game_services::html_to_plain_text(html), text) << html;
}

namespace {

// The desktop host with its opener and dialog replaced by recorders.
class DesktopHostTest : public FacadeTest {
protected:
    // The callbacks capture this, so the host must go before the fixture does; the base TearDown
    // sees to that by setting a null host.
    void install(bool headless, bool tablet = true, std::string model = "") {
        auto host = std::make_unique<DesktopHost>(
            DesktopHostOptions{tablet, std::move(model), headless},
            [this](const std::string& link) -> std::optional<pid_t> {
                opened.push_back(link);
                return std::nullopt; // no child to reap
            },
            [this](const DialogTexts& texts) {
                shown.push_back(texts);
                return dialogAnswer;
            });
        game_services::set_host(std::move(host));
        game_services::init({"https://store.example/lettrova"});
    }

    // The "open" trace events: link and whether it was launched.
    std::vector<std::pair<std::string, bool>> takeOpens() {
        // takeEvents empties the whole trace, so events of other kinds recorded until now are gone
        // after this call.
        std::vector<std::pair<std::string, bool>> opens;
        for (const auto& event : takeEvents("open")) opens.emplace_back(event["link"], event["launched"]);
        return opens;
    }

    std::vector<std::string> opened;
    std::vector<DialogTexts> shown;
    // Read at the moment the dialog callback runs, so a test has to set it before it opens a
    // dialog.
    int dialogAnswer = 0;
};

void everyOpeningCall() {
    game_services::open_url("https://www.orlembo.example/");
    game_services::on_rate_me_pressed();
    game_services::send_email({"dev@orlembo.example", "Feedback", "", {}, std::nullopt});
    game_services::open_google_plus_page("https://plus.example/+Orlembo");
}

// What the send_email call above turns into: its empty body leaves no body field.
const char* kMail = "mailto:dev%40orlembo.example?subject=Feedback";

} // namespace

// Headless mode never calls the opener, yet each link still leaves an "open" event, with launched
// false.
TEST_F(DesktopHostTest, HeadlessOpensNothingAndRecordsEveryLink) {
    install(true);
    everyOpeningCall();
    EXPECT_THAT(opened, IsEmpty());
    EXPECT_THAT(takeOpens(), ElementsAre(std::pair{std::string("https://www.orlembo.example/"), false},
                                         std::pair{std::string("https://store.example/lettrova"), false},
                                         std::pair{std::string(kMail), false},
                                         std::pair{std::string("https://plus.example/+Orlembo"), false}));
}

TEST_F(DesktopHostTest, WindowedOpensLinksRatingPageAndMail) {
    install(false);
    everyOpeningCall();
    EXPECT_THAT(opened, ElementsAre("https://www.orlembo.example/", "https://store.example/lettrova", kMail,
                                    "https://plus.example/+Orlembo"));
}

TEST_F(DesktopHostTest, AMailLinkCarriesTheBodyAsTextWhileTheTraceKeepsTheHtml) {
    install(false);
    const std::string html = "Hi,<br/>see <a href=\"https://x.example/\">this</a><br/> Thanks,<br/>";
    game_services::send_email({"", "Look", html, {"dev@orlembo.example"}, std::nullopt});
    ASSERT_EQ(opened.size(), 1u);
    // The only recipient is an extra one, so it lands in cc and the part before "?" is empty.
    EXPECT_EQ(opened[0], game_services::mailto_link("", {"dev@orlembo.example"}, "Look",
                                                    "Hi,\nsee this (https://x.example/)\nThanks,\n"));
    // The facade writes this event with the HTML it was given; the host turns it into plain text
    // only for the link.
    const auto calls = takeEvents("host");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].value("body", ""), html);
}

TEST_F(DesktopHostTest, RatingWithoutAStoreLinkOpensTheBuiltInOne) {
    install(false);
    // Replaces the link that install() set; an empty one makes the rating call fall back to the
    // build setting.
    game_services::init({""});
    game_services::on_rate_me_pressed();
    EXPECT_THAT(opened, ElementsAre(build_settings::store_link));
}

// The scheme decides, so paths, option-like words and other schemes are dropped. A control
// character, here a newline or DEL, also rules out an https link.
TEST_F(DesktopHostTest, OnlyWebAndMailLinksReachTheOpener) {
    install(false);
    for (const char* link : {"file:///etc/passwd", "/usr/bin/xterm", "--help", "", "javascript:alert(1)",
                             "app.desktop", "https://x.example/\nsecond", "https://x.example/\x7f"}) {
        game_services::open_url(link);
    }
    EXPECT_THAT(opened, IsEmpty());
    // The scheme is matched without regard to case.
    game_services::open_url("HTTPS://www.orlembo.example/");
    game_services::open_url("http://www.orlembo.example/");
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(DesktopHostTest, WindowAnswerArrivesAtTheNextPollNotInsideTheOpen) {
    install(false);
    dialogAnswer = 1;
    RecordingObserver observer;
    ASSERT_TRUE(game_services::open_yes_no_dialog(3, &observer, "Rate?", "Rating", "Later", "Sure", "Never"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "Rate?");
    EXPECT_EQ(shown[0].title, "Rating");
    EXPECT_EQ(shown[0].no, "Later");
    EXPECT_EQ(shown[0].yes, "Sure");
    EXPECT_EQ(shown[0].cancel, "Never");
    // The callback has already returned 1, but the observer must not be called while the open call
    // is still running, so the answer is held for the poll.
    EXPECT_THAT(observer.answers, IsEmpty());

    game_services::poll_host_events();
    EXPECT_THAT(observer.answers, ElementsAre(std::pair{3u, 1}));
    // A delivered answer is used up; a second poll must not repeat it.
    game_services::poll_host_events();
    EXPECT_EQ(observer.answers.size(), 1u);
}

TEST_F(DesktopHostTest, HeadlessDialogWaitsForTheScriptsAnswer) {
    install(true);
    RecordingObserver observer;
    ASSERT_TRUE(game_services::open_yes_no_dialog(1, &observer, "Rate?", "T", "N", "Y", "C"));
    // Without a window there is no answer to deliver, so polling leaves the dialog pending.
    game_services::poll_host_events();
    EXPECT_THAT(shown, IsEmpty());
    EXPECT_TRUE(game_services::is_yes_no_dialog_pending());
    game_services::set_yes_no_dialog_result(2); // `answer 2`
    EXPECT_THAT(observer.answers, ElementsAre(std::pair{1u, 2}));
}

TEST_F(DesktopHostTest, DeviceFactsComeFromTheOptions) {
    install(true, false, "GT-I9100");
    EXPECT_FALSE(game_services::is_tablet());
    EXPECT_TRUE(game_services::is_galaxy_s2());
    // Installing a host also drops the cached model; otherwise the earlier "GT-I9100" would still
    // count.
    install(true, true, "");
    EXPECT_TRUE(game_services::is_tablet());
    EXPECT_FALSE(game_services::is_galaxy_s2());
}

// The real opener: a stand-in xdg-open first on PATH writes what it was given.
TEST_F(DesktopHostTest, OpenerGetsTheLinkAsOneArgumentWithoutAShell) {
    namespace fs = std::filesystem;
    // mkdtemp overwrites the six X in place, so the string must be writable.
    std::string pattern = (fs::temp_directory_path() / "lettrova-opener-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path out = dir / "args";
    {
        // The inner block closes the stream, so the script is complete and no longer open for
        // writing when it is run.
        std::ofstream script(dir / "xdg-open");
        // Writes the argument count, then each argument on its own line. The move at the end makes
        // the result appear under its final name only once it is whole, which the waiting loop
        // relies on.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << (dir / "args.tmp").string() << "\"\nmv \""
               << (dir / "args.tmp").string() << "\" \"" << out.string() << "\"\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The old entries stay behind the new one, since the script itself needs to find mv.
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    game_services::set_host(std::make_unique<DesktopHost>(DesktopHostOptions{true, "", false}));
    // A shell would run the touch or split this at the spaces and semicolon; passed directly it
    // stays one argument.
    const std::string link = "https://x.example/?q=$(touch " + (dir / "pwned").string() + ");echo `id` 'a b'";
    game_services::open_url(link);

    // Waits at most 200 times 50 ms, 10 seconds; after that the text read is empty and the
    // comparison fails instead of hanging.
    for (int i = 0; i < 200 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    setenv("PATH", oldPath.c_str(), 1);
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1\n" + link + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    game_services::poll_host_events(); // reaps the child
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}
