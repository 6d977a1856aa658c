// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ray_look.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<int> rayWidth{1};

}  // namespace

int RayWidth() { return rayWidth.load(std::memory_order_relaxed); }

void SetRayWidth(int pixels) {
    rayWidth.store(std::clamp(pixels, 1, kRayWidthMost), std::memory_order_relaxed);
}
