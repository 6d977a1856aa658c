// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File names as the user gave them, made full paths: a name relative to a folder means the
// file in that folder, whatever the program's current folder is when it is used later.

#include <QString>

// `name` resolved against `folder` (the current folder when none is given) and cleaned of "."
// and ".."; a full path stays as it is, an empty name stays empty.
QString ResolvedPath(const QString& name, const QString& folder = {});
