// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Value records, named kinds and program-wide constants shared by every module.

#include <cfloat>
#include <cstdint>

static_assert(LDBL_MANT_DIG == 64, "HReal must be the 80-bit extended real");

// Every length, coordinate and angle. The tolerances below assume its 64-bit significand.
using HReal = long double;

using ColorType = std::int16_t;
using ThikType = std::int16_t;
using StyleType = std::int16_t;
using PTypeElement = std::int16_t;
using PIndOfRef = std::int16_t;
using PDeter = std::int16_t;

// Placement of a scene object in its master's frame.
struct PCoord {
    HReal X = 0;
    HReal Y = 0;
    HReal A = 0;  // degrees
};

// A ray: start point and a direction of any length.
struct PVec {
    HReal X = 0;
    HReal Y = 0;
    HReal V = 0;
    HReal U = 0;
    std::int16_t Color = 0;
};

// Quadrilateral plate: four corners, the type of the side starting at each, the glass.
struct P4Angle {
    HReal X1 = 0, Y1 = 0;
    std::int16_t T1 = 0;
    HReal X2 = 0, Y2 = 0;
    std::int16_t T2 = 0;
    HReal X3 = 0, Y3 = 0;
    std::int16_t T3 = 0;
    HReal X4 = 0, Y4 = 0;
    std::int16_t T4 = 0;
    std::int16_t Ind = 0;
};

struct PLensBuf {
    HReal Rad1 = 0;
    HReal Rad2 = 0;
    HReal Dist = 0;
    HReal Dsvet = 0;
    std::int16_t Ind = 0;
    std::int16_t Typ1 = 0;
    std::int16_t Typ2 = 0;
};

struct PHSferMirror {
    HReal Rad = 0;
    HReal Al = 0;  // degrees
};

// Which of the seven ray colours are launched, indexed 1 to 7; 0 is off, anything else on.
struct PColMas {
    std::int16_t Mas[7] = {};
    std::int16_t& operator[](int k) { return Mas[k - 1]; }
    const std::int16_t& operator[](int k) const { return Mas[k - 1]; }
};

struct PRayParm {
    std::uint16_t KolvoRays = 0;
    HReal StepX = 0;
    HReal StepY = 0;
    HReal StepAl = 0;
    HReal XBegRay = 0;
    HReal YBegRay = 0;
    HReal AlRay = 0;
    std::uint16_t DelayRay = 0;
    PColMas ColMas;
};

enum ResultType : std::uint8_t { res_Ok = 0, res_End = 1, res_No = 2 };

// Kinds of scene object; the component values are stored in scene files.
inline constexpr PDeter det_Plate = 1;
inline constexpr PDeter det_Lens = 2;
inline constexpr PDeter det_Line = 100;
inline constexpr PDeter det_Circle = 101;
inline constexpr PDeter det_SferMir = 102;
// Light sources a scheme holds besides the bundle.
inline constexpr PDeter det_RaySource = 11;
inline constexpr PDeter det_Beam = 12;
inline constexpr PDeter det_PointSource = 13;
inline constexpr PDeter det_Object = 14;

// Surface types.
inline constexpr PTypeElement type_Refraction = 1;
inline constexpr PTypeElement type_Reflection = 2;
inline constexpr PTypeElement type_End = 3;

// Absolute tolerance of the equality, range and intersection tests.
inline constexpr HReal Zero = 1e-15L;

// Pass limit: hits after the first in any group, counted over one ray.
extern std::int32_t MaxKolvo;
extern std::int32_t KolvoProh;

// Colour numbers of the colour table.
inline constexpr ColorType col_1 = 1;
inline constexpr ColorType col_2 = 2;
inline constexpr ColorType col_3 = 3;
inline constexpr ColorType col_4 = 4;
inline constexpr ColorType col_5 = 5;
inline constexpr ColorType col_6 = 6;
inline constexpr ColorType col_7 = 7;
inline constexpr ColorType col_Bk = 8;
inline constexpr ColorType col_Elem = 9;

// Pens.
inline constexpr ThikType thik_Elem = 2;
inline constexpr ThikType thik_Ray = 1;
extern StyleType style_Ray;
