/*
 * Declares an abstract interface through which callers set the font, size and content of a paged
 * view. Content comes as markup text, a parsed document or the id of a text asset.
 */
#pragma once
// A container that shows a markup document as a series of pages.
#include <memory>
#include <string>

namespace tavix {

// Declarations are enough here, as only a shared_ptr and a reference to these types appear.
class BrowserDocument;
struct FColor;

class Browser {
  public:
    // Virtual, so that deleting through a Browser pointer runs the implementing class's
    // destructor.
    virtual ~Browser() = default;
    virtual void UpdateLayout() = 0;
    virtual void SetDefaultFont(const std::string& defaultFontName) = 0;
    virtual void SetDefaultFont(const std::string& defaultFontName, float defaultTextScale,
                                const FColor& defaultTextColor) = 0;
    virtual void SetContent(const std::string& markupContent, bool updateLayout) = 0;
    virtual void SetContent(std::shared_ptr<BrowserDocument> document, bool updateLayout) = 0;
    virtual void SetContentFromTextAsset(const std::string& textAssetResourceId,
                                         bool updateLayout) = 0;
    virtual void SetSize(float width, float height) = 0;
    virtual void SetSize(float width, float height, float marginFraction) = 0;
    virtual void SetSize(float width, float height, float leftMarginFraction,
                         float topMarginFraction, float rightMarginFraction,
                         float bottomMarginFraction) = 0;
    virtual void SuspendPagelets() = 0;
    virtual void ResumePagelets() = 0;
};

}  // namespace tavix
