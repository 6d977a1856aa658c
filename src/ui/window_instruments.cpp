// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_instruments.h"

#include <QMainWindow>
#include <QPainter>
#include <algorithm>

#include "ui/canvas.h"
#include "ui/element_highlight.h"
#include "ui/focus_dock.h"
#include "ui/image_dock.h"
#include "ui/instrument.h"
#include "ui/ray_hits_dock.h"
#include "ui/ruler_instrument.h"
#include "ui/screen_dock.h"

WindowInstruments::WindowInstruments(QMainWindow& window, QMenu& viewMenu, SceneDocument& doc,
                                     LaunchController& launcher, LumoCanvas& canvas,
                                     std::function<QPointF(QPointF)> toPixel)
    : canvas_(canvas), toPixel_(std::move(toPixel)) {
    const InstrumentContext context{window,   viewMenu, doc,
                                    launcher, canvas,   [this] { ShowMarks(); }};
    const auto attach = [&](Instrument& instrument) {
        instrument.Attach(context);
        attached_.push_back(&instrument);
    };
    rayInspector_ = new RayInspectorDock(&window);
    attach(*rayInspector_);
    focusDock_ = new FocusDock(&window);
    attach(*focusDock_);
    imageDock_ = new ImageDock(&window);
    attach(*imageDock_);
    screenDock_ = new ScreenDock(&window);
    attach(*screenDock_);
    highlight_ = std::make_unique<ElementHighlight>();
    attach(*highlight_);
    ruler_ = new RulerInstrument;
    ruler_->setParent(&window);
    attach(*ruler_);
}

WindowInstruments::~WindowInstruments() { canvas_.SetOverlay(nullptr); }

void WindowInstruments::ShowMarks() {
    if (std::none_of(attached_.begin(), attached_.end(),
                     [](const Instrument* i) { return i->Marks(); })) {
        canvas_.SetOverlay(nullptr);
        return;
    }
    canvas_.SetOverlay([this](QPainter& p) {
        const CanvasMapping map{canvas_.rect(), toPixel_};
        for (const Instrument* instrument : attached_) instrument->PaintMarks(p, map);
    });
}
