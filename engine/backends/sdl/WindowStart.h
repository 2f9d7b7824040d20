// What the window's start does beside SDL opening the display, which mostly waits for the display
// server: the faces found, read and opened, and the drawing target's memory made ready, each on a
// thread of its own. A build without threads does the fonts in place and prepares no memory.
#pragma once
#include "engine/backends/draw/FontLibrary.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>

namespace engine::sdl {

// Unsets what PrepareWindowStart set, once the display is open and no thread of ours reads the
// environment, and waits for the libraries it opened ahead.
void EndStartEnvironment();

// Finds the game's faces through fontconfig and loads them into `fonts`, started at once.
class FontStart {
public:
    explicit FontStart(draw::FontLibrary& fonts);
    ~FontStart();
    FontStart(const FontStart&) = delete;
    FontStart& operator=(const FontStart&) = delete;
    // Waits for it: true when both faces are loaded, else false with `error` saying why.
    bool Finish(std::string& error);

private:
    void Run();
    draw::FontLibrary& fonts;
    bool loaded = false;
    std::string why;
    std::thread worker;
};

// A block of memory of the drawing target's size, allocated through SDL's allocator and written
// once on a thread, so the target's pixels need no fresh pages from the system when SDL makes it
// (on this kind of machine fresh pages cost about half a millisecond a megabyte).
class PreparedPixels {
public:
    explicit PreparedPixels(std::size_t bytes);
    ~PreparedPixels(); // gives the block back if SDL did not take it
    PreparedPixels(const PreparedPixels&) = delete;
    PreparedPixels& operator=(const PreparedPixels&) = delete;
    // Runs `make` (which makes the target) with SDL's allocator handing out the prepared block for
    // the first allocation of its size; every other allocation is SDL's own. Call it on the thread
    // that uses SDL while no other thread does. True when the block was taken.
    bool Use(const std::function<void()>& make);

private:
    std::size_t bytes;
    void* block = nullptr;
    std::thread worker;
};

// Memory that is already there but whose pages the system makes only when first written (the
// window's surface): cleared to zeros on a thread until Stop, which ends the clearing where it
// has got to (the rest is made when first drawn in) and must come before anything else writes it.
class FreshPages {
public:
    FreshPages() = default;
    ~FreshPages() { Stop(); }
    FreshPages(const FreshPages&) = delete;
    FreshPages& operator=(const FreshPages&) = delete;
    void Clear(void* memory, std::size_t bytes);
    void Stop();

private:
    std::atomic<bool> stopping{false};
    std::thread worker;
};

} // namespace engine::sdl
