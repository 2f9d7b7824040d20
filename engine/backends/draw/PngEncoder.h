// A PNG encoder for screen captures, made for speed: 24-bit RGB, each row filtered against the
// row above (a still screen's flat areas become runs of zeros), deflated by zlib at its fastest
// level. The rows are deflated in bands of StripRows, each band on its own (the bands' streams
// joined make one valid stream), so bands can be deflated on several threads at once, or one
// after the other in steps of a few rows by a build without threads spreading the work over
// frames. However it is done, the file is the same.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine::draw {

class PngEncoder {
public:
    // Encodes `height` rows of `width` pixels, 3 bytes each (red, green, blue), rows top first
    // with no padding. The pixels must stay unchanged until the encoding is done.
    PngEncoder(const std::uint8_t* rgb, int width, int height);

    // Encodes the bands holding the next `rows` rows (all that are left when rows <= 0), one band
    // at least; true once the file is complete. False from Failed() on.
    bool Step(int rows);
    // Encodes all that is left with up to `threads` threads; true once the file is complete.
    bool Finish(int threads);
    bool Done() const { return done; }
    bool Failed() const { return failed; }
    int RowsDone() const { return row; }
    // The whole file once Done().
    const std::vector<std::uint8_t>& Bytes() const { return out; }

    // The whole picture at once (on up to `threads` threads); empty on failure.
    static std::vector<std::uint8_t> Encode(const std::uint8_t* rgb, int width, int height, int threads = 1);

    static constexpr int StripRows = 128;

private:
    struct Strip {
        std::vector<std::uint8_t> Deflated;
        std::uint32_t Adler = 1;
        std::size_t Bytes = 0; // filtered bytes it holds
        bool Ok = false;
    };
    Strip Deflate(int first, int end) const; // rows [first, end) as one band
    void Assemble();

    const std::uint8_t* pixels;
    int width, height;
    int row = 0;
    bool done = false, failed = false;
    std::vector<Strip> strips; // one a band, in order
    std::vector<std::uint8_t> out;
};

} // namespace engine::draw
