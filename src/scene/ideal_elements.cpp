// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/ideal_elements.h"

#include <QtGlobal>
#include <cmath>

#include "persistence/text_file.h"

namespace {

// How far off its segment a click still picks an ideal element, in scene units.
constexpr HReal kPickReach = 5;

}  // namespace

bool IsIdealRecord(const PIdealBuf& d) {
    return std::isfinite(d.F) && d.F != 0 && std::isfinite(d.D) && d.D > 0;
}

TIdealElement::TIdealElement(PLumo M, const PIdealBuf& cData, const PCoord& cCoord) : TGroup(M) {
    Coord = cCoord;
    Data = cData;
}

TIdealElement::TIdealElement(PLumo M) : TGroup(M) {}

void TIdealElement::Centre(HReal& x, HReal& y) const {
    x = Coord.X;
    y = Coord.Y;
}

void TIdealElement::Axis(HReal& v, HReal& u) const { GetRealDirection(1, 0, v, u); }

void TIdealElement::InitSurface(TIdealSurface::Turn turn) {
    H_Reset();
    Insert(std::make_unique<TIdealSurface>(this, turn, Data.F, Data.D));
}

bool TIdealElement::MouseInt(HReal cX, HReal cY, int&) {
    HReal x = 0, y = 0;
    GetVirtualCoord(cX, cY, x, y);
    return std::fabs(x) <= kPickReach && std::fabs(y) <= Data.D / 2 + kPickReach;
}

// The head, then the focal length and the diameter. Values that make no element leave the
// record damaged, so that it never enters a scene.
void TIdealElement::ReadComp(TextFile& F) {
    TGroup::ReadComp(F);
    F.ReadReal(Data.F);
    F.ReadReal(Data.D);
    if (!IsIdealRecord(Data)) F.Error() = true;
}

void TIdealElement::WriteComp(TextFile& F) {
    TGroup::WriteComp(F);
    F.WriteReal(Data.F);
    F.WriteReal(Data.D);
}

TThinLens::TThinLens(PLumo M, const PIdealBuf& cData, const PCoord& cCoord)
    : TIdealElement(M, cData, cCoord) {
    InitSlave();
}

TThinLens::TThinLens(PLumo M) : TIdealElement(M) {}

void TThinLens::InitSlave() {
    InitSurface(TIdealSurface::Turn::Pass);
    Name = QT_TRANSLATE_NOOP("CoreText", "Тонкая линза");
    Deter = det_ThinLens;
}

TIdealMirror::TIdealMirror(PLumo M, const PIdealBuf& cData, const PCoord& cCoord)
    : TIdealElement(M, cData, cCoord) {
    InitSlave();
}

TIdealMirror::TIdealMirror(PLumo M) : TIdealElement(M) {}

void TIdealMirror::InitSlave() {
    InitSurface(TIdealSurface::Turn::Reflect);
    Name = QT_TRANSLATE_NOOP("CoreText", "Идеальное зеркало");
    Deter = det_IdealMirror;
}
