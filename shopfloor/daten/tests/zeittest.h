#pragma once
// Fixture of the time recording tests: a fresh test database with the data
// module, the stock service (also behind its interface) and the time
// booking service, a clock the test sets, and the master data the bookings
// need.
#include <QDateTime>
#include <memory>

#include "core/data/testing/stammdatentest.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "shopfloor/daten/datazeit.h"
#include "stock/daten/datalager.h"

// stock's side of the interface the bookings reach it through
void Schnittstellen_Lager_Registrieren(TFormularRegister& r);

namespace mv::testing {

class ZeitTest : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_dg->LAGERBESTANDMINUSERLAUBT = true;
        m_dg->LAGERBESTANDMINUSMELDUNG = false;
        m_lager = std::make_unique<T_dataLager>();
        Schnittstellen_Lager_Registrieren(Formularregister());
        m_zeit = std::make_unique<T_data_Zeit>();
        m_jetzt = QDateTime(QDate(2027, 3, 10), QTime(6, 15));
        m_zeit->Jetzt = [this] { return m_jetzt; };
    }
    void TearDown() override
    {
        m_zeit.reset();
        m_lager.reset();
        // the services an interface made for a test go with its database
        Schnittstellen().Dienste_Freigeben();
        StammdatenTest::TearDown();
    }

    // a work centre with hourly rate and overhead in percent
    void kostenstelle(int nr, double satz, double gemein, const char* bez = "Platz")
    {
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KGEMKOST) values (%1, '%2', %3, %4)")
                 .arg(nr)
                 .arg(QString::fromUtf8(bez))
                 .arg(satz)
                 .arg(gemein));
    }
    void person(int nr, const char* name)
    {
        exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME) values (%1, %1, '%2', 'Vor')")
                 .arg(nr)
                 .arg(QString::fromUtf8(name)));
    }
    void belegart(int nr, const char* name, const char* art, const char* standzeit = "N", const char* wechsel = "N")
    {
        exec(QStringLiteral("insert into BELEGUNGSART (NUMMER, BEZEICHNUNG, LAUFZEITART, DEFAULT_STANDZEIT, AUTO_WECHSEL) "
                            "values (%1, '%2', '%3', '%4', '%5')")
                 .arg(nr)
                 .arg(QString::fromUtf8(name))
                 .arg(QString::fromUtf8(art))
                 .arg(QLatin1String(standzeit))
                 .arg(QLatin1String(wechsel)));
    }
    void artikel(const char* nr, const char* lagerteil = "J")
    {
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL) values ('%1', '%1', '%2')")
                 .arg(QLatin1String(nr))
                 .arg(QLatin1String(lagerteil)));
    }
    // a node of a parts tree of order 900/1
    void knoten(int nr, int ober, const char* teil, const char* art, double menge, double bedarf)
    {
        exec(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, MENGE, "
                            "BEDARF, FERTIGUNGSMENGE, STPOS) values (%1, 900, 1, %2, '%3', '%4', %5, %6, 0, %1)")
                 .arg(nr)
                 .arg(ober)
                 .arg(QLatin1String(teil))
                 .arg(QString::fromUtf8(art))
                 .arg(menge)
                 .arg(bedarf));
    }
    void arbeitsgang(int nr, int teileId, int agpos, int kostst)
    {
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, RZEIT, FZEIT) values (%1, %2, %3, %4, "
                            "10, 60)")
                 .arg(nr)
                 .arg(teileId)
                 .arg(agpos)
                 .arg(kostst));
    }
    QString text(const QString& sql) { return scalar(sql).toString(); }
    double zahl(const QString& sql) { return scalar(sql).toDouble(); }

    std::unique_ptr<T_dataLager> m_lager;
    std::unique_ptr<T_data_Zeit> m_zeit;
    QDateTime m_jetzt;
};

} // namespace mv::testing
