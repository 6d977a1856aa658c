// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scenes and bundles the benchmarks trace.

#include <memory>

#include "scene/drawing_surface.h"
#include "scene/scene_root.h"

// Counts the segments a trace draws and draws nothing.
class CountingSurface : public TLumoWin {
public:
    std::uint64_t lines = 0;

protected:
    void DrawLine(const LumoPen&, HReal, HReal, HReal, HReal) override { ++lines; }
    void DrawArc(const LumoPen&, HReal, HReal, HReal, HReal, HReal, HReal, HReal, HReal) override {}
};

// A 50 × 200 plate of glass 2 at the origin and the start-value lens at (165, 0).
std::unique_ptr<TLumoApp> ReferenceScene(TLumoWin* surface);
// 10,001 parallel red rays from x = -100 heading +x, y from -90 to 90.
PRayParm ReferenceBundle();

// `count` plates and lenses in a row along +x, most rays crossing several of them.
std::unique_ptr<TLumoApp> RowScene(TLumoWin* surface, int count);
// 10,001 rays in all seven colours, slightly fanned, along the row.
PRayParm RowBundle();
