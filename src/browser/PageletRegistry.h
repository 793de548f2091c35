#pragma once
// A browser's live pagelets by name, with the page, position and scale each was placed at.
#include <map>
#include <memory>
#include <string>

namespace tavix {

class FContainer;
class FContainerPagelet;

struct PageletRegistryEntry {
    std::shared_ptr<FContainerPagelet> pagelet;
    std::shared_ptr<FContainer> homeContainer;
    float x = 0;
    float y = 0;
    float scale = 1;
};

class PageletRegistry {
  public:
    // Adds an entry under the pagelet's name; false (with a log line) if the name is taken.
    bool AddEntry(std::shared_ptr<FContainerPagelet> pagelet,
                  std::shared_ptr<FContainer> homeContainer, float x, float y, float scale);
    // The entry, or null.
    PageletRegistryEntry* GetEntry(const std::string& name);
    // Replaces the fields of the entry under the pagelet's name; nothing if there is none.
    void UpdateEntry(std::shared_ptr<FContainerPagelet> pagelet,
                     std::shared_ptr<FContainer> homeContainer, float x, float y, float scale);
    void RemoveEntry(const std::string& name);
    void Clear() { _entries.clear(); }
    // Stops every pagelet, then empties the table.
    void StopAndClear();
    void SuspendAll();
    void ResumeAll();

    size_t Count() const { return _entries.size(); }
    const std::map<std::string, PageletRegistryEntry>& Entries() const { return _entries; }

  private:
    std::map<std::string, PageletRegistryEntry> _entries;
};

}  // namespace tavix
