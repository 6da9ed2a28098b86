// The file-name rules of the print dialog and its verified copy.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "output/print/dateiregeln.h"
#include "output/print/druckkanaele.h"
#include "schema/testing/testdatabase.h"

namespace {

// Removes whatever an earlier run left in the folder, so tests that depend on a file existing or
// not start from an empty one. The path comes back with a trailing "/", so callers append file
// names directly.
QString ordner(const char* name)
{
    QDir d(mv::testing::testWorkDir() + QStringLiteral("/") + QLatin1String(name));
    d.removeRecursively();
    d.mkpath(QStringLiteral("."));
    return d.absolutePath() + QLatin1Char('/');
}

// Writes a small file, replacing an existing one; the folder must already exist. ASSERT_TRUE
// returns from this helper alone, which is why it has to be void, and the calling test goes on
// after a failure. The file is closed when f goes out of scope.
void schreiben(const QString& pfad, const QByteArray& inhalt = "x")
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

} // namespace

TEST(DruckDateiregeln, ExportDateinameAusBasisUndAnhang)
{
    struct Fall {
        const char* basis;
        const char* anhang;
        const char* erwartet;
    };
    // A known extension is taken off, the suffix joined with "_" and the extension put back in its
    // own case: "Rechnung.PDF" with "4711" gives "Rechnung_4711.PDF". Any other ending counts as
    // part of the name, so "Angebot.doc" with "1" becomes "Angebot.doc_1.pdf". A blank suffix adds
    // no "_".
    const Fall faelle[] = {
        {"Rechnung", "4711", "Rechnung_4711.pdf"},
        {"Rechnung", "", "Rechnung.pdf"},
        {"Rechnung", "  ", "Rechnung.pdf"},
        {"Rechnung.PDF", "4711", "Rechnung_4711.PDF"},
        {"Liste.rtf", "7", "Liste_7.rtf"},
        {"Liste.htm", "", "Liste.htm"},
        {"Lieferschein 03.2024", "12", "Lieferschein 03.2024_12.pdf"},  // ".2024" is no known extension
        {"Angebot.doc", "1", "Angebot.doc_1.pdf"},
        {"Auftrag/Rechnung", "", "Auftrag_Rechnung.pdf"},                // a title never leads into a folder
        {"  Rechnung  ", "4711", "Rechnung_4711.pdf"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(_Export_Dateiname(QString::fromUtf8(f.basis), QString::fromUtf8(f.anhang)), QString::fromUtf8(f.erwartet))
            << f.basis;
}

TEST(DruckDateiregeln, EndungNachFormat)
{
    struct Fall {
        const char* pfad;
        const char* format;
        const char* erwartet;
    };
    // The format is compared without regard to case, and an extension that already fits keeps its
    // spelling. Otherwise it is replaced, even ".htm" by ".html". The dot in the folder "/a.b/" is
    // not taken for an extension, and an empty format leaves the path alone.
    const Fall faelle[] = {
        {"/a/Rechnung_4711.pdf", "pdf", "/a/Rechnung_4711.pdf"},
        {"/a/Rechnung_4711.PDF", "Pdf", "/a/Rechnung_4711.PDF"},
        {"/a/Rechnung", "Rtf", "/a/Rechnung.rtf"},
        {"/a/Rechnung.pdf", "Html", "/a/Rechnung.html"},
        {"/a/Rechnung.htm", "Html", "/a/Rechnung.html"},
        {"/a.b/Rechnung", "pdf", "/a.b/Rechnung.pdf"},
        {"/a/Rechnung.pdf", "", "/a/Rechnung.pdf"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(_Endung_Setzen(QString::fromUtf8(f.pfad), QString::fromUtf8(f.format)), QString::fromUtf8(f.erwartet))
            << f.pfad;
}

TEST(DruckDateiregeln, EindeutigerPfadZaehltHoch)
{
    const QString d = ordner("druck_eindeutig");
    const QString pfad = d + QStringLiteral("Rechnung_4711.pdf");
    EXPECT_EQ(_Eindeutiger_Pfad(pfad), pfad);
    schreiben(pfad);
    EXPECT_EQ(_Eindeutiger_Pfad(pfad), d + QStringLiteral("Rechnung_4711_1.pdf"));
    schreiben(d + QStringLiteral("Rechnung_4711_1.pdf"));
    // The counter starts from the requested name: with the plain name and "_1" taken the answer is
    // "_2", not "_1_1".
    EXPECT_EQ(_Eindeutiger_Pfad(pfad), d + QStringLiteral("Rechnung_4711_2.pdf"));
    QFile::remove(pfad);
    // Once the plain name is free again it is returned although "_1" still exists, so the first
    // free name counts and not the highest number.
    EXPECT_EQ(_Eindeutiger_Pfad(pfad), pfad);
}

TEST(DruckDateiregeln, HistorienZieldatei)
{
    // Single-digit parts show the padding: 5 March 2024, 14:07:09 becomes "05032024_140709". The
    // record id follows the file name without a separator, hence "Rechnung_47114711".
    const QDateTime t(QDate(2024, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(_Historien_Zieldatei(QStringLiteral("/x/Rechnung_4711.pdf"), QStringLiteral("4711"),
                                   QStringLiteral("/hist"), t),
              QStringLiteral("/hist/Rechnung_47114711_05032024_140709.pdf"));
    // blanks become "_", dots of the name go, the kind of the file stays
    EXPECT_EQ(_Historien_Zieldatei(QStringLiteral("C:\\Export\\Liste v1.2.rtf"), QStringLiteral("A 1"),
                                   QStringLiteral("/hist/"), t),
              QStringLiteral("/hist/Liste_v12A_1_05032024_140709.rtf"));
}

TEST(DruckDateiregeln, FaxnummerUndNameTrennen)
{
    // The expected value works out to "071112345": slash, hyphen and blanks are dropped, the
    // digits keep their order.
    EXPECT_EQ(_Faxnummer_Bereinigen(QStringLiteral("0711 / 12-34 5")), QStringLiteral("07111234 5").remove(QLatin1Char(' ')));
    QString name, nummer;
    _Name_Nummer_Trennen(QStringLiteral(" Müller GmbH : 0711 123 "), name, nummer);
    EXPECT_EQ(name, QStringLiteral("Müller GmbH"));
    EXPECT_EQ(nummer, QStringLiteral("0711 123"));
    // Without a colon the whole text is the number. The name still holds "Müller GmbH" from the
    // call before, so this also checks that it is emptied.
    _Name_Nummer_Trennen(QStringLiteral(" 0711 99 "), name, nummer);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(nummer, QStringLiteral("0711 99"));
}

TEST(DruckDateiregeln, GepruefteKopieUeberschreibtNichts)
{
    const QString d = ordner("druck_kopie");
    const QString quelle = d + QStringLiteral("a.pdf");
    schreiben(quelle, "%PDF-1.4 Inhalt");
    QString grund;
    int code = 0;
    // The folder "hist" does not exist yet; the copy has to create it.
    EXPECT_TRUE(_Datei_Kopieren_Geprueft(quelle, d + QStringLiteral("hist/a.pdf"), grund, code)) << grund.toStdString();
    QFile kopie(d + QStringLiteral("hist/a.pdf"));
    ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
    EXPECT_EQ(kopie.readAll(), QByteArray("%PDF-1.4 Inhalt"));
    kopie.close();
    // an existing target stays as it is
    schreiben(d + QStringLiteral("b.pdf"), "alt");
    EXPECT_FALSE(_Datei_Kopieren_Geprueft(quelle, d + QStringLiteral("b.pdf"), grund, code));
    QFile b(d + QStringLiteral("b.pdf"));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), QByteArray("alt"));
    // a missing source
    EXPECT_FALSE(_Datei_Kopieren_Geprueft(d + QStringLiteral("fehlt.pdf"), d + QStringLiteral("c.pdf"), grund, code));
    EXPECT_FALSE(QFile::exists(d + QStringLiteral("c.pdf")));
}

TEST(DruckDateiregeln, FaxBefehlBleibtBeiSeinenArgumenten)
{
    TFaxBefehl b;
    QString fehler;
    // A value put in for a placeholder stays one argument, even where the placeholder stands
    // without quotation marks, as %NUMMER% does: "0711;rm -rf /" is neither split at its blanks
    // nor read as a second command.
    ASSERT_TRUE(_Fax_Befehl_Zerlegen(QStringLiteral("sendfax -n -d %NUMMER% \"%DATEI%\" --to \"%EMPFAENGER%\""),
                                     QStringLiteral("/tmp/a b.pdf"), QStringLiteral("0711;rm -rf /"),
                                     QStringLiteral("Müller & Söhne"), QString(), b, fehler));
    EXPECT_EQ(b.Programm, QStringLiteral("sendfax"));
    EXPECT_EQ(b.Argumente, (QStringList{QStringLiteral("-n"), QStringLiteral("-d"), QStringLiteral("0711;rm -rf /"),
                                        QStringLiteral("/tmp/a b.pdf"), QStringLiteral("--to"),
                                        QStringLiteral("Müller & Söhne")}));
    EXPECT_FALSE(_Fax_Befehl_Zerlegen(QStringLiteral("   "), {}, {}, {}, {}, b, fehler));
    // A quotation mark that is not closed makes the split fail, as does a command of blanks.
    EXPECT_FALSE(_Fax_Befehl_Zerlegen(QStringLiteral("fax \"%DATEI%"), {}, {}, {}, {}, b, fehler));
    // the command's exit code decides
    ASSERT_TRUE(_Fax_Befehl_Zerlegen(QStringLiteral("false"), {}, {}, {}, {}, b, fehler));
    EXPECT_FALSE(_Fax_Befehl_Ausfuehren(b, 10000, fehler));
    ASSERT_TRUE(_Fax_Befehl_Zerlegen(QStringLiteral("true %NUMMER%"), {}, QStringLiteral("1"), {}, {}, b, fehler));
    EXPECT_TRUE(_Fax_Befehl_Ausfuehren(b, 10000, fehler)) << fehler.toStdString();
    // Splitting does not look for the program, so a path that does not exist passes here and fails
    // when it is run.
    ASSERT_TRUE(_Fax_Befehl_Zerlegen(QStringLiteral("/gibt/es/nicht"), {}, {}, {}, {}, b, fehler));
    EXPECT_FALSE(_Fax_Befehl_Ausfuehren(b, 10000, fehler));
}

TEST(DruckDateiregeln, TempVerzeichnisLeerenLoeschtNurDessenDateien)
{
    const QString tmp = Druck_TempVerzeichnis();
    ASSERT_FALSE(tmp.isEmpty());
    EXPECT_EQ(Druck_TempVerzeichnis(), tmp);  // one per program run
    const QString d = ordner("druck_tmp_nachbar");
    // One file inside the temporary folder and one in a separate folder: emptying must remove the
    // first and leave the second.
    schreiben(tmp + QStringLiteral("/eigen.pdf"));
    schreiben(d + QStringLiteral("fremd.pdf"));
    Druck_TempVerzeichnis_Leeren();
    EXPECT_FALSE(QFile::exists(tmp + QStringLiteral("/eigen.pdf")));
    EXPECT_TRUE(QFile::exists(d + QStringLiteral("fremd.pdf")));
}
