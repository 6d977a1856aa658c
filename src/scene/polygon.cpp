// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/polygon.h"

#include <QtGlobal>

#include "persistence/text_file.h"

PPolygon TPolygon::DefaultRecord() {
    PPolygon p;
    p.Ind = 2;
    // About (0, 0), the first corner straight above it; rounded as the file writes them.
    p.Corners = {{0, -85.07L, type_Refraction},
                 {80.9L, -26.29L, type_Refraction},
                 {50, 68.82L, type_Refraction},
                 {-50, 68.82L, type_Refraction},
                 {-80.9L, -26.29L, type_Refraction}};
    return p;
}

TPolygon::TPolygon(PLumo M, const PPolygon& cData, const PCoord& cCoord) : TGroup(M) {
    Data = cData;
    Coord = cCoord;
    Ind = Data.Ind;
    InitSlave();
}

TPolygon::TPolygon(PLumo M) : TGroup(M) {}

void TPolygon::InitSlave() {
    H_Reset();
    Name = QT_TRANSLATE_NOOP("CoreText", "Многоугольник");
    Deter = det_Polygon;
    // A ray may leave a concave or self-crossing outline and enter it again.
    followsCrossings = ShapeOf(Data.Corners) != PlateShape::Convex;
    InsertSides(*this, Data.Corners);
}

void TPolygon::ReadComp(TextFile& F) {
    TGroup::ReadComp(F);
    Data.Ind = Ind;
    std::int16_t count = 0;
    F.ReadInt(count);
    if (F.Error()) return;
    if (count < MinCorners || count > MaxCorners) {
        F.Error() = true;
        return;
    }
    Data.Corners.assign(static_cast<std::size_t>(count), POutlineCorner{});
    for (POutlineCorner& c : Data.Corners) {
        F.ReadInt(c.T);
        if (!F.Error() && (c.T < type_Refraction || c.T > type_End)) F.Error() = true;
    }
    for (POutlineCorner& c : Data.Corners) {
        F.ReadReal(c.X);
        F.ReadReal(c.Y);
    }
}

void TPolygon::WriteComp(TextFile& F) {
    TGroup::WriteComp(F);
    F.WriteInt(static_cast<std::int16_t>(Data.Corners.size()));
    for (const POutlineCorner& c : Data.Corners) F.WriteInt(c.T);
    for (const POutlineCorner& c : Data.Corners) {
        F.WriteReal(c.X);
        F.WriteReal(c.Y);
    }
}
