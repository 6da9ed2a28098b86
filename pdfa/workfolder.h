#pragma once

#include <string>

namespace mv::pdfa {

// A private folder for one conversion, created under the system's temporary
// folder and removed with everything in it when the object goes. Its path
// holds only letters, digits and "/._-", so that Ghostscript takes the names
// in it literally (no "%" formats, no encoding questions).
class WorkFolder
{
public:
    WorkFolder();
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    bool valid() const { return !m_path.empty(); }
    // The path of a file named name in the folder.
    std::string file(const std::string& name) const;

private:
    std::string m_path;
};

} // namespace mv::pdfa
