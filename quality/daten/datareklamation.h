#pragma once
// T_dataReklamation: the program-wide service of the complaint records
// (REKLAMATION, one per position of a complaint order) and of the complaint
// reasons (REKLAMATIONSGRUND).
//
// A complaint is filed under a reason's GRUNDNR. A reason that complaints
// or quality reports name keeps its GRUNDNR and is not deleted (the
// database refuses: "Der Reklamationsgrund wird noch verwendet."). Every
// change of a reason is committed by itself.
//
// Routines answer (core/data/ergebnis.h): database errors as the error with
// its message, refusals of a rule as Abgelehnt with theirs; the window shows
// the answer. Other areas reach it by name:
//   double _Get_Auftragsumsatz(QString KundenNr, QDate Von, QDate Bis)
#include <QDate>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <functional>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// one complaint record; Grund is the reason's GRUNDNR (none when below 1)
struct TReklamationsdaten {
    int Nummer = -1;
    int AuftragNr = 0;
    int Pos = 0;
    int OriginalAuftragNr = -1;
    int OriginalPos = -1;
    int Grund = -1;
    QString Problem, Ursache, Sofortmassnahmen, LangfristigeMassnahmen, Massnahmen, Dateiname;
    // read back only: the day it was made and by whom
    QDate Datum;
    QString Benutzer;
};

struct TReklamationsgrund {
    int Nummer = 0;
    int GrundNr = 0;
    QString Bezeichnung;
};

// a position of an order as the complaint windows list it
struct TReklPosition {
    int AuftragNr = 0;
    int Pos = 0;
    QString ArtikelNr;
    QString ArtikelBez;
};

class T_dataReklamation : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE explicit T_dataReklamation(QObject* owner = nullptr);
    ~T_dataReklamation() override;

    static const QString& Meldung_Grund_Fehlt();
    static const QString& Meldung_Grund_Verwendet();

    Q_INVOKABLE int _Get_Reklamation_NextNummer();
    Q_INVOKABLE int _Get_ReklBericht_NextNummer();
    // a new record (its number); DATUM today, BENUTZER the login name,
    // originals and reason NULL when below 1
    TErgebnis<int> _Insert_Reklamationsdaten(const TReklamationsdaten& Daten);
    // reason, texts and report path of the record Daten.Nummer
    TErgebnis<> _Update_Reklamationsdaten(const TReklamationsdaten& Daten);
    TErgebnis<> _AufPos_Set_Reklamation_Kennzeichen(int AuftragNr, int AuftragPos, const QString& JN);
    // the record of a complaint order position, -1 when there is none
    TErgebnis<int> _Get_Reklamationsdaten_SatzNr(int AuftragNr, int AuftragPos);
    // the record of a complaint order position (Nummer -1 when there is none)
    TErgebnis<TReklamationsdaten> _Get_Reklamationsdaten(int AuftragNr, int AuftragPos);
    // the order positions' value (BESTELLWERT) of a customer (all when
    // empty) delivered in the range (open ends when invalid)
    Q_INVOKABLE double _Get_Auftragsumsatz(const QString& KundenNr, const QDate& Von, const QDate& Bis);

    // Saves the complaint of Daten.AuftragNr/Pos: its record is updated
    // (keeping date, user and original position) or, when it has none,
    // made; a reason must be chosen (Abgelehnt). Done with the number.
    TErgebnis<int> Speichern(const TReklamationsdaten& Daten);
    // The same data for further positions of the complaint order, each
    // marked complained (AUFPOS.REKLAMATION "J"); new records take the
    // original position of Daten.
    TErgebnis<int> Uebertragen(const TReklamationsdaten& Daten, const QList<QPair<int, int>>& Positionen);

    // The complaint report: the template "Vorlage_Reklamation.doc" of the
    // complaint folder (Haupt.ini ReklamationPfad) filled with the original
    // order's address and position, a new report number, today, the user's
    // contact data and the texts, stored as "RB_<n>.doc" in that folder (the
    // template stays as it is): done with the file. Without the folder or
    // the template refused, nothing drawn or written; a failure of the
    // database or of the writing is the error with its text.
    TErgebnis<QString> Reklamationsbericht_Erstellen(const TReklamationsdaten& Daten);

    // the other positions of a complaint order, by position
    TErgebnis<QList<TReklPosition>> _AufPos_Ermitteln(int AuftragNr, int AuftragPos);
    // the original order position a complaint order position was taken
    // from (REKLA_AUFTRAGNR/_AUFTRAGPOS; -1 each when it has none)
    TErgebnis<QPair<int, int>> Originalposition(int AuftragNr, int AuftragPos);
    // A quality report of the complaint (kind 7, the complaint order's
    // customer, the position's article and price kind, reason and texts):
    // its number; Abgelehnt with the message when the order or position is
    // gone, Abgebrochen when the report was not stored.
    TErgebnis<int> QS_Meldung_Erstellen(const TReklamationsdaten& Daten);
    static QString Vorlage();

    // --- complaint reasons ---------------------------------------------------------
    // by description
    TErgebnis<QList<TReklamationsgrund>> _Get_Reklamationsgruende();
    // the description of a GRUNDNR (empty when there is none)
    QString Grundbezeichnung(int GrundNr);
    // a new reason: done with its number, GRUNDNR and NUMMER from
    // REKLAMATIONSGRUND_NEXTNUMMER. A change or deletion: done with the
    // reason's number. The rules of the database (a reason in use, a GRUNDNR
    // given twice) refuse with their message; any other failure is the error
    // "Problem beim Speichern der Reklamationsgründe." with the database's
    // text, shown under the routine label Grund_Routine(...) names.
    TErgebnis<int> Grund_Anlegen(const QString& Bezeichnung);
    TErgebnis<int> Grund_Aendern(const TReklamationsgrund& Grund);
    TErgebnis<int> Grund_Loeschen(int Nummer);
    // A reason edited in a list of reasons, new or changed: a new one takes
    // its NUMMER from REKLAMATIONSGRUND_NEXTNUMMER when it has none and its
    // GRUNDNR from the NUMMER when it has none. Answers as Grund_Aendern,
    // with the reason's number.
    TErgebnis<int> Grund_Speichern(const TReklamationsgrund& Grund, bool Neu);
    // every reason for the list of reasons, by GRUNDNR; a failure is the
    // error "Problem beim Ermitteln der Reklamationsgründe."
    TErgebnis<QList<TReklamationsgrund>> Gruende_Lesen();
    // the routine label under which a window shows the answer of
    // Grund_Anlegen, Grund_Aendern or Grund_Loeschen ("Grund_Loeschen()")
    static QString Grund_Routine(const QString& Routine);

    mv::db::Transaction* ta_Exec;
    mv::db::Transaction* ta_View;

private:
    TErgebnis<int> grundAendern(const std::function<void()>& arbeit, const std::function<int()>& nummer);
};

inline T_dataReklamation* _dataReklamation = nullptr;
