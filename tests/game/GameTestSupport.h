#pragma once
// A fresh content root in a temporary folder, an in-memory settings store,
// the trace on, and every game singleton released after each test.
#include "Classes/EMSoundManager.h"
#include "Classes/ZuAlphabetItems.h"
#include "Classes/ZuAlphabets.h"
#include "Classes/ZuLocale.h"
#include "Classes/ZuUserData.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/services/FileUtils.h"
#include "engine/services/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "lettrova-game-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        engine::setLogToStderr(false);
        engine::FileUtils::get().setContentRoot(root.string());
        engine::Trace::get().setEnabled(true);
        engine::Trace::get().take();
    }

    void TearDown() override {
        EMSoundManager::releaseInstance();
        ZuAlphabetItems::releaseInstance();
        ZuAlphabets::releaseInstance();
        ZuUserData::releaseInstance();
        ZuLocale::releaseInstance();
        engine::SettingsStore::releaseInstance();
        engine::FileUtils::releaseInstance();
        engine::Trace::get().take();
        engine::Trace::get().setEnabled(false);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // Writes bytes exactly as given to a file below the content root.
    void writeFile(const std::string& name, const std::string& bytes) const {
        const auto path = root / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    // Trace events of one kind recorded since the last call of any of these.
    std::vector<nlohmann::json> takeEvents(const std::string& kind) {
        std::vector<nlohmann::json> events;
        for (auto& event : engine::Trace::get().take()) {
            if (event.value("kind", "") == kind) events.push_back(event);
        }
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

    static bool containsLine(const std::vector<std::string>& lines, const std::string& wanted) {
        for (const auto& line : lines) {
            if (line == wanted) return true;
        }
        return false;
    }

    std::filesystem::path root;
};
