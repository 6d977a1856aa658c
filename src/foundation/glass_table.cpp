// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/glass_table.h"

#include <QtGlobal>

#include "foundation/dispersion.h"
#include "foundation/fatal_error.h"

namespace {

// Published dispersion formulas of the real materials, λ in micrometres. Each gives the index
// relative to air (the glass makers' catalogue) or to vacuum (the measurements of water,
// fused silica and diamond); the two differ by less than 0.0005.

// Water at 20 °C: M. Daimon, A. Masumura, Appl. Opt. 46, 3811-3820 (2007).
constexpr SellmeierTerm kWater[] = {{5.684027565e-1L, 5.101829712e-3L},
                                    {1.726177391e-1L, 1.821153936e-2L},
                                    {2.086189578e-2L, 2.620722293e-2L},
                                    {1.130748688e-1L, 1.069792721e1L}};
// Crown N-BK7 (the counterpart of К8): SCHOTT optical glass data sheet.
constexpr SellmeierTerm kCrownBK7[] = {
    {1.03961212L, 0.00600069867L}, {0.231792344L, 0.0200179144L}, {1.01046945L, 103.560653L}};
// Flint F2: SCHOTT optical glass data sheet.
constexpr SellmeierTerm kFlintF2[] = {
    {1.34533359L, 0.00997743871L}, {0.209073176L, 0.0470450767L}, {0.937357162L, 111.886764L}};
// Fused silica at 20 °C: I. H. Malitson, J. Opt. Soc. Am. 55, 1205-1209 (1965).
constexpr SellmeierTerm kFusedSilica[] = {{0.6961663L, 0.0684043L * 0.0684043L},
                                          {0.4079426L, 0.1162414L * 0.1162414L},
                                          {0.8974794L, 9.896161L * 9.896161L}};
// Acrylic (PMMA) at 20 °C: N. Sultanova, S. Kasarova, I. Nikolov, Acta Physica Polonica A 116,
// 585-587 (2009); fitted from 436.8 nm, so blue and violet lie a little beyond its data.
constexpr SellmeierTerm kAcrylic[] = {{1.1819L, 0.011313L}};
// Diamond: F. Peter, Z. Phys. 15, 358-368 (1923).
constexpr SellmeierTerm kDiamond[] = {{0.3306L, 0.1750L * 0.1750L}, {4.3356L, 0.1060L * 0.1060L}};

}  // namespace

const std::array<PIndOfRefMas, GlassCount + 1> ColIndOfRef = {{
    {},
    {QT_TRANSLATE_NOOP("CoreText", " Воздух "), 1, {0, 1, 1, 1, 1, 1, 1, 1}},
    {QT_TRANSLATE_NOOP("CoreText", " Стекло 2 "),
     2,
     {0, 1.50L, 1.51L, 1.52L, 1.53L, 1.54L, 1.55L, 1.56L}},
    {QT_TRANSLATE_NOOP("CoreText", " Стекло 3 "),
     3,
     {0, 1.55L, 1.57L, 1.60L, 1.63L, 1.67L, 1.70L, 1.72L}},
    {QT_TRANSLATE_NOOP("CoreText", " Стекло 4 "),
     4,
     {0, 1.77L, 1.88L, 1.99L, 2.10L, 2.21L, 2.32L, 2.43L}},
    {QT_TRANSLATE_NOOP("CoreText", " Стекло 5 "), 5, {0, 1.5L, 1.7L, 1.9L, 2.1L, 2.3L, 2.5L, 2.7L}},
    {QT_TRANSLATE_NOOP("CoreText", " Стекло 6 "),
     6,
     {0, 1.30L, 1.55L, 1.80L, 2.05L, 2.30L, 2.55L, 2.80L}},
    {QT_TRANSLATE_NOOP("CoreText", " Стекло 7 - К8 "),
     7,
     {0, 1.5183L, 1.55L, 1.80L, 2.05L, 2.30L, 2.55L, 2.80L}},
    {QT_TRANSLATE_NOOP("CoreText", " Стекло 8 - ТФ1 "),
     8,
     {0, 1.6522L, 1.55L, 1.80L, 2.05L, 2.30L, 2.55L, 2.80L}},
    {QT_TRANSLATE_NOOP("CoreText", " Вода "), 9, IndicesAtRayColors(kWater)},
    {QT_TRANSLATE_NOOP("CoreText", " Крон N-BK7 "), 10, IndicesAtRayColors(kCrownBK7)},
    {QT_TRANSLATE_NOOP("CoreText", " Флинт F2 "), 11, IndicesAtRayColors(kFlintF2)},
    {QT_TRANSLATE_NOOP("CoreText", " Кварцевое стекло "), 12, IndicesAtRayColors(kFusedSilica)},
    {QT_TRANSLATE_NOOP("CoreText", " Акрил (ПММА) "), 13, IndicesAtRayColors(kAcrylic)},
    {QT_TRANSLATE_NOOP("CoreText", " Алмаз "), 14, IndicesAtRayColors(kDiamond)},
}};

const std::array<PRGB, ColorCount + 1> ColorMas = {{
    {},
    {255, 0, 0},
    {200, 50, 50},
    {0, 255, 100},
    {0, 255, 0},
    {0, 0, 255},
    {10, 10, 255},
    {200, 0, 255},
    {255, 255, 255},
    {0, 0, 0},
    {200, 0, 255},
    {200, 0, 255},
    {200, 0, 255},
    {200, 0, 255},
    {200, 0, 255},
    {200, 0, 255},
    {200, 0, 255},
    {200, 0, 255},
    {200, 0, 255},
    {200, 0, 255},
    {200, 0, 255},
}};

HReal GetIndOfRef(std::int16_t Num, std::int16_t Col) {
    if (Num > GlassCount || Num < 1) H_Error(13);
    // A ray's colour always comes from the bundle's 1 to 7; anything else is our own fault.
    if (Col > RayColorCount || Col < 1) H_Error(12);
    return ColIndOfRef[Num].Mas[Col];
}

std::int32_t GetHColor(std::int16_t Num) {
    if (Num > ColorCount || Num <= 0) H_Error(12);
    const PRGB& c = ColorMas[Num];
    return c.R + 256 * c.G + 65536 * c.B;
}
