#pragma once
// TFInventurListe "Inventur: Auswahl Zählliste": picks one count list
// (Gewaehlte_Nummer) or several (Mehrfachauswahl; Gewaehlte_Nummern, the
// numbers sorted as text and joined by commas), with filters for year,
// creator and title. The rows are the count-list selection's
// (TInventurListenAuswahl).
#include "core/forms/listenfenster.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFInventurListe : public TFListenfenster {
    Q_OBJECT
    Q_PROPERTY(bool Mehrfachauswahl MEMBER Mehrfachauswahl)
    Q_PROPERTY(int Gewaehlte_Nummer MEMBER Gewaehlte_Nummer)
    Q_PROPERTY(QString Gewaehlte_Nummern MEMBER Gewaehlte_Nummern)
public:
    Q_INVOKABLE explicit TFInventurListe(QWidget* owner = nullptr);
    ~TFInventurListe() override;

    void _Aktualisieren();

    bool Mehrfachauswahl = false;
    int Gewaehlte_Nummer = -1;
    QString Gewaehlte_Nummern;

    QLineEdit* edt_Jahr;
    QComboBox* cb_ErstelltVon;
    QLineEdit* edt_Titel;
    // "Inventurzähllisten [Anzahl: n]"
    QLabel* lbl_Liste;
    // the list (the kit's grid under its name here)
    mv::comp::TwowDBGrid* grd_InventurListe;
    QPushButton* btn_FilterLoeschen;

protected:
    void FormCreate() override;
    void doShow() override;
    bool Auswahl_Zulassen() override;
    void Auswahl_Uebergeben() override;
    void Auswahl_Abbrechen() override;

private:
    std::optional<QList<QVariantMap>> zeilenHolen();
};
