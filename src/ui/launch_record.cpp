// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/launch_record.h"

void LaunchRecord::Launched(SceneRevision revision, const PRayParm& bundle) {
    shown_ = true;
    revision_ = revision;
    bundle_ = bundle;
}

void LaunchRecord::Clear() {
    shown_ = false;
    revision_ = kNewRevision;
}

bool LaunchRecord::Current(SceneRevision revision, const PRayParm& bundle) const {
    return shown_ && revision == revision_ && SameBundle(bundle, bundle_);
}
