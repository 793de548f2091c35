#include "dialogs/MenuRow.h"

#include "app/UIConstants.h"

namespace tavix {

MenuRow MenuRow::Add(FContainer& container, int k, const std::string& iconElementName,
                     const std::string& text, std::function<void()> action) {
    const Style& style = UIConstants::STYLE();
    const float y = MENU_HEIGHT / 2 - ROW_HEIGHT / 2 - ROW_HEIGHT * static_cast<float>(k);
    MenuRow row;
    row.button =
        std::make_shared<ChangeElementButton>("control_button_4", "control_button_4_active");
    row.button->SetPosition(0, y);
    row.button->SetScale(0.8f);
    row.button->SignalRelease.Connect([action = std::move(action)](Button&) {
        if (action) action();
    });
    container.AddChild(row.button);

    row.icon = std::make_shared<FSprite>(iconElementName);
    row.icon->SetPosition(-160, y);
    row.icon->SetScale(0.7f);
    row.icon->SetColor(style.color);
    container.AddChild(row.icon);

    row.label = std::make_shared<FLabel>(style.fontNameBoldItalic, text);
    row.label->SetColor(style.color);
    row.label->SetAnchor(0, 0.5f);
    row.label->SetPosition(-120, y);
    row.label->SetScale(style.defaultLabelScale * 0.45f);
    container.AddChild(row.label);
    return row;
}

}  // namespace tavix
