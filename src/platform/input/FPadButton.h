#pragma once
// A game controller's buttons as a backend reports them: the four face buttons by their
// standard places (A below, B right, X left, Y above), the shoulders, Start and Back, and the
// four directions of the d-pad or the left stick.
namespace tavix {

enum class FPadButton {
    A,
    B,
    X,
    Y,
    LeftShoulder,
    RightShoulder,
    Start,
    Back,
    Up,
    Down,
    Left,
    Right,
};

inline bool IsPadDirection(FPadButton button) {
    return button == FPadButton::Up || button == FPadButton::Down || button == FPadButton::Left ||
           button == FPadButton::Right;
}

}  // namespace tavix
