// SPDX-License-Identifier: GPL-3.0-or-later
// Inputs the fuzzers found, and a few hostile ones made by hand, held to the same checks.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "file_fixture.h"
#include "fuzz_checks.h"

namespace {

struct FuzzCase {
    const char* name;
    std::string bytes;
};

std::ostream& operator<<(std::ostream& os, const FuzzCase& c) { return os << c.name; }

const std::string kSig = "VIRO CORP. 1996 TELPRAX \r\n";

class SceneFileFuzzCase : public FileTest, public ::testing::WithParamInterface<FuzzCase> {};

TEST_P(SceneFileFuzzCase, IsHandledSoundly) {
    const std::string& b = GetParam().bytes;
    EXPECT_EQ(
        fuzz_checks::CheckSceneFile(reinterpret_cast<const std::uint8_t*>(b.data()), b.size()), "");
}

// The fuzzer reads its inputs from memory: a file holding the same bytes reads alike.
TEST_P(SceneFileFuzzCase, ReadsFromAFileAsFromMemory) {
    const std::string& b = GetParam().bytes;
    WriteBytesTo(Path("in.lum"), b);
    const SceneLoad file = OpenScene(Path("in.lum"), nullptr);
    ASSERT_TRUE(file.root);
    const auto memory = SceneFromBytes(QByteArray::fromStdString(b), nullptr);
    EXPECT_EQ(file.report.Outcome, memory->LoadReport.Outcome);
    EXPECT_EQ(file.report.Line, memory->LoadReport.Line);
    ASSERT_EQ(file.root->GetCount(), memory->GetCount());
    for (int i = 0; i < memory->GetCount(); ++i)
        EXPECT_EQ(RecordImage(*file.root->Component(i)), RecordImage(*memory->Component(i))) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Fuzz, SceneFileFuzzCase,
    ::testing::Values(
        FuzzCase{"HugeLens", kSig + "ELEMENT\r\n2\r\nn\r\n2\r\n1e4932\r\n-1e4932\r\n1e4932\r\n"
                                    "1e4932\r\n-1e4932\r\n1e4932\r\n1e4932\r\n1\r\n1\r\n"},
        FuzzCase{"TinyMirror", kSig + "ELEMENT\r\n102\r\nm\r\n1\r\n300\r\n300\r\n0\r\n"
                                      "1e-4950\r\n1e-4950\r\n"},
        FuzzCase{"ZeroLens", kSig + "ELEMENT\r\n2\r\nn\r\n2\r\n300\r\n300\r\n0\r\n0\r\n0\r\n0\r\n"
                                    "0\r\n1\r\n1\r\n"},
        FuzzCase{"PointPlate", kSig + "ELEMENT\r\n1\r\np\r\n2\r\n300\r\n300\r\n0\r\n1\r\n2\r\n3\r\n"
                                      "1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"},
        FuzzCase{"FarAwayTurnedPlate",
                 kSig + "ELEMENT\r\n1\r\np\r\n2\r\n-1e4900\r\n1e4900\r\n1e4000\r\n1\r\n1\r\n1\r\n"
                        "1\r\n0\r\n0\r\n1e4932\r\n0\r\n1e4932\r\n1e4932\r\n0\r\n1e4932\r\n"},
        FuzzCase{"SurfaceTypesOutOfRange",
                 kSig + "ELEMENT\r\n2\r\nn\r\n2\r\n300\r\n300\r\n0\r\n200\r\n-150\r\n70\r\n200\r\n"
                        "-32768\r\n32767\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

class RayFileFuzzCase : public FileTest, public ::testing::WithParamInterface<FuzzCase> {};

TEST_P(RayFileFuzzCase, IsHandledSoundly) {
    const std::string& b = GetParam().bytes;
    EXPECT_EQ(fuzz_checks::CheckRayRecord(reinterpret_cast<const std::uint8_t*>(b.data()), b.size(),
                                          Dir()),
              "");
}

// Bytes from hexadecimal digits; blanks only group them.
std::string Hex(const std::string& hex) {
    std::string digits;
    for (const char c : hex)
        if (c != ' ') digits.push_back(c);
    std::string out;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Fuzz, RayFileFuzzCase,
    ::testing::Values(
        // A step of angle near the top of the range: the angles of the outer rays are finite
        // but their sine and cosine are not; those rays are left untraced.
        FuzzCase{"HugeAngleStep",
                 Hex("0a00 00000000006000000000 00000000000000000000 00000001000000c0fcff "
                     "ffff0000004e00000000 00000001000000c00040 00000000000000c80524 0000 "
                     "0000000000960740000000000000")},
        // Steps that push the outer start points beyond the largest real.
        FuzzCase{"StartPointsOverflow",
                 Hex("4000 ffffffffffffffff fe7f ffffffffffffffff fe7f 00000000000000000000"
                     "ffffffffffffffff fe7f ffffffffffffffff fe7f 00000000000000000000"
                     "0000 0100010001000100010001000100")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
