// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the screens of a scheme caught of a traced bundle: for every screen, where each ray
// landed on it (the position along the screen from its centre, its colour, its angle), the
// count, the centroid and the RMS spot size. Read from the paths alone, in the bundle's order,
// so the same for paths as traced and as kept, on any number of threads.

#include <array>
#include <optional>
#include <vector>

#include "foundation/records.h"
#include "scene/scene_light.h"
#include "trace/ray_path.h"

class TLumoApp;
class TScreen;

struct ScreenHit {
    HReal position = 0;  // along the screen from its centre, towards its local +y
    int color = 0;       // 1 to 7
    // Degrees between the arriving ray and the screen's normal, positive for a ray running
    // towards the screen's local +y.
    HReal angle = 0;
};

struct ScreenReading {
    int component = 0;  // its index among the scheme's components
    HReal length = 0;
    std::vector<ScreenHit> hits;  // in the bundle's order
    // The mean position and the root of the mean square distance from it; none without hits.
    std::optional<HReal> centroid, rms;
};

struct ScreenReadout {
    std::vector<ScreenReading> screens;  // in the order of the components
};

// Takes a bundle's paths one by one and tells what the scheme's screens caught.
class ScreenTally {
public:
    // The scheme's screens as they stand; the scheme must not change while paths are taken.
    explicit ScreenTally(const TLumoApp& scene);

    // A path that ended on a screen lands once, where it was absorbed.
    void Take(const RayPath& path);
    ScreenReadout Result() const;

private:
    struct Screen {
        const TScreen* component;
        ScreenReading reading;
    };
    std::vector<int> screenOf_;  // the place in screens_ of each component's screen, or -1
    std::vector<Screen> screens_;
};

// Traces the light on `threads` threads (0: every core) without drawing and reads the screens.
ScreenReadout TraceScreens(TLumoApp& App, const SceneLight& light, int threads = 1);

// The hits of each colour in `bins` equal parts of the screen, from its -y end to its +y end;
// [bin][colour - 1]. A hit at the very end counts in the last part.
std::vector<std::array<int, 7>> ScreenHistogram(const ScreenReading& screen, int bins);
