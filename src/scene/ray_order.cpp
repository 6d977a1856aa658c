// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/ray_order.h"

RayOrder::RayOrder(int first, int last, const PColMas& colors) : first_(first), last_(last) {
    for (int J = 1; J <= 7; ++J)
        if (colors[J]) {
            rank_[J] = colorCount_;
            colors_[colorCount_++] = J;
        }
    if (last_ < first_) {
        last_ = first_ - 1;
        return;
    }
    count_ = (std::int64_t(last_) - first_ + 1) * colorCount_;
}
