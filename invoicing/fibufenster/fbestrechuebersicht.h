#pragma once
// TFBestRechUebersicht ("Übersicht über Eingangsrechnungen / Rechnungen an
// Lieferanten (FiBu-Export)"): supplier invoices by filter with their sums,
// and the accounting export of the marked rows (F6) to the target of
// SYSTEM.FIBU_EXPORT. Filter values are bound parameters; the amount
// relation is one of a fixed list.
#include <QStringList>

#include "core/forms/listenfenster.h"

class QComboBox;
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
    QWidget* pnl_Protokoll;
    QPlainTextEdit* mProtokoll;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    void FormCreate() override;
    void keyPressEvent(QKeyEvent* event) override;
};
