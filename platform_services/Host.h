#pragma once
// The host behind the game_services facade: one virtual per call the facade
// makes, named after the Java host method it stands for. Each returns whether
// the host has that method (queries: an empty optional), so the facade can do
// nothing for a missing method. The defaults are "missing": a host overrides
// what it has.
#include <optional>
#include <string>
#include <vector>

namespace game_services {

class Host {
public:
    virtual ~Host() = default;

    // --- HostActivity
    virtual std::optional<int> isTablet() { return std::nullopt; }
    virtual bool openUrl(const std::string& /*url*/) { return false; }
    virtual bool logEvent(const std::string& /*name*/) { return false; }
    virtual bool rateMe() { return false; }
    virtual bool sendEmail(const std::string& /*to*/, const std::vector<std::string>& /*extraRecipients*/,
                           const std::string& /*subject*/, const std::string& /*body*/,
                           const std::string& /*attachment*/) {
        return false;
    }
    virtual bool openGooglePlusPage(const std::string& /*link*/) { return false; }

    // --- HostHelper
    // True when the dialog is shown; its answer comes back later through
    // game_services::set_yes_no_dialog_result.
    virtual bool showDialogYesNo(const std::string& /*message*/, const std::string& /*title*/,
                                 const std::string& /*no*/, const std::string& /*yes*/,
                                 const std::string& /*cancel*/) {
        return false;
    }
    virtual bool facebookPostWall(const std::string& /*text*/, const std::string& /*link*/,
                                  const std::string& /*title*/, const std::string& /*caption*/,
                                  const std::string& /*description*/, const std::string& /*picture*/) {
        return false;
    }
    virtual std::optional<std::string> getDeviceModel() { return std::nullopt; }

    // Not a host method: game_services::poll_host_events calls it once per
    // frame on the game thread, for hosts that queue work (dialog answers).
    virtual void pollEvents() {}
};

} // namespace game_services
