// SPDX-License-Identifier: GPL-3.0-or-later
// The files named on the window's command line: a scene, a ray file, or a scene and then a
// ray file, with names as a file manager hands them over (blanks, Cyrillic letters).

#include <QtTest>

#include "persistence/ray_file.h"
#include "ui/startup.h"
#include "window_fixture.h"

using namespace lumo::test;

class StartupFilesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ResetProgramState(); }
    void cleanup() { ResetProgramState(); }

    void commandLine_data();
    void commandLine();
    void sceneAndBundleWithBlanksAndCyrillic();
    void unreadableBundleKeepsTheStartValues();
    void bundleThatCannotStartIsLoadedAndTold();
};

void StartupFilesTest::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QString>("bundle");
    QTest::newRow("nothing") << QStringList{"lumo"} << ""
                             << "";
    QTest::newRow("a scene") << QStringList{"lumo", "/tmp/a b.lum"} << "/tmp/a b.lum"
                             << "";
    QTest::newRow("a ray file") << QStringList{"lumo", "/tmp/пучок 1.RAY"} << ""
                                << "/tmp/пучок 1.RAY";
    QTest::newRow("a ray file in small letters") << QStringList{"lumo", "b.ray"} << ""
                                                 << "b.ray";
    QTest::newRow("a scene, then a ray file")
        << QStringList{"lumo", "схема.lum", "b.RAY"} << "схема.lum"
        << "b.RAY";
    QTest::newRow("a ray file, then a scene") << QStringList{"lumo", "b.RAY", "a.lum"} << ""
                                              << "";
    QTest::newRow("two scenes") << QStringList{"lumo", "a.lum", "b.lum"} << ""
                                << "";
    QTest::newRow("two ray files") << QStringList{"lumo", "a.RAY", "b.RAY"} << ""
                                   << "";
    QTest::newRow("three files") << QStringList{"lumo", "a.lum", "b.RAY", "c.RAY"} << ""
                                 << "";
}

void StartupFilesTest::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, scene);
    QFETCH(QString, bundle);
    const StartupFiles start = StartupFileArguments(arguments);
    QCOMPARE(QString::fromStdString(start.scene), scene);
    QCOMPARE(QString::fromStdString(start.bundle), bundle);
}

void StartupFilesTest::sceneAndBundleWithBlanksAndCyrillic() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString scene = dir.filePath("Линза и призма.lum");
    const QString bundle = dir.filePath("пучок лучей №1.RAY");
    {
        auto win = OpenWindow();
        QVERIFY(win);
        AddPlate(win->Scene(), PCoord{100, 100, 0});
        AddLens(win->Scene(), PCoord{400, 300, 0});
        ModalSequence user({ChooseFile(scene)});
        Trigger(*win, cm_HFileSave);
        QVERIFY(user.finished());
    }
    PRayParm saved = StartRayParm();
    saved.KolvoRays = 9;
    saved.XBegRay = 12.5L;
    saved.AlRay = -30;
    saved.ColMas[4] = 1;
    QVERIFY(SaveRayFile(bundle.toStdString(), saved));
    ResetProgramState();

    // The names as QCoreApplication decodes them from the bytes of argv.
    const QStringList arguments{"lumo", QFile::decodeName(QFile::encodeName(scene)),
                                QFile::decodeName(QFile::encodeName(bundle))};
    const StartupFiles start = StartupFileArguments(arguments);
    FileName = start.scene;
    std::string message;
    QVERIFY(LoadStartupBundle(start.bundle, message));
    QCOMPARE(QString::fromStdString(message), QString());
    QCOMPARE(EncodeRayParm(RP), EncodeRayParm(saved));
    auto win = OpenWindow();
    QVERIFY(win);
    QCOMPARE(win->Scene().GetCount(), 2);
    QCOMPARE(QString::fromStdString(FileName), scene);
}

void StartupFilesTest::unreadableBundleKeepsTheStartValues() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString bundle = dir.filePath("короткий.RAY");
    QFile f(bundle);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(RayRecordSize - 1, '\1'));
    f.close();
    std::string message;
    QVERIFY(!LoadStartupBundle(bundle.toStdString(), message));
    QCOMPARE(QString::fromStdString(message), "Ошибка при Работе с  файлом " + bundle);
    QCOMPARE(EncodeRayParm(RP), EncodeRayParm(StartRayParm()));
}

// A bundle none of whose rays can start is taken as it is, and the window is told why none
// will be drawn.
void StartupFilesTest::bundleThatCannotStartIsLoadedAndTold() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString bundle = dir.filePath("huge.RAY");
    PRayParm p = StartRayParm();
    p.AlRay = 1.18e4932L;
    QVERIFY(SaveRayFile(bundle.toStdString(), p));
    std::string message;
    QVERIFY(LoadStartupBundle(bundle.toStdString(), message));
    QCOMPARE(QString::fromStdString(message),
             QStringLiteral("Лучей пучка, которые нельзя начать, 3 из 3: их начало или "
                            "направление выходит за пределы чисел"));
    QCOMPARE(EncodeRayParm(RP), EncodeRayParm(p));
}

QTEST_MAIN(StartupFilesTest)
#include "startup_files_test.moc"
