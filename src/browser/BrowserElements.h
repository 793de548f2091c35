#pragma once
// The elements a document is made of: flowed text, gaps, breaks, pictures and pagelets.
#include <string>
#include <vector>

#include "browser/Word.h"

namespace tavix {

// Where a picture or pagelet stands: floated at a margin with text beside it, or centred.
enum class ElementStyle { TOP_LEFT = 0, TOP_RIGHT = 1, CENTRE = 2 };

// Marker base of everything in a document's element list.
class Element {
  public:
    virtual ~Element() = default;
};

// Flowed text made of words.
class Paragraph : public Element {
  public:
    std::vector<Word> wordList;
};

// Headings flow like paragraphs; their words are built bold and larger.
class Heading1 : public Paragraph {};
class Heading2 : public Paragraph {};
class Heading3 : public Paragraph {};

// A vertical gap of one paragraph break.
class Br : public Element {};
// Moves the text below every float in force.
class Cr : public Element {};
// Starts a new page.
class Pbr : public Element {};

// A picture from the atlases, centred or floated.
class Image : public Element {
  public:
    std::string src;
    float width = 50;
    bool widthPercent = true;
    ElementStyle style = ElementStyle::CENTRE;
};

// An interactive control placed in the flow like a picture.
class PageletElement : public Element {
  public:
    std::string name;
    std::string classname;
    float width = 50;
    bool widthPercent = true;
    ElementStyle style = ElementStyle::CENTRE;
    std::vector<std::string> configParameterNames;
    std::vector<std::string> configParameterValues;
};

}  // namespace tavix
