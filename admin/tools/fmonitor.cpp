/*
 * Gives an administrator two views of database activity: Firebird's MON$ tables for transactions,
 * attachments and statements, and the logged-in users, read both from MON$ATTACHMENTS and from the
 * table Userdaten. Free functions build the SQL text and, where it has parameters, fill a map with
 * their values; the forms' load methods run it in queries shown by grids. Each form's loading
 * stays off until FormCreate has passed the administrator check and set m_bereit. The transaction
 * form reads through a connection and a transaction of its own; a refresh renews that transaction,
 * while changing a filter only queries again inside it. On closing, queries are closed before
 * their transaction is ended, and the transaction before the form's own connection.
 */
#include "admin/tools/fmonitor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include "admin/tools/adminpruefung.h"
#include "admin/tools/fprotokolle.h"
#include "admin/tools/statementabbruch.h"
#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "components/util/optionsgruppe.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/aufgaben.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using mv::comp::optionsGruppe;

namespace {

// Stands in for the technical error when reading MON$ tables fails: a server older than 2.1 does
// not have them, so opening such a query throws there.
const QString kKeineMonTabellen =
    QStringLiteral("Die Überwachung von Transaktionen über die Mon$-Tabellen ist erst ab Firebird-Version 2.1 möglich.");

// Reads an id from the grid's current row. An empty grid, an empty field or text that is no int
// gives 0, which the SQL builders below take as "no restriction", so callers can pass the result
// on unchecked.
int zahl(const mv::comp::TwowDBGrid* g, const char* feld)
{
    return g->Count() > 0 ? g->GetAsString(QLatin1String(feld)).trimmed().toInt() : 0;
}

} // namespace

// Returns the SQL and fills Werte with exactly the parameters that SQL names, so both must be used
// together. AttachmentId 0 or below selects all attachments. Sortierung 0 orders by server
// process, any other value by user. Example: (5, 0) gives "where mon$attachment_id =
// :ATTACHMENT_ID order by MON$SERVER_PID" with ATTACHMENT_ID = 5.
QString _Mon_Attachments_Sql(int AttachmentId, int Sortierung, QVariantMap& Werte)
{
    // Callers reuse one map for several builders; without clearing, a value left from the previous
    // call would be set on a statement that has no such parameter.
    Werte.clear();
    QStringList sql{QStringLiteral("Select * "), QStringLiteral("from MON$ATTACHMENTS")};
    if (AttachmentId > 0) {
        sql << QStringLiteral("where mon$attachment_id = :ATTACHMENT_ID");
        Werte.insert(QStringLiteral("ATTACHMENT_ID"), AttachmentId);
    }
    sql << (Sortierung == 0 ? QStringLiteral("order by MON$SERVER_PID") : QStringLiteral("order by MON$USER"));
    return sql.join(QStringLiteral("\r\n"));
}

// TransaktionId decides whether the list is restricted at all: with 0, AttachmentId is ignored.
// Example: transaction 17, attachment 4 and Status 0 give both id conditions and mon$State = 1;
// the same ids with Status 1 give only the condition on attachment 4 and mon$State = 0.
QString _Mon_Statements_Sql(int TransaktionId, int AttachmentId, int Status, QVariantMap& Werte)
{
    Werte.clear();
    // This condition also supplies the "where", so that every later part can simply be added with
    // "and".
    QStringList sql{QStringLiteral("Select *"), QStringLiteral("from MON$STATEMENTS"),
                    QStringLiteral("where mon$Statement_ID > 0")};
    if (Status == 0) {
        if (TransaktionId > 0) {
            sql << QStringLiteral("and mon$transaction_id = :TRANSAKTION_ID")
                << QStringLiteral("and mon$attachment_id = :ATTACHMENT_ID");
            Werte.insert(QStringLiteral("TRANSAKTION_ID"), TransaktionId);
            Werte.insert(QStringLiteral("ATTACHMENT_ID"), AttachmentId);
        }
        // In the MON$ tables state 1 means active and 0 idle, the reverse of the button positions
        // in rgStatus, where 0 is active and 1 is idle.
        sql << QStringLiteral("and mon$State = 1");
    } else {
        // an idle statement belongs to no transaction: by attachment only
        if (TransaktionId > 0) {
            sql << QStringLiteral("and mon$attachment_id = :ATTACHMENT_ID");
            Werte.insert(QStringLiteral("ATTACHMENT_ID"), AttachmentId);
        }
        sql << QStringLiteral("and mon$State = 0");
    }
    return sql.join(QStringLiteral("\r\n"));
}

// Filter 0 keeps users with a login and no logout time, 1 those with a logout time, and any other
// value (the form's third button is 2) keeps both. The subselect counts, for each row, the error
// log entries with the same version and the same username, ignoring upper and lower case in the
// username.
QString _Userdaten_Status_Sql(int Filter, int Sortierung)
{
    QStringList sql{QStringLiteral("select U.Nummer, U.Name, U.Username, U.Eingeloggt, U.Ausgeloggt, U.Version,"),
                    QStringLiteral("(select count(F.Nummer)"), QStringLiteral("from fehlerprotokoll F"),
                    QStringLiteral("where F.VERSION like U.Version and upper(F.Username) = upper(U.Username)) as "
                                   "AnzFehlerVersion"),
                    QStringLiteral("from Userdaten U"), QStringLiteral("where U.Nummer > 0")};
    if (Filter == 0)
        sql << QStringLiteral("and ((U.Eingeloggt is not null) and (U.Ausgeloggt is null))");
    else if (Filter == 1)
        sql << QStringLiteral("and (U.Ausgeloggt is not null)");
    // The position in this list is the button position in the form's rgSortierung (Name, Username,
    // eingeloggt, ausgeloggt, Version). A new sort order has to be put at the same place in both.
    static const QStringList sortierungen = {
        QStringLiteral("order by U.Name, U.Username, U.Eingeloggt desc , U.Ausgeloggt desc"),
        QStringLiteral("order by U.Username, U.Name, U.Eingeloggt desc, U.Ausgeloggt desc"),
        QStringLiteral("order by U.Eingeloggt desc, U.Ausgeloggt desc, U.Name, U.Username"),
        QStringLiteral("order by U.Ausgeloggt, U.Name, U.Username"),
        QStringLiteral("order by U.Version, U.Eingeloggt desc, U.Ausgeloggt desc, U.Username, U.Name")};
    // A position outside the list, such as the -1 a button group returns when nothing is checked,
    // falls back to sorting by name, so the SQL always gets a valid "order by".
    sql << sortierungen.value(Sortierung, sortierungen.first());
    return sql.join(QStringLiteral("\r\n"));
}

// --- Transaktionen ------------------------------------------------------------------------------

TFTransaktionen::TFTransaktionen(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FTransaktionen"));
    setClassName(QStringLiteral("TFTransaktionen"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Transaktionen"));
    resize(1000, 700);
    dbSysdba = std::make_unique<mv::db::Database>();
    dbSysdba->setObjectName(QStringLiteral("dbSysdba"));
    transTransView = fensterbau::transaktion(this, "transTransView");
    // The three queries share one database and one transaction, so that they all read the same
    // state and a refresh has just one transaction to renew.
    auto query = [this](const char* name) {
        auto* q = benannt(new mv::db::Query(this), name);
        q->setDatabase(dbSysdba.get());
        q->setTransaction(transTransView);
        return q;
    };
    qryTransaktionen = query("qryTransaktionen");
    qryAttachments = query("qryAttachments");
    qryStatements = query("qryStatements");
    auto quelle = [this](const char* name, mv::db::Query* q) {
        auto* d = benannt(new mv::db::DataSource(this), name);
        d->setDataSet(q);
        return d;
    };
    dsTransaktionen = quelle("dsTransaktionen", qryTransaktionen);
    dsAttachments = quelle("dsAttachments", qryAttachments);
    dsStatements = quelle("dsStatements", qryStatements);

    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(fensterbau::kopf(this, QStringLiteral("Transaktionen"),
                                      QStringLiteral("Transaktionszustand als Snapshot. Erfordert eine Verbindung als SYSDBA."),
                                      40));
    auto* eigene = new QHBoxLayout();
    lblEigeneAttachId = benannt(new QLabel(this), "lblEigeneAttachId");
    lblEigeneTransId = benannt(new QLabel(this), "lblEigeneTransId");
    eigene->addWidget(new QLabel(QStringLiteral("eigene Attach-ID (Connection):"), this));
    eigene->addWidget(lblEigeneAttachId);
    eigene->addWidget(new QLabel(QStringLiteral("eigene Trans-ID (Transaction):"), this));
    eigene->addWidget(lblEigeneTransId);
    eigene->addWidget(new QLabel(QStringLiteral("(Daten der eigenen Applikation in grau.)"), this));
    eigene->addStretch(1);
    btnAktualisieren = mv::vcl::button(this, QStringLiteral("btnAktualisieren"), QStringLiteral("Aktualisieren"));
    eigene->addWidget(btnAktualisieren);
    haupt->addLayout(eigene);

    auto* teiler = new QSplitter(Qt::Vertical, this);
    haupt->addWidget(teiler, 1);
    // A widget created with the splitter as parent becomes a pane of it, so the order of these
    // calls is the order of the panes from top to bottom.
    auto bereich = [&](const char* name) {
        auto* w = benannt(new QWidget(teiler), name);
        return new QVBoxLayout(w);
    };
    QVBoxLayout* tl = bereich("pnlTransaktionen");
    // Labels, boxes and grids are also created with the splitter as parent, but move into the pane
    // as soon as its layout takes them. A control left out of the layouts would stay behind as an
    // extra pane.
    tl->addWidget(new QLabel(QStringLiteral("Mon$Transactions"), teiler));
    grdTransaktionen = fensterbau::gitter(teiler, "grdTransaktionen", dsTransaktionen,
                                          {{"MON$ATTACHMENT_ID", QStringLiteral("Attach-ID")},
                                           {"MON$TRANSACTION_ID", QStringLiteral("Trans-ID")},
                                           {"MON$STATE", QStringLiteral("Status")},
                                           {"MON$TIMESTAMP", QStringLiteral("gestartet")},
                                           {"MON$TOP_TRANSACTION", QStringLiteral("Top-Transaction")},
                                           {"MON$OLDEST_TRANSACTION", QStringLiteral("Oldest")},
                                           {"MON$OLDEST_ACTIVE", QStringLiteral("Oldest Active")},
                                           {"MON$ISOLATION_MODE", QStringLiteral("Isolation")},
                                           {"MON$LOCK_TIMEOUT", QStringLiteral("Lock-Timeout")},
                                           {"MON$READ_ONLY", QStringLiteral("Read only")}});
    tl->addWidget(grdTransaktionen);
    QVBoxLayout* al = bereich("pnlAttachments");
    auto* az = new QHBoxLayout();
    az->addWidget(new QLabel(QStringLiteral("Mon$Attachments"), teiler));
    cbAttachmentsAktuell = benannt(new QCheckBox(QStringLiteral("für aktuelle Transaktion"), teiler), "cbAttachmentsAktuell");
    az->addWidget(cbAttachmentsAktuell);
    rgSortierung = optionsGruppe(teiler, az, QStringLiteral("rgSortierung"),
                                 {QStringLiteral("Server-Prozess"), QStringLiteral("Benutzername")}, 1);
    az->addStretch(1);
    al->addLayout(az);
    grdAttachments = fensterbau::gitter(teiler, "grdAttachments", dsAttachments,
                                        {{"MON$ATTACHMENT_ID", QStringLiteral("Attach-ID")},
                                         {"MON$SERVER_PID", QStringLiteral("Server-PID")},
                                         {"MON$STATE", QStringLiteral("Status")},
                                         {"MON$TIMESTAMP", QStringLiteral("connection")},
                                         {"MON$USER", QStringLiteral("Benutzer")},
                                         {"MON$REMOTE_ADDRESS", QStringLiteral("Adresse")},
                                         {"MON$REMOTE_PROCESS", QStringLiteral("Programm")},
                                         {"MON$ATTACHMENT_NAME", QStringLiteral("Datenbank")}});
    al->addWidget(grdAttachments);
    QVBoxLayout* sl = bereich("pnlStatements");
    auto* sz = new QHBoxLayout();
    sz->addWidget(new QLabel(QStringLiteral("Mon$Statements"), teiler));
    cbStatementsAktuell = benannt(new QCheckBox(QStringLiteral("für aktuelle Transaktion"), teiler), "cbStatementsAktuell");
    sz->addWidget(cbStatementsAktuell);
    // Position 0 is passed as Status 0 to _Mon_Statements_Sql and selects active statements,
    // position 1 idle ones. Swapping the captions would swap their meaning.
    rgStatus = optionsGruppe(teiler, sz, QStringLiteral("rgStatus"),
                             {QStringLiteral("nur Status Active"), QStringLiteral("nur Status Idle")}, 0);
    sz->addStretch(1);
    btnStatementBeenden = mv::vcl::button(teiler, QStringLiteral("btnStatementBeenden"), QStringLiteral("Statement beenden"));
    sz->addWidget(btnStatementBeenden);
    sl->addLayout(sz);
    // MON$SQL_TEXT is handed over apart from the titled columns, because the click handler further
    // down reads the statement's full text from the grid to show it in mmSqlText.
    grdStatements = fensterbau::gitter(teiler, "grdStatements", dsStatements,
                                       {{"MON$ATTACHMENT_ID", QStringLiteral("Attach-ID")},
                                        {"MON$TRANSACTION_ID", QStringLiteral("Trans-ID")},
                                        {"MON$STATEMENT_ID", QStringLiteral("ID")},
                                        {"MON$STATE", QStringLiteral("Status")},
                                        {"MON$TIMESTAMP", QStringLiteral("gestartet")},
                                        {"MON$STAT_ID", QStringLiteral("Stat-ID")}},
                                       {QStringLiteral("MON$SQL_TEXT")});
    sl->addWidget(grdStatements);
    mmSqlText = benannt(new QPlainTextEdit(teiler), "mmSqlText");
    mmSqlText->setReadOnly(true);
    sl->addWidget(new QLabel(QStringLiteral("SQL"), teiler));
    sl->addWidget(mmSqlText);
    auto* fuss = new QHBoxLayout();
    fuss->addStretch(1);
    btnSchliessen = mv::vcl::button(this, QStringLiteral("btnSchliessen"), QStringLiteral("Schließen"));
    fuss->addWidget(btnSchliessen);
    haupt->addLayout(fuss);

    // the rows of the window's own attachment and transaction in grey
    auto grau = [this](bool nurAttachment) {
        // Builds the colour handler for one grid. The attachments grid has no transaction column,
        // so its handler passes 0 as the transaction id, which Eigene_Zeile never counts as a
        // match.
        return [this, nurAttachment](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn&, QBrush&, QPen& stift,
                                     QFont&, bool&) {
            // The row being painted is not the row the cursor is on, so the ids must be read by
            // index; GetAsString, as used by zahl, would not do here.
            const int zeile = g.DataLink().DisplayIndex;
            const int a = g.GetAsStringByIndex(zeile, QStringLiteral("MON$ATTACHMENT_ID")).toInt();
            const int t = nurAttachment ? 0 : g.GetAsStringByIndex(zeile, QStringLiteral("MON$TRANSACTION_ID")).toInt();
            if (Eigene_Zeile(a, t))
                stift.setColor(Qt::gray);
        };
    };
    grdTransaktionen->OnCalcCellColors = grau(false);
    grdAttachments->OnCalcCellColors = grau(true);
    grdStatements->OnCalcCellColors = grau(false);

    // Takes a pointer to a member function, so a further button needs one line with its handler;
    // the handler runs inside guarded like the other actions of the window.
    auto klick = [this](QPushButton* b, void (TFTransaktionen::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { mv::vcl::guarded([this, h] { (this->*h)(); }); });
    };
    klick(btnAktualisieren, &TFTransaktionen::btnAktualisierenClick);
    klick(btnStatementBeenden, &TFTransaktionen::btnStatementBeendenClick);
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { close(); });
    // Click and key release both follow the row change. The key is handled on release because by
    // then an arrow key has already moved the cursor and the ids read are those of the new row.
    grdTransaktionen->OnClick = [this](mv::comp::TwowCustomDBGrid&) { mv::vcl::guarded([this] { Transaktion_Gewechselt(); }); };
    grdTransaktionen->OnKeyUp = [this](mv::comp::TwowCustomDBGrid&, QKeyEvent&) {
        mv::vcl::guarded([this] { Transaktion_Gewechselt(); });
    };
    grdStatements->OnClick = [this](mv::comp::TwowCustomDBGrid&) {
        mmSqlText->setPlainText(grdStatements->Count() > 0 ? grdStatements->GetAsString(QStringLiteral("MON$SQL_TEXT")) : QString());
    };
    // Switching the box off passes 0 and so brings back all attachments. An empty transaction grid
    // has the same effect, since zahl then returns 0 too.
    connect(cbAttachmentsAktuell, &QCheckBox::toggled, this, [this](bool an) {
        mv::vcl::guarded([this, an] { Attachments_Laden(an ? zahl(grdTransaktionen, "MON$ATTACHMENT_ID") : 0); });
    });
    connect(cbStatementsAktuell, &QCheckBox::toggled, this, [this](bool an) {
        mv::vcl::guarded([this, an] {
            // The attachment id can be passed in both cases: with transaction id 0 the SQL builder
            // does not look at it.
            Statements_Laden(an ? zahl(grdTransaktionen, "MON$TRANSACTION_ID") : 0, zahl(grdTransaktionen, "MON$ATTACHMENT_ID"));
        });
    });
    // idClicked comes only from a click by the user, not from code that checks a button, so
    // setting the initial choice does not start a load.
    connect(rgSortierung, &QButtonGroup::idClicked, this,
            [this] { mv::vcl::guarded([this] { Attachments_Laden(zahl(grdTransaktionen, "MON$ATTACHMENT_ID")); }); });
    connect(rgStatus, &QButtonGroup::idClicked, this, [this] {
        mv::vcl::guarded([this] {
            Statements_Laden(zahl(grdTransaktionen, "MON$TRANSACTION_ID"), zahl(grdTransaktionen, "MON$ATTACHMENT_ID"));
        });
    });
}

// The members, and with them dbSysdba, are destroyed before the QObject base deletes the child
// queries and the transaction. They must therefore be detached from the connection here. After a
// normal close doClose has already done this, so schliessen has to stay repeatable.
TFTransaktionen::~TFTransaktionen()
{
    schliessen();
}

void TFTransaktionen::FormCreate()
{
    // Leaving early here, for lack of administrator rights or of a main database, keeps m_bereit
    // unset; the window is then there, but its load methods return at once.
    if (!_Adminbereich_Pruefen(this))
        return;
    mv::db::Database* haupt = _dataGlobal ? _dataGlobal->hauptDatenbank() : nullptr;
    if (!haupt)
        return;
    // a second attachment with the main connection's parameters: the login
    // the program already has, no password of its own
    dbSysdba->setDatabaseName(haupt->databaseName());
    dbSysdba->setParams(haupt->params());
    // The transaction needs its database before start, and the connection must be open by then.
    // The order name and parameters, open, start cannot be changed.
    transTransView->setDefaultDatabase(dbSysdba.get());
    try {
        dbSysdba->open();
        transTransView->start();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFTransaktionen.FormCreate"),
                                        QStringLiteral("Die Verbindung zur Datenbank konnte nicht hergestellt werden."),
                                        QString(), &e);
        return;
    }
    // Set only after connection and transaction are both running, as the first refresh and all
    // later loads test it before touching either.
    m_bereit = true;
    btnAktualisierenClick();
}

// Replaces the SQL of a query and opens it again. The result is always true; a failure leaves the
// method as an exception, which each caller catches.
bool TFTransaktionen::oeffnen(mv::db::Query* q, const QString& sql, const QVariantMap& werte)
{
    // The query is closed before its SQL changes, and the values are set only after the new text
    // is in place, because the parameters they belong to come from that text.
    q->close();
    q->setSql(sql);
    fensterbau::parameterSetzen(q, werte);
    q->open();
    return true;
}

// Takes a new snapshot and fills all three grids from it. It is the only place that renews the
// transaction; the other load methods stay within the one started here.
void TFTransaktionen::btnAktualisierenClick()
{
    if (!m_bereit)
        return;
    for (mv::comp::TwowDBGrid* g : {grdTransaktionen, grdAttachments, grdStatements})
        g->Clear();
    try {
        // Firebird freezes the monitoring data at the first access in a transaction. Without a new
        // transaction a refresh would show the same rows again.
        transaktionErneuern(transTransView);
        mv::db::Statement s(dbSysdba.get(), transTransView);
        // RDB$DATABASE has exactly one row, so this returns the two ids once. It must run after
        // the renewal, since that changes the transaction id, and before the grids are filled,
        // since their colouring compares each row with these ids.
        s.setSql(QStringLiteral("select CURRENT_CONNECTION as A, CURRENT_TRANSACTION as T from RDB$DATABASE"));
        s.execQuery();
        Eigene_Attach_ID = s.fieldByName(QStringLiteral("A")).asInteger();
        Eigene_Trans_ID = s.fieldByName(QStringLiteral("T")).asInteger();
        s.close();
        lblEigeneAttachId->setText(QString::number(Eigene_Attach_ID));
        lblEigeneTransId->setText(QString::number(Eigene_Trans_ID));
        oeffnen(qryTransaktionen, QStringLiteral("Select *\r\nfrom MON$TRANSACTIONS"), {});
        QVariantMap w;
        // The builder fills w while the arguments are evaluated, and oeffnen takes w by reference,
        // so it sees the finished map whichever argument is evaluated first.
        oeffnen(qryAttachments, _Mon_Attachments_Sql(0, rgSortierung->checkedId(), w), w);
        oeffnen(qryStatements, _Mon_Statements_Sql(0, 0, rgStatus->checkedId(), w), w);
    } catch (const std::exception&) {
        mv::vcl::messageDlg(kKeineMonTabellen, mv::vcl::MsgType::Information, mv::vcl::mbOK);
    }
}

// Reloads only the lists whose box ties them to the selected transaction; the others do not depend
// on the row and keep their contents.
void TFTransaktionen::Transaktion_Gewechselt()
{
    if (cbAttachmentsAktuell->isChecked())
        Attachments_Laden(zahl(grdTransaktionen, "MON$ATTACHMENT_ID"));
    if (cbStatementsAktuell->isChecked())
        Statements_Laden(zahl(grdTransaktionen, "MON$TRANSACTION_ID"), zahl(grdTransaktionen, "MON$ATTACHMENT_ID"));
}

// Loads one attachment, or all with 0. As the transaction is not renewed, the rows come from the
// snapshot of the last refresh and still fit the transactions shown above.
void TFTransaktionen::Attachments_Laden(int AttachmentId)
{
    if (!m_bereit)
        return;
    QVariantMap w;
    const QString sql = _Mon_Attachments_Sql(AttachmentId, rgSortierung->checkedId(), w);
    grdAttachments->Clear();
    try {
        oeffnen(qryAttachments, sql, w);
    } catch (const std::exception&) {
        mv::vcl::messageDlg(kKeineMonTabellen, mv::vcl::MsgType::Information, mv::vcl::mbOK);
    }
}

// Works like Attachments_Laden, in the same snapshot; which of the two ids takes effect depends on
// rgStatus, see _Mon_Statements_Sql.
void TFTransaktionen::Statements_Laden(int TransaktionId, int AttachmentId)
{
    if (!m_bereit)
        return;
    QVariantMap w;
    const QString sql = _Mon_Statements_Sql(TransaktionId, AttachmentId, rgStatus->checkedId(), w);
    grdStatements->Clear();
    try {
        oeffnen(qryStatements, sql, w);
    } catch (const std::exception&) {
        mv::vcl::messageDlg(kKeineMonTabellen, mv::vcl::MsgType::Information, mv::vcl::mbOK);
    }
}

// One matching id is enough, and 0 never matches, so a missing value does not turn a row grey.
// Example with own ids 12 and 340: (12, 0) and (9, 340) are the window's own rows, (9, 0) and (0,
// 0) are not.
bool TFTransaktionen::Eigene_Zeile(int AttachmentId, int TransaktionId) const
{
    return (AttachmentId != 0 && AttachmentId == Eigene_Attach_ID)
           || (TransaktionId != 0 && TransaktionId == Eigene_Trans_ID);
}

void TFTransaktionen::btnStatementBeendenClick()
{
    if (!m_bereit || grdStatements->Count() == 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Aktuelles Statement beenden?\r\n(Funktion noch nicht getestet!)"),
                            mv::vcl::MsgType::Warning, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // Read from the row current after the question was answered. The id comes from the last
    // snapshot, so the statement may have finished in the meantime.
    const int id = zahl(grdStatements, "MON$STATEMENT_ID");
    // The success message appears only if _Ergebnis_Zeigen returns true. It asks for a refresh
    // because the grid still shows the old snapshot, in which the statement goes on being listed.
    if (_Ergebnis_Zeigen(_Statement_Beenden(dbSysdba.get(), id),
                         QStringLiteral("TFTransaktionen.btnStatementBeendenClick")))
        mv::vcl::messageDlg(QStringLiteral("Das Statement wurde beendet. Bitte Anzeige aktualisieren!"),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

// Releases everything from the inside out: queries, their transaction, then the connection. Both
// doClose and the destructor call it.
void TFTransaktionen::schliessen()
{
    for (mv::db::Query* q : {qryTransaktionen, qryAttachments, qryStatements})
        q->close();
    fensterbau::abschliessen(transTransView);
    // An exception must not leave this block, because the destructor also runs it and an exception
    // escaping from a destructor ends the program.
    try {
        if (dbSysdba->connected())
            dbSysdba->close();
    } catch (const std::exception&) {
    }
}

void TFTransaktionen::doClose(mv::vcl::CloseAction& action)
{
    schliessen();
    action = mv::vcl::CloseAction::Free;
    TFQuorForm_MV::doClose(action);
}

// --- eingeloggte Benutzer -------------------------------------------------------------------------

TFDatabaseInfo::TFDatabaseInfo(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FDatabaseInfo"));
    setClassName(QStringLiteral("TFDatabaseInfo"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Eingeloggte Anwender"));
    resize(900, 560);
    ta_View = fensterbau::transaktion(this, "ta_View");
    qryUserdaten = benannt(new mv::db::Query(this), "qryUserdaten");
    qryUserdaten->setTransaction(ta_View);
    dsUserdaten = benannt(new mv::db::DataSource(this), "dsUserdaten");
    dsUserdaten->setDataSet(qryUserdaten);

    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(fensterbau::kopf(this, QStringLiteral("Eingeloggte Anwender"),
                                      QStringLiteral("Übersicht über die momentan eingeloggten Anwender per Datenbank-Info "
                                                     "sowie den Anmeldestatus der Anwender über die Usertabelle."),
                                      40));
    auto* teiler = new QSplitter(this);
    haupt->addWidget(teiler, 1);
    ipServer = benannt(new mv::comp::TInfoPanel(teiler), "ipServer");
    ipServer->SetTitle(QStringLiteral("Eingeloggte Benutzer über DB-Info"));
    auto* sl = new QVBoxLayout(ipServer);
    lbAngemeldet = benannt(new QListWidget(ipServer), "lbAngemeldet");
    sl->addWidget(lbAngemeldet);
    sl->addWidget(new QLabel(QStringLiteral("Neue Aufgabe -> Rechte Maustaste"), ipServer));
    ipUsertabelle = benannt(new mv::comp::TInfoPanel(teiler), "ipUsertabelle");
    ipUsertabelle->SetTitle(QStringLiteral("Anmeldestatus Anwender (Usertabelle)"));
    auto* ul = new QVBoxLayout(ipUsertabelle);
    auto* filter = new QHBoxLayout();
    rgFilter = optionsGruppe(ipUsertabelle, filter, QStringLiteral("rgFilter"),
                             {QStringLiteral("eingeloggt"), QStringLiteral("ausgeloggt"), QStringLiteral("alle")}, 0);
    filter->addSpacing(20);
    // The button position is used directly as the index into the sort orders of
    // _Userdaten_Status_Sql.
    rgSortierung = optionsGruppe(ipUsertabelle, filter, QStringLiteral("rgSortierung"),
                                 {QStringLiteral("Name"), QStringLiteral("Username"), QStringLiteral("eingeloggt"),
                                  QStringLiteral("ausgeloggt"), QStringLiteral("Version")},
                                 0);
    filter->addStretch(1);
    ul->addLayout(filter);
    grdUserdaten = fensterbau::gitter(ipUsertabelle, "grdUserdaten", dsUserdaten,
                                      {{"NAME", QStringLiteral("Name")},
                                       {"USERNAME", QStringLiteral("Username")},
                                       {"EINGELOGGT", QStringLiteral("eingeloggt")},
                                       {"AUSGELOGGT", QStringLiteral("ausgeloggt")},
                                       {"VERSION", QStringLiteral("Version")},
                                       {"ANZFEHLERVERSION", QStringLiteral("Fehler\n(Version)")}},
                                      {QStringLiteral("NUMMER")});
    ul->addWidget(grdUserdaten, 1);
    auto* fuss = new QHBoxLayout();
    cbAutomatisch = benannt(new QCheckBox(QStringLiteral("Automatische Aktualisierung (20 Sekunden) "), this), "cbAutomatisch");
    fuss->addWidget(cbAutomatisch);
    fuss->addStretch(1);
    btnAktualisieren = mv::vcl::button(this, QStringLiteral("btnAktualisieren"), QStringLiteral("Aktualisieren"));
    btnSchliessen = mv::vcl::button(this, QStringLiteral("btnSchliessen"), QStringLiteral("Schließen"));
    fuss->addWidget(btnAktualisieren);
    fuss->addWidget(btnSchliessen);
    haupt->addLayout(fuss);
    tmrAktualisieren = new QTimer(this);
    tmrAktualisieren->setObjectName(QStringLiteral("tmrAktualisieren"));
    // 20000 ms are the 20 seconds named in the caption of cbAutomatisch; change both together. The
    // timer does not run until that box is ticked.
    tmrAktualisieren->setInterval(20000);

    // context menu of both lists
    auto* menue = new QMenu(this);
    menue->setObjectName(QStringLiteral("pmBenutzer"));
    QAction* aufgabe = menue->addAction(QStringLiteral("neue Aufgabe für Benutzer"));
    aufgabe->setObjectName(QStringLiteral("pmiNeueAufgabe"));
    QAction* protokoll = menue->addAction(QStringLiteral("Fehlerprotokoll"));
    protokoll->setObjectName(QStringLiteral("pmiFehlerprotokoll"));
    connect(aufgabe, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { Neue_Aufgabe(); }); });
    connect(protokoll, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { Fehlerprotokoll_Oeffnen(); }); });
    // Decided each time the menu opens, because every refresh refills the list and an earlier
    // state would no longer hold.
    connect(menue, &QMenu::aboutToShow, this, [this, aufgabe] { aufgabe->setEnabled(lbAngemeldet->count() > 0); });
    lbAngemeldet->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lbAngemeldet, &QWidget::customContextMenuRequested, this,
            [this, menue](const QPoint& p) { menue->popup(lbAngemeldet->mapToGlobal(p)); });
    grdUserdaten->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdUserdaten, &QWidget::customContextMenuRequested, this,
            [this, menue](const QPoint& p) { menue->popup(grdUserdaten->mapToGlobal(p)); });

    connect(btnAktualisieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnAktualisierenClick(); }); });
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(tmrAktualisieren, &QTimer::timeout, this, [this] { mv::vcl::guarded([this] { btnAktualisierenClick(); }); });
    connect(cbAutomatisch, &QCheckBox::toggled, this, [this](bool an) { an ? tmrAktualisieren->start() : tmrAktualisieren->stop(); });
    for (QButtonGroup* g : {rgFilter, rgSortierung})
        connect(g, &QButtonGroup::idClicked, this, [this] { mv::vcl::guarded([this] { _Hole_Userdaten(); }); });
}

void TFDatabaseInfo::FormCreate()
{
    if (!_Adminbereich_Pruefen(this))
        return;
    // Must come before m_bereit is set and the first load runs, because the constructor has given
    // the query only its transaction and no database.
    fensterbau::anbinden({ta_View}, {qryUserdaten});
    m_bereit = true;
    btnAktualisierenClick();
}

// Returns one name per attachment, not per user: someone with two connections appears twice, and
// the program's own connections are included. Without a main database the list is empty; after an
// error it holds the names read up to then.
QStringList TFDatabaseInfo::Angemeldete_Benutzer()
{
    QStringList namen;
    if (!_dataGlobal || !_dataGlobal->hauptDatenbank())
        return namen;
    try {
        // Uses a short transaction of its own, independent of ta_View. Being new on each call, it
        // also gets fresh monitoring data each time.
        mv::db::Transaction t;
        t.setDefaultDatabase(_dataGlobal->hauptDatenbank());
        t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        // Declared after the transaction and before the statement, so on leaving the block the
        // statement is destroyed first, then this guard, and the transaction last, also when an
        // exception is thrown.
        TransaktionsWaechter ta(&t);
        mv::db::Statement s(_dataGlobal->hauptDatenbank(), &t);
        // MON$USER is a fixed-length field padded with blanks, hence the trim; the name is later
        // used as the recipient of a task. The flag leaves out the server's own system
        // attachments.
        s.setSql(QStringLiteral("select trim(MON$USER) as BENUTZER from MON$ATTACHMENTS where MON$SYSTEM_FLAG = 0 "
                                "order by MON$USER"));
        for (s.execQuery(); !s.eof(); s.next())
            namen << s.fieldByName(QStringLiteral("BENUTZER")).asString();
        s.close();
        ta.festschreiben();
    } catch (const std::exception&) {
        mv::vcl::messageDlg(kKeineMonTabellen, mv::vcl::MsgType::Information, mv::vcl::mbOK);
    }
    return namen;
}

// Refreshes both halves of the window; the button, the timer and FormCreate all end up here. The
// names are fetched before the list is emptied, so it is not left blank during the query.
void TFDatabaseInfo::btnAktualisierenClick()
{
    if (!m_bereit)
        return;
    const QStringList namen = Angemeldete_Benutzer();
    // Clearing also drops the selected entry, so after every refresh a name has to be selected
    // again before Neue_Aufgabe can take it from this list.
    lbAngemeldet->clear();
    lbAngemeldet->addItems(namen);
    ipServer->SetTitle(QStringLiteral("Eingeloggte Benutzer über DB-Info [Anzahl: ") + QString::number(namen.size())
                       + QLatin1Char(']'));
    _Hole_Userdaten();
}

// Reloads only the user table half, so a click on filter or sort order does not query the
// attachments again.
void TFDatabaseInfo::_Hole_Userdaten()
{
    if (!m_bereit || !_dataGlobal)
        return;
    qryUserdaten->close();
    grdUserdaten->Clear();
    try {
        // The query has to be closed by now, as it belongs to the transaction being replaced. The
        // new one lets it see logins and logouts committed since the last load.
        transaktionErneuern(ta_View);
        qryUserdaten->setSql(_Userdaten_Status_Sql(rgFilter->checkedId(), rgSortierung->checkedId()));
        qryUserdaten->open();
    } catch (const std::exception& e) {
        _Fehlermeldung_Query(qryUserdaten, QStringLiteral("TFDatabaseInfo._Hole_Userdaten()"),
                                          QStringLiteral("Fehler beim Ermitteln der angemeldeten Anwender.\r\n")
                                              + QString::fromUtf8(e.what()),
                                          &e);
        // Leaving here keeps the count in the title at the last successful load.
        return;
    }
    ipUsertabelle->SetTitle(QStringLiteral("Anmeldestatus Anwender (Usertabelle) [Anzahl: ")
                            + QString::number(qryUserdaten->recordCount()) + QLatin1Char(']'));
}

void TFDatabaseInfo::Neue_Aufgabe()
{
    QString empfaenger;
    // The focus decides which list names the recipient. If the table does not have it or is empty,
    // the selected entry of the connection list is used; if that is missing too, nothing happens.
    if (grdUserdaten->hasFocus() && grdUserdaten->Count() > 0)
        empfaenger = grdUserdaten->GetAsString(QStringLiteral("USERNAME"));
    else if (lbAngemeldet->currentItem())
        empfaenger = lbAngemeldet->currentItem()->text();
    if (empfaenger.trimmed().isEmpty())
        return;
    // The task module may be absent from the program. This is checked before the interface is
    // called, and the user gets a message instead.
    QObject* aufgaben = Formularregister().modul(QStringLiteral("T_dataAufg"));
    if (!aufgaben) {
        _Nicht_Enthalten_Melden(QStringLiteral("T_dataAufg"));
        return;
    }
    TAufgabenVorgabe aufgabe;
    aufgabe.Empfaenger = empfaenger;
    aufgabe.Absender = Anmeldename;
    aufgabe.Termin = QDateTime::currentDateTime();
    aufgabe.BetreffText = QStringLiteral("Benutzer-Info");
    aufgabe.BetreffKz = 7;
    aufgabe.Art = QStringLiteral("Aufgabe");
    Schnittstelle<IAufgaben>().Aufgabe_Anlegen(aufgabe);
}

void TFDatabaseInfo::Fehlerprotokoll_Oeffnen()
{
    if (grdUserdaten->Count() == 0)
        return;
    auto* f = mv::vcl::createForm<TFFehlerprotokoll>(nullptr);
    // The search values are handed over before show, so the log window opens with the entries of
    // this version and user already chosen.
    f->_Suche_Mit(grdUserdaten->GetAsString(QStringLiteral("VERSION")), grdUserdaten->GetAsString(QStringLiteral("USERNAME")));
    f->show();
}

void TFDatabaseInfo::doClose(mv::vcl::CloseAction& action)
{
    // The timer goes first: m_bereit stays set, so a tick arriving before the form is freed would
    // reopen the query on the transaction that has just been ended.
    tmrAktualisieren->stop();
    qryUserdaten->close();
    fensterbau::abschliessen(ta_View);
    action = mv::vcl::CloseAction::Free;
    TFQuorForm_MV::doClose(action);
}
