#pragma once
// TFrm_Terminierung_Auftrag ("Terminierung von Arbeitsgängen"): the modal
// dialog in which a planner schedules the operations of one order position
// backwards from its base date, sees the load of the work centre on the
// days before an operation's start and moves an operation to another day.
// The opener sets AuftragNr and AufPos and shows it modally; the first
// scheduling runs shortly after showing.
#include <memory>

#include "core/data/ergebnis.h"
#include "core/forms/quorform_mv.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TTerminierungAuftrag;

class TFrm_Terminierung_Auftrag : public TFQuorForm_MV {
    Q_OBJECT
    Q_PROPERTY(int AuftragNr READ AuftragNr WRITE setAuftragNr)
    Q_PROPERTY(int AufPos READ AufPos WRITE setAufPos)
public:
    Q_INVOKABLE explicit TFrm_Terminierung_Auftrag(QWidget* owner = nullptr);
    ~TFrm_Terminierung_Auftrag() override;

    int AuftragNr() const { return m_auftragNr; }
    void setAuftragNr(int nr) { m_auftragNr = nr; }
    int AufPos() const { return m_aufPos; }
    void setAufPos(int pos) { m_aufPos = pos; }

    // the start timer: the scheduling of the position
    void Timer_StartTimer();
    // runs the scheduling again (stored starts stay)
    void Aktualisieren();
    void btNeuTerminierenClick();
    // the highlighted day of the load list becomes the start of the
    // highlighted operation
    void DatumUebernehmen();
    // the day-load detail of the highlighted day and operation's work centre
    void DetailOeffnen();
    // the planning row behind a tree item, -1 for none
    int Zeile(QTreeWidgetItem* item) const;
    const TTerminierungAuftrag& Planung() const { return *m_plan; }

    QTreeWidget* wowGridPlanung;
    QTableWidget* wowGridAuslastung;
    QLabel* Lbl_AuftragNr_Pos;
    QLabel* Lbl_Teile_ID;
    QLabel* Lbl_InternerTermin;
    QDateEdit* dtTERMIN;
    QCheckBox* cbAuslastungEinrechnen;
    QPushButton* btNeuTerminieren;
    QPushButton* AdvGlowBtn_Close;
    QTimer* Timer_Start;
    QMenu* ppm_Planung;
    QMenu* ppm_Auslastung;

protected:
    void doShow() override;

private:
    void zeigen();
    void auslastungFuellen();
    int aktuelleZeile() const;
    void ergebnis(const TErgebnis<>& r, const char* routine);

    int m_auftragNr = -1;
    int m_aufPos = -1;
    std::unique_ptr<TTerminierungAuftrag> m_plan;
};
