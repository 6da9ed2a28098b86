#pragma once
// Fixture of the quotation tests: a fresh test database with the
// program-wide data module (login TESTER, user "Thea Tester"), a customer
// with address and terms, one quotation service, the tasks (their data
// module and interface) on demand, and helpers that write quotations
// directly.
#include <QDate>
#include <QObject>
#include <QVariantMap>
#include <memory>

#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/aufgaben.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/data/testing/stammdatentest.h"
#include "quotations/angebot/dataangebot.h"

// the tasks' data module and their interface IAufgaben (communication),
// linked in
void Formulare_AufgabenDaten_Registrieren(TFormularRegister& r);
void Schnittstellen_Aufgaben_Registrieren(TFormularRegister& r);

namespace mv::testing {

class AngebotTest : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        Aktueller_Anwendername = QStringLiteral("Thea Tester");
        m_dg->DEFWAEHRUNGNR = 3;
        exec(QStringLiteral(
            "insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, BEZEICHNUNG, STRASSE, LAND, PLZ, ORT, ZAHLZIELNR, "
            "LIEFERBEDNR, VERSANDARTNR, VERTRETERNR, ART) values ('20001', 'MUSTER', 'Muster GmbH', 'Werk Nord', "
            "'Hauptstraße 1', 'D', '12345', 'Musterstadt', 2, 4, 1, 5, 'Kunde')"));
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, ART) values ('20002', 'VIELLEICHT', "
                            "'Vielleicht AG', 'Interessent')"));
        m_angebot = std::make_unique<T_dataAngebot>();
    }
    void TearDown() override
    {
        m_angebot.reset();
        Schnittstellen().entfernen(QLatin1String(IAufgaben::Name));
        Formularregister().modulEntfernen(QStringLiteral("T_dataAufg"));
        Aktueller_Anwendername.clear();
        StammdatenTest::TearDown();
    }

    void artikel(const QString& nr, const QString& bez = QString())
    {
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, ARTIKELBEZ) values ('%1', "
                            "(select coalesce(max(NUMMER), 0) + 1 from ARTIKEL), '%2')")
                 .arg(nr, bez.isEmpty() ? QStringLiteral("Artikel ") + nr : bez));
    }
    // a quotation head written directly
    void kopf(int nr, const QString& kunde = QStringLiteral("20001"))
    {
        exec(QStringLiteral("insert into ANGEBOTSTAMM (ANGEBOTNR, KUNDENNR, ZAHLZIELNR, LIEFERBEDNR, VERSANDARTNR) "
                            "values (%1, '%2', 2, 4, 1)")
                 .arg(nr)
                 .arg(kunde));
    }
    // one row written directly; its record number
    int zeile(int angebot, int pos, const QString& preisart, const QString& artikelNr, double menge = 1,
              double preis = 10, const QString& wertart = QStringLiteral("Preis"))
    {
        exec(QStringLiteral("insert into ANGEBOTPOS (ANGEBOTNR, POS, PREISART, ARTIKELNR, ARTIKELBEZ, BMENGE, "
                            "EINZELPREIS, PREISMENGE, RABATT, SUMME, WERTART, SKONTOFAEHIG) values (%1, %2, '%3', "
                            "%4, 'Zeile %2', %5, %6, 1, 0, %7, '%8', 'J')")
                 .arg(angebot)
                 .arg(pos)
                 .arg(preisart,
                      artikelNr.isEmpty() ? QStringLiteral("null") : QLatin1Char('\'') + artikelNr + QLatin1Char('\''))
                 .arg(menge)
                 .arg(preis)
                 .arg(menge * preis)
                 .arg(wertart));
        return scalar(QStringLiteral("select max(NUMMER) from ANGEBOTPOS")).toInt();
    }
    QString text(const QString& sql) { return scalar(sql).toString(); }

    std::unique_ptr<T_dataAngebot> m_angebot;
};

} // namespace mv::testing
