// A shared library opened when it is first needed, or ahead of that on a thread of its own, so
// that start-up does not pay the dynamic loader for libraries the first frame does not use (the
// HTTP stack, the sound mixer). A missing library is reported with a clear message naming it.
#pragma once
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class LazyLibrary {
public:
    // `what` names it in messages ("the HTTP library"); `files` are tried in order.
    LazyLibrary(std::string what, std::vector<std::string> files);
    ~LazyLibrary();
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // Starts opening it on a thread of its own; the first Open() waits for that. Once only.
    void OpenAhead();
    // Opens it (or waits for the opening ahead): true when it is there.
    bool Open();
    // Why it is not there: which files were tried and what the loader said.
    const std::string& Error() const { return error; }
    // A function of the opened library, or null (Error() then says which is missing).
    void* Symbol(const char* name);
    template <class F>
    bool Bind(F*& function, const char* name) {
        function = reinterpret_cast<F*>(Symbol(name));
        return function != nullptr;
    }

private:
    void Load();
    std::string what;
    std::vector<std::string> files;
    std::once_flag once;
    std::mutex mutex;
    std::thread ahead;
    void* handle = nullptr;
    std::string error;
};

} // namespace engine
