/*
 * Builds the PostScript text that embeds an ICC profile in the document and points the catalogue's
 * output intent at it. The profile path passes through the escaping function first, so a bracket
 * or backslash in it cannot end the string literal early.
 */
#include "pdfa/pdfadefinition.h"

#include <cstdio>

namespace mv::pdfa {

std::string postScriptString(const std::string& text)
{
    std::string literal = "(";
    for (unsigned char c : text) {
        if (c == '(' || c == ')' || c == '\\') {
            literal += '\\';
            literal += char(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char octal[5];
            // The octal form takes three digits so that a digit following in the text is not read
            // into it. Byte 0xFC becomes \374, four characters that fill the buffer together with
            // the closing zero.
            std::snprintf(octal, sizeof octal, "\\%03o", unsigned(c));
            literal += octal;
        } else {
            literal += char(c);
        }
    }
    literal += ')';
    return literal;
}

std::string pdfaDefinition(const std::string& profilePath)
{
    return "%!PS\n"
           "% Output intent of the PDF/A-1 documents of qvdll_convert_pdfa.\n"
           "[ /_objdef {OutputProfile} /type /stream /OBJ pdfmark\n"
           "[ {OutputProfile} << /N 3 >> /PUT pdfmark\n"
           "[ {OutputProfile} " + postScriptString(profilePath) + " (r) file /PUT pdfmark\n"
           "[ /_objdef {OutputIntent} /type /dict /OBJ pdfmark\n"
           "[ {OutputIntent} <<\n"
           "    /Type /OutputIntent\n"
           "    /S /GTS_PDFA1\n"
           "    /DestOutputProfile {OutputProfile}\n"
           "    /OutputConditionIdentifier (sRGB IEC61966-2.1)\n"
           "    /RegistryName (http://www.color.org)\n"
           "    /Info (sRGB IEC61966-2.1)\n"
           ">> /PUT pdfmark\n"
           "[ {Catalog} << /OutputIntents [ {OutputIntent} ] >> /PUT pdfmark\n";
}

} // namespace mv::pdfa
