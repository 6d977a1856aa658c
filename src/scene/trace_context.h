// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything one trace changes, owned by whoever traces and handed down every call: the pass
// counter, the recorder of hits, the inside-test depth, the count of surface tests and the
// scratch space of the surfaces. The scene itself is only read while traced, so two traces of
// one scene on two threads, each with its own context, cannot disturb each other.

#include <cstdint>

#include "foundation/records.h"

class TElement;
class TGroup;
class TraceContext;

// What happened at a hit.
enum class HitEvent : std::uint8_t {
    Refracted,
    Reflected,         // by a reflecting surface
    TotallyReflected,  // a refracting surface turned the ray back into its glass
    Absorbed,
};

// One hit as the surface sees it, in the frame of the surface's group. The surface's response
// writes every field before the recorder sees it; only the indices start at 0, the mark of a
// response that did not look them up. The rest is left unset: zeroing reals only to
// overwrite them costs a hit more than its record.
struct LocalHit {
    HReal x, y;
    HReal inV, inU;          // direction of the ray that arrived
    HReal outV, outU;        // direction of the ray that leaves (the arriving one if absorbed)
    HReal normalV, normalU;  // unit normal turned against the arriving ray
    HReal n1 = 0, n2 = 0;    // indices of the glass it comes from and of the other side
    HitEvent event = HitEvent::Refracted;
    // Where the leaving ray starts: the hit itself, except after a total internal reflection,
    // which mirrors about the point the rescaled ray meets.
    HReal leaveX, leaveY;
};

// What a group's search found: the point in its own frame and the slave; when the slave is
// a group, also that group's own hit, so that its response need not search again.
// Its points mean something only with their index set; they are left unset otherwise,
// which saves a search zeroing reals it overwrites.
struct GroupHit {
    HReal x, y;
    int index = -1;
    HReal innerX, innerY;
    int innerIndex = -1;
    // A hit on a slave that is no group: nothing inside it.
    static GroupHit At(HReal x, HReal y, int index) { return GroupHit{x, y, index, 0, 0, -1}; }
    GroupHit Inner() const { return At(innerX, innerY, innerIndex); }
};

// Learns every hit of a trace; the ray paths of the bundle tracing implement it.
class HitRecorder {
public:
    virtual ~HitRecorder() = default;
    // ctx tells where: its component, surface and whether the hit enters the component.
    virtual void SurfaceHit(const TElement& surface, const TraceContext& ctx,
                            const LocalHit& hit) = 0;
};

class TraceContext {
public:
    // Hits after the first in any group over one ray; the trace ends at MaxKolvo.
    std::int32_t KolvoProh = 0;
    bool limitReached = false;
    HitRecorder* recorder = nullptr;
    // Ray–surface intersection tests made so far, for the benchmarks.
    std::uint64_t surfaceTests = 0;
    // The bounds and ordered searches of the groups. They change no result, bit for bit; off
    // only to prove that and to measure what they save.
    bool shortcuts = true;
    // The single-ray operations draw each segment through the master as they go; a
    // bundle's trace draws from its paths afterwards.
    bool drawing = false;

    // Where the trace is: the component of the root and the surface of that component.
    int component = -1;     // index in the scene root
    int surface = -1;       // index in that component
    bool entering = false;  // the first hit of a visit to the component
    // The group that handed the ray to the surface now answering, in whose frame the hit is.
    const TGroup* frame = nullptr;
    // The surface the ray has just left (it starts on it), null for a ray that left none: only
    // that surface refuses a hit that rounding alone puts at the ray's start.
    const TElement* justLeft = nullptr;

    // While an inside test runs, every surface answers its probes whatever its type.
    bool Probing() const { return insideDepth_ > 0; }

    // The sides of a body are asked about one ray after another; its direction at length 10
    // is worked out once for all of them.
    struct ScaledDirection {
        HReal V = 0, U = 0;
        HReal V10 = 0, U10 = 0;
        bool hasLength = false;
        bool known = false;
    } scaled;

    // A ray is asked about twice in a row by the same group of surfaces alone: when it leaves
    // the group (nothing more is met) and when the parent asks the group about the same ray
    // next. Such a group's answer depends only on the ray in its own frame, so its last one
    // is kept. Only with the shortcuts.
    struct LastSearch {
        const TGroup* group = nullptr;
        bool probing = false;
        const TElement* justLeft = nullptr;
        PVec ray;
        bool hit = false;
        GroupHit found;  // the answer when hit
    } lastSearch;

    // The root's search for the first hit of the last ray (see TraceRay).
    struct FirstSearch {
        const TGroup* root = nullptr;
        PVec ray;
        bool hit = false;
        GroupHit found;  // the answer when hit
    } firstSearch;

    // A new ray: the counter and the place start again; statistics and scratch space stay.
    void NewRay() {
        KolvoProh = 0;
        limitReached = false;
        component = surface = -1;
        entering = false;
        frame = nullptr;
        justLeft = nullptr;
    }

private:
    friend class InsideTestScope;
    int insideDepth_ = 0;
};

// Marks an inside test for its lifetime.
class InsideTestScope {
public:
    explicit InsideTestScope(TraceContext& ctx) : ctx_(ctx) { ++ctx_.insideDepth_; }
    ~InsideTestScope() { --ctx_.insideDepth_; }
    InsideTestScope(const InsideTestScope&) = delete;
    InsideTestScope& operator=(const InsideTestScope&) = delete;

private:
    TraceContext& ctx_;
};
