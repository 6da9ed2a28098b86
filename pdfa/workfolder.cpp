/*
 * Creates a temporary folder for one conversion, under the system's temporary path if that is
 * absolute and plain and under /tmp otherwise, and removes it with its object.
 */
#include "pdfa/workfolder.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace mv::pdfa {

namespace {

bool isPlain(const std::string& path)
{
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                           || c == '/' || c == '.' || c == '_' || c == '-';
        if (!plain)
            return false;
    }
    return !path.empty() && path.front() == '/';
}

std::string temporaryBase()
{
    std::error_code ec;
    const std::string base = std::filesystem::temp_directory_path(ec).string();
    return !ec && isPlain(base) ? base : std::string("/tmp");
}

} // namespace

WorkFolder::WorkFolder()
{
    const std::string pattern = temporaryBase() + "/qvdll_pdfa_XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp writes the final name over the six X, hence the writable, zero-terminated copy. If
    // it fails, m_path stays empty, valid() is false and the destructor deletes nothing.
    if (mkdtemp(name.data()))
        m_path = name.data();
}

WorkFolder::~WorkFolder()
{
    std::error_code ec;
    if (valid())
        std::filesystem::remove_all(m_path, ec);
}

std::string WorkFolder::file(const std::string& name) const
{
    return m_path + "/" + name;
}

} // namespace mv::pdfa
