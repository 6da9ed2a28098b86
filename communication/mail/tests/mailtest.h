#pragma once
// The fixture of the e-mail tests: the test database with login TESTER, an
// invoice account and a receipt account on the test's own mail servers
// (their certificate trusted), the basic settings with a filing folder and
// an archive inbox of the test's own (Haupt.ini of the test).
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "communication/mail/daten/datapostausgang.h"
#include "core/data/testing/stammdatentest.h"
#include "core/services/testing/mailpasswoertertest.h"

namespace mv::testing {

class MailTest : public StammdatenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // an account (SMTP on localhost:smtpPort, POP3 on localhost:pop3Port)
    // linked to the type; its number
    int konto(const QString& Name, const QString& Typ, int SmtpPort, int Pop3Port = 0, bool Standard = true,
              const QString& Kuerzel = QString());
    // an order as the invoice dialog stores it; its number
    int auftrag(const QString& EMailNummer, int Belegnummer = 4711, const QString& Adresse = QStringLiteral("kunde@example.com"),
                int Konto = 0, const QStringList& Anhaenge = {});
    // the protocol codes of an order, oldest first
    QList<int> protokolle(int Nummer);
    // a port nobody listens on
    static int freierPort();

    QTemporaryDir m_dir;
    QString m_ablage;   // central filing folder, with "/"
    QString m_eingang;  // archive inbox
    int m_konto = 0;    // the invoice account
    std::unique_ptr<T_dataPostausgang> m_post;
    std::unique_ptr<TestMailPasswoerter> m_passwoerter;  // the accounts' passwords of the user
};

} // namespace mv::testing
