// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/unstartable_rays.h"

#include <QCoreApplication>
#include <QString>
#include <cmath>

#include "scene/bundle_source.h"

namespace {

// Whether the ray of the k-th index of the bundle starts.
bool Starts(const BundleSource& bundle, const RayOrder& order, std::int64_t k) {
    PVec start;
    int index = 0, color = 0;
    order.At(k * order.ColorCount(), index, color);
    bundle.StartOf(index, color, start);
    return std::isfinite(start.X) && std::isfinite(start.Y) && std::isfinite(start.V) &&
           std::isfinite(start.U);
}

}  // namespace

std::int64_t UnstartableRays(const PRayParm& rp) {
    const BundleSource bundle(rp);
    const RayOrder order = bundle.Order();
    const int colors = order.ColorCount();
    if (colors == 0) return 0;
    // The colour does not move a start: one per index.
    const std::int64_t indices = order.Count() / colors;
    if (indices == 0) return 0;
    // The start's coordinates and angle grow with the index, and the turn of the angle with
    // its size: when the outermost rays start, every ray between them does.
    if (Starts(bundle, order, 0) && Starts(bundle, order, indices - 1)) return 0;
    std::int64_t lost = 0;
    for (std::int64_t i = 0; i < indices; ++i)
        if (!Starts(bundle, order, i)) lost += colors;
    return lost;
}

std::string UnstartableMessage(const PRayParm& rp) {
    const std::int64_t lost = UnstartableRays(rp);
    if (lost == 0) return {};
    const std::int64_t all = BundleSource(rp).Order().Count();
    return QCoreApplication::translate(
               "CoreText",
               "Лучей пучка, которые нельзя начать, %1 из %2: их начало или "
               "направление выходит за пределы чисел")
        .arg(lost)
        .arg(all)
        .toStdString();
}
