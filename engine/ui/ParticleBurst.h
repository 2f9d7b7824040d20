// A short colourful burst: particles thrown out from a point, falling, turning and fading.
// A burst is made from a template (the scene hands one to the controller that fires it) at a
// screen position and removes its own object after a given time. The renderer draws it.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Sprites.h"

#include <cstdint>
#include <vector>

namespace engine {

class SceneObject;

struct ParticleBurstTemplate {
    int Count = 70;
    float Speed = 1100;           // pixels a second at the start, each particle 45..100 % of it
    float DirectionDegrees = 90;  // the middle of the spread, counter-clockwise from the right
    float SpreadDegrees = 360;
    float Gravity = 1500;         // pixels a second squared, downwards
    float Drag = 1.6f;            // share of speed lost a second, as a rate
    float Lifetime = 1.8f;        // seconds; each particle 60..100 % of it
    float Size = 34;              // pixels; a particle shrinks to nothing over its life
    float SpinDegrees = 360;      // largest turn a second, either way
    SpriteId Shape = SpriteId::Star;
    std::vector<Color> Colors{Color::FromBytes(255, 196, 46), Color::FromBytes(255, 92, 138),
                              Color::FromBytes(38, 198, 190), Color::FromBytes(150, 110, 255),
                              Color::FromBytes(255, 140, 40), Color::FromBytes(110, 220, 90)};
};

class ParticleBurst : public Component {
public:
    struct Particle {
        Vec2 Position;  // from the burst's origin, screen pixels
        Vec2 Velocity;
        Color Tint;
        float Size = 0;
        float Rotation = 0;
        float Spin = 0;
        float Age = 0;
        float Life = 1;
        bool Alive() const { return Age < Life; }
        float Fade() const;       // 1 fresh .. 0 gone
        float DrawnSize() const;  // shrinks with age
    };

    ParticleBurstTemplate Template;
    float DestroyAfter = 0; // seconds of game time; 0 keeps the object

    // A new object (a root of the loaded scene, or a child of `parent`) with its pivot at
    // `screenPosition`, bursting at once and destroyed `destroyAfter` seconds later.
    static ParticleBurst* Create(const ParticleBurstTemplate& burst, Vec2 screenPosition, float destroyAfter,
                                 SceneObject* parent = nullptr);

    void Update() override;
    // Throws the particles out (again); the first Update does it when nobody has.
    void Emit();
    const std::vector<Particle>& Particles() const { return particles; }
    bool AnyAlive() const;
    float Age() const { return age; }

private:
    std::vector<Particle> particles;
    bool emitted = false;
    float age = 0;
    std::uint32_t seed = 0;
    float Next(); // 0..1
};

} // namespace engine
