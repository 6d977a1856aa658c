// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/side_dock.h"

#include <QAbstractItemView>
#include <QDockWidget>
#include <QHeaderView>
#include <QMainWindow>
#include <QScrollBar>
#include <algorithm>

#include "ui/window_state.h"

namespace {

constexpr int kSlack = 16;  // pixels beyond the columns, for the dock's own margins

}  // namespace

int ColumnsWidth(const QAbstractItemView& view, const QHeaderView& header) {
    int width = 2 * view.frameWidth() + view.verticalScrollBar()->sizeHint().width() + kSlack;
    for (int c = 0; c < header.count(); ++c)
        width += std::max(header.sectionSizeHint(c), view.sizeHintForColumn(c));
    return width;
}

void DockOnTheRight(QMainWindow& window, QDockWidget& dock, std::function<int()> width) {
    window.addDockWidget(Qt::RightDockWidgetArea, &dock);
    dock.hide();
    QObject::connect(
        &dock, &QDockWidget::visibilityChanged, &dock,
        [&window, &dock, width = std::move(width)](bool shown) {
            // Later the user's width stays, as does a remembered one.
            if (!shown || dock.property(kDockSizedProperty).toBool() || dock.isFloating()) return;
            dock.setProperty(kDockSizedProperty, true);
            const int w = std::min(width(), std::max(window.width() / 2, 160));
            window.resizeDocks({&dock}, {w}, Qt::Horizontal);
        });
}
