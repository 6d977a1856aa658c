#include "real_digits.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// GCC's 128-bit integers, outside ISO C++.
__extension__ typedef unsigned __int128 Wide;

constexpr int kDigits = 21;

}  // namespace

bool AppendTwentyOneDigits(std::string& out, long double v) {
    static_assert(std::numeric_limits<long double>::digits == 64);
    if (!std::isfinite(v) || v == 0) return false;
    int e = 0;
    const long double f = std::frexp(std::fabs(v), &e);
    // |v| = m / 2^k exactly. With k at most 123 every fraction times ten fits 128 bits.
    const int k = 64 - e;
    if (k < 1 || k > 123) return false;
    const auto m = static_cast<std::uint64_t>(std::ldexp(f, 64));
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
    while (n < kDigits) {
        frac *= 10;
        d[n++] = static_cast<char>('0' + static_cast<int>(frac >> k));
        frac &= mask;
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

    if (v < 0) out += '-';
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
