#pragma once
// The parameter dialogs: each shows a record, runs modally on its owner window, and on
// acceptance gives the record back with the values taken from its fields.

#include "foundation/records.h"

class QWidget;

// Result codes that callers compare with; 1 is accepted, 2 cancelled.
inline constexpr int id_Plate = 121, id_Lens = 122, id_SferMir = 124, id_Edit = 201, id_Del = 202;

// Component choice: 121 plate, 122 lens, 124 spherical mirror, 126 its "Отмена" button, 2 closed.
int GetHMenu(QWidget* G);

// Plate corners, side types and glass: 1 or 2; S changed only on 1.
int Get4Angle(QWidget* A, P4Angle& S);

// Element panel: 1 or 201 with the new position, 202 (delete) or 2 with it unchanged.
int GetElemSetup(QWidget* A, PCoord& position);

// Ray bundle: 1 or 2; B changed only on 1.
int RayDial(QWidget* A, PRayParm& B);

// Lens: 1 or 2; S changed only on 1.
int GetHLens(QWidget* A, PLensBuf& S);

// Spherical mirror: 1 or 2; S changed only on 1.
int GetHSferMirror(QWidget* A, PHSferMirror& S);
