// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/view_transform.h"

#include <algorithm>
#include <cmath>

namespace {

// Share of each side left free around a fitted box.
constexpr HReal kFitMargin = 0.05L;
// A box thinner than this (a single point, a straight ray along an axis) is fitted as if it
// were this wide, so a fit never magnifies without end.
constexpr HReal kLeastFitSize = 10;

HReal ZoomOfLevel(HReal level) { return std::exp2(level / ViewTransform::kStepsPerOctave); }

}  // namespace

void ViewTransform::ToScene(HReal px, HReal py, HReal& x, HReal& y) const {
    if (Identity()) {
        x = px, y = py;
        return;
    }
    x = (px - panX_) / zoom_;
    y = (py - panY_) / zoom_;
}

bool ViewTransform::Set(HReal zoom, HReal panX, HReal panY) {
    if (!std::isfinite(zoom) || !std::isfinite(panX) || !std::isfinite(panY)) return false;
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    // Whole pixels: a pan shifts the picture without changing how any line rounds.
    panX = std::rint(std::clamp(panX, -kMaxPan, kMaxPan));
    panY = std::rint(std::clamp(panY, -kMaxPan, kMaxPan));
    if (panX == 0) panX = 0;  // no negative zero: the identity test must see it
    if (panY == 0) panY = 0;
    if (zoom == zoom_ && panX == panX_ && panY == panY_) return false;
    zoom_ = zoom, panX_ = panX, panY_ = panY;
    return true;
}

bool ViewTransform::ZoomAbout(HReal px, HReal py, int steps) {
    if (steps == 0 || !std::isfinite(px) || !std::isfinite(py)) return false;
    // The next rung of the ladder in the direction asked, also from a zoom a fit left between
    // two rungs; a rung within rounding of the current zoom counts as the current one.
    const HReal level = std::log2(zoom_) * kStepsPerOctave;
    const HReal rung = steps > 0 ? std::floor(level + 1e-9L) : std::ceil(level - 1e-9L);
    const HReal zoom = std::clamp(ZoomOfLevel(rung + steps), kMinZoom, kMaxZoom);
    HReal x, y;
    ToScene(px, py, x, y);
    return Set(zoom, px - x * zoom, py - y * zoom);
}

bool ViewTransform::PanBy(HReal dx, HReal dy) { return Set(zoom_, panX_ + dx, panY_ + dy); }

bool ViewTransform::Fit(HReal minX, HReal minY, HReal maxX, HReal maxY, HReal width, HReal height) {
    if (!(width > 0) || !(height > 0) || !(minX <= maxX) || !(minY <= maxY)) return false;
    // Halves first: the sum of two huge coordinates may not be a number.
    const HReal cx = minX / 2 + maxX / 2, cy = minY / 2 + maxY / 2;
    const HReal w = std::max(maxX - minX, kLeastFitSize);
    const HReal h = std::max(maxY - minY, kLeastFitSize);
    const HReal room = 1 - 2 * kFitMargin;
    const HReal zoom =
        std::clamp(std::min(width * room / w, height * room / h), kMinZoom, kMaxZoom);
    return Set(zoom, width / 2 - cx * zoom, height / 2 - cy * zoom);
}

bool ViewTransform::Reset() { return Set(1, 0, 0); }
