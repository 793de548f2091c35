#pragma once
// The store of a saved game: named strings, integers and floats, each kind in two parallel
// lists that keep the order in which keys were first put, and its compact JSON text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/KeyIndex.h"

namespace tavix {

class SerializedData {
  public:
    static constexpr const char* KEY_SEPARATOR = ".";
    static constexpr const char* DEFAULT_STRING_VALUE = "<null>";
    static constexpr int32_t DEFAULT_INT_VALUE = 0;
    static constexpr float DEFAULT_FLOAT_VALUE = 0.0f;
    static constexpr int32_t BOOLEAN_TRUE = 1;
    static constexpr int32_t BOOLEAN_FALSE = 0;

    void Clear();

    // A key already present keeps its place and takes the new value; a new key is appended.
    void PutString(const std::string& key, const std::string& value);
    void PutInt(const std::string& key, int32_t value);
    void PutFloat(const std::string& key, float value);
    void PutBoolean(const std::string& key, bool value);

    std::string GetString(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    int32_t GetInt(const std::string& key) const;
    int32_t GetInt(const std::string& key, int32_t defaultValue) const;
    float GetFloat(const std::string& key) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    bool GetBoolean(const std::string& key) const;

    bool HasString(const std::string& key) const { return FindString(key) != nullptr; }
    bool HasInt(const std::string& key) const { return FindInt(key) != nullptr; }
    bool HasFloat(const std::string& key) const { return FindFloat(key) != nullptr; }
    // The stored value, or null when the key is absent.
    const std::string* FindString(std::string_view key) const;
    const int32_t* FindInt(std::string_view key) const;
    const float* FindFloat(std::string_view key) const;
    // Entries of all three kinds together.
    size_t EntryCount() const;

    const std::vector<std::string>& GetStringKeyList() const { return _stringKeyList; }
    const std::vector<std::string>& GetStringValueList() const { return _stringValueList; }
    const std::vector<std::string>& GetIntKeyList() const { return _intKeyList; }
    const std::vector<int32_t>& GetIntValueList() const { return _intValueList; }
    const std::vector<std::string>& GetFloatKeyList() const { return _floatKeyList; }
    const std::vector<float>& GetFloatValueList() const { return _floatValueList; }

    // One compact JSON object of the six lists in field order. Floats are written in their
    // shortest form that reads back to the same 32-bit value.
    std::string ToJson() const;
    // The store of such a text; none, with one log line, when the text does not parse, lacks a
    // list, has key and value lists of different lengths or holds values of the wrong type.
    static std::optional<SerializedData> FromJson(const std::string& text);

  private:
    // Lookups by hash; the index holds the first place of each key, as a front-to-back search
    // of the key list would find it.
    std::vector<std::string> _stringKeyList;
    std::vector<std::string> _stringValueList;
    std::vector<std::string> _intKeyList;
    std::vector<int32_t> _intValueList;
    std::vector<std::string> _floatKeyList;
    std::vector<float> _floatValueList;
    KeyIndex _stringIndex;
    KeyIndex _intIndex;
    KeyIndex _floatIndex;
};

}  // namespace tavix
