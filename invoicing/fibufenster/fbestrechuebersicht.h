#pragma once
// TFBestRechUebersicht ("Übersicht über Eingangsrechnungen / Rechnungen an
// Lieferanten (FiBu-Export)"): supplier invoices by filter with their sums,
// and the accounting export of the marked rows (F6) to the target of
// SYSTEM.FIBU_EXPORT. Filter values are bound parameters; the amount
// relation is one of a fixed list.
#include <QStringList>

#include "core/forms/listenfenster.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class TFBestRechUebersicht : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFBestRechUebersicht")
public:
    explicit TFBestRechUebersicht(QWidget* owner = nullptr);
    ~TFBestRechUebersicht() override;

    QStringList Markierte() const;
    void _FiBu_Export_Starten();
    void _Export_FiBu(int Ziel);
    void _Export_DATEV(bool Extf);
    bool _Check_Rechnungen(const QStringList& Rechnungen);
    // a click on a column title: the invoice number opens the supplier
    // invoice, the supplier's name the supplier of the highlighted row
    void brRechkopfTitleButtonClick(const QString& Spalte);
    // the sums of tax, net and gross over the listed rows
    void btnRechneSummenClick();
    // the list through the report group "RGEingangsrechnungsübersicht"
    void btnDruckenClick();

    QLineEdit* edDatumVon;
    QLineEdit* edDatumBis;
    QComboBox* cbLieferant;
    QComboBox* cbExportiert;
    QLineEdit* edExportNr;
    QComboBox* cbRelation;
    QLineEdit* edNetto;
    QPushButton* btSelektiereAlle;
    QPushButton* btnSelektiereKeine;
    QPushButton* btnFibuExport;
    QPushButton* btnRechneSummen;
    QPushButton* btnDrucken;
    QLabel* lblSummeSteuer;
    QLabel* lblSummeNetto;
    QLabel* lblSummeBrutto;
    QWidget* pnl_Protokoll;
    QPlainTextEdit* mProtokoll;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    void FormCreate() override;
    void keyPressEvent(QKeyEvent* event) override;
};
