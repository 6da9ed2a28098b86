#pragma once
// "Dokumenten-Indexierung" (TFDMS_DokIndexierung): the index data of one
// document edited before it is filed or indexed again (class, change index,
// author, duplicate key, group, case, time value, named index entries and
// key words). The caller owns the index data; the dialog changes nothing
// else.
#include <QPointer>

#include "platform/vcl/form.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDMSIndexDaten;

class TFDMS_DokIndexierung : public mv::vcl::Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFDMS_DokIndexierung(QWidget* owner = nullptr);

    // the index data edited (the caller's, not owned); read into the controls
    void _Indexdaten_Setzen(QObject* Daten);
    void _LeseDaten();
    // checks the fields and writes them back; false keeps the dialog open
    bool _Index_Speichern();

    QLabel* Lbl_Dok_Nr;
    QLabel* Lbl_Dateiname;
    QLabel* Lbl_SubDir;
    QLabel* Lbl_Version;
    QComboBox* cb_Dokumentenart;
    QLineEdit* ed_Aenderungsindex;
    QLineEdit* ed_ErstelltVon;
    QLineEdit* ed_Duplikat;
    QLineEdit* ed_Gruppe;
    QLineEdit* ed_Vorgang;
    QDateEdit* dt_Zeitwert;
    QTableWidget* grd_Index;
    QPushButton* btn_Hinzufuegen;
    QPushButton* btn_Entfernen;
    QPushButton* btn_Abbrechen;
    QPushButton* btn_Speichern;

private:
    QPointer<TDMSIndexDaten> m_daten;
};
