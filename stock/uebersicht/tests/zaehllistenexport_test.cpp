// Export of a stock-level list into a stocktaking count list: checks first,
// then head and lines together.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/transaction.h"
#include "stock/uebersicht/zaehllistenexport.h"

namespace {

// Each test runs the export in one transaction, made on first use by schreiben(), and counts the
// stored rows through m_tr of the base class. Counting through the other transaction shows what
// the export has committed, not merely what it has written. Before counting, a test ends m_tr if
// it is active, so the counts do not continue in a transaction begun before the export. The tests
// cover a full export into a new and then an existing list, the refusals, and a failure in the
// middle of the lines.
class Zaehllistenexport : public mv::testing::StammdatenTest {
protected:
    int zaehlen(const QString& sql) { return datenzugriff::wert(m_tr.get(), sql).toInt(); }
    static QList<TZaehllistenZeile> zeilen(int anzahl)
    {
        QList<TZaehllistenZeile> l;
        for (int i = 0; i < anzahl; ++i) {
            TZaehllistenZeile z;
            z.LagerortNr = 1 + i % 3;
            z.Lagerort = QStringLiteral("Regal %1").arg(z.LagerortNr);
            z.TeileNr = QStringLiteral("A-%1").arg(i);
            z.Bezeichnung = QStringLiteral("Welle\r\nmit Nut");
            z.Bestand = i;
            z.ChargenNr = i % 2 ? 10000 + i : -1;
            l << z;
        }
        return l;
    }
    mv::db::Transaction* schreiben()
    {
        // Made once per test, so several exports in one test share the same transaction object. It
        // has no owner, which is why TearDown deletes it.
        if (!m_schreiben)
            m_schreiben = datenzugriff::neueTransaktion(nullptr, QStringLiteral("ta_Exec"));
        return m_schreiben;
    }
    void TearDown() override
    {
        // Goes before the base class takes down its own part. A test that never called schreiben()
        // has a null pointer here, which delete accepts.
        delete m_schreiben;
        StammdatenTest::TearDown();
    }
    mv::db::Transaction* m_schreiben = nullptr;
};

TEST_F(Zaehllistenexport, HundredTwentyRowsIntoANewList)
{
    TZaehllistenExport e;
    // The blanks around the title are deliberate: the count below looks for the trimmed title.
    e.Titel = QStringLiteral("  Lager Halle 1 ");
    e.ListeGeladen = true;
    e.PersNr = 7;
    QString meldung;
    QList<int> fortschritt;
    const int nr = _Zaehlliste_Exportieren(schreiben(), e, zeilen(120), meldung, [&](int n) { fortschritt << n; });
    ASSERT_GT(nr, 0) << meldung.toStdString();
    // the progress hears every line once, in order
    ASSERT_EQ(fortschritt.size(), 120);
    EXPECT_EQ(fortschritt.first(), 1);
    EXPECT_EQ(fortschritt.last(), 120);
    EXPECT_TRUE(std::is_sorted(fortschritt.begin(), fortschritt.end()));
    // Ends the reading transaction, so that the counts below do not look at a state from before
    // the export.
    if (m_tr->active())
        m_tr->commit();
    EXPECT_EQ(zaehlen(QStringLiteral("select count(*) from INVENTUR_KOPF where NUMMER = %1 and TITEL = 'Lager Halle 1' and "
                                     "BEMERKUNG = 'Erstellt aus Lagerübersicht.' and FILTER_BESCHREIBUNG = 'Erstellt aus "
                                     "Lagerübersicht.' and LISTE_FUER_TEILEART = 'A' and ERLEDIGT = 'N' and "
                                     "ERSTELLT_VON_PERSNR = 7")
                          .arg(nr)),
              1);
    EXPECT_EQ(zaehlen(QStringLiteral("select count(*) from INVENTUR_LISTE where NUMMER_INVENTUR_KOPF = %1 and SORTIERUNG = 0 "
                                     "and LAGERORT_BAUM_INDEX = 0 and TEILEART = 'A'")
                          .arg(nr)),
              120);
    EXPECT_EQ(zaehlen(QStringLiteral("select count(*) from INVENTUR_LISTE where CHARGENNUMMER = 0")), 60);
    // Each "\r\n" has to become a single blank; two blanks would not match this text.
    EXPECT_EQ(zaehlen(QStringLiteral("select count(*) from INVENTUR_LISTE where TEILE_BEZEICHNUNG = 'Welle mit Nut'")), 120);
    // into that list again: lines only
    e.NeueListe = false;
    // The number goes in as text, the way a user would type it.
    e.ListenNr = QString::number(nr);
    EXPECT_EQ(_Zaehlliste_Exportieren(schreiben(), e, zeilen(2), meldung), nr);
    if (m_tr->active())
        m_tr->commit();
    EXPECT_EQ(zaehlen(QStringLiteral("select count(*) from INVENTUR_KOPF")), 1);
    // 120 lines from the first export plus 2 from the second; the head count above stays at 1.
    EXPECT_EQ(zaehlen(QStringLiteral("select count(*) from INVENTUR_LISTE")), 122);
}

TEST_F(Zaehllistenexport, RefusalsWriteNothing)
{
    struct Fall {
        const char* name;
        bool geladen, neu;
        const char* titel;
        const char* nummer;
        const char* meldung;
    };
    // Each case passes the checks before its own and stops at exactly one. The first four end
    // before a transaction begins, while 999 is a well-formed number and fails at the lookup in
    // the database.
    for (const Fall& f : {Fall{"no list loaded", false, true, "T", "", "Bitte starten Sie zuerst die Auswertung."},
                          Fall{"no title", true, true, "  ", "", "Bitte geben Sie einen Titel der Zählliste an."},
                          Fall{"no number", true, false, "", " ", "Bitte geben Sie eine Zähllisten-Nummer an."},
                          Fall{"number no integer", true, false, "", "12a", "Bitte geben Sie eine gültige Zähllisten-Nummer an."},
                          Fall{"list does not exist", true, false, "", "999", "Die Zählliste 999 ist nicht vorhanden."}}) {
        SCOPED_TRACE(f.name);
        TZaehllistenExport e;
        e.ListeGeladen = f.geladen;
        e.NeueListe = f.neu;
        e.Titel = QLatin1String(f.titel);
        e.ListenNr = QLatin1String(f.nummer);
        QString meldung;
        int gehoert = 0;
        EXPECT_EQ(_Zaehlliste_Exportieren(schreiben(), e, zeilen(3), meldung, [&](int) { ++gehoert; }), 0);
        // The expected messages contain umlauts, so they are read as UTF-8; the titles and numbers
        // above are plain ASCII.
        EXPECT_EQ(meldung, QString::fromUtf8(f.meldung));
        EXPECT_EQ(gehoert, 0);
    }
    if (m_tr->active())
        m_tr->commit();
    EXPECT_EQ(zaehlen(QStringLiteral("select count(*) from INVENTUR_KOPF")), 0);
    EXPECT_EQ(zaehlen(QStringLiteral("select count(*) from INVENTUR_LISTE")), 0);
}

TEST_F(Zaehllistenexport, AFailingLineLeavesNoHalfList)
{
    QList<TZaehllistenZeile> l = zeilen(3);
    // The bad line is the third, so the head and two lines have already been inserted when the
    // error comes. The zero counts below therefore show that these inserts were undone.
    l[2].TeileNr = QString(41, QLatin1Char('x'));  // longer than the column
    TZaehllistenExport e;
    e.Titel = QStringLiteral("Kaputt");
    e.ListeGeladen = true;
    QString meldung;
    EXPECT_EQ(_Zaehlliste_Exportieren(schreiben(), e, l, meldung), 0);
    // Just the fixed beginning is compared, since the rest is the error text of the failure.
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Fehler beim Export in die Zählliste: "))) << meldung.toStdString();
    if (m_tr->active())
        m_tr->commit();
    EXPECT_EQ(zaehlen(QStringLiteral("select count(*) from INVENTUR_KOPF")), 0);
    EXPECT_EQ(zaehlen(QStringLiteral("select count(*) from INVENTUR_LISTE")), 0);
}

} // namespace
