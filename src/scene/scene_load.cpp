// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/scene_load.h"

#include <QBuffer>

#include "persistence/text_file.h"

QByteArray SceneBytes(TLumoApp& root, bool* written) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    TextFile memory(buffer);
    memory.Bind();
    root.WriteComp(memory);
    memory.Close();
    const bool failed = memory.TakeError();
    if (written) *written = !failed;
    return bytes;
}

std::unique_ptr<TLumoApp> SceneFromBytes(const QByteArray& bytes, TLumoWin* surface) {
    QBuffer buffer;
    buffer.setData(bytes);
    TextFile memory(buffer);
    return TLumoApp::Load(surface, memory);
}

SceneLoad OpenScene(const std::string& path, TLumoWin* surface) {
    FileName = path;
    SceneLoad load;
    load.root = TLumoApp::Load(surface);
    IoError();
    load.report = load.root->LoadReport;
    if (load.report.Outcome == TLumoApp::LoadOutcome::OpenFailed) load.root.reset();
    return load;
}

std::string LoadMessage(const TLumoApp::LoadReportType& report) {
    switch (report.Outcome) {
        case TLumoApp::LoadOutcome::OpenFailed:
            return QT_TRANSLATE_NOOP("CoreText", "Ошибка при открытии файла");
        case TLumoApp::LoadOutcome::StoppedEarly:
            return QT_TRANSLATE_NOOP("CoreText", "Ошибка при чтении файла");
        case TLumoApp::LoadOutcome::Cut:
            return QT_TRANSLATE_NOOP("CoreText", "Файл обрезан: его последняя строка не окончена");
        case TLumoApp::LoadOutcome::Clean:
            break;
    }
    return {};
}

bool NotAScheme(const TLumoApp::LoadReportType& report) {
    return report.Outcome != TLumoApp::LoadOutcome::OpenFailed && !report.Signed &&
           report.Read == 0;
}
