// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bundle's commands of the menu "Лучи": its dialog and its files. Every change of the
// bundle is one step of the history.

#include <QObject>

#include "foundation/records.h"

class ActionHistory;
class QWidget;
class SceneDocument;

class RayCommands : public QObject {
public:
    // `window` parents the dialogs.
    RayCommands(QWidget& window, SceneDocument& doc, ActionHistory& history);

    // 1 when the dialog was accepted, 2 when cancelled.
    int RayDialog();
    void ReadRay();
    void WriteRay();

private:
    // A bundle whose rays cannot all be started is told so.
    void TellUnstartable(const PRayParm& bundle);

    QWidget& window_;
    SceneDocument& doc_;
    ActionHistory& history_;
};
