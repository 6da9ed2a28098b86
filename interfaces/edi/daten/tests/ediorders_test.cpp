// The checks and the take-over of incoming order lines against a real
// database, with the order side's take-over into an existing order.
#include <gtest/gtest.h>

#include <optional>

#include "core/globals.h"
#include "interfaces/edi/daten/dmedi.h"
#include "interfaces/edi/daten/ediorders.h"
#include "orders/daten/dataauftrag.h"
#include "core/data/testing/stammdatentest.h"

namespace mv::testing {

namespace {

// the value of a done answer; none when it was not done
template <class T>
std::optional<T> wert(const TErgebnis<T>& r)
{
    // Keeps "done, but the answer is no" apart from "failed". A TErgebnis<bool> is true in a
    // condition as soon as the step was done, even if its value is false; compared through this
    // helper, a failure equals neither true nor false.
    return r ? std::optional<T>(*r) : std::nullopt;
}

} // namespace

class EdiOrders : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_edi = std::make_unique<TDM_EDI>();
        // The service is built on *m_edi, so m_edi is created before it and released after it.
        m_dienst = std::make_unique<TEDI_IN_Orders_Dienst>(*m_edi);
        for (const char* sql : {
                 "insert into KUNDEN (KUNDENNR, SUCHNAME, NAME) values ('20001', 'XYZ', 'XYZ GmbH')",
                 "insert into KDLIEFAD (KUNDENNR, NUMMER, NAME, BEZEICHNUNG, STRASSE, PLZ, ORT) values ('20001', 4, 'XYZ "
                 "GmbH', 'Werk 2', 'Weg 1', '12345', 'Ort')",
                 "insert into MENGEINH (NUMMER, MENG_EINH) values (1, 'Stück')",
                 "insert into MENGEINH (NUMMER, MENG_EINH) values (2, 'kg')",
                 // the customer's number K-77 names article A-1 of this customer; A-2 is another customer's
                 "insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, TYP, MEHNR, ARTIKELNR_FREMD, KUNDENNR) values ('A-1', "
                 "'Winkel', 'E', 1, 'K-77', '20001')",
                 "insert into ARTIKEL (ARTIKELNR, TYP, MEHNR, ARTIKELNR_FREMD, IDENTNR, KUNDENNR) values ('A-2', 'E', 1, "
                 "'K-88', 'Z-88', '20002')",
                 "insert into PREISE (NUMMER, ARTIKELNR, LFDNR, TYP, WERTART, WERT, ABMENGE, PREISMENGE, BERECHERLEDIGT, "
                 "SKONTOFAEHIG, BERECHTYP) values (1, 'A-1', 1, 'P', 'Preis', 2.5, 1, 1, 'N', 'J', 'A')",
             })
            exec(QString::fromUtf8(sql));
        zeile(1, QStringLiteral("K-77"));
    }
    void TearDown() override
    {
        m_dienst.reset();
        m_edi.reset();
        StammdatenTest::TearDown();
    }
    // Adds an order line whose name, address and unit differ from the master data in case and
    // outer blanks (' xyz gmbh ' for 'XYZ GmbH', ' KG ' for 'kg'). The checks find their match
    // only if they ignore both. The price is 250 per 100.
    void zeile(int nr, const QString& artikel, int kunde = 20001)
    {
        exec(QStringLiteral("insert into EDI_IN_ORDERS (NUMMER, STATUS_NR, EDI_KND_KUNDENNR, EDI_LIEF_NAME, "
                            "EDI_LIEF_BEZEICHNUNG, EDI_LIEF_STRASSE, EDI_LIEF_PLZ, EDI_LIEF_ORT, EDI_AUFPOS_NUMMER, "
                            "EDI_AUFPOS_BEST_MENGE, EDI_AUFPOS_BEST_MENGEINHEIT_TXT, EDI_AUFPOS_LIEF_DATUM, "
                            "EDI_AUFPOS_ARTIKEL_NR, EDI_AUFPOS_EINZEL_PREIS, EDI_AUFPOS_PREIS_MENGE, "
                            "EDI_AUFSTAMM_BESTELLNR) values (%1, 500, %2, ' xyz gmbh ', 'WERK 2', 'weg 1', '12345', "
                            "'Ort', 10, 40, ' KG ', '2027-03-10', ' k-77 ', 250, 100, 'PO-5')")
                 .arg(nr)
                 .arg(kunde));
        // Replaces the article text of the insert, so the line ends up with exactly the number
        // passed in.
        exec(QStringLiteral("update EDI_IN_ORDERS set EDI_AUFPOS_ARTIKEL_NR = '%1' where NUMMER = %2").arg(artikel).arg(nr));
    }
    // Packs the check results of a line into one string: customer flag, customer text, address
    // flag with address number, article flag, article number, area of the match, article text. In
    // SQL a single null would turn the whole concatenation into null, hence the coalesce around
    // the values that may be missing.
    QString pruefwerte(int nr)
    {
        return scalar(QStringLiteral("select MV_UN_OK_KUNDE || '|' || coalesce(MV_UN_OK_KUNDE_INFO, '') || '|' || "
                                     "MV_UN_OK_LIEFADRESSE || coalesce(MV_UN_OK_LIEFADRESSE_NR, 0) || '|' || "
                                     "MV_UN_OK_ARTIKEL || '|' || coalesce(MV_ARTIKELNR, '') || '|' || "
                                     "coalesce(MV_ARTIKELNR_BEREICH, 0) || '|' || coalesce(MV_UN_OK_ARTIKEL_INFO, '') "
                                     "from EDI_IN_ORDERS where NUMMER = %1")
                          .arg(nr))
            .toString();
    }
    std::unique_ptr<TDM_EDI> m_edi;
    std::unique_ptr<TEDI_IN_Orders_Dienst> m_dienst;
};

TEST_F(EdiOrders, TheChecksFindCustomerAddressAndArticle)
{
    QString preis;
    EXPECT_EQ(wert(m_dienst->_Pruefe_EDI_Daten(1, &preis)), true);
    // J4 is the address found under its number 4, and area 1 is the match by the customer's own
    // article number: K-77 leads to A-1.
    EXPECT_EQ(pruefwerte(1),
              QStringLiteral("J|Kunde vorhanden.|J4|J|A-1|1|Artikelübernahme aus Bereich: Fremd-Artikelnummer"));
    // 250 per 100 pieces is 2.50, the list price
    EXPECT_TRUE(preis.isEmpty()) << preis.toStdString();
    // by ident number only for the customer's own articles, by article number for any
    struct Fall {
        const char* schluessel;
        const char* erwartet;
    };
    // Z-88 is the ident number of A-2, which belongs to customer 20002, while the line comes from
    // 20001: flag N, no number, area 0. The text a-2 matches the article number A-2 despite its
    // case and gives area 3.
    for (const Fall& f : {Fall{"Z-88", "N||0|Artikel nicht vorhanden. Artikel neu anlegen?"},
                          Fall{"a-2", "J|A-2|3|Artikelübernahme aus Bereich: Artikelnummer."}}) {
        SCOPED_TRACE(f.schluessel);
        exec(QStringLiteral("update EDI_IN_ORDERS set EDI_AUFPOS_ARTIKEL_NR = '%1' where NUMMER = 1")
                 .arg(QLatin1String(f.schluessel)));
        // Only asks whether the check ran; for Z-88 the article is missing and the step still
        // counts as done. What was found is read from the row below.
        EXPECT_TRUE(m_dienst->_Pruefe_EDI_Daten(1));
        EXPECT_TRUE(pruefwerte(1).endsWith(QString::fromUtf8(f.erwartet))) << pruefwerte(1).toStdString();
    }
    // a customer the firm does not know; no customer at all
    zeile(2, QStringLiteral("K-77"), 30000);
    // An unknown customer is a done answer with the value false, not a failure. Without the
    // customer no address is found either, hence N0.
    EXPECT_EQ(wert(m_dienst->_Pruefe_EDI_Daten(2)), false);
    EXPECT_TRUE(pruefwerte(2).startsWith(QStringLiteral("N|Kunde nicht vorhanden. Kunde neu anlegen?|N0")));
    // Customer number 0 counts as no number at all and gets a text of its own, not the offer to
    // create the customer.
    zeile(3, QStringLiteral("K-77"), 0);
    EXPECT_EQ(wert(m_dienst->_Pruefe_EDI_Daten(3)), false);
    EXPECT_TRUE(pruefwerte(3).contains(QStringLiteral("Es liegt keine Kundennummer vor.")));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(EdiOrders, ThePriceCheckComparesThePricePerPiece)
{
    QString hinweis;
    const QDateTime tag(QDate(2027, 1, 5), QTime(0, 0));
    // The first argument is the price quantity, the last number the price: 250 / 100 = 2.50 equals
    // the list price. The article number is matched without its blanks and case.
    EXPECT_EQ(wert(m_dienst->_Pruefe_VK_Preis(100, QStringLiteral(" a-1 "), tag, 40, QStringLiteral("20001"), 250, hinweis)),
              true);
    // 2.4 / 1 = 2.40 against 2.50 in the list: the check is done, its value is false and the hint
    // names both prices.
    EXPECT_EQ(wert(m_dienst->_Pruefe_VK_Preis(1, QStringLiteral("A-1"), tag, 40, QStringLiteral("20001"), 2.4, hinweis)),
              false);
    EXPECT_EQ(hinweis, QStringLiteral("Es liegt ein Preisunterschied vor:\r\n\r\nBitte prüfen Sie den Preis des Kunden in "
                                      "Höhe von \"2,40\".\r\nIn der Preisliste liegt ein gültiger Preis in Höhe von "
                                      "\"2,50\" vor."));
    // A-2 has no row in PREISE. That is false as well, but with another text, which must replace
    // the hint left by the call before.
    EXPECT_EQ(wert(m_dienst->_Pruefe_VK_Preis(1, QStringLiteral("A-2"), tag, 40, QStringLiteral("20001"), 2.4, hinweis)),
              false);
    EXPECT_TRUE(hinweis.startsWith(QStringLiteral("Für den Artikel \"A-2\" und Kunde ist kein Preis")));
    // a price quantity of 0 is a failure in the answer; the service tells and opens nothing itself
    const TErgebnis<bool> ohneMenge =
        m_dienst->_Pruefe_VK_Preis(0, QStringLiteral("A-1"), tag, 40, QStringLiteral("20001"), 2.5, hinweis);
    // The price per piece cannot be worked out with a quantity of 0, so this is a failure and not
    // the value false, which would mean a price difference.
    EXPECT_EQ(ohneMenge.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(ohneMenge.Meldung(), QStringLiteral("Problem beim Prüfen des Einelpreis.\r\nDie Preismenge ist 0."));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(EdiOrders, ALineIsTakenOverIntoAnExistingOrderAndReset)
{
    // Fills in the customer, address and article results of the line before its take-over is
    // prepared.
    ASSERT_TRUE(m_dienst->_Pruefe_EDI_Daten(1));
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, KUNDENUM) values (900, 'Auftrag', '20001')"));
    // The gap is deliberate: the new position must be the highest plus one, 5 + 1 = 6, not the
    // count plus one (4) and not the free 3.
    for (int pos : {1, 2, 5})
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART) values (%1, 900, %1, 'A')").arg(pos));
    TEDI_Uebernahme satz;
    QString hinweis;
    // An unknown order is a done answer with the value false and a hint for the user.
    EXPECT_EQ(wert(m_dienst->_Uebernahme_Vorbereiten(1, 901, satz, hinweis)), false);
    EXPECT_EQ(hinweis, QStringLiteral("Der Auftrag 901 ist nicht vorhanden."));
    ASSERT_EQ(wert(m_dienst->_Uebernahme_Vorbereiten(1, 900, satz, hinweis)), true);
    EXPECT_EQ(satz.AufPos, 6);
    // The article's own unit is 1; ' KG ' from the order line matches 'kg', which is 2, and takes
    // precedence.
    EXPECT_EQ(satz.MehNr, 2);  // the unit the customer sent
    EXPECT_EQ(satz.Liefertermin, QStringLiteral("10.03.2027"));
    EXPECT_EQ(satz.Pos_Bemerkung, QStringLiteral("Übernahme aus EDI (Orders)"));
    EXPECT_EQ(wert(m_dienst->_Uebernahme_Frage(1)), QStringLiteral("Möchten Sie den EDI-Vorgang übernehmen?"));

    // The take-over records the current user from this global. It goes back to 0 afterwards so
    // that later tests do not run as user 4.
    Aktuelle_Benutzernummer = 4;
    T_dataAuftrag auftraege;
    // The order side does the writing: it takes the record prepared by the EDI service, adds the
    // position and also marks the EDI line as taken over.
    ASSERT_TRUE(auftragaktionen::_EDI_Uebernahme_Vorhandener_Auftrag(satz, 900, auftraege));
    Aktuelle_Benutzernummer = 0;
    // Reads as status 590 instead of 500, order 900, position 6, user 4, and a plus sign because
    // the time of the take-over is set.
    EXPECT_EQ(scalar(QStringLiteral("select STATUS_NR || '|' || MV_AUFTRAGNR || '|' || MV_AUFPOS || '|' || "
                                    "MV_UEBERNAHME_USER_NR || iif(MV_UEBERNAHME_AM is null, '', '+') from EDI_IN_ORDERS "
                                    "where NUMMER = 1"))
                  .toString(),
              QStringLiteral("590|900|6|4+"));
    // The same question now names the order and position, so the user learns of the earlier
    // take-over before repeating it.
    EXPECT_TRUE(m_dienst->_Uebernahme_Frage(1).wertOder(QString()).startsWith(
        QStringLiteral("Der EDI-Vorgang wurde bereits in folgenden Auftrag übernommen:\r\n\r\nAuftrag: 900\r\nPosition: 6")));
    ASSERT_EQ(wert(m_dienst->_Zuruecksetzen(1, hinweis)), true);
    // The dash stands for a null order number: the reset clears the link to the order and sets the
    // status back to 500.
    EXPECT_EQ(scalar(QStringLiteral("select STATUS_NR || coalesce(MV_AUFTRAGNR, '-') from EDI_IN_ORDERS where NUMMER = 1"))
                  .toString(),
              QStringLiteral("500-"));
    // After the first reset no order is linked any more, so a second one is answered with false
    // and a hint.
    EXPECT_EQ(wert(m_dienst->_Zuruecksetzen(1, hinweis)), false);
    EXPECT_TRUE(hinweis.startsWith(QStringLiteral("Dieser EDI-Vorgang wurde unvollständig übernommen")));
}

TEST_F(EdiOrders, MissingDataIsCreatedOrAssignedByHand)
{
    exec(QStringLiteral("update EDI_IN_ORDERS set EDI_LIEF_BEZEICHNUNG = 'Werk 3', EDI_AUFPOS_ARTIKEL_NR = 'NEU-1'"));
    EXPECT_EQ(wert(m_dienst->_Pruefe_EDI_Daten(1)), false);
    TEDI_Uebernahme satz;
    QString hinweis;
    // With -1 no existing order is named. Both address and article are missing, but the hint names
    // the address.
    EXPECT_EQ(wert(m_dienst->_Uebernahme_Vorbereiten(1, -1, satz, hinweis)), false);
    EXPECT_EQ(hinweis, QStringLiteral("Die Referenzdaten sind unvollständig. Bitte prüfen Sie die Lieferadresse."));
    // wertOder(false) turns a failure into false, so the assertion holds only for a step that was
    // done and answered yes.
    ASSERT_TRUE(m_dienst->_Lieferadresse_Anlegen(1).wertOder(false));
    QString artikel;
    ASSERT_TRUE(m_dienst->_Artikel_Anlegen(1, artikel).wertOder(false));
    EXPECT_EQ(artikel, QStringLiteral("NEU-1"));
    // The new article carries the number the customer sent, so it counts as found by article
    // number, area 3.
    EXPECT_TRUE(pruefwerte(1).endsWith(QStringLiteral("|J|NEU-1|3|Artikelübernahme aus Bereich: Artikelnummer.")));
    ASSERT_TRUE(m_dienst->_Artikel_Zuordnen(1, QStringLiteral("A-1")));
    // a hand assignment survives the next check
    EXPECT_EQ(wert(m_dienst->_Pruefe_EDI_Daten(1)), true);
    EXPECT_TRUE(pruefwerte(1).endsWith(QStringLiteral("|J|A-1|4|Artikel wurde manuell angelegt.")));
    ASSERT_EQ(wert(m_dienst->_Uebernahme_Vorbereiten(1, -1, satz, hinweis)), true);
    // Without an existing order the positions start at 1.
    EXPECT_EQ(satz.AufPos, 1);
    EXPECT_EQ(satz.ArtikelBez, QStringLiteral("Winkel"));
    // Lifting the assignment clears flag, number, area and text together; NEU-1 is not searched
    // again until the next check.
    ASSERT_TRUE(m_dienst->_Artikel_Zuordnung_Aufheben(1));
    EXPECT_TRUE(pruefwerte(1).endsWith(QStringLiteral("|N||0|")));
}

// A read or write that fails stops the step with the text the user was
// told before, in the answer; nothing is shown, and no stand-in (no
// article, unit 0, never taken over) is written or used as if it were read.
TEST_F(EdiOrders, AFailedReadOrWriteStopsWithTheTextInTheAnswer)
{
    // No article matches NEU-9, so the search by article number finds nothing and goes on to the
    // ident number, the step that one case breaks.
    exec(QStringLiteral("update EDI_IN_ORDERS set EDI_AUFPOS_ARTIKEL_NR = 'NEU-9' where NUMMER = 1"));
    // the ident number is renamed below: this procedure must not hold on to it
    exec(QStringLiteral("create or alter procedure GET_ARTIKELNR_FREMD (I_CARTIKELNR varchar(40)) returns "
                        "(O_CARTIKELNR_FREMD varchar(60), O_CIDENTNR varchar(50)) as begin suspend; end"));
    // room for a unit text longer than any unit's name (its look-up fails)
    exec(QStringLiteral("alter table EDI_IN_ORDERS alter EDI_AUFPOS_BEST_MENGEINHEIT_TXT type varchar(60)"));
    zeile(2, QStringLiteral("K-77"));
    ASSERT_EQ(wert(m_dienst->_Pruefe_EDI_Daten(2)), true);
    // Keeps the record and the hint local, since the cases only compare the answer, and drops the
    // bool so that all steps share one return type.
    const auto vorbereiten = [this] {
        TEDI_Uebernahme satz;
        QString hinweis;
        return TErgebnis<>(m_dienst->_Uebernahme_Vorbereiten(2, -1, satz, hinweis));
    };
    // Builds the statement that makes a column unreachable, or with zurueck the one that restores
    // it. For IDENTNR that is a rename to IDENTNR_ALT and then back again.
    const auto umbenennen = [](const char* tabelle, const char* spalte, bool zurueck) {
        const QString alt = QLatin1String(spalte), neu = alt + QStringLiteral("_ALT");
        return QStringLiteral("alter table %1 alter column %2 to %3")
            .arg(QLatin1String(tabelle), zurueck ? neu : alt, zurueck ? alt : neu);
    };
    // One way to make a step fail: kaputt breaks the database, heil restores it, schritt is the
    // call in between, and meldung is how its text must begin.
    struct Fall {
        QString kaputt, heil;
        std::function<TErgebnis<>()> schritt;
        const char* meldung;
    };
    const Fall faelle[] = {
        {umbenennen("EDI_IN_ORDERS", "MV_UN_OK_KUNDE_INFO", false), umbenennen("EDI_IN_ORDERS", "MV_UN_OK_KUNDE_INFO", true),
         [this] { return TErgebnis<>(m_dienst->_Pruefe_EDI_Daten_Kunde(1)); }, "Problem beim Schreiben der SQL-Daten:\r\n"},
        // the article is not marked as missing when the second search could not run
        {umbenennen("ARTIKEL", "IDENTNR", false), umbenennen("ARTIKEL", "IDENTNR", true),
         [this] { return TErgebnis<>(m_dienst->_Pruefe_EDI_Daten(1)); },
         "Problem beim Ermitteln der Artikeldaten (identnr) zu Artikel-Nr.:NEU-9\r\n"},
        // no position with unit 0
        {QStringLiteral("update EDI_IN_ORDERS set EDI_AUFPOS_BEST_MENGEINHEIT_TXT = '%1' where NUMMER = 2")
             .arg(QString(50, QLatin1Char('X'))),
         QStringLiteral("update EDI_IN_ORDERS set EDI_AUFPOS_BEST_MENGEINHEIT_TXT = 'KG' where NUMMER = 2"), vorbereiten,
         "Problem beim Ermitteln der Mengeneinheit.\r\n"},
        // not asked as if it had never been taken over
        {umbenennen("EDI_IN_ORDERS", "MV_UEBERNAHME_AM", false), umbenennen("EDI_IN_ORDERS", "MV_UEBERNAHME_AM", true),
         [this] { return TErgebnis<>(m_dienst->_Uebernahme_Frage(2)); }, "Problem beim Ermitteln der Übernahme-Daten.\r\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kaputt.toStdString());
        exec(f.kaputt);
        const TErgebnis<> r = f.schritt();
        // Fehler is required here: a plain false would read as "not found" or "not ready" and hide
        // that the database could not answer.
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        // Just the start is compared, because further text may follow the line break.
        EXPECT_TRUE(r.Meldung().startsWith(QString::fromUtf8(f.meldung))) << r.Meldung().toStdString();
        EXPECT_FALSE(r.Detail().isEmpty());
        // Read while the database is still broken, as none of the cases touches this column. It
        // must still be null after each case: a failed search must not leave "Artikel nicht
        // vorhanden" in the line.
        EXPECT_EQ(scalar(QStringLiteral("select coalesce(MV_UN_OK_ARTIKEL_INFO, '-') from EDI_IN_ORDERS where NUMMER = 1"))
                      .toString(),
                  QStringLiteral("-"));
        // The checks above are EXPECT and not ASSERT, so a failed one does not leave the loop and
        // the column is restored before the next case.
        exec(f.heil);
    }
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace mv::testing
