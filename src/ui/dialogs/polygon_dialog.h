// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The glass polygon's dialog, on the form polygon.ui.

struct PPolygon;
class QWidget;

// The results of the polygon dialog's buttons that change the number of corners: the fields
// are taken, the corners changed and the dialog shown again.
inline constexpr int id_AddCorner = 301, id_RemoveCorner = 302;

// Corners, side types and glass: 1 or 2; S changed only on 1.
int GetPolygon(QWidget* A, PPolygon& S);
