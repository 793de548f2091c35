/*
 * Places sizes one at a time on pages that each keep a list of free rectangles. Pack sorts indices
 * instead of the sizes themselves, asks each open page for its best spot, takes the lowest score
 * and opens a page only when none has room. A spot from Find must go through Place on the same
 * page before the next search, or the next size could land on top of it.
 */
#include "MaxRectsPacker.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace tavix::baker {

namespace {

struct Rect {
    int x, y, w, h;
};

bool Contains(const Rect& a, const Rect& b) {
    return b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h;
}

// Free rectangles may overlap one another. Each is as large as it can be, so a size fits the page
// exactly when it fits inside one of them.
class Page {
  public:
    Page(int w, int h) { _free.push_back({0, 0, w, h}); }

    // Best short side fit; score is lower for better.
    bool Find(int w, int h, Rect& best, long& score) const {
        bool found = false;
        for (const Rect& f : _free) {
            if (w > f.w || h > f.h) continue;
            int shortSide = std::min(f.w - w, f.h - h);
            int longSide = std::max(f.w - w, f.h - h);
            // The short side leftover decides and the long side only breaks ties. A 30 x 20 size
            // in a 100 x 25 gap leaves 70 and 5, so it scores 500070.
            long s = static_cast<long>(shortSide) * 100000 + longSide;
            if (!found || s < score) {
                found = true;
                score = s;
                best = {f.x, f.y, w, h};
            }
        }
        return found;
    }

    void Place(const Rect& used) {
        std::vector<Rect> next;
        for (const Rect& f : _free) {
            if (used.x >= f.x + f.w || used.x + used.w <= f.x || used.y >= f.y + f.h ||
                used.y + used.h <= f.y) {
                next.push_back(f);
                continue;
            }
            // Up to four strips survive, each with the full height or width of the old gap.
            // Placing 30 x 20 in the corner of an empty 100 x 100 page leaves 70 x 100 on the
            // right and 100 x 80 below, sharing their lower right part.
            if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
            if (used.x + used.w < f.x + f.w)
                next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
            if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
            if (used.y + used.h < f.y + f.h)
                next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
        }
        // Drop free rectangles contained in others.
        std::vector<Rect> pruned;
        for (size_t i = 0; i < next.size(); ++i) {
            bool contained = false;
            for (size_t j = 0; j < next.size() && !contained; ++j) {
                if (i == j) continue;
                if (Contains(next[j], next[i])) {
                    // Of two equal rectangles keep the first.
                    bool equal = next[i].x == next[j].x && next[i].y == next[j].y &&
                                 next[i].w == next[j].w && next[i].h == next[j].h;
                    // Dropping both of two equal rectangles would lose that space for good.
                    contained = !equal || j < i;
                }
            }
            if (!contained) pruned.push_back(next[i]);
        }
        _free = std::move(pruned);
    }

  private:
    std::vector<Rect> _free;
};

}  // namespace

bool MaxRectsPacker::Pack(const std::vector<PackSize>& sizes,
                          std::vector<PackPlacement>& out) const {
    out.assign(sizes.size(), {});
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Large first; ties keep the given order so that the result is stable.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        // The flags differ here, so a goes first exactly when b is the one marked last.
        if (sizes[a].last != sizes[b].last) return sizes[b].last;
        int la = std::max(sizes[a].width, sizes[a].height);
        int lb = std::max(sizes[b].width, sizes[b].height);
        if (la != lb) return la > lb;
        return sizes[a].width * sizes[a].height > sizes[b].width * sizes[b].height;
    });
    std::vector<Page> pages;
    for (size_t i : order) {
        const PackSize& s = sizes[i];
        if (s.width > _pageWidth || s.height > _pageHeight) return false;
        int bestPage = -1;
        Rect best{};
        long bestScore = LONG_MAX;
        for (size_t p = 0; p < pages.size(); ++p) {
            Rect r{};
            long score = 0;
            if (pages[p].Find(s.width, s.height, r, score) && score < bestScore) {
                bestScore = score;
                best = r;
                bestPage = static_cast<int>(p);
            }
        }
        if (bestPage < 0) {
            pages.emplace_back(_pageWidth, _pageHeight);
            bestPage = static_cast<int>(pages.size() - 1);
            long score = 0;
            // This cannot fail, as the size was checked against the page above.
            pages.back().Find(s.width, s.height, best, score);
        }
        pages[static_cast<size_t>(bestPage)].Place(best);
        out[i] = {bestPage, best.x, best.y};
    }
    return true;
}

}  // namespace tavix::baker
