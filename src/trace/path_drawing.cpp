#include "trace/path_drawing.h"

#include "scene/scene_root.h"

void DrawPath(TLumoApp& App, const RayPath& path) {
    const ColorType color = static_cast<ColorType>(path.color);
    HReal fromX = path.start.X, fromY = path.start.Y;
    for (const HitRecord& h : path.hits) {
        if (h.entering) {
            App.H_Line(fromX, fromY, h.x, h.y, color, style_Ray, thik_Ray);
            // The component draws the same segment from its own frame: its start goes there
            // and back, which may round differently.
            if (h.component >= 0 && h.component < App.GetCount()) {
                const TGroup* c = App.Component(h.component);
                HReal lx, ly;
                c->GetVirtualCoord(fromX, fromY, lx, ly);
                c->GetRealCoord(lx, ly, fromX, fromY);
            }
        }
        App.H_Line(fromX, fromY, h.x, h.y, color, style_Ray, thik_Ray);
        fromX = h.leaveX;
        fromY = h.leaveY;
    }
    if (path.end == RayEnd::Free || path.end == RayEnd::Missed) {
        const PVec& r = path.last;
        App.H_Line(r.X, r.Y, r.X + r.V / App.MashtabX, r.Y + r.U / App.MashtabY, color,
                   style_Ray, thik_Ray);
    }
}
