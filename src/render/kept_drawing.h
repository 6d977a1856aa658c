// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The last bundle's kept rays drawn again, each as the launch drew it and in the launch's
// order: the lines of many rays made and cut on the pool's threads, then handed to the surface
// in order.

class KeptBundle;
class TLumoApp;
class TLumoWin;
class ViewTransform;

void DrawKeptBundle(const KeptBundle& kept, const TLumoApp& App, const ViewTransform& view,
                    TLumoWin& surface);
