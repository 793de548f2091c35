#pragma once
// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1).
namespace tavix {

enum class FEase {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    SineIn,
    SineOut,
    SineInOut,
    ExpoOut,
    BackOut,
    BounceOut,
    ElasticOut,
};

float ApplyEase(FEase ease, float t);

}  // namespace tavix
