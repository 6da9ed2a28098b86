#pragma once
// "Konfiguration - Zahlungsbedingung" (ZAHLUNGSZIELE): payment terms with
// their designations and the calculation of two discounts and the net date.
// A term an invoice uses is drawn in red, cannot be deleted, and its
// calculation columns are locked; its designations and accounting number
// stay editable.
#include "admin/settings/einstellungsseite.h"

class TFSystemEinstellungZahlungsbedingung : public TFEinstellungsseite {
    Q_OBJECT
public:
    explicit TFSystemEinstellungZahlungsbedingung(QWidget* owner = nullptr);

    // true when an invoice uses the term (also when that could not be found out)
    bool _Get_Anz_Zahlziel_Rechnungen(int Nummer);
    static QString _Get_ZielDef_Text(int Code);

    void Hinzufuegen();
    void Loeschen();
    QPushButton* btn_Hinzufuegen;
    QPushButton* btn_Loeschen;

private:
    void zeileGewaehlt();
};
