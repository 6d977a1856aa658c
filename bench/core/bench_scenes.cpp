// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_scenes.h"

#include "scene/lens.h"
#include "scene/plate.h"

namespace {

P4Angle Plate(HReal width, HReal height, std::int16_t glass) {
    P4Angle p;
    p.X1 = 0, p.Y1 = -height / 2, p.X2 = width, p.Y2 = -height / 2;
    p.X3 = width, p.Y3 = height / 2, p.X4 = 0, p.Y4 = height / 2;
    p.T1 = p.T2 = p.T3 = p.T4 = type_Refraction;
    p.Ind = glass;
    return p;
}

PLensBuf Lens(HReal r1, HReal r2, HReal dist, HReal dsvet, std::int16_t glass) {
    PLensBuf b;
    b.Rad1 = r1, b.Rad2 = r2, b.Dist = dist, b.Dsvet = dsvet;
    b.Ind = glass, b.Typ1 = type_Refraction, b.Typ2 = type_Refraction;
    return b;
}

}  // namespace

std::unique_ptr<TLumoApp> ReferenceScene(TLumoWin* surface) {
    auto root = std::make_unique<TLumoApp>(surface);
    root->Insert(std::make_unique<TPlate>(root.get(), Plate(50, 200, 2), PCoord{0, 0, 0}));
    root->Insert(
        std::make_unique<TLens>(root.get(), Lens(200, -150, 70, 200, 2), PCoord{165, 0, 0}));
    return root;
}

PRayParm ReferenceBundle() {
    PRayParm rp;
    rp.KolvoRays = 10000;
    rp.XBegRay = -100;
    rp.YBegRay = 0;
    rp.StepY = 180.0L / 10000;
    rp.AlRay = 0;
    rp.ColMas[1] = 1;
    return rp;
}

std::unique_ptr<TLumoApp> RowScene(TLumoWin* surface, int count) {
    auto root = std::make_unique<TLumoApp>(surface);
    for (int k = 0; k < count; ++k) {
        const PCoord at{100 + 60.0L * k, 0, 0};
        const auto glass = static_cast<std::int16_t>(2 + k % 7);
        if (k % 2 == 0)
            root->Insert(std::make_unique<TPlate>(root.get(), Plate(20, 220, glass), at));
        else
            root->Insert(
                std::make_unique<TLens>(root.get(), Lens(3000, -3000, 20, 220, glass), at));
    }
    return root;
}

PRayParm RowBundle() {
    PRayParm rp;
    rp.KolvoRays = 10000;
    rp.XBegRay = 0;
    rp.YBegRay = 0;
    rp.StepY = 160.0L / 10000;
    rp.StepAl = 0.5L / 10000;
    rp.AlRay = 0;
    for (int c = 1; c <= 7; ++c) rp.ColMas[c] = 1;
    return rp;
}
