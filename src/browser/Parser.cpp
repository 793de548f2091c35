/*
 * Turns markup text into a document in three passes. ParseIntoXMLTags walks the text once, one
 * character at a time, and yields a flat list of tags. ExpandIncludes then replaces each include
 * in that list by the tags of its provider's text, using the same tokenizer, and ParseElements
 * maps the remaining tags to elements in their order. The methods share no state between calls;
 * everything passes through arguments and results. Bad input costs a log line and the part
 * concerned, and the caller still gets a document.
 */
#include "browser/Parser.h"

#include <charconv>

#include "browser/IncludeFactory.h"
#include "platform/util/Log.h"

namespace tavix {

// A state machine: the state says what the current character belongs to, and the strings collect
// the piece being read. A tag enters the result only when its "/>" or matching end tag has been
// seen, so a syntax error returns whole tags and never half of one. For example "<br/><p>Hi" gives
// just br.
std::vector<ParsedXMLTag> Parser::ParseIntoXMLTags(const std::string& content) {
    std::vector<ParsedXMLTag> result;
    std::string tagName, attributeName, attributeValue, text, endTagName;
    ParsedXMLTag tag;
    int state = IN_BETWEEN_TAGS;
    const size_t n = content.size();
    auto fail = [&](const std::string& message) {
        Log::Write(message);
        return result;
    };
    // Looks one character ahead, with -1 at the end of the text. The cast to unsigned char keeps
    // bytes from 0x80 upwards positive, so none of them can be taken for that -1.
    auto next = [&](size_t i) -> int {
        return i + 1 < n ? static_cast<unsigned char>(content[i + 1]) : -1;
    };

    for (size_t i = 0; i < n; ++i) {
        const char c = content[i];
        switch (state) {
            case IN_BETWEEN_TAGS:
                if (c == '<') {
                    tagName.clear();
                    // Attributes and content of the previous tag must not leak into this one, and
                    // a moved-from tag has no dependable value.
                    tag = ParsedXMLTag();
                    state = IN_TAG_NAME;
                } else if (!IsWhitespace(c)) {
                    return fail(std::string("unexpected char ") + c + " before the start of a tag");
                }
                break;

            case IN_TAG_NAME:
                if (IsWhitespace(c)) {
                    // Whitespace before the name is skipped, so "< p>" reads as "<p>"; once there
                    // is a name, whitespace ends it and attributes may follow.
                    if (!tagName.empty()) {
                        tag.name = tagName;
                        state = IN_TAG;
                    }
                } else if (c == '>') {
                    if (tagName.empty()) return fail("empty opening tag");
                    tag.name = tagName;
                    text.clear();
                    state = IN_CONTENT;
                } else if (c == '/' && next(i) == '>') {
                    if (tagName.empty()) return fail("empty opening tag");
                    tag.name = tagName;
                    result.push_back(std::move(tag));
                    tag = ParsedXMLTag();
                    // Steps over the ">" already seen by looking ahead. Without this the next
                    // round would meet it between tags and stop with an error.
                    ++i;
                    state = IN_BETWEEN_TAGS;
                } else if (!IsValidTagOrAttributeNameCharacter(c)) {
                    return fail(std::string("invalid tag name character: ") + c);
                } else {
                    tagName += c;
                }
                break;

            case IN_TAG:
                if (IsWhitespace(c)) {
                    break;
                } else if (c == '>') {
                    text.clear();
                    state = IN_CONTENT;
                } else if (c == '/') {
                    if (next(i) != '>')
                        return fail("can't have a / in a tag without a following >");
                    result.push_back(std::move(tag));
                    tag = ParsedXMLTag();
                    ++i;
                    state = IN_BETWEEN_TAGS;
                } else if (!IsValidTagOrAttributeNameCharacter(c)) {
                    return fail(std::string("invalid character for attribute name: ") + c);
                } else {
                    attributeName.assign(1, c);
                    state = IN_ATTRIBUTE_NAME;
                }
                break;

            case IN_ATTRIBUTE_NAME:
                // Whitespace is dropped here and again before the opening quote, so width = "40%"
                // reads the same as width="40%".
                if (IsWhitespace(c)) break;
                if (c == '=') {
                    state = IN_FRONT_OF_ATTRIBUTE_VALUE;
                } else {
                    attributeName += c;
                }
                break;

            case IN_FRONT_OF_ATTRIBUTE_VALUE:
                if (IsWhitespace(c)) break;
                if (c != '"') {
                    return fail(std::string("invalid character ") + c +
                                " before starting attribute value");
                }
                attributeValue.clear();
                state = IN_ATTRIBUTE_VALUE;
                break;

            case IN_ATTRIBUTE_VALUE:
                if (c == '"') {
                    // Checked when the closing quote arrives, before the pair is stored. This
                    // keeps the rule that a name occurs at most once, on which FindAttribute's
                    // first match rests.
                    if (tag.HasAttribute(attributeName)) {
                        return fail("duplicate attribute " + attributeName);
                    }
                    tag.attributesDictionary.emplace_back(attributeName, attributeValue);
                    state = IN_TAG;
                } else {
                    attributeValue += c;
                }
                break;

            case IN_CONTENT:
                if (c == '<') {
                    // Content is plain text: the first "<" in it has to begin the end tag. This is
                    // what makes the language non-nesting, and "<p>a<br/></p>" stops here with an
                    // error.
                    if (next(i) != '/') return fail("invalid start of end tag; < without /");
                    // Set even when the text is empty, so "<p></p>" has empty content while "<p/>"
                    // has none.
                    tag.content = text;
                    endTagName.clear();
                    ++i;
                    state = IN_CLOSE_TAG;
                } else {
                    text += c;
                }
                break;

            case IN_CLOSE_TAG:
                if (IsWhitespace(c)) break;
                if (c == '>') {
                    // tagName still holds the opening name, because it is cleared only when the
                    // next tag starts. The comparison is exact, so "<p>x</P>" is an error.
                    if (endTagName != tagName) {
                        return fail("end tag " + endTagName + " does not match tagname " + tagName);
                    }
                    result.push_back(std::move(tag));
                    tag = ParsedXMLTag();
                    state = IN_BETWEEN_TAGS;
                } else {
                    endTagName += c;
                }
                break;
        }
    }
    // An unfinished tag at the end of the text is dropped quietly.
    return result;
}

// Works in place with one index. An include is taken out and the index stays put, so it then
// points at the first included tag, or at the following tag if nothing was inserted. With p,
// include, br and a provider text of h1 and include, the list becomes p, h1, include, br and the
// scan goes on at h1.
void Parser::ExpandIncludes(std::vector<ParsedXMLTag>& tags) {
    int expansions = 0;
    for (size_t i = 0; i < tags.size();) {
        if (tags[i].name != "include") {
            ++i;
            continue;
        }
        // Moved out before the erase, since classname below points into this tag's attributes and
        // has to stay valid for the rest of the round.
        ParsedXMLTag include = std::move(tags[i]);
        tags.erase(tags.begin() + static_cast<std::ptrdiff_t>(i));
        const std::string* classname = include.FindAttribute("classname");
        if (!classname) continue;
        // The count covers the whole list and not the depth of nesting, so sixteen includes side
        // by side use it up just as a chain does. Includes without a classname or with an unknown
        // one are not counted. The include at hand has already been erased when the limit strikes.
        if (expansions >= MAX_INCLUDE_EXPANSIONS) {
            // A document including itself would otherwise grow for ever; the includes still
            // waiting are dropped with this one line.
            Log::Write("too many includes: stopped after " +
                       std::to_string(MAX_INCLUDE_EXPANSIONS) + " expansions");
            std::erase_if(tags, [](const ParsedXMLTag& t) { return t.name == "include"; });
            return;
        }
        Log::Write("creating Include '" + *classname + "'");
        std::unique_ptr<Include> provider = IncludeFactory::Create(*classname);
        if (!provider) {
            Log::Write("Can't create include '" + *classname + "': no include class of that name");
            continue;
        }
        ++expansions;
        // The provider receives every attribute of the tag, classname among them, and needs them
        // before GetContent is called.
        for (const auto& [name, value] : include.attributesDictionary) {
            provider->SetConfigParameter(name, value);
        }
        std::string content = provider->GetContent();
        Log::Write("raw content from include = " + content);
        std::vector<ParsedXMLTag> included = ParseIntoXMLTags(content);
        // Inserted where the include stood and scanned again, so included text may include.
        tags.insert(tags.begin() + static_cast<std::ptrdiff_t>(i),
                    std::make_move_iterator(included.begin()),
                    std::make_move_iterator(included.end()));
    }
}

namespace {
// A word past the longest any line can show is cut there (never inside a UTF-8 character), with
// one log line for the text it stands in: laying out one of megabytes would stop the game.
class WordCutter {
  public:
    // Reporting waits for the end of the text being split, so a thousand cut words still give one
    // line.
    ~WordCutter() {
        if (_cut > 0) {
            Log::Write(std::to_string(_cut) + " word(s) of a document cut to " +
                       std::to_string(Parser::MAX_WORD_BYTES) + " bytes");
        }
    }
    // word[end] is the first byte to be dropped. If it is a UTF-8 continuation byte (binary
    // 10xxxxxx), the cut would split a character, so it moves back to that character's first byte.
    // A three-byte character at bytes 63 to 65 is left out whole and the word keeps 63 bytes; a
    // word of exactly 64 bytes is untouched.
    void Hold(std::string& word) {
        if (word.size() <= Parser::MAX_WORD_BYTES) return;
        size_t end = Parser::MAX_WORD_BYTES;
        while (end > 0 && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80)
            --end;
        word.resize(end);
        ++_cut;
    }

  private:
    int _cut = 0;
};
}  // namespace

// Splits the text into tokens first and applies the markers afterwards. Brackets end a token even
// without whitespace around them, so "a[b]c" gives a, [b] and c. The result is the words a, a
// space and c, the last two bold.
std::vector<Word> Parser::BuildParagraphWords(const std::string& content,
                                              const std::string& defaultFontName) {
    std::vector<std::string> tokens;
    std::string buffer;
    WordCutter cutter;
    auto endToken = [&] {
        if (!buffer.empty()) {
            cutter.Hold(buffer);
            tokens.push_back(buffer);
            buffer.clear();
        }
    };
    for (char c : content) {
        if (IsWhitespace(c)) {
            endToken();
        } else if (c == '[') {
            endToken();
            buffer += c;
        } else if (c == ']') {
            // A "]" with nothing collected before it is dropped; otherwise it closes the token and
            // stays part of it, which lets the second pass compare with "[b]" and "[i]".
            if (buffer.empty()) continue;
            buffer += c;
            endToken();
        } else {
            buffer += c;
        }
    }
    endToken();

    std::vector<Word> words;
    bool bold = false, italic = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        // One marker serves for both on and off: "[b]x[b] y" makes x bold and y not. A marker adds
        // no word of its own, and a bracketed token other than these two is kept as ordinary text.
        if (tokens[i] == "[b]") {
            bold = !bold;
            continue;
        }
        if (tokens[i] == "[i]") {
            italic = !italic;
            continue;
        }
        // The test is on the token's position, so text that opens with a marker starts with a
        // space word; SinglePageBrowser::BuildParagraph skips a space at the start of a paragraph.
        // The space takes the style of the word after it, which puts it into that word's run.
        if (i != 0) {
            Word& space = words.emplace_back(" ");
            space.SetFont(defaultFontName, bold, italic);
        }
        Word& word = words.emplace_back(tokens[i]);
        word.SetFont(defaultFontName, bold, italic);
    }
    return words;
}

std::vector<Word> Parser::BuildHeadingWords(const std::string& content,
                                            const std::string& defaultFontName) {
    std::vector<Word> words;
    std::string piece;
    WordCutter cutter;
    auto endPiece = [&] {
        if (piece.empty()) return;
        cutter.Hold(piece);
        if (!words.empty()) {
            Word& space = words.emplace_back(" ");
            space.SetFont(defaultFontName, true, false);
        }
        Word& word = words.emplace_back(piece);
        word.SetFont(defaultFontName, true, false);
        // Only the word gets the larger factor, not the space before it. BuildParagraph scales a
        // whole run by its first word and does not open a heading's run with a space, so the gaps
        // are drawn at 1.3 as well.
        word.scalingFactor = 1.3f;
        piece.clear();
    };
    for (char c : content) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            endPiece();
        } else {
            piece += c;
        }
    }
    endPiece();
    return words;
}

namespace {

// "40%" is 40 percent of the text width, "120" is 120 units; anything else keeps the default.
void ReadWidth(const ParsedXMLTag& tag, float& width, bool& widthPercent) {
    // Both outputs are written together or not at all, so the element's default number is never
    // paired with a unit from the markup.
    const std::string* value = tag.FindAttribute("width");
    if (!value) return;
    std::string_view digits(*value);
    bool percent = !digits.empty() && digits.back() == '%';
    if (percent) digits.remove_suffix(1);
    int number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The number has to use up all the characters: "12px", "40.5", "-5", a lone "%" and a value
    // too large for int are all refused. The emptiness test comes first because front() needs at
    // least one character.
    bool whole = !digits.empty() && error == std::errc() && end == digits.data() + digits.size() &&
                 digits.front() != '-';
    if (!whole) {
        Log::Write("invalid width '" + *value + "' in " + tag.name + "; keeping the default width");
        return;
    }
    width = static_cast<float>(number);
    widthPercent = percent;
}

// A missing or unknown style falls back to centred without a log line.
ElementStyle ReadStyle(const ParsedXMLTag& tag) {
    const std::string* value = tag.FindAttribute("style");
    if (value && *value == "top_left") return ElementStyle::TOP_LEFT;
    if (value && *value == "top_right") return ElementStyle::TOP_RIGHT;
    return ElementStyle::CENTRE;
}

// T is the element type to create and needs a wordList; heading chooses the word builder. A tag
// closed with "/>" has no content and gives an element with an empty word list, not a missing
// element.
template <typename T>
std::shared_ptr<T> MakeParagraph(const ParsedXMLTag& tag, const std::string& defaultFontName,
                                 bool heading) {
    auto element = std::make_shared<T>();
    const std::string& text = tag.content ? *tag.content : std::string();
    element->wordList = heading ? Parser::BuildHeadingWords(text, defaultFontName)
                                : Parser::BuildParagraphWords(text, defaultFontName);
    return element;
}

}  // namespace

std::shared_ptr<BrowserDocument> Parser::ParseElements(const std::string& content,
                                                       const std::string& defaultFontName) {
    auto document = std::make_shared<BrowserDocument>();
    std::vector<ParsedXMLTag> tags = ParseIntoXMLTags(content);
    if (tags.empty()) return document;
    ExpandIncludes(tags);

    for (const ParsedXMLTag& tag : tags) {
        const std::string& name = tag.name;
        if (name == "p") {
            document->elementList.push_back(MakeParagraph<Paragraph>(tag, defaultFontName, false));
        } else if (name == "h1") {
            document->elementList.push_back(MakeParagraph<Heading1>(tag, defaultFontName, true));
        } else if (name == "h2") {
            document->elementList.push_back(MakeParagraph<Heading2>(tag, defaultFontName, true));
        } else if (name == "h3") {
            document->elementList.push_back(MakeParagraph<Heading3>(tag, defaultFontName, true));
        } else if (name == "br") {
            document->elementList.push_back(std::make_shared<Br>());
        } else if (name == "cr") {
            document->elementList.push_back(std::make_shared<Cr>());
        } else if (name == "pbr") {
            document->elementList.push_back(std::make_shared<Pbr>());
        } else if (name == "img") {
            auto image = std::make_shared<Image>();
            if (const std::string* src = tag.FindAttribute("src")) image->src = *src;
            ReadWidth(tag, image->width, image->widthPercent);
            image->style = ReadStyle(tag);
            document->elementList.push_back(image);
        } else if (name == "pagelet") {
            auto pagelet = std::make_shared<PageletElement>();
            if (const std::string* v = tag.FindAttribute("name")) pagelet->name = *v;
            if (const std::string* v = tag.FindAttribute("classname")) pagelet->classname = *v;
            ReadWidth(tag, pagelet->width, pagelet->widthPercent);
            pagelet->style = ReadStyle(tag);
            // The whole attribute list is passed on, including name, classname, width and style,
            // so a pagelet can read its own keys from the same tag. The two lists run in parallel:
            // entry k of one belongs to entry k of the other.
            for (const auto& [key, value] : tag.attributesDictionary) {
                pagelet->configParameterNames.push_back(key);
                pagelet->configParameterValues.push_back(value);
            }
            document->elementList.push_back(pagelet);
        } else if (name == "background") {
            // Sets fields of the document and adds no element. Each side is set separately, so a
            // later background tag with only "right" leaves an earlier "left" in place.
            if (const std::string* v = tag.FindAttribute("left")) document->leftBackground = *v;
            if (const std::string* v = tag.FindAttribute("right")) document->rightBackground = *v;
        }
        // Any other tag is not part of the vocabulary and is skipped.
    }
    return document;
}

}  // namespace tavix
