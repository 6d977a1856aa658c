// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/ray_file.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <cmath>

namespace {

// Byte offsets of the record's fields.
constexpr std::size_t kKolvoRays = 0;
constexpr std::size_t kReals = 2;  // StepX, StepY, StepAl, XBegRay, YBegRay, AlRay
constexpr std::size_t kRealSize = 10;
constexpr std::size_t kDelayRay = 62;
constexpr std::size_t kColMas = 64;

constexpr int kExponentBias = 16383;
constexpr int kMaxExponent = 0x7FFF;                     // infinities and NaNs
constexpr int kSubnormalScale = kExponentBias - 1 + 63;  // value of significand bit 0, negated
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

void Put16(std::uint8_t* out, std::uint16_t v) {
    out[0] = static_cast<std::uint8_t>(v & 0xFF);
    out[1] = static_cast<std::uint8_t>(v >> 8);
}

std::uint16_t Get16(const std::uint8_t* in) {
    return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
}

// The fields of the extended format, built from the value, not from its bytes in memory.
void PutReal(std::uint8_t* out, HReal v) {
    std::uint16_t signExp = std::signbit(v) ? 0x8000 : 0;
    std::uint64_t sig = 0;
    if (std::isnan(v)) {
        signExp |= kMaxExponent;
        sig = kIntegerBit | (kIntegerBit >> 1);
    } else if (std::isinf(v)) {
        signExp |= kMaxExponent;
        sig = kIntegerBit;
    } else if (v != 0) {
        int e = 0;
        const HReal m = std::frexp(std::fabs(v), &e);  // |v| = m·2^e, 0.5 <= m < 1
        const int biased = e - 1 + kExponentBias;
        if (biased >= 1) {
            sig = static_cast<std::uint64_t>(std::ldexp(m, 64));
            signExp |= static_cast<std::uint16_t>(biased);
        } else {
            sig = static_cast<std::uint64_t>(std::ldexp(std::fabs(v), kSubnormalScale));
        }
    }
    for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(sig >> (8 * i));
    Put16(out + 8, signExp);
}

// False for the patterns that are no finite number: the top exponent (infinities, NaNs and
// their pseudo forms) and a non-zero exponent without the integer bit (unnormals).
bool GetReal(const std::uint8_t* in, HReal& v) {
    std::uint64_t sig = 0;
    for (int i = 0; i < 8; ++i) sig |= std::uint64_t{in[i]} << (8 * i);
    const std::uint16_t signExp = Get16(in + 8);
    const int exponent = signExp & kMaxExponent;
    if (exponent == kMaxExponent) return false;
    if (exponent != 0 && !(sig & kIntegerBit)) return false;
    // Exponent 0 is the subnormal scale, also for a significand with its integer bit set.
    const int scale = exponent == 0 ? -kSubnormalScale : exponent - kExponentBias - 63;
    const HReal magnitude = std::ldexp(static_cast<HReal>(sig), scale);
    v = (signExp & 0x8000) ? -magnitude : magnitude;
    return std::isfinite(v);
}

HReal PRayParm::*const kRealFields[] = {&PRayParm::StepX,   &PRayParm::StepY,   &PRayParm::StepAl,
                                        &PRayParm::XBegRay, &PRayParm::YBegRay, &PRayParm::AlRay};

bool RegularFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

}  // namespace

std::array<std::uint8_t, RayRecordSize> EncodeRayParm(const PRayParm& p) {
    std::array<std::uint8_t, RayRecordSize> out{};
    Put16(&out[kKolvoRays], p.KolvoRays);
    for (std::size_t i = 0; i < std::size(kRealFields); ++i)
        PutReal(&out[kReals + i * kRealSize], p.*kRealFields[i]);
    Put16(&out[kDelayRay], p.DelayRay);
    for (int k = 1; k <= 7; ++k)
        Put16(&out[kColMas + 2 * (k - 1)], static_cast<std::uint16_t>(p.ColMas[k]));
    return out;
}

bool DecodeRayParm(const std::uint8_t* bytes, std::size_t size, PRayParm& out) {
    if (!bytes || size < RayRecordSize) return false;
    PRayParm p;
    p.KolvoRays = Get16(bytes + kKolvoRays);
    for (std::size_t i = 0; i < std::size(kRealFields); ++i)
        if (!GetReal(bytes + kReals + i * kRealSize, p.*kRealFields[i])) return false;
    p.DelayRay = Get16(bytes + kDelayRay);
    for (int k = 1; k <= 7; ++k)
        p.ColMas[k] = static_cast<std::int16_t>(Get16(bytes + kColMas + 2 * (k - 1)));
    out = p;
    return true;
}

bool SaveRayFile(const std::string& path, const PRayParm& p) {
    for (const auto field : kRealFields)
        if (!std::isfinite(p.*field)) return false;
    const auto record = EncodeRayParm(p);
    const QString name = QString::fromStdString(path);
    // A device or a pipe would be replaced by the temporary renamed over it.
    if (QFileInfo::exists(name) && !RegularFile(name)) return false;
    QSaveFile file(name);
    // Unbuffered: QSaveFile (Qt 6.4) commits even when the flush inside commit() failed, so
    // the write itself must be seen to succeed. Not committed, the temporary is removed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const auto size = static_cast<qint64>(record.size());
    if (file.write(reinterpret_cast<const char*>(record.data()), size) != size) return false;
    return file.commit();
}

bool LoadRayFile(const std::string& path, PRayParm& p) {
    const QString name = QString::fromStdString(path);
    // Only a regular file: opening a pipe or a device could wait for ever.
    if (!RegularFile(name)) return false;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QByteArray bytes;
    while (bytes.size() < static_cast<qsizetype>(RayRecordSize)) {
        const QByteArray part = file.read(static_cast<qint64>(RayRecordSize) - bytes.size());
        if (part.isEmpty()) break;  // the end, or a failure: either way the record is short
        bytes += part;
    }
    return DecodeRayParm(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                         static_cast<std::size_t>(bytes.size()), p);
}
