// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Refractive indices of real materials from their published dispersion formulas.

#include <array>
#include <span>

#include "foundation/records.h"

// One term B·λ²/(λ² − C) of a Sellmeier formula, λ in micrometres, C in µm².
struct SellmeierTerm {
    HReal B = 0;
    HReal C = 0;
};

// n(λ) = sqrt(1 + Σ B·λ²/(λ² − C)) at the wavelength λ in micrometres.
HReal SellmeierIndex(std::span<const SellmeierTerm> terms, HReal micrometres);

// The wavelength in micrometres each ray colour 1 to 7 stands for (index 0 unused): the
// Fraunhofer and mercury lines that optics tables quote, and the middle of the orange band,
// where no such line falls.
inline constexpr std::array<HReal, 8> RayColorWavelength = {
    0,
    0.65627L,  // 1 red: C, hydrogen
    0.610L,    // 2 orange
    0.58756L,  // 3 yellow: d, helium
    0.54607L,  // 4 green: e, mercury
    0.48613L,  // 5 light blue: F, hydrogen
    0.43583L,  // 6 blue: g, mercury
    0.40466L,  // 7 violet: h, mercury
};

// The indices of one material at the seven ray colours, indexed 1 to 7 as the glass table is.
std::array<HReal, 8> IndicesAtRayColors(std::span<const SellmeierTerm> terms);
