#pragma once
// The modal file dialogs of the file and ray commands: Qt's own dialog (it speaks the
// program's language), one name pattern, and the pattern's extension added to a name typed
// without one.

#include <QString>

class QWidget;

// The chosen full path, or an empty text when the dialog was cancelled. `pattern` is "*.lum"
// or "*.RAY"; `initial` is the name the dialog starts with (none when empty).
QString AskOpenPath(QWidget* owner, const QString& pattern);
QString AskSavePath(QWidget* owner, const QString& pattern, const QString& initial = {});
