/*
 * Builds the list of named pictures that the creep tests hand to the atlas or the game harness in
 * place of the real art. The names have to match those the creep visuals ask for, numbering
 * included.
 */
#pragma once
// The creep, face, health bar, wisp and pop pictures by name, as small synthetic elements.
#include <string>
#include <vector>

#include "support/TestAtlas.h"

namespace tavix::test {

inline std::vector<TestElement> CreepTestElements() {
    std::vector<TestElement> elements{
        {"creep1", 100, 100}, {"creep2", 100, 100}, {"creep5", 100, 100}, {"wisp", 16, 16}};
    // Frames of each face in order, so face_4 runs from face_4_1 to face_4_10. The loop needs one
    // entry per face.
    const int faceFrames[] = {8, 8, 7, 10, 8, 7, 9, 8, 7, 8};
    for (int f = 0; f < 10; ++f) {
        for (int i = 1; i <= faceFrames[f]; ++i) {
            elements.push_back(
                {"face_" + std::to_string(f + 1) + "_" + std::to_string(i), 100, 100});
        }
    }
    // Counts from 0, unlike the others: 21 pictures, with half life at health_bar_10.
    for (int i = 0; i <= 20; ++i)
        elements.push_back({"health_bar_" + std::to_string(i), 32, 6});
    for (int i = 1; i <= 7; ++i)
        elements.push_back({"creep4_" + std::to_string(i), 100, 100});
    for (int m = 1; m <= 3; ++m) {
        for (int k = 1; k <= 3; ++k) {
            elements.push_back({"creep5_" + std::to_string(m) + "_" + std::to_string(k), 100, 100});
        }
    }
    for (int i = 1; i <= 10; ++i)
        elements.push_back({"pop" + std::to_string(i), 48, 48});
    return elements;
}

}  // namespace tavix::test
