#pragma once
// How the tower being placed was picked, which words the placing bar: dragged from its button
// by a finger or the mouse, picked by its key (then clicked onto the board), or by a game
// controller's shoulder buttons (then put down with A).
namespace tavix {

enum class TowerPick { Touch, Key, Pad };

}  // namespace tavix
