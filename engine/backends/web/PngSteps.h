// A PNG encoder that works in steps: each call encodes rows for at most a given time, so a whole
// screen (several megabytes of pixels) is encoded over a few frames on the main thread without
// any frame going over its budget. The output is a 24-bit RGB PNG: rows filtered against the
// row above (flat screens become runs of zeros) and deflated with zlib.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct z_stream_s z_stream;

namespace engine::web {

struct RgbPixels {
    int Width = 0;
    int Height = 0;
    int Channels = 3;                 // 3: red, green, blue; 4: the same and a fourth byte, left out
    std::vector<std::uint8_t> Pixels; // Channels bytes a pixel, rows top first, no padding
};

class PngSteps {
public:
    PngSteps();
    ~PngSteps();
    PngSteps(const PngSteps&) = delete;
    PngSteps& operator=(const PngSteps&) = delete;

    // Starts encoding the frame; false with Error() when it cannot be (empty, or too large).
    bool Begin(std::shared_ptr<const RgbPixels> frame);
    // Encodes rows until `budgetSeconds` have passed (at least one row). True once finished
    // (or failed: see Error()).
    bool Step(double budgetSeconds);
    bool Finished() const { return finished; }
    bool Busy() const { return frame && !finished; }
    const std::string& Error() const { return error; }
    // The whole file once finished; moved out, which ends this encoding.
    std::vector<std::uint8_t> TakeFile();
    int RowsDone() const { return row; }

private:
    void Fail(std::string why);
    bool Deflate(const std::uint8_t* data, std::size_t size, bool last);
    std::shared_ptr<const RgbPixels> frame;
    std::unique_ptr<z_stream> zs;
    std::vector<std::uint8_t> file;       // signature, header, then the compressed rows
    std::vector<std::uint8_t> filtered;   // one row with its filter byte
    std::vector<std::uint8_t> rgb[2];     // this row and the one above, as RGB
    std::size_t dataStart = 0;            // where the compressed rows begin in `file`
    int row = 0;
    bool finished = false;
    std::string error;
};

} // namespace engine::web
