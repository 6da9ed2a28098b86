// The index data, its texts and the filing through the inbox.
#include <gtest/gtest.h>

#include <QFile>

#include "documents/archive/daten/indexdaten.h"
#include "documents/archive/tests/archivtest.h"
#include "platform/db/statement.h"
#include "platform/text/win1252.h"

namespace {

// A file that cannot be opened gives the same empty array as an empty file. Comparisons against a
// non-empty expected text therefore fail on a missing file instead of passing. The file is opened
// without the Text flag, so line ends arrive as the exact bytes on disk.
QByteArray inhalt(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(IndexDaten, ANewObjectsTextIsTheFixture)
{
    TDMSIndexDaten x;
    EXPECT_EQ(x.Zeitwert.date(), QDate::currentDate());
    // A new object carries today's date, so the time is pinned here; otherwise the text would
    // differ from the stored fixture on every other day.
    x.Zeitwert = QDateTime(QDate(2025, 2, 1), QTime(9, 30));
    // The comparison is made on Windows-1252 bytes, where the § of the marker line is one byte.
    // Comparing UTF-8 bytes would fail at that first character.
    EXPECT_EQ(mv::text::toWin1252(x._Index_Text(true, false)),
              inhalt(QStringLiteral(MV_ARCHIV_TESTDATEN "/neues_objekt.idx_dms")));
    // The first argument decides whether the leading marker line is written at all. The second
    // one, used further down, chooses between separate lines and the one-line form.
    EXPECT_FALSE(x._Index_Text(false, false).contains(QStringLiteral("_FILE_ARCHIV")));
    // ReIndex exchanges the marker in the first line, so the same object now announces itself as a
    // reindex order.
    x.ReIndex = true;
    EXPECT_TRUE(x._Index_Text(true, false).startsWith(QStringLiteral("§#$_REINDEX_FILE\r\n\r\n")));
}

// The index text of a mailed invoice: its items in their order, the
// keywords split at commas and semicolons and paired line by line, one line
// per pair as listed.
TEST(IndexDaten, TheIndexOfAMailedDocument)
{
    TDMSIndexDaten x;
    x.Erstellt_Von_Name = QStringLiteral("DEMO");
    x.Dokument_Nr_Duplikat_Check = QStringLiteral("36003");
    x.Gruppe_Nr = 812;
    x.Dokumenten_Name = x.DocName = QStringLiteral("{MV_10234}Rechnung_36003.pdf");
    x.Zeitwert = QDateTime(QDate(2026, 12, 17), QTime(9, 5, 7));
    // two positions of the same article: two lines
    x._Schlagworte_Uebernehmen(QStringLiteral("RECHNUNG_NUMMER;KUNDEN_NUMMER,NAME;LEER;ARTIKEL_NUMMER;ARTIKEL_NUMMER"),
                               QStringLiteral("36003;10001,Alpha GmbH; ;a-1;A-1 "), QStringLiteral("eilig,bezahlt"));
    // Both lists split into six entries and pair by position. LEER meets a blank value and
    // disappears as a whole, without shifting the pairs after it. "a-1" and "A-1 " both become A-1
    // and both stay, so this path does not drop duplicates the way _IndexGruppe_Hinzufuegen does.
    // The argument A-RECH appears only as DOKUMENT_TYP_KUERZEL.
    EXPECT_EQ(x._Index_Text_Versand(QStringLiteral("A-RECH")),
              QStringLiteral("§#$_FILE_ARCHIV\r\n\r\n[DOKUMENT]\r\nERSTELLT_VON_NAME=DEMO\r\nDOKUMENT_TYP_NR=1\r\n"
                             "DOKUMENT_TYP_KUERZEL=A-RECH\r\nDOKUMENT_NR_DUPLIKAT_CHECK=36003\r\nGRUPPE_NR=812\r\n"
                             "VORGANG_ID=-1\r\nDOK_NAME={MV_10234}Rechnung_36003.pdf\r\nZEIT_WERT=17.12.2026 09:05:07\r\n"
                             "\r\n[INDEX_GRUPPEN]\r\nRECHNUNG_NUMMER=36003\r\nKUNDEN_NUMMER=10001\r\nNAME=ALPHA GMBH\r\n"
                             "ARTIKEL_NUMMER=A-1\r\nARTIKEL_NUMMER=A-1\r\n"
                             "\r\n[INDEX_WORT]\r\nEILIG\r\nBEZAHLT\r\n\r\n[INDEX_VOLLTEXT]\r\n\r\n[ARCHIVIERUNG]\r\n"
                             "AUTO_ARCHIVIERUNG=N\r\nDOC_NAME={MV_10234}Rechnung_36003.pdf\r\n\r\n[AKTION]\r\n"
                             "DOCOPYFILE=J\r\n\r\n[REINDEX]\r\nREINDEX=N\r\n\r\n[VERSIONIERUNG]\r\n"
                             "CHECKIN_VERSION=N\r\nCHECKIN_NUMMER=-1\r\nSTAMM_NUMMER=0\r\nVORGAENGER_NUMMER=0\r\n"
                             "ZAEHLER=0\r\nAKTUELL=N\r\n\r\n[VERSIONIERUNG_INFO]\r\n"));
}

TEST(IndexDaten, ValuesAreUpperCasedOnceAndCannotOpenSections)
{
    TDMSIndexDaten x;
    x._IndexGruppe_Hinzufuegen(QStringLiteral(" Kunde "), QStringLiteral(" Müller "));
    // Trimming and upper-casing happen before the duplicate check, so this pair equals the one
    // stored from " Kunde " and " Müller " and is not added again.
    x._IndexGruppe_Hinzufuegen(QStringLiteral("KUNDE"), QStringLiteral("MÜLLER"));
    // A value that is blank after trimming drops its name as well, which keeps the name and value
    // lists the same length.
    x._IndexGruppe_Hinzufuegen(QStringLiteral("LEER"), QStringLiteral(" "));
    x._KeyWord_Hinzufuegen(QStringLiteral("blech"));
    x._KeyWord_Hinzufuegen(QStringLiteral(" BLECH"));
    EXPECT_EQ(x.IndexGruppe_Bezeichner, QStringList{QStringLiteral("KUNDE")});
    EXPECT_EQ(x.IndexGruppe_Name, QStringList{QStringLiteral("MÜLLER")});
    EXPECT_EQ(x.IndexKeyWords, QStringList{QStringLiteral("BLECH")});
    // The search ignores case and returns the position in the lists, so 0 is a hit and -1 means
    // not found. A caller must not test the result as a boolean.
    EXPECT_EQ(x._IndexGruppe_Suchen(QStringLiteral("kunde"), QStringLiteral("müller")), 0);
    EXPECT_EQ(x._KeyWord_Suchen(QStringLiteral("nichts")), -1);

    // a name with line breaks stays on its line; an info line cannot start a section
    x.Dokumenten_Name = QStringLiteral("a\r\n[ARCHIVIERUNG]\tb.pdf");
    x.Version_Info = QStringLiteral("erste Zeile\r\n[FUNKTION]");
    x.Funktion_Data = QStringLiteral(" Zeichnung ");
    const QString t = x._Index_Text(true, false);
    // CR, LF and tab are removed from the name, not replaced by blanks: "a", the bracketed word
    // and "b.pdf" close up into one value on one line.
    EXPECT_TRUE(t.contains(QStringLiteral("\r\nDOK_NAME=a[ARCHIVIERUNG]b.pdf\r\n")));
    // The info text keeps its line breaks, but a line beginning with a bracket is indented by one
    // blank. Only the unindented [FUNKTION] after the empty line is a real section header, and its
    // data is written trimmed.
    EXPECT_TRUE(t.contains(QStringLiteral("[VERSIONIERUNG_INFO]\r\nerste Zeile\r\n [FUNKTION]\r\n\r\n[FUNKTION]\r\n"
                                          "Zeichnung\r\n")));
    EXPECT_TRUE(t.endsWith(QStringLiteral("Zeichnung\r\n")));
    // the one-line form for the scan companion
    const QString tab = x._Index_Text(false, true);
    EXPECT_FALSE(tab.contains(QLatin1Char('\n')));
    // In this form tabs stand where the line breaks were, and the protecting blank before the
    // bracket is still there.
    EXPECT_TRUE(tab.contains(QStringLiteral("erste Zeile\t [FUNKTION]\t")));
}

TEST(IndexDaten, KeyWordsOfAForm)
{
    TDMS_KeyWords k;
    // Unlike the index data, this class trims but keeps the case, as "Eilt" below shows. An entry
    // without a name goes to the free keywords, and a named entry without a value is dropped.
    k._Add(QStringLiteral(" RECHNUNG "), QStringLiteral(" 4711 "));
    k._Add(QString(), QStringLiteral("Eilt"));
    k._Add(QStringLiteral("LEER"), QString());
    EXPECT_EQ(k.Bezeichner, QStringList{QStringLiteral("RECHNUNG")});
    EXPECT_EQ(k.Werte, QStringList{QStringLiteral("4711")});
    EXPECT_EQ(k.KeyWords, QStringList{QStringLiteral("Eilt")});
    EXPECT_EQ(TDMS_KeyWords::_Liste_Als_Text({QString(), QStringLiteral("B")}, QStringLiteral(";")),
              QStringLiteral("B"));
    // An empty entry between two others still yields its separator, giving "A;;B", while an empty
    // first entry above leaves none. Positions in the joined text are therefore reliable only if
    // the first entry is filled.
    EXPECT_EQ(TDMS_KeyWords::_Liste_Als_Text({QStringLiteral("A"), QString(), QStringLiteral("B")}, QStringLiteral(";")),
              QStringLiteral("A;;B"));
}

using Ablage = archivtest::ArchivFixture;

TEST_F(Ablage, FilingADocumentWithoutATicket)
{
    const QString quelle = m_dir.filePath(QStringLiteral("quelle/Angebot.pdf"));
    QDir().mkpath(QFileInfo(quelle).absolutePath());
    {
        // The inner block closes the file before it is filed; without it the written bytes could
        // still sit in the buffer when the copy is made.
        QFile f(quelle);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4 Angebot");
    }
    TDMSIndexDaten x;
    x.IniDatei = m_ini;
    int gewartet = 0;
    // The pause is a replaceable function, so the test adds up the milliseconds instead of
    // sleeping.
    x.Warten = [&gewartet](int ms) { gewartet += ms; };
    x.NeueNummer = [] { return 10234; };
    ASSERT_TRUE(x._Dokument_Archivieren(quelle, QString()));
    // a copy that succeeds at once waits for nothing
    EXPECT_EQ(gewartet, 0);
    // The inbox name is the ticket built from the drawn number, followed by the source's file
    // name. The index file shares that base name, while DOK_NAME inside it stays without the
    // ticket.
    EXPECT_EQ(inhalt(m_eingang + QStringLiteral("/{MV_10234}Angebot.pdf")), QByteArray("%PDF-1.4 Angebot"));
    const QString index = QString::fromLatin1(inhalt(m_eingang + QStringLiteral("/{MV_10234}Angebot.idx_dms")));
    EXPECT_TRUE(index.contains(QStringLiteral("\r\nDOK_NAME=Angebot.pdf\r\n")));
    EXPECT_FALSE(QFileInfo::exists(m_eingang + QStringLiteral("/{MV_10234}Angebot.prv_dms")));

    // the same target once more: nothing copied, not done without a message
    EXPECT_EQ(x._Dokument_Archivieren(quelle, QString()).art(), TErgebnisBasis::Abgebrochen);
    EXPECT_EQ(m_boxen->count(), 0);

    // a source that already carries its ticket gets no second one
    const QString mitTicket = m_dir.filePath(QStringLiteral("quelle/{MV_77}Brief.pdf"));
    QFile::copy(quelle, mitTicket);
    // The ticket is passed with blanks around it and is still recognised at the start of the file
    // name, so the result is not "{MV_77}{MV_77}Brief.pdf".
    EXPECT_TRUE(x._Dokument_Archivieren(mitTicket, QStringLiteral(" {MV_77} ")));
    EXPECT_TRUE(QFileInfo::exists(m_eingang + QStringLiteral("/{MV_77}Brief.pdf")));
}

TEST_F(Ablage, NoInboxOrNoCopy)
{
    TDMSIndexDaten x;
    x.IniDatei = m_dir.filePath(QStringLiteral("fehlt.ini"));
    x.Warten = [](int) {};
    x.NeueNummer = [] { return 5; };
    // the refusal is the answer (the window shows it); no box opens here
    const QString kein = QStringLiteral("Der Eingangsordner für Dokumente zur Archivierung ist nicht angegeben. "
                                        "Dokumente können nicht archviert werden.");
    // Both calls run while the list is built, before the first check. The source a.pdf was never
    // created, yet the answer is the missing inbox, so the inbox is examined before the source.
    for (const TErgebnis<>& ohne : {x._Dokument_Archivieren(m_dir.filePath(QStringLiteral("a.pdf")), QString()),
                                    x._Dokument_Einchecken_Archivieren(m_dir.filePath(QStringLiteral("a.pdf")),
                                                                       QString())}) {
        EXPECT_EQ(ohne.art(), TErgebnisBasis::Abgelehnt);
        EXPECT_EQ(ohne.Meldung(), kein);
    }
    // the archive module's filings answer the same
    m_dms->IniDatei = x.IniDatei;
    m_dms->NeueNummer = [] { return 5; };
    const TErgebnis<> mitIndex = m_dms->_Dokument_Archivieren_Mit_Index(
        m_dir.filePath(QStringLiteral("a.pdf")), QString(), 1, 1, -1, QString(), QString(), QString(), QString(), false);
    EXPECT_EQ(mitIndex.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(mitIndex.Meldung(), kein);
    // The valid settings have to be back before the second half, where the same module must get as
    // far as the failing copy.
    m_dms->IniDatei = m_ini;
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);

    // a source that cannot be read: the error (nothing shown here), no index
    // file left for the service
    int wartezeit = 0;
    x.IniDatei = m_ini;
    x.Warten = [&](int ms) { wartezeit += ms; };
    const QString fehlt = m_dir.filePath(QStringLiteral("gibtsnicht.pdf"));
    const TErgebnis<> r = x._Dokument_Archivieren(fehlt, QString());
    ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(r.Meldung().startsWith(QStringLiteral("Die Datei \"") + fehlt
                                       + QStringLiteral("\" konnte zur Archivierung nicht kopiert werden. \r\n"
                                                        "Ist die Datei in einer Anwendung geöffnet?\r\n")))
        << r.Meldung().toStdString();
    EXPECT_EQ(r.Detail(), r.Meldung());
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
    // the archive module's filing answers it (told nobody on its way)
    m_dms->NeueNummer = [] { return 6; };
    const TErgebnis<> abgelegt = m_dms->_Dokument_Archivieren_Mit_Index(fehlt, QString(), 1, 1, -1, QString(),
                                                                        QString(), QString(), QString(), false);
    EXPECT_EQ(abgelegt.art(), TErgebnisBasis::Fehler);
    // Both routes must give the identical text, so the module passes the copy error on without
    // wording of its own.
    EXPECT_EQ(abgelegt.Meldung(), r.Meldung());
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
    // only the pauses between the 40 attempts
    EXPECT_EQ(wartezeit, 39 * 500);
    EXPECT_TRUE(QDir(m_eingang).entryList(QDir::Files).isEmpty());
}

// The archive counter failed: nothing reaches the inbox under a "{MV_-1}"
// ticket; the failure is the answer.
TEST_F(Ablage, WithoutAnArchiveNumberNothingIsFiled)
{
    const QString quelle = m_dir.filePath(QStringLiteral("quelle/Angebot.pdf"));
    QDir().mkpath(QFileInfo(quelle).absolutePath());
    {
        QFile f(quelle);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4 Angebot");
    }
    // A procedure name that does not exist makes drawing a number fail. NeueNummer stays unset in
    // this test, because a function put there would supply the number itself.
    m_dg->sp_DMS_Next_DokNr->setStoredProcName(QStringLiteral("GIBTS_NICHT"));
    const QString meldung = QStringLiteral("Es konnte keine neue DMS-Dokumenten-Nummer gezogen werden:");
    TDMSIndexDaten x;
    x.IniDatei = m_ini;
    x.Warten = [](int) {};
    for (const TErgebnis<>& r :
         {x._Dokument_Archivieren(quelle, QString()), x._Dokument_Einchecken_Archivieren(quelle, QString())}) {
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), meldung);
    }
    // the archive module's own orders answer it
    const TErgebnis<QString> auftrag = m_dms->_Reorg_Datei_Schreiben();
    EXPECT_EQ(auftrag.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(auftrag.Meldung(), meldung);
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_TRUE(QDir(m_eingang).entryList(QDir::Files).isEmpty());
    // A failed filing must leave the source in place, since no copy of it has reached the inbox.
    EXPECT_TRUE(QFileInfo::exists(quelle));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

} // namespace
