// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the dialogs of the segments (flat mirror, stop, aperture, screen) share.

#include <QString>

#include "scene/segment.h"
#include "ui/dialogs/record_dialog.h"

namespace dialog_forms {

// The reason a length cannot make a segment, or an empty text.
inline QString SegmentLengthReason(HReal length) {
    return IsSegmentLength(length) ? QString() : LumoDialogs::tr("длина должна быть больше 0");
}

}  // namespace dialog_forms
