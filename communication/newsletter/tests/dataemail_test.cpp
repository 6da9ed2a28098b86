// The mass-mail module against a real database: pools and their members,
// a new mail's subject, recipients assigned without duplicate addresses,
// deleting mails and pools, and the print dialog's mail channel it installs.
#include <gtest/gtest.h>

#include "communication/newsletter/daten/dataemail.h"
#include "communication/newsletter/daten/tmapimail.h"
#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "core/globals.h"
#include "core/services/mailprogramm.h"
#include "core/services/testing/dienstetest.h"
#include "output/print/druckkanaele.h"

using namespace mv::testing;

namespace {

class EMailModul : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_email = std::make_unique<T_dataEMail>();
    }
    void TearDown() override
    {
        m_email.reset();
        StammdatenTest::TearDown();
    }
    int pool(const QString& name, const QStringList& adressen)
    {
        const TErgebnis<int> nr = m_email->_Pool_Sichern({name, QStringLiteral("News"), QString(), QString()}, 0);
        EXPECT_TRUE(nr.ok()) << nr.Meldung();
        for (const QString& a : adressen)
            EXPECT_TRUE(m_email->_Kontakt_Sichern({*nr, QStringLiteral("Sehr geehrter Herr"), QStringLiteral("Max Maier"),
                                                   a, QStringLiteral("MAIER")})
                            .ok());
        return *nr;
    }
    std::unique_ptr<T_dataEMail> m_email;
};

TEST_F(EMailModul, APoolIsStoredAndChangedAndRefusedWithoutNameOrWhenGone)
{
    const int nr = pool(QStringLiteral("Kunden Süd"), {QStringLiteral("a@x.de"), QStringLiteral("a@x.de")});
    EXPECT_GT(nr, 0);
    // the same address twice stays twice in the pool
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EMAIL_ADRESSEN where POOLNUMMER = %1").arg(nr)), 2);
    EXPECT_EQ(scalar(QStringLiteral("select BENUTZER from EMAIL_POOL where NUMMER = %1").arg(nr)).toString(),
              QStringLiteral("TESTER"));

    const TErgebnis<int> geaendert = m_email->_Pool_Sichern({QStringLiteral("Kunden Nord"), QString(), QString(), QString()}, nr);
    ASSERT_TRUE(geaendert.ok());
    EXPECT_EQ(*geaendert, nr);
    EXPECT_EQ(scalar(QStringLiteral("select POOLNAME from EMAIL_POOL where NUMMER = %1").arg(nr)).toString(),
              QStringLiteral("Kunden Nord"));

    const TErgebnis<int> ohneName = m_email->_Pool_Sichern({QStringLiteral("  "), QString(), QString(), QString()}, 0);
    EXPECT_EQ(ohneName.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(ohneName.Meldung(), QStringLiteral("Bitte geben Sie einen Namen für den Pool an."));
    const TErgebnis<int> weg = m_email->_Pool_Sichern({QStringLiteral("X"), QString(), QString(), QString()}, nr + 100);
    EXPECT_EQ(weg.Meldung(), QStringLiteral("E-Mail-Pooldaten nicht gefunden."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EMAIL_POOL")), 1);
}

TEST_F(EMailModul, TheNumberingProceduresSkipNumbersInUse)
{
    const struct {
        const char* tabelle;
        const char* prozedur;
    } faelle[] = {{"EMAIL", "EMAIL_NEXTNUMMER"},
                  {"EMAIL_POOL", "EMAIL_POOL_NEXTNUMMER"},
                  {"EMAIL_ADRESSEN", "EMAIL_ADRESSEN_NEXTNUMMER"},
                  {"EMAIL_ADR_VERSAND", "EMAIL_ADR_VERSAND_NEXTNUMMER"},
                  {"EMAIL_VORLAGEN", "EMAIL_VORLAGEN_NEXTNUMMER"},
                  {"EMAIL_VORLAGEORDNER", "EMAIL_VORLAGEORDNER_NEXTNUMMER"}};
    for (const auto& f : faelle) {
        const int erste = datenzugriff::naechsteNummer(m_tr.get(), QLatin1String(f.prozedur));
        // rows written with their own numbers right above it
        for (int n = erste + 1; n <= erste + 2; ++n)
            exec(QStringLiteral("insert into %1 (NUMMER) values (%2)").arg(QLatin1String(f.tabelle)).arg(n));
        EXPECT_EQ(datenzugriff::naechsteNummer(m_tr.get(), QLatin1String(f.prozedur)), erste + 3)
            << f.prozedur;
    }
}

TEST_F(EMailModul, ANewMailIsACircularMailNamedByItsTime)
{
    const TErgebnis<int> nr = m_email->_EMail_Neu(QDateTime(QDate(2026, 12, 15), QTime(9, 5, 30)));
    ASSERT_TRUE(nr.ok());
    EXPECT_EQ(scalar(QStringLiteral("select BETREFF || '|' || EMAIL_TYP_NEWSLETTER || '|' || BENUTZER from EMAIL "
                                    "where NUMMER = %1")
                         .arg(*nr))
                  .toString(),
              QStringLiteral("Neue E-Mail vom 15.12.2026 09:05|N|TESTER"));
}

TEST_F(EMailModul, AssigningPoolsAddsEachAddressOncePerMail)
{
    const int eins = pool(QStringLiteral("Eins"), {QStringLiteral("a@x.de"), QStringLiteral("A@X.de "), QStringLiteral("b@x.de")});
    const int zwei = pool(QStringLiteral("Zwei"), {QStringLiteral("b@x.de"), QStringLiteral("c@x.de")});
    const int mail = *m_email->_EMail_Neu();
    const int andere = *m_email->_EMail_Neu();

    const auto zuordnen = [&](int m, int p) {
        const TErgebnis<int> r = m_email->_Kontakte_Zuordnen(m, *m_email->_Pool_Kontakte(p));
        EXPECT_TRUE(r.ok()) << r.Meldung();
        return r.ok() ? *r : -1;
    };
    EXPECT_EQ(zuordnen(mail, eins), 2);
    EXPECT_EQ(zuordnen(mail, eins), 0);  // the same pool again
    EXPECT_EQ(zuordnen(mail, zwei), 1);  // only c@x.de is new
    EXPECT_EQ(zuordnen(andere, zwei), 2);  // another mail has its own recipients
    EXPECT_EQ(scalar(QStringLiteral("select list(EMAIL_ADRESSE, ',') from (select EMAIL_ADRESSE from EMAIL_ADR_VERSAND "
                                    "where EMAILNUMMER = %1 order by NUMMER)")
                         .arg(mail))
                  .toString(),
              QStringLiteral("a@x.de,b@x.de,c@x.de"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EMAIL_ADR_VERSAND where EMAILNUMMER = %1 and "
                                    "ANREDE = 'Sehr geehrter Herr' and NAME = 'Max Maier' and BENUTZER = 'TESTER'")
                         .arg(mail)),
              3);

    // deleting the mail takes its recipients with it, the other mail's stay
    ASSERT_TRUE(m_email->_EMail_Loeschen(mail).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EMAIL where NUMMER = %1").arg(mail)), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EMAIL_ADR_VERSAND where EMAILNUMMER = %1").arg(mail)), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EMAIL_ADR_VERSAND where EMAILNUMMER = %1").arg(andere)), 2);
}

TEST_F(EMailModul, RecipientsTakeFreeNumbersAlsoWhereRowsWereWrittenWithTheirOwn)
{
    const int p = pool(QStringLiteral("Drei"), {QStringLiteral("a@x.de"), QStringLiteral("b@x.de"), QStringLiteral("c@x.de")});
    const int mail = *m_email->_EMail_Neu();
    const int andere = *m_email->_EMail_Neu();
    // a row written with its own number among the generator's next ones
    const int naechste = scalar(QStringLiteral("select gen_id(GEN_EMAIL_ADR_VERSAND_ID, 0) from RDB$DATABASE")).toInt();
    exec(QStringLiteral("insert into EMAIL_ADR_VERSAND (NUMMER, EMAILNUMMER, EMAIL_ADRESSE) values (%1, 0, 'alt@x.de')")
             .arg(naechste + 2));
    for (const int m : {mail, andere}) {
        const TErgebnis<int> r = m_email->_Kontakte_Zuordnen(m, *m_email->_Pool_Kontakte(p));
        ASSERT_TRUE(r.ok()) << r.Meldung();
        EXPECT_EQ(*r, 3);
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(distinct NUMMER) from EMAIL_ADR_VERSAND where EMAILNUMMER in (%1, %2)")
                         .arg(mail)
                         .arg(andere)),
              6);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EMAIL_ADR_VERSAND where NUMMER = %1").arg(naechste + 2)), 1);
}

TEST_F(EMailModul, DeletingAPoolLeavesNoMembersBehindButKeepsAssignedRecipients)
{
    const int p = pool(QStringLiteral("Weg"), {QStringLiteral("a@x.de")});
    const int mail = *m_email->_EMail_Neu();
    ASSERT_TRUE(m_email->_Kontakte_Zuordnen(mail, *m_email->_Pool_Kontakte(p)).ok());
    ASSERT_TRUE(m_email->_Pool_Loeschen(p).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EMAIL_POOL")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EMAIL_ADRESSEN")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EMAIL_ADR_VERSAND")), 1);
}

TEST_F(EMailModul, TheRoutinesOfTheMapsAnswerARefusalAndDeriveAMissingSalutation)
{
    const TErgebnis<int> ohneName = m_email->_Pool_Speichern({{QStringLiteral("POOLNAME"), QStringLiteral(" ")}}, 0);
    EXPECT_FALSE(ohneName.ok());
    EXPECT_EQ(ohneName.Meldung(), QStringLiteral("Bitte geben Sie einen Namen für den Pool an."));
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
    const int nr = m_email->_Pool_Speichern({{QStringLiteral("POOLNAME"), QStringLiteral("Auswahl")}}, 0).wertOder(0);
    ASSERT_GT(nr, 0);
    const struct {
        const char* anrede;
        const char* name;
        const char* gespeichert;
    } faelle[] = {
        {"", "Herr Max Maier", "Sehr geehrter Herr|Max Maier"},
        {"", "", "Sehr geehrte Damen und Herren,|"},
        {"Hallo", "Frau Roth", "Hallo|Frau Roth"},
    };
    for (const auto& f : faelle) {
        exec(QStringLiteral("delete from EMAIL_ADRESSEN"));
        ASSERT_TRUE(m_email
                        ->_Kontakt_Speichern({{QStringLiteral("POOLNUMMER"), nr},
                                              {QStringLiteral("ANREDE"), QString::fromUtf8(f.anrede)},
                                              {QStringLiteral("NAME"), QString::fromUtf8(f.name)},
                                              {QStringLiteral("EMAIL_ADRESSE"), QStringLiteral(" m@x.de ")},
                                              {QStringLiteral("SUCHNAME"), QStringLiteral("MAIER")}})
                        .ok());
        EXPECT_EQ(scalar(QStringLiteral("select ANREDE || '|' || coalesce(NAME, '') from EMAIL_ADRESSEN where "
                                        "EMAIL_ADRESSE = 'm@x.de'"))
                      .toString(),
                  QString::fromUtf8(f.gespeichert));
    }
}

TEST_F(EMailModul, ThePrintDialogsMailOpensADraftWithCopiesAndAttachments)
{
    AufzeichnenderStarter starter;
    _Mailprogramm_Befehl_Setzen(QStringLiteral("/bin/true"));
    ASSERT_NE(Druck_MailKanal(), nullptr);
    TDruckMail m;
    m.Empfaenger = QStringLiteral("kunde@example.com");
    m.Betreff = QStringLiteral("Angebot");
    m.Text = QStringLiteral("anbei");
    m.Anlagen = {QStringLiteral("/tmp/a.pdf")};
    QString fehler;
    EXPECT_TRUE(Druck_MailKanal()->_Mail_Senden(m, fehler)) << fehler.toStdString();
    ASSERT_EQ(starter.argumente.size(), 1);
    EXPECT_EQ(starter.argumente.first(),
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("Angebot"),
                           QStringLiteral("--body"), QStringLiteral("anbei"), QStringLiteral("--attach"),
                           QStringLiteral("/tmp/a.pdf"), QStringLiteral("kunde@example.com")}));

    // recipient lines: "cc:" and "BCC:" in any case become copies
    TMAPIMail mapi;
    mapi.Recipients = {QStringLiteral("a@x.de"), QStringLiteral("cc: b@x.de"), QStringLiteral("Bcc:c@x.de"),
                       QStringLiteral("d@x.de")};
    const TMailEntwurf e = mapi.Entwurf();
    EXPECT_EQ(e.Empfaenger, QStringLiteral("a@x.de,d@x.de"));
    EXPECT_EQ(e.Kopie, QStringList{QStringLiteral("b@x.de")});
    EXPECT_EQ(e.Blindkopie, QStringList{QStringLiteral("c@x.de")});
    EXPECT_TRUE(_Mailentwurf_Argumente(e).join(QLatin1Char(' ')).contains(QStringLiteral("--cc b@x.de --bcc c@x.de")));

    // without a mail program the send fails with its code
    _Mailprogramm_Befehl_Setzen(QStringLiteral("/nicht/da/xdg-email"));
    EXPECT_FALSE(Druck_MailKanal()->_Mail_Senden(m, fehler));
    EXPECT_FALSE(fehler.isEmpty());
    _Mailprogramm_Befehl_Setzen(QString());

    // the module takes its channel away with it
    m_email.reset();
    EXPECT_EQ(Druck_MailKanal(), nullptr);
}

} // namespace
