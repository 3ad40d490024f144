/*
 * Holds JsonReader::Parse to its contract: a value for sound text, and for refused text no value
 * but a filled-in problem and path.
 */
#include <gtest/gtest.h>

#include "json/JsonReader.h"

namespace {

TEST(JsonReaderTest, ParseNamesTheFieldOfANumberNoSixtyFourBitValueHolds) {
    std::string problem, path;
    EXPECT_TRUE(JsonReader::Parse(R"({"a": [1, {"b": 2}]})", problem, path).has_value());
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
        // A stale path shows that Parse resets it: the syntax error case expects "", which a
        // leftover "unset" would fail.
        path = "unset";
        EXPECT_FALSE(JsonReader::Parse(c.text, problem, path).has_value()) << c.text;
        EXPECT_EQ(path, c.path) << c.text;
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.text << ": " << problem;
    }
}

}  // namespace
