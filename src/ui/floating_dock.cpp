// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/floating_dock.h"

#include <QDockWidget>
#include <QMainWindow>
#include <algorithm>
#include <memory>

namespace {

constexpr int kInset = 24;  // pixels between the dock and the window's top right corner

}  // namespace

void FloatOverRightEdge(QDockWidget& dock, QMainWindow& window, DockCorner corner, int width,
                        int height) {
    dock.setFloating(true);
    auto placed = std::make_shared<bool>(false);
    QObject::connect(&dock, &QDockWidget::visibilityChanged, &dock,
                     [&dock, &window, corner, width, height, placed](bool shown) {
                         if (!shown || *placed || !dock.isFloating()) return;
                         *placed = true;
                         const QRect frame = window.geometry();
                         const int w = std::min(width, std::max(frame.width() * 2 / 3, 200));
                         const int h = std::min(height, std::max(frame.height() / 2 - kInset, 150));
                         const int y = corner == DockCorner::TopRight ? frame.top() + kInset
                                                                      : frame.bottom() - h - kInset;
                         dock.setGeometry(frame.right() - w - kInset, y, w, h);
                     });
}
