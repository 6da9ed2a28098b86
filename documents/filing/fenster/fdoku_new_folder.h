#pragma once
// TFDoku_New_Folder ("Neues Verzeichnis"): creates a sub-folder in the
// filing tree, public or kept for the record, with its documents public or
// per record, and links or unlinks a hard-disk folder for the record. Shown
// modally; "Übernehmen" answers OK, "Abbrechen" cancel.
#include "core/forms/quorform_mv.h"

class QPushButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class T_dataDoku;

class TFDoku_New_Folder : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFDoku_New_Folder(QWidget* owner = nullptr);

    int FormularNr = 0;
    int ElternRubrikNr = 0;
    QString Muster;
    QString ElternDokuId;
    QString OrdnerDokuId;
    QString Verzeichnis;
    bool Neu = true;
    // a stored folder to rename (not new)
    int RubrikNr = 0;

    // " Ordner " set and, for a folder kept for the record, locked
    void _Ordner_Zugeordnet(bool Zugeordnet, bool Gesperrt);
    // true when the folder was stored
    bool BtUebernehmenClick();
    // the hard-disk folder linked to the parent for the record, or unlinked
    bool _Verzeichnis_Zuordnen(const QString& Ordner);
    bool BtVerzeichnisEntfernenClick();
    int NeueRubrikNr() const { return m_neu; }

    QLabel* lblTitel;
    QLineEdit* edName;
    QGroupBox* gbOrdner;
    QRadioButton* rbOrdnerOeffentlich;
    QRadioButton* rbOrdnerZugeordnet;
    QGroupBox* gbDokumente;
    QRadioButton* rbDokumenteOeffentlich;
    QRadioButton* rbDokumenteZugeordnet;
    QLineEdit* edVerzeichnis;
    QPushButton* btnVerzeichnisWaehlen;
    QPushButton* btnVerzeichnisEntfernen;
    QPushButton* btnUebernehmen;
    QPushButton* btnAbbrechen;

protected:
    void doShow() override;

private:
    T_dataDoku* doku() const;
    int m_neu = 0;
};
