#pragma once
// One tile of the board map: whether creeps may walk on it and whether towers may be built on it.
namespace tavix {

class BoardMapTile {
  public:
    bool isBlocked() const { return _blocked; }
    void setBlocked(bool blocked) { _blocked = blocked; }
    bool isBuildable() const { return _buildable; }
    void setBuildable(bool buildable) { _buildable = buildable; }

  private:
    bool _blocked = false;
    bool _buildable = true;
};

}  // namespace tavix
