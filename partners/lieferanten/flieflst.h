#pragma once
// TFLiefLst ("Übersicht Lieferanten"): the supplier picker, a list window of
// the kit in picker mode. Shown modally; "Übernehmen", Enter or a double
// click hand the highlighted supplier back as the picker's choice (number
// and name, _Auswahl_Geben) and close; closing otherwise hands nothing. A
// supplier number handed as key is highlighted after the first load. Filters: "Suchname%" (reloads at every change)
// and "Suchkriterien" (the exact name of a source of supply, any case).
#include "core/forms/listenfenster.h"

class QLineEdit;
class T_dataLieferst;

class TFLiefLst : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFLiefLst")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Auswahl_Nummer Auswahl_Name")
public:
    explicit TFLiefLst(QWidget* owner = nullptr);
    ~TFLiefLst() override;

    void Filter_Zuruecksetzen();

    QLineEdit* edSuchname;
    QLineEdit* edSuchkriterium;
    QPushButton* const& btnUebernehmen = btn_Uebernehmen;
    QPushButton* btnFilterZuruecksetzen;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    void Geladen() override;
    void FormCreate() override;

private:
    // the number handed over, highlighted after the first load
    QString m_vorgabe;
};
