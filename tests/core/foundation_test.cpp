// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "foundation/fatal_error.h"
#include "foundation/geometry.h"
#include "foundation/glass_table.h"
#include "foundation/real_bits.h"
#include "foundation/records.h"
#include "scene/scene_object.h"

namespace {

TEST(StartValues, PassLimitAndPens) {
    EXPECT_EQ(MaxKolvo, 200);
    EXPECT_EQ(KolvoProh, 0);
    EXPECT_EQ(style_Ray, 0);
    EXPECT_EQ(res_Ok, 0);
    EXPECT_EQ(res_End, 1);
    EXPECT_EQ(res_No, 2);
    EXPECT_EQ(det_Plate, 1);
    EXPECT_EQ(det_Lens, 2);
    EXPECT_EQ(det_SferMir, 102);
}

struct AngleCase {
    HReal x2, y2, expected;
};

void PrintTo(const AngleCase& c, std::ostream* os) {
    *os << "(" << static_cast<double>(c.x2) << ", " << static_cast<double>(c.y2) << ")";
}

class GetAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(GetAngleTest, DirectionFromOrigin) {
    const AngleCase c = GetParam();
    EXPECT_NEAR(static_cast<double>(GetAngle(0, 0, c.x2, c.y2)), static_cast<double>(c.expected),
                1e-15);
}

INSTANTIATE_TEST_SUITE_P(Axes, GetAngleTest,
                         ::testing::Values(AngleCase{1, 0, 0}, AngleCase{0, 1, 90},
                                           AngleCase{-1, 0, 180}, AngleCase{0, -1, -90},
                                           AngleCase{1, 1, 45}, AngleCase{-1, 1, 135},
                                           AngleCase{-1, -1, 225}, AngleCase{1, -1, -45},
                                           AngleCase{0, 0, 180}, AngleCase{1, 1e-16L, 0},
                                           AngleCase{1e-16L, 1, 90}));

TEST(GetAngle, AxisCasesAreExact) {
    EXPECT_EQ(GetAngle(0, 0, 1, 1e-16L), 0);
    EXPECT_EQ(GetAngle(0, 0, 1e-16L, 1), 90);
    EXPECT_EQ(GetAngle(3, 3, 3, 3), 180);
}

TEST(EqAndCompare, ToleranceBoundaries) {
    EXPECT_TRUE(Eq(0, 1e-15L));
    EXPECT_FALSE(Eq(0, 2e-15L));
    EXPECT_TRUE(Compare(5, 10, 0));
    EXPECT_TRUE(Compare(5, 0, 10));
    EXPECT_FALSE(Compare(10.001L, 0, 10));
    EXPECT_TRUE(Compare(10 + 1e-16L, 0, 10));
    EXPECT_TRUE(Compare(5, 5, 5));
    EXPECT_FALSE(Compare(-80, 250, 260));
}

TEST(Trigonometry, DegreesAndRoundingOfPi) {
    EXPECT_EQ(H_Sin(90), 1);
    EXPECT_EQ(H_Cos(0), 1);
    EXPECT_NE(H_Cos(90), 0);
    EXPECT_LT(std::fabs(H_Cos(90)), 1e-18L);
    EXPECT_NE(H_Sin(180), 0);
    EXPECT_LT(std::fabs(H_Sin(180)), 1e-18L);
    EXPECT_EQ(GetLen(0, 0, 3, 4), 5);
}

// Two reals with the same value bytes, their padding apart.
HReal WithPadding(HReal v, unsigned char fill) {
    HReal r;
    std::memset(&r, fill, sizeof r);
    std::memcpy(&r, &v, kRealBytes);
    return r;
}

TEST(RealBits, SameOnlyForTheSameTenBytes) {
    const HReal nan = std::numeric_limits<HReal>::quiet_NaN();
    const struct {
        const char* name;
        HReal a, b;
        bool same;
    } cases[] = {
        {"equal values", 1.5L, 1.5L, true},
        {"padding apart", WithPadding(1.5L, 0x00), WithPadding(1.5L, 0xff), true},
        {"a NaN and itself", nan, nan, true},
        {"zeros of both signs", 0.0L, -0.0L, false},
        {"one step apart", 1.0L, std::nextafter(1.0L, 2.0L), false},
        {"a NaN and its negation", nan, -nan, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SameBits(c.a, c.b), c.same);
        HReal moved = WithPadding(7, 0x55);
        MoveBits(moved, c.a);
        EXPECT_TRUE(SameBits(moved, c.a));
        unsigned char stored[kRealBytes];
        StoreBits(stored, c.b);
        EXPECT_TRUE(SameBits(LoadBits(stored), c.b));
        EXPECT_EQ(SameBits(LoadBits(stored), c.a), c.same);
    }
}

TEST(GlassTable, IndexByGlassAndColour) {
    for (std::int16_t k = 1; k <= 7; ++k) EXPECT_EQ(GetIndOfRef(1, k), 1);
    EXPECT_EQ(GetIndOfRef(2, 1), 1.5L);
    EXPECT_EQ(GetIndOfRef(2, 7), 1.56L);
    EXPECT_EQ(GetIndOfRef(7, 1), 1.5183L);
    EXPECT_EQ(GetIndOfRef(8, 1), 1.6522L);
    EXPECT_EQ(GetIndOfRef(8, 2), 1.55L);
    for (int g = 2; g <= 7; ++g)
        for (std::int16_t k = 1; k < 7; ++k)
            EXPECT_LT(GetIndOfRef(static_cast<std::int16_t>(g), k),
                      GetIndOfRef(static_cast<std::int16_t>(g), static_cast<std::int16_t>(k + 1)))
                << "glass " << g << " colour " << k;
    EXPECT_EQ(ColIndOfRef[7].Name, " Стекло 7 - К8 ");
    EXPECT_EQ(ColIndOfRef[4].Number, 4);
}

// Catalogue indices to the digits their sources publish: SCHOTT's data sheets for N-BK7 and F2
// at the C, d, e and F lines, and the indices at the sodium yellow quoted for the others.
TEST(GlassTable, RealGlassesMatchPublishedIndices) {
    struct Published {
        std::int16_t glass, color;
        HReal index;
        int digits;
    };
    const Published table[] = {
        {10, 1, 1.51432L, 5}, {10, 3, 1.51680L, 5}, {10, 4, 1.51872L, 5}, {10, 5, 1.52238L, 5},
        {11, 1, 1.61503L, 5}, {11, 3, 1.62004L, 5}, {11, 4, 1.62408L, 5}, {11, 5, 1.63208L, 5},
        {9, 3, 1.333L, 3},    {12, 3, 1.4585L, 4},  {13, 3, 1.491L, 3},   {14, 3, 2.4175L, 4},
    };
    for (const Published& p : table)
        EXPECT_NEAR(GetIndOfRef(p.glass, p.color), p.index, 0.5L * std::pow(10.0L, -p.digits))
            << "glass " << p.glass << " colour " << p.color;
    for (int g = FixedGlassCount + 1; g <= GlassCount; ++g) {
        EXPECT_EQ(ColIndOfRef[static_cast<std::size_t>(g)].Number, g);
        for (std::int16_t k = 1; k < 7; ++k)
            EXPECT_LT(GetIndOfRef(static_cast<std::int16_t>(g), k),
                      GetIndOfRef(static_cast<std::int16_t>(g), static_cast<std::int16_t>(k + 1)))
                << "glass " << g << " colour " << k;
    }
}

TEST(ColourTable, PackedRedInLowByte) {
    EXPECT_EQ(GetHColor(1), 255);
    EXPECT_EQ(GetHColor(2), 3289800);
    EXPECT_EQ(GetHColor(7), 16711880);
    EXPECT_EQ(GetHColor(8), 16777215);
    EXPECT_EQ(GetHColor(9), 0);
    EXPECT_EQ(GetHColor(20), 16711880);
}

TEST(FatalErrorMessage, CodesAndGeneralForm) {
    EXPECT_EQ(FatalErrorMessage(2), " Неизвестная ошибка. номером2");
    EXPECT_EQ(FatalErrorMessage(-7), " Неизвестная ошибка. номером-7");
    EXPECT_EQ(FatalErrorMessage(0), " Неизвестная ошибка. номером0");
    EXPECT_EQ(FatalErrorMessage(13),
              "Номер стекла указаный в подпрограмме GetIndOfRef выходит за граници диапазона");
    EXPECT_EQ(FatalErrorMessage(12),
              "Номер цвета указаный в подпрограмме GetHColor выходит за граници диапазона");
    EXPECT_EQ(FatalErrorMessage(10), "You want эrelease DC but The buf of DC is Empty");
    EXPECT_EQ(FatalErrorMessage(5),
              " Refraction: Ray do not intersect with line , but you call refraction ");
}

using FatalErrorDeathTest = ::testing::Test;

TEST_F(FatalErrorDeathTest, OutOfRangeTablesEndTheProgramWithCodeZero) {
    EXPECT_EXIT(GetIndOfRef(15, 1), ::testing::ExitedWithCode(0), "Номер стекла");
    EXPECT_EXIT(GetIndOfRef(0, 1), ::testing::ExitedWithCode(0), "Номер стекла");
    EXPECT_EXIT(GetHColor(0), ::testing::ExitedWithCode(0), "Номер цвета");
    EXPECT_EXIT(GetHColor(21), ::testing::ExitedWithCode(0), "Номер цвета");
    EXPECT_EXIT(H_Error(-7), ::testing::ExitedWithCode(0), "номером-7");
}

void ShowNothing(const std::string&) {}

TEST_F(FatalErrorDeathTest, InstalledHandlerAndExitCode) {
    EXPECT_EXIT(
        {
            SetFatalErrorHandler(ShowNothing, 3);
            H_Error(13);
        },
        ::testing::ExitedWithCode(3), "");
}

TEST(VectorOperations, MakeVecLengNorma) {
    PVec v;
    Lumo::MakeVec(1, 2, 4, 6, 3, v);
    EXPECT_EQ(v.X, 1);
    EXPECT_EQ(v.Y, 2);
    EXPECT_EQ(v.V, 3);
    EXPECT_EQ(v.U, 4);
    EXPECT_EQ(v.Color, 3);
    EXPECT_EQ(Lumo::Leng(v), 5);
    Lumo::Norma(v, 10);
    EXPECT_EQ(v.V, 6);
    EXPECT_EQ(v.U, 8);
    EXPECT_EQ(v.X, 1);
    EXPECT_EQ(v.Color, 3);
    Lumo::Norma(v, -5);
    EXPECT_EQ(v.V, -3);
    EXPECT_EQ(v.U, -4);
    PVec zero;
    Lumo::Norma(zero, 10);  // no direction: stays zero, never NaN
    EXPECT_EQ(zero.V, 0);
    EXPECT_EQ(zero.U, 0);
}

}  // namespace
