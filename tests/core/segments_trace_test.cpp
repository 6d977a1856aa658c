// SPDX-License-Identifier: GPL-3.0-or-later
// The segments against the textbook: a flat mirror reflects by the law of reflection on each
// silvered side and absorbs on an unsilvered back; a stop and an aperture's blades absorb on
// both sides, and the aperture's opening lets rays through untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

#include "foundation/geometry.h"
#include "recording_surface.h"
#include "scene/aperture.h"
#include "scene/flat_mirror.h"
#include "scene/scene_root.h"
#include "scene/stop.h"
#include "scene_builders.h"
#include "trace/ray_tracer.h"

namespace {

double D(HReal v) { return static_cast<double>(v); }

// A component's segment in world coordinates: its centre, its unit direction along the
// segment (the local y axis turned by the angle) and its half length.
struct WorldSegment {
    HReal x, y, dx, dy, half;
    // The distance of (px, py) from the segment's line, and its place along it.
    HReal Off(HReal px, HReal py) const { return (px - x) * dy - (py - y) * dx; }
    HReal Along(HReal px, HReal py) const { return (px - x) * dx + (py - y) * dy; }
};

WorldSegment SegmentOf(const PCoord& at, HReal length) {
    return {at.X, at.Y, -H_Sin(at.A), H_Cos(at.A), length / 2};
}

RayPath Trace(TLumoApp& root, const PVec& start) {
    root.Settle();
    TraceContext ctx;
    RayPath path;
    TraceRay(root, start, ctx, path);
    return path;
}

struct MirrorCase {
    const char* name;
    HReal angle;     // the mirror's turn
    HReal rayAngle;  // the arriving ray's direction
    HReal along;     // where along the mirror it aims, from its centre
    bool fromFront;  // the side it arrives on: the one the front faces at angle 0 is -x
};

void PrintTo(const MirrorCase& c, std::ostream* os) { *os << c.name; }

const MirrorCase kMirrorCases[] = {
    {"square_on_front", 0, 0, 0, true},
    {"square_on_back", 0, 180, 10, false},
    {"oblique_front", 0, 30, -20, true},
    {"oblique_back", 0, 150, 35, false},
    {"turned_45_front", 45, 0, 5, true},
    {"turned_45_back", 45, 180, -5, false},
    {"turned_-60_grazing_front", -60, -140, 40, true},
    {"turned_200_back", 200, 10, -45, false},
    {"turned_91_steep", 91, 100, 49, true},
};

class FlatMirrorReflection : public ::testing::TestWithParam<MirrorCase> {
protected:
    // The ray from 300 units before the aimed point, against its direction.
    static PVec Start(const MirrorCase& c, const PCoord& at) {
        const WorldSegment s = SegmentOf(at, 100);
        const HReal px = s.x + c.along * s.dx, py = s.y + c.along * s.dy;
        const HReal v = H_Cos(c.rayAngle), u = H_Sin(c.rayAngle);
        return Ray(px - 300 * v, py - 300 * u, v, u);
    }
};

// The angle of reflection equals the angle of incidence, the leaving ray lies in the plane of
// the arriving ray and the normal, and the hit lies on the mirror, on either silvered side.
TEST_P(FlatMirrorReflection, BothSidesReflectByTheLaw) {
    const MirrorCase& c = GetParam();
    const PCoord at{250, -40, c.angle};
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TFlatMirror>(&root, PFlatMirror{100, 1}, at));
    const PVec start = Start(c, at);
    const RayPath path = Trace(root, start);
    ASSERT_EQ(path.hits.size(), 1u);
    const HitRecord& hit = path.hits[0];
    EXPECT_EQ(hit.event, HitEvent::Reflected);
    EXPECT_EQ(hit.component, 0);
    EXPECT_EQ(path.end, RayEnd::Free);
    const WorldSegment s = SegmentOf(at, 100);
    EXPECT_NEAR(D(s.Off(hit.x, hit.y)), 0, 1e-12);
    EXPECT_NEAR(D(s.Along(hit.x, hit.y)), D(c.along), 1e-12);
    // The normal (s.dy, -s.dx): the component of the direction along it changes sign, the one
    // along the mirror stays.
    const HReal inN = start.V * s.dy - start.U * s.dx, inT = start.V * s.dx + start.U * s.dy;
    const HReal len = std::hypot(path.last.V, path.last.U);
    const HReal outN = (path.last.V * s.dy - path.last.U * s.dx) / len;
    const HReal outT = (path.last.V * s.dx + path.last.U * s.dy) / len;
    EXPECT_NEAR(D(outN), D(-inN), 1e-15);
    EXPECT_NEAR(D(outT), D(inT), 1e-15);
    // The leaving ray goes back to the side it came from.
    EXPECT_EQ(s.Off(path.last.X + path.last.V, path.last.Y + path.last.U) > 0,
              s.Off(start.X, start.Y) > 0);
}

// Silvered on the front alone, the mirror reflects there as a two-sided one does and stops a
// ray on its back where it meets it.
TEST_P(FlatMirrorReflection, OneSidedMirrorAbsorbsOnItsBack) {
    const MirrorCase& c = GetParam();
    const PCoord at{250, -40, c.angle};
    TLumoApp both(nullptr), one(nullptr);
    both.Insert(std::make_unique<TFlatMirror>(&both, PFlatMirror{100, 1}, at));
    one.Insert(std::make_unique<TFlatMirror>(&one, PFlatMirror{100, 0}, at));
    const PVec start = Start(c, at);
    const RayPath reflected = Trace(both, start);
    const RayPath path = Trace(one, start);
    ASSERT_EQ(path.hits.size(), 1u);
    if (c.fromFront) {
        EXPECT_EQ(path.hits[0].event, HitEvent::Reflected);
        EXPECT_EQ(path.end, RayEnd::Free);
        EXPECT_EQ(path.last.V, reflected.last.V);
        EXPECT_EQ(path.last.U, reflected.last.U);
    } else {
        EXPECT_EQ(path.hits[0].event, HitEvent::Absorbed);
        EXPECT_EQ(path.end, RayEnd::Stopped);
    }
    EXPECT_EQ(path.hits[0].x, reflected.hits[0].x);
    EXPECT_EQ(path.hits[0].y, reflected.hits[0].y);
}

INSTANTIATE_TEST_SUITE_P(Segments, FlatMirrorReflection, ::testing::ValuesIn(kMirrorCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == '-') ch = 'm';
                             return name;
                         });

// Beyond its ends a mirror lets a ray pass; a click picks it near its line, end to end.
TEST(FlatMirror, EndsAndPicking) {
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TFlatMirror>(&root, PFlatMirror{100, 0}, PCoord{0, 0, 90}));
    // Turned 90°, it lies along x from -50 to 50.
    for (const HReal x : {-50.5L, 50.5L, 120.0L})
        EXPECT_TRUE(Trace(root, Ray(x, -100, 0, 1)).hits.empty()) << D(x);
    EXPECT_EQ(Trace(root, Ray(49.5L, -100, 0, 1)).hits.size(), 1u);
    int num = -1;
    EXPECT_TRUE(root.MouseInt(30, 3, num));
    EXPECT_TRUE(root.MouseInt(-49, -3, num));
    EXPECT_FALSE(root.MouseInt(30, 6, num));
    EXPECT_FALSE(root.MouseInt(52, 0, num));
}

// A two-sided mirror is drawn as its line; a one-sided one also hatches its back, every tick
// on the side that absorbs.
TEST(FlatMirror, DrawnWithItsBackHatched) {
    for (const std::int16_t bothSides : {1, 0}) {
        RecordingSurface surface;
        TLumoApp root(&surface);
        root.Insert(
            std::make_unique<TFlatMirror>(&root, PFlatMirror{100, bothSides}, PCoord{300, 200, 0}));
        root.Draw();
        const auto lines = surface.LinesWithColor(col_Elem);
        ASSERT_EQ(lines.size(), bothSides == 1 ? 1u : 10u) << bothSides;
        bool mirrorLine = false;
        for (const RecordedPrimitive& p : lines) {
            for (const HReal c : p.c) ASSERT_TRUE(std::isfinite(c));
            if (p.c[0] == p.c[2] && std::fabs(p.c[1] - p.c[3]) == 100) {
                mirrorLine = true;
                EXPECT_EQ(p.c[0], 300);
                continue;
            }
            // A tick starts on the mirror and leans to +x, the back at angle 0.
            EXPECT_EQ(p.c[0], 300);
            EXPECT_GT(p.c[2], 300);
        }
        EXPECT_TRUE(mirrorLine) << bothSides;
    }
}

// A ray aimed at a place along an absorbing segment, from either side and at a slant.
struct AbsorberCase {
    const char* name;
    bool aperture;  // a stop 100 long otherwise; the aperture is 100 long with an opening of 40
    HReal along;    // where the ray crosses the segment's line, from its centre
    bool absorbed;
};

void PrintTo(const AbsorberCase& c, std::ostream* os) { *os << c.name; }

const AbsorberCase kAbsorberCases[] = {
    {"stop_centre", false, 0, true},
    {"stop_near_end", false, 49.9L, true},
    {"stop_other_end", false, -49.9L, true},
    {"stop_beyond_end", false, 50.1L, false},
    {"aperture_centre", true, 0, false},
    {"aperture_inside_opening", true, 19.9L, false},
    {"aperture_other_edge", true, -19.9L, false},
    {"aperture_blade", true, 20.1L, true},
    {"aperture_other_blade", true, -35, true},
    {"aperture_blade_end", true, 49.9L, true},
    {"aperture_beyond_end", true, -50.1L, false},
};

class AbsorbingSegment : public ::testing::TestWithParam<AbsorberCase> {};

// Whatever its turn and whichever side a ray comes from: absorbed where the segment has a
// blade, the ray stopping at the crossing; through untouched elsewhere.
TEST_P(AbsorbingSegment, AbsorbsOnItsBladesAndPassesElsewhere) {
    const AbsorberCase& c = GetParam();
    for (const HReal angle : {0.0L, 30.0L, -100.0L, 180.0L})
        for (const HReal rayAngle : {0.0L, 20.0L, 180.0L, 160.0L}) {
            SCOPED_TRACE(::testing::Message() << "turned " << D(angle) << ", ray " << D(rayAngle));
            const PCoord at{-120, 75, angle};
            TLumoApp root(nullptr);
            if (c.aperture)
                root.Insert(std::make_unique<TAperture>(&root, PAperture{100, 40}, at));
            else
                root.Insert(std::make_unique<TStop>(&root, PStop{100}, at));
            const WorldSegment s = SegmentOf(at, 100);
            const HReal px = s.x + c.along * s.dx, py = s.y + c.along * s.dy;
            const HReal v = H_Cos(angle + rayAngle), u = H_Sin(angle + rayAngle);
            const RayPath path = Trace(root, Ray(px - 200 * v, py - 200 * u, v, u));
            if (!c.absorbed) {
                EXPECT_TRUE(path.hits.empty());
                EXPECT_EQ(path.end, RayEnd::Missed);
                continue;
            }
            ASSERT_EQ(path.hits.size(), 1u);
            EXPECT_EQ(path.hits[0].event, HitEvent::Absorbed);
            EXPECT_EQ(path.end, RayEnd::Stopped);
            EXPECT_NEAR(D(s.Off(path.hits[0].x, path.hits[0].y)), 0, 1e-12);
            EXPECT_NEAR(D(s.Along(path.hits[0].x, path.hits[0].y)), D(c.along), 1e-12);
        }
}

INSTANTIATE_TEST_SUITE_P(Segments, AbsorbingSegment, ::testing::ValuesIn(kAbsorberCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A stop is hatched on both sides; an aperture's blades are, its opening is left clear.
TEST(AbsorbingSegment, DrawnHatchedOnBothSides) {
    RecordingSurface surface;
    TLumoApp root(&surface);
    root.Insert(std::make_unique<TAperture>(&root, PAperture{100, 40}, PCoord{300, 200, 0}));
    root.Insert(std::make_unique<TStop>(&root, PStop{100}, PCoord{600, 200, 0}));
    root.Draw();
    int front = 0, back = 0;
    for (const RecordedPrimitive& p : surface.LinesWithColor(col_Elem)) {
        if (p.c[0] == p.c[2]) continue;  // a blade or the stop itself
        const HReal x = p.c[0];
        ASSERT_TRUE(x == 300 || x == 600);
        (p.c[2] > x ? back : front) += 1;
        // No tick starts inside the opening.
        if (x == 300) {
            EXPECT_GE(std::fabs(p.c[1] - 200), 20);
        }
    }
    EXPECT_EQ(front, back);
    EXPECT_EQ(front, 2 * 5 + 9);
}

}  // namespace
