#pragma once
// A pagelet of choices stacked downwards, one of which is selected.
#include <memory>
#include <string>
#include <vector>

#include "browser/FContainerPagelet.h"

namespace tavix {

class Button;
class FLabel;
class FSprite;

class RadioButtonGroupPagelet : public FContainerPagelet {
  public:
    static constexpr char LABEL_SEPARATORS = ';';

    explicit RadioButtonGroupPagelet(const Style& style = Style::DEFAULT());

    // "labels" (choices split at ";") sizes the group before it starts.
    void SetConfigParameter(const std::string& name, const std::string& value) override;
    float GetWidth() override { return _naturalWidth; }
    float GetHeight() override { return _naturalHeight; }
    // Adds the configured choices and selects the configured one.
    void Start() override;
    void SetMaximized(bool maximized) override;

    virtual int GetSelectedIndex() const { return _selectedIndex; }
    // An index outside the choices selects none.
    virtual void SetSelectedIndex(int selectedIndex);
    virtual void AddRadioButton(const std::string& labelText) { AddRadioButton(labelText, false); }
    virtual void AddRadioButtonFromConfig(const std::string& labelText) {
        AddRadioButton(labelText, true);
    }
    virtual void AddRadioButton(const std::string& labelText, bool fromConfig);
    virtual void HandleButtonSignalRelease(Button& button);

    int GetButtonCount() const { return _buttonCount; }
    const std::vector<std::shared_ptr<Button>>& GetButtons() const { return _buttons; }
    const std::vector<std::shared_ptr<FSprite>>& GetRadioSprites() const { return _radioSprites; }
    const std::vector<std::shared_ptr<FLabel>>& GetLabels() const { return _labels; }

    static std::vector<std::string> SplitLabels(const std::string& labels);

  protected:
    // The bookkeeping of a new choice, for AddRadioButton and its overrides: height, count,
    // the three lists, the release handler, the children, then sprites and positions.
    void AddChoice(std::shared_ptr<Button> button, std::shared_ptr<FSprite> radioSprite,
                   std::shared_ptr<FLabel> label, bool fromConfig);
    void UpdateSpritesAndPositions();

    int _selectedIndex = 0;
    std::string _buttonElementName;
    float _buttonNaturalWidth = 0;
    float _buttonNaturalHeight = 0;
    float _buttonSpacing = 0;
    float _naturalWidth = 0;
    float _naturalHeight = 0;
    int _buttonCount = 0;
    bool _started = false;
    std::vector<std::shared_ptr<Button>> _buttons;
    std::vector<std::shared_ptr<FSprite>> _radioSprites;
    std::vector<std::shared_ptr<FLabel>> _labels;
};

}  // namespace tavix
