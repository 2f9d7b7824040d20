// A burst from a template: thrown out at its position, drawn in colour, gone after its time.
#include "BackendFixture.h"

#include "engine/platform/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"

namespace quorrel {

using namespace engine;

using ParticleBurstTest = BackendFixture;

TEST_F(ParticleBurstTest, BurstsAtItsPositionInColourAndIsDestroyedAfterItsTime) {
    SceneObject* c = World::Get().CreateRoot("Canvas");
    c->Stretch();
    c->AddComponent<Image>()->Tint = Color(0, 0, 0);
    ParticleBurstTemplate burst;
    // Without gravity the particles spread evenly about the start point instead of drifting out of
    // the area counted below.
    burst.Gravity = 0;
    Random::Seed(7);
    // Notes the first number this seed gives. After seeding again, the same number must still come
    // first once the burst exists; a single draw by Create would shift it.
    const auto before = Random::Range(0, 1000000);
    Random::Seed(7);
    ParticleBurst* p = ParticleBurst::Create(burst, {540, 1500}, 2.0f);
    EXPECT_EQ(Random::Range(0, 1000000), before) << "a burst leaves the shared random sequence alone";
    ASSERT_EQ(p->Particles().size(), static_cast<std::size_t>(burst.Count));
    // Tests false once the object is destroyed, which the raw pointer p cannot show.
    Ref<SceneObject> object(p->Owner());
    EXPECT_EQ(object->WorldPosition(), (Vec2{540, 1500}));

    for (int i = 0; i < 12; ++i) DrawFrame(); // a fifth of a second: spread out around the point
    int coloured = 0;
    for (int y = 1100; y < 1900; y += 2)
        for (int x = 140; x < 940; x += 2) {
            auto px = Pixel(x, y);
            // The gap between the strongest and weakest channel measures colour: black, grey and
            // white give 0, while 250, 120, 40 gives 210.
            coloured += std::max({px[0], px[1], px[2]}) - std::min({px[0], px[1], px[2]}) > 80;
        }
    EXPECT_GT(coloured, 300);
    EXPECT_EQ(CountLit({0, 0, 1080, 600}, 40), 0) << "nothing far from the burst";

    // With the twelve frames above this makes 1.9 s of the 2 s life; the next 0.2 s passes its
    // end.
    Seconds(1.7f);
    EXPECT_TRUE(object);
    Seconds(0.2f);
    EXPECT_FALSE(object) << "destroyed after its time";
}

} // namespace quorrel
