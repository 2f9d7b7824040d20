// A fresh folder under the system's temporary folder for one test, removed with everything in it
// when the test ends. Fixtures keep one as a member and point the store, cache or output there.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace quorrel {

class TempFolder {
public:
    explicit TempFolder(const std::string& purpose = "test") {
        std::string pattern = (std::filesystem::temp_directory_path() / ("quorrel-" + purpose + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder from " + pattern);
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::string String() const { return path.string(); }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }
    operator const std::filesystem::path&() const { return path; }

private:
    std::filesystem::path path;
};

} // namespace quorrel
