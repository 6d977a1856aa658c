#pragma once
// The paths of a finished bundle, kept to be drawn again and to be read: what the drawing needs
// of every hit (its point, its component and surface, what happened) in a compact form, every
// real to the last bit so that drawing them again makes exactly the launch's calls. The
// directions, normals and indices of the hits are not kept: the ray the inspector reads is
// traced again (kept_ray_trace.h), one ray's trace for a click instead of their memory for
// every hit of every ray.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "trace/ray_path.h"

class TLumoApp;

class KeptBundle {
public:
    void Clear();
    // Empties for the next bundle of about the same size (a frame of live tracing): the memory
    // stays for it.
    void Reuse();
    void Add(const RayPath& path);

    std::size_t RayCount() const { return rays_.size(); }
    std::size_t HitCount() const { return hits_.size(); }
    // Memory held by the kept paths, in bytes.
    std::size_t Bytes() const;

    // Ray i as a path: its start, hits and end; the hits' directions, normals and indices are
    // left at zero.
    RayPath Path(std::size_t i) const;
    // Draws every kept ray as the launch drew it, in the launch's order.
    void Draw(TLumoApp& App) const;

private:
    // An extended real in its ten bytes, without the padding of a long double.
    struct Real10 {
        unsigned char bytes[10];
        static Real10 Of(HReal v);
        HReal Value() const;
    };
    struct Hit {
        std::int32_t component;
        Real10 x, y;
        std::int16_t surface;
        HitEvent event;
        std::uint8_t flags;  // kEntering, kLeavesElsewhere
    };
    // Where the ray leaves a hit when that is not the hit itself (a total reflection).
    struct Leave {
        std::uint32_t hit;
        Real10 x, y;
    };
    struct Ray {
        Real10 startX, startY, lastX, lastY, lastV, lastU;
        std::uint32_t firstHit, hitCount, firstLeave, leaveCount;
        std::int32_t index;
        std::int32_t passes;
        std::uint8_t color;
        RayEnd end;
    };
    static constexpr std::uint8_t kEntering = 1, kLeavesElsewhere = 2;

    std::vector<Ray> rays_;
    std::vector<Hit> hits_;
    std::vector<Leave> leaves_;
};
