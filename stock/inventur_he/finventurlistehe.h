#pragma once
// TFInventurListe_HE "Inventurliste halbfertige Erzeugnisse": picks one
// semi-finished count list (Gewaehlte_Nummer, -1 when cancelled) by year,
// creator and title. The rows are the semi-finished stocktaking's
// (TInventurHE::_Koepfe); the list stays empty until it is refreshed.
#include "core/forms/listenfenster.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TFInventurListe_HE : public TFListenfenster {
    Q_OBJECT
    Q_PROPERTY(int Gewaehlte_Nummer MEMBER Gewaehlte_Nummer)
public:
    Q_INVOKABLE explicit TFInventurListe_HE(QWidget* owner = nullptr);
    ~TFInventurListe_HE() override;

    void _Aktualisieren();
    void _Filter_Zuruecksetzen();
    void Oeffnen();

    int Gewaehlte_Nummer = -1;

    QSpinBox* edt_Jahr;
    QComboBox* cb_ErstelltVon;
    QLineEdit* edt_Titel;
    // the list (the kit's grid under its name here)
    mv::comp::TwowDBGrid* grd_InventurListe;
    QPushButton* btn_Oeffnen;
    QAction* pmi_Export;  // "Daten exportieren": the Excel export of the grid

protected:
    void doShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    void Auswahl_Uebergeben() override;
    void Auswahl_Abbrechen() override;
    void Filter_Geleert() override;

private:
    std::optional<QList<QVariantMap>> zeilenHolen();
    bool m_bereit = false;
};
