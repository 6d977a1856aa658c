// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace_report.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>

#include "real_digits.h"
#include "render/path_drawing.h"
#include "scene/component_kinds.h"
#include "scene/ideal_elements.h"
#include "scene/scene_root.h"
#include "scene/view_transform.h"
#include "trace/bundle_trace.h"

namespace {

const char* EndName(RayEnd end) {
    switch (end) {
        case RayEnd::Free:
            return "free";
        case RayEnd::Missed:
            return "missed";
        case RayEnd::Stopped:
            return "stopped";
        case RayEnd::Limit:
        case RayEnd::GaveUp:
            // The JSON keeps its four ends: a ray the trace gave up on ends as one that ran
            // out of passes, without a final segment.
            return "limit";
    }
    return "missed";
}

const char* EventName(HitEvent e) {
    switch (e) {
        case HitEvent::Refracted:
            return "refracted";
        case HitEvent::Reflected:
            return "reflected";
        case HitEvent::TotallyReflected:
            return "total";
        case HitEvent::Absorbed:
            return "absorbed";
    }
    return "refracted";
}

const char* KindName(const Lumo& component) {
    const ComponentKind* kind = KindOf(component);
    return kind ? kind->name : "unknown";
}

void AppendPoint(std::string& out, HReal x, HReal y) {
    out += '[';
    AppendJsonReal(out, x);
    out += ',';
    AppendJsonReal(out, y);
    out += ']';
}

// The angle in degrees between a direction and a unit normal's line, 0 to 90.
HReal AngleToNormal(HReal v, HReal u, HReal nv, HReal nu) {
    const HReal along = std::fabs(v * nv + u * nu);
    const HReal across = std::fabs(v * nu - u * nv);
    return std::atan2(across, along) * 180 / 3.141592653589793238462643383279502884L;
}

void AppendHits(std::string& out, const TLumoApp& App, const RayPath& path) {
    out += ",\"hits\":[";
    for (std::size_t k = 0; k < path.hits.size(); ++k) {
        const HitRecord& h = path.hits[k];
        if (k > 0) out += ',';
        HReal x, y;
        App.GetRealCoord(h.x, h.y, x, y);
        out += "{\"point\":";
        AppendPoint(out, x, y);
        out += ",\"event\":\"";
        out += EventName(h.event);
        out += "\",\"component\":" + std::to_string(h.component);
        out += ",\"surface\":" + std::to_string(h.surface);
        out += ",\"incidence\":";
        AppendJsonReal(out, AngleToNormal(h.inV, h.inU, h.normalV, h.normalU));
        out += ",\"out\":";
        if (h.event == HitEvent::Absorbed)
            out += "null";
        else
            AppendJsonReal(out, AngleToNormal(h.outV, h.outU, h.normalV, h.normalU));
        out += ",\"n1\":";
        AppendJsonReal(out, h.n1);
        out += ",\"n2\":";
        AppendJsonReal(out, h.n2);
        out += '}';
    }
    out += ']';
}

// The unit direction of (dx, dy); false when it has none.
bool Unit(HReal dx, HReal dy, HReal& ux, HReal& uy) {
    const HReal len = std::hypot(dx, dy);
    if (!(len > 0) || !std::isfinite(len)) return false;
    ux = dx / len;
    uy = dy / len;
    return true;
}

}  // namespace

void AppendJsonReal(std::string& out, HReal v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    if (AppendTwentyOneDigits(out, v)) return;
    // As "%#.21Lg" writes it: to_chars chooses the same form and drops the trailing zeros
    // and a bare point, which are put back.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 21);
    const char* const begin = buf;
    const char* const end = res.ptr;
    const char* const exp = std::find(begin, end, 'e');
    int digits = 0;
    bool point = false;
    const char* p = buf + (buf[0] == '-' ? 1 : 0);
    bool leading = true;  // the zeros of 0.000ddd do not count
    for (const char* q = p; q < exp; ++q) {
        if (*q == '.') {
            point = true;
            continue;
        }
        if (leading && *q == '0' && q + 1 < exp) continue;
        leading = false;
        ++digits;
    }
    out.append(begin, exp);
    if (!point) out += '.';
    if (digits < 21) out.append(static_cast<std::size_t>(21 - digits), '0');
    out.append(exp, end);
}

std::string JsonReal(HReal v) {
    std::string s;
    AppendJsonReal(s, v);
    return s;
}

std::string RayJson(const TLumoApp& App, const RayPath& path, bool hits, const SceneLight* light) {
    std::string out;
    AppendRayJson(App, path, hits, out, light);
    return out;
}

void AppendRayJson(const TLumoApp& App, const RayPath& path, bool hits, std::string& out,
                   const SceneLight* light) {
    out += "\n{\"index\":";
    out += std::to_string(path.index);
    out += ",\"color\":";
    out += std::to_string(path.color);
    // A scheme without sources of its own keeps the JSON it always had.
    if (light && light->SourceCount() > 1) {
        const int component = light->ComponentOf(path.source);
        out += ",\"source\":";
        out += component < 0 ? "null" : std::to_string(component);
    }
    out += ",\"end\":\"";
    out += EndName(path.end);
    out += "\",\"points\":[";
    // The start, every hit in world coordinates, the end of a final segment.
    AppendPoint(out, path.start.X, path.start.Y);
    HReal lastX = path.start.X, lastY = path.start.Y;
    // The last segment of nonzero length gives the direction of a ray that ends at a hit.
    HReal segX = 0, segY = 0;
    bool moved = false;
    for (const HitRecord& h : path.hits) {
        HReal x, y;
        App.GetRealCoord(h.x, h.y, x, y);
        out += ',';
        AppendPoint(out, x, y);
        if (x - lastX != 0 || y - lastY != 0) segX = x - lastX, segY = y - lastY, moved = true;
        lastX = x, lastY = y;
    }
    const PVec& last = path.last;
    HReal dirX = 0, dirY = 0;
    if (path.end == RayEnd::Free || path.end == RayEnd::Missed) {
        out += ',';
        AppendPoint(out, last.X + last.V / App.MashtabX, last.Y + last.U / App.MashtabY);
        Unit(last.V, last.U, dirX, dirY);
    } else if (moved) {
        Unit(segX, segY, dirX, dirY);
    } else {
        // Stopped where it started: its starting direction.
        Unit(path.start.V, path.start.U, dirX, dirY);
    }
    out += "],\"direction\":";
    AppendPoint(out, dirX, dirY);
    if (hits) AppendHits(out, App, path);
    out += '}';
}

namespace {

// The values of a component's own record lines, for every kind after the first three, whose
// JSON stays as it always was.
void AppendParams(std::string& out, const TGroup& component) {
    const ComponentKind* kind = KindOf(component);
    if (!kind || kind->code == det_Plate || kind->code == det_Lens || kind->code == det_SferMir)
        return;
    out += ",\"params\":[";
    const std::vector<HReal> values = kind->values(component);
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (k > 0) out += ',';
        out += JsonReal(values[k]);
    }
    out += ']';
    // An ideal element names its focal length too.
    if (const auto* ideal = dynamic_cast<const TIdealElement*>(&component))
        out += ",\"focal_length\":" + JsonReal(ideal->FocalLength());
}

}  // namespace

bool WriteBundleJson(TLumoApp& App, const SceneLight& light, const ReportOptions& options,
                     const std::function<bool(std::string_view)>& put) {
    std::string head = "{\"components\":[";
    for (int i = 0; i < App.GetCount(); ++i) {
        const TGroup* c = App.Component(i);
        if (i > 0) head += ",";
        head += "\n{\"kind\":\"";
        head += KindName(*c);
        head += "\",\"glass\":" + std::to_string(c->Ind);
        head += ",\"x\":" + JsonReal(c->Coord.X);
        head += ",\"y\":" + JsonReal(c->Coord.Y);
        head += ",\"angle\":" + JsonReal(c->Coord.A);
        AppendParams(head, *c);
        head += "}";
    }
    head += "],\n\"rays\":[";
    if (!put(head)) return false;
    BundleTraceOptions trace;
    trace.threads = options.threads;
    const bool hits = options.hits;
    const TLumoApp& scene = App;
    // Written into the path's own text, whose room the next ray of its slot reuses.
    trace.prepare = [&scene, hits, &light](RayPath& path) {
        path.text.clear();
        AppendRayJson(scene, path, hits, path.text, &light);
    };
    bool first = true;
    // Pieces of some tens of kilobytes: few writes, little memory.
    std::string piece;
    const bool all = TraceBundle(App, light, trace, [&](RayPath& path) {
        if (!first) piece += ',';
        first = false;
        piece += path.text;
        if (piece.size() < 65536) return true;
        const bool ok = put(piece);
        piece.clear();
        return ok;
    });
    piece += "]}\n";
    return all && put(piece);
}

BundleStats MeasureBundle(TLumoApp& App, const SceneLight& light, int threads) {
    const ViewTransform view;
    BundleTraceOptions trace;
    trace.threads = threads;
    // Counted where each path is traced: the lines its drawing would make, as many as a
    // surface would be handed. The thread that hands the paths over has nothing left to do
    // with them, and traces meanwhile.
    std::atomic<long long> segments{0};
    trace.prepare = [&](RayPath& path) {
        MakePathLines(App, view, path, path.lines);
        segments.fetch_add(static_cast<long long>(path.lines.size()), std::memory_order_relaxed);
    };
    BundleTraceTotals totals;
    const auto t0 = std::chrono::steady_clock::now();
    TraceBundle(
        App, light, trace, [](RayPath&) { return true; }, &totals);
    const auto t1 = std::chrono::steady_clock::now();
    BundleStats s;
    s.rays = totals.rays;
    s.segments = segments.load();
    s.seconds = std::chrono::duration<double>(t1 - t0).count();
    return s;
}

std::string StatsJson(const BundleStats& stats) {
    return "{\"rays\":" + std::to_string(stats.rays) +
           ",\"segments\":" + std::to_string(stats.segments) +
           ",\"seconds\":" + JsonReal(stats.seconds) + "}\n";
}
