// PNG layout: signature, IHDR, one IDAT with the deflated rows, IEND; each chunk with its CRC.
#include "engine/backends/web/PngSteps.h"

#include <zlib.h>

#include <chrono>

namespace engine::web {

namespace {

// Encodes a picture into a PNG in memory, some rows at a time. Begin checks the picture and writes
// the file up to the compressed data, Step adds rows until its time is used up and closes the file
// after the last one, and TakeFile hands the bytes over. They share the zlib stream, the growing
// file and the row counter, so they must be called in that order. A failure also counts as
// finished, so a caller looping on Step stops, and TakeFile then returns nothing.
constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// PNG numbers are big-endian: 13 is written as 0, 0, 0, 13.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void Set32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<std::uint8_t>(v >> 24);
    out[at + 1] = static_cast<std::uint8_t>(v >> 16);
    out[at + 2] = static_cast<std::uint8_t>(v >> 8);
    out[at + 3] = static_cast<std::uint8_t>(v);
}

// The chunk's CRC covers its type and data: the bytes from `typeAt` to the end of `out`.
void EndChunk(std::vector<std::uint8_t>& out, std::size_t typeAt) {
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    Put32(out, static_cast<std::uint32_t>(crc));
}

} // namespace

PngSteps::PngSteps() = default;

PngSteps::~PngSteps() {
    if (zs) deflateEnd(zs.get());
}

void PngSteps::Fail(std::string why) {
    error = std::move(why);
    finished = true;
    file.clear();
    if (zs) {
        deflateEnd(zs.get());
        zs.reset();
    }
}

bool PngSteps::Begin(std::shared_ptr<const RgbPixels> pixels) {
    // An encode left half done still holds zlib's memory, so it is released before the new one
    // starts.
    if (zs) deflateEnd(zs.get());
    zs.reset();
    frame = std::move(pixels);
    file.clear();
    error.clear();
    row = 0;
    finished = false;
    if (!frame || frame->Width <= 0 || frame->Height <= 0 || (frame->Channels != 3 && frame->Channels != 4) ||
        frame->Pixels.size() != static_cast<std::size_t>(frame->Width) * frame->Height * frame->Channels) {
        Fail("no picture to encode");
        return false;
    }
    // At this limit the rows come to 16384 * 49153 bytes, about 805 million, well within a chunk's
    // 32-bit length.
    if (frame->Width > 16384 || frame->Height > 16384) {
        Fail("the picture is too large to encode");
        return false;
    }
    zs = std::make_unique<z_stream>();
    // Level 3 keeps most of the compression of flat screens at a fraction of the default's time.
    if (deflateInit(zs.get(), 3) != Z_OK) {
        // Dropped before Fail, which would otherwise call deflateEnd on a stream that was not set
        // up.
        zs.reset();
        Fail("cannot start the compressor");
        return false;
    }
    file.assign(Signature, Signature + 8);
    // The header's data is 13 bytes: width 4, height 4 and the five single bytes below.
    Put32(file, 13);
    const std::size_t header = file.size();
    file.insert(file.end(), {'I', 'H', 'D', 'R'});
    Put32(file, static_cast<std::uint32_t>(frame->Width));
    Put32(file, static_cast<std::uint32_t>(frame->Height));
    file.insert(file.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, adaptive filters, no interlace
    EndChunk(file, header);
    Put32(file, 0); // the IDAT's length, set when it is complete
    file.insert(file.end(), {'I', 'D', 'A', 'T'});
    // The length field starts 8 bytes before this point and the type 4 before; Step relies on
    // both.
    dataStart = file.size();
    return true;
}

bool PngSteps::Deflate(const std::uint8_t* data, std::size_t size, bool last) {
    zs->next_in = const_cast<Bytef*>(data);
    zs->avail_in = static_cast<uInt>(size);
    std::uint8_t out[16384];
    for (;;) {
        zs->next_out = out;
        zs->avail_out = sizeof out;
        const int result = deflate(zs.get(), last ? Z_FINISH : Z_NO_FLUSH);
        if (result == Z_STREAM_ERROR) return false;
        file.insert(file.end(), out, out + (sizeof out - zs->avail_out));
        // A full buffer may mean more output is waiting, so an ordinary row is done only when its
        // input is used up and room is left. The last row runs until zlib reports the stream's
        // end.
        if (last ? result == Z_STREAM_END : zs->avail_in == 0 && zs->avail_out != 0) return true;
    }
}

bool PngSteps::Step(double budgetSeconds) {
    if (finished || !frame) return true;
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(budgetSeconds));
    const int w = frame->Width, h = frame->Height;
    const std::size_t stride = static_cast<std::size_t>(w) * 3;
    const std::size_t inStride = static_cast<std::size_t>(w) * frame->Channels;
    filtered.resize(stride + 1);
    rgb[0].resize(stride);
    rgb[1].resize(stride);
    // The test comes at the end, so even a budget of zero encodes one row and the work always
    // advances.
    do {
        const std::uint8_t* in = frame->Pixels.data() + inStride * row;
        // The two buffers take turns: row 5 goes into rgb[1] while row 4 is still in rgb[0], also
        // across calls.
        std::vector<std::uint8_t>& now = rgb[row % 2];
        const std::vector<std::uint8_t>& prev = rgb[(row + 1) % 2];
        if (frame->Channels == 3) {
            std::copy(in, in + stride, now.begin());
        } else {
            for (int x = 0; x < w; ++x) {
                now[3 * x] = in[4 * x];
                now[3 * x + 1] = in[4 * x + 1];
                now[3 * x + 2] = in[4 * x + 2];
            }
        }
        const std::uint8_t* line = now.data();
        // The first row has nothing above it, and the other buffer may hold an earlier picture's
        // row.
        if (row == 0) {
            filtered[0] = 0; // None
            std::copy(line, line + stride, filtered.begin() + 1);
        } else {
            filtered[0] = 2; // Up: the difference from the pixel above
            const std::uint8_t* above = prev.data();
            // The difference wraps at 256: 10 below 250 is stored as 16, and 250 + 16 gives 10
            // again when decoded.
            for (std::size_t i = 0; i < stride; ++i) filtered[i + 1] = static_cast<std::uint8_t>(line[i] - above[i]);
        }
        // Counted before deflating, so row == h marks the last row and ends the stream.
        ++row;
        if (!Deflate(filtered.data(), filtered.size(), row == h)) {
            Fail("the compressor failed");
            return true;
        }
    } while (row < h && Clock::now() < until);
    if (row < h) return false;
    deflateEnd(zs.get());
    zs.reset();
    const std::size_t length = file.size() - dataStart;
    Set32(file, dataStart - 8, static_cast<std::uint32_t>(length));
    // Done after the length is set, though the length itself is outside the CRC.
    EndChunk(file, dataStart - 4);
    Put32(file, 0);
    const std::size_t end = file.size();
    file.insert(file.end(), {'I', 'E', 'N', 'D'});
    EndChunk(file, end);
    finished = true;
    return true;
}

std::vector<std::uint8_t> PngSteps::TakeFile() {
    std::vector<std::uint8_t> out;
    // An unfinished or failed encode gives an empty vector, not part of a file.
    if (finished && error.empty()) out.swap(file);
    frame.reset();
    file.clear();
    finished = false;
    row = 0;
    return out;
}

} // namespace engine::web
