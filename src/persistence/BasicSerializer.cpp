/*
 * Saving and loading both walk an object graph through one flat key-value store, _data, whose keys
 * are built from a prefix and a name. On saving, an item's first meeting gives it a number and
 * writes its contents, and later meetings write only its class name and number. On loading, that
 * pair is looked up first, so shared and cyclic references lead to one object.
 * _typenameSerialUIDList and _itemList run in parallel, with _identityIndex giving the position in
 * both, so they must grow and be cleared together. SavePass and LoadPass begin with Reset, because
 * leftover numbers or entries would mix two passes.
 */
#include "persistence/BasicSerializer.h"

#include <charconv>
#include <typeinfo>

#include "platform/util/Log.h"

namespace tavix {

namespace {
// These names become part of the stored keys, so data written under one spelling is not found
// under another.
const std::string TYPE_NAME = "__type";
const std::string UID_NAME = "__uid";
const std::string COUNT_NAME = "count";
const std::string X_NAME = "x";
const std::string Y_NAME = "y";
// Stands in for the class name when an item has no type entry.
const std::string NULL_NAME = SerializedData::DEFAULT_STRING_VALUE;

void AppendInt(std::string& out, int64_t value) {
    // The longest int64_t text has 20 characters, sign included, so the conversion cannot run out
    // of room. to_chars writes no terminator, hence the append by end pointer.
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// Makes the index part of the name, so element 2 of list n is stored as an item named n.2 and its
// entries lie under p.n.2.
std::string ElementName(const std::string& n, size_t index) {
    std::string name = n;
    name += SerializedData::KEY_SEPARATOR;
    AppendInt(name, static_cast<int64_t>(index));
    return name;
}
}  // namespace

BasicSerializer::BasicSerializer(const ClassTable& classTable) : _classTable(&classTable) {}

// Replaces the store alone. The identity lists, the counter and the failure flag stay as they are,
// which is why LoadPass calls Reset first.
void BasicSerializer::SetData(SerializedData data) {
    _data = std::move(data);
}

void BasicSerializer::Reset() {
    _typenameSerialUIDList.clear();
    _identityIndex.Clear();
    // Zero is the mark of an item not yet met. An item that kept its number would look already
    // written in the next save, and its contents would be missing. This has to run before
    // _itemList is cleared, and null entries, left by loads that could not create an object, are
    // skipped.
    for (const auto& item : _itemList) {
        if (item) item->SetSerialUID(0);
    }
    _itemList.clear();
    _data.Clear();
    _serialUIDCounter = 1;
    _loadDepth = 0;
    _failed = false;
}

// The result refers to the shared _stringBuilder and holds only until the next GetDataKey call.
// Neither p nor n may refer to that buffer, since it is cleared before they are read; a key that
// must outlast other calls has to be copied.
const std::string& BasicSerializer::GetDataKey(const std::string& p, const std::string& n) {
    _stringBuilder.clear();
    _stringBuilder += p;
    _stringBuilder += SerializedData::KEY_SEPARATOR;
    _stringBuilder += n;
    return _stringBuilder;
}

const std::string& BasicSerializer::GetDataKey(const std::string& p, const std::string& n,
                                               const std::string& childName) {
    GetDataKey(p, n);
    _stringBuilder += SerializedData::KEY_SEPARATOR;
    _stringBuilder += childName;
    return _stringBuilder;
}

const std::string& BasicSerializer::GetDataKey(const std::string& p, const std::string& n,
                                               int32_t index) {
    GetDataKey(p, n);
    _stringBuilder += SerializedData::KEY_SEPARATOR;
    AppendInt(_stringBuilder, index);
    return _stringBuilder;
}

// Joins class name and number, so number 3 of class X gives X__3. It has a buffer of its own, so
// building data keys does not disturb it.
const std::string& BasicSerializer::GetIdentityKey(const std::string& className,
                                                   int32_t serialUID) {
    _identityBuilder.clear();
    _identityBuilder += className;
    _identityBuilder += "__";
    AppendInt(_identityBuilder, serialUID);
    return _identityBuilder;
}

void BasicSerializer::SaveSerializableItem(const std::string& p, const std::string& n,
                                           const std::shared_ptr<Serializable>& item) {
    // Nothing is written for a null item; on loading, the absent type entry leads back to null.
    if (!item) return;
    // The class is checked before a number is given out, so an item that cannot be saved uses up
    // no number and leaves no entries.
    const std::string* className = _classTable->NameOf(*item);
    if (!className) {
        const Serializable& unsaveable = *item;
        Log::Write("Unable to save " + GetDataKey(p, n) + ": class " + typeid(unsaveable).name() +
                   " is not saveable");
        return;
    }
    // The number carried by the object itself tells whether this pass has met it, so no search is
    // needed while saving.
    bool firstMeeting = item->GetSerialUID() == 0;
    if (firstMeeting) {
        // Numbering and listing come before the item's own Save. If the item refers back to
        // itself, directly or through others, the inner call finds a number and writes only a
        // reference, which ends the recursion.
        item->SetSerialUID(_serialUIDCounter++);
        _typenameSerialUIDList.push_back(GetIdentityKey(*className, item->GetSerialUID()));
        _itemList.push_back(item);
        _identityIndex.Add(_typenameSerialUIDList, _typenameSerialUIDList.size() - 1);
    }
    // Written at every meeting: if two fields share item 1, both get the class name and number 1,
    // but only the first also gets the contents.
    _data.PutString(GetDataKey(p, n, TYPE_NAME), *className);
    _data.PutInt(GetDataKey(p, n, UID_NAME), item->GetSerialUID());
    if (firstMeeting) {
        // A copy is needed because the nested Save builds further keys in the same buffer.
        std::string prefix = GetDataKey(p, n);
        item->Save(*this, prefix);
    }
}

// Returns the object already made for the stored class and number, or creates one, lists it and
// lets it read its fields. Null means an absent item, a class the table does not know, or a failed
// pass.
std::shared_ptr<Serializable> BasicSerializer::LoadSerializableItem(const std::string& p,
                                                                    const std::string& n) {
    if (_failed) return nullptr;
    const std::string* storedName = _data.FindString(GetDataKey(p, n, TYPE_NAME));
    const std::string& className = storedName ? *storedName : NULL_NAME;
    const int32_t* storedUID = _data.FindInt(GetDataKey(p, n, UID_NAME));
    const std::string& identity =
        GetIdentityKey(className, storedUID ? *storedUID : SerializedData::DEFAULT_INT_VALUE);
    size_t known = _identityIndex.Find(_typenameSerialUIDList, identity);
    // The entry found may itself be null: an unknown class is listed once and gives null again at
    // each later reference.
    if (known != KeyIndex::NOT_FOUND) return _itemList[known];

    std::shared_ptr<Serializable> object = _classTable->Create(className);
    // Listed before Load runs, so a reference back to this object from inside its own fields finds
    // it here instead of creating a second one. push_back copies the key, which matters because
    // nested loads rewrite the identity buffer.
    _typenameSerialUIDList.push_back(identity);
    _itemList.push_back(object);
    _identityIndex.Add(_typenameSerialUIDList, _typenameSerialUIDList.size() - 1);
    if (!object) return nullptr;

    // The outermost item is checked at depth 0, so 64 items can be loading inside one another and
    // the 65th fails the pass. This keeps a damaged text from exhausting the call stack.
    // References to known items return earlier and do not count.
    if (_loadDepth >= MAX_LOAD_DEPTH) {
        Fail("items nested deeper than " + std::to_string(MAX_LOAD_DEPTH) + " at " +
             GetDataKey(p, n));
        return nullptr;
    }
    std::string prefix = GetDataKey(p, n);
    ++_loadDepth;
    object->Load(*this, prefix);
    --_loadDepth;
    // A failure anywhere below turns each enclosing result into null as the calls unwind.
    return _failed ? nullptr : object;
}

// Having no string is stored as no entry, which LoadString reads back as none.
void BasicSerializer::SaveString(const std::string& p, const std::string& n,
                                 const std::optional<std::string>& s) {
    if (!s) return;
    _data.PutString(GetDataKey(p, n), *s);
}

std::optional<std::string> BasicSerializer::LoadString(const std::string& p, const std::string& n) {
    const std::string& key = GetDataKey(p, n);
    if (!_data.HasString(key)) return std::nullopt;
    std::string value = _data.GetString(key);
    // A stored text equal to the store's default also counts as none, so that one value does not
    // survive a save and load.
    if (value == SerializedData::DEFAULT_STRING_VALUE) return std::nullopt;
    return value;
}

// An absent entry gives defaultValue, yet the result is still none when that value equals the
// store's own default.
std::optional<std::string> BasicSerializer::LoadString(const std::string& p, const std::string& n,
                                                       const std::string& defaultValue) {
    std::string value = _data.GetString(GetDataKey(p, n), defaultValue);
    if (value == SerializedData::DEFAULT_STRING_VALUE) return std::nullopt;
    return value;
}

bool BasicSerializer::LoadBoolean(const std::string& p, const std::string& n) {
    return _data.GetBoolean(GetDataKey(p, n));
}

void BasicSerializer::SaveBoolean(const std::string& p, const std::string& n, bool b) {
    _data.PutBoolean(GetDataKey(p, n), b);
}

bool BasicSerializer::LoadBoolean(const std::string& p, const std::string& n, bool defaultValue) {
    int32_t stored = _data.GetInt(GetDataKey(p, n), SerializedData::BOOLEAN_FALSE);
    if (stored == SerializedData::BOOLEAN_TRUE) return true;
    if (stored == SerializedData::BOOLEAN_FALSE) return false;
    return defaultValue;
}

void BasicSerializer::SaveInt(const std::string& p, const std::string& n, int32_t i) {
    _data.PutInt(GetDataKey(p, n), i);
}

int32_t BasicSerializer::LoadInt(const std::string& p, const std::string& n) {
    return _data.GetInt(GetDataKey(p, n));
}

int32_t BasicSerializer::LoadInt(const std::string& p, const std::string& n, int32_t defaultValue) {
    return _data.GetInt(GetDataKey(p, n), defaultValue);
}

void BasicSerializer::SaveFloat(const std::string& p, const std::string& n, float f) {
    _data.PutFloat(GetDataKey(p, n), f);
}

float BasicSerializer::LoadFloat(const std::string& p, const std::string& n) {
    return _data.GetFloat(GetDataKey(p, n));
}

float BasicSerializer::LoadFloat(const std::string& p, const std::string& n, float defaultValue) {
    return _data.GetFloat(GetDataKey(p, n), defaultValue);
}

// Stored as two floats, p.n.x and p.n.y, so each component is looked up on its own.
void BasicSerializer::SaveVector2(const std::string& p, const std::string& n, FVector2 v) {
    _data.PutFloat(GetDataKey(p, n, X_NAME), v.x);
    _data.PutFloat(GetDataKey(p, n, Y_NAME), v.y);
}

FVector2 BasicSerializer::LoadVector2(const std::string& p, const std::string& n) {
    float x = _data.GetFloat(GetDataKey(p, n, X_NAME));
    float y = _data.GetFloat(GetDataKey(p, n, Y_NAME));
    return {x, y};
}

// Checks a stored count before any loop trusts it. A missing count reads as 0, an empty list. If
// the store holds 3 int entries, a claimed count of 1000000 fails the pass at once instead of
// growing a huge list. The -1 makes the callers' loops run zero times.
int32_t BasicSerializer::LoadListCount(const std::string& p, const std::string& n, size_t entries) {
    if (_failed) return -1;
    int32_t count = _data.GetInt(GetDataKey(p, n, COUNT_NAME), 0);
    if (count < 0 || static_cast<size_t>(count) > entries) {
        Fail("the list " + GetDataKey(p, n) + " claims " + std::to_string(count) +
             " elements, more than the text holds");
        return -1;
    }
    return count;
}

// Writes the length under p.n.count and the elements under p.n.0, p.n.1 and so on; the int and
// float lists use the same layout.
void BasicSerializer::SaveStringList(const std::string& p, const std::string& n,
                                     const std::vector<std::string>& list) {
    _data.PutInt(GetDataKey(p, n, COUNT_NAME), static_cast<int32_t>(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        _data.PutString(GetDataKey(p, n, static_cast<int32_t>(i)), list[i]);
    }
}

void BasicSerializer::LoadStringList(const std::string& p, const std::string& n,
                                     std::vector<std::string>& list) {
    list.clear();
    int32_t count = LoadListCount(p, n, _data.GetStringKeyList().size());
    for (int32_t i = 0; i < count; ++i)
        list.push_back(_data.GetString(GetDataKey(p, n, i)));
}

void BasicSerializer::SaveIntList(const std::string& p, const std::string& n,
                                  const std::vector<int32_t>& list) {
    _data.PutInt(GetDataKey(p, n, COUNT_NAME), static_cast<int32_t>(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        _data.PutInt(GetDataKey(p, n, static_cast<int32_t>(i)), list[i]);
    }
}

void BasicSerializer::LoadIntList(const std::string& p, const std::string& n,
                                  std::vector<int32_t>& list) {
    list.clear();
    // The count is an int entry too, so this bound is slightly loose: a list of 2 ints adds 3 int
    // entries.
    int32_t count = LoadListCount(p, n, _data.GetIntKeyList().size());
    for (int32_t i = 0; i < count; ++i)
        list.push_back(_data.GetInt(GetDataKey(p, n, i)));
}

void BasicSerializer::SaveFloatList(const std::string& p, const std::string& n,
                                    const std::vector<float>& list) {
    _data.PutInt(GetDataKey(p, n, COUNT_NAME), static_cast<int32_t>(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        _data.PutFloat(GetDataKey(p, n, static_cast<int32_t>(i)), list[i]);
    }
}

void BasicSerializer::LoadFloatList(const std::string& p, const std::string& n,
                                    std::vector<float>& list) {
    list.clear();
    int32_t count = LoadListCount(p, n, _data.GetFloatKeyList().size());
    for (int32_t i = 0; i < count; ++i)
        list.push_back(_data.GetFloat(GetDataKey(p, n, i)));
}

void BasicSerializer::SaveSerializableList(const std::string& p, const std::string& n,
                                           const std::vector<std::shared_ptr<Serializable>>& list) {
    // Null elements are counted although they write nothing, so the others keep their positions
    // and the gaps load as null.
    _data.PutInt(GetDataKey(p, n, COUNT_NAME), static_cast<int32_t>(list.size()));
    for (size_t i = 0; i < list.size(); ++i)
        SaveSerializableItem(p, ElementName(n, i), list[i]);
}

void BasicSerializer::LoadSerializableList(const std::string& p, const std::string& n,
                                           std::vector<std::shared_ptr<Serializable>>& list) {
    list.clear();
    // An element that was none leaves no entries, so the whole store bounds the count.
    int32_t count = LoadListCount(p, n, _data.EntryCount());
    for (int32_t i = 0; i < count && !_failed; ++i) {
        list.push_back(LoadSerializableItem(p, ElementName(n, static_cast<size_t>(i))));
    }
    // A failed pass leaves an empty list rather than one with some elements missing.
    if (_failed) list.clear();
}

// Only the first reason is logged; what fails afterwards is usually a consequence of it. From then
// on items load as null and lists as empty.
void BasicSerializer::Fail(const std::string& reason) {
    if (_failed) return;
    _failed = true;
    Log::Write("Unable to load saved data: " + reason);
}

// The root's fields go straight under keyPrefix, without a type or number entry for the root.
// Saved items keep their numbers, and stay held by _itemList, until the next Reset.
std::string BasicSerializer::SavePass(Serializable& root, const std::string& keyPrefix) {
    Reset();
    root.Save(*this, keyPrefix);
    return _data.ToJson();
}

// Reset comes before parsing, so a refused text leaves the serialiser empty rather than holding
// the previous pass. After a success the loaded objects stay shared with _itemList until the next
// Reset.
bool BasicSerializer::LoadPass(const std::string& text, Serializable& root,
                               const std::string& keyPrefix) {
    Reset();
    std::optional<SerializedData> data = SerializedData::FromJson(text);
    if (!data) return false;
    SetData(std::move(*data));
    root.Load(*this, keyPrefix);
    if (!_failed) return true;
    // Let go of the partly built objects; the caller drops the root.
    Reset();
    return false;
}

}  // namespace tavix
