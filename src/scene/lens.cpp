// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/lens.h"

#include <QtGlobal>
#include <cmath>

#include "foundation/geometry.h"
#include "scene/arc_surface.h"
#include "scene/line_surface.h"

namespace {

// Aperture and angular range of one surface of signed radius R: never wider than its sphere.
void MakeAngle(HReal R, HReal Dsvet, HReal& D, HReal& Ab, HReal& Ae) {
    const HReal absR = std::fabs(R);
    D = Dsvet / 2 > absR ? 2 * absR : Dsvet;
    // Half the opening angle seen from the centre; fmax keeps rounding from making the root's
    // argument negative when D is the full diameter.
    const HReal A = GetAngle(0, 0, std::sqrt(std::fmax(R * R - (D / 2) * (D / 2), 0)), D / 2);
    if (R < 0) {
        Ab = -A;
        Ae = A;
    } else {
        Ab = 180 - A;
        Ae = 180 + A;
    }
}

// How far the surface of signed radius R, its vertex at 0, lies along x at height y (|y| <= |R|):
// R minus the root, written so that a huge radius loses nothing to the subtraction.
HReal Sag(HReal R, HReal y) {
    const HReal absR = std::fabs(R);
    return std::copysign(y * y / (absR + std::sqrt(std::fmax(R * R - y * y, 0))), R);
}

}  // namespace

LensFlaws FlawsOf(const PLensBuf& d) {
    LensFlaws flaws;
    const HReal r1 = std::fabs(d.Rad1), r2 = std::fabs(d.Rad2);
    if (!(r1 > 0) || !(r2 > 0)) return flaws;  // a point is no sphere; the dialog refuses it
    const HReal half = d.Dsvet / 2;
    // A hemisphere is as wide as a surface can be; only rounding beyond it is forgiven.
    const HReal slack = std::fmax(std::fabs(d.Dist), half) * 1e-12L;
    flaws.widerThanSphere = half > r1 + slack || half > r2 + slack;
    // The thickness changes monotonically from the axis to the rim, so the two ends tell
    // whether the second surface comes before the first anywhere between them.
    const HReal rim = std::fmin(half, std::fmin(r1, r2));
    const HReal atRim = d.Dist + Sag(d.Rad2, rim) - Sag(d.Rad1, rim);
    flaws.surfacesCross = d.Dist < -slack || atRim < -slack;
    return flaws;
}

PLensBuf TLens::DefaultRecord() {
    PLensBuf b;
    b.Rad1 = 200;
    b.Rad2 = -150;
    b.Dist = 70;
    b.Dsvet = 200;
    b.Ind = 2;
    b.Typ1 = type_Refraction;
    b.Typ2 = type_Refraction;
    return b;
}

TLens::TLens(PLumo M, const PLensBuf& cData, const PCoord& cCoord) : TGroup(M) {
    Coord = cCoord;
    Data = cData;
    Ind = Data.Ind;
    InitSlave();
}

TLens::TLens(PLumo M) : TGroup(M) {}

void TLens::InitSlave() {
    H_Reset();
    Name = QT_TRANSLATE_NOOP("CoreText", "Линза");
    Deter = det_Lens;
    HReal D1, Alb1, Ale1, D2, Alb2, Ale2;
    MakeAngle(Data.Rad1, Data.Dsvet, D1, Alb1, Ale1);
    MakeAngle(Data.Rad2, Data.Dsvet, D2, Alb2, Ale2);
    // A surface too flat for the arc test is traced as its chord. Its rim is then told from
    // its vertex: the place of so large a sphere's centre is rounded by more than the lens's
    // thickness may be.
    const bool flat1 = Data.Rad1 != 0 && TCircle::TooFlatToResolve(Data.Rad1, D1 / 2);
    const bool flat2 = Data.Rad2 != 0 && TCircle::TooFlatToResolve(Data.Rad2, D2 / 2);
    const HReal x1 = Data.Rad1 + std::fabs(Data.Rad1) * H_Cos(Alb1);
    const HReal x2 = flat2 ? Data.Dist + (Data.Rad2 + std::fabs(Data.Rad2) * H_Cos(Alb2))
                           : Data.Dist + Data.Rad2 + std::fabs(Data.Rad2) * H_Cos(Alb2);
    const bool ball = Eq(Data.Rad1, -Data.Rad2) && Eq(std::fabs(Data.Rad1), Data.Dsvet / 2) &&
                      Eq(Data.Dist, Data.Dsvet);
    // Rims that meet leave no edge between them.
    const bool rimsMeet = Eq(x2 - x1, 0) && Eq(D2 / 2 - D1 / 2, 0);
    if (!ball && !rimsMeet) {
        Insert(std::make_unique<TLine>(this, x1, D1 / 2, x2 - x1, D2 / 2 - D1 / 2, type_End));
        Insert(std::make_unique<TLine>(this, x1, -D1 / 2, x2 - x1, -(D2 / 2 - D1 / 2), type_End));
    }
    // A radius of 0 is a point, not a surface.
    if (Data.Rad1 != 0) {
        auto arc = std::make_unique<TCircle>(this, Data.Typ1, std::fabs(Data.Rad1), Alb1, Ale1,
                                             Data.Rad1, 0);
        if (flat1) arc->TraceAsChord(x1, -D1 / 2, x1, D1 / 2);
        Insert(std::move(arc));
    }
    if (Data.Rad2 != 0) {
        auto arc = std::make_unique<TCircle>(this, Data.Typ2, std::fabs(Data.Rad2), Alb2, Ale2,
                                             Data.Dist + Data.Rad2, 0);
        if (flat2) arc->TraceAsChord(x2, -D2 / 2, x2, D2 / 2);
        Insert(std::move(arc));
    }
}

TSferMirror::TSferMirror(PLumo M, HReal cRad, HReal cAl, const PCoord& cCoord) : TLens(M) {
    Coord = cCoord;
    Rad = cRad;
    Al = cAl;
    InitSlave();
    Ind = Data.Ind;
}

TSferMirror::TSferMirror(PLumo M) : TLens(M) {}

void TSferMirror::InitSlave() {
    Data.Dist = std::fabs(0.1L * Rad);
    HReal V;
    // Both faces share one centre: Rad 100 gives radii 110 and 100, both centred at 110.
    if (Rad > 0) {
        V = Rad + Data.Dist;
        Data.Rad1 = V;
        Data.Rad2 = Rad;
    } else {
        V = Rad - Data.Dist;
        Data.Rad1 = Rad;
        Data.Rad2 = V;
    }
    Data.Dsvet = std::fabs(2 * std::fabs(V) * std::fabs(H_Sin(Al / 2)));
    Data.Typ1 = type_Reflection;
    Data.Typ2 = type_Reflection;
    Data.Ind = 1;
    TLens::InitSlave();
    // Set after the lens build, which writes its own Name and Deter.
    Name = QT_TRANSLATE_NOOP("CoreText", "Сферическое Зеркало");
    Deter = det_SferMir;
}
