// The filing module against a real database: the document key, the tree's
// reading per record, the counts of the document button, copy and paste,
// folders with their links, the print history's days, files opened through
// the shell's guard, the overview's bound filters and the templates.
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "documents/filing/tests/ablagetest.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace mv::testing;

namespace {

class DokuAblage : public AblageTest {};

QStringList l(std::initializer_list<const char*> t)
{
    QStringList r;
    for (const char* s : t)
        r << QString::fromUtf8(s);
    return r;
}

} // namespace

TEST(DokuAblageSchluessel, EachPlaceholderIsReplacedAtItsFirstPlaceOnly)
{
    const struct {
        QStringList params;
        const char* muster;
        const char* erwartet;
    } faelle[] = {
        {l({"4711"}), "AU#1#1", "AU4711#1"},
        {l({"4711", "10001"}), "Auftr#1Kd#2", "Auftr4711Kd10001"},
        {l({"4711"}), "Allgemein", "Allgemein"},
        {l({"a", "b", "c", "d", "e", "f"}), "#5#4#3#2#1#6", "edcba#6"},
        {l({}), "X#1", "X"},
        {l({"4711"}), "x#1", "x4711"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(T_dataDoku::_Ersetze_Params(f.params, QString::fromUtf8(f.muster)), QString::fromUtf8(f.erwartet))
            << f.muster;
    EXPECT_EQ(T_dataDoku::_Like_Wert(QStringLiteral("A_1%\\")), QStringLiteral("A\\_1\\%\\\\"));
}

TEST_F(DokuAblage, AFolderPerRecordListsOnlyTheRecordsDocumentsAndTheKeysWildcardsMatchThemselves)
{
    dokument(1, 72, QStringLiteral("Auftr4711Kd10001"), "Zeichnung");
    dokument(2, 72, QStringLiteral("Auftr4711Kd10002"), "Fremd");
    dokument(3, 72, QStringLiteral("Auftr4711Kd10001"), "Angebot");
    dokument(4, 73, QStringLiteral("AB1"), "Falsch");
    dokument(5, 73, QStringLiteral("A_1"), "Richtig");
    dokument(6, 71, QStringLiteral("Allg"), "Preisliste");
    const QStringList satz = l({"4711", "10001"});
    EXPECT_EQ(titel(m_doku->_Dokumente_Lesen(knoten(72), satz)), l({"Angebot", "Zeichnung"}));
    EXPECT_EQ(titel(m_doku->_Dokumente_Lesen(knoten(73), l({"_1"}))), l({"Richtig"}));
    EXPECT_EQ(titel(m_doku->_Dokumente_Lesen(knoten(73), l({"%"}))), QStringList());
    EXPECT_EQ(titel(m_doku->_Dokumente_Lesen(knoten(71), satz)), l({"Preisliste"}));
    // the form's first folder gives its number; a form without folders 0
    EXPECT_EQ(wert(m_doku->_Get_Formular_ID(QStringLiteral("tfauftrag"))), 7);
    EXPECT_EQ(wert(m_doku->_Get_Formular_ID(QStringLiteral("TFUnbekannt"))), 0);
}

TEST_F(DokuAblage, TheDocumentButtonCountsPublicAndRecordDocuments)
{
    dokument(1, 71, QStringLiteral("Allg"), "P1");
    dokument(2, 71, QStringLiteral("Allg"), "P2");
    for (int i = 3; i <= 5; ++i)
        dokument(i, 72, QStringLiteral("Auftr4711Kd10001"), "E");
    dokument(6, 72, QStringLiteral("Auftr4712Kd10001"), "Fremd");
    int allg = -1, ds = -1, gesamt = -1;
    EXPECT_EQ(wert(m_doku->_GetAnzahlDokumente(QStringLiteral("TFAuftrag"), QStringLiteral("4711,10001"), allg, ds, gesamt)), 5);
    EXPECT_EQ(T_dataDoku::_Button_Text(allg, ds), QStringLiteral("2/3"));
    EXPECT_EQ(gesamt, 5);
    // no class: nothing counted, nothing asked
    EXPECT_EQ(wert(m_doku->_GetAnzahlDokumente(QString(), QStringLiteral("4711"), allg, ds, gesamt)), 0);
    EXPECT_EQ(allg + ds + gesamt, 0);
}

TEST_F(DokuAblage, APastedReferenceKeepsItsNoteForEveryPasteAndIsNumberedByTheDatabase)
{
    dokument(1, 71, QStringLiteral("Allg"), "Notiz", "", "", "Rückruf bis Freitag");
    ASSERT_TRUE(wert(m_doku->_Dokument_Kopieren(1)));
    const QStringList satz = l({"4711", "10001"});
    const int a = wert(m_doku->_DokumentErstellen(satz, knoten(72), QStringLiteral("10")));
    const int b = wert(m_doku->_DokumentErstellen(satz, knoten(72), QString()));
    ASSERT_GT(a, 1);
    ASSERT_GT(b, a);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DOKUMENTE where HINWEISTEXT = 'Rückruf bis Freitag' and "
                                    "DOKUID = 'Auftr4711Kd10001' and RUBRIKNR = 72 and BEARBEITER = 'TESTER'")),
              2);
    EXPECT_EQ(scalar(QStringLiteral("select POS from DOKUMENTE where NUMMER = %1").arg(a)).toInt(), 10);
    // cut: copied, then deleted; a gone document copies nothing
    ASSERT_TRUE(wert(m_doku->_Bezug_Kopieren(a)));
    ASSERT_TRUE(m_doku->_Doku_Delete(a).ok());
    EXPECT_FALSE(wert(m_doku->_ExistiertDokument(a)));
    EXPECT_FALSE(wert(m_doku->_Dokument_Kopieren(a)));
    EXPECT_FALSE(m_doku->Clipboard().Kopiert);
    EXPECT_EQ(m_doku->_DokumentErstellen(satz, knoten(72), QString()).art(), TErgebnisBasis::Abgebrochen);
    // moving takes the target's key and position
    ASSERT_TRUE(m_doku->_Bezug_Verschieben(b, 71, QStringLiteral("Allg"), QStringLiteral("3")).ok());
    EXPECT_EQ(titel(m_doku->_Dokumente_Lesen(knoten(71), satz)), l({"Notiz", "Notiz"}));
}

TEST_F(DokuAblage, DocumentsAreRefusedWithoutTypeKindOrTitleAndNewOnesFiledToday)
{
    TDokument d;
    d.FormularNr = 7;
    d.RubrikNr = 72;
    d.DokuId = QStringLiteral("Auftr1Kd2");
    const struct {
        const char* typ;
        int art;
        const char* titel;
        const char* meldung;
    } faelle[] = {{"", 1, "T", "Bitte geben Sie einen Dokumententyp an."},
                  {"E", 0, "T", "Bitte geben Sie eine Dokumentenart an."},
                  {"E", 1, "  ", "Bitte geben Sie eine Dokumentenbezeichnung an."}};
    for (const auto& f : faelle) {
        d.Typ = QLatin1String(f.typ);
        d.DokuArtNr = f.art;
        d.DokuBez = QLatin1String(f.titel);
        const TErgebnis<int> r = m_doku->_Dokument_Speichern(d);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DOKUMENTE")), 0);
    d.Typ = QStringLiteral("A");
    d.DokuArtNr = 2;
    d.DokuBez = QStringLiteral("  Skizze ");
    const TErgebnis<int> neu = m_doku->_Dokument_Speichern(d);
    ASSERT_TRUE(neu) << neu.Meldung().toStdString();
    const TErgebnis<TDokument> gelesen = m_doku->_Dokument_Lesen(*neu);
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(gelesen->DokuBez, QStringLiteral("Skizze"));
    EXPECT_EQ(gelesen->DatumAblage, QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(gelesen->Bearbeiter, QStringLiteral("TESTER"));
    EXPECT_EQ(gelesen->RubrikBez, QStringLiteral("Auftrag"));
}

TEST_F(DokuAblage, NewFoldersAreNumberedInOrderAndAFolderPerRecordKeepsItsDocumentsPerRecord)
{
    TNeuerOrdner o;
    o.FormularNr = 7;
    o.ElternRubrikNr = 72;
    o.Name = QStringLiteral("Skizzen");
    o.Muster = QStringLiteral("Auftr");
    o.OrdnerDokuId = QStringLiteral("Auftr4711");
    o.OrdnerZugeordnet = true;
    const TErgebnis<int> erster = m_doku->_Ordner_Anlegen(o);
    ASSERT_TRUE(erster) << erster.Meldung().toStdString();
    o.Name = QStringLiteral("Allgemein");
    o.OrdnerZugeordnet = false;
    const TErgebnis<int> zweiter = m_doku->_Ordner_Anlegen(o);
    ASSERT_TRUE(zweiter);
    EXPECT_EQ(scalar(QStringLiteral("select RHFLGNR || ' ' || RUBRIKIDKZ || ' ' || DOKUID from DOKURUBRIKEN where "
                                    "RUBRIKNR = %1").arg(*erster)).toString(),
              QStringLiteral("1 Auftr#1 Auftr4711"));
    EXPECT_EQ(scalar(QStringLiteral("select RHFLGNR || ' ' || RUBRIKIDKZ || ' ' || DOKUID from DOKURUBRIKEN where "
                                    "RUBRIKNR = %1").arg(*zweiter)).toString(),
              QStringLiteral("2 Auftr Auftr"));
    // below a public folder: the public sub-folder for every record, a record's own only for it
    TDokuKnoten eltern = knoten(72);
    eltern.RubrikIdKz = QStringLiteral("Auftr");
    EXPECT_EQ(titel(m_doku->_Unterordner_Lesen(eltern, l({"4711"}))), l({"Skizzen", "Allgemein"}));
    EXPECT_EQ(titel(m_doku->_Unterordner_Lesen(eltern, l({"4712"}))), l({"Allgemein"}));
    // a folder with a sub-folder, a document or a link stays
    EXPECT_FALSE(m_doku->_Rubrik_Loeschbar(72));
    EXPECT_TRUE(m_doku->_Rubrik_Loeschbar(73));
    ASSERT_TRUE(m_doku->_Verzeichnis_Zuordnen(73, QStringLiteral("A1"), QStringLiteral("/daten/a")));
    ASSERT_TRUE(m_doku->_Verzeichnis_Zuordnen(73, QStringLiteral("A1"), QStringLiteral("/daten/b")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DOKUVERZEICHNISSE")), 1);
    EXPECT_EQ(wert(m_doku->_Verzeichnis_Lesen(73, QStringLiteral("A#1"), l({"2"}))), QString());
    EXPECT_EQ(wert(m_doku->_Verzeichnis_Lesen(73, QStringLiteral("A#1"), l({"1"}))), QStringLiteral("/daten/b"));
    EXPECT_FALSE(m_doku->_Rubrik_Loeschbar(73));
    EXPECT_TRUE(*m_doku->_Verzeichnis_Entfernen(73, QStringLiteral("A1")));
    EXPECT_TRUE(m_doku->_Rubrik_Loeschbar(73));
    EXPECT_TRUE(m_doku->_Rubrik_Loeschen(73).ok());
    EXPECT_EQ(knoten(73).RubrikNr, 0);
}

TEST_F(DokuAblage, ThePrintHistoryHoldsWholeDaysFromVonToBis)
{
    // the installation's folders of the print history, "Gedruckt" (printer) first
    const struct {
        int nr;
        const char* zeit;
    } drucke[] = {{1, "2026-03-01 00:00:30"}, {2, "2026-03-05 23:59:45"}, {3, "2026-02-28 23:59:59"},
                  {4, "2026-03-06 00:00:00"}};
    for (const auto& d : drucke)
        exec(QStringLiteral("insert into DOKUMENTE_RAVE (NUMMER, FORMULARNR, SATZID, AUSGABE, DATEINAME, DATEIART, "
                            "DATUMABLAGE) values (%1, 7, '4711', 'DRUCKER', 'AB%1', 'pdf', '%2')")
                 .arg(d.nr)
                 .arg(QLatin1String(d.zeit)));
    const QList<TDokuKnoten> ordner = wert(m_doku->_Rave_Rubriken(7));
    ASSERT_EQ(titel(ordner), l({"Gedruckt", "Datei", "E-Mail", "Fax"}));
    EXPECT_EQ(titel(m_doku->_Rave_Dokumente(ordner.first(), QStringLiteral("4711"), QDate(2026, 3, 1), QDate(2026, 3, 5))),
              l({"AB1", "AB2"}));
}

TEST_F(DokuAblage, FilesOpenThroughTheShellsGuardAndPrintedDocumentsGoToTmpUnderACleanName)
{
    TAblageShell shell;
    const QString brief = m_programm.path() + QStringLiteral("/brief.txt");
    QFile f(brief);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Hallo");
    f.close();
    EXPECT_TRUE(m_doku->_Datei_Oeffnen(brief));
    ASSERT_EQ(shell.urls.size(), 1);
    EXPECT_EQ(shell.urls.first().toLocalFile(), brief);
    EXPECT_EQ(m_doku->_Datei_Oeffnen(m_programm.path() + QStringLiteral("/fehlt.txt")).Meldung(),
              QStringLiteral("Die Datei konnte nicht gefunden werden!"));
    // a program is never started
    const QString skript = m_programm.path() + QStringLiteral("/start.sh");
    QFile s(skript);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write("#!/bin/sh\necho x\n");
    s.close();
    s.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(m_doku->_Datei_Oeffnen(skript));
    EXPECT_TRUE(shell.programme.isEmpty());

    // a stored path to an existing file opens it and writes nothing
    exec(QStringLiteral("insert into DOKUMENTE_RAVE (NUMMER, DATEINAME, DATEIART, DOKUMENT) values (1, 'x', 'txt', '%1')")
             .arg(brief));
    EXPECT_EQ(*m_doku->OpenRaveDokument(1), brief);
    EXPECT_FALSE(QDir(m_programm.path() + QStringLiteral("/TMP")).exists());
    // stored content goes to TMP beside the program, the name without folders
    exec(QStringLiteral("insert into DOKUMENTE_RAVE (NUMMER, DATEINAME, DATEIART, DOKUMENT) values "
                        "(2, '../../etc/Rechnung 5', 'p/df', 'Inhalt')"));
    const TErgebnis<QString> datei = m_doku->OpenRaveDokument(2);
    ASSERT_TRUE(datei) << datei.Meldung().toStdString();
    EXPECT_EQ(*datei, m_programm.path() + QStringLiteral("/TMP/_.._etc_Rechnung 5.p_df"));
    QFile inhalt(*datei);
    ASSERT_TRUE(inhalt.open(QIODevice::ReadOnly));
    EXPECT_EQ(inhalt.readAll(), QByteArray("Inhalt"));
}

TEST_F(DokuAblage, TheOverviewBindsEveryFilterAndSortsOnlyByItsColumns)
{
    TDokuFilter f;
    f.FormularNr = 7;
    f.Benutzer = QStringLiteral("O'Brien");
    f.DokuId = QStringLiteral("auftr'--");
    f.Von = QDate(2026, 3, 1);
    f.Bis = QDate(2026, 3, 5);
    f.Typ = QStringLiteral("-");
    f.Sortierung = QStringLiteral("D.NUMMER; delete from DOKUMENTE");
    QVariantMap w;
    const QString sql = T_dataDoku::_Uebersicht_Sql(f, w);
    EXPECT_FALSE(sql.contains(QStringLiteral("O'Brien")));
    EXPECT_FALSE(sql.contains(QStringLiteral("delete")));
    EXPECT_TRUE(sql.contains(QStringLiteral("and (D.TYP = '' or D.TYP is null)")));
    EXPECT_TRUE(sql.endsWith(QStringLiteral("order by D.DATUMABLAGE")));
    EXPECT_EQ(w.value(QStringLiteral("BEARBEITER")), QStringLiteral("O'Brien"));
    EXPECT_EQ(w.value(QStringLiteral("BIS")).toDateTime(), QDateTime(QDate(2026, 3, 6), QTime(0, 0)));
    dokument(1, 72, QStringLiteral("AUFTR'--1"), "Treffer");
    exec(QStringLiteral("update DOKUMENTE set BEARBEITER = 'O''Brien', DATUMABLAGE = '2026-03-05 18:00', TYP = null"));
    dokument(2, 72, QStringLiteral("AUFTR'--2"), "Typ E");
    exec(QStringLiteral("update DOKUMENTE set BEARBEITER = 'O''Brien', DATUMABLAGE = '2026-03-05 18:00' where NUMMER = 2"));
    // run as the window runs it: only the row without type of that user, day and key
    mv::db::Transaction t;
    TransaktionsWaechter lesen(datenzugriff::gebunden(&t));
    auto q = datenzugriff::abfrage(&t, sql, w);
    SCOPED_TRACE(sql.toStdString());
    q->open();
    QStringList treffer;
    for (; !q->eof(); q->next())
        treffer << q->fieldByName(QStringLiteral("DOKUBEZ")).asString();
    EXPECT_EQ(treffer, l({"Treffer"}));
    q->close();
    lesen.festschreiben();
}

TEST_F(DokuAblage, TemplatesTakeTheNextFreeNameAndFieldsTheirNextNumber)
{
    const QString ordner = T_dataDoku::_Vorlagen_Ordner();
    QDir().mkpath(ordner);
    for (const char* n : {"Serienbrief1.odt", "Serienbrief2.odt", "Serienbrief4.odt"}) {
        QFile f(ordner + QLatin1String(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(T_dataDoku::_Vorlage_Vorschlag(ordner), QStringLiteral("Serienbrief3"));
    EXPECT_EQ(T_dataDoku::_Feldname_Neu({}, QStringLiteral("NAME")), QStringLiteral("NAME1"));
    EXPECT_EQ(T_dataDoku::_Feldname_Neu(l({"NAME1", "ORT1"}), QStringLiteral("NAME")), QStringLiteral("NAME2"));
    // the fields of the form's table, in their order
    const QStringList felder = wert(m_doku->_Serienbrief_Felder(7));
    ASSERT_FALSE(felder.isEmpty());
    EXPECT_EQ(felder.first(), QStringLiteral("ARTIKELNR"));
    // the filed template: kind 4, numbered by the database, in the folder for the record
    const TErgebnis<int> nr = m_doku->_Vorlage_Ablegen(knoten(71), QStringLiteral("Allg"), QStringLiteral("Serienbrief3"),
                                                        QStringLiteral("Serienbrief3.odt"), QStringLiteral("I"));
    ASSERT_TRUE(nr) << nr.Meldung().toStdString();
    EXPECT_GT(*nr, 0);
    EXPECT_EQ(scalar(QStringLiteral("select DOKUARTNR || ' ' || TYP || ' ' || DATEINAME || ' ' || DATEIPFAD from "
                                    "DOKUMENTE where NUMMER = %1").arg(*nr)).toString(),
              QStringLiteral("4 I Serienbrief3.odt ") + ordner);
}

TEST_F(DokuAblage, KindsAreFoundByExtensionInNumberOrder)
{
    const struct {
        const char* endung;
        int art;
    } faelle[] = {{".txt", 1}, {".DXF", 2}, {".odt", 1}, {".pdf", -1}, {"", -1}};
    for (const auto& f : faelle)
        EXPECT_EQ(wert(m_doku->_Get_DokuArt_Zu_Extension(QLatin1String(f.endung))), f.art) << f.endung;
    const TDokuArtDaten d = wert(m_doku->_Get_DokuArtDaten(1));
    EXPECT_TRUE(d.Gefunden);
    EXPECT_EQ(d.AblagePfad, QStringLiteral("/ablage/text"));
    EXPECT_FALSE(wert(m_doku->_Get_DokuArtDaten(9)).Gefunden);
    EXPECT_EQ(wert(m_doku->_DokuArten_Liste()), l({"Text\t0,1", "Zeichnung\t1,2", "Serienbrief\t2,4"}));
}

// The filing's tables the database cannot read or write: every routine
// answers the error with its message and the database's text, and the
// module itself shows nothing (the windows show it under their label).
TEST_F(DokuAblage, AFailedReadOrWriteIsTheErrorWithItsMessageAndNothingIsShown)
{
    dokument(1, 72, QStringLiteral("Auftr4711Kd10001"), "Zeichnung");
    const TDokuKnoten auftrag = knoten(72);
    const TDokuKnoten schluessel = knoten(73);
    ASSERT_EQ(auftrag.RubrikNr, 72);
    for (const char* t : {"DOKUMENTE", "DOKUVERZEICHNISSE", "DOKURUBRIKEN", "DOKUARTEN", "DOKUFORMULARE",
                          "DOKU_RAVE_RUBRIKEN"})
        dropTableWithDependents(QLatin1String(t));
    const QStringList satz = l({"4711", "10001"});
    int allg = 0, ds = 0, gesamt = 0;
    const struct {
        const char* routine;
        std::function<TErgebnis<>()> aufruf;
        QString meldung;
    } faelle[] = {
        {"_Rubriken_Lesen", [&] { return TErgebnis<>(m_doku->_Rubriken_Lesen(QStringLiteral("TFAuftrag"))); },
         QStringLiteral("Die Dokumentenansicht konnte nicht erstellt werden.")},
        {"_Dokumente_Lesen", [&] { return TErgebnis<>(m_doku->_Dokumente_Lesen(auftrag, satz)); },
         QStringLiteral("Die Dokumente konnten nicht gelesen werden.")},
        {"_Unterordner_Lesen", [&] { return TErgebnis<>(m_doku->_Unterordner_Lesen(auftrag, satz)); },
         QStringLiteral("Die Unterordner konnten nicht gelesen werden.")},
        {"_Verzeichnis_Lesen",
         [&] { return TErgebnis<>(m_doku->_Verzeichnis_Lesen(73, schluessel.RubrikIdKz, satz)); },
         QStringLiteral("Das zugeordnete Verzeichnis konnte nicht gelesen werden.")},
        {"_Rave_Rubriken", [&] { return TErgebnis<>(m_doku->_Rave_Rubriken(7)); },
         QStringLiteral("Die Dokumentenansicht der gedruckten Dokumente konnte nicht erstellt werden.")},
        {"_Get_Formular_ID", [&] { return TErgebnis<>(m_doku->_Get_Formular_ID(QStringLiteral("TFAuftrag"))); },
         QStringLiteral("Fehler beim Ermitteln der Formular-ID.\r\n")},
        {"_GetAnzahlDokumente",
         [&] { return TErgebnis<>(m_doku->_GetAnzahlDokumente(QStringLiteral("TFAuftrag"), QStringLiteral("4711"), allg, ds, gesamt)); },
         QStringLiteral("Fehler beim Ermitteln der Anzahl der Dokumente.\r\n")},
        {"_ExistiertDokument", [&] { return TErgebnis<>(m_doku->_ExistiertDokument(1)); },
         QStringLiteral("Fehler Öffnen der Abfrage IBQry_ExistiertDokument!")},
        {"_Dokument_Kopieren", [&] { return TErgebnis<>(m_doku->_Dokument_Kopieren(1)); },
         QStringLiteral("Fehler beim Positionieren auf den Dokumentenbezug.")},
        {"_Bezug_Kopieren", [&] { return TErgebnis<>(m_doku->_Bezug_Kopieren(1)); },
         QStringLiteral("Fehler beim Kopieren eines Dokumentenbezuges!")},
        {"_Bezug_Verschieben", [&] { return m_doku->_Bezug_Verschieben(1, 71, QStringLiteral("Allg"), QString()); },
         QStringLiteral("Fehler beim Verschieben des Bezuges!")},
        {"_Doku_Delete", [&] { return m_doku->_Doku_Delete(1); },
         QStringLiteral("Das Dokument mit der Nummer 1\r\nkonnte nicht gelöscht werden.\r\n")},
        {"_Dokument_Loeschen", [&] { return m_doku->_Dokument_Loeschen(1); },
         QStringLiteral("Das Dokument mit der Nummer 1 konnte nicht gelöscht werden!")},
        {"_Rubrik_Loeschen", [&] { return m_doku->_Rubrik_Loeschen(73); },
         QStringLiteral("Der Order mit der Rubrik-Nummer 73 konnte nicht gelöscht werden.")},
        {"_Get_DokuArt_Zu_Extension", [&] { return TErgebnis<>(m_doku->_Get_DokuArt_Zu_Extension(QStringLiteral(".txt"))); },
         QStringLiteral("Fehler beim Lesen der Dokumentenarten.")},
        {"_Get_DokuArtDaten", [&] { return TErgebnis<>(m_doku->_Get_DokuArtDaten(1)); },
         QStringLiteral("Fehler beim Lesen der Dokumentenart.")},
        {"_DokuArten_Liste", [&] { return TErgebnis<>(m_doku->_DokuArten_Liste()); },
         QStringLiteral("Fehler beim Lesen der Dokumentenarten.")},
        {"_Formulare", [&] { return TErgebnis<>(m_doku->_Formulare()); },
         QStringLiteral("Die Formulare konnten nicht gelesen werden.")},
        {"_Serienbrief_Felder", [&] { return TErgebnis<>(m_doku->_Serienbrief_Felder(7)); },
         QStringLiteral("Die Seriendruckfelder konnten nicht gelesen werden.")},
    };
    for (const auto& f : faelle) {
        const TErgebnis<> r = f.aufruf();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler) << f.routine;
        EXPECT_TRUE(r.Meldung().startsWith(f.meldung)) << f.routine << ": " << r.Meldung().toStdString();
        // the database's text, in the message or as the detail
        EXPECT_GT(r.Meldung().size() + r.Detail().size(), f.meldung.size()) << f.routine;
    }
    EXPECT_EQ(allg + ds + gesamt, 0);
    EXPECT_TRUE(berichtTexte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}
