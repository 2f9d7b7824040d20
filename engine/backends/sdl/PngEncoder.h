// A PNG encoder for screen captures, made for speed: 24-bit RGB, each row filtered against the
// row above (a still screen's flat areas become runs of zeros), deflated by zlib at its fastest
// level. A whole phone screen takes a few tens of milliseconds instead of the hundred-odd a
// general-purpose writer spends. The work can be done in steps of a few rows, so a build
// without a worker thread can spread it over frames.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::sdl {

class PngEncoder {
public:
    // Encodes `height` rows of `width` pixels, 3 bytes each (red, green, blue), rows top first
    // with no padding. The pixels must stay unchanged until the encoding is done.
    PngEncoder(const std::uint8_t* rgb, int width, int height);
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // Encodes up to `rows` more rows (all that are left when rows <= 0); true once the file is
    // complete. False from Failed() on.
    bool Step(int rows);
    bool Done() const { return done; }
    bool Failed() const { return failed; }
    int RowsDone() const { return row; }
    // The file so far; the whole file once Done().
    const std::vector<std::uint8_t>& Bytes() const { return out; }

    // The whole picture at once; empty on failure.
    static std::vector<std::uint8_t> Encode(const std::uint8_t* rgb, int width, int height);

private:
    void Chunk(const char type[4], const std::uint8_t* data, std::size_t size);
    bool Deflate(const std::uint8_t* data, std::size_t size, bool last);

    const std::uint8_t* pixels;
    int width, height;
    int row = 0;
    bool done = false, failed = false;
    struct Stream;
    std::unique_ptr<Stream> stream;
    std::vector<std::uint8_t> filtered; // one filtered row: its filter byte, then the row
    std::vector<std::uint8_t> idat;     // deflated data not yet put in a chunk
    std::vector<std::uint8_t> out;
};

} // namespace engine::sdl
