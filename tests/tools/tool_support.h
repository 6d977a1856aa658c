// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Running lumo-trace as a process and reading what it wrote, for the tool and example tests.

#include <sys/resource.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cmath>
#include <optional>
#include <string>

#include "persistence/text_file.h"
#include "scene/scene_root.h"

struct ToolRun {
    int code = -1;
    QByteArray out;
    QByteArray err;
    bool finished = false;

    QJsonObject Json() const { return QJsonDocument::fromJson(out).object(); }
    std::string Err() const { return err.toStdString(); }
};

// How the tool's process is set up beyond its arguments.
struct RunSetup {
    std::optional<rlim_t> fileSizeLimit;         // bytes a file may grow to: a "full disk"
    QString standardOutput;                      // a file that takes the standard output
    QString locale = QStringLiteral("C.UTF-8");  // LC_ALL: the C locale speaks Russian
};

inline ToolRun RunTool(const QStringList& args, const RunSetup& setup = {}) {
    QProcess p;
    if (setup.fileSizeLimit) {
        const rlim_t bytes = *setup.fileSizeLimit;
        p.setChildProcessModifier([bytes] {
            const rlimit limit{bytes, bytes};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    if (!setup.standardOutput.isEmpty()) p.setStandardOutputFile(setup.standardOutput);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), setup.locale);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(LUMO_TRACE_EXE), args);
    ToolRun r;
    if (!p.waitForStarted(10000)) return r;
    r.finished = p.waitForFinished(120000);
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

// Saves the root as the save command does; true when it was written.
inline bool SaveScene(TLumoApp& root, const std::string& path) {
    FileName = path;
    OpFile();
    root.WriteComp(TextFile::SceneFile());
    CloseFile();
    return !IoError();
}

struct Point {
    double x = 0, y = 0;
};

inline Point PointAt(const QJsonArray& points, qsizetype k) {
    const QJsonArray p = points.at(k < 0 ? points.size() + k : k).toArray();
    return {p.at(0).toDouble(), p.at(1).toDouble()};
}

inline double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
