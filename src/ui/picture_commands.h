// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Система": "Сохранить рисунок…" and "Печать…", the canvas as it stands (the elements, the
// rays kept and the grid, at the current view).

#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "render/picture_writer.h"

class LaunchController;
class LumoCanvas;
class PainterSurface;
class QMenuBar;
class QPrinter;
class QWidget;
class SceneDocument;

class PictureCommands : public QObject {
public:
    // The canvas's content drawn by `paint` on a picture surface; `window` parents the
    // dialogs, `abandonDrag` is told before a command begins (a drag's release the dialog
    // takes must not leave it held).
    PictureCommands(QWidget& window, LumoCanvas& canvas, SceneDocument& doc,
                    LaunchController& launcher, std::function<void()> abandonDrag,
                    std::function<void(PainterSurface&)> paint);

    // The two items, after those of the first menu of `bar`.
    void AddMenuItems(QMenuBar& bar);

    void SavePicture();
    void PrintPicture();
    // The picture written to `path` through the safe save; false with `error` set.
    bool WriteCanvasPicture(const QString& path, PictureFormat format, std::string& error);
    // The picture printed on one page of `printer`, fitted with a scale bar; a PDF file goes
    // through the safe save. False with `error` set.
    bool PrintCanvas(QPrinter& printer, std::string& error);

private:
    QWidget& window_;
    LumoCanvas& canvas_;
    SceneDocument& doc_;
    LaunchController& launcher_;
    std::function<void()> abandonDrag_;
    std::function<void(PainterSurface&)> paint_;
};
