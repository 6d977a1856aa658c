// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/body_geometry.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry.h"
#include "scene/arc_surface.h"
#include "scene/group.h"
#include "scene/line_surface.h"

BodyOutline::BodyOutline(const TGroup& body) : body_(&body) {
    for (const auto& slave : body.Slave) {
        const TLine* line = dynamic_cast<const TLine*>(slave.get());
        if (const auto* arc = dynamic_cast<const TCircle*>(slave.get())) {
            // An arc traced as its chord is that chord; an arc of radius 0 is nothing.
            line = arc->Chord();
            if (!line && arc->Radius > 0) {
                Piece p;
                p.arc = true;
                p.xc = arc->Xc, p.yc = arc->Yc, p.r = arc->Radius;
                p.a0 = std::min(arc->AlBeg, arc->AlEnd), p.a1 = std::max(arc->AlBeg, arc->AlEnd);
                pieces_.push_back(p);
                continue;
            }
        }
        if (!line) continue;
        Piece p;
        p.x = line->Posi.X, p.y = line->Posi.Y, p.v = line->Posi.V, p.u = line->Posi.U;
        if (p.v != 0 || p.u != 0) pieces_.push_back(p);
    }
}

bool BodyOutline::OnArc(const Piece& p, HReal x, HReal y) {
    return Compare(GetAngle(p.xc, p.yc, x, y), p.a0, p.a1);
}

int BodyOutline::Crossings(const Piece& p, HReal x, HReal y, HReal dv, HReal du) {
    if (!p.arc) {
        const HReal den = dv * p.u - du * p.v;
        if (den == 0) return 0;
        const HReal ax = p.x - x, ay = p.y - y;
        const HReal t = (ax * p.u - ay * p.v) / den;
        const HReal s = (ax * du - ay * dv) / den;
        return t > 0 && s >= 0 && s <= 1 ? 1 : 0;
    }
    const HReal dx = x - p.xc, dy = y - p.yc;
    const HReal b = dx * dv + dy * du;
    const HReal c = dx * dx + dy * dy - p.r * p.r;
    const HReal disc = b * b - c;
    if (!(disc > 0)) return 0;
    const HReal root = std::sqrt(disc);
    int n = 0;
    for (const HReal t : {-b - root, -b + root})
        if (t > 0 && OnArc(p, x + t * dv, y + t * du)) ++n;
    return n;
}

HReal BodyOutline::Distance(const Piece& p, HReal x, HReal y) {
    if (!p.arc) {
        const HReal along = ((x - p.x) * p.v + (y - p.y) * p.u) / (p.v * p.v + p.u * p.u);
        const HReal s = std::clamp(along, HReal(0), HReal(1));
        return GetLen(x, y, p.x + s * p.v, p.y + s * p.u);
    }
    if (OnArc(p, x, y)) return std::fabs(GetLen(x, y, p.xc, p.yc) - p.r);
    const HReal d0 = GetLen(x, y, p.xc + p.r * H_Cos(p.a0), p.yc + p.r * H_Sin(p.a0));
    const HReal d1 = GetLen(x, y, p.xc + p.r * H_Cos(p.a1), p.yc + p.r * H_Sin(p.a1));
    return std::min(d0, d1);
}

bool BodyOutline::Holds(HReal x, HReal y) const {
    if (pieces_.empty()) return false;
    HReal lx, ly;
    body_->GetVirtualCoord(x, y, lx, ly);
    if (!std::isfinite(lx) || !std::isfinite(ly)) return false;
    int odd = 0;
    for (const HReal angle : {0.3718L, 2.4921L, 4.4053L}) {  // radians
        const HReal dv = std::cos(angle), du = std::sin(angle);
        int n = 0;
        for (const Piece& p : pieces_) n += Crossings(p, lx, ly, dv, du);
        odd += n % 2;
    }
    return odd >= 2;
}

HReal BodyOutline::DistanceTo(HReal x, HReal y) const {
    HReal lx, ly;
    body_->GetVirtualCoord(x, y, lx, ly);
    HReal nearest = 1e300L;
    for (const Piece& p : pieces_) {
        const HReal d = Distance(p, lx, ly);
        if (d < nearest) nearest = d;
    }
    return nearest;
}

void BodyOutline::Points(int perSurface, std::vector<BodyPoint>& points) const {
    for (const Piece& p : pieces_)
        for (int k = 0; k < perSurface; ++k) {
            const HReal f = (k + HReal(0.5)) / perSurface;
            HReal lx, ly;
            if (p.arc) {
                const HReal a = p.a0 + f * (p.a1 - p.a0);
                lx = p.xc + p.r * H_Cos(a), ly = p.yc + p.r * H_Sin(a);
            } else {
                lx = p.x + f * p.v, ly = p.y + f * p.u;
            }
            BodyPoint q;
            body_->GetRealCoord(lx, ly, q.x, q.y);
            if (std::isfinite(q.x) && std::isfinite(q.y)) points.push_back(q);
        }
}

HReal BodyOutline::Size() const {
    HReal size = 1;
    const auto take = [&](HReal lx, HReal ly) {
        HReal x, y;
        body_->GetRealCoord(lx, ly, x, y);
        size = std::max({size, std::fabs(x), std::fabs(y)});
    };
    for (const Piece& p : pieces_) {
        if (p.arc) {
            take(p.xc, p.yc);
            size = std::max(size, p.r);
        } else {
            take(p.x, p.y);
            take(p.x + p.v, p.y + p.u);
        }
    }
    return size;
}
