#pragma once
// TFBestPos_ABDaten ("Auftragsbestätigungsdaten über mehrere
// Bestellpositionen"): order-confirmation data typed once and written into
// the positions of one purchase document the user selects
// (T_dataBestell::_BestPos_Set_ABDaten). Positions not selected keep
// their data.
#include "core/forms/quorform_mv.h"
#include "purchasing/daten/databestell.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFBestPos_ABDaten : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFBestPos_ABDaten(QWidget* owner = nullptr);

    // the document; fills the position list (one position is selected)
    void _Bestellung_Setzen(int BestellNr);
    // shows the record's values
    void _ABDaten_Setzen(const TBestPos_ABDaten& Daten);
    // the typed values as a record
    TBestPos_ABDaten _ABDaten() const;
    // writes the data into the selected positions; false (dialog stays
    // open) without a selection or on failure
    bool _ABDaten_Uebernehmen();
    void _Alle_Auswaehlen(bool Auswaehlen);

    int BestellNr = -1;

    QCheckBox* chbx_ABErwartet;
    QLineEdit* edt_Karenztage;
    QDateEdit* dtp_ErwartetAm;
    QCheckBox* chbx_ABErhalten;
    QLineEdit* edt_ABNummer;
    QDateEdit* dtp_BestaetigtTermin;
    QLineEdit* edt_Bemerkung;
    QGroupBox* pnl_Positionen;
    QTableWidget* grd_Positionen;
    QPushButton* btn_AlleAuswaehlen;
    QPushButton* btn_AuswahlAufheben;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;
};
