#pragma once
// Plane geometry on extended reals. Angles in degrees from +x towards +y (clockwise on screen).

#include "foundation/records.h"

inline constexpr HReal Pi = 3.14159265358979323846264338327950288L;

HReal GetAngle(HReal X1, HReal Y1, HReal X2, HReal Y2);
HReal GetLen(HReal X1, HReal Y1, HReal X2, HReal Y2);
bool Eq(HReal a, HReal b);
bool Compare(HReal a, HReal b, HReal c);
HReal H_Cos(HReal Al);
HReal H_Sin(HReal Al);
