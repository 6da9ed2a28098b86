// The planning board's settings on real files in a folder of the test's
// own: the defaults and the three messages without a file, the interface
// kinds, the mapping file, saving the dialog's keys with every other key
// kept byte for byte, a file that cannot be written, and the colours.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTime>

#include "planning/daten/dataplantafel.h"
#include "schema/testing/testdatabase.h"

namespace {

// The cases write small ini files into a folder of their own, hand the path to T_dataPlantafel and
// check what it makes of them through Meldungen(), Wert() and the two mapping look-ups. A save
// goes the other way: Setzen() changes values in memory, _Einstellungen_Speichern() writes them,
// and the test compares the raw bytes before a second object reads the file again. The colour test
// at the end needs neither folder nor object, since Farbe() is static.
class PlantafelEinstellungen : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_ordner = mv::testing::ownTestDir() + QStringLiteral("/plantafel");
        // A run that broke off before TearDown may have left files here, and a leftover
        // Plantafel.ini would spoil the case without a file.
        QDir(m_ordner).removeRecursively();
        QDir().mkpath(m_ordner);
    }
    void TearDown() override { QDir(m_ordner).removeRecursively(); }
    // Opened without QIODevice::Text, so every \r\n lands on disk as given. WriteOnly empties an
    // existing file, so a second call with the same name replaces it. The QFile closes on return,
    // before the caller opens the path.
    QString datei(const QString& name, const QByteArray& inhalt)
    {
        const QString pfad = m_ordner + QLatin1Char('/') + name;
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    }
    // Also read in binary mode, so that the byte comparisons see the line ends as they are on
    // disk.
    QByteArray lesen(const QString& pfad)
    {
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QString m_ordner;
};

TEST_F(PlantafelEinstellungen, WithoutAFileTheDefaultsAndThreeMessages)
{
    const T_dataPlantafel p(m_ordner + QStringLiteral("/Plantafel.ini"));
    // ASSERT, because at(0) to at(2) below need three entries. Only the start of each message is
    // compared; what follows the line break is left open.
    ASSERT_EQ(p.Meldungen().size(), 3);
    EXPECT_TRUE(p.Meldungen().at(0).startsWith(QStringLiteral("Mapping-Datei nicht gefunden.\r\n")));
    EXPECT_TRUE(p.Meldungen().at(1).startsWith(QStringLiteral("Export-Verzeichnis nicht vorhanden.\r\n")));
    EXPECT_TRUE(p.Meldungen().at(2).startsWith(QStringLiteral("Konfigurationsdatei für Plantafel nicht vorhanden.\r\n")));
    EXPECT_EQ(p.Schnittstelle_Import(), QStringLiteral("MV"));
    struct Vorgabe {
        const char* schluessel;
        QVariant wert;
    } vorgaben[] = {{"XGantt_ZoomFaktor", 150},
                    {"xgantt_zeitskala", QStringLiteral("6Stunden")},
                    {"XGantt_ShowToolTip", true},
                    {"XGantt_ArbeitEnde_MoFr", QTime(22, 0)},
                    {"VerzugToleranz_Prozent", 5.0},
                    {"AnzahlStunden_ErledigteAG", 48},
                    {"Verzug_Stufe1_Farbe", QStringLiteral("$0066CCFF")},
                    {"ProtokollAGGeloescht", false}};
    for (const Vorgabe& v : vorgaben)
        EXPECT_EQ(p.Wert(QLatin1String(v.schluessel)), v.wert) << v.schluessel;
    // An unknown key gives an invalid QVariant, which a caller can tell from a value that is 0,
    // false or empty.
    EXPECT_FALSE(p.Wert(QStringLiteral("Unbekannt")).isValid());
    EXPECT_TRUE(p._Mapping_Schluessel(QStringLiteral("MAPPING_ARBEITSGANG")).isEmpty());
}

TEST_F(PlantafelEinstellungen, InterfaceKindsAndTheMappingFile)
{
    const QString mapping = datei(QStringLiteral("mapping.ini"),
                                  "[MAPPING_ARBEITSGANG]\r\nKOSTRESNR=KOSTRESNR\r\nEingeplant=EINGEPLANT\r\n"
                                  "[MAPPING_XGANTT_ZEITSKALEN]\r\n6Stunden=6 Stunden\r\n");
    // " CSV " is read without its blanks and brings the one message. "XYZ" is no known kind and
    // gives "MV" without a message, as "mv" does.
    struct Fall {
        const char* import;
        const char* art;
        int csvMeldungen;
    } faelle[] = {{" CSV ", "CSV", 1}, {"XYZ", "MV", 0}, {"mv", "MV", 0}};
    for (const Fall& f : faelle) {
        // Each pass overwrites the same ini. All three paths are passed to one arg() call, so a
        // percent sign in a folder name is not taken for a placeholder. No plan.xml is created,
        // yet no message about it is expected.
        const QString ini = datei(QStringLiteral("Plantafel.ini"),
                                  QStringLiteral("[MAPPING]\r\nMappingDatei=%1\r\n[EXPORT]\r\nExportPfad_AG_Geplant=%2\r\n"
                                                 "[XGANTT]\r\nXGantt_ConfigDatei=plan.xml\r\n"
                                                 "[DATEN_SCHNITTSTELLE]\r\nSchnittstelle_Import=%3\r\n")
                                      .arg(mapping, m_ordner, QLatin1String(f.import))
                                      .toLatin1());
        const T_dataPlantafel p(ini);
        EXPECT_EQ(p.Schnittstelle_Import(), QLatin1String(f.art)) << f.import;
        EXPECT_EQ(p.Meldungen().count(QStringLiteral("Die CSV-Schnittstelle wird momentan nicht bedient.")),
                  f.csvMeldungen)
            << f.import;
        // The total equals the count of the CSV message, so no other message may appear once the
        // three paths are set.
        EXPECT_EQ(p.Meldungen().size(), f.csvMeldungen) << f.import;
        // The keys come in the order of the file and in its spelling: "Eingeplant" is not turned
        // into upper case.
        EXPECT_EQ(p._Mapping_Schluessel(QStringLiteral("MAPPING_ARBEITSGANG")),
                  (QStringList{QStringLiteral("KOSTRESNR"), QStringLiteral("Eingeplant")}));
        EXPECT_EQ(p._Mapping_Wert(QStringLiteral("MAPPING_XGANTT_ZEITSKALEN"), QStringLiteral("6Stunden")),
                  QStringLiteral("6 Stunden"));
        // KOSTRESNR stands in MAPPING_ARBEITSGANG only, so asking for it in another section must
        // give nothing.
        EXPECT_TRUE(p._Mapping_Wert(QStringLiteral("MAPPING_BDE"), QStringLiteral("KOSTRESNR")).isEmpty());
    }
}

// Saving writes the dialog's keys; the mapping file and the tooltip keys
// stay exactly as they stood; a file that cannot be written fails.
TEST_F(PlantafelEinstellungen, SavingKeepsTheOtherKeysByteForByte)
{
    // Blanks around the path, a trailing comment, quotes and a leading zero are what reading and
    // rewriting a value would lose, so they show whether the lines were left alone.
    const QByteArray kopf = "[MAPPING]\r\nMappingDatei=  C:\\Plantafel\\Mapping.ini  ; Kommentar\r\n"
                            "[XGANTT]\r\nXGantt_ShowToolTip=\"0\"\r\nXGantt_ToolTipDuration=0700\r\n";
    const QString ini = datei(QStringLiteral("Plantafel.ini"), kopf);
    T_dataPlantafel p(ini);
    // The default of this key is true, so false can only come from the file, with the quotes taken
    // off. 0700 below is read as decimal 700, not as octal 448.
    EXPECT_FALSE(p.Wert(QStringLiteral("XGantt_ShowToolTip")).toBool());
    EXPECT_EQ(p.Wert(QStringLiteral("XGantt_ToolTipDuration")).toInt(), 700);
    // None of these three keys stands in the file yet, so the save has to add them and not just
    // replace a value.
    p.Setzen(QStringLiteral("XGantt_ZoomFaktor"), 200);
    p.Setzen(QStringLiteral("XGantt_ArbeitStart_MoFr"), QTime(6, 30));
    p.Setzen(QStringLiteral("Verzug_Stufe1"), 12.5);
    ASSERT_TRUE(p._Einstellungen_Speichern());
    const QByteArray text = lesen(ini);
    EXPECT_TRUE(text.contains("MappingDatei=  C:\\Plantafel\\Mapping.ini  ; Kommentar\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("XGantt_ShowToolTip=\"0\"\r\nXGantt_ToolTipDuration=0700\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("XGantt_ZoomFaktor=200\r\n"));
    EXPECT_TRUE(text.contains("XGantt_ArbeitStart_MoFr=06:30:00\r\n"));
    // Numbers are written with a decimal comma, 12.5 as 12,5, and the second object below must
    // read that back as 12.5.
    EXPECT_TRUE(text.contains("Verzug_Stufe1=12,5\r\n"));
    EXPECT_TRUE(text.indexOf("VerzugToleranz_Prozent") < text.indexOf("MinLaufzeitRuesten"));
    EXPECT_TRUE(text.indexOf("PT_Start_Maximiert") < text.indexOf("BezugDatum_ErledigteAG"));
    const T_dataPlantafel wieder(ini);
    EXPECT_EQ(wieder.Wert(QStringLiteral("XGantt_ZoomFaktor")).toInt(), 200);
    EXPECT_EQ(wieder.Wert(QStringLiteral("XGantt_ArbeitStart_MoFr")).toTime(), QTime(6, 30));
    EXPECT_DOUBLE_EQ(wieder.Wert(QStringLiteral("Verzug_Stufe1")).toDouble(), 12.5);

    // a settings file that cannot be written (a folder in its place, which
    // no user can write as a file)
    T_dataPlantafel gelesen(ini);
    // The object above read the file while it was intact, so the failure below belongs to the save
    // alone. The file has to go first, since mkpath cannot make a folder where a file of that name
    // stands.
    QFile::remove(ini);
    QDir().mkpath(ini);
    const TErgebnis<> r = gelesen._Einstellungen_Speichern();
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Fehler beim Speichern der Systemeinstellungen."));

    // nor read: the defaults, told before the three messages
    const T_dataPlantafel unlesbar(ini);
    ASSERT_EQ(unlesbar.Meldungen().size(), 4);
    EXPECT_TRUE(unlesbar.Meldungen().at(0).startsWith(
        QStringLiteral("Die Einstellungen der Plantafel können nicht gelesen werden.\r\n")));
    // 200 was saved earlier, but with the file unreadable the default 150 applies.
    EXPECT_EQ(unlesbar.Wert(QStringLiteral("XGantt_ZoomFaktor")).toInt(), 150);
}

TEST(PlantafelFarben, NamesAndNumbers)
{
    // A number holds blue, green and red from the high byte to the low one: $0066CCFF is blue 66,
    // green CC, red FF, and decimal 255 is $0000FF, pure red. Names match in any case, as "cllime"
    // shows.
    struct Fall {
        const char* text;
        QColor farbe;
    } faelle[] = {{"clYellow", QColor(255, 255, 0)},  {"clRed", QColor(255, 0, 0)},
                  {"cllime", QColor(0, 255, 0)},      {"$0066CCFF", QColor(0xFF, 0xCC, 0x66)},
                  {"$00003399", QColor(0x99, 0x33, 0)}, {"255", QColor(255, 0, 0)}};
    for (const Fall& f : faelle) {
        const std::optional<QColor> c = T_dataPlantafel::Farbe(QLatin1String(f.text));
        ASSERT_TRUE(c) << f.text;
        EXPECT_EQ(*c, f.farbe) << f.text;
    }
    // An unknown name, digits that are not hexadecimal, an empty text and a number of more than 32
    // bits give an empty optional instead of some colour.
    for (const char* falsch : {"gelb", "$XYZ", "", "$1FFFFFFFF"})
        EXPECT_FALSE(T_dataPlantafel::Farbe(QLatin1String(falsch))) << falsch;
}

} // namespace
