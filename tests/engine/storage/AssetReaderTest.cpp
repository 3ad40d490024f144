/*
 * Checks that the asset reader reports a JSON number too large for a float instead of returning
 * infinity.
 */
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
    // A new reader carries no earlier error, so Failed can only stem from "speed", just past the
    // float limit of about 3.4e38.
    AssetReader other("Settings.json");
    EXPECT_FALSE(other.Float(document, "", "speed").has_value());
    EXPECT_TRUE(other.Failed());
}

}  // namespace
