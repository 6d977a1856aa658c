// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bundle the ray dialog, the ray drag and the ray files edit, as a source of light: ray
// index I from -(KolvoRays div 2) to +(KolvoRays div 2), its start shifted by I steps and its
// direction turned by I angle steps from the central ray's, in every colour switched on.

#include <cstdint>

#include "foundation/geometry.h"
#include "foundation/records.h"
#include "scene/light_source.h"

class BundleSource final : public LightSource {
public:
    explicit BundleSource(const PRayParm& rp);

    const PRayParm& Parameters() const { return rp_; }
    RayOrder Order() const override { return order_; }
    // Inline: the light of a launch calls it directly for every ray of the bundle.
    void StartOf(int index, int color, PVec& start) const override {
        const int I = index;
        const HReal x = rp_.XBegRay + I * rp_.StepX;
        const HReal y = rp_.YBegRay + I * rp_.StepY;
        const HReal a = rp_.AlRay + I * rp_.StepAl;
        start = PVec{};
        start.X = x;
        start.Y = y;
        start.V = 10 * H_Cos(a);
        start.U = 10 * H_Sin(a);
        start.Color = static_cast<std::int16_t>(color);
    }

private:
    PRayParm rp_;
    RayOrder order_;
};
