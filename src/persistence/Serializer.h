#pragma once
// How saved objects write and read their fields: values, lists and other saved objects, each
// under a key made of the prefix handed in and the field's name.
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "persistence/Serializable.h"
#include "persistence/SerializedData.h"
#include "platform/util/FMath.h"

namespace tavix {

class Serializer {
  public:
    virtual ~Serializer() = default;

    virtual void SetData(SerializedData data) = 0;
    virtual SerializedData& GetData() = 0;
    virtual void Reset() = 0;

    virtual void SaveSerializableItem(const std::string& p, const std::string& n,
                                      const std::shared_ptr<Serializable>& item) = 0;
    virtual std::shared_ptr<Serializable> LoadSerializableItem(const std::string& p,
                                                               const std::string& n) = 0;
    // None is written as nothing; a stored "<null>" reads as none.
    virtual void SaveString(const std::string& p, const std::string& n,
                            const std::optional<std::string>& s) = 0;
    virtual std::optional<std::string> LoadString(const std::string& p, const std::string& n) = 0;
    virtual std::optional<std::string> LoadString(const std::string& p, const std::string& n,
                                                  const std::string& defaultValue) = 0;
    // True exactly when 1 is stored.
    virtual bool LoadBoolean(const std::string& p, const std::string& n) = 0;
    virtual void SaveBoolean(const std::string& p, const std::string& n, bool b) = 0;
    // Stored 1 is true, stored 0 or nothing false, any other number the default.
    virtual bool LoadBoolean(const std::string& p, const std::string& n, bool defaultValue) = 0;
    virtual void SaveInt(const std::string& p, const std::string& n, int32_t i) = 0;
    virtual int32_t LoadInt(const std::string& p, const std::string& n) = 0;
    virtual int32_t LoadInt(const std::string& p, const std::string& n, int32_t defaultValue) = 0;
    virtual void SaveFloat(const std::string& p, const std::string& n, float f) = 0;
    virtual float LoadFloat(const std::string& p, const std::string& n) = 0;
    virtual float LoadFloat(const std::string& p, const std::string& n, float defaultValue) = 0;
    virtual void SaveVector2(const std::string& p, const std::string& n, FVector2 v) = 0;
    virtual FVector2 LoadVector2(const std::string& p, const std::string& n) = 0;
    virtual void SaveStringList(const std::string& p, const std::string& n,
                                const std::vector<std::string>& list) = 0;
    virtual void LoadStringList(const std::string& p, const std::string& n,
                                std::vector<std::string>& list) = 0;
    virtual void SaveIntList(const std::string& p, const std::string& n,
                             const std::vector<int32_t>& list) = 0;
    virtual void LoadIntList(const std::string& p, const std::string& n,
                             std::vector<int32_t>& list) = 0;
    virtual void SaveFloatList(const std::string& p, const std::string& n,
                               const std::vector<float>& list) = 0;
    virtual void LoadFloatList(const std::string& p, const std::string& n,
                               std::vector<float>& list) = 0;
    virtual void SaveSerializableList(const std::string& p, const std::string& n,
                                      const std::vector<std::shared_ptr<Serializable>>& list) = 0;
    virtual void LoadSerializableList(const std::string& p, const std::string& n,
                                      std::vector<std::shared_ptr<Serializable>>& list) = 0;

    // Marks the running load pass as failed (the first reason is logged); from then on items
    // and lists read as none and empty, and the pass's caller gets nothing.
    virtual void Fail(const std::string& reason) = 0;
    virtual bool HasFailed() const = 0;

    // Typed forms for the saved classes. An item that does not fit T fails the pass.
    template <class T>
    void SaveItem(const std::string& p, const std::string& n, const std::shared_ptr<T>& item) {
        SaveSerializableItem(p, n, AsSerializable(item));
    }

    template <class T>
    std::shared_ptr<T> LoadItem(const std::string& p, const std::string& n) {
        std::shared_ptr<Serializable> item = LoadSerializableItem(p, n);
        if (!item) return nullptr;
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(item);
        if (!typed) ReportTypeError(p, n);
        return typed;
    }

    template <class T>
    void SaveList(const std::string& p, const std::string& n,
                  const std::vector<std::shared_ptr<T>>& list) {
        std::vector<std::shared_ptr<Serializable>> items;
        items.reserve(list.size());
        for (const auto& element : list)
            items.push_back(AsSerializable(element));
        SaveSerializableList(p, n, items);
    }

    // Empty entries stay in the list at their places.
    template <class T>
    void LoadList(const std::string& p, const std::string& n,
                  std::vector<std::shared_ptr<T>>& list) {
        list.clear();
        std::vector<std::shared_ptr<Serializable>> items;
        LoadSerializableList(p, n, items);
        list.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(items[i]);
            if (items[i] && !typed) {
                ReportTypeError(p, n + SerializedData::KEY_SEPARATOR + std::to_string(i));
                list.clear();
                return;
            }
            list.push_back(std::move(typed));
        }
    }

  protected:
    void ReportTypeError(const std::string& p, const std::string& n);

  private:
    template <class T>
    static std::shared_ptr<Serializable> AsSerializable(const std::shared_ptr<T>& item) {
        if constexpr (std::is_convertible_v<T*, Serializable*>) {
            return item;
        } else {
            return std::dynamic_pointer_cast<Serializable>(item);
        }
    }
};

}  // namespace tavix
