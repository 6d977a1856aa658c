// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/element_list_model.h"

#include "scene/scene_root.h"
#include "ui/dialogs/field_text.h"
#include "ui/element_titles.h"

void ElementListModel::Follow(const TLumoApp* root) {
    const int rows = root ? root->GetCount() : 0;
    if (root != root_ || rows != rows_) {
        beginResetModel();
        root_ = root;
        rows_ = rows;
        endResetModel();
    } else if (rows_ > 0) {
        // Same rows: a move, a turn or an edit in place; selections stay where they are.
        emit dataChanged(index(0, 0), index(rows_ - 1, ColumnCount - 1));
    }
}

const TGroup* ElementListModel::ComponentAt(int row) const {
    // The root may have changed since the views were told (a change not yet followed).
    if (!root_ || row < 0 || row >= rows_ || row >= root_->GetCount()) return nullptr;
    return root_->Component(row);
}

int ElementListModel::RowOf(const TGroup* component) const {
    if (!component) return -1;
    for (int row = 0; row < rows_; ++row)
        if (ComponentAt(row) == component) return row;
    return -1;
}

int ElementListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int ElementListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ElementListModel::data(const QModelIndex& index, int role) const {
    const TGroup* c = ComponentAt(index.row());
    if (!c) return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == Kind || index.column() == Glass
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // The whole text on hovering, should the dock be too narrow for its column.
    if (role == Qt::ToolTipRole) return data(index, Qt::DisplayRole).toString();
    if (role != Qt::DisplayRole) return {};
    // Placements as the element panel shows them.
    switch (index.column()) {
        case Number:
            return index.row() + 1;
        case Kind:
            return KindTitle(*c);
        case Glass:
            return GlassTitle(*c);
        case X:
            return RealText(c->Coord.X, 2, 0);
        case Y:
            return RealText(c->Coord.Y, 2, 0);
        case Angle:
            return RealText(c->Coord.A, 2, 0);
        default:
            return {};
    }
}

QVariant ElementListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case Number:
            return tr("№");
        case Kind:
            return tr("Элемент");
        case Glass:
            return tr("Стекло");
        case X:
            return QStringLiteral("X");
        case Y:
            return QStringLiteral("Y");
        case Angle:
            return tr("Угол");
        default:
            return {};
    }
}
