/*
 * Builds a small picture of a keyboard key, a face sprite with a centred label, and hangs it on a
 * parent container. Add makes the cap and SetKey fits it to its text, also later when the key
 * changes.
 */
#include "widgets/KeyCap.h"

#include <algorithm>

#include "app/UIConstants.h"
#include "platform/Platform.h"
#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"

namespace tavix {

// Without a current platform the caps are shown; otherwise the device must report a keyboard.
bool KeyCap::Wanted() {
    return !Platform::HasCurrent() || Platform::Current().GetDeviceTraits().keyboard;
}

std::shared_ptr<FContainer> KeyCap::Add(FContainer& parent, const std::string& key,
                                        FVector2 position, float unitsPerDesignUnit) {
    // Callers get null on devices without a keyboard and must check before passing the cap to
    // SetKey.
    if (!Wanted()) return nullptr;
    const Style& style = UIConstants::STYLE();
    auto cap = std::make_shared<FContainer>();
    cap->SetPosition(position.x, position.y);
    cap->SetScale(unitsPerDesignUnit);
    cap->AddChild(std::make_shared<FSprite>("key_cap"));
    auto label = std::make_shared<FLabel>(style.fontNameNormal, key);
    label->SetColor(style.color);
    label->SetAnchor(0.5f, 0.5f);
    // The font's lines are about 40 high; the letter fills most of the cap.
    label->SetScale(SIZE * 0.8f / 40);
    label->SetY(0.5f);
    cap->AddChild(label);
    // Needs both children in place, as SetKey finds the face at index 0 and the label at index 1.
    SetKey(*cap, key);
    parent.AddChild(cap);
    return cap;
}

void KeyCap::SetKey(FContainer& cap, const std::string& key) {
    if (cap.GetChildCount() < 2) return;
    auto* face = dynamic_cast<FSprite*>(cap.GetChildAt(0).get());
    auto* label = dynamic_cast<FLabel*>(cap.GetChildAt(1).get());
    if (!face || !label) return;
    label->SetText(key);
    // A longer name (ESC) widens the cap, never narrows it below a square.
    const float width = std::max(SIZE, label->GetTextRect().width * label->GetScaleX() + 5);
    // Dividing by the source size turns the wanted size into a scale; the check avoids a division
    // by zero width.
    if (const FAtlasElement* e = face->GetElement(); e && e->sourceWidth > 0) {
        face->SetScaleX(width / e->sourceWidth);
        face->SetScaleY(SIZE / e->sourceHeight);
    }
}

}  // namespace tavix
