#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/storage/AssetReader.h"

namespace {

using engine::AssetReader;

TEST(AssetReaderTest, AFloatBeyondAFloatsRangeIsAnErrorNotInfinity) {
    const auto document = nlohmann::json::parse(R"({"volume": 1e39, "speed": -3.5e38, "ok": 2.5})");
    AssetReader reader("Settings.json");
    EXPECT_EQ(reader.Float(document, "", "ok"), 2.5f);
    EXPECT_FALSE(reader.Float(document, "", "volume").has_value());
    EXPECT_EQ(reader.Message(), "Settings.json: volume: number 1e+39 out of range");
    AssetReader other("Settings.json");
    EXPECT_FALSE(other.Float(document, "", "speed").has_value());
    EXPECT_TRUE(other.Failed());
}

TEST(AssetReaderTest, ParseTextNamesTheFieldOfANumberNoSixtyFourBitValueHolds) {
    std::string problem, path;
    EXPECT_TRUE(AssetReader::ParseText(R"({"a": [1, {"b": 2}]})", problem, path).has_value());
    struct Case {
        const char* text;
        const char* path;  // "" for a syntax error, reported by its place in the text
        const char* problem;
    };
    const Case cases[] = {
        {R"({"a": [1, {"b": 2}, {"c": [0, 1e999]}]})", "a[2].c[1]", "number 1e999 is beyond"},
        {R"([[1], 2, -1e400])", "[2]", "number -1e400 is beyond"},
        {R"({"a": [1, }})", "", "parse error at line 1"},
    };
    for (const Case& c : cases) {
        problem.clear();
        path = "unset";
        EXPECT_FALSE(AssetReader::ParseText(c.text, problem, path).has_value()) << c.text;
        EXPECT_EQ(path, c.path) << c.text;
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.text << ": " << problem;
    }
}

}  // namespace
