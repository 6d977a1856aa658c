// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Thin lines told apart by their ends alone. Two lines with the very same ends, bit for bit,
// set the very same pixels whatever their colours, so of such lines painted one after another
// only the last shows: the earlier ones can be left out.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/cut_lines.h"

inline std::uint64_t EndBits(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

inline bool SameEnds(const ThinLine& a, const ThinLine& b) {
    return EndBits(a.x1) == EndBits(b.x1) && EndBits(a.y1) == EndBits(b.y1) &&
           EndBits(a.x2) == EndBits(b.x2) && EndBits(a.y2) == EndBits(b.y2);
}

// Lines of one array by their ends, emptied for each use by a new stamp rather than by
// clearing.
class LineEndsSet {
public:
    // Empty, with room for `count` lines.
    void Start(std::size_t count) {
        std::size_t size = 64;
        while (size < 2 * count) size *= 2;
        if (slots_.size() < size) {
            slots_.assign(size, Slot{});
            stamp_ = 0;
        }
        if (++stamp_ == 0) {
            std::fill(slots_.begin(), slots_.end(), Slot{});
            stamp_ = 1;
        }
        mask_ = size - 1;
    }

    // Its memory given back when it has room for more than `count` lines.
    void GiveBackAbove(std::size_t count) {
        if (slots_.size() <= 2 * count) return;
        std::vector<Slot>().swap(slots_);
        stamp_ = 0;
    }

    // Puts lines[i] in and returns true, or returns false when a line of the same ends is in
    // already. Every line put in stays where it is in `lines` until the next Start.
    bool Put(const ThinLine* lines, std::uint32_t i) {
        const ThinLine& l = lines[i];
        for (std::size_t k = Hash(l) & mask_;; k = (k + 1) & mask_) {
            Slot& s = slots_[k];
            if (s.stamp != stamp_) {
                s = {stamp_, i};
                return true;
            }
            if (SameEnds(lines[s.line], l)) return false;
        }
    }

private:
    // Whole pixels have their bits in the high end of a double: each end is folded down
    // before it is mixed in.
    static std::size_t Hash(const ThinLine& l) {
        std::uint64_t h = 0;
        for (const double v : {l.x1, l.y1, l.x2, l.y2}) {
            const std::uint64_t b = EndBits(v);
            h = (h ^ b ^ (b >> 32)) * 0x9E3779B97F4A7C15ull;
            h ^= h >> 29;
        }
        return static_cast<std::size_t>(h);
    }

    struct Slot {
        std::uint32_t stamp = 0, line = 0;
    };
    std::vector<Slot> slots_;
    std::uint32_t stamp_ = 0;
    std::size_t mask_ = 0;
};
