/*
 * Supplies screen tests with what they compare: wording from the pack's localized files, and
 * events and boxes from the program's JSON. hostCalls narrows down what eventsOf has picked, and
 * both return copies that outlive the trace. A missing text is reported as a failure, yet the test
 * goes on with an empty string.
 */
#include "AppTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

std::filesystem::path packRoot() { return LETTROVA_ASSETS; }

std::string localizedText(const std::string& code, const std::string& key, const std::filesystem::path& pack) {
    std::ifstream in(pack / "assets_common" / "localized" / ("localized_" + code));
    // Lines read "key" = "value";
    const std::string start = "\"" + key + "\"";
    std::string found;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(start, 0) != 0) continue;
        // The opening quote is sought after the equals sign and the closing one from the line's
        // end, so quotes inside the value survive.
        const auto open = line.find('"', line.find('=', start.size()));
        const auto close = line.rfind('"');
        if (open != std::string::npos && close > open) found = line.substr(open + 1, close - open - 1);
    }
    if (found.empty()) ADD_FAILURE() << "no text for " << key << " in " << code;
    return found;
}

std::vector<nlohmann::json> eventsOf(const nlohmann::json& trace, const std::string& kind) {
    std::vector<nlohmann::json> events;
    for (const auto& e : trace) {
        if (e.value("kind", "") == kind) events.push_back(e);
    }
    return events;
}

std::vector<nlohmann::json> hostCalls(const nlohmann::json& trace, const std::string& call) {
    std::vector<nlohmann::json> calls;
    for (const auto& e : eventsOf(trace, "host")) {
        if (e.value("call", "") == call) calls.push_back(e);
    }
    return calls;
}

Box boxOf(const nlohmann::json& node) {
    const auto& b = node.at("box");
    return {b[0].get<double>(), b[1].get<double>(), b[2].get<double>(), b[3].get<double>()};
}
