#include "core/notices/ravedokument_historie.h"

#include <QFontMetrics>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/notices/dialograhmen.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

TFRaveDokument_Historie::TFRaveDokument_Historie(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FRaveDokument_Historie"));
    setPosition(mv::vcl::FormPosition::ScreenCenter);
    dialograhmen::fenster(*this);
    setCaption(QStringLiteral("Druck-Historie"));
    resize(760, 420);

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    ipKopf = dialograhmen::kopf(this, QStringLiteral("Druck-Historie"), QStringLiteral("Übersicht der Druck-Historie."), 60);
    haupt->addWidget(ipKopf);

    ta_Historie = new mv::db::Transaction(this);
    ta_Historie->setObjectName(QStringLiteral("ta_Historie"));
    ta_Historie->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    qryHistorie = new mv::db::Query(this);
    qryHistorie->setObjectName(QStringLiteral("qryHistorie"));
    qryHistorie->setTransaction(ta_Historie);
    qryHistorie->setSql(QStringLiteral("select * from DOKUMENTE_RAVE where FORMULARNR = :iFORMULARNR and SATZID = "
                                       ":iSATZID order by DATUMABLAGE desc"));
    dsHistorie = new mv::db::DataSource(this);
    dsHistorie->setObjectName(QStringLiteral("dsHistorie"));
    dsHistorie->setDataSet(qryHistorie);

    grdHistorie = new mv::comp::TwowDBGrid(this);
    grdHistorie->setObjectName(QStringLiteral("grdHistorie"));
    grdHistorie->ReadOnly = true;
    grdHistorie->SetOptions(grdHistorie->Options() | mv::comp::RowSelect);
    const int zeichen = QFontMetrics(grdHistorie->font()).averageCharWidth();
    const struct {
        const char* feld;
        int breite;
        const char* titel;
    } spalten[] = {{"DATEINAME", 15, "Bericht"},
                   {"AUSGABE", 12, "Ausgabe"},
                   {"BEARBEITER", 18, "Bearbeiter"},
                   {"DATUMABLAGE", 18, "Datum/Zeit"},
                   {"EMAIL", 22, "Email/Fax"}};
    for (const auto& s : spalten) {
        mv::comp::TwowDBGridColumn* c = grdHistorie->Columns().Add();
        c->SetName(QString::fromLatin1(s.feld));
        c->SetFieldName(QString::fromLatin1(s.feld));
        c->SetTitle(QString::fromLatin1(s.titel));
        c->SetWidth(s.breite * zeichen + 8);
    }
    grdHistorie->SetDataSource(dsHistorie);
    haupt->addWidget(grdHistorie, 1);

    ipFuss = dialograhmen::fuss(this, btn_Schliessen);
    haupt->addWidget(ipFuss);
}

void TFRaveDokument_Historie::FormCreate()
{
    FormularNr = -1;
    SatzID.clear();
    if (_dataGlobal) {
        _dataGlobal->_Transaktion_DB_Setzen(ta_Historie);
        qryHistorie->setDatabase(ta_Historie->defaultDatabase());
        _dataGlobal->_Transaktion(ta_Historie, 0);
    }
}

void TFRaveDokument_Historie::doShow()
{
    qryHistorie->close();
    qryHistorie->paramByName(QStringLiteral("iFORMULARNR")).setAsInteger(FormularNr);
    qryHistorie->paramByName(QStringLiteral("iSATZID")).setAsString(SatzID);
    qryHistorie->open();
    TFQuorForm_MV::doShow();
}

void TFRaveDokument_Historie::doDestroy()
{
    qryHistorie->close();
    if (_dataGlobal)
        _dataGlobal->_Transaktion(ta_Historie, 1);
    TFQuorForm_MV::doDestroy();
}
