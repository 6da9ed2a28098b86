// The maintenance check from Haupt.ini [WARTUNG], the version and archive
// status, the check timer, and the maintenance panel's states.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "admin/system/datasystem.h"
#include "admin/wartung/wartung.h"

namespace {

class WartungTest : public ::testing::Test {
protected:
    QString ini(const QByteArray& inhalt)
    {
        const QString pfad = m_dir.filePath(QStringLiteral("Haupt.ini"));
        QFile f(pfad);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(inhalt);
        return pfad;
    }
    TWartungStatus lesen(const QByteArray& inhalt) { return TWartungPruefung::_Wartung_Lesen(ini(inhalt), "MOLTREVO.EXE"); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(WartungTest, StatesFromTheWartungValues)
{
    struct Fall {
        const char* abschnitt;
        bool irgendeine, angekuendigt, laeuft;
    };
    const Fall faelle[] = {
        {"", false, false, false},
        {"[WARTUNG]\r\nWARTUNG=N\r\nWARTUNG_BEGINN_STATUS=n\r\n", false, false, false},
        {"[WARTUNG]\r\nWARTUNG=j \r\n", true, false, true},
        {"[WARTUNG]\r\nWARTUNG_BEGINN_STATUS=J\r\n", true, true, false},
        {"[wartung]\r\nwartung_beginn_status= j\r\nWARTUNG=J\r\n", true, true, true},
        // neither "J" nor "N": some maintenance, but no notice
        {"[WARTUNG]\r\nWARTUNG_BEGINN_STATUS=X\r\n", true, false, false},
        {"[WARTUNG]\r\nWARTUNG=\r\n", true, false, false},
    };
    for (const Fall& f : faelle) {
        const TWartungStatus s = lesen(f.abschnitt);
        EXPECT_EQ(s.Irgendeine, f.irgendeine) << f.abschnitt;
        EXPECT_EQ(s.Angekuendigt, f.angekuendigt) << f.abschnitt;
        EXPECT_EQ(s.Laeuft, f.laeuft) << f.abschnitt;
    }
    const TWartungStatus s =
        lesen("[WARTUNG]\r\nWARTUNG_BEGINN_ZEITPUNKT=  18:00 Uhr \r\nENDE= 20:00 Uhr\r\nINTERVALL_PRUEFEN=60000\r\n");
    EXPECT_EQ(s.BeginnZeitpunkt, QStringLiteral("18:00 Uhr"));
    EXPECT_EQ(s.Ende, QStringLiteral("20:00 Uhr"));
    EXPECT_EQ(s.Intervall, 60000);
    const TWartungStatus leer = lesen("");
    EXPECT_EQ(leer.Ende, QStringLiteral("N"));
    EXPECT_EQ(leer.Intervall, 0);
}

TEST_F(WartungTest, MissingFileReadsAsDefaults)
{
    const TWartungStatus s = TWartungPruefung::_Wartung_Lesen(m_dir.filePath(QStringLiteral("fehlt.ini")), "MV.EXE");
    EXPECT_FALSE(s.Irgendeine);
    EXPECT_FALSE(s.NeueVersion);
    EXPECT_EQ(s.DMS_Text, QStringLiteral("DMS: - "));
    EXPECT_FALSE(s.DMS_Hint_Setzen);
}

TEST_F(WartungTest, NewVersion)
{
    EXPECT_FALSE(lesen("[Haupt]\r\nMV_EXE_AKTUELL= moltrevo.exe \r\n").NeueVersion);
    EXPECT_TRUE(lesen("[Haupt]\r\nMV_EXE_AKTUELL=Moltrevo_2.exe\r\n").NeueVersion);
    // a path to the same program file is no new version; a path to another one is
    EXPECT_FALSE(lesen("[Haupt]\r\nMV_EXE_AKTUELL=/opt/mv/bin/moltrevo.exe\r\n").NeueVersion);
    EXPECT_FALSE(lesen("[Haupt]\r\nMV_EXE_AKTUELL=bin\\Moltrevo.exe\r\n").NeueVersion);
    EXPECT_TRUE(lesen("[Haupt]\r\nMV_EXE_AKTUELL=/opt/mv/bin/moltrevo_2.exe\r\n").NeueVersion);
    EXPECT_FALSE(lesen("[Haupt]\r\n").NeueVersion);
}

TEST_F(WartungTest, ArchiveStatusLabel)
{
    QDir(m_dir.path()).mkdir(QStringLiteral("Info"));
    const QString ordner = m_dir.filePath(QStringLiteral("Info"));
    auto mit = [&](const QString& wert) {
        return lesen("[QUOR_LAUFZEIT_INFO]\r\nDIR_LAUFZEIT_INFO=" + wert.toUtf8() + "\r\n");
    };
    EXPECT_EQ(mit(QStringLiteral("  ")).DMS_Text, QStringLiteral("DMS: - "));
    EXPECT_EQ(mit(m_dir.filePath(QStringLiteral("fehlt"))).DMS_Text, QStringLiteral("DMS: -- "));
    EXPECT_EQ(mit(ordner).DMS_Text, QStringLiteral("DMS: --- "));
    QFile f(ordner + QStringLiteral("/DMS_LaufzeitInfo.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[DMS_SERVER_LAUFZEIT_INFO]\r\nZEITPUNKT=13.12.2026 08:00:00\r\nTYP=Indizierung\r\n");
    f.close();
    // with or without a trailing delimiter, "\" or "/"
    for (const QString& wert : {ordner, ordner + QStringLiteral("/"), QString(ordner).replace('/', '\\') + '\\'}) {
        const TWartungStatus s = mit(wert);
        EXPECT_EQ(s.DMS_Text, QStringLiteral("DMS: Indizierung ")) << wert.toStdString();
        EXPECT_TRUE(s.DMS_Hint_Setzen);
        EXPECT_EQ(s.DMS_Hint, QStringLiteral("DMS: 13.12.2026 08:00:00"));
    }
}

TEST_F(WartungTest, CheckCallsTheMainWindowAndSetsTheTimer)
{
    TWartungPruefung p;
    p.IniDatei = ini("[WARTUNG]\r\nWARTUNG_BEGINN_STATUS=J\r\nWARTUNG_BEGINN_ZEITPUNKT=18:00\r\nENDE=19:00\r\n"
                     "INTERVALL_PRUEFEN=60000\r\n[Haupt]\r\nMV_EXE_AKTUELL=Neu.exe\r\n");
    p.Programmname = QStringLiteral("Moltrevo.exe");
    QStringList aufrufe;
    p.NeueVersion_Anzeigen = [&](bool v) { aufrufe << QStringLiteral("version %1").arg(v); };
    p.DMS_Status_Setzen = [&](const TWartungStatus& s) { aufrufe << s.DMS_Text; };
    p.Wartungshinweis_Anzeigen = [&](bool a, bool b, bool c, const QString& beginn, const QString& ende) {
        aufrufe << QStringLiteral("hinweis %1 %2 %3 %4 %5").arg(a).arg(b).arg(c).arg(beginn, ende);
    };
    EXPECT_EQ(p.Timer_WartungPruefen->interval(), 3000);
    EXPECT_FALSE(p.Timer_WartungPruefen->isActive());
    p._Set_WartungPruefen_Aktiv(true);
    EXPECT_TRUE(p.Timer_WartungPruefen->isActive());
    p.Timer_WartungPruefenTimer();
    EXPECT_EQ(aufrufe, (QStringList{"version 1", "DMS: - ", "hinweis 1 1 0 18:00 19:00"}));
    EXPECT_EQ(p.Timer_WartungPruefen->interval(), 60000);
    EXPECT_TRUE(p.Timer_WartungPruefen->isActive());
    // back to 0: no further checks after this one
    p.IniDatei = ini("[WARTUNG]\r\nINTERVALL_PRUEFEN=0\r\n");
    p.Timer_WartungPruefenTimer();
    EXPECT_FALSE(p.Timer_WartungPruefen->isActive());
    // a click on the status label checks and restarts the switched-on timer
    p.IniDatei = ini("[WARTUNG]\r\nINTERVALL_PRUEFEN=5000\r\n");
    p._WartungPruefen();
    EXPECT_TRUE(p.Timer_WartungPruefen->isActive());
    EXPECT_EQ(p.Timer_WartungPruefen->interval(), 5000);
    p._Set_WartungPruefen_Aktiv(false);
    EXPECT_FALSE(p.Timer_WartungPruefen->isActive());
    p._WartungPruefen();
    EXPECT_FALSE(p.Timer_WartungPruefen->isActive());
}

TEST(Wartungshinweis, PanelStates)
{
    using Art = TWartungshinweisAnzeige::Art;
    TWartungshinweis h;
    // nothing shown, nothing going on: unchanged
    EXPECT_EQ(h._Wartungshinweis_Anzeigen(false, false, false, "", "N").art, Art::Unveraendert);
    // "X": some maintenance but neither notice
    EXPECT_EQ(h._Wartungshinweis_Anzeigen(true, false, false, "", "N").art, Art::Unveraendert);
    EXPECT_FALSE(h.Sichtbar());

    TWartungshinweisAnzeige a = h._Wartungshinweis_Anzeigen(true, true, false, "18:00", "19:00");
    EXPECT_EQ(a.art, Art::Angekuendigt);
    EXPECT_EQ(a.farbe, QColor(0xFF, 0xFF, 0x95));
    EXPECT_EQ(a.titel, QStringLiteral("Achtung: Wichtiger Hinweis zur bevorstehenden Wartung am System: Beginn: 18:00. "
                                      "Ende voraussichtlich: 19:00"));
    EXPECT_FALSE(a.verbindungenTrennen);

    for (int i = 1; i <= 3; ++i) {
        a = h._Wartungshinweis_Anzeigen(true, true, true, "18:00", "19:00");
        EXPECT_EQ(a.art, Art::Laeuft);
        EXPECT_EQ(a.farbe, QColor(0xFF, 0x82, 0x82));
        EXPECT_TRUE(a.verbindungenTrennen);
        EXPECT_EQ(a.programmBeenden, i == 3) << i;
    }
    EXPECT_TRUE(a.text.startsWith(QStringLiteral("Derzeit werden Wartungsarbeiten an Moltrevo durchgeführt.")));

    a = h._Wartungshinweis_Anzeigen(false, false, false, "", "N");
    EXPECT_EQ(a.art, Art::Beendet);
    EXPECT_EQ(a.farbe, QColor(0x9F, 0xFF, 0x9F));
    EXPECT_EQ(a.titel, QStringLiteral("Hinweis zur Wartung an Moltrevo:"));
    EXPECT_EQ(a.text, QStringLiteral("Die Wartung an Moltrevo wurde beendet. Bitte starten Sie Moltrevo neu. Vielen Dank."));
}

TEST_F(WartungTest, TheParameterStoreCarriesTheCheck)
{
    T_dataSystem system;
    TWartungPruefung* p = system.WartungPruefung;
    EXPECT_EQ(p->Timer_WartungPruefen->interval(), 3000);
    EXPECT_FALSE(p->Timer_WartungPruefen->isActive());
    system._Set_WartungPruefen_Aktiv(true);
    EXPECT_TRUE(p->Timer_WartungPruefen->isActive());
    p->IniDatei = ini("[WARTUNG]\r\nWARTUNG=J\r\n");
    bool laeuft = false;
    p->Wartungshinweis_Anzeigen = [&](bool, bool, bool l, const QString&, const QString&) { laeuft = l; };
    system._WartungPruefen();
    EXPECT_TRUE(laeuft);
    EXPECT_FALSE(p->Timer_WartungPruefen->isActive());  // INTERVALL_PRUEFEN missing: no repetition
    system._Set_WartungPruefen_Aktiv(false);
    EXPECT_FALSE(p->WartungPruefen_Aktiv());
}
