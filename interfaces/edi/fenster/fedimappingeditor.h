#pragma once
// TFEDI_Mapping_Editor "EDI-Mapping-Editor": the modal editor of one field
// mapping of incoming orders: how the EDI service fills the target column
// (JSON path, constant or SQL), with a sample value and an optional
// modifier. The caller sets the five values, shows it modally and reads
// type, mapping, sample and modifier back after OK.
#include "core/forms/quorform_mv.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class TFEDI_Mapping_Editor : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFEDI_Mapping_Editor")
public:
    explicit TFEDI_Mapping_Editor(QWidget* owner = nullptr);

    // the caller's values
    void _Setzen(const QString& Feldname, const QString& Typ, const QString& Modyfier, const QString& Mapping,
                 const QString& Musterdaten);
    QString Typ() const;
    QString Mapping() const;
    QString Musterdaten() const;
    QString Modyfier() const;

    QLineEdit* ed_Feldname;
    QComboBox* cb_Typ;
    QTabWidget* PC_Mapping;
    QPlainTextEdit* Memo_Mapping;
    QPlainTextEdit* Memo_Musterdaten;
    QPlainTextEdit* Memo_Modyfier;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;
};
