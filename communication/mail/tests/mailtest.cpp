/*
 * Prepares the surroundings each mail test runs in and gives the tests short ways to store
 * accounts and orders and to read protocols. SetUp builds on the base fixture: it makes the
 * folders, writes a Haupt.ini, stores settings row 1 and then creates m_post, which trusts the
 * test servers' certificate. A test usually calls konto first and keeps the number in m_konto,
 * because auftrag falls back on it. auftrag stores through m_post, while konto and protokolle go
 * to the tables with SQL. TearDown releases m_post and the passwords before the base fixture is
 * taken down.
 */
#include "mailtest.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>

#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/services/testing/smtppeer.h"

// Declared by hand here, so the signature has to match the definition; a mismatch shows up only
// when linking.
void Formulare_PdfViewer_Registrieren(TFormularRegister& r);
void Schnittstellen_PdfVorschau_Registrieren(TFormularRegister& r);

namespace mv::testing {

void MailTest::SetUp()
{
    StammdatenTest::SetUp();
    // the mail windows' preview is the document area's viewer
    Formulare_PdfViewer_Registrieren(Formularregister());
    Schnittstellen_PdfVorschau_Registrieren(Formularregister());
    // A failed ASSERT leaves SetUp, and the test body is then not run.
    ASSERT_TRUE(m_dir.isValid());
    m_passwoerter = std::make_unique<TestMailPasswoerter>();
    // Ends with a slash because tests append relative paths such as "{MV_1}/a.pdf" directly;
    // m_eingang has none.
    m_ablage = m_dir.path() + QStringLiteral("/Ablage/");
    m_eingang = m_dir.path() + QStringLiteral("/Eingang");
    QDir().mkpath(m_ablage);
    QDir().mkpath(m_eingang);
    const QString ini = m_dir.path() + QStringLiteral("/Haupt.ini");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // the folders the program attaches from: the installation's own setting
    f.write(("[DMS_DOKUMENTENEINGANG]\r\nDIR_USER=" + m_eingang + "\r\n[EMAIL]\r\nANHANG_ORDNER=" + m_ablage + "\r\n")
                .toUtf8());
    f.close();
    // A global of the program, so TearDown clears it again; otherwise it would go on naming a file
    // in a deleted directory.
    Ini_Datei = ini;
    exec(QStringLiteral("insert into SYSTEM_EMAIL_EINSTELLUNGEN (NUMMER, ZENTRALER_ABLAGEPFAD, PRUEFINTERVALL, "
                        "LESEBEST_NACH_ABRUF_LOESCHEN, VERSAND_ART) values (1, '%1', 10, 'N', 'M')")
             .arg(m_ablage));
    m_post = std::make_unique<T_dataPostausgang>();
    m_post->Zertifikate = {testZertifikat().zertifikat};
    m_post->EinzelTimeout = 3000;
}

void MailTest::TearDown()
{
    m_post.reset();
    m_passwoerter.reset();
    Ini_Datei.clear();
    StammdatenTest::TearDown();
}

int MailTest::konto(const QString& Name, const QString& Typ, int SmtpPort, int Pop3Port, bool Standard,
                    const QString& Kuerzel)
{
    // Drawn before the inserts, because the account and its type row both need the same number.
    const int nr = scalar(QStringLiteral("select gen_id(GEN_SYSTEM_EMAIL_ID, 1) from rdb$database")).toInt();
    exec(QStringLiteral("insert into SYSTEM_EMAIL (NUMMER, EMAIL_KONTONAME, EMAIL_ADRESSE, EMAIL_ANTWORTADRESSE, "
                        "EMAIL_WEITERLEITUNGSADRESSE, EMAIL_SMTP, EMAIL_SMTP_PORT, EMAIL_POP3, EMAIL_POP3_PORT, "
                        "EMAIL_AUTHENTIFIZIERUNG, EMAIL_BENUTZERNAME, EMAIL_SIGNATUR) values (%1, '%2', '%3@firma.de', "
                        "'antwort@firma.de', 'chef@firma.de', 'localhost', %4, 'localhost', %5, 'N', 'empfang', "
                        "'Ihre Buchhaltung')")
             .arg(nr)
             .arg(Name, Name.toLower())
             .arg(SmtpPort)
             .arg(Pop3Port));
    // The quotes around Kuerzel come with the value, so that a missing one is stored as a real
    // null and not as the text 'null'.
    exec(QStringLiteral("insert into SYSTEM_EMAIL_TYP (NUMMER, TYP, NUMMER_EMAIL, DEFAULT_BETREFF, DEFAULT_NACHRICHT, "
                        "DEFAULT_KONTO, PRUEFUNG_KUERZEL) values (next value for GEN_SYSTEM_EMAIL_TYP_ID, '%1', %2, "
                        "'Ihre Rechnung', 'anbei', '%3', %4)")
             .arg(Typ)
             .arg(nr)
             .arg(Standard ? QStringLiteral("J") : QStringLiteral("N"))
             .arg(Kuerzel.isEmpty() ? QStringLiteral("null") : QStringLiteral("'") + Kuerzel + QStringLiteral("'")));
    return nr;
}

int MailTest::auftrag(const QString& EMailNummer, int Belegnummer, const QString& Adresse, int Konto,
                      const QStringList& Anhaenge)
{
    TMailVersandDaten d;
    d.EMailAdresse = Adresse;
    d.Belegart = QStringLiteral("Rechnung Ausgang");
    d.Belegnummer = Belegnummer;
    d.Absender = QStringLiteral("rechnung@firma.de");
    // 0 means the test's m_konto, which is itself 0 until the test has set it.
    d.Konto = Konto > 0 ? Konto : m_konto;
    d.Betreff = QStringLiteral("Ihre Rechnung");
    d.Nachricht = QStringLiteral("anbei Ihre Rechnung");
    d.Anhaenge = Anhaenge.join(QStringLiteral("\r\n"));
    d.EMailNummer = EMailNummer;
    d.MailVersandID = 5;
    const TErgebnis<int> r = m_post->_MailVersand_Speichern(d);
    // Does not stop the test: a failed save is reported with its message and the caller gets 0 as
    // number.
    EXPECT_TRUE(r.ok()) << r.Meldung().toStdString() << r.Detail().toStdString();
    return r.wertOder(0);
}

QList<int> MailTest::protokolle(int Nummer)
{
    QList<int> out;
    const int n =
        scalar(QStringLiteral("select count(*) from MAILVERSAND_PROTOKOLL where NUMMER_MAILVERSAND = %1").arg(Nummer)).toInt();
    // scalar returns a single value, so the rows are fetched one by one. "rows 2 to 2" picks the
    // second, counted from 1 in the order of NUMMER.
    for (int i = 1; i <= n; ++i)
        out << scalar(QStringLiteral("select STATUS from MAILVERSAND_PROTOKOLL where NUMMER_MAILVERSAND = %1 order by "
                                     "NUMMER rows %2 to %2")
                          .arg(Nummer)
                          .arg(i))
                   .toInt();
    return out;
}

int MailTest::freierPort()
{
    QTcpServer s;
    // Port 0 lets the system choose a free one. It is closed again before returning, so a
    // connection to it finds no listener.
    s.listen(QHostAddress::LocalHost, 0);
    const int p = s.serverPort();
    s.close();
    return p;
}

} // namespace mv::testing
