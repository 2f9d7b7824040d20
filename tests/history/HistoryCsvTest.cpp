// The export's CSV: fields quoted where RFC 4180 needs it, times in UTC, numbers with a full stop
// whatever the locale, one CRLF line per game under the header.
#include <clocale>

#include "history/HistoryCsv.h"
#include "history/HistoryFixture.h"

namespace quorrel {

namespace {

TEST(HistoryCsv, FieldsAreQuotedOnlyWhereTheyMustBe) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"0.1.0", "0.1.0"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(HistoryCsv::Field(in), out) << in;
}

TEST(HistoryCsv, ARowHoldsEveryFieldInUtcWithAFullStopWhateverTheLocale) {
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // where it exists: a decimal comma must not leak in
    GameRecord g = HistoryFixture::Game(GameType::Roman, 12.5, true, 1773480600123);
    g.Id = 7;
    g.AppVersion = "1,2";
    const std::string row = HistoryCsv::Row(g);
    g.Challenge = true;
    const std::string challenge = HistoryCsv::Row(g);
    g.Challenge = false;
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(row, "7,Roman,2026-03-14T09:29:40.123Z,2026-03-14T09:30:00.123Z,1,12.5,50,12.5,1,2,1,0.5;0.25;1.125,\"1,2\",0\r\n");
    EXPECT_EQ(challenge, row.substr(0, row.size() - 3) + "1\r\n");
    const std::string doc = HistoryCsv::Document({g, g});
    EXPECT_EQ(doc.rfind(HistoryCsv::Header(), 0), 0u);
    EXPECT_EQ(doc.size(), HistoryCsv::Header().size() + 2 * row.size());
}

} // namespace

} // namespace quorrel
