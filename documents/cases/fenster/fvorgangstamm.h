#pragma once
// "Übersicht Vorgänge" (TFDMS_VorgangStamm): the cases with their filters
// (numbers, states, types, dates, partners, the document taken over into),
// new and edited cases, and the take-over of a case.
#include "core/forms/listenfenster.h"
#include "documents/cases/daten/vorgaenge.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;
class TqvFormData;

class TFDMS_VorgangStamm : public TFListenfenster {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFDMS_VorgangStamm(QWidget* owner = nullptr);

    // the take-over kind (0..5), the document number and whether done cases show
    void _Filter_Setzen(int Art, const QString& BelegNr, bool Erledigt);
    // the filters as the controls hold them (number lists written back normalised)
    TVorgangFilter Filter();
    void _Uebernahme();

    QLineEdit* ed_VorgangNummern;
    QLineEdit* ed_GruppenNummern;
    QComboBox* cb_Status;
    QComboBox* cb_Typ;
    QComboBox* cb_TypErfassung;
    QCheckBox* cbx_Erledigt;
    QCheckBox* cbx_Geloescht;
    QDateEdit* dt_TerminVon;
    QDateEdit* dt_TerminBis;
    QDateEdit* dt_ErfassungVon;
    QDateEdit* dt_ErfassungBis;
    QLineEdit* ed_KundenNr;
    QLineEdit* ed_LieferNr;
    QComboBox* cb_Zustaendig;
    QComboBox* cb_ZielBelegArt;
    QLineEdit* ed_ZielBelegNr;
    QLineEdit* ed_ZielBelegPos;
    QLineEdit* ed_Beschreibung;
    QSpinBox* se_Anzahl;
    QPushButton* btn_Uebernahme;
    QPushButton* btn_KundeWaehlen;
    QPushButton* btn_LieferantWaehlen;
    // the side bar: the current case's archive group on its "DMS" tab
    TqvFormData* qvFormData_ESB;

    // the side bar's values for the current case: group, case number, text
    void _ESB_Werte(int& Gruppe, int& Vorgang, QString& Text) const;
    // index data of a filing from the side bar (identifiers and values, each ended by ";")
    void _DMS_Indexdaten(QString& KeyWords, QString& Bezeichner, QString& Namen) const;
    // the scan hand-over for the current case; false without one
    bool _Scan_Indexdaten();

protected:
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Satz_Neu() override;
    void Satz_Aendern(const QString& Schluessel) override;

private:
    TDMS_Vorgaenge* m_dienst;
};
