// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Extended reals as the ten bytes they are made of. Compared and moved by reference as bytes
// they take no slow x87 load and store of ten bytes, and the comparison tells apart what ==
// does not: a zero's sign, and one NaN from another (a NaN is the same as itself).

#include <cstddef>
#include <cstring>

#include "foundation/records.h"

// The bytes of an extended real that hold its value; the rest is padding.
inline constexpr std::size_t kRealBytes = 10;
static_assert(sizeof(HReal) >= kRealBytes, "an extended real has ten significant bytes");

// Bit for bit the same value.
inline bool SameBits(const HReal& a, const HReal& b) {
    return std::memcmp(&a, &b, kRealBytes) == 0;
}

// to = from, bit for bit.
inline void MoveBits(HReal& to, const HReal& from) { std::memcpy(&to, &from, sizeof(HReal)); }

// The ten bytes of v into `to`, and back: storage without the padding.
inline void StoreBits(unsigned char (&to)[kRealBytes], const HReal& v) {
    std::memcpy(to, &v, kRealBytes);
}
inline HReal LoadBits(const unsigned char (&from)[kRealBytes]) {
    HReal v = 0;
    std::memcpy(&v, from, kRealBytes);
    return v;
}
