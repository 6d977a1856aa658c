// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/arc_range.h"

#include <cmath>
#include <limits>

#include "foundation/geometry.h"

namespace {

// The bands keep this far (degrees) from the ends: a million times the rounding of GetAngle
// (below 1e-16 degrees) and of the tangents worked out here.
constexpr HReal kSlack = 1e-6L;
// Nearer than this to the vertical the slope grows too steeply to be trusted as a bound.
constexpr HReal kSteep = 1e-3L;

constexpr HReal kInf = std::numeric_limits<HReal>::infinity();
constexpr HReal kNone = std::numeric_limits<HReal>::quiet_NaN();

HReal TanDeg(HReal a) { return std::tan(a * Pi / 180); }

}  // namespace

ArcRange::SlopeBand ArcRange::BandOf(HReal lo, HReal hi, HReal base) {
    // Angles of the half plane counted from its middle, -90..90, where the slope is tan.
    const HReal L = lo - base, H = hi - base;
    SlopeBand b;
    const HReal inLo = L + kSlack, inHi = H - kSlack;
    b.acceptFrom = inLo <= -90           ? -kInf
                   : inLo >= 90 - kSteep ? kNone
                                         : TanDeg(std::fmax(inLo, -90 + kSteep));
    b.acceptTo = inHi >= 90             ? kInf
                 : inHi <= -90 + kSteep ? kNone
                                        : TanDeg(std::fmin(inHi, 90 - kSteep));
    const HReal outLo = L - kSlack, outHi = H + kSlack;
    b.refuseBelow = outLo <= -90 + kSteep ? -kInf : TanDeg(std::fmin(outLo, 90 - kSteep));
    b.refuseAbove = outHi >= 90 - kSteep ? kInf : TanDeg(std::fmax(outHi, -90 + kSteep));
    return b;
}

ArcRange::ArcRange(HReal AlBeg, HReal AlEnd)
    : beg_(AlBeg), end_(AlEnd), banded_(std::isfinite(AlBeg) && std::isfinite(AlEnd)) {
    if (!banded_) return;
    const HReal lo = std::fmin(AlBeg, AlEnd), hi = std::fmax(AlBeg, AlEnd);
    right_ = BandOf(lo, hi, 0);
    left_ = BandOf(lo, hi, 180);
}

bool ArcRange::NearAnEnd(HReal Xc, HReal Yc, HReal x, HReal y) const {
    return Compare(GetAngle(Xc, Yc, x, y), beg_, end_);
}
