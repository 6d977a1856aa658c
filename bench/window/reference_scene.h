// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reference scene and its largest bundle, shared by the window's benchmarks.

#include <memory>

#include "scene/lens.h"
#include "scene/plate.h"
#include "scene/scene_root.h"
#include "trace/ray_bundle.h"

// A plate of glass 2 with corners (0, -100), (50, -100), (50, 100), (0, 100) at (200, 400)
// and the start-value lens 165 units to its right.
inline void FillReferenceScene(TLumoApp& root) {
    P4Angle plate;
    plate.X1 = 0, plate.Y1 = -100, plate.X2 = 50, plate.Y2 = -100;
    plate.X3 = 50, plate.Y3 = 100, plate.X4 = 0, plate.Y4 = 100;
    plate.T1 = plate.T2 = plate.T3 = plate.T4 = type_Refraction;
    plate.Ind = 2;
    root.Insert(std::make_unique<TPlate>(&root, plate, PCoord{200, 400, 0}));
    root.Insert(std::make_unique<TLens>(&root, TLens::DefaultRecord(), PCoord{365, 400, 0}));
}

// 65,535 parallel rays in all seven colours from x 100 heading +x, y over 400 ± 90.
inline PRayParm ReferenceBundle() {
    PRayParm rp = StartRayParm();
    rp.KolvoRays = 65534;
    rp.XBegRay = 100;
    rp.YBegRay = 400;
    rp.AlRay = 0;
    rp.StepY = 180.0L / 65534;
    for (int c = 1; c <= 7; ++c) rp.ColMas[c] = 1;
    return rp;
}
