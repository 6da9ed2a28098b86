#pragma once
// TFWareneingangbuchung ("Wareneingang ins Lager buchen"): the open
// positions of purchase orders, call-off orders and requisition documents
// (filters: document number, supplier, status, kind, cancelled and blocked
// positions), the entry of one receipt for the current position and the
// list of the receipts booked. The booking itself is the goods-receipt
// service's (T_dataWareneingang).
#include "core/forms/listenfenster.h"
#include "purchasing/wareneingang/wareneingangsbuchung.h"

class T_dataChargen;
class TRavePrintDialog;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class TFWareneingangbuchung : public TFListenfenster {
    Q_OBJECT
    // the document number the window is opened with
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
public:
    explicit TFWareneingangbuchung(QWidget* owner = nullptr);

    // opened for one document (the purchase form's "Wareneingang"): its
    // number as filter, every status, the booked list of the document
    Q_INVOKABLE void _Bestellung_Anzeigen(int BestNr);

    // the position list with the filters ("Aktualisieren" clears the
    // delivery note number first)
    Q_INVOKABLE void _Aktivieren();
    // the booked receipts, limited to the current document / position
    void _BuchungenAnzeigen(bool NurBestellung, bool NurPosition);
    // the stock quantity and weight of the quantity typed
    void _Lagermenge_Berechnen();
    // "Buchen [F6]"
    void btn_BuchenClick();
    // caption with the document number and supplier filters
    void _Titel_Setzen();
    // the batch drop-down: "Neue Charge anlegen", "Charge auswählen", a
    // separator and the batch numbers of the current position's part
    void _Chargen_Liste_Fuellen();
    // an entry of the batch drop-down picked (index as in the list)
    void _Charge_Gewaehlt(int Index);
    // "Drucken": the labels of the current booked receipt (its LIEFBEST
    // NUMMER as the reports' parameter "LIEFBEST_NUMMER")
    void btn_EtikettDruckenClick();

    QLineEdit* edBestellNr;
    QComboBox* cbLieferant;
    QComboBox* cbx_Status;
    QComboBox* dbc_BelegArt;
    QCheckBox* chbx_Storno;
    QCheckBox* chbx_Sperre;
    QDateEdit* edDatum;
    QLineEdit* edLiefermenge;
    QLabel* lbl_Einheit;
    QLineEdit* edLieferscheinNr;
    QLineEdit* edAuftrag;
    QLineEdit* edCharge;
    QComboBox* dbc_ChargenNr;
    QLineEdit* edLagermenge;
    QLabel* lbl_Lagereinheit;
    QLineEdit* edGewicht;
    QComboBox* fcTreeCombo_Lagerorte;
    QLineEdit* edBemerkung;
    QPushButton* btn_Buchen;
    QPushButton* btn_EtikettDrucken;
    TRavePrintDialog* RPD_Etikett = nullptr;
    QCheckBox* chbx_Filter_Bestellung;
    QCheckBox* chbx_Filter_BestPos;
    mv::comp::TwowDBGrid* grd_Buchungen;
    mv::db::Query* qry_Buchungen;
    mv::db::DataSource* ds_Buchungen;
    T_dataWareneingang* dataWareneingang;
    T_dataChargen* dataChargen;

    static QString Listen_Sql();

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    QString Reihenfolge() const override;
    // positions are never deleted here
    void Satz_Loeschen(const QString& Schluessel) override;
    void FormCreate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void positionGewechselt();
    int m_etikettNr = 0;
    QString m_etikettArt;
    int aktuelleZahl(const char* feld) const;
    QString aktuellerText(const char* feld) const;
    void lieferantenLaden();
    void lagerorteLaden();
};
