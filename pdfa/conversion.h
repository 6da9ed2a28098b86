#pragma once

#include <string>

namespace mv::pdfa {

struct ConversionResult
{
    bool converted = false;
    std::string errorText;   // empty on success
};

// Converts the PDF file fileName into PDF/A-1 in place. The converted copy is
// written under outputNameFor(fileName) and then takes the input's place in
// one rename; on every failure the input stays as it was and nothing is left
// under the output name.
ConversionResult convertInPlace(const std::string& fileName);

} // namespace mv::pdfa
