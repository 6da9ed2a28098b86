#include "documents/archive/fenster/fgruppenstamm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/screen.h"

TFStamm_Elemente_Gruppen::TFStamm_Elemente_Gruppen(QWidget* owner)
    : mv::vcl::Form(owner), m_dienst(new TDMSGruppenStamm(this))
{
    setObjectName(QStringLiteral("FStamm_Elemente_Gruppen"));
    setWindowTitle(QStringLiteral("DMS - Gruppen-Stamm / Elemente"));
    auto* l = new QVBoxLayout(this);
    pc_Seiten = fensterbau::benannt(new QTabWidget(this), "pc_Seiten");
    auto* stamm = new QWidget(pc_Seiten);
    auto* sl = new QVBoxLayout(stamm);
    grd_Gruppen = fensterbau::benannt(new QTableWidget(0, 3, stamm), "grd_Gruppen");
    grd_Gruppen->setHorizontalHeaderLabels({QStringLiteral("Nummer"), QStringLiteral("Kennzeichen"), QStringLiteral("Bezeichnung")});
    grd_Gruppen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Gruppen->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Gruppen->horizontalHeader()->setStretchLastSection(true);
    sl->addWidget(grd_Gruppen);
    btn_GruppenAktualisieren = mv::vcl::button(stamm, QStringLiteral("btn_GruppenAktualisieren"),
                                               QStringLiteral("Aktualisieren"), QStringLiteral("Speichern & Aktualisieren"));
    sl->addWidget(btn_GruppenAktualisieren);
    pc_Seiten->addTab(stamm, QStringLiteral("Gruppen-Stamm"));
    auto* elemente = new QWidget(pc_Seiten);
    auto* el = new QVBoxLayout(elemente);
    auto* ez = new QHBoxLayout;
    lb_Stamm = fensterbau::benannt(new QListWidget(elemente), "lb_Stamm");
    grd_Elemente = fensterbau::benannt(new QTableWidget(0, 3, elemente), "grd_Elemente");
    grd_Elemente->setHorizontalHeaderLabels({QStringLiteral("Zuordnung"), QStringLiteral("Reihenfolge"), QStringLiteral("Bezeichnung")});
    grd_Elemente->horizontalHeader()->setStretchLastSection(true);
    ez->addWidget(lb_Stamm);
    ez->addWidget(grd_Elemente, 2);
    el->addLayout(ez);
    btn_ElementeAktualisieren = mv::vcl::button(elemente, QStringLiteral("btn_ElementeAktualisieren"),
                                                QStringLiteral("Aktualisieren"), QStringLiteral("Speichern & Aktualisieren"));
    el->addWidget(btn_ElementeAktualisieren);
    pc_Seiten->addTab(elemente, QStringLiteral("Elemente-Zuordnung"));
    l->addWidget(pc_Seiten);
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    l->addWidget(btn_Schliessen, 0, Qt::AlignRight);
    setModalResultButton(btn_Schliessen, mv::vcl::mrCancel);
    connect(btn_GruppenAktualisieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Gruppen_Oeffnen(); }); });
    connect(btn_ElementeAktualisieren, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Elemente_Speichern(); }); });
    connect(pc_Seiten, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            mv::vcl::guarded([this] { _Gruppen_Oeffnen(); });
    });
    connect(lb_Stamm, &QListWidget::currentRowChanged, this, [this] { mv::vcl::guarded([this] { _Elemente_Laden(); }); });
    _Gruppen_Oeffnen();
}

void TFStamm_Elemente_Gruppen::_Gruppen_Oeffnen()
{
    const int gewaehlt = m_stamm;
    const TErgebnis<QList<TDMSStammGruppe>> r = m_dienst->_Gruppen_Lesen();
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFStamm_Elemente_Gruppen._Gruppen_Oeffnen")))
        return;
    m_gruppen = *r;
    grd_Gruppen->setRowCount(0);
    const QSignalBlocker sperre(lb_Stamm);
    lb_Stamm->clear();
    for (const TDMSStammGruppe& g : std::as_const(m_gruppen)) {
        const int z = grd_Gruppen->rowCount();
        grd_Gruppen->insertRow(z);
        grd_Gruppen->setItem(z, 0, new QTableWidgetItem(QString::number(g.DMS_GRUPPE_NR)));
        grd_Gruppen->setItem(z, 1, new QTableWidgetItem(g.DMS_GRUPPEN_KZ));
        grd_Gruppen->setItem(z, 2, new QTableWidgetItem(g.BEZEICHNUNG));
        lb_Stamm->addItem(g.BEZEICHNUNG);
        if (g.DMS_GRUPPE_NR == gewaehlt)
            lb_Stamm->setCurrentRow(lb_Stamm->count() - 1);
    }
    if (lb_Stamm->currentRow() < 0 && lb_Stamm->count() > 0)
        lb_Stamm->setCurrentRow(0);
    _Elemente_Laden();
}

void TFStamm_Elemente_Gruppen::_Elemente_Laden()
{
    const int i = lb_Stamm->currentRow();
    m_stamm = i >= 0 && i < m_gruppen.size() ? m_gruppen[i].DMS_GRUPPE_NR : -1;
    m_elemente.clear();
    if (m_stamm > 0) {
        const TErgebnis<QList<TDMSElementGruppe>> r = m_dienst->_Elemente_Laden(m_stamm);
        if (_Ergebnis_Zeigen(r, QStringLiteral("TFStamm_Elemente_Gruppen._Elemente_Laden")))
            m_elemente = *r;
    }
    elementeZeigen();
}

void TFStamm_Elemente_Gruppen::elementeZeigen()
{
    const QSignalBlocker sperre(grd_Elemente);
    grd_Elemente->setRowCount(0);
    for (const TDMSElementGruppe& e : std::as_const(m_elemente)) {
        const int z = grd_Elemente->rowCount();
        grd_Elemente->insertRow(z);
        auto* haken = new QTableWidgetItem;
        haken->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        haken->setCheckState(e.ZUORDNUNG == QLatin1String("J") ? Qt::Checked : Qt::Unchecked);
        grd_Elemente->setItem(z, 0, haken);
        grd_Elemente->setItem(z, 1, new QTableWidgetItem(QString::number(e.REIHENFOLGE)));
        auto* name = new QTableWidgetItem(e.BEZEICHNUNG);
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grd_Elemente->setItem(z, 2, name);
    }
}

void TFStamm_Elemente_Gruppen::elementeUebernehmen()
{
    for (int z = 0; z < grd_Elemente->rowCount() && z < m_elemente.size(); ++z) {
        m_elemente[z].ZUORDNUNG =
            grd_Elemente->item(z, 0)->checkState() == Qt::Checked ? QStringLiteral("J") : QStringLiteral("N");
        bool zahl = false;
        const int r = grd_Elemente->item(z, 1)->text().trimmed().toInt(&zahl);
        if (zahl)
            m_elemente[z].REIHENFOLGE = r;
    }
}

void TFStamm_Elemente_Gruppen::_Elemente_Speichern()
{
    if (m_stamm <= 0)
        return;
    elementeUebernehmen();
    if (!_Ergebnis_Zeigen(m_dienst->_Elemente_Speichern(m_stamm, m_elemente),
                          QStringLiteral("TFStamm_Elemente_Gruppen._Elemente_Speichern")))
        return;
    _Gruppen_Oeffnen();
}
