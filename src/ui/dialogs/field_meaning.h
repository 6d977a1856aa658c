// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a code typed into a field means, shown beside the field as it is typed: a glass's name
// and its refractive index over the ray colours, a side type's effect on a ray, the number of
// rays a bundle's count gives. The fields, their order and what they give back stay as they
// are; a code that means nothing shows nothing.

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// "Стекло 4, n = 1,5097…1,5318": the glass numbered by `text`, its least and greatest index
// over the seven colours.
QString GlassMeaning(const QString& text);
// "преломляет", "отражает", "поглощает" for the side types 1, 2 and 3.
QString SideTypeMeaning(const QString& text);
// The legend of the side types, "1 — преломляет, 2 — отражает, 3 — поглощает".
QString SideTypeLegend();

// How many rays a bundle of the count `countText` (as "Количество лучей" takes it) traces in
// `colors` colours: the rays on either side of the central one and it, in every colour; empty
// when the count is no count.
QString BundleRayCount(const QString& countText, int colors);

// `beside` takes the place right of `field`, in whatever layout holds the field.
void PlaceBeside(QLineEdit* field, QWidget* beside);

// A label put right of `field` in its layout, showing `meaning` of the field's text as it
// changes; its tooltip (and the field's, if it had none) is `tip` when given.
QLabel* ShowMeaningBeside(QLineEdit* field, QString (*meaning)(const QString&),
                          const QString& tip = {});
