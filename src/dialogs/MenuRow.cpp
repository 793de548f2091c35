/*
 * Places a row's parts in the container's coordinates, where y grows upwards and 0 is the middle.
 * Add and AddDetail both get their height from RowY, so a row and its detail need the same k and
 * pitch. The parts are children of the container, not of each other, and the returned row shares
 * them with it.
 */
#include "dialogs/MenuRow.h"

#include "app/UIConstants.h"

namespace tavix {

float MenuRow::RowY(int k, float rowHeight) {
    // The first row stays at 230 - 46 = 184 for every pitch. At pitch 92 the fifth row lies at
    // -184, at pitch 80 at -136.
    return MENU_HEIGHT / 2 - ROW_HEIGHT / 2 - rowHeight * static_cast<float>(k);
}

MenuRow MenuRow::Add(FContainer& container, int k, const std::string& iconElementName,
                     const std::string& text, std::function<void()> action, float rowHeight) {
    const Style& style = UIConstants::STYLE();
    const float y = RowY(k, rowHeight);
    // At pitch 80 this is about 0.87, so the button's height scale falls from 0.8 to about 0.70;
    // the label keeps its size.
    const float fit = rowHeight / ROW_HEIGHT;
    MenuRow row;
    row.button =
        std::make_shared<ChangeElementButton>("control_button_4", "control_button_4_active");
    row.button->SetPosition(0, y);
    // Closer rows take lower buttons, as wide as ever.
    row.button->SetScaleX(0.8f);
    row.button->SetScaleY(0.8f * fit);
    row.button->SignalRelease.Connect([action = std::move(action)](Button&) {
        // Calling an empty std::function would throw, so a row may be given no action.
        if (action) action();
    });
    container.AddChild(row.button);

    row.icon = std::make_shared<FSprite>(iconElementName);
    row.icon->SetPosition(-160, y);
    row.icon->SetScale(0.7f * fit);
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

std::shared_ptr<FLabel> MenuRow::AddDetail(FContainer& container, MenuRow& row, int k,
                                           const std::string& text, float rowHeight) {
    const Style& style = UIConstants::STYLE();
    const float y = RowY(k, rowHeight);
    if (row.label) row.label->SetY(y + 9);
    auto detail = std::make_shared<FLabel>(style.fontNameNormal, text);
    detail->SetColor(UIConstants::TEXT_ALT_COLOR);
    detail->SetAnchor(0, 0.5f);
    detail->SetPosition(-120, y - 15);
    detail->SetScale(style.defaultLabelScale * 0.3f);
    container.AddChild(detail);
    return detail;
}

}  // namespace tavix
