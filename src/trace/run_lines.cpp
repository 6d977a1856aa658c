#include "trace/run_lines.h"

#include <cstring>

#include "scene/line_ends_set.h"

void GatherRunLines(const RayPath* paths, const char* traced, int count, CutLines& out) {
    out.lines.clear();
    out.device = 0;
    std::size_t total = 0;
    std::uint64_t device = 0;
    for (int i = 0; i < count; ++i) {
        if (!traced[i]) continue;
        const CutLines& c = paths[i].cut;
        if (c.device == 0 || (device != 0 && c.device != device)) return;
        device = c.device;
        total += c.lines.size();
    }
    if (device == 0) return;
    // From the last line back, each written in place from the end and kept there only if no
    // line after it has its ends.
    out.lines.resize(total);
    ThinLine* const lines = out.lines.data();
    thread_local LineEndsSet ends;
    ends.Start(total);
    std::size_t first = total;
    for (int i = count; i-- > 0;) {
        if (!traced[i]) continue;
        const std::vector<ThinLine>& own = paths[i].cut.lines;
        for (std::size_t k = own.size(); k-- > 0;) {
            lines[--first] = own[k];
            if (!ends.Put(lines, static_cast<std::uint32_t>(first))) ++first;
        }
    }
    const std::size_t kept = total - first;
    if (first > 0 && kept > 0) std::memmove(lines, lines + first, kept * sizeof(ThinLine));
    out.lines.resize(kept);
    FitBox(out);
    out.device = device;
}
