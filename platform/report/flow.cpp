/*
 * Turns the absolutely placed items of a page into reading order. pageFlow collects the items per
 * placed band, sorts the bands by their top edge, splits each band into lines by vertical overlap
 * and drops blank lines. Successive lines of several items in the same columns are then joined
 * into one table block, while a line with a single item becomes a block of its own. The result
 * holds pointers into the page's item list, so the page must outlive it and keep its items
 * unchanged.
 */
#include "platform/report/flow.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <map>

namespace mv::report {

namespace {

// Kinds that carry content for a reader. Lines and boxes fall to the default and are left out, so
// they can neither form a line nor split a table.
bool flows(const PageItem& it)
{
    switch (it.kind) {
    case PageItem::Kind::Text:
    case PageItem::Kind::RichText:
    case PageItem::Kind::Image:
    case PageItem::Kind::Barcode:
        return true;
    default:
        return false;
    }
}

// column positions of a line, to the millimetre
std::vector<long> signature(const FlowLine& line)
{
    // Rounding lets small offsets count as the same column: 20.3 and 20.4 both give 20, while 20.6
    // gives 21.
    std::vector<long> s;
    for (const PageItem* it : line.items)
        s.push_back(std::lround(it->rect.x()));
    return s;
}

// True only if all items are plain texts of white space. One picture, barcode or rich text keeps
// the line, whatever it contains.
bool blankLine(const FlowLine& line)
{
    for (const PageItem* it : line.items)
        if (it->kind != PageItem::Kind::Text || !it->text.trimmed().isEmpty())
            return false;
    return true;
}

} // namespace

std::vector<FlowBlock> pageFlow(const Page& page)
{
    // items by placed band, bands by their top
    std::map<int, std::vector<const PageItem*>> byBand;
    for (const PageItem& it : page.items)
        if (flows(it))
            byBand[it.bandInstance].push_back(&it);
    std::vector<std::vector<const PageItem*>> bands;
    // The map yields ascending band numbers. The stable sort below keeps that order for bands with
    // the same top.
    for (auto& [id, items] : byBand)
        bands.push_back(items);
    auto topOf = [](const std::vector<const PageItem*>& items) {
        double t = 1e9;
        for (const PageItem* it : items)
            t = std::min(t, it->rect.top());
        return t;
    };
    std::stable_sort(bands.begin(), bands.end(), [&](const auto& a, const auto& b) { return topOf(a) < topOf(b); });

    std::vector<FlowLine> lines;
    for (auto& items : bands) {
        std::stable_sort(items.begin(), items.end(), [](const PageItem* a, const PageItem* b) {
            return a->rect.top() < b->rect.top() || (a->rect.top() == b->rect.top() && a->rect.left() < b->rect.left());
        });
        std::vector<FlowLine> bandLines;
        std::vector<std::pair<double, double>> spans;
        // An item joins the first line whose span contains its vertical middle. With a line from
        // 10 to 15, an item from 11 to 14 (middle 12.5) joins it, and one from 16 to 20 (middle
        // 18) opens a new line.
        for (const PageItem* it : items) {
            const double top = it->rect.top(), bottom = it->rect.bottom();
            const double mid = (top + bottom) / 2;
            size_t found = bandLines.size();
            for (size_t i = 0; i < bandLines.size(); ++i)
                if (mid >= spans[i].first && mid <= spans[i].second) {
                    found = i;
                    break;
                }
            if (found == bandLines.size()) {
                bandLines.emplace_back();
                spans.emplace_back(top, bottom);
            } else {
                // The span grows with its items, so a tall item also draws in later items beside
                // its lower part.
                spans[found].first = std::min(spans[found].first, top);
                spans[found].second = std::max(spans[found].second, bottom);
            }
            bandLines[found].items.push_back(it);
        }
        for (FlowLine& l : bandLines) {
            // The items arrived by top edge; within a line the reading order is left to right.
            std::stable_sort(l.items.begin(), l.items.end(),
                             [](const PageItem* a, const PageItem* b) { return a->rect.left() < b->rect.left(); });
            if (!blankLine(l))
                lines.push_back(std::move(l));
        }
    }

    std::vector<FlowBlock> blocks;
    for (FlowLine& l : lines) {
        const bool table = l.tabular();
        // Only neighbouring lines merge, and the comparison is with the first line of the table,
        // so column positions can't drift from row to row.
        if (table && !blocks.empty() && blocks.back().table && signature(blocks.back().lines.front()) == signature(l)) {
            blocks.back().lines.push_back(std::move(l));
            continue;
        }
        FlowBlock b;
        b.table = table;
        b.lines.push_back(std::move(l));
        blocks.push_back(std::move(b));
    }
    return blocks;
}

} // namespace mv::report
