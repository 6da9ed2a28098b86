// Invoices from template invoices: the template list and the copy of head
// and positions.
#include "invoicing/vorlagen/vorlagenrechnungen.h"

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "invoicing/daten/datarechnung.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// a failure as the user has always read it: the message with the
// database's text
TErgebnis<> vorlagenFehler(const QString& meldung, const std::exception& e)
{
    // The untyped failure is converted to the result type of the calling method, so loading and
    // copying can share this function.
    return TErgebnis<>::Fehler(meldung + fehlerText(e));
}

const QString kKopieren = QStringLiteral("Fehler beim Kopieren des Rechnungskopfes.\r\n");

} // namespace

TVorlagenRechnungen::TVorlagenRechnungen(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("TVorlagenRechnungen"));
    // Reading and writing have a transaction each, so that the reading one can be finished before
    // the question is asked and the writing one begins only afterwards.
    ta_View = neueTransaktion(this, QStringLiteral("ta_View"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
}

TVorlagenRechnungen::~TVorlagenRechnungen() = default;

// Lists the heads marked 'V' that are not cancelled, in the order of their numbers. A null in
// STORNO counts as not cancelled, and the outer join keeps a template whose customer is missing,
// with an empty name.
TErgebnis<QList<TVorlagenZeile>> TVorlagenRechnungen::Vorlagen_Laden()
{
    QList<TVorlagenZeile> l;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View,
                         QStringLiteral("select R.RECHNR, R.KUNDENNR, R.GESAMT, R.NETTOSUMME, R.MWST, K.SUCHNAME as NAME "
                                        "from RECHKOPF R left outer join KUNDEN K on (K.KUNDENNR = R.KUNDENNR) "
                                        "where (R.RECHNR > 0) and (coalesce(R.STORNO, 'N') <> 'J') and (R.RECHGUTKZ = 'V') "
                                        "order by R.RECHNR"));
        q->open();
        for (; !q->eof(); q->next()) {
            TVorlagenZeile z;
            z.RECHNR = q->fieldByName(QStringLiteral("RECHNR")).asInteger();
            z.KUNDENNR = q->fieldByName(QStringLiteral("KUNDENNR")).asString();
            z.NAME = q->fieldByName(QStringLiteral("NAME")).asString();
            z.NETTOSUMME = q->fieldByName(QStringLiteral("NETTOSUMME")).asDouble();
            z.MWST = q->fieldByName(QStringLiteral("MWST")).asDouble();
            z.GESAMT = q->fieldByName(QStringLiteral("GESAMT")).asDouble();
            l << z;
        }
        q->close();
        // Reached only after all rows have been read; on an exception the guard goes out of scope
        // without a commit and the rows read so far are not returned.
        ta.festschreiben();
    } catch (const std::exception& e) {
        return vorlagenFehler(QStringLiteral("Problem beim Ermitteln der Vorlagenrechnungen.\r\n"), e);
    }
    return l;
}

// Works in three steps: read the e-mail data of both sides, settle which apply, then write head
// and positions in one transaction. The result is the new number, a cancellation when VorlagenNr
// is no template, or a failure with its message; in the last two cases no invoice is written.
TErgebnis<int> TVorlagenRechnungen::Rechnung_Erzeugen(int VorlagenNr)
{
    // the template's and the customer's e-mail data, read before the copy
    // (the question must not hold the writing transaction open)
    QString kunde;
    TRechEMail vorlage, stamm;
    bool kundeDa = false;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View,
                         QStringLiteral("select R.KUNDENNR, R.RECHNUNG_EMAIL, R.RECHNUNG_EMAIL_ADRESSE, K.KUNDENNR as DA, "
                                        "K.RECHNUNG_EMAIL as K_EMAIL, K.RECHNUNG_EMAIL_ADRESSE as K_ADRESSE from RECHKOPF R "
                                        "left outer join KUNDEN K on (K.KUNDENNR = R.KUNDENNR) "
                                        "where R.RECHNR = :NR and R.RECHGUTKZ = 'V'"),
                         {{QStringLiteral("NR"), VorlagenNr}});
        q->open();
        // No row means that the number does not exist or belongs to a head that is not marked 'V'.
        if (q->eof()) {
            q->close();
            ta.festschreiben();
            return TErgebnis<>::Abgebrochen();
        }
        kunde = q->fieldByName(QStringLiteral("KUNDENNR")).asString();
        // Anything but "J", null and blanks included, becomes "N", so that an empty flag on one
        // side and "N" on the other do not count as a difference.
        const auto flag = [](const QString& s) { return s.trimmed() == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("N"); };
        vorlage.EMail = flag(q->fieldByName(QStringLiteral("RECHNUNG_EMAIL")).asString());
        vorlage.Adresse = q->fieldByName(QStringLiteral("RECHNUNG_EMAIL_ADRESSE")).asString();
        // DA is the customer number taken from the joined side; it is null just when no customer
        // was found.
        kundeDa = !q->fieldByName(QStringLiteral("DA")).isNull();
        stamm.EMail = flag(q->fieldByName(QStringLiteral("K_EMAIL")).asString());
        stamm.Adresse = q->fieldByName(QStringLiteral("K_ADRESSE")).asString();
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return vorlagenFehler(kKopieren, e);
    }
    TRechEMail mail;
    // -1 stands for no dispatch number and is stored as such. It changes only when an answer to
    // the question is accepted.
    int versandId = -1;
    if (kundeDa) {
        mail = stamm;
        TRechEMail gewaehlt;
        // The order of the conditions matters: equal data ask nothing, and without a handler the
        // customer's data apply. On false, gewaehlt is ignored and mail stays as set above.
        if (!(stamm == vorlage) && EMailFrage && EMailFrage(vorlage, stamm, gewaehlt)) {
            mail = gewaehlt;
            versandId = T_dataRechnung::_Neue_MailVersand_ID();
        }
    }
    const int dms = _dataGlobal ? _dataGlobal->_Get_DMS_GruppenNummer() : 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The number is drawn in the same transaction that writes the invoice, so the counter
        // stays held until the commit; nothing that waits for the user may come in between.
        const int neu = T_dataRechnung::_Rechnungsnummer_Ziehen(ta_Exec);
        // The head is copied inside the database, with the fields of a fresh invoice set anew:
        // kind 'R', no print date, not exported, not settled. References are kept only above 0: a
        // LIEFERBEDNR of 2 stays 2, while 0 and null both become null. A DMS group of 0 is
        // likewise stored as null.
        ausfuehren(
            ta_Exec,
            QStringLiteral(
                "insert into RECHKOPF (RECHNR, BESTELLNR, RECHGUTKZ, LIEFSCH, DRUCKDATUM, EXPORTIERT, ERLEDIGT, "
                "BEMERKUNGINTERN, BEARBEITER, KUNDENNR, NAME, BEZEICHNUNG, STRASSE, PLZ_ORT, LNAME, LBEZEICH, LSTRASSE, "
                "LPLZ_ORT, VORSPANN, NACHSPANN, LIEFERBEDNR, VERSANDARTNR, ZAHLZIELNR, NETTOSUMME, MWST, GESAMT, "
                "RECHNUNG_EMAIL, RECHNUNG_EMAIL_ADRESSE, MAILVERSAND_ID, DMS_GRUPPE_NR) "
                "select :NEU, r.BESTELLNR, 'R', '', null, 'N', 'N', :BEM, :BEARB, r.KUNDENNR, r.NAME, r.BEZEICHNUNG, "
                "r.STRASSE, r.PLZ_ORT, r.LNAME, r.LBEZEICH, r.LSTRASSE, r.LPLZ_ORT, r.VORSPANN, r.NACHSPANN, "
                "iif(r.LIEFERBEDNR > 0, r.LIEFERBEDNR, null), iif(r.VERSANDARTNR > 0, r.VERSANDARTNR, null), "
                "iif(r.ZAHLZIELNR > 0, r.ZAHLZIELNR, null), r.NETTOSUMME, r.MWST, r.GESAMT, :EMAIL, :ADRESSE, :VERSAND, "
                ":DMS from RECHKOPF r where r.RECHNR = :ALT"),
            {{QStringLiteral("NEU"), neu},
             {QStringLiteral("BEM"), QStringLiteral("Rechnung erzeugt aus Vorlagenrechnung: ") + QString::number(VorlagenNr)},
             {QStringLiteral("BEARB"), Anmeldename.left(20)},
             {QStringLiteral("EMAIL"), mail.EMail},
             {QStringLiteral("ADRESSE"), mail.Adresse},
             {QStringLiteral("VERSAND"), versandId},
             {QStringLiteral("DMS"), dms > 0 ? QVariant(dms) : QVariant()},
             {QStringLiteral("ALT"), VorlagenNr}});
        // Copies the positions under the new number with the same rule for references. A template
        // without positions inserts no rows here and yields a head alone, which is not an error.
        ausfuehren(
            ta_Exec,
            QStringLiteral(
                "insert into RECHPOS (NUMMER, RECHNR, RECHPOS, ARTBEZMEMO, ARTIKELBEZ, ARTIKELBEZ_FREMDSPRACHE, ARTIKELNR, "
                "BEMERKUNG, EPREIS, ERLOESKONTO, GPREIS, GPREISBRUTTO, HN_START, HN_ENDE, KDARTIKEL, MEHNR, MWST, "
                "MWSTFIBUCODE, MWSTNR, MWSTPROZ, PREISART, PREISMENGE, RABATT, RMENGE, SATZNR, SKONTOFAEHIG, SN_START, "
                "SN_ENDE) "
                "select null, :NEU, p.RECHPOS, p.ARTBEZMEMO, p.ARTIKELBEZ, p.ARTIKELBEZ_FREMDSPRACHE, p.ARTIKELNR, "
                "p.BEMERKUNG, p.EPREIS, p.ERLOESKONTO, p.GPREIS, p.GPREISBRUTTO, iif(p.HN_START > 0, p.HN_START, null), "
                "iif(p.HN_ENDE > 0, p.HN_ENDE, null), p.KDARTIKEL, p.MEHNR, p.MWST, p.MWSTFIBUCODE, "
                "iif(p.MWSTNR > 0, p.MWSTNR, null), p.MWSTPROZ, p.PREISART, p.PREISMENGE, p.RABATT, p.RMENGE, "
                "iif(p.SATZNR > 0, p.SATZNR, null), p.SKONTOFAEHIG, iif(p.SN_START > 0, p.SN_START, null), "
                "iif(p.SN_ENDE > 0, p.SN_ENDE, null) from RECHPOS p where p.RECHNR = :ALT "
                "order by p.RECHPOS, p.NUMMER"),
            {{QStringLiteral("NEU"), neu}, {QStringLiteral("ALT"), VorlagenNr}});
        // Head and positions become visible to others together; an exception before this point
        // leaves neither.
        ta.festschreiben();
        return neu;
    } catch (const TRechnungsnummerBelegt&) {
        // Caught ahead of the general case so that the user reads this plain text and not the
        // database's message.
        return TErgebnis<>::Fehler(TRechnungsnummerBelegt::text());
    } catch (const std::exception& e) {
        return vorlagenFehler(kKopieren, e);
    }
}

// Creates invoices in the order given and stops at the first one that fails or is no template. The
// result is then shorter than the input but still matches it from the start: if 3 fails in 7, 3,
// 5, only the invoice for 7 is returned. The reason for stopping is not passed on; the window
// therefore runs its own loop over Rechnung_Erzeugen.
QList<int> TVorlagenRechnungen::Rechnungen_Erzeugen(const QList<int>& VorlagenNummern)
{
    QList<int> neu;
    for (int v : VorlagenNummern) {
        const TErgebnis<int> n = Rechnung_Erzeugen(v);
        if (!n)
            break;
        neu << *n;
    }
    return neu;
}
