// Our runtime against the official one: each case of fixtures/rigs/cases.txt
// is posed by the pose report and held to the official runtime's report of
// the same skeleton, kept beside it: every sample's bones and vertices within
// a hundredth of a skeleton unit, the same attachments, kinds, sequence
// frames, colours and draw order, and the same events on the same frames.
#include "SkeletonTestSupport.h"

#include "PoseReport.h"
#include "engine/skeleton/SkeletonDataCache.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>

namespace {

using namespace skeletontest;
using nlohmann::json;

// Also bounds the last two numbers of a bone's six, not only the vertices.
constexpr double kVertexTolerance = 0.01;
constexpr double kMatrixTolerance = 0.001;
// Shared by the colours and by the time and float of an event.
constexpr double kColorTolerance = 0.002;

// Both paths are relative to fixtures(): the folder holds the skeleton and its atlas, poses names
// the official report.
struct PoseCase {
    std::string folder, poses;
    posereport::Options options;
    std::string name; // for the test's name
};

// GoogleTest finds this by argument-dependent lookup and prints the report's path as the
// parameter.
void PrintTo(const PoseCase& c, std::ostream* out) { *out << c.poses; }

// Runs while GoogleTest registers the tests, before any SetUp. A file that doesn't open gives an
// empty list, as the first getline fails.
std::vector<PoseCase> readCases() {
    std::vector<PoseCase> out;
    std::ifstream file(fixtures() + "/rigs/cases.txt");
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        PoseCase c;
        words >> c.folder >> c.poses;
        // Options come in pairs: an unknown one is dropped together with its value, and a last
        // option without a value ends the loop.
        for (std::string option, value; words >> option >> value;) {
            if (option == "--skin") c.options.skin = value;
            if (option == "--scale") c.options.scale = std::stof(value);
            // Splits at the first colon: "walk:run" gives "walk" and "run". Without a colon both
            // halves are the whole value, since npos + 1 wraps to 0.
            if (option == "--mix") c.options.mix = std::make_pair(value.substr(0, value.find(':')), value.substr(value.find(':') + 1));
        }
        // Test names may hold only letters, digits and underscores and must be unique:
        // "rigs/a-b.json" becomes "rigs_a_b", so two reports must not differ in punctuation alone.
        c.name = c.poses.substr(0, c.poses.rfind('.'));
        for (char& ch : c.name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        out.push_back(std::move(c));
    }
    return out;
}

class OraclePoses : public SkeletonTest, public ::testing::WithParamInterface<PoseCase> {
protected:
    // The worst gap found so far, for the failure's message.
    double worst = 0;
    std::string worstAt;

    // Notes the gap before judging it, so the widest one is known even when every check passes.
    void near(double ours, double theirs, double tolerance, const std::string& where) {
        const double gap = std::fabs(ours - theirs);
        if (gap > worst) worst = gap, worstAt = where;
        EXPECT_LE(gap, tolerance) << where << ": ours " << ours << ", official " << theirs;
    }
    // Walks the official sample, so a bone or slot found only in ours goes unreported here. A
    // failed ASSERT leaves this method only; the caller goes on to the next sample.
    void compareSample(const json& ours, const json& theirs) {
        const std::string id = theirs["id"];
        EXPECT_EQ(ours["drawOrder"], theirs["drawOrder"]) << id;
        for (const auto& [bone, v] : theirs["bones"].items()) {
            const json& u = ours["bones"][bone];
            for (int i = 0; i < 6; ++i) {
                // The first four numbers are held to 0.001, the last two to 0.01.
                near(u[i], v[i], i < 4 ? kMatrixTolerance : kVertexTolerance, id + " bone " + bone);
            }
        }
        for (const auto& [slot, v] : theirs["slots"].items()) {
            const json& u = ours["slots"][slot];
            const std::string where = id + " slot " + slot;
            EXPECT_EQ(u["att"], v["att"]) << where;
            EXPECT_EQ(u["kind"], v["kind"]) << where;
            // The default makes a field absent on both sides equal, and one absent on a single
            // side differ from any real frame.
            EXPECT_EQ(u.value("sequence", -2), v.value("sequence", -2)) << where;
            EXPECT_EQ(u.value("inactive", false), v.value("inactive", false)) << where;
            for (const char* colour : {"color", "dark"}) {
                if (!v.contains(colour)) continue;
                ASSERT_TRUE(u.contains(colour)) << where << " " << colour;
                for (std::size_t i = 0; i < v[colour].size(); ++i) near(u[colour][i], v[colour][i], kColorTolerance, where);
            }
            if (!v.contains("verts")) continue;
            ASSERT_EQ(u["verts"].size(), v["verts"].size()) << where;
            for (std::size_t i = 0; i < v["verts"].size(); ++i) near(u["verts"][i], v["verts"][i], kVertexTolerance, where);
        }
    }
};

TEST_P(OraclePoses, PosesAndEventsAsTheOfficialRuntimeGivesThem) {
    const PoseCase& c = GetParam();
    FileUtils::get().setContentRoot("/");
    const std::string folder = std::filesystem::weakly_canonical(fixtures() + "/" + c.folder).string();
    Ref<SkeletonData> data =
        SkeletonDataCache::load(folder + "/skeleton.json", folder + "/skeleton.atlas", c.options.scale);
    ASSERT_TRUE(data) << allLines();
    std::ifstream file(fixtures() + "/" + c.poses);
    // Checked before parsing, because json::parse throws on a stream with nothing to read.
    ASSERT_TRUE(file) << c.poses;
    const json theirs = json::parse(file);
    std::string error;
    const auto ours = posereport::report(data, c.options, error);
    ASSERT_TRUE(ours) << error;

    // Points into the report held by "ours", which must stay unchanged while the map is used.
    std::map<std::string, const json*> samples;
    for (const json& s : (*ours)["samples"]) samples[s["id"]] = &s;
    for (const json& s : theirs["samples"]) {
        const auto it = samples.find(s["id"]);
        ASSERT_NE(it, samples.end()) << "no sample " << s["id"];
        compareSample(*it->second, s);
    }
    // Each official id was found above, so equal counts mean ours has no extra sample.
    EXPECT_EQ(samples.size(), theirs["samples"].size());
    // Fatal, because the loop indexes both lists with the same i.
    ASSERT_EQ((*ours)["events"].size(), theirs["events"].size());
    for (std::size_t i = 0; i < theirs["events"].size(); ++i) {
        const json& u = (*ours)["events"][i];
        const json& v = theirs["events"][i];
        for (const char* field : {"run", "frame", "anim", "name", "int", "string"}) {
            // A field missing on both sides compares null with null and passes.
            EXPECT_EQ(u.value(field, json()), v.value(field, json())) << "event " << i << " " << field;
        }
        for (const char* field : {"time", "float"}) {
            if (v.contains(field)) near(u[field], v[field], kColorTolerance, "event " + std::to_string(i));
        }
    }
    std::printf("%s: widest gap %.5f (%s)\n", c.name.c_str(), worst, worstAt.c_str());
}

INSTANTIATE_TEST_SUITE_P(Rigs, OraclePoses, ::testing::ValuesIn(readCases()),
                         [](const ::testing::TestParamInfo<PoseCase>& param) { return param.param.name; });

} // namespace
