// Change markers with the refresh of the windows that show a group, the
// leave marker, and the automatic check-in of stale read check-outs.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "core/globals.h"
#include "documents/archive/tests/archivtest.h"

namespace {

// a window that shows some groups and counts its reloads
struct Fenster : TDMSArchivBeobachter {
    // Has to be set before the window is registered for a refresh, because the reload calls
    // through it without a check.
    TDM_DMS* dms = nullptr;
    QStringList gruppen;
    // One entry per reload, group and row count packed into one number: group 4711 with one
    // document gives 4711 * 100 + 1 = 471101. The two parts stay readable only below 100
    // documents.
    QList<int> nachgeladen;
    QStringList _Beobachtete_Gruppen() const override { return gruppen; }
    void _Gruppe_Nachladen(int Gruppe, const TDMSZeilen& Dokumente) override
    {
        nachgeladen << Gruppe * 100 + int(Dokumente.size());
        // The window itself puts the group's marker back after the reload. Without this the marker
        // would still be missing after the refresh, and the test that looks for it again would
        // fail.
        dms->_Aenderungsmarke_Setzen(Gruppe);
    }
};

class Marker : public archivtest::ArchivFixture {
protected:
    void SetUp() override
    {
        ArchivFixture::SetUp();
        // The login name turns up again as a folder below the check-out root, as in
        // CheckOut/TESTER/7.
        Anmeldename = QStringLiteral("TESTER");
        m_marker = m_dir.filePath(QStringLiteral("Marker"));
        m_wurzel = m_dir.filePath(QStringLiteral("CheckOut"));
        QDir().mkpath(m_marker);
        QDir().mkpath(m_wurzel);
        // Appending keeps what the base fixture has already put into the ini.
        QFile f(m_ini);
        f.open(QIODevice::Append);
        f.write(("[DMS_DOKUMENT_ARCHIVIERT]\r\nDIR=" + m_marker + "\r\nAUTO_REFRESH_CLIENT_INTERVALL=200\r\n"
                 "[DMS_CHECKIN_CHECKOUT]\r\nDIR=" + m_wurzel + "\r\n")
                    .toUtf8());
        // QFile buffers its writes, so the file must be closed before the settings are read from
        // it below.
        f.close();
        // A fixed client number makes the marker names predictable: 4711.90233 for a group,
        // _90233.DEL for leaving.
        m_dms->NeueNummer = [] { return 90233; };
        m_dms->_Refresh_Einstellungen_Lesen();
    }
    QString m_marker, m_wurzel;
};

TEST_F(Marker, AMissingMarkerRefreshesTheWindowsShowingTheGroup)
{
    // The 200 comes from the ini section appended in SetUp, so this also shows that the settings
    // were read again after the append.
    EXPECT_EQ(m_dms->Timer_IncrementalRefresh->interval(), 200);
    EXPECT_EQ(m_dms->Timer_AutoCheckIn->interval(), 10000);
    // Exactly one document in the group, hence the 01 at the end of the expected 471101.
    archivExec(QStringLiteral("insert into dokumente (nummer, dok_gruppe_nummer, dok_name) values (1, 4711, 'a.pdf')"));
    Fenster a, b;
    a.dms = b.dms = m_dms.get();
    a.gruppen = {QStringLiteral("4711"), QStringLiteral("12")};
    b.gruppen = {QStringLiteral("4711")};
    m_dms->_DokuArchiv_Anmelden(&a, 0);
    m_dms->_DokuArchiv_Anmelden(&b, 0);
    // Window a is registered a second time on purpose. The single entry expected in its list below
    // shows that a repeated registration does not reload it twice.
    m_dms->_DokuArchiv_Anmelden(&a, 0);
    // Both groups need a marker before the first refresh. If the one for 12 were missing, window a
    // would be due for a reload and its list would not be empty.
    for (int g : {4711, 12})
        m_dms->_Aenderungsmarke_Setzen(g);
    const QString marke = m_marker + QStringLiteral("/4711.90233");
    EXPECT_TRUE(QFileInfo::exists(marke));
    m_dms->_Incremental_Refresh();
    EXPECT_TRUE(a.nachgeladen.isEmpty());
    // the service took the marker away: both windows reload the group once, the marker is back
    QFile::remove(marke);
    // Only the marker of 4711 is gone, so window a gets one entry although it also shows group 12.
    m_dms->_Incremental_Refresh();
    EXPECT_EQ(a.nachgeladen, QList<int>{471101});
    EXPECT_EQ(b.nachgeladen, QList<int>{471101});
    EXPECT_TRUE(QFileInfo::exists(marke));
    m_dms->_DokuArchiv_Anmelden(&a, 1);
    m_dms->_DokuArchiv_Anmelden(&b, 1);
    // leaving writes the leave marker
    m_dms.reset();
    // The file is written while m_dms is destroyed, so nothing may use m_dms from here on.
    EXPECT_TRUE(QFileInfo::exists(m_marker + QStringLiteral("/_90233.DEL")));
}

// The refresh runs on a timer, with no user behind it: what it cannot do is
// kept for the archive window (shown when it is next shown or active), no
// box of its own; fetched once, it is gone.
TEST_F(Marker, TheRefreshKeepsItsFailureForTheArchiveWindow)
{
    Fenster a;
    a.dms = m_dms.get();
    // No marker is set for 4711. A refresh that ran normally would therefore reload the group,
    // which is what gives the empty list below its meaning.
    a.gruppen = {QStringLiteral("4711")};
    m_dms->_DokuArchiv_Anmelden(&a, 0);
    iniSchreiben(QStringLiteral("J"));
    m_dms->_Incremental_Refresh();
    EXPECT_TRUE(a.nachgeladen.isEmpty());
    const TErgebnis<> r = m_dms->_Stoerung_Abholen();
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Zur Zeit stehen Wartungsarbeiten am Dokumentenmanagementsystem an. Bitte "
                                          "versuchen Sie es zu einem späteren Zeitpunkt noch einmal."));
    // The first fetch handed over the refusal and cleared it, so the second one reports success.
    EXPECT_TRUE(m_dms->_Stoerung_Abholen().ok());
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
    m_dms->_DokuArchiv_Anmelden(&a, 1);
}

TEST_F(Marker, WithoutClientOrFolderNoMarkers)
{
    m_dms->NeueNummer = [] { return -1; };
    m_dms->_Aenderungsmarke_Setzen(4711);
    EXPECT_TRUE(QDir(m_marker).entryList(QDir::Files).isEmpty());
    // True although the folder is empty: a caller that reloads on a missing marker then finds
    // nothing to do when there is no client number.
    EXPECT_TRUE(m_dms->_Aenderungsmarke_Vorhanden(4711));
    m_dms.reset();
    EXPECT_TRUE(QDir(m_marker).entryList(QDir::Files).isEmpty());
}

TEST_F(Marker, StaleReadCheckOutsAreGivenBack)
{
    archivExec(QStringLiteral("insert into dokumente_typ (nummer, name, sub_dir) values (2, 'Zeichnung', 'Zeichnung')"));
    QDir().mkpath(m_archiv + QStringLiteral("/Zeichnung"));
    // All three documents share name and folder; the number in front keeps their files apart, as
    // in 7__Plan.txt and 8__Plan.txt. Each file is closed at the end of its turn, so its content
    // is on disk before the check-outs start.
    for (int nr : {7, 8, 9}) {
        archivExec(QStringLiteral("insert into dokumente (nummer, nummer_dok_typ, dok_name, dok_sub_dir, "
                                  "version_aktuell) values (%1, 2, 'Plan.txt', 'Zeichnung', 'J')")
                       .arg(nr));
        QFile f(m_archiv + QStringLiteral("/Zeichnung/%1__Plan.txt").arg(nr));
        f.open(QIODevice::WriteOnly);
        f.write("Plan");
    }
    TCheckOutData alt, neu, lokal;
    ASSERT_TRUE(m_dms->_Dokument_Auschecken(false, 7, true, 0, alt));
    ASSERT_TRUE(m_dms->_Dokument_Auschecken(false, 8, true, 0, neu));
    ASSERT_TRUE(m_dms->_Dokument_Auschecken(false, 9, true, 0, lokal));
    // a local copy that cannot be removed (a folder stands there) keeps its check-out
    const QString lokalerOrdner = m_dir.filePath(QStringLiteral("Lokal/9_Plan.txt"));
    QDir().mkpath(lokalerOrdner + QStringLiteral("/inhalt"));
    ASSERT_TRUE(m_dms->_Set_CheckOut_Lokal_Dir(lokal.CheckOutNumber, lokalerOrdner));
    // Only 7 and 9 are set back by 31 minutes. Document 8 keeps its fresh time and shows that a
    // recent check-out is left alone.
    archivExec(QStringLiteral("update dokumente_checkout set checkout_zeitpunkt = dateadd(minute, -31, current_timestamp) "
                              "where nummer_dokumente in (7, 9)"));
    m_dms->_AutoCheckIn();
    // Joins two flags into one text: "JJ" is a check-out marked as deleted with its check-in
    // discarded, "NN" one that is untouched.
    const auto zustand = [this](int nr) {
        return archivWert(QStringLiteral("select geloescht || checkin_verworfen from dokumente_checkout where nummer = %1")
                              .arg(nr))
            .toString();
    };
    EXPECT_EQ(zustand(alt.CheckOutNumber), QStringLiteral("JJ"));
    EXPECT_EQ(zustand(neu.CheckOutNumber), QStringLiteral("NN"));
    EXPECT_EQ(zustand(lokal.CheckOutNumber), QStringLiteral("NN"));
    EXPECT_FALSE(QFileInfo::exists(m_wurzel + QStringLiteral("/TESTER/7")));
    EXPECT_TRUE(QFileInfo::exists(m_wurzel + QStringLiteral("/TESTER/9/Plan.txt")));
    // Documents 8 and 9 remain in the list; 7 has left it.
    ASSERT_EQ(m_dms->kbmMemTbl_CheckOut_List().size(), 2);
    EXPECT_EQ(m_boxen->count(), 0);
    // under maintenance nothing happens and nothing is shown
    archivExec(QStringLiteral("update dokumente_checkout set checkout_zeitpunkt = dateadd(minute, -31, current_timestamp)"));
    // Document 8 is now as old as 7 was when it was given back, so only the maintenance switch can
    // keep its state at "NN".
    iniSchreiben(QStringLiteral("J"));
    m_dms->_AutoCheckIn();
    EXPECT_EQ(zustand(neu.CheckOutNumber), QStringLiteral("NN"));
    EXPECT_EQ(m_boxen->count(), 0);
}

} // namespace
