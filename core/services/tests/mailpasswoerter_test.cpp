// The mail accounts' password stores: the file form (lines, comments, a
// password holding "="), a store that others can read or that is a link is
// refused, a written store is the owner's only; the service uses nothing
// but its store; the program falls back to the user's file when no keyring
// can be reached.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/services/mailpasswoerter.h"
#include "core/services/testing/mailpasswoertertest.h"

namespace {

void schreiben(const QString& datei, const QByteArray& inhalt, QFileDevice::Permissions rechte)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
    f.close();
    ASSERT_TRUE(QFile::setPermissions(datei, rechte));
}

const QFileDevice::Permissions kEigner = QFile::ReadOwner | QFile::WriteOwner;

} // namespace

TEST(MailPasswoerter, TheStoreFileIsReadLineByLine)
{
    QTemporaryDir dir;
    const QString datei = dir.path() + QStringLiteral("/konten");
    schreiben(datei,
              "# Konto=Passwort\r\n1=eins\r\n2=mit=Gleich und Leerzeichen \n  # 3=kommentar\nx=keine Nummer\n-4=negativ\n"
              "5=\n\n7=sieben",
              kEigner);
    QHash<int, QString> p;
    ASSERT_TRUE(mailpasswoerter::dateiLesen(datei, p));
    const QHash<int, QString> erwartet{{1, QStringLiteral("eins")},
                                       {2, QStringLiteral("mit=Gleich und Leerzeichen ")},
                                       {5, QString()},
                                       {7, QStringLiteral("sieben")}};
    EXPECT_EQ(p, erwartet);
}

TEST(MailPasswoerter, AStoreOthersCanReachOrALinkIsRefused)
{
    QTemporaryDir dir;
    const QString datei = dir.path() + QStringLiteral("/konten");
    const QString link = dir.path() + QStringLiteral("/verweis");
    schreiben(datei, "1=geheim\n", kEigner);
    ASSERT_TRUE(QFile::link(datei, link));
    const struct {
        const char* fall;
        QString pfad;
        QFileDevice::Permissions rechte;
        const char* grund;
    } faelle[] = {
        {"group may read", datei, kEigner | QFile::ReadGroup, "darf nur ihr Eigentümer lesen können"},
        {"others may read", datei, kEigner | QFile::ReadOther, "darf nur ihr Eigentümer lesen können"},
        {"others may write", datei, kEigner | QFile::WriteOther, "darf nur ihr Eigentümer lesen können"},
        {"a link", link, kEigner, "keine gewöhnliche Datei"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        QFile::setPermissions(datei, f.rechte);
        QHash<int, QString> p{{9, QStringLiteral("alt")}};
        QString grund;
        EXPECT_FALSE(mailpasswoerter::dateiLesen(f.pfad, p, &grund));
        EXPECT_TRUE(p.isEmpty());
        EXPECT_TRUE(grund.contains(QString::fromUtf8(f.grund))) << grund.toStdString();
        EXPECT_FALSE(grund.contains(QStringLiteral("geheim")));
        // nor is such a store written to
        EXPECT_FALSE(mailpasswoerter::dateiSetzen(f.pfad, 2, QStringLiteral("neu")));
    }
    QFile::setPermissions(datei, kEigner);
    QHash<int, QString> p;
    QString grund;
    EXPECT_FALSE(mailpasswoerter::dateiLesen(dir.path() + QStringLiteral("/fehlt"), p, &grund));
    EXPECT_TRUE(grund.contains(QStringLiteral("nicht vorhanden"))) << grund.toStdString();
    ASSERT_TRUE(mailpasswoerter::dateiLesen(datei, p));
    EXPECT_EQ(p, (QHash<int, QString>{{1, QStringLiteral("geheim")}}));
}

TEST(MailPasswoerter, AWrittenStoreIsTheOwnersOnlyAndKeepsTheOtherAccounts)
{
    QTemporaryDir dir;
    const QString datei = dir.path() + QStringLiteral("/neu/konten");
    ASSERT_TRUE(mailpasswoerter::dateiSetzen(datei, 3, QStringLiteral("drei")));
    ASSERT_TRUE(mailpasswoerter::dateiSetzen(datei, 1, QStringLiteral("eins")));
    ASSERT_TRUE(mailpasswoerter::dateiSetzen(datei, 3, QStringLiteral("Drei=3")));
    EXPECT_EQ(QFile::permissions(datei) & ~(kEigner | QFile::ReadUser | QFile::WriteUser), QFile::Permissions());
    QHash<int, QString> p;
    ASSERT_TRUE(mailpasswoerter::dateiLesen(datei, p));
    EXPECT_EQ(p, (QHash<int, QString>{{1, QStringLiteral("eins")}, {3, QStringLiteral("Drei=3")}}));
    // an empty password removes the line; a line break or no number is refused
    ASSERT_TRUE(mailpasswoerter::dateiSetzen(datei, 1, QString()));
    EXPECT_FALSE(mailpasswoerter::dateiSetzen(datei, 4, QStringLiteral("a\n5=b")));
    EXPECT_FALSE(mailpasswoerter::dateiSetzen(datei, 0, QStringLiteral("x")));
    ASSERT_TRUE(mailpasswoerter::dateiLesen(datei, p));
    EXPECT_EQ(p, (QHash<int, QString>{{3, QStringLiteral("Drei=3")}}));
}

// The service reads its store only: the user's keyring or file is not
// asked, and nothing is stored there from the service.
TEST(MailPasswoerter, TheServiceUsesItsStoreOnlyAndTheProgramItsUsersFile)
{
    mv::testing::TestMailPasswoerter test;
    ASSERT_TRUE(mailpasswoerter::speichern(1, QStringLiteral("programm")));
    EXPECT_EQ(mailpasswoerter::passwort(1), QStringLiteral("programm"));
    EXPECT_EQ(mailpasswoerter::ersatzdatei(), test.datei());

    mailpasswoerter::dienstSpeicherSetzen({{2, QStringLiteral("dienst")}});
    EXPECT_TRUE(mailpasswoerter::passwort(1).isEmpty());
    EXPECT_EQ(mailpasswoerter::passwort(2), QStringLiteral("dienst"));
    QString grund;
    EXPECT_FALSE(mailpasswoerter::speichern(2, QStringLiteral("x"), &grund));
    EXPECT_FALSE(grund.isEmpty());

    mailpasswoerter::programmSpeicherSetzen(QStringLiteral("test.fdb"), test.datei());
    EXPECT_EQ(mailpasswoerter::passwort(1), QStringLiteral("programm"));
    EXPECT_TRUE(mailpasswoerter::passwort(2).isEmpty());
}
