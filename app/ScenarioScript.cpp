// Reading a scenario script: splitting lines into words, then checking each line's command.
#include "app/ScenarioScript.h"

#include "app/ScenarioCommands.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quorrel {

// Reads a script into checked lines: Split cuts a line into words, Parse looks up the command and
// runs its Check, and OneLine makes each message printable. Nothing is executed here, and one bad
// line rejects the whole script. ParseNumber is the shared number reader, used by the commands'
// checks and by expectations as well.
bool ScenarioScript::Split(std::string_view text, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::string word;
    bool inWord = false;   // a word has begun (an empty "" is a word too)
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < text.size()) {
                char n = text[i + 1];
                // Escapes work only inside quotes; outside them a backslash is an ordinary
                // character.
                if (n == 'n') word += '\n', ++i;
                else if (n == '"' || n == '\\') word += n, ++i;
                else word += c; // any other backslash stays as typed
            } else {
                word += c;
            }
            continue;
        }
        // Reached only outside quotes, so a # there cuts off even the middle of a word: a#b gives
        // "a".
        if (c == '#') break;
        if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        // A quote does not end the word, so ab"c d" is the single word "abc d".
        if (c == '"') quoted = true;
        else word += c;
    }
    if (quoted) {
        error = "a quoted string is not closed";
        return false;
    }
    if (inWord) words.push_back(std::move(word));
    return true;
}

bool ScenarioScript::ParseNumber(std::string_view word, double& out) {
    if (word.empty()) return false;
    if (word.front() == '+') word.remove_prefix(1);
    // As on the command line: digits with at most one decimal point, nothing else (no 1e3, no
    // hexadecimal, no inf or nan).
    const std::string_view digits = word.starts_with('-') ? word.substr(1) : word;
    if (digits.empty() || digits.find_first_not_of("0123456789.") != std::string_view::npos ||
        digits.find_first_of("0123456789") == std::string_view::npos ||
        std::count(digits.begin(), digits.end(), '.') > 1)
        return false;
    double v = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc{} || end != word.data() + word.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Messages quote the script's own words, which may hold line feeds or control bytes; the message
// must stay one readable line.
std::string ScenarioScript::OneLine(const std::string& text) { return engine::Log::Printable(text); }

bool ScenarioScript::Parse(std::istream& in, const std::string& name, ScenarioScript& out, std::string& error) {
    // Has to come before the first lookup, or every command would be unknown.
    ScenarioCommands::EnsureInstalled();
    out.Lines.clear();
    std::string text;
    int number = 0;
    auto fail = [&](const std::string& what) {
        error = OneLine(name + ":" + std::to_string(number) + ": " + what);
        // Drops the lines already read, so a caller never holds half a script.
        out.Lines.clear();
        return false;
    };
    while (std::getline(in, text)) {
        // Counted before blank lines are skipped, so messages give the line number of the file.
        ++number;
        // Removes a UTF-8 byte order mark, which would otherwise become part of the first
        // command's name.
        if (number == 1 && text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
        std::vector<std::string> words;
        std::string why;
        if (!Split(text, words, why)) return fail(why);
        if (words.empty()) continue;
        ScenarioLine line{number, words.front(), {words.begin() + 1, words.end()}};
        const ScenarioCommand* command = ScenarioCommands::Find(line.Command);
        if (!command) return fail("unknown command \"" + line.Command + "\"");
        if (command->Check)
            if (std::string problem = command->Check(line); !problem.empty()) return fail(line.Command + ": " + problem);
        out.Lines.push_back(std::move(line));
    }
    // getline stops in the same way at the end and on a read error; only bad() tells a script cut
    // short from a complete one.
    if (in.bad()) return fail("the script could not be read");
    return true;
}

} // namespace quorrel
