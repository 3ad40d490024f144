// ParseDouble reads a number exactly as std::from_chars does, and so does the strtod reading the
// browser build's standard library falls back to: the whole text or nothing, no blank or '+' in
// front, no hexadecimal.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/NumberText.h"

namespace {

TEST(NumberTextTest, ReadsTheWholeTextAsOneNumberOrRefusesIt) {
    struct Case {
        const char* text;
        std::optional<double> value;  // nullopt: refused
    };
    const Case cases[] = {
        {"0.5", 0.5},           {"-2", -2.0},
        {"1e3", 1000.0},        {".25", 0.25},
        {"17", 17.0},           {"", std::nullopt},
        {" 1", std::nullopt},   {"1 ", std::nullopt},
        {"+1", std::nullopt},   {"1x", std::nullopt},
        {"0x10", std::nullopt}, {"-", std::nullopt},
        {"--1", std::nullopt},  {"1e999", std::nullopt},
        {"abc", std::nullopt},
    };
    for (auto parse : {&engine::ParseDouble, &engine::ParseDoubleWithStrtod}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(parse == &engine::ParseDouble ? "from_chars" : "strtod") +
                         ": \"" + c.text + "\"");
            double v = -123.0;
            const bool ok = parse(c.text, v);
            EXPECT_EQ(ok, c.value.has_value());
            if (c.value) {
                EXPECT_DOUBLE_EQ(v, *c.value);
            }
        }
    }
}

TEST(NumberTextTest, InfinityAndNanReadAsFromCharsReadsThemForCallersToRefuse) {
    for (auto parse : {&engine::ParseDouble, &engine::ParseDoubleWithStrtod}) {
        double v = 0.0;
        ASSERT_TRUE(parse("inf", v));
        EXPECT_TRUE(std::isinf(v));
        ASSERT_TRUE(parse("nan", v));
        EXPECT_TRUE(std::isnan(v));
    }
}

}  // namespace
