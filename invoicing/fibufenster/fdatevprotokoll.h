#pragma once
// TFDatevProtokoll_Uebersicht ("Übersicht über die DATEV Export
// Protokolle"): the log rows of the DATEV batch runs by filter; a double
// click shows the protocol, the batch file text and the receipts of a row.
#include "core/forms/listenfenster.h"

class QComboBox;
class QLineEdit;
class QMenu;
class QToolButton;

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
    // the "..." buttons: a plain click sets "Heute", their menus the period
    // on the booking dates or on the export dates
    void btn_Buchungen_ZeitraumClick();
    void btn_Export_ZeitraumClick();
    // Heute 1, Gestern 2, Vorgestern 3, Diese Woche 6, Letzte Woche 7,
    // Vorletzte Woche 8, Diesen Monat 11, Letzten Monat 12, Vorletzten Monat
    // 13, Zurücksetzen 0 (both dates emptied)
    void _Zeitraum_Setzen(int Code);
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
    QToolButton* btn_Buchungen_Zeitraum;
    QToolButton* btn_Export_Zeitraum;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    void Satz_Aendern(const QString& Schluessel) override;

private:
    QToolButton* zeitraumKnopf(QWidget* Eltern, const char* Name, bool Export);
    // the period menu acts on the export dates (else the booking dates)
    bool m_zeitraumExport = false;
};
