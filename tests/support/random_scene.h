// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A seeded random scene for the tests that compare whole launches: turned, overlapping and
// nested lenses, plates and mirrors, glasses that reflect totally, a box of mirrors that
// traps rays up to the pass limit, and a fan of rays in three colours crossing all of it.

#include <cstdint>
#include <memory>
#include <random>

#include "foundation/geometry.h"
#include "scene/lens.h"
#include "scene/plate.h"
#include "scene/scene_root.h"

namespace random_scene {

// Reals from the generator's raw words, so that the scene is the same with any library.
class Draw {
public:
    explicit Draw(std::uint32_t seed) : gen_(seed) {}
    HReal Real(HReal lo, HReal hi) { return lo + (hi - lo) * (HReal(gen_()) / 4294967296.0L); }
    int Int(int lo, int hi) { return lo + static_cast<int>(gen_() % std::uint32_t(hi - lo + 1)); }

private:
    std::mt19937 gen_;
};

inline P4Angle Quad(Draw& d, HReal size, bool mirrors) {
    // A convex outline: four corners on a circle, one in each quarter.
    P4Angle p;
    HReal* xs[] = {&p.X1, &p.X2, &p.X3, &p.X4};
    HReal* ys[] = {&p.Y1, &p.Y2, &p.Y3, &p.Y4};
    for (int k = 0; k < 4; ++k) {
        const HReal a = 90 * k + d.Real(10, 80);
        *xs[k] = size * H_Cos(a);
        *ys[k] = size * H_Sin(a);
    }
    std::int16_t* ts[] = {&p.T1, &p.T2, &p.T3, &p.T4};
    for (std::int16_t* t : ts)
        *t = mirrors ? type_Reflection : static_cast<std::int16_t>(d.Int(0, 9) == 0 ? 3 : 1);
    if (!mirrors && d.Int(0, 3) == 0) p.T2 = type_Reflection;
    p.Ind = static_cast<std::int16_t>(mirrors ? 1 : d.Int(2, 8));
    return p;
}

inline PLensBuf Lens(Draw& d) {
    PLensBuf b;
    b.Rad1 = d.Real(80, 400) * (d.Int(0, 4) == 0 ? -1 : 1);
    b.Rad2 = -d.Real(80, 400) * (d.Int(0, 4) == 0 ? -1 : 1);
    b.Dist = d.Real(15, 40);
    b.Dsvet = d.Real(40, 100);
    b.Ind = static_cast<std::int16_t>(d.Int(2, 8));
    b.Typ1 = static_cast<std::int16_t>(d.Int(0, 6) == 0 ? 2 : 1);
    b.Typ2 = static_cast<std::int16_t>(d.Int(0, 6) == 0 ? 3 : 1);
    return b;
}

// Components on a jittered grid over about 900 × 600 units, a third of them turned, one in
// six a mirror, one in six with a small lens inside it.
inline std::unique_ptr<TLumoApp> Scene(TLumoWin* surface, std::uint32_t seed, int count = 36) {
    Draw d(seed);
    auto root = std::make_unique<TLumoApp>(surface);
    // The trap: a box of mirrors around the upper start points of the fan.
    P4Angle box;
    box.X1 = -40, box.Y1 = -10, box.X2 = 40, box.Y2 = -10, box.X3 = 40, box.Y3 = 10;
    box.X4 = -40, box.Y4 = 10;
    box.T1 = box.T2 = box.T3 = box.T4 = type_Reflection;
    box.Ind = 1;
    root->Insert(std::make_unique<TPlate>(root.get(), box, PCoord{60, 350, 7}));
    for (int k = 0; k < count; ++k) {
        const PCoord at{200 + 130 * (k % 7) + d.Real(-40, 40),
                        80 + 90 * (k / 7 % 7) + d.Real(-30, 30),
                        k % 3 == 0 ? d.Real(-180, 180) : 0};
        const int kind = d.Int(0, 5);
        if (kind <= 2) {
            root->Insert(std::make_unique<TPlate>(root.get(), Quad(d, d.Real(25, 70), false), at));
        } else if (kind <= 4) {
            root->Insert(std::make_unique<TLens>(root.get(), Lens(d), at));
        } else {
            root->Insert(std::make_unique<TSferMirror>(
                root.get(), d.Real(60, 300) * (d.Int(0, 1) ? 1 : -1), d.Real(10, 40), at));
        }
        if (k % 6 == 5) {
            // Nested: a small lens inside the last component.
            PLensBuf small = Lens(d);
            small.Dsvet = 16, small.Dist = 8;
            root->Insert(std::make_unique<TLens>(root.get(), small,
                                                 PCoord{at.X + 5, at.Y - 3, d.Real(0, 360)}));
        }
    }
    return root;
}

// A fan from the left edge: the upper rays start inside the mirror box.
inline PRayParm Bundle(int rays = 300) {
    PRayParm rp;
    rp.KolvoRays = static_cast<std::uint16_t>(rays);
    rp.XBegRay = 60, rp.YBegRay = 330;
    rp.StepY = 440.0L / rays, rp.AlRay = 0, rp.StepAl = 24.0L / rays;
    rp.ColMas[1] = rp.ColMas[4] = rp.ColMas[7] = 1;
    return rp;
}

}  // namespace random_scene
