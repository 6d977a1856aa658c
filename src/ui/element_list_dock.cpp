// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/element_list_dock.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <algorithm>

#include "scene/scene_root.h"
#include "ui/element_list_model.h"
#include "ui/main_window.h"
#include "ui/side_dock.h"

ElementListDock::ElementListDock(TWin& win)
    : QDockWidget(tr("Список элементов"), &win),
      win_(win),
      model_(new ElementListModel(this)),
      view_(new QTableView(this)) {
    setObjectName(QStringLiteral("elementList"));
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view_->installEventFilter(this);
    setWidget(view_);
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ElementListDock::Chosen);
    connect(view_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { OpenPanel(index.row()); });
    Follow();
}

int ElementListDock::RowWidth() const { return ColumnsWidth(*view_, *view_->horizontalHeader()); }

int ElementListDock::ChosenRow() const {
    const QModelIndexList rows = view_->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ElementListDock::Follow() {
    // Only pointers are compared: a root that was replaced is gone already.
    const TLumoApp* root = &win_.Scene();
    const bool newScheme = model_->Root() != root;
    const bool sameRows = !newScheme && model_->rowCount() == root->GetCount();
    model_->Follow(root);
    if (newScheme) {
        chosen_ = nullptr;
        view_->clearSelection();
    } else if (!sameRows) {
        // Rows came or went: the chosen component is found again, wherever it now stands.
        const int row = model_->RowOf(chosen_);
        if (row >= 0)
            view_->selectRow(row);
        else
            view_->clearSelection();
    }
    // Rows that kept their places (a move, a turn, an edit in place) keep the choice.
    Chosen();
}

void ElementListDock::Forget() {
    model_->Follow(nullptr);
    chosen_ = nullptr;
}

void ElementListDock::Chosen() {
    const int row = ChosenRow();
    chosen_ = model_->ComponentAt(row);
    win_.Highlight().Mark(chosen_ ? row : -1);
}

void ElementListDock::OpenPanel(int row) {
    // After the view is done with the click: the panel's changes reset the rows under it.
    QTimer::singleShot(0, this, [this, row] { win_.Elements().OpenElementPanel(row); });
}

bool ElementListDock::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && ChosenRow() >= 0) {
            OpenPanel(ChosenRow());
            return true;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}
