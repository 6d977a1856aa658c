// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scene to or from memory through the very writer and reader of the scene file, and the one
// way a scene file is opened and loaded with its report (the window's start-up and open
// command, lumo-trace, the tests).

#include <QByteArray>
#include <memory>
#include <string>

#include "scene/scene_root.h"

// The bytes of the file that saving the root would write; `written`, when given, tells whether
// the writing succeeded (a value that no file can hold is refused).
QByteArray SceneBytes(TLumoApp& root, bool* written = nullptr);
// A root read from the bytes of a scene file, exactly as from a file holding them; its
// LoadReport says how the reading ended.
std::unique_ptr<TLumoApp> SceneFromBytes(const QByteArray& bytes, TLumoWin* surface);

struct SceneLoad {
    std::unique_ptr<TLumoApp> root;  // none when the file could not be opened
    TLumoApp::LoadReportType report;
};
// Names `path` the scene file (FileName) and reads it; no file error is left pending.
SceneLoad OpenScene(const std::string& path, TLumoWin* surface);
// What the user is told of a load: "Ошибка при открытии файла", "Ошибка при чтении файла",
// that the file was cut short, or nothing for a clean one.
std::string LoadMessage(const TLumoApp::LoadReportType& report);
// A file opened that holds no scheme: its first line is not the signature and no component
// was read from it (a picture, a text, an empty file named as a scene).
bool NotAScheme(const TLumoApp::LoadReportType& report);
