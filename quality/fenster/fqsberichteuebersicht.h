#pragma once
// TFQSBerichteUebersicht ("Übersicht QS-Berichte"): every quality report of
// the last two years in the report list with its filter panel (kind 1).
// Callers narrow it to a purchase or order position (_Filter_Setzen, kinds
// 6 and 7). In pick mode ("Auswahlmodus", set before it is shown) it shows
// "Übernehmen", which hands the highlighted report's number back as the
// picker's choice (_Auswahl_Geben); it closes in every case.
#include "core/forms/quorform_mv.h"

class QPushButton;
class TFQS_Liste;

class TFQSBerichteUebersicht : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFQSBerichteUebersicht")
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer")
    Q_PROPERTY(bool Auswahlmodus READ Auswahlmodus WRITE SetAuswahlmodus)
public:
    Q_INVOKABLE explicit TFQSBerichteUebersicht(QWidget* owner = nullptr);
    ~TFQSBerichteUebersicht() override;

    bool Auswahlmodus() const { return m_auswahl; }
    void SetAuswahlmodus(bool An);

    // the reports of a document position (kind 6 purchase, 7 order)
    Q_INVOKABLE void _Filter_Setzen(int Art, const QString& BelegNr, const QString& BelegPos);
    Q_INVOKABLE void _Filter_Setzen(int Art, int BelegNr, int BelegPos);

    void Uebernehmen();

    TFQS_Liste* QS_Liste;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Schliessen;

protected:
    void FormCreate() override;

private:
    bool m_auswahl = false;
};

// The overview on the reports of a document position (kind 6 purchase, 7
// order), made by the launcher's way and shown; nullptr when it could not be
// made (the user is told).
TFQSBerichteUebersicht* _QS_Berichte_Der_Position_Zeigen(QWidget* Owner, int Art, int BelegNr, int BelegPos);
