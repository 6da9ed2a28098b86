// The mail accounts' password stores: the file form (lines, comments, a
// password holding "="), a store that others can read or that is a link is
// refused, a written store is the owner's only; the service uses nothing
// but its store; the program falls back to the user's file when no keyring
// can be reached, which holds no password in the clear, refuses links and
// damage with a reason and takes over the clear file of earlier versions.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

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

// the file's mode bits (of the entry itself, not what a link names)
int modus(const QString& datei)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(datei).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

QByteArray inhalt(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
        EXPECT_FALSE(mailpasswoerter::ersatzSetzen(f.pfad, 2, QStringLiteral("neu")));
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
    ASSERT_TRUE(mailpasswoerter::ersatzSetzen(datei, 3, QStringLiteral("drei")));
    ASSERT_TRUE(mailpasswoerter::ersatzSetzen(datei, 1, QStringLiteral("eins")));
    ASSERT_TRUE(mailpasswoerter::ersatzSetzen(datei, 3, QStringLiteral("Drei=3")));
    for (const QString& d : {datei, mailpasswoerter::schluesseldatei(datei)}) {
        SCOPED_TRACE(d.toStdString());
        EXPECT_EQ(modus(d), 0600);
    }
    QHash<int, QString> p;
    ASSERT_TRUE(mailpasswoerter::ersatzLesen(datei, p));
    EXPECT_EQ(p, (QHash<int, QString>{{1, QStringLiteral("eins")}, {3, QStringLiteral("Drei=3")}}));
    // an empty password removes the line; a line break or no number is refused
    ASSERT_TRUE(mailpasswoerter::ersatzSetzen(datei, 1, QString()));
    EXPECT_FALSE(mailpasswoerter::ersatzSetzen(datei, 4, QStringLiteral("a\n5=b")));
    EXPECT_FALSE(mailpasswoerter::ersatzSetzen(datei, 0, QStringLiteral("x")));
    ASSERT_TRUE(mailpasswoerter::ersatzLesen(datei, p));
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

// Without a keyring the program keeps the passwords in the user's file:
// encrypted with the key of the file beside it, both the user's only.
TEST(MailPasswoerter, TheUsersFileHoldsNoPasswordInTheClear)
{
    mv::testing::TestMailPasswoerter test;
    const QString geheim = QStringLiteral("Geheim-4711-äöü");
    ASSERT_TRUE(mailpasswoerter::speichern(1, geheim));
    ASSERT_TRUE(mailpasswoerter::speichern(2, QStringLiteral("Zweites-Geheimnis")));
    const QString schluessel = mailpasswoerter::schluesseldatei(test.datei());
    for (const QString& d : {test.datei(), schluessel}) {
        SCOPED_TRACE(d.toStdString());
        EXPECT_EQ(modus(d), 0600);
    }
    const QByteArray gespeichert = inhalt(test.datei());
    ASSERT_FALSE(gespeichert.isEmpty());
    EXPECT_FALSE(gespeichert.contains(geheim.toUtf8()));
    EXPECT_FALSE(gespeichert.contains("Geheim"));
    EXPECT_FALSE(gespeichert.contains("1="));
    EXPECT_EQ(inhalt(schluessel).size(), 32);
    EXPECT_EQ(mailpasswoerter::passwort(1), geheim);
    EXPECT_EQ(mailpasswoerter::passwort(2), QStringLiteral("Zweites-Geheimnis"));
    // each writing encrypts anew
    ASSERT_TRUE(mailpasswoerter::speichern(2, QStringLiteral("Zweites-Geheimnis")));
    EXPECT_NE(inhalt(test.datei()), gespeichert);
    EXPECT_EQ(mailpasswoerter::passwort(1), geheim);
}

// The clear file of earlier versions is read once and written again
// encrypted: the user keeps the passwords.
TEST(MailPasswoerter, AnOldClearFileIsTakenOverEncrypted)
{
    mv::testing::TestMailPasswoerter test;
    schreiben(test.datei(), "# E-Mail-Konto=Passwort\n1=alt-geheim\n3=Drei=3\n", kEigner);
    EXPECT_EQ(mailpasswoerter::passwort(1), QStringLiteral("alt-geheim"));
    const QByteArray neu = inhalt(test.datei());
    EXPECT_FALSE(neu.contains("alt-geheim"));
    EXPECT_FALSE(neu.contains("Drei=3"));
    EXPECT_EQ(modus(test.datei()), 0600);
    EXPECT_EQ(modus(mailpasswoerter::schluesseldatei(test.datei())), 0600);
    ASSERT_TRUE(mailpasswoerter::speichern(2, QStringLiteral("zwei")));
    QHash<int, QString> p;
    ASSERT_TRUE(mailpasswoerter::ersatzLesen(test.datei(), p));
    EXPECT_EQ(p, (QHash<int, QString>{{1, QStringLiteral("alt-geheim")},
                                      {2, QStringLiteral("zwei")},
                                      {3, QStringLiteral("Drei=3")}}));
}

// A link put in the place of the file or its key is neither read nor
// written through (the file it names stays as it was); a damaged file, a
// missing or foreign key give a reason and leave the file alone; the
// program then reads no password and goes on.
TEST(MailPasswoerter, LinksAndDamageOfTheUsersFileAreRefusedWithAReason)
{
    enum Art { DateiLink, SchluesselLink, NeuerSchluesselLink, Gekippt, Gekuerzt, KeinSchluessel, KurzerSchluessel, FremderSchluessel,
               SchluesselLesbar, Unlesbar };
    const struct {
        const char* fall;
        Art art;
        const char* grund;
        bool leer = false;  // no file yet: reading gives no passwords, writing is refused
    } faelle[] = {
        {"the file is a link", DateiLink, "ist ein symbolischer Link"},
        {"the key is a link", SchluesselLink, "ist ein symbolischer Link"},
        {"a link where the first key goes", NeuerSchluesselLink, "ist ein symbolischer Link", true},
        {"a byte of the file changed", Gekippt, "ist beschädigt oder passt nicht zu ihrem Schlüssel"},
        {"the file cut short", Gekuerzt, "ist beschädigt oder passt nicht zu ihrem Schlüssel"},
        {"the key is missing", KeinSchluessel, "fehlt"},
        {"the key is too short", KurzerSchluessel, "ist beschädigt"},
        {"another key", FremderSchluessel, "ist beschädigt oder passt nicht zu ihrem Schlüssel"},
        {"others may read the key", SchluesselLesbar, "darf nur ihr Eigentümer lesen können"},
        {"neither of the known forms", Unlesbar, "ist beschädigt oder passt nicht zu ihrem Schlüssel"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        mv::testing::TestMailPasswoerter test;
        const QString datei = test.datei();
        const QString schluessel = mailpasswoerter::schluesseldatei(datei);
        const QString fremd = datei + QStringLiteral("-fremd");
        schreiben(fremd, "1=nicht-meins\n", kEigner);
        if (f.art != DateiLink && f.art != NeuerSchluesselLink && f.art != Unlesbar)
            ASSERT_TRUE(mailpasswoerter::ersatzSetzen(datei, 1, QStringLiteral("geheim")));
        switch (f.art) {
        case DateiLink:
            ASSERT_TRUE(QFile::link(fremd, datei));
            break;
        case SchluesselLink:
            ASSERT_TRUE(QFile::remove(schluessel));
            ASSERT_TRUE(QFile::link(fremd, schluessel));
            break;
        case NeuerSchluesselLink:
            ASSERT_TRUE(QFile::link(fremd, schluessel));
            break;
        case Gekippt: {
            QByteArray b = inhalt(datei);
            b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x01);
            schreiben(datei, b, kEigner);
            break;
        }
        case Gekuerzt:
            schreiben(datei, inhalt(datei).left(10), kEigner);
            break;
        case KeinSchluessel:
            ASSERT_TRUE(QFile::remove(schluessel));
            break;
        case KurzerSchluessel:
            schreiben(schluessel, inhalt(schluessel).left(16), kEigner);
            break;
        case FremderSchluessel:
            schreiben(schluessel, QByteArray(32, 'k'), kEigner);
            break;
        case SchluesselLesbar:
            QFile::setPermissions(schluessel, kEigner | QFile::ReadOther);
            break;
        case Unlesbar:
            schreiben(datei, QByteArray("\x00\x01\xff binär", 10), kEigner);
            break;
        }
        const QByteArray vorher = inhalt(datei);
        QHash<int, QString> p;
        QString grund;
        EXPECT_EQ(mailpasswoerter::ersatzLesen(datei, p, &grund), f.leer);
        if (!f.leer)
            EXPECT_TRUE(grund.contains(QString::fromUtf8(f.grund))) << grund.toStdString();
        EXPECT_TRUE(p.isEmpty());
        EXPECT_TRUE(mailpasswoerter::passwort(1).isEmpty());
        grund.clear();
        EXPECT_FALSE(mailpasswoerter::speichern(2, QStringLiteral("zwei"), &grund));
        EXPECT_TRUE(grund.contains(QString::fromUtf8(f.grund))) << grund.toStdString();
        EXPECT_FALSE(grund.contains(QStringLiteral("geheim")));
        EXPECT_EQ(inhalt(datei), vorher);
        EXPECT_EQ(inhalt(fremd), QByteArray("1=nicht-meins\n"));
    }
}

// The new file of a writing is made fresh: a link put at its name is
// replaced, never written through.
TEST(MailPasswoerter, ALinkAtTheNewFilesNameIsNotWrittenThrough)
{
    mv::testing::TestMailPasswoerter test;
    const QString fremd = test.datei() + QStringLiteral("-fremd");
    schreiben(fremd, "fremd\n", kEigner | QFile::ReadOther);
    for (const QString& neu : {test.datei() + QStringLiteral(".neu"),
                               mailpasswoerter::schluesseldatei(test.datei()) + QStringLiteral(".neu")})
        ASSERT_TRUE(QFile::link(fremd, neu));
    ASSERT_TRUE(mailpasswoerter::speichern(1, QStringLiteral("geheim")));
    EXPECT_EQ(inhalt(fremd), QByteArray("fremd\n"));
    EXPECT_EQ(modus(fremd), 0604);
    EXPECT_EQ(mailpasswoerter::passwort(1), QStringLiteral("geheim"));
}
