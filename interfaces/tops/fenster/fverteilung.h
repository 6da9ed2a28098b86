#pragma once
// TFTopsAuftrag_Verteilung: the summed lines of a distribution, where the
// user sets the quantity to produce and ticks what is taken over, and below
// them the parts no open order was found for. Modal; "Übernehmen" closes
// with OK and the lines as edited.
#include <QList>

#include "core/forms/quorform_mv.h"
#include "interfaces/tops/daten/verteilung.h"

class QLabel;
class QPushButton;
class QTableWidget;

class TFTopsAuftrag_Verteilung : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFTopsAuftrag_Verteilung")
public:
    Q_INVOKABLE explicit TFTopsAuftrag_Verteilung(QWidget* owner = nullptr);

    void Setzen(const QList<tops::TVerteilZeile>& Zeilen, const QList<tops::TNichtVerteilt>& NichtVerteilt);
    // the lines with the quantities and ticks as edited
    QList<tops::TVerteilZeile> Zeilen() const;
    void Alle_Waehlen(bool An);

    QTableWidget* grd_Verteilung;
    QTableWidget* grd_NichtVerteilt;
    QLabel* lbl_Anzahl;
    QLabel* lbl_AnzahlNV;
    QWidget* pnl_NichtVerteilt;
    QPushButton* btn_AllesAuswaehlen;
    QPushButton* btn_AuswahlAufheben;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Schliessen;

private:
    QList<tops::TVerteilZeile> m_zeilen;
};
