/*
 * Binds each checkbox to one stored preference. A constructor copies the stored value straight
 * into _isTicked, which writes nothing; later changes go through SetTicked, which runs the shared
 * checkbox code and then stores the new value. TavixCheckboxPagelet::CreateAndAddChildren also
 * calls SetTicked, so starting a checkbox writes its current value back once.
 */
#include "dialogs/OptionCheckboxPagelets.h"

#include "app/TavixBehaviour.h"
#include "persistence/Preferences.h"

namespace tavix {

MuteSoundCheckboxPagelet::MuteSoundCheckboxPagelet() {
    _isTicked = Preferences::IsMuteSound();
}

void MuteSoundCheckboxPagelet::SetTicked(bool isTicked) {
    TavixCheckboxPagelet::SetTicked(isTicked);
    Preferences::SetMuteSound(isTicked);
}

DragAndDropTowersCheckboxPagelet::DragAndDropTowersCheckboxPagelet() {
    _isTicked = Preferences::IsDragNDrop();
}

void DragAndDropTowersCheckboxPagelet::SetTicked(bool isTicked) {
    TavixCheckboxPagelet::SetTicked(isTicked);
    Preferences::SetDragNDrop(isTicked);
}

OffsetCursorCheckboxPagelet::OffsetCursorCheckboxPagelet() {
    _isTicked = Preferences::IsCursorOffset();
}

void OffsetCursorCheckboxPagelet::SetTicked(bool isTicked) {
    TavixCheckboxPagelet::SetTicked(isTicked);
    Preferences::SetCursorOffset(isTicked);
}

TowerPlacementFeedbackCheckboxPagelet::TowerPlacementFeedbackCheckboxPagelet() {
    _isTicked = Preferences::IsCursorMovementFeedbackEnabled();
}

void TowerPlacementFeedbackCheckboxPagelet::SetTicked(bool isTicked) {
    TavixCheckboxPagelet::SetTicked(isTicked);
    Preferences::SetCursorMovementFeedbackEnabled(isTicked);
}

ZoomViewCheckboxPagelet::ZoomViewCheckboxPagelet() {
    _isTicked = Preferences::IsZoomView();
}

void ZoomViewCheckboxPagelet::SetTicked(bool isTicked) {
    TavixCheckboxPagelet::SetTicked(isTicked);
    // Stored before the refit below, so a refit that reads the preference finds the new value.
    Preferences::SetZoomView(isTicked);
    // Without a running TavixBehaviour the choice is only stored. This also runs when the checkbox
    // is started, not just on a tap.
    if (TavixBehaviour::INSTANCE) TavixBehaviour::INSTANCE->HandleResize();
}

LargeTextCheckboxPagelet::LargeTextCheckboxPagelet() {
    _isTicked = Preferences::IsLargeText();
}

void LargeTextCheckboxPagelet::SetTicked(bool isTicked) {
    TavixCheckboxPagelet::SetTicked(isTicked);
    // TavixDialog::TextFactor reads this while a dialog or a checkbox label is being built, so
    // those already built keep their text size.
    Preferences::SetLargeText(isTicked);
}

ShowRoutesCheckboxPagelet::ShowRoutesCheckboxPagelet() {
    _isTicked = Preferences::IsShowRoutes();
}

void ShowRoutesCheckboxPagelet::SetTicked(bool isTicked) {
    TavixCheckboxPagelet::SetTicked(isTicked);
    Preferences::SetShowRoutes(isTicked);
}

AutosaveOnExitCheckboxPagelet::AutosaveOnExitCheckboxPagelet() {
    _isTicked = Preferences::IsAutosaveOnExit();
}

void AutosaveOnExitCheckboxPagelet::SetTicked(bool isTicked) {
    TavixCheckboxPagelet::SetTicked(isTicked);
    Preferences::SetAutosaveOnExit(isTicked);
}

}  // namespace tavix
