// SPDX-License-Identifier: GPL-3.0-or-later
// "Система" → "Сохранить рисунок…" and "Печать…": the picture is the canvas as it stands, at
// its view; at 1:1 a PNG is lumo-trace's --png of the same scene and bundle, pixel for pixel.
// A picture or a PDF that cannot be written leaves whatever stood at its name as it was.

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "persistence/ray_file.h"
#include "ui/print_page.h"
#include "window_fixture.h"

using namespace lumo::test;

namespace {

// Drives the main window through saving its canvas as a PNG or SVG and printing it to a PDF, then
// checks the files written against the canvas itself, the tracing tool's output or expected marks
// in the bytes. A test starts from reset program globals and an empty temporary folder, opens a
// window on an example scene, and may load rays into the global RP and launch them. The picture is
// then made by a direct call, or through the menu with the dialog answers queued beforehand.
// Refused targets are checked for both the error and what is left on disk. The scale bar is tested
// on the page layout alone, without a window.
QString Example(const QString& name) { return QStringLiteral(LUMO_EXAMPLES_DIR "/") + name; }

// Looks in the first menu of the menu bar only and matches the whole text, so the "…" at the end
// of an item counts. Returns null when no item has that text.
QAction* SystemItem(TWin& win, const QString& text) {
    QMenu* system = win.menuBar()->actions().first()->menu();
    for (QAction* a : system->actions())
        if (a->text() == text) return a;
    return nullptr;
}

// A file that cannot be opened gives an empty array, so a check for a non-empty beginning fails on
// a missing file as well as on a wrong one.
QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A short write counts as a failure too. The file is closed when f goes out of scope, so the bytes
// are on disk for whoever opens the file next.
bool Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A Unix socket at `path`, left in place once made.
bool MakeSocket(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (native.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return false;
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// Qt's question before a file is written over: yes.
ModalStep Overwrite() { return Answer(QMessageBox::Yes); }

}  // namespace

class PictureTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before every data row, not once per test. The new folder matters to the
    // tests that list it: a file left by an earlier row would be counted as a stray one.
    void init() {
        ResetProgramState();
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }
    // Runs after a failed row too. The window goes first, while the folder and the globals it was
    // opened with are still there.
    void cleanup() {
        win_.reset();
        dir_.reset();
        ResetProgramState();
    }

    void commandsFollowTheSystemItems();
    void pngIsTheToolsPicture_data();
    void pngIsTheToolsPicture();
    void redrawTakesTheRaysOffThePicture();
    void keptRaysAtAnyView_data();
    void keptRaysAtAnyView();
    void pictureIsTheCanvasAtItsView_data();
    void pictureIsTheCanvasAtItsView();
    void savedThroughTheDialog_data();
    void savedThroughTheDialog();
    void refusalIsTold();
    void refusedTargetStaysAsItWas_data();
    void refusedTargetStaysAsItWas();
    void printsToAPdfFile_data();
    void printsToAPdfFile();
    void pdfToAFolderIsRefused();
    void scaleBar_data();
    void scaleBar();
    void hugeSvgInBoundedMemory();
    void hugePrintInBoundedMemory();

private:
    // An empty scene name leaves FileName as the reset made it. Otherwise FileName must be set
    // before the window is opened, since nothing here loads the scene afterwards.
    void Open(const QString& scene = {}, int width = 1000, int height = 700) {
        if (!scene.isEmpty()) FileName = Example(scene).toStdString();
        win_ = OpenWindow(width, height);
        QVERIFY(win_);
    }

    std::unique_ptr<TWin> win_;
    std::unique_ptr<QTemporaryDir> dir_;
};

void PictureTest::commandsFollowTheSystemItems() {
    Open();
    QMenu* system = win_->menuBar()->actions().first()->menu();
    QStringList items;
    for (QAction* a : system->actions()) items << a->text();
    QCOMPARE(items,
             (QStringList{"Новая схема", "Записать файл", "Считать файл", "Записать",
                          "Недавние файлы", "", "Сохранить рисунок…", "Печать…", "", "Выход"}));
}

void PictureTest::pngIsTheToolsPicture_data() {
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QSize>("window");
    QTest::newRow("lens focus") << "lens_focus" << QSize(1000, 700);
    QTest::newRow("prism dispersion") << "prism_dispersion" << QSize(900, 640);
    QTest::newRow("telescope") << "telescope" << QSize(1200, 760);
    QTest::newRow("mirror focus") << "mirror_focus" << QSize(800, 600);
    // Glass of any outline.
    QTest::newRow("pentaprism") << "pentaprism" << QSize(1000, 700);
    QTest::newRow("half disc") << "half_disc_critical_angle" << QSize(1000, 760);
    // The ideal elements.
    QTest::newRow("thin lens focus") << "thin_lens_focus" << QSize(1100, 700);
    QTest::newRow("ideal mirror focus") << "ideal_mirror_focus" << QSize(1100, 700);
}

void PictureTest::pngIsTheToolsPicture() {
    QFETCH(QString, scene);
    QFETCH(QSize, window);
    Open(scene + ".lum", window.width(), window.height());
    QVERIFY(LoadRayFile(Example(scene + ".RAY").toStdString(), RP));
    Launch(*win_);
    const QString ours = dir_->filePath(scene + "-window.png");
    std::string error;
    QVERIFY2(win_->Pictures().WriteCanvasPicture(ours, PictureFormat::Png, error), error.c_str());

    const QSize canvas = win_->Canvas().Image().size();
    const QString theirs = dir_->filePath(scene + "-tool.png");
    QProcess tool;
    tool.start(QStringLiteral(LUMO_TRACE_EXE),
               {Example(scene + ".lum"), "--rays", Example(scene + ".RAY"), "--png", theirs,
                "--size", QStringLiteral("%1x%2").arg(canvas.width()).arg(canvas.height())});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 0);

    const QImage a = QImage(ours).convertToFormat(QImage::Format_RGB32);
    const QImage b = QImage(theirs).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(a.size(), canvas);
    QVERIFY(CountRayPixels(a) > 0);
    QVERIFY(a == b);
    // And it is what the window shows.
    QVERIFY(a == win_->Canvas().Image().convertToFormat(QImage::Format_RGB32));
}

// "Перерисовка" shows the elements only: so does the picture made after it.
void PictureTest::redrawTakesTheRaysOffThePicture() {
    Open("lens_focus.lum");
    QVERIFY(LoadRayFile(Example("lens_focus.RAY").toStdString(), RP));
    Launch(*win_);
    QVERIFY(win_->Launcher().RaysShown());
    Trigger(*win_, cm_Red);
    QVERIFY(!win_->Launcher().RaysShown());
    const QString png = dir_->filePath("redrawn.png");
    std::string error;
    QVERIFY2(win_->Pictures().WriteCanvasPicture(png, PictureFormat::Png, error), error.c_str());
    const QImage picture = QImage(png).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(CountRayPixels(picture), 0);
    QVERIFY(CountPixels(picture, qRgb(0, 0, 0)) > 100);
    QVERIFY(picture == win_->Canvas().Image().convertToFormat(QImage::Format_RGB32));
}

void PictureTest::keptRaysAtAnyView_data() {
    QTest::addColumn<int>("notches");
    QTest::newRow("zoomed in on the focus") << 4;
    QTest::newRow("zoomed out") << -3;
}

// The rays stay on the canvas when the view changes, and so in its picture, at that view.
void PictureTest::keptRaysAtAnyView() {
    QFETCH(int, notches);
    Open("lens_focus.lum");
    QVERIFY(LoadRayFile(Example("lens_focus.RAY").toStdString(), RP));
    Launch(*win_);
    win_->View().ZoomStep(notches);
    QVERIFY(win_->Launcher().RaysShown());
    const QString png = dir_->filePath("zoomed.png");
    std::string error;
    QVERIFY2(win_->Pictures().WriteCanvasPicture(png, PictureFormat::Png, error), error.c_str());
    const QImage picture = QImage(png).convertToFormat(QImage::Format_RGB32);
    QVERIFY(CountRayPixels(picture) > 0);
    QVERIFY(picture == win_->Canvas().Image().convertToFormat(QImage::Format_RGB32));
}

// The pan is a mouse movement in canvas pixels. A null point means no drag at all, and 0 notches
// leaves the zoom alone.
void PictureTest::pictureIsTheCanvasAtItsView_data() {
    QTest::addColumn<int>("notches");
    QTest::addColumn<QPoint>("pan");
    QTest::addColumn<bool>("grid");
    QTest::newRow("1:1") << 0 << QPoint() << false;
    QTest::newRow("zoomed in") << 3 << QPoint() << false;
    QTest::newRow("zoomed out and panned") << -5 << QPoint(130, -70) << false;
    QTest::newRow("with the grid") << 2 << QPoint(-40, 25) << true;
}

void PictureTest::pictureIsTheCanvasAtItsView() {
    QFETCH(int, notches);
    QFETCH(QPoint, pan);
    QFETCH(bool, grid);
    Open("telescope.lum");
    win_->View().ZoomStep(notches);
    QWidget* canvas = &win_->Canvas();
    if (!pan.isNull()) {
        const QPoint from(500, 300);
        QTest::mousePress(canvas, Qt::MiddleButton, {}, from);
        QTest::mouseMove(canvas, from + pan);
        QTest::mouseRelease(canvas, Qt::MiddleButton, {}, from + pan);
        QVERIFY(win_->Canvas().View().PanX() != 0 || win_->Canvas().View().PanY() != 0);
    }
    if (grid) {
        for (QAction* a : win_->ViewMenu()->actions())
            if (a->text() == QStringLiteral("Сетка")) a->trigger();
        QVERIFY(win_->View().GridShown());
    }
    win_->ReDrawMenu();
    const QString png = dir_->filePath("view.png");
    std::string error;
    QVERIFY2(win_->Pictures().WriteCanvasPicture(png, PictureFormat::Png, error), error.c_str());
    const QImage picture = QImage(png).convertToFormat(QImage::Format_RGB32);
    QVERIFY(CountPixels(picture, qRgb(0, 0, 0)) > 100);
    QVERIFY(picture == win_->Canvas().Image().convertToFormat(QImage::Format_RGB32));

    // The SVG of the same view: a document of the canvas's size, of lines, not an image.
    const QString svg = dir_->filePath("view.svg");
    QVERIFY2(win_->Pictures().WriteCanvasPicture(svg, PictureFormat::Svg, error), error.c_str());
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.viewBox(), QRect(QPoint(), picture.size()));
    const QByteArray document = Contents(svg);
    QVERIFY(document.contains("<path") || document.contains("<polyline"));
    QVERIFY(!document.contains("<image"));
}

// "typed" is the name entered in the dialog and "written" the file expected from it. "begins" is
// how its content must start, so the format is judged by the bytes and not by the extension.
// "c.SVG" must give an SVG and keep its capitals, and "d" must become "d.png".
void PictureTest::savedThroughTheDialog_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("begins");
    QTest::newRow("png") << "a.png"
                         << "a.png" << QByteArray("\x89PNG\r\n\x1a\n");
    QTest::newRow("svg") << "b.svg"
                         << "b.svg" << QByteArray("<?xml");
    QTest::newRow("capital SVG") << "c.SVG"
                                 << "c.SVG" << QByteArray("<?xml");
    QTest::newRow("no extension: png") << "d"
                                       << "d.png" << QByteArray("\x89PNG\r\n\x1a\n");
}

void PictureTest::savedThroughTheDialog() {
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, begins);
    Open("lens_focus.lum");
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QStringList filters;
    ModalSequence steps({ChooseFile(dir_->filePath(typed), &mode, &filters)});
    SystemItem(*win_, QStringLiteral("Сохранить рисунок…"))->trigger();
    QVERIFY(steps.finished());
    QCOMPARE(mode, QFileDialog::AcceptSave);
    QCOMPARE(filters, (QStringList{"Рисунок PNG (*.png)", "Рисунок SVG (*.svg)"}));
    QVERIFY(Contents(dir_->filePath(written)).startsWith(begins));
    // A picture is no save of the scheme.
    QCOMPARE(FileName, Example("lens_focus.lum").toStdString());
    QVERIFY(FlagSave);

    // Saved again over the same name: Qt asks first, and the new picture replaces the old.
    const QByteArray first = Contents(dir_->filePath(written));
    win_->View().ZoomStep(2);
    ModalSequence again({ChooseFile(dir_->filePath(typed)), Overwrite()});
    SystemItem(*win_, QStringLiteral("Сохранить рисунок…"))->trigger();
    QVERIFY(again.finished());
    const QByteArray second = Contents(dir_->filePath(written));
    QVERIFY(second.startsWith(begins));
    QVERIFY(second != first);
}

// A pipe chosen in the dialog (Qt asks first whether to write over it): refused, and said so.
void PictureTest::refusalIsTold() {
    Open("lens_focus.lum");
    const QString pipe = dir_->filePath("pipe.png");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    BoxSeen seen;
    // Three modal windows in this order: the file dialog, Qt's question and the program's own
    // message, whose title and text are kept in seen.
    ModalSequence steps({ChooseFile(pipe), Overwrite(), Answer(QMessageBox::Ok, &seen)});
    SystemItem(*win_, QStringLiteral("Сохранить рисунок…"))->trigger();
    QVERIFY(steps.finished());
    QCOMPARE(seen.title, QStringLiteral("Внимание !"));
    QCOMPARE(seen.text, QStringLiteral("Рисунок не записан: не удаётся записать файл ") + pipe +
                            QStringLiteral(": это не обычный файл"));
    // Existing is not enough: an ordinary file put in the pipe's place would exist as well, so the
    // name must also still be something other than a regular file.
    QVERIFY(!QFileInfo(pipe).isFile() && QFileInfo::exists(pipe));
}

void PictureTest::refusedTargetStaysAsItWas_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a socket") << "socket";
    QTest::newRow("a pipe") << "pipe";
    QTest::newRow("in a folder that does not exist") << "missing";
}

void PictureTest::refusedTargetStaysAsItWas() {
    QFETCH(QString, kind);
    Open("lens_focus.lum");
    QString target;
    if (kind == "folder") {
        target = dir_->filePath("folder.png");
        QVERIFY(QDir().mkpath(target));
        QVERIFY(Write(target + "/inside", "kept"));
    } else if (kind == "socket") {
        // Made here, never a system one: a regression that renames over it must not touch
        // anything outside the test's folder.
        target = dir_->filePath("socket.png");
        QVERIFY(MakeSocket(target));
    } else if (kind == "pipe") {
        target = dir_->filePath("pipe.png");
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    } else {
        target = dir_->filePath("no/such/folder/x.png");
    }
    std::string error;
    QVERIFY(!win_->Pictures().WriteCanvasPicture(target, PictureFormat::Png, error));
    QVERIFY(!error.empty());
    if (kind == "folder") QCOMPARE(Contents(target + "/inside"), QByteArray("kept"));
    if (kind == "missing") QVERIFY(!QFileInfo::exists(dir_->filePath("no")));
    if (kind == "socket" || kind == "pipe")
        QVERIFY(QFileInfo::exists(target) && !QFileInfo(target).isFile());
    // No temporary left beside anything.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

void PictureTest::printsToAPdfFile_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("oldFile");
    QTest::newRow("wide window, new file") << QSize(1000, 600) << false;
    QTest::newRow("tall window, over an old file") << QSize(600, 900) << true;
}

void PictureTest::printsToAPdfFile() {
    QFETCH(QSize, window);
    QFETCH(bool, oldFile);
    Open("prism_dispersion.lum", window.width(), window.height());
    QVERIFY(LoadRayFile(Example("prism_dispersion.RAY").toStdString(), RP));
    Launch(*win_);
    const QString pdf = dir_->filePath("page.pdf");
    if (oldFile) QVERIFY(Write(pdf, "old"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    std::string error;
    QVERIFY2(win_->Pictures().PrintCanvas(printer, error), error.c_str());
    const QByteArray bytes = Contents(pdf);
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    QVERIFY(bytes.contains("/Type /Catalog"));
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("page.pdf")});
}

void PictureTest::pdfToAFolderIsRefused() {
    Open("lens_focus.lum");
    const QString folder = dir_->filePath("folder.pdf");
    QVERIFY(QDir().mkpath(folder));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder);
    std::string error;
    QVERIFY(!win_->Pictures().PrintCanvas(printer, error));
    QVERIFY(!error.empty());
    QVERIFY(QFileInfo(folder).isDir());
}

void PictureTest::scaleBar_data() {
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("length");
    // A quarter of the picture's width at most, rounded down to 1, 2 or 5 times a power of 10.
    QTest::newRow("1:1, wide page") << QSizeF(9000, 6000) << QSize(1000, 600) << 1.0 << 200.0;
    // At zoom 8 the 1000 pixels show 125 scene units; a quarter is 31.25, which rounds down to 20.
    // At 1:1 the quarter is 250, hence 200.
    QTest::newRow("zoomed in") << QSizeF(9000, 6000) << QSize(1000, 600) << 8.0 << 20.0;
    // 800 / 0.0015 is about 533333 units; a quarter is about 133333, hence 100000.
    QTest::newRow("zoomed far out") << QSizeF(6000, 9000) << QSize(800, 800) << 0.0015 << 100000.0;
    // A quarter of 460 is 115, hence 100. The width counts here even though the height limits how
    // large the picture can be on the page.
    QTest::newRow("tall picture on a wide page")
        << QSizeF(9000, 6000) << QSize(460, 900) << 1.0 << 100.0;
}

void PictureTest::scaleBar() {
    QFETCH(QSizeF, page);
    QFETCH(QSize, picture);
    QFETCH(double, zoom);
    QFETCH(double, length);
    const PageLayout layout = LayOutPage(page, picture, zoom);
    // Converted to double because QCOMPARE wants the same type on both sides.
    QCOMPARE(double(layout.barLength), length);
    // Fitted: inside the page, proportions kept, the bar below it.
    QVERIFY(QRectF(QPointF(), page).contains(layout.picture));
    QVERIFY(std::fabs(layout.picture.width() / layout.picture.height() -
                      double(picture.width()) / picture.height()) < 1e-9);
    // y grows downwards, so the bar must lie strictly between the picture's lower edge and the end
    // of the page.
    QVERIFY(layout.bar.y1() > layout.picture.bottom() && layout.bar.y1() < page.height());
    // The bar is as long on the page as its length in scene units drawn at the picture's scale.
    const double perUnit = layout.picture.width() / picture.width() * zoom;
    QVERIFY(std::fabs(layout.bar.length() - length * perUnit) < 1e-6);
}

namespace {

// The memory this process holds, in bytes.
qint64 ResidentMemory() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// While alive, watches how much more memory the process holds than when it began, at its
// most.
class MemoryGrowth {
public:
    MemoryGrowth()
        : start_(ResidentMemory()), watcher_([this] {
              while (!done_) {
                  most_ = std::max(most_.load(), ResidentMemory());
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          }) {}
    ~MemoryGrowth() { Stop(); }
    MemoryGrowth(const MemoryGrowth&) = delete;
    MemoryGrowth& operator=(const MemoryGrowth&) = delete;

    qint64 Stop() {
        if (!done_.exchange(true)) watcher_.join();
        return std::max(most_.load(), ResidentMemory()) - start_;
    }

private:
    const qint64 start_;
    std::atomic<qint64> most_{0};
    std::atomic<bool> done_{false};
    std::thread watcher_;
};

}  // namespace

// A picture of a bundle of 16,383 rays in all seven colours saved as SVG: it is written as it
// is painted, and the memory the process holds does not grow by anything like the document.
void PictureTest::hugeSvgInBoundedMemory() {
    Open("lens_focus.lum");
    QVERIFY(LoadRayFile(Example("lens_focus.RAY").toStdString(), RP));
    PRayParm p = RP;
    // The example's bundle, as wide but of many more rays.
    p.StepY = p.StepY * p.KolvoRays / 16383;
    p.KolvoRays = 16383;
    for (int c = 1; c <= 7; ++c) p.ColMas[c] = 1;
    RP = p;
    Trigger(*win_, cm_Ray);
    QVERIFY(win_->Launcher().RaysShown());
    MemoryGrowth growth;
    const QString svg = dir_->filePath("huge.svg");
    std::string error;
    QVERIFY2(win_->Pictures().WriteCanvasPicture(svg, PictureFormat::Svg, error), error.c_str());
    const qint64 grown = growth.Stop();
    const qint64 size = QFileInfo(svg).size();
    QVERIFY2(size > 20'000'000, qPrintable(QString::number(size)));
    // Held whole, the document would take several times its size.
    QVERIFY2(
        grown < size / 2,
        qPrintable(QStringLiteral("%1 more bytes held for a document of %2").arg(grown).arg(size)));
    QFile f(svg);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.seek(size - 7));
    QCOMPARE(f.readAll(), QByteArray("</svg>\n"));
    QVERIFY(win_->isVisible());
}

// The same bundle printed to a PDF file: painted straight onto the page, with no document of
// the picture held and read back on the way.
void PictureTest::hugePrintInBoundedMemory() {
    Open("lens_focus.lum");
    QVERIFY(LoadRayFile(Example("lens_focus.RAY").toStdString(), RP));
    PRayParm p = RP;
    p.StepY = p.StepY * p.KolvoRays / 16383;
    p.KolvoRays = 16383;
    for (int c = 1; c <= 7; ++c) p.ColMas[c] = 1;
    RP = p;
    Trigger(*win_, cm_Ray);
    QVERIFY(win_->Launcher().RaysShown());
    MemoryGrowth growth;
    const QString pdf = dir_->filePath("huge.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    std::string error;
    QVERIFY2(win_->Pictures().PrintCanvas(printer, error), error.c_str());
    const qint64 grown = growth.Stop();
    QVERIFY(Contents(pdf).startsWith("%PDF-"));
    // Read back from a document, the page took some 490 MB more; painted straight onto it,
    // some 35 MB (the page's own drawing, which the PDF compresses to 130 kB).
    QVERIFY2(grown < 150'000'000, qPrintable(QStringLiteral("%1 more bytes held").arg(grown)));
    QVERIFY(win_->isVisible());
}

QTEST_MAIN(PictureTest)
#include "picture_test.moc"
