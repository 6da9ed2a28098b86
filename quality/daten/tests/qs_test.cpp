// The quality report service: reports made from a context or a document
// position, the newest and the number of a position's reports, deletion.
#include <gtest/gtest.h>

#include <QMetaObject>
#include <QScopeGuard>
#include <functional>
#include <memory>

#include "core/data/testing/stammdatentest.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "quality/daten/dataqs.h"

namespace {

// Each test gets its own service object on the database that the base fixture prepares. The tests
// read the stored rows with plain SQL through spalte(), so a wrong value cannot be hidden by the
// service reading it back in the same wrong way.
class QSDienst : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first here and last in TearDown(), so the service object lives
        // only while the base's set-up is in place.
        StammdatenTest::SetUp();
        m_qs = std::make_unique<T_dataQS>();
    }
    void TearDown() override
    {
        // The service has a transaction of its own (IBTransaction_lokal), so it has to go before
        // the base fixture tears down what it set up.
        m_qs.reset();
        StammdatenTest::TearDown();
    }
    // Gives a column of one report as text. SQL null becomes "<null>", which keeps it apart from
    // an empty text and from "0"; several tests depend on that difference. The column name is put
    // into the statement as it is, so pass only literal column names.
    QString spalte(int nr, const char* name)
    {
        const QVariant v = scalar(QStringLiteral("select %1 from QS_MELDUNG where NUMMER = %2").arg(QLatin1String(name)).arg(nr));
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    std::unique_ptr<T_dataQS> m_qs;
};

TEST_F(QSDienst, TheKindGivesTheOriginAndAnEmptyContextNoReferences)
{
    // The index is the kind of the report: 0 and 1 give I, 2, 3 and 6 give L, 4, 5 and 7 give K. A
    // change to the mapping has to be made here as well.
    const char* herkunft[] = {"I", "I", "L", "L", "K", "K", "L", "K"};
    for (int art = 0; art <= 7; ++art) {
        SCOPED_TRACE(art);
        // A failure becomes -1, which the following ASSERT_GT catches, so the column checks run
        // only for a report that was really stored.
        const int nr = m_qs->_QS_Meldung_Neu(art, {}, {}, {}, {}, {}, {}).wertOder(-1);
        ASSERT_GT(nr, 0);
        EXPECT_EQ(spalte(nr, "TYP_HERKUNFT"), QLatin1String(herkunft[art]));
        EXPECT_EQ(spalte(nr, "ERLEDIGT"), QStringLiteral("N"));
        // The call passes no user name; the service fills in the current user itself.
        EXPECT_EQ(spalte(nr, "NAME_ERFASSUNG"), QStringLiteral("TESTER"));
        // Empty arguments have to arrive as SQL null, not as an empty text or 0. The two date
        // columns stay null as well, since a new report has neither date yet.
        for (const char* leer : {"NUMMER_LIEFERANT", "NUMMER_KUNDE", "NUMMER_MATERIAL", "NUMMER_ARTIKEL",
                                 "NUMMER_AUFTRAG", "NUMMER_BESTELLUNG", "REKLAMATIONSGRUND_NR", "C_DATUM_EINFUEHRUNG",
                                 "H_DATUM_ABSCHLUSS"})
            EXPECT_EQ(spalte(nr, leer), QStringLiteral("<null>")) << leer;
        // The delivered quantity is the exception to the nulls above: it starts at 0.
        EXPECT_EQ(spalte(nr, "MENGE_LIEFERUNG"), QStringLiteral("0"));
        // The group number is assigned when the report is created, without the caller asking for
        // it.
        EXPECT_NE(spalte(nr, "DMS_GRUPPE_NR"), QStringLiteral("<null>"));
    }
}

TEST_F(QSDienst, TheContextsReferencesAndPartTexts)
{
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, MATWERKST, MSTFORMAT) values (12, 'Blech', "
                        "'S235', '2x1000')"));
    // an article description of 250 characters with line breaks
    const QString lang = QString(100, QLatin1Char('a')) + QStringLiteral("\r\n") + QString(148, QLatin1Char('b'));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('AB-1', '%1')").arg(lang));

    // The arguments after the kind go by position: supplier, customer, material and article
    // number. The first four are all texts, so a swapped pair compiles and shows only in the
    // stored columns.
    const int material = m_qs->_QS_Meldung_Neu(3, QStringLiteral("70001"), {}, QStringLiteral("12"), {}, {}, {}).wertOder(-1);
    // The caller does not pass the part type. It follows from which number is filled, here the
    // material number.
    EXPECT_EQ(spalte(material, "TEILE_ART"), QStringLiteral("M"));
    EXPECT_EQ(spalte(material, "TEILE_NR"), QStringLiteral("12"));
    // The part text is joined from MATBEZEICH, MATWERKST and MSTFORMAT, in this order and
    // separated by a comma and a blank.
    EXPECT_EQ(spalte(material, "TEILE_BEZEICHNUNG"), QStringLiteral("Blech, S235, 2x1000"));
    EXPECT_EQ(spalte(material, "NUMMER_LIEFERANT"), QStringLiteral("70001"));
    EXPECT_EQ(spalte(material, "NUMMER_MATERIAL"), QStringLiteral("12"));

    const int artikel = m_qs->_QS_Meldung_Neu(5, {}, QStringLiteral("10001"), {}, QStringLiteral("AB-1"), {}, {}).wertOder(-1);
    const QString text = spalte(artikel, "TEILE_BEZEICHNUNG");
    // The size also fixes the order of the steps. If the 250 characters were cut to 200 first and
    // the line break then shrank to one blank, only 199 would be left.
    EXPECT_EQ(text.size(), 200);
    // Index 100 is the place right behind the 100 letters a, where the line break stood.
    EXPECT_EQ(text.mid(100, 1), QStringLiteral(" "));
    EXPECT_FALSE(text.contains(QLatin1Char('\n')));
    EXPECT_EQ(spalte(artikel, "NUMMER_KUNDE"), QStringLiteral("10001"));

    // a material that does not exist: its number without a text
    const int fehlt = m_qs->_QS_Meldung_Neu(3, {}, {}, QStringLiteral("99"), {}, {}, {}).wertOder(-1);
    // An unknown material is not a failure: the report is stored and keeps the number it was
    // given. Compare the test further down where the material table cannot be read, which does
    // stop the report.
    EXPECT_EQ(spalte(fehlt, "TEILE_NR"), QStringLiteral("99"));
    EXPECT_EQ(spalte(fehlt, "TEILE_BEZEICHNUNG"), QStringLiteral("<null>"));
    EXPECT_TRUE(berichte().isEmpty());

    // a number that is none stores nothing and answers the failure, no box
    const int vorher = anzahl(QStringLiteral("select count(*) from QS_MELDUNG"));
    // "7x" begins with a digit on purpose: the whole text has to be a number, and a leading 7 must
    // not be taken for the supplier.
    const TErgebnis<int> keineZahl = m_qs->_QS_Meldung_Neu(2, QStringLiteral("7x"), {}, {}, {}, {}, {});
    EXPECT_EQ(keineZahl.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(keineZahl.Meldung(), QStringLiteral("Problem beim Anlegen des QS-Berichtes."));
    // The count is compared with the one taken before the call, since this test has already stored
    // three reports.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from QS_MELDUNG")), vorher);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(QSDienst, DocumentPositionsWithTheirComplaintData)
{
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('AB-1', 'Welle')"));
    // One call of the document form with its expected columns. The expected values are texts
    // because they are compared with what spalte() gives, including "<null>".
    struct Fall {
        const char* name;
        int art;
        int grund;
        const char* grundErwartet;
        const char* problemErwartet;
        // The column in which the document number 500 has to arrive: the order column for kind 7,
        // the purchase column for kind 6.
        const char* belegSpalte;
    };
    // A reason of -1 or 0 counts as none and is stored as null, but the problem text is still
    // kept. For kind 6 both the reason and the text are dropped, although the call passes them.
    const Fall faelle[] = {
        {"order position with a reason", 7, 3, "3", "klemmt", "NUMMER_AUFTRAG"},
        {"order position, reason -1", 7, -1, "<null>", "klemmt", "NUMMER_AUFTRAG"},
        {"order position, reason 0", 7, 0, "<null>", "klemmt", "NUMMER_AUFTRAG"},
        {"purchase position never takes complaint texts", 6, 3, "<null>", "<null>", "NUMMER_BESTELLUNG"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The order here is kind, partner, part type, part number, document, position, reason and
        // then the free texts. Document and position are texts in this form; the forms of the
        // customer order and the purchase order take them as int.
        const int nr = m_qs->_QS_Meldung_Neu_Beleg(f.art, QStringLiteral("10001"), QStringLiteral("A"),
                                                   QStringLiteral("AB-1"), QStringLiteral("500"), QStringLiteral("2"),
                                                   f.grund, QStringLiteral("klemmt"), QString(), QStringLiteral("sperren"),
                                                   QString(), QString())
                           .wertOder(-1);
        ASSERT_GT(nr, 0);
        EXPECT_EQ(spalte(nr, "REKLAMATIONSGRUND_NR"), QLatin1String(f.grundErwartet));
        EXPECT_EQ(spalte(nr, "B_BESCHREIBUNG"), QLatin1String(f.problemErwartet));
        // No cause is passed, and an empty text has to be stored as null.
        EXPECT_EQ(spalte(nr, "D_FEHLERURSACHE"), QStringLiteral("<null>"));
        EXPECT_EQ(spalte(nr, f.belegSpalte), QStringLiteral("500"));
        // The call passes only the part number "AB-1"; the text is looked up in ARTIKEL.
        EXPECT_EQ(spalte(nr, "TEILE_BEZEICHNUNG"), QStringLiteral("Welle"));
        EXPECT_EQ(spalte(nr, "TEILE_ART"), QStringLiteral("A"));
    }
}

// A report of a document position carries the quantities of the position:
// what was delivered on it and, for a complaint position, the quantity
// complained, delivered on the original position.
TEST_F(QSDienst, DocumentPositionsCarryTheirDeliveredAndComplainedQuantity)
{
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('AB-1', 'Welle')"));
    // 600/1 delivered 30; complaint order 601: position 1 of 20 pieces names
    // 600/1 as its original, position 2 (a complaint without original) 5
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR, BMENGE, LIEFMENGE) "
                        "values (9001, 600, 1, 'A', 'AB-1', 50, 30)"));
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR, BMENGE, LIEFMENGE, "
                        "REKLA_AUFTRAGNR, REKLA_AUFTRAGPOS) values (9002, 601, 1, 'A', 'AB-1', 20, 0, 600, 1)"));
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR, BMENGE, LIEFMENGE) "
                        "values (9003, 601, 2, 'A', 'AB-1', 5, 2)"));
    // Ordered 100 and received 80 differ, so the test notices if the ordered quantity is taken for
    // the delivered one.
    exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, BMENGE, LMENGE) "
                        "values (9101, 40, 3, 'A', 'AB-1', 100, 80)"));
    struct Fall {
        const char* name;
        int art;
        const char* beleg;
        const char* pos;
        // Both quantities are texts because they are compared with spalte().
        const char* geliefert;
        const char* beanstandet;
    };
    // For 601/1 the delivered quantity is the 30 of its original 600/1, not its own 0, and the
    // complained quantity is its own ordered 20. 600/1 names no original, so nothing is
    // complained. 602/1 has no row, which gives 0 and 0 and still a stored report. The purchase
    // position 40/3 takes LMENGE 80.
    const Fall faelle[] = {
        {"order position delivered 30", 7, "600", "1", "30", "0"},
        {"complaint position with its original", 7, "601", "1", "30", "20"},
        {"position not there", 7, "602", "1", "0", "0"},
        {"purchase position received 80", 6, "40", "3", "80", "0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Reason -1 and empty texts show that the quantities come from the position alone and do
        // not depend on complaint data being passed.
        const int nr = m_qs->_QS_Meldung_Neu_Beleg(f.art, QStringLiteral("10001"), QStringLiteral("A"),
                                                   QStringLiteral("AB-1"), QLatin1String(f.beleg), QLatin1String(f.pos),
                                                   -1, QString(), QString(), QString(), QString(), QString())
                           .wertOder(-1);
        ASSERT_GT(nr, 0);
        EXPECT_EQ(spalte(nr, "MENGE_LIEFERUNG"), QLatin1String(f.geliefert));
        EXPECT_EQ(spalte(nr, "MENGE_BEANSTANDUNG"), QLatin1String(f.beanstandet));
    }
    // a report without a document starts at 0
    const int ohne = m_qs->_QS_Meldung_Neu(1, {}, {}, {}, {}, {}, {}).wertOder(-1);
    ASSERT_GT(ohne, 0);
    EXPECT_EQ(spalte(ohne, "MENGE_LIEFERUNG"), QStringLiteral("0"));
}

// The customer order and purchase document forms each have their own
// argument list.
TEST_F(QSDienst, TheOrderAndPurchaseFormsOwnArgumentLists)
{
    // In this form the position comes before the order number: 2, then 500. Both are int, so
    // swapping them compiles; the joined text below would then read 10001/2/500/K.
    const int auftrag = m_qs->_QS_Meldung_Neu_Beleg(7, QStringLiteral("10001"), 2, 500, QStringLiteral("AB-1"),
                                                    QStringLiteral("A"))
                            .wertOder(-1);
    EXPECT_EQ(spalte(auftrag, "NUMMER_KUNDE") + QLatin1Char('/') + spalte(auftrag, "NUMMER_AUFTRAG") + QLatin1Char('/')
                  + spalte(auftrag, "NUMMER_AUFTRAG_POS") + QLatin1Char('/') + spalte(auftrag, "TYP_HERKUNFT"),
              QStringLiteral("10001/500/2/K"));
    // Here the supplier is an int and the purchase number comes before the position, the other way
    // round than in the order form. The type of the second argument selects the overload.
    const int bestellung =
        m_qs->_QS_Meldung_Neu_Beleg(6, 70001, 40, 3, QStringLiteral("12"), QStringLiteral("M")).wertOder(-1);
    // Part type M sends the part number to NUMMER_MATERIAL. Joining the columns into one text
    // shows the whole row at once when the check fails.
    EXPECT_EQ(spalte(bestellung, "NUMMER_LIEFERANT") + QLatin1Char('/') + spalte(bestellung, "NUMMER_BESTELLUNG")
                  + QLatin1Char('/') + spalte(bestellung, "NUMMER_BESTELLUNG_POS") + QLatin1Char('/')
                  + spalte(bestellung, "NUMMER_MATERIAL") + QLatin1Char('/') + spalte(bestellung, "TYP_HERKUNFT"),
              QStringLiteral("70001/40/3/12/L"));
}

TEST_F(QSDienst, TheNewestAndTheCountOfAPosition)
{
    // Writes the same numbers into the order and the purchase columns, so that one row can be
    // found by kind 7 and by kind 6. Only the origin then tells the two kinds apart.
    const auto bericht = [&](const char* herkunft, const char* erstellt, int auftrag, int pos) {
        exec(QStringLiteral("insert into QS_MELDUNG (TYP_HERKUNFT, ERSTELLT_AM, NUMMER_AUFTRAG, NUMMER_AUFTRAG_POS, "
                            "NUMMER_BESTELLUNG, NUMMER_BESTELLUNG_POS) values ('%1', '%2', %3, %4, %3, %4)")
                 .arg(QLatin1String(herkunft), QLatin1String(erstellt))
                 .arg(auftrag)
                 .arg(pos));
        // The insert names no NUMMER, so the number is read back as the highest one in the table.
        return scalar(QStringLiteral("select max(NUMMER) from QS_MELDUNG")).toInt();
    };
    const int alt = bericht("K", "2027-01-05 10:00:00", 500, 1);
    // This row has origin L, yet the lookup with kind 7 below has to find it: the search for the
    // newest report does not look at the origin, unlike the count.
    const int spaet = bericht("L", "2027-02-01 10:00:00", 500, 1);
    // The latest report of all, but on position 2, so it must not be found for position 1.
    bericht("K", "2027-03-01 10:00:00", 500, 2);
    EXPECT_EQ(m_qs->_QS_Meldung_Get_Satznummer(7, QStringLiteral("500"), QStringLiteral("1")).wertOder(-1), spaet);
    // at the same time the higher number
    const int gleich = bericht("K", "2027-02-01 10:00:00", 500, 1);
    // Secures the precondition of the next check: with equal times the higher number decides, so
    // the later row must really have it.
    EXPECT_GT(gleich, spaet);
    EXPECT_EQ(m_qs->_QS_Meldung_Get_Satznummer(7, QStringLiteral("500"), QStringLiteral("1")).wertOder(-1), gleich);
    EXPECT_EQ(m_qs->_QS_Meldung_Get_Satznummer(6, QStringLiteral("500"), QStringLiteral("1")).wertOder(-1), gleich);
    // A position without reports gives 0 as a success. A failure would show as -1.
    EXPECT_EQ(m_qs->_QS_Meldung_Get_Satznummer(7, QStringLiteral("501"), QStringLiteral("1")).wertOder(-1), 0);
    EXPECT_NE(alt, 0);

    // the count takes only the origin of the document's kind
    EXPECT_EQ(m_qs->_Get_Anzahl_QS_Meldungen_Beleg(7, 500, 1).wertOder(-1), 2);
    // Position 500/1 now has three reports, two with origin K and one with L. Kind 7 therefore
    // counts 2 and kind 6 counts 1.
    EXPECT_EQ(m_qs->_Get_Anzahl_QS_Meldungen_Beleg(6, 500, 1).wertOder(-1), 1);
    // Kind 5 belongs to no document, and the answer is 0 rather than a failure.
    EXPECT_EQ(m_qs->_Get_Anzahl_QS_Meldungen_Beleg(5, 500, 1).wertOder(-1), 0);

    // a position that is no number: the failure with its message, no box
    const TErgebnis<int> falsch = m_qs->_QS_Meldung_Get_Satznummer(7, QStringLiteral("500"), QStringLiteral("x"));
    EXPECT_EQ(falsch.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(falsch.Meldung(),
              QStringLiteral("Es ist ein Problem beim Ermitteln der Satznummer des QS-Berichtes aufgetreten."));
    EXPECT_TRUE(berichte().isEmpty());

    // Of the two K reports of the position only the one from January is left, so the count falls
    // from 2 to 1.
    EXPECT_TRUE(m_qs->_QS_Meldung_Loeschen(gleich).ok());
    EXPECT_EQ(m_qs->_Get_Anzahl_QS_Meldungen_Beleg(7, 500, 1).wertOder(-1), 1);
}

// A new report whose part description cannot be read is not stored with an
// empty one; the description answers the failure.
TEST_F(QSDienst, AReportWhosePartTextCannotBeReadIsNotStored)
{
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, MATWERKST, MSTFORMAT) values (12, 'Blech', "
                        "'S235', '2x1000')"));
    // The procedure has to go first: the database does not rename a column that a stored procedure
    // still depends on.
    exec(QStringLiteral("drop procedure MATERIAL_KOPIEREN"));
    // Material 12 still exists, but the select now names a column that is gone. This gives a real
    // database error, not the harmless case of a material that is not there.
    exec(QStringLiteral("alter table MATSTAMM alter column MSTFORMAT to MSTFORMAT_ALT"));
    const TErgebnis<QString> text = m_qs->_Get_Materialbezeichnung(QStringLiteral("12"));
    EXPECT_EQ(text.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(text.Meldung(), QStringLiteral("Die Materialdaten konnte nicht ermittelt werden."));
    EXPECT_TRUE(text.Detail().contains(QStringLiteral("MSTFORMAT"))) << text.Detail().toStdString();

    const int vorher = anzahl(QStringLiteral("select count(*) from QS_MELDUNG"));
    // Both calls run while the list is built, before the first pass of the loop. The count before
    // them is therefore taken above, and the one after the loop covers both ways of creating a
    // report.
    for (const TErgebnis<int>& r :
         {m_qs->_QS_Meldung_Neu(3, {}, {}, QStringLiteral("12"), {}, {}, {}),
          m_qs->_QS_Meldung_Neu_Beleg(6, QStringLiteral("70001"), QStringLiteral("M"), QStringLiteral("12"),
                                      QStringLiteral("600"), QStringLiteral("1"), -1, {}, {}, {}, {}, {})}) {
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        // The message is that of the part description, not the general one about creating the
        // report: the first failure is handed on as it is.
        EXPECT_EQ(r.Meldung(), QStringLiteral("Die Materialdaten konnte nicht ermittelt werden."));
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from QS_MELDUNG")), vorher);
    // a report without a part is stored as before
    EXPECT_GT(m_qs->_QS_Meldung_Neu(1, {}, {}, {}, {}, {}, {}).wertOder(-1), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

// The report form's lookups answer a failure with their messages.
TEST_F(QSDienst, LookupsThatFailAnswerTheFailureWithTheirMessage)
{
    // A database object that is never opened. As the default database of the service's transaction
    // it makes every query of the service fail.
    mv::db::Database zu;
    m_qs->IBTransaction_lokal->setDefaultDatabase(&zu);
    // Declared after the closed database, the guard runs before that object is destroyed, so the
    // transaction is never left pointing to it. It also runs when an assertion ends the test
    // early.
    const auto zurueck =
        qScopeGuard([&] { m_qs->IBTransaction_lokal->setDefaultDatabase(_dataGlobal->hauptDatenbank()); });
    struct Fall {
        const char* name;
        // The lookups answer different value types. Each lambda turns its result into the one
        // without a value, which keeps the kind and the message that are checked.
        std::function<TErgebnis<>()> lesen;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"material", [&] { return TErgebnis<>(m_qs->_Get_Materialbezeichnung(QStringLiteral("12"))); },
         "Die Materialdaten konnte nicht ermittelt werden."},
        {"article", [&] { return TErgebnis<>(m_qs->_Get_Artikelbezeichnung(QStringLiteral("AB-1"))); },
         "Die Artikeldaten konnte nicht ermittelt werden."},
        {"whole article text", [&] { return TErgebnis<>(m_qs->_Get_Artikelbezeichnung_Ganz(QStringLiteral("AB-1"))); },
         "Die Artikeldaten konnte nicht ermittelt werden."},
        {"supplier", [&] { return TErgebnis<>(m_qs->_Get_Lieferantenname(QStringLiteral("70001"))); },
         "Der Lieferant konnte nicht ermittelt werden."},
        {"customer", [&] { return TErgebnis<>(m_qs->_Get_Kundenname(QStringLiteral("10001"))); },
         "Der Kunde konnte nicht ermittelt werden."},
        {"order", [&] { return TErgebnis<>(m_qs->_Auftrag_Vorhanden(QStringLiteral("500"))); },
         "Der Auftrag konnte nicht ermittelt werden."},
        {"purchase order", [&] { return TErgebnis<>(m_qs->_Bestellung_Vorhanden(QStringLiteral("600"))); },
         "Die Bestellung konnte nicht ermittelt werden."},
        {"report", [&] { return TErgebnis<>(m_qs->_QS_Meldung_Vorhanden(1)); }, "Problem beim Öffnen der Berichtsdaten."},
        {"deleted", [&] { return m_qs->_QS_Meldung_Loeschen(1); }, "Die Daten konnten nicht gelöscht werden."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TErgebnis<> r = f.lesen();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        // Some of the messages contain umlauts, so the literals are read as UTF-8.
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
    }
    // numbers that are none are looked up nowhere
    EXPECT_EQ(m_qs->_Get_Kundenname(QStringLiteral("1x")).wertOder(QStringLiteral("?")), QString());
    // The closed database is still set, so a query would fail. The fallbacks "?" and true would
    // then appear; the empty name and false prove that the service answered without a query.
    EXPECT_EQ(m_qs->_Auftrag_Vorhanden(QStringLiteral("x")).wertOder(true), false);
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace
