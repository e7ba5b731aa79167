#pragma once
// Small pieces the screen tests share: the pack's own texts, and the boxes
// of dumped nodes.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

// The assets root of the pack the build made.
std::filesystem::path packRoot();

// The pack's text of a key for a language code ("en", "fr" ...); pack is the
// assets root. A later line of the same key wins, as in the game. A missing
// text fails the test.
std::string localizedText(const std::string& code, const std::string& key,
                          const std::filesystem::path& pack = packRoot());

// A dumped node's box in the window (points, lower-left origin).
struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    double right() const { return x + w; }
    double top() const { return y + h; }
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
    bool overlaps(const Box& o) const { return x < o.right() && o.x < right() && y < o.top() && o.y < top(); }
    // Inside o, give or take eps points on each edge.
    bool inside(const Box& o, double eps = 0.01) const {
        return x >= o.x - eps && right() <= o.right() + eps && y >= o.y - eps && top() <= o.top() + eps;
    }
};

Box boxOf(const nlohmann::json& node);

// The events of a trace of one kind ("scene", "host", "open" ...), in order.
std::vector<nlohmann::json> eventsOf(const nlohmann::json& trace, const std::string& kind);
// The host events of one call ("open_url", "on_rate_me_pressed" ...).
std::vector<nlohmann::json> hostCalls(const nlohmann::json& trace, const std::string& call);
