// The head of a delivery note: its customer with the rules that protect a
// note with positions, the delivery address, texts, shipping kind and terms.
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shipping/daten/datalieferscheinkunde.h"

using namespace datenzugriff;

namespace {

// Shared by the two paths that can meet an unknown number, the check on leaving the field and the
// take-over itself, so both show the same text.
const QString kKundeUnbekannt = QStringLiteral("Kunde konnte nicht gefunden werden.");

// "LAND PLZ ORT", each part trimmed
QString plzOrtZeile(const QVariantMap& a)
{
    // Country "D ", code "12345" and town "Berlin" give "D 12345 Berlin". The separating blanks
    // are fixed, so an empty country gives " 12345 Berlin" with a leading blank.
    return a.value(QStringLiteral("LAND")).toString().trimmed() + QLatin1Char(' ')
           + a.value(QStringLiteral("PLZ")).toString().trimmed() + QLatin1Char(' ')
           + a.value(QStringLiteral("ORT")).toString().trimmed();
}

// Reads the first row of an address query into a map keyed by column name. The query must deliver
// all eight columns under exactly these names, so a source without an address number has to select
// a substitute. An empty map means no row was found; a row full of nulls still yields eight keys,
// which is why callers can test isEmpty().
QVariantMap adresseLesen(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte)
{
    auto q = abfrage(t, sql, werte);
    q->open();
    QVariantMap m;
    if (!q->eof())
        for (const char* f : {"ANREDE", "NAME", "BEZEICHNUNG", "STRASSE", "LAND", "PLZ", "ORT", "NUMMER"})
            m.insert(QLatin1String(f), q->fieldByName(QLatin1String(f)).value());
    q->close();
    return m;
}

// Copies an address map from adresseLesen into the head of the note. It opens no transaction of
// its own: the caller must hold one on t and commit it, so that reading the source and writing the
// copy belong together.
void adresseSchreiben(mv::db::Transaction* t, int LieferscheinNr, const QVariantMap& a, bool mitNummer)
{
    // PLZ_ORT is built from the same three values that are stored separately as LAND, PLZ and ORT.
    // All four must be written together, or the combined line would no longer match its parts.
    QVariantMap w{{QStringLiteral("ANREDE"), a.value(QStringLiteral("ANREDE"))},
                  {QStringLiteral("NAME"), a.value(QStringLiteral("NAME"))},
                  {QStringLiteral("BEZEICHNUNG"), a.value(QStringLiteral("BEZEICHNUNG"))},
                  {QStringLiteral("STRASSE"), a.value(QStringLiteral("STRASSE"))},
                  {QStringLiteral("PLZ_ORT"), plzOrtZeile(a)},
                  {QStringLiteral("LAND"), a.value(QStringLiteral("LAND")).toString().trimmed()},
                  {QStringLiteral("PLZ"), a.value(QStringLiteral("PLZ")).toString().trimmed()},
                  {QStringLiteral("ORT"), a.value(QStringLiteral("ORT")).toString().trimmed()},
                  {QStringLiteral("NR"), LieferscheinNr}};
    QString sql = QStringLiteral("update LIEFKOPF set ANREDE = :ANREDE, NAME = :NAME, BEZEICHNUNG = :BEZEICHNUNG, "
                                 "STRASSE = :STRASSE, PLZ_ORT = :PLZ_ORT, LAND = :LAND, PLZ = :PLZ, ORT = :ORT");
    // Without mitNummer the LIEFERADRESSENR column is left out of the statement and keeps its
    // present value. The placeholder and its value are added together, so the statement and the
    // bound values always match.
    if (mitNummer) {
        sql += QStringLiteral(", LIEFERADRESSENR = :ADRNR");
        w.insert(QStringLiteral("ADRNR"), a.value(QStringLiteral("NUMMER")));
    }
    ausfuehren(t, sql + QStringLiteral(" where LIEFSCHNR = :NR"), w);
}

} // namespace

// Sorts a typed customer number into empty, unknown, blocked or found, without changing anything.
// The order matters: the delivery block is looked up only for a number that exists in KUNDEN.
T_dataLieferscheinKunde::Kundenpruefung T_dataLieferscheinKunde::_Kundendaten_Pruefen(const QString& KundenNr)
{
    const QString nr = KundenNr.trimmed();
    if (nr.isEmpty())
        return Kundenpruefung::Leer;
    TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
    const QVariant gefunden =
        wert(ta_View, QStringLiteral("select KUNDENNR from KUNDEN where KUNDENNR = :K"), {{QStringLiteral("K"), nr}});
    ta.festschreiben();
    if (!gefunden.isValid())
        return Kundenpruefung::Unbekannt;
    // Customer numbers are text, while the block check takes an int. A number such as "12A" does
    // not convert, so it skips the block check and counts as found.
    bool istZahl = false;
    const int zahl = nr.toInt(&istZahl);
    if (istZahl && _dataGlobal && _dataGlobal->_Kunde_Hat_Liefersperre(zahl))
        return Kundenpruefung::Liefersperre;
    return Kundenpruefung::Gefunden;
}

// Counts the positions of a note in a short read transaction of its own. The methods that protect
// a note with positions compare the result with zero.
int T_dataLieferscheinKunde::_Positionen_Anzahl(int LieferscheinNr)
{
    TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
    const int n = wert(ta_View, QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = :NR"),
                       {{QStringLiteral("NR"), LieferscheinNr}})
                      .toInt();
    ta.festschreiben();
    return n;
}

// Puts a customer on the note without asking back or looking at existing positions;
// _Kundennummer_Verlassen handles both before calling it. The number is checked again here, so a
// direct call cannot set an unknown or blocked customer either. An empty number counts as
// cancelled, not as a removal.
TErgebnis<> T_dataLieferscheinKunde::_Kunde_Uebernehmen(int LieferscheinNr, const QString& KundenNr)
{
    switch (_Kundendaten_Pruefen(KundenNr)) {
    case Kundenpruefung::Gefunden:
        break;
    case Kundenpruefung::Unbekannt:
        return TErgebnis<>::Abgelehnt(kKundeUnbekannt);
    case Kundenpruefung::Leer:
        return TErgebnis<>::Abgebrochen();
    case Kundenpruefung::Liefersperre:
        // The conversion cannot fail at this point, because the check reports a block only for
        // numbers that converted to int.
        return T_dataGlobal::_Kunde_Sperre_Meldung(KundenNr.trimmed().toInt(), 1);
    }
    const QString nr = KundenNr.trimmed();
    // The automatic customer hint comes only after the number has passed the check, and before the
    // write transaction is opened.
    if (_dataGlobal)
        _dataGlobal->_Check_AutoHinweis_KD(nr, QStringLiteral("KdLief"));
    try {
        // Deleting the old shipping costs and changing the customer share one transaction, so a
        // note never keeps the new customer with the old one's costs.
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        const QVariantMap w{{QStringLiteral("K"), nr}, {QStringLiteral("NR"), LieferscheinNr}};
        // a new customer: the shipping costs of the old one go
        ausfuehren(ta_Exec, QStringLiteral("delete from LIEFERSCHEIN_VERSANDKOSTEN where LIEFERSCHEINNR = :NR"),
                   {{QStringLiteral("NR"), LieferscheinNr}});
        // Shipping kind and delivery terms are fetched from the customer record inside the
        // statement and replace whatever the note had. LIEFERADRESSENR goes back to 0, meaning no
        // chosen delivery address. The address columns themselves are not touched here.
        ausfuehren(ta_Exec,
                   QStringLiteral("update LIEFKOPF L set L.KUNDENR = :K, "
                                  "L.VERSANDARTNR = (select K.VERSANDARTNR from KUNDEN K where K.KUNDENNR = :K), "
                                  "L.LIEFERBEDNR = (select K.LIEFERBEDNR from KUNDEN K where K.KUNDENNR = :K), "
                                  "L.LIEFERADRESSENR = 0 where L.LIEFSCHNR = :NR"),
                   w);
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Übernehmen des Kunden."), e);
    }
}

// Decides what happens when the customer number field is left. The result is the number the field
// should show, or a refusal or question. After a question the caller repeats the call with
// Bestaetigt set, and all checks run again, since the data may have changed in between.
TErgebnis<QString> T_dataLieferscheinKunde::_Kundennummer_Verlassen(int LieferscheinNr, const QString& Eingabe,
                                                                    bool Bestaetigt, bool* Gesperrt)
{
    // Cleared first, so that every early return leaves a defined value. The pointer may be null if
    // the caller does not need the flag.
    if (Gesperrt)
        *Gesperrt = false;
    const QString text = Eingabe.trimmed();
    TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
    const QString alt = wert(ta_View, QStringLiteral("select KUNDENR from LIEFKOPF where LIEFSCHNR = :NR"),
                             {{QStringLiteral("NR"), LieferscheinNr}})
                            .toString()
                            .trimmed();
    ta.festschreiben();
    // An unchanged number ends here with no check and no question, also when both are empty.
    // Otherwise just passing through the field of a note with positions would be refused.
    if (text == alt)
        return alt;
    // Only a change or removal is barred by positions. A note that has no customer yet may still
    // receive its first one.
    if (!alt.isEmpty() && _Positionen_Anzahl(LieferscheinNr) > 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Es befinden sich bereits Positionen im Lieferschein,\r\neine "
                                                     "Änderung des Kunden ist daher nicht mehr möglich.\r\nLöschen Sie "
                                                     "gegebenfalls die Lieferscheinpositionen."));
    if (!text.isEmpty()) {
        const Kundenpruefung p = _Kundendaten_Pruefen(text);
        if (p == Kundenpruefung::Unbekannt)
            return TErgebnis<>::Abgelehnt(kKundeUnbekannt);
        if (p == Kundenpruefung::Liefersperre) {
            if (Gesperrt)
                *Gesperrt = true;
            // A blocked customer is not reported as a failure: the old number comes back for the
            // field, and Gesperrt tells the caller why the input was not accepted.
            return alt;
        }
    }
    // Asked only when one customer replaces another. With "100" stored and "200" typed the
    // question appears; with nothing stored, "200" is taken over at once.
    if (!alt.isEmpty() && !text.isEmpty() && !Bestaetigt)
        return TErgebnis<>::Rueckfrage(QStringLiteral("Möchten Sie den aktuellen Kunden ") + alt
                                       + QStringLiteral("\r\ndurch den Kunden ") + text + QStringLiteral(" ersetzen?"));
    // An emptied field means removing the customer, which also needs confirmation because address
    // and terms go with it.
    if (!alt.isEmpty() && text.isEmpty()) {
        if (!Bestaetigt)
            return TErgebnis<>::Rueckfrage(QStringLiteral("Soll der aktuelle Kunde entfernt werden?\r\nHierbei werden "
                                                          "auch die Lieferadresse und die\r\nBedingungen entfernt."));
        if (const TErgebnis<> entfernt = _Kunde_Entfernen(LieferscheinNr); !entfernt)
            return entfernt;
        return QString();
    }
    if (text.isEmpty())
        return alt;
    const TErgebnis<> r = _Kunde_Uebernehmen(LieferscheinNr, text);
    if (!r)
        return r;
    return text;
}

// Clears customer, address, shipping kind and terms in the head and deletes the shipping costs,
// all in one transaction. It neither asks nor checks for positions, so a caller has to do that
// first, as _Kundennummer_Verlassen does.
TErgebnis<> T_dataLieferscheinKunde::_Kunde_Entfernen(int LieferscheinNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        const QVariantMap nr{{QStringLiteral("NR"), LieferscheinNr}};
        ausfuehren(ta_Exec, QStringLiteral("delete from LIEFERSCHEIN_VERSANDKOSTEN where LIEFERSCHEINNR = :NR"), nr);
        ausfuehren(ta_Exec,
                   QStringLiteral("update LIEFKOPF set KUNDENR = null, ANREDE = null, NAME = null, BEZEICHNUNG = null, "
                                  "STRASSE = null, PLZ_ORT = null, LAND = null, PLZ = null, ORT = null, "
                                  "VERSANDARTNR = null, LIEFERBEDNR = null where LIEFSCHNR = :NR"),
                   nr);
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Entfernen des Kunden."), e);
    }
}

// Copies a stored delivery address into the note. True means it was written; false means that no
// address was chosen (number 0) or that none exists under the number. Because it is a copy, later
// changes to KDLIEFAD do not reach the note through this code.
TErgebnis<bool> T_dataLieferscheinKunde::_Lieferadresse_Uebernehmen(int LieferscheinNr, int AdressNr)
{
    if (AdressNr == 0)
        return false;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        const QVariantMap a = adresseLesen(
            ta_Exec,
            QStringLiteral("select ANREDE, NAME, BEZEICHNUNG, STRASSE, LAND, PLZ, ORT, NUMMER from KDLIEFAD "
                           "where NUMMER = :N"),
            {{QStringLiteral("N"), AdressNr}});
        if (a.isEmpty()) {
            ta.zuruecknehmen();
            return false;
        }
        // The address number is stored as well, so the note records which delivery address it was
        // filled from.
        adresseSchreiben(ta_Exec, LieferscheinNr, a, true);
        ta.festschreiben();
        return true;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Übernehmen der Lieferadresse."), e);
    }
}

// Fills the delivery address from the customer's own record. Customer, source address and current
// name are read in the same transaction that writes, so the decision and the write rest on one
// connection's view.
TErgebnis<> T_dataLieferscheinKunde::_Lieferadresse_Ist_Kundenadresse(int LieferscheinNr, bool Bestaetigt)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        const QVariantMap nr{{QStringLiteral("NR"), LieferscheinNr}};
        const QString kunde =
            wert(ta_Exec, QStringLiteral("select KUNDENR from LIEFKOPF where LIEFSCHNR = :NR"), nr).toString().trimmed();
        // KUNDEN is read with a constant 0 as NUMMER, since adresseLesen expects that column. A
        // missing customer number and a number without a record both end in an empty map and so in
        // the same refusal.
        const QVariantMap a =
            kunde.isEmpty() ? QVariantMap()
                            : adresseLesen(ta_Exec,
                                           QStringLiteral("select ANREDE, NAME, BEZEICHNUNG, STRASSE, LAND, PLZ, ORT, "
                                                          "0 as NUMMER from KUNDEN where KUNDENNR = :K"),
                                           {{QStringLiteral("K"), kunde}});
        if (a.isEmpty()) {
            ta.zuruecknehmen();
            return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte wählen Sie einen Kunden aus."));
        }
        const QString name =
            wert(ta_Exec, QStringLiteral("select NAME from LIEFKOPF where LIEFSCHNR = :NR"), nr).toString().trimmed();
        // Only NAME decides whether an address counts as present. If it is blank, the customer
        // address is written without a question, even if other address columns are filled.
        if (!name.isEmpty() && !Bestaetigt) {
            ta.zuruecknehmen();
            return TErgebnis<>::Rueckfrage(QStringLiteral("Soll die Lieferadresse durch die Kundenadresse ersetzt werden?"));
        }
        adresseSchreiben(ta_Exec, LieferscheinNr, a, false);
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Übernehmen der Kundenadresse."), e);
    }
}

// Positions are checked before the question, so the user is not asked to confirm something that
// would then be refused. The customer and the terms stay as they are.
TErgebnis<> T_dataLieferscheinKunde::_Lieferadresse_Loeschen(int LieferscheinNr, bool Bestaetigt)
{
    if (_Positionen_Anzahl(LieferscheinNr) > 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Lieferadresse kann nicht mehr gelöscht werden, \r\nda bereits "
                                                     "Lieferscheinpositionen erfasst wurden."));
    if (!Bestaetigt)
        return TErgebnis<>::Rueckfrage(QStringLiteral("Soll die Lieferadresse gelöscht werden?"));
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        ausfuehren(ta_Exec,
                   QStringLiteral("update LIEFKOPF set ANREDE = null, NAME = null, BEZEICHNUNG = null, STRASSE = null, "
                                  "PLZ_ORT = null, LAND = null, PLZ = null, ORT = null, LIEFERADRESSENR = 0 "
                                  "where LIEFSCHNR = :NR"),
                   {{QStringLiteral("NR"), LieferscheinNr}});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Löschen der Lieferadresse."), e);
    }
}

// Sets one of the text columns of the head. False covers both an unknown field name and a note
// number that matches no row; only a thrown error becomes a failure.
TErgebnis<bool> T_dataLieferscheinKunde::_Kopftext_Setzen(int LieferscheinNr, const QString& Feld, const QString& Text)
{
    // the column is one of three fixed names, never the caller's text
    static const QStringList kFelder{QStringLiteral("VORSPANN"), QStringLiteral("NACHSPANN"),
                                     QStringLiteral("BEMERKUNGINTERN")};
    // Upper case makes the comparison independent of the caller's spelling, so "vorspann" is
    // accepted as VORSPANN.
    const QString feld = Feld.toUpper();
    if (!kFelder.contains(feld))
        return false;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // A column name cannot be bound as a parameter, so it is inserted into the statement,
        // which is why the list check must come first. The text itself is bound, and an empty text
        // is stored as null.
        const int n = ausfuehren(ta_Exec, QStringLiteral("update LIEFKOPF set %1 = :T where LIEFSCHNR = :NR").arg(feld),
                                 {{QStringLiteral("T"), Text.isEmpty() ? QVariant() : QVariant(Text)},
                                  {QStringLiteral("NR"), LieferscheinNr}});
        ta.festschreiben();
        return n > 0;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(feld == QLatin1String("NACHSPANN")
                                       ? QStringLiteral("Problem beim Zuweisen des Nachspanntextes.")
                                       : QStringLiteral("Problem beim Zuweisen des Vorspanntextes."),
                                   e);
    }
}

// Writes shipping kind and delivery terms together, so a caller changing one must pass the current
// value of the other. False means that no note has this number.
TErgebnis<bool> T_dataLieferscheinKunde::_Bedingungen_Setzen(int LieferscheinNr, int VersandartNr, int LieferbedNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        const int n = ausfuehren(ta_Exec,
                                 QStringLiteral("update LIEFKOPF set VERSANDARTNR = :V, LIEFERBEDNR = :L "
                                                "where LIEFSCHNR = :NR"),
                                 {{QStringLiteral("V"), VersandartNr},
                                  {QStringLiteral("L"), LieferbedNr},
                                  {QStringLiteral("NR"), LieferscheinNr}});
        ta.festschreiben();
        return n > 0;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Speichern der Versandart und Lieferbedingung."), e);
    }
}
