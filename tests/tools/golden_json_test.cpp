// SPDX-License-Identifier: GPL-3.0-or-later
// lumo-trace's JSON of each example scene with its bundle against the committed record, value
// for value: every real must read back to the same extended real, every other character must
// be the same. A change in the order of the optical arithmetic shows here.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fixture_files.h"
#include "tool_support.h"

namespace {

const std::string kExamples = LUMO_EXAMPLES_DIR;
const std::string kFixtures = LUMO_FIXTURES_DIR "/traces/";

struct Token {
    bool number = false;
    std::string text;  // the text of anything but a number
    long double value = 0;
};

std::vector<Token> Tokens(const std::string& json) {
    std::vector<Token> out;
    std::size_t k = 0;
    while (k < json.size()) {
        const char c = json[k];
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') {
            std::size_t end = k + 1;
            while (end < json.size() && std::strchr("0123456789.eE+-", json[end])) ++end;
            const std::string number = json.substr(k, end - k);
            out.push_back({true, {}, std::strtold(number.c_str(), nullptr)});
            k = end;
        } else {
            out.push_back({false, std::string(1, c), 0});
            ++k;
        }
    }
    return out;
}

class ExampleJsonTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ExampleJsonTest, TraceReadsAsRecorded) {
    const std::string scene = kExamples + "/" + GetParam() + ".lum";
    const std::string rays = kExamples + "/" + GetParam() + ".RAY";
    const ToolRun r = RunTool(
        {QString::fromStdString(scene), "--rays", QString::fromStdString(rays), "--json", "-"});
    ASSERT_EQ(r.code, 0) << r.Err();
    const std::string made = r.out.toStdString();
    const std::string path = kFixtures + GetParam() + ".json";
    if (RewritingFixtures()) {
        ASSERT_TRUE(WriteFixture(path, made)) << path;
        return;
    }
    const auto kept = ReadFixture(path);
    ASSERT_TRUE(kept) << path << " is missing: run with LUMO_WRITE_FIXTURES=1";
    const std::vector<Token> want = Tokens(*kept), got = Tokens(made);
    ASSERT_EQ(want.size(), got.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(want[i].number, got[i].number) << "token " << i;
        if (want[i].number)
            ASSERT_EQ(want[i].value, got[i].value) << "token " << i;
        else
            ASSERT_EQ(want[i].text, got[i].text) << "token " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleJsonTest,
                         ::testing::Values("lens_focus", "mirror_focus", "plate_shift",
                                           "prism_dispersion", "right_angle_prism", "telescope"));

}  // namespace
