// TFSpracheLaender: the language list.
#include "admin/language/sprachelaender.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "admin/daten/sprachlaender.h"
#include "admin/language/sprache.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/rasterbearbeitung.h"
#include "platform/db/datasource.h"
#include "platform/db/fehlertext.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/win/shell.h"
#include "core/forms/fehlermeldung.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kIsoListe = QStringLiteral("https://www.iso.org/obp/ui/#search/code/");

// one entry of a comma-text argument list, whatever it holds
QString alsEinArgument(QString text)
{
    // Inside a quoted comma-text entry a quote is written twice. Without the outer quotes an entry
    // such as Englisch (GB) would be split at its blank, and %P1 would receive only Englisch.
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

TFSpracheLaender::TFSpracheLaender(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FSpracheLaender"));
    setCaption(QStringLiteral("Einstellungen zu Sprachen"));
    setKeyPreview(true);
    resize(520, 420);

    IBTransaction = new mv::db::Transaction(this);
    IBTransaction->setObjectName(QStringLiteral("IBTransaction"));
    // With nowait, a row locked by another transaction makes the statement fail at once instead of
    // holding up the window.
    IBTransaction->setParams(
        {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    IBQry_SpracheLaender = new mv::db::Query(this);
    IBQry_SpracheLaender->setObjectName(QStringLiteral("IBQry_SpracheLaender"));
    IBQry_SpracheLaender->setTransaction(IBTransaction);
    // Only rows with SY_GELOESCHT 'N' are read, so a withdrawn language leaves the grid as soon as
    // the data are read again.
    IBQry_SpracheLaender->setSql(QStringLiteral(
        "select sl.nummer, sl.sprache_kz, sl.bezeichnung, sl.sy_geloescht from sprache_laender sl "
        "where sl.sy_geloescht = 'N' order by sl.bezeichnung"));
    _Sprachlaender_Schreiben_Einrichten(IBQry_SpracheLaender);
    IBSP_Gen_Sprache_Laender_ID = new mv::db::StoredProcedure(this);
    IBSP_Gen_Sprache_Laender_ID->setObjectName(QStringLiteral("IBSP_Gen_Sprache_Laender_ID"));
    IBSP_Gen_Sprache_Laender_ID->setTransaction(IBTransaction);
    IBSP_Gen_Sprache_Laender_ID->setStoredProcName(QStringLiteral("SP_GEN_SPRACHE_LAENDER_ID"));
    // Runs while a row is being appended, before it is posted. The key comes from the ID output of
    // the procedure, which works in the same transaction as the query. SY_GELOESCHT must be filled
    // here as well: a row without 'N' would be missing from the list after the next read.
    IBQry_SpracheLaender->onNewRecord = [this](mv::db::DataSet& ds) {
        _dataGlobal->_Dataset_DB_Setzen(IBSP_Gen_Sprache_Laender_ID);
        IBSP_Gen_Sprache_Laender_ID->execProc();
        ds.fieldByName(QStringLiteral("NUMMER"))
            .setAsInteger(IBSP_Gen_Sprache_Laender_ID->paramByName(QStringLiteral("ID")).asInteger());
        ds.fieldByName(QStringLiteral("SY_GELOESCHT")).setAsString(QStringLiteral("N"));
    };

    auto* haupt = new QVBoxLayout(this);
    auto* mitte = new QHBoxLayout;
    haupt->addLayout(mitte, 1);
    grdSprachen = new mv::comp::TwowDBGrid(this);
    grdSprachen->setObjectName(QStringLiteral("grdSprachen"));
    mitte->addWidget(grdSprachen, 1);
    dsSprachen = new mv::db::DataSource(this);
    dsSprachen->setObjectName(QStringLiteral("dsSprachen"));
    dsSprachen->setDataSet(IBQry_SpracheLaender);
    _Raster_Einrichten(grdSprachen, dsSprachen,
                       {{QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"), true, QColor(), 40},
                        {QStringLiteral("SPRACHE_KZ"), QStringLiteral("Kennzeichen\n(ISO-3166-1)"), true, QColor(), 12}});

    auto* seite = new QVBoxLayout;
    btnHinzufuegen = new QPushButton(QStringLiteral("Hinzufügen"), this);
    btnHinzufuegen->setObjectName(QStringLiteral("btnHinzufuegen"));
    btnLoeschen = new QPushButton(QStringLiteral("Löschen"), this);
    btnLoeschen->setObjectName(QStringLiteral("btnLoeschen"));
    btnSpeichernDaten = new QPushButton(QStringLiteral("Speichern"), this);
    btnSpeichernDaten->setObjectName(QStringLiteral("btnSpeichernDaten"));
    btnSpeichernDaten->setToolTip(QStringLiteral("Neue oder geänderte Daten speichern"));
    btnISO = new QPushButton(QStringLiteral("ISO-3166-1"), this);
    btnISO->setObjectName(QStringLiteral("btnISO"));
    for (QPushButton* b : {btnHinzufuegen, btnLoeschen, btnSpeichernDaten, btnISO})
        seite->addWidget(b);
    seite->addStretch(1);
    mitte->addLayout(seite);

    auto* fuss = new QHBoxLayout;
    fuss->addStretch(1);
    btnSpeichern = new QPushButton(QStringLiteral("Speichern"), this);
    btnSpeichern->setObjectName(QStringLiteral("btnSpeichern"));
    btnSchliessen = new QPushButton(QStringLiteral("Schließen"), this);
    btnSchliessen->setObjectName(QStringLiteral("btnSchliessen"));
    fuss->addWidget(btnSpeichern);
    fuss->addWidget(btnSchliessen);
    haupt->addLayout(fuss);

    // Single shot: one start gives one load, 300 ms later. Until then the dataset is closed, and
    // adding or deleting does nothing.
    tmrStart = new QTimer(this);
    tmrStart->setObjectName(QStringLiteral("tmrStart"));
    tmrStart->setSingleShot(true);
    tmrStart->setInterval(300);
    connect(tmrStart, &QTimer::timeout, this, [this] { mv::vcl::guarded([this] { _OpenDaten(1, true); }); });
    connect(btnHinzufuegen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Hinzufuegen(); }); });
    connect(btnLoeschen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Loeschen(); }); });
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Speichern(); }); });
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Schliessen(); }); });
    connect(btnISO, &QPushButton::clicked, this, [] { mv::win::shellOpen(kIsoListe); });
}

// Without _dataGlobal there is nothing to end the transaction with, so the body returns early.
// After _Schliessen the dataset is already closed and no edit is left to post. Exceptions are
// swallowed because one that leaves a destructor ends the program.
TFSpracheLaender::~TFSpracheLaender()
{
    if (!_dataGlobal)
        return;
    try {
        _OpenDaten(1, false);
    } catch (...) {
    }
}

void TFSpracheLaender::_Anzeigen(QWidget* owner)
{
    auto* f = mv::vcl::createForm<TFSpracheLaender>(owner);
    f->showModal();
    f->free();
}

void TFSpracheLaender::doShow()
{
    TFQuorForm_MV::doShow();
    tmrStart->start();
}

// The order matters: first the pending edit is settled, then the key is noted, then the dataset is
// closed and the transaction ended. An exception from these steps lies outside the try block and
// reaches the caller; only a failed reading is reported here.
void TFSpracheLaender::_OpenDaten(int Modus, bool NeuOeffnen)
{
    mv::db::Query* q = IBQry_SpracheLaender;
    if (q->active() && q->isEditing()) {
        // Mode 0 drops just the edit that is still open. Rows posted earlier in the same
        // transaction are kept and committed below.
        if (Modus == 0)
            q->cancel();
        else
            q->post();
    }
    // Read after the post, so a row just added counts too: with NUMMER 7 current, 7 is located
    // again after the reopening. -1 stands for a closed or empty dataset, and then no row is
    // searched.
    const int nummer = q->active() && !q->isEmpty() ? q->fieldByName(QStringLiteral("NUMMER")).asInteger() : -1;
    q->close();
    _dataGlobal->_Transaktion(IBTransaction, 1);
    if (!NeuOeffnen)
        return;
    try {
        // The database is assigned to transaction and query before the start, on every opening.
        _dataGlobal->_Transaktion_DB_Setzen(IBTransaction);
        _dataGlobal->_Dataset_DB_Setzen(q);
        _dataGlobal->_Transaktion(IBTransaction, 0);
        q->open();
        if (nummer != -1)
            q->locate(QStringLiteral("NUMMER"), nummer);
    } catch (const std::exception& e) {
        // The message carries the statement and the database's text. The form stays open, and the
        // buttons for adding and deleting check active() before they touch the dataset.
        _Fehlermeldung_Dataset(q, QStringLiteral("_OpenDaten"),
                                            QStringLiteral("Die Tabelle Sprachen-Länder kann nicht eingelesen werden:")
                                                + kCrLf + kCrLf + q->sql() + kCrLf + kCrLf + mv::db::fehlerText(e),
                                            QString(), &e);
    }
}

void TFSpracheLaender::_Hinzufuegen()
{
    mv::db::Query* q = IBQry_SpracheLaender;
    if (!q->active())
        return;
    // Settles an edit in another row before the new one is appended.
    q->checkBrowseMode();
    q->append();
    // The row is posted at once with just its number and 'N'; name and code are typed into the
    // grid afterwards. From here it is no longer a pending edit, so mode 0 of _OpenDaten does not
    // take it back.
    q->post();
    grdSprachen->setFocus();
}

void TFSpracheLaender::_Loeschen()
{
    mv::db::Query* q = IBQry_SpracheLaender;
    if (!q->active() || q->isEmpty())
        return;
    // Must come before the fields are read, so that the question names the row as it stands after
    // a pending edit.
    q->checkBrowseMode();
    const QString sprache = q->fieldByName(QStringLiteral("BEZEICHNUNG")).asString() + QStringLiteral(" (")
                            + q->fieldByName(QStringLiteral("SPRACHE_KZ")).asString() + QLatin1Char(')');
    // The name stays out of the text as %P1, so the dictionary holds one entry for the question
    // and not one for each language.
    const QString text = QStringLiteral("Möchten Sie die Sprache %P1 löschen?");
    // The dictionary module parses its arguments as comma-text and needs the quoted form;
    // _Platzhalter_Fuellen takes a finished list and gets the plain name. Both give, for example,
    // "Möchten Sie die Sprache Englisch (GB) löschen?".
    const QString frage = DM_Sprache ? DM_Sprache->_GetMeldungInFremdsprache_Formular(this, text, alsEinArgument(sprache))
                                     : TDM_Sprache::_Platzhalter_Fuellen(text, {sprache});
    if (mv::vcl::messageDlg(frage, mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo) != mv::vcl::mrYes)
        return;
    q->edit();
    q->fieldByName(QStringLiteral("SY_GELOESCHT")).setAsString(QStringLiteral("J"));
    q->post();
    // Commits the mark and reads again; the row no longer meets the condition of the select, so
    // locate does not find it.
    _OpenDaten(1, true);
}

// Reading again also restores the order by BEZEICHNUNG, so a renamed language moves to its new
// place and remains the current row.
void TFSpracheLaender::_Speichern()
{
    _OpenDaten(1, true);
}

// Mode 0 has to run before close(): the destructor uses mode 1 and would post the edit that is to
// be dropped here.
void TFSpracheLaender::_Schliessen()
{
    _OpenDaten(0, false);
    close();
}

void TFSpracheLaender::keyDown(mv::vcl::KeyEventArgs& args)
{
    // Escape acts like the button btnSchliessen, so an unposted edit is lost even while a cell is
    // being edited. The key is marked as handled and not passed to the base class.
    if (args.key == Qt::Key_Escape) {
        mv::vcl::guarded([this] { _Schliessen(); });
        args.handled = true;
        return;
    }
    TFQuorForm_MV::keyDown(args);
}
