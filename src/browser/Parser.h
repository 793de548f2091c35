#pragma once
// Turns markup text into tags (a small, non-nesting XML-like language) and tags into a
// document: include expansion, then one element per known tag.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "browser/BrowserDocument.h"
#include "browser/ParsedXMLTag.h"

namespace tavix {

class Parser {
  public:
    static constexpr int IN_TAG_NAME = 0;
    static constexpr int IN_TAG = 1;
    static constexpr int IN_ATTRIBUTE_NAME = 2;
    static constexpr int IN_FRONT_OF_ATTRIBUTE_VALUE = 3;
    static constexpr int IN_ATTRIBUTE_VALUE = 4;
    static constexpr int IN_CONTENT = 5;
    static constexpr int IN_CLOSE_TAG = 6;
    static constexpr int IN_BETWEEN_TAGS = 7;

    // A document that keeps including text stops growing after this many expansions.
    static constexpr int MAX_INCLUDE_EXPANSIONS = 16;

    // Tokenize, expand includes, build the elements.
    static std::shared_ptr<BrowserDocument> ParseElements(const std::string& content,
                                                          const std::string& defaultFontName);

    // The tags in document order. A syntax error writes one log line and returns the tags
    // completed before it.
    static std::vector<ParsedXMLTag> ParseIntoXMLTags(const std::string& content);

    // Replaces every include tag by the tags of the text its provider gives.
    static void ExpandIncludes(std::vector<ParsedXMLTag>& tags);

    // The longest word a document may hold; a longer one is cut to it, with a log line.
    static constexpr size_t MAX_WORD_BYTES = 64;

    // The words of a paragraph, with the [b] and [i] markers applied.
    static std::vector<Word> BuildParagraphWords(const std::string& content,
                                                 const std::string& defaultFontName);
    // The words of a heading: bold, larger, no markers.
    static std::vector<Word> BuildHeadingWords(const std::string& content,
                                               const std::string& defaultFontName);

    static bool IsWhitespace(char c) { return c == 9 || c == 10 || c == 13 || c == 32; }
    static bool IsValidTagOrAttributeNameCharacter(char c) {
        return c != '"' && c != '/' && c != '<' && c != '=' && c != '>' && c != '\\';
    }
};

}  // namespace tavix
