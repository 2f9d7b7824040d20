/*
 * Turns rows of RGB pixels into a complete PNG held in memory. Step, on the calling thread, and
 * Finish, on several, both hand bands of rows to Deflate, which reads the pixels and changes no
 * member, and add the resulting strips in row order. Once `row` reaches the height, Assemble joins
 * the strips into one zlib stream and wraps it in chunks. `failed` and `done` are final: later
 * calls to either method return at once.
 */
#include "engine/backends/draw/PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

namespace engine::draw {

namespace {

constexpr std::size_t ChunkBytes = 256 * 1024; // deflated data per IDAT chunk
constexpr std::uint8_t FilterUp = 2;

// Most significant byte first, as PNG and the zlib trailer want it: 258 becomes 0, 0, 1, 2.
void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(x >> 24), static_cast<std::uint8_t>(x >> 16),
                               static_cast<std::uint8_t>(x >> 8), static_cast<std::uint8_t>(x)};
    v.insert(v.end(), b, b + 4);
}

// The length counts the data alone, while the CRC covers the type and the data but not the length.
void Chunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data, std::size_t size) {
    Put32(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    Put32(out, static_cast<std::uint32_t>(crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start))));
}

} // namespace

PngEncoder::PngEncoder(const std::uint8_t* rgb, int width, int height) : pixels(rgb), width(width), height(height) {
    // The width limit keeps a filtered row within 16,777,216 bytes, so a band of 128 rows is at
    // most 2^31 bytes and fits zlib's 32-bit counts.
    if (!rgb || width <= 0 || height <= 0 || width > (1 << 24) / 3 || height > (1 << 24)) failed = true;
}

// A band on its own: raw deflate (no zlib header) at level 1, ended by a sync flush, or by the
// stream's end for the last band, so the bands written one after the other are one stream.
PngEncoder::Strip PngEncoder::Deflate(int first, int end) const {
    Strip strip;
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) return strip;
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> filtered(stride + 1);
    // The loop never supplies more output space, so this buffer must hold the whole band.
    strip.Deflated.resize(deflateBound(&z, static_cast<uLong>((stride + 1) * (end - first))) + 64);
    z.next_out = strip.Deflated.data();
    z.avail_out = static_cast<uInt>(strip.Deflated.size());
    bool ok = true;
    for (int r = first; r < end && ok; ++r) {
        const std::uint8_t* line = pixels + static_cast<std::size_t>(r) * stride;
        filtered[0] = FilterUp;
        // This tests the picture's first row, not the band's: row 128 opens the second band and
        // still subtracts row 127, read from the source pixels, so no band waits for another.
        if (r == 0) {
            std::memcpy(filtered.data() + 1, line, stride); // nothing above the first row
        } else {
            const std::uint8_t* above = line - stride;
            std::uint8_t* f = filtered.data() + 1;
            // Differences wrap modulo 256, and a decoder's addition wraps back: 10 below 250 is
            // stored as 16.
            for (std::size_t i = 0; i < stride; ++i) f[i] = static_cast<std::uint8_t>(line[i] - above[i]);
        }
        // Raw deflate leaves no checksum, so it is kept here, over the filtered bytes with their
        // filter byte.
        strip.Adler = static_cast<std::uint32_t>(adler32(strip.Adler, filtered.data(), static_cast<uInt>(filtered.size())));
        strip.Bytes += filtered.size();
        z.next_in = filtered.data();
        z.avail_in = static_cast<uInt>(filtered.size());
        const bool last = r + 1 == end;
        // A sync flush ends on a whole byte, so the next band can be appended directly. With 300
        // rows, the bands ending at 128 and 256 are flushed and the one ending at 300 finishes the
        // stream.
        const int flush = !last ? Z_NO_FLUSH : end == height ? Z_FINISH : Z_SYNC_FLUSH;
        const int result = deflate(&z, flush);
        ok = result != Z_STREAM_ERROR && z.avail_in == 0 && (flush != Z_FINISH || result == Z_STREAM_END);
    }
    strip.Deflated.resize(strip.Deflated.size() - z.avail_out);
    deflateEnd(&z);
    strip.Ok = ok;
    return strip;
}

// False means either rows remain or encoding failed; Failed() tells them apart.
bool PngEncoder::Step(int rows) {
    if (failed) return false;
    if (done) return true;
    const int end = rows <= 0 ? height : std::min(height, row + rows);
    // Whole bands only, so stepping gives the same file as one go.
    while (row < end) {
        const int bandEnd = std::min(height, (row / StripRows + 1) * StripRows);
        strips.push_back(Deflate(row, bandEnd));
        if (!strips.back().Ok) {
            failed = true;
            return false;
        }
        row = bandEnd;
    }
    if (row < height) return false;
    Assemble();
    return true;
}

bool PngEncoder::Finish(int threads) {
    if (failed) return false;
    if (done) return true;
    const int first = row;
    // Rounded up: 300 rows with 128 done leave 172, which makes 2 bands.
    const int bands = (height - first + StripRows - 1) / StripRows;
    threads = std::clamp(threads, 1, std::max(1, bands));
    if (threads == 1) return Step(0);
    // Sized before the threads start, so each band has its own slot to write and no lock is
    // needed.
    std::vector<Strip> more(static_cast<std::size_t>(bands));
    std::atomic<int> next{0};
    auto work = [&] {
        for (int b; (b = next.fetch_add(1)) < bands;) {
            const int from = first + b * StripRows;
            more[static_cast<std::size_t>(b)] = Deflate(from, std::min(height, from + StripRows));
        }
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
    // The calling thread works too, hence one helper fewer than `threads`.
    work();
    for (std::thread& t : helpers) t.join();
    // Bands may finish in any order; they are added here by position, after all threads have
    // joined.
    for (Strip& s : more) {
        if (!s.Ok) {
            failed = true;
            return false;
        }
        strips.push_back(std::move(s));
    }
    row = height;
    Assemble();
    return true;
}

void PngEncoder::Assemble() {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.assign(signature, signature + 8);
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits a sample, RGB, deflate, adaptive filters, no interlace
    Chunk(out, "IHDR", header.data(), header.size());
    // The zlib stream: its header (deflate, 32 KB window, fastest), the bands, the Adler-32 of all.
    std::vector<std::uint8_t> stream{0x78, 0x01};
    uLong adler = 1;
    for (const Strip& s : strips) {
        stream.insert(stream.end(), s.Deflated.begin(), s.Deflated.end());
        // Combining needs the length before compression, and the strips in stream order.
        adler = adler32_combine(adler, s.Adler, static_cast<z_off_t>(s.Bytes));
    }
    Put32(stream, static_cast<std::uint32_t>(adler));
    // Chunks may cut through bands, since a decoder joins the IDAT data before inflating.
    for (std::size_t at = 0; at < stream.size(); at += ChunkBytes)
        Chunk(out, "IDAT", stream.data() + at, std::min(ChunkBytes, stream.size() - at));
    Chunk(out, "IEND", nullptr, 0);
    strips.clear();
    done = true;
}

std::vector<std::uint8_t> PngEncoder::Encode(const std::uint8_t* rgb, int width, int height, int threads) {
    PngEncoder encoder(rgb, width, height);
    if (!encoder.Finish(threads)) return {};
    return std::move(encoder.out);
}

} // namespace engine::draw
