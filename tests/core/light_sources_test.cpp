// SPDX-License-Identifier: GPL-3.0-or-later
// The light sources a scheme holds among its components: the rays each starts, their record in
// the scene file, and that no ray ever meets one.

#include <gtest/gtest.h>

#include <QStringEncoder>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "random_scene.h"
#include "recording_surface.h"
#include "scene/component_kinds.h"
#include "scene/lens.h"
#include "scene/object_source.h"
#include "scene/ray_sources.h"
#include "scene/scene_light.h"
#include "scene/scene_load.h"
#include "scene/scene_root.h"
#include "trace/bundle_trace.h"
#include "trace/kept_ray_trace.h"
#include "trace/object_image.h"
#include "trace/source_focus.h"

namespace {

PColMas Colors(std::initializer_list<int> on) {
    PColMas c;
    for (int J : on) c[J] = 1;
    return c;
}

void Append(TLumoApp& root, std::unique_ptr<TGroup> component) {
    root.InsertAt(root.GetCount(), std::move(component));
}

std::vector<RayPath> Traced(TLumoApp& root, const SceneLight& light, int threads) {
    std::vector<RayPath> paths;
    BundleTraceOptions options;
    options.threads = threads;
    EXPECT_TRUE(TraceBundle(root, light, options, [&](RayPath& p) {
        paths.push_back(p);
        return true;
    }));
    return paths;
}

// A bundle with no colour: the light is its sources' alone.
PRayParm NoBundle() { return PRayParm{}; }

// A point source's rays are those of the bundle that starts at its point with its angle and
// the angle step between its rays: the same paths to the bit, on any number of threads.
TEST(LightSourcesTest, PointSourceTracesAsTheBundleOfItsRays) {
    RecordingSurface surface;
    const auto root = random_scene::Scene(&surface, 23);
    const PPointSource fan{24, 41, Colors({1, 4, 7})};
    Append(*root, std::make_unique<TPointSource>(root.get(), fan, PCoord{20, 330, 3}));

    PRayParm bundle;
    bundle.KolvoRays = 40;  // indices -20 to 20
    bundle.XBegRay = 20, bundle.YBegRay = 330, bundle.AlRay = 3;
    bundle.StepAl = fan.Field / (fan.Count - 1);
    bundle.ColMas = fan.Colors;
    const std::vector<RayPath> expected = Traced(*root, SceneLight(bundle), 1);
    ASSERT_EQ(expected.size(), 41u * 3);

    const SceneLight light(NoBundle(), *root);
    ASSERT_EQ(light.SourceCount(), 2);
    EXPECT_EQ(light.ComponentOf(1), root->GetCount() - 1);
    for (int threads : {1, 4}) {
        const std::vector<RayPath> paths = Traced(*root, light, threads);
        ASSERT_EQ(paths.size(), expected.size());
        for (std::size_t i = 0; i < paths.size(); ++i) {
            // The same ray, numbered as the source's first one.
            RayPath same = expected[i];
            same.source = 1;
            same.index += 20;
            ASSERT_TRUE(SamePoints(paths[i], same)) << threads << " ray " << i;
        }
    }
}

struct StartCase {
    std::string name;
    std::function<std::unique_ptr<TGroup>(PLumo)> make;
    int rays;  // per colour
    // Ray k of n: its start and its direction's angle, in the scheme's frame.
    std::function<void(int k, HReal& x, HReal& y, HReal& angle)> expect;
};

class SourceStartTest : public testing::TestWithParam<StartCase> {};

TEST_P(SourceStartTest, RaysLeaveWhereTheRecordSays) {
    const StartCase& c = GetParam();
    TLumoApp root(nullptr);
    Append(root, c.make(&root));
    const SceneLight light(NoBundle(), root);
    ASSERT_EQ(light.RayCount(), c.rays * 2) << "two colours each";
    for (std::int64_t k = 0; k < light.RayCount(); ++k) {
        int source, index, color;
        PVec start;
        ASSERT_TRUE(light.Ray(k, source, index, color, start));
        EXPECT_EQ(index, k / 2);
        EXPECT_EQ(color, k % 2 ? 6 : 2);
        HReal x, y, angle;
        c.expect(index, x, y, angle);
        EXPECT_NEAR(double(start.X), double(x), 1e-12) << k;
        EXPECT_NEAR(double(start.Y), double(y), 1e-12) << k;
        EXPECT_NEAR(double(std::hypot(start.V, start.U)), 10, 1e-12);
        EXPECT_NEAR(double(start.V), double(10 * H_Cos(angle)), 1e-12) << k;
        EXPECT_NEAR(double(start.U), double(10 * H_Sin(angle)), 1e-12) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SourceStartTest,
    testing::Values(
        StartCase{"RayAlongItsAngle",
                  [](PLumo m) {
                      return std::make_unique<TRaySource>(m, PRaySource{Colors({2, 6})},
                                                          PCoord{-5, 7, 30});
                  },
                  1, [](int, HReal& x, HReal& y, HReal& a) { x = -5, y = 7, a = 30; }},
        // Turned by 90 degrees: its width lies along -x, its rays go along +y.
        StartCase{
            "BeamAcrossItsWidth",
            [](PLumo m) {
                return std::make_unique<TBeam>(m, PBeam{40, 5, Colors({2, 6})},
                                               PCoord{100, 50, 90});
            },
            5,
            [](int k, HReal& x, HReal& y, HReal& a) { x = 100 - (-20 + 10 * k), y = 50, a = 90; }},
        StartCase{
            "BeamOfOneRayOnItsAxis",
            [](PLumo m) {
                return std::make_unique<TBeam>(m, PBeam{40, 1, Colors({2, 6})}, PCoord{1, 2, 0});
            },
            1, [](int, HReal& x, HReal& y, HReal& a) { x = 1, y = 2, a = 0; }},
        StartCase{
            "PointSourceOverItsField",
            [](PLumo m) {
                return std::make_unique<TPointSource>(m, PPointSource{60, 4, Colors({2, 6})},
                                                      PCoord{3, 4, -10});
            },
            4, [](int k, HReal& x, HReal& y, HReal& a) { x = 3, y = 4, a = -10 - 30 + 20 * k; }}),
    [](const auto& info) { return info.param.name; });

// A source lying across the rays' way is no optics: every path is as without it.
TEST(LightSourcesTest, NoRayMeetsASource) {
    RecordingSurface surface;
    const auto root = random_scene::Scene(&surface, 5);
    const PRayParm bundle = random_scene::Bundle(120);
    const std::vector<RayPath> without = Traced(*root, SceneLight(bundle), 1);
    Append(*root,
           std::make_unique<TBeam>(root.get(), PBeam{900, 3, Colors({1})}, PCoord{400, 350, 90}));
    Append(*root, std::make_unique<TPointSource>(root.get(), PPointSource{10, 1, Colors({1})},
                                                 PCoord{300, 330, 0}));
    const std::vector<RayPath> with = Traced(*root, SceneLight(bundle), 3);
    ASSERT_EQ(with.size(), without.size());
    for (std::size_t i = 0; i < with.size(); ++i) ASSERT_TRUE(SamePoints(with[i], without[i])) << i;
}

TEST(LightSourcesTest, PickedBySymbolOnly) {
    TLumoApp root(nullptr);
    Append(root, std::make_unique<TBeam>(&root, PBeam{100, 3, Colors({1})}, PCoord{200, 100, 0}));
    int num = -1;
    EXPECT_TRUE(root.MouseInt(196, 140, num));
    EXPECT_EQ(num, 0);
    EXPECT_TRUE(root.MouseInt(210, 100, num)) << "its arrow";
    EXPECT_FALSE(root.MouseInt(240, 100, num));
    EXPECT_FALSE(root.MouseInt(200, 160, num));
}

// Every field of every source's record with a value of its own: read and written back byte
// for byte, the source at the head of the list, as a file puts it.
TEST(LightSourcesTest, RecordsReadAndWriteBackByteForByte) {
    const std::string file =
        "VIRO CORP. 1996 TELPRAX \r\n"
        "ELEMENT\r\n11\r\nЛуч\r\n1\r\n 1.25000000000000E+0001\r\n-3.00000000000000E+0000\r\n"
        " 4.50000000000000E+0001\r\n1\r\n0\r\n1\r\n0\r\n0\r\n1\r\n1\r\n"
        "ELEMENT\r\n12\r\nПучок\r\n1\r\n 1.00000000000000E+0002\r\n 2.00000000000000E+0001\r\n"
        "-1.50000000000000E+0001\r\n "
        "7.50000000000000E+0001\r\n9\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
        "ELEMENT\r\n13\r\nТочечный источник\r\n1\r\n-4.00000000000000E+0001\r\n"
        " 6.00000000000000E+0000\r\n 1.80000000000000E+0002\r\n 3.60000000000000E+0002\r\n"
        "31\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n";
    QStringEncoder toFile("windows-1251");
    const QByteArray bytes = toFile(QString::fromStdString(file));
    auto root = SceneFromBytes(bytes, nullptr);
    ASSERT_EQ(root->LoadReport.Outcome, TLumoApp::LoadOutcome::Clean);
    ASSERT_EQ(root->GetCount(), 3);
    const auto* point = dynamic_cast<const TPointSource*>(root->Component(0));
    const auto* beam = dynamic_cast<const TBeam*>(root->Component(1));
    const auto* ray = dynamic_cast<const TRaySource*>(root->Component(2));
    ASSERT_TRUE(point && beam && ray);
    EXPECT_EQ(ray->Coord.A, 45);
    EXPECT_EQ(beam->Data.Width, 75);
    EXPECT_EQ(beam->Data.Count, 9);
    EXPECT_EQ(point->Data.Field, 360);
    EXPECT_EQ(point->Data.Count, 31);
    // Written in the list's order, read back into the reverse: twice round is the file.
    auto again = SceneFromBytes(SceneBytes(*root), nullptr);
    EXPECT_EQ(SceneBytes(*again), bytes);
}

struct DamagedCase {
    std::string name;
    std::string ownLines;  // after the head of a beam
};

class DamagedSourceTest : public testing::TestWithParam<DamagedCase> {};

// A record out of range, or cut short, never enters the scheme; the one before it stays.
TEST_P(DamagedSourceTest, StopsBeforeIt) {
    const std::string head = "ELEMENT\r\n12\r\nПучок\r\n1\r\n0\r\n0\r\n0\r\n";
    const std::string good = head + "10\r\n3\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
    const std::string file = "VIRO CORP. 1996 TELPRAX \r\n" + good + head + GetParam().ownLines;
    QStringEncoder toFile("windows-1251");
    auto root = SceneFromBytes(toFile(QString::fromStdString(file)), nullptr);
    EXPECT_EQ(root->LoadReport.Outcome, TLumoApp::LoadOutcome::StoppedEarly);
    ASSERT_EQ(root->GetCount(), 1);
    EXPECT_EQ(dynamic_cast<const TBeam*>(root->Component(0))->Data.Count, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Records, DamagedSourceTest,
    testing::Values(
        DamagedCase{"Cut", "10\r\n"},
        DamagedCase{"NoWidth", "0\r\n3\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"},
        DamagedCase{"NegativeWidth", "-5\r\n3\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"},
        DamagedCase{"NoRays", "10\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"},
        DamagedCase{"TooManyRays", "10\r\n20000\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"},
        DamagedCase{"ColourBelowOff", "10\r\n3\r\n-1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"},
        DamagedCase{"ColourNotAFlag", "10\r\n3\r\n2\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"},
        DamagedCase{"WidthNotANumber", "wide\r\n3\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"}),
    [](const auto& info) { return info.param.name; });

// An object's rays leave its points, foot to tip, each fan aimed within the first element
// ahead: every ray meets the lens.
TEST(LightSourcesTest, ObjectRaysLeaveItsPointsTowardsTheFirstElement) {
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TLens>(&root, TLens::DefaultRecord(), PCoord{400, 200, 0}));
    PObject arrow{50, 3, 4, Colors({3})};
    Append(root, std::make_unique<TObjectSource>(&root, arrow, PCoord{100, 200, 0}));
    // A second lens farther on is not the first element.
    Append(root, std::make_unique<TLens>(&root, TLens::DefaultRecord(), PCoord{900, 200, 0}));
    const SceneLight light(NoBundle(), root);
    ASSERT_EQ(light.RayCount(), 3 * 4);
    for (const RayPath& p : Traced(root, light, 2)) {
        const int point = p.index / 4;
        EXPECT_EQ(p.start.X, 100);
        EXPECT_NEAR(double(p.start.Y), 200 - 25.0 * point, 1e-12) << p.index;
        ASSERT_FALSE(p.hits.empty()) << p.index;
        EXPECT_EQ(p.hits.front().component, 0) << p.index;
    }
    // Turned: the foot stays, the tip turns with it.
    auto* object = dynamic_cast<TObjectSource*>(root.Component(1));
    object->Coord.A = 90;
    PVec start;
    object->StartOf(11, 3, start);
    EXPECT_NEAR(double(start.X), 150, 1e-12);
    EXPECT_NEAR(double(start.Y), 200, 1e-12);
}

// The focus readout is source by source: a point source's rays, read centred on its middle ray,
// focus where the paraxial image of that point lies; the bundle's readout holds its own rays.
TEST(LightSourcesTest, FocusOfEachSourceApart) {
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TLens>(&root, TLens::DefaultRecord(), PCoord{400, 200, 0}));
    Append(root, std::make_unique<TPointSource>(&root, PPointSource{0.4L, 5, Colors({1})},
                                                PCoord{0, 200, 0}));
    PObject arrow{1, 2, 1, Colors({1})};
    Append(root, std::make_unique<TObjectSource>(&root, arrow, PCoord{0, 200, 0}));
    PRayParm bundle;
    bundle.KolvoRays = 2;
    bundle.XBegRay = 0, bundle.YBegRay = 180, bundle.StepY = 20;
    bundle.ColMas = Colors({4});
    const SceneLight light(bundle, root);
    std::vector<FocusRay> rays;
    for (const RayPath& p : Traced(root, light, 2)) rays.push_back(FocusRayOf(p, light));
    const std::vector<SourceFocus> foci = FocusBySource(rays, light);
    ASSERT_EQ(foci.size(), 3u);
    EXPECT_EQ(foci[0].component, -1);
    ASSERT_EQ(foci[0].focus.colors.size(), 1u);
    EXPECT_EQ(foci[0].focus.colors[0].color, 4) << "the bundle's own colour alone";
    EXPECT_EQ(foci[1].component, 1);
    ASSERT_EQ(foci[1].focus.colors.size(), 1u);
    const ColorFocus& red = foci[1].focus.colors[0];
    ASSERT_TRUE(red.paraxial.has_value());
    root.Settle();
    const ObjectImage image = ImageOf(root, dynamic_cast<const TObjectSource&>(*root.Component(2)),
                                      SignConvention::School);
    ASSERT_EQ(image.outcome, ObjectImage::Outcome::Image);
    EXPECT_NEAR(double(red.paraxial->X), double(image.footX), 1e-3 * double(image.footX));
    EXPECT_NEAR(double(red.paraxial->Y), 200, 1e-6);
}

// A point source's field is above 0 and at most a full turn.
TEST(LightSourcesTest, PointSourceFieldRange) {
    for (const HReal field : {HReal(0), HReal(-1), HReal(360.5L), HReal(INFINITY), HReal(NAN)})
        EXPECT_FALSE(ValidRecord(PPointSource{field, 3, Colors({1})})) << double(field);
    for (const HReal field : {HReal(1e-6L), HReal(90), HReal(360)})
        EXPECT_TRUE(ValidRecord(PPointSource{field, 3, Colors({1})})) << double(field);
}

}  // namespace
