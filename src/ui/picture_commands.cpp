// SPDX-License-Identifier: GPL-3.0-or-later
// "Система" → "Сохранить рисунок…" and "Печать…": the canvas as it stands (the grid when
// shown, the elements and the rays a repaint draws, at the current view), drawn anew through
// a picture surface rather than copied from the screen, so that a PNG holds exactly the
// pixels lumo-trace draws for the same scene and bundle at 1:1, and an SVG or a printed page
// holds lines rather than pixels.

#include "ui/picture_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <functional>
#include <utility>

#include "persistence/output_file.h"
#include "scene/scene_document.h"
#include "scene/scene_root.h"
#include "ui/canvas.h"
#include "ui/core_texts.h"
#include "ui/file_dialogs.h"
#include "ui/launch_controller.h"
#include "ui/print_page.h"
#include "ui/window_texts.h"

namespace {

using PicturePainter = std::function<void(QPainter&, const QRectF&)>;

bool PrintOn(QPaintDevice& device, const PicturePainter& paintPicture, QSize picture, HReal zoom,
             std::string& error) {
    QPainter painter;
    if (!painter.begin(&device)) {
        error = WindowTexts::tr("не удаётся начать печать").toStdString();
        return false;
    }
    const QSizeF page(device.width(), device.height());
    const bool painted = PaintPage(painter, page, paintPicture, picture, zoom);
    // For a PDF the document is written out here.
    const bool ended = painter.end();
    if (!painted || !ended) {
        error = WindowTexts::tr("не удаётся напечатать рисунок").toStdString();
        return false;
    }
    return true;
}

}  // namespace

PictureCommands::PictureCommands(QWidget& window, LumoCanvas& canvas, SceneDocument& doc,
                                 LaunchController& launcher, std::function<void()> abandonDrag,
                                 std::function<void(PainterSurface&)> paint)
    : QObject(&window),
      window_(window),
      canvas_(canvas),
      doc_(doc),
      launcher_(launcher),
      abandonDrag_(std::move(abandonDrag)),
      paint_(std::move(paint)) {}

void PictureCommands::AddMenuItems(QMenuBar& bar) {
    // After the items of "Система".
    const QList<QAction*> menus = bar.actions();
    if (menus.isEmpty() || !menus.first()->menu()) return;
    QMenu* system = menus.first()->menu();
    system->addSeparator();
    QAction* save = system->addAction(WindowTexts::tr("Сохранить рисунок…"));
    connect(save, &QAction::triggered, this, &PictureCommands::SavePicture);
    QAction* print = system->addAction(WindowTexts::tr("Печать…"));
    connect(print, &QAction::triggered, this, &PictureCommands::PrintPicture);
}

void PictureCommands::SavePicture() {
    abandonDrag_();
    if (launcher_.Tracing()) return;
    const PictureChoice choice = AskPicturePath(&window_);
    if (choice.path.isEmpty()) return;
    std::string error;
    if (!WriteCanvasPicture(choice.path, choice.format, error))
        doc_.Optics().ErrorMessage(
            WindowTexts::tr("Рисунок не записан: %1").arg(CoreText(error)).toStdString());
}

bool PictureCommands::WriteCanvasPicture(const QString& path, PictureFormat format,
                                         std::string& error) {
    // A full path: "-" alone would mean standard output to the writer.
    OutputFile out(QFileInfo(path).absoluteFilePath().toStdString());
    if (!out.Begin(error)) return false;
    const bool painted = WritePicture(
        format, canvas_.Image().size(), canvas_.View(),
        [this](PictureSurface& surface) { paint_(surface); }, out, error);
    // A failed write is told by the commit.
    if (!painted && !out.Failed()) return false;
    return out.Commit(error);
}

void PictureCommands::PrintPicture() {
    abandonDrag_();
    if (launcher_.Tracing()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(canvas_.width() >= canvas_.height() ? QPageLayout::Landscape
                                                                   : QPageLayout::Portrait);
    printer.setDocName(QStringLiteral("Lumo"));
    QPrintDialog dialog(&printer, &window_);
    dialog.setWindowTitle(WindowTexts::tr("Печать"));
    if (dialog.exec() != QDialog::Accepted) return;
    std::string error;
    if (!PrintCanvas(printer, error))
        doc_.Optics().ErrorMessage(
            WindowTexts::tr("Рисунок не напечатан: %1").arg(CoreText(error)).toStdString());
}

bool PictureCommands::PrintCanvas(QPrinter& printer, std::string& error) {
    const QSize picture = canvas_.Image().size();
    const HReal zoom = canvas_.View().Zoom();
    // Painted straight onto the page: a picture of any bundle goes to the printer as its
    // lines are drawn, with nothing of it held on the way.
    const PicturePainter paintPicture = [this, picture](QPainter& page, const QRectF& place) {
        PaintPictureOn(page, place, picture, canvas_.View(),
                       [this](PictureSurface& surface) { paint_(surface); });
    };
    const QString target = printer.outputFileName();
    if (printer.outputFormat() != QPrinter::PdfFormat || target.isEmpty())
        return PrintOn(printer, paintPicture, picture, zoom, error);
    // A PDF file is written as every other file of the program: the old one stays whole
    // until the new one is.
    OutputFile out(QFileInfo(target).absoluteFilePath().toStdString());
    if (!out.Begin(error)) return false;
    {
        QPdfWriter pdf(&out);
        pdf.setPageLayout(printer.pageLayout());
        pdf.setResolution(printer.resolution());
        pdf.setTitle(printer.docName());
        pdf.setCreator(QStringLiteral("Lumo"));
        if (!PrintOn(pdf, paintPicture, picture, zoom, error) && !out.Failed()) return false;
    }
    return out.Commit(error);
}
