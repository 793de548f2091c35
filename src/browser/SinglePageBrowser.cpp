/*
 * Flows the document's elements down a series of pages and shows one page at a time. BuildPages
 * resets the layout state and walks the elements; each one is placed at the cursor _currentY
 * between the innermost left and right margins, and NewPage starts over at the top when a page is
 * full. Margins are stacks, so blocks at the side and runs of text narrow the line for a while and
 * then give the room back. Pagelets outlive a layout in the registry and are moved to their new
 * places.
 */
#include "browser/SinglePageBrowser.h"

#include <algorithm>

#include "browser/FContainerPagelet.h"
#include "browser/PageletFactory.h"
#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"
#include "platform/util/Log.h"
#include "widgets/Button.h"

namespace tavix {

namespace {

// The width of a label placed by its left edge: from that edge to its rightmost glyph.
float LabelWidth(const FLabel& label) {
    // Right() also takes in any gap between the label's edge and its first glyph, which the width
    // alone would miss. Text with no visible extent counts as 0.
    FRect r = label.GetTextRect();
    return r.width > 0 ? r.Right() * label.GetScaleX() : 0;
}

float TextHeight(const std::string& font, const std::string& text, float scale) {
    FLabel label(font, text);
    return label.GetTextRect().height * scale;
}

}  // namespace

SinglePageBrowser::SinglePageBrowser(const Style& style) : FContainerBrowser(style) {}

// Only detaches what the layers show; the built pages and the registered pagelets are kept.
void SinglePageBrowser::ClearLayout() {
    _backgroundLayer->RemoveAllChildren();
    _pageLayer->RemoveAllChildren();
}

void SinglePageBrowser::CreateBackgroundContainers() {
    if (!_document->rightBackground) return;
    const FAtlasElement* element = FAtlasManager::Shared().FindElement(*_document->rightBackground);
    if (!element) {
        Log::Write("no background element '" + *_document->rightBackground + "'");
        return;
    }
    auto sprite = std::make_shared<FSprite>(element);
    // The two axes are scaled separately, so the picture fills the browser whatever its own
    // proportions.
    if (element->sourceWidth > 0) sprite->SetScaleX(_width / element->sourceWidth);
    if (element->sourceHeight > 0) sprite->SetScaleY(_height / element->sourceHeight);
    _backgroundLayer->AddChild(sprite);
}

void SinglePageBrowser::NewPage() {
    // A page is kept only if something stands on it, so two page breaks in a row leave no blank
    // page.
    if (_currentPageContainer && _currentPageContainer->GetChildCount() > 0) {
        _pageContainers.push_back(_currentPageContainer);
    }
    _leftMargin.assign(1, _defaultLeftMargin);
    _rightMargin.assign(1, _defaultRightMargin);
    // The bottom entry of each stack is the page's own margin. CheckMargins does not pop it, and
    // its -1 is too small to count in GetMaximumY.
    _leftMarginRevertsAtY.assign(1, -1);
    _rightMarginRevertsAtY.assign(1, -1);
    _currentY = _defaultTopMargin;
    _currentPageContainer = std::make_shared<FContainer>();
}

// Has to follow each move of the cursor down the page. Only the top of a stack is looked at, so a
// margin lying under another one waits for it: with ends at 300 and then 200 on top, a cursor at
// 250 removes just the upper one.
void SinglePageBrowser::CheckMargins() {
    while (_leftMargin.size() > 1 && _leftMarginRevertsAtY.back() <= _currentY) {
        _leftMargin.pop_back();
        _leftMarginRevertsAtY.pop_back();
    }
    while (_rightMargin.size() > 1 && _rightMarginRevertsAtY.back() <= _currentY) {
        _rightMargin.pop_back();
        _rightMarginRevertsAtY.pop_back();
    }
}

// The lowest point reached by the cursor or by a block at the side. A "cr" moves there, and
// CheckMargins then finds each narrowed margin ended.
float SinglePageBrowser::GetMaximumY() const {
    float y = _currentY;
    for (float v : _leftMarginRevertsAtY)
        y = std::max(y, v);
    for (float v : _rightMarginRevertsAtY)
        y = std::max(y, v);
    return y;
}

void SinglePageBrowser::BuildPages() {
    // The page on show is still attached to its layer, so it has to be detached before the list
    // lets go of it.
    for (auto& page : _pageContainers)
        page->RemoveFromContainer();
    _pageContainers.clear();
    // The last page of an earlier layout must not be kept again by NewPage.
    _currentPageContainer = nullptr;
    // Guards against repeated names within one layout only; the pagelets themselves stay in the
    // registry and are found again by name.
    _pageletsPlaced.clear();
    _runMetrics.clear();  // fonts may have been reloaded since the last layout
    NewPage();
    FlowDocument();
    // NewPage stores a page when the next one starts, so the last one is stored here. A document
    // that places nothing ends with no pages at all.
    if (_currentPageContainer->GetChildCount() > 0)
        _pageContainers.push_back(_currentPageContainer);
}

void SinglePageBrowser::FlowDocument() {
    const auto& elements = _document->elementList;
    for (_currentElementIndex = 0; _currentElementIndex < static_cast<int>(elements.size());
         ++_currentElementIndex) {
        const Element* element = elements[static_cast<size_t>(_currentElementIndex)].get();
        if (auto* image = dynamic_cast<const Image*>(element)) {
            BuildImage(*image);
        } else if (auto* paragraph = dynamic_cast<const Paragraph*>(element)) {
            BuildParagraph(*paragraph);
        } else if (dynamic_cast<const Br*>(element)) {
            _currentY += _defaultParagraphBreakSize;
            CheckMargins();
        } else if (dynamic_cast<const Cr*>(element)) {
            _currentY = GetMaximumY();
            CheckMargins();
        } else if (dynamic_cast<const Pbr*>(element)) {
            NewPage();
        } else if (auto* pagelet = dynamic_cast<const PageletElement*>(element)) {
            BuildPagelet(*pagelet);
        }
    }
}

const SinglePageBrowser::RunMetrics& SinglePageBrowser::MetricsFor(const std::string& fontName,
                                                                   float scale) {
    // Measuring builds labels, so the result is kept per font and scale until the next BuildPages.
    auto key = std::make_pair(fontName, scale);
    auto it = _runMetrics.find(key);
    if (it != _runMetrics.end()) return it->second;
    RunMetrics m;
    m.heightW = TextHeight(fontName, "W", scale);
    // The extras are how much taller the text gets below the line: if "W" is 20 high and "Wg" 26,
    // the descender extra is 6.
    m.extraDescender = TextHeight(fontName, "Wg", scale) - m.heightW;
    m.extraComma = TextHeight(fontName, "W,", scale) - m.heightW;
    return _runMetrics.emplace(key, m).first->second;
}

// Splits the words into runs, each one label in a single font style. A run ends where the line is
// full, the style changes or the words run out, and each round consumes at least one word, so the
// loop ends even if a word is wider than the line.
void SinglePageBrowser::BuildParagraph(const Paragraph& paragraph) {
    const auto& words = paragraph.wordList;
    size_t i = 0;
    bool afterStyleChange = false;
    while (i < words.size()) {
        // 1. Open a run with the next word; a line never starts with a space.
        const Word& first = words[i++];
        // After a style change the space is kept, since it separates the new run from the one
        // before it on the same line.
        if (!afterStyleChange && first.text == " ") continue;
        const std::string fontName = GetFontName(first.font);
        const float scale = first.scalingFactor * _textScale;
        auto label = std::make_shared<FLabel>(fontName, first.text);
        label->SetScale(scale);
        label->SetColor(first.color == Word::NO_COLOR_SPECIFIED ? GetFontColor(first.font)
                                                                : first.color);
        label->SetAnchor(0, 0);
        const RunMetrics& metrics = MetricsFor(fontName, scale);
        const float heightW = metrics.heightW;
        const float extraDescender = metrics.extraDescender;
        const float extraComma = metrics.extraComma;
        const BrowserFontStyle runStyle = first.font.style;
        std::string runText = first.text;
        std::string fitted = runText;
        auto available = [this] { return _rightMargin.back() - _leftMargin.back(); };
        // The rest of the line may be too short for the first word of the new run. Moving down a
        // line also ends the margin pushed by the run before it, so the word gets the full line.
        if (afterStyleChange && LabelWidth(*label) > available()) {
            _currentY += _defaultLineBreakSize;
            CheckMargins();
        }
        afterStyleChange = false;

        // 2. Extend it while the words keep the style and fit.
        enum class End { LineFull, Complete, StyleChange } end = End::Complete;
        while (true) {
            if (i >= words.size()) {
                end = End::Complete;
                break;
            }
            const Word& word = words[i];
            // Only the style is compared; font, scale and colour of the whole run come from its
            // first word.
            if (word.font.style != runStyle) {
                end = End::StyleChange;
                break;
            }
            // The label serves as the measure, so after a word that does not fit it holds too much
            // text and is set back to the fitted text below.
            label->SetText(runText + word.text);
            if (LabelWidth(*label) > available()) {
                end = End::LineFull;
                break;
            }
            runText += word.text;
            fitted = runText;
            ++i;
        }

        // 3. Place it; runs on one line share a baseline whatever their letters.
        label->SetText(fitted);
        // Labels are placed by their bottom edge, which lies lower when letters hang below the
        // line. With the cursor at 100, "W" 20 high and a descender of 6, "cat" ends at 120 and
        // "dog" at 126, so both stand on 120.
        float bottom = _currentY + heightW;
        if (fitted.find_first_of("gjpqy") != std::string::npos) {
            bottom += extraDescender;
        } else if (fitted.find_first_of(",;") != std::string::npos) {
            bottom += extraComma;
        }
        label->SetPosition(PageX(_leftMargin.back()), PageY(bottom));
        _currentPageContainer->AddChild(label);

        // 4. Next line, next paragraph, or the next run on this line.
        switch (end) {
            // Word i has not been consumed and opens the next line; if it is a space, it is
            // skipped there.
            case End::LineFull:
                _currentY += _defaultLineBreakSize;
                CheckMargins();
                if (IsPageFull()) NewPage();
                break;
            case End::Complete:
                _currentY += _defaultLineBreakSize;
                CheckMargins();
                if (IsPageFull()) {
                    // Returns before the paragraph gap is added, so the new page starts at its top
                    // margin.
                    NewPage();
                    return;
                }
                _currentY += _defaultParagraphBreakSize;
                CheckMargins();
                if (IsPageFull()) NewPage();
                return;
            case End::StyleChange:
                // The next run starts where this one ends. The margin's end lies just above the
                // current line, so the next CheckMargins removes it, and it cannot push
                // GetMaximumY down.
                _leftMargin.push_back(_leftMargin.back() + LabelWidth(*label));
                _leftMarginRevertsAtY.push_back(_currentY - 0.1f);
                afterStyleChange = true;
                break;
        }
    }
}

// A percentage refers to the page's full text width, even beside a block that narrows the line: 40
// percent between margins 50 and 650 is 240.
float SinglePageBrowser::BlockWidth(float width, bool percent) const {
    return percent ? (_defaultRightMargin - _defaultLeftMargin) * width / 100 : width;
}

// Returns the block's horizontal centre and its top edge. A block at the side leaves the cursor
// alone and narrows the line until its bottom plus padding; a centred one moves the cursor below
// itself. With right margin 650, cursor 100, padding 10 and a block of 200 by 80 at the top right,
// the margin becomes 440 until 190 and the centre is 550.
FVector2 SinglePageBrowser::PlaceBlock(ElementStyle style, float width, float height) {
    const float left = _leftMargin.back(), right = _rightMargin.back();
    const float top = _currentY;
    const float padding = _defaultImagePadding;
    switch (style) {
        case ElementStyle::TOP_RIGHT:
            _rightMargin.push_back(right - width - padding);
            _rightMarginRevertsAtY.push_back(_currentY + height + padding);
            return {right - width / 2, top};
        case ElementStyle::TOP_LEFT:
            _leftMargin.push_back(left + width + padding);
            _leftMarginRevertsAtY.push_back(_currentY + height + padding);
            return {left + width / 2, top};
        case ElementStyle::CENTRE:
            break;
    }
    _currentY += height + padding;
    CheckMargins();
    return {left + (right - left) / 2, top};
}

void SinglePageBrowser::BuildImage(const Image& image) {
    const FAtlasElement* element =
        image.src.empty() ? nullptr : FAtlasManager::Shared().FindElement(image.src);
    if (!element) {
        Log::Write("picture '" + image.src + "' names no atlas element; skipped");
        return;
    }
    const float width = BlockWidth(image.width, image.widthPercent);
    // Keeps the picture's proportions: a 400 by 300 element shown 240 wide is 180 high.
    const float height =
        element->sourceWidth > 0 ? width * element->sourceHeight / element->sourceWidth : 0;
    // A picture that overflows a page with something on it goes to the next page; on an empty
    // page it is placed anyway, so this runs at most twice.
    for (int attempt = 0; attempt < 2; ++attempt) {
        FVector2 place = PlaceBlock(image.style, width, height);
        // The block has already changed cursor and margins by now. NewPage resets both, which
        // undoes the first attempt before the second one.
        if (IsPageFull() && _currentPageContainer->GetChildCount() > 0) {
            NewPage();
            continue;
        }
        auto sprite = std::make_shared<FSprite>(element);
        if (element->sourceWidth > 0) sprite->SetScale(width / element->sourceWidth);
        sprite->SetPosition(PageX(place.x), PageY(place.y + height / 2));
        _currentPageContainer->AddChild(sprite);
        FinishOversizedBlock();
        return;
    }
}

void SinglePageBrowser::BuildPagelet(const PageletElement& pe) {
    if (pe.classname.empty()) {
        Log::Write("pagelet '" + pe.name + "' has no classname; skipped");
        return;
    }
    // One control cannot stand in two places: moving it would empty the page it left.
    if (!_pageletsPlaced.insert(pe.name).second) {
        Log::Write("pagelet name '" + pe.name + "' used twice in one document; skipped");
        return;
    }
    std::shared_ptr<FContainerPagelet> pagelet;
    bool reused = false;
    if (PageletRegistryEntry* entry = _pageletRegistry.GetEntry(pe.name)) {
        // A pagelet from an earlier layout is kept with its state; it is neither configured nor
        // started again.
        pagelet = entry->pagelet;
        reused = true;
    } else {
        pagelet = PageletFactory::Create(pe.classname);
        if (!pagelet) {
            Log::Write("unknown pagelet class '" + pe.classname + "'; pagelet '" + pe.name +
                       "' skipped");
            return;
        }
        pagelet->SetName(pe.name);
        // Parameters come before the aspect ratio is read, because they can decide the size: a
        // radio group gets its height from "labels".
        for (size_t k = 0; k < pe.configParameterNames.size(); ++k) {
            pagelet->SetConfigParameter(
                pe.configParameterNames[k],
                k < pe.configParameterValues.size() ? pe.configParameterValues[k] : std::string());
        }
    }

    const float width = BlockWidth(pe.width, pe.widthPercent);
    const float aspect = pagelet->GetAspectRatio();
    const float height = aspect > 0 ? width / aspect : 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        FVector2 place = PlaceBlock(pe.style, width, height);
        if (IsPageFull() && _currentPageContainer->GetChildCount() > 0) {
            NewPage();
            continue;
        }
        const float x = PageX(place.x), y = PageY(place.y + height / 2);
        const float naturalWidth = pagelet->GetWidth();
        // The pagelet keeps its natural size and is scaled evenly to the block's width.
        const float scale = naturalWidth > 0 ? width / naturalWidth : 1;
        pagelet->SetName(pe.name);
        pagelet->SetBrowser(this);
        pagelet->SetPosition(x, y);
        pagelet->SetScale(scale);
        _currentPageContainer->AddChild(pagelet);
        pagelet->SetPageletListener(this);
        if (reused) {
            _pageletRegistry.UpdateEntry(pagelet, _currentPageContainer, x, y, scale);
        } else {
            // A new pagelet starts last, when it already has its place, its browser and its
            // registry entry.
            _pageletRegistry.AddEntry(pagelet, _currentPageContainer, x, y, scale);
            pagelet->Start();
        }
        // Each layout puts the pagelet at its place in the page, so one that was maximized before
        // must not stay so.
        pagelet->SetMaximized(false);
        FinishOversizedBlock();
        return;
    }
}

void SinglePageBrowser::FinishOversizedBlock() {
    // A block taller than a page stands alone on its page; what follows would otherwise be
    // placed below the page's bottom edge, out of sight.
    if (IsPageFull()) NewPage();
}

// An index out of range changes nothing, so the page on show stays. Otherwise every page is
// detached first, which saves tracking which one was attached.
bool SinglePageBrowser::DisplayPage(int pageIndex) {
    if (pageIndex < 0 || pageIndex >= GetPageCount()) return false;
    for (auto& page : _pageContainers)
        page->RemoveFromContainer();
    _pageLayer->AddChild(_pageContainers[static_cast<size_t>(pageIndex)]);
    _currentPageIndex = pageIndex;
    UpdatePageIndicators();
    return true;
}

void SinglePageBrowser::SetUpPageIndicators() {
    FContainerBrowser::SetUpPageIndicators();
    // With a single page there is nothing to leaf through, and the buttons are not touched.
    if (GetPageCount() <= 1) return;
    // Multiplies the scale left by the base call, so this belongs after it and once for each such
    // call.
    _previousPageButton->SetScale(_previousPageButton->GetScaleX() *
                                  PAGING_BUTTONS_AND_INDICATORS_SCALE);
    _nextPageButton->SetScale(_nextPageButton->GetScaleX() * PAGING_BUTTONS_AND_INDICATORS_SCALE);
    for (auto& dot : _pageIndicatorButtons) {
        // For the dots the background sprite is scaled and not the button itself; a dot without
        // one is left as it is.
        if (const auto& face = dot->GetBackgroundSprite()) {
            face->SetScale(face->GetScaleX() * PAGING_BUTTONS_AND_INDICATORS_SCALE);
        }
    }
}

}  // namespace tavix
