// SPDX-License-Identifier: GPL-3.0-or-later
#include "same_file.h"

#include <sys/stat.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace {

// The absolute path a file of this name would be made at, its folder's links resolved.
QString WherePlaced(const std::string& name) {
    const QFileInfo info(QString::fromStdString(name));
    QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty()) folder = QDir::cleanPath(info.absolutePath());
    return folder + QLatin1Char('/') + info.fileName();
}

// A name that is a link to no file yet stands for the file its links end at, which writing to
// it makes. Links that go round in a circle end nowhere: the last name reached stands.
std::string FinalTarget(const std::string& name) {
    QString path = QString::fromStdString(name);
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(path);
        if (!info.isSymLink()) break;
        path = info.symLinkTarget();  // absolute, relative links resolved from their folder
    }
    return path.toStdString();
}

}  // namespace

bool NameTheSameFile(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    const bool aExists = ::stat(QFile::encodeName(QString::fromStdString(a)).constData(), &sa) == 0;
    const bool bExists = ::stat(QFile::encodeName(QString::fromStdString(b)).constData(), &sb) == 0;
    if (aExists && bExists) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    if (aExists != bExists) return false;
    return WherePlaced(FinalTarget(a)) == WherePlaced(FinalTarget(b));
}
