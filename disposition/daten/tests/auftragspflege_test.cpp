// The rules of the production order window: heads, positions, quantities,
// done positions and deleting.
#include <gtest/gtest.h>

#include "disposition/daten/fertigungsauftragspflege.h"
#include "disposition/daten/tests/dispotest.h"
#include "schema/tool/schemabuilder.h"

namespace {

// Runs the rules for production orders against a test database and reads the results back from the
// tables with plain SQL. SetUp stores the article WELLE and one new head; hinzu then adds
// positions to that head. Two keys are in play: NUMMER identifies a position's row and is what
// most calls take, while POS is its place within the order and is used for trees and requisitions.
// Answers of type TErgebnis tell three outcomes apart: done, refused (done with false) and failed.
// The demo test at the end makes no head of its own and reads the order that the demo data brings.
class Auftragspflege : public mv::testing::DispoTest {
protected:
    void SetUp() override
    {
        DispoTest::SetUp();
        artikel(QStringLiteral("WELLE"), QStringLiteral("E"));
        // The description, change index and MEHNR set here are the values a new position must take
        // over from its article; the test of the added article looks for them in LAUFPOS.
        exec(QStringLiteral("update ARTIKEL set ARTIKELBEZ = 'Welle 20', AENDINDEX = 'B', MEHNR = 2 where ARTIKELNR = "
                            "'WELLE'"));
        m_pflege = std::make_unique<TFertigungsauftragPflege>();
        m_nr = m_pflege->_Neu().wertOder(-1);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with
        // the number -1.
        ASSERT_GT(m_nr, 0) << berichtTexte().join(QLatin1Char(10)).toStdString();
    }
    void TearDown() override
    {
        // Released before the base class takes its part down, the reverse of the order in SetUp.
        m_pflege.reset();
        DispoTest::TearDown();
    }
    // Gives the NUMMER of the new row, or -1 when adding failed. The check is an EXPECT because
    // the ASSERT macros can't be used in a function that returns a value.
    int hinzu(const QString& artikelNr = QStringLiteral("WELLE"))
    {
        QString meldung;
        const int n = m_pflege->_Artikel_Hinzu(m_nr, artikelNr, meldung).wertOder(-1);
        EXPECT_GT(n, 0) << meldung.toStdString();
        return n;
    }
    // The column name goes into the statement as it stands, so it must be a plain column or
    // expression of LAUFPOS. A NULL comes back as an empty string, which the print date checks
    // rely on.
    QString feld(int nummer, const QString& spalte)
    {
        return scalar(QStringLiteral("select %1 from LAUFPOS where NUMMER = %2").arg(spalte).arg(nummer)).toString();
    }
    // refused (done, answered "no"), not failed
    static bool abgelehnt(const TErgebnis<bool>& r) { return r.ok() && !*r; }
    std::unique_ptr<TFertigungsauftragPflege> m_pflege;
    int m_nr = 0;
};

TEST_F(Auftragspflege, NewHeadIsNumberedByTheProcedureWithAnArchiveGroup)
{
    // The second number must follow the first without a gap, so nothing between SetUp and this
    // call may draw a number for a head.
    const int zweiter = m_pflege->_Neu().wertOder(-1);
    EXPECT_EQ(zweiter, m_nr + 1);
    EXPECT_EQ(scalar(QStringLiteral("select BENUTZER from LAUFSTM where AUFTRAGNR = %1").arg(m_nr)).toString(),
              QStringLiteral("TESTER"));
    EXPECT_GT(scalar(QStringLiteral("select DMS_GRUPPE_NR from LAUFSTM where AUFTRAGNR = %1").arg(m_nr)).toInt(), 0);
    EXPECT_NE(scalar(QStringLiteral("select DMS_GRUPPE_NR from LAUFSTM where AUFTRAGNR = %1").arg(m_nr)),
              scalar(QStringLiteral("select DMS_GRUPPE_NR from LAUFSTM where AUFTRAGNR = %1").arg(zweiter)));
    // navigation in number order
    EXPECT_EQ(m_pflege->_Blaettern(m_nr, 0), m_nr);
    // With the heads m_nr and m_nr + 1 stored, 2 goes up and 1 goes down. On the highest number 2
    // stays where it is instead of failing. 0 and 3 are asked only from the lower head, where they
    // give the lower and the higher one.
    EXPECT_EQ(m_pflege->_Blaettern(m_nr, 2), zweiter);
    EXPECT_EQ(m_pflege->_Blaettern(zweiter, 2), zweiter);
    EXPECT_EQ(m_pflege->_Blaettern(zweiter, 1), m_nr);
    EXPECT_EQ(m_pflege->_Blaettern(m_nr, 3), zweiter);
}

TEST_F(Auftragspflege, TypedNumbers)
{
    int n = 0;
    QString meldung;
    // Blanks around the number are dropped: " 12 " gives 12.
    EXPECT_TRUE(TFertigungsauftragPflege::_Nummer_Lesen(QStringLiteral(" 12 "), n, meldung));
    EXPECT_EQ(n, 12);
    EXPECT_FALSE(TFertigungsauftragPflege::_Nummer_Lesen(QStringLiteral("12a"), n, meldung));
    EXPECT_EQ(meldung, QStringLiteral("12a ist keine gültige Nummer!"));
    // An empty input is refused without a text, unlike a mistyped one. The variable still holds
    // the text about 12a at this point, so the check below also shows that the call clears it.
    EXPECT_FALSE(TFertigungsauftragPflege::_Nummer_Lesen(QString(), n, meldung));
    EXPECT_TRUE(meldung.isEmpty());
}

TEST_F(Auftragspflege, AddedArticleBecomesTheNextPositionWithItsData)
{
    const int erste = hinzu();
    // The same article may stand in an order more than once; each call makes a row of its own with
    // the next POS.
    const int zweite = hinzu();
    EXPECT_EQ(feld(erste, QStringLiteral("POS")), QStringLiteral("1"));
    EXPECT_EQ(feld(zweite, QStringLiteral("POS")), QStringLiteral("2"));
    EXPECT_EQ(feld(zweite, QStringLiteral("ERLKZ")), QStringLiteral("N"));
    EXPECT_EQ(feld(zweite, QStringLiteral("FERTIGMENGE")).toDouble(), 0);
    EXPECT_EQ(feld(zweite, QStringLiteral("BEZEICHNUNG")), QStringLiteral("Welle 20"));
    EXPECT_EQ(feld(zweite, QStringLiteral("AENDERUNGSINDEX")), QStringLiteral("B"));
    EXPECT_EQ(feld(zweite, QStringLiteral("MEHNR")), QStringLiteral("2"));
    const QList<TFertigungsposition> pos = m_pflege->_Positionen(m_nr).wertOder({});
    ASSERT_EQ(pos.size(), 2);
    EXPECT_EQ(pos[0].Status, 0);  // not disposed
    QString meldung;
    // An unknown article is a done answer with the value -1, not a failure. The default of 0 keeps
    // the two apart, since a failed call would give 0 here.
    EXPECT_EQ(m_pflege->_Artikel_Hinzu(m_nr, QStringLiteral("GIBTSNICHT"), meldung).wertOder(0), -1);
    EXPECT_EQ(meldung, QStringLiteral("Artikel-Nr. nicht vorhanden !"));
    // the last position deleted, its number is given again
    ASSERT_TRUE(m_pflege->_Position_Loeschen(zweite, meldung)) << meldung.toStdString();
    EXPECT_EQ(feld(hinzu(), QStringLiteral("POS")), QStringLiteral("2"));
}

TEST_F(Auftragspflege, QuantityBelowFinishedMarksThePositionAndItsOperationsDone)
{
    // The finished quantity already stored, the new order quantity, and the done flags then
    // expected on the position and on its operation.
    struct Fall {
        double fertig;
        double menge;
        const char* erlkz;
        const char* kostres;
    };
    // Only a quantity strictly below the finished one closes the position: 4 with 5 finished gives
    // J, 5 with 5 finished stays N, and 3 with nothing finished stays N as well.
    for (const Fall& f : {Fall{5, 4, "J", "J"}, Fall{5, 5, "N", "N"}, Fall{0, 3, "N", "N"}}) {
        const int n = hinzu();
        // TEILEID links a position to its operations in KOSTRES. Taking the row's own NUMMER for
        // it gives each round one operation of its own, so the rows left by earlier rounds don't
        // mix in.
        exec(QStringLiteral("update LAUFPOS set FERTIGMENGE = %1, TEILEID = %2 where NUMMER = %2").arg(f.fertig).arg(n));
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, ERLEDIGT) values (%1, %1, 10, 'N')").arg(n));
        QString meldung;
        // The default false makes a failed call and a refused one both fail this check.
        EXPECT_TRUE(m_pflege->_Menge_Aendern(n, f.menge, meldung).wertOder(false)) << meldung.toStdString();
        EXPECT_EQ(feld(n, QStringLiteral("ERLKZ")), QLatin1String(f.erlkz)) << f.menge;
        EXPECT_EQ(scalar(QStringLiteral("select ERLEDIGT from KOSTRES where NUMMER = %1").arg(n)).toString(),
                  QLatin1String(f.kostres));
        EXPECT_EQ(feld(n, QStringLiteral("FERTIGMENGE")).toDouble(), f.fertig) << "finished quantity kept";
    }
}

TEST_F(Auftragspflege, DonePositionAcceptsOnlyPriorityAndPlanStatus)
{
    const int n = hinzu();
    // The position is set to done by SQL, so this test doesn't depend on how _Menge_Aendern closes
    // one.
    exec(QStringLiteral("update LAUFPOS set ERLKZ = 'J', MENGE = 3, FERTIGMENGE = 3 where NUMMER = %1").arg(n));
    QString meldung;
    EXPECT_TRUE(m_pflege->_Feld_Aendern(n, QStringLiteral("PRIORITAET"), 7, meldung).wertOder(false));
    EXPECT_TRUE(m_pflege->_Feld_Aendern(n, QStringLiteral("PLANSTATUS"), 5, meldung).wertOder(false));
    EXPECT_EQ(feld(n, QStringLiteral("PRIORITAET")), QStringLiteral("7"));
    for (const char* spalte : {"MENGE", "BEZEICHNUNG", "INFO", "TERMIN", "KUNDE"}) {
        // Cleared in each round, because a text left from the previous column would satisfy the
        // comparison below.
        meldung.clear();
        EXPECT_TRUE(abgelehnt(m_pflege->_Feld_Aendern(n, QLatin1String(spalte), QStringLiteral("1"), meldung))) << spalte;
        EXPECT_EQ(meldung, QStringLiteral("Ändern nicht mehr möglich.")) << spalte;
    }
    // columns outside the editable set are never written
    EXPECT_TRUE(abgelehnt(m_pflege->_Feld_Aendern(n, QStringLiteral("FERTIGMENGE"), 0, meldung)));
    // The refusal alone would not show that nothing was written; the stored 3 must still be there
    // after the attempt to set 0.
    EXPECT_EQ(feld(n, QStringLiteral("FERTIGMENGE")).toDouble(), 3);
}

TEST_F(Auftragspflege, DisposedPositionKeepsQuantityAndCannotBeDeleted)
{
    const int n = hinzu();
    QString meldung;
    // The order quantity is set to the same 2 that the tree is built with below.
    ASSERT_TRUE(m_pflege->_Menge_Aendern(n, 2, meldung).wertOder(false));
    // The tree is filed under order number and POS, not under NUMMER, so POS has to be read back
    // first.
    const int pos = feld(n, QStringLiteral("POS")).toInt();
    m_dispo->_Stueckfert_Erzeugen(m_nr, pos, mv::testing::kTermin, QStringLiteral("Lagerauftrag"), 2,
                                  QStringLiteral("WELLE"));
    const int wurzel = knoten(m_nr, pos, QStringLiteral("WELLE"));
    // TEILEID receives the root node of the tree, which ties the position to its disposition. The
    // node's number is only known once the tree exists.
    exec(QStringLiteral("update LAUFPOS set TEILEID = %1 where NUMMER = %2").arg(wurzel).arg(n));
    int anforderungen = 0;
    // _Loeschen_Pruefen answers with the reason against deleting, and an empty text means the
    // position may go. The second argument receives the number of requisitions pointing at it.
    EXPECT_FALSE(m_pflege->_Loeschen_Pruefen(n, anforderungen).isEmpty());
    EXPECT_FALSE(m_pflege->_Position_Loeschen(n, meldung));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAUFPOS where NUMMER = %1").arg(n)), 1);
    // work begun: status "In Arbeit", the quantity stays
    exec(QStringLiteral("update LAUFPOS set FERTIGMENGE = 1 where NUMMER = %1").arg(n));
    TFertigungsposition p;
    ASSERT_TRUE(m_pflege->_Position_Lesen(n, p));
    EXPECT_EQ(p.Status, 5);
    EXPECT_TRUE(abgelehnt(m_pflege->_Menge_Aendern(n, 3, meldung)));
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Für diese Auftragsposition wurde die Disposition bereits begonnen.")));
    EXPECT_EQ(feld(n, QStringLiteral("MENGE")).toDouble(), 2);
    // The reason is the one given for the quantity, here under a heading line for deleting, so the
    // two texts share their wording from "Für diese" on.
    EXPECT_TRUE(m_pflege->_Loeschen_Pruefen(n, anforderungen)
                    .startsWith(QStringLiteral("Löschen der Auftragsposition nicht möglich:\r\nFür diese")));
}

TEST_F(Auftragspflege, DeletingAPositionUnlinksItsRequisitions)
{
    const int n = hinzu();
    // The requisition points at the position through order number and POS 1. It starts as done
    // ('J'), so that its reopening by the delete can be seen.
    exec(QStringLiteral("insert into ANFORDERUNG (NUMMER, TEILEART, TEILENR, MENGE, ERLEDIGT, UNTERAUFNR, UNTERAUFPOS) "
                        "values (1, 'A', 'WELLE', 2, 'J', %1, 1)")
             .arg(m_nr));
    int anforderungen = 0;
    // A requisition doesn't stand in the way of deleting; it is only counted.
    EXPECT_TRUE(m_pflege->_Loeschen_Pruefen(n, anforderungen).isEmpty());
    EXPECT_EQ(anforderungen, 1);
    // a requisition points at it: its number stays
    QString meldung;
    EXPECT_TRUE(abgelehnt(m_pflege->_Feld_Aendern(n, QStringLiteral("POS"), 4, meldung)));
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Für diese Auftragsposition existieren bereits Anforderungen.")));
    ASSERT_TRUE(m_pflege->_Position_Loeschen(n, meldung));
    // The statement needs no condition because the table holds just this one row. After the delete
    // it is open again and both parts of its link are -1.
    EXPECT_EQ(scalar(QStringLiteral("select ERLEDIGT || '/' || UNTERAUFNR || '/' || UNTERAUFPOS from ANFORDERUNG"))
                  .toString(),
              QStringLiteral("N/-1/-1"));
}

TEST_F(Auftragspflege, PrintDateOfThePrintedPositionsInOneStep)
{
    const int a = hinzu();
    const int b = hinzu();
    const int c = hinzu();
    const QDateTime gedruckt(QDate(2027, 1, 5), QTime(9, 30));
    // b is left out on purpose: the count of 2 and the empty date of b together show that exactly
    // the listed rows were stamped.
    ASSERT_TRUE(m_pflege->_Druckdatum_Setzen({a, c}, gedruckt).ok());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from LAUFPOS where DRUCKDATUM = '2027-01-05 09:30:00'")).toInt(), 2);
    EXPECT_EQ(feld(b, QStringLiteral("DRUCKDATUM")), QString());
    // refused for one of them: none of them changes
    exec(QStringLiteral("create exception TEST_NEIN_DRUCKDATUM 'nein'"));
    // The trigger refuses only the row c, so the update of b on its own would succeed.
    exec(QStringLiteral("create trigger TEST_DRUCKDATUM for LAUFPOS before update as begin if (new.NUMMER = %1) then "
                        "exception TEST_NEIN_DRUCKDATUM; end")
             .arg(c));
    // b stands before c in the list. If the rows were saved one by one, b would keep the new date
    // although the call failed.
    const TErgebnis<> r = m_pflege->_Druckdatum_Setzen({b, c}, gedruckt);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(r.Meldung().startsWith(QStringLiteral("Fehler beim Speichern des Druckdatums.\r\n")));
    EXPECT_EQ(feld(b, QStringLiteral("DRUCKDATUM")), QString());
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Auftragspflege, FailedWritesAreAnsweredWithTheDatabasesText)
{
    const int n = hinzu();
    // The position is added before the triggers exist. From here on an update of LAUFSTM or
    // LAUFPOS is refused with the text 'nein'.
    exec(QStringLiteral("create exception TEST_NEIN_LAUF 'nein'"));
    exec(QStringLiteral("create trigger TEST_LAUFSTM for LAUFSTM before update as begin exception TEST_NEIN_LAUF; end"));
    exec(QStringLiteral("create trigger TEST_LAUFPOS for LAUFPOS before update as begin exception TEST_NEIN_LAUF; end"));
    TFertigungskopf kopf;
    kopf.AuftragNr = m_nr;
    QString meldung;
    // The calls answer with different value types, so the table keeps them as their common
    // TErgebnisBasis, which carries the kind and the text. The three calls run while the table is
    // filled, before the loop starts.
    const struct {
        const char* fall;
        TErgebnisBasis antwort;
        const char* text;
    } faelle[] = {
        {"head", m_pflege->_Kopf_Speichern(kopf), "Fehler beim Speichern des Fertigungsauftrags.\r\n"},
        {"quantity", m_pflege->_Menge_Aendern(n, 5, meldung), "Fehler beim Speichern der Menge.\r\n"},
        {"column", m_pflege->_Feld_Aendern(n, QStringLiteral("PRIORITAET"), 3, meldung),
         "Fehler beim Speichern der Auftragsposition.\r\n"},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.fall);
        EXPECT_EQ(c.antwort.art(), TErgebnisBasis::Fehler);
        EXPECT_TRUE(c.antwort.Meldung().startsWith(QString::fromUtf8(c.text))) << c.antwort.Meldung().toStdString();
        // The service's own first line is followed by the database's text, here the one from the
        // trigger's exception.
        EXPECT_TRUE(c.antwort.Meldung().contains(QStringLiteral("nein")));
    }
    // The caller gets the failure as an answer, so the service itself must not report it a second
    // time.
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Auftragspflege, HeadWithPositionsStays)
{
    const int n = hinzu();
    QString meldung;
    EXPECT_FALSE(m_pflege->_Kopf_Loeschen(m_nr, meldung));
    // The text is compared whole, including its line break \n\r in just that order.
    EXPECT_EQ(meldung, QStringLiteral("Löschen nicht möglich:\n\rBitte erst Auftragspositionen löschen."));
    // Positions have to go first; the same call on the head then succeeds.
    ASSERT_TRUE(m_pflege->_Position_Loeschen(n, meldung));
    EXPECT_TRUE(m_pflege->_Kopf_Loeschen(m_nr, meldung));
    EXPECT_FALSE(m_pflege->_Vorhanden(m_nr));
}

TEST_F(Auftragspflege, CustomerOfTheCustomerOrder)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values (77, 'MUELLER')"));
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, KUNDENUM) values (900, 'A', 77)"));
    const int n = hinzu();
    QString meldung;
    // Without a customer order entered the answer is "no", not a failure.
    EXPECT_TRUE(abgelehnt(m_pflege->_Kunde_Ermitteln(n)));
    // The kind is entered as a small k, and the customer is still found below.
    ASSERT_TRUE(m_pflege->_Feld_Aendern(n, QStringLiteral("OBERAUFTRAGART"), QStringLiteral("k"), meldung).wertOder(false));
    ASSERT_TRUE(m_pflege->_Feld_Aendern(n, QStringLiteral("OBERAUFTRAGNR"), 900, meldung).wertOder(false));
    // The way to the name: OBERAUFTRAGNR 900 leads to AUFSTAMM with customer 77, and KUNDEN gives
    // MUELLER for 77. The name is also stored in the position, as the next check shows.
    EXPECT_TRUE(m_pflege->_Kunde_Ermitteln(n).wertOder(false));
    EXPECT_EQ(feld(n, QStringLiteral("KUNDE")), QStringLiteral("MUELLER"));
}

} // namespace

namespace {

using AuftragspflegeDemo = mv::testing::DispoTest;

TEST_F(AuftragspflegeDemo, TheDemoProductionOrderHasADisposedAndAnOpenPosition)
{
    // addDemoData is given the path of the database and not this transaction, so the open one is
    // ended first.
    if (m_tr->active())
        m_tr->commit();
    ASSERT_TRUE(mv::schema::addDemoData(m_path, QStringLiteral(MV_SCHEMA_QUELLE)));
    // The order number isn't fixed here; the demo order is recognised by its user.
    const int nr = scalar(QStringLiteral("select AUFTRAGNR from LAUFSTM where BENUTZER = 'Demo'")).toInt();
    ASSERT_GT(nr, 0);
    TFertigungsauftragPflege pflege;
    const QList<TFertigungsposition> pos = pflege._Positionen(nr).wertOder({});
    ASSERT_EQ(pos.size(), 2);
    EXPECT_EQ(pos[0].TeileNr, QStringLiteral("HALTER-BG"));
    // Any status above 0 counts as disposed, so this check holds whichever stage the demo data
    // reaches.
    EXPECT_GT(pos[0].Status, 0);
    EXPECT_EQ(pos[1].TeileNr, QStringLiteral("LASCHE-60"));
    EXPECT_EQ(pos[1].Status, 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where OBERAUFART = 'F' and OBERAUFNR = %1").arg(nr)), 2);
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace
