#pragma once
// "DMS - Recherche / Export" (TFDMS_Recherche): finds filed documents again
// over the whole archive: the words typed (each in the document's name, its
// key or one of its index values) and a class, "Suchen" (or Enter) lists the
// hits newest first; "Öffnen" (or a double click) reads the chosen document
// through a read check-out.
#include "platform/vcl/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class TFDMS_Recherche : public mv::vcl::Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFDMS_Recherche(QWidget* owner = nullptr);

    // the hits of the words and class in the fields
    void _Suchen();
    // the highlighted hit read (its check-out copy opened)
    void _Oeffnen();

    QLineEdit* ed_Suche;
    QComboBox* cbx_Klasse;
    QPushButton* btn_Suchen;
    QTreeWidget* lv_Treffer;
    QLabel* lbl_Anzahl;
    QPushButton* btn_Oeffnen;
    QPushButton* btn_Schliessen;

protected:
    // opened: in front of the other windows, the search field with the keyboard
    void doShow() override;
    // closed ("Schließen", the frame's button): the window goes, it is not kept minimised
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void knoepfeAktualisieren();
};
