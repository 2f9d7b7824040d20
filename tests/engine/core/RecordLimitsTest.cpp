// What the platform keeps for readers (dumps, tests) is the recent past, not the whole run: a
// process that plays for hours keeps the last calls of each kind and the count of all of them.
#include "support/EngineFixture.h"

#include "ads/AdNetwork.h"
#include "ads/RewardedAd.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlatformBridge.h"

namespace quorrel {

using namespace engine;

namespace {

// Each test makes more calls than a record may hold, then reads the record back through static
// accessors. The calls carry a running number where they can, so the entry at the back shows that
// the newest call was kept, and in the sound list the front shows where the kept stretch begins.
// List sizes are compared with the limit, and the counters with the number of calls made.
class RecordLimits : public EngineFixture {};

TEST_F(RecordLimits, ServiceCallsKeepTheLatestOfEachKindAndCountThemAll) {
    // Three times the limit makes every list overflow well past its first full turn.
    const int n = static_cast<int>(Services::RecordLimit) * 3;
    for (int i = 0; i < n; ++i) {
        Services::PlaySound({"Clip" + std::to_string(i), 0});
        Services::Vibrate(i);
        Services::OpenUrl("https://example.org/" + std::to_string(i));
        Services::Share({"shot.png", "image/png", "subject", std::to_string(i)});
    }
    const PlatformRecord& r = Services::Record();
    EXPECT_EQ(r.Sounds.size(), Services::RecordLimit);
    EXPECT_EQ(r.Vibrations.size(), Services::RecordLimit);
    EXPECT_EQ(r.Urls.size(), Services::RecordLimit);
    EXPECT_EQ(r.Shares.size(), Services::RecordLimit);
    EXPECT_EQ(r.Sounds.back().Clip, "Clip" + std::to_string(n - 1));
    // With a limit of L, n is 3L and the calls run from 0 to 3L - 1, so the oldest sound still
    // kept is number 2L.
    EXPECT_EQ(r.Sounds.front().Clip, "Clip" + std::to_string(n - static_cast<int>(Services::RecordLimit)));
    EXPECT_EQ(r.Vibrations.back().Ms, n - 1);
    EXPECT_EQ(r.Shares.back().Request.Text, std::to_string(n - 1));
    EXPECT_EQ(r.SoundCount, n);
    EXPECT_EQ(r.VibrationCount, n);
    EXPECT_EQ(r.UrlCount, n);
    EXPECT_EQ(r.ShareCount, n);
}

TEST_F(RecordLimits, TheBridgeAndTheAdsStandInKeepTheirLatestCalls) {
    auto vibrator = PlatformBridge::FindClass(PlatformBridge::PlayerClassName);
    ASSERT_NE(vibrator, nullptr);
    // The same member is read each time, so only the size shows the limit here; twice the limit
    // fills the list whatever was recorded before.
    for (std::size_t i = 0; i < PlatformBridge::RecordLimit * 2; ++i) vibrator->Get("currentActivity");
    EXPECT_EQ(PlatformBridge::Calls().size(), PlatformBridge::RecordLimit);
    EXPECT_EQ(PlatformBridge::Calls().back().Member, "currentActivity");

    for (std::size_t i = 0; i < ads::AdNetwork::MaxCalls * 2; ++i) ads::RewardedAd::Create("unit");
    EXPECT_EQ(ads::AdNetwork::Calls().size(), ads::AdNetwork::MaxCalls);
    EXPECT_EQ(ads::AdNetwork::CallCount("create"), ads::AdNetwork::MaxCalls * 2) << "the counts are of every call";
}

TEST_F(RecordLimits, RequestsKeepTheLatestRecordsAndEachSettlesItsOwn) {
    Http::SetOffline(true); // every request fails at once: its record is settled as it is made
    for (std::size_t i = 0; i < Http::RecordLimit + 40; ++i) Http::Get("http://127.0.0.1:1/" + std::to_string(i), 1);
    ASSERT_EQ(Http::Records().size(), Http::RecordLimit);
    EXPECT_EQ(Http::Records().back().Url, "http://127.0.0.1:1/" + std::to_string(Http::RecordLimit + 39));
    // Forty older records are gone by now, so a record's place in the list no longer matches its
    // request's number. A request that settled by that number would leave some record unfinished.
    for (const HttpRecord& r : Http::Records()) {
        EXPECT_TRUE(r.Finished) << r.Url;
        EXPECT_FALSE(r.Ok);
    }
    // Clearing moves the next record to index 0, and its request must still find it there.
    Http::ClearRecords();
    Http::Get("http://127.0.0.1:1/after", 1);
    ASSERT_EQ(Http::Records().size(), 1u);
    EXPECT_TRUE(Http::Records()[0].Finished);
    Http::SetOffline(false);
}

} // namespace

} // namespace quorrel
