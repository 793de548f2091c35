/*
 * Declares the interface through which a browser configures, measures, places and runs a control
 * without knowing its class. Name and parameters describe it, size and scale serve the layout, and
 * Start and Stop bracket its active life, with Suspend and Resume pausing it in between. The
 * listener carries its enlarging requests back.
 */
#pragma once
// An interactive control placed in a document's flow and kept alive across layouts.
#include <string>

namespace tavix {

class Browser;
class PageletListener;
class SoundPlayer;

class Pagelet {
  public:
    virtual ~Pagelet() = default;
    virtual const std::string& GetName() const = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual void SetConfigParameter(const std::string& name, const std::string& value) = 0;
    virtual float GetWidth() = 0;
    virtual float GetHeight() = 0;
    virtual float GetAspectRatio() = 0;
    virtual void SetScale(float scalingFactor) = 0;
    virtual void SetPosition(float x, float y) = 0;
    virtual void Start() = 0;
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    virtual void SetSoundPlayer(SoundPlayer* soundPlayer) = 0;
    virtual void SetPageletListener(PageletListener* listener) = 0;
    virtual void SetBrowser(Browser* browser) = 0;
    virtual void SetMaximized(bool maximized) = 0;
};

}  // namespace tavix
