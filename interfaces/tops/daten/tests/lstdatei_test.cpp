/*
 * Builds LST texts from small record helpers, passes them to _LST_Parsen and checks the blocks,
 * parts and error texts that come back. block() wraps the part records of lang() and kurz() in one
 * programme block, and the tests join such blocks with different separator lines, cut them off or
 * put bad numbers in. The last test writes a text to disk and reads it through _LST_Datei_Lesen. A
 * text that ends too early is still a success with a flag set, while an unreadable number fails
 * the whole result.
 */
#include <QLocale>
#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

#include "interfaces/tops/daten/lstdatei.h"

using namespace tops;

namespace {

// one programme block: set-up plan (machine, main programme, sheets, material
// ident, run time), sheet (X, Y, Z) and the part records as given
QByteArray block(const char* programm, const char* tafeln, const QList<QByteArray>& teile,
                 const char* ident = "ST0300", const char* mass = "2500.0,1250.0,3.0")
{
    // Items count from 1 with "DA" itself as the first, so the sheets are item 11, the ident on
    // the second line item 14 and the run time item 16. Adding or removing a filler shifts
    // everything behind it.
    QByteArray t = "BEGIN_EINRICHTEPLAN_INFO\r\nC Kommentar\r\n";
    t += QByteArray("DA,'TruLaser 3030',2,3,4,5,") + programm + ",8,9,10,";
    t += QByteArray(tafeln) + ",12,13,\r\n" + ident + ",15,2.5\r\nC\r\n";
    // X, Y and Z become items 3 to 5 of the sheet record. ZWISCHEN belongs to no section and has
    // to be stepped over.
    t += "ZWISCHEN\r\nBEGIN_SHEET_TECH\r\nDA,1," + QByteArray(mass) + "\r\nC\r\n";
    t += "BEGIN_PARTS_IN_PROGRAM\r\n";
    for (const QByteArray& teil : teile)
        t += teil;
    t += "ENDE_PARTS_IN_PROGRAM\r\n";
    return t;
}

// a part record in the long layout: GEO file in item 7, quantity (and
// programme) in item 8, time in 10, area in 11
QByteArray lang(const char* programm, const char* teil, const char* geo, const char* menge)
{
    // The first line ends with a comma, so the area on the second line starts item 11. The closing
    // "C" ends the record.
    return QByteArray("DA,") + programm + ",3," + teil + ",5,6," + geo + "," + menge + ",9,0.75,\r\n120.5,12,'Winkel, lang',100,50\r\nC\r\n";
}

// the short layout: GEO file in item 6, quantity in 7, programme 8, time 9, area 10
QByteArray kurz(const char* programm, const char* teil, const char* geo, const char* menge)
{
    // There is no "C" line here: the next "DA" or the section's end follows directly, and the
    // parts must still come out separately.
    return QByteArray("DA,") + programm + ",3," + teil + ",5," + geo + "," + menge + ",P77,1.5,80,11,12,Lasche,30,20\r\n";
}

} // namespace

TEST(LstDatei, BlocksPartsAndBothLayouts)
{
    // German uses a decimal comma, so parsing that followed the default locale would stumble over
    // "2.5" or "120.5".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QByteArray text = block("HP1", "3", {lang("HP1", "TEIL-1", "teil1.geo", "4"), kurz("HP1", "TEIL-2", "t2.geo", "12"),
                                               kurz("HP1", "@REST", "r.geo", "1"), lang("HP1", "TEIL-3", "", "2")}) +
                            "C\r\n" + block("HP2", "1", {lang("HP2", "TEIL-4", "Teil4.GEO", "1.5")}, "AL0200", "1000,500,2") +
                            "\r\n" + block("HP3", "1", {});
    const TErgebnis<TLstDatei> r = _LST_Parsen(text);
    // Put back before the first ASSERT, which leaves the test on failure and would otherwise hand
    // the German locale to later tests.
    QLocale::setDefault(QLocale::c());
    ASSERT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
    const TLstDatei& d = r.wert();
    EXPECT_FALSE(d.Abgeschnitten);
    ASSERT_EQ(d.Programme.size(), 2) << "the empty line after the second block ends the file";

    const TLstProgramm& p = d.Programme[0];
    EXPECT_EQ(p.Maschine, QStringLiteral("TruLaser3030")) << "blanks and apostrophes are dropped from items";
    EXPECT_EQ(p.HauptProgramm, QStringLiteral("HP1"));
    EXPECT_EQ(p.AnzahlTafeln, 3);
    EXPECT_EQ(p.MaterialIdentNr, QStringLiteral("ST0300")) << "a record continues over its lines up to \"C\"";
    EXPECT_DOUBLE_EQ(p.TafelLaufzeit, 2.5);
    EXPECT_EQ(QList<double>({p.MassX, p.MassY, p.MassZ}), QList<double>({2500, 1250, 3}));

    ASSERT_EQ(p.Teile.size(), 3) << "the part beginning with @ is skipped";
    const TLstTeil& t1 = p.Teile[0];
    EXPECT_EQ(t1.TeileNr, QStringLiteral("TEIL-1"));
    EXPECT_EQ(t1.GeoFile, QStringLiteral("TEIL1.GEO")) << "long layout, stored upper case";
    EXPECT_DOUBLE_EQ(t1.MengeProTafel, 4);
    EXPECT_DOUBLE_EQ(t1.Menge, 12) << "per sheet × 3 sheets";
    EXPECT_DOUBLE_EQ(t1.AnzahlTafeln, 3);
    EXPECT_EQ(t1.Programm, QStringLiteral("4")) << "item 8 in both layouts";
    EXPECT_DOUBLE_EQ(t1.Bearbeitungszeit, 0.75);
    EXPECT_DOUBLE_EQ(t1.Flaeche, 120.5);
    EXPECT_EQ(t1.TeileBezeichnung, QStringLiteral("Winkel,lang")) << "a comma between apostrophes does not separate";
    EXPECT_EQ(t1.TeileMass, QStringLiteral("100x50"));

    const TLstTeil& t2 = p.Teile[1];
    EXPECT_EQ(t2.GeoFile, QStringLiteral("T2.GEO")) << "item 7 \"12\": the short layout";
    // 12 per sheet × 3 sheets = 36.
    EXPECT_DOUBLE_EQ(t2.Menge, 36);
    EXPECT_EQ(t2.Programm, QStringLiteral("P77"));
    EXPECT_DOUBLE_EQ(t2.Bearbeitungszeit, 1.5);
    EXPECT_DOUBLE_EQ(t2.Flaeche, 80);
    EXPECT_EQ(t2.TeileMass, QStringLiteral("30x20"));
    EXPECT_EQ(p.Teile[2].GeoFile, QString()) << "an empty item 7 is the long layout";

    const TLstProgramm& p2 = d.Programme[1];
    EXPECT_EQ(p2.MaterialIdentNr, QStringLiteral("AL0200"));
    ASSERT_EQ(p2.Teile.size(), 1);
    EXPECT_DOUBLE_EQ(p2.Teile[0].Menge, 1.5) << "\"1.5\" whatever the locale";
    EXPECT_EQ(d.Maschine(), QStringLiteral("TruLaser3030"));
    EXPECT_EQ(d.MaterialIdentNr(), QStringLiteral("AL0200")) << "the last block's";
}

TEST(LstDatei, TheLineAfterASectionIsNeverTheNextBlock)
{
    // directly after "ENDE_PARTS_IN_PROGRAM" the next block's start is passed over
    const QByteArray text = block("HP1", "1", {lang("HP1", "T1", "a.geo", "1")}) +
                            block("HP2", "1", {lang("HP2", "T2", "b.geo", "1")}) + "C\r\n" +
                            block("HP3", "1", {lang("HP3", "T3", "c.geo", "1")});
    const TErgebnis<TLstDatei> r = _LST_Parsen(text);
    ASSERT_TRUE(r);
    // HP2's start line is consumed behind HP1's end, so the rest of HP2 belongs to no block and is
    // ignored until HP3's start line is found.
    ASSERT_EQ(r.wert().Programme.size(), 2);
    EXPECT_EQ(r.wert().Programme[0].HauptProgramm, QStringLiteral("HP1"));
    EXPECT_EQ(r.wert().Programme[1].HauptProgramm, QStringLiteral("HP3"));
}

TEST(LstDatei, ACutFileEndsAndKeepsTheWholeBlocks)
{
    // The closing "C" takes the place of the line passed over after a section; without it the
    // second block's start would be missed and no cut noticed.
    const QByteArray ganz = block("HP1", "2", {lang("HP1", "T1", "a.geo", "1")}) + "C\r\n";
    const QByteArray zweiter = block("HP2", "1", {lang("HP2", "T2", "b.geo", "1"), lang("HP2", "T3", "c.geo", "1")});
    // cut at every line of the second block
    const QList<QByteArray> zeilen = zweiter.split('\n');
    // The text ends in a line feed, so split() leaves an empty last element. The longest cut
    // therefore lacks only "ENDE_PARTS_IN_PROGRAM", and n = 0 is left out because nothing of the
    // second block would be there to cut.
    for (int n = 1; n < zeilen.size() - 1; ++n) {
        const QByteArray text = ganz + zeilen.mid(0, n).join('\n') + "\n";
        const TErgebnis<TLstDatei> r = _LST_Parsen(text);
        ASSERT_TRUE(r) << n;
        EXPECT_TRUE(r.wert().Abgeschnitten) << n;
        // Even when both parts of HP2 were read completely, a block without its end line is
        // dropped.
        ASSERT_EQ(r.wert().Programme.size(), 1) << n;
        EXPECT_EQ(r.wert().Programme[0].HauptProgramm, QStringLiteral("HP1"));
    }
    // Empty input is a success without blocks and does not count as cut off.
    const TErgebnis<TLstDatei> leer = _LST_Parsen(QByteArrayView());
    ASSERT_TRUE(leer);
    EXPECT_TRUE(leer.wert().Programme.isEmpty());
    EXPECT_FALSE(leer.wert().Abgeschnitten);
}

TEST(LstDatei, ABadNumberFailsTheWholeFileAndNamesTheItem)
{
    // The third case leaves Z empty behind "2500,1250,": an empty number is an error, not zero.
    const struct {
        const char* was;
        QByteArray text;
        const char* meldung;
    } faelle[] = {
        {"sheets", block("HP1", "drei", {lang("HP1", "T1", "a.geo", "1")}), "'drei' ist kein gültiger Integerwert."},
        {"quantity", block("HP1", "1", {lang("HP1", "T1", "a.geo", "vier")}), "'vier' ist kein gültiger Gleitkommawert."},
        {"thickness", block("HP1", "1", {}, "ST", "2500,1250,"), "'' ist kein gültiger Gleitkommawert."},
    };
    for (const auto& f : faelle) {
        const TErgebnis<TLstDatei> r = _LST_Parsen(f.text);
        EXPECT_FALSE(r) << f.was;
        // The wording with the offending text is in Detail(), not in Meldung().
        EXPECT_EQ(r.Detail(), QString::fromUtf8(f.meldung)) << f.was;
    }
}

TEST(LstDatei, TheFileMustBeNamedAndExist)
{
    EXPECT_EQ(_LST_Datei_Lesen(QString()).Meldung(), QStringLiteral("Bitte wählen Sie ein LST-File."));
    QTemporaryDir dir;
    const QString fehlt = dir.filePath(QStringLiteral("job.lst"));
    const TErgebnis<TLstDatei> r = _LST_Datei_Lesen(fehlt);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Das angegebene LST-File existiert nicht:\n") + fehlt);
    // Creates the very path that was just reported as missing.
    QFile f(fehlt);
    f.open(QIODevice::WriteOnly);
    f.write(block("HP1", "1", {kurz("HP1", "T\xC4", "a.geo", "2")}));
    // Closing flushes the buffered bytes before the file is read again.
    f.close();
    const TErgebnis<TLstDatei> gelesen = _LST_Datei_Lesen(fehlt);
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(gelesen.wert().Programme[0].Teile[0].TeileNr, QStringLiteral("TÄ")) << "Windows-1252";
}
