#include "foundation/glass_table.h"

#include <QtGlobal>

#include "foundation/fatal_error.h"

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
