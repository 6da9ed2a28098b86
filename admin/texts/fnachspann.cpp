/*
 * Keeps one query, its grid and a rich-text editor on the same current row, so moving in the list
 * changes what the editor shows. Typed text travels from the editor into the field, is posted by
 * beforeScroll, Aktualisieren or doClose, and is then handed to the data module by speichern.
 * Inserted rows need a second step: they are read again afterwards, because their number comes
 * from the database. The query has to be bound and its transaction started before it is opened,
 * which oeffnen takes care of.
 */
#include "admin/texts/fnachspann.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/texts/dbrichedit.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;

TFNachspann::TFNachspann(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FNachspann"));
    setClassName(QStringLiteral("TFNachspann"));
    setCaption(QStringLiteral("Textbausteine: Nachspann"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(700, 520);
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Textbausteine: Nachspann"), QStringLiteral("Textbausteine"), 30);
    v->addWidget(ip_Kopf);
    IBTransaction = fensterbau::transaktion(this, "IBTransaction");
    // After 2000 ms without activity the default action runs. It is a retaining commit, so the
    // query stays open and the user keeps the current row.
    IBTransaction->setIdleTimer(2000);
    IBTransaction->setDefaultAction(mv::db::Transaction::Action::CommitRetaining);
    qry_Nachspann = benannt(new mv::db::Query(this), "qry_Nachspann");
    qry_Nachspann->setTransaction(IBTransaction);
    qry_Nachspann->setSql(QStringLiteral("Select * from Nachspan"));
    // the database numbers a new row
    qry_Nachspann->setInsertSql(QStringLiteral("insert into NACHSPAN (NACHSPANNTEXT) values (:NACHSPANNTEXT)"));
    // OLD_NUMMER carries the key as it was read, which makes the statement hit exactly the row
    // being edited.
    qry_Nachspann->setModifySql(
        QStringLiteral("update NACHSPAN set NACHSPANNTEXT = :NACHSPANNTEXT where NUMMER = :OLD_NUMMER"));
    qry_Nachspann->setDeleteSql(QStringLiteral("delete from NACHSPAN where NUMMER = :OLD_NUMMER"));
    ds_Nachspann = new mv::db::DataSource(this);
    ds_Nachspann->setDataSet(qry_Nachspann);
    grd_Nachspann = fensterbau::gitter(this, "grd_Nachspann", ds_Nachspann,
                                       {{"NACHSPANNTEXT", QStringLiteral("Nachspanntext")}}, {QStringLiteral("NUMMER")});
    if (auto* c = grd_Nachspann->Columns().ColumnByName(QStringLiteral("NACHSPANNTEXT")))
        c->ShowRTFAsPlain = true;
    grd_Nachspann->SetDataCache(false);
    v->addWidget(grd_Nachspann, 1);
    v->addWidget(fensterbau::kopf(this, QStringLiteral("Detail"), QString(), 20, "ip_Detail"));
    re_Nachspanntext = benannt(new TDBRichEdit(this), "re_Nachspanntext");
    re_Nachspanntext->setToolTip(QStringLiteral("Textbaustein bearbeiten:"));
    re_Nachspanntext->bind(ds_Nachspann, QStringLiteral("NACHSPANNTEXT"));
    v->addWidget(re_Nachspanntext, 1);
    ip_Hinweis = fensterbau::kopf(this, QString(), QString(), 30, "ip_Hinweis");
    v->addWidget(ip_Hinweis);
    auto* zeile = new QHBoxLayout;
    const auto knopf = [this, zeile](const char* name, const QString& text) {
        auto* b = benannt(new QPushButton(text, this), name);
        zeile->addWidget(b);
        return b;
    };
    btn_Neu = knopf("btn_Neu", QStringLiteral("Neu"));
    btn_Loeschen = knopf("btn_Loeschen", QStringLiteral("Löschen"));
    btn_Speichern = knopf("btn_Speichern", QStringLiteral("Speichern"));
    zeile->addStretch();
    btn_Aktualisieren = knopf("btn_Aktualisieren", QStringLiteral("Aktualisieren"));
    btn_Schliessen = knopf("btn_Schliessen", QStringLiteral("Schließen"));
    v->addLayout(zeile);
    connect(btn_Neu, &QPushButton::clicked, this, [this] { Neu(); });
    connect(btn_Loeschen, &QPushButton::clicked, this, [this] { Loeschen(); });
    // posting happens when the user moves on; the button leaves the editor
    connect(btn_Speichern, &QPushButton::clicked, this, [this] { re_Nachspanntext->dataLink().updateRecord(); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { Aktualisieren(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    grd_Nachspann->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { re_Nachspanntext->setFocus(); };
    // The hint depends only on the dataset's state, so following stateChanged covers inserting,
    // posting and cancelling alike.
    connect(qry_Nachspann, &mv::db::DataSet::stateChanged, this, [this] { hinweis(); });
    // Leaving a row posts it, so moving through the grid doesn't lose typed text.
    qry_Nachspann->beforeScroll = [](mv::db::DataSet& d) {
        if (d.isEditing())
            d.post();
    };
    // The state has to be noted before the post, because afterwards the dataset is no longer in
    // Insert and afterPost could not tell a new row from a changed one.
    qry_Nachspann->beforePost = [this](mv::db::DataSet& d) { m_eingefuegt = d.state() == mv::db::DataSetState::Insert; };
    qry_Nachspann->afterPost = [this](mv::db::DataSet&) {
        speichern();
        // the database gave the new row its number: read it
        if (m_eingefuegt) {
            // Reset before the reread is queued, so a later post of a changed row doesn't trigger
            // another one.
            m_eingefuegt = false;
            // Queued because the dataset is still inside its own post here; closing it has to wait
            // until that call has returned to the event loop.
            QMetaObject::invokeMethod(this, [this] {
                qry_Nachspann->close();
                oeffnen();
                qry_Nachspann->last();
            }, Qt::QueuedConnection);
        }
    };
    qry_Nachspann->afterDelete = [this](mv::db::DataSet&) { speichern(); };
}

TFNachspann::~TFNachspann() = default;

void TFNachspann::FormCreate()
{
    // Must follow the login, as the grid's configuration is kept under the current user's number.
    grd_Nachspann->Configuration().SetUserNumber(Aktuelle_Benutzernummer);
    fensterbau::anbinden({IBTransaction}, {qry_Nachspann});
}

void TFNachspann::doShow()
{
    TFQuorForm_MV::doShow();
    // Showing the window again leaves an open query alone, so the current row and an unfinished
    // edit stay as they are.
    if (!qry_Nachspann->active())
        oeffnen();
}

void TFNachspann::oeffnen()
{
    // Without the data module nothing is opened and the query stays inactive, which the callers
    // have to check for.
    if (!_dataGlobal)
        return;
    fensterbau::anbinden({IBTransaction}, {qry_Nachspann});
    // The idle commit is retaining and may leave the transaction running, so it is started only
    // when needed.
    if (!IBTransaction->active())
        IBTransaction->start();
    _Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(qry_Nachspann, QStringLiteral("Problem beim Ermitteln der Nachspanntexte")), QStringLiteral("_DatasetOpen"));
    hinweis();
}

void TFNachspann::speichern()
{
    if (_dataGlobal)
        _Ergebnis_Zeigen(_dataGlobal->_QrySpeichern(qry_Nachspann), QStringLiteral("_QrySpeichern"));
}

void TFNachspann::hinweis()
{
    if (qry_Nachspann->state() == mv::db::DataSetState::Insert) {
        ip_Hinweis->SetTitle(QStringLiteral("Hinweis"));
        ip_Hinweis->SetCaption(QStringLiteral("Bitte geben Sie den vollständigen Nachspanntext im Abschnitt Detail ein."));
    } else {
        ip_Hinweis->SetTitle(QString());
        ip_Hinweis->SetCaption(QString());
    }
}

void TFNachspann::Neu()
{
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie einen neuen Nachspanntext erstellen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        == mv::vcl::mrNo)
        return;
    if (!qry_Nachspann->active())
        oeffnen();
    // Asked a second time because oeffnen reports a failure on screen but returns nothing.
    if (!qry_Nachspann->active())
        return;
    // Moving to the end first lets beforeScroll post a row that is still being edited.
    qry_Nachspann->last();
    re_Nachspanntext->setFocus();
    qry_Nachspann->append();
}

void TFNachspann::Loeschen()
{
    if (!qry_Nachspann->active() || qry_Nachspann->isEmpty())
        return;
    // Only an explicit yes goes on; any other way out of the question keeps the row.
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den Nachspanntext wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // A row still being inserted is not in the table yet, so it is discarded without a delete
    // statement.
    if (qry_Nachspann->state() == mv::db::DataSetState::Insert) {
        qry_Nachspann->cancel();
        return;
    }
    qry_Nachspann->deleteRecord();
}

void TFNachspann::Aktualisieren()
{
    // The editor's text must reach the field before the post, otherwise the last typing would be
    // missing from the stored row.
    re_Nachspanntext->dataLink().updateRecord();
    if (qry_Nachspann->isEditing())
        qry_Nachspann->post();
    speichern();
    qry_Nachspann->close();
    oeffnen();
}

void TFNachspann::doClose(mv::vcl::CloseAction& action)
{
    // A failed write is reported but doesn't stop the closing: the query and the transaction are
    // still ended below.
    try {
        re_Nachspanntext->dataLink().updateRecord();
        if (qry_Nachspann->isEditing())
            qry_Nachspann->post();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung_Dataset(qry_Nachspann, QStringLiteral("TFNachspann.FormClose"),
                                                QStringLiteral("Es ist ein Datenbankfehler aufgetreten."), QString(), &e);
    }
    speichern();
    // The query is closed before the transaction it reads in is finished.
    qry_Nachspann->close();
    fensterbau::abschliessen(IBTransaction);
    TFQuorForm_MV::doClose(action);
}
