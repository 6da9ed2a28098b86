// The event windows offscreen against a real database: the event log with
// its user filter, its orders, its open-window counter, the reload on the
// main window's notice and the deletion in the administrator mode; the
// e-mail of an e-mail reaction in its window, sent to the test's SMTP
// server.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "admin/login/dataadmin.h"
#include "communication/events/fenster/feinstellungereignisse.h"
#include "communication/events/fenster/ereignislauf.h"
#include "communication/events/fenster/fereigemail.h"
#include "communication/events/fenster/fereignisdef.h"
#include "communication/events/fenster/fereigprotokoll.h"
#include "communication/mail/daten/datapostausgang.h"
#include "components/grid/dbgrid.h"
#include "core/data/aenderungsdienst.h"
#include "core/data/dataglobal.h"
#include "core/data/testing/stammdatentest.h"
#include "core/launcher/formularregister.h"
#include "core/services/testing/smtppeer.h"
#include "platform/vcl/screen.h"

using namespace mv::testing;

namespace {

// Fixture for the window tests: on top of the database set-up of StammdatenTest it creates the
// administrator module and publishes it through the global _dataAdmin, so a test can switch the
// mode on m_admin and the windows see it.
class Ereignisfenster : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_admin = std::make_unique<T_dataAdmin>();
        // The global borrows the pointer; m_admin stays the owner.
        _dataAdmin = m_admin.get();
    }
    void TearDown() override
    {
        // Cleared before the module is destroyed, so the global at no time points to a deleted
        // object; the base class goes down last, the reverse of SetUp.
        _dataAdmin = nullptr;
        m_admin.reset();
        StammdatenTest::TearDown();
    }
    // Writes one log row straight into the table. The text comes third in the call but last in the
    // statement. The values land between quotes unescaped, so they must not contain an apostrophe.
    void eintrag(int nr, const char* ereignis, const char* text, const char* user, const char* datum)
    {
        exec(QStringLiteral("insert into EREIGPROTOKOLL (NUMMER, EREIGNISNR, EREIGNISBEZ, USERNAME, DATUM, EREIGNISTEXT) "
                            "values (%1, 1, '%2', '%3', '%4', '%5')")
                 .arg(nr)
                 .arg(QLatin1String(ereignis), QLatin1String(user), QLatin1String(datum), QLatin1String(text)));
    }
    // Reads one column row by row in the grid's present order, so comparing the list checks the
    // filter and the sorting together; an empty grid gives an empty list.
    static QStringList spalte(TFEreigProtokoll* f, const char* feld)
    {
        QStringList l;
        for (int i = 0; i < f->grd_Liste->Count(); ++i)
            l << f->grd_Liste->GetAsStringByIndex(i, QLatin1String(feld));
        return l;
    }
    std::unique_ptr<T_dataAdmin> m_admin;
};

} // namespace

TEST_F(Ereignisfenster, TheLogFiltersByTheFiringUserInAnyCaseAndSortsFourWays)
{
    // The numbers, texts, names and dates run in different orders, so a sorted result cannot be
    // mistaken for the order of insertion. Two spellings of one user prepare the filter check
    // further down.
    eintrag(1, "Lager", "b-Text", "TESTER", "2026-06-01 10:00");
    eintrag(2, "Auftrag", "c-Text", "MEIER", "2026-06-03 10:00");
    eintrag(3, "Zeit", "a-Text", "Tester", "2026-06-02 10:00");
    auto* f = mv::vcl::createForm<TFEreigProtokoll>(nullptr);
    EXPECT_EQ(_dataGlobal->Ereignisprotokoll_Fenster_Anzahl, 1);
    // Without a choice the newest entry comes first: 3 June (2), 2 June (3), 1 June (1).
    EXPECT_EQ(spalte(f, "NUMMER"), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));

    // The text sorts downwards (c, b, a gives 2, 1, 3), the event name upwards (Auftrag, Lager,
    // Zeit), the user upwards with MEIER ahead of both testers, and the date downwards again.
    const struct {
        QRadioButton* knopf;
        QStringList nummern;
    } faelle[] = {
        {f->rb_Text, {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3")}},
        {f->rb_Ereignis, {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3")}},
        {f->rb_Ausloeser, {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3")}},
        {f->rb_Datum, {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}},
    };
    for (const auto& fall : faelle) {
        // setChecked() emits toggled() but not clicked(), so the new order has to come without a
        // mouse click.
        fall.knopf->setChecked(true);
        EXPECT_EQ(spalte(f, "NUMMER"), fall.nummern) << fall.knopf->objectName().toStdString();
    }

    // a name typed in lower case, bound as a value: "O'Neil" breaks nothing
    f->cb_Ausloeser->addItem(QStringLiteral("tester"));
    // On a combo box that is not editable setCurrentText() picks from the existing entries, hence
    // the names are added first.
    f->cb_Ausloeser->addItem(QStringLiteral("O'Neil"));
    f->cb_Ausloeser->setCurrentText(QStringLiteral("tester"));
    // TESTER and Tester both match, MEIER drops out, and the date order chosen last still holds: 2
    // June before 1 June.
    EXPECT_EQ(spalte(f, "NUMMER"), (QStringList{QStringLiteral("3"), QStringLiteral("1")}));
    f->cb_Ausloeser->setCurrentText(QStringLiteral("O'Neil"));
    EXPECT_EQ(f->grd_Liste->Count(), 0);
    f->free();
    // The counter falls as soon as free() returns; no event loop runs in between.
    EXPECT_EQ(_dataGlobal->Ereignisprotokoll_Fenster_Anzahl, 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Ereignisfenster, TheLogFollowsTheNoticeAndDeletesOnlyInTheAdministratorMode)
{
    eintrag(1, "Lager", "Text", "TESTER", "2026-06-01 10:00");
    auto* f = mv::vcl::createForm<TFEreigProtokoll>(nullptr);
    ASSERT_EQ(f->grd_Liste->Count(), 1);
    // the main window's notice on the database event
    eintrag(2, "Lager", "neu", "TESTER", "2026-06-02 10:00");
    // The second row went past the window into the database, so the rise from one row to two comes
    // from this notice, and before Melden() returns.
    TAenderungsdienst::Instanz().Melden(QStringLiteral("EREIGPROTOKOLL"), QString(), TAenderung::Geaendert, nullptr);
    ASSERT_EQ(f->grd_Liste->Count(), 2);

    EXPECT_FALSE(f->mnuDelete->isEnabled());
    // The handler is called directly although its menu item is disabled: it has to refuse by
    // itself, answer false and leave both rows.
    EXPECT_FALSE(f->mnuDeleteClick());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EREIGPROTOKOLL")), 2);

    m_admin->Admin_Modus = true;
    // The mode changed while the window was open, so the log is loaded again before the menu item
    // is checked.
    f->_Protokoll_Laden();
    EXPECT_TRUE(f->mnuDelete->isEnabled());
    // The deletion works on the grid's current row, so entry 2 is made current first; entry 1 must
    // survive.
    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("NUMMER"), 2));
    EXPECT_TRUE(f->mnuDeleteClick());
    EXPECT_EQ(scalar(QStringLiteral("select list(NUMMER) from EREIGPROTOKOLL")).toString(), QStringLiteral("1"));
    EXPECT_EQ(f->grd_Liste->Count(), 1);
    f->free();
    EXPECT_TRUE(berichte().isEmpty());
    // Neither the refusal nor the deletion opened a message box.
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(Ereignisfenster, AnEMailReactionIsSentFromItsWindowWithoutTheMissingAttachment)
{
    SmtpPeerEinstellungen e;
    e.starttls = true;
    SmtpPeer peer(e);
    // The peer speaks STARTTLS with its own certificate, so the outgoing mail module must have it
    // before the window sends.
    _dataPostausgang()->Zertifikate = {peer.zert().zertifikat};
    exec(QStringLiteral("insert into SYSTEM_EMAIL (NUMMER, EMAIL_KONTONAME, EMAIL_ADRESSE, EMAIL_SMTP, EMAIL_SMTP_PORT, "
                        "EMAIL_AUTHENTIFIZIERUNG) values (1, 'Lager', 'lager@firma.de', 'localhost', %1, 'N')")
             .arg(peer.port()));
    // Ties the type 'Ereignis' to account 1 as its default; this is how the mail of an event comes
    // to its sender account and the peer's port.
    exec(QStringLiteral("insert into SYSTEM_EMAIL_TYP (NUMMER, TYP, NUMMER_EMAIL, DEFAULT_KONTO) values (1, 'Ereignis', 1, "
                        "'J')"));
    QTemporaryDir dir;
    const QString anhang = dir.path() + QStringLiteral("/bestand.txt");
    QFile f(anhang);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Bestand");
    // Closed before sending, so that the content is on disk when the mail picks the file up.
    f.close();
    exec(QStringLiteral("insert into EREIGDEF (NUMMER, MODUL, EREIGNISBEZ, AKTIV, TYP) values (1, 'BASIS', 'Lager', 'J', "
                        "'Delphi')"));
    exec(QStringLiteral("insert into EREIGPARAM (NUMMER, EREIGNISNR, FELD, FELDTYP, FELDBEZ, FUERTERMIN, FUEREMPFAENGER, "
                        "HERKUNFT) values (2, 1, 'ArtNr', 'tString', '[ArtNr]', 'N', 'N', 'SourceField')"));
    // The attachment column holds one path per line, parted by CR LF: the first file exists, the
    // second does not.
    exec(QStringLiteral("insert into EREIGREAKTION (NUMMER, EREIGNISNR, AKTIV, TYP, EMAIL_EMPFAENGER, EMAIL_BETREFF, "
                        "EMAIL_TEXT, EMAIL_ANHANG) values (3, 1, 'J', 'eMail', 'einkauf@example.com', 'Bestand [ArtNr]', "
                        "'Bitte [ArtNr] bestellen', '%1' || ascii_char(13) || ascii_char(10) || '/nicht/da.pdf')")
             .arg(anhang));
    T_dataEreig ereig;
    // The inner call fires the event and answers a run; the outer one shows that run, which opens
    // the e-mail window.
    _Ereignis_Lauf_Zeigen(ereig, ereig._Ereignis_Ausloesen(
                                     QStringLiteral("Lager"), {QVariantMap{{QStringLiteral("Bez"), QStringLiteral("ArtNr")},
                                                                           {QStringLiteral("Wert"), QStringLiteral("LASCHE-60")},
                                                                           {QStringLiteral("Typ"), int(PT_Text)}}}));
    TFEreigEMail* fenster = nullptr;
    // The window is not handed back by the call, so it is looked up among the visible top-level
    // windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<TFEreigEMail*>(w); m && m->isVisible())
            fenster = m;
    ASSERT_NE(fenster, nullptr);
    EXPECT_EQ(fenster->edBetreff->text(), QStringLiteral("Bestand LASCHE-60"));
    // Both paths are listed, the missing one too; it is noticed on sending.
    EXPECT_EQ(fenster->lbAnhang->count(), 2);
    // A QPointer turns null when its object is destroyed, so it can still be asked after the
    // window is gone.
    const QPointer<TFEreigEMail> offen(fenster);
    // A missing attachment does not stop the mail: the box names the file, the rest is sent and
    // the answer is true.
    EXPECT_TRUE(fenster->BtSendenClick());
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die Datei /nicht/da.pdf\r\nkonnte nicht an das E-Mail angehängt werden!"));
    ASSERT_EQ(peer.nachrichten().size(), 1);
    EXPECT_TRUE(peer.nachricht().contains("einkauf@example.com"));
    EXPECT_TRUE(peer.nachricht().contains("bestand.txt"));
    // the window went with the sent mail
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(offen.isNull());

    // a mail the server did not take stays in its window for another try
    exec(QStringLiteral("update SYSTEM_EMAIL set EMAIL_SMTP_PORT = 1"));
    auto* w = mv::vcl::createForm<TFEreigEMail>(nullptr);
    w->_EMail_Setzen({QStringLiteral("Lager"), QStringLiteral("einkauf@example.com"), QStringLiteral("Bestand"),
                      QStringLiteral("Text"), {}});
    // The account now points to port 1 instead of the peer, so sending fails: the answer is false,
    // the subject stays, and the peer still has just the first mail.
    EXPECT_FALSE(w->BtSendenClick());
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Fehler beim Erstellen des E-Mails!")));
    EXPECT_EQ(w->edBetreff->text(), QStringLiteral("Bestand"));
    EXPECT_EQ(peer.nachrichten().size(), 1);
    w->free();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

TEST_F(Ereignisfenster, TheSettingsPageOpensTheEventDefinitions)
{
    auto* seite = mv::vcl::createForm<TFSystemEinstellungEreignisse>(nullptr);
    EXPECT_EQ(seite->AdvGlowBtn_Def->text(), QStringLiteral("Ereignisse und Reaktionen definieren"));
    // without the definitions window linked in: the fault named, nothing opened
    seite->AdvGlowBtn_Def->click();
    // The button finds the window by its class name in the form register, so an unregistered name
    // ends in this message.
    EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("TFEreignisDef")));
    // with it, the button shows the window without waiting
    Formularregister().registrieren<TFEreignisDef>(QStringLiteral("TFEreignisDef"));
    // The list still holds the box of the first click, so the check is that the count does not
    // grow.
    const int boxen = m_boxen->count();
    seite->AdvGlowBtn_Def->click();
    EXPECT_EQ(m_boxen->count(), boxen);
    auto* def = Formularregister().letzteInstanz(QStringLiteral("TFEreignisDef"));
    ASSERT_NE(def, nullptr);
    EXPECT_TRUE(def->isVisible());
    def->free();
    // The register outlives the test; an entry left behind would make the window count as linked
    // in for later tests.
    Formularregister().entfernen(QStringLiteral("TFEreignisDef"));
    seite->free();
}
