#pragma once
// TFEDI_VDA_Odette_Dir "Dateiaustausch über Verzeichnisse (VDA / Odette)":
// the modal dialog of one exchange folder of a customer: direction, class,
// extension, folder, EDI format, EDI type, dispatch kind and VDA message
// number. The partner master data window fills it, shows it and hands
// what it gives back after OK to the call-off data module to store.
#include "core/forms/quorform_mv.h"
#include "interfaces/vda/daten/dmedivda.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TFEDI_VDA_Odette_Dir : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFEDI_VDA_Odette_Dir")
public:
    explicit TFEDI_VDA_Odette_Dir(QWidget* owner = nullptr);

    Q_INVOKABLE void _Eintrag_Setzen(const TVDA_Odette_Dir& Eintrag);
    // the entry with the dialog's values (number and customer as given)
    Q_INVOKABLE TVDA_Odette_Dir _Eintrag() const;

    QComboBox* cb_Typ;
    QComboBox* cb_Klasse;
    QLineEdit* ed_Extension;
    QLineEdit* ed_Verzeichnis;
    QPushButton* btn_Verzeichnis;
    QComboBox* cb_EDI_Format;
    QComboBox* cb_EDI_Typ;
    QLineEdit* ed_EDI_Versandart;
    QLineEdit* ed_EDI_Nummer;
    QPushButton* btn_OK;
    QPushButton* btn_Abbrechen;

private:
    TVDA_Odette_Dir m_eintrag;
};
