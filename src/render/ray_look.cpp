// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ray_look.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<int> rayWidth{1};
std::atomic<bool> raysToEdge{false};

}  // namespace

int RayWidth() { return rayWidth.load(std::memory_order_relaxed); }

void SetRayWidth(int pixels) {
    rayWidth.store(std::clamp(pixels, 1, kRayWidthMost), std::memory_order_relaxed);
}

bool RaysToEdge() { return raysToEdge.load(std::memory_order_relaxed); }

void SetRaysToEdge(bool on) { raysToEdge.store(on, std::memory_order_relaxed); }
