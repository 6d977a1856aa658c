// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture the window shows after "Запуск луча": the background, the scene elements and
// every ray of the light, with the window's pens, colours and pixel coordinates.

#include <string>

#include "foundation/records.h"
#include "render/picture_writer.h"
#include "scene/scene_light.h"

class QIODevice;
class TLumoApp;

// Traces the light onto a picture of width x height pixels and writes it into `out`, which is
// open for writing. False with `error` set when the picture cannot be made or written.
bool WritePicture(TLumoApp& App, const SceneLight& light, PictureFormat format, int width,
                  int height, QIODevice& out, std::string& error);
