// The windows of the administration area against a real database: record
// locks released one by one, the monitor's own rows in grey, the SQL
// monitor's lines and their filter, the notice windows' texts.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "admin/tools/fhinweise.h"
#include "admin/tools/fmonitor.h"
#include "admin/tools/fsperre.h"
#include "admin/tools/fsqlmonitor.h"
#include "admin/tools/statementabbruch.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbmemo.h"
#include "platform/vcl/screen.h"
#include "werkzeugtest.h"

namespace {

class FensterTest : public WerkzeugTest {};

} // namespace

TEST_F(FensterTest, ReleasingOneOfTwoLocksRemovesExactlyThatRow)
{
    // Both locks share the area 'Auftrag' and differ in number, record, user and handles, so a
    // delete by area alone would take both and leave a count of 0 instead of 1.
    exec(QStringLiteral("insert into SPERRE (NUMMER, SPERRE_BEREICH, SPERRE_SATZNUMMER, SPERRE_ANWENDER, APPLICATION_HANDLE, "
                        "FORM_HANDLE) values (1, 'Auftrag', 4711, 'MAX', 11, 21)"));
    exec(QStringLiteral("insert into SPERRE (NUMMER, SPERRE_BEREICH, SPERRE_SATZNUMMER, SPERRE_ANWENDER, APPLICATION_HANDLE, "
                        "FORM_HANDLE) values (2, 'Auftrag', 4712, 'EVA', 12, 22)"));
    auto* f = mv::vcl::createForm<TFSperre>(nullptr);
    ASSERT_EQ(f->grd_Liste->Count(), 2);
    // The click works on the grid's current row, so the grid is put on lock 2 first; lock 1 must
    // be the one left over.
    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("NUMMER"), 2));
    // No answer is queued here, yet the lock is expected to go: the test relies on the fixture
    // confirming a question that has no queued answer.
    f->btnSperreAufloesenClick();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Möchten Sie diese Datensatzsperre wirklich auflösen?")));
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SPERRE")), 1);
    EXPECT_EQ(zahl(QStringLiteral("select NUMMER from SPERRE")), 1);
    EXPECT_EQ(f->grd_Liste->Count(), 1);
    // "No" keeps the lock
    m_boxen->answer(mv::vcl::mrNo);
    // The queued "No" serves this click only. The same click two lines on finds no queued answer,
    // counts as confirmed and empties the table.
    f->btnAlleSperrenAufloesenClick();
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SPERRE")), 1);
    f->btnAlleSperrenAufloesenClick();
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SPERRE")), 0);
    // without a lock both buttons do nothing and ask nothing
    m_boxen->clear();
    // The recorded questions were cleared just above; those of the earlier clicks would otherwise
    // count towards the 0 expected below.
    f->btnSperreAufloesenClick();
    f->btnAlleSperrenAufloesenClick();
    EXPECT_EQ(m_boxen->count(), 0);
    f->free();
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(FensterTest, TheMonitorsOwnRowsAreGrey)
{
    // Creating the window already opens its own connection and determines its attachment and
    // transaction ids, which the checks below depend on.
    auto* f = mv::vcl::createForm<TFTransaktionen>(nullptr);
    ASSERT_TRUE(f->dbSysdba->connected());
    EXPECT_GT(f->Eigene_Attach_ID, 0);
    EXPECT_GT(f->Eigene_Trans_ID, 0);
    // the main connection's id, read over it
    const int haupt = scalar(QStringLiteral("select CURRENT_CONNECTION from RDB$DATABASE")).toInt();
    mv::comp::TwowDBGrid* g = f->grdAttachments;
    // -1 means "no such row". The window's own attachment has to be found, while a foreign one may
    // be missing, depending on who else is connected to the server.
    int eigene = -1, andere = -1;
    for (int i = 0; i < g->Count(); ++i) {
        const int id = g->GetAsStringByIndex(i, QStringLiteral("MON$ATTACHMENT_ID")).toInt();
        // The test's main connection is left out of the candidates for a foreign row, and so is id
        // 0, which toInt() also yields for a text that is no number.
        if (id == f->Eigene_Attach_ID)
            eigene = i;
        else if (id != 0 && id != haupt)
            andere = i;
    }
    ASSERT_GE(eigene, 0);
    // Calls the grid's colour handler directly, so nothing has to be painted. The pen starts out
    // black: grey can only come from the handler, and black afterwards means the handler left the
    // row alone.
    auto farbe = [&](int zeile) {
        QBrush pinsel;
        QPen stift(Qt::black);
        QFont schrift;
        bool kontrast = false;
        // The handler is not told the row as an argument, so the data link has to point at it
        // before the call.
        g->DataLink().DisplayIndex = zeile;
        g->OnCalcCellColors(*g, *g->Columns()[0], pinsel, stift, schrift, kontrast);
        return stift.color();
    };
    EXPECT_EQ(farbe(eigene), QColor(Qt::gray));
    if (andere >= 0) {
        EXPECT_EQ(farbe(andere), QColor(Qt::black));
    }
    // One matching id is enough, either the attachment or the transaction. The 0 passed for the
    // other id must not count as a match, otherwise the main connection's row would turn grey as
    // well.
    EXPECT_FALSE(f->Eigene_Zeile(haupt, 0));
    EXPECT_TRUE(f->Eigene_Zeile(0, f->Eigene_Trans_ID));
    f->free();
}

// "Statement beenden" deletes the statement's monitor row in a committed
// step of its own (a statement that is gone is no failure); a connection
// that is gone answers the failure with its message and no box of its own.
TEST_F(FensterTest, EndingAStatementAnswersAndShowsNothing)
{
    // The id -1 plays the statement that is gone: the delete finds no row and the result is still
    // ok.
    EXPECT_TRUE(_Statement_Beenden(m_db.get(), -1).ok());
    // This database object is never given a connection, so the transaction cannot run on it and
    // the failure path is taken.
    mv::db::Database weg;
    const TErgebnis<> r = _Statement_Beenden(&weg, 1);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Beenden des Statements."));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_TRUE(m_boxen->texts().isEmpty());
}

TEST_F(FensterTest, IdleStatementsAreFilteredByAttachmentOnly)
{
    struct Fall {
        // status is not the value of mon$State: in the cases below status 1 goes with "mon$State =
        // 0" and status 0 with "mon$State = 1".
        int transaktion, attachment, status;
        QString enthaelt, nicht;
    };
    // With transaction 7 and attachment 3, status 0 filters by the transaction, while status 1
    // switches to the attachment and drops the transaction. With transaction 0 the attachment
    // filter is absent too, although 3 is still passed, and only the state remains.
    const QList<Fall> faelle = {
        {7, 3, 0, QStringLiteral("mon$transaction_id = :TRANSAKTION_ID"), QString()},
        {7, 3, 1, QStringLiteral("mon$attachment_id = :ATTACHMENT_ID"), QStringLiteral("mon$transaction_id")},
        {0, 3, 1, QStringLiteral("mon$State = 0"), QStringLiteral("mon$attachment_id")},
        {0, 3, 0, QStringLiteral("mon$State = 1"), QStringLiteral("mon$attachment_id")},
    };
    for (const Fall& fall : faelle) {
        QVariantMap w;
        const QString sql = _Mon_Statements_Sql(fall.transaktion, fall.attachment, fall.status, w);
        EXPECT_TRUE(sql.contains(fall.enthaelt)) << sql.toStdString();
        // contains() is true for an empty text, so a case that forbids nothing has to skip this
        // check or it would fail.
        if (!fall.nicht.isEmpty()) {
            EXPECT_FALSE(sql.contains(fall.nicht)) << sql.toStdString();
        }
    }
    // A fresh map, so the 5 found in it can only have been bound by this call. The key is the
    // parameter name without its colon.
    QVariantMap w;
    EXPECT_TRUE(_Mon_Attachments_Sql(5, 0, w).endsWith(QStringLiteral("order by MON$SERVER_PID")));
    EXPECT_EQ(w.value(QStringLiteral("ATTACHMENT_ID")).toInt(), 5);
}

TEST_F(FensterTest, SqlMonitorCountsEveryLineAndShowsTheFilteredOnes)
{
    auto* f = mv::vcl::createForm<TFSqlMonitorIBX>(nullptr);
    // Ticking the boxes changes the trace flags of the shared test connection, not just the
    // window, so the queries below are traced without further setup.
    f->cbPrepare->setChecked(true);
    f->cbExecSql->setChecked(true);
    EXPECT_EQ(m_db->traceFlags(), mv::db::TraceKinds(mv::db::TraceKind::Prepare | mv::db::TraceKind::Execute));
    // The filter has to be set before the queries run, as the test expects lines of qryEins to be
    // counted but not shown.
    f->edNurDataset->setText(QStringLiteral("qryZwei"));
    for (const char* name : {"qryEins", "qryZwei"}) {
        mv::db::Query q(m_db.get(), m_tr.get());
        // The object name is what the monitor prints and what the filter compares, so each query
        // needs its own.
        q.setObjectName(QLatin1String(name));
        q.setSql(QStringLiteral("select KENNWORT from APPGUARD_USER where NAME_ANMELDUNG = :NAME and KENNWORT = :KENNWORT"));
        q.paramByName(QStringLiteral("NAME")).setAsString(QStringLiteral("X"));
        // A recognisable value for the password parameter; the check below makes sure that the
        // monitor's text does not contain it.
        q.paramByName(QStringLiteral("KENNWORT")).setAsString(QStringLiteral("streng-geheim"));
        m_tr->start();
        q.open();
        q.close();
        m_tr->commit();
    }
    // the second query of the same text runs the first one's preparation:
    // a prepare and two executes
    const QStringList zeilen = f->mmSql->toPlainText().split(QLatin1Char('\n'));
    // Hidden lines use up numbers too: qryEins takes 1 (prepare) and 2 (execute), qryZwei takes 3
    // (execute). The one visible line therefore starts with 3, not with 1.
    EXPECT_EQ(f->Zeilennummer, 3);
    ASSERT_FALSE(zeilen.isEmpty());
    EXPECT_TRUE(zeilen.first().startsWith(QStringLiteral("3: Execute: qryZwei:"))) << zeilen.first().toStdString();
    EXPECT_FALSE(f->mmSql->toPlainText().contains(QStringLiteral("qryEins")));
    EXPECT_FALSE(f->mmSql->toPlainText().contains(QStringLiteral("streng-geheim")));
    f->btnClear->click();
    EXPECT_EQ(f->Zeilennummer, 0);
    f->close();
    // The flags are read only after pending events have run, so that work close() leaves to the
    // event loop is included. Tracing left on would affect later users of the connection.
    mv::vcl::processMessages();
    EXPECT_EQ(m_db->traceFlags(), mv::db::TraceKinds());
}

TEST_F(FensterTest, NoticeWindows)
{
    auto* d = mv::vcl::createForm<TFHinwDoppelteAnmeldung>(nullptr);
    // Both names are set before show(), and the text is read after it: the current user belongs in
    // the parentheses, the other login after the blank line.
    d->setProperty("AktuellUser", QStringLiteral("DEMO"));
    d->setProperty("NeuerUser", QStringLiteral("PC7 01.02.25 08:00:00"));
    d->show();
    EXPECT_TRUE(d->lblText->text().contains(QStringLiteral("Anmeldenamen (DEMO) angemeldet: \r\n\r\nPC7 01.02.25 08:00:00")));
    EXPECT_FALSE(d->lblText->text().contains(QLatin1Char('#')));
    d->free();
    auto* h = mv::vcl::createForm<TFServiceHinweis>(nullptr);
    h->setProperty("Nummer", 12);
    // This window is never shown, so the text has to reach the control as soon as the property is
    // set.
    h->setProperty("Hinweistext", QStringLiteral("Heute um 16 Uhr wird gesichert."));
    EXPECT_EQ(h->reHinweis->toPlainText(), QStringLiteral("Heute um 16 Uhr wird gesichert."));
    EXPECT_EQ(h->caption(), QStringLiteral("Service-Hinweis für Benutzer"));
    // Both children are looked up by object name, so renaming them breaks this check even if the
    // window looks the same.
    EXPECT_NE(h->findChild<QCheckBox*>(QStringLiteral("cbMeldungNichtMehr")), nullptr);
    EXPECT_NE(h->findChild<QWidget*>(QStringLiteral("lMeldungNichtMehr2")), nullptr);
    h->free();
}

TEST_F(FensterTest, NoticeDefinitionsKeepGroupOrUsersAndTheUnsupportedType)
{
    auto* f = mv::vcl::createForm<TFServiceHinweiseDef>(nullptr);
    f->Neu();
    EXPECT_EQ(f->qryHinweise->fieldByName(QStringLiteral("TYP")).asString(), QStringLiteral("Hinweis"));
    EXPECT_EQ(f->qryHinweise->fieldByName(QStringLiteral("ZEITRAUMVON")).asDate(), QDate::currentDate());
    f->qryHinweise->fieldByName(QStringLiteral("USER_GRUPPE")).setAsString(QStringLiteral("<ALLE>"));
    f->qryHinweise->fieldByName(QStringLiteral("HINWEISTEXT")).setAsString(QStringLiteral("Neustart um 12 Uhr"));
    f->Speichern();
    // The new record's number is not returned by Speichern(), so the highest one in the table is
    // taken; the later checks all refer to it.
    const int nr = zahl(QStringLiteral("select max(NUMMER) from USERSERVICEHINWEISE"));
    ASSERT_GT(nr, 0);
    // users instead of the group: the group goes
    f->qryHinweise->edit();
    f->qryHinweise->fieldByName(QStringLiteral("USER_1")).setAsString(QStringLiteral("MAX"));
    // The table is read right after this call without a Speichern() in between, so choosing users
    // has to store the record as well as empty the group.
    f->Empfaenger_Waehlen(1);
    EXPECT_TRUE(scalar(QStringLiteral("select USER_GRUPPE from USERSERVICEHINWEISE where NUMMER = %1").arg(nr))
                    .toString()
                    .isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select USER_1 from USERSERVICEHINWEISE where NUMMER = %1").arg(nr)).toString(),
              QStringLiteral("MAX"));
    // the automatic end can be stored, its two boxes stay off
    f->qryHinweise->edit();
    // Set to 'J' on purpose: choosing the type below must turn it back to 'N'.
    f->qryHinweise->fieldByName(QStringLiteral("USER_ABBRUCHERLAUBEN")).setAsString(QStringLiteral("J"));
    f->cbTyp->setCurrentIndex(f->cbTyp->indexOfValue(QStringLiteral("autom. Prog.-Ende")));
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice made by the
    // user, so the signal is sent by hand to run the window's reaction.
    emit f->cbTyp->activated(f->cbTyp->currentIndex());
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Diese Funktiion wird noch nicht unterstützt.")));
    EXPECT_FALSE(f->cbAbbruchErlauben->isEnabled());
    EXPECT_FALSE(f->cbProgEnde->isEnabled());
    f->Speichern();
    // The three columns are joined into one text: the type, then 'N' and 'N'. A null in one of
    // them would make the whole result null and fail the comparison.
    EXPECT_EQ(scalar(QStringLiteral("select TYP || USER_ABBRUCHERLAUBEN || ZEIT_PROGENDE from USERSERVICEHINWEISE "
                                    "where NUMMER = %1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("autom. Prog.-EndeNN"));
    f->close();
    mv::vcl::processMessages();
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(FensterTest, LoggedInUsersBesideTheUserTable)
{
    // MAX has no AUSGELOGGT and counts as logged in. EVA, next, has one and must be missing from
    // the list until the filter is changed.
    exec(QStringLiteral("insert into USERDATEN (NUMMER, NAME, USERNAME, EINGELOGGT, VERSION) values (1, 'Max', 'MAX', "
                        "current_timestamp, '9.1.0')"));
    exec(QStringLiteral("insert into USERDATEN (NUMMER, NAME, USERNAME, EINGELOGGT, AUSGELOGGT, VERSION) values (2, 'Eva', "
                        "'EVA', current_timestamp, current_timestamp, '9.1.0')"));
    // The name is in lower case here but 'MAX' in the user table; the expected error count of 1
    // requires matching without regard to case.
    exec(QStringLiteral("insert into FEHLERPROTOKOLL (NUMMER, USERNAME, VERSION) values (1, 'max', '9.1.0')"));
    auto* f = mv::vcl::createForm<TFDatabaseInfo>(nullptr);
    EXPECT_GE(f->lbAngemeldet->count(), 1);
    ASSERT_EQ(f->qryUserdaten->recordCount(), 1);
    EXPECT_EQ(f->qryUserdaten->fieldByName(QStringLiteral("USERNAME")).asString(), QStringLiteral("MAX"));
    EXPECT_EQ(f->qryUserdaten->fieldByName(QStringLiteral("ANZFEHLERVERSION")).asInteger(), 1);
    // button() looks up by id, not by position, and returns null for an unknown id, so the option
    // must keep id 2. It brings EVA in, making two rows.
    f->rgFilter->button(2)->click();
    EXPECT_EQ(f->qryUserdaten->recordCount(), 2);
    f->close();
    mv::vcl::processMessages();
    EXPECT_TRUE(berichte().isEmpty());
}
