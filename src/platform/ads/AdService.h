#pragma once
// Interstitial adverts: initialise, create an advert for a unit identifier, request it, ask
// whether it has loaded, show it, destroy it, and hear when the player closed it.
#include <functional>
#include <string>

namespace tavix {

class AdService {
  public:
    virtual ~AdService() = default;

    virtual void Initialise() = 0;
    virtual void CreateAdvert(const std::string& unitId) = 0;
    virtual void RequestAdvert() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void ShowAdvert() = 0;
    virtual void DestroyAdvert() = 0;
    // Called on the main thread once the player has closed a shown advert.
    void SetClosedHandler(std::function<void()> handler) { _closed = std::move(handler); }

  protected:
    void NotifyClosed() {
        if (_closed) _closed();
    }

  private:
    std::function<void()> _closed;
};

// The service of a build without an advertising network: it never has an advert loaded.
class OfflineAdService : public AdService {
  public:
    void Initialise() override {}
    void CreateAdvert(const std::string& unitId) override { _unitId = unitId; }
    void RequestAdvert() override {}
    bool IsLoaded() const override { return false; }
    void ShowAdvert() override {}
    void DestroyAdvert() override {}
    const std::string& UnitId() const { return _unitId; }

  private:
    std::string _unitId;
};

}  // namespace tavix
