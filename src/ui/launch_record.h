#pragma once
// What the last launched bundle went through: the scheme's bytes and the bundle parameters
// at its launch. Its kept paths are drawn again only while both are as they were then (an
// undo back to them counts), and until "Перерисовка" or a whole new scheme clears them.

#include <QByteArray>

#include "foundation/records.h"

class TLumoApp;

class LaunchRecord {
public:
    // A bundle was traced through `root` with `bundle`; its paths are kept.
    void Launched(TLumoApp& root, const PRayParm& bundle);
    void Clear();
    // There are rays to show: launched, and not cleared since.
    bool Shown() const { return shown_; }
    // Shown, and the scheme and the bundle are what the rays were traced through.
    bool Current(TLumoApp& root, const PRayParm& bundle) const;

private:
    bool shown_ = false;
    QByteArray scene_;
    PRayParm bundle_;
};
