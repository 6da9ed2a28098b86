/*
 * Builds the SQL and the named values for storing or deleting one INVENTUR_KOPF row and hands both
 * to _Schritt_Festschreiben, which commits them as a step of their own. A database error therefore
 * comes back as the TErgebnis with a German message, and neither function keeps state between
 * calls.
 */
#include "stock/daten/inventurkopf.h"

#include "stock/daten/festschritt.h"

namespace {

// The flag columns hold the letters J and N, so a bool has to pass through here before it is
// bound.
QString jaNein(bool Wert)
{
    return Wert ? QStringLiteral("J") : QStringLiteral("N");
}

} // namespace

TErgebnis<> _Inventurkopf_Speichern(mv::db::Transaction* t, int Nummer, const TZaehllistenKopf& Kopf)
{
    // The update overwrites all the columns it names, so Kopf must be filled completely: a member
    // left at its default replaces the stored value. The key format is bound once but fills both
    // TAFELFORMAT and AUSWERTUNG_TAFELFORMAT.
    const QVariantMap werte{{QStringLiteral("titel"), Kopf.Titel},
                            {QStringLiteral("pda"), Kopf.TitelPDA.left(100)},
                            {QStringLiteral("bem"), Kopf.Bemerkung},
                            {QStringLiteral("bereich"), Kopf.ListeFuerTeileart},
                            {QStringLiteral("format"), Kopf.Tafelformat},
                            {QStringLiteral("erl"), jaNein(Kopf.Erledigt)},
                            {QStringLiteral("ausw"), jaNein(Kopf.Auswertungsliste)},
                            {QStringLiteral("kopf"), jaNein(Kopf.NurKopfliste)},
                            {QStringLiteral("aart"), Kopf.AuswertungArt},
                            {QStringLiteral("ateil"), Kopf.AuswertungTeileart},
                            {QStringLiteral("filter"), Kopf.FilterBeschreibung},
                            {QStringLiteral("n"), Nummer}};
    return _Schritt_Festschreiben(t, QStringLiteral("Fehler beim Speichern der Inventurliste."),
                                  QStringLiteral("update INVENTUR_KOPF set TITEL = :titel, TITEL_PDA = :pda, "
                                                 "BEMERKUNG = :bem, LISTE_FUER_TEILEART = :bereich, TAFELFORMAT = :format, "
                                                 "ERLEDIGT = :erl, AUSWERTUNGSLISTE = :ausw, NUR_KOPFLISTE = :kopf, "
                                                 "AUSWERTUNG_ART = :aart, AUSWERTUNG_TEILEART = :ateil, "
                                                 "AUSWERTUNG_TAFELFORMAT = :format, FILTER_BESCHREIBUNG = :filter "
                                                 "where NUMMER = :n"),
                                  werte);
}

TErgebnis<> _Inventurkopf_Verwerfen(mv::db::Transaction* t, int Nummer)
{
    // The test for lines is part of the delete itself, so no count read beforehand can be out of
    // date.
    return _Schritt_Festschreiben(t, QStringLiteral("Fehler beim Verwerfen der Inventurliste."),
                                  QStringLiteral("delete from INVENTUR_KOPF where NUMMER = :n and not exists (select 1 "
                                                 "from INVENTUR_LISTE l where l.NUMMER_INVENTUR_KOPF = :n)"),
                                  {{QStringLiteral("n"), Nummer}});
}
