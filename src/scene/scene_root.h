// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The top of the scene: the group of the components, the end of every drawing chain, where
// world coordinates become window pixels (one world unit is one pixel).

#include <cmath>
#include <memory>
#include <string>

#include "scene/drawing_surface.h"
#include "scene/group.h"
#include "scene/scene_media.h"

class TLumoApp : public TGroup {
public:
    explicit TLumoApp(TLumoWin* cWinMain);
    // A root filled from the scene file named by FileName.
    static std::unique_ptr<TLumoApp> Load(TLumoWin* cWinMain);
    // A root filled from F (which it binds, reads and closes).
    static std::unique_ptr<TLumoApp> Load(TLumoWin* cWinMain, TextFile& F);

    void SetMashtab(HReal cX, HReal cY);

    // The components' kept answers, and which media among them meet (see SceneMedia). Every
    // trace and drawing holds the root as the root, so it hides the group's Settle.
    void Settle();
    const SceneMedia& Media() const { return media_; }
    // From the next Settle on, every component is one body of its glass in air even where
    // media overlap, touch or nest: how such a scheme was traced before rays knew their
    // medium, what the traces recorded then were made with.
    void TraceEveryBodyInAir(bool inAir) { everyBodyInAir_ = inAir; }

    void H_Circle(HReal R, HReal cX, HReal cY, HReal A1, HReal A2, ColorType Color, StyleType Style,
                  ThikType Thik) override;
    void H_Line(HReal X1, HReal Y1, HReal X2, HReal Y2, ColorType Color, StyleType Style,
                ThikType Thik) override;
    // The window pixels H_Line hands to the surface for a line at `view`; false when one is
    // not finite and nothing is drawn. Reads only the scale factors: a tracing thread may ask.
    bool LinePixels(const ViewTransform& view, HReal X1, HReal Y1, HReal X2, HReal Y2, HReal& x1,
                    HReal& y1, HReal& x2, HReal& y2) const;
    // The same pixels, finite or not.
    void RoundedPixels(const ViewTransform& view, HReal X1, HReal Y1, HReal X2, HReal Y2, HReal& x1,
                       HReal& y1, HReal& x2, HReal& y2) const;
    // The first component, index 0 upward, that holds the point.
    bool MouseInt(HReal cX, HReal cY, int& Num) override;
    // Component N: erased, moved by (dX, dY), drawn dashed.
    void MoveElem(int N, HReal dX, HReal dY) override;
    void ReadComp(TextFile& F) override;
    void WriteComp(TextFile& F) override;

    // The root holds components only: nothing else can be put into it.
    void Insert(std::unique_ptr<TGroup> P);
    TGroup* Component(int I) const;
    // Component I comes out of the list and is handed over; later ones move down by one.
    std::unique_ptr<TGroup> TakeAt(int I);
    // P goes to index I (0 to the count); components from I on move up by one.
    void InsertAt(int I, std::unique_ptr<TGroup> P);
    // P takes the place of component I, keeping its place in the order; the one that stood
    // there is handed back.
    std::unique_ptr<TGroup> ReplaceAt(int I, std::unique_ptr<TGroup> P);

    // The scene's own drawing that `draw` does (Draw, Draw_Punktir, ... of the root or of its
    // components) ends at `surface`, at `view`, rather than at WinMain: whoever draws the scene
    // somewhere names where, and WinMain stays the surface of the scene's own operations.
    template <class Drawing>
    void DrawThrough(TLumoWin& surface, const ViewTransform& view, Drawing draw);

    void ErrorMessage(const std::string& S);
    // A new component of kind n read from F, or none for other codes.
    std::unique_ptr<TGroup> GetFromDet(PDeter n, TextFile& F);
    void DelElement(int I);

    // The scene reader stopped on a malformed record or a read error (the components read
    // before it stay).
    bool LoadStoppedEarly = false;
    // How the last ReadComp ended; Line is the 1-based line of the file where it stopped.
    // Cut: the file ended inside its last line, before the line end, after that line's value
    // had been read (it may be the start of a longer one); Line is that line.
    enum class LoadOutcome { Clean, OpenFailed, StoppedEarly, Cut };
    struct LoadReportType {
        LoadOutcome Outcome = LoadOutcome::Clean;
        int Line = 0;
        bool Signed = false;    // the first line was the signature of a scene file
        int Read = 0;           // components read
        bool Overlong = false;  // it stopped on a number line longer than any number
    };
    LoadReportType LoadReport;

    TLumoWin* WinMain;
    HReal MashtabX = 1;
    HReal MashtabY = 1;

private:
    // Where H_Line and H_Circle end: WinMain at its own view, or what DrawThrough names.
    TLumoWin* DrawingSurface() const { return drawingOn_ ? drawingOn_ : WinMain; }
    const ViewTransform& DrawingView() const {
        return drawingOn_ ? *drawingView_ : WinMain->View();
    }

    SceneMedia media_;
    bool everyBodyInAir_ = false;
    TLumoWin* drawingOn_ = nullptr;
    const ViewTransform* drawingView_ = nullptr;
};

template <class Drawing>
void TLumoApp::DrawThrough(TLumoWin& surface, const ViewTransform& view, Drawing draw) {
    struct Route {
        TLumoApp& root;
        TLumoWin* surface;
        const ViewTransform* view;
        ~Route() { root.drawingOn_ = surface, root.drawingView_ = view; }
    } before{*this, drawingOn_, drawingView_};
    drawingOn_ = &surface;
    drawingView_ = &view;
    draw();
}

// Inline: a launch makes millions of lines on its tracing threads.
inline void TLumoApp::RoundedPixels(const ViewTransform& view, HReal X1, HReal Y1, HReal X2,
                                    HReal Y2, HReal& x1, HReal& y1, HReal& x2, HReal& y2) const {
    view.ToPixels(X1 * MashtabX, Y1 * MashtabY, x1, y1);
    view.ToPixels(X2 * MashtabX, Y2 * MashtabY, x2, y2);
    // To the nearest whole pixel, halves to the even neighbour.
    x1 = std::rint(x1), y1 = std::rint(y1), x2 = std::rint(x2), y2 = std::rint(y2);
}

inline bool TLumoApp::LinePixels(const ViewTransform& view, HReal X1, HReal Y1, HReal X2, HReal Y2,
                                 HReal& x1, HReal& y1, HReal& x2, HReal& y2) const {
    RoundedPixels(view, X1, Y1, X2, Y2, x1, y1, x2, y2);
    // Nothing infinite reaches the screen.
    return std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
}
