#pragma once
// TFPaletten_LSKunde: the pallet bookings of one customer delivery note,
// embedded in the note's page "Paletten". Every row is a PALETTENKONTO
// booking of kind "K"; the pallet debtor is the agent chosen here, else the
// note's customer. "Zugang" adds a row booked positive, "Abgang" one booked
// negative; "Speichern" writes the new rows.
#include <QList>

#include "core/forms/quorform_mv.h"

class QComboBox;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;
namespace mv::db {
class Transaction;
}

class TFPaletten_LSKunde : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFPaletten_LSKunde")
public:
    explicit TFPaletten_LSKunde(QWidget* owner = nullptr);
    ~TFPaletten_LSKunde() override;

    int LieferscheinNr = 0;
    int KundenNr = 0;

    // the note shown (ignored for 0 or below) and its customer (-1: none)
    Q_INVOKABLE void _Lieferschein_Setzen(int Lieferschein, int Kunde);
    void _Buchungen_Laden();
    // writes the new rows; false when one was refused
    bool _Buchung_Speichern();
    void btn_ZugangClick();
    void btn_AbgangClick();
    void btn_LoeschenClick();
    void btn_PalettenkontoClick();
    int Buchungen() const;

    QComboBox* cb_Spedition;
    QRadioButton* rb_Kunde;
    QRadioButton* rb_Spedition;
    QTableWidget* grd_Buchungen;
    QPushButton* btn_Zugang;
    QPushButton* btn_Abgang;
    QPushButton* btn_Speichern;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Palettenkonto;

private:
    void neueZeile(int Vorzeichen);
    void zelleGeaendert(int Zeile, int Spalte);
    void schuldnerZeigen();
    mv::db::Transaction* ta_Lokal;
    QList<QPair<int, QString>> m_arten;
    bool m_fuellen = false;
};

// Shows the pallet bookings panel of the host (a delivery-note form) in the
// panel, creating it once as "PALETTENLSKUNDE_<host name>", and points it
// at the note and customer.
void _Paletten_LSKunde_Anzeigen(QWidget* Host, QWidget* Panel, TFPaletten_LSKunde*& Formular, bool DesignAktiv,
                                const QString& DesignKategorie, int LieferscheinNr, int KundenNr);
