// SPDX-License-Identifier: GPL-3.0-or-later
// The ideal elements against the textbook: a thin lens brings every ray of one direction to
// one point of its focal plane, f·tan θ off the axis, and passes the ray through its centre
// undeviated; an ideal mirror sends every ray along its axis through its focus and reflects
// at its centre as a plane mirror does. Both for either sign of f, at every height.

#include "scene/ideal_elements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "foundation/geometry.h"
#include "recording_surface.h"
#include "scene/scene_root.h"
#include "scene_builders.h"

namespace {

struct Placed {
    const char* name;
    HReal f;
    PCoord place;
};

// Scene coordinates of the point at (along, across) in the element's frame.
void ScenePoint(const TIdealElement& e, HReal along, HReal across, HReal& x, HReal& y) {
    HReal cx = 0, cy = 0, v = 0, u = 0;
    e.Centre(cx, cy);
    e.Axis(v, u);
    x = cx + along * v - across * u;
    y = cy + along * u + across * v;
}

// Where the line of the leaving ray (or its backward extension) crosses the plane at
// `along` from the centre, across the axis, in the element's frame.
HReal AcrossAt(const TIdealElement& e, const PVec& ray, HReal along) {
    HReal cx = 0, cy = 0, v = 0, u = 0;
    e.Centre(cx, cy);
    e.Axis(v, u);
    const HReal x = (ray.X - cx) * v + (ray.Y - cy) * u;
    const HReal y = (ray.Y - cy) * v - (ray.X - cx) * u;
    const HReal dx = ray.V * v + ray.U * u;
    const HReal dy = ray.U * v - ray.V * u;
    return y + (along - x) * dy / dx;
}

// A ray in the element's frame from (along, across), direction `angle` degrees off the axis.
PVec LocalRay(const TIdealElement& e, HReal along, HReal across, HReal angle, int color = 1) {
    HReal x = 0, y = 0, v = 0, u = 0;
    ScenePoint(e, along, across, x, y);
    e.Axis(v, u);
    const HReal c = H_Cos(angle), s = H_Sin(angle);
    return Ray(x, y, c * v - s * u, c * u + s * v, static_cast<std::int16_t>(color));
}

const Placed kPlaces[] = {
    {"converging", 100, PCoord{0, 0, 0}},
    {"converging_turned", 250, PCoord{300, 150, 27}},
    {"diverging", -80, PCoord{0, 0, 0}},
    {"diverging_turned", -175, PCoord{-40, 420, -140}},
};

class IdealThinLensTest : public ::testing::TestWithParam<Placed> {
protected:
    RecordingSurface surface;
    TLumoApp root{&surface};
};

TEST_P(IdealThinLensTest, ParallelBundleMeetsTheFocalPlaneAtFTanTheta) {
    const Placed& c = GetParam();
    auto* lens = new TThinLens(&root, PIdealBuf{c.f, 200}, c.place);
    root.Insert(std::unique_ptr<TGroup>(lens));
    for (const HReal angle : {0.0L, 4.0L, -11.5L, 30.0L}) {
        const HReal expected = c.f * H_Sin(angle) / H_Cos(angle);
        for (const HReal h : {-95.0L, -40.0L, -3.25L, 0.0L, 17.0L, 66.0L, 99.0L}) {
            // From 300 before the lens, aimed to meet it at height h.
            PVec ray = LocalRay(*lens, -300, h - 300 * H_Sin(angle) / H_Cos(angle), angle);
            for (const int color : {1, 7}) {
                SCOPED_TRACE(testing::Message() << "angle " << static_cast<double>(angle) << " h "
                                                << static_cast<double>(h) << " color " << color);
                PVec out = ray;
                out.Color = static_cast<std::int16_t>(color);
                KolvoProh = 0;
                ASSERT_EQ(root.Result(out, out, 1, 1), res_Ok);
                const HReal at = AcrossAt(*lens, out, c.f);
                EXPECT_LE(std::fabs(at - expected), 1e-12L * std::fmax(std::fabs(c.f), 1))
                    << static_cast<double>(at) << " for " << static_cast<double>(expected);
                // On towards +x along the axis, whether the focus is real or virtual.
                HReal v = 0, u = 0;
                lens->Axis(v, u);
                EXPECT_GT(out.V * v + out.U * u, 0);
            }
        }
    }
}

TEST_P(IdealThinLensTest, TheRayThroughTheCentrePassesUndeviated) {
    const Placed& c = GetParam();
    auto* lens = new TThinLens(&root, PIdealBuf{c.f, 200}, c.place);
    root.Insert(std::unique_ptr<TGroup>(lens));
    for (const HReal angle : {0.0L, 8.0L, -35.0L, 60.0L, 150.0L}) {
        SCOPED_TRACE(static_cast<double>(angle));
        const HReal back = std::fabs(H_Cos(angle)) * 200;
        const HReal toward = H_Cos(angle) > 0 ? -back : back;
        PVec ray = LocalRay(*lens, toward, toward * H_Sin(angle) / H_Cos(angle), angle);
        const PVec in = ray;
        KolvoProh = 0;
        ASSERT_EQ(root.Result(ray, ray, 1, 1), res_Ok);
        const HReal cross = (in.V * ray.U - in.U * ray.V) / (Lumo::Leng(in) * Lumo::Leng(ray));
        EXPECT_LE(std::fabs(cross), 1e-15L);
        EXPECT_GT(in.V * ray.V + in.U * ray.U, 0);
        EXPECT_LE(std::fabs(AcrossAt(*lens, ray, 0)), 1e-12L * 200);
    }
}

INSTANTIATE_TEST_SUITE_P(Lenses, IdealThinLensTest, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

class IdealMirrorFocusTest : public ::testing::TestWithParam<Placed> {
protected:
    RecordingSurface surface;
    TLumoApp root{&surface};
};

// From the side it faces (+x) a mirror with f > 0 is concave and brings the rays to a real
// focus; with f < 0 it is convex and they leave as if from the virtual focus behind it.
TEST_P(IdealMirrorFocusTest, RaysAlongTheAxisPassThroughTheFocus) {
    const Placed& c = GetParam();
    auto* mirror = new TIdealMirror(&root, PIdealBuf{c.f, 300}, c.place);
    root.Insert(std::unique_ptr<TGroup>(mirror));
    for (const HReal h : {-149.0L, -70.0L, -0.5L, 12.0L, 88.0L, 149.0L}) {
        SCOPED_TRACE(static_cast<double>(h));
        PVec ray = LocalRay(*mirror, 400, h, 180);
        KolvoProh = 0;
        ASSERT_EQ(root.Result(ray, ray, 1, 1), res_Ok);
        EXPECT_LE(std::fabs(AcrossAt(*mirror, ray, c.f)), 1e-12L * std::fabs(c.f));
        HReal v = 0, u = 0;
        mirror->Axis(v, u);
        EXPECT_GT(ray.V * v + ray.U * u, 0) << "reflected back towards +x";
        EXPECT_NEAR(static_cast<double>(Lumo::Leng(ray)), 1, 1e-15) << "its length kept";
    }
}

TEST_P(IdealMirrorFocusTest, ReflectsAtItsCentreAsAPlaneMirror) {
    const Placed& c = GetParam();
    auto* mirror = new TIdealMirror(&root, PIdealBuf{c.f, 300}, c.place);
    root.Insert(std::unique_ptr<TGroup>(mirror));
    // From either side: the angle of reflection equals the angle of incidence.
    for (const HReal angle : {180.0L, 150.0L, -160.0L, 0.0L, 25.0L, -70.0L}) {
        SCOPED_TRACE(static_cast<double>(angle));
        const HReal along = H_Cos(angle) < 0 ? 200 : -200;
        PVec ray = LocalRay(*mirror, along, along * H_Sin(angle) / H_Cos(angle), angle);
        KolvoProh = 0;
        ASSERT_EQ(root.Result(ray, ray, 1, 1), res_Ok);
        const PVec mirrored = LocalRay(*mirror, 0, 0, 180 - angle);
        EXPECT_LE(std::fabs(ray.V - mirrored.V), 1e-15L);
        EXPECT_LE(std::fabs(ray.U - mirrored.U), 1e-15L);
        EXPECT_LE(std::fabs(AcrossAt(*mirror, ray, 0)), 1e-12L * 200);
    }
}

INSTANTIATE_TEST_SUITE_P(Mirrors, IdealMirrorFocusTest, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

// Outside its diameter, or along its surface, a ray passes the element by.
TEST(IdealElements, MissedBeyondTheRimAndAlongTheSurface) {
    RecordingSurface surface;
    TLumoApp root(&surface);
    root.Insert(std::make_unique<TThinLens>(&root, PIdealBuf{50, 100}, PCoord{0, 0, 0}));
    root.Insert(std::make_unique<TIdealMirror>(&root, PIdealBuf{50, 100}, PCoord{500, 0, 0}));
    for (const PVec& start : {Ray(-100, 50.5L, 1, 0), Ray(-100, -51, 1, 0), Ray(0, -200, 0, 1),
                              Ray(600, 60, -1, 0), Ray(500, -300, 0, 1)}) {
        PVec ray = start;
        KolvoProh = 0;
        EXPECT_EQ(root.Result(ray, ray, 1, 1), res_No)
            << static_cast<double>(start.X) << " " << static_cast<double>(start.Y);
    }
}

// So short a focal length that h/f is beyond the reals still turns the ray to a finite
// direction.
TEST(IdealElements, TinyFocalLengthGivesAFiniteDirection) {
    RecordingSurface surface;
    TLumoApp root(&surface);
    root.Insert(std::make_unique<TThinLens>(&root, PIdealBuf{1e-4940L, 100}, PCoord{0, 0, 0}));
    PVec ray = Ray(-100, 20, 1, 0);
    KolvoProh = 0;
    ASSERT_EQ(root.Result(ray, ray, 1, 1), res_Ok);
    EXPECT_TRUE(std::isfinite(ray.V) && std::isfinite(ray.U));
    EXPECT_LT(ray.U, 0);
    EXPECT_NEAR(static_cast<double>(Lumo::Leng(ray)), 1, 1e-15);
}

// Drawn as its segment across the axis with arrowheads at both ends, pointing out for a
// converging lens and in for a diverging one; a mirror's ends bend towards its concave side.
TEST(IdealElements, DrawnAsASegmentWithItsMarks) {
    struct Case {
        const char* name;
        bool lens;
        HReal f;
    };
    for (const Case& c : {Case{"converging", true, 80}, Case{"diverging", true, -80},
                          Case{"concave", false, 80}, Case{"convex", false, -80}}) {
        SCOPED_TRACE(c.name);
        RecordingSurface surface;
        TLumoApp root(&surface);
        const PIdealBuf data{c.f, 100};
        if (c.lens)
            root.Insert(std::make_unique<TThinLens>(&root, data, PCoord{400, 300, 0}));
        else
            root.Insert(std::make_unique<TIdealMirror>(&root, data, PCoord{400, 300, 0}));
        surface.primitives.clear();
        root.GetEl(0)->Draw();
        const auto lines = surface.LinesWithColor(col_Elem);
        ASSERT_EQ(lines.size(), c.lens ? 5u : 3u);
        // The segment first: 100 long across the axis, through the centre.
        const RecordedPrimitive& segment = lines[0];
        EXPECT_EQ(segment.c[0], segment.c[2]);
        EXPECT_EQ(std::fabs(segment.c[3] - segment.c[1]), 100);
        const HReal cx = segment.c[0], cy = (segment.c[1] + segment.c[3]) / 2;
        for (std::size_t k = 1; k < lines.size(); ++k) {
            const RecordedPrimitive& mark = lines[k];
            // From an end of the segment, 8 across.
            EXPECT_EQ(mark.c[0], cx);
            EXPECT_EQ(std::fabs(mark.c[1] - cy), 50);
            EXPECT_EQ(std::fabs(mark.c[2] - cx), 8);
            if (c.lens) {
                const bool outward = std::fabs(mark.c[3] - cy) < 50;  // the head points away
                EXPECT_EQ(outward, c.f > 0) << k;
            } else {
                EXPECT_EQ(mark.c[3], mark.c[1]);
                EXPECT_EQ(mark.c[2] > cx, c.f > 0) << k;
            }
        }
    }
}

}  // namespace
