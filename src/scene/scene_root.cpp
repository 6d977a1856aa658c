// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/scene_root.h"

#include <cmath>

#include "foundation/geometry.h"
#include "scene/light_source.h"

namespace {

// World to window: to the nearest whole pixel, halves to the even neighbour.
HReal ToPixel(HReal v) { return std::rint(v); }

bool AllFinite(std::initializer_list<HReal> values) {
    for (HReal v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

TLumoApp::TLumoApp(TLumoWin* cWinMain) : TGroup(this), WinMain(cWinMain) {
    SetMashtab(1, 1);
    Coord = PCoord{0, 0, 0};
    Ind = 1;
}

void TLumoApp::SetMashtab(HReal cX, HReal cY) {
    MashtabX = cX;
    MashtabY = cY;
}

// World to window: the scale factors, then the surface's view, then whole pixels. Arcs take
// the view as lines do (their radius with it), but no scale factor.
void TLumoApp::H_Line(HReal X1, HReal Y1, HReal X2, HReal Y2, ColorType Color, StyleType Style,
                      ThikType Thik) {
    TLumoWin* const surface = DrawingSurface();
    if (!surface) return;
    HReal x1, y1, x2, y2;
    if (!LinePixels(DrawingView(), X1, Y1, X2, Y2, x1, y1, x2, y2)) return;
    surface->LumoLine(x1, y1, x2, y2, Color, Style, Thik);
}

void TLumoApp::H_Circle(HReal R, HReal cX, HReal cY, HReal A1, HReal A2, ColorType Color,
                        StyleType Style, ThikType Thik) {
    TLumoWin* const surface = DrawingSurface();
    if (!surface) return;
    const ViewTransform& view = DrawingView();
    HReal x, y;
    view.ToPixels(cX, cY, x, y);
    const HReal r = view.ToPixelLength(R);
    const HReal x1 = ToPixel(x - r), y1 = ToPixel(y - r);
    const HReal x2 = ToPixel(x + r), y2 = ToPixel(y + r);
    const HReal x3 = ToPixel(x + r * H_Cos(A2)), y3 = ToPixel(y + r * H_Sin(A2));
    const HReal x4 = ToPixel(x + r * H_Cos(A1)), y4 = ToPixel(y + r * H_Sin(A1));
    if (!AllFinite({x1, y1, x2, y2, x3, y3, x4, y4})) return;
    surface->LumoCircle(x1, y1, x2, y2, x3, y3, x4, y4, Color, Style, Thik);
}

void TLumoApp::Settle() {
    TGroup::Settle();
    if (everyBodyInAir_)
        media_ = SceneMedia();
    else
        media_.Update(*this);
}

bool TLumoApp::MouseInt(HReal cX, HReal cY, int& Num) {
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        int ignored = 0;
        // A component left without surfaces has no inside; it must not catch every click. A
        // light source has none and is picked by its symbol.
        if (Component(i)->GetCount() == 0 && !dynamic_cast<const LightSource*>(Component(i)))
            continue;
        if (GetEl(i)->MouseInt(cX, cY, ignored)) {
            Num = i;
            return true;
        }
    }
    return false;
}

void TLumoApp::MoveElem(int N, HReal dX, HReal dY) {
    Lumo* e = GetEl(N);
    e->Draw_Hide();
    e->MoveElem(N, dX, dY);
    e->Draw_Punktir();
}

void TLumoApp::ErrorMessage(const std::string& S) {
    if (WinMain) WinMain->ErrorMessage(S);
}

void TLumoApp::DelElement(int I) {
    std::unique_ptr<TGroup> gone = TakeAt(I);
    gone->H_Reset();
}

void TLumoApp::Insert(std::unique_ptr<TGroup> P) { TGroup::Insert(std::move(P)); }

// Everything in the list came in through this class as a component.
TGroup* TLumoApp::Component(int I) const { return static_cast<TGroup*>(GetEl(I)); }

std::unique_ptr<TGroup> TLumoApp::TakeAt(int I) {
    std::unique_ptr<TGroup> taken(Component(I));
    auto it = Slave.begin() + I;
    it->release();
    Slave.erase(it);
    SlavesChanged();
    return taken;
}

void TLumoApp::InsertAt(int I, std::unique_ptr<TGroup> P) {
    P->Master = this;
    Slave.insert(Slave.begin() + I, std::move(P));
    SlavesChanged();
}

std::unique_ptr<TGroup> TLumoApp::ReplaceAt(int I, std::unique_ptr<TGroup> P) {
    std::unique_ptr<TGroup> old(Component(I));
    P->Master = this;
    Slave[static_cast<std::size_t>(I)].release();
    Slave[static_cast<std::size_t>(I)] = std::move(P);
    SlavesChanged();
    return old;
}
