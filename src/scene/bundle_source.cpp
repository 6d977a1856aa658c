// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/bundle_source.h"

BundleSource::BundleSource(const PRayParm& rp)
    : rp_(rp), order_(-(rp.KolvoRays / 2), rp.KolvoRays / 2, rp.ColMas) {}
