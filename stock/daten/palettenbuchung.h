#pragma once
// One row of the pallet account (PALETTENKONTO): a count of pallets of one
// kind booked for a forwarding agent, a customer or a supplier, numbered by
// PALETTENKONTO_NEXTNUMMER. The caller checks the values and owns the
// transaction (the booking commits with it).
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "core/data/datenzugriff.h"
#include "platform/db/statement.h"

namespace palettenbuchung {

struct TPalettenkontoZeile {
    QDate Datum;               // stored as that day at 00:00
    int LieferscheinNr = 0;    // 0: no delivery note
    QVariant LieferscheinArt;  // "K" customer, "L" supplier; null: none
    int Anzahl = 0;            // positive: in, negative: out
    QVariant Palettenart;      // null: none
    int Kunde = 0;
    int Spedition = 0;
    QVariant Lieferant;        // the supplier's number as text; null: none
    QString Bemerkung;         // its first 40 characters are stored
};

// books the row in the caller's transaction; its new NUMMER
inline int _Palettenkonto_Buchen(mv::db::Transaction* t, const TPalettenkontoZeile& z)
{
    auto p = datenzugriff::prozedur(t, QStringLiteral("PALETTENKONTO_NEXTNUMMER"));
    p->execProc();
    const int nummer = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
    datenzugriff::ausfuehren(t,
                           QStringLiteral("insert into PALETTENKONTO (NUMMER, DATUM, LIEFERSCHEINNR, LIEFERSCHEINART, "
                                          "ANZAHL, PALETTEN_ART, KUNDE, SPEDITION, LIEFERANT, BEMERKUNG) values (:NUMMER, "
                                          ":DATUM, :LS, :ART, :ANZAHL, :PALART, :KUNDE, :SPED, :LIEF, :BEM)"),
                           {{QStringLiteral("NUMMER"), nummer},
                            {QStringLiteral("DATUM"), QDateTime(z.Datum, QTime(0, 0))},
                            {QStringLiteral("LS"), z.LieferscheinNr},
                            {QStringLiteral("ART"), z.LieferscheinArt},
                            {QStringLiteral("ANZAHL"), z.Anzahl},
                            {QStringLiteral("PALART"), z.Palettenart},
                            {QStringLiteral("KUNDE"), z.Kunde},
                            {QStringLiteral("SPED"), z.Spedition},
                            {QStringLiteral("LIEF"), z.Lieferant},
                            {QStringLiteral("BEM"), z.Bemerkung.left(40)}});
    return nummer;
}

} // namespace palettenbuchung
