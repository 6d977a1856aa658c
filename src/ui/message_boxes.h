// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The modal message boxes of the window's commands.

#include <QMessageBox>
#include <QString>

class QWidget;

// Yes and No; true for Yes. Neither Escape nor closing the box answers it.
bool AskYesNo(QWidget* owner, const QString& caption, const QString& text, QMessageBox::Icon icon);

// The same two buttons for a question that guards unsaved work: Escape or closing the box by
// its title bar answers neither, and the command that asked does not go on.
enum class YesNoAnswer { Yes, No, Abandoned };
YesNoAnswer AskYesNoOrAbandon(QWidget* owner, const QString& caption, const QString& text,
                              QMessageBox::Icon icon);

// The error box of the file commands: caption "Внимание !", the stop icon and OK.
void ShowFileError(QWidget* owner, const QString& text);
