#pragma once
// TFInventurBuchungen "Inventurbuchung / Berichtigungsbuchung": books the
// stock of one part at one location and batch to a counted quantity — the
// difference to the stock the location held at the count date, as one
// movement of booking reason 2 — and lists the earlier stocktaking bookings
// there. Opened modally through the launcher's _Inventurbuchung_Oeffnen,
// which hands the part, its kind, the value per part, location, batch,
// counted quantity and remark to _Vorbelegen; Buchungsmodus other than 0
// closes the dialog after one booking.
#include <QDateTime>

#include "core/forms/quorform_mv.h"

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFInventurBuchungen : public TFQuorForm_MV {
    Q_OBJECT
    Q_PROPERTY(int Buchungsmodus READ Buchungsmodus WRITE SetBuchungsmodus)
public:
    Q_INVOKABLE explicit TFInventurBuchungen(QWidget* owner = nullptr);
    ~TFInventurBuchungen() override;

    int Buchungsmodus() const { return m_schliessenNachBuchung ? 1 : 0; }
    void SetBuchungsmodus(int modus) { m_schliessenNachBuchung = modus != 0; }

    // the part to count and what the caller knows of it: the counted
    // quantity, location (-1: the part's own), batch (0: none), value per
    // part and remark
    Q_INVOKABLE void _Vorbelegen(const QString& TeileNr, const QString& TeileArt, double Menge, int LagerortNr,
                                 int ChargenNr, double Wert, const QString& Bemerkung);

    // stock at the chosen location, batch and date
    void _Bestand_Ermitteln();
    // counted quantity minus stock
    void _Differenz_Berechnen();
    void _Inventurbuchungen_Laden();
    // "Menge buchen": the movement's number, 0 or below when nothing was booked
    int btn_InventurBuchenClick();

    // the count date kept for the next dialog of this program run
    static QDateTime& Gespeichertes_Zaehldatum();

    double Bestand() const { return m_bestand; }
    int LagerortNr() const;
    int ChargenNr() const;

    QLineEdit* eBestandLager;
    QDateTimeEdit* eDatum;
    QLineEdit* eMengeGezaehlt;
    QLineEdit* eDifferenz;
    QLineEdit* eWert;
    QLineEdit* eBemerkung;
    QComboBox* fcTreeCombo_Lagerorte;
    QComboBox* dbc_ChargenNr;
    QPushButton* btn_InventurBuchen;
    QPushButton* btn_AbbruchSchliessen;
    QPushButton* btn_Aktualisieren;
    QTableWidget* wowgrd_InvBuchungen;
    QLabel* lblListe;

protected:
    void doShow() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    void uebernehmen();
    void lagerorteFuellen();
    void chargenFuellen();

    QString m_teileNr;
    QString m_teileArt;
    double m_menge = 0;
    int m_lagerort = -1;
    int m_charge = 0;
    QString m_bemerkung;
    double m_wert = 0;
    double m_bestand = 0;
    double m_differenz = 0;
    bool m_schliessenNachBuchung = false;
};
