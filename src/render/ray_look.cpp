// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ray_look.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "foundation/dispersion.h"
#include "foundation/glass_table.h"

namespace {

std::atomic<int> rayWidth{1};
std::atomic<bool> raysToEdge{false};
std::atomic<bool> spectral{false};

// The colour of light of `nm` nanometres as a screen shows it (the usual piecewise-linear
// approximation of the visible spectrum, dimmed towards its violet end, gamma 0.8).
std::int32_t SpectrumRgb(double nm) {
    double r = 0, g = 0, b = 0;
    if (nm < 440) {
        r = (440 - nm) / (440 - 380), b = 1;
    } else if (nm < 490) {
        g = (nm - 440) / (490 - 440), b = 1;
    } else if (nm < 510) {
        g = 1, b = (510 - nm) / (510 - 490);
    } else if (nm < 580) {
        r = (nm - 510) / (580 - 510), g = 1;
    } else if (nm < 645) {
        r = 1, g = (645 - nm) / (645 - 580);
    } else {
        r = 1;
    }
    const double dim = nm < 420 ? 0.3 + 0.7 * (nm - 380) / (420 - 380) : 1;
    const auto level = [dim](double c) {
        return static_cast<std::int32_t>(
            std::lround(255 * std::pow(std::clamp(c * dim, 0.0, 1.0), 0.8)));
    };
    return level(r) + 256 * level(g) + 65536 * level(b);
}

const std::array<std::int32_t, 8> kSpectral = [] {
    std::array<std::int32_t, 8> rgb{};
    for (int c = 1; c <= 7; ++c)
        rgb[static_cast<std::size_t>(c)] = SpectrumRgb(
            1000 * static_cast<double>(RayColorWavelength[static_cast<std::size_t>(c)]));
    return rgb;
}();

}  // namespace

int RayWidth() { return rayWidth.load(std::memory_order_relaxed); }

void SetRayWidth(int pixels) {
    rayWidth.store(std::clamp(pixels, 1, kRayWidthMost), std::memory_order_relaxed);
}

bool RaysToEdge() { return raysToEdge.load(std::memory_order_relaxed); }

void SetRaysToEdge(bool on) { raysToEdge.store(on, std::memory_order_relaxed); }

bool SpectralColors() { return spectral.load(std::memory_order_relaxed); }

void SetSpectralColors(bool on) { spectral.store(on, std::memory_order_relaxed); }

std::int32_t DrawnColor(ColorType color) {
    if (color >= 1 && color <= 7 && SpectralColors())
        return kSpectral[static_cast<std::size_t>(color)];
    return GetHColor(color);
}
