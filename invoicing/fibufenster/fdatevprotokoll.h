#pragma once
// TFDatevProtokoll_Uebersicht ("Übersicht über die DATEV Export
// Protokolle"): the log rows of the DATEV batch runs by filter; a double
// click shows the protocol, the batch file text and the receipts of a row.
#include "core/forms/listenfenster.h"

class QComboBox;
class QLineEdit;

class TFDatevProtokoll_Uebersicht : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFDatevProtokoll_Uebersicht")
    // the kind filter the main menu presets: 0 none, 1 outgoing, 2 supplier invoices
    Q_PROPERTY(int ExportArt READ ExportArt WRITE ExportArt_Setzen)
public:
    explicit TFDatevProtokoll_Uebersicht(QWidget* owner = nullptr);
    ~TFDatevProtokoll_Uebersicht() override;

    // "Auswahl Zeitraum Exportdatum": 1 two months, 2 six months, 3 a year,
    // 4 all
    void wCBZeitraumChange();
    void AGBtnClear_AlleClick();
    int ExportArt() const;
    void ExportArt_Setzen(int Art);

    QLineEdit* edBuchungVon;
    QLineEdit* edBuchungBis;
    QLineEdit* edExportVon;
    QLineEdit* edExportBis;
    QComboBox* cbExportArt;
    QLineEdit* tAbrechnungsNr;
    QLineEdit* tRechnungsNr;
    QComboBox* wCBZeitraum;
    QPushButton* AGBtnClear_Alle;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    void Satz_Aendern(const QString& Schluessel) override;
};
