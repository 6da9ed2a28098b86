// The order-confirmation stamp, the archive index of an order document and
// the EDI order response.
#include "orders/daten/belege/auftragsbeleg.h"

#include <QDateTime>
#include <QTextDocumentFragment>
#include <stdexcept>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "orders/daten/belege/edischnittstelle.h"
#include "orders/daten/dataauftrag.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace auftragbelege {

namespace {

// A lookup of the EDI area inside the read: one that could not be read
// stops it (no staging row with an empty code), its text as the error's.
void nachschlagen(const TErgebnisBasis& r)
{
    // The message and its detail are joined with nothing between them: "Land unlesbar" and
    // "gesperrt" become "Land unlesbargesperrt". The catch in _ORDERSP_Erzeugen turns this text
    // into the detail of its own Fehler.
    if (!r)
        throw std::runtime_error((r.Meldung() + r.Detail()).toStdString());
}

// Checks first and unwraps after, so the caller gets a text only from a successful lookup.
QString nachschlagen(const TErgebnis<QString>& r)
{
    // The cast selects the overload above. Without it the call would resolve to this very function
    // and recurse without end.
    nachschlagen(static_cast<const TErgebnisBasis&>(r));
    return *r;
}

// a short transaction of its own on the main connection
struct EigeneTransaktion {
    // The object only creates and deletes the transaction. Committing is left to the guard or to
    // _Transaktion_Ausfuehren, which the callers run on it. Declare it before the guard, so that
    // the guard is destroyed first and still finds its transaction.
    EigeneTransaktion() : t(neueTransaktion(nullptr, QStringLiteral("ta_Auftragsbeleg"))) {}
    // The pointer is owned here alone, so keep the object a local and do not copy it.
    ~EigeneTransaktion() { delete t; }
    mv::db::Transaction* t;
};

// The text comes back untrimmed; callers that test for blank or convert to a number trim it
// themselves.
QString text(const mv::db::Query& q, const char* feld)
{
    return q.fieldByName(QLatin1String(feld)).asString();
}

// a date field as the form shows it; empty when null
QString datumText(const mv::db::Query& q, const char* feld)
{
    const mv::db::Field& f = q.fieldByName(QLatin1String(feld));
    // A null date still yields an entry, which keeps the value list of _DMS_Indexlisten in step
    // with its names. A stored 2026-12-01 becomes "01.12.2026".
    return f.isNull() ? QString() : f.asDate().toString(QStringLiteral("dd.MM.yyyy"));
}

QString klartext(const QString& s)
{
    // Plain text is handed back unchanged. Sent through fromHtml as well, it would lose its line
    // breaks and repeated blanks, which HTML collapses.
    if (!s.trimmed().startsWith(QLatin1String("{\\rtf")) && !Qt::mightBeRichText(s))
        return s;
    return QTextDocumentFragment::fromHtml(s).toPlainText();
}

} // namespace

// Works in two steps: the head is read and stamped in a transaction of its own, then the order
// services are asked to set the customer's date. What the second step needs leaves the first
// through the captured locals.
TErgebnis<bool> _AB_Stempeln(int AuftragNr, int Tag, const QDate& Heute, T_dataAuftrag& Auftraege)
{
    // A different tag or a missing order number is no error, just "not stamped", and the database
    // is not touched.
    if (Tag != kTagAuftragsbestaetigung || AuftragNr <= 0)
        return false;
    EigeneTransaktion et;
    bool gestempelt = false;
    QString kunde;
    QDate bestaetigt;
    bool kundeOhneDatum = false;
    const TErgebnis<> ok = _Transaktion_Ausfuehren(
        gebunden(et.t), QStringLiteral("Problem beim Setzen des Druckdatums der Auftragsbestätigung."),
        [&] {
            // The outer join keeps the order's row even when its customer has no record in KUNDEN;
            // an inner join would leave such an order unstamped.
            auto q = abfrage(et.t,
                             QStringLiteral("select a.AUFBESTDAT, a.KUNDENUM, k.DATUM_KUNDE from AUFSTAMM a "
                                            "left outer join KUNDEN k on (k.KUNDENNR = a.KUNDENUM) "
                                            "where a.AUFTRAGNR = :iAuftragNr"),
                             {{QStringLiteral("iAuftragNr"), AuftragNr}});
            q->open();
            // For an unknown order bestaetigt stays invalid and both flags stay false, so the
            // second step is skipped and the answer is false.
            if (q->isEmpty())
                return;
            kunde = text(*q, "KUNDENUM");
            // A customer number without a record in KUNDEN also reads as a null date here, because
            // of the outer join. A blank number is excluded, since there would be no customer to
            // date.
            kundeOhneDatum = !kunde.trimmed().isEmpty() && q->fieldByName(QStringLiteral("DATUM_KUNDE")).isNull();
            // This test protects the first confirmation: once AUFBESTDAT is set, neither the date
            // nor the status is written again, so an AUFBESTSTATUS of 3 survives a reprint.
            if (q->fieldByName(QStringLiteral("AUFBESTDAT")).isNull()) {
                ausfuehren(et.t,
                           QStringLiteral("update AUFSTAMM set AUFBESTDAT = :dDatum, AUFBESTSTATUS = 2 "
                                          "where AUFTRAGNR = :iAuftragNr"),
                           {{QStringLiteral("dDatum"), Heute.startOfDay()}, {QStringLiteral("iAuftragNr"), AuftragNr}});
                bestaetigt = Heute;
                gestempelt = true;
            } else {
                // On a reprint the stored date is carried on, not today's. If the customer still
                // has no DATUM_KUNDE, the services are therefore offered the day of the first
                // confirmation.
                bestaetigt = q->fieldByName(QStringLiteral("AUFBESTDAT")).asDate();
            }
            q->close();
        });
    if (!ok)
        return ok;
    // This runs after the stamp's transaction has ended, so a failure here is returned as Fehler
    // while the stamp on the head stays. bestaetigt is valid after a fresh stamp as well as for an
    // older one.
    if (kundeOhneDatum && bestaetigt.isValid()) {
        const TErgebnis<> seit = Auftraege._Auftrag_Set_KundeSeitDatum(kunde, bestaetigt);
        if (!seit)
            return seit;
    }
    // False also covers the successful reprint; callers tell an error from it by the state of the
    // result, not by the value.
    return gestempelt;
}

// Builds two lists of eleven entries each, matched by position alone. Whoever adds a field must
// add its name and its value at the same place, and also raise the count of blanks for the unknown
// order.
TDMSIndex _DMS_Indexlisten(int AuftragNr, const QString& Auftragsart, const QString& Ausgabeformat)
{
    EigeneTransaktion et;
    // There is no catch around this read, so database errors pass through to the caller.
    TransaktionsWaechter ta(gebunden(et.t), TransaktionsBeginn::Neu);
    auto q = abfrage(et.t,
                     QStringLiteral("select AUFTRAGNR, KUNDENUM, BESTELLNR, PROJEKTNR, RAHAUFNR, BESTDATUM, AUFBESTDAT, "
                                    "ABRUFAUF, NAME, BEZEICHNUNG from AUFSTAMM where AUFTRAGNR = :iAuftragNr"),
                     {{QStringLiteral("iAuftragNr"), AuftragNr}});
    q->open();
    // The first name depends on the order-kind label: "Auftrag" gives "Auftrag_NUMMER".
    // KUNDEN_NAME stands twice on purpose of the list's order, once for NAME and once for
    // BEZEICHNUNG.
    const QStringList namen = {Auftragsart + QStringLiteral("_NUMMER"),
                               QStringLiteral("KUNDEN_NUMMER"),
                               QStringLiteral("BESTELL_NUMMER"),
                               QStringLiteral("PROJEKT_NUMMER"),
                               QStringLiteral("RAHMENAUFTRAG_NUMMER"),
                               QStringLiteral("BESTELL_DATUM"),
                               QStringLiteral("AUFTRAGSBESTÄTIGUNG_DATUM"),
                               QStringLiteral("ABRUFAUFTRAG_NUMMER"),
                               QStringLiteral("KUNDEN_NAME"),
                               QStringLiteral("KUNDEN_NAME"),
                               QStringLiteral("AUSGABE_FORMAT")};
    QStringList werte;
    if (!q->isEmpty()) {
        // The order follows the names above. An empty field still takes its place: without a
        // RAHAUFNR the values read "PR-1;;01.12.2026".
        werte << text(*q, "AUFTRAGNR") << text(*q, "KUNDENUM") << text(*q, "BESTELLNR") << text(*q, "PROJEKTNR")
              << text(*q, "RAHAUFNR") << datumText(*q, "BESTDATUM") << datumText(*q, "AUFBESTDAT")
              << text(*q, "ABRUFAUF") << text(*q, "NAME") << text(*q, "BEZEICHNUNG");
    } else {
        // Ten blanks stand for the ten head fields, so that the output format added below remains
        // the eleventh entry even for an unknown order.
        for (int i = 0; i < 10; ++i)
            werte << QString();
    }
    werte << Ausgabeformat;
    q->close();
    ta.festschreiben();
    TDMSIndex index;
    index.Feldnamen = namen.join(QLatin1Char(';'));
    index.Werte = werte.join(QLatin1Char(';'));
    return index;
}

// Reads the two head fields, ends its own transaction and only then asks the EDI area. "No
// partner" is a successful answer holding a default TEdiPartner; Fehler is kept for a lookup that
// failed.
TErgebnis<TEdiPartner> _EDI_Partner_Ermitteln(int AuftragNr, TEdiAuftragsantwort* Edi)
{
    TEdiPartner p;
    if (!Edi || AuftragNr <= 0)
        return p;
    EigeneTransaktion et;
    TransaktionsWaechter ta(gebunden(et.t), TransaktionsBeginn::Neu);
    auto q = abfrage(et.t,
                     QStringLiteral("select ADRESSE_VERSION, KUNDENUM from AUFSTAMM where AUFTRAGNR = :iAuftragNr"),
                     {{QStringLiteral("iAuftragNr"), AuftragNr}});
    q->open();
    // An unknown order counts as version 0 and so ends at the same early return as an order
    // without an address version.
    const int version = q->isEmpty() ? 0 : q->fieldByName(QStringLiteral("ADRESSE_VERSION")).asInteger();
    // KUNDENUM is a text column, while the partner search wants a number: "20001" becomes 20001,
    // and text that is no number becomes 0.
    const int kunde = q->isEmpty() ? 0 : q->fieldByName(QStringLiteral("KUNDENUM")).asString().trimmed().toInt();
    q->close();
    ta.festschreiben();
    if (version <= 0)
        return p;
    // The search writes straight into the fields of p; its bool only says whether they count.
    const TErgebnis<bool> gefunden =
        Edi->_EDI_Partner_Suchen(QStringLiteral("K"), kunde, 1100, QStringLiteral("EDI"), p.SatzNr, p.FtpName, p.Name);
    if (!gefunden)
        return gefunden;
    p.Gefunden = *gefunden;
    // Resets whatever the search may have left in p, so that SatzNr is -1 again and the names are
    // empty when nothing was found.
    if (!p.Gefunden)
        p = TEdiPartner();
    return p;
}

TErgebnis<bool> _ORDERSP_Anbieten(const TEdiPartner& Partner, TEdiAuftragsantwort* Edi)
{
    // A default TEdiPartner fails this test, so the result of an unsuccessful search can be passed
    // in as it is, without a call to the EDI area.
    if (!Edi || !Partner.Gefunden || Partner.SatzNr < 0)
        return false;
    return Edi->_EDI_Partner_Nachrichtentyp(Partner.SatzNr, QStringLiteral("ORDERSP"));
}

// Runs in two phases. First the head, the positions and all codes are read into memory; only then
// is a job drawn and one record written per position. A failure while reading therefore leaves no
// job behind, and a failure while writing leaves one marked 1199.
TErgebnis<> _ORDERSP_Erzeugen(int AuftragNr, const QString& Typ, const TEdiPartner& Partner,
                              TEdiAuftragsantwort& Edi, const std::function<void(int, int)>& Fortschritt)
{
    if (Typ != QLatin1String("ORDERSP"))
        return TErgebnis<>::Abgebrochen();
    const auto fortschrittMelden = [&](int max, int pos) {
        if (Fortschritt)
            Fortschritt(max, pos);
    };
    EigeneTransaktion et;
    // kopf holds the values that repeat in each record, positionen only those of the single
    // position; they are merged when writing.
    TEDI_OUT_ORDERSP kopf;
    QList<TEDI_OUT_ORDERSP> positionen;
    int dmsGruppe = 0;
    // The try covers the reading phase alone. The calls after it report failure through their
    // return values.
    try {
        TransaktionsWaechter ta(gebunden(et.t), TransaktionsBeginn::Neu);
        // Outer joins, so that an order with a missing customer, payment term, shipping kind or
        // delivery term is still found. The joined columns get aliases because a.* already brings
        // its own BEZEICHNUNG.
        auto k = abfrage(et.t,
                         QStringLiteral("select a.*, kd.LIEFERANT as KND_LIEFERANT, z.BEZEICHNUNGAB as ZAHLZIELTEXT, "
                                        "v.BEZEICHNUNG as VERSANDARTTEXT, l.BEZEICHNUNG as LIEFERBEDTEXT "
                                        "from AUFSTAMM a "
                                        "left outer join KUNDEN kd on (kd.KUNDENNR = a.KUNDENUM) "
                                        "left outer join ZAHLUNGSZIELE z on (z.NUMMER = a.ZAHLZIELNR) "
                                        "left outer join VERSANDARTEN v on (v.NUMMER = a.VERSANDARTNR) "
                                        "left outer join LIEFERBED l on (l.NUMMER = a.LIEFERBEDNR) "
                                        "where a.AUFTRAGNR = :iAuftragNr"),
                         {{QStringLiteral("iAuftragNr"), AuftragNr}});
        k->open();
        if (k->isEmpty())
            return TErgebnis<>::Abgebrochen();
        // f and zahl read through k and are usable only until k is closed.
        const auto f = [&k](const char* n) { return k->fieldByName(QLatin1String(n)).asString(); };
        // Null stays an invalid QVariant, so a number that was never entered is not confused with
        // 0.
        const auto zahl = [&k](const char* n) -> QVariant {
            const mv::db::Field& x = k->fieldByName(QLatin1String(n));
            return x.isNull() ? QVariant() : QVariant(x.asInteger());
        };
        dmsGruppe = k->fieldByName(QStringLiteral("DMS_GRUPPE_NR")).asInteger();
        kopf[QStringLiteral("edi_name_empfaenger")] = Partner.Name;
        kopf[QStringLiteral("mv_auftragnr")] = AuftragNr;
        kopf[QStringLiteral("mv_kundenum")] = f("KUNDENUM").trimmed().toInt();
        kopf[QStringLiteral("mv_bestellnr")] = f("BESTELLNR");
        kopf[QStringLiteral("mv_projektnr")] = f("PROJEKTNR");
        kopf[QStringLiteral("mv_knd_lieferant_nr")] = f("KND_LIEFERANT");
        kopf[QStringLiteral("mv_knd_name")] = f("NAME");
        kopf[QStringLiteral("mv_knd_bezeichnung")] = f("BEZEICHNUNG");
        kopf[QStringLiteral("mv_knd_strasse")] = f("STRASSE");
        kopf[QStringLiteral("mv_knd_land")] = f("LAND");
        // An unreadable country code throws here and ends the whole response before a job exists.
        kopf[QStringLiteral("mv_knd_land_iso")] = nachschlagen(Edi._Land_ISO(f("LAND")));
        kopf[QStringLiteral("mv_knd_plz")] = f("PLZ");
        kopf[QStringLiteral("mv_knd_ort")] = f("ORT");
        kopf[QStringLiteral("mv_zahlzielnr")] = zahl("ZAHLZIELNR");
        kopf[QStringLiteral("mv_zahlzieltext")] = f("ZAHLZIELTEXT");
        kopf[QStringLiteral("mv_versandartnr")] = zahl("VERSANDARTNR");
        kopf[QStringLiteral("mv_versandarttext")] = f("VERSANDARTTEXT");
        kopf[QStringLiteral("mv_lieferbednr")] = zahl("LIEFERBEDNR");
        kopf[QStringLiteral("mv_lieferbedtext")] = f("LIEFERBEDTEXT");
        kopf[QStringLiteral("mv_liefadnr")] = zahl("LIEFADNR");
        kopf[QStringLiteral("mv_liefad_anrede")] = f("LIEFAD_ANREDE");
        // a delivery address without name, second line, country, postcode
        // and town is the order's own address
        const bool eigeneAdresse = f("LIEFAD_BEZEICHNUNG").trimmed().isEmpty() && f("LIEFAD_NAME").trimmed().isEmpty()
            && f("LIEFAD_LAND").trimmed().isEmpty() && f("LIEFAD_PLZ").trimmed().isEmpty()
            && f("LIEFAD_ORT").trimmed().isEmpty();
        // One prefix switches all address fields together, so the two addresses are never mixed.
        // With only LIEFAD_ORT filled, the name is read from LIEFAD_NAME and goes out empty rather
        // than being taken from the order. The form of address above is not switched.
        const char* p = eigeneAdresse ? "" : "LIEFAD_";
        // The joined name, such as "LIEFAD_" + "PLZ", is a temporary that lives until f has
        // returned, so its pointer must not be kept.
        const auto adr = [&](const char* n) { return f((QByteArray(p) + n).constData()); };
        kopf[QStringLiteral("mv_liefad_name")] = adr("NAME");
        kopf[QStringLiteral("mv_liefad_bezeichnung")] = adr("BEZEICHNUNG");
        kopf[QStringLiteral("mv_liefad_strasse")] = adr("STRASSE");
        kopf[QStringLiteral("mv_liefad_land")] = adr("LAND");
        kopf[QStringLiteral("mv_liefad_land_iso")] = nachschlagen(Edi._Land_ISO(adr("LAND")));
        kopf[QStringLiteral("mv_liefad_plz")] = adr("PLZ");
        kopf[QStringLiteral("mv_liefad_ort")] = adr("ORT");
        kopf[QStringLiteral("mv_nettosumme")] = k->fieldByName(QStringLiteral("NETTOSUMME")).asDouble();
        // Copied before k is closed, because the article lookup of each position needs it.
        const QString kundenNr = f("KUNDENUM");
        k->close();

        // This order decides the record numbers lfd_nr given out later; NUMMER settles positions
        // that share the same AUFPOS.
        auto q = abfrage(et.t,
                         QStringLiteral("select * from AUFPOS where AUFTRAGNR = :iAuftragNr order by AUFPOS, NUMMER"),
                         {{QStringLiteral("iAuftragNr"), AuftragNr}});
        q->open();
        for (q->first(); !q->eof(); q->next()) {
            const auto g = [&q](const char* n) -> const mv::db::Field& { return q->fieldByName(QLatin1String(n)); };
            TEDI_OUT_ORDERSP s;
            s[QStringLiteral("mv_pos_nummer")] = g("NUMMER").asInteger();
            s[QStringLiteral("mv_pos_aufpos")] = g("AUFPOS").asInteger();
            s[QStringLiteral("mv_pos_bestpos")] = g("BESTPOS").isNull() ? QVariant() : QVariant(g("BESTPOS").asInteger());
            const QString artikel = g("ARTIKELNR").asString();
            s[QStringLiteral("mv_pos_artikelnr")] = artikel;
            QString fremd, ident;
            // A position without an article number is not looked up; its foreign number and ident
            // number go out empty.
            if (!artikel.trimmed().isEmpty())
                nachschlagen(Edi._Kundenartikel(kundenNr, artikel, fremd, ident));
            s[QStringLiteral("mv_pos_artikelnr_fremd")] = fremd;
            s[QStringLiteral("mv_pos_identnr")] = ident;
            s[QStringLiteral("mv_pos_aenderindex")] = g("AENDERINDEX").asString();
            s[QStringLiteral("mv_pos_artikelbez")] = klartext(g("ARTIKELBEZ").asString());
            s[QStringLiteral("mv_pos_bmenge")] = g("BMENGE").asDouble();
            s[QStringLiteral("mv_pos_mehnr")] = g("MEHNR").asInteger();
            // Like the country code, an unreadable unit stops the response, even if earlier
            // positions were read without trouble.
            s[QStringLiteral("mv_pos_meng_einh_txt")] = nachschlagen(Edi._Mengeneinheit_ISO(g("MEHNR").asInteger()));
            // no due date: null in the staging row
            s[QStringLiteral("mv_pos_termin")] = g("TERMIN").isNull() ? QVariant(QMetaType(QMetaType::QDate))
                                                                       : QVariant(g("TERMIN").asDate());
            s[QStringLiteral("mv_pos_einzelpreis")] = g("EINZELPREIS").asDouble();
            s[QStringLiteral("mv_pos_summe")] = g("BESTELLWERT").asDouble();
            // The conversion cuts off decimals: 2.5 would go out as 2.
            s[QStringLiteral("mv_pos_preismenge")] = int(g("PREISMENGE").asDouble());
            positionen << s;
        }
        q->close();
        // The read transaction is finished before the EDI area starts to write.
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(ORDERSP_Fehlertext, e);
    }

    // One step for the job and one for each position. Two positions give a maximum of 3 and the
    // reports (3,0), (3,1), (3,2), (3,3) and finally (0,0).
    const int maximum = int(positionen.size()) + 1;
    fortschrittMelden(maximum, 0);
    // The first call that creates something. Up to here the response can be given up without a
    // trace in the outbound jobs.
    const int job = Edi._EDI_Transfer_Out_Neu(1100, Partner.SatzNr, dmsGruppe, Partner.FtpName);
    if (job == -1) {
        // Each way out after the first progress report resets the display with (0, 0); a new
        // return must do the same.
        fortschrittMelden(0, 0);
        return TErgebnis<>::Fehler(
            QStringLiteral("Problem beim Ermitteln einer neuen Satznummer der Tabelle EDI_TRANSFER_OUT."));
    }
    // 1100 stands while records are being added and is replaced below by 1150 or 1199.
    Edi._EDI_Transfer_Out_Status(job, 1100);
    int schritt = 1;
    fortschrittMelden(maximum, schritt);
    int lfd = 0;
    for (const TEDI_OUT_ORDERSP& pos : positionen) {
        fortschrittMelden(maximum, ++schritt);
        // Starts from a fresh copy of the head values, so nothing of the previous position carries
        // over. The position keys begin with "mv_pos_" and do not meet any head key.
        TEDI_OUT_ORDERSP satz = kopf;
        for (auto it = pos.cbegin(); it != pos.cend(); ++it)
            satz.insert(it.key(), it.value());
        satz[QStringLiteral("nummer_edi_out")] = job;
        satz[QStringLiteral("lfd_nr")] = ++lfd;
        // The first refused record ends the run. Records written before it are not taken back; the
        // status 1199 is what marks them as part of an incomplete job.
        if (const TErgebnis<> geschrieben = Edi._EDI_OUT_ORDERSP_Schreiben(satz); !geschrieben) {
            Edi._EDI_Transfer_Out_Status(job, 1199);
            fortschrittMelden(0, 0);
            // the writer's reason (with the database's text) as the detail
            return TErgebnis<>::Fehler(ORDERSP_Fehlertext, geschrieben.Meldung() + geschrieben.Detail());
        }
    }
    // Only this status completes the job. An order without positions also arrives here and gets a
    // completed job with no records.
    const bool ok = Edi._EDI_Transfer_Out_Status(job, 1150);
    fortschrittMelden(0, 0);
    return ok ? TErgebnis<>() : TErgebnis<>::Abgebrochen();
}

} // namespace auftragbelege
