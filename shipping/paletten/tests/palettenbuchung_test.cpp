// The one booking routine of the pallet account: what each kind of row
// stores, the nulls it keeps, and the numbers it draws.
#include <gtest/gtest.h>

#include <QStringList>

#include "core/data/transaktionswaechter.h"
#include "core/data/testing/stammdatentest.h"
#include "stock/daten/palettenbuchung.h"

namespace {

using palettenbuchung::TPalettenkontoZeile;
using PalettenbuchungDB = mv::testing::StammdatenTest;

// Each case is booked through _Palettenkonto_Buchen and read back as one string joined with
// slashes, so a single comparison covers all text and number columns and the case's name marks the
// one that fails.
TEST_F(PalettenbuchungDB, EachKindOfRowIsStoredAsGivenWithItsNulls)
{
    exec(QStringLiteral("insert into PALETTENART (NUMMER, BEZEICHNUNG) values (1, 'Europalette')"));
    struct Fall {
        const char* name;
        TPalettenkontoZeile zeile;
        const char* erwartet;  // LS/ART/ANZAHL/PALART/KUNDE/SPED/LIEF/BEM, "?" for null
    };
    // An empty QVariant stands for a column to be left null, which is not the same as the supplier
    // "0" that the note cases store.
    auto zeile = [](int ls, QVariant art, int anzahl, QVariant palart, int kunde, int sped, QVariant lief,
                    QString bem) {
        TPalettenkontoZeile z;
        z.Datum = QDate(2026, 11, 5);
        z.LieferscheinNr = ls;
        z.LieferscheinArt = art;
        z.Anzahl = anzahl;
        z.Palettenart = palart;
        z.Kunde = kunde;
        z.Spedition = sped;
        z.Lieferant = lief;
        z.Bemerkung = bem;
        return z;
    };
    // Five characters more than the 40 the third case expects back, so the remark must be cut when
    // it is stored.
    const QString lang = QString(45, QLatin1Char('x'));
    const Fall faelle[] = {
        {"customer note", zeile(4711, QStringLiteral("K"), 3, 1, 10001, 0, QStringLiteral("0"), QStringLiteral("Tor 2")),
         "4711/K/3/1/10001/0/0/Tor 2"},
        {"supplier note via agent", zeile(88, QStringLiteral("L"), -2, 1, 0, 5, QStringLiteral("0"), QString()),
         "88/L/-2/1/0/5/0/"},
        {"free booking of an agent", zeile(0, QVariant(), 7, 1, 0, 5, QVariant(), lang),
         "0/?/7/1/0/5/?/" "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
        {"customer note without type", zeile(4712, QStringLiteral("K"), 1, QVariant(), 10001, 0, QStringLiteral("0"),
                                             QString()),
         "4712/K/1/?/10001/0/0/"},
    };
    // Starting at 0 makes the first number prove itself positive; each later one must then be
    // higher than the one before, though gaps are allowed.
    int vorige = 0;
    for (const Fall& f : faelle) {
        int nr = 0;
        {
            // The inner block commits and then ends the guard, so the checks below read a finished
            // booking.
            TransaktionsWaechter ta(m_tr.get(), TransaktionsBeginn::Neu);
            nr = palettenbuchung::_Palettenkonto_Buchen(m_tr.get(), f.zeile);
            ta.festschreiben();
        }
        EXPECT_GT(nr, vorige) << f.name;
        vorige = nr;
        QStringList spalten;
        // In SQL one null turns a whole || chain into null, so each column gets a visible "?"
        // instead; the cast lets numbers take that text too.
        for (const char* s : {"LIEFERSCHEINNR", "LIEFERSCHEINART", "ANZAHL", "PALETTEN_ART", "KUNDE", "SPEDITION",
                              "LIEFERANT"})
            spalten << QStringLiteral("coalesce(cast(%1 as varchar(60)), '?')").arg(QString::fromLatin1(s));
        // The remark has no "?" here: null and an empty remark both read as nothing.
        spalten << QStringLiteral("coalesce(BEMERKUNG, '')");
        EXPECT_EQ(scalar(QStringLiteral("select %1 from PALETTENKONTO where NUMMER = %2")
                             .arg(spalten.join(QStringLiteral(" || '/' || ")))
                             .arg(nr))
                      .toString(),
                  QString::fromUtf8(f.erwartet))
            << f.name;
        // A booking given only a date is stored at midnight of that day.
        EXPECT_EQ(scalar(QStringLiteral("select DATUM from PALETTENKONTO where NUMMER = %1").arg(nr)).toDateTime(),
                  QDateTime(QDate(2026, 11, 5), QTime(0, 0)))
            << f.name;
    }
}

} // namespace
