// Delivery notes from the pallet notes of the dispatch store.
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shipping/daten/datalieferscheinkunde.h"

#include <QSet>

using namespace datenzugriff;

// Builds a delivery note from chosen pallet notes and finds delivered positions by manufacturer
// number. The customer check reads in a transaction of its own, then an unconfirmed call ends with
// a question and the caller calls again with the confirmation, which repeats the check. After that
// the note is created and the pallets are taken over one after the other. For each pallet the open
// positions are read first, then taken and marked singly, and at the end the pallet's own
// delivered flag is worked out again. Results are collected per pallet, so a partial success stays
// visible to the caller.
TErgebnis<T_Palettenlieferschein>
T_dataLieferscheinKunde::_Lieferschein_Aus_Palettenscheinen(const QList<int>& Palettenscheine, bool Bestaetigt)
{
    if (Palettenscheine.isEmpty())
        return TErgebnis<>::Abgebrochen();
    QStringList kunden;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        for (int nr : Palettenscheine) {
            const QVariant k = wert(ta_View, QStringLiteral("select KUNDENNUMMER from PALETTENSCHEIN where NUMMER = :NR"),
                                    {{QStringLiteral("NR"), nr}});
            // A pallet without a valid customer value goes in as an empty text. Mixed with a
            // pallet of customer 10001 it makes two entries and the selection is refused.
            const QString text = k.isValid() ? QString::number(k.toInt()) : QString();
            if (!kunden.contains(text))
                kunden << text;
        }
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der Paletten."), e);
    }
    if (kunden.size() > 1)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte wählen Sie für die Erstellung eines Lieferscheins\r\nnur "
                                                     "Paletten mit gleichem Kunden aus."));
    // Nothing has been written up to here, so the question can be declined without anything to
    // undo.
    if (!Bestaetigt) {
        QStringList nummern;
        for (int nr : Palettenscheine)
            nummern << QString::number(nr);
        return TErgebnis<>::Rueckfrage(QStringLiteral("Soll für die Palette(n) Nummer(n) ") + nummern.join(QStringLiteral(", "))
                                       + QStringLiteral(" ein Lieferschein erzeugt werden?"));
    }
    // After the check above the list holds exactly one entry, the common customer. When no note
    // comes back, its failure is handed on and no pallet is touched.
    const TErgebnis<int> neu = _Neuer_Lieferschein(kunden.value(0));
    if (!neu)
        return neu;
    T_Palettenlieferschein antwort;
    antwort.LieferscheinNr = *neu;
    // a pallet that fails or asks does not stop the others
    for (int nr : Palettenscheine) {
        antwort.Palettenscheine << nr;
        antwort.Uebernahmen << _Palettenschein_Uebernehmen(antwort.LieferscheinNr, nr);
    }
    // The head is brought up to date once, after the last pallet, so that it covers the positions
    // of all of them.
    antwort.Kopf = _Kopf_Aktualisieren(antwort.LieferscheinNr);
    return antwort;
}

// Takes the open positions of one pallet in the order of order number and position and stops at
// the first one not taken. A repeated call for the same note skips what is already in it, so it
// starts at the position that raised the question. That is why the answers in Bestaetigt belong to
// the first position.
T_Palettenuebernahme T_dataLieferscheinKunde::_Palettenschein_Uebernehmen(int LieferscheinNr, int PalettenscheinNr,
                                                                          const QStringList& Bestaetigt)
{
    T_Palettenuebernahme antwort;
    struct Pos {
        int auftrag, pos, menge;
    };
    // The positions are copied out so that the query and its transaction are closed before the
    // loop below starts writing.
    QList<Pos> positionen;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        // positions already delivered are not delivered again, nor those
        // this note holds for the pallet already (their mark may have failed)
        auto q = abfrage(ta_View,
                         QStringLiteral("select PP.AUFTRAGNUMMER, PP.AUFTRAGPOS, PP.MENGE from PALETTENSCHEIN_POS PP "
                                        "join AUFPOS AP on (AP.AUFTRAGNR = PP.AUFTRAGNUMMER and AP.AUFPOS = PP.AUFTRAGPOS) "
                                        "where PP.PALETTENSCHEINNUMMER = :NUMMER and AP.PREISART = 'A' "
                                        "and coalesce(PP.GELIEFERT, 'N') <> 'J' and PP.MENGE > 0 "
                                        "and not exists (select 1 from LIEFPOS LP where LP.LIEFERSCHEINNR = :LS "
                                        "and LP.GRUPPENR = :NUMMER and LP.AUFTRAGNR = PP.AUFTRAGNUMMER "
                                        "and LP.POS = PP.AUFTRAGPOS) "
                                        "order by PP.AUFTRAGNUMMER, PP.AUFTRAGPOS"),
                         {{QStringLiteral("NUMMER"), PalettenscheinNr}, {QStringLiteral("LS"), LieferscheinNr}});
        q->open();
        while (!q->eof()) {
            positionen << Pos{q->fieldByName(QStringLiteral("AUFTRAGNUMMER")).asInteger(),
                              q->fieldByName(QStringLiteral("AUFTRAGPOS")).asInteger(),
                              q->fieldByName(QStringLiteral("MENGE")).asInteger()};
            q->next();
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        // Without the list no position was tried; Uebernahme keeps its initial state and the error
        // is found in Palette.
        antwort.Palette =
            TErgebnis<>::Fehler(QStringLiteral("Fehler beim Übernehmen der Palettenpositionen in Lieferschein.\r\n"), e);
        return antwort;
    }
    T_Uebernahmeergebnis& u = antwort.Uebernahme;
    QSet<int> auftraege;
    for (const Pos& p : positionen) {
        // the user's answers are for the first position only
        const T_Uebernahmeergebnis r =
            _Auftragsposition_Uebernehmen(LieferscheinNr, p.auftrag, p.pos, PalettenscheinNr, Einfuegemodus_Anhaengen,
                                          p.menge, 0, 0, u.Anzahl == 0 ? Bestaetigt : QStringList());
        u.Hinweise << r.Hinweise;
        // One call takes one position, so a count other than 1 means refused, failed or asking.
        // Question, open points and rest go to the caller as they are.
        if (r.Anzahl != 1) {
            u.Frage = r.Frage;
            u.Offene = r.Offene;
            u.Rest = r.Rest;
            // Leaving the loop instead of the method lets the pallet's flag still be worked out
            // for the positions taken before.
            break;
        }
        // a failed mark is told; the position stays in the note
        if (const TErgebnis<> m = _Set_PalettenPos_Geliefert(LieferscheinNr, PalettenscheinNr, p.pos, p.auftrag); !m)
            u.Hinweise << m;
        // The hint check runs once per order: positions of the orders 500, 500 and 501 lead to two
        // calls.
        if (!auftraege.contains(p.auftrag) && _dataGlobal) {
            auftraege.insert(p.auftrag);
            _dataGlobal->_Check_AutoHinweis_AUFTR(p.auftrag, QStringLiteral("AuftrLief"));
        }
        ++u.Anzahl;
    }
    // the positions taken stay in the note when the pallet's state cannot be written
    antwort.Palette = _Palette_Geliefert_Pruefen(PalettenscheinNr);
    return antwort;
}

// Recomputes the flag from the counts of CHECK_PALETTENPOS instead of just setting it, so it can
// also go back to 'N'. Counts of 4 and 4 give 'J', 4 and 3 give 'N', and a pallet with no
// positions counted stays 'N' through the test for 0.
TErgebnis<> T_dataLieferscheinKunde::_Palette_Geliefert_Pruefen(int PalettenscheinNr)
{
    return _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Fehler beim Prüfen der Palette."),
        [&] {
            ausfuehren(ta_Exec,
                       QStringLiteral("update PALETTENSCHEIN p set p.GELIEFERT = (select iif(c.ANZGESAMMT = c.ANZGELIEFERT "
                                      "and c.ANZGESAMMT <> 0, 'J', 'N') from CHECK_PALETTENPOS(:NR) c) where p.NUMMER = :NR"),
                       {{QStringLiteral("NR"), PalettenscheinNr}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Finds the positions of an order whose manufacturer number range holds the given number, both
// ends included: a range from 100 to 119 matches 119 but not 120. Both inputs must be whole
// numbers after trimming; an empty field is refused like any other text.
TErgebnis<> T_dataLieferscheinKunde::_Herstellernummer_Suchen(const QString& AuftragNr, const QString& LaufendeNr,
                                                              QList<QVariantMap>& Zeilen)
{
    bool ok = false;
    const int auftrag = AuftragNr.trimmed().toInt(&ok);
    if (!ok)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die von Ihnen eingegebene Auftragsnummer ist ungültig."));
    const int laufend = LaufendeNr.trimmed().toInt(&ok);
    if (!ok)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die von Ihnen eingegebene laufende Herstellernummer ist ungültig."));
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View,
                         QStringLiteral("select l.* from liefpos l where l.auftragnr =:AuftragNr and :LFN_HerstellerNr "
                                        ">=l.hn_start and :LFN_HerstellerNr <= l.hn_ende order by l.artikelnr, "
                                        "l.lieferscheinnr, l.lieferscheinpos"),
                         {{QStringLiteral("AuftragNr"), auftrag}, {QStringLiteral("LFN_HerstellerNr"), laufend}});
        q->open();
        // Cleared only once the query is open, so refused input or a query that does not open
        // leaves the caller's list as it was.
        Zeilen.clear();
        for (; !q->eof(); q->next()) {
            QVariantMap m;
            // The keys are the column names in capitals, whatever case the database reports;
            // readers of the rows must use capitals too.
            for (mv::db::Field* f : q->fields())
                m.insert(f->fieldName().toUpper(), f->value());
            Zeilen << m;
        }
        q->close();
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Suchen der Herstellernummer."), e);
    }
}
