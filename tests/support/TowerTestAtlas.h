#pragma once
// Every picture the towers use, at the atlas's pixel sizes, for tests and benchmarks of towers.
namespace tavix::test {

// Clears the shared atlas manager and loads the tower pictures and the test font.
void LoadTowerTestAtlas();

}  // namespace tavix::test
