// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The look the window draws its rays with, beside its first one: "Вид" → "Толщина лучей",
// "Спектральные цвета" and "Лучи до края".
// One setting for every painted surface of the program (the canvas, a launch's picture of it,
// a saved picture, a printed page), so that they stay alike; the first width, 1, until the
// window is told otherwise. Read on the tracing threads too, hence atomic.

#include <cstdint>

#include "foundation/records.h"

inline constexpr int kRayWidthMost = 4;

// The width in pixels of a ray's lines: 1 (the first thin line) to kRayWidthMost.
int RayWidth();
// Taken within 1 to kRayWidthMost.
void SetRayWidth(int pixels);

// "Вид" → "Лучи до края": the final segment of a free or missed ray runs on to the edge of the
// surface instead of ending after its usual 600 or 640 units (which the paths keep).
bool RaysToEdge();
void SetRaysToEdge(bool on);

// "Вид" → "Спектральные цвета": the seven ray colours drawn as the light of the wavelengths the
// glasses' indices are taken at (red 656 nm to violet 405 nm), instead of the first table of ray
// colours.
bool SpectralColors();
void SetSpectralColors(bool on);
// The colour `color` is drawn in, as R + 256·G + 65536·B: the colour table's, or for a ray
// colour with spectral colours its wavelength's.
std::int32_t DrawnColor(ColorType color);

// A ray's pen: a solid line of the chosen width in one of the ray colours.
inline bool IsRayPen(ColorType color, StyleType style, ThikType thik) {
    return style == style_Ray && thik == thik_Ray && color >= 1 && color <= 7;
}
