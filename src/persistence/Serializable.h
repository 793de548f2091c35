#pragma once
// What every saved object offers the serialiser: an identity number and its own save and load.
#include <cstdint>
#include <string>

namespace tavix {

class Serializer;

class Serializable {
  public:
    virtual ~Serializable() = default;

    // The number the serialiser gives the object in a pass; 0 while not yet written.
    virtual void SetSerialUID(int32_t serialUID) = 0;
    virtual int32_t GetSerialUID() const = 0;

    // Write or read the object's own fields below keyPrefix. Load must meet the object's items
    // in the same order as Save wrote them.
    virtual void Save(Serializer& serializer, const std::string& keyPrefix) = 0;
    virtual void Load(Serializer& serializer, const std::string& keyPrefix) = 0;
};

}  // namespace tavix
