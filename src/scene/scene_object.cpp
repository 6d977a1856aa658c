// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/scene_object.h"

#include <cmath>

#include "foundation/fatal_error.h"

Lumo::Lumo(PLumo cMaster) : Master(cMaster) {}

Lumo::~Lumo() = default;

void Lumo::Refraction(PVec, PVec&, std::int16_t, std::int16_t) { H_Error(err_AbstractCall); }

void Lumo::Reflection(PVec, PVec&) { H_Error(err_AbstractCall); }

void Lumo::GetPoint(HReal&, HReal&) { H_Error(err_AbstractCall); }

void Lumo::H_Circle(HReal R, HReal cX, HReal cY, HReal A1, HReal A2, ColorType Color,
                    StyleType Style, ThikType Thik) {
    Master->H_Circle(R, cX, cY, A1, A2, Color, Style, Thik);
}

void Lumo::H_Line(HReal X1, HReal Y1, HReal X2, HReal Y2, ColorType Color, StyleType Style,
                  ThikType Thik) {
    Master->H_Line(X1, Y1, X2, Y2, Color, Style, Thik);
}

bool Lumo::Intersection(const PVec&, HReal&, HReal&, int&) { H_Error(err_AbstractCall); }

ResultType Lumo::Result(PVec, PVec&, std::int16_t, std::int16_t) { H_Error(err_AbstractCall); }

void Lumo::Draw_Main(ColorType, StyleType, ThikType) { H_Error(err_AbstractCall); }

void Lumo::Draw() { Draw_Main(col_Elem, 0, thik_Elem); }

void Lumo::Draw_Hide() { Draw_Main(col_Bk, 0, thik_Elem); }

void Lumo::Draw_Punktir() { Draw_Main(col_Elem, 1, 1); }

void Lumo::Normal(PVec&, HReal, HReal) { H_Error(err_AbstractCall); }

void Lumo::MoveElem(int, HReal, HReal) {}

void Lumo::RotateElem(int, HReal) { H_Error(err_AbstractCall); }

HReal Lumo::LengPoints(HReal X1, HReal Y1, HReal X2, HReal Y2) {
    return std::sqrt((X2 - X1) * (X2 - X1) + (Y2 - Y1) * (Y2 - Y1));
}

bool Lumo::MouseInt(HReal, HReal, int&) { H_Error(err_AbstractCall); }

void Lumo::ReadComp(TextFile&) { H_Error(err_AbstractCall); }

void Lumo::WriteComp(TextFile&) { H_Error(err_AbstractCall); }

void Lumo::InitSlave() { H_Error(err_AbstractCall); }

void Lumo::MakeVec(HReal X1, HReal Y1, HReal X2, HReal Y2, std::int16_t n, PVec& Vec) {
    Vec.X = X1;
    Vec.Y = Y1;
    Vec.V = X2 - X1;
    Vec.U = Y2 - Y1;
    Vec.Color = n;
}
