#pragma once
// What the time and quantity dialogs of the barcode terminals read and
// write: the order position with its production remark (a storage location
// entered goes into it as one line), the work centre typed, the times
// booked for an order position, the running occupations of a person, the
// net working minutes of a work centre. The dialogs book no time: they hand
// their values to the terminal. The texts they show and read back are
// formed here too, so that the rules run without a screen.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

namespace zeitdialog {

// the time of day as "h:mm" (the hour without a leading zero)
QString uhrzeit(const QDateTime& d);
// minutes with thousands separators and no decimals ("1.250")
QString minutenText(int Minuten);
// a minutes text read back with its separators removed; none when it is
// no whole number
std::optional<int> minutenLesen(const QString& text);
// a quantity as typed, with a decimal comma or point, blanks around it
// ignored; empty is 0; none when it is no number
std::optional<double> mengeLesen(const QString& text);
// The actual minutes of an end of run: the computed minutes less the pause
// (both as shown, with separators; an empty pause is 0). A pause that is no
// whole number, below 0 or longer than the computed time is refused.
TErgebnis<int> istZeit(const QString& Soll, const QString& Pause);
// The location as one text: the hall, then "," and each of rack, shelf and
// info that is not empty (empty: no location entered).
QString lagerortText(const QString& Halle, const QString& Regal, const QString& Fach, const QString& Info);
// the remark with the location as its first (vorn) or its last line
QString mitLagerort(const QString& Bemerkung, const QString& Lagerort, bool vorn);

} // namespace zeitdialog

class TZeitdialogDaten {
public:
    // works in the window's transaction given (on the main database)
    explicit TZeitdialogDaten(mv::db::Transaction* t);

    struct TAufposBemerkung {
        int Nummer = 0;  // 0: no such position
        QString Produktionsbemerkung;
    };
    TErgebnis<TAufposBemerkung> Auftragsposition(int AuftragNr, int AuftragPos);
    // the customer-order positions cut in a nesting job (AUFPOSNUMMER,
    // AUFTRAGNR, AUFPOS, ARTIKELNR, PRODUKTIONSBEMERKUNG, TEILENR,
    // TEILEMENGE), in the job's order
    TErgebnis<QList<QVariantMap>> Topspositionen(int TopsAuftragNr);
    // The location written into the position's production remark, as its
    // first or last line, in a step of its own; the new remark. An empty
    // location changes nothing.
    TErgebnis<QString> Lagerort_Eintragen(int AufposNummer, const QString& Lagerort, bool vorn);
    // The text put in front of the production remark of the order position
    // with the time of the entry, through the orders' interface
    // IAuftragspositionen. An empty text or a missing position changes
    // nothing.
    TErgebnis<> Produktionsbemerkung_Ergaenzen(int AuftragNr, int AuftragPos, const QString& Text);
    // the production remark as edited, in a step of its own
    TErgebnis<> Produktionsbemerkung_Speichern(int AufposNummer, const QString& Text);

    // KOSTBEZ, ANZAHL_BELEGUNGEN_PERSONEN, KSTDSATZ, KGEMKOST of a work
    // centre; empty when there is none
    TErgebnis<QVariantMap> Kostenstelle(int KostenStNr);
    // the time records of an order position, newest first, with the work
    // centre's and the person's names
    TErgebnis<QList<QVariantMap>> Auftragszeiten(int AuftragNr, int AuftragPos);
    // the running occupations (KOSTZEIT) of a person on a planned work centre
    TErgebnis<QList<QVariantMap>> Belegungen(int SollKostNr, int PersonalNr);
    // the working minutes of the work centre between the times without its
    // pauses (KOST_ZEIT_OHNE_PAUSE)
    TErgebnis<int> Nettominuten(int KostenStNr, const QDateTime& Start, const QDateTime& Ende);

private:
    mv::db::Transaction* m_t;
};
