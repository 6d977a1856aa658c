// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuzz targets hold the two file readers to, shared with the regression tests of
// the inputs the fuzzers have found. Each check returns the first broken promise as a
// sentence, or an empty text when the input was handled soundly.

#include <QByteArray>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "foundation/glass_table.h"
#include "persistence/ray_file.h"
#include "persistence/text_file.h"
#include "render/scene_renderer.h"
#include "scene/component_kinds.h"
#include "scene/drawing_surface.h"
#include "scene/lens.h"
#include "scene/plate.h"
#include "scene/scene_load.h"
#include "scene/scene_root.h"
#include "trace/ray_bundle.h"

namespace fuzz_checks {

inline bool Finite(std::initializer_list<HReal> values) {
    for (const HReal v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Draws nothing; remembers the first primitive with a coordinate that is not finite.
class CheckingSurface : public TLumoWin {
public:
    std::string problem;
    long primitives = 0;

protected:
    void DrawLine(const LumoPen&, HReal X1, HReal Y1, HReal X2, HReal Y2) override {
        ++primitives;
        if (problem.empty() && !Finite({X1, Y1, X2, Y2}))
            problem = "a line with a coordinate that is not finite";
    }
    void DrawArc(const LumoPen&, HReal X1, HReal Y1, HReal X2, HReal Y2, HReal X3, HReal Y3,
                 HReal X4, HReal Y4) override {
        ++primitives;
        if (problem.empty() && !Finite({X1, Y1, X2, Y2, X3, Y3, X4, Y4}))
            problem = "an arc with a coordinate that is not finite";
    }
};

// Every hit point and every ray end that the tracing hands out must be finite.
class CheckingObserver : public BundleObserver {
public:
    std::string problem;

    void SurfaceHit(HReal x, HReal y) override {
        if (problem.empty() && !Finite({x, y})) problem = "a hit point that is not finite";
    }
    void RayStarted(int, int, const PVec& ray) override {
        if (problem.empty() && !Finite({ray.X, ray.Y, ray.V, ray.U}))
            problem = "a ray that starts from a point that is not finite";
    }
    void RayFinished(RayEnd end, const PVec& last) override {
        if (end == RayEnd::Limit) return;  // the record handed back then carries no ray
        if (problem.empty() && !Finite({last.X, last.Y, last.V, last.U}))
            problem = "a ray that ends in a value that is not finite";
    }
};

// A few bundles across the middle of a 1280 x 800 window, where the components of scene
// files usually stand.
inline void TraceBundles(TLumoApp& root, CheckingObserver& observer) {
    PRayParm across = StartRayParm();
    across.KolvoRays = 6;
    across.XBegRay = 0;
    across.YBegRay = 300;
    across.StepY = 60;
    across.AlRay = 0;
    across.ColMas[7] = 1;
    StartRay(root, SceneLight(across), &observer);
    PRayParm down = StartRayParm();
    down.KolvoRays = 4;
    down.XBegRay = 400;
    down.YBegRay = 0;
    down.StepX = 80;
    down.AlRay = 90;
    down.StepAl = -7.5L;
    StartRay(root, SceneLight(down), &observer);
}

inline std::string CheckComponents(TLumoApp& root) {
    for (int i = 0; i < root.GetCount(); ++i) {
        Lumo* e = root.GetEl(i);
        auto* g = dynamic_cast<TGroup*>(e);
        if (!g || e->Master != &root) return "a component that does not belong to the root";
        if (!IsGlassNumber(g->Ind)) return "a component whose glass is outside the table";
        const ComponentKind* kind = KindOf(*e);
        if (!kind || kind->code != e->Deter)
            return "a component whose kind code does not match its class";
        for (const HReal v : kind->values(*g))
            if (!std::isfinite(v)) return "a component with a value that is not finite";
        TLumoApp other(nullptr);
        std::unique_ptr<TGroup> copy = kind->copy(*g, &other);
        if (RecordImage(*copy) != RecordImage(*g)) return "a component whose copy is another";
    }
    return {};
}

// Loads the bytes as a scene file (from memory, read exactly as from a file), draws, picks
// and traces the scene, then saves it and loads it again: the copy must be whole, clean and
// in the reverse order.
inline std::string CheckSceneFile(const std::uint8_t* data, std::size_t size) {
    CheckingSurface surface;
    auto root = SceneFromBytes(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), &surface);
    if (root->LoadStoppedEarly != (root->LoadReport.Outcome != TLumoApp::LoadOutcome::Clean))
        return "a load report that contradicts itself";
    if (root->LoadReport.Outcome == TLumoApp::LoadOutcome::OpenFailed)
        return "a scene file that could not be opened";
    if (std::string p = CheckComponents(*root); !p.empty()) return p;

    surface.H_GetDC();
    root->Draw();
    surface.H_ReleaseDC();
    int picked = 0;
    for (const HReal x : {0.0L, 250.0L, 300.5L, 640.0L})
        for (const HReal y : {0.0L, 150.0L, 400.25L}) root->MouseInt(x, y, picked);
    CheckingObserver observer;
    TraceBundles(*root, observer);
    if (!surface.problem.empty()) return surface.problem;
    if (!observer.problem.empty()) return observer.problem;
    if (surface.BufForDC != 0) return "a drawing context left held";

    bool written = false;
    const QByteArray saved = SceneBytes(*root, &written);
    if (!written) return "a loaded scene that could not be saved";
    auto copy = SceneFromBytes(saved, &surface);
    if (copy->LoadStoppedEarly) return "a saved scene that does not load cleanly";
    if (copy->GetCount() != root->GetCount()) return "a saved scene that loads another count";
    const int n = root->GetCount();
    for (int i = 0; i < n; ++i)
        if (RecordImage(*root->Component(i)) != RecordImage(*copy->Component(n - 1 - i)))
            return "a component that changes in a save and load: " +
                   RecordImage(*root->Component(i)) + " became " +
                   RecordImage(*copy->Component(n - 1 - i));
    return {};
}

// True when the ten bytes are no finite extended real: the top exponent, or a non-zero
// exponent without the integer bit.
inline bool NotANumberPattern(const std::uint8_t* b) {
    const int exponent = (b[8] | (b[9] << 8)) & 0x7FFF;
    return exponent == 0x7FFF || (exponent != 0 && !(b[7] & 0x80));
}

// A scene to trace loaded bundles through: a lens, a turned plate and a mirror, and one of
// every other kind at its default.
inline std::unique_ptr<TLumoApp> BundleScene(TLumoWin* surface) {
    auto root = std::make_unique<TLumoApp>(surface);
    for (const ComponentKind& kind : ComponentKinds())
        if (kind.code != det_Plate && kind.code != det_Lens && kind.code != det_SferMir)
            root->Insert(kind.makeDefault(root.get(), PCoord{1000, 600, 0}));
    root->Insert(std::make_unique<TPlate>(
        root.get(), P4Angle{0, 0, 1, 200, 0, 2, 200, 50, 1, 0, 50, 3, 4}, PCoord{500, 400, 30}));
    root->Insert(std::make_unique<TSferMirror>(root.get(), 100, 90, PCoord{800, 200, 0}));
    root->Insert(std::make_unique<TLens>(root.get(), PLensBuf{200, -150, 70, 200, 2, 1, 1},
                                         PCoord{300, 150, 0}));
    return root;
}

// Decodes the bytes as a ray record: refused exactly when too short or holding a pattern
// that is no number; otherwise a round trip through the encoder (and through a file in `dir`
// unless it is empty) keeps every field, and a small bundle of it traces soundly.
inline std::string CheckRayRecord(const std::uint8_t* data, std::size_t size,
                                  const std::string& dir = {}) {
    PRayParm p;
    const bool ok = DecodeRayParm(data, size, p);
    bool expected = size >= RayRecordSize;
    for (std::size_t f = 0; expected && f < 6; ++f)
        if (NotANumberPattern(data + 2 + 10 * f)) expected = false;
    if (ok != expected)
        return ok ? "a record accepted that should be refused"
                  : "a record refused that holds only numbers";
    if (!ok) return {};
    if (!Finite({p.StepX, p.StepY, p.StepAl, p.XBegRay, p.YBegRay, p.AlRay}))
        return "a decoded real that is not finite";

    const auto record = EncodeRayParm(p);
    // Words are kept as they are; reals too, except a pseudo-subnormal, which is written in
    // the normal form of its value.
    if (std::memcmp(record.data(), data, 2) != 0 || std::memcmp(&record[62], data + 62, 16) != 0)
        return "a count or colour word that changes";
    for (std::size_t f = 0; f < 6; ++f) {
        const std::uint8_t* b = data + 2 + 10 * f;
        const bool pseudo = ((b[8] | (b[9] << 8)) & 0x7FFF) == 0 && (b[7] & 0x80);
        if (!pseudo && std::memcmp(&record[2 + 10 * f], b, 10) != 0)
            return "a real whose bytes change in a round trip";
    }

    if (!dir.empty()) {
        const std::string path = dir + "/fuzz.RAY";
        PRayParm back;
        if (!SaveRayFile(path, p) || !LoadRayFile(path, back))
            return "a record that cannot be filed";
        if (EncodeRayParm(back) != record) return "a record that changes through a file";
    }

    if (p.KolvoRays <= 64) {
        CheckingSurface surface;
        auto root = BundleScene(&surface);
        CheckingObserver observer;
        StartRay(*root, SceneLight(p), &observer);
        if (!surface.problem.empty()) return surface.problem;
        if (!observer.problem.empty()) return observer.problem;
    }
    return {};
}

}  // namespace fuzz_checks
