#pragma once
// A host that records every call with its arguments and answers as told; any
// method named in `missing` behaves as absent. The facade owns the host, the
// test keeps the shared record.
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "platform_services/Host.h"
#include "platform_services/game_services.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct HostCall {
    std::string method;
    std::vector<std::string> args;
    bool operator==(const HostCall&) const = default;
};

// Lets GoogleTest print a call readably when a comparison fails.
inline std::ostream& operator<<(std::ostream& out, const HostCall& call) {
    out << call.method << "(";
    for (std::size_t i = 0; i < call.args.size(); ++i) out << (i ? ", " : "") << '"' << call.args[i] << '"';
    return out << ")";
}

struct HostRecord {
    std::vector<HostCall> calls;
    std::set<std::string> missing;
    // Handed back unchanged, so tests can also try values other than 0 and 1.
    int tablet = 1;
    std::deque<std::string> models; // answers of getDeviceModel, the last one repeats
    int answerInsideDialog = -1; // >= 0: the host answers from inside showDialogYesNo

    std::vector<HostCall> take() { return std::exchange(calls, {}); }
};

class FakeHost : public game_services::Host {
public:
    explicit FakeHost(std::shared_ptr<HostRecord> record) : r_(std::move(record)) {}

    std::optional<int> isTablet() override {
        if (!has("isTablet", {})) return std::nullopt;
        return r_->tablet;
    }
    bool openUrl(const std::string& url) override { return has("openUrl", {url}); }
    bool logEvent(const std::string& name) override { return has("logEvent", {name}); }
    bool rateMe() override { return has("rateMe", {}); }
    bool sendEmail(const std::string& to, const std::vector<std::string>& extra, const std::string& subject,
                   const std::string& body, const std::string& attachment) override {
        // Joins the addresses into one argument: "a" and "b" are recorded as "a|b", no addresses
        // as an empty string.
        std::string joined;
        for (const auto& address : extra) joined += (joined.empty() ? "" : "|") + address;
        return has("sendEmail", {to, joined, subject, body, attachment});
    }
    bool openGooglePlusPage(const std::string& link) override { return has("openGooglePlusPage", {link}); }
    bool showDialogYesNo(const std::string& message, const std::string& title, const std::string& no,
                         const std::string& yes, const std::string& cancel) override {
        if (!has("showDialogYesNo", {message, title, no, yes, cancel})) return false;
        // Calls back into the facade while its open call is still on the stack; the call itself is
        // already recorded.
        if (r_->answerInsideDialog >= 0) game_services::set_yes_no_dialog_result(r_->answerInsideDialog);
        return true;
    }
    bool facebookPostWall(const std::string& text, const std::string& link, const std::string& title,
                          const std::string& caption, const std::string& description,
                          const std::string& picture) override {
        return has("facebookPostWall", {text, link, title, caption, description, picture});
    }
    std::optional<std::string> getDeviceModel() override {
        if (!has("getDeviceModel", {})) return std::nullopt;
        // An empty model means the method exists but knows no answer yet, unlike nullopt for a
        // missing method.
        if (r_->models.empty()) return std::string();
        std::string model = r_->models.front();
        // The last entry stays in the queue, so "", "A" answers "", "A", "A" and so on.
        if (r_->models.size() > 1) r_->models.pop_front();
        return model;
    }

private:
    // Records the call only when the host has the method.
    bool has(const std::string& method, std::vector<std::string> args) {
        if (r_->missing.count(method)) return false;
        r_->calls.push_back({method, std::move(args)});
        return true;
    }
    // Shared with the test, so the record can still be read after the facade has dropped this
    // host.
    std::shared_ptr<HostRecord> r_;
};

// Remembers every answer it hears.
struct RecordingObserver : game_services::ui_dialog_observer {
    std::vector<std::pair<unsigned, int>> answers;
    void ui_on_yes_no_dialog(unsigned id, int answer) override { answers.emplace_back(id, answer); }
};

// The fake installed, the trace on and empty.
class FacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        engine::Trace::get().setEnabled(true);
        // The trace is shared by the whole process; this throws away what earlier tests left.
        engine::Trace::get().take();
        record = std::make_shared<HostRecord>();
        game_services::set_host(std::make_unique<FakeHost>(record));
    }
    void TearDown() override {
        // The host goes first, while the fixture members its callbacks may use still exist.
        game_services::set_host(nullptr);
        engine::Trace::get().take();
        engine::Trace::get().setEnabled(false);
    }

    // Trace events of one kind since the last call.
    std::vector<nlohmann::json> takeEvents(const std::string& kind) {
        std::vector<nlohmann::json> events;
        // Takes everything, so events of other kinds are lost. A test that needs two kinds in
        // their common order must read the trace itself.
        for (auto& event : engine::Trace::get().take()) {
            if (event.value("kind", "") == kind) events.push_back(event);
        }
        return events;
    }

    std::shared_ptr<HostRecord> record;
};
