#pragma once
// The serialiser of saved games: flattens a graph of saved objects into one store, writing each
// object in full once and numbering it so that every other reference comes back as the same
// object, and rebuilds such a graph, creating objects by class name.
#include "persistence/ClassTable.h"
#include "persistence/KeyIndex.h"
#include "persistence/Serializer.h"

namespace tavix {

class BasicSerializer : public Serializer {
  public:
    // Items nested deeper than this are refused as a damaged text.
    static constexpr int MAX_LOAD_DEPTH = 64;

    explicit BasicSerializer(const ClassTable& classTable = GameClassTable());

    void SetData(SerializedData data) override;
    SerializedData& GetData() override { return _data; }
    void Reset() override;

    void SaveSerializableItem(const std::string& p, const std::string& n,
                              const std::shared_ptr<Serializable>& item) override;
    std::shared_ptr<Serializable> LoadSerializableItem(const std::string& p,
                                                       const std::string& n) override;
    void SaveString(const std::string& p, const std::string& n,
                    const std::optional<std::string>& s) override;
    std::optional<std::string> LoadString(const std::string& p, const std::string& n) override;
    std::optional<std::string> LoadString(const std::string& p, const std::string& n,
                                          const std::string& defaultValue) override;
    bool LoadBoolean(const std::string& p, const std::string& n) override;
    void SaveBoolean(const std::string& p, const std::string& n, bool b) override;
    bool LoadBoolean(const std::string& p, const std::string& n, bool defaultValue) override;
    void SaveInt(const std::string& p, const std::string& n, int32_t i) override;
    int32_t LoadInt(const std::string& p, const std::string& n) override;
    int32_t LoadInt(const std::string& p, const std::string& n, int32_t defaultValue) override;
    void SaveFloat(const std::string& p, const std::string& n, float f) override;
    float LoadFloat(const std::string& p, const std::string& n) override;
    float LoadFloat(const std::string& p, const std::string& n, float defaultValue) override;
    void SaveVector2(const std::string& p, const std::string& n, FVector2 v) override;
    FVector2 LoadVector2(const std::string& p, const std::string& n) override;
    void SaveStringList(const std::string& p, const std::string& n,
                        const std::vector<std::string>& list) override;
    void LoadStringList(const std::string& p, const std::string& n,
                        std::vector<std::string>& list) override;
    void SaveIntList(const std::string& p, const std::string& n,
                     const std::vector<int32_t>& list) override;
    void LoadIntList(const std::string& p, const std::string& n,
                     std::vector<int32_t>& list) override;
    void SaveFloatList(const std::string& p, const std::string& n,
                       const std::vector<float>& list) override;
    void LoadFloatList(const std::string& p, const std::string& n,
                       std::vector<float>& list) override;
    void SaveSerializableList(const std::string& p, const std::string& n,
                              const std::vector<std::shared_ptr<Serializable>>& list) override;
    void LoadSerializableList(const std::string& p, const std::string& n,
                              std::vector<std::shared_ptr<Serializable>>& list) override;

    void Fail(const std::string& reason) override;
    bool HasFailed() const override { return _failed; }

    // A whole save pass: Reset, the root's Save under keyPrefix, the store's JSON text.
    std::string SavePass(Serializable& root, const std::string& keyPrefix);
    // A whole load pass: Reset, the text parsed and installed, the root's Load under
    // keyPrefix. False, with one log line, when the text is refused or the load fails; the
    // root is then partly read and must be dropped, and the objects read are let go.
    bool LoadPass(const std::string& text, Serializable& root, const std::string& keyPrefix);

    // Keys: p.n, p.n.childName and p.n.index, composed in one reusable buffer.
    const std::string& GetDataKey(const std::string& p, const std::string& n);
    const std::string& GetDataKey(const std::string& p, const std::string& n,
                                  const std::string& childName);
    const std::string& GetDataKey(const std::string& p, const std::string& n, int32_t index);

  private:
    const std::string& GetIdentityKey(const std::string& className, int32_t serialUID);
    // The stored count of list p.n, or -1 (and the pass failed) when it is negative or larger
    // than the entries that could hold the list's elements.
    int32_t LoadListCount(const std::string& p, const std::string& n, size_t entries);

    const ClassTable* _classTable;
    int32_t _serialUIDCounter = 1;
    std::vector<std::string> _typenameSerialUIDList;
    std::vector<std::shared_ptr<Serializable>> _itemList;
    // Place of each identity key in the two lists above, for lookups without a scan.
    KeyIndex _identityIndex;
    SerializedData _data;
    std::string _stringBuilder;
    std::string _identityBuilder;
    int _loadDepth = 0;
    bool _failed = false;
};

}  // namespace tavix
