// The selection of semi-finished count lists.
#include "stock/inventur_he/finventurlistehe.h"

#include <QAction>
#include "core/data/dataglobal.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "stock/daten/mitarbeiter.h"
#include "stock/inventur_he/tabellenexport.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;
using namespace datenzugriff;

TFInventurListe_HE::TFInventurListe_HE(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FInventurListe_HE"));
    setClassName(QStringLiteral("TFInventurListe_HE"));
    setCaption(QStringLiteral("Inventurliste halbfertige Erzeugnisse"));
    resize(900, 520);
    m_t = neueTransaktion(this, QStringLiteral("ta_Lokal"));
    auto* v = new QVBoxLayout(this);
    auto* filter = new QHBoxLayout;
    edt_Jahr = benannt(new QSpinBox(this), "edt_Jahr");
    edt_Jahr->setRange(2000, 9999);
    edt_Jahr->setValue(QDate::currentDate().year());
    cb_ErstelltVon = benannt(new QComboBox(this), "cb_ErstelltVon");
    edt_Titel = benannt(new QLineEdit(this), "edt_Titel");
    btn_Aktualisieren =
        fensterbau::knopf(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren F5"));
    btn_FilterZuruecksetzen =
        fensterbau::knopf(this, QStringLiteral("btn_FilterZuruecksetzen"), QStringLiteral("Filter zurücksetzen"));
    filter->addWidget(new QLabel(QStringLiteral("Jahr"), this));
    filter->addWidget(edt_Jahr);
    filter->addWidget(new QLabel(QStringLiteral("Erstellt von"), this));
    filter->addWidget(cb_ErstelltVon);
    filter->addWidget(new QLabel(QStringLiteral("Titel der Zählliste"), this));
    filter->addWidget(edt_Titel, 1);
    filter->addWidget(btn_Aktualisieren);
    filter->addWidget(btn_FilterZuruecksetzen);
    v->addLayout(filter);
    grd_InventurListe = benannt(new QTableWidget(0, 7, this), "grd_InventurListe");
    grd_InventurListe->setHorizontalHeaderLabels({QStringLiteral("Nummer"), QStringLiteral("Jahr"),
                                                  QStringLiteral("Titel"), QStringLiteral("Erstellt von"),
                                                  QStringLiteral("Am"), QStringLiteral("Erledigt"),
                                                  QStringLiteral("Bemerkung")});
    grd_InventurListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_InventurListe->setSelectionMode(QAbstractItemView::SingleSelection);
    grd_InventurListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_InventurListe->verticalHeader()->hide();
    v->addWidget(grd_InventurListe, 1);
    auto* knoepfe = new QHBoxLayout;
    btn_Oeffnen = fensterbau::knopf(this, QStringLiteral("btn_Oeffnen"), QStringLiteral("Öffnen"));
    btn_Abbrechen = fensterbau::knopf(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    knoepfe->addStretch();
    knoepfe->addWidget(btn_Oeffnen);
    knoepfe->addWidget(btn_Abbrechen);
    v->addLayout(knoepfe);

    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Aktualisieren(); }); });
    connect(btn_FilterZuruecksetzen, &QPushButton::clicked, this, [this] { _Filter_Zuruecksetzen(); });
    connect(btn_Oeffnen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Oeffnen(); }); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        Gewaehlte_Nummer = -1;
        setModalResult(mv::vcl::mrCancel);
    });
    connect(grd_InventurListe, &QTableWidget::cellDoubleClicked, this,
            [this] { mv::vcl::guarded([this] { Oeffnen(); }); });
    // context menu: the grid's Excel export
    grd_InventurListe->setContextMenuPolicy(Qt::ActionsContextMenu);
    pmi_Export = new QAction(QStringLiteral("Daten exportieren"), grd_InventurListe);
    pmi_Export->setObjectName(QStringLiteral("pmi_Export"));
    grd_InventurListe->addAction(pmi_Export);
    connect(pmi_Export, &QAction::triggered, this,
            [this] { mv::vcl::guarded([this] { _Tabelle_Exportieren(grd_InventurListe, Aktuelles_Benutzerverzeichnis); }); });
}

TFInventurListe_HE::~TFInventurListe_HE() = default;

void TFInventurListe_HE::doShow()
{
    TFQuorForm_MV::doShow();
    cb_ErstelltVon->clear();
    cb_ErstelltVon->addItem(QString(), -1);
    try {
        _Mitarbeiter_Fuellen(cb_ErstelltVon, m_t);
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung(QStringLiteral("TFInventurListe_HE.FormShow()"), QStringLiteral("Problem beim Ermitteln der Mitarbeiter."),
                                        fehlerText(e), &e);
    }
    // the list stays empty until it is refreshed
}

void TFInventurListe_HE::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5) {
        mv::vcl::guarded([this] { _Aktualisieren(); });
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        mv::vcl::guarded([this] {
            if (grd_InventurListe->hasFocus())
                Oeffnen();
            else
                _Aktualisieren();
        });
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        Gewaehlte_Nummer = -1;
        setModalResult(mv::vcl::mrCancel);
        return;
    }
    TFQuorForm_MV::keyPressEvent(e);
}

void TFInventurListe_HE::_Filter_Zuruecksetzen()
{
    edt_Jahr->setValue(QDate::currentDate().year());
    cb_ErstelltVon->setCurrentIndex(0);
    edt_Titel->clear();
}

void TFInventurListe_HE::_Aktualisieren()
{
    edt_Titel->setText(edt_Titel->text().trimmed());
    const int r0 = grd_InventurListe->currentRow();
    const int aktuell = r0 >= 0 && r0 < m_koepfe.size() ? m_koepfe[r0].Nummer : -1;
    m_koepfe.clear();
    grd_InventurListe->setRowCount(0);
    THEListenFilter f;
    f.Jahr = edt_Jahr->text();
    f.ErstelltVonPersNr = cb_ErstelltVon->currentText().trimmed().isEmpty() ? -1 : cb_ErstelltVon->currentData().toInt();
    f.Titel = edt_Titel->text();
    QString meldung;
    try {
        if (!TInventurHE(m_t)._Koepfe(f, m_koepfe, meldung)) {
            mv::vcl::messageDlg(meldung, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
            return;
        }
    } catch (const std::exception& e) {
        mv::vcl::messageDlg(QStringLiteral("Problem beim Ermitteln der Inventurzähllisten.\r\n") + fehlerText(e),
                            mv::vcl::MsgType::Error, mv::vcl::mbOK);
        return;
    }
    grd_InventurListe->setRowCount(m_koepfe.size());
    int zurueck = m_koepfe.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_koepfe.size(); ++r) {
        const THEKopf& k = m_koepfe[r];
        const QStringList werte{QString::number(k.Nummer), QString::number(k.Jahr), k.Titel, k.ErstelltVon,
                                k.ErstelltAm.toString(QStringLiteral("dd.MM.yyyy hh:mm")), QString(), k.Bemerkung};
        for (int c = 0; c < werte.size(); ++c)
            grd_InventurListe->setItem(r, c, new QTableWidgetItem(werte[c]));
        auto* erledigt = new QTableWidgetItem;
        erledigt->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        erledigt->setCheckState(k.Erledigt == QLatin1String("J") ? Qt::Checked : Qt::Unchecked);
        grd_InventurListe->setItem(r, 5, erledigt);
        if (k.Nummer == aktuell)
            zurueck = r;
    }
    if (zurueck >= 0)
        grd_InventurListe->setCurrentCell(zurueck, 0);
}

void TFInventurListe_HE::Oeffnen()
{
    if (m_koepfe.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Es sind keine Inventurlisten ermittelt worden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    const int r = qBound(0, grd_InventurListe->currentRow(), int(m_koepfe.size()) - 1);
    Gewaehlte_Nummer = m_koepfe[r].Nummer;
    setModalResult(mv::vcl::mrOk);
}
