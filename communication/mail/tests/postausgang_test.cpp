// The outbox module against the test database and a local SMTP server:
// storing orders (release, read receipt, attachments, all or nothing), the
// dispatch with its protocol and the states the database derives, refusals
// before sending, failures, claimed orders, the outbox's actions and the
// open-order count.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/postausgang.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/services/testing/smtppeer.h"
#include "mailtest.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace mv::testing;

// the mail's registration of its interface, linked in
void Schnittstellen_Postausgang_Registrieren(TFormularRegister& r);

namespace {

// Settings for a local peer that offers STARTTLS, with the other fields at their defaults. Callers
// may fill in more, such as the login, but must do so before they build the SmtpPeer from it.
SmtpPeerEinstellungen mitStartTls()
{
    SmtpPeerEinstellungen e;
    e.starttls = true;
    return e;
}

// Fixture of the outbox tests; it adds a file writer and a column reader to MailTest. Tests assign
// m_konto before they create orders, because an order created without an account number of its own
// goes out through that account.
class Postausgang : public MailTest {
protected:
    // Creates an attachment file and returns its full path. The folder is always the one of number
    // {MV_10234}, so a test that wants the file inside its order's folder has to create the order
    // with that same number. The local QFile closes when the function returns, so the content is
    // on disk before the caller uses the path.
    QString datei(const QString& name, const QByteArray& inhalt = "PDF")
    {
        // The folder is appended without a separator, so m_ablage has to end with a slash.
        const QString ordner = m_ablage + QStringLiteral("{MV_10234}/");
        QDir().mkpath(ordner);
        QFile f(ordner + name);
        // EXPECT rather than ASSERT, since the fatal macros of GoogleTest only work in functions
        // that return void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return ordner + name;
    }
    // Reads one column of an order afresh from the database, as text. The column name goes into
    // the select list as it stands, so an expression works too, for example
    // "coalesce(FREIGABE_VERSAND_ANWENDER, '')".
    QString feld(int nr, const char* spalte)
    {
        return scalar(QStringLiteral("select %1 from MAILVERSAND where NUMMER = %2").arg(QLatin1String(spalte)).arg(nr))
            .toString();
    }
};

} // namespace

// A new order: released by its creator unless a person must release it; a
// read receipt only when the setting allows it; the kind upper-cased; the
// attachments one row each with folder and name.
TEST_F(Postausgang, StoringAnOrderFollowsTheReleaseAndReceiptSettings)
{
    // The port plays no part here: the orders are stored and never dispatched.
    m_konto = konto(QStringLiteral("Rechnung"), QStringLiteral("Rechnung"), 25);
    // One combination of the two settings followed by the three column values the stored order
    // must show for it.
    struct Fall {
        const char* freigabePerson;
        const char* lesebestErlaubt;
        const char* freigabe;
        const char* freigabeAnwender;
        const char* lesebest;
    };
    // First case: no person has to release, so the creator TESTER is entered as releaser and the
    // order is free at once; receipts are off, so the requested "J" is stored as "N". Second case:
    // the release waits with "N" and no name, and the requested receipt stays "J".
    for (const Fall& f : {Fall{"N", "N", "J", "TESTER", "N"}, Fall{"J", "J", "N", "", "J"}}) {
        _dataGlobal->Versandauftraege_Freigabe_Person = QLatin1String(f.freigabePerson);
        _dataGlobal->Versand_mit_Lesebestaetigung = QLatin1String(f.lesebestErlaubt);
        TMailVersandDaten d;
        d.EMailAdresse = QStringLiteral("kunde@example.com");
        d.Belegart = QStringLiteral("Rechnung Ausgang");
        d.Belegnummer = 4711;
        d.Konto = m_konto;
        d.EMailNummer = QStringLiteral("{MV_10234}");
        d.Lesebestaetigung = QStringLiteral("J");
        // The blanks around the letter are deliberate: the stored value must be "A", both trimmed
        // and upper-cased.
        d.VersandArt = QStringLiteral(" a ");
        // Covers three path questions at once: a folder part that runs directly into the file
        // name, a Windows path, and a closing line break. Reading the list back must give two
        // entries, the second with forward slashes, and no empty third one.
        d.Anhaenge = QStringLiteral("/x/y/{MV_10234}Rechnung_4711.pdf\r\nC:\\Ablage\\b.txt\r\n");
        const TErgebnis<int> r = m_post->_MailVersand_Speichern(d);
        // Fatal, because the checks below dereference the result for the new order's number.
        ASSERT_TRUE(r.ok()) << r.Detail().toStdString();
        SCOPED_TRACE(f.freigabePerson);
        EXPECT_EQ(feld(*r, "STATUS"), QStringLiteral("0"));
        EXPECT_EQ(feld(*r, "ERLEDIGT"), QStringLiteral("N"));
        EXPECT_EQ(feld(*r, "FREIGABE_VERSAND"), QLatin1String(f.freigabe));
        EXPECT_EQ(feld(*r, "coalesce(FREIGABE_VERSAND_ANWENDER, '')"), QLatin1String(f.freigabeAnwender));
        EXPECT_EQ(feld(*r, "LESEBESTAETIGUNG_ANGEFORDERT"), QLatin1String(f.lesebest));
        EXPECT_EQ(feld(*r, "VERSAND_ART"), QStringLiteral("A"));
        EXPECT_EQ(feld(*r, "ANWENDER"), QStringLiteral("TESTER"));
        EXPECT_EQ(m_post->_Get_EMail_AnhangListe(*r),
                  QStringLiteral("/x/y/{MV_10234}Rechnung_4711.pdf\r\nC:/Ablage/b.txt"));
    }
    // Storing reports through its result alone; neither case may open a message box.
    EXPECT_TRUE(m_boxen->texts().isEmpty());
}

// An attachment that cannot be stored leaves no half order behind.
TEST_F(Postausgang, AFailingAttachmentLeavesNoOrder)
{
    TMailVersandDaten d;
    d.EMailAdresse = QStringLiteral("kunde@example.com");
    d.Belegart = QStringLiteral("Rechnung Ausgang");
    // The first attachment is fine and the second has a name of 154 characters (150 times "x" plus
    // ".pdf"). The order matters: when the second one fails, the order and the first attachment
    // have been dealt with already, so the test shows that they are undone too.
    d.Anhaenge = QStringLiteral("/a/gut.pdf\r\n/a/") + QString(150, QLatin1Char('x')) + QStringLiteral(".pdf");
    const TErgebnis<int> r = m_post->_MailVersand_Speichern(d);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.Meldung().startsWith(QStringLiteral("E-Mail-Versand: Problem beim Speichern des Anhangs zur E-Mail.")));
    // Counting without a condition is enough, as this test creates no other orders. Both tables
    // have to be empty, otherwise the order or its first attachment outlived the failure.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MAILVERSAND")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MAILVERSAND_ANHANG")), 0);
}

// Sent: the subject carries the order's number, protocol -1 then 20, the
// order finished, the archive inbox's marker of its document gone; the
// server dialogue in the protocol holds no login data.
TEST_F(Postausgang, ASentOrderIsFinishedByItsProtocol)
{
    // This peer asks for a login, so that the dialogue contains credentials which the protocol
    // could leak.
    SmtpPeerEinstellungen e = mitStartTls();
    e.authArten = QStringLiteral("LOGIN");
    e.benutzer = QStringLiteral("empfang");
    e.passwort = QStringLiteral("Geheim-4711");
    SmtpPeer peer(e);
    m_konto = konto(QStringLiteral("Rechnung"), QStringLiteral("Rechnung"), peer.port());
    // The account gets its login switched on directly in the table; there is no condition because
    // it is the only account of this test.
    exec(QStringLiteral("update SYSTEM_EMAIL set EMAIL_AUTHENTIFIZIERUNG = 'J'"));
    // Has to equal the peer's password above, or the dispatch would end at the login.
    ASSERT_TRUE(m_passwoerter->setzen(m_konto, QStringLiteral("Geheim-4711")));
    const QString pdf = datei(QStringLiteral("{MV_10234}Rechnung_4711.pdf"));
    // The marker shares the PDF's base name and differs in folder and extension. It is closed
    // before the dispatch so that no open handle stands in the way of its removal.
    QFile marker(m_eingang + QStringLiteral("/{MV_10234}Rechnung_4711.prv_dms"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    const int nr = auftrag(QStringLiteral("{MV_10234}"), 4711, QStringLiteral("kunde@example.com"), 0, {pdf});

    // Collects the first argument of each progress call; a batch of one order must report exactly
    // the step 1.
    QList<int> schritte;
    const TErgebnis<TVersandLauf> r = m_post->_EMails_Versenden(T_dataPostausgang::Belegart_Rechnungen, {nr}, 3,
                                                                QStringLiteral("M"),
                                                                [&](int n, int) { schritte << n; });
    ASSERT_TRUE(r.ok()) << r.Meldung().toStdString();
    EXPECT_EQ(r->Gesendet, 1);
    EXPECT_EQ(schritte, QList<int>{1});
    EXPECT_TRUE(peer.nachricht().contains("Subject: Ihre Rechnung {MV_10234}\r\n"));
    EXPECT_TRUE(peer.nachricht().contains("{MV_10234}Rechnung_4711.pdf"));
    // The start is logged before the outcome, so a completed dispatch leaves two rows in this
    // order.
    EXPECT_EQ(protokolle(nr), (QList<int>{-1, 20}));
    EXPECT_EQ(feld(nr, "STATUS"), QStringLiteral("20"));
    EXPECT_EQ(feld(nr, "ERLEDIGT"), QStringLiteral("J"));
    EXPECT_FALSE(marker.exists());
    // Joins the texts of all protocol rows into one string, so the checks below cover the start
    // row and the final row together.
    const QString text = scalar(QStringLiteral("select list(PROTOKOLL, '|') from MAILVERSAND_PROTOKOLL")).toString();
    EXPECT_TRUE(text.contains(QStringLiteral("E-Mail-Versand gestartet an 'kunde@example.com' von Anwender TESTER.")));
    EXPECT_TRUE(text.contains(QStringLiteral("auf ERLEDIGT gesetzt.")));
    // Three searches, because AUTH LOGIN transmits the credentials in Base64: a look for the plain
    // password alone would miss them in a copied dialogue. The second search also rules out the
    // command itself.
    EXPECT_FALSE(text.contains(QStringLiteral("Geheim-4711")));
    EXPECT_FALSE(text.contains(QStringLiteral("AUTH")));
    EXPECT_FALSE(text.contains(QString::fromLatin1(QByteArray("Geheim-4711").toBase64())));
    // a second run finds it finished and sends nothing
    const TErgebnis<TVersandLauf> zweiter = m_post->_EMails_Versenden(QString(), {nr});
    EXPECT_EQ(zweiter->Gesendet, 0);
    // The peer's own count confirms it independently of the result: still the one mail of the
    // first run.
    EXPECT_EQ(peer.nachrichten().size(), 1);
}

// Refused before anything is sent: a recipient without "@" names the
// document number; nothing is logged, also for the valid orders.
TEST_F(Postausgang, AnInvalidAddressStopsTheWholeBatch)
{
    SmtpPeer peer(mitStartTls());
    m_konto = konto(QStringLiteral("Rechnung"), QStringLiteral("Rechnung"), peer.port());
    // The valid order stands first on purpose. If addresses were checked only when an order's turn
    // comes, this one would have been sent before the bad one was noticed.
    const int gut = auftrag(QStringLiteral("{MV_1}"), 4710);
    const int schlecht = auftrag(QStringLiteral("{MV_2}"), 4711, QStringLiteral("kunde.example.com"));
    const TErgebnis<TVersandLauf> r = m_post->_EMails_Versenden(QString(), {gut, schlecht});
    // A refusal is its own kind of result, distinct from a run that went through and counted
    // failures.
    ASSERT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(r.Meldung().contains(
        QStringLiteral("Belegnummer 4711: Die angegebene Empfänger-E-Mail-Adresse 'kunde.example.com' ist ungültig.")));
    // Only the faulty order is named, so the user is not sent looking at the valid one.
    EXPECT_FALSE(r.Meldung().contains(QStringLiteral("Belegnummer 4710")));
    // Not even the -1 start row may exist, which proves that the check runs before the first order
    // is begun.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MAILVERSAND_PROTOKOLL")), 0);
    EXPECT_TRUE(peer.nachrichten().isEmpty());
}

// Failures are logged as 30 and leave the order to send: the server does
// not answer; an attachment file is missing (named, nothing sent).
TEST_F(Postausgang, FailuresAreLoggedAndTheOrderStaysToSend)
{
    // The account points to a port on which no server was started, so the connection itself fails.
    m_konto = konto(QStringLiteral("Rechnung"), QStringLiteral("Rechnung"), freierPort());
    const int nr = auftrag(QStringLiteral("{MV_3}"));
    // Shortens the wait for the server that does not answer, which keeps the test quick.
    m_post->VerbindungsTimeout = 1000;
    const TErgebnis<TVersandLauf> r = m_post->_EMails_Versenden(QString(), {nr});
    // A failed order does not make the run fail: the result is ok and the order appears in
    // Fehlgeschlagen.
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->Fehlgeschlagen, 1);
    // The failure row follows the start row. From it the order gets status 30 while ERLEDIGT stays
    // "N", so a later run can take it again.
    EXPECT_EQ(protokolle(nr), (QList<int>{-1, 30}));
    EXPECT_EQ(feld(nr, "STATUS"), QStringLiteral("30"));
    EXPECT_EQ(feld(nr, "ERLEDIGT"), QStringLiteral("N"));

    SmtpPeer peer(mitStartTls());
    // The same account now reaches a working server, so that the next failure can only come from
    // the missing file.
    exec(QStringLiteral("update SYSTEM_EMAIL set EMAIL_SMTP_PORT = %1").arg(peer.port()));
    // The attachment row points to a file that was never written.
    const int fehlt = auftrag(QStringLiteral("{MV_4}"), 4711, QStringLiteral("kunde@example.com"), 0,
                              {m_ablage + QStringLiteral("weg.pdf")});
    const TErgebnis<TVersandLauf> r2 = m_post->_EMails_Versenden(QString(), {fehlt});
    EXPECT_EQ(r2->Fehlgeschlagen, 1);
    // The missing file is noticed before the mail goes out; the recipient does not get a message
    // without its attachment.
    EXPECT_TRUE(peer.nachrichten().isEmpty());
    EXPECT_EQ(feld(fehlt, "STATUS"), QStringLiteral("30"));
    // The user has to learn which file is missing, so the name must be in the logged text of the
    // failure row.
    EXPECT_TRUE(scalar(QStringLiteral("select PROTOKOLL from MAILVERSAND_PROTOKOLL where NUMMER_MAILVERSAND = %1 and "
                                      "STATUS = 30")
                           .arg(fehlt))
                    .toString()
                    .contains(QStringLiteral("weg.pdf")));
}

// Each order goes through its own account; an order another workstation
// holds (being sent there) is left alone; "A" orders only for the service.
TEST_F(Postausgang, OwnAccountsClaimedOrdersAndTheDispatchKind)
{
    // One server per account: the count of mails at each shows which account an order went
    // through.
    SmtpPeer eins(mitStartTls());
    SmtpPeer zwei(mitStartTls());
    m_konto = konto(QStringLiteral("Rechnung"), QStringLiteral("Rechnung"), eins.port());
    const int konto2 = konto(QStringLiteral("Korrektur"), QStringLiteral("Korrekturrechnung"), zwei.port());
    const int a = auftrag(QStringLiteral("{MV_5}"));
    // Only this order names an account of its own; the others use m_konto and therefore the first
    // server.
    const int b = auftrag(QStringLiteral("{MV_6}"), 4712, QStringLiteral("kunde@example.com"), konto2);
    const int gesperrt = auftrag(QStringLiteral("{MV_7}"));
    const int dienst = auftrag(QStringLiteral("{MV_8}"));
    exec(QStringLiteral("update MAILVERSAND set VERSAND_ART = 'A' where NUMMER = %1").arg(dienst));

    auto andere = openSecondConnection();
    // The lock is held in a transaction on a second connection, since a lock taken on the module's
    // own connection would not show the conflict between two workstations.
    mv::db::Transaction t;
    t.setDefaultDatabase(andere.get());
    t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    // The lambda is called on the spot to limit the lock to this one dispatch. The result is built
    // while the lock is still held; then the query goes first and the guard second, in reverse
    // order of their declaration.
    const TErgebnis<TVersandLauf> r = [&] {
        // the other workstation's lock ends with its guard, rolled back
        TransaktionsWaechter w(&t);
        mv::db::Query q(andere.get(), &t);
        // "with lock" makes Firebird lock the row without changing it, so the order's data stay as
        // they were and only the claim is simulated.
        q.setSql(QStringLiteral("select NUMMER from MAILVERSAND where NUMMER = %1 with lock").arg(gesperrt));
        q.open();
        return m_post->_EMails_Versenden(QString(), {a, b, gesperrt, dienst});
    }();
    ASSERT_TRUE(r.ok());
    // Of the four orders, a and b are sent. The locked one and the "A" order are both counted as
    // skipped, not as failed.
    EXPECT_EQ(r->Gesendet, 2);
    EXPECT_EQ(r->Uebersprungen, 2);
    EXPECT_EQ(eins.nachrichten().size(), 1);
    EXPECT_EQ(zwei.nachrichten().size(), 1);
    EXPECT_TRUE(zwei.nachricht().contains("{MV_6}"));
    // A claimed order gets no row at all, not even the start row, as the other workstation writes
    // its protocol.
    EXPECT_TRUE(protokolle(gesperrt).isEmpty());
    EXPECT_EQ(feld(dienst, "STATUS"), QStringLiteral("0"));

    // the service's run sends the "A" order and leaves "M" ones
    const int manuell = auftrag(QStringLiteral("{MV_9}"));
    // The last argument chooses the kind to send. The call above left it out and passed over the
    // "A" order, so this run with "A" is the exact reverse: the service order goes, the new manual
    // one stays at 0.
    const TErgebnis<TVersandLauf> s = m_post->_EMails_Versenden(QString(), {dienst, manuell}, 3, QStringLiteral("A"));
    EXPECT_EQ(s->Gesendet, 1);
    EXPECT_EQ(feld(dienst, "STATUS"), QStringLiteral("20"));
    EXPECT_EQ(feld(manuell, "STATUS"), QStringLiteral("0"));
}

// Cancel and reopen with their protocol rows; release; the kind of an
// unfinished order only; deleting removes the files and every row.
TEST_F(Postausgang, CancelReopenReleaseKindAndDelete)
{
    // No dispatch takes place in this test, so the port needs no server.
    m_konto = konto(QStringLiteral("Rechnung"), QStringLiteral("Rechnung"), 25);
    const QString pdf = datei(QStringLiteral("a.pdf"));
    // Uses the number {MV_10234} because datei() put the file into that folder; the path checks
    // further down depend on it.
    const int nr = auftrag(QStringLiteral("{MV_10234}"), 4711, QStringLiteral("kunde@example.com"), 0, {pdf});
    ASSERT_TRUE(m_post->_Versandauftrag_Stornieren(nr).ok());
    EXPECT_EQ(feld(nr, "STATUS"), QStringLiteral("40"));
    EXPECT_EQ(feld(nr, "ERLEDIGT"), QStringLiteral("J"));
    // Only the end is compared, since the text begins with a bracketed part whose content the test
    // leaves open.
    EXPECT_TRUE(scalar(QStringLiteral("select PROTOKOLL from MAILVERSAND_PROTOKOLL where STATUS = 40"))
                    .toString()
                    .endsWith(QStringLiteral("] Versandauftrag: Storniert durch Anwender TESTER.")));
    // The cancelled order counts as finished, so its kind can no longer be changed; the call
    // answers false.
    EXPECT_FALSE(m_post->_MailVersand_VersandArt_Setzen(nr, QStringLiteral("A")));
    // Cancelling twice is refused and adds no second row; the protocol check below would show it.
    EXPECT_EQ(m_post->_Versandauftrag_Stornieren(nr).art(), TErgebnisBasis::Abgelehnt);
    ASSERT_TRUE(m_post->_Versandauftrag_Wiedereroeffnen(nr).ok());
    EXPECT_EQ(feld(nr, "STATUS"), QStringLiteral("10"));
    EXPECT_EQ(feld(nr, "ERLEDIGT"), QStringLiteral("N"));
    // Reopening logs 50, yet the order's own status becomes 10: the status is derived from the
    // protocol row and is not a copy of its number.
    EXPECT_EQ(protokolle(nr), (QList<int>{40, 50}));
    // An empty kind is accepted and stored as "M". It works again now because reopening took back
    // the finished flag.
    EXPECT_TRUE(m_post->_MailVersand_VersandArt_Setzen(nr, QString()));
    EXPECT_EQ(feld(nr, "VERSAND_ART"), QStringLiteral("M"));

    // The flag false withdraws the release. The user is recorded for this direction as well, so
    // the name column alone does not say whether an order is released.
    ASSERT_TRUE(m_post->_Versandfreigabe_Setzen({nr}, false).ok());
    EXPECT_EQ(feld(nr, "FREIGABE_VERSAND"), QStringLiteral("N"));
    EXPECT_EQ(feld(nr, "FREIGABE_VERSAND_ANWENDER"), QStringLiteral("TESTER"));

    // an added file of a taken name gets " (1)"
    const TErgebnis<QString> neu = m_post->_Anhang_Hinzufuegen(nr, pdf);
    // Fatal, because the new path is dereferenced here and again after the deletion.
    ASSERT_TRUE(neu.ok()) << neu.Meldung().toStdString();
    EXPECT_TRUE(neu->endsWith(QStringLiteral("/{MV_10234}/a (1).pdf")));

    // Deletes an order that has two files by now, the original and the added copy; both must leave
    // the disk along with the rows.
    ASSERT_TRUE(m_post->_Versandauftrag_Loeschen(nr).ok());
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(*neu));
    // All three tables are counted in full, which works because this test made only the one order.
    for (const char* t : {"MAILVERSAND", "MAILVERSAND_ANHANG", "MAILVERSAND_PROTOKOLL"})
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))), 0) << t;
}

// The start question's count: the login's manual orders still to send.
TEST_F(Postausgang, TheOpenCountSkipsServiceOrdersOtherUsersSentAndCancelled)
{
    // Seven orders follow that start out alike. Each but the first is then changed in a single
    // column, so a wrong count points to one rule.
    m_konto = konto(QStringLiteral("Rechnung"), QStringLiteral("Rechnung"), 25);
    const int offen = auftrag(QStringLiteral("{MV_1}"));
    const int wieder = auftrag(QStringLiteral("{MV_2}"));
    const int fehl = auftrag(QStringLiteral("{MV_3}"));
    const int dienst = auftrag(QStringLiteral("{MV_4}"));
    const int fremd = auftrag(QStringLiteral("{MV_5}"));
    const int gesendet = auftrag(QStringLiteral("{MV_6}"));
    const int storniert = auftrag(QStringLiteral("{MV_7}"));
    // The states are written straight into the table, so no dispatch or protocol is needed to
    // reach them.
    exec(QStringLiteral("update MAILVERSAND set STATUS = 10 where NUMMER = %1").arg(wieder));
    exec(QStringLiteral("update MAILVERSAND set STATUS = 30 where NUMMER = %1").arg(fehl));
    exec(QStringLiteral("update MAILVERSAND set VERSAND_ART = 'A' where NUMMER = %1").arg(dienst));
    exec(QStringLiteral("update MAILVERSAND set ANWENDER = 'ANDERER' where NUMMER = %1").arg(fremd));
    exec(QStringLiteral("update MAILVERSAND set STATUS = 20 where NUMMER = %1").arg(gesendet));
    exec(QStringLiteral("update MAILVERSAND set STATUS = 40 where NUMMER = %1").arg(storniert));
    // The number is not needed, but the order itself is: it is the untouched one and is part of
    // the count below.
    Q_UNUSED(offen);
    // The three are the untouched order, the reopened one (10) and the failed one (30). The "A"
    // order, the other user's, the sent (20) and the cancelled one (40) drop out.
    EXPECT_EQ(m_post->_Get_EMails_Offen_User_Anzahl(), 3);
    // The same rule for a named user; only the order transferred to ANDERER is his.
    EXPECT_EQ(m_post->_Offene_Versandauftraege(QStringLiteral("ANDERER")), 1);
    // the main window's start question asks the outbox's interface, which
    // counts in the program's outbox module (the test's)
    ASSERT_EQ(_dataPostausgang(), m_post.get());
    // Makes the interface known through the same function the program links in, so the calls below
    // run through the real registration.
    Schnittstellen_Postausgang_Registrieren(Formularregister());
    // Takes the registration back when the test ends, also after a fatal assertion, so that the
    // following tests do not find an interface left over from here.
    const auto weg = qScopeGuard([] { Schnittstellen().entfernen(QLatin1String(IPostausgang::Name)); });
    EXPECT_EQ(Schnittstelle<IPostausgang>().Offene_Versandauftraege(QStringLiteral("TESTER")), 3);
    EXPECT_EQ(Schnittstelle<IPostausgang>().Offene_Versandauftraege(QStringLiteral("ANDERER")), 1);
    // and an invoice draws its dispatch number there
    const int id = Schnittstelle<IPostausgang>().Neue_MailVersand_ID();
    EXPECT_GT(id, 0);
    // Every call draws a number and uses it up, so two calls in a row must differ by one.
    EXPECT_EQ(Schnittstelle<IPostausgang>().Neue_MailVersand_ID(), id + 1);
}

// The account lookups of a type: list with the default, the data with the
// password unscrambled, the defaults with the signature; one default per type.
TEST_F(Postausgang, AccountsOfATypeAndOneDefaultPerType)
{
    // The ports differ only so that the data read later can be told apart: 587 must come back for
    // the second account.
    const int a = konto(QStringLiteral("Erstes"), QStringLiteral("Rechnung"), 25);
    const int b = konto(QStringLiteral("Zweites"), QStringLiteral("Rechnung"), 587);
    ASSERT_TRUE(m_passwoerter->setzen(b, QStringLiteral("pw")));
    // the second default took the flag from the first
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SYSTEM_EMAIL_TYP where TYP = 'Rechnung' and DEFAULT_KONTO = 'J'")), 1);
    // Both are filled by the call: the list with one entry per account and the number of the
    // default account.
    QStringList liste;
    int standard = 0;
    ASSERT_TRUE(m_post->_EMailKonten_Laden(QStringLiteral("Rechnung"), liste, standard));
    // An entry consists of the display text, a tab and the account's number, which lets a caller
    // recover the number from the chosen line.
    EXPECT_EQ(liste, (QStringList{QStringLiteral("Erstes <erstes@firma.de>\t%1").arg(a),
                                  QStringLiteral("Zweites <zweites@firma.de>\t%1").arg(b)}));
    EXPECT_EQ(standard, b);
    TEMailKontoDaten d;
    ASSERT_TRUE(m_post->_EMailKonto_Daten_Lesen(QStringLiteral("Rechnung"), b, d));
    EXPECT_EQ(d.Passwort, QStringLiteral("pw"));
    EXPECT_EQ(d.Port, 587);
    // The account exists but is not set up for this type, so the data are refused; the address
    // lookup below answers with an empty text in the same situation.
    EXPECT_FALSE(m_post->_EMailKonto_Daten_Lesen(QStringLiteral("Korrekturrechnung"), b, d));
    EXPECT_TRUE(m_post->_EMailKonto_Adresse_Lesen(QStringLiteral("Korrekturrechnung"), b).isEmpty());
    QString betreff, nachricht;
    ASSERT_TRUE(m_post->_EMailTyp_Vorgaben_Lesen(QStringLiteral("Rechnung"), a, betreff, nachricht));
    // The default text and the signature are joined by one blank line, that is two line breaks.
    EXPECT_EQ(nachricht, QStringLiteral("anbei\r\n\r\nIhre Buchhaltung"));
    EXPECT_TRUE(m_post->_EMailKonto_Vorhanden(QStringLiteral("Rechnung")));
    EXPECT_FALSE(m_post->_EMailKonto_Vorhanden(QStringLiteral("Korrekturrechnung")));
    QString ablage, art;
    // Reads the central archive folder and the default dispatch kind, again through output
    // parameters.
    ASSERT_TRUE(m_post->_Zentrale_Einstellungen_Lesen(ablage, art));
    EXPECT_EQ(ablage, m_ablage);
    EXPECT_EQ(art, QStringLiteral("M"));
}

// The database's own pieces: ids, the reports of a kind.
TEST_F(Postausgang, IdsAndTheInvoiceReportsOfAKind)
{
    // The number is drawn from a sequence in the database. The test compares two calls with each
    // other rather than with a fixed value, which would depend on what ran earlier.
    const int id = m_post->_Get_MailVersand_ID();
    EXPECT_GT(id, 0);
    EXPECT_EQ(m_post->_Get_MailVersand_ID(), id + 1);
    EXPECT_GT(m_post->_Get_MailVersandAnhang_ID(), 0);
    // Four reports of the same area that differ in just what the procedure has to tell apart: the
    // plain invoice, a copy, the correction invoice, and one whose EMAIL_VERSAND is "N".
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND) "
                        "values (901, 'Rechnung.rav', 'RECHNUNG', 'Rechnung', 'Rechnung', 'J')"));
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND) "
                        "values (902, 'Rechnung.rav', 'RECHNUNGKOPIE', 'Rechnungskopie', 'Rechnung', 'J')"));
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND) "
                        "values (903, 'Rechnung.rav', 'GUTSCHRIFT', 'Korrekturrechnung', 'Rechnung', 'J')"));
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND) "
                        "values (904, 'Rechnung.rav', 'RECHNUNG2', 'Rechnung mit Logo', 'Rechnung', 'N')"));
    // Of the four only 901 remains. 902 is dropped although it is marked "J", 903 belongs to the
    // other kind, and 904 is not meant for mail.
    EXPECT_EQ(scalar(QStringLiteral("select list(OCREPORT) from EMAIL_VERSAND_GET_REPORTE('TESTER', 'Rechnung')"))
                  .toString(),
              QStringLiteral("RECHNUNG"));
    // The same rows asked for the other kind give 903 alone, so the area "Rechnung" they share
    // does not decide.
    EXPECT_EQ(scalar(QStringLiteral("select list(OCREPORT) from EMAIL_VERSAND_GET_REPORTE('TESTER', "
                                    "'Korrekturrechnung')"))
                  .toString(),
              QStringLiteral("GUTSCHRIFT"));
}
