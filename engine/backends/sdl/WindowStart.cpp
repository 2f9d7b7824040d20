// The window's start beside SDL's: the environment set for it, the fonts and the target's memory.
#include "engine/backends/sdl/WindowStart.h"

#include "engine/backends/draw/FontFiles.h"
#include "engine/backends/sdl/SdlBackend.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

namespace engine::sdl {

namespace {

// The environment variables PrepareWindowStart set, unset again once the display is open, so
// nothing the game starts later (the browser opening a link) inherits them.
std::vector<const char*>& StartEnvironment() {
    static std::vector<const char*> names;
    return names;
}

// Sets `name` to `value` for the start, unless it is set already (the user's choice stands).
void SetForStart(const char* name, const char* value) {
    if (!std::getenv(name) && setenv(name, value, 1) == 0) StartEnvironment().push_back(name);
}

// The thread that opens the message bus library ahead of SDL (kept open: SDL holds it too).
std::thread& BusLibrary() {
    static std::thread opening;
    return opening;
}

// Whether a session message bus is running: its address is given, or it listens where a login
// session puts it. Without one, the bus library would try to launch one just for this process.
bool SessionBusRunning() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

// SDL's allocator while PreparedPixels::Use runs: the first allocation of the prepared size gets
// the prepared block. SDL asks for a little more than the pixels (room to align them), so a
// request up to Slack bytes over the size fits.
constexpr std::size_t Slack = 4096;
struct Handout {
    SDL_malloc_func malloc = nullptr;
    SDL_calloc_func calloc = nullptr;
    SDL_realloc_func realloc = nullptr;
    SDL_free_func free = nullptr;
    void* block = nullptr;
    std::size_t bytes = 0;
} handout;

void* TakeIfFits(std::size_t size) {
    if (!handout.block || size < handout.bytes || size > handout.bytes + Slack) return nullptr;
    return std::exchange(handout.block, nullptr);
}
void* HandoutMalloc(std::size_t size) {
    void* block = TakeIfFits(size);
    return block ? block : handout.malloc(size);
}
void* HandoutCalloc(std::size_t count, std::size_t size) {
    // The block is all zeros (written so on the thread).
    void* block = size && count <= (handout.bytes + Slack) / size ? TakeIfFits(count * size) : nullptr;
    return block ? block : handout.calloc(count, size);
}
void* HandoutRealloc(void* memory, std::size_t size) { return handout.realloc(memory, size); }
void HandoutFree(void* memory) { handout.free(memory); }

} // namespace

void PrepareWindowStart() {
    // The game takes no typed text, so X11's input method, which SDL opens with the display, need
    // not read the locale's whole table of compose sequences first (thousands of lines, ~10 ms).
    SetForStart("XCOMPOSEFILE", "/dev/null");
    // With no session bus running, SDL (for keeping the screen saver off) would have the bus
    // library fork and try to launch one; an address it cannot use keeps it from trying.
    if (!SessionBusRunning()) SetForStart("DBUS_SESSION_BUS_ADDRESS", "disabled:");
#ifndef QUORREL_NO_THREADS
    // SDL opens the message bus library (and the eight it needs) first thing in its video start;
    // opened here on a thread, it is ready by then, and SDL's own open just finds it.
    BusLibrary() = std::thread([] { dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL); });
#endif
}

void EndStartEnvironment() {
    if (BusLibrary().joinable()) BusLibrary().join();
    for (const char* name : StartEnvironment()) unsetenv(name);
    StartEnvironment().clear();
}

FontStart::FontStart(draw::FontLibrary& library) : fonts(library) {
#ifdef QUORREL_NO_THREADS
    Run();
#else
    worker = std::thread([this] { Run(); });
#endif
}

FontStart::~FontStart() {
    if (worker.joinable()) worker.join();
}

void FontStart::Run() {
    const auto files = draw::FindGameFonts(why);
    loaded = files && fonts.LoadFiles(files->Regular, files->Bold, why);
}

bool FontStart::Finish(std::string& error) {
    if (worker.joinable()) worker.join();
    if (!loaded) error = why;
    return loaded;
}

PreparedPixels::PreparedPixels(std::size_t size) : bytes(size) {
#ifndef QUORREL_NO_THREADS
    // SDL's allocator as it is now: the block is given back with its own free.
    SDL_malloc_func allocate = nullptr;
    SDL_calloc_func zeroed = nullptr;
    SDL_realloc_func resize = nullptr;
    SDL_free_func release = nullptr;
    SDL_GetMemoryFunctions(&allocate, &zeroed, &resize, &release);
    if (!allocate || bytes == 0) return;
    worker = std::thread([this, allocate] {
        void* memory = allocate(bytes + Slack);
        if (memory) std::memset(memory, 0, bytes + Slack); // every page made now, zeros for calloc
        block = memory;
    });
#endif
}

PreparedPixels::~PreparedPixels() {
    if (worker.joinable()) worker.join();
    if (block) SDL_free(block);
}

bool PreparedPixels::Use(const std::function<void()>& make) {
    if (worker.joinable()) worker.join();
    if (!block) {
        make();
        return false;
    }
    SDL_GetMemoryFunctions(&handout.malloc, &handout.calloc, &handout.realloc, &handout.free);
    handout.block = block;
    handout.bytes = bytes;
    const bool hooked = SDL_SetMemoryFunctions(HandoutMalloc, HandoutCalloc, HandoutRealloc, HandoutFree) == 0;
    make();
    if (hooked) SDL_SetMemoryFunctions(handout.malloc, handout.calloc, handout.realloc, handout.free);
    block = std::exchange(handout.block, nullptr); // null when SDL took it
    handout = {};
    return !block;
}

void FreshPages::Clear(void* memory, std::size_t bytes) {
    Stop();
#ifndef QUORREL_NO_THREADS
    if (!memory || !bytes) return;
    stopping = false;
    worker = std::thread([this, memory, bytes] {
        constexpr std::size_t Step = 64 * 1024;
        auto* at = static_cast<unsigned char*>(memory);
        for (std::size_t done = 0; done < bytes && !stopping.load(std::memory_order_relaxed); done += Step)
            std::memset(at + done, 0, std::min(Step, bytes - done));
    });
#endif
}

void FreshPages::Stop() {
    stopping = true;
    if (worker.joinable()) worker.join();
}

} // namespace engine::sdl
