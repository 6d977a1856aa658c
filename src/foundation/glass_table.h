// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Refractive index of each glass for each ray colour, and the colours of the pens.

#include <array>
#include <cstdint>
#include <string>

#include "foundation/records.h"

struct PIndOfRefMas {
    std::string Name;
    std::uint16_t Number = 0;
    std::array<HReal, 8> Mas{};  // indexed 1 to 7
};

struct PRGB {
    std::uint8_t R = 0, G = 0, B = 0;
};

// Glasses 1 to 8 keep their fixed indices; the ones after them are real materials.
inline constexpr int GlassCount = 14;
inline constexpr int FixedGlassCount = 8;
inline constexpr int ColorCount = 20;
inline constexpr int RayColorCount = 7;

extern const std::array<PIndOfRefMas, GlassCount + 1> ColIndOfRef;  // indexed 1 to GlassCount
extern const std::array<PRGB, ColorCount + 1> ColorMas;             // indexed 1 to 20

inline bool IsGlassNumber(int Num) { return Num >= 1 && Num <= GlassCount; }

// Index of glass Num (1..GlassCount, else fatal error 13) for ray colour Col (1..7).
HReal GetIndOfRef(std::int16_t Num, std::int16_t Col);

// Colour Num (1..20, else fatal error 12) as R + 256·G + 65536·B.
std::int32_t GetHColor(std::int16_t Num);
