// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/dispersion.h"

#include <cmath>

HReal SellmeierIndex(std::span<const SellmeierTerm> terms, HReal micrometres) {
    const HReal square = micrometres * micrometres;
    HReal sum = 1;
    for (const SellmeierTerm& term : terms) sum += term.B * square / (square - term.C);
    return std::sqrt(sum);
}

std::array<HReal, 8> IndicesAtRayColors(std::span<const SellmeierTerm> terms) {
    std::array<HReal, 8> indices{};
    for (std::size_t color = 1; color < indices.size(); ++color)
        indices[color] = SellmeierIndex(terms, RayColorWavelength[color]);
    return indices;
}
