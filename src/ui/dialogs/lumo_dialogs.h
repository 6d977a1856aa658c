// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parameter dialogs: each shows a record, runs modally on its owner window, and on
// acceptance gives the record back with the values taken from its fields. A kind's own dialog
// has a file of its own (plate_dialog.h, lens_dialogs.h).

#include "foundation/records.h"
#include "ui/dialogs/lens_dialogs.h"
#include "ui/dialogs/plate_dialog.h"

class QWidget;

// Result codes that callers compare with; 1 is accepted, 2 cancelled.
inline constexpr int id_Plate = 121, id_Lens = 122, id_SferMir = 124, id_Edit = 201, id_Del = 202;
// The segments.
inline constexpr int id_FlatMirror = 131, id_Stop = 133, id_Aperture = 134, id_Screen = 135;
// The component choice's buttons of the glass polygon and the round glass.
inline constexpr int id_Polygon = 137, id_Round = 138;
// The choice's codes of the light sources.
inline constexpr int id_RaySource = 141, id_Beam = 142, id_PointSource = 143, id_Object = 144;
// The ideal elements' buttons in the component choice.
inline constexpr int id_IdealMirror = 132, id_ThinLens = 136;

// The choice codes of the kinds after the first three start here; those of the sources of
// light at the second.
inline constexpr int kFirstNewChoice = 131, kFirstSourceChoice = 141;

// Component choice: 121 plate, 122 lens, 124 spherical mirror, 126 its "Отмена" button, 2 closed.
int GetHMenu(QWidget* G);

// Element panel: 1 or 201 with the new position, 202 (delete) or 2 with it unchanged.
int GetElemSetup(QWidget* A, PCoord& position);

// Ray bundle: 1 or 2; B changed only on 1.
int RayDial(QWidget* A, PRayParm& B);
