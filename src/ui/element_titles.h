// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the window names a component to the user: by its kind's name and its number in the
// scene's order, counted from 1 (number 1 is element 0, the one that wins where elements
// overlap).

#include <QString>

class Lumo;

// "Линза", "Сферическое Зеркало", "Четырёхугольник": the name the component's kind gives it.
QString KindTitle(const Lumo& component);

// "Линза № 1" for element 0.
QString ElementTitle(const Lumo& component, int index);

// The glass of a lens or a plate by its table name ("Стекло 2"); a dash for a mirror, which
// only reflects.
QString GlassTitle(const Lumo& component);

// A ray's colour by its number, 1 to 7, as "Параметры запускаемого пучка лучей" names it
// ("Красный" … "Фиолетовый"); a dash for any other number.
QString RayColorTitle(int color);
