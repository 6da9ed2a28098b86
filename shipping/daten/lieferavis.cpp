/*
 * Reads a delivery note with its positions and turns it into one flat record per position, which a
 * function supplied by the caller writes, while a transfer job in the EDI area carries the
 * outcome. A partner lookup comes first: its result decides whether the advice is offered, and
 * supplies the record number and FTP name with which the job is opened. The note is read and
 * committed in a transaction of its own before the EDI area is called. Results travel as
 * TErgebnis, so a lookup that failed stays distinct from a partner that was not found.
 */
#include "shipping/daten/lieferavis.h"

#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shipping/daten/zeilen.h"

using namespace datenzugriff;

namespace lieferavis {

namespace {

// the statements of the despatch advice read in a transaction of their own
struct Lesen {
    mv::db::Transaction t;
    // The parameters are set before a guard starts the transaction, so both reads of the note run
    // under the same settings.
    Lesen() { t.setParams(rcParameter()); }
};

// the customer's despatch advice partner of the format ("EDI", "VDA"); not
// found: an empty partner
TErgebnis<auftragbelege::TEdiPartner> desadvPartner(TEdiAuftragsantwort& Edi, int KundenNr, const QString& Format)
{
    auftragbelege::TEdiPartner p;
    // The search fills SatzNr, FtpName and Name of p directly; Gefunden is not among its outputs
    // and is set below once the answer is a clear yes.
    const TErgebnis<bool> gefunden = Edi._EDI_Partner_Suchen(QStringLiteral("K"), KundenNr, DESADV_Nachrichtentyp, Format,
                                                             p.SatzNr, p.FtpName, p.Name);
    if (!gefunden)
        return gefunden;
    // A fresh partner instead of p, so that nothing the search may have left in its output
    // arguments reaches the caller.
    if (!*gefunden)
        return auftragbelege::TEdiPartner();
    p.Gefunden = true;
    return p;
}

} // namespace

// Goes from the note to its customer number and then searches the partner in the format "EDI".
// Without an EDI interface, or with a number of 0 or less, the answer is an empty partner and the
// database is not touched.
TErgebnis<auftragbelege::TEdiPartner> _EDI_Partner_Ermitteln(int LieferscheinNr, TEdiAuftragsantwort* Edi)
{
    auftragbelege::TEdiPartner p;
    if (!Edi || LieferscheinNr <= 0)
        return p;
    // Declared before the guard, so it is destroyed after it: the guard must not outlive the
    // transaction it points to.
    Lesen l;
    TransaktionsWaechter ta(gebunden(&l.t), TransaktionsBeginn::Neu);
    const auto kopf = lieferschein_intern::zeilenLesen(
        &l.t, QStringLiteral("select ADRESSE_VERSION, KUNDENR from LIEFKOPF where LIEFSCHNR = :NR"),
        {{QStringLiteral("NR"), LieferscheinNr}});
    ta.festschreiben();
    // A null version converts to 0 and counts like 0. _Neuer_Lieferschein writes 0, so a new note
    // has no partner until its version is raised.
    if (kopf.isEmpty() || kopf.first().value(QStringLiteral("ADRESSE_VERSION")).toInt() <= 0)
        return p;
    return desadvPartner(*Edi, kopf.first().value(QStringLiteral("KUNDENR")).toString().trimmed().toInt(),
                         QStringLiteral("EDI"));
}

TErgebnis<auftragbelege::TEdiPartner> _VDA_Partner_Ermitteln(int KundenNr, TEdiAuftragsantwort* Edi)
{
    if (!Edi || KundenNr <= 0)
        return auftragbelege::TEdiPartner();
    return desadvPartner(*Edi, KundenNr, QStringLiteral("VDA"));
}

// A SatzNr of 0 is accepted, only negative ones are turned away. The EDI area's answer is passed
// on unchanged, its errors included.
TErgebnis<bool> _DESADV_Anbieten(const auftragbelege::TEdiPartner& Partner, TEdiAuftragsantwort* Edi)
{
    if (!Edi || !Partner.Gefunden || Partner.SatzNr < 0)
        return false;
    return Edi->_EDI_Partner_Nachrichtentyp(Partner.SatzNr, QStringLiteral("DESADV"));
}

// The order matters: read and commit, translate both country codes, open the job, write the
// records, set the final state. A failure before the job leaves no transfer behind; each return
// after it has first set Status_Fehler or Status_Fertig.
TErgebnis<> _DESADV_Erzeugen(int LieferscheinNr, const QString& Typ, const auftragbelege::TEdiPartner& Partner,
                             TEdiAuftragsantwort& Edi, const std::function<TErgebnis<>(const QVariantMap&)>& Schreiben,
                             const std::function<void(int, int)>& Fortschritt)
{
    // An empty Schreiben is turned away here, because calling an empty std::function throws, and
    // by then the job would already be open.
    if (Typ != QLatin1String("DESADV") || !Schreiben)
        return TErgebnis<>::Abgebrochen();
    const auto fortschritt = [&](int max, int pos) {
        if (Fortschritt)
            Fortschritt(max, pos);
    };
    // Declared outside the try block because the rows are used long after the reading transaction
    // has ended.
    QList<QVariantMap> kopfZeilen, positionen;
    try {
        Lesen l;
        TransaktionsWaechter ta(gebunden(&l.t), TransaktionsBeginn::Neu);
        // The note's own address columns keep their names and the customer's get the prefix K_;
        // otherwise both NAME columns would claim the same key in the map. The outer join keeps a
        // note whose customer row is missing, with the K_ values null.
        kopfZeilen = lieferschein_intern::zeilenLesen(
            &l.t,
            QStringLiteral("select L.*, K.NAME as K_NAME, K.BEZEICHNUNG as K_BEZEICHNUNG, K.STRASSE as K_STRASSE, "
                           "K.LAND as K_LAND, K.PLZ as K_PLZ, K.ORT as K_ORT, K.LIEFERANT as K_LIEFERANT from LIEFKOPF L "
                           "left outer join KUNDEN K on (K.KUNDENNR = L.KUNDENR) where L.LIEFSCHNR = :NR"),
            {{QStringLiteral("NR"), LieferscheinNr}});
        // NUMMER as second sort key keeps the running numbers stable when two rows share a
        // LIEFERSCHEINPOS.
        positionen = lieferschein_intern::zeilenLesen(
            &l.t,
            QStringLiteral("select NUMMER, LIEFERSCHEINPOS, BESTPOS, BESTELLNR, ARTIKELNR, LMENGE, MEHNR from LIEFPOS "
                           "where LIEFERSCHEINNR = :NR order by LIEFERSCHEINPOS, NUMMER"),
            {{QStringLiteral("NR"), LieferscheinNr}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Lesen des Lieferscheins."), e);
    }
    if (kopfZeilen.isEmpty())
        return TErgebnis<>::Abgebrochen();
    const QVariantMap& k = kopfZeilen.first();
    // the country codes before the job: one that could not be read writes none
    const TErgebnis<QString> kundeIso = Edi._Land_ISO(k.value(QStringLiteral("K_LAND")).toString());
    const TErgebnis<QString> liefIso = Edi._Land_ISO(k.value(QStringLiteral("LAND")).toString());
    for (const TErgebnis<QString>* iso : {&kundeIso, &liefIso})
        if (!*iso)
            return TErgebnis<>::Fehler(
                QStringLiteral("Der EDI-Lieferavis (DESADV) konnte nicht vollständig erstellt werden."),
                iso->Meldung() + iso->Detail());
    // One step for the job and one per position. With 3 positions the maximum is 4: 0 is reported
    // before the job, 1 after it, and 2, 3 and 4 each before a record is built. The closing call
    // with 0, 0 resets the display on success and failure alike.
    const int maximum = int(positionen.size()) + 1;
    fortschritt(maximum, 0);
    const int job = Edi._EDI_Transfer_Out_Neu(DESADV_Nachrichtentyp, Partner.SatzNr,
                                              k.value(QStringLiteral("DMS_GRUPPE_NR")).toInt(), Partner.FtpName);
    if (job == -1) {
        fortschritt(0, 0);
        return TErgebnis<>::Fehler(
            QStringLiteral("Problem beim Ermitteln einer neuen Satznummer der Tabelle EDI_TRANSFER_OUT."));
    }
    Edi._EDI_Transfer_Out_Status(job, DESADV_Nachrichtentyp);
    int schritt = 1;
    fortschritt(maximum, schritt);
    const QString kunde = k.value(QStringLiteral("KUNDENR")).toString().trimmed();
    // These values are the same in each record, so they are gathered once and copied per position.
    // Only bestell_nr_pos1 comes from the positions, from the first one in sort order.
    const QVariantMap kopf{
        {QStringLiteral("nummer_edi_out"), job},
        {QStringLiteral("partner_name"), Partner.Name},
        {QStringLiteral("kunden_nr"), kunde},
        {QStringLiteral("lieferschein_nr"), LieferscheinNr},
        {QStringLiteral("bestell_nr"), k.value(QStringLiteral("BESTELLNR"))},
        {QStringLiteral("projekt_nr"), k.value(QStringLiteral("PROJEKTNR"))},
        {QStringLiteral("versand_datum"), k.value(QStringLiteral("VERSANDDATUM"))},
        {QStringLiteral("lieferanten_nr"), k.value(QStringLiteral("K_LIEFERANT"))},
        {QStringLiteral("kunde_name"), k.value(QStringLiteral("K_NAME"))},
        {QStringLiteral("kunde_bezeichnung"), k.value(QStringLiteral("K_BEZEICHNUNG"))},
        {QStringLiteral("kunde_strasse"), k.value(QStringLiteral("K_STRASSE"))},
        {QStringLiteral("kunde_land"), k.value(QStringLiteral("K_LAND"))},
        {QStringLiteral("kunde_land_iso"), *kundeIso},
        {QStringLiteral("kunde_plz"), k.value(QStringLiteral("K_PLZ"))},
        {QStringLiteral("kunde_ort"), k.value(QStringLiteral("K_ORT"))},
        {QStringLiteral("lief_name"), k.value(QStringLiteral("NAME"))},
        {QStringLiteral("lief_bezeichnung"), k.value(QStringLiteral("BEZEICHNUNG"))},
        {QStringLiteral("lief_strasse"), k.value(QStringLiteral("STRASSE"))},
        {QStringLiteral("lief_land"), k.value(QStringLiteral("LAND"))},
        {QStringLiteral("lief_land_iso"), *liefIso},
        {QStringLiteral("lief_plz"), k.value(QStringLiteral("PLZ"))},
        {QStringLiteral("lief_ort"), k.value(QStringLiteral("ORT"))},
        {QStringLiteral("bestell_nr_pos1"), positionen.isEmpty() ? QVariant() : positionen.first().value(QStringLiteral("BESTELLNR"))}};
    int lfd = 0;
    for (const QVariantMap& p : positionen) {
        fortschritt(maximum, ++schritt);
        QVariantMap satz = kopf;
        // New in each turn, so a position without a customer article number cannot inherit the one
        // before it.
        QString fremd, ident;
        const TErgebnis<> artikel = Edi._Kundenartikel(kunde, p.value(QStringLiteral("ARTIKELNR")).toString(), fremd, ident);
        const TErgebnis<QString> einheit = Edi._Mengeneinheit_ISO(p.value(QStringLiteral("MEHNR")).toInt());
        satz.insert(QStringLiteral("lfd_nr"), ++lfd);
        satz.insert(QStringLiteral("liefpos_nummer"), p.value(QStringLiteral("NUMMER")));
        satz.insert(QStringLiteral("lieferschein_pos"), p.value(QStringLiteral("LIEFERSCHEINPOS")));
        satz.insert(QStringLiteral("bestell_pos"), p.value(QStringLiteral("BESTPOS")));
        satz.insert(QStringLiteral("artikel_nr"), p.value(QStringLiteral("ARTIKELNR")));
        satz.insert(QStringLiteral("artikel_nr_fremd"), fremd);
        satz.insert(QStringLiteral("ident_nr"), ident);
        satz.insert(QStringLiteral("menge"), p.value(QStringLiteral("LMENGE")));
        satz.insert(QStringLiteral("meng_einh_iso"), einheit.wertOder(QString()));
        // a code that could not be read stops the job like a row not written
        TErgebnis<> geschrieben = artikel;
        // The first failure is kept: the unit is looked at only if the article lookup succeeded,
        // and Schreiben is called only if both did. The empty unit inserted above for a failed
        // lookup is therefore never written.
        if (geschrieben)
            geschrieben = einheit;
        if (geschrieben)
            geschrieben = Schreiben(satz);
        if (!geschrieben) {
            // Records already written are not taken back here; the state marks the job as
            // incomplete. If the third position fails, two records remain under a job in state
            // 1199.
            Edi._EDI_Transfer_Out_Status(job, Status_Fehler);
            fortschritt(0, 0);
            // the reason (with the database's text) as the detail
            return TErgebnis<>::Fehler(
                QStringLiteral("Der EDI-Lieferavis (DESADV) konnte nicht vollständig erstellt werden."),
                geschrieben.Meldung() + geschrieben.Detail());
        }
    }
    const bool ok = Edi._EDI_Transfer_Out_Status(job, Status_Fertig);
    fortschritt(0, 0);
    // a final state the EDI area did not take is told there
    return ok ? TErgebnis<>() : TErgebnis<>::Abgebrochen();
}

} // namespace lieferavis
