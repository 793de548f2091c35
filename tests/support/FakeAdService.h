#pragma once
// An advert service for tests: adverts load when told to (or at once), and every call is
// counted. CloseShownAdvert plays the player closing a shown advert.
#include <string>

#include "platform/ads/AdService.h"

namespace tavix::test {

class FakeAdService : public AdService {
  public:
    bool loadsAtOnce = false;  // a requested advert has loaded right away
    int initialised = 0;
    int created = 0;
    int requested = 0;
    int shown = 0;
    int destroyed = 0;
    std::string unitId;
    bool loaded = false;
    bool showing = false;

    void Initialise() override { ++initialised; }
    void CreateAdvert(const std::string& id) override {
        ++created;
        unitId = id;
        loaded = false;
    }
    void RequestAdvert() override {
        ++requested;
        if (loadsAtOnce) loaded = true;
    }
    bool IsLoaded() const override { return loaded; }
    void ShowAdvert() override {
        ++shown;
        showing = true;
    }
    void DestroyAdvert() override {
        ++destroyed;
        loaded = false;
    }
    // The player closes the advert on screen.
    void CloseShownAdvert() {
        showing = false;
        NotifyClosed();
    }
};

}  // namespace tavix::test
