// The history as CSV (RFC 4180: a header row, CRLF line ends, fields quoted where they must be)
// for `quorrel --export-history FILE`.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "history/GameRecord.h"

namespace quorrel {

struct HistoryCsv {
    static std::string Header();
    static std::string Row(const GameRecord& game);
    static std::string Document(const std::vector<GameRecord>& games);
    // One field, quoted when it holds a comma, a quote, a CR or an LF (quotes doubled).
    static std::string Field(const std::string& text);
    // "2026-12-24T15:41:41.123Z"
    static std::string UtcTime(std::int64_t ms);
    // The shortest decimal that reads back as the same number, with a full stop.
    static std::string Number(double value);
    static std::string Number(float value);
    // Tap times joined by ";".
    static std::string Times(const std::vector<float>& times);
};

} // namespace quorrel
