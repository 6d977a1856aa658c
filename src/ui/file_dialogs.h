// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The modal file dialogs of the file and ray commands: Qt's own dialog (it speaks the
// program's language), one name pattern, and the pattern's extension added to a name typed
// without one.

#include <QString>

#include "render/picture_writer.h"

class QWidget;

// The chosen full path, or an empty text when the dialog was cancelled. `pattern` is "*.lum"
// or "*.RAY"; `initial` is the name the dialog starts with (none when empty).
QString AskOpenPath(QWidget* owner, const QString& pattern);
QString AskSavePath(QWidget* owner, const QString& pattern, const QString& initial = {});

// "Сохранить рисунок…": the same dialog with the filters of a PNG image and an SVG document.
// The format is the one the name's extension says, otherwise that of the filter chosen, whose
// extension a name typed without one gets. An empty path when the dialog was cancelled.
struct PictureChoice {
    QString path;
    PictureFormat format = PictureFormat::Png;
};
PictureChoice AskPicturePath(QWidget* owner);
