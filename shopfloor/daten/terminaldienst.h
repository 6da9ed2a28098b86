#pragma once
// The rules of the standard barcode terminal: what a scanned personnel
// number, work centre, operating state and order ID mean, and the booking
// that opens, switches or ends an occupation of a work centre (KOSTZEIT)
// and books the state that ended as a time record (ZEIT, one row whatever
// the span, set-up states as set-up time). A booking is one transaction:
// the time record and the changed occupation, or neither.
//
// Refusals come back as answers with the notice the terminal shows (text,
// display time, colour) and the field to correct; database failures as
// errors.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// an operating state as the terminal uses it
struct TBelegart {
    int Nummer = 0;
    QString Bezeichnung;
    QString Laufzeitart;
    bool DefaultStandzeit = false;
    QByteArray Symbolbild;
    bool brauchtAuftrag() const;  // "Produktion" or "Rüsten"
    bool istKeine() const;        // "keine"
};

// Whether the automatic operating states may switch an occupation of the
// run-time kind: never one of "Produktion" or "Rüsten".
bool _Belegart_AutoWechsel_Erlaubt(const QString& Laufzeitart);

// a work centre as the terminal reads it
struct TTerminalKostenstelle {
    bool Gefunden = false;
    int Nummer = 0;
    QString Bezeichnung;
    int Anzahl_Belegungen = 0;
};

// a production-order position found by its order ID (the part id)
struct TTerminalAuftrag {
    bool Gefunden = false;
    int AuftragNr = 0;
    int Pos = 0;
    QString TeileNr;
    QString Bezeichnung;
    // "AuftragNr/Pos Bezeichnung", line breaks as blanks
    QString Anzeige() const;
};

// the terminal's notice
struct THinweis {
    enum Farbe { Rot, Gruen };
    QString Text;
    int Dauer = 2000;
    Farbe Signal = Rot;
};

// What the terminal holds when it books.
struct TTerminalEingabe {
    QString PersonalNr;
    QString Kostenstelle;  // number as typed
    int Belegart = 0;      // the chosen state (0: none)
    QString AuftragID;     // as typed (the part id of the position)
    int Arbeitsgang = 0;   // the operation a code named (KOSTRES.NUMMER; 0: none)
    int AuftragNr = 0;
    int AuftragPos = 0;
    QString Teilenummer;
    QString Menge;
    QString Ausschuss;
    int Anzahl_Belegungen = 0;
};

// The outcome of a booking or a check: done (Gebucht) or refused with the
// notice and the field to correct ("edPersonalNr", "edKostenstelle",
// "edZustand", "edAuftragID", "edMenge", "edAusschuss").
struct TTerminalAntwort {
    bool Gebucht = false;
    THinweis Hinweis;
    QString Feld;
    // group bookings: the work centres left alone, one line each
    QStringList Warnungen;
    int Anzahl = 0;
    // what failed after the booking was in (the calendar correction of the
    // automatic operating states), for the window to show under its label
    QList<TBenanntesErgebnis> Probleme;
};

class TTerminalDienst : public QObject {
    Q_OBJECT
public:
    explicit TTerminalDienst(QObject* owner = nullptr);
    ~TTerminalDienst() override;

    // the clock (tests set their own)
    std::function<QDateTime()> Jetzt;

    // "12A4711": work centre 12 and order ID 4711 (the part before the first
    // "A" and the rest); "12A4711A815" names the operation 815 (KOSTRES)
    // of that order ID on that work centre as well, as the production
    // papers print it. False when the text holds no "A".
    static bool Code_Zerlegen(const QString& Code, QString& Kostenstelle, QString& AuftragID, QString& Arbeitsgang);

    // --- what a scan looks up -------------------------------------------------------------
    TErgebnis<QString> Personal_Name(const QString& PersonalNr);
    TErgebnis<TTerminalKostenstelle> Kostenstelle_Lesen(int Kostenstelle);
    TErgebnis<QList<TBelegart>> Belegarten();
    TErgebnis<TTerminalAuftrag> Auftrag_Lesen(int AuftragID);
    // whether the operation is one of the order ID's on that work centre
    TErgebnis<bool> Arbeitsgang_Pruefen(int Arbeitsgang, int Kostenstelle, int AuftragID);
    // The work centre entered by a person: refused (5000 ms) while one
    // person only may occupy it and another person's running order is on
    // it; with the person's own running order its order ID comes back.
    TErgebnis<TTerminalAntwort> Kostenstelle_Pruefen(int Kostenstelle, const QString& PersonalNr,
                                                     QString& EigeneAuftragID);
    // the occupation of the work centre by the person in that state for the
    // order position (0: none)
    TErgebnis<int> Belegung_Suchen(int Kostenstelle, int PersonalNr, int Belegart, int AuftragNr, int AuftragPos);

    // --- bookings ----------------------------------------------------------------------------
    TErgebnis<TTerminalAntwort> Eingabe_Verbuchen(const TTerminalEingabe& Eingabe);
    // A state entered for a work-centre group: standstill and "keine" only;
    // work centres with a running order are left alone.
    TErgebnis<TTerminalAntwort> Gruppe_Verbuchen(int Gruppe, const QString& PersonalNr, int Belegart);
    // deletes an occupation from the overview
    TErgebnis<> Belegung_Loeschen(int Nummer);
    // changes start, person and state of an occupation from the overview
    TErgebnis<> Belegung_Aendern(int Nummer, const QDateTime& Startzeit, int PersonalNr, int Belegart);

    // --- lists ---------------------------------------------------------------------------------
    // the occupations with work centre, person and state names; order by
    // "Kostenstelle", "Personal", "Startzeit", "Status" or "Auftrag"
    TErgebnis<QList<QVariantMap>> Belegungen(const QString& Sortierung);
    // the time records entered from the start of `Von` to the end of `Bis`,
    // newest first, with person and state names
    TErgebnis<QList<QVariantMap>> Zeiten(const QDate& Von, const QDate& Bis);

    mv::db::Transaction* ta_Exec;
    mv::db::Transaction* ta_View;

private:
    QDateTime jetzt() const;
};
