#pragma once
// TFRechList ("Rechnungsliste"): the modal picker of one invoice. The
// caller may hide cancelled invoices (OhneStorno) and leave templates out
// (OhneVorlagen), shows it modally and reads the picked number in
// Auswahl_Nummer (empty: nothing picked) and its kind letter in
// Auswahl_Name.
#include <QString>

#include "core/forms/quorform_mv.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace mv::comp {
class TInfoPanel;
}

class TFRechList : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFRechList")
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer Auswahl_Name")
public:
    explicit TFRechList(QWidget* owner = nullptr);
    ~TFRechList() override;

    bool OhneStorno = false;
    bool OhneVorlagen = false;

    // runs the search; the number of invoices found (-1 after a reported error)
    int _Rechnungen_Ermitteln();
    void btn_UebernehmenClick();
    void btn_SchliessenClick();

    mv::comp::TInfoPanel* ip_Kopf;
    QLineEdit* edt_RechnungNr;
    QLineEdit* tKundenNr;
    QComboBox* cbRechart;
    QComboBox* RGoffen;
    QDateEdit* tVonRechdatum;
    QCheckBox* chbx_OhneDatum;
    QLineEdit* edt_BestellNr;
    QLineEdit* edt_ArtikelNr;
    QCheckBox* chbx_MitStornoRechnungen;
    QLabel* lbl_Anzahl;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Schliessen;
    QTableWidget* grd_Rechnungen;

protected:
    void doShow() override;

private:
    // runs the search into the grid; the number of invoices (-1 after a reported error)
    int zeilenLesen();
    void nachAenderungLesen();

    bool m_gelesen = false;
};
