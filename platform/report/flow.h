#pragma once
// The reading order of a page for the HTML and RTF writers: the texts and
// pictures of each placed band, in lines from top to bottom; lines of
// several texts in the same columns form tables.
#include <vector>

#include "platform/report/document.h"

namespace mv::report {

struct FlowLine {
    std::vector<const PageItem*> items;  // left to right
    bool tabular() const { return items.size() > 1; }
};

struct FlowBlock {
    bool table = false;
    std::vector<FlowLine> lines;
};

std::vector<FlowBlock> pageFlow(const Page& page);

} // namespace mv::report
