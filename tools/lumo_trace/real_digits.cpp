// SPDX-License-Identifier: GPL-3.0-or-later
#include "real_digits.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// GCC's 128-bit integers, outside ISO C++.
__extension__ typedef unsigned __int128 Wide;

constexpr int kDigits = 21;

constexpr auto kPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

// "00" to "99": two digits for each division.
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// The `count` last decimal digits of x, leading zeros included, at `to`.
void WriteDigits(std::uint64_t x, int count, char* to) {
    int i = count;
    for (; i >= 2; i -= 2, x /= 100) std::memcpy(to + i - 2, &kDigitPairs[2 * (x % 100)], 2);
    if (i == 1) to[0] = static_cast<char>('0' + x % 10);
}

}  // namespace

bool AppendTwentyOneDigits(std::string& out, long double v) {
    // The x87 extended real: 64 bits of significand with its leading bit, then the sign and 15
    // bits of exponent. Read as it lies, rather than through frexp and ldexp, which are calls.
    static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384);
    std::uint64_t m = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&m, &v, sizeof m);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&v) + sizeof m,
                sizeof signAndExponent);
    const bool negative = (signAndExponent & 0x8000u) != 0;
    const int biased = signAndExponent & 0x7fff;
    // Zero, the subnormals, the infinities and NaNs, and the encodings without their leading
    // bit are left to the caller.
    if (biased == 0 || biased == 0x7fff || (m >> 63) == 0) return false;
    // |v| = m / 2^k exactly. With k at most 123 every fraction times ten fits 128 bits.
    const int k = 64 - (biased - 16382);
    if (k < 1 || k > 123) return false;
    const Wide mask = (Wide(1) << k) - 1;
    const std::uint64_t whole = k >= 64 ? 0 : m >> k;
    Wide frac = Wide(m) & mask;

    char d[kDigits];
    int n = 0;
    int exp10 = 0;  // of the first significant digit
    if (whole != 0) {
        char rev[20];
        int t = 0;
        for (std::uint64_t x = whole; x != 0; x /= 10) rev[t++] = static_cast<char>('0' + x % 10);
        exp10 = t - 1;  // whole < 2^63 has at most 19 digits
        while (t > 0) d[n++] = rev[--t];
    } else {
        exp10 = -1;
        for (;;) {
            frac *= 10;
            const int digit = static_cast<int>(frac >> k);
            frac &= mask;
            if (digit != 0) {
                d[n++] = static_cast<char>('0' + digit);
                break;
            }
            --exp10;
        }
    }
    // As many digits at a time as the fraction times their power of ten leaves room for in
    // 128 bits (10^c < 2^(128 - k)), and one word holds.
    const int chunk = std::min((128 - k) * 30102 / 100000, 19);
    while (n < kDigits) {
        const int c = std::min(chunk, kDigits - n);
        frac *= kPowersOfTen[static_cast<std::size_t>(c)];
        auto digits = static_cast<std::uint64_t>(frac >> k);
        frac &= mask;
        WriteDigits(digits, c, d + n);
        n += c;
    }
    // What is left is exact: round to nearest, a tie to the even digit, as printf does.
    const Wide half = Wide(1) << (k - 1);
    if (frac > half || (frac == half && (d[kDigits - 1] - '0') % 2 == 1)) {
        int i = kDigits - 1;
        while (i >= 0 && d[i] == '9') d[i--] = '0';
        if (i >= 0) {
            ++d[i];
        } else {
            d[0] = '1';
            ++exp10;
        }
    }

    if (negative) out += '-';
    if (exp10 < -4 || exp10 >= kDigits) {
        out += d[0];
        out += '.';
        out.append(d + 1, kDigits - 1);
        out += exp10 < 0 ? "e-" : "e+";
        const int a = exp10 < 0 ? -exp10 : exp10;
        if (a < 10) out += '0';
        out += std::to_string(a);
    } else if (exp10 >= 0) {
        out.append(d, exp10 + 1);
        out += '.';
        out.append(d + exp10 + 1, kDigits - 1 - exp10);
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-exp10 - 1), '0');
        out.append(d, kDigits);
    }
    return true;
}
