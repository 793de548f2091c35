#include "persistence/SerializedData.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/util/Log.h"

namespace tavix {

namespace {

// Members stay in the order written and floats keep 32 bits, so the writer gives their
// shortest round-trip form.
using StoreJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                       std::int64_t, std::uint64_t, float>;

template <class V>
void Put(std::vector<std::string>& keys, std::vector<V>& values,
         std::unordered_map<std::string, size_t>& index, const std::string& key, V value) {
    auto [it, added] = index.try_emplace(key, keys.size());
    if (added) {
        keys.push_back(key);
        values.push_back(std::move(value));
    } else {
        values[it->second] = std::move(value);
    }
}

template <class V>
const V* Find(const std::vector<V>& values, const std::unordered_map<std::string, size_t>& index,
              const std::string& key) {
    auto it = index.find(key);
    return it == index.end() ? nullptr : &values[it->second];
}

void BuildIndex(const std::vector<std::string>& keys,
                std::unordered_map<std::string, size_t>& index) {
    index.clear();
    index.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        index.try_emplace(keys[i], i);
}

bool ReadStrings(const StoreJson& json, const char* member, std::vector<std::string>& out) {
    auto it = json.find(member);
    if (it == json.end() || !it->is_array()) return false;
    out.reserve(it->size());
    for (const auto& v : *it) {
        if (!v.is_string()) return false;
        out.push_back(v.get<std::string>());
    }
    return true;
}

bool ReadInts(const StoreJson& json, const char* member, std::vector<int32_t>& out) {
    auto it = json.find(member);
    if (it == json.end() || !it->is_array()) return false;
    out.reserve(it->size());
    for (const auto& v : *it) {
        if (v.is_number_unsigned()) {
            auto n = v.get<std::uint64_t>();
            if (n > static_cast<std::uint64_t>(INT32_MAX)) return false;
            out.push_back(static_cast<int32_t>(n));
        } else if (v.is_number_integer()) {
            auto n = v.get<std::int64_t>();
            if (n < INT32_MIN || n > INT32_MAX) return false;
            out.push_back(static_cast<int32_t>(n));
        } else {
            return false;
        }
    }
    return true;
}

bool ReadFloats(const StoreJson& json, const char* member, std::vector<float>& out) {
    auto it = json.find(member);
    if (it == json.end() || !it->is_array()) return false;
    out.reserve(it->size());
    for (const auto& v : *it) {
        // A whole number such as 0 is written without a point and parses as an integer.
        if (!v.is_number()) return false;
        float f = v.get<float>();
        if (!std::isfinite(f)) return false;
        out.push_back(f);
    }
    return true;
}

}  // namespace

void SerializedData::Clear() {
    _stringKeyList.clear();
    _stringValueList.clear();
    _intKeyList.clear();
    _intValueList.clear();
    _floatKeyList.clear();
    _floatValueList.clear();
    _stringIndex.clear();
    _intIndex.clear();
    _floatIndex.clear();
}

void SerializedData::PutString(const std::string& key, const std::string& value) {
    Put(_stringKeyList, _stringValueList, _stringIndex, key, value);
}

void SerializedData::PutInt(const std::string& key, int32_t value) {
    Put(_intKeyList, _intValueList, _intIndex, key, value);
}

void SerializedData::PutFloat(const std::string& key, float value) {
    Put(_floatKeyList, _floatValueList, _floatIndex, key, value);
}

void SerializedData::PutBoolean(const std::string& key, bool value) {
    PutInt(key, value ? BOOLEAN_TRUE : BOOLEAN_FALSE);
}

std::string SerializedData::GetString(const std::string& key) const {
    return GetString(key, DEFAULT_STRING_VALUE);
}

std::string SerializedData::GetString(const std::string& key,
                                      const std::string& defaultValue) const {
    const std::string* v = Find(_stringValueList, _stringIndex, key);
    return v ? *v : defaultValue;
}

int32_t SerializedData::GetInt(const std::string& key) const {
    return GetInt(key, DEFAULT_INT_VALUE);
}

int32_t SerializedData::GetInt(const std::string& key, int32_t defaultValue) const {
    const int32_t* v = Find(_intValueList, _intIndex, key);
    return v ? *v : defaultValue;
}

float SerializedData::GetFloat(const std::string& key) const {
    return GetFloat(key, DEFAULT_FLOAT_VALUE);
}

float SerializedData::GetFloat(const std::string& key, float defaultValue) const {
    const float* v = Find(_floatValueList, _floatIndex, key);
    return v ? *v : defaultValue;
}

bool SerializedData::GetBoolean(const std::string& key) const {
    return GetInt(key, BOOLEAN_FALSE) == BOOLEAN_TRUE;
}

size_t SerializedData::EntryCount() const {
    return _stringKeyList.size() + _intKeyList.size() + _floatKeyList.size();
}

std::string SerializedData::ToJson() const {
    StoreJson json = StoreJson::object();
    json["stringKeyList"] = _stringKeyList;
    json["stringValueList"] = _stringValueList;
    json["intKeyList"] = _intKeyList;
    json["intValueList"] = _intValueList;
    json["floatKeyList"] = _floatKeyList;
    StoreJson floats = StoreJson::array();
    floats.get_ref<StoreJson::array_t&>().reserve(_floatValueList.size());
    bool nonFinite = false;
    for (float f : _floatValueList) {
        // JSON has no NaN or infinity; writing one would make the whole text unreadable.
        if (!std::isfinite(f)) {
            nonFinite = true;
            f = 0.0f;
        }
        floats.push_back(f);
    }
    json["floatValueList"] = std::move(floats);
    if (nonFinite) Log::Write("Saved data held a float that is not a finite number; stored as 0");
    // Text that is not UTF-8 is written with replacement characters rather than refused.
    return json.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

std::optional<SerializedData> SerializedData::FromJson(const std::string& text) {
    StoreJson json = StoreJson::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Write("Unable to read saved data: the text is not a JSON object");
        return std::nullopt;
    }
    SerializedData data;
    if (!ReadStrings(json, "stringKeyList", data._stringKeyList) ||
        !ReadStrings(json, "stringValueList", data._stringValueList) ||
        !ReadStrings(json, "intKeyList", data._intKeyList) ||
        !ReadInts(json, "intValueList", data._intValueList) ||
        !ReadStrings(json, "floatKeyList", data._floatKeyList) ||
        !ReadFloats(json, "floatValueList", data._floatValueList)) {
        Log::Write(
            "Unable to read saved data: a list is missing or holds a value of the wrong type");
        return std::nullopt;
    }
    if (data._stringKeyList.size() != data._stringValueList.size() ||
        data._intKeyList.size() != data._intValueList.size() ||
        data._floatKeyList.size() != data._floatValueList.size()) {
        Log::Write("Unable to read saved data: key and value lists differ in length");
        return std::nullopt;
    }
    BuildIndex(data._stringKeyList, data._stringIndex);
    BuildIndex(data._intKeyList, data._intIndex);
    BuildIndex(data._floatKeyList, data._floatIndex);
    return data;
}

}  // namespace tavix
