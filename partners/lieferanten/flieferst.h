#pragma once
// TFLieferst ("Lieferanten"): one supplier of LIEFERST with his contact
// persons on the record window of the kit. The number field loads a
// supplier (Enter); an unknown number is offered to be created under
// exactly that number ("Lieferanten-Nr. nicht vorhanden ! Neu anlegen ?").
// "Neu" creates one under the next free number, "Löschen" is refused while
// articles, materials, purchase prices or purchase documents name him, the
// web address opens only as an http(s) address, "Drucken" offers the four
// supplier reports.
#include "core/forms/satzfenster.h"

class QLineEdit;
class T_dataLieferst;

class TFLieferst : public TFSatzfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFLieferst")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
public:
    explicit TFLieferst(QWidget* owner = nullptr);
    ~TFLieferst() override;

    int LiefNr() const;

    // --- commands --------------------------------------------------------------------
    void Lieferant_Suchen(const QString& Nummer);
    void Neu_Anlegen();
    void Lieferant_Loeschen();
    void Lieferant_Drucken();
    // false when the address is no http(s) address (nothing is opened)
    bool Internet_Oeffnen();
    // "Auswahl": the supplier selection (TFLieferantenAuswahl)
    void Auswahl_Oeffnen();

    QLineEdit* edLiefNr;
    QPushButton* btnAktualisieren;
    QPushButton* btnNeu;
    QPushButton* btnLoeschen;
    QPushButton* btnDrucken;
    QPushButton* btnInternet;
    QPushButton* btnAuswahl;
    T_dataLieferst* dataLieferst;

protected:
    void FormCreate() override;

private:
    void nachDemLaden();
};
