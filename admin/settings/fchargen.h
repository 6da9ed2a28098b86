#pragma once
// The batch settings page: the start value of batch numbers, the root
// folder of the file-based document filing, the DMS switch (parameters) and
// the batch document classes (CHARGEN_DOK_KLASSEN). A class that batch
// documents use is drawn in red and cannot be deleted; a file-name mask must
// not hold "_".
#include "admin/settings/einstellungsseite.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

class TFSystemEinstellungChargen : public TFEinstellungsseite {
    Q_OBJECT
public:
    explicit TFSystemEinstellungChargen(QWidget* owner = nullptr);

    // batch documents of the class; -1 when that could not be counted
    int _Get_DokumentKlasse_AnzahlVerwendet(int Nummer, const QString& Name);
    // the start value (restarting the batch numbers when it changed), the
    // folder and the DMS switch, then the classes; false when something was
    // refused or failed (reported)
    Q_INVOKABLE bool _Chargen_Speichern();
    // the settings dialog's "Speichern": _Chargen_Speichern
    void Seite_Speichern() override { _Chargen_Speichern(); }

    void Klasse_Neu();
    void Klasse_Loeschen();
    void Verzeichnis_Waehlen();

    QSpinBox* spe_Startwert;
    QLineEdit* ed_Stammverzeichnis;
    QPushButton* btn_Stammverzeichnis;
    QCheckBox* cb_DMS;
    QPushButton* btn_Neu;
    QPushButton* btn_Loeschen;

protected:
    void FormCreate() override;

private:
    QString m_startwert;
};
