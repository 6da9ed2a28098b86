/*
 * Builds the state each order test starts from and offers two ways to fill it. kopf and zeile
 * write rows by plain SQL and bypass the service, so a test can set up exact data; position goes
 * through the service and returns what it reports. feld reads single values back for the checks.
 * The user name and the interface register are global, so TearDown has to undo what SetUp put
 * there, and a derived class that overrides either method must call this one.
 */
#pragma once
// Fixture of the order service tests: a fresh test database with the
// program-wide data module (login TESTER, user "Thea Tester"), one order
// service, a customer with address, terms and a work-preparation user, and
// helpers that write orders and positions directly.
#include <QDate>
#include <memory>

#include "core/globals.h"
#include "orders/daten/dataauftrag.h"
#include "core/data/testing/stammdatentest.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"

void Schnittstellen_Lager_Registrieren(TFormularRegister& r);

namespace mv::testing {

class AuftragTest : public StammdatenTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the statements below already need the database.
        StammdatenTest::SetUp();
        Schnittstellen_Lager_Registrieren(Formularregister());
        Aktueller_Anwendername = QStringLiteral("Thea Tester");
        m_dg->DEFWAEHRUNGNR = 3;
        m_dg->AUFPOS_DIFF_INTTERMIN_KDTERMIN = 0;
        // Number 7 is the user the customer row below names in ZUSTAENDIG_AV; the two have to stay
        // equal.
        exec(QStringLiteral("insert into USERDATEN (NUMMER, NAME) values (7, 'Arne Vorbereiter')"));
        exec(QStringLiteral(
            "insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, BEZEICHNUNG, STRASSE, LAND, PLZ, ORT, ZAHLZIELNR, "
            "LIEFERBEDNR, VERSANDARTNR, VERTRETERNR, ZUSTAENDIG_AV, ZUSTAENDIG_FERTIGUNG, VERSANDTERMIN, "
            "KOMPLETTLIEFERUNG) values ('20001', 'MUSTER', 'Muster GmbH', 'Werk Nord', 'Hauptstraße 1', 'D', "
            "'12345', 'Musterstadt', 2, 4, 1, 5, 7, 9, 'Termin ist Versandtermin', 'J')"));
        // Created last, so that the user name, the defaults and the customer are in place before
        // the service exists.
        m_auftrag = std::make_unique<T_dataAuftrag>();
    }
    // the value of a lookup's answer; an answer that is not done fails the test
    template <class T>
    static T antwort(const TErgebnis<T>& r)
    {
        // A failed expectation does not end the test; the caller goes on with a
        // default-constructed T, for example 0 or an empty text.
        EXPECT_TRUE(r.ok()) << r.Meldung().toStdString();
        return r.wertOder(T());
    }
    void TearDown() override
    {
        // The service goes before the base class tears down the database beneath it.
        m_auftrag.reset();
        Aktueller_Anwendername.clear();
        Schnittstellen().Dienste_Freigeben();
        StammdatenTest::TearDown();
    }

    // an order head of the kind, written directly
    void kopf(int nr, const QString& art, const QString& kunde = QStringLiteral("20001"))
    {
        // LAGERAUF becomes 'J' only for the exact text "Lagerauftrag"; "Lagerauftrag Tank" gets
        // 'N'.
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, KUNDENUM, LAGERAUF) values (%1, '%2', '%3', "
                            "'%4')")
                 .arg(nr)
                 .arg(art, kunde, art == QLatin1String("Lagerauftrag") ? QStringLiteral("J") : QStringLiteral("N")));
    }
    // one line of a position, written directly
    void zeile(int nummer, int auftrag, int pos, const QString& preisart, const QString& artikel = QString(),
               double menge = 1, const QString& index = QString())
    {
        // An empty article or index is written as null, not as ''. The order value follows from
        // the fixed price of 10 per 1 piece: a quantity of 5 gives 50. The arg calls must keep the
        // order of the placeholders.
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR, BMENGE, "
                            "AENDERINDEX, EINZELPREIS, PREISMENGE, BESTELLWERT) values (%1, %2, %3, '%4', %5, %6, "
                            "%7, 10, 1, %8)")
                 .arg(nummer)
                 .arg(auftrag)
                 .arg(pos)
                 .arg(preisart, artikel.isEmpty() ? QStringLiteral("null") : QLatin1Char('\'') + artikel + QLatin1Char('\''))
                 .arg(menge)
                 .arg(index.isEmpty() ? QStringLiteral("null") : QLatin1Char('\'') + index + QLatin1Char('\''))
                 .arg(menge * 10));
    }
    // _AufPos_Anlegen with the usual values: article line, numbers drawn
    int position(const QString& art, int auftrag, int pos, const QString& artikel, double menge,
                 const QString& termin = QString(), double preis = 10, double preismenge = 1, double rabatt = 0,
                 QString* fehler = nullptr, int* posNeu = nullptr, bool vorgegeben = false, int nummer = 0)
    {
        int neu = 0;
        QString text;
        // The arguments are matched by position only, and many are plain numbers, so a shifted one
        // would still compile. The customer is 20001, whatever the order head says.
        const int r = m_auftrag->_AufPos_Anlegen(
            vorgegeben, art, nummer, auftrag, pos, QStringLiteral("B-1"), 10, QStringLiteral("P-1"),
            QStringLiteral("20001"), QString(), artikel, QStringLiteral("Beschreibung"), QString(), menge, 1, termin,
            preis, preismenge, 0, QString(), QStringLiteral("A"), rabatt, QStringLiteral("J"), 19, 1,
            QStringLiteral("8400"), QString(), QString(), 0, 0, 0, 0, 0, 0, false, neu, text);
        // Both outputs are optional. The return value is the service's own result; the position
        // number it settled on comes back through posNeu, which matters when pos is -1.
        if (fehler)
            *fehler = text;
        if (posNeu)
            *posNeu = neu;
        return r;
    }
    QVariant feld(const QString& tabelle, const QString& spalte, const QString& bedingung)
    {
        // The condition should pick out one row, such as NUMMER = 1, because a single value is
        // returned.
        return scalar(QStringLiteral("select %1 from %2 where %3").arg(spalte, tabelle, bedingung));
    }

    std::unique_ptr<T_dataAuftrag> m_auftrag;
};

} // namespace mv::testing
