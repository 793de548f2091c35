/*
 * Remembers pagelets by name, each with its home container, position and scale, so they can be
 * found again, updated, suspended or stopped together. Names are unique: adding refuses a
 * duplicate, while updating touches only a name already present.
 */
#include "browser/PageletRegistry.h"

#include <vector>

#include "browser/FContainerPagelet.h"
#include "platform/util/Log.h"

namespace tavix {

bool PageletRegistry::AddEntry(std::shared_ptr<FContainerPagelet> pagelet,
                               std::shared_ptr<FContainer> homeContainer, float x, float y,
                               float scale) {
    if (!pagelet) return false;
    const std::string& name = pagelet->GetName();
    if (_entries.count(name)) {
        Log::Write("a pagelet named '" + name + "' is already registered");
        return false;
    }
    // The key is the name at this moment; a later SetName does not move the entry, and UpdateEntry
    // would then look under the new name.
    _entries[name] = {std::move(pagelet), std::move(homeContainer), x, y, scale};
    return true;
}

PageletRegistryEntry* PageletRegistry::GetEntry(const std::string& name) {
    auto it = _entries.find(name);
    // Points into the registry's own storage, so it must not be used after that entry is removed.
    return it == _entries.end() ? nullptr : &it->second;
}

void PageletRegistry::UpdateEntry(std::shared_ptr<FContainerPagelet> pagelet,
                                  std::shared_ptr<FContainer> homeContainer, float x, float y,
                                  float scale) {
    if (!pagelet) return;
    PageletRegistryEntry* entry = GetEntry(pagelet->GetName());
    // An unregistered name is ignored rather than added. Otherwise the whole entry is replaced,
    // and a different pagelet held there before is let go without Stop.
    if (!entry) return;
    *entry = {std::move(pagelet), std::move(homeContainer), x, y, scale};
}

void PageletRegistry::RemoveEntry(const std::string& name) {
    _entries.erase(name);
}

void PageletRegistry::StopAndClear() {
    // Stop() may reach back into the registry, so it works on a copy.
    std::vector<std::shared_ptr<FContainerPagelet>> pagelets;
    for (auto& [name, entry] : _entries)
        pagelets.push_back(entry.pagelet);
    for (auto& p : pagelets)
        p->Stop();
    Clear();
}

void PageletRegistry::SuspendAll() {
    // Walks the live entries, not a copy as StopAndClear does, so a Suspend override must not add
    // or remove entries.
    for (auto& [name, entry] : _entries)
        entry.pagelet->Suspend();
}

void PageletRegistry::ResumeAll() {
    for (auto& [name, entry] : _entries)
        entry.pagelet->Resume();
}

}  // namespace tavix
