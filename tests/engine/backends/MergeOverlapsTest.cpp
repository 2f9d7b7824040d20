// The regions a frame draws again: overlapping ones are joined until none overlap, and the set
// that gives is the one joining pair after pair in any order gives.
#include "engine/backends/draw/SceneRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

namespace quorrel {

using engine::draw::SceneRenderer;

namespace {

// Any two that overlap are joined, from the start again, until no two do.
std::vector<SDL_Rect> PairByPair(std::vector<SDL_Rect> r) {
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < r.size() && !joined; ++i)
            for (std::size_t j = i + 1; j < r.size() && !joined; ++j)
                if (SDL_HasIntersection(&r[i], &r[j])) {
                    SDL_UnionRect(&r[i], &r[j], &r[i]);
                    r.erase(r.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                }
    }
    r.erase(std::remove_if(r.begin(), r.end(), [](const SDL_Rect& a) { return a.w <= 0 || a.h <= 0; }), r.end());
    return r;
}

std::vector<std::tuple<int, int, int, int>> Sorted(const std::vector<SDL_Rect>& r) {
    std::vector<std::tuple<int, int, int, int>> t;
    for (const SDL_Rect& a : r) t.emplace_back(a.x, a.y, a.w, a.h);
    std::sort(t.begin(), t.end());
    return t;
}

} // namespace

TEST(MergeOverlaps, EndsWithTheSetJoiningPairByPairGives) {
    std::mt19937 random(19);
    // Few and many, small and large, empty ones among them; chains that only meet once joined.
    for (int round = 0; round < 300; ++round) {
        const int count = round % 3 == 0 ? 400 : 1 + round % 40;
        const int reach = round % 2 ? 1080 : 300;
        std::vector<SDL_Rect> regions;
        for (int i = 0; i < count; ++i) {
            std::uniform_int_distribution<int> at(0, reach), side(round % 5 == 0 ? 0 : 1, reach / 6);
            regions.push_back({at(random), at(random), side(random), side(random)});
        }
        std::vector<SDL_Rect> merged = regions;
        SceneRenderer::MergeOverlaps(merged);
        ASSERT_EQ(Sorted(merged), Sorted(PairByPair(regions))) << "round " << round;
        for (std::size_t i = 0; i < merged.size(); ++i)
            for (std::size_t j = i + 1; j < merged.size(); ++j) ASSERT_FALSE(SDL_HasIntersection(&merged[i], &merged[j]));
    }
    std::vector<SDL_Rect> none;
    SceneRenderer::MergeOverlaps(none);
    EXPECT_TRUE(none.empty());
}

} // namespace quorrel
