// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Недавние файлы": the scheme files last opened or saved, the newest first, kept in the
// window's settings across runs. Every entry is a full path: a relative name is taken against
// the folder it was given in, so the entry still names the same file from anywhere.

#include <QString>
#include <QStringList>

class RecentFiles {
public:
    static constexpr int kLimit = 10;

    static QStringList List();
    // `path` becomes the newest entry (once only); the oldest beyond the limit go.
    static void Add(const QString& path);
    static void Remove(const QString& path);
    // The full path an entry is kept under.
    static QString Entry(const QString& path);
};
