#pragma once
// TFAktionen_Uebersicht ("Übersicht über Aktionen"): the actions of all
// customers and suppliers, newest first, filtered by date range (the "bis"
// day included whole), customer or supplier number, responsible user,
// direction, kind, contact person and status, on the tabs "Sonstige",
// "Kunde" and "Lieferant" (F8 in a number field picks the customer or
// supplier from its list). Each filter has its own clear
// button ("X", the kind's clears the direction too); "Filter zurücksetzen"
// clears them all. A double click opens the
// action editor for the row with the partner's contact persons; the list
// is read again afterwards.
#include "communication/contacts/daten/aktion.h"
#include "core/forms/listenfenster.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QBoxLayout;
class QTabWidget;

class TFAktionen_Uebersicht : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFAktionen_Uebersicht")
public:
    Q_INVOKABLE explicit TFAktionen_Uebersicht(QWidget* owner = nullptr);

    // the filters as the controls hold them
    TAktionenFilter Filter() const;
    // fills the drop-downs of users, kinds and states
    void _Auswahllisten_Fuellen();
    // the customer's (or supplier's) contact persons, limited to the entered
    // number; empties the other side's contact filter
    void _Ansprechpartner_Fuellen(bool Kunde);
    void _Aktion_Bearbeiten(const QString& Nummer);

    QDateEdit* ed_Von;
    QDateEdit* ed_Bis;
    QLineEdit* ed_KundenNr;
    QLineEdit* ed_LieferantenNr;
    QComboBox* cb_Zustaendiger;
    QComboBox* cb_Richtung;
    QComboBox* cb_Aktionsart;
    QComboBox* cb_AnsprechpartnerK;
    QComboBox* cb_AnsprechpartnerL;
    QComboBox* cb_Status;
    QTabWidget* tc_Filter;
    // the clear buttons of the filters
    QPushButton* btn_VonLeeren;
    QPushButton* btn_BisLeeren;
    QPushButton* btn_KundenNrLeeren;
    QPushButton* btn_LieferantenNrLeeren;
    QPushButton* btn_ZustaendigerLeeren;
    QPushButton* btn_AktionsartLeeren;
    QPushButton* btn_AnsprechpartnerKLeeren;
    QPushButton* btn_AnsprechpartnerLLeeren;
    QPushButton* btn_StatusLeeren;

protected:
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Satz_Aendern(const QString& Schluessel) override;
    void Filter_Geleert() override;
    void doShow() override;
    // F8 in a number field picks the customer or supplier from its list
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    // an "X" at the end of the row, right after the filter's control, that runs `leeren`
    QPushButton* leerKnopf(QBoxLayout* Zeile, const char* Name, std::function<void()> leeren);
};
