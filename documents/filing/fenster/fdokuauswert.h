#pragma once
// TFDokuAuswert ("Übersicht über Dokumente"): every filed document of every
// form with filters (form, kind, user, days, file name, title, key, type)
// and a sort; opens a document's details or file, deletes a reference
// (after asking, with the right to delete).
#include "core/forms/quorform_mv.h"
#include "documents/filing/daten/datadoku.h"

class QPushButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTreeWidget;

class TFDokuAuswert : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFDokuAuswert(QWidget* owner = nullptr);

    TDokuFilter Filter() const;
    void _Einstellen();
    // the current row's number (0: none)
    int Nummer() const;
    void BezugBearbeitenClick();
    bool BezugLoeschenClick();
    void DateiOeffnenClick();

    QComboBox* cbFormular;
    QComboBox* cbArt;
    QComboBox* cbBenutzer;
    QLineEdit* edVon;
    QLineEdit* edBis;
    QLineEdit* edDateiname;
    QLineEdit* edDokument;
    QLineEdit* edDokumentId;
    QRadioButton* rbEingang;
    QRadioButton* rbAusgang;
    QRadioButton* rbIntern;
    QRadioButton* rbKeinTyp;
    QRadioButton* rbEgal;
    QComboBox* cbSortierung;
    QLabel* lblAnzahl;
    QTreeWidget* grdDokumente;
    QPushButton* btnAktualisieren;
    QPushButton* btnSchliessen;

private:
    T_dataDoku* doku() const;
    QList<QVariantMap> m_zeilen;
};
