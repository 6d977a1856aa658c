#include "ui/floating_dock.h"

#include <QDockWidget>
#include <QMainWindow>
#include <algorithm>
#include <memory>

namespace {

constexpr int kInset = 24;  // pixels between the dock and the window's top right corner

}  // namespace

void FloatOverRightEdge(QDockWidget& dock, QMainWindow& window, int width, int height) {
    dock.setFloating(true);
    auto placed = std::make_shared<bool>(false);
    QObject::connect(&dock, &QDockWidget::visibilityChanged, &dock,
                     [&dock, &window, width, height, placed](bool shown) {
                         if (!shown || *placed || !dock.isFloating()) return;
                         *placed = true;
                         const QRect frame = window.geometry();
                         const int w = std::min(width, std::max(frame.width() / 2, 200));
                         const int h = std::min(height, std::max(frame.height() - 2 * kInset, 150));
                         dock.setGeometry(frame.right() - w - kInset, frame.top() + kInset, w, h);
                     });
}
