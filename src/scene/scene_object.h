// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The common base of every object of an optical scheme and its fixed set of operations.

#include <cmath>
#include <cstdint>
#include <string>

#include "foundation/records.h"

class Lumo;
class TextFile;
using PLumo = Lumo*;

class Lumo {
public:
    explicit Lumo(PLumo cMaster);
    virtual ~Lumo();
    Lumo(const Lumo&) = delete;
    Lumo& operator=(const Lumo&) = delete;

    virtual void Refraction(PVec VecInp, PVec& VecOut, std::int16_t n1, std::int16_t n2);
    virtual void Reflection(PVec VecInp, PVec& VecOut);
    virtual void GetPoint(HReal& cX, HReal& cY);
    virtual void H_Circle(HReal R, HReal cX, HReal cY, HReal A1, HReal A2, ColorType Color,
                          StyleType Style, ThikType Thik);
    virtual void H_Line(HReal X1, HReal Y1, HReal X2, HReal Y2, ColorType Color, StyleType Style,
                        ThikType Thik);
    // True when Vec meets the object ahead of its start; a group puts the slave's index in Num.
    virtual bool Intersection(const PVec& Vec, HReal& cX, HReal& cY, int& Num);
    virtual ResultType Result(PVec VecInp, PVec& VecOut, std::int16_t Ind1, std::int16_t Ind2);
    virtual void Draw_Main(ColorType Color, StyleType Style, ThikType ThikNess);
    virtual void Draw();
    virtual void Draw_Hide();
    virtual void Draw_Punktir();
    virtual void Normal(PVec& Vec, HReal cX, HReal cY);
    virtual void MoveElem(int N, HReal dX, HReal dY);
    virtual void RotateElem(int N, HReal dAl);
    virtual HReal LengPoints(HReal X1, HReal Y1, HReal X2, HReal Y2);
    virtual bool MouseInt(HReal cX, HReal cY, int& Num);
    // The object's own data from and to the text file F, open for reading or writing.
    virtual void ReadComp(TextFile& F);
    virtual void WriteComp(TextFile& F);
    virtual void InitSlave();

    static void MakeVec(HReal X1, HReal Y1, HReal X2, HReal Y2, std::int16_t n, PVec& Vec);
    // Inline: every surface test and response runs through these.
    static HReal Leng(const PVec& Vec) { return std::sqrt(Vec.V * Vec.V + Vec.U * Vec.U); }
    // Rescales the direction to length Valume; a zero direction is left as it is.
    static void Norma(PVec& Vec, HReal Valume) {
        const HReal L = Leng(Vec);
        if (!(L > 0)) return;  // no direction to rescale; the callers refuse such rays first
        Vec.V = Vec.V * Valume / L;
        Vec.U = Vec.U * Valume / L;
    }

    PLumo Master;
    PCoord Coord;
    PDeter Deter = 0;
    std::string Name;
};
