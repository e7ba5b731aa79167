// skeleton_pose: poses a skeleton the way the official runtime's pose
// printer does and prints the same JSON (see README.md), to compare the two
// with its comparison script, or to keep what a rig should look like.
#include "PoseReport.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/skeleton/model/SkeletonData.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: skeleton_pose SKELETON.json ATLAS [--out FILE.json] [--skin NAME] [--mix A:B] [--scale S]\n";

// The two input paths are absolute once parsed; an empty out means standard output.
struct Options {
    std::string skeleton, atlas, out;
    posereport::Options report;
};

// Files and options may come in any order, and a repeated option replaces the earlier value. On
// failure the reason or the usage text is already on stderr, so the caller only has to exit.
bool parse(int argc, char** argv, Options& o) {
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--", 0) != 0) {
            files.push_back(arg);
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "skeleton_pose: %s needs a value\n%s", arg.c_str(), kUsage);
            return false;
        }
        // Takes the next argument whatever it looks like, even one that starts with two dashes.
        const std::string value = argv[++i];
        if (arg == "--out") {
            o.out = value;
        } else if (arg == "--skin") {
            o.report.skin = value;
        } else if (arg == "--mix") {
            // Splits at the first colon: "walk:run:fast" mixes from "walk" to "run:fast". An empty
            // name on either side is refused.
            const auto colon = value.find(':');
            if (colon == std::string::npos || colon == 0 || colon + 1 == value.size()) {
                std::fprintf(stderr, "skeleton_pose: --mix wants FROM:TO, not '%s'\n", value.c_str());
                return false;
            }
            o.report.mix = std::make_pair(value.substr(0, colon), value.substr(colon + 1));
        } else if (arg == "--scale") {
            char* end = nullptr;
            o.report.scale = std::strtof(value.c_str(), &end);
            // Refuses text with no number, trailing characters as in "2x", and zero or negative
            // values. strtof also accepts "inf" and "nan", hence the finite test.
            if (end == value.c_str() || *end != '\0' || !std::isfinite(o.report.scale) || o.report.scale <= 0) {
                std::fprintf(stderr, "skeleton_pose: bad value '%s' for --scale\n", value.c_str());
                return false;
            }
        } else {
            std::fprintf(stderr, "skeleton_pose: unknown option '%s'\n%s", arg.c_str(), kUsage);
            return false;
        }
    }
    if (files.size() != 2) {
        std::fprintf(stderr, "%s", kUsage);
        return false;
    }
    // Made absolute because the content root is later set to "/", so a path relative to the
    // working directory would no longer be found.
    o.skeleton = std::filesystem::absolute(files[0]).lexically_normal().string();
    o.atlas = std::filesystem::absolute(files[1]).lexically_normal().string();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return 2;
    // Lets the tool run without a display; the final 0 keeps a driver already set in the
    // environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "skeleton_pose: SDL: %s\n", SDL_GetError());
        return 1;
    }
    engine::FileUtils::get().setContentRoot("/");
    int status = 0;
    {
        // A failed load gives null data, which skips the report and leaves error empty, so the
        // message below depends on data.
        engine::Ref<engine::SkeletonData> data = engine::SkeletonDataCache::load(o.skeleton, o.atlas, o.report.scale);
        std::string error;
        const auto report = data ? posereport::report(data, o.report, error) : std::nullopt;
        if (!report) {
            std::fprintf(stderr, "skeleton_pose: %s\n", data ? error.c_str() : "the files cannot be used (see the log above)");
            status = 1;
        } else if (o.out.empty()) {
            std::printf("%s\n", report->dump().c_str());
        } else {
            std::ofstream file(o.out, std::ios::binary);
            file << report->dump() << "\n";
            if (!file) {
                std::fprintf(stderr, "skeleton_pose: cannot write %s\n", o.out.c_str());
                status = 1;
            }
        }
        // The skeleton lets go of its data before the texture cache is released, and both happen
        // before SDL shuts down.
        data.reset();
        engine::TextureCache::releaseInstance();
    }
    SDL_Quit();
    // 0 means the report was written and 1 that loading, reporting or writing failed; bad
    // arguments have already returned 2.
    return status;
}
