/*
 * Stores named texts, integers and floats as three pairs of parallel lists, and turns them into
 * JSON and back. A key and its value share a place in their lists, and a KeyIndex for each kind
 * finds that place. ToJson writes the six lists in a fixed order. FromJson first tries a quick
 * reader that knows just that form, then falls back to the full JSON reader, which accepts other
 * layouts and supplies the reason for a refusal. Both ways end with the indexes rebuilt from the
 * lists.
 */
#include "persistence/SerializedData.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>

#include "platform/util/Log.h"

namespace tavix {

namespace {

// Members stay in the order written and floats keep 32 bits, so the writer gives their
// shortest round-trip form.
using StoreJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                       std::int64_t, std::uint64_t, float>;

// Replaces the value of a known key in place, so the key keeps its position in the written text; a
// new key goes to the end.
template <class V>
void Put(std::vector<std::string>& keys, std::vector<V>& values, KeyIndex& index,
         const std::string& key, V value) {
    size_t at = index.Find(keys, key);
    if (at == KeyIndex::NOT_FOUND) {
        keys.push_back(key);
        values.push_back(std::move(value));
        // Must follow the push_back, since the index hashes the key it finds at that position in
        // the list.
        index.Add(keys, keys.size() - 1);
    } else {
        values[at] = std::move(value);
    }
}

// The pointer leads into the value list itself and is good only until that list next grows or is
// cleared.
template <class V>
const V* Find(const std::vector<std::string>& keys, const std::vector<V>& values,
              const KeyIndex& index, std::string_view key) {
    size_t at = index.Find(keys, key);
    return at == KeyIndex::NOT_FOUND ? nullptr : &values[at];
}

// Appends a JSON string literal; plain ASCII is copied as is, anything else goes through the
// JSON library, which escapes it and replaces bytes that are not UTF-8.
void AppendJsonString(std::string& out, const std::string& value) {
    // Bytes from 0x80 up fail this test whether char is signed or not: as negative numbers they
    // miss the lower bound, as positive ones the upper.
    bool plain = std::all_of(value.begin(), value.end(),
                             [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    if (plain) {
        out += '"';
        out += value;
        out += '"';
    } else {
        // The replace handler matters: with the default one, a byte that is not UTF-8 would throw
        // and the save would be lost.
        out += StoreJson(value).dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
    }
}

// The append function decides how one value is written, so texts, integers and floats share the
// brackets and commas; an empty list gives "[]".
template <class V, class Append>
void AppendArray(std::string& out, const char* member, const std::vector<V>& values,
                 Append append) {
    out += '"';
    out += member;
    out += "\":[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ',';
        append(out, values[i]);
    }
    out += ']';
}

template <class T>
void AppendNumber(std::string& out, T value) {
    // Ample for an int32 or the shortest form of a float, so the conversion cannot run out of room
    // and its error code is not looked at.
    char digits[48];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// Reads the stored text straight into the six lists, without building a document: the top
// level must be an object whose members are flat arrays of the expected kinds.
class StoreReader : public nlohmann::json_sax<StoreJson> {
  public:
    // The order is tied to NAMES in key() and to the strings array: a member's number less one is
    // its index in both, so IntKeys, 3, uses index 2.
    enum class Member {
        None,
        StringKeys,
        StringValues,
        IntKeys,
        IntValues,
        FloatKeys,
        FloatValues
    };

    // Entries 3 and 5 stay null because those members hold numbers; a null entry is how string()
    // recognises a text in a number list.
    std::vector<std::string>* strings[6] = {};
    std::vector<int32_t>* ints = nullptr;
    std::vector<float>* floats = nullptr;
    bool seen[6] = {};
    std::string error;

    bool null() override { return Fail("a null value"); }
    bool boolean(bool) override { return Fail("a boolean value"); }
    // The float form goes along because a whole number such as 3 is a valid entry of the float
    // list, though JSON reports it as an integer.
    bool number_integer(number_integer_t value) override {
        return Integer(value, static_cast<float>(value), value < INT32_MIN || value > INT32_MAX);
    }
    bool number_unsigned(number_unsigned_t value) override {
        // Cut to INT32_MAX before the cast so that a huge value cannot turn negative; the separate
        // flag still reports it as out of range.
        return Integer(static_cast<int64_t>(std::min<number_unsigned_t>(value, INT32_MAX)),
                       static_cast<float>(value),
                       value > static_cast<number_unsigned_t>(INT32_MAX));
    }
    bool number_float(number_float_t value, const string_t&) override {
        // Also refuses 1.0 in the integer list: a number written with a fraction or exponent
        // counts as a float whatever its value.
        if (_member != Member::FloatValues || _depth != 2)
            return Fail("a fraction where it does not belong");
        if (!std::isfinite(value)) return Fail("a float beyond 32 bits");
        floats->push_back(value);
        return true;
    }
    bool string(string_t& value) override {
        if (_depth != 2) return Fail("a text where it does not belong");
        // At depth 2 the member is never None, since start_array insists on one, so the index
        // stays within 0 to 5.
        auto* list = strings[static_cast<int>(_member) - 1];
        if (!list) return Fail("a text where a number belongs");
        list->push_back(std::move(value));
        return true;
    }
    bool binary(binary_t&) override { return Fail("binary data"); }
    bool start_object(std::size_t) override {
        // Depth is 0 outside, 1 inside the top object and 2 inside one of its lists. An object is
        // welcome only at 0, a list only at 1 and a value only at 2.
        if (_depth != 0) return Fail("a nested object");
        ++_depth;
        return true;
    }
    bool key(string_t& name) override {
        static const char* const NAMES[6] = {"stringKeyList", "stringValueList", "intKeyList",
                                             "intValueList",  "floatKeyList",    "floatValueList"};
        for (int i = 0; i < 6; ++i) {
            if (name == NAMES[i]) {
                // A repeated list would append to the first one and shift keys against values, so
                // it is refused.
                if (seen[i]) return Fail(std::string("a second ") + NAMES[i]);
                seen[i] = true;
                _member = static_cast<Member>(i + 1);
                return true;
            }
        }
        return Fail("an unknown member " + name);
    }
    bool end_object() override {
        --_depth;
        return true;
    }
    bool start_array(std::size_t) override {
        if (_depth != 1 || _member == Member::None) return Fail("a list where it does not belong");
        ++_depth;
        return true;
    }
    bool end_array() override {
        --_depth;
        // Forces the next list to be announced by its own key.
        _member = Member::None;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        // Keeps an earlier, more exact reason if a handler has already given one.
        if (error.empty()) error = "the text is not JSON";
        return false;
    }

  private:
    bool Integer(int64_t value, float asFloat, bool outOfRange) {
        if (_depth != 2) return Fail("a number where it does not belong");
        // Comes before the range test, which concerns only integers: 3000000000 is accepted in
        // floatValueList but refused in intValueList.
        if (_member == Member::FloatValues) {
            floats->push_back(asFloat);
            return true;
        }
        if (_member != Member::IntValues) return Fail("a number where a text belongs");
        if (outOfRange) return Fail("an integer beyond 32 bits");
        ints->push_back(static_cast<int32_t>(value));
        return true;
    }
    // The false it returns travels through the handler to the parser and stops it at this point;
    // only the first reason is kept.
    bool Fail(const std::string& what) {
        if (error.empty()) error = "the text holds " + what;
        return false;
    }

    Member _member = Member::None;
    int _depth = 0;
};

// Reads exactly the form that ToJson writes for texts of plain characters: the six lists in
// order, no blanks, no escapes. Anything else, damaged or merely written differently, is left
// to the full JSON reader, which also gives the reason for a refusal.
class FastStoreReader {
  public:
    explicit FastStoreReader(const std::string& text)
        : _at(text.data()), _end(text.data() + text.size()) {}

    bool Read(std::vector<std::string>& stringKeys, std::vector<std::string>& stringValues,
              std::vector<std::string>& intKeys, std::vector<int32_t>& intValues,
              std::vector<std::string>& floatKeys, std::vector<float>& floatValues) {
        // The chain stops at the first mismatch and may leave some lists partly filled, so after a
        // false result the caller must clear them. The last test refuses text after the closing
        // brace.
        return Expect("{") && Strings("\"stringKeyList\":[", stringKeys) && Expect(",") &&
               Strings("\"stringValueList\":[", stringValues) && Expect(",") &&
               Strings("\"intKeyList\":[", intKeys) && Expect(",") &&
               Numbers("\"intValueList\":[", intValues) && Expect(",") &&
               Strings("\"floatKeyList\":[", floatKeys) && Expect(",") &&
               Numbers("\"floatValueList\":[", floatValues) && Expect("}") && _at == _end;
    }

  private:
    // Moves on only after a full match, so a caller can try one literal and then another at the
    // same place, as Strings does with "]" and a quote.
    bool Expect(std::string_view literal) {
        if (static_cast<size_t>(_end - _at) < literal.size() ||
            std::string_view(_at, literal.size()) != literal) {
            return false;
        }
        _at += literal.size();
        return true;
    }

    bool Strings(std::string_view opening, std::vector<std::string>& out) {
        if (!Expect(opening)) return false;
        if (Expect("]")) return true;
        do {
            // A comma must be followed by another text, so ["a",] fails here.
            if (!Expect("\"")) return false;
            const char* from = _at;
            while (_at < _end && *_at != '"') {
                char c = *_at;
                // A backslash means an escape that would need decoding, and the other characters
                // are ones ToJson never writes unescaped by its plain path; both are left to the
                // full reader.
                if (c < 0x20 || c >= 0x7f || c == '\\') return false;
                ++_at;
            }
            if (_at == _end) return false;
            out.emplace_back(from, _at);
            ++_at;
        } while (Expect(","));
        return Expect("]");
    }

    // A number by the JSON grammar: -? (0 | [1-9][0-9]*) (.[0-9]+)? ([eE][+-]?[0-9]+)?
    bool Number(const char*& from, bool& integral) {
        // Only marks out the number, from its first character to _at, and notes whether it has a
        // fraction or exponent; Numbers then converts that stretch.
        from = _at;
        integral = true;
        if (_at < _end && *_at == '-') ++_at;
        if (_at == _end || !std::isdigit(static_cast<unsigned char>(*_at))) return false;
        // Nothing may follow a leading zero but a fraction or exponent: 012 ends after the 0, and
        // the caller then fails on the 1 where it wants a comma or bracket.
        if (*_at == '0') {
            ++_at;
        } else {
            while (_at < _end && std::isdigit(static_cast<unsigned char>(*_at)))
                ++_at;
        }
        if (_at < _end && *_at == '.') {
            integral = false;
            ++_at;
            if (_at == _end || !std::isdigit(static_cast<unsigned char>(*_at))) return false;
            while (_at < _end && std::isdigit(static_cast<unsigned char>(*_at)))
                ++_at;
        }
        if (_at < _end && (*_at == 'e' || *_at == 'E')) {
            integral = false;
            ++_at;
            if (_at < _end && (*_at == '+' || *_at == '-')) ++_at;
            if (_at == _end || !std::isdigit(static_cast<unsigned char>(*_at))) return false;
            while (_at < _end && std::isdigit(static_cast<unsigned char>(*_at)))
                ++_at;
        }
        return true;
    }

    template <class T>
    bool Numbers(std::string_view opening, std::vector<T>& out) {
        if (!Expect(opening)) return false;
        if (Expect("]")) return true;
        do {
            const char* from = nullptr;
            bool integral = true;
            if (!Number(from, integral)) return false;
            // An integer list takes whole numbers only; for 1.0 the full reader decides, and it
            // refuses it as a fraction.
            if constexpr (std::is_same_v<T, int32_t>) {
                if (!integral) return false;
            }
            T value{};
            // For 2147483648 in an integer list this reports out of range, and the full reader
            // then gives the reason for the refusal.
            auto result = std::from_chars(from, _at, value);
            // Out of range, or a form the converter reads differently: the full reader decides.
            if (result.ec != std::errc() || result.ptr != _at) return false;
            if constexpr (std::is_same_v<T, float>) {
                if (!std::isfinite(value)) return false;
                // A whole number is an integer to JSON, and integer zero has no sign.
                if (integral) value += 0.0f;
            }
            out.push_back(value);
        } while (Expect(","));
        return Expect("]");
    }

    const char* _at;
    const char* _end;
};

}  // namespace

// Lists and indexes must be emptied together: a slot left behind would point past the end of an
// emptied list.
void SerializedData::Clear() {
    _stringKeyList.clear();
    _stringValueList.clear();
    _intKeyList.clear();
    _intValueList.clear();
    _floatKeyList.clear();
    _floatValueList.clear();
    _stringIndex.Clear();
    _intIndex.Clear();
    _floatIndex.Clear();
}

// Each kind has its own lists and index, so one key may hold a text, an integer and a float at
// once without conflict.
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
    // Booleans share the integer list, so a PutInt with the same key replaces the boolean and the
    // reverse.
    PutInt(key, value ? BOOLEAN_TRUE : BOOLEAN_FALSE);
}

std::string SerializedData::GetString(const std::string& key) const {
    return GetString(key, DEFAULT_STRING_VALUE);
}

std::string SerializedData::GetString(const std::string& key,
                                      const std::string& defaultValue) const {
    const std::string* v = FindString(key);
    return v ? *v : defaultValue;
}

int32_t SerializedData::GetInt(const std::string& key) const {
    return GetInt(key, DEFAULT_INT_VALUE);
}

int32_t SerializedData::GetInt(const std::string& key, int32_t defaultValue) const {
    const int32_t* v = FindInt(key);
    return v ? *v : defaultValue;
}

float SerializedData::GetFloat(const std::string& key) const {
    return GetFloat(key, DEFAULT_FLOAT_VALUE);
}

float SerializedData::GetFloat(const std::string& key, float defaultValue) const {
    const float* v = FindFloat(key);
    return v ? *v : defaultValue;
}

bool SerializedData::GetBoolean(const std::string& key) const {
    // An absent key gives false, and so does any stored number other than BOOLEAN_TRUE.
    return GetInt(key, BOOLEAN_FALSE) == BOOLEAN_TRUE;
}

// Null when the key is absent, which tells a missing entry from one stored with the default value.
// A later Put or Clear may invalidate the pointer.
const std::string* SerializedData::FindString(std::string_view key) const {
    return Find(_stringKeyList, _stringValueList, _stringIndex, key);
}

const int32_t* SerializedData::FindInt(std::string_view key) const {
    return Find(_intKeyList, _intValueList, _intIndex, key);
}

const float* SerializedData::FindFloat(std::string_view key) const {
    return Find(_floatKeyList, _floatValueList, _floatIndex, key);
}

size_t SerializedData::EntryCount() const {
    return _stringKeyList.size() + _intKeyList.size() + _floatKeyList.size();
}

std::string SerializedData::ToJson() const {
    std::string out;
    // A guess of 24 bytes for each key and each value: ten entries reserve 64 + 480 = 544. Longer
    // text merely makes the string grow.
    out.reserve(64 + 24 * (EntryCount() * 2));
    auto text = [](std::string& o, const std::string& v) { AppendJsonString(o, v); };
    bool nonFinite = false;
    out += '{';
    // The names and order here must match FastStoreReader::Read; a difference would send each load
    // through the slower reader.
    AppendArray(out, "stringKeyList", _stringKeyList, text);
    out += ',';
    AppendArray(out, "stringValueList", _stringValueList, text);
    out += ',';
    AppendArray(out, "intKeyList", _intKeyList, text);
    out += ',';
    AppendArray(out, "intValueList", _intValueList,
                [](std::string& o, int32_t v) { AppendNumber(o, v); });
    out += ',';
    AppendArray(out, "floatKeyList", _floatKeyList, text);
    out += ',';
    AppendArray(out, "floatValueList", _floatValueList, [&](std::string& o, float v) {
        // JSON has no NaN or infinity; writing one would make the whole text unreadable.
        if (!std::isfinite(v)) {
            nonFinite = true;
            v = 0.0f;
        }
        // The shortest digits that read back to the same 32-bit value; "-0" would read as
        // the integer 0 and lose its sign.
        if (v == 0.0f && std::signbit(v)) {
            o += "-0.0";
        } else {
            // 3.0 is written as 3, which is why both readers accept whole numbers in the float
            // list.
            AppendNumber(o, v);
        }
    });
    out += '}';
    // Logged once after the list, however many values were replaced.
    if (nonFinite) Log::Write("Saved data held a float that is not a finite number; stored as 0");
    return out;
}

std::optional<SerializedData> SerializedData::FromJson(const std::string& text) {
    SerializedData data;
    FastStoreReader fast(text);
    // Equal lengths are part of the condition, so a text with unpaired lists goes on to the full
    // reader and is refused there with a log line.
    if (fast.Read(data._stringKeyList, data._stringValueList, data._intKeyList, data._intValueList,
                  data._floatKeyList, data._floatValueList) &&
        data._stringKeyList.size() == data._stringValueList.size() &&
        data._intKeyList.size() == data._intValueList.size() &&
        data._floatKeyList.size() == data._floatValueList.size()) {
        data._stringIndex.Rebuild(data._stringKeyList);
        data._intIndex.Rebuild(data._intKeyList);
        data._floatIndex.Rebuild(data._floatKeyList);
        return data;
    }
    // The quick reader may have filled some lists before it gave up, and the full reader appends
    // to whatever they hold.
    data.Clear();
    StoreReader reader;
    reader.strings[0] = &data._stringKeyList;
    reader.strings[1] = &data._stringValueList;
    reader.strings[2] = &data._intKeyList;
    reader.strings[4] = &data._floatKeyList;
    reader.ints = &data._intValueList;
    reader.floats = &data._floatValueList;
    // The last argument makes the parser strict: anything but blanks after the closing brace is an
    // error.
    bool parsed = StoreJson::sax_parse(text, &reader, nlohmann::detail::input_format_t::json, true);
    if (!parsed || !reader.error.empty()) {
        Log::Write("Unable to read saved data: " +
                   (reader.error.empty() ? std::string("the text is not JSON") : reader.error));
        return std::nullopt;
    }
    // An object such as {} is valid JSON and raises no error in the reader, so absent lists have
    // to be caught here.
    if (!std::all_of(std::begin(reader.seen), std::end(reader.seen), [](bool b) { return b; })) {
        Log::Write("Unable to read saved data: a list is missing");
        return std::nullopt;
    }
    // Places found in a key list are used directly on the value list, so a shorter value list
    // would be read past its end.
    if (data._stringKeyList.size() != data._stringValueList.size() ||
        data._intKeyList.size() != data._intValueList.size() ||
        data._floatKeyList.size() != data._floatValueList.size()) {
        Log::Write("Unable to read saved data: key and value lists differ in length");
        return std::nullopt;
    }
    // Built last, once the lists are final. If the text repeats a key, lookups give the value at
    // its first place, and the later pair stays in the lists unused.
    data._stringIndex.Rebuild(data._stringKeyList);
    data._intIndex.Rebuild(data._intKeyList);
    data._floatIndex.Rebuild(data._floatKeyList);
    return data;
}

}  // namespace tavix
