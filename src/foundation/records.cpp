// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/records.h"

std::int32_t MaxKolvo = 200;
std::int32_t KolvoProh = 0;
StyleType style_Ray = 0;
