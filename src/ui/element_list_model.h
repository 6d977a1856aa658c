// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The components of the scheme as a table, one row per component in the scene's order
// (element 0 first): its number, kind, glass, position and angle. It reads the scene root
// as it is whenever it is drawn; Follow tells it that the scheme changed.

#include <QAbstractTableModel>
#include <QCoreApplication>

class TGroup;
class TLumoApp;

class ElementListModel : public QAbstractTableModel {
    Q_DECLARE_TR_FUNCTIONS(ElementListModel)

public:
    enum Column { Number, Kind, Glass, X, Y, Angle, ColumnCount };

    explicit ElementListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // The scheme held by `root` changed, or a new one came (none: the window goes).
    void Follow(const TLumoApp* root);
    const TLumoApp* Root() const { return root_; }
    // The component of a row, or none.
    const TGroup* ComponentAt(int row) const;
    // The row of a component, or -1.
    int RowOf(const TGroup* component) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const TLumoApp* root_ = nullptr;
    int rows_ = 0;  // the count the views were last told of
};
