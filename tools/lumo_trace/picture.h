#pragma once
// The picture the window shows after "Запуск луча": the background, the scene elements and
// every ray of the bundle, with the window's pens, colours and pixel coordinates.

#include <string>

#include "foundation/records.h"

class TLumoApp;

enum class PictureFormat { Png, Svg };

// Traces the bundle onto a picture of width x height pixels and writes it to path (atomically:
// a failed write leaves an old file as it was). False with `error` set when it cannot be
// written. The root's surface is put back afterwards.
bool WritePicture(TLumoApp& App, const PRayParm& rp, PictureFormat format, int width,
                  int height, const std::string& path, std::string& error);
