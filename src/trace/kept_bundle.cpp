#include "trace/kept_bundle.h"

#include <cstring>

#include "scene/scene_root.h"
#include "trace/path_drawing.h"

static_assert(sizeof(HReal) >= 10, "an extended real has ten significant bytes");

KeptBundle::Real10 KeptBundle::Real10::Of(HReal v) {
    Real10 r;
    std::memcpy(r.bytes, &v, sizeof r.bytes);
    return r;
}

HReal KeptBundle::Real10::Value() const {
    HReal v = 0;
    std::memcpy(&v, bytes, sizeof bytes);
    return v;
}

void KeptBundle::Clear() {
    // Given back, not only emptied: a bundle may have held a great deal.
    std::vector<Ray>().swap(rays_);
    std::vector<Hit>().swap(hits_);
    std::vector<Leave>().swap(leaves_);
}

void KeptBundle::Reuse() {
    rays_.clear();
    hits_.clear();
    leaves_.clear();
}

void KeptBundle::Add(const RayPath& path) {
    Ray r{};
    r.startX = Real10::Of(path.start.X);
    r.startY = Real10::Of(path.start.Y);
    r.lastX = Real10::Of(path.last.X);
    r.lastY = Real10::Of(path.last.Y);
    r.lastV = Real10::Of(path.last.V);
    r.lastU = Real10::Of(path.last.U);
    r.firstHit = static_cast<std::uint32_t>(hits_.size());
    r.hitCount = static_cast<std::uint32_t>(path.hits.size());
    r.firstLeave = static_cast<std::uint32_t>(leaves_.size());
    r.index = path.index;
    r.passes = path.passes;
    r.color = static_cast<std::uint8_t>(path.color);
    r.end = path.end;
    for (std::size_t k = 0; k < path.hits.size(); ++k) {
        const HitRecord& h = path.hits[k];
        // Compared bit for bit: a leave point that only differs in the sign of a zero still
        // draws differently.
        const bool elsewhere = std::memcmp(&h.leaveX, &h.x, 10) != 0 ||
                               std::memcmp(&h.leaveY, &h.y, 10) != 0;
        hits_.push_back({h.component, Real10::Of(h.x), Real10::Of(h.y),
                         static_cast<std::int16_t>(h.surface), h.event,
                         static_cast<std::uint8_t>((h.entering ? kEntering : 0) |
                                                   (elsewhere ? kLeavesElsewhere : 0))});
        if (elsewhere)
            leaves_.push_back(
                {static_cast<std::uint32_t>(k), Real10::Of(h.leaveX), Real10::Of(h.leaveY)});
    }
    r.leaveCount = static_cast<std::uint32_t>(leaves_.size()) - r.firstLeave;
    rays_.push_back(r);
}

std::size_t KeptBundle::Bytes() const {
    return rays_.capacity() * sizeof(Ray) + hits_.capacity() * sizeof(Hit) +
           leaves_.capacity() * sizeof(Leave);
}

RayPath KeptBundle::Path(std::size_t i) const {
    const Ray& r = rays_[i];
    RayPath p;
    p.index = r.index;
    p.color = r.color;
    p.end = r.end;
    p.passes = r.passes;
    p.start.X = r.startX.Value();
    p.start.Y = r.startY.Value();
    p.start.Color = static_cast<std::int16_t>(r.color);
    p.last.X = r.lastX.Value();
    p.last.Y = r.lastY.Value();
    p.last.V = r.lastV.Value();
    p.last.U = r.lastU.Value();
    p.last.Color = static_cast<std::int16_t>(r.color);
    p.hits.resize(r.hitCount);
    std::uint32_t leave = r.firstLeave;
    for (std::uint32_t k = 0; k < r.hitCount; ++k) {
        const Hit& h = hits_[r.firstHit + k];
        HitRecord& out = p.hits[k];
        out.x = h.x.Value();
        out.y = h.y.Value();
        out.leaveX = out.x;
        out.leaveY = out.y;
        if ((h.flags & kLeavesElsewhere) && leave < r.firstLeave + r.leaveCount &&
            leaves_[leave].hit == k) {
            out.leaveX = leaves_[leave].x.Value();
            out.leaveY = leaves_[leave].y.Value();
            ++leave;
        }
        out.component = h.component;
        out.surface = h.surface;
        out.event = h.event;
        out.entering = (h.flags & kEntering) != 0;
    }
    return p;
}

void KeptBundle::Draw(TLumoApp& App) const {
    // DrawPath's calls, a path's lines handed over together.
    if (!App.WinMain) return;
    const ViewTransform view = App.WinMain->View();
    std::vector<PixelLine> lines;
    for (std::size_t i = 0; i < rays_.size(); ++i) {
        MakePathLines(App, view, Path(i), lines);
        DrawPathLines(*App.WinMain, lines, static_cast<ColorType>(rays_[i].color));
    }
}
