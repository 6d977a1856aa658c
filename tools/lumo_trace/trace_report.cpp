#include "trace_report.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "scene/component_kinds.h"
#include "scene/drawing_surface.h"
#include "scene/scene_root.h"

namespace {

// Keeps the path of every ray as the bundle is traced.
class PathRecorder : public BundleObserver {
public:
    explicit PathRecorder(const TLumoApp& App) : app_(App) {}

    std::vector<TracedRay> rays;

    void RayStarted(int index, int color, const PVec& ray) override {
        TracedRay r;
        r.index = index;
        r.color = color;
        r.points.emplace_back(ray.X, ray.Y);
        rays.push_back(std::move(r));
        startV_ = ray.V;
        startU_ = ray.U;
    }

    void SurfaceHit(HReal x, HReal y) override {
        if (!rays.empty()) rays.back().points.emplace_back(x, y);
    }

    void RayFinished(RayEnd end, const PVec& last) override {
        TracedRay& r = rays.back();
        r.end = end;
        if (end == RayEnd::Free || end == RayEnd::Missed) {
            // The final segment exactly as the bundle draws it.
            r.points.emplace_back(last.X + last.V / app_.MashtabX, last.Y + last.U / app_.MashtabY);
            SetUnit(r, last.V, last.U);
            return;
        }
        // The last segment of nonzero length; a ray stopped where it started keeps its
        // starting direction.
        for (std::size_t k = r.points.size(); k >= 2; --k) {
            const HReal dx = r.points[k - 1].first - r.points[k - 2].first;
            const HReal dy = r.points[k - 1].second - r.points[k - 2].second;
            if (dx != 0 || dy != 0) {
                SetUnit(r, dx, dy);
                return;
            }
        }
        SetUnit(r, startV_, startU_);
    }

private:
    static void SetUnit(TracedRay& r, HReal dx, HReal dy) {
        const HReal len = std::hypot(dx, dy);
        if (len > 0 && std::isfinite(len)) {
            r.dirX = dx / len;
            r.dirY = dy / len;
        }
    }

    const TLumoApp& app_;
    HReal startV_ = 0, startU_ = 0;
};

// Counts the ray segments a trace would draw, and draws nothing.
class SegmentCounter : public TLumoWin, public BundleObserver {
public:
    long long rays = 0;
    long long segments = 0;

    void RayStarted(int, int, const PVec&) override { ++rays; }

protected:
    // The scene itself is drawn before the first ray; only ray segments count.
    void DrawLine(const LumoPen&, HReal, HReal, HReal, HReal) override {
        if (rays > 0) ++segments;
    }
    void DrawArc(const LumoPen&, HReal, HReal, HReal, HReal, HReal, HReal, HReal,
                 HReal) override {}
};

const char* EndName(RayEnd end) {
    switch (end) {
        case RayEnd::Free:
            return "free";
        case RayEnd::Missed:
            return "missed";
        case RayEnd::Stopped:
            return "stopped";
        case RayEnd::Limit:
            return "limit";
    }
    return "missed";
}

const char* KindName(const Lumo& component) {
    const ComponentKind* kind = KindOf(component);
    return kind ? kind->name : "unknown";
}

}  // namespace

std::string JsonReal(HReal v) {
    if (!std::isfinite(v)) return "null";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%#.21Lg", v);
    return buf;
}

std::vector<TracedRay> TraceBundle(TLumoApp& App, const PRayParm& rp) {
    PathRecorder recorder(App);
    StartRay(App, rp, &recorder);
    return std::move(recorder.rays);
}

std::string BundleJson(const TLumoApp& App, const std::vector<TracedRay>& rays) {
    std::string out = "{\"components\":[";
    for (int i = 0; i < App.GetCount(); ++i) {
        const TGroup* c = App.Component(i);
        if (i > 0) out += ",";
        out += "\n{\"kind\":\"";
        out += KindName(*c);
        out += "\",\"glass\":" + std::to_string(c->Ind);
        out += ",\"x\":" + JsonReal(c->Coord.X);
        out += ",\"y\":" + JsonReal(c->Coord.Y);
        out += ",\"angle\":" + JsonReal(c->Coord.A) + "}";
    }
    out += "],\n\"rays\":[";
    for (std::size_t i = 0; i < rays.size(); ++i) {
        const TracedRay& r = rays[i];
        if (i > 0) out += ",";
        out += "\n{\"index\":" + std::to_string(r.index);
        out += ",\"color\":" + std::to_string(r.color);
        out += ",\"end\":\"";
        out += EndName(r.end);
        out += "\",\"points\":[";
        for (std::size_t k = 0; k < r.points.size(); ++k) {
            if (k > 0) out += ",";
            out += "[" + JsonReal(r.points[k].first) + "," + JsonReal(r.points[k].second) + "]";
        }
        out += "],\"direction\":[" + JsonReal(r.dirX) + "," + JsonReal(r.dirY) + "]}";
    }
    out += "]}\n";
    return out;
}

BundleStats MeasureBundle(TLumoApp& App, const PRayParm& rp) {
    SegmentCounter counter;
    TLumoWin* const saved = App.WinMain;
    App.WinMain = &counter;
    const auto t0 = std::chrono::steady_clock::now();
    StartRay(App, rp, &counter);
    const auto t1 = std::chrono::steady_clock::now();
    App.WinMain = saved;
    BundleStats s;
    s.rays = counter.rays;
    s.segments = counter.segments;
    s.seconds = std::chrono::duration<double>(t1 - t0).count();
    return s;
}

std::string StatsJson(const BundleStats& stats) {
    return "{\"rays\":" + std::to_string(stats.rays) +
           ",\"segments\":" + std::to_string(stats.segments) +
           ",\"seconds\":" + JsonReal(stats.seconds) + "}\n";
}
