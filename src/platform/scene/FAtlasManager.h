#pragma once
// Loads texture atlases (TexturePacker JSON hash) and bitmap fonts (AngelCode BMFont text) and
// finds their elements and fonts by name in constant time.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/util/FMath.h"

namespace tavix {

class Resources;

// One texture page of an atlas; backends load the image file.
struct FAtlasPage {
    int index = 0;
    std::filesystem::path imageFile;
    int width = 0;
    int height = 0;
};

// One picture of an atlas: where its pixels lie on which page and how large it was before
// trimming. The quad of a sprite covers the trimmed part only.
struct FAtlasElement {
    const std::string& Name() const { return name; }
    std::string name;
    int pageIndex = 0;
    // The trimmed picture's rectangle on the page in pixels (top-left origin, unrotated size).
    int frameX = 0, frameY = 0, frameWidth = 0, frameHeight = 0;
    bool rotated = false;
    bool trimmed = false;
    // Untrimmed size, and where the trimmed part sits within it (top-left origin).
    float sourceWidth = 0, sourceHeight = 0;
    float trimX = 0, trimY = 0;
    // Texture coordinates (0..1, top-left origin) of the picture's top-left, top-right,
    // bottom-right and bottom-left corners; rotation is already folded in.
    FVector2 uv[4];
};

struct FFontChar {
    int id = 0;
    float x = 0, y = 0, width = 0, height = 0;
    float offsetX = 0, offsetY = 0, advance = 0;
    // Texture coordinates of the glyph's corners (top-left, top-right, bottom-right, bottom-left).
    FVector2 uv[4];
};

class FFont {
  public:
    const std::string& Name() const { return _name; }
    float LineHeight() const { return _lineHeight; }
    float Base() const { return _base; }
    int PageIndex() const { return _pageIndex; }
    const FFontChar* GetChar(int codepoint) const;
    float GetKerning(int first, int second) const;
    // Makes one character advance like another (the game forces "1" to the width of "0").
    void SetAdvance(int codepoint, float advance);

  private:
    friend class FAtlasManager;
    std::string _name;
    float _lineHeight = 0;
    float _base = 0;
    int _pageIndex = 0;
    std::vector<FFontChar> _ascii;  // indexed by codepoint below 128 (id 0 = absent)
    std::unordered_map<int, FFontChar> _other;
    std::unordered_map<uint64_t, float> _kerning;
};

class FAtlasManager {
  public:
    // The manager the scene graph's sprites and labels look names up in.
    static FAtlasManager& Shared();

    // Loads "<path>.json" (and the related pages it lists) from the resources; false with one
    // log line when the atlas cannot be read.
    bool LoadAtlas(const Resources& resources, const std::string& path);
    // Loads an atlas from its JSON text; the page image names are resolved against imageDir.
    bool LoadAtlasFromText(const std::string& jsonText, const std::filesystem::path& imageDir,
                           const std::string& sourceName);
    // Loads "<path>.fnt" whose glyph sheet is the already loaded element sheetElementName.
    bool LoadFont(const Resources& resources, const std::string& fontName,
                  const std::string& sheetElementName, const std::string& path);
    bool LoadFontFromText(const std::string& fontName, const std::string& sheetElementName,
                          const std::string& fntText);

    // None when no element has the name; the first time a name is missed it is logged, not
    // on every later frame that asks again.
    const FAtlasElement* GetElementWithName(const std::string& name) const;
    const FAtlasElement* FindElement(const std::string& name) const;  // silent lookup
    bool DoesContainElementWithName(const std::string& name) const;
    FFont* GetFontWithName(const std::string& name) const;  // logged as elements are

    const std::vector<FAtlasPage>& Pages() const { return _pages; }
    size_t ElementCount() const { return _elements.size(); }
    std::vector<std::string> ElementNames() const;

    // Forgets every atlas and font. Element and font pointers handed out stay valid (they
    // draw nothing until a load of the same name fills them again).
    void Clear();

  private:
    template <typename T>
    static std::unique_ptr<T> Reuse(std::unordered_map<std::string, std::unique_ptr<T>>& retired,
                                    std::unique_ptr<T> fresh);

    std::vector<FAtlasPage> _pages;
    std::unordered_map<std::string, std::unique_ptr<FAtlasElement>> _elements;
    std::unordered_map<std::string, std::unique_ptr<FFont>> _fonts;
    // What Clear() took away, by name: handed-out pointers stay valid for the whole run.
    std::unordered_map<std::string, std::unique_ptr<FAtlasElement>> _retiredElements;
    std::unordered_map<std::string, std::unique_ptr<FFont>> _retiredFonts;
    // Element and font names already logged as missing (since the last Clear()).
    mutable std::unordered_set<std::string> _reportedMissing;
};

}  // namespace tavix
