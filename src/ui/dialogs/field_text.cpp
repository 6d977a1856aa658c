// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/field_text.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "persistence/number_text.h"

namespace {

QString PadFront(const QString& text, int width) {
    return text.size() >= width ? text : QString(width - text.size(), u' ') + text;
}

// Every fractional digit of |value|, exactly: a long double has a finite binary fraction, and
// to_chars with enough digits writes its whole decimal expansion, rounding nothing away.
std::string ExactDigits(HReal magnitude, int decimals) {
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    const int exactDecimals = std::max(decimals + 1, LDBL_MANT_DIG - exponent);
    // The largest long double has 4933 integer digits.
    std::vector<char> text(static_cast<std::size_t>(LDBL_MAX_10_EXP + 2 + exactDecimals));
    const auto written = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                       std::chars_format::fixed, exactDecimals);
    return std::string(text.data(), written.ptr);
}

}  // namespace

QString RealText(HReal value, int decimals, int width) {
    if (std::isnan(value)) return PadFront(QStringLiteral("nan"), width);
    if (std::isinf(value))
        return PadFront(value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf"), width);
    const auto kept = static_cast<std::size_t>(decimals);
    const HReal magnitude = std::fabs(value);
    // The integer digits and the kept decimals without the point, rounded as a whole.
    std::string digits;
    std::size_t integerDigits = 1;
    if (magnitude < std::pow(10.0L, -(decimals + 2))) {
        digits.assign(1 + kept, '0');  // rounds to 0 whatever its digits
    } else {
        const std::string exact = ExactDigits(magnitude, decimals);
        integerDigits = exact.find('.');
        digits = exact.substr(0, integerDigits) + exact.substr(integerDigits + 1, kept);
        if (exact[integerDigits + 1 + kept] >= '5') {
            std::size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
            if (i > 0) {
                ++digits[i - 1];
            } else {
                digits.insert(digits.begin(), '1');
                ++integerDigits;
            }
        }
    }
    if (kept > 0) digits.insert(integerDigits, 1, '.');
    if (value < 0) digits.insert(digits.begin(), '-');
    return PadFront(QString::fromLatin1(digits), width);
}

QString IntegerText(long long value, int width) { return PadFront(QString::number(value), width); }

namespace {

std::string NumberPart(const QString& text) {
    QString t = text.trimmed();
    t.replace(u',', u'.');
    return t.toStdString();
}

}  // namespace

bool ReadRealText(const QString& text, HReal& value) { return ParseReal(NumberPart(text), value); }

bool ReadIntegerText(const QString& text, long long& value) {
    return ParseInteger(NumberPart(text), value);
}
