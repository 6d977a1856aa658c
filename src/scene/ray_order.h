// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the rays of one light source are numbered: in the order they are drawn, by ray index,
// then by colour number among the colours switched on. Where two colours of one index overlap
// the higher colour number is drawn last and stays visible.

#include <cstdint>

#include "foundation/records.h"

class RayOrder {
public:
    RayOrder() = default;  // no rays
    // Every index from `first` to `last` in every colour switched on in `colors`; none when
    // `last` is below `first`.
    RayOrder(int first, int last, const PColMas& colors);

    std::int64_t Count() const { return count_; }
    int FirstIndex() const { return first_; }
    int ColorCount() const { return colorCount_; }

    // The index and colour of ray k, 0 <= k < Count().
    void At(std::int64_t k, int& index, int& color) const {
        index = first_ + static_cast<int>(k / colorCount_);
        color = colors_[k % colorCount_];
    }
    // The k of the ray of `index` in `color`; -1 when there is no such ray.
    std::int64_t Number(int index, int color) const {
        if (color < 1 || color > 7 || rank_[color] < 0 || index < first_ || index > last_)
            return -1;
        return std::int64_t(index - first_) * colorCount_ + rank_[color];
    }

private:
    int first_ = 0, last_ = -1;
    int colors_[7] = {};                              // the colours switched on, lowest first
    int rank_[8] = {-1, -1, -1, -1, -1, -1, -1, -1};  // of a colour among them; -1 for the others
    int colorCount_ = 0;
    std::int64_t count_ = 0;
};
