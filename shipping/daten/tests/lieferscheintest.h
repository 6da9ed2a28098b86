/*
 * Builds the rows that a delivery-note test starts from and gives it short ways to add to them and
 * read them back. Data goes in as SQL text through exec, the service m_ls works on the same
 * tables, and kopf, lpos and offen then look at the stored rows instead of the service's answer.
 * An order has to be written by auftrag before position adds lines to it. The service objects
 * exist from SetUp to TearDown.
 */
#pragma once
// Fixture of the delivery-note tests: a fresh test database with the
// program-wide data module (login TESTER), the delivery-note service, two
// customers, an article and order 500 of customer 10001 with position 1
// (A-1, ordered 10, delivered 4). Negative stock is allowed unless a test
// says otherwise. The service opens no box: its questions and notes are in
// its answers.
#include <memory>

#include "core/data/testing/stammdatentest.h"
#include "shipping/daten/datalieferscheinkunde.h"
#include "stock/daten/datalager.h"

namespace mv::testing {

class LieferscheinTest : public StammdatenTest {
protected:
    void SetUp() override
    {
        // The base class goes first, since the lines below already need m_dg and the database
        // behind exec.
        StammdatenTest::SetUp();
        m_dg->LAGERBESTANDMINUSERLAUBT = true;
        m_dg->LAGERBESTANDMINUSMELDUNG = false;
        // A test may switch this on in its body, after the service is made, and then gets the
        // question about a differing order number.
        m_dg->BESTELLNR_PRUEFEN = false;
        m_lager = std::make_unique<T_dataLager>();
        m_ls = std::make_unique<T_dataLieferscheinKunde>();
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, STRASSE, LAND, PLZ, ORT, UST_IDENT, LIEFERANT) "
                            "values ('10001', 'MUSTER', 'Muster GmbH', 'Hauptstr. 1', 'D', '12345', 'Stadt', 'DE123', 'L-77')"));
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME) values ('10002', 'ANDERE', 'Andere AG')"));
        // The postcode is stored with blanks around it, and NUMMER 1 is the RECHADRESS that
        // auftrag writes into each order.
        exec(QStringLiteral("insert into KDRECHAD (KUNDENNR, NUMMER, NAME, STRASSE, LAND, PLZ, ORT) "
                            "values ('10001', 1, 'Muster Buchhaltung', 'Postfach 9', 'D', ' 12399 ', 'Stadt')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, GEWICHT, LAGERTEIL) values ('A-1', 'Welle', 2.5, 'J')"));
        auftrag(500, QStringLiteral("10001"), QStringLiteral("PO-1"));
        // Leaves 10 - 4 = 6 open, which weigh 6 * 2.5 = 15.
        position(1, 500, 1, QStringLiteral("A-1"), 10, 4);
    }
    void TearDown() override
    {
        m_ls.reset();
        m_lager.reset();
        StammdatenTest::TearDown();
    }

    // The address stays the same whichever customer is given. An empty liefName stores null for
    // delivery name and town, another one stores that name with the town Anderswo.
    void auftrag(int nr, const QString& kunde, const QString& bestellNr, const QString& liefName = QString())
    {
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, BESTELLNR, PROJEKTNR, NAME, STRASSE, PLZ_ORT, "
                            "LAND, PLZ, ORT, VERSANDARTNR, LIEFERBEDNR, RECHADRESS, LIEFAD_NAME, LIEFAD_ORT) values "
                            "(%1, '%2', '%3', 'PR-1', 'Muster GmbH', 'Hauptstr. 1', 'D 12345 Stadt', 'D', '12345', "
                            "'Stadt', 2, 0, 1, %4, %5)")
                 .arg(nr)
                 .arg(kunde, bestellNr, liefName.isEmpty() ? QStringLiteral("null") : QStringLiteral("'%1'").arg(liefName),
                      liefName.isEmpty() ? QStringLiteral("null") : QStringLiteral("'Anderswo'")));
    }
    // nummer is the row's own key, while pos is the line within the order and also fills BESTPOS
    // and the text, as in 'Welle 2'. Customer and order number are read from the order, so they
    // are null if it is missing.
    void position(int nummer, int auftragNr, int pos, const QString& artikel, double bestellt, double geliefert,
                  const QString& preisart = QStringLiteral("A"))
    {
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, ARTIKELBEZ, BMENGE, "
                            "LIEFMENGE, PREISART, MEHNR, BESTELLNR, BESTPOS, RECHKZ) values (%1, %2, %3, "
                            "(select KUNDENUM from AUFSTAMM where AUFTRAGNR = %2), '%4', 'Welle %3', %5, %6, '%7', 1, "
                            "(select BESTELLNR from AUFSTAMM where AUFTRAGNR = %2), %3, 'N')")
                 .arg(nummer)
                 .arg(auftragNr)
                 .arg(pos)
                 .arg(artikel)
                 .arg(bestellt)
                 .arg(geliefert)
                 .arg(preisart));
    }
    // takes the open quantity of the order position (ja: the questions answered "Ja")
    T_Uebernahmeergebnis uebernehmen(int ls, int auftragNr, int pos, const QStringList& ja = {})
    {
        // The quantity is asked for anew at each call, so a repeated call offers what is left by
        // then.
        return m_ls->_Auftragsposition_Uebernehmen(ls, auftragNr, pos, -1, Einfuegemodus_Anhaengen,
                                                   m_ls->_Offene_Menge(auftragNr, pos), 0, 0, ja);
    }
    // the number of a free article position added; -1 when not done
    static int neueNummer(const TErgebnis<T_Artikelposition>& r) { return r ? r->Nummer : -1; }
    // the texts a take-over told, in order
    static QStringList hinweise(const T_Uebernahmeergebnis& r)
    {
        QStringList t;
        for (const TErgebnis<>& h : r.Hinweise)
            t << h.Meldung();
        return t;
    }
    // Lines written with a preisart other than 'A' are not seen here.
    double offen(int auftragNr, int pos)
    {
        return scalar(QStringLiteral("select BMENGE - LIEFMENGE from AUFPOS where AUFTRAGNR = %1 and AUFPOS = %2 "
                                     "and PREISART = 'A'")
                          .arg(auftragNr)
                          .arg(pos))
            .toDouble();
    }
    QVariant kopf(int ls, const QString& feld)
    {
        return scalar(QStringLiteral("select %1 from LIEFKOPF where LIEFSCHNR = %2").arg(feld).arg(ls));
    }
    // Of several matching rows the one with the highest LIEFERSCHEINPOS counts; without a
    // condition that is the note's last position.
    QVariant lpos(int ls, const QString& feld, const QString& bedingung = QStringLiteral("1 = 1"))
    {
        return scalar(QStringLiteral("select first 1 %1 from LIEFPOS where LIEFERSCHEINNR = %2 and %3 "
                                     "order by LIEFERSCHEINPOS desc")
                          .arg(feld)
                          .arg(ls)
                          .arg(bedingung));
    }

    std::unique_ptr<T_dataLager> m_lager;
    std::unique_ptr<T_dataLieferscheinKunde> m_ls;
};

} // namespace mv::testing
