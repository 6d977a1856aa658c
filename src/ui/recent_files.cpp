// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/recent_files.h"

#include "ui/file_paths.h"
#include "ui/window_settings.h"

namespace {

const QString kKey = QStringLiteral("recent/files");

void Store(const QStringList& list) { OpenWindowSettings()->setValue(kKey, list); }

}  // namespace

QStringList RecentFiles::List() {
    QStringList list = OpenWindowSettings()->value(kKey).toStringList();
    // A settings file edited by hand may hold anything: no empty entries, none twice.
    list.removeAll(QString());
    list.removeDuplicates();
    return list.mid(0, kLimit);
}

QString RecentFiles::Entry(const QString& path) { return ResolvedPath(path); }

void RecentFiles::Add(const QString& path) {
    const QString entry = Entry(path);
    if (entry.isEmpty()) return;
    QStringList list = List();
    list.removeAll(entry);
    list.prepend(entry);
    Store(list.mid(0, kLimit));
}

void RecentFiles::Remove(const QString& path) {
    QStringList list = List();
    if (list.removeAll(Entry(path)) > 0) Store(list);
}
