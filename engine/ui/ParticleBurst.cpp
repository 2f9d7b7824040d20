// Particles use their own little generator, so a burst never changes the game's shared random
// sequence (a seeded run deals the same boards with or without celebrations).
#include "engine/ui/ParticleBurst.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Simulates a burst of particles. Create sets up an object, copies in the template and emits; each
// Update then moves the live particles under gravity and drag, and destroys the object once its
// time is up. The counter is shared by all bursts and seeds each one's generator, so the same
// order of bursts repeats the same draws.
std::uint32_t burstsMade = 0;
constexpr float Pi = 3.14159265358979f;
} // namespace

float ParticleBurst::Particle::Fade() const {
    float left = 1.0f - Age / Life;
    // With Life 2, a particle aged 1.3 is still at 1; aged 1.65 it is at 0.5.
    return std::clamp(left / 0.35f, 0.0f, 1.0f); // full colour until the last third of its life
}

// Ends at 0.4 of Size when Age reaches Life, the moment Fade reaches 0.
float ParticleBurst::Particle::DrawnSize() const { return Size * std::clamp(1.0f - 0.6f * Age / Life, 0.0f, 1.0f); }

ParticleBurst* ParticleBurst::Create(const ParticleBurstTemplate& burst, Vec2 screenPosition, float destroyAfter,
                                     SceneObject* parent) {
    SceneObject* object = parent ? parent->AddChild("ParticleBurst") : World::Get().CreateRoot("ParticleBurst");
    object->Size = {0, 0};
    object->SetWorldPosition(screenPosition);
    auto* component = object->AddComponent<ParticleBurst>();
    component->Template = burst;
    component->DestroyAfter = destroyAfter;
    component->Emit();
    return component;
}

float ParticleBurst::Next() {
    seed = seed * 1664525u + 1013904223u;
    // The top 24 bits over 2^24 fit a float exactly, so the result stays below 1.
    return static_cast<float>(seed >> 8) / 16777216.0f;
}

// Emitting again replaces the particles but leaves `age` running, so the object's removal is not
// postponed.
void ParticleBurst::Emit() {
    emitted = true;
    seed = 0x9E3779B9u * (++burstsMade);
    const ParticleBurstTemplate& t = Template;
    particles.clear();
    const int count = std::clamp(t.Count, 0, 5000);
    particles.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Particle p;
        float angle = (t.DirectionDegrees + (Next() - 0.5f) * t.SpreadDegrees) * Pi / 180.0f;
        float speed = t.Speed * (0.45f + 0.55f * Next());
        p.Velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.Tint = t.Colors.empty() ? Color{1, 1, 1, 1} : t.Colors[i % t.Colors.size()];
        p.Size = t.Size * (0.6f + 0.4f * Next());
        p.Rotation = Next() * 360.0f;
        p.Spin = (Next() * 2.0f - 1.0f) * t.SpinDegrees;
        // The floor keeps Age / Life from dividing by zero.
        p.Life = std::max(0.05f, t.Lifetime * (0.6f + 0.4f * Next()));
        particles.push_back(p);
    }
}

bool ParticleBurst::AnyAlive() const {
    return std::any_of(particles.begin(), particles.end(), [](const Particle& p) { return p.Alive(); });
}

void ParticleBurst::Update() {
    if (!emitted) Emit();
    const float dt = Time::Delta();
    age += dt;
    // Exponential, so the drag doesn't depend on frame length: at 1.6, half a second keeps
    // exp(-0.8), about 45 %, in one step or many.
    const float keep = std::exp(-Template.Drag * dt);
    for (Particle& p : particles) {
        if (!p.Alive()) continue;
        p.Velocity.y -= Template.Gravity * dt;
        p.Velocity = p.Velocity * keep;
        p.Position = p.Position + p.Velocity * dt;
        p.Rotation += p.Spin * dt;
        p.Age += dt;
    }
    if (DestroyAfter > 0 && age >= DestroyAfter) World::Get().Destroy(Owner());
}

} // namespace engine
