#pragma once
// T_dataErstmusterpruefbericht: the program-wide service of the first
// article inspection reports (ERSTMUSTERPRUEFBERICHT_KOPF with its
// measurement rows ERSTMUSTERPRUEFBERICHT_DETAILS). A report is created
// with its number, time, user and archive group only; the report window
// writes the rest as texts (_Update_EmpbKopf). A report is first marked
// deleted (GELOESCHT "J"); only then it can be removed for good, with its
// measurement rows, in one transaction.
//
// Writing and reading routines roll back on an error and answer it (core/
// data/ergebnis.h); the window shows the answer. The id and counting
// routines pass errors to their caller. Other areas reach it by name:
//   int  _Get_Anzahl_EMPB_AufPos(int AuftragNr, int AuftragPos)
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// the editable columns of a report head as the window shows them (texts;
// flags "J"/"N"), in the order of _Update_EmpbKopf
struct TEmpbKopf {
    QString AuftragNr, AuftragPos, ArtikelNr, ArtikelBez, BestellNr, LieferscheinNr, LieferscheinPos,
        LieferscheinDruckdatum, KundeNummer, KundeName, KundeBezeichnung, KundeStrasse, KundePlzOrt, ArtikelNrFremd,
        Erstmusterpruefbericht, Erstbemusterung, Nachbemusterung, Neuteil, PruefberichtSonstigeMuster,
        AnlagenFunktionspruefung, AnlagenMasspruefung, AnlagenSonstiges, ChargenNr, Mustergewicht, AnzahlMuster,
        Pruefvorschrift, Aenderungsnummer, StandDatum, EmpbVersion, Bemerkung;
};

// one measurement row
struct TEmpbMessdatum {
    int Nummer = 0;
    int LfdNr = 0;
    QString Sollwert, Istwert;
    bool Ok = false;
};

class T_dataErstmusterpruefbericht : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE explicit T_dataErstmusterpruefbericht(QObject* owner = nullptr);
    ~T_dataErstmusterpruefbericht() override;

    // the reports of an order position, marked deleted ones too
    Q_INVOKABLE int _Get_Anzahl_EMPB_AufPos(int AuftragNr, int AuftragPos);
    // writes the delivery note's number and position into the reports of
    // the list "(n,n,...)"; a list of anything but numbers changes nothing
    TErgebnis<> _UpdateEMPB_SetLSKunde(const QString& Nummernliste, int LieferscheinNr, int LieferscheinPos);
    TErgebnis<bool> _EMPB_Vorhanden(int Nummer);
    Q_INVOKABLE int _Get_EmpbKopf_ID();
    Q_INVOKABLE int _Get_EmpbDetails_ID();
    // a new head with its number, creation time and archive group
    TErgebnis<> _Insert_EmpbKopf(int& Nummer, QDateTime& AnlageDatum, int& DMSGruppeNr);
    // every editable column from the window's texts; a text that is no
    // number or date where one is needed, or an empty customer number,
    // changes nothing
    TErgebnis<> _Update_EmpbKopf(int Nummer, const TEmpbKopf& Kopf);
    TErgebnis<> _Delete_EmpbKopf(int Nummer);
    TErgebnis<> _Permanent_Delete_Empb_Details_Alle(int Nummer);
    // the measurement rows and the head, all or nothing
    TErgebnis<> _Permanent_Delete_EmpbKopf(int Nummer);
    // running numbers 1, 2, 3 ... of the report's rows
    Q_INVOKABLE void _EMPB_Details_Set_LfdNr(int Nummer);
    // fills the article form's grid (a TwowDBGrid) with the article's reports;
    // false without a grid or an article number
    TErgebnis<bool> _Get_EMPB_Artikel(QObject* Grid, const QString& ArtikelNr, bool MitGeloeschten);

    // --- measurement rows ------------------------------------------------------
    // the rows not marked deleted, by running number and id
    QList<TEmpbMessdatum> Messdaten(int Nummer);
    // the running number of a new row: one above the greatest, at least 1
    int Naechste_LfdNr(int Nummer);
    // a new row with the next running number ("N" when not ok); its id
    TErgebnis<int> Messdatum_Anlegen(int Nummer, const QString& Sollwert, const QString& Istwert, bool Ok);
    TErgebnis<> Messdatum_Aendern(const TEmpbMessdatum& Zeile);
    TErgebnis<> Messdatum_Loeschen(int DetailNummer);

    // the special characters offered for nominal and actual values (by
    // number)
    TErgebnis<QStringList> Sonderzeichen();

    // the head's columns in the order of the lists
    static const QString& Kopfspalten();

    mv::db::Transaction* ta_Exec;
    mv::db::Transaction* ta_View;
};

inline T_dataErstmusterpruefbericht* _dataErstmusterpruefbericht = nullptr;
