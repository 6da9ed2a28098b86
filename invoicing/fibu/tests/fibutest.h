/*
 * Puts the rows and folders in place that an accounting export works on, and reads back what it
 * left in files and invoice headers. SetUp inserts the master rows first, because the invoices a
 * test adds afterwards refer to them by customer, supplier and currency number. The SQL texts, the
 * folder set and one form of auftrag are static and work without a fixture object; the helpers
 * that run SQL need one that has been set up. A DATEV run is described by auftrag, from folders,
 * format and invoice numbers, and jetzt can serve as its clock.
 */
#pragma once
// Fixture of the accounting export tests: a customer with debtor number
// (10001 "Muster & Co") and one without (10002), a supplier with creditor
// number, the currency EUR, the DATEV settings (adviser 12345, client 678,
// default accounts 8400 and 3400, last runs 7 and 3), export folders below
// the test's own folder, a fixed clock and helpers that make invoices.
#include <QDir>
#include <QFile>

#include "invoicing/fibu/datevlauf.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/text/win1252.h"

namespace mv::testing {

// one position of a test invoice: revenue or expense account, VAT rate,
// net and gross amount
struct TestPos {
    // With 0 a position has no account, which the GDI-FiBu export reports as an error.
    int konto;
    double mwst;
    // Net and gross are stored as given, so a test has to pass figures that fit the rate, such as
    // 100 and 119 at 19 %.
    double netto;
    double brutto;
};

class FibuTest : public StammdatenTest {
public:
    void SetUp() override
    {
        // The inherited set-up runs before exec and ownTestDir are used. A derived fixture calls
        // this one first in the same way, since it may change rows inserted here.
        StammdatenTest::SetUp();
        for (const QString& sql : grunddaten())
            exec(sql);
        m_ordner = ordnerIn(ownTestDir());
    }

    // the customers, the supplier, the currency and the DATEV settings
    static QStringList grunddaten()
    {
        // SYSTEM is updated and not inserted into, so the DATEV settings take effect only if its
        // row already exists.
        return {QStringLiteral("insert into WAEHRUNG (NUMMER, KZ, BEZEICHNUNG) values (1, 'EUR', 'Euro')"),
                QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, DEBITORNR) values ('10001', 'Muster & Co', '10001')"),
                QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10002', 'Ohne Debitor')"),
                QStringLiteral("insert into LIEFERST (NUMMER, LIEFNR, SUCHNAME, NAME, KREDITORNR) "
                               "values (1, 70001, 'STAHL', 'Stahlhandel Nord GmbH', '70001')"),
                QStringLiteral("update SYSTEM set DATEVBERATERNR = '12345', DATEVMANDANTENNR = '678', "
                               "DATEVDEFAULTERLOESKTO = '8400', DATEVDEFAULTKOSTKTO = '3400', DATEVABRECHNR = 7, "
                               "DATEVABRECHNR_EK = 3")};
    }

    static QDateTime jetzt() { return QDateTime(QDate(2024, 2, 5), QTime(9, 8, 7, 6)); }

    // an outgoing invoice of customer 10001, printed 24.12.2023, due 15.01.2024
    static QStringList rechnungSql(int nr, const QList<TestPos>& pos, const QString& kunde = QStringLiteral("10001"),
                                   const QString& art = QStringLiteral("R"))
    {
        double gesamt = 0;
        for (const TestPos& p : pos)
            gesamt += p.brutto;
        // The two-argument arg fills the two lowest places still open, so art goes to %2 and kunde
        // to %3. A sum of 0, as with an empty position list, is stored as a total of 1.
        QStringList sql{QStringLiteral("insert into RECHKOPF (RECHNR, RECHGUTKZ, KUNDENNR, NAME, GESAMT, DRUCKDATUM, "
                                       "ZIELDATUM, WAEHRUNGNR, UST_ID) values (%1, '%2', '%3', 'Muster & Co KG', %4, "
                                       "'2023-12-24', '2024-01-15', 1, 'DE1')")
                            .arg(nr)
                            .arg(art, kunde)
                            .arg(gesamt == 0 ? 1.0 : gesamt)};
        for (const TestPos& p : pos)
            sql << QStringLiteral("insert into RECHPOS (RECHNR, RECHPOS, PREISART, ERLOESKONTO, MWSTPROZ, GPREIS, "
                                  "GPREISBRUTTO) values (%1, 1, 'A', %2, %3, %4, %5)")
                       .arg(nr)
                       .arg(p.konto)
                       .arg(p.mwst)
                       .arg(p.netto)
                       .arg(p.brutto);
        return sql;
    }
    void rechnung(int nr, const QList<TestPos>& pos, const QString& kunde = QStringLiteral("10001"),
                  const QString& art = QStringLiteral("R"))
    {
        for (const QString& sql : rechnungSql(nr, pos, kunde, art))
            exec(sql);
    }

    // a supplier invoice of supplier 70001 dated 10.01.2024
    void eingangsrechnung(int nummer, const QString& nr, const QList<TestPos>& pos)
    {
        double gesamt = 0, netto = 0;
        for (const TestPos& p : pos) {
            gesamt += p.brutto;
            netto += p.netto;
        }
        // The tax is the difference of the sums, 119 - 100 = 19. Unlike an outgoing invoice, one
        // without positions keeps a total of 0.
        exec(QStringLiteral("insert into BESTRECHKOPF (NUMMER, RECHNR, LIEFNR, DATUM, WAEHRUNGNR, GPREIS, STEUER, "
                            "GPREISBRUTTO, UST_ID) values (%1, '%2', 70001, '2024-01-10', 1, %3, %4, %5, 'DE2')")
                 .arg(nummer)
                 .arg(nr)
                 .arg(netto)
                 .arg(gesamt - netto)
                 .arg(gesamt));
        // Position numbers are built from the invoice's NUMMER: invoice 1 gets 101, 102 and so on,
        // which stays unique up to 100 positions per invoice. RECHNR ties a position to its
        // header.
        int i = 0;
        for (const TestPos& p : pos)
            exec(QStringLiteral("insert into BESTRECHPOS (NUMMER, RECHNR, KONTO, STEUERPROZ, GPREIS, GPREISBRUTTO) "
                                "values (%1, '%2', %3, %4, %5, %6)")
                     .arg(nummer * 100 + ++i)
                     .arg(nr)
                     .arg(p.konto)
                     .arg(p.mwst)
                     .arg(p.netto)
                     .arg(p.brutto));
    }

    static fibu::DatevAuftrag auftrag(const fibu::FibuOrdner& ordner, fibu::DatevFormat format,
                                      const QStringList& rechnungen, fibu::Belegseite seite = fibu::Belegseite::Ausgang)
    {
        // The period holds the supplier invoices' date, 10.01.2024, but not the print date of the
        // outgoing ones, 24.12.2023.
        fibu::DatevAuftrag a;
        a.Seite = seite;
        a.Format = format;
        a.Rechnungen = rechnungen;
        a.Von = QDate(2024, 1, 1);
        a.Bis = QDate(2024, 1, 31);
        a.Ordner = ordner;
        a.Anmeldename = QStringLiteral("TESTER");
        return a;
    }
    fibu::DatevAuftrag auftrag(fibu::DatevFormat format, const QStringList& rechnungen,
                               fibu::Belegseite seite = fibu::Belegseite::Ausgang)
    {
        return auftrag(m_ordner, format, rechnungen, seite);
    }
    // the export folders below `wurzel`
    static fibu::FibuOrdner ordnerIn(const QString& wurzel)
    {
        fibu::FibuOrdner o;
        o.FibuPfad = wurzel + QStringLiteral("/FiBu/");
        o.DatevPfad = wurzel + QStringLiteral("/Datev/");
        o.DatevPfAusRech = o.DatevPfad + QStringLiteral("EXTF_Export/Ausgangsrechnungen/");
        o.DatevPfEinRech = o.DatevPfad + QStringLiteral("EXTF_Export/Eingangsrechnungen/");
        // Just the two upper folders are made; the EXTF_Export folders below Datev are named but
        // do not exist yet.
        QDir().mkpath(o.FibuPfad);
        QDir().mkpath(o.DatevPfad);
        return o;
    }

    static QByteArray lesen(const QString& pfad)
    {
        // A missing file reads the same as an empty one; a test that must tell them apart has to
        // ask QFile::exists.
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void leereDatei(const QString& pfad)
    {
        // WriteOnly also empties a file that already has content. The folder has to exist.
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
    }
protected:
    QString kopf(int nr, const QString& feld)
    {
        // The value comes back as text, so numbers are compared as strings, and a NULL column as
        // an empty one.
        return scalar(QStringLiteral("select %1 from RECHKOPF where RECHNR = %2").arg(feld).arg(nr)).toString();
    }

    fibu::FibuOrdner m_ordner;
};

// fields 17 to 116 of every EXTF booking line, written out
inline QString extfZeilenRest()
{
    const QString q = QStringLiteral("\"\";");
    // The pieces hold 2 + 20 + 9 + 40 + 28 = 99 separators, which makes 100 fields. Empty text
    // fields keep their quotes, other empty fields have nothing between the separators.
    return QStringLiteral(";;") + q.repeated(20) + QStringLiteral(";\"\";;\"\";;\"\";;;;") + q.repeated(40)
           + QStringLiteral(";;;\"\";;;;\"\";\"\";;\"\";;;;\"\";\"\";;\"\";;\"\";;\"\";\"\";;\"\";;;;");
}

} // namespace mv::testing
