#pragma once
// The operations a tower kind answers straight from its own name and per-level tables (NAME,
// BUY, DESCRIPTION, TURRET_ATLAS_ELEMENTS), and its fresh copy.
#include <memory>
#include <string>

#include "towers/Tower.h"

namespace tavix {

// Derived is the kind itself; Base is BaseTower or a class between it and the kind.
template <typename Derived, typename Base>
class TowerKind : public Base {
  public:
    using Base::Base;

    std::string GetName() const override { return Derived::NAME; }
    int GetPurchaseCost() const override { return Derived::BUY[0]; }
    int GetUpgradeCost() const override { return this->UpgradeCostFrom(Derived::BUY); }
    std::string GetDescription() const override {
        return Base::At(Derived::DESCRIPTION, this->_level);
    }
    std::shared_ptr<Tower> Duplicate() const override { return std::make_shared<Derived>(); }

  protected:
    std::string TurretElementName(int level) const override {
        return Base::At(Derived::TURRET_ATLAS_ELEMENTS, level);
    }
};

}  // namespace tavix
