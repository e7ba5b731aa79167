#pragma once
// A fresh temporary folder per test, log lines captured from the trace (and
// kept off stderr), and every service released afterwards.
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/SettingsStore.h"
#include "tests/WithoutRootOverride.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "lettrova-services-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        tmp = pattern;
        engine::setLogToStderr(false);
        engine::Trace::get().setEnabled(true);
        engine::Trace::get().take();
    }

    void TearDown() override {
        engine::AudioEngine::end();
        engine::SettingsStore::releaseInstance();
        engine::FileUtils::releaseInstance();
        engine::Trace::get().take();
        engine::Trace::get().setEnabled(false);
        std::error_code ignored;
        std::filesystem::remove_all(tmp, ignored);
    }

    // Writes bytes exactly as given, making the folders on the way.
    static void writeFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    static std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Trace events of one kind since the last call for that kind, without
    // their time; events of other kinds wait for their own call.
    std::vector<nlohmann::json> takeEvents(const std::string& kind) {
        for (auto& event : engine::Trace::get().take()) pending_.push_back(std::move(event));
        std::vector<nlohmann::json> events;
        std::vector<nlohmann::json> others;
        for (auto& event : pending_) {
            if (event.value("kind", "") != kind) {
                others.push_back(std::move(event));
                continue;
            }
            event.erase("t");
            event.erase("kind");
            events.push_back(std::move(event));
        }
        pending_ = std::move(others);
        return events;
    }

    // Each line as "module: message".
    std::vector<std::string> takeLogLines() {
        std::vector<std::string> lines;
        for (const auto& event : takeEvents("log")) {
            lines.push_back(event.value("module", "") + ": " + event.value("message", ""));
        }
        return lines;
    }

    static size_t countContaining(const std::vector<std::string>& lines, const std::string& part) {
        size_t n = 0;
        for (const auto& line : lines) n += line.find(part) != std::string::npos;
        return n;
    }

    std::filesystem::path tmp;

private:
    std::vector<nlohmann::json> pending_;
};
