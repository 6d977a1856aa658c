// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ray parameter file: one 78-byte record, the byte image of a bundle's parameters, all
// numbers little-endian, the reals as 80-bit extended reals (significand with its integer
// bit, then sign and biased exponent).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/records.h"

inline constexpr std::size_t RayRecordSize = 78;

std::array<std::uint8_t, RayRecordSize> EncodeRayParm(const PRayParm& p);

// False when fewer than RayRecordSize bytes are given, or when a real is not a finite
// extended real (NaN, an infinity, or a pattern the processor would not take as a number).
// Counts and colour words are taken as they are. Bytes beyond the record are ignored.
bool DecodeRayParm(const std::uint8_t* bytes, std::size_t size, PRayParm& out);

// Writes the record as the file's only content, atomically: on any failure the old file
// stays as it was. Reals that are not finite are refused, as the loader would refuse them.
bool SaveRayFile(const std::string& path, const PRayParm& p);

// Opens the file for reading only and takes its first record; p is untouched on failure.
bool LoadRayFile(const std::string& path, PRayParm& p);
