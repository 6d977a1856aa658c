// SPDX-License-Identifier: GPL-3.0-or-later
// The image of an object against the textbook: the thick-lens formula through the principal
// planes, the mirror formula, and a pair of lenses against the product of their ray-transfer
// matrices worked out here; an object at the focus has no image.

#include "trace/object_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/glass_table.h"
#include "scene/ideal_elements.h"
#include "scene/lens.h"
#include "scene/object_source.h"
#include "scene/scene_root.h"
#include "scene_builders.h"
#include "trace/image_construction.h"

namespace {

// A ray-transfer matrix on (height, slope).
struct Matrix {
    long double A, B, C, D;
};
Matrix operator*(const Matrix& m, const Matrix& n) {
    return {m.A * n.A + m.B * n.C, m.A * n.B + m.B * n.D, m.C * n.A + m.D * n.C,
            m.C * n.B + m.D * n.D};
}
Matrix Gap(long double t) { return {1, t, 0, 1}; }
// From index n1 into index n2 through a surface of radius R (centre on the far side: R > 0).
Matrix Surface(long double R, long double n1, long double n2) {
    return {1, 0, (n1 - n2) / (R * n2), n1 / n2};
}
Matrix LensMatrix(const PLensBuf& b, int color) {
    const long double n = GetIndOfRef(b.Ind, color);
    return Surface(b.Rad2, n, 1) * Gap(b.Dist) * Surface(b.Rad1, 1, n);
}

// What the textbook gives for the system M from the object's plane to the last surface's.
struct Expected {
    long double d, f, F, m;
    bool real;
};
Expected FromMatrix(const Matrix& M) {
    const long double F = -1 / M.C;
    const long double zH = (M.D - 1) / M.C, zH2 = (1 - M.A) / M.C;
    const long double d = zH;
    const long double f = 1 / (1 / F - 1 / d);  // 1/F = 1/d + 1/f
    return {d, f, F, -f / d, zH2 + f >= 0};
}

void ExpectRelative(long double got, long double want, long double tol, const char* what) {
    EXPECT_LE(std::fabs(got - want), tol * std::fabs(want))
        << what << ": " << double(got) << " against " << double(want);
}

PObject Arrow(HReal height) {
    PObject o{height, 3, 5, {}};
    o.Colors[1] = 1;
    return o;
}

PLensBuf LensOf(HReal r1, HReal r2, HReal dist, HReal dsvet, int glass) {
    PLensBuf b;
    b.Rad1 = r1, b.Rad2 = r2, b.Dist = dist, b.Dsvet = dsvet, b.Ind = glass;
    b.Typ1 = b.Typ2 = type_Refraction;
    return b;
}

struct ThickCase {
    std::string name;
    PLensBuf lens;
    HReal objectX;  // the lens's first vertex is at x = 400
};

class ThickLensImageTest : public testing::TestWithParam<ThickCase> {};

// The paraxial image of a thick lens, in both conventions, agrees with the thick-lens formula
// through its principal planes: the principal planes and focal length from the lensmaker's
// formula for a thick lens, then 1/F = 1/d + 1/f.
TEST_P(ThickLensImageTest, AgreesWithTheThickLensFormula) {
    const ThickCase& c = GetParam();
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TLens>(&root, c.lens, PCoord{400, 200, 0}));
    root.Insert(std::make_unique<TObjectSource>(&root, Arrow(4), PCoord{c.objectX, 200, 0}));
    root.Settle();
    const auto& object = dynamic_cast<const TObjectSource&>(*root.Component(0));

    const long double n = GetIndOfRef(c.lens.Ind, 1);
    const long double t = c.lens.Dist, R1 = c.lens.Rad1, R2 = c.lens.Rad2;
    const long double F = 1 / ((n - 1) * (1 / R1 - 1 / R2 + (n - 1) * t / (n * R1 * R2)));
    const long double h1 = -F * (n - 1) * t / (n * R2);  // H from the first vertex
    const long double h2 = -F * (n - 1) * t / (n * R1);  // H' from the second vertex
    const long double d = 400 - c.objectX + h1;
    const long double f = 1 / (1 / F - 1 / d);
    const long double m = -f / d;

    const ObjectImage school = ImageOf(root, object, SignConvention::School);
    ASSERT_EQ(school.outcome, ObjectImage::Outcome::Image);
    ExpectRelative(school.focalLength, F, 1e-9L, "F");
    ExpectRelative(school.measured.objectDistance, d, 1e-9L, "d");
    ExpectRelative(school.measured.imageDistance, f, 1e-7L, "f");
    ExpectRelative(school.measured.magnification, m, 1e-7L, "magnification");
    EXPECT_EQ(school.real, h2 + f >= 0);
    EXPECT_EQ(school.upright, m > 0);
    // The image lies on the axis, f beyond H', its tip m times the height above it.
    ExpectRelative(school.footX, 400 + t + h2 + f, 1e-9L, "image x");
    EXPECT_NEAR(double(school.footY), 200, 1e-6);
    EXPECT_NEAR(double(school.tipY), double(200 - m * 4), 1e-6);
    // The formula's prediction is the thin-lens formula through the same planes.
    ExpectRelative(school.predicted.imageDistance, school.measured.imageDistance, 1e-9L,
                   "predicted f");
    ExpectRelative(school.predicted.magnification, school.measured.magnification, 1e-9L,
                   "predicted magnification");

    const ObjectImage cartesian = ImageOf(root, object, SignConvention::Cartesian);
    ASSERT_EQ(cartesian.outcome, ObjectImage::Outcome::Image);
    ExpectRelative(cartesian.measured.objectDistance, -d, 1e-9L, "s");
    ExpectRelative(cartesian.measured.imageDistance, f, 1e-7L, "s'");
    ExpectRelative(cartesian.focalLength, F, 1e-9L, "f'");
    ExpectRelative(cartesian.predicted.imageDistance, cartesian.measured.imageDistance, 1e-9L,
                   "predicted s'");
    ExpectRelative(cartesian.predicted.magnification, m, 1e-7L, "predicted magnification");
    EXPECT_EQ(cartesian.real, school.real);
}

INSTANTIATE_TEST_SUITE_P(
    Lenses, ThickLensImageTest,
    testing::Values(
        // The default lens (F about 157): beyond 2F, between F and 2F, inside F.
        ThickCase{"BeyondTwiceF", LensOf(200, -150, 70, 200, 2), 0},
        ThickCase{"BetweenFAndTwiceF", LensOf(200, -150, 70, 200, 2), 180},
        ThickCase{"InsideFMagnifier", LensOf(200, -150, 70, 200, 2), 330},
        // A diverging meniscus and a biconcave lens: a virtual, upright, smaller image.
        ThickCase{"Biconcave", LensOf(-150, 200, 10, 120, 3), 100},
        ThickCase{"Meniscus", LensOf(300, 120, 12, 120, 4), 150}),
    [](const auto& info) { return info.param.name; });

struct IdealCase {
    std::string name;
    bool mirror;
    HReal F;        // the element's focal length
    HReal objectX;  // the element's centre is at x = 500
};

class IdealImageTest : public testing::TestWithParam<IdealCase> {};

// An ideal thin lens or mirror turns every ray by its focal length alone: the image distance
// and the magnification are the formulas' to 1e-9, real and virtual, converging and diverging,
// in both conventions; a mirror's distances are taken along the light coming back.
TEST_P(IdealImageTest, EqualsTheFormulas) {
    const IdealCase& c = GetParam();
    TLumoApp root(nullptr);
    // A mirror at angle 180 turns its concave side towards the object on its left.
    if (c.mirror)
        root.Insert(
            std::make_unique<TIdealMirror>(&root, PIdealBuf{c.F, 300}, PCoord{500, 250, 180}));
    else
        root.Insert(std::make_unique<TThinLens>(&root, PIdealBuf{c.F, 300}, PCoord{500, 250, 0}));
    root.Insert(std::make_unique<TObjectSource>(&root, Arrow(10), PCoord{c.objectX, 250, 0}));
    root.Settle();
    const auto& object = dynamic_cast<const TObjectSource&>(*root.Component(0));
    const long double d = 500 - c.objectX, F = c.F;
    const long double f = 1 / (1 / F - 1 / d), m = -f / d;
    for (const SignConvention convention : {SignConvention::School, SignConvention::Cartesian}) {
        const bool school = convention == SignConvention::School;
        SCOPED_TRACE(school ? "school" : "cartesian");
        const ObjectImage image = ImageOf(root, object, convention);
        ASSERT_EQ(image.outcome, ObjectImage::Outcome::Image);
        ExpectRelative(image.focalLength, F, 1e-9L, "focal length");
        ExpectRelative(image.measured.objectDistance, school ? d : -d, 1e-9L, "object distance");
        ExpectRelative(image.measured.imageDistance, f, 1e-9L, "image distance");
        ExpectRelative(image.measured.magnification, m, 1e-9L, "magnification");
        ExpectRelative(image.predicted.imageDistance, f, 1e-9L, "predicted image distance");
        ExpectRelative(image.predicted.magnification, m, 1e-9L, "predicted magnification");
        EXPECT_EQ(image.real, f > 0);
        EXPECT_EQ(image.upright, m > 0);
        // Behind the lens, or in front of the mirror, for a real image.
        ExpectRelative(image.footX, c.mirror ? 500 - f : 500 + f, 1e-9L, "image place");
        ExpectRelative(250 - image.tipY, m * 10, 1e-9L, "image height");
    }
}

INSTANTIATE_TEST_SUITE_P(Elements, IdealImageTest,
                         testing::Values(IdealCase{"LensBeyondTwiceF", false, 100, 200},
                                         IdealCase{"LensAtTwiceF", false, 100, 300},
                                         IdealCase{"LensBetweenFAndTwiceF", false, 100, 350},
                                         IdealCase{"LensMagnifier", false, 100, 440},
                                         IdealCase{"DivergingLens", false, -120, 200},
                                         IdealCase{"ConcaveMirrorReal", true, 100, 250},
                                         IdealCase{"ConcaveMirrorVirtual", true, 100, 450},
                                         IdealCase{"ConvexMirror", true, -80, 300}),
                         [](const auto& info) { return info.param.name; });

// The distance of the point (px, py) from the line through (x1, y1) and (x2, y2).
long double FromLine(const ConstructionLine& l, long double px, long double py) {
    const long double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    return std::fabs((px - l.x1) * dy - (py - l.y1) * dx) / std::hypot(dx, dy);
}

// The construction through a thin lens: from the tip to the centre, along the axis and
// through the front focus, each ray then on to the image's tip; through the back focus the
// ray that came along the axis. For a virtual image the rays leave away from it and their
// extensions back, dashed, meet there.
TEST(ObjectImageTest, PrincipalRaysMeetAtTheImagesTip) {
    for (const HReal objectX : {HReal(250), HReal(440)}) {
        SCOPED_TRACE(double(objectX));
        TLumoApp root(nullptr);
        root.Insert(std::make_unique<TThinLens>(&root, PIdealBuf{100, 300}, PCoord{500, 250, 0}));
        root.Insert(std::make_unique<TObjectSource>(&root, Arrow(20), PCoord{objectX, 250, 0}));
        root.Settle();
        const auto& object = dynamic_cast<const TObjectSource&>(*root.Component(0));
        const ObjectImage image = ImageOf(root, object, SignConvention::School);
        ASSERT_EQ(image.met, std::vector<int>{1});
        const std::vector<ConstructionLine> lines = PrincipalRays(root, object, image);
        // Each ray: in, out (and its extension back for a virtual image); the one from the
        // focus through the tip when the tip lies nearer the lens.
        const std::size_t perRay = image.real ? 2 : 3;
        ASSERT_EQ(lines.size(), 3 * perRay + (image.real ? 0 : 1));
        int throughBackFocus = 0;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const ConstructionLine& l = lines[k];
            if (l.x1 == 400 && l.y1 == 250) continue;  // from the front focus to the tip
            const bool incoming = l.x1 == objectX && l.y1 == 230;
            if (incoming) {
                EXPECT_EQ(l.x2, 500) << "it ends on the lens";
                EXPECT_FALSE(l.dashed);
                continue;
            }
            EXPECT_LT(FromLine(l, image.tipX, image.tipY), 1e-9L) << k;
            if (FromLine(l, 600, 250) < 1e-9L) ++throughBackFocus;
        }
        EXPECT_GE(throughBackFocus, 1);
    }
    // No construction through a thick lens.
    TLumoApp thick(nullptr);
    thick.Insert(std::make_unique<TLens>(&thick, TLens::DefaultRecord(), PCoord{500, 250, 0}));
    thick.Insert(std::make_unique<TObjectSource>(&thick, Arrow(20), PCoord{100, 250, 0}));
    thick.Settle();
    const auto& object = dynamic_cast<const TObjectSource&>(*thick.Component(0));
    EXPECT_TRUE(
        PrincipalRays(thick, object, ImageOf(thick, object, SignConvention::School)).empty());
}

// An ideal lens's object at its focus: parallel rays, no image.
TEST(ObjectImageTest, ObjectAtAThinLensFocusHasNoImage) {
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TThinLens>(&root, PIdealBuf{150, 300}, PCoord{500, 250, 0}));
    root.Insert(std::make_unique<TObjectSource>(&root, Arrow(10), PCoord{350, 250, 0}));
    root.Settle();
    const auto& object = dynamic_cast<const TObjectSource&>(*root.Component(0));
    const ObjectImage image = ImageOf(root, object, SignConvention::School);
    EXPECT_EQ(image.outcome, ObjectImage::Outcome::Parallel);
    ExpectRelative(image.focalLength, 150, 1e-9L, "focal length");
}

// A concave mirror's paraxial image follows 1/F = 1/d + 1/f with F = R/2: real and inverted
// beyond F, virtual and upright inside it; the distances are taken along the light, which
// comes back towards the object.
TEST(ObjectImageTest, ConcaveMirrorFollowsTheMirrorFormula) {
    for (const HReal objectX : {HReal(0), HReal(250), HReal(500)}) {
        SCOPED_TRACE(double(objectX));
        TLumoApp root(nullptr);
        // Radius 400, its hollow towards -x at x = 600: F = 200.
        root.Insert(std::make_unique<TSferMirror>(&root, -400, 50, PCoord{600, 300, 0}));
        root.Insert(std::make_unique<TObjectSource>(&root, Arrow(2), PCoord{objectX, 300, 0}));
        root.Settle();
        const auto& object = dynamic_cast<const TObjectSource&>(*root.Component(0));
        const ObjectImage image = ImageOf(root, object, SignConvention::School);
        ASSERT_EQ(image.outcome, ObjectImage::Outcome::Image);
        const long double d = 600 - objectX, F = 200, f = 1 / (1 / F - 1 / d);
        ExpectRelative(image.focalLength, F, 1e-7L, "F");
        ExpectRelative(image.measured.objectDistance, d, 1e-7L, "d");
        ExpectRelative(image.measured.imageDistance, f, 1e-6L, "f");
        ExpectRelative(image.measured.magnification, -f / d, 1e-6L, "magnification");
        EXPECT_EQ(image.real, f > 0);
        EXPECT_EQ(image.upright, f < 0);
        // In front of the mirror for a real image, behind it for a virtual one.
        ExpectRelative(image.footX, 600 - f, 1e-7L, "image x");
    }
}

// Two lenses apart: the image the optics give agrees with the product of the ray-transfer
// matrices of the lenses and the gaps, worked out here.
TEST(ObjectImageTest, TwoLensesAgreeWithTheProductOfTheirMatrices) {
    const PLensBuf objective = LensOf(60, -60, 12, 40, 2);
    const PLensBuf eyepiece = LensOf(120, -90, 16, 80, 2);
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TLens>(&root, objective, PCoord{200, 250, 0}));
    root.Insert(std::make_unique<TLens>(&root, eyepiece, PCoord{420, 250, 0}));
    root.Insert(std::make_unique<TObjectSource>(&root, Arrow(1), PCoord{130, 250, 0}));
    root.Settle();
    const auto& object = dynamic_cast<const TObjectSource&>(*root.Component(0));
    const Matrix M =
        LensMatrix(eyepiece, 1) * Gap(420 - 212) * LensMatrix(objective, 1) * Gap(200 - 130);
    const Expected e = FromMatrix(M);
    const ObjectImage image = ImageOf(root, object, SignConvention::School);
    ASSERT_EQ(image.outcome, ObjectImage::Outcome::Image);
    ExpectRelative(image.focalLength, e.F, 1e-8L, "F");
    ExpectRelative(image.measured.objectDistance, e.d, 1e-8L, "d");
    ExpectRelative(image.measured.imageDistance, e.f, 1e-6L, "f");
    ExpectRelative(image.measured.magnification, e.m, 1e-6L, "magnification");
    EXPECT_EQ(image.real, e.real);
}

// An object in the front focal plane sends parallel rays: no image, however far.
TEST(ObjectImageTest, ObjectAtTheFocusHasNoImage) {
    const PLensBuf lens = LensOf(200, -150, 70, 200, 2);
    const Expected at100 = FromMatrix(LensMatrix(lens, 1) * Gap(100));
    // The front focal point lies F before the first principal plane.
    const long double focusX = 400 - (100 - at100.d) - at100.F;
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TLens>(&root, lens, PCoord{400, 200, 0}));
    root.Insert(std::make_unique<TObjectSource>(&root, Arrow(3), PCoord{focusX, 200, 0}));
    root.Settle();
    const auto& object = dynamic_cast<const TObjectSource&>(*root.Component(0));
    const ObjectImage image = ImageOf(root, object, SignConvention::School);
    EXPECT_EQ(image.outcome, ObjectImage::Outcome::Parallel);
    ExpectRelative(image.focalLength, at100.F, 1e-7L, "F");
}

// Nothing ahead, or a source ahead only: no optics, no image, and nothing that is not a number.
TEST(ObjectImageTest, NoOpticsNoImage) {
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TLens>(&root, StartLens(), PCoord{400, 200, 0}));
    root.Insert(std::make_unique<TObjectSource>(&root, Arrow(3), PCoord{500, 200, 0}));
    const std::vector<SchemeImage> images = SchemeImages(root, SignConvention::Cartesian);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].component, 0);
    EXPECT_EQ(images[0].image.outcome, ObjectImage::Outcome::NoOptics);
}

}  // namespace
