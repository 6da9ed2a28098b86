// The forwarding-agent order module's life, head, positions and links.
#include "shipping/spedauf/dataspeditionsauftrag.h"

#include <QCoreApplication>
#include <stdexcept>

#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "shipping/daten/zeilen.h"
#include "shipping/versandauftrag/kopfadresse.h"

using namespace datenzugriff;

// The first instance makes itself the shared module behind _dataSpeditionsauftrag; a further
// instance leaves that pointer alone. Lookups for the window run on ta_View, while number drawing,
// changes and print rows run on ta_Exec.
T_dataSpeditionsauftrag::T_dataSpeditionsauftrag(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("T_dataSpeditionsauftrag"));
    ta_View = neueTransaktion(this, QStringLiteral("ta_View"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
    if (!_dataSpeditionsauftrag)
        _dataSpeditionsauftrag = this;
}

T_dataSpeditionsauftrag::~T_dataSpeditionsauftrag()
{
    // Only the shared instance clears the pointer. After that _DataSpeditionsauftrag() would build
    // a new module, and code that tests the bare pointer, such as the window's doDestroy, sees
    // that the module is gone.
    if (_dataSpeditionsauftrag == this)
        _dataSpeditionsauftrag = nullptr;
    transaktionenAbschliessen({ta_Exec, ta_View});
}

T_dataSpeditionsauftrag* _DataSpeditionsauftrag()
{
    // The result of new is not assigned because the constructor sets _dataSpeditionsauftrag
    // itself. The application object is the parent and deletes the module at its own end, so
    // callers must not delete it.
    if (!_dataSpeditionsauftrag)
        new T_dataSpeditionsauftrag(QCoreApplication::instance());
    return _dataSpeditionsauftrag;
}

// Runs the number procedure in a transaction of its own on ta_Exec and commits before returning. A
// database error is not caught here and reaches the caller as an exception.
int T_dataSpeditionsauftrag::_Get_Neue_SpedAuf_ID()
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    auto p = prozedur(ta_Exec, QStringLiteral("SP_GEN_SPEDAUF_ID"));
    p->execProc();
    const int id = p->paramByName(QStringLiteral("ID")).value().toInt();
    ta.festschreiben();
    return id;
}

TErgebnis<int> T_dataSpeditionsauftrag::_Speditionsauftrag_Erzeugen(const TSpeditionsauftragDaten& d,
                                                                    const TSpeditionDaten& s)
{
    // Drawn before the block below, because the helper begins and commits ta_Exec itself and the
    // block works on the same transaction. If the insert then fails, the number is not handed
    // back, so gaps in the numbering are possible.
    const int Nummer = _Get_Neue_SpedAuf_ID();
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Anlegen des Speditionsauftrags."), [&] {
            // no usable number: nothing is stored, and that is a failure
            if (Nummer == -1)
                throw std::runtime_error("Keine gültige Speditionsauftragsnummer erhalten.");
            // The agent's name and address are copied into the order as text. A later change to
            // the SPEDITION row therefore does not alter orders already stored. The keys added
            // here have to match the placeholders of the statement, and 'N' starts the order as
            // not deleted.
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into SPEDAUF (NUMMER, SY_GELOESCHT, KUNDE_NUMMER, KUNDE_SUCHNAME, KUNDE_NAME, "
                                      "KUNDE_BEZEICHNUNG, KUNDE_STRASSE, KUNDE_PLZ_ORT, KUNDE_LIEFERANT, LIEFERUNG_ANREDE, "
                                      "LIEFERUNG_NAME, LIEFERUNG_BEZEICHNUNG, LIEFERUNG_STRASSE, LIEFERUNG_PLZ_ORT, "
                                      "SPEDITION_NUMMER, SPEDITION_NAME, SPEDITION_BEZEICHNUNG, SPEDITION_STRASSE, "
                                      "SPEDITION_PLZ_ORT) values (:NUMMER, 'N', :KN, :KS, :KNA, :KB, :KST, :KPO, :KL, :LA, "
                                      ":LN, :LB, :LS, :LPO, :SN, :SNA, :SB, :SS, :SPO)"),
                       versandauftrag_kopf::adressWerte(d, {{QStringLiteral("NUMMER"), Nummer},
                                                            {QStringLiteral("SN"), s.Nummer},
                                                            {QStringLiteral("SNA"), s.Name},
                                                            {QStringLiteral("SB"), s.Bezeichnung},
                                                            {QStringLiteral("SS"), s.Strasse},
                                                            {QStringLiteral("SPO"), s.PlzOrt}}));
        });
    if (!r)
        return r;
    return Nummer;
}

// Counts the link rows for exactly this pair; one or more means linked. The answer false and a
// failed lookup are different results, so callers have to test the result before they read its
// value.
TErgebnis<bool> T_dataSpeditionsauftrag::_VersandAuf_SpedAuf_Verknuepfung_Vorhanden(int Versandauftrag,
                                                                                  int Speditionsauftrag)
{
    // -1 stands for no order on either side, so the answer is false without asking the database.
    if (Versandauftrag == -1 || Speditionsauftrag == -1)
        return false;
    bool vorhanden = false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_View), QStringLiteral("Problem beim Prüfen der Speditionsauftragsverknüpfung zum Versandauftrag."), [&] {
                        vorhanden = wert(ta_View,
                                         QStringLiteral("select count(vs.NUMMER) as ANZAHL_VERKNUEPFUNGEN from "
                                                        "VERSANDAUF_SPEDAUF vs where (vs.VERSANDAUF_NUMMER = :iVersandAufNr) "
                                                        "and (vs.SPEDAUF_NUMMER = :iSpedAufNr)"),
                                         {{QStringLiteral("iVersandAufNr"), Versandauftrag},
                                          {QStringLiteral("iSpedAufNr"), Speditionsauftrag}})
                                        .toInt() > 0;
                    });
    if (!r)
        return r;
    return vorhanden;
}

// Calling this again for the same pair succeeds without adding a second row, because the lookup
// comes first.
TErgebnis<> T_dataSpeditionsauftrag::_Erzeuge_VersandAuf_SpedAuf_Verknuepfung(int Versandauftrag, int Speditionsauftrag)
{
    if (Versandauftrag == -1 || Speditionsauftrag == -1)
        return TErgebnis<>::Abgebrochen();
    // a link that could not be looked for is not made a second time
    const TErgebnis<bool> vorhanden = _VersandAuf_SpedAuf_Verknuepfung_Vorhanden(Versandauftrag, Speditionsauftrag);
    // Two different questions: !vorhanden asks whether the lookup failed, *vorhanden further down
    // is its answer. Testing only the first would insert the link again for a pair that already
    // has one.
    if (!vorhanden)
        return vorhanden;
    if (*vorhanden)
        return {};
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Anlegen der Speditionsauftragsverknüpfung zum Versandauftrag."), [&] {
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into VERSANDAUF_SPEDAUF (NUMMER, VERSANDAUF_NUMMER, SPEDAUF_NUMMER) values "
                                      "(gen_id(GEN_VERSANDAUF_SPEDAUF_ID, 1), :VERSANDAUF_NUMMER, :SPEDAUF_NUMMER)"),
                       {{QStringLiteral("VERSANDAUF_NUMMER"), Versandauftrag},
                        {QStringLiteral("SPEDAUF_NUMMER"), Speditionsauftrag}});
        });
}

// Unlike the check for a pair, this one asks whether the shipping order is linked to any
// forwarding-agent order at all.
TErgebnis<bool> T_dataSpeditionsauftrag::_SpedAuf_fuer_Versandauftrag_Vorhanden(int Versandauftrag)
{
    if (Versandauftrag == -1)
        return false;
    bool vorhanden = false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_View), QStringLiteral("Problem beim Prüfen der Speditionsauftragsverknüpfung zum Versandauftrag."), [&] {
                        vorhanden = wert(ta_View,
                                         QStringLiteral("select count(vs.NUMMER) as ANZAHL_VERKNUEPFUNGEN from "
                                                        "VERSANDAUF_SPEDAUF vs where (vs.VERSANDAUF_NUMMER = :iVersandAufNr)"),
                                         {{QStringLiteral("iVersandAufNr"), Versandauftrag}})
                                        .toInt() > 0;
                    });
    if (!r)
        return r;
    return vorhanden;
}

// Fills the record only when the agent was found; on a refusal it keeps what the caller had in it.
// There is no label here, so a database error leaves as an exception and not as a result.
TErgebnis<> T_dataSpeditionsauftrag::_Get_Spedition(int SpeditionNr, TSpeditionDaten& s)
{
    TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
    // PLZ_ORT is joined in the statement, with null parts read as empty text, since one null would
    // make the whole joined text null. LAND null, PLZ 12345 and ORT Berlin give "12345 Berlin",
    // the leading blank being trimmed. Trim works on the ends only: D, no PLZ and Berlin keep two
    // blanks in the middle.
    const auto zeilen = lieferschein_intern::zeilenLesen(
        ta_View,
        QStringLiteral("select s.NUMMER, s.NAME, s.BEZEICHNUNG, s.STRASSE, s.PLZ, s.ORT, s.LAND, trim(coalesce(s.LAND, '') "
                       "|| ' ' || coalesce(s.PLZ, '') || ' ' || coalesce(s.ORT, '')) as PLZ_ORT from SPEDITION s "
                       "where (s.NUMMER = :iSpeditionNr)"),
        {{QStringLiteral("iSpeditionNr"), SpeditionNr}});
    // The rows are already in memory, so the transaction is committed before the check for an
    // empty result and both ways out leave it finished.
    ta.festschreiben();
    if (zeilen.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Es konnten keine gültigen Speditionsdaten gefunden werden."));
    const QVariantMap& z = zeilen.first();
    auto t = [&](const char* f) { return z.value(QString::fromLatin1(f)).toString(); };
    s.Nummer = z.value(QStringLiteral("NUMMER")).toInt();
    s.Name = t("NAME");
    s.Bezeichnung = t("BEZEICHNUNG");
    s.Strasse = t("STRASSE");
    s.Land = t("LAND");
    s.Plz = t("PLZ");
    s.Ort = t("ORT");
    s.PlzOrt = t("PLZ_ORT");
    return {};
}

// Has three outcomes: an error result, false for an order that does not exist, and true with the
// head filled. An order marked as deleted is still found, as the statement does not filter on
// SY_GELOESCHT.
TErgebnis<bool> T_dataSpeditionsauftrag::_Get_Speditionsauftrag(int Nummer, TSpeditionsauftragKopf& k)
{
    bool gefunden = false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_View), QStringLiteral("Problem beim Ermitteln der Speditionsauftragsdaten."), [&] {
            const auto zeilen = lieferschein_intern::zeilenLesen(
                ta_View,
                QStringLiteral("select s.NUMMER, s.KUNDE_NUMMER, s.KUNDE_SUCHNAME, s.KUNDE_NAME, s.KUNDE_BEZEICHNUNG, "
                               "s.KUNDE_STRASSE, s.KUNDE_PLZ_ORT, s.KUNDE_LIEFERANT, s.LIEFERUNG_ANREDE, s.LIEFERUNG_NAME, "
                               "s.LIEFERUNG_BEZEICHNUNG, s.LIEFERUNG_STRASSE, s.LIEFERUNG_PLZ_ORT, s.SPEDITION_NAME, "
                               "s.SPEDITION_BEZEICHNUNG, s.SPEDITION_STRASSE, s.SPEDITION_PLZ_ORT, s.SY_ERSTELLT_AM, "
                               "s.SY_ERSTELLT_VON, s.SY_GELOESCHT from SPEDAUF s where (s.NUMMER = :iSpeditionsauftragNr)"),
                {{QStringLiteral("iSpeditionsauftragNr"), Nummer}});
            // Leaves only the lambda. The block ends normally, gefunden stays false, and the
            // caller's record is not touched.
            if (zeilen.isEmpty())
                return;
            const QVariantMap& z = zeilen.first();
            // Emptied first, so a record used for a second order carries nothing over from the
            // first. Fields other than the four agent texts below come from adresseLesen or keep
            // their defaults.
            k = TSpeditionsauftragKopf{};
            versandauftrag_kopf::adresseLesen(z, k);
            k.SpeditionName = versandauftrag_kopf::textOderStrich(z, "SPEDITION_NAME");
            k.SpeditionBezeichnung = versandauftrag_kopf::textOderStrich(z, "SPEDITION_BEZEICHNUNG");
            k.SpeditionStrasse = versandauftrag_kopf::textOderStrich(z, "SPEDITION_STRASSE");
            k.SpeditionPlzOrt = versandauftrag_kopf::textOderStrich(z, "SPEDITION_PLZ_ORT");
            gefunden = true;
        });
    if (!r)
        return r;
    return gefunden;
}

// The sorting by NUMMER matters beyond display: the last row of the list is the one that
// _Ist_Letzte_Position accepts for deletion.
TErgebnis<QList<QVariantMap>> T_dataSpeditionsauftrag::_SpedAuf_Get_SpedAufPos(int Nummer)
{
    QList<QVariantMap> zeilen;
    if (Nummer <= 0)
        return zeilen;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_View), QStringLiteral("Problem beim Ausführen der Abfrage (Speditionsauftragspositionen ermitteln)"), [&] {
                        zeilen = lieferschein_intern::zeilenLesen(
                            ta_View,
                            QStringLiteral("select sp.NUMMER, sp.SPEDITIONSAUFTRAG_NUMMER, sp.ARTIKELNR, sp.ARTIKELBEZ, "
                                           "sp.AENDERUNGSINDEX, sp.AUFTRAGNR, sp.AUFTRAGPOS, sp.LIEFERSCHEINNR, "
                                           "sp.LIEFERSCHEINPOS, sp.MENGE, sp.GEWICHT, sp.BESTELLNR, sp.PACKMITTEL_NUMMER, "
                                           "sp.PACKMITTEL_BEZEICHNUNG from SPEDAUF_POS sp where "
                                           "(sp.SPEDITIONSAUFTRAG_NUMMER = :iSpeditionsauftragNr) order by sp.NUMMER"),
                            {{QStringLiteral("iSpeditionsauftragNr"), Nummer}});
                    });
    if (!r)
        return r;
    return zeilen;
}

// The last position is the one with the highest NUMMER within the order. With positions 11, 12 and
// 15 only 15 gives true.
bool T_dataSpeditionsauftrag::_Ist_Letzte_Position(int Nummer, int Position)
{
    TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
    const QVariant hoechste = wert(ta_View,
                                   QStringLiteral("select MAX(NUMMER) from SPEDAUF_POS where SPEDITIONSAUFTRAG_NUMMER "
                                                  "=:SPEDITIONSAUFTRAG_NUMMER"),
                                   {{QStringLiteral("SPEDITIONSAUFTRAG_NUMMER"), Nummer}});
    ta.festschreiben();
    // MAX over an order without positions is null, and null converts to 0. Without the null test,
    // Position 0 would count as the last position of an empty order.
    return !hoechste.isNull() && hoechste.toInt() == Position;
}

// Deletes by the position's own number, without looking at its order, its place in the list or the
// user's consent. Those checks are made in _Position_Loeschen, so a direct call goes past them.
void T_dataSpeditionsauftrag::_SpedAufPos_Loeschen(int Position)
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    ausfuehren(ta_Exec, QStringLiteral("delete from SPEDAUF_POS where (NUMMER = :iNummer)"),
               {{QStringLiteral("iNummer"), Position}});
    ta.festschreiben();
}

// Meant to be called twice, first without and then with the user's yes. The checks run both times,
// so if a further position was added while the question was open, the second call refuses. Reading
// the list reports database errors as a result, whereas the check for the last position and the
// deletion throw them.
TErgebnis<> T_dataSpeditionsauftrag::_Position_Loeschen(int Nummer, int Position, bool Bestaetigt)
{
    const TErgebnis<QList<QVariantMap>> positionen = _SpedAuf_Get_SpedAufPos(Nummer);
    if (!positionen)
        return positionen;
    // Tested before the last position is looked for, because an order without positions would
    // otherwise get the misleading answer that only the last one can be deleted.
    if (positionen->isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Es ist keine  Position zum löschen vorhanden!"));
    if (!_Ist_Letzte_Position(Nummer, Position))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Es kann immer nur die letzte Position gelöscht werden!"));
    // Comes after the refusals, so the user is never asked about a deletion that would not be
    // allowed.
    if (!Bestaetigt)
        return TErgebnis<>::Rueckfrage(QStringLiteral("Möchten Sie diese Position löschen?"));
    _SpedAufPos_Loeschen(Position);
    return {};
}

// Works in both directions and changes only the flag, J or N. The order's row, its positions and
// its links to shipping orders stay in place, which is what makes resetting the mark possible.
TErgebnis<> T_dataSpeditionsauftrag::_Set_Speditionsauftrag_Geloescht(int Nummer, bool Geloescht)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Setzen/Zurücksetzen der 'Gelöscht'-Markierung des Speditionsauftrags."), [&] {
            ausfuehren(ta_Exec,
                       QStringLiteral("update SPEDAUF sp set sp.SY_GELOESCHT = :cGeloescht where (sp.NUMMER = "
                                      ":iSpeditionsauftragNr)"),
                       {{QStringLiteral("cGeloescht"), Geloescht ? QStringLiteral("J") : QStringLiteral("N")},
                        {QStringLiteral("iSpeditionsauftragNr"), Nummer}});
        });
}
