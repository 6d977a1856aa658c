// SPDX-License-Identifier: GPL-3.0-or-later
// The glass polygon against the textbook: Snell's law at every side, total internal
// reflection beyond the critical angle, an outline that is not convex refracting as a body of
// glass would; and its record, read back byte for byte and refused when out of range.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "foundation/geometry.h"
#include "foundation/glass_table.h"
#include "scene/component_kinds.h"
#include "scene/polygon.h"
#include "scene/scene_load.h"
#include "scene/scene_root.h"
#include "scene_builders.h"
#include "trace/ray_tracer.h"

namespace {

PPolygon Polygon(std::initializer_list<std::pair<HReal, HReal>> corners, PIndOfRef glass = 2) {
    PPolygon p;
    p.Ind = glass;
    for (const auto& [x, y] : corners) p.Corners.push_back({x, y, type_Refraction});
    return p;
}

// Sines of the angles of incidence and of the leaving ray against the hit's normal.
struct Sines {
    HReal in, out;
};
Sines SinesOf(const HitRecord& h) {
    const HReal in = std::hypot(h.inV, h.inU), out = std::hypot(h.outV, h.outU);
    return {(h.inV * h.normalU - h.inU * h.normalV) / in,
            (h.outV * h.normalU - h.outU * h.normalV) / out};
}

// n1 sin i = n2 sin r, to 1e-15 of either side. Near the normal the sines are as small as the
// rounding of a unit direction's parts (some 1e-19 each): there the two agree to 1e-18.
void ExpectSnell(const HitRecord& h) {
    ASSERT_EQ(h.event, HitEvent::Refracted);
    const Sines s = SinesOf(h);
    const HReal left = h.n1 * s.in, right = h.n2 * s.out;
    EXPECT_LE(std::fabs(left - right), 1e-15L * std::fabs(left) + 1e-18L)
        << static_cast<double>(left) << " against " << static_cast<double>(right);
}

struct Outline {
    const char* name;
    PPolygon polygon;
    PCoord at;
};

const Outline kOutlines[] = {
    {"triangle", Polygon({{0, 0}, {200, 0}, {60, 150}}), {300, 300, 0}},
    {"pentagon", TPolygon::DefaultRecord(), {400, 300, 0}},
    {"turned_hexagon",
     Polygon({{0, 0}, {90, -30}, {180, 0}, {200, 80}, {90, 140}, {-20, 80}}, 3),
     {350, 250, 23}},
    {"thirty_two_corners",
     [] {
         PPolygon p;
         p.Ind = 9;
         for (int k = 0; k < TPolygon::MaxCorners; ++k)
             p.Corners.push_back(
                 {120 * H_Cos(k * 360.0L / 32), 120 * H_Sin(k * 360.0L / 32), type_Refraction});
         return p;
     }(),
     {500, 400, -10}},
};

void PrintTo(const Outline& o, std::ostream* os) { *os << o.name; }

class PolygonSides : public ::testing::TestWithParam<Outline> {};

// A ray aimed from outside at the middle of each side, at several angles of incidence, enters
// there by Snell's law, and every hit after it keeps the law too.
TEST_P(PolygonSides, SnellsLawAtEverySide) {
    const Outline& o = GetParam();
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TPolygon>(&root, o.polygon, o.at));
    root.Settle();
    const TGroup& body = *root.Component(0);
    TraceContext ctx;
    const std::size_t n = o.polygon.Corners.size();
    for (std::size_t k = 0; k < n; ++k) {
        const POutlineCorner& a = o.polygon.Corners[k];
        const POutlineCorner& b = o.polygon.Corners[(k + 1) % n];
        HReal mx, my, ax, ay, bx, by;
        body.GetRealCoord((a.X + b.X) / 2, (a.Y + b.Y) / 2, mx, my);
        body.GetRealCoord(a.X, a.Y, ax, ay);
        body.GetRealCoord(b.X, b.Y, bx, by);
        // The outward normal: the outline's corners turn one way, its inside lies on that side.
        HReal nx = by - ay, ny = -(bx - ax);
        const HReal len = std::hypot(nx, ny);
        nx /= len, ny /= len;
        HReal cx = 0, cy = 0;
        for (const POutlineCorner& c : o.polygon.Corners) {
            HReal x, y;
            body.GetRealCoord(c.X, c.Y, x, y);
            cx += x / n, cy += y / n;
        }
        if ((mx - cx) * nx + (my - cy) * ny < 0) nx = -nx, ny = -ny;
        for (const HReal incidence : {0.0L, 15.0L, 40.0L, 70.0L, -55.0L}) {
            SCOPED_TRACE(std::string(o.name) + " side " + std::to_string(k + 1) + " at " +
                         std::to_string(static_cast<double>(incidence)));
            // Backwards along the turned inward normal, from 1000 away.
            const HReal c = H_Cos(incidence), s = H_Sin(incidence);
            const HReal dv = -(nx * c - ny * s), du = -(nx * s + ny * c);
            PVec start = Ray(mx - 1000 * dv, my - 1000 * du, dv, du, 4);
            RayPath path;
            ctx.NewRay();
            TraceRay(root, start, ctx, path);
            ASSERT_FALSE(path.hits.empty());
            const HitRecord& first = path.hits.front();
            EXPECT_EQ(first.surface, int(n - 1 - k)) << "the newest side comes first";
            EXPECT_NEAR(static_cast<double>(first.x), static_cast<double>(mx), 1e-9);
            EXPECT_NEAR(static_cast<double>(first.y), static_cast<double>(my), 1e-9);
            EXPECT_EQ(first.n1, 1);
            EXPECT_EQ(first.n2, GetIndOfRef(o.polygon.Ind, 4));
            const Sines sines = SinesOf(first);
            EXPECT_NEAR(static_cast<double>(std::fabs(sines.in)), static_cast<double>(std::fabs(s)),
                        1e-15);
            for (const HitRecord& h : path.hits) {
                if (h.event == HitEvent::Refracted) {
                    ExpectSnell(h);
                } else if (h.event == HitEvent::TotallyReflected) {
                    EXPECT_GT(h.n1 * std::fabs(SinesOf(h).in), h.n2);
                }
            }
            EXPECT_EQ(path.end, RayEnd::Free);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Outlines, PolygonSides, ::testing::ValuesIn(kOutlines),
                         [](const auto& info) { return std::string(info.param.name); });

// A ray that enters a side square on goes straight to the next side and meets it at the
// angle between the two: the triangle's angle at their shared corner. Just below the
// critical angle it leaves grazing; just beyond, it is totally reflected.
TEST(PolygonCriticalAngle, TotalReflectionBeyondTheCriticalAngle) {
    const int color = 1;
    const PIndOfRef glass = 2;
    const HReal n = GetIndOfRef(glass, color);
    const HReal critical = std::asin(1 / n) * 180 / Pi;
    struct Case {
        const char* name;
        HReal offset;  // degrees beyond the critical angle
        HitEvent event;
    };
    for (const Case& c : {Case{"well below", -10, HitEvent::Refracted},
                          Case{"just below", -1e-6L, HitEvent::Refracted},
                          Case{"just beyond", 1e-6L, HitEvent::TotallyReflected},
                          Case{"well beyond", 10, HitEvent::TotallyReflected}}) {
        SCOPED_TRACE(c.name);
        const HReal angle = critical + c.offset;
        // Corner A at the origin, side AB along x, side AC at `angle` to it; the ray comes up
        // square on AB and meets AC from inside.
        const PPolygon triangle =
            Polygon({{0, 0}, {300, 0}, {300 * H_Cos(angle), -300 * H_Sin(angle)}}, glass);
        TLumoApp root(nullptr);
        root.Insert(std::make_unique<TPolygon>(&root, triangle, PCoord{200, 400, 0}));
        root.Settle();
        TraceContext ctx;
        ctx.NewRay();
        RayPath path;
        TraceRay(root, Ray(200 + 150, 600, 0, -1, color), ctx, path);
        ASSERT_GE(path.hits.size(), 2u);
        EXPECT_EQ(path.hits[0].event, HitEvent::Refracted);
        const HitRecord& at = path.hits[1];
        EXPECT_EQ(at.n1, n);
        EXPECT_EQ(at.event, c.event);
        EXPECT_NEAR(static_cast<double>(std::fabs(SinesOf(at).in)),
                    static_cast<double>(H_Sin(angle)), 1e-15);
        if (c.event == HitEvent::Refracted) ExpectSnell(at);
    }
}

// Inside by the even-odd rule: a ray from the point crosses the outline an odd number of times.
bool Inside(const PPolygon& p, const PCoord& at, HReal x, HReal y) {
    x -= at.X, y -= at.Y;
    bool in = false;
    const std::size_t n = p.Corners.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const POutlineCorner &a = p.Corners[i], &b = p.Corners[j];
        if ((a.Y > y) != (b.Y > y) && x < (b.X - a.X) * (y - a.Y) / (b.Y - a.Y) + a.X) in = !in;
    }
    return in;
}

struct Shaped {
    const char* name;
    PPolygon polygon;
    PlateShape shape;
};

const Shaped kShapes[] = {
    {"pentagram", Polygon({{0, -100}, {59, 81}, {-95, -31}, {95, -31}, {-59, 81}}),
     PlateShape::SelfCrossing},
    {"el", Polygon({{-80, -80}, {0, -80}, {0, 20}, {80, 20}, {80, 80}, {-80, 80}}),
     PlateShape::Concave},
    {"comb",
     Polygon({{-90, 60},
              {-90, -60},
              {-50, -60},
              {-50, 20},
              {-10, 20},
              {-10, -60},
              {30, -60},
              {30, 20},
              {70, 20},
              {70, -60},
              {90, -60},
              {90, 60}}),
     PlateShape::Concave},
    {"octagon",
     Polygon({{40, -100},
              {100, -40},
              {100, 40},
              {40, 100},
              {-40, 100},
              {-100, 40},
              {-100, -40},
              {-40, -100}}),
     PlateShape::Convex},
};

void PrintTo(const Shaped& s, std::ostream* os) { *os << s.name; }

class PolygonShapes : public ::testing::TestWithParam<Shaped> {};

// Whether a ray is in the glass follows its crossings of the outline: every hit takes the ray
// from the medium the arriving segment lies in, so a ray that leaves a notch or a crossing and
// meets the outline again enters the glass again.
TEST_P(PolygonShapes, EveryHitComesFromTheMediumTheRayIsIn) {
    const Shaped& s = GetParam();
    ASSERT_EQ(ShapeOf(s.polygon.Corners), s.shape);
    const PCoord at{400, 300, 0};
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TPolygon>(&root, s.polygon, at));
    root.Settle();
    const HReal glass = GetIndOfRef(2, 1);
    std::mt19937 gen(4242);
    std::uniform_real_distribution<double> from(-180, 180), aim(-110, 110);
    TraceContext ctx;
    int checked = 0, reentries = 0;
    for (int k = 0; k < 3000; ++k) {
        const HReal a = from(gen);
        PVec start = Ray(at.X + 400 * H_Cos(a), at.Y + 400 * H_Sin(a), 0, 0);
        const HReal tx = at.X + aim(gen), ty = at.Y + aim(gen);
        start.V = (tx - start.X) / 40, start.U = (ty - start.Y) / 40;
        RayPath path;
        ctx.NewRay();
        TraceRay(root, start, ctx, path);
        HReal px = start.X, py = start.Y;
        int entries = 0;
        for (const HitRecord& h : path.hits) {
            if (GetLen(px, py, h.x, h.y) > 1e-6L) {
                const bool in = Inside(s.polygon, at, (px + h.x) / 2, (py + h.y) / 2);
                ASSERT_EQ(h.n1, in ? glass : 1) << s.name << " ray " << k;
                ++checked;
            }
            if (h.event == HitEvent::Refracted) ExpectSnell(h);
            if (h.n1 == 1 && h.event == HitEvent::Refracted && ++entries == 2) ++reentries;
            px = h.leaveX, py = h.leaveY;
        }
    }
    EXPECT_GT(checked, 2000);
    if (s.shape == PlateShape::Convex) {
        EXPECT_EQ(reentries, 0);
    } else {
        EXPECT_GT(reentries, 20);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PolygonShapes, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// A polygon with a distinct value in every field is written and read back byte for byte.
TEST(PolygonRecord, ReadsBackByteForByte) {
    PPolygon p;
    p.Ind = 11;
    const PTypeElement types[] = {type_Refraction, type_Reflection, type_End, type_Reflection,
                                  type_Refraction};
    for (int k = 0; k < 5; ++k)
        p.Corners.push_back({-12.5L + 37.25L * k, 3.125L * k * k - 40, types[k]});
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TPolygon>(&root, p, PCoord{123.5L, -45.25L, 17.75L}));
    const QByteArray bytes = SceneBytes(root);
    auto copy = SceneFromBytes(bytes, nullptr);
    ASSERT_EQ(copy->LoadReport.Outcome, TLumoApp::LoadOutcome::Clean);
    ASSERT_EQ(copy->GetCount(), 1);
    EXPECT_EQ(SceneBytes(*copy), bytes);
    const auto* read = dynamic_cast<const TPolygon*>(copy->Component(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Ind, 11);
    ASSERT_EQ(read->Data.Corners.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(read->Data.Corners[k].X, p.Corners[k].X);
        EXPECT_EQ(read->Data.Corners[k].Y, p.Corners[k].Y);
        EXPECT_EQ(read->Data.Corners[k].T, p.Corners[k].T);
    }
    EXPECT_EQ(read->GetCount(), 5) << "a side for each corner";
    // The count first, then the types, then the corners.
    const std::string text = bytes.toStdString();
    EXPECT_NE(text.find("\r\n5\r\n1\r\n2\r\n3\r\n2\r\n1\r\n-1.25000000000000E+0001\r\n"),
              std::string::npos)
        << text;
}

// A record whose count or side types are out of range, or that does not read, never enters the
// scheme; the component before it stays and the load is reported.
TEST(PolygonRecord, OutOfRangeOrDamagedRecordStopsTheReading) {
    const std::string head =
        "VIRO CORP. 1996 TELPRAX \r\nELEMENT\r\n2\r\nЛинза\r\n2\r\n0\r\n0\r\n0\r\n"
        "200\r\n-150\r\n70\r\n200\r\n1\r\n1\r\n"
        "ELEMENT\r\n9\r\nМногоугольник\r\n2\r\n10\r\n20\r\n0\r\n";
    const std::string triangle = "1\r\n1\r\n1\r\n0\r\n0\r\n100\r\n0\r\n0\r\n100\r\n";
    struct Case {
        const char* name;
        std::string rest;
        int count;  // components read
    };
    const Case cases[] = {
        {"whole", "3\r\n" + triangle, 2},
        {"two corners", "2\r\n1\r\n1\r\n0\r\n0\r\n100\r\n0\r\n", 1},
        {"thirty-three corners", "33\r\n" + triangle, 1},
        {"negative count", "-3\r\n" + triangle, 1},
        {"count not a number", "three\r\n" + triangle, 1},
        {"side type 4", "3\r\n1\r\n4\r\n1\r\n0\r\n0\r\n100\r\n0\r\n0\r\n100\r\n", 1},
        {"side type 0", "3\r\n0\r\n1\r\n1\r\n0\r\n0\r\n100\r\n0\r\n0\r\n100\r\n", 1},
        {"corner not a number", "3\r\n1\r\n1\r\n1\r\n0\r\n0\r\nx\r\n0\r\n0\r\n100\r\n", 1},
        {"cut before the types", "3\r\n", 1},
        {"corner beyond the reals", "3\r\n1\r\n1\r\n1\r\n0\r\n0\r\n1e99999\r\n0\r\n0\r\n100\r\n",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = QByteArray::fromStdString(head + c.rest);
        // The file's texts are Windows-1251.
        bytes.replace("Линза", "\xCB\xE8\xED\xE7\xE0");
        bytes.replace("Многоугольник", "\xCC\xED\xEE\xE3\xEE\xF3\xE3\xEE\xEB\xFC\xED\xE8\xEA");
        auto root = SceneFromBytes(bytes, nullptr);
        EXPECT_EQ(root->GetCount(), c.count);
        EXPECT_EQ(root->LoadReport.Outcome, c.count == 2 ? TLumoApp::LoadOutcome::Clean
                                                         : TLumoApp::LoadOutcome::StoppedEarly);
        for (int i = 0; i < root->GetCount(); ++i)
            for (const HReal v : KindOf(*root->Component(i))->values(*root->Component(i)))
                EXPECT_TRUE(std::isfinite(v));
    }
}

}  // namespace
