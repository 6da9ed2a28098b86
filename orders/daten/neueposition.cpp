// Appending a position through the order services.
#include "orders/daten/neueposition.h"

#include <QStringList>

#include "orders/daten/dataauftrag.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "core/data/transaktionswaechter.h"

using namespace datenzugriff;

namespace auftragaktionen {

// Folds the listed article types into the one price type "A" and returns any other type trimmed: "
// K " gives "A", "T" stays "T". The comparison is case-sensitive, so "k" stays "k".
QString _Preisart_Von_Artikeltyp(const QString& Typ)
{
    static const QStringList artikel{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("E"),
                                     QStringLiteral("K"), QStringLiteral("R"), QStringLiteral("D")};
    const QString t = Typ.trimmed();
    return artikel.contains(t) ? QStringLiteral("A") : t;
}

// Reads kind, customer and order number from the head, so the position agrees with its order, then
// passes everything to _AufPos_Anlegen. A missing order or a database error gives -1 with the
// reason in Fehlertext.
int _Position_Anlegen(const TNeueAufPos& Pos, T_dataAuftrag& Auftraege, QString& Fehlertext)
{
    QString art, kunde, bestellNr;
    try {
        // A short transaction just for reading the head; it is committed and gone before
        // _AufPos_Anlegen starts. It is declared before the guard, so that even on the early
        // return it is destroyed last.
        std::unique_ptr<mv::db::Transaction> t(neueTransaktion(nullptr, QStringLiteral("ta_NeuePos")));
        TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Neu);
        auto q = abfrage(t.get(),
                         QStringLiteral("select AUFTRAGTYP, KUNDENUM, BESTELLNR from AUFSTAMM where AUFTRAGNR = :nr"),
                         {{QStringLiteral("nr"), Pos.AuftragNr}});
        q->open();
        if (q->isEmpty()) {
            Fehlertext = QStringLiteral("Der Auftrag %1 ist nicht vorhanden.").arg(Pos.AuftragNr);
            return -1;
        }
        art = q->fieldByName(QStringLiteral("AUFTRAGTYP")).asString();
        kunde = q->fieldByName(QStringLiteral("KUNDENUM")).asString();
        bestellNr = q->fieldByName(QStringLiteral("BESTELLNR")).asString();
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        Fehlertext = fehlerText(e);
        return -1;
    }
    // Required by the call but not passed on; callers get only the returned number, which is
    // negative on failure.
    int aufPosNeu = 0;
    return Auftraege._AufPos_Anlegen(false, art, 0, Pos.AuftragNr, Pos.AufPos, bestellNr, Pos.BestPos, Pos.ProjektNr,
                                     kunde, QString(), Pos.ArtikelNr, Pos.ArtikelBez, QString(), Pos.BMenge, Pos.MehNr,
                                     Pos.Termin, Pos.Einzelpreis, Pos.Preismenge, Pos.PreissatzNr, Pos.Wertart,
                                     Pos.Preisart, Pos.Rabatt, Pos.Skontofaehig, 0, 0, QString(), QString(),
                                     Pos.Bemerkung, Pos.RaAuftragNr, Pos.RaAufPos, 0, 0, Pos.ReklaAuftragNr,
                                     Pos.ReklaAufPos, false, aufPosNeu, Fehlertext);
}

} // namespace auftragaktionen
