#pragma once
// TFrm_Terminierung_Matrix ("Übersicht Kostenstellenbelegung / Tag"): the
// daily load of every production work centre under its group as a matrix
// of days, in per cent or hours, coloured by the load thresholds; a cell
// opens the day-load detail. An MDI child; the welcome page starts and
// fills it at once (_Timer_Starten), the menu only opens it.
#include <QDate>
#include <functional>

#include "core/forms/quorform_mv.h"
#include "output/export/gridexport.h"
#include "planning/daten/belegungsmatrix.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TSollIstSeite;
class QTimer;
class QTreeWidget;

class TFrm_Terminierung_Matrix : public TFQuorForm_MV {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFrm_Terminierung_Matrix(QWidget* owner = nullptr);
    ~TFrm_Terminierung_Matrix() override;

    // the deferred start after showing: date range and group lists (the
    // page in front stays as the user left it)
    Q_INVOKABLE void Timer_StartTimer();
    // builds the matrix of the visible grid
    Q_INVOKABLE void AdvGlowBtn_AktualisierenClick();
    // start and fill at once (welcome page)
    Q_INVOKABLE void _Timer_Starten();
    // the day-load detail of the highlighted cell
    void Detail_Oeffnen();
    void Filter_Zuruecksetzen();
    // the grid in front (overview or target/actual of the configured group
    // kind) into a CSV file the user picks, ";"-separated with a title line
    void CSV_Export();
    // the visible columns and the rows of the grid in front
    TGridTabelle Exporttabelle() const;
    // the grid of the configured group kind
    QTreeWidget* Uebersicht() const;
    const TBelegungsmatrix& Matrix() const { return m_matrix; }
    // the clock (tests set their own)
    std::function<QDate()> Heute;

    QDateEdit* TVonDatum;
    QDateEdit* TBisDatum;
    QLineEdit* TKostenstelle;
    // "..." picks the work centre from the list; "X" clears its filter
    QPushButton* btn_Kostenstelle;
    QPushButton* btn_DatumLeeren;
    QPushButton* btn_KostenstelleLeeren;
    QPushButton* btn_GruppeLeeren;
    QPushButton* btn_GruppePlanungLeeren;
    QComboBox* tcGruppe;
    QComboBox* wDBLcbKSTGruppePlanung;
    QRadioButton* rb_Prozent;
    QRadioButton* rb_Stunden;
    QCheckBox* cb_TageOhneBelegungAusblenden;
    QCheckBox* cb_AbzugVerbrauchteZeit;
    QPushButton* AdvGlowBtn_Aktualisieren;
    QPushButton* btn_FilterZuruecksetzen;
    QPushButton* btn_Schliessen;
    QTreeWidget* wowgrd_Uebersicht_Kostenstellengruppe;
    QTreeWidget* wowgrd_Uebersicht_KostenstellengruppePlanung;
    QMenu* ppm_Uebersicht;
    QTabWidget* pgc_Matrix;
    TSollIstSeite* ts_SollIst = nullptr;
    QPushButton* btn_CSVExport;
    QTimer* Timer_Start;

protected:
    void doShow() override;

private:
    bool planungsgruppen() const;
    void zeigen(QTreeWidget* grid);

    TBelegungsmatrix m_matrix;
};
