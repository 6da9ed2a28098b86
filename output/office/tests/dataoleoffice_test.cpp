// T_dataOleOffice against a real LibreOffice Calc without a screen, on
// daten/formeln.xls (made by daten/make_workbooks.py):
//   Blatt1 A1:C9 "Preisliste" (Material, Dicke, Preis; row 9 "Ms", 1,
//     "auf Anfrage"), E2 quantity, E3 unit price, F1 = E2*E3,
//     F2 "kein Wert", F3 = E2+1;
//   Blatt2 B2 "Zuschlag", B4 "Endpreis" = Blatt1!F1*(1+Zuschlag),
//     Y1:AB3 "Bereich".
// Each test program run starts the engine once per test.
#include <gtest/gtest.h>

#include "output/office/dataoleoffice.h"
#include "platform/vcl/scriptedmessages.h"
#include "platform/win/shell.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QString Mappe = QStringLiteral(MV_OFFICE_DATEN "/formeln.xls");

recFormelDaten formel(std::initializer_list<std::pair<const char*, const char*>> eingaben, const char* e1,
                      const char* e2, const char* e3)
{
    recFormelDaten d;
    d.Art = QStringLiteral("Formel");
    d.Datei = Mappe;
    d.Tabelle = QStringLiteral("Blatt1");
    int i = 0;
    for (const auto& [zelle, wert] : eingaben)
        d.Eingaben[i++] = {QString::fromUtf8(zelle), QString::fromUtf8(wert)};
    d.Ergebnis1 = QString::fromUtf8(e1);
    d.Ergebnis2 = QString::fromUtf8(e2);
    d.Ergebnis3 = QString::fromUtf8(e3);
    return d;
}

recFormelDaten suche(const char* material, const char* dicke, const char* e1, const char* e2, const char* e3)
{
    recFormelDaten d;
    d.Art = QStringLiteral("Find");
    d.Datei = Mappe;
    d.Tabelle = QStringLiteral("Blatt1");
    d.Bereich = QStringLiteral("Preisliste");
    d.Eingaben[0] = {QStringLiteral("A"), QString::fromUtf8(material)};
    d.Eingaben[1] = {QStringLiteral("B"), QString::fromUtf8(dicke)};
    d.Ergebnis1 = QString::fromUtf8(e1);
    d.Ergebnis2 = QString::fromUtf8(e2);
    d.Ergebnis3 = QString::fromUtf8(e3);
    d.Wert1 = d.Wert2 = d.Wert3 = 7;  // what the caller had
    return d;
}

struct RecordingLauncher : mv::win::ShellLauncher {
    bool openUrl(const QUrl& url) override
    {
        urls << url;
        return true;
    }
    bool startDetached(const QString& program, const QStringList&, const QString&, qint64*) override
    {
        programs << program;
        return true;
    }
    QList<QUrl> urls;
    QStringList programs;
};

} // namespace

TEST(DataOleOfficeTest, FormelWritesInputsAndReadsResults)
{
    mv::vcl::ScriptedMessages boxen;
    T_dataOleOffice ole;

    // inputs by address and by a name on the other sheet; the result
    // "Endpreis" is a name on Blatt2 although the record names Blatt1
    recFormelDaten d = formel({{"E2", "10"}, {" E3 ", " 2,5 "}, {"Zuschlag", "0,2"}}, "F1", "Endpreis", "F3");
    ASSERT_TRUE(ole._Excel_Formel_Ausfuehren(d).ok());
    EXPECT_DOUBLE_EQ(d.Wert1, 25);
    EXPECT_DOUBLE_EQ(d.Wert2, 30);
    EXPECT_DOUBLE_EQ(d.Wert3, 11);
    EXPECT_EQ(d.Eingaben[1].Zelle, QStringLiteral("E3"));  // stored back trimmed
    EXPECT_EQ(d.Eingaben[1].Wert, QStringLiteral("2,5"));
    EXPECT_NE(ole.Oeffnen_Locale(), 0);  // the workbook stays open for the caller

    struct Fall {
        const char* name;
        recFormelDaten daten;
        TErgebnisBasis::Art art;
        double w1, w2, w3;
        const char* meldung;
    };
    const Fall faelle[] = {
        // the same workbook, still holding the inputs above; a text result is 0
        {"text result", formel({{"E3", "3"}}, "F1", "F2", ""), TErgebnisBasis::Erledigt, 30, 0, 0, nullptr},
        // a cell that is neither a name nor an address: the answer tells
        // it and no result is read (it would not be the caller's); the
        // inputs before it are written
        {"wrong cell", formel({{"E2", "4"}, {"XYZ", "1"}}, "F3", "", ""), TErgebnisBasis::Abgelehnt, 0, 0, 0,
         "Die Excel-Zelle XYZ konnte nicht gesetzt werden!"},
        // an empty cell or value is skipped
        {"skipped", formel({{"E2", ""}, {"", "9"}}, "F3", "", ""), TErgebnisBasis::Erledigt, 5, 0, 0, nullptr},
        {"missing file", [] {
             recFormelDaten m = formel({{"E2", "1"}}, "F1", "", "");
             m.Datei = QStringLiteral(MV_OFFICE_DATEN "/fehlt.xls");
             return m;
         }(), TErgebnisBasis::Abgebrochen, 0, 0, 0, nullptr},
        {"no kind", [] {
             recFormelDaten m = formel({{"E2", "1"}}, "F1", "", "");
             m.Art = QStringLiteral("Summe");
             return m;
         }(), TErgebnisBasis::Abgebrochen, 0, 0, 0, nullptr},
    };
    for (Fall f : faelle) {
        SCOPED_TRACE(f.name);
        boxen.clear();
        const TErgebnis<> r = ole._Excel_Formel_Ausfuehren(f.daten);
        EXPECT_EQ(r.art(), f.art);
        EXPECT_DOUBLE_EQ(f.daten.Wert1, f.w1);
        EXPECT_DOUBLE_EQ(f.daten.Wert2, f.w2);
        EXPECT_DOUBLE_EQ(f.daten.Wert3, f.w3);
        EXPECT_EQ(r.Meldung(), f.meldung ? QString::fromUtf8(f.meldung) : QString());
        EXPECT_EQ(boxen.count(), 0) << boxen.texts().join(QLatin1Char('|')).toStdString();
    }

    // closed unsaved: opened again, the workbook has its stored inputs
    ole._Excel_Schliessen(false);
    EXPECT_EQ(ole.Oeffnen_Locale(), 0);
    recFormelDaten neu = formel({}, "F1", "F3", "Endpreis");
    ASSERT_TRUE(ole._Excel_Formel_Ausfuehren(neu).ok());
    EXPECT_DOUBLE_EQ(neu.Wert1, 0);
    EXPECT_DOUBLE_EQ(neu.Wert2, 2);
    EXPECT_DOUBLE_EQ(neu.Wert3, 0);
    ole._Excel_Schliessen(false);
}

TEST(DataOleOfficeTest, FindLooksUpTheRowOfANamedRange)
{
    mv::vcl::ScriptedMessages boxen;
    T_dataOleOffice ole;
    struct Fall {
        const char* name;
        recFormelDaten daten;
        bool ok;
        double w1, w2, w3;
        const char* warnung;
    };
    const Fall faelle[] = {
        {"found", suche("V2A", "2", "C", "B", ""), true, 6.5, 2, 7, nullptr},
        {"one criterion", suche("Cu", "", "C", "", ""), true, 9, 7, 7, nullptr},
        // a result that is text makes all three -1
        {"text result", suche("Ms", "1", "B", "C", "B"), true, -1, -1, -1, nullptr},
        // no row: the values stay as the caller set them
        {"no row", suche("Gold", "1", "C", "B", ""), true, 7, 7, 7, nullptr},
        // an empty first criterion searches nothing
        {"nothing searched", suche("", "2", "C", "", ""), true, 7, 7, 7, nullptr},
        // a first column outside the range is noted for the caller; the
        // search goes on
        {"column outside", [] {
             recFormelDaten m = suche("x", "", "C", "", "");
             m.Eingaben[0].Zelle = QStringLiteral("D");
             return m;
         }(), true, 7, 7, 7, "Die Spalte \"D\" liegt nicht im benannte Bereich \"Preisliste\"!"},
        {"no such range", [] {
             recFormelDaten m = suche("V2A", "2", "C", "", "");
             m.Bereich = QStringLiteral("Fehlt");
             return m;
         }(), false, 7, 7, 7, nullptr},
        {"no such sheet", [] {
             recFormelDaten m = suche("V2A", "2", "C", "", "");
             m.Tabelle = QStringLiteral("Blatt9");
             return m;
         }(), false, 7, 7, 7, nullptr},
    };
    for (Fall f : faelle) {
        SCOPED_TRACE(f.name);
        boxen.clear();
        EXPECT_EQ(ole._Excel_Formel_Ausfuehren(f.daten).ok(), f.ok);
        EXPECT_DOUBLE_EQ(f.daten.Wert1, f.w1);
        EXPECT_DOUBLE_EQ(f.daten.Wert2, f.w2);
        EXPECT_DOUBLE_EQ(f.daten.Wert3, f.w3);
        // the search closes its workbook itself
        EXPECT_EQ(ole.Oeffnen_Locale(), 0);
        EXPECT_EQ(f.daten.Hinweis, f.warnung ? QString::fromUtf8(f.warnung) : QString());
        EXPECT_EQ(boxen.count(), 0);
    }

    // the text search in a workbook the caller opened; it stays open
    ASSERT_TRUE(ole._Excel_Datei_Oeffnen(Mappe));
    recFindDaten2 t;
    t.Bereichsname = QStringLiteral("Preisliste");
    t.Suchdaten[0] = {QStringLiteral(" A "), QStringLiteral("Alu")};
    t.Suchdaten[1] = {QStringLiteral("B"), QStringLiteral("2")};
    t.Funddaten[0] = {QStringLiteral("C"), QString()};
    t.Funddaten[1] = {QStringLiteral("A"), QString()};
    t.Funddaten[2] = {QString(), QStringLiteral("alt")};
    ASSERT_TRUE(ole._Excel_Find_Daten(t));
    EXPECT_EQ(t.Funddaten[0].Wert, QStringLiteral("4,25"));
    EXPECT_EQ(t.Funddaten[1].Wert, QStringLiteral("Alu"));
    EXPECT_EQ(t.Funddaten[2].Wert, QString());  // no column: emptied
    t.Suchdaten[0].Wert = QStringLiteral("Gold");
    t.Funddaten[0].Wert = QStringLiteral("alt");
    ASSERT_TRUE(ole._Excel_Find_Daten(t));
    EXPECT_EQ(t.Funddaten[0].Wert, QStringLiteral("alt"));
    t.Bereichsname = QStringLiteral("Fehlt");
    EXPECT_FALSE(ole._Excel_Find_Daten(t));
    EXPECT_NE(ole.Oeffnen_Locale(), 0);
    ole._Excel_Schliessen(false);
    // without an open workbook the search fails
    t.Bereichsname = QStringLiteral("Preisliste");
    EXPECT_FALSE(ole._Excel_Find_Daten(t));
}

TEST(DataOleOfficeTest, RangesNamesAndSheetsAreRead)
{
    mv::vcl::ScriptedMessages boxen;
    T_dataOleOffice ole;

    // "Bereich" reaches from column Y to AB: four columns in the array
    TBereichArray b;
    b(25, 25) = QStringLiteral("alt");
    ASSERT_TRUE(ole._Excel_Bereich_Lesen(Mappe, QStringLiteral("Bereich"), b));
    const QStringList erste = {b(1, 1), b(1, 2), b(1, 3), b(1, 4), b(1, 5)};
    EXPECT_EQ(erste, (QStringList{QStringLiteral("Y1"), QStringLiteral("Z1"), QStringLiteral("AA1"),
                                  QStringLiteral("AB1"), QString()}));
    EXPECT_EQ(b(2, 1), QStringLiteral("1,5"));
    EXPECT_EQ(b(2, 4), QStringLiteral("4,5"));
    EXPECT_EQ(b(3, 4), QStringLiteral("AB3"));
    EXPECT_EQ(b(4, 1), QString());
    EXPECT_EQ(b(25, 25), QString());
    EXPECT_EQ(T_dataOleOffice::_Bereich_Spalte_Suchen(3, QStringLiteral("AA3"), b), 3);
    EXPECT_EQ(ole.Oeffnen_Locale(), 0);
    EXPECT_EQ(boxen.count(), 0);

    // a missing range is the answer for the window, not a box of the module
    const TErgebnis<> fehlt = ole._Excel_Bereich_Lesen(Mappe, QStringLiteral("Fehlt"), b);
    EXPECT_EQ(fehlt.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(fehlt.Meldung(),
              QStringLiteral("Der benannte Excelbereich \"Fehlt\"\r\nwurde in der Excel-Datei nicht gefunden!"));
    EXPECT_EQ(ole._Excel_Bereich_Lesen(QStringLiteral(MV_OFFICE_DATEN "/fehlt.xls"), QStringLiteral("Bereich"), b).art(),
              TErgebnisBasis::Abgebrochen);
    EXPECT_EQ(boxen.count(), 0);

    QComboBox liste;
    liste.addItem(QStringLiteral("alt"));
    ASSERT_TRUE(ole._Excel_Benannte_Zellen_Lesen(Mappe, &liste));
    QStringList namen;
    for (int i = 0; i < liste.count(); ++i)
        namen << liste.itemText(i);
    EXPECT_EQ(namen, (QStringList{QStringLiteral("Bereich"), QStringLiteral("Endpreis"), QStringLiteral("Preisliste"),
                                  QStringLiteral("Zuschlag")}));
    ASSERT_TRUE(ole._Excel_Tabellen_Lesen(Mappe, &liste));
    EXPECT_EQ(liste.count(), 2);
    EXPECT_EQ(liste.itemText(1), QStringLiteral("Blatt2"));
    EXPECT_EQ(ole.Oeffnen_Locale(), 0);
    EXPECT_EQ(ole._Excel_Tabellen_Lesen(QStringLiteral(" "), &liste).art(), TErgebnisBasis::Abgebrochen);
    EXPECT_EQ(ole._Excel_Tabellen_Lesen(QStringLiteral(MV_OFFICE_DATEN "/fehlt.xls"), &liste).art(),
              TErgebnisBasis::Abgebrochen);
    EXPECT_EQ(liste.count(), 0);
    EXPECT_EQ(boxen.count(), 0);
}

TEST(DataOleOfficeTest, DocumentsAreShownNeverStarted)
{
    mv::vcl::ScriptedMessages boxen;
    RecordingLauncher launcher;
    mv::win::setShellLauncher(&launcher);
    T_dataOleOffice ole;
    QTemporaryDir dir;
    const QString brief = dir.filePath(QStringLiteral("Reklamation.docx"));
    const QString programm = dir.filePath(QStringLiteral("Reklamation.doc"));
    for (const QString& p : {brief, programm}) {
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n");
    }
    QFile(programm).setPermissions(QFile(programm).permissions() | QFile::ExeOwner);

    EXPECT_TRUE(ole._Word_Dokument_Oeffnen(brief).ok());
    EXPECT_EQ(launcher.urls, QList<QUrl>{QUrl::fromLocalFile(brief)});

    // what cannot be shown is the answer, with the message for the user
    const TErgebnis<> fehlt = ole._Word_Dokument_Oeffnen(dir.filePath(QStringLiteral("fehlt.doc")));
    EXPECT_EQ(fehlt.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(fehlt.Meldung(), QStringLiteral("Datei ") + dir.filePath(QStringLiteral("fehlt.doc"))
                                   + QStringLiteral(" wurde nicht gefunden !"));

    const TErgebnis<> programmDatei = ole._Word_Dokument_Oeffnen(programm);
    EXPECT_EQ(programmDatei.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(programmDatei.Meldung(), QStringLiteral("Die Datei ") + programm + QStringLiteral(" kann nicht geöffnet werden!"));
    EXPECT_TRUE(launcher.programs.isEmpty());
    EXPECT_EQ(boxen.count(), 0);

    EXPECT_TRUE(ole._Excel_Datei_Anzeigen(Mappe));
    EXPECT_FALSE(ole._Excel_Datei_Anzeigen(dir.filePath(QStringLiteral("fehlt.xls"))));
    EXPECT_FALSE(ole._Excel_Datei_Anzeigen(brief));
    EXPECT_EQ(launcher.urls.size(), 2);
    EXPECT_EQ(boxen.count(), 0); // a workbook not shown gives false without a message
    mv::win::setShellLauncher(nullptr);
}
