#pragma once
// TFLagerUeberwachung "Lager-Überwachung (Test-Version 1.5)": the watched
// materials with stock, open reservations, availability, open purchase
// quantity, stock value and a status colour per row and overall; reloads
// every minute while open.
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include "core/forms/quorform_mv.h"
#include "stock/ueberwachung/ueberwachungsabfrage.h"

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;
namespace mv::db {
class Transaction;
}

class TLagerListendruck;

class TFLagerUeberwachung : public TFQuorForm_MV {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFLagerUeberwachung(QWidget* owner = nullptr);

    static QColor Statusfarbe(TUeberwachungsStatus Status);
    // loads the result list (also "Aktualisieren" and the timer)
    bool btn_AktualisierenClick();
    void btn_SummeLagerwerteClick();
    // adds a material number to the watched list; false when it is refused
    bool Material_Hinzufuegen(const QString& MaterialNr);
    void Material_Entfernen();
    void Ueberwachte_Laden();
    // "Drucken": the result list as "Lagerueberwachung"
    void _Drucken();
    // the result grid's menu and title links for the current row's
    // material, each reached by name: the material form, its reservations
    // by date, the open purchase positions, the stock form
    void _Materialstamm_Aufrufen();
    void _Reservierungen_Aufrufen();
    void _Offene_Bestellungen_Aufrufen();
    void _Ins_Lager();

    QComboBox* cbLagerwert;
    QComboBox* cbLagerbestand;
    QComboBox* cbReservierungen;
    QComboBox* cbVerfuegbar;
    QDateEdit* edReservierungenBis;
    QTableWidget* grdUeberwacht;
    QTableWidget* wowGridLagerueberwachung;
    QAction* pmi_Materialstamm;
    QAction* pmi_Reservierungen;
    QAction* pmi_OffeneBestellungen;
    QAction* pmi_InsLager;
    QLabel* lbl_SummeLagerwerte;
    QLabel* pnlGesamtStatus;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Hinzufuegen;
    QPushButton* btn_Entfernen;
    QPushButton* btn_SummeLagerwerte;
    QPushButton* btn_Drucken;
    QPushButton* btn_Schliessen;
    QTimer tmr_Start;
    QTimer tmr_Aktualisieren;
    mv::db::Transaction* ta_Lokal;
    bool Geladen = false;
    QString DruckSql;
    QVariantMap DruckWerte;
    QStringList DruckNummern;  // the watched rows of the result list
    TLagerListendruck* Druck = nullptr;

protected:
    void doShow() override;
    // the material number of the result grid's current row (empty without)
    QString aktuellesMaterial() const;
    void doDestroy() override;
};
