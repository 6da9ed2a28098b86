#pragma once
// The database monitor windows of the administration area:
//
// TFTransaktionen ("Transaktionen"): the server's monitoring tables
// MON$TRANSACTIONS, MON$ATTACHMENTS and MON$STATEMENTS as a snapshot, read
// over a second attachment of its own with the main connection's parameters
// (no password of its own); the rows of that attachment and its transaction
// are drawn grey. "Statement beenden" deletes the current statement's
// monitoring row, which asks the server to cancel it.
//
// TFDatabaseInfo ("Eingeloggte Anwender"): the users the server reports as
// attached to the database, beside the login state kept in USERDATEN with the
// count of error-log rows of each user and version; a task for a user and
// the error log of a row are reached from the context menu.
//
// Both need the administrator mode. Other machines' attachments are only
// seen on a database server.
#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "core/forms/quorform_mv.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class Database;
class DataSource;
class Query;
class Transaction;
}

// the statements of the lists (bound values in `Werte`)
// attachments of one attachment id (0: all); sort 0 by server process, 1 by user
QString _Mon_Attachments_Sql(int AttachmentId, int Sortierung, QVariantMap& Werte);
// statements of a transaction and attachment (transaction 0: all); status
// 0 "nur Status Active", 1 "nur Status Idle" (filtered by attachment only)
QString _Mon_Statements_Sql(int TransaktionId, int AttachmentId, int Status, QVariantMap& Werte);
// the user table of TFDatabaseInfo: filter 0 eingeloggt, 1 ausgeloggt, 2
// alle; sort 0 Name, 1 Username, 2 eingeloggt, 3 ausgeloggt, 4 Version
QString _Userdaten_Status_Sql(int Filter, int Sortierung);

class TFTransaktionen : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFTransaktionen(QWidget* owner = nullptr);
    ~TFTransaktionen() override;

    // the ids of the window's own attachment and transaction
    int Eigene_Attach_ID = 0;
    int Eigene_Trans_ID = 0;

    std::unique_ptr<mv::db::Database> dbSysdba;
    mv::db::Transaction* transTransView;
    mv::db::Query *qryTransaktionen, *qryAttachments, *qryStatements;
    mv::db::DataSource *dsTransaktionen, *dsAttachments, *dsStatements;
    mv::comp::TwowDBGrid *grdTransaktionen, *grdAttachments, *grdStatements;
    QLabel *lblEigeneAttachId, *lblEigeneTransId;
    QCheckBox *cbAttachmentsAktuell, *cbStatementsAktuell;
    QButtonGroup *rgSortierung, *rgStatus;
    QPlainTextEdit* mmSqlText;
    QPushButton *btnAktualisieren, *btnStatementBeenden, *btnSchliessen;

    void btnAktualisierenClick();
    void btnStatementBeendenClick();
    // the two lists of the current transaction row (as the boxes say)
    void Transaktion_Gewechselt();
    void Attachments_Laden(int AttachmentId);
    void Statements_Laden(int TransaktionId, int AttachmentId);
    // grey: a row of the window's own attachment or transaction
    bool Eigene_Zeile(int AttachmentId, int TransaktionId) const;

protected:
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    bool oeffnen(mv::db::Query* q, const QString& sql, const QVariantMap& werte);
    void schliessen();
    bool m_bereit = false;
};

class TFDatabaseInfo : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFDatabaseInfo(QWidget* owner = nullptr);

    mv::comp::TInfoPanel *ipServer, *ipUsertabelle;
    QListWidget* lbAngemeldet;
    mv::db::Transaction* ta_View;
    mv::db::Query* qryUserdaten;
    mv::db::DataSource* dsUserdaten;
    mv::comp::TwowDBGrid* grdUserdaten;
    QButtonGroup *rgFilter, *rgSortierung;
    QCheckBox* cbAutomatisch;
    QTimer* tmrAktualisieren;
    QPushButton *btnAktualisieren, *btnSchliessen;

    void btnAktualisierenClick();
    void _Hole_Userdaten();
    // the user names the server reports as attached
    QStringList Angemeldete_Benutzer();
    void Neue_Aufgabe();
    void Fehlerprotokoll_Oeffnen();

protected:
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    bool m_bereit = false;
};
