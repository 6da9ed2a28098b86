// The names under which dropped files and streams are filed.
#include <gtest/gtest.h>

#include "documents/archive/daten/dmsmodul.h"

namespace {

// Both routines are called without an instance, so no database or fixture is needed. The first
// table gives the name of a dropped file from its old name and the one typed in, the second the
// name of a stream from its own name and its index.
TEST(ArchivDateinamen, DroppedFilesAndStreams)
{
    // A typed name without extension takes the original's, one that has its own keeps it, and a
    // blank one falls back to the original name. Each forbidden character becomes one blank, with
    // no merging or trimming: the five characters after the 1 leave five blanks before .PDF.
    const struct {
        const char* original;
        const char* neu;
        const char* ergebnis;
    } namen[] = {
        {"Scan 1.PDF", "Rechnung", "Rechnung.PDF"},
        {"Scan 1.PDF", "Rechnung.pdf", "Rechnung.pdf"},
        {"Scan 1.PDF", "  ", "Scan 1.PDF"},
        {"Scan 1.PDF", "a/b:c", "a b c.PDF"},
        // the filing page's set: the apostrophe goes, the double quote stays
        {"Scan 1.PDF", "O'Neil \"A\" <1>|*?\\", "O Neil \"A\"  1     .PDF"},
        {"LIESMICH", "Notiz", "Notiz"},
    };
    for (const auto& n : namen)
        EXPECT_EQ(TDM_DMS::_Archiv_Dateiname(QString::fromUtf8(n.original), QString::fromUtf8(n.neu)),
                  QString::fromUtf8(n.ergebnis))
            << n.neu;
    // 64 characters in all: the stem is cut to 50 and the extension survives the cut.
    const QString lang = QString(60, QLatin1Char('x')) + QStringLiteral(".msg");
    // Directories in front are dropped for both kinds of slash. A name with nothing usable left
    // becomes the index plus .dat, and here the question mark is removed, not replaced by a blank.
    const struct {
        QString name;
        int index;
        QString ergebnis;
    } stroeme[] = {
        {QStringLiteral("../../etc/passwd"), 0, QStringLiteral("passwd")},
        {QStringLiteral("C:\\Temp\\Mail.msg"), 0, QStringLiteral("Mail.msg")},
        {QString(), 2, QStringLiteral("2.dat")},
        {QStringLiteral(".."), 3, QStringLiteral("3.dat")},
        {QStringLiteral("Wer?.msg"), 0, QStringLiteral("Wer.msg")},
        {lang, 0, QString(50, QLatin1Char('x')) + QStringLiteral(".msg")},
    };
    for (const auto& s : stroeme)
        EXPECT_EQ(TDM_DMS::_Stream_Dateiname(s.name, s.index), s.ergebnis) << s.name.toStdString();
}

} // namespace
