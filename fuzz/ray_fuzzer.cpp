// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes as a ray parameter file: decoded, encoded again, and traced.
#include <cstddef>
#include <cstdint>

#include "fuzz_checks.h"
#include "fuzz_main.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_main::SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_main::Report(fuzz_checks::CheckRayRecord(data, size));
    return 0;
}
