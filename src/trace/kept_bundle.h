// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The paths of a finished bundle, kept to be drawn again and to be read: what the drawing needs
// of every hit (its point, its component and surface, what happened) in a compact form, every
// real to the last bit so that drawing them again makes exactly the launch's calls. The
// directions, normals and indices of the hits are not kept: the ray the inspector reads is
// traced again (kept_ray_trace.h), one ray's trace for a click instead of their memory for
// every hit of every ray.
//
// A bundle traced on many threads is kept by those threads, each path as soon as it is traced
// and in its own place in the bundle's order (Filler): the thread that hands the paths over
// then only counts them.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "foundation/real_bits.h"
#include "foundation/records.h"
#include "scene/scene_light.h"
#include "trace/ray_path.h"

class TLumoApp;

class KeptBundle {
public:
    KeptBundle();
    ~KeptBundle();
    KeptBundle(KeptBundle&&) noexcept;
    KeptBundle& operator=(KeptBundle&&) noexcept;

    void Clear();
    // Empties for the next bundle of about the same size (a frame of live tracing): the memory
    // stays for it.
    void Reuse();
    // Gives back the memory the last bundle left unused (one far larger before it).
    void Trim();
    // Keeps the path after those kept so far, on the calling thread.
    void Add(const RayPath& path);

    // Keeps a bundle's paths from the threads that trace them. While it lives the bundle is
    // only its: Put on any thread, at the same time on several, for each path traced; Taken on
    // the thread that hands the paths over, for each of them, in order. Once it ends the kept
    // paths are those handed over.
    class Filler {
    public:
        // Starts on an emptied bundle, its memory reused (see Reuse), for the paths of the
        // rays of `light`.
        Filler(KeptBundle& kept, const SceneLight& light);
        ~Filler();
        Filler(const Filler&) = delete;
        Filler& operator=(const Filler&) = delete;

        void Put(const RayPath& path) const;
        void Taken(const RayPath& path);

    private:
        std::int64_t Place(const RayPath& path) const;

        KeptBundle& kept_;
        std::uint64_t fill_;
        const SceneLight light_;  // only its numbering is asked
        std::int64_t places_ = 0;
        std::int64_t next_ = 0;              // the place after the last path handed over
        std::vector<std::int64_t> skipped_;  // places before it without a path handed over
        std::size_t hits_ = 0;               // of the paths handed over
    };

    std::size_t RayCount() const { return count_; }
    std::size_t HitCount() const { return hitCount_; }
    // Memory held by the kept paths, in bytes.
    std::size_t Bytes() const;

    // Ray i as a path: its start, hits and end; the hits' directions, normals and indices are
    // left at zero.
    RayPath Path(std::size_t i) const;
    // The same into `path`, whose memory is reused; only what drawing reads is set.
    void PathInto(std::size_t i, RayPath& path) const;

private:
    // An extended real in its ten bytes, without the padding of a long double.
    struct Real10 {
        unsigned char bytes[kRealBytes];
        // By reference, so that the ten bytes are moved as bytes, not through the x87.
        static Real10 Of(const HReal& v);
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
        std::int32_t source;
        std::int32_t index;
        std::int32_t passes;
        std::uint8_t color;
        RayEnd end;
    };
    static constexpr std::uint8_t kEntering = 1, kLeavesElsewhere = 2;

    // Items in blocks of kBlock, numbered across the blocks: an item's number tells its block.
    // A run of items of one ray is never split; a ray with more than a block takes blocks of
    // consecutive numbers in one piece of memory. Threads take blocks under the lock and fill
    // them alone.
    template <class T>
    class Store {
    public:
        static constexpr std::uint32_t kShift = 12, kBlock = 1u << kShift;
        // A thread's block being filled.
        struct Cursor {
            std::uint64_t fill = 0;  // of the fill it belongs to; another fill's is empty
            T* at = nullptr;
            std::uint32_t number = 0, left = 0;
        };
        // Room for n items in a row: their first number and where they go.
        std::uint32_t Take(Cursor& c, std::uint32_t n, T*& out);
        const T& operator[](std::uint32_t number) const {
            return blocks_[number >> kShift][number & (kBlock - 1)];
        }
        // Every block free for the next fill; pieces of more than a block are given back.
        void Reuse();
        // Gives back the blocks this fill did not take.
        void Trim();
        void Clear();
        std::size_t Bytes() const;

    private:
        struct Piece {
            std::unique_ptr<T[]> items;
            std::uint32_t blocks;
        };
        std::mutex mutex_;
        std::vector<T*> blocks_;     // by number >> kShift, for those taken in this fill
        std::vector<Piece> pieces_;  // every piece held, those of one block first
        std::size_t reused_ = 0;     // one-block pieces taken again in this fill
        std::size_t ones_ = 0;       // one-block pieces held
        std::size_t held_ = 0;       // blocks held in all
    };

    void Put(std::int64_t place, const RayPath& path, Store<Hit>::Cursor& hits,
             Store<Leave>::Cursor& leaves);
    void Reserve(std::int64_t rays);

    std::unique_ptr<Ray[]> rays_;
    std::size_t capacity_ = 0, count_ = 0, hitCount_ = 0;
    std::unique_ptr<Store<Hit>> hits_;
    std::unique_ptr<Store<Leave>> leaves_;
    // For Add, and the number of the fill it belongs to.
    std::uint64_t fill_ = 0;
    Store<Hit>::Cursor addHits_;
    Store<Leave>::Cursor addLeaves_;
};
