// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/source_focus.h"

std::vector<SourceFocus> FocusBySource(const std::vector<FocusRay>& rays, const SceneLight& light) {
    std::vector<std::vector<FocusRay>> bySource(static_cast<std::size_t>(light.SourceCount()));
    for (const FocusRay& r : rays) {
        if (r.source < 0 || r.source >= light.SourceCount()) continue;
        FocusRay centred = r;
        if (r.source > 0) {
            const RayOrder order = light.Source(r.source).Order();
            const std::int64_t perColour =
                order.ColorCount() > 0 ? order.Count() / order.ColorCount() : 0;
            centred.index = r.index - order.FirstIndex() - static_cast<int>(perColour / 2);
        }
        bySource[static_cast<std::size_t>(r.source)].push_back(centred);
    }
    std::vector<SourceFocus> out;
    for (int s = 0; s < light.SourceCount(); ++s)
        out.push_back(
            {s, light.ComponentOf(s), AnalyseFocus(bySource[static_cast<std::size_t>(s)])});
    return out;
}
