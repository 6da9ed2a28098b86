#include "pdfa/ghostscript.h"

#include "pdfa/pdfadefinition.h"
#include "pdfa/workfolder.h"

#include <ghostscript/iapi.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace mv::pdfa {

namespace {

// Ghostscript reads nothing from the host's stdin and writes nothing to its
// stdout or stderr; the outcome is judged by return codes and the file.
int noInput(void*, char*, int)
{
    return 0;
}

int discardOutput(void*, const char*, int len)
{
    return len;
}

// One interpreter instance, deleted on every path.
class Interpreter
{
public:
    Interpreter()
    {
        if (gsapi_new_instance(&m_instance, nullptr) < 0)
            m_instance = nullptr;
    }
    ~Interpreter()
    {
        if (!m_instance)
            return;
        if (m_initialised)
            gsapi_exit(m_instance);
        gsapi_delete_instance(m_instance);
    }
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    void* instance() const { return m_instance; }

    int init(std::vector<std::string> args)
    {
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        m_initialised = true;   // gsapi_exit is due whatever init returns
        return gsapi_init_with_args(m_instance, int(argv.size()), argv.data());
    }

    int exit()
    {
        m_initialised = false;
        return gsapi_exit(m_instance);
    }

private:
    void* m_instance = nullptr;
    bool m_initialised = false;
};

bool writeText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return bool(out);
}

// A finished PDF file starts with "%PDF-" and ends with "%%EOF".
bool looksComplete(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff size = in.tellg();
    if (size < 16)
        return false;
    std::string head(5, '\0');
    in.seekg(0);
    in.read(head.data(), 5);
    const std::streamoff tailSize = std::min<std::streamoff>(size, 32);
    std::string tail(std::size_t(tailSize), '\0');
    in.seekg(size - tailSize);
    in.read(tail.data(), tailSize);
    return in && head == "%PDF-" && tail.find("%%EOF") != std::string::npos;
}

// Runs Ghostscript on files of the work folder only.
bool runPdfWrite(const std::string& input, const std::string& definition,
                 const std::string& profile, const std::string& output)
{
    Interpreter gs;
    if (!gs.instance())
        return false;
    gsapi_set_stdio_with_handle(gs.instance(), noInput, discardOutput, discardOutput, nullptr);
    if (gsapi_set_arg_encoding(gs.instance(), GS_ARG_ENCODING_UTF8) < 0)
        return false;
    // The interpreter runs with file access restricted to the files named on
    // its command line; the definition file also reads the profile.
    if (gsapi_add_control_path(gs.instance(), GS_PERMIT_FILE_READING, profile.c_str()) < 0)
        return false;

    // No -dBATCH: the device stays open after the files ran, so that the
    // number of pages written can be read before gsapi_exit closes it.
    const int initCode = gs.init({
        "qvdll_convert_pdfa",
        "-dSAFER",
        "-dNOPAUSE",
        "-dQUIET",
        "-dPDFA=1",
        "-dPDFACompatibilityPolicy=1",      // drop what PDF/A-1 forbids, keep PDF/A
        "-dPDFSTOPONERROR",                 // never "repair" a damaged file into fewer pages
        // Ghostscript 10.0's new PDF interpreter maps text beyond Latin-1
        // ("–", "€", "„") to wrong characters when it rewrites the fonts'
        // Unicode tables; the PostScript-based one keeps them. Later versions
        // without it ignore the switch.
        "-dNEWPDF=false",
        "-dAutoRotatePages=/None",          // keep every page as it stands
        "-sColorConversionStrategy=RGB",
        "-sDEVICE=pdfwrite",
        "-sOutputFile=" + output,
        definition,
        input,
    });
    int pages = 0;
    const bool pagesRead =
        initCode == 0
        && gsapi_get_param(gs.instance(), "PageCount", &pages, gs_spt_int) >= 0;
    const int exitCode = gs.exit();
    return initCode == 0 && pagesRead && pages > 0 && exitCode == 0 && looksComplete(output);
}

} // namespace

std::string outputIntentProfile()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path shared = "/usr/share/color/icc/ghostscript/srgb.icc";
    if (fs::is_regular_file(shared, ec))
        return shared.string();
    // Ghostscript's own resource folders, one per installed version.
    for (const char* root : {"/usr/share/ghostscript", "/usr/local/share/ghostscript"}) {
        for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path profile = it->path() / "iccprofiles" / "srgb.icc";
            if (fs::is_regular_file(profile, ec))
                return profile.string();
        }
    }
    return {};
}

bool writePdfA(const std::string& inputPath, const std::string& outputPath)
{
    namespace fs = std::filesystem;
    const std::string profile = outputIntentProfile();
    if (profile.empty())
        return false;
    WorkFolder work;
    if (!work.valid())
        return false;
    const std::string input = work.file("input.pdf");
    const std::string definition = work.file("pdfa.ps");
    const std::string output = work.file("output.pdf");

    std::error_code ec;
    if (!fs::copy_file(inputPath, input, ec) || !writeText(definition, pdfaDefinition(profile)))
        return false;
    if (!runPdfWrite(input, definition, profile, output))
        return false;
    return fs::copy_file(output, outputPath, fs::copy_options::overwrite_existing, ec);
}

} // namespace mv::pdfa
