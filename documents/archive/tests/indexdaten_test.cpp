// The index data, its texts and the filing through the inbox.
#include <gtest/gtest.h>

#include <QFile>

#include "documents/archive/daten/indexdaten.h"
#include "documents/archive/tests/archivtest.h"
#include "platform/text/win1252.h"

namespace {

QByteArray inhalt(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(IndexDaten, ANewObjectsTextIsTheFixture)
{
    TDMSIndexDaten x;
    EXPECT_EQ(x.Zeitwert.date(), QDate::currentDate());
    x.Zeitwert = QDateTime(QDate(2025, 2, 1), QTime(9, 30));
    EXPECT_EQ(mv::text::toWin1252(x._Index_Text(true, false)),
              inhalt(QStringLiteral(MV_ARCHIV_TESTDATEN "/neues_objekt.idx_dms")));
    EXPECT_FALSE(x._Index_Text(false, false).contains(QStringLiteral("_FILE_ARCHIV")));
    x.ReIndex = true;
    EXPECT_TRUE(x._Index_Text(true, false).startsWith(QStringLiteral("§#$_REINDEX_FILE\r\n\r\n")));
}

TEST(IndexDaten, ValuesAreUpperCasedOnceAndCannotOpenSections)
{
    TDMSIndexDaten x;
    x._IndexGruppe_Hinzufuegen(QStringLiteral(" Kunde "), QStringLiteral(" Müller "));
    x._IndexGruppe_Hinzufuegen(QStringLiteral("KUNDE"), QStringLiteral("MÜLLER"));
    x._IndexGruppe_Hinzufuegen(QStringLiteral("LEER"), QStringLiteral(" "));
    x._KeyWord_Hinzufuegen(QStringLiteral("blech"));
    x._KeyWord_Hinzufuegen(QStringLiteral(" BLECH"));
    EXPECT_EQ(x.IndexGruppe_Bezeichner, QStringList{QStringLiteral("KUNDE")});
    EXPECT_EQ(x.IndexGruppe_Name, QStringList{QStringLiteral("MÜLLER")});
    EXPECT_EQ(x.IndexKeyWords, QStringList{QStringLiteral("BLECH")});
    EXPECT_EQ(x._IndexGruppe_Suchen(QStringLiteral("kunde"), QStringLiteral("müller")), 0);
    EXPECT_EQ(x._KeyWord_Suchen(QStringLiteral("nichts")), -1);

    // a name with line breaks stays on its line; an info line cannot start a section
    x.Dokumenten_Name = QStringLiteral("a\r\n[ARCHIVIERUNG]\tb.pdf");
    x.Version_Info = QStringLiteral("erste Zeile\r\n[FUNKTION]");
    x.Funktion_Data = QStringLiteral(" Zeichnung ");
    const QString t = x._Index_Text(true, false);
    EXPECT_TRUE(t.contains(QStringLiteral("\r\nDOK_NAME=a[ARCHIVIERUNG]b.pdf\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("[VERSIONIERUNG_INFO]\r\nerste Zeile\r\n [FUNKTION]\r\n\r\n[FUNKTION]\r\n"
                                          "Zeichnung\r\n")));
    EXPECT_TRUE(t.endsWith(QStringLiteral("Zeichnung\r\n")));
    // the one-line form for the scan companion
    const QString tab = x._Index_Text(false, true);
    EXPECT_FALSE(tab.contains(QLatin1Char('\n')));
    EXPECT_TRUE(tab.contains(QStringLiteral("erste Zeile\t [FUNKTION]\t")));
}

TEST(IndexDaten, KeyWordsOfAForm)
{
    TDMS_KeyWords k;
    k._Add(QStringLiteral(" RECHNUNG "), QStringLiteral(" 4711 "));
    k._Add(QString(), QStringLiteral("Eilt"));
    k._Add(QStringLiteral("LEER"), QString());
    EXPECT_EQ(k.Bezeichner, QStringList{QStringLiteral("RECHNUNG")});
    EXPECT_EQ(k.Werte, QStringList{QStringLiteral("4711")});
    EXPECT_EQ(k.KeyWords, QStringList{QStringLiteral("Eilt")});
    EXPECT_EQ(TDMS_KeyWords::_Liste_Als_Text({QString(), QStringLiteral("B")}, QStringLiteral(";")),
              QStringLiteral("B"));
    EXPECT_EQ(TDMS_KeyWords::_Liste_Als_Text({QStringLiteral("A"), QString(), QStringLiteral("B")}, QStringLiteral(";")),
              QStringLiteral("A;;B"));
}

using Ablage = archivtest::ArchivFixture;

TEST_F(Ablage, FilingADocumentWithoutATicket)
{
    const QString quelle = m_dir.filePath(QStringLiteral("quelle/Angebot.pdf"));
    QDir().mkpath(QFileInfo(quelle).absolutePath());
    {
        QFile f(quelle);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4 Angebot");
    }
    TDMSIndexDaten x;
    x.IniDatei = m_ini;
    int gewartet = 0;
    x.Warten = [&gewartet](int ms) { gewartet += ms; };
    x.NeueNummer = [] { return 10234; };
    ASSERT_TRUE(x._Dokument_Archivieren(quelle, QString()));
    // a copy that succeeds at once waits for nothing
    EXPECT_EQ(gewartet, 0);
    EXPECT_EQ(inhalt(m_eingang + QStringLiteral("/{MV_10234}Angebot.pdf")), QByteArray("%PDF-1.4 Angebot"));
    const QString index = QString::fromLatin1(inhalt(m_eingang + QStringLiteral("/{MV_10234}Angebot.idx_dms")));
    EXPECT_TRUE(index.contains(QStringLiteral("\r\nDOK_NAME=Angebot.pdf\r\n")));
    EXPECT_FALSE(QFileInfo::exists(m_eingang + QStringLiteral("/{MV_10234}Angebot.prv_dms")));

    // the same target once more: nothing copied, false without a message
    EXPECT_FALSE(x._Dokument_Archivieren(quelle, QString()));
    EXPECT_EQ(m_boxen->count(), 0);

    // a source that already carries its ticket gets no second one
    const QString mitTicket = m_dir.filePath(QStringLiteral("quelle/{MV_77}Brief.pdf"));
    QFile::copy(quelle, mitTicket);
    EXPECT_TRUE(x._Dokument_Archivieren(mitTicket, QStringLiteral(" {MV_77} ")));
    EXPECT_TRUE(QFileInfo::exists(m_eingang + QStringLiteral("/{MV_77}Brief.pdf")));
}

TEST_F(Ablage, NoInboxOrNoCopy)
{
    TDMSIndexDaten x;
    x.IniDatei = m_dir.filePath(QStringLiteral("fehlt.ini"));
    x.Warten = [](int) {};
    x.NeueNummer = [] { return 5; };
    // told through the window's hook; without one nobody is told and no box opens
    EXPECT_FALSE(x._Dokument_Archivieren(m_dir.filePath(QStringLiteral("a.pdf")), QString()));
    EXPECT_FALSE(x._Dokument_Einchecken_Archivieren(m_dir.filePath(QStringLiteral("a.pdf")), QString()));
    EXPECT_EQ(m_boxen->count(), 0);
    QStringList gesagt;
    x.Mitteilung = [&gesagt](const TErgebnisBasis& m) { gesagt << m.Meldung(); };
    EXPECT_FALSE(x._Dokument_Archivieren(m_dir.filePath(QStringLiteral("a.pdf")), QString()));
    EXPECT_FALSE(x._Dokument_Einchecken_Archivieren(m_dir.filePath(QStringLiteral("a.pdf")), QString()));
    const QString kein = QStringLiteral("Der Eingangsordner für Dokumente zur Archivierung ist nicht angegeben. "
                                        "Dokumente können nicht archviert werden.");
    EXPECT_EQ(gesagt, (QStringList{kein, kein}));
    EXPECT_EQ(m_boxen->count(), 0);

    // a source that cannot be read: the report, no index file left for the service
    int wartezeit = 0;
    x.IniDatei = m_ini;
    x.Warten = [&](int ms) { wartezeit += ms; };
    EXPECT_FALSE(x._Dokument_Archivieren(m_dir.filePath(QStringLiteral("gibtsnicht.pdf")), QString()));
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().last().routine, QStringLiteral("UDMSArchiv.TDMSIndexDaten._Dokument_Archivieren"));
    const FehlerBericht& b = berichte().last();
    EXPECT_TRUE((b.fehler + b.fehlertext + b.meldung).contains(QStringLiteral("Ist die Datei in einer Anwendung geöffnet?")));
    // only the pauses between the 40 attempts
    EXPECT_EQ(wartezeit, 39 * 500);
    EXPECT_TRUE(QDir(m_eingang).entryList(QDir::Files).isEmpty());
}

} // namespace
