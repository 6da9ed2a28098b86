#pragma once
// TFLagerAuswertung: the stock turnover of one article or material — the
// receipts and issues of every month as bars and as a table with yearly
// totals, from the part's movements.
#include <QWidget>

#include "core/forms/quorform_mv.h"
#include "stock/lagerform/lagerumschlag.h"

class QLabel;
class QTableWidget;
class TSaeulendiagramm;

class TFLagerAuswertung : public TFQuorForm_MV {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFLagerAuswertung(QWidget* owner = nullptr);

    // part number and kind ("A", "M") before showing
    void Teil_Setzen(const QString& TeileNr, const QString& TeileArt);
    void _Lagerumschlag_Lesen();

    QLabel* lblTitel;
    TSaeulendiagramm* chtLagerumschlag;
    QTableWidget* sgLagerumschlag;

protected:
    void doShow() override;

private:
    QString m_teileNr;
    QString m_teileArt = QStringLiteral("A");
};
