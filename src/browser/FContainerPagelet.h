#pragma once
// The base of every pagelet: a container with a name, configuration parameters, a style, a
// browser and listener, and an optional per-frame update between Start and Stop.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "browser/Pagelet.h"
#include "browser/Stylable.h"
#include "platform/scene/FContainer.h"
#include "platform/util/Signal.h"

namespace tavix {

class Platform;
class ToggleButton;

class FContainerPagelet : public FContainer, public Pagelet, public Stylable {
  public:
    explicit FContainerPagelet(const Style& style = Style::DEFAULT());
    ~FContainerPagelet() override;

    const std::string& GetName() const override { return _name; }
    void SetName(const std::string& name) override { _name = name; }
    // Keeps the pair; a name already given keeps its first value.
    void SetConfigParameter(const std::string& name, const std::string& value) override;
    // Width / height; 0 while the height is 0.
    float GetAspectRatio() override;
    void SetScale(float scalingFactor) override { FNode::SetScale(scalingFactor); }
    using FNode::SetPosition;
    void SetPosition(float x, float y) override { FNode::SetPosition(x, y); }
    // Subscribes HandleUpdate to the frame signal.
    void Start() override;
    void Suspend() override { _isSuspended = true; }
    void Resume() override { _isSuspended = false; }
    // Unsubscribes HandleUpdate.
    void Stop() override;
    void SetSoundPlayer(SoundPlayer* soundPlayer) override { _soundPlayer = soundPlayer; }
    virtual SoundPlayer* GetSoundPlayer() const { return _soundPlayer; }
    void SetPageletListener(PageletListener* listener) override { _pageletListener = listener; }
    void SetBrowser(Browser* browser) override { _browser = browser; }
    virtual void HandleUpdate(float seconds) { (void)seconds; }
    // Stores the flag; a maximize button, if there is one, is enabled and shows it.
    void SetMaximized(bool maximized) override;
    void SetStyle(const Style& style) override { _style = style; }
    virtual void RequestMaximize();
    virtual void RequestMinimize();

    bool IsSuspended() const { return _isSuspended; }
    bool IsMaximized() const { return _maximized; }
    Browser* GetBrowser() const { return _browser; }
    PageletListener* GetPageletListener() const { return _pageletListener; }
    const Style& GetStyle() const { return _style; }
    // The value of a parameter given, or null.
    const std::string* GetConfigParameter(const std::string& name) const;
    const std::vector<std::pair<std::string, std::string>>& ConfigParameters() const {
        return _configParametersDictionary;
    }

  protected:
    std::string _name;
    Browser* _browser = nullptr;
    PageletListener* _pageletListener = nullptr;
    SoundPlayer* _soundPlayer = nullptr;
    std::vector<std::pair<std::string, std::string>> _configParametersDictionary;
    Style _style;
    bool _isSuspended = false;
    bool _maximized = false;
    // None in the browser's own controls; a pagelet that can be enlarged may have one.
    std::shared_ptr<ToggleButton> _maximizeButton;
    // The frame signal HandleUpdate is subscribed to (between Start and Stop).
    Platform* _updatePlatform = nullptr;
    ConnectionId _updateConnection = 0;
};

}  // namespace tavix
