// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Список элементов": a dock beside the canvas listing every component of the scheme in the
// scene's order. Choosing a row marks its component on the canvas; a double click (or Enter)
// opens the component's panel "Параметры Элемента", so one lying off the canvas can still be
// moved back or deleted. Hidden until asked for in the menu "Вид".

#include <QCoreApplication>
#include <QDockWidget>

class QTableView;
class TGroup;
class TWin;
class ElementListModel;

class ElementListDock : public QDockWidget {
    Q_DECLARE_TR_FUNCTIONS(ElementListDock)

public:
    explicit ElementListDock(TWin& win);

    // The scheme changed: the rows follow it, and the chosen component stays chosen as long
    // as it is in the scheme.
    void Follow();
    // The window goes: nothing is to be read of the scheme any more.
    void Forget();

    QTableView& View() const { return *view_; }
    const ElementListModel& Model() const { return *model_; }
    // The chosen row, or -1.
    int ChosenRow() const;
    // The width that shows every column of the rows as they are.
    int RowWidth() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Chosen();
    void OpenPanel(int row);

    TWin& win_;
    ElementListModel* model_;
    QTableView* view_;
    const TGroup* chosen_ = nullptr;
};
