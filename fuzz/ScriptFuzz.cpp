// Fuzzes the scenario script reader: every line is split into words and checked against the
// registered commands. Any bytes are either a script or a one-line error; nothing crashes.
#include "app/ScenarioCommands.h"
#include "app/ScenarioScript.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quorrel::ScenarioCommands::EnsureInstalled();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    quorrel::ScenarioScript script;
    std::string error;
    bool ok = quorrel::ScenarioScript::Parse(in, "fuzz.txt", script, error);
    if (!ok && (error.empty() || error.find('\n') != std::string::npos)) std::abort(); // one line, always
    return 0;
}
