/*
 * Runs the customer helpers against a recorded desktop and a test database, and checks both the
 * result and what must not happen. The address tests put a recorder in place of the desktop
 * launcher, call the open functions and compare what was launched with the expected list. The
 * number, address and caption tests call the text helpers directly with literal input. The
 * database tests use fixtures based on StammdatenTest, create or read records, then provoke an
 * error that must come back in the TErgebnis. Message boxes or reports are checked as well,
 * because these functions hand their messages to the caller instead of showing them.
 */
#include <gtest/gtest.h>

#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "partners/aktionen/aktionsdaten.h"
#include "partners/kunden/kundenstamm.h"
#include "platform/db/transaction.h"
#include "platform/vcl/scriptedmessages.h"
#include "platform/win/shell.h"

namespace {

using namespace kundenstamm;

// records what would go to the desktop
class Aufzeichnung : public mv::win::ShellLauncher {
public:
    // Registers itself as the launcher in use, so it must exist before the call under test and
    // live until that call returns.
    Aufzeichnung() { mv::win::setShellLauncher(this); }
    // Resets to nullptr, not to an earlier launcher, so the lifetimes of two recorders must not
    // overlap: the first to end would unregister the other.
    ~Aufzeichnung() override { mv::win::setShellLauncher(nullptr); }
    bool openUrl(const QUrl& url) override
    {
        // Returning true reports a successful launch, so a result that is not ok comes from the
        // function's own decision.
        geoeffnet << url.toString();
        return true;
    }
    bool startDetached(const QString& p, const QStringList&, const QString&, qint64*) override
    {
        // The prefix keeps a started program apart from an opened URL. An address handed to a
        // program would give "start:..." and fail the comparison with the expected list.
        geoeffnet << QStringLiteral("start:") + p;
        return true;
    }
    QStringList geoeffnet;
};

TEST(Kundenstamm, OnlyWebPagesAndMailGoToTheDesktop)
{
    mv::vcl::ScriptedMessages boxen;
    const struct {
        const char* adresse;
        const char* geoeffnet;  // nullptr: refused with the message
    } web[] = {
        {"https://www.example.com/a?b=1", "https://www.example.com/a?b=1"},
        {"http://example.com", "http://example.com"},
        {"www.example.com", "http://www.example.com"},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"/usr/bin/xterm", nullptr},
        {"ftp://example.com", nullptr},
        {"smb://server/share", nullptr},
    };
    for (const auto& w : web) {
        // A fresh recorder for each row, so its list holds the launches of that row alone.
        Aufzeichnung a;
        boxen.clear();
        const TErgebnis<> r = _Webadresse_Oeffnen(QLatin1String(w.adresse));
        EXPECT_EQ(r.ok(), w.geoeffnet != nullptr) << w.adresse;
        EXPECT_EQ(a.geoeffnet, w.geoeffnet ? QStringList{QLatin1String(w.geoeffnet)} : QStringList()) << w.adresse;
        if (!w.geoeffnet) {
            EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt) << w.adresse;
            EXPECT_EQ(r.Meldung(), QStringLiteral("Die angegebene Internetadresse \"") + QLatin1String(w.adresse)
                                       + QStringLiteral("\" kann nicht geöffnet werden.\r\nEs werden nur Adressen "
                                                        "mit http:// oder https:// geöffnet."));
        }
        EXPECT_EQ(boxen.count(), 0) << w.adresse;
    }
    {
        // The block ends this recorder before the next one registers itself below.
        Aufzeichnung a;
        // Blank input counts as cancelled, not as refused: Abgebrochen instead of Abgelehnt, and
        // nothing is launched.
        EXPECT_EQ(_Webadresse_Oeffnen(QStringLiteral("  ")).art(), TErgebnisBasis::Abgebrochen);
        EXPECT_TRUE(a.geoeffnet.isEmpty());
    }

    Aufzeichnung a;
    boxen.clear();
    // The surrounding blanks are trimmed before "mailto:" is put in front.
    EXPECT_TRUE(_EMail_Oeffnen(QStringLiteral(" info@example.com ")).ok());
    EXPECT_EQ(a.geoeffnet, QStringList{QStringLiteral("mailto:info@example.com")});
    const TErgebnis<> ungueltig = _EMail_Oeffnen(QStringLiteral("keine Adresse"));
    EXPECT_EQ(ungueltig.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(ungueltig.Meldung(),
              QStringLiteral("Die angegebene E-Mail-Adresse ist ungültig.\r\nBitte prüfen Sie Ihre Angaben."));
    // Still the one entry of the valid address; the invalid one added nothing.
    EXPECT_EQ(a.geoeffnet.size(), 1);
    EXPECT_EQ(boxen.count(), 0);
}

TEST(Kundenstamm, DebtorNumberAddressAndCaption)
{
    mv::vcl::ScriptedMessages boxen;
    const struct {
        const char* nummer;
        // An empty number is allowed. Otherwise the length must be exactly five, so both four and
        // six characters fail.
        bool ok;
    } debitoren[] = {{"", true}, {"12345", true}, {"1234", false}, {"123456", false}};
    for (const auto& d : debitoren) {
        boxen.clear();
        const TErgebnis<> r = _Debitornummer_Pruefen(QLatin1String(d.nummer));
        EXPECT_EQ(r.ok(), d.ok) << d.nummer;
        // A successful check must carry an empty message, so the text is compared in both cases.
        EXPECT_EQ(r.Meldung(), d.ok ? QString() : QStringLiteral("Achtung, die Debitornummer sollte 5-stellig sein."))
            << d.nummer;
        EXPECT_EQ(boxen.count(), 0) << d.nummer;
    }
    // An empty second name drops its whole line, leaving no blank one. Postcode and town share the
    // last line.
    EXPECT_EQ(_Adresse_Text(QStringLiteral("Alpha"), QString(), QStringLiteral("Weg 1"), QStringLiteral("89073"),
                            QStringLiteral("Ulm")),
              QStringLiteral("Alpha\nWeg 1\n89073 Ulm"));
    EXPECT_EQ(_Adresse_Text(QStringLiteral("Alpha"), QStringLiteral("GmbH"), QStringLiteral("Weg 1"),
                            QStringLiteral("89073"), QStringLiteral("Ulm")),
              QStringLiteral("Alpha\nGmbH\nWeg 1\n89073 Ulm"));
    // Without a customer type the caption falls back to "Kunde".
    EXPECT_EQ(_Fenstertitel(QString(), QStringLiteral("ALPHA")), QStringLiteral("Kunde: ALPHA"));
    EXPECT_EQ(_Fenstertitel(QStringLiteral("Interessent"), QStringLiteral("BETA")), QStringLiteral("Interessent: BETA"));
}

// Adds nothing to the base fixture; it only gives the test its own suite name.
class KundeAnlegen : public mv::testing::StammdatenTest {};

TEST_F(KundeAnlegen, ANewCustomerGetsTheDefaultsOfTheSettings)
{
    // The defaults have to be set before the customer is created. They come back below as the
    // "D|DE|1" at the start of the row.
    m_dg->DEFLAND = QStringLiteral("D");
    m_dg->DEFSPRACHE = QStringLiteral("DE");
    m_dg->DEFWAEHRUNGNR = 1;
    mv::db::Transaction t;
    t.setDefaultDatabase(m_db.get());
    t.setParams(datenzugriff::rcParameter());
    ASSERT_TRUE(_Kunde_Anlegen(&t, 20007, QStringLiteral("Kunde")).ok());
    // One string covers all columns: "JNNNN" means HINWEISFENSTER is J and the four flags after it
    // are N. A null in any column makes the whole SQL concatenation null, so a column left unset
    // fails the comparison too. The cast drops a time of day, leaving the plain ISO date.
    EXPECT_EQ(scalar(QStringLiteral("select LAND || '|' || SPRACHE || '|' || WAEHRUNGNR || '|' || ART || '|' || "
                                    "HINWEISFENSTER || LIEFERSPERRE || AUFTRAGSSPERRE || DIVERSER_KUNDE || "
                                    "KONSIGNATIONSKUNDE || '|' || cast(DATUM_ERFASST as date) from KUNDEN where "
                                    "KUNDENNR = '20007'"))
                  .toString(),
              QStringLiteral("D|DE|1|Kunde|JNNNN|") + QDate::currentDate().toString(Qt::ISODate));
    // the number exists: the error with its text, nothing shown, nothing changed
    const TErgebnis<> zweiter = _Kunde_Anlegen(&t, 20007, QStringLiteral("Interessent"));
    // The second attempt differs only in its type, so the clash comes from the number 20007 alone.
    ASSERT_EQ(zweiter.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(zweiter.Meldung(), QStringLiteral("Fehler beim Anlegen des Kunden."));
    EXPECT_FALSE(zweiter.Detail().isEmpty());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
    // Exactly one row: the failed attempt neither added a second nor removed the first.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KUNDEN where KUNDENNR = '20007'")), 1);
}

// The action editor's pick lists of a customer, and the error with its
// text when they cannot be read (nothing shown).
class Aktionsdaten : public mv::testing::StammdatenTest {};

TEST_F(Aktionsdaten, TheEditorsPickListsOrTheirError)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('20001', 'A')"));
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME) values (5, '20001', 'Krause')"));
    exec(QStringLiteral("insert into AKTIONSARTEN (NUMMER, BEZEICHNUNG) values (1, 'Besuch')"));
    // The partner number is passed as an integer, although KUNDENNR is compared as the text
    // '20001' in the table.
    const TErgebnis<aktionen::TAuswahllisten> listen = aktionen::_Auswahllisten_Lesen(aktionen::Partnerart::Kunde, 20001);
    // Stops here on failure, because the lines below read the value of the result.
    ASSERT_TRUE(listen.ok()) << listen.Detail().toStdString();
    // Each entry is the label, a tab and the key, so "Besuch" with number 1 becomes "Besuch\t1".
    EXPECT_EQ(listen->Arten, QStringList{QStringLiteral("Besuch\t1")});
    EXPECT_EQ(listen->Ansprech, QStringList{QStringLiteral("Krause\t5")});

    // With one source table gone the whole call has to fail; it must not return the lists it could
    // still read.
    dropTableWithDependents(QStringLiteral("AKTIONSSTATUS"));
    const TErgebnis<aktionen::TAuswahllisten> fehlt = aktionen::_Auswahllisten_Lesen(aktionen::Partnerart::Kunde, 20001);
    ASSERT_EQ(fehlt.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(fehlt.Meldung(), QStringLiteral("Es ist ein Problem beim Laden der Aktionen aufgetreten."));
    EXPECT_FALSE(fehlt.Detail().isEmpty());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

} // namespace
