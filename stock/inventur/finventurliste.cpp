// The count-list selection dialog.
#include "stock/inventur/finventurliste.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/data/datenzugriff.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "stock/daten/mitarbeiter.h"

using fensterbau::benannt;
using namespace datenzugriff;

TFInventurListe::TFInventurListe(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FInventurListe"));
    setClassName(QStringLiteral("TFInventurListe"));
    setCaption(QStringLiteral("Inventur: Auswahl Zählliste"));
    resize(900, 520);
    m_t = neueTransaktion(this, QStringLiteral("ta_Lokal"));
    auto* v = new QVBoxLayout(this);
    auto* kopf = new QLabel(QStringLiteral("Bitte wählen Sie eine Inventurzählliste aus. Mit Hilfe der Filtereinstellungen "
                                           "grenzen Sie Ihre Ergebnisliste ein."),
                            this);
    kopf->setWordWrap(true);
    v->addWidget(kopf);
    auto* filter = new QHBoxLayout;
    edt_Jahr = benannt(new QLineEdit(this), "edt_Jahr");
    cb_ErstelltVon = benannt(new QComboBox(this), "cb_ErstelltVon");
    edt_Titel = benannt(new QLineEdit(this), "edt_Titel");
    btn_Aktualisieren = fensterbau::knopf(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_FilterLoeschen =
        fensterbau::knopf(this, QStringLiteral("btn_FilterLoeschen"), QStringLiteral("Filter löschen"));
    filter->addWidget(new QLabel(QStringLiteral("Jahr"), this));
    filter->addWidget(edt_Jahr);
    filter->addWidget(new QLabel(QStringLiteral("Erstellt von"), this));
    filter->addWidget(cb_ErstelltVon);
    filter->addWidget(new QLabel(QStringLiteral("Titel der Zählliste"), this));
    filter->addWidget(edt_Titel);
    filter->addWidget(btn_Aktualisieren);
    filter->addWidget(btn_FilterLoeschen);
    v->addLayout(filter);
    lbl_Liste = benannt(new QLabel(QStringLiteral("Inventurzähllisten"), this), "lbl_Liste");
    v->addWidget(lbl_Liste);
    grd_InventurListe = benannt(new QTableWidget(0, 9, this), "grd_InventurListe");
    grd_InventurListe->setHorizontalHeaderLabels(
        {QStringLiteral("Nummer"), QStringLiteral("Jahr"), QStringLiteral("Titel"), QStringLiteral("Für Teileart"),
         QStringLiteral("Am"), QStringLiteral("Von"), QStringLiteral("Erledigt"), QStringLiteral("Auswertungs-\nliste"),
         QStringLiteral("Bemerkung")});
    grd_InventurListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_InventurListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_InventurListe->verticalHeader()->hide();
    v->addWidget(grd_InventurListe, 1);
    auto* knoepfe = new QHBoxLayout;
    btn_Uebernehmen = fensterbau::knopf(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = fensterbau::knopf(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    knoepfe->addStretch();
    knoepfe->addWidget(btn_Uebernehmen);
    knoepfe->addWidget(btn_Abbrechen);
    v->addLayout(knoepfe);

    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Aktualisieren(); }); });
    connect(btn_FilterLoeschen, &QPushButton::clicked, this, [this] {
        edt_Jahr->clear();
        cb_ErstelltVon->setCurrentIndex(0);
        edt_Titel->clear();
    });
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Uebernehmen(); }); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        Gewaehlte_Nummer = -1;
        setModalResult(mv::vcl::mrCancel);
    });
    connect(grd_InventurListe, &QTableWidget::cellDoubleClicked, this, [this] {
        if (!Mehrfachauswahl)
            mv::vcl::guarded([this] { Uebernehmen(); });
    });
}

TFInventurListe::~TFInventurListe() = default;

void TFInventurListe::doShow()
{
    TFQuorForm_MV::doShow();
    grd_InventurListe->setSelectionMode(Mehrfachauswahl ? QAbstractItemView::MultiSelection
                                                        : QAbstractItemView::SingleSelection);
    cb_ErstelltVon->clear();
    cb_ErstelltVon->addItem(QString(), -1);
    try {
        _Mitarbeiter_Fuellen(cb_ErstelltVon, m_t);
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung(QStringLiteral("TFInventurListe.FormShow()"), QStringLiteral("Problem beim Ermitteln der Mitarbeiter."),
                                        fehlerText(e), &e);
    }
    _Aktualisieren();
}

void TFInventurListe::_Aktualisieren()
{
    edt_Titel->setText(edt_Titel->text().trimmed());
    const int aktuell = grd_InventurListe->currentRow() >= 0 && grd_InventurListe->currentRow() < m_zeilen.size()
                            ? m_zeilen[grd_InventurListe->currentRow()].Nummer
                            : -1;
    m_zeilen.clear();
    grd_InventurListe->setRowCount(0);
    TInventurListenFilter f;
    f.Jahr = edt_Jahr->text();
    f.ErstelltVonPersNr = cb_ErstelltVon->currentText().trimmed().isEmpty() ? -1 : cb_ErstelltVon->currentData().toInt();
    f.Titel = edt_Titel->text();
    QString meldung;
    try {
        if (!TInventurListenAuswahl(m_t)._Aktualisieren(f, m_zeilen, meldung)) {
            lbl_Liste->setText(QStringLiteral("Inventurzähllisten"));
            mv::vcl::messageDlg(meldung, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
            return;
        }
    } catch (const std::exception& e) {
        lbl_Liste->setText(QStringLiteral("Inventurzähllisten"));
        mv::vcl::messageDlg(QStringLiteral("Problem beim Ermitteln der Inventurzähllisten.\r\n") + fehlerText(e),
                            mv::vcl::MsgType::Error, mv::vcl::mbOK);
        return;
    }
    grd_InventurListe->setRowCount(m_zeilen.size());
    for (int r = 0; r < m_zeilen.size(); ++r) {
        const TInventurKopfZeile& z = m_zeilen[r];
        const QStringList werte{QString::number(z.Nummer), QString::number(z.Jahr), z.Titel, z.ListeTeileart,
                                z.ErstelltAm.toString(QStringLiteral("dd.MM.yyyy")), z.ErstelltVon, z.Erledigt,
                                z.Auswertungsliste, z.Bemerkung};
        for (int c = 0; c < werte.size(); ++c)
            grd_InventurListe->setItem(r, c, new QTableWidgetItem(werte[c]));
        if (z.Nummer == aktuell)
            grd_InventurListe->setCurrentCell(r, 0, QItemSelectionModel::NoUpdate);
    }
    if (aktuell < 0 && !m_zeilen.isEmpty() && !Mehrfachauswahl)
        grd_InventurListe->setCurrentCell(0, 0);
    lbl_Liste->setText(QStringLiteral("Inventurzähllisten [Anzahl: %1]").arg(m_zeilen.size()));
}

void TFInventurListe::Uebernehmen()
{
    if (m_zeilen.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Es sind keine Inventurlisten ermittelt worden."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    if (!Mehrfachauswahl) {
        const int r = qMax(0, grd_InventurListe->currentRow());
        Gewaehlte_Nummer = m_zeilen[qMin(r, int(m_zeilen.size()) - 1)].Nummer;
    } else {
        QList<int> nummern;
        for (const QModelIndex& i : grd_InventurListe->selectionModel()->selectedRows())
            nummern << m_zeilen[i.row()].Nummer;
        if (nummern.isEmpty()) {
            mv::vcl::messageDlg(QStringLiteral("Bitte treffen Sie eine Auswahl."), mv::vcl::MsgType::Information,
                                mv::vcl::mbOK);
            return;
        }
        Gewaehlte_Nummern = TInventurListenAuswahl::Nummern_Verbinden(nummern);
    }
    setModalResult(mv::vcl::mrOk);
}
