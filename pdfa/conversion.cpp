#include "pdfa/conversion.h"

#include "pdfa/filenames.h"
#include "pdfa/ghostscript.h"
#include "pdfa/pdfcheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace mv::pdfa {

namespace {

const std::string errorPrefix = "qvdll_convert_pdfa.dll: Version 1.0:\r\n";

std::string fileMissing(const std::string& name)
{
    return errorPrefix + "Datei nicht vorhanden: " + name;
}

bool isFile(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Flushes a file or folder to the disk, so that the rename below never puts
// a file in the input's place whose content is still only in the cache.
void syncToDisk(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

ConversionResult convertInPlace(const std::string& fileName)
{
    if (!isFile(fileName))
        return {false, fileMissing(fileName)};

    const std::string& input = fileName;
    const std::string output = outputNameFor(fileName);

    // A file left under the output name by an earlier run must not be taken
    // for the result of this one.
    ::unlink(output.c_str());

    const bool written = hasPdfHeader(input) && !isEncrypted(input) && writePdfA(input, output);
    if (!written || !isFile(output)) {
        ::unlink(output.c_str());
        return {false, fileMissing(output)};
    }

    // The converted file keeps the access rights of the one it replaces.
    struct stat st;
    if (::stat(input.c_str(), &st) == 0)
        ::chmod(output.c_str(), st.st_mode & 07777);
    syncToDisk(output, 0);

    // rename() replaces the input in one step: there is always a complete
    // file under the input's name, the old one or the converted one.
    if (::rename(output.c_str(), input.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        ::unlink(output.c_str());
        return {false, errorPrefix + "Datei kann nicht ersetzt werden: " + fileName + " (" + reason + ")"};
    }
    const std::string folder = std::filesystem::path(input).parent_path().string();
    syncToDisk(folder.empty() ? std::string(".") : folder, O_DIRECTORY);

    if (!isFile(input))
        return {false, fileMissing(fileName)};
    return {true, {}};
}

} // namespace mv::pdfa
