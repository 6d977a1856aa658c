// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bench for the focus tests: one component, a bundle of rays square to a line across the
// axis, traced and analysed.

#include <cmath>
#include <memory>
#include <vector>

#include "foundation/geometry.h"
#include "scene/scene_root.h"
#include "trace/focus_analysis.h"
#include "trace/ray_bundle.h"

// `count` rays (count div 2 on each side) `step` apart, every one starting on the line across
// (x, y) in direction `angle` degrees, in the colours given.
inline PRayParm ParallelBundle(HReal x, HReal y, HReal angle, std::uint16_t count, HReal step,
                               const std::vector<int>& colors = {1}) {
    PRayParm p;
    p.KolvoRays = count;
    p.XBegRay = x;
    p.YBegRay = y;
    p.AlRay = angle;
    p.StepX = -step * H_Sin(angle);
    p.StepY = step * H_Cos(angle);
    for (int c : colors) p.ColMas[c] = 1;
    return p;
}

inline BundleFocus FocusOf(TLumoApp& root, const PRayParm& rp) {
    return AnalyseFocus(TraceFocusRays(root, SceneLight(rp)));
}

inline const ColorFocus* ColorOf(const BundleFocus& f, int color) {
    for (const ColorFocus& c : f.colors)
        if (c.color == color) return &c;
    return nullptr;
}

// Thick-lens optics in air, paraxial: power, and the back focal distance from the rear vertex.
struct ThickLens {
    HReal n, R1, R2, d;
    HReal Power() const {
        return (n - 1) * (1 / R1 - 1 / R2) + (n - 1) * (n - 1) * d / (n * R1 * R2);
    }
    HReal Efl() const { return 1 / Power(); }
    HReal Bfd() const { return Efl() * (1 - (n - 1) * d / (n * R1)); }
    // The lensmaker's formula, which leaves the thickness out.
    HReal ThinEfl() const { return 1 / ((n - 1) * (1 / R1 - 1 / R2)); }
    // The share of the thickness term in the power, relative: how far the lensmaker's formula
    // may lie from the thick lens.
    HReal ThicknessShare() const { return std::fabs((n - 1) * d / (n * (R2 - R1))); }
};
