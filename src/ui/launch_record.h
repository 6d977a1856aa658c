// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the last launched bundle went through: the scheme's revision and the bundle parameters
// at its launch. Its kept paths are drawn again only while both are as they were then (an
// undo back to them counts), and until "Перерисовка" or a whole new scheme clears them.

#include "foundation/records.h"
#include "scene/scene_document.h"

class LaunchRecord {
public:
    // A bundle was traced through the scheme at `revision` with `bundle`; its paths are kept.
    void Launched(SceneRevision revision, const PRayParm& bundle);
    void Clear();
    // There are rays to show: launched, and not cleared since.
    bool Shown() const { return shown_; }
    // Shown, and the scheme and the bundle are what the rays were traced through.
    bool Current(SceneRevision revision, const PRayParm& bundle) const;

private:
    bool shown_ = false;
    SceneRevision revision_ = kNewRevision;
    PRayParm bundle_;
};
