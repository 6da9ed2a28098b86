#pragma once
// TFBestPosRechnung ("Übernahme Bestellpositionen in Eingangsrechnung"):
// the positions of one purchase document with the quantity still to be
// invoiced (delivered and not yet invoiced). Positions with such a
// quantity start marked; fully invoiced ones cannot be marked.
// "Übernehmen" appends the row numbers (BESTPOS.NUMMER) of the marked
// positions, in the order of the list, to
// T_dataBestell::Ausgewaehlte_Bestellpositionen and hands the document's
// number back as its choice (_Auswahl_Von); without a marked row it warns
// and stays open.
#include "core/forms/quorform_mv.h"

class QPushButton;
class QTableWidget;

class TFBestPosRechnung : public TFQuorForm_MV {
    Q_OBJECT
    Q_PROPERTY(int BestellNr MEMBER BestellNr)
public:
    explicit TFBestPosRechnung(QWidget* owner = nullptr);

    // the purchase document, set by the caller before showing
    int BestellNr = -1;

    // loads the positions and marks those with a quantity to invoice
    void _Positionen_Laden();
    void BtOKClick();
    void _Alle_Auswaehlen(bool Auswaehlen);
    // the row numbers of the marked positions
    QStringList Markiert() const;

    QTableWidget* grdBestpos;
    QPushButton* btn_AuswahlAlles;
    QPushButton* btn_AuswahlAufheben;
    QPushButton* BtOK;
    QPushButton* BtAbbruch;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_geladen = false;
};
