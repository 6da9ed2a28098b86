#pragma once
// TFInventur_HE "Inventur Halbfertige Erzeugnisse": one semi-finished count
// list open at a time — a new list of the begun order positions, its
// lines, the valuation, the takeover of finished lines into a stock count
// list, the handheld export, printing and deleting. The rules live in
// TInventurHE.
#include "core/forms/quorform_mv.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace mv::db {
class Transaction;
}

class TFInventur_HE : public TFQuorForm_MV {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFInventur_HE(QWidget* owner = nullptr);
    ~TFInventur_HE() override;

    bool _Liste_Oeffnen(int Nummer);
    void _Aktualisieren();
    // a new list with the positions of the chosen degree option
    int _Neue_Liste(const QString& Titel);
    void _Bewertung();
    void _Uebernahme();
    void _PDA_Export();
    void _Drucken();
    void _Loeschen();
    int Kopfnummer() const { return m_kopf; }

    QLineEdit* edt_Nummer;
    QLabel* lbl_Titel;
    QTableWidget* grd_Inventurliste;
    QComboBox* cb_Fertigungsgrad;
    QLineEdit* edt_NeuTitel;
    QPushButton* btn_Neu;
    QPushButton* btn_Bewertung;
    QLineEdit* edt_ZielListe;
    QComboBox* cb_Zielort;
    QPushButton* btn_Uebernahme;
    QPushButton* AdvGlowBtn_Print;
    QPushButton* btn_ExportPDA;
    QPushButton* btn_Loeschen;

    // the export folder and devices of the settings (Haupt.ini)
    QString PDA_Ordner;
    QStringList PDA_Geraete;

protected:
    void doShow() override;

private:
    mv::db::Transaction* m_t;
    int m_kopf = -1;
    QList<int> m_zeilen;
};
