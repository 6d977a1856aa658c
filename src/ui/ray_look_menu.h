// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Вид" → "Толщина лучей": the rays drawn 1 (the look it starts with), 2, 3 or 4 pixels wide;
// "Спектральные цвета": the ray colours of their wavelengths; and "Лучи до края": free and
// missed rays drawn on to the edge of the canvas. On the canvas, in
// pictures and on printed pages alike, so that a projector's class sees them; off at first,
// and remembered in the window's settings.

#include <QObject>
#include <array>

#include "render/ray_look.h"

class LaunchController;
class QAction;
class QMenu;

class RayLookMenu : public QObject {
public:
    // The width remembered is the one drawn from now on; `launcher` draws the rays again.
    RayLookMenu(LaunchController& launcher, QObject* parent);

    // At the end of "Вид".
    void AddMenuItems(QMenu& view);
    // The item of `pixels` (1 to kRayWidthMost).
    QAction* WidthItem(int pixels) const {
        return widths_.at(static_cast<std::size_t>(pixels - 1));
    }
    QAction* SpectralItem() const { return spectral_; }
    QAction* ToEdgeItem() const { return toEdge_; }

private:
    void Choose(int pixels);

    LaunchController& launcher_;
    std::array<QAction*, kRayWidthMost> widths_{};
    QAction* spectral_ = nullptr;
    QAction* toEdge_ = nullptr;
};
