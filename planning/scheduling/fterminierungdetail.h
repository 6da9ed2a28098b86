#pragma once
// TFrm_Terminierung_Detail ("Detailanzeige Kostenstellenbelegung"): the
// open operations that make up the load of one work centre on one day, with
// target, booked and remaining minutes and the load line. A modal dialog;
// the opener sets Tag, Kostenstelle and AbzugVerbrauchteZeit before showing.
#include <QDate>

#include "core/forms/quorform_mv.h"
#include "planning/daten/dataterminierung.h"

class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class QTimer;

class TFrm_Terminierung_Detail : public TFQuorForm_MV {
    Q_OBJECT
    Q_PROPERTY(QDate Tag READ Tag WRITE setTag)
    Q_PROPERTY(int Kostenstelle READ Kostenstelle WRITE setKostenstelle)
    Q_PROPERTY(bool AbzugVerbrauchteZeit READ AbzugVerbrauchteZeit WRITE setAbzugVerbrauchteZeit)
public:
    Q_INVOKABLE explicit TFrm_Terminierung_Detail(QWidget* owner = nullptr);

    QDate Tag() const { return m_tag; }
    void setTag(const QDate& t) { m_tag = t; }
    int Kostenstelle() const { return m_kostenstelle; }
    void setKostenstelle(int k) { m_kostenstelle = k; }
    bool AbzugVerbrauchteZeit() const { return m_abzug; }
    void setAbzugVerbrauchteZeit(bool a) { m_abzug = a; }

    // the load timer: reads the operations of the day
    void Timer_StartTimer();
    const TTagesbelegung& Belegung() const { return m_belegung; }

    QTableWidget* wowGridDetail;
    QLabel* lblDatum;
    QLabel* lblKostSt;
    QLabel* lblBelegung;
    QPushButton* btn_Aktualisieren;
    QPushButton* AdvGlowBtn_Close;
    QTimer* Timer_Start;
    QMenu* ppm_Grid;

protected:
    void doShow() override;

private:
    void verzweigen(int art);

    QDate m_tag;
    int m_kostenstelle = -1;
    bool m_abzug = false;
    TTagesbelegung m_belegung;
};
