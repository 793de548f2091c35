#pragma once
// Markup that depends on the device: with "needs" (touch or turning) the document named by
// "path" comes in only on a device that has it; with "touch" and "pointer" the one sentence
// worded for the device comes in as a paragraph (the touch one on a touch screen).
#include <string>

#include "browser/IncludeResource.h"

namespace tavix {

class DeviceInclude : public Include {
  public:
    void SetConfigParameter(const std::string& name, const std::string& value) override;
    std::string GetContent() override;

  private:
    IncludeResource _resource;
    std::string _needs;
    std::string _touchText;
    std::string _pointerText;
    bool _hasPath = false;
};

}  // namespace tavix
