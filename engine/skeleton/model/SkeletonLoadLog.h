#pragma once
// The log of one skeleton or atlas file while it loads. Every problem is one
// line under the module "skeleton", naming the file and what is done instead;
// a damaged file could name thousands, so after the first few only a count
// is kept and given by finish(). Notes about features that are skipped come
// once per file however often they appear.
#include "engine/base/Log.h"

#include <set>
#include <string>

namespace engine {

class SkeletonLoadLog {
public:
    explicit SkeletonLoadLog(std::string fileName) : file_(std::move(fileName)) {}

    void problem(const char* format, ...) ENGINE_PRINTF(2, 3);
    // Logs the first time topic comes up in this file.
    void noteOnce(const std::string& topic, const char* format, ...) ENGINE_PRINTF(3, 4);
    // Logs how many problems went unlogged, if any.
    void finish();

    const std::string& file() const { return file_; }
    int problemCount() const { return problems_; }

private:
    static constexpr int kMaxLoggedProblems = 12;
    std::string file_;
    int problems_ = 0;
    std::set<std::string> noted_;
};

} // namespace engine
