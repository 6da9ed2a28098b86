/*
 * Builds the output path by string work alone, without touching the disk.
 */
#include "pdfa/filenames.h"

namespace mv::pdfa {

std::string outputNameFor(const std::string& inputName)
{
    const std::size_t slash = inputName.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = inputName.find_last_of('.');
    // In "/a.alt/Brief" the dot at 2 lies before nameStart 7, so it belongs to the folder.
    if (dot == std::string::npos || dot < nameStart)
        dot = inputName.size();
    return inputName.substr(0, dot) + "_PDFA" + inputName.substr(dot);
}

} // namespace mv::pdfa
