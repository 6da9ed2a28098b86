#pragma once
// TFBestposLieferung ("Übernahme Bestellpositionen in Lieferschein an
// Lieferant"): the positions of a purchase document to take into a new
// delivery note to the supplier, each with its quantity not yet at the
// supplier. "Übernehmen" appends the row numbers of the ticked positions
// to T_dataBestell::Ausgewaehlte_Bestellpositionen and hands the document's
// number back as its choice (_Auswahl_Von).
#include <QVariantMap>

#include "core/forms/quorform_mv.h"

class QListWidget;
class QPushButton;

class TFBestposLieferung : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFBestposLieferung(QWidget* owner = nullptr);

    // fills the list with the document's positions
    void _Bestellung_Setzen(int BestellNr);
    // BMENGE less what is out at the supplier, never below 0
    static double Offene_Menge(double BMenge, double BeimLieferanten);
    void btn_UebernehmenClick();
    void _Alle_Auswaehlen(bool Auswaehlen);
    // the values of a delivery-note position for the purchase position
    // (BESTPOS.NUMMER) as TFLieferscheinLieferant._Neue_LieferscheinPos
    // takes them: its open quantity not yet at the supplier; empty when the
    // position is not there
    static QVariantMap Lieferscheinzeile(int Nummer);

    QListWidget* lst_Positionen;
    QPushButton* btn_AlleAuswaehlen;
    QPushButton* btn_AuswahlAufheben;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

private:
    int m_bestellNr = 0;
};
