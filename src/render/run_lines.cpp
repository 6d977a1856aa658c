// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/run_lines.h"

#include <algorithm>
#include <memory>

#include "foundation/real_bits.h"
#include "render/line_ends_set.h"
#include "render/path_drawing.h"

namespace {

// What a thread keeps for the next run: about ten times a run of rays that meet a few
// surfaces. A run of rays kept to the pass limit takes more, and gives it back.
constexpr std::size_t kKeptRoom = 32768;

// Room for `n` lines, its lines left as they are when it grows.
class LineRoom {
public:
    ThinLine* AtLeast(std::size_t n) {
        if (n > size_) {
            size_ = std::max(n, 2 * size_);
            lines_ = std::make_unique_for_overwrite<ThinLine[]>(size_);
        }
        return lines_.get();
    }
    void GiveBackAbove(std::size_t n) {
        if (size_ <= n) return;
        lines_.reset();
        size_ = 0;
    }

private:
    std::unique_ptr<ThinLine[]> lines_;
    std::size_t size_ = 0;
};

// Whether the two paths draw the very same lines up to their first hit: the same start and
// first hit, entered from the same component.
bool SameFirstLines(const RayPath& a, const RayPath& b) {
    if (a.hits.empty() || b.hits.empty()) return false;
    const HitRecord &h = a.hits[0], &g = b.hits[0];
    return SameBits(a.start.X, b.start.X) && SameBits(a.start.Y, b.start.Y) && SameBits(h.x, g.x) &&
           SameBits(h.y, g.y) && h.entering == g.entering && h.component == g.component;
}

// The box of the run's lines' ends; none is needed for a run without lines.
void FitBox(CutLines& cut) {
    if (cut.lines.empty()) return;
    double left = cut.lines[0].x1, right = left, top = cut.lines[0].y1, bottom = top;
    for (const ThinLine& l : cut.lines) {
        left = std::min({left, l.x1, l.x2});
        right = std::max({right, l.x1, l.x2});
        top = std::min({top, l.y1, l.y2});
        bottom = std::max({bottom, l.y1, l.y2});
    }
    cut.left = left, cut.top = top, cut.right = right, cut.bottom = bottom;
}

}  // namespace

void MakeRunLines(const TLumoApp& App, const ViewTransform& view, const LineCutter& cutter,
                  const RayPath* paths, const char* traced, int count, CutLines& out) {
    out.lines.clear();
    out.device = 0;
    std::uint64_t device = 0;
    ThinCutRule rules[8];
    bool ruled[8] = {};
    std::size_t most = 0, longest = 0;
    for (int i = 0; i < count; ++i) {
        if (!traced[i]) continue;
        const int c = paths[i].color;
        if (c < 1 || c > 7) return;
        if (!ruled[c] && !cutter.ThinRule(static_cast<ColorType>(c), style_Ray, thik_Ray, rules[c]))
            return;
        ruled[c] = true;
        device = rules[c].device;
        most += CutLinesAtMost(paths[i]);
        longest = std::max(longest, CutLinesAtMost(paths[i]));
    }
    if (device == 0) return;
    // From the last path back, each line written in place from the end and kept there only if
    // no line after it has its ends.
    thread_local LineRoom runRoom, pathRoom;
    thread_local LineEndsSet ends;
    ThinLine* const lines = runRoom.AtLeast(most);
    ThinLine* const own = pathRoom.AtLeast(longest);
    ends.Start(most);
    std::size_t first = most;
    const RayPath* later = nullptr;  // the path after this one in the run
    for (int i = count; i-- > 0;) {
        if (!traced[i]) continue;
        const RayPath& path = paths[i];
        // The colours of one ray start alike and meet their first surface at the very same
        // point: the lines to it are those of the path after, which paint over them.
        const std::size_t from = later && SameFirstLines(path, *later) ? 1 : 0;
        later = &path;
        for (std::size_t k = CutPathInto(App, view, cutter, rules[path.color], path, own, from);
             k-- > 0;) {
            lines[--first] = own[k];
            if (!ends.Put(lines, static_cast<std::uint32_t>(first))) ++first;
        }
    }
    out.lines.assign(lines + first, lines + most);
    FitBox(out);
    out.device = device;
    runRoom.GiveBackAbove(kKeptRoom);
    pathRoom.GiveBackAbove(kKeptRoom);
    ends.GiveBackAbove(kKeptRoom);
}
