/*
 * Turns packed RGB rows into a PNG held in memory, either a few rows per call or all at once. The
 * constructor writes the signature and header; Step then filters each row against the one above
 * and passes it to Deflate, which collects compressed bytes and moves them to the output as
 * chunks. After the last row, Step finishes the zlib stream and adds the end chunk. The row
 * position, stream and output carry over between calls. The caller's pixels are read in place, so
 * they must outlive the last Step.
 */
#include "engine/backends/sdl/PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace engine::sdl {

namespace {

constexpr std::size_t ChunkBytes = 256 * 1024; // deflated data per IDAT chunk
constexpr std::uint8_t FilterUp = 2;

// Big-endian, as PNG requires: 258 becomes 0, 0, 1, 2.
void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(x >> 24), static_cast<std::uint8_t>(x >> 16),
                               static_cast<std::uint8_t>(x >> 8), static_cast<std::uint8_t>(x)};
    v.insert(v.end(), b, b + 4);
}

} // namespace

struct PngEncoder::Stream {
    z_stream z{};
    // Set only after deflateInit2 succeeds, so the destructor does not end a stream that was never
    // initialised.
    bool open = false;
};

PngEncoder::PngEncoder(const std::uint8_t* rgb, int width, int height)
    : pixels(rgb), width(width), height(height), stream(std::make_unique<Stream>()) {
    // The width limit, 5592405, keeps a row within 2^24 bytes, so its size fits zlib's 32-bit
    // counts. A refused picture only sets `failed`; Step then returns false.
    if (!rgb || width <= 0 || height <= 0 || width > (1 << 24) / 3 || height > (1 << 24)) {
        failed = true;
        return;
    }
    // Level 1 with the default strategy: zlib's fastest matching, which still finds the long
    // repeats a drawn screen is made of.
    if (deflateInit2(&stream->z, 1, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        failed = true;
        return;
    }
    stream->open = true;
    // One byte more than the pixels, for the filter type that starts each row.
    filtered.resize(static_cast<std::size_t>(width) * 3 + 1);
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.assign(signature, signature + 8);
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits a sample, RGB, deflate, adaptive filters, no interlace
    Chunk("IHDR", header.data(), header.size());
}

PngEncoder::~PngEncoder() {
    if (stream->open) deflateEnd(&stream->z);
}

void PngEncoder::Chunk(const char type[4], const std::uint8_t* data, std::size_t size) {
    Put32(out, static_cast<std::uint32_t>(size));
    // Taken after the length, because the checksum covers the type and data but not the length.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    Put32(out, static_cast<std::uint32_t>(crc));
}

bool PngEncoder::Deflate(const std::uint8_t* data, std::size_t size, bool last) {
    z_stream& z = stream->z;
    z.next_in = const_cast<Bytef*>(data); // zlib only reads the input
    z.avail_in = static_cast<uInt>(size);
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        const int result = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
        if (result == Z_STREAM_ERROR) return false;
        idat.insert(idat.end(), buffer, buffer + (sizeof buffer - z.avail_out));
        // A full output buffer may mean zlib holds more, so a row is done only when its input is
        // used up and room is left over. The final call runs until zlib reports the end of the
        // stream.
        if (last ? result == Z_STREAM_END : (z.avail_in == 0 && z.avail_out != 0)) break;
    }
    // Only full chunks leave while rows are coming in; the last call also flushes the rest. With
    // 600 KiB pending at the end, the chunks are 256, 256 and 88 KiB.
    while (idat.size() >= ChunkBytes || (last && !idat.empty())) {
        const std::size_t n = std::min(idat.size(), ChunkBytes);
        Chunk("IDAT", idat.data(), n);
        idat.erase(idat.begin(), idat.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return true;
}

// True only once the whole picture is encoded; false means either more rows to do or a failure.
// For a height of 100, Step(40) stops at rows 40, 80 and 100, and the third call returns true.
// Zero or less takes all remaining rows.
bool PngEncoder::Step(int rows) {
    if (failed) return false;
    if (done) return true;
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    const int end = rows <= 0 ? height : std::min(height, row + rows);
    for (; row < end; ++row) {
        const std::uint8_t* line = pixels + static_cast<std::size_t>(row) * stride;
        filtered[0] = FilterUp;
        if (row == 0) {
            std::memcpy(filtered.data() + 1, line, stride); // "up" of the first row is the row itself
        } else {
            const std::uint8_t* above = line - stride;
            std::uint8_t* f = filtered.data() + 1;
            // Wraps modulo 256: 10 below 250 is stored as 16, and a decoder gets 10 back from 250
            // + 16. The row above is read from the original pixels, not the filtered ones.
            for (std::size_t i = 0; i < stride; ++i) f[i] = static_cast<std::uint8_t>(line[i] - above[i]);
        }
        if (!Deflate(filtered.data(), filtered.size(), false)) {
            failed = true;
            return false;
        }
    }
    if (row < height) return false;
    if (!Deflate(nullptr, 0, true)) {
        failed = true;
        return false;
    }
    Chunk("IEND", nullptr, 0);
    done = true;
    return true;
}

std::vector<std::uint8_t> PngEncoder::Encode(const std::uint8_t* rgb, int width, int height) {
    PngEncoder encoder(rgb, width, height);
    if (!encoder.Step(0)) return {};
    // The explicit move is needed because `out` is a member, not a local; without it the whole
    // file would be copied.
    return std::move(encoder.out);
}

} // namespace engine::sdl
