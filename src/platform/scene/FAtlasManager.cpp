/*
 * Turns atlas JSON and bitmap-font text into elements and fonts that are looked up by name. A load
 * reads a file, parses it into local objects with checked numbers and precomputed texture
 * coordinates, and registers the result only when the whole text was good. Fonts take their glyphs
 * from an element that is already loaded, so the atlas holding the glyph sheet must come first.
 * Clear() moves elements and fonts into retired maps instead of destroying them, and Reuse() later
 * refills those same objects, which is why pointers held elsewhere survive a reload.
 */
#include "platform/scene/FAtlasManager.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/storage/Resources.h"
#include "platform/util/Log.h"

namespace tavix {

namespace {

// Strips a trailing ".png", so "hero.png" becomes "hero". The size test is strict, so a key that
// is just ".png" stays as it is and no name becomes empty through stripping. The match is
// case-sensitive.
std::string ElementNameFromKey(const std::string& key) {
    static const std::string ext = ".png";
    if (key.size() > ext.size() && key.compare(key.size() - ext.size(), ext.size(), ext) == 0)
        return key.substr(0, key.size() - ext.size());
    return key;
}

// Atlas pages and font texts share one size limit. On failure out keeps its old content.
bool ReadFile(const std::filesystem::path& file, std::string& out, const char* what) {
    auto text = Resources::ReadFileOf(file, Resources::MAX_ATLAS_BYTES, what);
    if (!text) return false;  // said why
    out = std::move(*text);
    return true;
}

// Every position and size of an atlas or font lies within this many pixels of the origin, far
// beyond any real page: later sums and conversions to int then stay defined.
constexpr double MAX_COORDINATE = 1 << 24;

// Throws instead of returning a default, so a missing or non-numeric field fails the whole atlas
// through the catch in LoadAtlasFromText.
float Num(const nlohmann::json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number()) throw std::runtime_error(std::string("no ") + key);
    const double value = it->get<double>();
    // Written as a negated <= so that a NaN, for which every comparison is false, is refused as
    // well.
    if (!(std::fabs(value) <= MAX_COORDINATE))
        throw std::runtime_error(std::string(key) + " out of range");
    return static_cast<float>(value);
}

// Truncates toward zero: 12.7 becomes 12. The cast is defined because Num has already bounded the
// value.
int IntNum(const nlohmann::json& obj, const char* key) {
    return static_cast<int>(Num(obj, key));
}

// Splits a BMFont line "tag key=value key="quoted value" ..." into its tag and pairs.
void ParseFntLine(const std::string& line, std::string& tag,
                  std::unordered_map<std::string, std::string>& pairs) {
    // The caller reuses one map for all lines; without this, keys of the previous line would leak
    // into this one.
    pairs.clear();
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
    };
    skipSpace();
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t')
        ++i;
    tag = line.substr(start, i - start);
    // For "char id=65 x=10" the tag is "char" and the pairs are id to "65" and x to "10". Each
    // round moves i forward, even on stray text, so the loop ends. A repeated key keeps its last
    // value.
    while (i < line.size()) {
        skipSpace();
        size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ')
            ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        // A word without '=' is dropped, and scanning goes on with the next one.
        if (i >= line.size() || line[i] != '=') continue;
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            ++i;
            size_t vs = i;
            // Quoted values may contain spaces, as in face="My Font". If the closing quote is
            // missing, the value runs to the end of the line.
            while (i < line.size() && line[i] != '"')
                ++i;
            value = line.substr(vs, i - vs);
            if (i < line.size()) ++i;
        } else {
            size_t vs = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                ++i;
            value = line.substr(vs, i - vs);
        }
        if (!key.empty()) pairs[key] = value;
    }
}

// A missing key counts as 0, unlike Num, which throws. Callers rely on this: a char line without
// an id gets id 0 and is skipped, and a missing lineHeight is caught after the loop.
float FntNum(const std::unordered_map<std::string, std::string>& pairs, const char* key) {
    auto it = pairs.find(key);
    if (it == pairs.end()) return 0;
    float value = 0;
    try {
        value = std::stof(it->second);
    } catch (...) {
        // Replaces the exception of stof with one that names the key, which then appears in the
        // log line.
        throw std::runtime_error(std::string("bad ") + key);
    }
    // stof takes "nan" and "inf" too.
    if (!(std::fabs(value) <= MAX_COORDINATE))
        throw std::runtime_error(std::string(key) + " out of range");
    return value;
}

}  // namespace

// Puts freshly loaded content into the retired object of the same name, if there is one, so the
// address handed out before Clear() now shows the new picture or font. The entry leaves the
// retired map, which keeps a name from being live and retired at once.
template <typename T>
std::unique_ptr<T> FAtlasManager::Reuse(
    std::unordered_map<std::string, std::unique_ptr<T>>& retired, std::unique_ptr<T> fresh) {
    auto it = retired.find(fresh->Name());
    if (it == retired.end()) return fresh;
    // Ownership is taken out before the erase, which would otherwise destroy the object that
    // outside pointers refer to.
    std::unique_ptr<T> kept = std::move(it->second);
    retired.erase(it);
    *kept = std::move(*fresh);
    return kept;
}

FAtlasManager& FAtlasManager::Shared() {
    static FAtlasManager instance;
    return instance;
}

// Loads the first page, then the pages it names. The lists inside those further pages are not
// followed, so pages that name each other cause no endless loading. Pages registered before a
// later one fails stay registered although the result is false.
bool FAtlasManager::LoadAtlas(const Resources& resources, const std::string& path) {
    auto file = resources.Resolve(path, ".json");
    if (!file) return false;
    std::string text;
    if (!ReadFile(*file, text, "atlas")) return false;
    if (!LoadAtlasFromText(text, file->parent_path(), file->string())) return false;
    // TexturePacker's multipack lists its further pages beside the first.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    // The text has already passed LoadAtlasFromText, so this second parse yields an object and
    // find() is valid on it.
    auto meta = json.find("meta");
    if (meta != json.end() && meta->is_object()) {
        auto related = meta->find("related_multi_packs");
        if (related != meta->end() && related->is_array()) {
            for (const auto& name : *related) {
                if (!name.is_string()) continue;
                std::string rel = name.get<std::string>();
                if (!Resources::IsAcceptablePath(rel)) {
                    Log::Write("Refused atlas page " + rel);
                    return false;
                }
                // Page names are relative to the folder of the first file, while each page's image
                // is looked up beside that page's own JSON.
                std::filesystem::path pageFile = file->parent_path() / rel;
                std::string pageText;
                if (!ReadFile(pageFile, pageText, "atlas")) return false;
                if (!LoadAtlasFromText(pageText, pageFile.parent_path(), pageFile.string()))
                    return false;
            }
        }
    }
    return true;
}

bool FAtlasManager::LoadAtlasFromText(const std::string& jsonText,
                                      const std::filesystem::path& imageDir,
                                      const std::string& sourceName) {
    nlohmann::json json = nlohmann::json::parse(jsonText, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Write("Atlas " + sourceName + " is not JSON");
        return false;
    }
    // Elements and page are collected locally, so an exception halfway through the frames leaves
    // the manager unchanged.
    std::vector<std::unique_ptr<FAtlasElement>> loaded;
    FAtlasPage page;
    try {
        const auto& meta = json.at("meta");
        std::string image = meta.at("image").get<std::string>();
        if (!Resources::IsAcceptablePath(image)) throw std::runtime_error("bad image name");
        page.imageFile = imageDir / image;
        page.width = IntNum(meta.at("size"), "w");
        page.height = IntNum(meta.at("size"), "h");
        // The texture coordinates below divide by these sizes.
        if (page.width <= 0 || page.height <= 0) throw std::runtime_error("bad page size");
        // This must equal the position the page gets from the push_back further down, because
        // elements find their page by index.
        page.index = static_cast<int>(_pages.size());
        const auto& frames = json.at("frames");
        if (!frames.is_object()) throw std::runtime_error("frames is not an object");
        const float pw = static_cast<float>(page.width);
        const float ph = static_cast<float>(page.height);
        for (auto it = frames.begin(); it != frames.end(); ++it) {
            const auto& f = it.value();
            auto e = std::make_unique<FAtlasElement>();
            e->name = ElementNameFromKey(it.key());
            e->pageIndex = page.index;
            const auto& frame = f.at("frame");
            e->frameX = IntNum(frame, "x");
            e->frameY = IntNum(frame, "y");
            e->frameWidth = IntNum(frame, "w");
            e->frameHeight = IntNum(frame, "h");
            // The default applies only when the key is absent; a value of another type throws and
            // fails the atlas.
            e->rotated = f.value("rotated", false);
            e->trimmed = f.value("trimmed", false);
            if (f.contains("sourceSize")) {
                e->sourceWidth = Num(f.at("sourceSize"), "w");
                e->sourceHeight = Num(f.at("sourceSize"), "h");
            } else {
                // Without a source size the picture counts as untrimmed, and the trim offsets stay
                // 0.
                e->sourceWidth = static_cast<float>(e->frameWidth);
                e->sourceHeight = static_cast<float>(e->frameHeight);
            }
            if (f.contains("spriteSourceSize")) {
                e->trimX = Num(f.at("spriteSourceSize"), "x");
                e->trimY = Num(f.at("spriteSourceSize"), "y");
            }
            float x = static_cast<float>(e->frameX), y = static_cast<float>(e->frameY);
            float w = static_cast<float>(e->frameWidth), h = static_cast<float>(e->frameHeight);
            // The edge tests below would let a negative size through, since it makes x + w
            // smaller. A size of zero is accepted.
            if (e->frameWidth < 0 || e->frameHeight < 0) throw std::runtime_error("bad frame");
            if (!e->rotated) {
                if (x < 0 || y < 0 || x + w > pw || y + h > ph)
                    throw std::runtime_error("frame of " + e->name + " leaves its page");
                // A 30x50 frame at (100, 20) on a 200x100 page runs from (0.5, 0.2) at the top
                // left to (0.65, 0.7) at the bottom right.
                e->uv[0] = {x / pw, y / ph};
                e->uv[1] = {(x + w) / pw, y / ph};
                e->uv[2] = {(x + w) / pw, (y + h) / ph};
                e->uv[3] = {x / pw, (y + h) / ph};
            } else {
                // Stored turned a quarter clockwise: the picture's top edge lies on the right.
                if (x < 0 || y < 0 || x + h > pw || y + w > ph)
                    throw std::runtime_error("frame of " + e->name + " leaves its page");
                // Width and height swap on the page: a 30x50 picture stored at (100, 20) covers
                // 50x30 pixels there. On a 200x100 page its top left is (0.75, 0.2), top right
                // (0.75, 0.5), bottom right (0.5, 0.5) and bottom left (0.5, 0.2).
                e->uv[0] = {(x + h) / pw, y / ph};
                e->uv[1] = {(x + h) / pw, (y + w) / ph};
                e->uv[2] = {x / pw, (y + w) / ph};
                e->uv[3] = {x / pw, y / ph};
            }
            loaded.push_back(std::move(e));
        }
    } catch (const std::exception& ex) {
        Log::Write("Atlas " + sourceName + " is unreadable: " + ex.what());
        return false;
    }
    // The page is added even if all its elements turn out to be repeats, so the indices of later
    // pages count it.
    _pages.push_back(page);
    // Elements handed out stay valid until Clear(), so a name seen twice keeps its first picture.
    for (auto& e : loaded) {
        // This also catches repeats within one file, such as the keys "hero" and "hero.png". The
        // JSON library iterates an object in sorted key order, so "hero" wins there whatever the
        // order in the text.
        if (_elements.count(e->name)) {
            Log::Write("Atlas " + sourceName + " repeats element " + e->name +
                       "; keeping the first");
            continue;
        }
        // The name is copied first because e is empty once it has been moved into Reuse.
        std::string name = e->name;
        _elements[name] = Reuse(_retiredElements, std::move(e));
    }
    return true;
}

bool FAtlasManager::LoadFont(const Resources& resources, const std::string& fontName,
                             const std::string& sheetElementName, const std::string& path) {
    auto file = resources.Resolve(path, ".fnt");
    if (!file) return false;
    std::string text;
    if (!ReadFile(*file, text, "font")) return false;
    return LoadFontFromText(fontName, sheetElementName, text);
}

// Builds the font aside and publishes it at the end, so a bad text leaves a font already loaded
// under this name untouched.
bool FAtlasManager::LoadFontFromText(const std::string& fontName,
                                     const std::string& sheetElementName,
                                     const std::string& fntText) {
    const FAtlasElement* sheet = FindElement(sheetElementName);
    if (!sheet) {
        Log::Write("Font " + fontName + " has no glyph sheet " + sheetElementName);
        return false;
    }
    // The glyph rectangles below are computed as plain offsets from the sheet's corner, which
    // holds only for an upright sheet.
    if (sheet->rotated) {
        Log::Write("Font " + fontName + ": a rotated glyph sheet is not supported");
        return false;
    }
    // The index is valid because elements and pages are registered together and cleared together.
    const FAtlasPage& page = _pages.at(static_cast<size_t>(sheet->pageIndex));
    const float pw = static_cast<float>(page.width), ph = static_cast<float>(page.height);
    auto font = std::make_unique<FFont>();
    font->_name = fontName;
    font->_pageIndex = sheet->pageIndex;
    // GetChar and SetAdvance index this table without checking its size, so it must always hold
    // 128 entries.
    font->_ascii.resize(128);
    std::istringstream in(fntText);
    std::string line, tag;
    std::unordered_map<std::string, std::string> pairs;
    bool sawCommon = false;
    try {
        while (std::getline(in, line)) {
            ParseFntLine(line, tag, pairs);
            if (tag == "common") {
                font->_lineHeight = FntNum(pairs, "lineHeight");
                font->_base = FntNum(pairs, "base");
                sawCommon = true;
            } else if (tag == "char") {
                FFontChar c;
                // Ids pass through a float, which holds whole numbers exactly up to the coordinate
                // limit of 16777216. The highest Unicode codepoint, 1114111, lies well below that.
                c.id = static_cast<int>(FntNum(pairs, "id"));
                c.x = FntNum(pairs, "x");
                c.y = FntNum(pairs, "y");
                c.width = FntNum(pairs, "width");
                c.height = FntNum(pairs, "height");
                c.offsetX = FntNum(pairs, "xoffset");
                c.offsetY = FntNum(pairs, "yoffset");
                c.advance = FntNum(pairs, "xadvance");
                // Id 0 marks an empty slot in the ASCII table, so it cannot be a real glyph. Such
                // lines are skipped rather than failing the font.
                if (c.id <= 0 || c.width < 0 || c.height < 0) continue;
                // Glyph pixels are given within the sheet; the sheet sits somewhere on a page.
                float gx = static_cast<float>(sheet->frameX) + c.x - sheet->trimX;
                // Glyph positions count from the corner of the untrimmed sheet, hence the
                // subtraction. With frameY 100, trimY 4 and glyph y 10, the glyph starts at page
                // row 106. With y 2 it would start at 98, above the sheet, and the check below
                // refuses it.
                float gy = static_cast<float>(sheet->frameY) + c.y - sheet->trimY;
                // A glyph must stay on its sheet, or it would show a neighbour's pixels.
                float sx = static_cast<float>(sheet->frameX),
                      sy = static_cast<float>(sheet->frameY);
                if (gx < sx || gy < sy ||
                    gx + c.width > sx + static_cast<float>(sheet->frameWidth) ||
                    gy + c.height > sy + static_cast<float>(sheet->frameHeight))
                    throw std::runtime_error("glyph " + std::to_string(c.id) + " leaves its sheet");
                c.uv[0] = {gx / pw, gy / ph};
                c.uv[1] = {(gx + c.width) / pw, gy / ph};
                c.uv[2] = {(gx + c.width) / pw, (gy + c.height) / ph};
                c.uv[3] = {gx / pw, (gy + c.height) / ph};
                // Common characters get a direct index and the rest go to the hash map. A repeated
                // id replaces the earlier glyph.
                if (c.id < 128)
                    font->_ascii[static_cast<size_t>(c.id)] = c;
                else
                    font->_other[c.id] = c;
            } else if (tag == "kerning") {
                int first = static_cast<int>(FntNum(pairs, "first"));
                int second = static_cast<int>(FntNum(pairs, "second"));
                // Packs the pair into one key, first in the upper 32 bits and second in the lower.
                // The casts to uint32_t keep a negative second from spreading its sign bits over
                // the upper half. GetKerning must build its key in the same way.
                font->_kerning[(static_cast<uint64_t>(static_cast<uint32_t>(first)) << 32) |
                               static_cast<uint32_t>(second)] = FntNum(pairs, "amount");
            }
        }
    } catch (const std::exception& ex) {
        Log::Write("Font " + fontName + " is unreadable: " + ex.what());
        return false;
    }
    // A missing lineHeight reads as 0, so this refuses both an absent common line and an
    // incomplete one.
    if (!sawCommon || font->_lineHeight <= 0) {
        Log::Write("Font " + fontName + " is unreadable: no line height");
        return false;
    }
    // Unlike atlas elements, a font loaded again under the same name replaces the earlier one in
    // place. Advances set through SetAdvance are lost and must be set again.
    auto existing = _fonts.find(fontName);
    if (existing != _fonts.end()) {
        *existing->second = std::move(*font);  // labels holding the font see the new one
    } else {
        auto kept = Reuse(_retiredFonts, std::move(font));
        _fonts[fontName] = std::move(kept);
    }
    return true;
}

// Returns null for a character the font lacks. The result points into the font's own tables, which
// a reload or Clear() replaces or empties, so unlike the font pointer it should not be kept across
// either.
const FFontChar* FFont::GetChar(int codepoint) const {
    if (codepoint >= 0 && codepoint < 128) {
        const FFontChar& c = _ascii[static_cast<size_t>(codepoint)];
        return c.id == 0 ? nullptr : &c;
    }
    auto it = _other.find(codepoint);
    return it == _other.end() ? nullptr : &it->second;
}

// Order matters: the pair (65, 86) is a different key from (86, 65). Pairs without an entry get 0.
float FFont::GetKerning(int first, int second) const {
    if (_kerning.empty()) return 0;
    auto it = _kerning.find((static_cast<uint64_t>(static_cast<uint32_t>(first)) << 32) |
                            static_cast<uint32_t>(second));
    return it == _kerning.end() ? 0 : it->second;
}

// Changes the shared font, so everyone holding it sees the new advance. A character the font lacks
// is ignored, not created.
void FFont::SetAdvance(int codepoint, float advance) {
    if (codepoint >= 0 && codepoint < 128) {
        if (_ascii[static_cast<size_t>(codepoint)].id != 0)
            _ascii[static_cast<size_t>(codepoint)].advance = advance;
        return;
    }
    auto it = _other.find(codepoint);
    if (it != _other.end()) it->second.advance = advance;
}

const FAtlasElement* FAtlasManager::FindElement(const std::string& name) const {
    auto it = _elements.find(name);
    return it == _elements.end() ? nullptr : it->second.get();
}

const FAtlasElement* FAtlasManager::GetElementWithName(const std::string& name) const {
    const FAtlasElement* e = FindElement(name);
    // insert reports true only for a name not yet in the set, which limits the log to one line per
    // name. The "element " and "font " prefixes keep the two kinds apart in the shared set.
    if (!e && _reportedMissing.insert("element " + name).second)
        Log::Write("Atlas element not found: " + name);
    return e;
}

bool FAtlasManager::DoesContainElementWithName(const std::string& name) const {
    return _elements.count(name) != 0;
}

// Returns a mutable font, which is what lets callers use SetAdvance.
FFont* FAtlasManager::GetFontWithName(const std::string& name) const {
    auto it = _fonts.find(name);
    if (it == _fonts.end()) {
        if (_reportedMissing.insert("font " + name).second) Log::Write("Font not found: " + name);
        return nullptr;
    }
    return it->second.get();
}

// The order is that of the hash map, so callers needing a stable order must sort.
std::vector<std::string> FAtlasManager::ElementNames() const {
    std::vector<std::string> names;
    names.reserve(_elements.size());
    for (const auto& [name, e] : _elements)
        names.push_back(name);
    return names;
}

void FAtlasManager::Clear() {
    // Sprites, labels and class-wide animations keep pointers to elements and fonts; they are
    // kept aside, so a pointer never dangles and a later load of the same name refills it.
    _pages.clear();
    for (auto& [name, e] : _elements) {
        // Retired elements keep their old pageIndex, which may have no entry in Pages() any more;
        // the zero size is what marks them as having nothing to draw.
        e->frameWidth = e->frameHeight = 0;  // nothing to draw until it is loaded again
        // This never overwrites, and so never destroys, an older retired object: Reuse removed any
        // entry of this name when the element was loaded.
        _retiredElements[name] = std::move(e);
    }
    for (auto& [name, f] : _fonts) {
        // Reset to 128 empty slots rather than cleared, because a label may still call GetChar on
        // the retired font.
        f->_ascii.assign(128, FFontChar{});
        f->_other.clear();
        f->_kerning.clear();
        _retiredFonts[name] = std::move(f);
    }
    // The entries hold null pointers after the moves, so they must go before the next lookup.
    _elements.clear();
    _fonts.clear();
    // A name that is still missing after the next load is logged once more.
    _reportedMissing.clear();
}

}  // namespace tavix
