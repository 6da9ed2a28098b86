/*
 * Fills a three-column table with the parameters of one event definition and lets the user take
 * over a single row as text. The static _Param_Auswaehlen drives the sequence: create the form,
 * call _Laden, show it modally, and read Gewaehlt only if the result is mrOk. The button and a
 * double click on a row both end in btnUebernehmenClick.
 */
#include "communication/events/fenster/fereigparams.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "communication/events/daten/ereignisdefinition.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

TFEreigParams::TFEreigParams(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFEreigParams"));
    setCaption(QStringLiteral("Ereignis-Parameter"));
    auto* l = new QVBoxLayout(this);
    auto* kopf = new QLabel(
        QStringLiteral("Wählen Sie einen Ereignisparameter zur Übernahme in die Ereignisdefinition aus."), this);
    kopf->setWordWrap(true);
    l->addWidget(kopf);
    grdParameter = new QTableWidget(0, 3, this);
    grdParameter->setObjectName(QStringLiteral("grdParameter"));
    grdParameter->setHorizontalHeaderLabels({QStringLiteral("Parameter"), QStringLiteral("Bezeichnung"), QStringLiteral("Typ")});
    grdParameter->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdParameter->setSelectionMode(QAbstractItemView::SingleSelection);
    grdParameter->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdParameter->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(grdParameter);
    btnUebernehmen = mv::vcl::button(this, QStringLiteral("btnUebernehmen"), QStringLiteral("Übernehmen"));
    btnSchliessen = mv::vcl::button(this, QStringLiteral("btnSchliessen"), QStringLiteral("Schließen"));
    auto* z = new QHBoxLayout();
    z->addStretch();
    z->addWidget(btnUebernehmen);
    z->addWidget(btnSchliessen);
    l->addLayout(z);
    connect(btnUebernehmen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnUebernehmenClick(); }); });
    connect(grdParameter, &QTableWidget::cellDoubleClicked, this,
            [this] { mv::vcl::guarded([this] { btnUebernehmenClick(); }); });
    // Closing ends with mrCancel, which _Param_Auswaehlen turns into an empty string; the caller
    // therefore takes an empty result as "nothing picked".
    setModalResultButton(btnSchliessen, mv::vcl::mrCancel);
    setCancelButton(btnSchliessen);
}

void TFEreigParams::_Laden(int EreignisNr)
{
    // Emptied first, so that a repeated call replaces the rows instead of appending to them.
    grdParameter->setRowCount(0);
    try {
        TEreignisDefinition def;
        for (const TEreigParamZeile& p : def.parameter(EreignisNr)) {
            const int r = grdParameter->rowCount();
            grdParameter->insertRow(r);
            // Column 0 has to stay FeldBez: btnUebernehmenClick reads the picked label from this
            // cell, not from the record.
            grdParameter->setItem(r, 0, new QTableWidgetItem(p.FeldBez));
            grdParameter->setItem(r, 1, new QTableWidgetItem(p.Feld));
            grdParameter->setItem(r, 2, new QTableWidgetItem(p.FeldTyp));
        }
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFEreigParams.FQuorForm_MVShow()"),
                                        QStringLiteral("Problem beim Ermitteln der Ereignisparameter.\r\n")
                                            + datenzugriff::fehlerText(e),
                                        datenzugriff::fehlerText(e), &e);
    }
    // Preselecting the first row lets "Übernehmen" work at once. An empty table keeps currentRow()
    // at -1.
    if (grdParameter->rowCount() > 0)
        grdParameter->selectRow(0);
}

void TFEreigParams::btnUebernehmenClick()
{
    // Without a current row the click does nothing and the dialog stays open.
    const int r = grdParameter->currentRow();
    if (r < 0)
        return;
    Gewaehlt = grdParameter->item(r, 0)->text();
    setModalResult(mv::vcl::mrOk);
}

QString TFEreigParams::_Param_Auswaehlen(QWidget* owner, int EreignisNr)
{
    auto* f = mv::vcl::createForm<TFEreigParams>(owner);
    f->_Laden(EreignisNr);
    const bool ok = f->showModal() == mv::vcl::mrOk;
    // The label is copied out of the form before its deletion is scheduled; after a cancel,
    // Gewaehlt is not looked at.
    const QString gewaehlt = ok ? f->Gewaehlt : QString();
    f->deleteLater();
    return gewaehlt;
}
