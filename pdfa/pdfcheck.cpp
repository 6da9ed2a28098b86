#include "pdfa/pdfcheck.h"

#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

namespace mv::pdfa {

namespace {

// Characters that end a PDF name token.
bool endsName(char c)
{
    return std::strchr(" \t\r\n\f/<>[]()%", c) != nullptr || c == '\0';
}

} // namespace

bool hasPdfHeader(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::vector<char> head(1024);
    in.read(head.data(), std::streamsize(head.size()));
    const std::string_view text(head.data(), std::size_t(in.gcount()));
    return text.find("%PDF-") != std::string_view::npos;
}

bool isEncrypted(const std::string& path)
{
    static constexpr std::string_view key = "/Encrypt";
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;

    // Scan in blocks; keep the last bytes of a block so that a key split
    // between two blocks is still found together with the byte after it.
    std::vector<char> block(1 << 16);
    std::string window;
    while (in) {
        in.read(block.data(), std::streamsize(block.size()));
        window.append(block.data(), std::size_t(in.gcount()));
        std::size_t pos = 0;
        while ((pos = window.find(key, pos)) != std::string::npos) {
            const std::size_t after = pos + key.size();
            if (after >= window.size())
                break;                              // decided with the next block
            if (endsName(window[after]))
                return true;
            pos = after;                            // e.g. /EncryptMetadata
        }
        const std::size_t keep = std::min(window.size(), key.size());
        window.erase(0, window.size() - keep);
    }
    return false;
}

} // namespace mv::pdfa
