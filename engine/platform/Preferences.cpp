// The preferences file: a header line, one entry a line ("i" or "f", key, value, tab-separated,
// keys escaped), and a closing line with the count, so a cut-off file is recognised as such.
#include "engine/platform/Preferences.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PreferencesWriter.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Read compares the first line with this text exactly, so changing it makes Open set existing
// files aside as unreadable.
constexpr const char* Header = "quorrel-preferences 1";
constexpr const char* FileName = "preferences.txt";
// Open does not read a larger file; it sets it aside as it does an unreadable one.
constexpr std::size_t MaxFileBytes = 4 * 1024 * 1024; // far beyond what the game writes

struct Store {
    std::string folder;
    std::map<std::string, Preferences::Value> entries;
    bool dirty = false;
    std::string notSaving; // why this run writes no file, empty while it does
};
Store& S() { return Runtime::Current().Get<Store>(); }

// Tabs separate the fields and line feeds the entries, so neither may stand raw in a key. The
// backslash is doubled so that Unescape can tell a real one from an escape.
std::string Escape(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

// Reverses Escape. A backslash at the end or before an unknown letter gives nothing, and Read then
// reports the line as no entry.
std::optional<std::string> Unescape(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') { out += s[i]; continue; }
        if (++i >= s.size()) return std::nullopt;
        switch (s[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

// A key or value as a log line shows it: control bytes escaped, so the line stays one line.
std::string Shown(std::string_view text) {
    std::string out;
    // Unsigned, so bytes from 0x80 up do not turn negative and pass for control bytes. Byte 0x1b
    // is shown as \x1b: the high half gives 1, the low half 11, which is b.
    for (unsigned char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c < 0x20 || c == 0x7f) {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else out += static_cast<char>(c);
    }
    return out;
}

// Accepts the text only when all of it is one number in range: "12x" stops at the x and gives
// nothing, and so does an empty text. from_chars ignores the locale, so the decimal point stays a
// point on every system.
template <class T>
std::optional<T> Number(std::string_view s) {
    T v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

} // namespace

std::string Preferences::DefaultFolder() {
    // A relative XDG_DATA_HOME is no place at all (it would follow the working folder): it is
    // ignored, as the XDG rules say. Without a home either there is no folder that is the
    // player's own; a shared temporary folder would hand the records to every user of the machine.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "quorrel").string();
    const char* home = std::getenv("HOME");
    if (home && fs::path(home).is_absolute()) return (fs::path(home) / ".local" / "share" / "quorrel").string();
    return {};
}

std::string Preferences::FilePath() { return FilePathIn(S().folder); }

std::string Preferences::FilePathIn(const std::string& folder) { return (fs::path(folder) / FileName).string(); }

Preferences::Reading Preferences::Read(const std::string& content) {
    Reading r;
    std::size_t pos = 0;
    int number = 0;
    // The next line without its line feed; `whole` is false for a last line the file cut short.
    auto next = [&](std::string_view& line, bool& whole) {
        if (pos >= content.size()) return false;
        const auto nl = content.find('\n', pos);
        whole = nl != std::string::npos;
        const std::size_t end = whole ? nl : content.size();
        line = std::string_view(content).substr(pos, end - pos);
        pos = whole ? end + 1 : end;
        ++number;
        return true;
    };
    auto where = [&] { return "line " + std::to_string(number); };
    // A file that went through an editor may have gained a byte-order mark or CRLF line ends;
    // neither changes what it says (keys keep their own carriage returns escaped).
    if (content.starts_with("\xEF\xBB\xBF")) pos = 3;
    auto crlf = [](std::string_view& l) {
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    };
    std::string_view line;
    bool whole = false;
    if (!next(line, whole) || !whole || (crlf(line), line != Header)) return r; // not a preferences file
    r.shape = Reading::Shape::Cut;
    std::size_t count = 0;
    while (next(line, whole)) {
        if (!whole) {
            r.problems.push_back(where() + " was cut off");
            break;
        }
        crlf(line);
        if (r.shape == Reading::Shape::Whole) {
            r.problems.push_back(where() + " follows the closing line and was ignored");
            continue;
        }
        const auto t1 = line.find('\t');
        if (t1 == std::string_view::npos) {
            r.problems.push_back(where() + " is not an entry");
            continue;
        }
        const std::string_view kind = line.substr(0, t1);
        const std::string_view rest = line.substr(t1 + 1);
        if (kind == "end") {
            const auto n = Number<std::size_t>(rest);
            if (!n) {
                r.problems.push_back(where() + " is not a readable closing line");
                continue;
            }
            if (*n != count)
                r.problems.push_back("the closing line counts " + std::to_string(*n) + " entries, the file holds " +
                                     std::to_string(count));
            r.shape = Reading::Shape::Whole;
            continue;
        }
        ++count;
        const auto t2 = rest.find('\t');
        const auto key = t2 == std::string_view::npos ? std::nullopt : Unescape(rest.substr(0, t2));
        if (!key || (kind != "i" && kind != "f")) {
            r.problems.push_back(where() + " is not an entry");
            continue;
        }
        const std::string_view value = rest.substr(t2 + 1);
        const bool isInt = kind == "i";
        std::optional<Value> v;
        if (isInt) {
            if (auto i = Number<std::int32_t>(value)) v = *i;
        } else if (auto f = Number<float>(value)) {
            v = *f;
        }
        if (!v) {
            const std::string shown = Shown(value.substr(0, 40));
            r.problems.push_back("the entry \"" + Shown(*key) + "\" (" + shown + ") does not fit " +
                                 (isInt ? "an integer" : "a float") + "; its default applies");
            r.entries.erase(*key); // a later bad line hides an earlier good one, as a later good one would
            continue;
        }
        r.entries[*key] = *v;
    }
    return r;
}

// The strict reading: a single problem or a missing closing line refuses the whole content, where
// Open would keep the good entries.
std::optional<std::map<std::string, Preferences::Value>> Preferences::Parse(const std::string& content) {
    Reading r = Read(content);
    if (r.shape != Reading::Shape::Whole || !r.problems.empty()) return std::nullopt;
    return std::move(r.entries);
}

// Deletes temporary files named after a process that no longer runs, such as
// preferences.txt.tmp-123, and returns how many went. A folder that cannot be listed sets ec, and
// the loop does not run.
int Preferences::RemoveLeftoverTemporaries(const std::string& folder) {
    const std::string prefix = std::string(FileName) + ".tmp-";
    std::error_code ec;
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string digits = name.substr(prefix.size());
        // The number must also print back to the same digits: 007 reads as 7 but prints as 7, so
        // that file is left alone.
        const auto pid = Number<std::int32_t>(digits);
        // Only our own naming: a process id as a save writes it, nothing before or after it.
        if (!pid || *pid <= 0 || std::to_string(*pid) != digits) continue;
        if (*pid == ::getpid()) continue; // this process may be saving right now
        // Signal 0 is not delivered; kill only checks whether the process exists. EPERM means that
        // it does but belongs to someone else.
        if (::kill(*pid, 0) == 0 || errno == EPERM) continue; // still running (perhaps as another user)
        std::error_code sec;
        // symlink_status does not follow links, so a link or a folder with a matching name is left
        // in place.
        if (fs::symlink_status(it->path(), sec).type() != fs::file_type::regular) continue;
        // Collected first and removed after the loop, so the folder does not change while it is
        // being listed.
        stale.push_back(it->path());
    }
    int removed = 0;
    for (auto& path : stale) {
        std::error_code rec;
        // False without an error means the file was already gone, which is neither counted nor
        // logged.
        if (fs::remove(path, rec)) {
            ++removed;
            Log::Info("Removed " + path.string() + ", left by a save that was cut short (its process no longer runs)");
        } else if (rec) {
            Log::Error("Could not remove the leftover " + path.string() + " (" + rec.message() + ")");
        }
    }
    return removed;
}

// Writes the format that Read accepts. One integer entry gives the header, a line with i, key and
// value, and a closing line with count 1. The map is sorted by key, so equal entries give equal
// text.
std::string Preferences::Serialize(const std::map<std::string, Value>& entries) {
    std::string out = std::string(Header) + "\n";
    for (auto& [key, value] : entries) {
        // Longer than the longest 32-bit integer or shortest-form float, so to_chars cannot run
        // out of room.
        char buf[64];
        if (auto* i = std::get_if<std::int32_t>(&value)) {
            auto r = std::to_chars(buf, buf + sizeof buf, *i);
            out += "i\t" + Escape(key) + "\t" + std::string(buf, r.ptr) + "\n";
        } else {
            auto r = std::to_chars(buf, buf + sizeof buf, std::get<float>(value)); // shortest exact form
            out += "f\t" + Escape(key) + "\t" + std::string(buf, r.ptr) + "\n";
        }
    }
    out += "end\t" + std::to_string(entries.size()) + "\n";
    return out;
}

void Preferences::Open(const std::string& folder) {
    Flush(); // a save still being written belongs to the store as it was
    prefs::ForgetFailure();
    auto& s = S();
    s.folder = folder;
    s.entries.clear();
    s.dirty = false;
    s.notSaving.clear();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec))
        Log::Error("The data folder " + folder + " cannot be created" + (ec ? " (" + ec.message() + ")" : "") +
                   "; settings and records will not be kept");
    RemoveLeftoverTemporaries(folder);
    fs::path file = FilePath();
    const auto type = fs::status(file, ec).type();
    if (type == fs::file_type::not_found) return;
    // A file the player may not read (left by a run as another user), or something that is no
    // file at all, says nothing of what it holds: it is left alone, and this run writes nothing
    // over it.
    int fd = type == fs::file_type::regular ? ::open(file.c_str(), O_RDONLY | O_CLOEXEC) : -1;
    if (fd < 0) {
        const std::string why = type == fs::file_type::regular ? std::error_code(errno, std::generic_category()).message()
                                                               : "it is not a file";
        StopSaving("the preferences file " + file.string() + " cannot be read (" + why + ")");
        Log::Error("The preferences file " + file.string() + " cannot be read (" + why +
                   "); it is left as it is, the defaults apply and this run saves no settings or records");
        return;
    }
    std::string content;
    bool readable = true;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) readable = false;
        if (n <= 0) break;
        content.append(buf, static_cast<std::size_t>(n));
        if (content.size() > MaxFileBytes) break;
    }
    ::close(fd);
    if (!readable) {
        StopSaving("the preferences file " + file.string() + " cannot be read (an I/O error)");
        Log::Error("The preferences file " + file.string() +
                   " cannot be read (an I/O error); it is left as it is, the defaults apply and this run saves no"
                   " settings or records");
        return;
    }
    Reading reading = content.size() <= MaxFileBytes ? Read(content) : Reading{};
    if (reading.shape != Reading::Shape::Unreadable) {
        s.entries = std::move(reading.entries);
        for (auto& problem : reading.problems) Log::Error("The preferences file " + file.string() + ": " + problem);
        if (reading.shape == Reading::Shape::Cut)
            Log::Error("The preferences file " + file.string() + " was cut off; its " +
                       std::to_string(s.entries.size()) + " complete entries were kept");
        return;
    }
    auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
    fs::path aside = file.string() + ".unreadable-" + std::to_string(stamp);
    fs::rename(file, aside, ec);
    Log::Error("The preferences file " + file.string() + " could not be read; it was kept as " + aside.string() +
               (ec ? " (moving it failed: " + ec.message() + ")" : "") + " and the defaults apply");
}

bool Preferences::HasKey(const std::string& key) { return S().entries.count(key) != 0; }

// No conversion between types: a key stored as a float gives the fallback here, as does a missing
// key. GetFloat treats integers the same way.
std::int32_t Preferences::GetInt(const std::string& key, std::int32_t fallback) {
    auto it = S().entries.find(key);
    if (it == S().entries.end()) return fallback;
    if (auto* i = std::get_if<std::int32_t>(&it->second)) return *i;
    return fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) {
    auto it = S().entries.find(key);
    if (it == S().entries.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

// Replaces whatever the key held, even a float, and marks the store dirty even when the value is
// unchanged. Nothing goes to the writer until Save.
void Preferences::SetInt(const std::string& key, std::int32_t value) {
    S().entries[key] = value;
    S().dirty = true;
}

void Preferences::SetFloat(const std::string& key, float value) {
    S().entries[key] = value;
    S().dirty = true;
}

void Preferences::DeleteKey(const std::string& key) {
    // Deleting a key that is not there leaves the store as it was, so it causes no write.
    if (S().entries.erase(key)) S().dirty = true;
}

void Preferences::DeleteAll() {
    S().entries.clear();
    S().dirty = true;
}

// A failed write counts as dirty although Save has cleared the flag, so the next SaveIfDirty tries
// again.
bool Preferences::Dirty() { return S().dirty || prefs::LastFailed(); }

void Preferences::StopSaving(const std::string& why) { S().notSaving = why; }

const std::string& Preferences::NotSaving() { return S().notSaving; }

bool Preferences::SaveFailed() { return prefs::LastFailed() || (!S().notSaving.empty() && S().dirty); }

const std::map<std::string, Preferences::Value>& Preferences::Entries() { return S().entries; }

// The set is handed to the writer (a copy: play goes on changing the entries); the frame pays for
// the copy only.
bool Preferences::Save() {
    auto& s = S();
    // Not saving: the changes stay in memory (and Dirty), so the end of the run can say so.
    if (!s.notSaving.empty()) return false;
    if (s.folder.empty()) s.folder = DefaultFolder();
    if (s.folder.empty()) {
        Log::Error("The preferences have no folder to be saved in (neither XDG_DATA_HOME nor HOME is set)");
        return false;
    }
    prefs::Queue(s.folder, s.entries);
    s.dirty = false;
    return !prefs::LastFailed();
}

bool Preferences::Flush() {
    const bool written = prefs::Flush();
    return written && (S().notSaving.empty() || !S().dirty);
}

double Preferences::LastWriteMs() { return prefs::LastWriteMs(); }

// With nothing to save this reports success without queueing a write.
bool Preferences::SaveIfDirty() { return Dirty() ? Save() : true; }

} // namespace engine
