// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/unstartable_rays.h"

#include <QCoreApplication>
#include <QString>
#include <cmath>

#include "scene/bundle_source.h"

std::int64_t UnstartableRays(const PRayParm& rp) {
    const BundleSource bundle(rp);
    const RayOrder order = bundle.Order();
    const int colors = order.ColorCount();
    if (colors == 0) return 0;
    // The colour does not move a start: one per index.
    const std::int64_t indices = order.Count() / colors;
    std::int64_t lost = 0;
    for (std::int64_t i = 0; i < indices; ++i) {
        PVec start;
        int index = 0, color = 0;
        order.At(i * colors, index, color);
        bundle.StartOf(index, color, start);
        if (!std::isfinite(start.X) || !std::isfinite(start.Y) || !std::isfinite(start.V) ||
            !std::isfinite(start.U))
            lost += colors;
    }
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
