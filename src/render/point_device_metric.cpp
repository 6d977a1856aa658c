// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/point_device_metric.h"

#include <QtMath>

int PointDeviceMetric(QPaintDevice::PaintDeviceMetric metric, QSize size) {
    switch (metric) {
        case QPaintDevice::PdmWidth:
            return size.width();
        case QPaintDevice::PdmHeight:
            return size.height();
        case QPaintDevice::PdmWidthMM:
            return qRound(size.width() * 25.4 / kPointsPerInch);
        case QPaintDevice::PdmHeightMM:
            return qRound(size.height() * 25.4 / kPointsPerInch);
        case QPaintDevice::PdmDpiX:
        case QPaintDevice::PdmDpiY:
        case QPaintDevice::PdmPhysicalDpiX:
        case QPaintDevice::PdmPhysicalDpiY:
            return kPointsPerInch;
        case QPaintDevice::PdmNumColors:
            return 0xffffffff;
        case QPaintDevice::PdmDepth:
            return 32;
        case QPaintDevice::PdmDevicePixelRatio:
            return 1;
        case QPaintDevice::PdmDevicePixelRatioScaled:
            return static_cast<int>(1 * QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}
