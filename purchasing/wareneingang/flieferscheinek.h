#pragma once
// TFLieferscheinEK ("Liste der Wareneingänge"): the goods-receipt rows
// (LIEFBEST) by supplier, part, delivery date, document, position and
// invoiced state, with the way into the goods-receipt booking. Opened with
// a part number as its key it lists every receipt of that part
// whatever its date.
#include "core/forms/listenfenster.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class TFLieferscheinEK : public TFListenfenster {
    Q_OBJECT
    // the part number the list is opened with
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
public:
    explicit TFLieferscheinEK(QWidget* owner = nullptr);

    static QString Listen_Sql();

    // "Aktualisieren"
    Q_INVOKABLE void BtStartenClick() { Aktualisieren(); }
    // empties the filters, dates: the last 30 days
    void _Filter_Zuruecksetzen();
    // "Wareneingang buchen" / "... zu Bestellung" (the current row's
    // document as filter); the booking window shown
    QWidget* btn_WareneingangClick(bool ZuBestellung);

    QLineEdit* edLieferantNr;
    QLineEdit* edArtikelNr;
    QDateEdit* edDatumVon;
    QDateEdit* edDatumBis;
    QComboBox* cbx_Berechnet;
    QLineEdit* edBestellNr;
    QLineEdit* edBestellPos;
    QPushButton* btn_Wareneingang;
    QPushButton* btn_WareneingangBestellung;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    void FormCreate() override;
};
