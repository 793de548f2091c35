/*
 * Sends out wisps through two full AddWisp overloads, which take a particle from the capped pool,
 * set its position, velocity, age, scale and mass, and show it last. The shorter overloads draw
 * random values and pass them down: the AddWisps family picks a count and scattered points, then
 * the base-scale AddWisp picks scale, speed and angle. When the pool gives no particle, the wisp
 * is dropped without an error.
 */
#include "effects/WispManager.h"

#include <cmath>

#include "board/Vector2Utils.h"
#include "platform/util/Random.h"

namespace tavix {

WispManager::WispManager() {
    SetMaxParticleCount(MAX_WISPS);
}

const std::shared_ptr<WispManager>& WispManager::INSTANCE() {
    static const std::shared_ptr<WispManager> instance = std::make_shared<WispManager>();
    return instance;
}

std::shared_ptr<ContainerParticle> WispManager::CreateNewParticle() {
    return std::make_shared<WispParticle>();
}

void WispManager::AddWisp(float x, float y, float scale, float speed, float angleRadians) {
    auto particle = GetParticle();
    if (!particle) return;
    particle->SetPosition(x, y);
    // Sine goes to x and cosine to y so that angle 0 points up: at speed 50, an angle of a quarter
    // turn gives about (50, 0).
    particle->SetVelocity(std::sin(angleRadians) * speed, std::cos(angleRadians) * speed);
    particle->SetMaxAge(Random::Shared().Range(1.0f, 2.0f));
    particle->GetContainer()->SetScale(scale);
    particle->SetMass(scale);
    particle->Show(*this);
}

void WispManager::AddWisp(float x, float y, float scale, float speed, FVector2 velocity) {
    float length = velocity.Length();
    // A direction of no length sends the wisp straight up rather than nowhere.
    FVector2 direction = length > 0 ? velocity * (1.0f / length) : FVector2{0, 1};
    auto particle = GetParticle();
    if (!particle) return;
    particle->SetPosition(x, y);
    particle->SetVelocity(direction * speed);
    particle->SetMaxAge(Random::Shared().Range(1.0f, 2.0f));
    particle->GetContainer()->SetScale(scale);
    particle->SetMass(scale);
    particle->Show(*this);
}

void WispManager::AddWisp(float x, float y, float baseScale) {
    Random& random = Random::Shared();
    float scale = baseScale * random.Range(0.5f, 1.5f);
    // Speed grows with the base scale as well: a baseScale of 2 gives a scale from 1 to 3 and,
    // drawn separately, a speed from 50 to 150.
    float speed = random.Range(25 * baseScale, 75 * baseScale);
    float angle = random.Range(0.0f, Vector2Utils::TWO_PI);
    AddWisp(x, y, scale, speed, angle);
}

void WispManager::AddWisps(float x, float y, float baseScale) {
    int count = Random::Shared().Range(6, 8);
    for (int i = 0; i < count; ++i)
        AddWisp(x, y, baseScale);
}

void WispManager::AddWisps(int count, float x, float y, float deltaX, float deltaY,
                           float baseScale) {
    Random& random = Random::Shared();
    for (int i = 0; i < count; ++i) {
        float px = x + random.Range(-deltaX, deltaX);
        float py = y + random.Range(-deltaY, deltaY);
        AddWisp(px, py, baseScale);
    }
}

void WispManager::AddWisps(float x, float y, float delta, float baseScale) {
    AddWisps(x, y, delta, delta, baseScale);
}

void WispManager::AddWisps(float x, float y, float deltaX, float deltaY, float baseScale) {
    AddWisps(Random::Shared().Range(6, 9), x, y, deltaX, deltaY, baseScale);
}

}  // namespace tavix
