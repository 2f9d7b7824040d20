// Captures: a 24-bit RGB PNG of the whole screen, replacing an earlier file, failures reported,
// and in headless runs written before the next frame begins.
#include "BackendFixture.h"
#include "support/TempFolder.h"

#include "engine/core/Component.h"
#include "engine/platform/Capture.h"
#include "engine/ui/Image.h"

#include <SDL_image.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace quorrel {

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Asks for PNG captures, runs single frames with a headless presenter and reads the written files
// back from disk. A request is made before or during a step, and its callback is expected to have
// run by the time the step returns, so results are checked straight afterwards. Size and format
// come from the file's raw header, colours from decoding the picture or from the presenter's
// snapshot. A screen-filling image of known tint tells which frame was captured.
struct PngHeader {
    std::uint32_t Width = 0, Height = 0;
    int BitDepth = 0, ColourType = -1;
};

// The 33 bytes are the 8-byte signature plus the whole IHDR chunk: length 4, type 4, data 13,
// checksum 4. A missing, short or foreign file gives the default header, whose zero size and
// colour type -1 fail the checks without reading out of bounds.
PngHeader ReadHeader(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PngHeader h;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 33 || !std::equal(signature, signature + 8, b.begin()) || std::string(b.begin() + 12, b.begin() + 16) != "IHDR")
        return h;
    // PNG stores integers high byte first: 0, 0, 4, 56 gives 4 * 256 + 56 = 1080. Each byte is
    // widened before shifting so that a high top byte cannot overflow a signed int.
    auto be = [&](std::size_t i) { return std::uint32_t(b[i]) << 24 | std::uint32_t(b[i + 1]) << 16 | std::uint32_t(b[i + 2]) << 8 | b[i + 3]; };
    h.Width = be(16);
    h.Height = be(20);
    h.BitDepth = b[24];
    h.ColourType = b[25];
    return h;
}

// Captures at the end of the frame it is started in, as the share routine does.
class CaptureAtEndOfFrame : public Component {
public:
    // Must be set before the end of the frame in which Go() is called, since the routine reads it
    // only after its wait.
    std::string Path;
    bool Done = false, Ok = false;
    std::int64_t DoneInFrame = -1;
    void Go() { StartRoutine(Run()); }

private:
    Routine Run() {
        co_await EndOfFrame{};
        // The callback writes into this component, so the component must still exist when the
        // capture finishes.
        Capture::RequestPng(Path, [this](bool ok, const std::string&) {
            Done = true;
            Ok = ok;
            DoneInFrame = Time::Frame();
        });
    }
};

class CaptureFixture : public BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        SceneObject* c = World::Get().CreateRoot("Canvas");
        c->Stretch();
        background = c->AddComponent<Image>();
        // A red of 0.2 becomes 0.2 * 255 = 51 in the pixels, which tells it from an undrawn black
        // surface.
        background->Tint = Color(0.2f, 0.4f, 0.6f);
    }
    TempFolder dir{"capture"};
    Image* background = nullptr;
};

} // namespace

TEST_F(CaptureFixture, WritesTheWholeScreenAsRgbPngAndReplacesAnEarlierFile) {
    const fs::path file = dir / "shared img.png";
    int calls = 0;
    bool ok = false;
    Capture::RequestPng(file.string(), [&](bool written, const std::string&) { ++calls, ok = written; });
    // The false asks for no drawing, so the pending capture itself has to cause it.
    FrameLoop::Step(Step, presenter.get(), false);
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(ok);
    const PngHeader h = ReadHeader(file);
    EXPECT_EQ(h.Width, 1080u);
    EXPECT_EQ(h.Height, 2340u);
    EXPECT_EQ(h.BitDepth, 8);
    EXPECT_EQ(h.ColourType, 2) << "RGB without alpha";

    // Red changes from 51 to 255, so a file left over from the first capture would fail the pixel
    // check below.
    background->Tint = Color(1, 0, 0);
    Capture::RequestPng(file.string(), [&](bool written, const std::string&) { ++calls, ok = written; });
    FrameLoop::Step(Step, presenter.get(), false);
    ASSERT_EQ(calls, 2);
    SDL_Surface* image = IMG_Load(file.string().c_str());
    ASSERT_NE(image, nullptr);
    // Converted so that the bytes lie in the order red, green, blue whatever format the loader
    // chose.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGB24, 0);
    const auto* px = static_cast<const unsigned char*>(rgb->pixels);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(image);
    EXPECT_FALSE(fs::exists(file.string() + ".part"));
}

TEST_F(CaptureFixture, AFileThatCannotBeWrittenIsReportedAsAFailure) {
    // Starts as true, so only a callback that reports failure can make it false.
    bool called = false, ok = true;
    std::string error;
    // The parent folder is not created, so the file cannot be opened for writing.
    const fs::path file = dir / "missing folder" / "shot.png";
    Capture::RequestPng(file.string(), [&](bool written, const std::string& why) {
        called = true, ok = written, error = why;
    });
    FrameLoop::Step(Step, presenter.get(), false);
    EXPECT_TRUE(called);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("shot.png"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(CaptureFixture, AHeadlessCaptureAtTheEndOfAFrameIsWrittenBeforeTheNextFrame) {
    auto* taker = World::Get().CreateRoot("Taker")->AddComponent<CaptureAtEndOfFrame>();
    taker->Path = (dir / "end.png").string();
    taker->Go();
    FrameLoop::Step(Step, presenter.get(), false); // no drawing asked for: the capture draws
    // The frame number stays the same until the next step, so comparing it with the one noted in
    // the callback shows that the capture finished within this step.
    const std::int64_t frame = Time::Frame();
    EXPECT_TRUE(taker->Done);
    EXPECT_TRUE(taker->Ok);
    EXPECT_EQ(taker->DoneInFrame, frame);
    EXPECT_TRUE(fs::exists(taker->Path));
    auto shot = presenter->Snapshot();
    EXPECT_EQ(shot->Pixels[0], 51) << "the captured frame was drawn";
}

TEST_F(CaptureFixture, WithoutABackendACaptureFailsAtOnce) {
    presenter.reset();
    bool called = false, ok = true;
    Capture::RequestPng((dir / "x.png").string(), [&](bool written, const std::string&) { called = true, ok = written; });
    // No step is run here: the callback has to be called from within RequestPng itself.
    EXPECT_TRUE(called);
    EXPECT_FALSE(ok);
}

} // namespace quorrel
