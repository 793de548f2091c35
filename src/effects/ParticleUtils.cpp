/*
 * Composes effects by asking the shared pop and wisp managers for particles; it holds no state
 * itself. Sizes and speeds both grow with the base scale, so an effect keeps its proportions when
 * enlarged.
 */
#include "effects/ParticleUtils.h"

#include "effects/PopManager.h"
#include "effects/WispManager.h"
#include "platform/util/Random.h"

namespace tavix {

void ParticleUtils::AddCreepDeathParticles(float x, float y, float baseScale) {
    PopManager::INSTANCE()->AddPop(x, y, baseScale);
    WispManager::INSTANCE()->AddWisps(x, y, baseScale);
}

void ParticleUtils::AddWispsAlongEdges(const FRect& rect, float baseScale) {
    AddWispsAlongEdges(rect, 50, baseScale);
}

void ParticleUtils::AddWispsAlongEdges(const FRect& rect, int count, float baseScale) {
    Random& random = Random::Shared();
    FVector2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    for (int i = 0; i < count; ++i) {
        float factor = random.Range(0.5f, 1.5f);
        FVector2 point;
        // The edge is chosen without regard to its length, then a point is drawn along it.
        switch (random.Range(0, 4)) {
            case 0:  // top
                point = {random.Range(rect.Left(), rect.Right()), rect.Top()};
                break;
            case 1:  // right
                point = {rect.Right(), random.Range(rect.Bottom(), rect.Top())};
                break;
            case 2:  // bottom
                point = {random.Range(rect.Left(), rect.Right()), rect.Bottom()};
                break;
            default:  // left
                point = {rect.Left(), random.Range(rect.Bottom(), rect.Top())};
                break;
        }
        // At a base scale of 2 the speed lies between 50 and 150, and the wisp's scale between 1
        // and 3. The direction runs from the centre through the chosen point.
        float speed = random.Range(25 * baseScale, 75 * baseScale);
        WispManager::INSTANCE()->AddWisp(point.x, point.y, factor * baseScale, speed,
                                         point - centre);
    }
}

}  // namespace tavix
