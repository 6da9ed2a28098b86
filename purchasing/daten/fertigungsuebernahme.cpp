/*
 * Turns requisitions into positions of a production order, or deletes them. Both operations first
 * read the requisition rows through TBedarfsuebernahme and then write in a local transaction on
 * the database of ta_Exec. The take-over checks all rows, groups them by part in memory and only
 * then writes head, positions and links; the deletion decides row by row. The write blocks run
 * under mitWiederholung and reset what they collect at their start, so a repeated run begins
 * clean. The link the take-over writes into a requisition is what later keeps the deletion from
 * removing it.
 */
#include "purchasing/daten/fertigungsuebernahme.h"

#include <QDate>
#include <QMap>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "purchasing/daten/bedarfsuebernahme.h"
#include "purchasing/daten/bestellintern.h"
#include "purchasing/daten/databestell.h"

using namespace datenzugriff;
using namespace einkauf;

namespace {

// One future production position: the requisitions that share a part number. The pointers lead
// into the list of rows read at the start of _Uebernahme, so that list must outlive the groups and
// stay unchanged.
struct FertigungsTeil {
    QString nummer;  // as the first requisition names it
    double menge = 0;
    int mehnr = -1;
    QDateTime termin;
    QList<const TAnforderungZeile*> anforderungen;
};

} // namespace

// One unsuitable requisition refuses the whole selection, because the checks run over every row
// before anything is written.
TErgebnis<int> TFertigungsuebernahme::_Uebernahme(const QList<int>& Nummern, int FertAufNr, bool ErledigteZulassen)
{
    // Builds the refusal without a value type; it becomes a TErgebnis<int> where it is returned.
    const auto abbruch = [](const QString& text) { return TErgebnis<>::Abgelehnt(text); };
    TBedarfsuebernahme lesen(m_bestell);
    const QList<TAnforderungZeile> zeilen = lesen._Anforderungen_Lesen(Nummern);
    // Also reached when numbers were given but no row was read for them.
    if (zeilen.isEmpty())
        return abbruch(QStringLiteral("Bitte erst eine oder mehrere Anforderungen auswählen."));
    for (const TAnforderungZeile& z : zeilen) {
        if (z.TeileArt == QLatin1String("K"))
            return abbruch(QStringLiteral("Teileart ist für Fertigungsauftrag nicht zulässig.\r\n\r\nDer Vorgang wird "
                                          "abgebrochen."));
        // Tested before the done flag and whatever ErledigteZulassen says: a done requisition with
        // a purchase order gets this message.
        if (z.BestellNr > 0)
            return abbruch(QStringLiteral("Aus Anforderung ") + QString::number(z.Nummer)
                           + QStringLiteral(" wurde bereits eine Bestellung erzeugt.\r\n\r\nDer Vorgang wird abgebrochen."));
        if (z.Erledigt == QLatin1String("J") && !ErledigteZulassen)
            return abbruch(QStringLiteral("Achtung! Sie haben erledigte Anforderungen ausgewählt."));
    }

    // the parts, by upper-cased number in the order of the numbers
    QMap<QString, FertigungsTeil> teile;
    for (const TAnforderungZeile& z : zeilen) {
        // The first access creates an empty group, which the next line recognises by its empty
        // list. Example: "ab-1" with 5 for 10 March and "AB-1 " with 3 for 1 March share the key
        // "AB-1" and give quantity 8, date 1 March and the name "ab-1".
        FertigungsTeil& t = teile[z.TeileNr.trimmed().toUpper()];
        if (t.anforderungen.isEmpty()) {
            t.nummer = z.TeileNr.trimmed();
            t.mehnr = z.MehNr;
        }
        t.menge += z.Menge;
        // Requisitions without a date do not take part in the comparison; the group's date stays
        // invalid only if none of them has one.
        if (z.Termin.isValid() && (!t.termin.isValid() || z.Termin < t.termin))
            t.termin = z.Termin;
        t.anforderungen << &z;
    }

    // A transaction of its own, so that its commit or rollback leaves the work of ta_Exec alone;
    // only the database is taken from there.
    mv::db::Transaction ta;
    ta.setParams(rcParameter());
    ta.setDefaultDatabase(gebunden(m_bestell->ta_Exec)->defaultDatabase());
    int auftrag = FertAufNr;
    QString fehlt;
    try {
        mitWiederholung(&ta, [&] {
            fehlt.clear();
            // Needed for a repeated run: with the number drawn by a rolled-back run still in
            // place, the block would look for an existing order instead of creating one.
            auftrag = FertAufNr;
            if (auftrag <= 0) {
                auto p = prozedur(&ta, QStringLiteral("LAUFSTM_NEXTAUFTRAGNR"));
                // No statement of this run has used the transaction yet, so it is started before
                // the procedure call.
                ta.ensureActive();
                p->execProc();
                auftrag = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
                // The head is dated today at midnight; the login name is cut to 30 characters.
                ausfuehren(&ta, QStringLiteral("insert into LAufStm (AUFTRAGNR, DATUM, BENUTZER) values (:AUFTRAGNR, "
                                               ":DATUM, :BENUTZER)"),
                           {{QStringLiteral("AUFTRAGNR"), auftrag},
                            {QStringLiteral("DATUM"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                            {QStringLiteral("BENUTZER"), anmeldename().left(30)}});
            } else if (ausfuehren(&ta, QStringLiteral("update LAUFSTM set AUFTRAGNR = AUFTRAGNR where AUFTRAGNR = :A"),
                                  {{QStringLiteral("A"), auftrag}})
                       == 0) {
                // The update sets the number to itself, so it changes no value, but its row count
                // of 0 shows that there is no such order. The reason is kept in fehlt, as the
                // exception only serves to leave the block.
                fehlt = QStringLiteral("Der Fertigungsauftrag ") + QString::number(auftrag)
                        + QStringLiteral(" existiert nicht.");
                throw std::runtime_error("abgebrochen");
            }
            // the head stays locked until the end: the highest position is ours
            ausfuehren(&ta, QStringLiteral("update LAUFSTM set AUFTRAGNR = AUFTRAGNR where AUFTRAGNR = :A"),
                       {{QStringLiteral("A"), auftrag}});
            // The map runs in ascending key order, so new positions are numbered by part number,
            // not in the order of selection.
            for (auto it = teile.cbegin(); it != teile.cend(); ++it) {
                const FertigungsTeil& t = it.value();
                auto a = abfrage(&ta, QStringLiteral("select first 1 a.ARTIKELNR, a.ARTIKELBEZ from ARTIKEL a where "
                                                     "upper(a.ARTIKELNR) = :NR"),
                                 {{QStringLiteral("NR"), it.key()}});
                a->open();
                if (a->eof()) {
                    // A single unknown part ends the whole take-over, including positions already
                    // inserted in this run and a new head.
                    fehlt = QStringLiteral("Teilenummer ") + t.nummer
                            + QStringLiteral(" konnte im Artikelstamm nicht gefunden werden.\r\nDer aktuelle Vorgang wird "
                                             "abgebrochen.");
                    throw std::runtime_error("abgebrochen");
                }
                // The position gets the spelling of the article master; the requisition's own
                // spelling is used only in the message above.
                const QString artikelNr = a->field(0).asString();
                const QString text = a->field(1).asString();
                a->close();
                // An order without positions starts at 1. With a highest position of 7 the first
                // part gets 8 and the next one 9, since the transaction sees its own insert; gaps
                // are not filled.
                const int pos = wert(&ta, QStringLiteral("select coalesce(max(POS), 0) + 1 from LAufpos where "
                                                         "AUFTRAGNR = :iAuftragNr"),
                                     {{QStringLiteral("iAuftragNr"), auftrag}})
                                    .toInt();
                auto np = prozedur(&ta, QStringLiteral("LAUFPOS_NEXTNUMMER"));
                np->execProc();
                const int nummer = np->paramByName(QStringLiteral("NEXT_ID")).asInteger();
                // Several requisitions may come from different parent orders, so the three
                // OBERAUFTRAG columns then stay null. The first element exists in every group,
                // because a group is created only together with a requisition.
                const bool einzeln = t.anforderungen.size() == 1;
                const TAnforderungZeile* erste = t.anforderungen.first();
                ausfuehren(&ta,
                           QStringLiteral("insert into LAufPos (NUMMER, AUFTRAGNR, POS, MENGE, MEHNR, TEILENR, BEZEICHNUNG, "
                                          "TERMIN, ERLKZ, OBERAUFTRAGNR, OBERAUFTRAGPOS, OBERAUFTRAGART, FERTIGMENGE, "
                                          "AENDERUNGSINDEX) values (:NUMMER, :AUFTRAGNR, :POS, :MENGE, :MEHNR, :TEILENR, "
                                          ":BEZEICHNUNG, :TERMIN, 'N', :OBERAUFTRAGNR, :OBERAUFTRAGPOS, :OBERAUFTRAGART, "
                                          "0, null)"),
                           {{QStringLiteral("NUMMER"), nummer},
                            {QStringLiteral("AUFTRAGNR"), auftrag},
                            {QStringLiteral("POS"), pos},
                            {QStringLiteral("MENGE"), t.menge},
                            {QStringLiteral("MEHNR"), nummerOderLeer(t.mehnr)},
                            {QStringLiteral("TEILENR"), artikelNr},
                            {QStringLiteral("BEZEICHNUNG"), text},
                            {QStringLiteral("TERMIN"), datumOderLeer(t.termin)},
                            {QStringLiteral("OBERAUFTRAGNR"), einzeln ? nummerOderLeer(erste->OberAufNr) : QVariant()},
                            {QStringLiteral("OBERAUFTRAGPOS"), einzeln ? nummerOderLeer(erste->OberAufPos) : QVariant()},
                            {QStringLiteral("OBERAUFTRAGART"), einzeln ? textOderLeer(erste->OberAufArt) : QVariant()}});
                for (const TAnforderungZeile* z : t.anforderungen) {
                    // Each requisition of the group gets the same position, so a summed position
                    // can still be traced back to all its sources.
                    ausfuehren(&ta, QStringLiteral("update ANFORDERUNG set ERLEDIGT = 'J', UNTERAUFNR = :A, UNTERAUFPOS = "
                                                   ":P where NUMMER = :N"),
                               {{QStringLiteral("A"), auftrag}, {QStringLiteral("P"), pos}, {QStringLiteral("N"), z->Nummer}});
                    anforderungMelden(&ta, z->Nummer);
                }
            }
        });
    } catch (const std::exception& e) {
        // A filled fehlt marks a refusal with its own text; an empty one means that something else
        // failed, and the exception's text is added.
        if (!fehlt.isEmpty())
            return abbruch(fehlt);
        return TErgebnis<>::Fehler(
            QStringLiteral("Fehler beim Erzeugen eines neuen Fertigungsauftrages (Positionen anlegen).\r\n") + fehlerText(e),
            e);
    }
    return auftrag;
}

// Unlike in the take-over, a linked requisition is only skipped and the others are still deleted.
TErgebnis<int> TFertigungsuebernahme::_Anforderungen_Loeschen(const QList<int>& Nummern, QStringList* Meldungen)
{
    TBedarfsuebernahme lesen(m_bestell);
    const QList<TAnforderungZeile> zeilen = lesen._Anforderungen_Lesen(Nummern);
    mv::db::Transaction ta;
    ta.setParams(rcParameter());
    ta.setDefaultDatabase(gebunden(m_bestell->ta_Exec)->defaultDatabase());
    int geloescht = 0;
    QStringList meldungen;
    try {
        mitWiederholung(&ta, [&] {
            // Without the reset a repeated run would count twice: 3 rows deleted again would be
            // answered as 6, with doubled messages.
            geloescht = 0;
            meldungen.clear();
            // Runs from the last row to the first, so the messages come in that order too.
            for (auto it = zeilen.crbegin(); it != zeilen.crend(); ++it) {
                // A null link becomes -1 and thus does not count as a production order.
                const int unterauftrag =
                    wert(&ta, QStringLiteral("select coalesce(UNTERAUFNR, -1) from ANFORDERUNG where NUMMER = :N"),
                         {{QStringLiteral("N"), it->Nummer}})
                        .toInt();
                if (unterauftrag > 0) {
                    meldungen << QStringLiteral("Aus dieser Anforderung wurde bereits ein Fertigungsauftrag erzeugt.\r\n"
                                                "Löschen ist deshalb nicht mehr möglich.");
                    continue;
                }
                if (it->BestellNr > 0) {
                    meldungen << QStringLiteral("Aus dieser Anforderung wurde bereits eine Bestellung erzeugt !\r\n"
                                                "Löschen ist deshalb nicht mehr möglich.");
                    continue;
                }
                // Adds the number of rows really deleted; a requisition already gone adds 0.
                geloescht += ausfuehren(&ta, QStringLiteral("delete from ANFORDERUNG where NUMMER = :OLD_NUMMER"),
                                        {{QStringLiteral("OLD_NUMMER"), it->Nummer}});
                anforderungMelden(&ta, it->Nummer, TAenderung::Geloescht);
            }
        });
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Löschen der Anforderungen."), e);
    }
    // Reached only after success: a failure leaves the caller's list as it was, and a success
    // replaces its content.
    if (Meldungen)
        *Meldungen = meldungen;
    return geloescht;
}
