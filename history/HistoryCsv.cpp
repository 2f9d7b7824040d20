// Machine-readable on purpose: times in UTC, numbers with a full stop whatever the locale.
#include "history/HistoryCsv.h"

#include <charconv>
#include <cmath>
#include <ctime>

namespace quorrel {

// Turns game records into CSV text. Document puts the header before one Row per game, and Row
// converts each value to text and passes it through Field for quoting. Nothing ties these names to
// the array in Row, so a column added or moved here must change there too.
std::string HistoryCsv::Header() {
    return "id,game,started_at,ended_at,ended_properly,score,tile_reached,play_seconds,wrong_taps,lens_uses,"
           "focus_used,tap_times,app_version,challenge\r\n";
}

std::string HistoryCsv::Field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        // Doubles an inner quote: a"b comes out as "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string HistoryCsv::UtcTime(std::int64_t ms) {
    std::int64_t seconds = ms / 1000, millis = ms % 1000;
    // Division truncates towards zero, so a time before 1970 leaves a negative remainder: -1 ms
    // gives 0 s and -1 ms, corrected to -1 s and 999 ms.
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    const auto t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    if (!gmtime_r(&t, &utc)) return "";
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &utc);
    char out[80];
    std::snprintf(out, sizeof out, "%s.%03dZ", buffer, static_cast<int>(millis));
    return out;
}

std::string HistoryCsv::Number(double value) {
    // to_chars would write inf or nan here; the field stays empty instead.
    if (!std::isfinite(value)) return "";
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

// Kept apart from the double overload because widening shows the rounding: 0.1f would print as
// 0.10000000149011612.
std::string HistoryCsv::Number(float value) {
    if (!std::isfinite(value)) return "";
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

std::string HistoryCsv::Times(const std::vector<float>& times) {
    std::string out;
    // Semicolons keep the list in one unquoted field; no taps give an empty one.
    for (std::size_t i = 0; i < times.size(); ++i) out += (i ? ";" : "") + Number(times[i]);
    return out;
}

std::string HistoryCsv::Row(const GameRecord& g) {
    const std::string fields[] = {
        std::to_string(g.Id),
        GameTypeName(g.Game),
        UtcTime(g.StartedAtMs),
        UtcTime(g.EndedAtMs),
        g.EndedProperly ? "1" : "0",
        Number(g.Score),
        std::to_string(g.TileReached),
        Number(g.PlaySeconds),
        std::to_string(g.WrongTaps),
        std::to_string(g.LensUses),
        g.FocusUsed ? "1" : "0",
        Times(g.TapTimes),
        g.AppVersion,
        g.Challenge ? "1" : "0",
    };
    std::string out;
    for (std::size_t i = 0; i < std::size(fields); ++i) out += (i ? "," : "") + Field(fields[i]);
    return out + "\r\n";
}

std::string HistoryCsv::Document(const std::vector<GameRecord>& games) {
    std::string out = Header();
    for (const GameRecord& g : games) out += Row(g);
    return out;
}

} // namespace quorrel
