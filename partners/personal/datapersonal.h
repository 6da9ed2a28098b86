#pragma once
// T_dataPersonal: the employees (table PERSONAL) as the personnel windows
// need them: departments and functions for the drop-downs, the proposal
// and the check of a personnel number, the short and login names, the list
// statement with its filters (every value bound), saving and deleting an
// employee, the link to the user lists of the rights system and the
// employees' cost-centre assignments (PERSONAL_KOSTENST). Each personnel
// window creates and frees its own instance; its read transaction runs
// while it lives.
//
// Database errors are reported under the routine's label; the routine
// returns its failure value.
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ergebnis.h"

namespace mv::db { class Transaction; }

// the period filter of the personnel list, in the order of its drop-down
enum class TPersonalZeitraum {
    Keine,
    GeburtstageMonat,
    GeburtstageNaechsterMonat,
    NeueMitarbeiter,
    Ausgeschiedene,
    Jubilaeum10,
    Jubilaeum25,
    Jubilaeum30,
    Jubilaeum40
};

struct TPersonalFilter {
    int PersNr = 0;  // 0: any
    QString AbtNr;   // empty: "Alle"
    QString FunktNr; // empty: "Alle"
    bool NurAktive = true;
    TPersonalZeitraum Zeitraum = TPersonalZeitraum::Keine;
    QString Nachname;  // "Nachname%"
};

// one employee as the personnel dialog writes it
struct TPersonalDaten {
    int Nr = 0;
    QString PersNr;  // as typed (new mode)
    QString Nachname, Vorname, FunktNr, AbtNr, Strasse, PlzOrt, Tel, Fax, Mobil, Email, Bemerk, Kennzeichen;
    QString Lohn;    // as typed; empty: 0
    QDate Geburtsdatum, Eintrittsdatum, Austrittsdatum;
    bool Aktiv = true;
    QString Sprache1, Sprache2;
};

// one row of the cost-centre assignment grid: the other number of the pair
// (cost centre in the personnel view, employee in the cost-centre view),
// whether it is assigned now and whether the user selected it
struct TZuordnung {
    int Nummer = 0;
    bool Zugeteilt = false;
    bool Gewaehlt = false;
};

class T_dataPersonal : public QObject {
    Q_OBJECT
public:
    explicit T_dataPersonal(QObject* owner = nullptr);
    ~T_dataPersonal() override;

    // "ABTEILUNG TAB ABTNR" lines ordered by name
    TErgebnis<QStringList> _Get_Abteilungen();
    // "FUNKTION TAB FUNKTNR" lines ordered by name
    TErgebnis<QStringList> _Get_Funktionen();
    // the highest personnel number + 1; 0 with no employee
    TErgebnis<int> _Get_MaxPersNr();
    TErgebnis<bool> _PersonalNr_Ist_Vorhanden(int PersonalNr);

    // "Sonnenschein-Berger" / "Paula": the first 20 characters of the
    // surname + ", " + the first letter of the first name
    static QString _Kurzname(const QString& Nachname, const QString& Vorname);
    // surname directly followed by the first letter, at most 60 characters
    static QString _Anmeldename(const QString& Nachname, const QString& Vorname);
    // "Aktiv-Status des Mitarbeiters ermitteln": an entry date and no leaving
    // date, or entry on or after leaving (re-entry)
    static bool _Aktiv_Ermitteln(const QDate& Eintritt, const QDate& Austritt);
    static QStringList _Zeitraeume();

    // the list statement (order clause not included); Heute gives this
    // month and year
    static QString _Liste_Sql(const TPersonalFilter& Filter, const QDate& Heute, QVariantMap& Werte);
    // its parts: the select and the conditions (joined with "and")
    static QString _Liste_Select();
    static void _Liste_Bedingungen(const TPersonalFilter& Filter, const QDate& Heute, QStringList& Bedingungen,
                                   QVariantMap& Werte);

    // "Speichern" of the personnel dialog: the checks, refused with their
    // messages (surname; in new mode a whole personnel number not in use),
    // then the row is written in one transaction. A new employee is saved
    // active or inactive as the box says. The row number (NR); a failed
    // write answers Fehler with its message and the error's text.
    TErgebnis<int> _Personal_Speichern(TPersonalDaten& Daten, bool Neu);
    // the refusal of a personnel number that is no whole number, the one
    // check the dialog tells as a warning (the others are notes)
    static QString _Meldung_Nummer_Ungueltig();
    // deletes the employee with its cost-centre assignments and its user-list
    // entry, all or nothing
    TErgebnis<> _Personal_Loeschen(int Nr);

    // the employee's APPGUARD_USER row, 0 when none
    TErgebnis<int> _Anwender_Nummer(int PersNr);
    // Takes the employee into the user lists: only with the administrator
    // right and an initial password (stored hashed); without them the
    // answer says why and nothing is written. The rights text is rebuilt and
    // the user's settings row named. A failed write answers Fehler.
    TErgebnis<> _Anwenderliste_Aufnehmen(int PersNr, const QString& Kennwort);
    // removes the user-list entry (administrator right needed)
    TErgebnis<> _Anwenderliste_Entfernen(int PersNr);
    // true while the administrator mode is on
    static bool _Administrator();

    // --- cost-centre assignments -------------------------------------------------------
    // a row selected but not assigned or assigned but not selected
    static bool _Zuordnung_Geaendert(const QList<TZuordnung>& Zeilen);
    // Writes the differences of the grid: inserts for selected rows not
    // assigned, deletes for assigned rows no longer selected, nothing else.
    // Personalsicht: Nummer is the employee and the rows cost centres;
    // otherwise Nummer is the cost centre and the rows employees. The
    // number of rows written; a failing insert or delete is kept with its
    // answer and the visit goes on.
    struct TZuordnungFehlgeschlagen {
        TZuordnung Zeile;
        TErgebnis<> Ergebnis;
    };
    struct TZuordnungenGespeichert {
        int Geschrieben = 0;
        QList<TZuordnungFehlgeschlagen> Fehlgeschlagen;
    };
    TZuordnungenGespeichert _Zuordnungen_Speichern(bool Personalsicht, int Nummer, const QList<TZuordnung>& Zeilen);

    mv::db::Transaction* ta_Lesen;
    mv::db::Transaction* ta_Schreiben;
};
