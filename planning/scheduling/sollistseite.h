#pragma once
// The page "Summen Soll/Ist" of the load matrix: target against planned
// hours per work-centre group and day, three rows a group (target, actual,
// backlog), with the backlog of the last weeks spread over the free days.
// Built only on "Aktualisieren" (or F5 on the page).
#include <QDate>
#include <QWidget>
#include <functional>

#include "planning/daten/sollist.h"

class QCheckBox;
class QDateEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

class TSollIstSeite : public QWidget {
    Q_OBJECT
public:
    // planungsgruppen: the configured group kind; heute: the window's clock
    TSollIstSeite(QWidget* eltern, bool Planungsgruppen, std::function<QDate()> Heute);

    // date range, both check lists with every group ticked, target choice
    void Starten();
    void Aktualisieren();
    void Filter_Zuruecksetzen();
    // the grid and the check list of the configured group kind
    QTableWidget* Gitter() const;
    QListWidget* Gruppenliste() const;
    const TSollIst& Ergebnis() const { return m_ergebnis; }

    QDateEdit* dtp_SollIst_DatumVon;
    QDateEdit* dtp_SollIst_DatumBis;
    QListWidget* cle_KostenStGruppen;
    QListWidget* cle_KostenStGruppenPlanung;
    QRadioButton* rb_SollIst_Belegte;
    QRadioButton* rb_SollIst_Alle;
    QCheckBox* cb_SollIst_VerzugBerechnen;
    QSpinBox* se_SollIst_Wochen;
    QCheckBox* cb_SollIst_Wochenende;
    QPushButton* AdvGlowBtn_SollIst_Aktualisieren;
    QPushButton* btn_SollIst_FilterZuruecksetzen;
    QTableWidget* wowgrd_SollIst_KostenStGruppen;
    QTableWidget* wowgrd_SollIst_KostenStGruppenPlanung;
    QMenu* ppm_CheckList;

private:
    void verzugGeklickt();
    void zielVorgabe();
    void zeigen(QTableWidget* g);

    bool m_planungsgruppen;
    std::function<QDate()> m_heute;
    TSollIst m_ergebnis;
};
