#pragma once
// "DMS - Gruppen-Stamm / Elemente" (TFStamm_Elemente_Gruppen): the master
// groups of the archive, and per master group the other master groups
// assigned to it with their order.
#include <QList>

#include "documents/archive/daten/gruppenstamm.h"
#include "platform/vcl/form.h"

class QListWidget;
class QPushButton;
class QTableWidget;
class QTabWidget;

class TFStamm_Elemente_Gruppen : public mv::vcl::Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFStamm_Elemente_Gruppen(QWidget* owner = nullptr);

    void _Gruppen_Oeffnen();
    void _Elemente_Laden();
    // the ticks and orders saved, the lists read again
    void _Elemente_Speichern();
    const QList<TDMSElementGruppe>& Elemente() const { return m_elemente; }

    QTabWidget* pc_Seiten;
    QTableWidget* grd_Gruppen;
    QPushButton* btn_GruppenAktualisieren;
    QListWidget* lb_Stamm;
    QTableWidget* grd_Elemente;
    QPushButton* btn_ElementeAktualisieren;
    QPushButton* btn_Schliessen;

private:
    void elementeZeigen();
    void elementeUebernehmen();
    TDMSGruppenStamm* m_dienst;
    QList<TDMSStammGruppe> m_gruppen;
    QList<TDMSElementGruppe> m_elemente;
    int m_stamm = -1;
};
