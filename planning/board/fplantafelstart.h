#pragma once
// TFPlantafelStart_MV: the entry to the planning board. It opens boards in
// view mode (any number) or in edit mode (one per program, and only with the
// planning permission, the row "PLANTAFEL" of MODULE_RECHTE), makes the
// program-wide event component and its data module and connects their
// events, gives the permission back when the edit board closes and when the
// dialog closes, and frees the event component and data module when it
// closes (which it refuses while any board is open).
#include <QDateTime>
#include <QPointer>
#include <QString>

#include "core/forms/quorform_mv.h"

class QProgressBar;
class QPushButton;
class QStatusBar;
class QTimer;
class TFPlantafel;
class T_dataPlanungsrecht;

class TFPlantafelStart_MV : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFPlantafelStart_MV(QWidget* owner = nullptr);
    ~TFPlantafelStart_MV() override;

    void _Plantafel_Starten();
    // brings the program's board in edit mode to the front; false without one
    bool _Bearbeitungsmodus_Offen();
    void _PlanungRecht_Freigeben(bool pbBearbeitungsModus);
    void _Statusmeldung_Anzeigen(const QString& pcStatusText, bool pbNurPlantafelStart, bool pbDisableProgressDisplay);
    void Ansicht_Klick();
    void Bearbeitung_Klick();
    QString Statustext() const;
    // the board opened last
    TFPlantafel* Letzte_Plantafel() const { return m_letzte; }

    bool Bearbeitungsmodus = false;
    bool Berechtigt = false;
    QString IP_Adresse;
    QString Status;
    QDateTime StatusDatum;
    QString Mitarbeiter;

    QPushButton* btn_StartPlantafelAnsicht = nullptr;
    QPushButton* btn_StartPlantafelBearbeitung = nullptr;
    QPushButton* btn_Schliessen = nullptr;
    QProgressBar* cpg_ProgressDisplay = nullptr;
    QStatusBar* sbr_Status = nullptr;
    QTimer* tmr_ResetStatus = nullptr;

protected:
    bool closeQuery() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    void statusText(const QString& Text);
    T_dataPlanungsrecht* m_recht = nullptr;
    QPointer<TFPlantafel> m_letzte;
};
