// The stores section of the dump: described values become JSON of the same shape (fields in
// their order, decimals with their point or in their shortest form, nothing as null), names
// and texts are escaped, and a field a store adds appears without touching the dump's code.
#include <gtest/gtest.h>

#include <limits>

#include "app/StoresDump.h"
#include "play/PlayFixture.h"

namespace quorrel {

namespace {

using engine::DumpValue;

TEST(StoresDumpJson, EveryKindOfValueKeepsItsShapeAndOrder) {
    DumpValue v = DumpValue::Record();
    v.Add("z", true)
        .Add("a", std::int32_t{-3})
        .Add("decimal", 1.0f)
        .Add("shortWhole", DumpValue::Shortest{1.0f})
        .Add("shortFraction", DumpValue::Shortest{0.1f})
        .Add("shortLarge", DumpValue::Shortest{1e10f})
        .Add("notFinite", std::numeric_limits<float>::infinity())
        .Add("none", DumpValue())
        .Add("list", DumpValue::ListOf(std::vector<std::int32_t>{3, 1}))
        .Add("nested", DumpValue::Record().Add("inner", "text"));
    EXPECT_EQ(quorrel::StoresDump::Json(v).dump(),
              R"({"z":true,"a":-3,"decimal":1.0,"shortWhole":1,"shortFraction":0.1,"shortLarge":10000000000.0,)"
              R"("notFinite":null,"none":null,"list":[3,1],"nested":{"inner":"text"}})");
    EXPECT_EQ(quorrel::StoresDump::Json(DumpValue::Record()).dump(), "{}");
    EXPECT_EQ(quorrel::StoresDump::Json(DumpValue::ListOf(std::vector<float>{})).dump(), "[]");
}

class StoresDumpPlay : public PlayFixture {};

// The play controller's panel names went into the dump unescaped: a quote in a name broke the
// whole dump.
TEST_F(StoresDumpPlay, PanelNamesWithQuotesAndBackslashesReadBackAsThemselves) {
    OpenAndPlay(GameType::Normal);
    engine::SceneObject* panel = engine::World::Get().FindAllWithTag("Hide145").front();
    const std::string name = "Say \"hi\" \\ back";
    panel->Name = name;
    const std::string text = quorrel::StoresDump::Build().dump();
    const auto back = nlohmann::ordered_json::parse(text);
    const auto& names = back["GameManager"]["panels145"];
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << text;
    EXPECT_EQ(back["Modes"]["Staus"], "Playing");
    EXPECT_EQ(back["MyUtility"].size(), 20u) << "every member of the shared store";
}

} // namespace

} // namespace quorrel
