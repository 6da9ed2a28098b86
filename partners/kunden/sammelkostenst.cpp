/*
 * Keeps the rows of SAMMELKOSTENST and the references to them in KOSTENST in step. Every access
 * goes through the transaction given to the constructor, in blocks run by _Transaktion_Ausfuehren,
 * which turns a failure into an error result with the given message. Values are read into local
 * variables inside a block and may be used only after its result has been tested. Saving first
 * asks whether the number is taken and then moves and writes in a second block; deleting reads the
 * row, answers with a refusal or a question, and changes data only once confirmed.
 */
#include "partners/kunden/sammelkostenst.h"

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

TErgebnis<int> TSammelKostenStDienst::_Neue_Id()
{
    int id = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(m_ta), QStringLiteral("Problem beim Ermitteln einer neuen Sammelkostenstelle."), [&] {
                        // a key in use (rows written without the generator) is
                        // passed over, so that a new row never replaces one
                        for (int versuch = 0; versuch < 1000; ++versuch) {
                            // The procedure yields the next number with each call, so a key
                            // already in the table is skipped by asking again: if it returns 11
                            // and row 11 exists, the next round tries the following one. The plain
                            // return leaves the block with id set.
                            auto p = prozedur(m_ta, QStringLiteral("SP_GEN_SAMMELKOSTENST_ID"));
                            p->execProc();
                            id = p->paramByName(QStringLiteral("ID")).asInteger();
                            if (wert(m_ta, QStringLiteral("select count(*) from SAMMELKOSTENST where NUMMER = :NUMMER"),
                                     {{QStringLiteral("NUMMER"), id}})
                                    .toInt()
                                == 0)
                                return;
                        }
                        // Reached only when 1000 keys in a row were taken. The last one tried is
                        // in use as well, so it must not be handed out; 0 tells the caller that
                        // there is none.
                        id = 0;
                    });
    if (!r)
        return r;
    return id;
}

TErgebnis<bool> TSammelKostenStDienst::_Sammelkostenstelle_Wird_Verwendet(int SammelNummer, int Nummer)
{
    bool verwendet = false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(m_ta), QStringLiteral("Problem beim Prüfen der zu ändernden Sammelkostestelle."), [&] {
                        // The row being edited is left out by its key, so saving it with an
                        // unchanged number is no clash. With row 11 holding number 5, asking for
                        // (5, 11) finds nothing, while (5, 12) counts row 11 and answers true.
                        verwendet = wert(m_ta,
                                         QStringLiteral("select count(sk.SAMMELKOSTENST_NUMMER) as ANZAHL from "
                                                        "SAMMELKOSTENST sk where (sk.SAMMELKOSTENST_NUMMER = "
                                                        ":iNeueSammelKostenSt_Nummer) and (sk.NUMMER <> :NUMMER)"),
                                         {{QStringLiteral("iNeueSammelKostenSt_Nummer"), SammelNummer},
                                          {QStringLiteral("NUMMER"), Nummer}})
                                        .toInt()
                                    > 0;
                    });
    if (!r)
        return r;
    return verwendet;
}

QString TSammelKostenStDienst::_Meldung_Nummer_Verwendet()
{
    return QStringLiteral("Achtung: Die angegebene Sammelkostenstellennummer wird\r\n"
                          "bereits verwendet. Der aktuelle Vorgang wird abgebrochen.");
}

TErgebnis<> TSammelKostenStDienst::_Sammelkostenstelle_Speichern(int Nummer, const QString& SammelNummer,
                                                                 const QString& Bezeichnung)
{
    bool zahl = false;
    // zahl becomes false for text such as "5a" and for a number too large for int; toInt then
    // returns 0, so neu must not be used before zahl has been tested.
    const int neu = SammelNummer.trimmed().toInt(&zahl);
    if (SammelNummer.trimmed().isEmpty() || Bezeichnung.trimmed().isEmpty() || !zahl)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie eine Nummer und/oder eine Bezeichnung an."));
    // a number whose use could not be checked is not saved
    const TErgebnis<bool> verwendet = _Sammelkostenstelle_Wird_Verwendet(neu, Nummer);
    if (!verwendet)
        return verwendet;
    if (*verwendet)
        return TErgebnis<>::Abgelehnt(_Meldung_Nummer_Verwendet());
    return _Transaktion_Ausfuehren(
        gebunden(m_ta), QStringLiteral("Problem beim Anpassen der Sammelkostenstelle in Kostenstellen."), [&] {
            // The old number has to be read before the row is overwritten, since it is the only
            // link to the cost centres that must move.
            const QVariant alt = wert(m_ta,
                                      QStringLiteral("select SAMMELKOSTENST_NUMMER from SAMMELKOSTENST where NUMMER = "
                                                     ":NUMMER"),
                                      {{QStringLiteral("NUMMER"), Nummer}});
            // A new row has no old number and moves nothing, nor does a save that changes only the
            // description. Going from 5 to 7 sets each cost centre with 5 to 7, then the row
            // itself.
            if (alt.isValid() && !alt.isNull() && alt.toInt() != neu)
                ausfuehren(m_ta,
                           QStringLiteral("update KOSTENST k set k.SAMMELKOSTENST_NUMMER = :iNeueSammelKostenSt_Nummer "
                                          "where (k.SAMMELKOSTENST_NUMMER = :iAktuelleSammelKostenSt_Nummer)"),
                           {{QStringLiteral("iNeueSammelKostenSt_Nummer"), neu},
                            {QStringLiteral("iAktuelleSammelKostenSt_Nummer"), alt.toInt()}});
            // The internal key NUMMER decides between update and insert; the visible number may
            // change without creating a second row.
            ausfuehren(m_ta,
                       QStringLiteral("update or insert into SAMMELKOSTENST (NUMMER, SAMMELKOSTENST_NUMMER, "
                                      "SAMMELKOSTENST_BEZEICHNUNG) values (:NUMMER, :SAMMELKOSTENST_NUMMER, "
                                      ":SAMMELKOSTENST_BEZEICHNUNG) matching (NUMMER)"),
                       {{QStringLiteral("NUMMER"), Nummer},
                        {QStringLiteral("SAMMELKOSTENST_NUMMER"), neu},
                        {QStringLiteral("SAMMELKOSTENST_BEZEICHNUNG"), Bezeichnung.trimmed()}});
        });
}

TErgebnis<> TSammelKostenStDienst::_Sammelkostenstelle_Loeschen(int Nummer, bool Bestaetigt)
{
    bool gefunden = false;
    int sammel = 0;
    const TErgebnis<> gelesen = _Transaktion_Ausfuehren(
        gebunden(m_ta), QStringLiteral("Problem beim Ermitteln der Sammelkostenstellen."), [&] {
            const QVariant v = wert(m_ta, QStringLiteral("select SAMMELKOSTENST_NUMMER from SAMMELKOSTENST where NUMMER = :NUMMER"),
                                    {{QStringLiteral("NUMMER"), Nummer}});
            // An invalid value means that there is no row. This must be kept apart from number 0,
            // because toInt gives 0 for both.
            gefunden = v.isValid();
            sammel = v.toInt();
        });
    if (!gelesen)
        return gelesen;
    if (!gefunden)
        return TErgebnis<>::Abgebrochen();
    // This comes before the question, so the user is not asked to confirm something that is
    // refused anyway.
    if (sammel == 0)
        return TErgebnis<>::Abgelehnt(
            QStringLiteral("Die Sammelkostenstelle 'Nicht zugeordnet'\r\nkann nicht gelöscht werden."));
    // The caller asks the user and calls again with Bestaetigt true. The second call reads the row
    // anew, so a row deleted while the question was open ends as Abgebrochen.
    if (!Bestaetigt)
        return TErgebnis<>::Rueckfrage(QStringLiteral("Möchten Sie diese Sammelkostenstelle wirklich löschen?\r\n\r\n"
                                                      "Alle mit dieser Sammelkostenstelle verbundenen Kostenstellen\r\n"
                                                      "gelten dann als 'Nicht zugeordnet'.\r\n\r\n"
                                                      "Möchten Sie den Vorgang fortsetzen?"));
    return _Transaktion_Ausfuehren(
        gebunden(m_ta), QStringLiteral("Problem beim Zurücksetzen der Sammelkostenstelle in Kostenstellen."), [&] {
            ausfuehren(m_ta,
                       QStringLiteral("update KOSTENST k set k.SAMMELKOSTENST_NUMMER = 0 where "
                                      "(k.SAMMELKOSTENST_NUMMER = :iSammelKostenSt_Nummer)"),
                       {{QStringLiteral("iSammelKostenSt_Nummer"), sammel}});
            // The references are cleared first and the row goes last, in the same block, so no
            // cost centre is left pointing to a number that no longer exists.
            ausfuehren(m_ta, QStringLiteral("delete from SAMMELKOSTENST where NUMMER = :NUMMER"),
                       {{QStringLiteral("NUMMER"), Nummer}});
        });
}
