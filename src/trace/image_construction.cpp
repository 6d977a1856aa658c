// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/image_construction.h"

#include <cmath>

#include "foundation/geometry.h"
#include "scene/ideal_elements.h"
#include "scene/object_source.h"
#include "scene/scene_root.h"

namespace {

struct P {
    HReal x = 0, y = 0;
};
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(HReal k, P a) { return {k * a.x, k * a.y}; }
HReal Dot(P a, P b) { return a.x * b.x + a.y * b.y; }

bool Finite(P p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Where the line through `from` along `dir` meets the element's plane, if it does.
bool OnPlane(P from, P dir, P centre, P axis, P& at) {
    const HReal across = Dot(dir, axis);
    if (!(std::fabs(across) > 0)) return false;
    at = from + (Dot(centre - from, axis) / across) * dir;
    return Finite(at);
}

}  // namespace

std::vector<ConstructionLine> PrincipalRays(const TLumoApp& App, const TObjectSource& object,
                                            const ObjectImage& image) {
    std::vector<ConstructionLine> lines;
    if (image.outcome != ObjectImage::Outcome::Image || image.met.size() != 1) return lines;
    const auto* element = dynamic_cast<const TIdealElement*>(App.Component(image.met.front()));
    if (!element) return lines;
    const bool mirror = dynamic_cast<const TIdealMirror*>(element) != nullptr;
    P centre, axis, along, tip;
    element->Centre(centre.x, centre.y);
    element->Axis(axis.x, axis.y);
    along = {H_Cos(object.Coord.A), H_Sin(object.Coord.A)};
    object.GetRealCoord(0, object.PointY(object.Data.Points - 1), tip.x, tip.y);
    const HReal f = element->FocalLength();
    // The focus the incoming third ray aims at: before a lens, on the light's side; a mirror's
    // one focus lies on its concave side.
    const P light = Dot(axis, along) < 0 ? -1 * axis : axis;
    const P focus = mirror ? centre + f * axis : centre - f * light;
    const P imageTip{image.tipX, image.tipY};
    if (!Finite(centre) || !Finite(focus) || !Finite(imageTip) || !Finite(tip)) return lines;

    const auto add = [&lines](P a, P b, bool dashed) {
        lines.push_back({a.x, a.y, b.x, b.y, dashed});
    };
    // Where each ray meets the element.
    std::vector<P> at;
    at.push_back(centre);
    P p;
    if (OnPlane(tip, along, centre, axis, p)) at.push_back(p);
    if (OnPlane(tip, tip - focus, centre, axis, p)) {
        at.push_back(p);
        // From the focus through the tip when the tip lies between them.
        if (Dot(tip - focus, p - focus) > 0 &&
            Dot(tip - focus, tip - focus) < Dot(p - focus, p - focus))
            add(focus, tip, true);
    }
    for (const P& hit : at) {
        add(tip, hit, false);
        const P toImage = imageTip - hit;
        if (image.real) {
            // On past the image by half the way there.
            add(hit, hit + 1.5L * toImage, false);
        } else {
            add(hit, hit - 0.5L * toImage, false);
            add(hit, imageTip, true);
        }
    }
    return lines;
}
