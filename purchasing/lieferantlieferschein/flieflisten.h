#pragma once
// The lists around delivery notes to suppliers:
//  - TFLiefscheinListeLieferant ("Liste der Lieferscheine an Lieferanten"):
//    the modal pick list of notes by supplier number and search name;
//  - TFLiefschLieferantUebersicht ("Übersicht Lieferscheinpositionen
//    (Lieferscheine an Lieferant)"): every position of every note by
//    supplier, part, dates, order, purchase order and status, with sums;
//  - TFLiefpos_Lief_zurueck ("Rücklieferungen"): what came back from the
//    supplier against one position.
// Typed filters reach the statements as bound parameters.
#include "core/forms/listenfenster.h"
#include "core/forms/quorform_mv.h"

class QButtonGroup;
class QDateEdit;
class QLineEdit;
class QPushButton;
class T_dataLiefLief;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFLiefscheinListeLieferant : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFLiefscheinListeLieferant(QWidget* owner = nullptr);

    // "Übernehmen": the current note's number as its choice
    void btn_UebernehmenClick();

    QLineEdit* edt_LieferantNr;
    QLineEdit* edt_Lieferant;
    QPushButton* btn_Uebernehmen;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    void Satz_Aendern(const QString& Schluessel) override;
};

// the pick list shown modally; true with the chosen note number
bool _LiefscheinListeLieferant_Auswahl(QWidget* Owner, int& Nummer);

class TFLiefschLieferantUebersicht : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFLiefschLieferantUebersicht(QWidget* owner = nullptr);

    Q_INVOKABLE void BtStartenClick() { Aktualisieren(); }
    // empties every filter, status "Offen"
    void _Filter_Zuruecksetzen();

    QLineEdit* tLieferantenNr;
    QLineEdit* edArtikelNr;
    QDateEdit* VonDatum;
    QDateEdit* BisDatum;
    QDateEdit* BisTermin;
    QLineEdit* edAuftragNr;
    QLineEdit* edAufpos;
    QLineEdit* edBestNr;
    QLineEdit* edBestPos;
    // 0 "Offen", 1 "Erledigt", 2 "Keine Auswahl"
    QButtonGroup* RGStatus;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
};

class TFLiefpos_Lief_zurueck : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFLiefpos_Lief_zurueck(QWidget* owner = nullptr);

    // the note and position: its key (note, position), read when it is
    // shown
    int LieferscheinNr = -1;
    int LieferscheinPos = -1;

    void _Anzeigen() { Aktualisieren(); }
    // "Neu": a return of the quantity asked for
    void btn_NeuClick() { Neu(); }
    void btn_LoeschenClick() { Loeschen(); }

    // the list's grid and rows under their own names
    mv::comp::TwowDBGrid* grd_Zurueck;
    mv::db::Query* qry_Zurueck;
    T_dataLiefLief* dataLiefLief;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    QString Reihenfolge() const override;
    void Satz_Neu() override;
    void Satz_Loeschen(const QString& Schluessel) override;
    void Geladen() override;
    void doShow() override;
};
