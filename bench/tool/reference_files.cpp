// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the reference scene and its bundles as the files lumo-trace reads, so that the
// thread curve can be timed from the command line on the very scene the benchmarks trace:
// reference.lum, and reference_RAYS.RAY for 10,001 and 65,535 rays over the same height.

#include <QFile>
#include <cstdio>
#include <string>

#include "bench_scenes.h"
#include "persistence/ray_file.h"
#include "scene/scene_load.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    auto root = ReferenceScene(nullptr);
    bool written = false;
    const QByteArray scene = SceneBytes(*root, &written);
    QFile file(QString::fromStdString(folder + "/reference.lum"));
    if (!written || !file.open(QIODevice::WriteOnly) || file.write(scene) != scene.size()) {
        std::fprintf(stderr, "cannot write %s/reference.lum\n", folder.c_str());
        return 1;
    }
    const PRayParm reference = ReferenceBundle();
    for (const int count : {10000, 65534}) {
        PRayParm rp = reference;
        rp.KolvoRays = static_cast<std::uint16_t>(count);
        rp.StepY = reference.StepY * reference.KolvoRays / count;
        const std::string path = folder + "/reference_" + std::to_string(count + 1) + ".RAY";
        if (!SaveRayFile(path, rp)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
