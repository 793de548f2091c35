// Save and load passes of the key/value serialiser: object identity, key layout, the JSON text
// and the refusal of damaged or crafted texts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "persistence/BasicSerializer.h"
#include "persistence/ClassTable.h"
#include "platform/util/Log.h"

namespace tavix {
namespace {

// A saved object with a value, an owned child, a back-reference and a list of items.
class TestItem : public Serializable {
  public:
    void SetSerialUID(int32_t serialUID) override { _serialUID = serialUID; }
    int32_t GetSerialUID() const override { return _serialUID; }
    // The order of these calls decides which path carries an object's fields: the first one to
    // reach it does, and later ones write a mere reference. The child therefore comes before the
    // back-reference and the list.
    void Save(Serializer& s, const std::string& p) override {
        s.SaveInt(p, "v", value);
        s.SaveItem(p, "c", child);
        // An unset or expired weak pointer locks to null, which is saved as an empty reference.
        s.SaveItem(p, "b", back.lock());
        s.SaveList(p, "l", list);
    }
    // Reads the same names in the same order as Save, so an object's full entry is met before the
    // references to it.
    void Load(Serializer& s, const std::string& p) override {
        value = s.LoadInt(p, "v");
        child = s.LoadItem<TestItem>(p, "c");
        // Only a weak pointer is kept, so the loaded item has to be owned along some other path or
        // it is gone once the pass lets go of it.
        back = s.LoadItem<TestItem>(p, "b");
        s.LoadList(p, "l", list);
    }

    int32_t value = 0;
    std::shared_ptr<TestItem> child;
    // Weak, because a child that points back to its owner would otherwise form a cycle that is
    // never freed.
    std::weak_ptr<TestItem> back;
    std::vector<std::shared_ptr<TestItem>> list;

  private:
    // 0 means that no pass has numbered this object; numbers given out by a pass start at 1.
    int32_t _serialUID = 0;
};

// A saved class that fits no field of TestItem.
class OtherItem : public Serializable {
  public:
    void SetSerialUID(int32_t serialUID) override { _serialUID = serialUID; }
    int32_t GetSerialUID() const override { return _serialUID; }
    // With no fields to write, such an item is stored as its class name and number alone.
    void Save(Serializer&, const std::string&) override {}
    void Load(Serializer&, const std::string&) override {}

  private:
    int32_t _serialUID = 0;
};

// The root of a pass, as a saved game is: never an item itself.
class TestRoot : public Serializable {
  public:
    // The root is handed to a pass by reference and not through SaveItem, so it needs no number
    // and ignores any it is given.
    void SetSerialUID(int32_t) override {}
    int32_t GetSerialUID() const override { return 0; }
    // Because a is saved first, it gets number 1, and whatever it shares with b is written out
    // under a.
    void Save(Serializer& s, const std::string& p) override {
        s.SaveItem(p, "a", a);
        s.SaveItem(p, "b", b);
    }
    void Load(Serializer& s, const std::string& p) override {
        a = s.LoadItem<TestItem>(p, "a");
        b = s.LoadItem<TestItem>(p, "b");
    }
    std::shared_ptr<TestItem> a;
    std::shared_ptr<TestItem> b;
};

// The table is built once, on the first call, and the same one serves all later calls.
const ClassTable& TestTable() {
    static const ClassTable table = [] {
        ClassTable t;
        t.Register<TestItem>("TestItem");
        t.Register<OtherItem>("OtherItem");
        return t;
    }();
    return table;
}

std::shared_ptr<TestItem> MakeItem(int32_t value) {
    auto item = std::make_shared<TestItem>();
    item->value = value;
    return item;
}

// Counts over all three kinds of keys. rfind with position 0 matches only at the start of a key,
// and the closing dot in a prefix such as "sg.b." keeps out longer names that merely begin alike.
int CountKeysStartingWith(const SerializedData& data, const std::string& prefix) {
    int n = 0;
    for (const auto* list :
         {&data.GetStringKeyList(), &data.GetIntKeyList(), &data.GetFloatKeyList()}) {
        for (const auto& key : *list)
            n += key.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return n;
}

TEST(SerializerTest, SharedObjectIsWrittenOnceAndComesBackAsOneObject) {
    BasicSerializer serializer(TestTable());
    TestRoot root;
    root.a = MakeItem(1);
    root.a->child = MakeItem(2);
    root.b = root.a->child;  // the same object along a second path
    std::string text = serializer.SavePass(root, "sg");

    // The entries of the last save stay in the serializer, so keys can be checked without parsing
    // the text.
    const SerializedData& data = serializer.GetData();
    EXPECT_EQ(data.GetInt("sg.a.c.v"), 2);
    // The second reference carries only the class and the number.
    EXPECT_EQ(CountKeysStartingWith(data, "sg.b."), 2);
    EXPECT_EQ(data.GetString("sg.b.__type"), "TestItem");
    EXPECT_EQ(data.GetInt("sg.b.__uid"), data.GetInt("sg.a.c.__uid"));
    EXPECT_EQ(data.GetInt("sg.a.__uid"), 1);

    TestRoot loaded;
    ASSERT_TRUE(serializer.LoadPass(text, loaded, "sg"));
    ASSERT_TRUE(loaded.a && loaded.a->child && loaded.b);
    EXPECT_EQ(loaded.a->value, 1);
    // The pointers are compared, not the values: two equal copies would not do.
    EXPECT_EQ(loaded.b.get(), loaded.a->child.get());
    EXPECT_EQ(loaded.b->value, 2);
}

TEST(SerializerTest, ReferenceBackToAnOwnerStillBeingSavedResolvesToThatOwner) {
    BasicSerializer serializer(TestTable());
    TestRoot root;
    root.a = MakeItem(5);
    root.a->child = MakeItem(6);
    root.a->child->back = root.a;  // written while a's Save is still running
    root.a->back = root.a;         // and a reference to itself
    std::string text = serializer.SavePass(root, "sg");
    // Two keys, the class and the number, mean that the owner was not written out again. For that
    // it must have its number before its own Save runs; otherwise saving a, its child and a again
    // would never end.
    EXPECT_EQ(CountKeysStartingWith(serializer.GetData(), "sg.a.c.b."), 2);

    TestRoot loaded;
    ASSERT_TRUE(serializer.LoadPass(text, loaded, "sg"));
    ASSERT_TRUE(loaded.a && loaded.a->child);
    // On loading, the owner must likewise be findable by its number before its fields are read,
    // since the child asks for it in the middle of the owner's Load.
    EXPECT_EQ(loaded.a->child->back.lock(), loaded.a);
    EXPECT_EQ(loaded.a->back.lock(), loaded.a);
    EXPECT_EQ(loaded.a->child->value, 6);
}

TEST(SerializerTest, TwoPassesOverTheSameGraphGiveIdenticalTexts) {
    BasicSerializer serializer(TestTable());
    TestRoot root;
    root.a = MakeItem(3);
    root.a->list = {MakeItem(4), nullptr, MakeItem(5)};
    root.a->list.push_back(root.a->list[0]);
    root.b = root.a;
    std::string first = serializer.SavePass(root, "sg");
    // The objects still carry the numbers of the first pass here. If the second pass took these as
    // already written, it would store bare references instead of fields.
    std::string second = serializer.SavePass(root, "sg");
    EXPECT_EQ(first, second);
    // Numbering restarts at 1 with every pass, and a Reset releases the numbers.
    EXPECT_EQ(root.a->GetSerialUID(), 1);
    serializer.Reset();
    EXPECT_EQ(root.a->GetSerialUID(), 0);
    EXPECT_EQ(root.a->list[0]->GetSerialUID(), 0);
}

TEST(SerializerTest, ListsKeepEmptyEntriesAndSharedElementsInPlace) {
    BasicSerializer serializer(TestTable());
    TestRoot root;
    root.a = MakeItem(1);
    auto shared = MakeItem(9);
    // The same element stands on both sides of an empty entry, so dropping the empty one would
    // shift the second reference.
    root.a->list = {shared, nullptr, shared};
    std::string text = serializer.SavePass(root, "sg");
    // The count covers the empty entry as well: three places, though only one object is behind
    // them.
    EXPECT_EQ(serializer.GetData().GetInt("sg.a.l.count"), 3);
    // An empty entry has no class key, and this gap is what tells it from an item when the list is
    // loaded.
    EXPECT_FALSE(serializer.GetData().HasString("sg.a.l.1.__type"));

    TestRoot loaded;
    ASSERT_TRUE(serializer.LoadPass(text, loaded, "sg"));
    ASSERT_EQ(loaded.a->list.size(), 3u);
    EXPECT_EQ(loaded.a->list[1], nullptr);
    ASSERT_NE(loaded.a->list[0], nullptr);
    EXPECT_EQ(loaded.a->list[0], loaded.a->list[2]);
    EXPECT_EQ(loaded.a->list[0]->value, 9);
}

TEST(SerializerTest, EmptyListWritesOnlyItsCountAndLoadingClearsTheTarget) {
    // Plain values need no class table, so the serializer is made without one.
    BasicSerializer serializer;
    serializer.SaveIntList("p", "n", {});
    serializer.SaveStringList("p", "s", {});
    const SerializedData& data = serializer.GetData();
    EXPECT_EQ(data.GetIntKeyList(), (std::vector<std::string>{"p.n.count", "p.s.count"}));
    EXPECT_TRUE(data.GetStringKeyList().empty());

    // The targets start out filled, so that loading has to empty them and not just add nothing.
    std::vector<int32_t> ints = {1, 2, 3};
    std::vector<std::string> strings = {"x"};
    serializer.LoadIntList("p", "n", ints);
    serializer.LoadStringList("p", "s", strings);
    EXPECT_TRUE(ints.empty());
    EXPECT_TRUE(strings.empty());
}

TEST(SerializerTest, ValueListsAndVectorsRoundTrip) {
    BasicSerializer serializer;
    serializer.SaveStringList("p", "s", {"a", "<null>", ""});
    serializer.SaveIntList("p", "i", {-5, 0, INT32_MAX});
    serializer.SaveFloatList("p", "f", {0.1f, -2.5f});
    serializer.SaveVector2("p", "v", {1.5f, -3.25f});
    EXPECT_EQ(serializer.GetData().GetFloat("p.v.x"), 1.5f);
    EXPECT_EQ(serializer.GetData().GetFloat("p.v.y"), -3.25f);

    auto data = SerializedData::FromJson(serializer.GetData().ToJson());
    ASSERT_TRUE(data);
    // A second serializer reads the parsed data, so nothing can be left over from the writing one.
    BasicSerializer reader;
    reader.SetData(*data);
    std::vector<std::string> s;
    std::vector<int32_t> i;
    std::vector<float> f;
    reader.LoadStringList("p", "s", s);
    reader.LoadIntList("p", "i", i);
    reader.LoadFloatList("p", "f", f);
    // A list element keeps the "<null>" text; only single strings map it to none.
    EXPECT_EQ(s, (std::vector<std::string>{"a", "<null>", ""}));
    EXPECT_EQ(i, (std::vector<int32_t>{-5, 0, INT32_MAX}));
    EXPECT_EQ(f, (std::vector<float>{0.1f, -2.5f}));
    FVector2 v = reader.LoadVector2("p", "v");
    EXPECT_EQ(v, FVector2(1.5f, -3.25f));
    // A vector with neither part stored reads as zero in both.
    EXPECT_EQ(reader.LoadVector2("p", "absent"), FVector2(0, 0));
}

TEST(SerializerTest, StringsBooleansAndDefaults) {
    BasicSerializer serializer;
    serializer.SaveString("p", "null", std::string("<null>"));
    serializer.SaveString("p", "none", std::nullopt);
    serializer.SaveString("p", "text", std::string("hi"));
    serializer.SaveBoolean("p", "t", true);
    serializer.SaveBoolean("p", "f", false);
    // Written as an integer but read below as a boolean, to see what becomes of a number that is
    // neither 0 nor 1.
    serializer.SaveInt("p", "two", 2);
    SerializedData& data = serializer.GetData();
    // A missing string leaves no key at all, unlike an empty one.
    EXPECT_FALSE(data.HasString("p.none"));
    EXPECT_EQ(data.GetInt("p.t"), 1);
    EXPECT_EQ(data.GetInt("p.f"), 0);

    EXPECT_EQ(serializer.LoadString("p", "null"), std::nullopt);
    EXPECT_EQ(serializer.LoadString("p", "none"), std::nullopt);
    EXPECT_EQ(serializer.LoadString("p", "text"), "hi");
    EXPECT_EQ(serializer.LoadString("p", "none", "dflt"), "dflt");
    // The "<null>" marker stands for no string even when it comes in as the default.
    EXPECT_EQ(serializer.LoadString("p", "none", "<null>"), std::nullopt);

    EXPECT_TRUE(serializer.LoadBoolean("p", "t"));
    EXPECT_FALSE(serializer.LoadBoolean("p", "f", true));
    // The default is not used for an absent key, which reads as false. It decides only for a
    // stored number other than 0 and 1, as the two reads of 2 below show.
    EXPECT_FALSE(serializer.LoadBoolean("p", "absent", true));
    EXPECT_TRUE(serializer.LoadBoolean("p", "two", true));
    EXPECT_FALSE(serializer.LoadBoolean("p", "two"));
    EXPECT_EQ(serializer.LoadInt("p", "absent"), 0);
    EXPECT_EQ(serializer.LoadInt("p", "absent", 7), 7);
    EXPECT_EQ(serializer.LoadFloat("p", "absent", 1.5f), 1.5f);
}

TEST(SerializedDataTest, PuttingAPresentKeyReplacesItsValueInPlace) {
    SerializedData data;
    data.PutInt("a", 1);
    data.PutInt("b", 2);
    // The new value takes the old place: the keys stay a, b and the values become 3, 2. Key and
    // value lists are matched by position, so the order matters.
    data.PutInt("a", 3);
    data.PutString("a", "s");  // another kind is another name space
    EXPECT_EQ(data.GetIntKeyList(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(data.GetIntValueList(), (std::vector<int32_t>{3, 2}));
    EXPECT_EQ(data.GetString("a"), "s");
    // An absent string reads as the "<null>" marker and not as an empty text.
    EXPECT_EQ(data.GetString("zz"), "<null>");
    data.Clear();
    EXPECT_EQ(data.EntryCount(), 0u);
    EXPECT_EQ(data.GetInt("a", -1), -1);
}

TEST(SerializedDataTest, JsonTextHasTheSixListsInOrderAndExactFloats) {
    SerializedData data;
    data.PutString("s", "v\"q");
    data.PutInt("i", -7);
    // Values that are easily lost on the way through text: 0.1 and a third have no exact binary
    // form, zero comes with both signs, 1e-45 rounds to the smallest float above zero,
    // 3.4028235e38 is the largest finite one, and 16777216 is 2 to the 24th, above which not every
    // whole number is a float.
    const std::vector<float> floats = {0.1f,   0.0f,          -0.0f,       1.0f / 3.0f, 754.5f,
                                       1e-45f, 3.4028235e38f, 16777216.0f, -123.456f};
    for (size_t i = 0; i < floats.size(); ++i)
        data.PutFloat("f" + std::to_string(i), floats[i]);
    std::string text = data.ToJson();

    EXPECT_EQ(text.find('\n'), std::string::npos);
    size_t last = 0;
    for (const char* member : {"stringKeyList", "stringValueList", "intKeyList", "intValueList",
                               "floatKeyList", "floatValueList"}) {
        // Each name is searched from the start of the text and must lie behind the one before.
        // Starting from 0 works because the opening brace comes before the first name.
        size_t at = text.find(std::string("\"") + member + "\"");
        ASSERT_NE(at, std::string::npos) << member;
        EXPECT_GT(at, last) << member;
        last = at;
    }
    // The shortest form that reads back, not the nearest double's long expansion.
    EXPECT_NE(text.find("0.1,"), std::string::npos) << text;
    EXPECT_EQ(text.find("0.100000"), std::string::npos) << text;

    auto back = SerializedData::FromJson(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetString("s"), "v\"q");
    EXPECT_EQ(back->GetInt("i"), -7);
    ASSERT_EQ(back->GetFloatValueList().size(), floats.size());
    for (size_t i = 0; i < floats.size(); ++i) {
        float f = back->GetFloatValueList()[i];
        // The bytes are compared because 0.0 == -0.0 holds and would hide a lost sign.
        EXPECT_EQ(std::memcmp(&f, &floats[i], sizeof f), 0) << i << " " << floats[i];
    }
}

TEST(SerializedDataTest, AnyTextSurvivesTheStoredForm) {
    // Covers characters that JSON must escape, control characters, and UTF-8 sequences of two,
    // three and four bytes. The text with a NUL gives its length of 6, since it would otherwise
    // end at the NUL.
    const std::vector<std::string> texts = {"plain",
                                            "",
                                            "quote \" and backslash \\",
                                            "line\nbreak\ttab\r",
                                            std::string("nul\0in", 6),
                                            "\x01\x1f\x7f",
                                            "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
                                            "<null>"};
    SerializedData data;
    for (size_t i = 0; i < texts.size(); ++i)
        data.PutString(texts[i] + "#" + std::to_string(i), texts[i]);
    auto back = SerializedData::FromJson(data.ToJson());
    ASSERT_TRUE(back);
    // Each text was also part of its key, so keys have to survive the same escaping as values. The
    // number at the end keeps them distinct.
    EXPECT_EQ(back->GetStringKeyList(), data.GetStringKeyList());
    EXPECT_EQ(back->GetStringValueList(), data.GetStringValueList());

    // Bytes that are not UTF-8 cannot be stored as they are, but they never make the text
    // unreadable.
    SerializedData broken;
    // The byte 0xff never occurs in UTF-8, and 0xc3 must be followed by a continuation byte, which
    // the bracket is not.
    broken.PutString("k", "A\xff\xc3(B");
    auto readable = SerializedData::FromJson(broken.ToJson());
    ASSERT_TRUE(readable);
    std::string value = readable->GetString("k");
    // Only the intact ends are checked; what takes the place of the bad bytes is left open.
    EXPECT_EQ(value.front(), 'A');
    EXPECT_EQ(value.back(), 'B');
}

TEST(SerializedDataTest, TheSameStoreWrittenInAnyJsonLayoutReadsTheSame) {
    SerializedData data;
    data.PutString("a.__type", "Point");
    data.PutString("b", "caf\xc3\xa9 \"q\"");
    data.PutInt("i", INT32_MIN);
    data.PutInt("j", INT32_MAX);
    // The keys are numbered by the entries already present, f0 to f7, so f1 is the negative zero
    // and f7 is 16777216. The checks below rely on these names.
    for (float f : {0.0f, -0.0f, 1.0f, 0.1f, -3.5e-7f, 1e-45f, 3.4028235e38f, 16777216.0f}) {
        data.PutFloat("f" + std::to_string(data.GetFloatKeyList().size()), f);
    }
    std::string compact = data.ToJson();
    // The same lists with blanks, escapes, other member order and other number forms.
    nlohmann::ordered_json reordered = nlohmann::ordered_json::parse(compact);
    nlohmann::ordered_json other = nlohmann::ordered_json::object();
    for (const char* member : {"floatValueList", "intKeyList", "stringKeyList", "floatKeyList",
                               "intValueList", "stringValueList"}) {
        // ordered_json keeps the order of insertion, so the members come out in the order of this
        // loop.
        other[member] = reordered[member];
    }
    // Indents by two blanks and writes every non-ASCII character as an escape.
    std::string pretty = other.dump(2, ' ', true);
    std::string exponent = compact;
    // The same number with an exponent. No other entry contains these digits, so the first match
    // is the right one.
    exponent.replace(exponent.find("16777216"), 8, "1.6777216E7");

    auto a = SerializedData::FromJson(compact);
    ASSERT_TRUE(a);
    for (const std::string& text : {pretty, exponent}) {
        auto b = SerializedData::FromJson(text);
        ASSERT_TRUE(b) << text;
        EXPECT_EQ(b->GetStringKeyList(), a->GetStringKeyList());
        EXPECT_EQ(b->GetStringValueList(), a->GetStringValueList());
        EXPECT_EQ(b->GetIntKeyList(), a->GetIntKeyList());
        EXPECT_EQ(b->GetIntValueList(), a->GetIntValueList());
        ASSERT_EQ(b->GetFloatValueList().size(), a->GetFloatValueList().size());
        for (size_t i = 0; i < a->GetFloatValueList().size(); ++i) {
            float x = a->GetFloatValueList()[i];
            float y = b->GetFloatValueList()[i];
            // Compared byte by byte, so that both zeros keep their signs.
            EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << i;
        }
    }
    EXPECT_EQ(a->GetFloatValueList(), data.GetFloatValueList());
    // The list comparison above takes -0.0 and 0.0 as equal, so the sign is checked on its own.
    EXPECT_TRUE(std::signbit(a->GetFloat("f1")));
    // "-0" is the integer zero to JSON, whichever reader reads it.
    std::string integerZero = compact;
    integerZero.replace(integerZero.find("-0.0"), 4, "-0");
    // The blank at the end makes the second text differ from the compact layout without changing
    // its content.
    for (const std::string& text : {integerZero, integerZero + " "}) {
        auto z = SerializedData::FromJson(text);
        ASSERT_TRUE(z);
        EXPECT_FALSE(std::signbit(z->GetFloat("f1", 1)));
    }
    // Whole numbers too large for an integer still read as the nearest float.
    std::string huge = compact;
    huge.replace(huge.find("16777216"), 8, "18446744073709551615");
    auto c = SerializedData::FromJson(huge);
    ASSERT_TRUE(c);
    // The number is 2 to the 64th less 1. Floats of this size lie far apart, so both sides round
    // to 2 to the 64th.
    EXPECT_EQ(c->GetFloat("f7"), 18446744073709551615.0f);
}

TEST(SerializedDataTest, NonFiniteFloatsAreStoredAsZeroSoTheTextStaysReadable) {
    // JSON has no notation for NaN or infinity, so writing them as they are would spoil the whole
    // text.
    SerializedData data;
    data.PutFloat("nan", std::nanf(""));
    data.PutFloat("inf", INFINITY);
    LogCapture log;
    auto back = SerializedData::FromJson(data.ToJson());
    ASSERT_TRUE(back);
    // The fallback of 1 shows that a zero was really stored and the key was not just left out.
    EXPECT_EQ(back->GetFloat("nan", 1), 0.0f);
    EXPECT_EQ(back->GetFloat("inf", 1), 0.0f);
    // Two values were replaced, but there is one line for the text and not one for each value.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(SerializedDataTest, DamagedTextsAreRefusedWholeWithOneLogLine) {
    // The smallest text with one entry of each kind. It is checked to load first, so that each
    // refusal below comes from the change made to it.
    const std::string good = R"({"stringKeyList":["a"],"stringValueList":["x"],"intKeyList":["b"],)"
                             R"("intValueList":[1],"floatKeyList":["c"],"floatValueList":[0.5]})";
    ASSERT_TRUE(SerializedData::FromJson(good));
    struct Case {
        const char* what;
        std::string text;
    };
    // Changes the first match only. If the searched text is not there, find gives npos and
    // std::string::replace throws, so a mistyped case cannot quietly test the good text.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // The number cases sit just outside a limit or well past it: 4294967296 is 2 to the 32nd,
    // -2147483649 is one below the smallest 32-bit integer, and 1e39 exceeds the largest float,
    // about 3.4e38.
    const Case cases[] = {
        {"not JSON", "{\"stringKeyList\":["},
        {"empty", ""},
        {"not an object", "[1,2]"},
        {"missing member", replace(R"(,"floatValueList":[0.5])", "")},
        {"member not a list", replace(R"("intValueList":[1])", R"("intValueList":1)")},
        {"lengths differ", replace(R"("stringValueList":["x"])", R"("stringValueList":["x","y"])")},
        {"string where an int belongs", replace("[1]", "[\"1\"]")},
        {"float where an int belongs", replace("[1]", "[1.5]")},
        {"int beyond 32 bits", replace("[1]", "[4294967296]")},
        {"int below 32 bits", replace("[1]", "[-2147483649]")},
        {"number as a key", replace(R"(["b"])", "[2]")},
        {"null as a value", replace(R"(["x"])", "[null]")},
        {"float beyond 32 bits", replace("[0.5]", "[1e39]")},
        {"string where a float belongs", replace("[0.5]", "[\"0.5\"]")},
        {"boolean as a value", replace("[1]", "[true]")},
        {"list inside a list", replace("[1]", "[[1]]")},
        {"object inside a list", replace("[1]", "[{\"a\":1}]")},
        {"member twice", replace("{", R"({"intKeyList":[],)")},
        {"unknown member", replace("{", R"({"extra":[],)")},
        {"text after the object", good + "x"},
        {"two objects", good + good},
        {"leading zero", replace("[1]", "[01]")},
        {"point without digits", replace("[0.5]", "[5.]")},
        {"digits without a whole part", replace("[0.5]", "[.5]")},
        {"plus sign", replace("[1]", "[+1]")},
        {"lone minus", replace("[1]", "[-]")},
        {"control character in a text", replace(R"(["x"])", "[\"a\tb\"]")},
        {"bytes that are not UTF-8", replace(R"(["x"])", "[\"\xff\"]")},
        {"unfinished text", replace("[0.5]}", "[0.5")},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_FALSE(SerializedData::FromJson(c.text)) << c.what;
        // Exactly one line for each text, however many entries a single fault affects.
        EXPECT_EQ(log.Lines().size(), 1u) << c.what;
    }
}

// Builds texts by hand, as a crafted or damaged saved game would come.
class CraftedTextTest : public ::testing::Test {
  protected:
    // nlohmann::json sorts members by name, so the lists come in another order than ToJson writes
    // them. The float lists stay empty but must be there, as a missing member is refused.
    std::string Text() const {
        nlohmann::json j = nlohmann::ordered_json::object();
        j["stringKeyList"] = stringKeys;
        j["stringValueList"] = stringValues;
        j["intKeyList"] = intKeys;
        j["intValueList"] = intValues;
        j["floatKeyList"] = nlohmann::json::array();
        j["floatValueList"] = nlohmann::json::array();
        return j.dump();
    }
    // Adds the two entries that mark a stored item, its class and its number. Using a number again
    // makes a reference to the earlier item.
    void Item(const std::string& prefix, const std::string& type, int uid) {
        stringKeys.push_back(prefix + ".__type");
        stringValues.push_back(type);
        Int(prefix + ".__uid", uid);
    }
    // Key and value are added together, because lists of different lengths are refused before any
    // item is read.
    void Int(const std::string& key, int value) {
        intKeys.push_back(key);
        intValues.push_back(value);
    }
    // Builds the text from the entries added so far, so these must be complete before the call.
    // The log is checked here and the outcome is left to the caller.
    bool Load(TestRoot& root, size_t expectedLogLines) {
        LogCapture log;
        bool ok = serializer.LoadPass(Text(), root, "sg");
        EXPECT_EQ(log.Lines().size(), expectedLogLines);
        return ok;
    }

    // One serializer serves all loads of a test, so every pass has to start free of the one
    // before.
    BasicSerializer serializer{TestTable()};
    std::vector<std::string> stringKeys, stringValues, intKeys;
    std::vector<int> intValues;
};

TEST_F(CraftedTextTest, AnItemOfTheWrongClassFailsTheWholePass) {
    Item("sg.a", "TestItem", 1);
    Int("sg.a.v", 4);
    // The class is known and can be created, but it does not fit the child field, which takes a
    // TestItem. This fails the pass instead of leaving the field empty.
    Item("sg.a.c", "OtherItem", 2);
    TestRoot root;
    EXPECT_FALSE(Load(root, 1));
}

TEST_F(CraftedTextTest, AReferenceReusedWithAnotherFieldTypeFailsThePass) {
    Item("sg.a", "TestItem", 1);
    Int("sg.a.l.count", 1);
    // List elements are held to the type of the list just as a single field is to its own.
    Item("sg.a.l.0", "OtherItem", 2);
    TestRoot root;
    EXPECT_FALSE(Load(root, 1));
}

TEST_F(CraftedTextTest, UnknownClassesReadAsNoneWithoutFailing) {
    Item("sg.a", "NoSuchClass", 1);
    // The same number again, so this reads as a reference to an item that was never created. It
    // gives none as well, and still no failure.
    Item("sg.b", "NoSuchClass", 1);
    TestRoot root;
    EXPECT_TRUE(Load(root, 0));
    EXPECT_EQ(root.a, nullptr);
    EXPECT_EQ(root.b, nullptr);
}

TEST_F(CraftedTextTest, ListCountsBeyondTheStoredEntriesOrBelowZeroAreRefused) {
    // A count is refused before it is used as a size, so neither a negative nor a huge one leads
    // to an allocation or a long loop.
    for (int count : {-1, 1000000, INT32_MAX, INT32_MIN}) {
        // The entries of the round before are still in the lists and would put the same keys in
        // twice.
        stringKeys.clear();
        stringValues.clear();
        intKeys.clear();
        intValues.clear();
        Item("sg.a", "TestItem", 1);
        Int("sg.a.l.count", count);
        TestRoot root;
        EXPECT_FALSE(Load(root, 1)) << count;
    }
    BasicSerializer plain;
    SerializedData data;
    // Five elements are claimed, but the data holds only two entries in all, the count itself and
    // one element.
    data.PutInt("p.n.count", 5);
    data.PutInt("p.n.0", 1);
    plain.SetData(data);
    std::vector<int32_t> ints;
    LogCapture log;
    plain.LoadIntList("p", "n", ints);
    // A single load call returns nothing, so the failure shows in this flag. The one element that
    // is stored is not handed out either.
    EXPECT_TRUE(plain.HasFailed());
    EXPECT_TRUE(ints.empty());
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(CraftedTextTest, NestingDeeperThanTheLimitIsRefusedAndTheLimitItselfLoads) {
    // Makes a chain through the child field: depth 3 gives sg.a, sg.a.c and sg.a.c.c with the
    // numbers 1 to 3. The lists are cleared first, since build runs three times in this test.
    auto build = [&](int depth) {
        stringKeys.clear();
        stringValues.clear();
        intKeys.clear();
        intValues.clear();
        std::string prefix = "sg.a";
        for (int d = 1; d <= depth; ++d) {
            Item(prefix, "TestItem", d);
            prefix += ".c";
        }
    };
    build(BasicSerializer::MAX_LOAD_DEPTH);
    TestRoot ok;
    EXPECT_TRUE(Load(ok, 0));
    int depth = 0;
    // The count starts at the first item, so the root itself does not count towards the limit.
    for (auto item = ok.a; item; item = item->child)
        ++depth;
    EXPECT_EQ(depth, BasicSerializer::MAX_LOAD_DEPTH);

    // A single level more is refused, which fixes the limit exactly.
    build(BasicSerializer::MAX_LOAD_DEPTH + 1);
    TestRoot refused;
    EXPECT_FALSE(Load(refused, 1));
    // Very deep texts end the same way rather than exhausting the stack.
    build(2000);
    TestRoot deep;
    EXPECT_FALSE(Load(deep, 1));
}

TEST_F(CraftedTextTest, AFailedPassLetsGoOfWhatItBuiltAndTheNextPassStartsClean) {
    Item("sg.a", "TestItem", 1);
    Item("sg.a.c", "OtherItem", 2);
    TestRoot root;
    EXPECT_FALSE(Load(root, 1));
    // Watches the item, if the failed pass left one in the root, without keeping it alive.
    std::weak_ptr<TestItem> partial = root.a;
    root = TestRoot();
    // The root has just given up its share, so an item still alive here would be held by the
    // serializer.
    EXPECT_TRUE(partial.expired());

    TestRoot good;
    good.a = MakeItem(8);
    // The same serializer goes on after the failure, so its failed state and its table of loaded
    // items must not carry over.
    std::string text = serializer.SavePass(good, "sg");
    TestRoot loaded;
    EXPECT_TRUE(serializer.LoadPass(text, loaded, "sg"));
    EXPECT_FALSE(serializer.HasFailed());
    ASSERT_TRUE(loaded.a);
    EXPECT_EQ(loaded.a->value, 8);
}

TEST(ClassTableTest, NamesTheMostDerivedClassAndCreatesByName) {
    ClassTable table;
    table.Register<TestItem>("TestItem");
    {
        LogCapture log;
        // A class keeps the name it was first registered under. The second name is logged and
        // dropped, so nothing can be created by it later.
        table.Register<TestItem>("Again");
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    TestItem item;
    OtherItem other;
    ASSERT_NE(table.NameOf(item), nullptr);
    EXPECT_EQ(*table.NameOf(item), "TestItem");
    // A class that was not registered in this table has no name, which is reported as null.
    EXPECT_EQ(table.NameOf(other), nullptr);
    // Create returns the common base, and the cast shows that the object behind it is of the
    // registered class.
    EXPECT_NE(std::dynamic_pointer_cast<TestItem>(table.Create("TestItem")), nullptr);
    EXPECT_EQ(table.Create("Again"), nullptr);
    EXPECT_EQ(table.Create("<null>"), nullptr);
}

TEST(ClassTableTest, UnregisteredItemsAreNotSavedAndSayWhy) {
    BasicSerializer serializer(TestTable());
    ClassTable empty;
    BasicSerializer strict(empty);
    LogCapture log;
    strict.SaveItem("p", "n", MakeItem(1));
    // Not even the class key or the number is written, so the text holds no half-described item.
    EXPECT_EQ(strict.GetData().EntryCount(), 0u);
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace tavix
