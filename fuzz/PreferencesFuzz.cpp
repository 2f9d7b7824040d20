// Fuzzes the preferences file reader: any bytes either parse into entries that write back to the
// same entries, or are refused; what the lenient start-up reader keeps writes back whole; nothing
// crashes.
#include "engine/platform/Preferences.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string content(reinterpret_cast<const char*>(data), size);
    // What the start-up reader keeps of any file writes back as a whole file of as many entries.
    auto reading = engine::Preferences::Read(content);
    if (reading.shape == engine::Preferences::Reading::Shape::Unreadable && !reading.entries.empty()) std::abort();
    auto kept = engine::Preferences::Parse(engine::Preferences::Serialize(reading.entries));
    if (!kept || kept->size() != reading.entries.size()) std::abort();
    auto parsed = engine::Preferences::Parse(content);
    if (!parsed) return 0;
    auto again = engine::Preferences::Parse(engine::Preferences::Serialize(*parsed));
    if (!again || again->size() != parsed->size()) std::abort();
    for (auto& [key, value] : *parsed) {
        auto it = again->find(key);
        if (it == again->end()) std::abort();
        if (value.index() != it->second.index()) std::abort();
        if (auto* f = std::get_if<float>(&value)) {
            float g = std::get<float>(it->second);
            if (!(*f == g) && !(*f != *f && g != g)) std::abort(); // NaN reads back as NaN
        } else if (std::get<std::int32_t>(value) != std::get<std::int32_t>(it->second)) {
            std::abort();
        }
    }
    return 0;
}
