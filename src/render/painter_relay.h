// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A device whose painting goes straight on to a painter the caller holds, fitted into a
// rectangle of it: a picture painted onto a printed page as it is painted, with nothing of it
// kept on the way (an SVG document of a big bundle, held and read back whole, would not fit
// in memory).

#include <QPaintDevice>
#include <QRectF>
#include <QSize>
#include <memory>

class QPainter;
class PainterRelayEngine;

class PainterRelay : public QPaintDevice {
public:
    // `target` is active and outlives the painting; a picture of `size` pixels lands in
    // `place`, in the target's coordinates as they stand when the painting begins.
    PainterRelay(QPainter& target, QSize size, const QRectF& place);
    ~PainterRelay() override;
    PainterRelay(const PainterRelay&) = delete;
    PainterRelay& operator=(const PainterRelay&) = delete;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    std::unique_ptr<PainterRelayEngine> engine_;
};
