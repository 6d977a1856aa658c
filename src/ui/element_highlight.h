#pragma once
// The mark of the element chosen in the element list: a frame around it on the canvas, or,
// when it lies off the canvas, an arrow at the canvas's edge pointing the way to it. Painted
// over the canvas image, never into it: the drawing of the scene stays as it is.

#include <QPointF>
#include <QRect>
#include <functional>

class QPainter;
class TGroup;

void PaintElementHighlight(QPainter& p, const TGroup& element, QRect canvas,
                           const std::function<QPointF(QPointF)>& toPixel);
