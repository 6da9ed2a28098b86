/*
 * Lets the user link a quotation position to an order position. The constructor builds the
 * controls and ties the grid to the query, doShow fills it for the customer and article set by
 * then, and doClose gives up the query and transaction. Uebernehmen copies the highlighted row's
 * key into AuftragNr and AufPos while the query is still open, because closing the window closes
 * the query. Both buttons end the window the same way and differ in what they leave in
 * Abgebrochen.
 */
#include "quotations/angebotauswahl/fangebotauswahlaufpos.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {
const QString kTitelAufpos = QStringLiteral("Angebot: Auswahl Auftragsposition");
}

TFAngebot_AuswahlAufPos::TFAngebot_AuswahlAufPos(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FAngebot_AuswahlAufPos"));
    setClassName(QStringLiteral("TFAngebot_AuswahlAufPos"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(640, 420);
    ta_View = fensterbau::transaktion(this, "ta_View");
    qry_Auftraege = benannt(new mv::db::Query(this), "qry_Auftraege");
    qry_Auftraege->setTransaction(ta_View);
    fensterbau::anbinden({ta_View}, {qry_Auftraege});
    ds_Auftraege = benannt(new mv::db::DataSource(this), "ds_Auftraege");
    ds_Auftraege->setDataSet(qry_Auftraege);
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, kTitelAufpos,
                               QStringLiteral("Wählen Sie die Auftragsposition, der die Angebotsposition zugeordnet "
                                              "werden soll."),
                               40);
    v->addWidget(ip_Kopf);
    ip_Liste = fensterbau::kopf(this, QStringLiteral("Aufträge"), QString(), 24, "ip_Liste");
    v->addWidget(ip_Liste);
    grd_Auftraege = fensterbau::gitter(this, "grd_Auftraege", ds_Auftraege,
                                       {{"AUFTRAGTYP", QStringLiteral("Typ")},
                                        {"AUFTRAGNR", QStringLiteral("Nummer")},
                                        {"AUFPOS", QStringLiteral("Position")},
                                        {"KUNDENNR", QStringLiteral("Kunden-~nummer")},
                                        {"ARTIKELNR", QStringLiteral("Artikelnummer")}});
    // The result of ColumnByName is used at once, so both names must stay among the columns given
    // to gitter above.
    for (const char* f : {"AUFTRAGNR", "AUFPOS"})
        grd_Auftraege->Columns().ColumnByName(QLatin1String(f))->SetGroupTitle(QStringLiteral("Auftrag"));
    v->addWidget(grd_Auftraege, 1);
    auto* fuss = new QHBoxLayout;
    fuss->addStretch(1);
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abrrechen"));
    fuss->addWidget(btn_Uebernehmen);
    fuss->addWidget(btn_Abbrechen);
    v->addLayout(fuss);
    setDefaultButton(btn_Uebernehmen);
    setCancelButton(btn_Abbrechen);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });
}

TFAngebot_AuswahlAufPos::~TFAngebot_AuswahlAufPos() = default;

void TFAngebot_AuswahlAufPos::FormCreate()
{
    setCaption(kTitelAufpos);
    // A fresh window counts as cancelled until Uebernehmen accepts a row, so closing it by the
    // title bar also hands over no choice.
    Abgebrochen = true;
    AuftragNr = -1;
    AufPos = -1;
}

void TFAngebot_AuswahlAufPos::doShow()
{
    TFQuorForm_MV::doShow();
    try {
        if (!ta_View->active())
            ta_View->start();
        // The inner join is there for the order type, and it also drops positions that have no
        // order head. Null and 0 in ANGEBOTNR both mean not linked; null needs its own test, since
        // a comparison with null is never true in SQL.
        qry_Auftraege->setSql(QStringLiteral("select a.AUFTRAGTYP, ap.AUFTRAGNR, ap.AUFPOS, ap.ARTIKELNR, ap.KUNDENNR\r\n"
                                             "from AUFPOS ap join AUFSTAMM a on (ap.AUFTRAGNR = a.AUFTRAGNR)\r\n"
                                             "where (ap.KUNDENNR = :cKundenNr)\r\n"
                                             "and (ap.ARTIKELNR = :cArtikelNr)\r\n"
                                             "and ((ap.ANGEBOTNR is null) or (ap.ANGEBOTNR = 0))"));
        qry_Auftraege->paramByName(QStringLiteral("cKundenNr")).setValue(KundenNr);
        qry_Auftraege->paramByName(QStringLiteral("cArtikelNr")).setValue(ArtikelNr);
        qry_Auftraege->open();
        // The rows can only be counted after open. Customer 10023 with three matching positions
        // gives "Aufträge zu Kundennummer 10023 [Anzahl: 3]".
        ip_Liste->SetTitle(QStringLiteral("Aufträge zu Kundennummer ") + KundenNr + QStringLiteral(" [Anzahl: ")
                           + QString::number(grd_Auftraege->Count()) + QLatin1Char(']'));
    } catch (const std::exception& e) {
        // The exception ends here, so the window still comes up and can be cancelled. The plain
        // title replaces a count left from an earlier show.
        ip_Liste->SetTitle(QStringLiteral("Aufträge"));
        qry_Auftraege->close();
        if (_dataGlobal)
            _Fehlermeldung_Query(qry_Auftraege, QStringLiteral("TFAngebot_AuswahlAufPos.FQuorForm_MVShow()"),
                                              QStringLiteral("Fehler beim Ermitteln der Aufträge.\r\n")
                                                  + QString::fromUtf8(e.what()),
                                              &e);
    }
}

void TFAngebot_AuswahlAufPos::Uebernehmen()
{
    // With an empty list the window stays open and the result fields stay untouched.
    if (grd_Auftraege->Count() == 0) {
        mv::vcl::messageDlg(QStringLiteral("Es sind keine passenden Aufträge ermittelt worden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    Abgebrochen = false;
    AuftragNr = grd_Auftraege->GetAsInteger(QStringLiteral("AUFTRAGNR"));
    AufPos = grd_Auftraege->GetAsInteger(QStringLiteral("AUFPOS"));
    // A modal window has to return mrOk to the waiting showModal; otherwise nobody waits and
    // close() is enough.
    if (isModal())
        setModalResult(mv::vcl::mrOk);
    else
        close();
}

void TFAngebot_AuswahlAufPos::Abbrechen()
{
    // AuftragNr and AufPos keep their values here, so a caller must look at Abgebrochen before
    // using them.
    Abgebrochen = true;
    if (isModal())
        setModalResult(mv::vcl::mrCancel);
    else
        close();
}

void TFAngebot_AuswahlAufPos::doClose(mv::vcl::CloseAction& action)
{
    // The query reads inside ta_View, so it is closed before the transaction is wound up.
    qry_Auftraege->close();
    fensterbau::abschliessen(ta_View);
    TFQuorForm_MV::doClose(action);
}
