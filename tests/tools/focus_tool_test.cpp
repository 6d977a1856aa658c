// SPDX-License-Identifier: GPL-3.0-or-later
// lumo-trace --focus: the focus readout of the examples against what examples/README.md says
// of them, and clear answers where there is no focus.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "foundation/glass_table.h"
#include "options.h"
#include "tool_support.h"

namespace {

const QString kExamples = QStringLiteral(LUMO_EXAMPLES_DIR);

ToolRun Focus(const QString& example, const QStringList& more = {}) {
    return RunTool(QStringList{kExamples + "/" + example + ".lum", "--rays",
                               kExamples + "/" + example + ".RAY", "--focus"} +
                   more);
}

struct ExampleCase {
    const char* name;
    const char* example;
    QStringList more;
    double focalLength;  // expected
    double along;        // expected: the focus behind the lens, or in front of the mirror
    double tolerance;    // relative
};

class FocusExampleTest : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(FocusExampleTest, AsTheExamplesSay) {
    const ExampleCase c = GetParam();
    const ToolRun r = Focus(c.example, c.more);
    ASSERT_EQ(r.code, 0) << r.Err();
    const QJsonObject json = r.Json();
    EXPECT_TRUE(json["parallel"].toBool());
    const QJsonArray colors = json["colors"].toArray();
    ASSERT_EQ(colors.size(), 1);
    const QJsonObject col = colors.at(0).toObject();
    EXPECT_EQ(col["status"].toString(), "found");
    EXPECT_EQ(col["free"].toInt(), 9);
    EXPECT_NEAR(col["focal_length"].toDouble(), c.focalLength, c.tolerance * c.focalLength);
    EXPECT_NEAR(col["paraxial"]["along"].toDouble(), c.along, c.tolerance * c.along);
    EXPECT_TRUE(col["paraxial"]["real"].toBool());
    EXPECT_LT(col["spherical_aberration"].toDouble(), 0);
    EXPECT_LT(col["marginal_aberration"].toDouble(), 0);
    EXPECT_EQ(col["crossings"].toArray().size(), 8);
    EXPECT_TRUE(json["chromatic"].isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Examples, FocusExampleTest,
    ::testing::Values(
        // The README gives the paraxial figures, f 260 and the focus 240 behind the lens (the
        // thick-lens formula: 260.42 and 239.58); the example's rays 25 apart at a radius of
        // 250 focus about 1.5 % nearer for spherical aberration.
        ExampleCase{"lens_focus", "lens_focus", {}, 260, 240, 0.02},
        ExampleCase{
            "lens_focus_narrow", "lens_focus", {"--step-y", "0.5"}, 260.416667, 239.583333, 1e-5},
        // A concave mirror of radius 400: the focus 200 in front of it, 0.3 % nearer for the
        // example's rays up to 120 from the axis.
        ExampleCase{"mirror_focus", "mirror_focus", {}, 200, 200, 0.01},
        ExampleCase{"mirror_focus_narrow", "mirror_focus", {"--step-y", "0.5"}, 200, 200, 1e-5}),
    [](const auto& info) { return std::string(info.param.name); });

struct NoFocusCase {
    const char* name;
    QStringList more;
    const char* status;
};

class NoFocusTest : public ::testing::TestWithParam<NoFocusCase> {};

TEST_P(NoFocusTest, StatusAndNulls) {
    const NoFocusCase c = GetParam();
    const ToolRun r = Focus("lens_focus", c.more);
    ASSERT_EQ(r.code, 0) << r.Err();
    EXPECT_FALSE(r.out.contains("nan"));
    EXPECT_FALSE(r.out.contains("inf"));
    const QJsonArray colors = r.Json()["colors"].toArray();
    ASSERT_EQ(colors.size(), 1);
    const QJsonObject col = colors.at(0).toObject();
    EXPECT_EQ(col["status"].toString(), c.status);
    for (const char* key : {"paraxial", "outer", "spherical_aberration", "marginal",
                            "marginal_aberration", "principal_plane", "focal_length"})
        EXPECT_TRUE(col[key].isNull()) << key;
}

INSTANTIATE_TEST_SUITE_P(Bundles, NoFocusTest,
                         ::testing::Values(NoFocusCase{"one_ray", {"--count", "0"}, "too_few_rays"},
                                           NoFocusCase{
                                               "beside_the_lens", {"--y", "0"}, "no_free_rays"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FocusToolTest, ChromaticOfTwoColours) {
    const ToolRun r = Focus("lens_focus", {"--colors", "1,7", "--step-y", "0.5"});
    ASSERT_EQ(r.code, 0) << r.Err();
    const QJsonObject ch = r.Json()["chromatic"].toObject();
    EXPECT_EQ(ch["from_color"].toInt(), 1);
    EXPECT_EQ(ch["to_color"].toInt(), 7);
    EXPECT_LT(ch["difference"].toDouble(), 0);  // violet nearer
    EXPECT_EQ(ch["positions"].toArray().size(), 2);
}

TEST(FocusToolTest, BesideAPictureOnStandardOutput) {
    QTemporaryDir dir;
    const QString png = dir.filePath("lens.png");
    const ToolRun r = Focus("lens_focus", {"--png", png});
    ASSERT_EQ(r.code, 0) << r.Err();
    EXPECT_EQ(r.Json()["colors"].toArray().size(), 1);
    EXPECT_TRUE(QFile::exists(png));
}

TEST(FocusToolTest, NotWithStats) {
    const ParsedOptions p = ParseOptions({"a.lum", "--focus", "--stats"});
    EXPECT_NE(p.error.find("--focus"), std::string::npos) << p.error;
}

TEST(FocusToolTest, InTheHelp) {
    const ToolRun r = RunTool({"--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.contains("--focus"));
}

// The ideal elements bring every ray to one point: the focus readout finds their focal length
// and no spherical aberration; lumo-trace's JSON names the focal length, the values of the
// record and, with --hits, the event of every hit.
struct IdealCase {
    const char* example;
    const char* kind;
    double f, d;
    const char* event;
};

class IdealExampleTest : public ::testing::TestWithParam<IdealCase> {};

TEST_P(IdealExampleTest, FocusAtTheFocalLengthWithoutAberration) {
    const IdealCase c = GetParam();
    const ToolRun r = Focus(c.example);
    ASSERT_EQ(r.code, 0) << r.Err();
    const QJsonArray colors = r.Json()["colors"].toArray();
    ASSERT_EQ(colors.size(), 1);
    const QJsonObject col = colors.at(0).toObject();
    EXPECT_EQ(col["status"].toString(), "found");
    EXPECT_NEAR(col["focal_length"].toDouble(), c.f, 1e-9 * c.f);
    EXPECT_NEAR(col["paraxial"]["along"].toDouble(), c.f, 1e-9 * c.f);
    EXPECT_TRUE(col["paraxial"]["real"].toBool());
    EXPECT_NEAR(col["spherical_aberration"].toDouble(), 0, 1e-9 * c.f);
}

TEST_P(IdealExampleTest, JsonNamesTheFocalLengthAndEveryHit) {
    const IdealCase c = GetParam();
    const QString base = kExamples + "/" + c.example;
    const ToolRun r = RunTool({base + ".lum", "--rays", base + ".RAY", "--hits"});
    ASSERT_EQ(r.code, 0) << r.Err();
    const QJsonObject json = r.Json();
    const QJsonObject component = json["components"].toArray().at(0).toObject();
    EXPECT_EQ(component["kind"].toString(), c.kind);
    EXPECT_EQ(component["focal_length"].toDouble(), c.f);
    const QJsonArray params = component["params"].toArray();
    ASSERT_EQ(params.size(), 2);
    EXPECT_EQ(params.at(0).toDouble(), c.f);
    EXPECT_EQ(params.at(1).toDouble(), c.d);
    const QJsonArray rays = json["rays"].toArray();
    ASSERT_EQ(rays.size(), 9);
    for (const QJsonValue& ray : rays) {
        const QJsonArray hits = ray.toObject()["hits"].toArray();
        ASSERT_EQ(hits.size(), 1);
        EXPECT_EQ(hits.at(0).toObject()["event"].toString(), c.event);
        EXPECT_EQ(hits.at(0).toObject()["component"].toInt(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, IdealExampleTest,
    ::testing::Values(IdealCase{"thin_lens_focus", "thin_lens", 250, 300, "refracted"},
                      IdealCase{"ideal_mirror_focus", "ideal_mirror", 200, 300, "reflected"}),
    [](const auto& info) { return std::string(info.param.kind); });

// The cemented achromat of crown and flint against the crown singlet of the same focal length
// (400): the singlet spreads red to violet along the axis by about f·Δn/(n − 1) = 12; the
// doublet's powers cancel that spread down to its secondary spectrum, a fiftieth of it.
TEST(FocusChromaticTest, TheAchromatShrinksTheChromaticDifference) {
    double difference[2] = {0, 0};
    const char* const examples[] = {"crown_singlet", "achromatic_doublet"};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(examples[k]);
        const ToolRun r = Focus(examples[k]);
        ASSERT_EQ(r.code, 0) << r.Err();
        const QJsonObject json = r.Json();
        const QJsonArray colors = json["colors"].toArray();
        ASSERT_EQ(colors.size(), 7);
        // The singlet's green, and every colour of the doublet, focus at 400.
        for (const QJsonValue& c : colors) {
            EXPECT_EQ(c["status"].toString(), "found");
            if (k == 1 || c["color"].toInt() == 4) {
                EXPECT_NEAR(c["focal_length"].toDouble(), 400, k == 1 ? 1.0 : 0.01 * 400);
            }
        }
        EXPECT_EQ(json["chromatic"]["from_color"].toInt(), 1);
        EXPECT_EQ(json["chromatic"]["to_color"].toInt(), 7);
        difference[k] = json["chromatic"]["difference"].toDouble();
    }
    const double n1 = GetIndOfRef(10, 1), n7 = GetIndOfRef(10, 7), n4 = GetIndOfRef(10, 4);
    EXPECT_NEAR(difference[0], -400 * (n7 - n1) / (n4 - 1), 0.1 * 12);
    EXPECT_LT(std::fabs(difference[1]), std::fabs(difference[0]) / 40);
}

}  // namespace
