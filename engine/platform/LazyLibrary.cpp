/*
 * Opens a shared library at most once, on a background thread or in the first caller that needs
 * it. Both routes go through the same once_flag; Open joins the thread first, so handle is settled
 * when it returns.
 */
#include "engine/platform/LazyLibrary.h"

#include <dlfcn.h>

namespace engine {

LazyLibrary::LazyLibrary(std::string what, std::vector<std::string> files) : what(std::move(what)), files(std::move(files)) {}

LazyLibrary::~LazyLibrary() {
    std::lock_guard lock(mutex);
    if (ahead.joinable()) ahead.join();
    // The library stays open: code of it may still run in other static destructors' calls.
}

void LazyLibrary::Load() {
    std::string tried;
    for (const std::string& file : files) {
        // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the
        // load rather than a later call.
        handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle) return;
        const char* why = ::dlerror();
        tried += (tried.empty() ? "" : "; ") + (why ? std::string(why) : file);
    }
    error = "cannot load " + what + " (" + tried + ")";
}

void LazyLibrary::OpenAhead() {
    std::lock_guard lock(mutex);
    if (ahead.joinable()) return;
    ahead = std::thread([this] { std::call_once(once, [this] { Load(); }); });
}

bool LazyLibrary::Open() {
    {
        std::lock_guard lock(mutex);
        // Joined under the lock, since two callers must not join the same thread.
        if (ahead.joinable()) ahead.join();
    }
    std::call_once(once, [this] { Load(); });
    return handle != nullptr;
}

void* LazyLibrary::Symbol(const char* name) {
    if (!Open()) return nullptr;
    void* f = ::dlsym(handle, name);
    if (!f) error = what + " has no " + name;
    return f;
}

} // namespace engine
