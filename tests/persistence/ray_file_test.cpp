// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/ray_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "file_fixture.h"
#include "trace/ray_bundle.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(const std::array<std::uint8_t, RayRecordSize>& a) {
    return Bytes(a.begin(), a.end());
}

std::string AsString(const Bytes& b) { return std::string(b.begin(), b.end()); }

void ExpectSameParm(const PRayParm& a, const PRayParm& b) {
    EXPECT_EQ(a.KolvoRays, b.KolvoRays);
    EXPECT_EQ(a.StepX, b.StepX);
    EXPECT_EQ(a.StepY, b.StepY);
    EXPECT_EQ(a.StepAl, b.StepAl);
    EXPECT_EQ(a.XBegRay, b.XBegRay);
    EXPECT_EQ(a.YBegRay, b.YBegRay);
    EXPECT_EQ(a.AlRay, b.AlRay);
    EXPECT_EQ(a.DelayRay, b.DelayRay);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(a.ColMas[k], b.ColMas[k]) << "colour " << k;
}

// The start values: two rays at 45 degrees from (0, 0), red only.
Bytes StartValuesBytes() {
    Bytes b(RayRecordSize, 0);
    b[0] = 0x02;
    const std::uint8_t fortyFive[10] = {0, 0, 0, 0, 0, 0, 0, 0xB4, 0x04, 0x40};
    std::memcpy(&b[52], fortyFive, 10);
    b[64] = 0x01;
    return b;
}

TEST(RayRecord, StartValuesGiveTheDocumentedBytes) {
    EXPECT_EQ(ToBytes(EncodeRayParm(StartRayParm())), StartValuesBytes());
}

// One real at the offset of AlRay: its ten bytes.
struct RealBytesCase {
    const char* name;
    HReal value;
    std::array<std::uint8_t, 10> bytes;
};

std::ostream& operator<<(std::ostream& os, const RealBytesCase& c) { return os << c.name; }

class RayRecordReal : public ::testing::TestWithParam<RealBytesCase> {};

TEST_P(RayRecordReal, EncodesAndDecodesFieldByField) {
    PRayParm p;
    p.AlRay = GetParam().value;
    const auto record = EncodeRayParm(p);
    EXPECT_TRUE(std::equal(GetParam().bytes.begin(), GetParam().bytes.end(), &record[52]));
    PRayParm back;
    ASSERT_TRUE(DecodeRayParm(record.data(), record.size(), back));
    EXPECT_EQ(back.AlRay, GetParam().value);
    EXPECT_EQ(std::signbit(back.AlRay), std::signbit(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(
    RayFile, RayRecordReal,
    ::testing::Values(
        RealBytesCase{"FortyFive", 45, {0, 0, 0, 0, 0, 0, 0, 0xB4, 0x04, 0x40}},
        RealBytesCase{"One", 1, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
        RealBytesCase{"MinusTen", -10, {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x02, 0xC0}},
        RealBytesCase{"Zero", 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        RealBytesCase{"MinusZero", -0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
        RealBytesCase{
            "Largest", LDBL_MAX, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F}},
        RealBytesCase{"SmallestNormal", LDBL_MIN, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00}},
        RealBytesCase{"SmallestSubnormal", LDBL_TRUE_MIN, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        RealBytesCase{"LargestSubnormal",
                      LDBL_MIN - LDBL_TRUE_MIN,
                      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// On this platform a long double holds the same ten bytes in memory; the field-by-field
// encoding must agree with it for every finite value.
TEST(RayRecord, EncodingAgreesWithTheProcessorsOwnFormat) {
    std::mt19937_64 rng(1996);
    for (int i = 0; i < 20000; ++i) {
        std::uint8_t raw[sizeof(HReal)] = {};
        for (int b = 0; b < 8; ++b) raw[b] = static_cast<std::uint8_t>(rng());
        const std::uint16_t signExp = static_cast<std::uint16_t>(rng() % 0xFFFF);
        raw[8] = static_cast<std::uint8_t>(signExp);
        raw[9] = static_cast<std::uint8_t>(signExp >> 8);
        if ((signExp & 0x7FFF) != 0)
            raw[7] |= 0x80;  // a normal pattern: integer bit set
        else
            raw[7] &= 0x7F;  // a subnormal one: integer bit clear
        if ((signExp & 0x7FFF) == 0x7FFF) continue;
        HReal v;
        std::memcpy(&v, raw, sizeof v);
        ASSERT_TRUE(std::isfinite(v));
        PRayParm p;
        p.StepY = v;
        const auto record = EncodeRayParm(p);
        ASSERT_EQ(std::memcmp(&record[12], raw, 10), 0) << "pattern " << i;
        PRayParm back;
        ASSERT_TRUE(DecodeRayParm(record.data(), record.size(), back));
        ASSERT_EQ(std::memcmp(&back.StepY, raw, 10), 0) << "pattern " << i;
    }
}

// Ten-byte patterns that are no finite number, placed in each real field in turn.
struct BadRealCase {
    const char* name;
    std::array<std::uint8_t, 10> bytes;
};

std::ostream& operator<<(std::ostream& os, const BadRealCase& c) { return os << c.name; }

class RayRecordBadReal : public ::testing::TestWithParam<BadRealCase> {};

TEST_P(RayRecordBadReal, IsRefusedInEveryField) {
    for (std::size_t field = 0; field < 6; ++field) {
        Bytes b = StartValuesBytes();
        std::memcpy(&b[2 + 10 * field], GetParam().bytes.data(), 10);
        PRayParm out = StartRayParm();
        out.KolvoRays = 99;
        EXPECT_FALSE(DecodeRayParm(b.data(), b.size(), out)) << "field " << field;
        EXPECT_EQ(out.KolvoRays, 99);
    }
}

INSTANTIATE_TEST_SUITE_P(
    RayFile, RayRecordBadReal,
    ::testing::Values(BadRealCase{"Infinity", {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
                      BadRealCase{"MinusInfinity", {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}},
                      BadRealCase{"QuietNaN", {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F}},
                      BadRealCase{"SignallingNaN", {1, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
                      BadRealCase{"PseudoInfinity", {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x7F}},
                      BadRealCase{"PseudoNaN", {1, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x7F}},
                      BadRealCase{"Unnormal", {0, 0, 0, 0, 0, 0, 0, 0x34, 0x04, 0x40}},
                      BadRealCase{"PseudoZeroUnnormal", {0, 0, 0, 0, 0, 0, 0, 0, 0x04, 0x40}},
                      BadRealCase{"AllOnes",
                                  {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RayRecord, PseudoSubnormalIsTakenAtItsValue) {
    Bytes b = StartValuesBytes();
    const std::uint8_t pseudo[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0};  // exponent 0, bit 63 set
    std::memcpy(&b[2], pseudo, 10);
    PRayParm out;
    ASSERT_TRUE(DecodeRayParm(b.data(), b.size(), out));
    EXPECT_EQ(out.StepX, LDBL_MIN);
}

TEST(RayRecord, CountsAndColourWordsAreTakenAsTheyAre) {
    Bytes b = StartValuesBytes();
    b[0] = 0xFF;
    b[1] = 0xFF;
    b[62] = 0x34;
    b[63] = 0x12;
    for (std::size_t i = 64; i < 78; ++i) b[i] = 0xFF;
    b[70] = 0;
    b[71] = 0;
    PRayParm out;
    ASSERT_TRUE(DecodeRayParm(b.data(), b.size(), out));
    EXPECT_EQ(out.KolvoRays, 0xFFFF);
    EXPECT_EQ(out.DelayRay, 0x1234);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(out.ColMas[k], k == 4 ? 0 : -1) << "colour " << k;
    EXPECT_EQ(ToBytes(EncodeRayParm(out)), b);  // and written back unchanged
}

TEST(RayRecord, ShortInputIsRefused) {
    const Bytes b = StartValuesBytes();
    PRayParm out;
    EXPECT_FALSE(DecodeRayParm(b.data(), RayRecordSize - 1, out));
    EXPECT_FALSE(DecodeRayParm(nullptr, 0, out));
}

// ---- Files ----------------------------------------------------------------------------------

class RayFileTest : public FileTest {
protected:
    static PRayParm Sample() {
        PRayParm p;
        p.KolvoRays = 7;
        p.StepX = -2.5L;
        p.StepY = 1.0L / 3;
        p.StepAl = 0.1L;
        p.XBegRay = 123.456L;
        p.YBegRay = -1e-4940L;
        p.AlRay = 1e4000L;
        p.DelayRay = 40;
        p.ColMas[2] = 1;
        p.ColMas[7] = 0x7FFF;
        return p;
    }
    static PRayParm Marker() {
        PRayParm p = StartRayParm();
        p.KolvoRays = 4242;
        return p;
    }
};

TEST_F(RayFileTest, StartValuesRoundTripThroughA78ByteFile) {
    const std::string path = Path("start.RAY");
    ASSERT_TRUE(SaveRayFile(path, StartRayParm()));
    EXPECT_EQ(ReadBytes(path), AsString(StartValuesBytes()));
    PRayParm p = Marker();
    ASSERT_TRUE(LoadRayFile(path, p));
    ExpectSameParm(p, StartRayParm());
}

TEST_F(RayFileTest, EveryFieldRoundTripsExactly) {
    const std::string path = Path("sample.RAY");
    ASSERT_TRUE(SaveRayFile(path, Sample()));
    PRayParm p = Marker();
    ASSERT_TRUE(LoadRayFile(path, p));
    ExpectSameParm(p, Sample());
}

TEST_F(RayFileTest, LongerFileLoadsItsFirstRecord) {
    const std::string path = Path("long.RAY");
    Bytes b = ToBytes(EncodeRayParm(Sample()));
    b.resize(100, 0xFF);  // the rest is not even a record
    WriteBytesTo(path, AsString(b));
    PRayParm p = Marker();
    ASSERT_TRUE(LoadRayFile(path, p));
    ExpectSameParm(p, Sample());
}

TEST_F(RayFileTest, ReadOnlyFileLoads) {
    const std::string path = Path("ro.RAY");
    ASSERT_TRUE(SaveRayFile(path, Sample()));
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    if (geteuid() != 0) {
        PRayParm p = Marker();
        EXPECT_TRUE(LoadRayFile(path, p));
        ExpectSameParm(p, Sample());
        return;
    }
    // Root may write any file, so the load runs as an ordinary user to whom the file is
    // read-only: only an open for reading alone can succeed there.
    ASSERT_EQ(chmod(Dir().c_str(), 0755), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        PRayParm p = Marker();
        const bool loaded = LoadRayFile(path, p);
        _exit(loaded && p.KolvoRays == Sample().KolvoRays && p.AlRay == Sample().AlRay ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not loaded; 3: could not become an ordinary user";
}

// Files that do not hold a record: the parameters stay as they were.
struct BadFileCase {
    const char* name;
    std::string (*make)(const std::string& dir);  // returns the path to load
};

std::ostream& operator<<(std::ostream& os, const BadFileCase& c) { return os << c.name; }

class RayFileRefused : public RayFileTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(RayFileRefused, LeavesTheParametersAlone) {
    const std::string path = GetParam().make(Dir());
    PRayParm p = Marker();
    EXPECT_FALSE(LoadRayFile(path, p));
    ExpectSameParm(p, Marker());
}

INSTANTIATE_TEST_SUITE_P(
    RayFile, RayFileRefused,
    ::testing::Values(
        BadFileCase{"SeventySevenBytes",
                    [](const std::string& d) {
                        Bytes b = StartValuesBytes();
                        b.pop_back();
                        WriteBytesTo(d + "/short.RAY", AsString(b));
                        return d + "/short.RAY";
                    }},
        BadFileCase{"Empty",
                    [](const std::string& d) {
                        WriteBytesTo(d + "/empty.RAY", "");
                        return d + "/empty.RAY";
                    }},
        BadFileCase{"NonFiniteReal",
                    [](const std::string& d) {
                        Bytes b = StartValuesBytes();
                        b[60] = 0xFF;
                        b[61] = 0x7F;  // AlRay becomes an infinity
                        WriteBytesTo(d + "/inf.RAY", AsString(b));
                        return d + "/inf.RAY";
                    }},
        BadFileCase{"Missing", [](const std::string& d) { return d + "/missing.RAY"; }},
        BadFileCase{"Folder", [](const std::string& d) { return d; }},
        BadFileCase{"Pipe",
                    [](const std::string& d) {
                        mkfifo((d + "/pipe.RAY").c_str(), 0600);
                        return d + "/pipe.RAY";
                    }},
        BadFileCase{"Device", [](const std::string&) { return std::string("/dev/zero"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RayFileTest, FailedSavesKeepThePreviousFile) {
    const std::string target = Path("old.RAY");
    const std::string old = AsString(StartValuesBytes());
    WriteBytesTo(target, old);
    WriteBytesTo(Path("plain"), "x");

    EXPECT_FALSE(SaveRayFile(Path("plain/new.RAY"), Sample()));
    EXPECT_FALSE(SaveRayFile(Dir(), Sample()));
    PRayParm infinite = Sample();
    infinite.StepX = std::numeric_limits<HReal>::infinity();
    EXPECT_FALSE(SaveRayFile(target, infinite));
    {
        FileSizeLimit limit(10);
        EXPECT_FALSE(SaveRayFile(target, Sample()));
    }
    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(ReadBytes(Path("plain")), "x");
    EXPECT_EQ(EntryCount(Dir()), 2);
}

}  // namespace
