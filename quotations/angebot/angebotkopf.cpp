// Quotation heads: a new quotation as the form appends it, its follow-up
// task, the customer, the quick quotation, deletion and the value.
#include <QDateTime>
#include <memory>

#include "articles/daten/dataartikel.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/data/datenzugriff.h"
#include "core/schnittstellen/aufgaben.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "quotations/angebot/angebotsanfang.h"
#include "quotations/angebot/dataangebot.h"
#include "quotations/angebot/dienstzugriff.h"

using namespace datenzugriff;

// Creates, fills and deletes quotation heads in ANGEBOTSTAMM together with what hangs on them:
// positions, follow-up tasks and change notices. Writes run on ta_Exec and plain reads on ta_View,
// each under a TransaktionsWaechter that must reach festschreiben. The quick quotation chains the
// steps: new head, customer, remark, one position. Every step commits by itself, so an error in a
// later step leaves the earlier ones stored. Failures come back as a TErgebnis, except in the
// value query, which answers 0.
TErgebnis<int> T_dataAngebot::_Angebot_Neu(const QString& Typ)
{
    const TErgebnis<TVorUndNachspann> standardtexte = _Angebot_Standardtexte();
    if (!standardtexte)
        return standardtexte;
    const TVorUndNachspann& standard = *standardtexte;
    int nr = -1;
    int tage = 0;
    try {
        // Fetched before the transaction starts but inside the try, so an exception here also ends
        // as an error result.
        const int gruppe = _dataGlobal->_Get_DMS_GruppenNummer();
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        nr = _Angebot_Naechste_Nummer(ta_Exec);
        // Midnight of today, used for both the creation date and the enquiry date, so neither
        // carries a time of day.
        const QDateTime heute = QDate::currentDate().startOfDay();
        ausfuehren(ta_Exec,
                   QStringLiteral("insert into ANGEBOTSTAMM (ANGEBOTNR, TYP, ERSTELLUNGSDATUM, ANFRAGEDATUM, USERNAME, "
                                  "USERANREDE, ADRESSE_VERSION, NACHGEFRAGT, DMS_GRUPPE_NR, VORSPANN, NACHSPANN) "
                                  "values (:ANGEBOTNR, :TYP, :HEUTE, :HEUTE, :USERNAME, :USERANREDE, 1, 'N', "
                                  ":DMS_GRUPPE_NR, :VORSPANN, :NACHSPANN)"),
                   {{QStringLiteral("ANGEBOTNR"), nr},
                    {QStringLiteral("TYP"), Typ.trimmed() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("A")},
                    {QStringLiteral("HEUTE"), heute},
                    {QStringLiteral("USERNAME"), Aktueller_Anmeldename.left(30)},
                    {QStringLiteral("USERANREDE"), Aktueller_Anwendername.left(30)},
                    {QStringLiteral("DMS_GRUPPE_NR"), gruppe},
                    {QStringLiteral("VORSPANN"), standard.Vorspann},
                    {QStringLiteral("NACHSPANN"), standard.Nachspann}});
        // Read along with the insert but used after the commit, when the task is created.
        tage = wert(ta_Exec, QStringLiteral("select first 1 s.ANGEBOTWIEDERVORLAGETAGE from SYSTEM s")).toInt();
        // The notice is handed to the guard before festschreiben. If a statement above throws,
        // this line is not reached and no new quotation is announced.
        ta.melden(aenderung::Angebot{nr}, TAenderung::Neu);
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Anlegen des Angebots.\r\n") + fehlerText(e), e);
    }
    // Runs after the commit and its answer is ignored: a missing or failed task does not undo the
    // quotation. The customer name is empty because a new head has no customer yet.
    if (tage > 0)
        _Wiedervorlage_Anlegen(nr, tage, QString());
    return nr;
}

// Creates a task from the logged-in user to himself, due Tage days from today at midnight: 14 days
// from 1 March is 15 March. Returns false when no task service is registered, or when the service
// does not return a number above 0.
bool T_dataAngebot::_Wiedervorlage_Anlegen(int AngebotNr, int Tage, const QString& KundenName)
{
    // tasks are the communication area's
    if (!Schnittstellen().vorhanden<IAufgaben>())
        return false;
    TAufgabenVorgabe aufgabe;
    aufgabe.Absender = Aktueller_Anmeldename;
    aufgabe.Empfaenger = Aktueller_Anmeldename;
    aufgabe.Kundenname = KundenName;
    aufgabe.AufgabeKz = 2;
    aufgabe.Termin = QDate::currentDate().addDays(Tage).startOfDay();
    // Quotation number as text plus BetreffKz 2 form the key by which _Angebot_Loeschen finds the
    // task again. Change both places together.
    aufgabe.BetreffText = QString::number(AngebotNr);
    aufgabe.BetreffKz = 2;
    aufgabe.Art = QStringLiteral("Wiedervorlage");
    return Schnittstelle<IAufgaben>().Aufgabe_Anlegen(aufgabe) > 0;
}

// Copies address and terms of the customer into the head, using the caller's transaction; the
// caller commits. The lookup ignores case and outer blanks. Returns the customer's values as read,
// so callers trim them themselves, or an empty map if there is no such customer, in which case the
// head is not touched.
QVariantMap T_dataAngebot::kundeInKopf(mv::db::Transaction* t, int AngebotNr, const QString& KundenNr)
{
    QVariantMap kunde;
    auto q = abfrage(t, QStringLiteral("select k.* from KUNDEN k where upper(k.KUNDENNR) = upper(:KDNR)"),
                     {{QStringLiteral("KDNR"), KundenNr.trimmed()}});
    q->open();
    if (!q->eof())
        for (const char* f : {"KUNDENNR", "NAME", "BEZEICHNUNG", "STRASSE", "LAND", "PLZ", "ORT", "WAEHRUNGNR",
                              "VERSANDARTNR", "LIEFERBEDNR", "ZAHLZIELNR", "VERTRETERNR", "SPRACHE"})
            kunde.insert(QLatin1String(f), q->fieldByName(QLatin1String(f)).value());
    q->close();
    if (kunde.isEmpty())
        return kunde;
    auto text = [&](const char* f) { return kunde.value(QLatin1String(f)).toString().trimmed(); };
    QVariantMap w{{QStringLiteral("ANGEBOTNR"), AngebotNr}};
    for (const char* f : {"KUNDENNR", "NAME", "BEZEICHNUNG", "STRASSE", "LAND", "PLZ", "ORT"})
        w.insert(QLatin1String(f), text(f));
    // LAND "D", PLZ "12345" and ORT "Musterstadt" give "D 12345 Musterstadt". The three parts are
    // also stored in columns of their own.
    w.insert(QStringLiteral("PLZ_ORT"), text("LAND") + QLatin1Char(' ') + text("PLZ") + QLatin1Char(' ') + text("ORT"));
    const QVariant waehrung = kunde.value(QStringLiteral("WAEHRUNGNR"));
    // A customer without a currency gets the default one. The four term numbers below have no such
    // fallback and pass a null on to the head.
    w.insert(QStringLiteral("WAEHRUNGNR"), waehrung.isNull() ? QVariant(_dataGlobal->DEFWAEHRUNGNR) : waehrung);
    for (const char* f : {"VERSANDARTNR", "LIEFERBEDNR", "ZAHLZIELNR", "VERTRETERNR"})
        w.insert(QLatin1String(f), kunde.value(QLatin1String(f)));
    ausfuehren(t,
               QStringLiteral("update ANGEBOTSTAMM set KUNDENNR = :KUNDENNR, NAME = :NAME, BEZEICHNUNG = :BEZEICHNUNG, "
                              "STRASSE = :STRASSE, PLZ_ORT = :PLZ_ORT, LAND = :LAND, PLZ = :PLZ, ORT = :ORT, "
                              "WAEHRUNGNR = :WAEHRUNGNR, VERSANDARTNR = :VERSANDARTNR, LIEFERBEDNR = :LIEFERBEDNR, "
                              "ZAHLZIELNR = :ZAHLZIELNR, VERTRETERNR = :VERTRETERNR where ANGEBOTNR = :ANGEBOTNR"),
               w);
    return kunde;
}

// Works in three stages: the customer goes into the head, the rows are read, then each row gets
// its new VAT and values. The head is committed first, so an error from the later stages does not
// mean that the old customer is still in place.
TErgebnis<> T_dataAngebot::_Kunde_Setzen(int AngebotNr, const QString& KundenNr)
{
    QVariantMap kunde;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        kunde = kundeInKopf(ta_Exec, AngebotNr, KundenNr);
        ta.melden(aenderung::Angebot{AngebotNr});
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Übernehmen des Kunden ins Angebot."), e);
    }
    // An empty map means that the customer was not found. This is answered as a refusal and not as
    // an error, and the positions keep their VAT.
    if (kunde.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Kunde konnte nicht gefunden werden."));

    // every row gets the VAT of its article for the new customer
    const QString kdnr = kunde.value(QStringLiteral("KUNDENNR")).toString().trimmed();
    const QString land = kunde.value(QStringLiteral("LAND")).toString().trimmed();
    // The rows are collected first, so the reading transaction is finished before the loop calls
    // the article service and writes.
    QList<QPair<int, QString>> zeilen;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View,
                         QStringLiteral("select ap.NUMMER, ap.ARTIKELNR from ANGEBOTPOS ap where ap.ANGEBOTNR = "
                                        ":ANGEBOTNR order by ap.POS, ap.NUMMER"),
                         {{QStringLiteral("ANGEBOTNR"), AngebotNr}});
        q->open();
        for (; !q->eof(); q->next())
            zeilen.append({q->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                           q->fieldByName(QStringLiteral("ARTIKELNR")).asString().trimmed()});
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Lesen der Angebotspositionen."), e);
    }
    // Without positions there is no VAT to set, and the default result counts as success.
    if (zeilen.isEmpty())
        return {};
    Dienstzugriff<T_dataArtikel> artikel(_dataArtikel);
    // a row whose values fail is answered once the others are done
    TErgebnis<> gerechnet;
    for (const auto& [nummer, artikelNr] : zeilen) {
        QString code;
        double satz = 0;
        int ustNr = 0;
        // The rate is asked for as of today, not as of the quotation's creation date.
        const TErgebnis<bool> ust = artikel->_Art_Get_USt(artikelNr, kdnr, code, satz, ustNr, land,
                                                          QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        // a rate that cannot be read leaves the row as it is
        if (!ust) {
            // Keeps the first failure: once gerechnet holds an error, later ones do not replace
            // it.
            if (gerechnet)
                gerechnet = ust;
            continue;
        }
        // If the lookup works but finds no rate, both VAT columns are set to null, so the former
        // customer's rate does not remain in the row.
        const bool gefunden = *ust;
        try {
            TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
            ausfuehren(ta_Exec,
                       QStringLiteral("update ANGEBOTPOS set MWSTNR = :MWSTNR, MWSTPROZ = :MWSTPROZ where NUMMER = :NUMMER"),
                       {{QStringLiteral("MWSTNR"), gefunden ? QVariant(ustNr) : QVariant()},
                        {QStringLiteral("MWSTPROZ"), gefunden ? QVariant(satz) : QVariant()},
                        {QStringLiteral("NUMMER"), nummer}});
            ta.festschreiben();
        } catch (const std::exception& e) {
            // Unlike a failed lookup, a failed write ends the loop. Rows handled before it stay
            // committed with the new rate.
            return TErgebnis<>::Fehler(QStringLiteral("Problem beim Setzen der Mehrwertsteuer der Angebotsposition."),
                                       e);
        }
        // Comes after the commit because _Position_Rechnen opens its own transaction on ta_Exec
        // and reads the rate just stored.
        if (const TErgebnis<bool> r = _Position_Rechnen(nummer); !r && gerechnet)
            gerechnet = r;
    }
    return gerechnet;
}

// Kunde is optional and receives the reason when the customer could not be set. The return value
// does not show that case, so a caller who wants to know must pass the pointer.
TErgebnis<int> T_dataAngebot::_Schnellangebot_Neu(const QString& KundenNr, const QString& ArtikelNr,
                                                  const QString& ArtikelBez, double Menge, int MehNr,
                                                  double EinzelPreis, TErgebnis<>* Kunde)
{
    const TErgebnis<int> neu = _Angebot_Neu(QStringLiteral("S"));
    if (!neu)
        return neu;
    const int nr = *neu;
    // the quick quotation is made without the customer when it cannot be set
    if (!KundenNr.trimmed().isEmpty())
        if (const TErgebnis<> r = _Kunde_Setzen(nr, KundenNr); !r && Kunde)
            *Kunde = r;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        ausfuehren(ta_Exec, QStringLiteral("update ANGEBOTSTAMM set BEMERKUNG = 'Schnell-Angebot' where ANGEBOTNR = :NR"),
                   {{QStringLiteral("NR"), nr}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Anlegen des Schnellangebots."), e);
    }
    // One row at position 1 with price quantity 1, no discount and cash discount allowed. The two
    // -1 values stand where an enquiry number and position would go. If this fails, the caller
    // gets the error although the head is already committed.
    if (const TErgebnis<> r = _Neue_AngebotPos(nr, 1, ArtikelNr, ArtikelBez, Menge, MehNr, EinzelPreis, 1, 0,
                                               QString(), QStringLiteral("A"), QStringLiteral("J"),
                                               QStringLiteral("Preis"), -1, -1);
        !r)
        return r;
    return nr;
}

// The three deletes and the notice share one transaction with a single commit at the end, so a
// failing statement does not leave a half-deleted quotation committed.
TErgebnis<> T_dataAngebot::_Angebot_Loeschen(int AngebotNr)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Problem beim Löschen des Angebots."), [&] {
        TransaktionsWaechter ta(ta_Exec);
        const QVariantMap nr{{QStringLiteral("NR"), AngebotNr}};
        // Positions go before their head, so at no point does a row refer to a head that is gone.
        ausfuehren(ta_Exec, QStringLiteral("delete from ANGEBOTPOS where ANGEBOTNR = :NR"), nr);
        ausfuehren(ta_Exec, QStringLiteral("delete from ANGEBOTSTAMM where ANGEBOTNR = :NR"), nr);
        // exactly this quotation's tasks (not those of 17, 170, ... for 1)
        ausfuehren(ta_Exec, QStringLiteral("delete from AUFGABEN where BETREFF_KZ = 2 and BETREFF_TEXT = :TEXT"),
                   {{QStringLiteral("TEXT"), QString::number(AngebotNr)}});
        ta.melden(aenderung::Angebot{AngebotNr}, TAenderung::Geloescht);
        ta.festschreiben();
    }, TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Adds up SUMME, the value without the VAT kept in MWST: rows of 100 and 50 give 150. A quotation
// without rows gives 0, and so does a failed read, so 0 alone does not prove an empty quotation.
double T_dataAngebot::_Angebotswert(int AngebotNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        const double w = wert(ta_View, QStringLiteral("select coalesce(sum(ap.SUMME), 0) from ANGEBOTPOS ap where "
                                                      "ap.ANGEBOTNR = :NR"),
                              {{QStringLiteral("NR"), AngebotNr}})
                             .toDouble();
        ta.festschreiben();
        return w;
    } catch (const std::exception&) {
        return 0;
    }
}
