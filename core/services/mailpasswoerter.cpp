/*
 * Finds and stores the password of a mail account for the running process. A process works in one
 * of two modes held in one shared, locked state: with a service store set, lookups are answered
 * from that store and storing is refused; otherwise the keyring is tried first and the user's
 * encrypted file second. The setup functions choose the mode and should run before the first
 * lookup. A change to the encrypted file reads the whole file, alters one entry and replaces the
 * file as a whole, so a failure on the way leaves the old one in place.
 */
#include "core/services/mailpasswoerter.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <nettle/chacha-poly1305.h>
#include <nettle/memops.h>
#include <optional>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/util/pfadpruefung.h"
#include "platform/win/keychain/keychain.h"

namespace mailpasswoerter {

namespace {

const char* const kDienst = "Moltrevo E-Mail";

// The lock guards all three values. An empty hash in dienst still counts as set, so a service
// without entries gets empty passwords and does not go on to the keyring. An empty ersatz stands
// for the standard path.
struct Zustand {
    std::mutex lock;
    std::optional<QHash<int, QString>> dienst;  // set: the service's store, nothing else
    QString datenbank;
    QString ersatz;
};

Zustand& zustand()
{
    static Zustand z;
    return z;
}

// Returns false in every case, so that a failing function can report its reason and leave in one
// statement. Grund may be null when the caller does not want the text.
bool setzen(QString* Grund, const QString& Text)
{
    if (Grund)
        *Grund = Text;
    return false;
}

// Lines that do not fit are skipped without an error. The first "=" divides the line and the
// password is kept untrimmed: "7= a=b" gives account 7 the password " a=b". "=x", "0=x" and
// "abc=x" are dropped, and of two lines for one account the later wins.
QHash<int, QString> zeilen(const QByteArray& Inhalt)
{
    QHash<int, QString> p;
    for (const QString& z : QString::fromUtf8(Inhalt).split(QLatin1Char('\n'))) {
        const QString zeile = z.endsWith(QLatin1Char('\r')) ? z.chopped(1) : z;
        if (zeile.trimmed().startsWith(QLatin1Char('#')))
            continue;
        const qsizetype gleich = zeile.indexOf(QLatin1Char('='));
        if (gleich <= 0)
            continue;
        bool ok = false;
        const int nr = zeile.left(gleich).trimmed().toInt(&ok);
        if (ok && nr > 0)
            p.insert(nr, zeile.mid(gleich + 1));
    }
    return p;
}

QString schluessel(int Konto, const QString& Datenbank)
{
    // Account 3 in database "db" gives "3@db". Reading and writing both build their key here;
    // another form would no longer find the entries already stored.
    return QString::number(Konto) + QLatin1Char('@') + Datenbank.trimmed();
}

QString standardErsatzdatei()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/moltrevo/email-passwoerter");
}

// --- the user's encrypted file ---------------------------------------------------------------------
// "MVPW1\n", a random nonce, the lines encrypted, the tag; the header is the
// associated data, so a file of another form never decrypts
const QByteArray kKennung = QByteArrayLiteral("MVPW1\n");
constexpr qsizetype kSchluesselLaenge = CHACHA_POLY1305_KEY_SIZE;
constexpr qsizetype kNonceLaenge = CHACHA_POLY1305_NONCE_SIZE;
constexpr qsizetype kPruefLaenge = CHACHA_POLY1305_DIGEST_SIZE;
// more is no password file of ours
constexpr qsizetype kHoechstens = 1 << 20;

QByteArray zufall(qsizetype n)
{
    QByteArray b(n, Qt::Uninitialized);
    qsizetype da = 0;
    // getrandom may deliver fewer bytes than asked for or be interrupted by a signal. The buffer
    // starts uninitialised, so it must be filled to the end before it is used.
    while (da < n) {
        const ssize_t r = ::getrandom(b.data() + da, static_cast<size_t>(n - da), 0);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            // without the system's random source no key or nonce can be made
            qFatal("getrandom: %s", std::strerror(errno));
        }
        da += r;
    }
    return b;
}

const uint8_t* bytes(const QByteArray& b)
{
    // The pointer belongs to b and is valid only while b lives and is not changed.
    return reinterpret_cast<const uint8_t*>(b.constData());
}

QByteArray verschluesseln(const QByteArray& Schluessel, const QByteArray& Klartext)
{
    // The key stays the same over many writes, so each write needs a nonce of its own; two texts
    // under the same key and nonce would give away their difference.
    const QByteArray nonce = zufall(kNonceLaenge);
    chacha_poly1305_ctx ctx;
    chacha_poly1305_set_key(&ctx, bytes(Schluessel));
    chacha_poly1305_set_nonce(&ctx, bytes(nonce));
    // Associated data has to be fed in after the nonce and before the text. entschluesseln repeats
    // the same sequence, otherwise the tags would differ.
    chacha_poly1305_update(&ctx, static_cast<size_t>(kKennung.size()), bytes(kKennung));
    QByteArray aus = kKennung + nonce;
    const qsizetype anfang = aus.size();
    // Room for the text and the tag behind the header: a text of 100 bytes gives 6 + 12 + 100 + 16
    // = 134 bytes. The write pointer is taken only after this, because resize may move the buffer.
    aus.resize(anfang + Klartext.size() + kPruefLaenge);
    auto* ziel = reinterpret_cast<uint8_t*>(aus.data()) + anfang;
    chacha_poly1305_encrypt(&ctx, static_cast<size_t>(Klartext.size()), ziel, bytes(Klartext));
    chacha_poly1305_digest(&ctx, kPruefLaenge, ziel + Klartext.size());
    return aus;
}

// false when the file is too short or its tag does not fit (damaged, or
// encrypted with another key)
bool entschluesseln(const QByteArray& Schluessel, const QByteArray& Inhalt, QByteArray& Klartext)
{
    const qsizetype kopf = kKennung.size() + kNonceLaenge;
    // Must come before the subtraction below, which would otherwise give a negative length. A file
    // of exactly 34 bytes is still valid and holds an empty text.
    if (Inhalt.size() < kopf + kPruefLaenge)
        return false;
    const qsizetype laenge = Inhalt.size() - kopf - kPruefLaenge;
    chacha_poly1305_ctx ctx;
    chacha_poly1305_set_key(&ctx, bytes(Schluessel));
    chacha_poly1305_set_nonce(&ctx, bytes(Inhalt) + kKennung.size());
    chacha_poly1305_update(&ctx, static_cast<size_t>(kKennung.size()), bytes(kKennung));
    QByteArray text(laenge, Qt::Uninitialized);
    chacha_poly1305_decrypt(&ctx, static_cast<size_t>(laenge), reinterpret_cast<uint8_t*>(text.data()),
                            bytes(Inhalt) + kopf);
    uint8_t pruef[kPruefLaenge];
    chacha_poly1305_digest(&ctx, kPruefLaenge, pruef);
    // The comparison takes the same time wherever the bytes differ. The text is handed out only
    // after it succeeds, so the caller's Klartext stays untouched when the tag does not fit.
    if (!memeql_sec(pruef, bytes(Inhalt) + kopf + laenge, kPruefLaenge))
        return false;
    Klartext = text;
    return true;
}

// the clear file of earlier versions: text of comments and "<number>=" lines
bool klartextForm(const QByteArray& Inhalt)
{
    if (Inhalt.contains('\0'))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(Inhalt);
    if (utf8.hasError())
        return false;
    // Each line must be blank, a comment or digits directly followed by "=". One other line
    // refuses the whole file, which keeps damaged encrypted data from being taken for clear text
    // and overwritten by the conversion in ersatzLesen. An empty file passes as clear text without
    // accounts.
    static const QRegularExpression zeile(QStringLiteral("^\\s*(#.*|\\d+=.*|)\\r?$"));
    for (const QString& z : text.split(QLatin1Char('\n')))
        if (!zeile.match(z).hasMatch())
            return false;
    return true;
}

bool beschaedigt(const QString& Datei, QString* Grund)
{
    return setzen(Grund, QStringLiteral("Die Passwortdatei \"%1\" ist beschädigt oder passt nicht zu ihrem Schlüssel "
                                        "\"%2\"; die Passwörter der E-Mail-Konten darin sind nicht lesbar (die "
                                        "Passwortdatei löschen und die Passwörter neu eingeben).")
                             .arg(Datei, schluesseldatei(Datei)));
}

// A missing file is kept apart from a refused one because it is often no error: ersatzLesen then
// reports no passwords, and schluesselHolen makes a new key.
enum class Lesen { Gelesen, Fehlt, Abgelehnt };

// A file of the user's own, read without following a link: a regular file of
// one name that only its owner, the user, may read or write.
Lesen eigeneDateiLesen(const QString& Datei, const QString& Was, QByteArray& Inhalt, QString* Grund)
{
    Inhalt.clear();
    // O_NOFOLLOW makes the open fail with ELOOP when the name itself is a link. O_NONBLOCK keeps
    // it from waiting on a pipe that has no writer; such a file is then turned away by the check
    // for a regular file.
    const int fd = ::open(QFile::encodeName(Datei).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    const auto zu = qScopeGuard([fd] {
        if (fd >= 0)
            ::close(fd);
    });
    if (fd < 0) {
        if (errno == ENOENT)
            return Lesen::Fehlt;
        setzen(Grund, errno == ELOOP
                          ? QStringLiteral("%1 \"%2\" ist ein symbolischer Link; er wird nicht gelesen.").arg(Was, Datei)
                          : QStringLiteral("%1 \"%2\" ist nicht lesbar: %3")
                                .arg(Was, Datei, QString::fromLocal8Bit(std::strerror(errno))));
        return Lesen::Abgelehnt;
    }
    // The checks ask the open descriptor and not the name, so they hold for the very file that is
    // read afterwards, even if the name is given to another file meanwhile. Mode 0600 passes; 0640
    // is refused for its group bit.
    struct stat st {};
    QString grund;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        grund = QStringLiteral("%1 \"%2\" ist keine gewöhnliche Datei.");
    else if (st.st_uid != ::geteuid())
        grund = QStringLiteral("%1 \"%2\" gehört nicht dem angemeldeten Benutzer.");
    else if (st.st_mode & (S_IRWXG | S_IRWXO))
        grund = QStringLiteral("%1 \"%2\" darf nur ihr Eigentümer lesen können (chmod 600).");
    else if (st.st_nlink != 1)
        grund = QStringLiteral("%1 \"%2\" hat weitere Namen (harte Links).");
    else if (st.st_size > kHoechstens)
        grund = QStringLiteral("%1 \"%2\" ist zu groß.");
    if (!grund.isEmpty()) {
        setzen(Grund, grund.arg(Was, Datei));
        return Lesen::Abgelehnt;
    }
    char teil[4096];
    ssize_t n = 0;
    // The size is watched here as well, because the file can grow after fstat; this bounds the
    // memory used.
    while ((n = ::read(fd, teil, sizeof teil)) > 0 && Inhalt.size() <= kHoechstens)
        Inhalt.append(teil, n);
    if (n < 0) {
        setzen(Grund, QStringLiteral("%1 \"%2\" ist nicht lesbar: %3")
                          .arg(Was, Datei, QString::fromLocal8Bit(std::strerror(errno))));
        return Lesen::Abgelehnt;
    }
    return Lesen::Gelesen;
}

// A new file beside the target, readable by the user only from its
// creation, written in full; never opened through a link (one planted at
// the new file's name is removed, not followed). Its name, empty on failure.
QString neueDatei(const QString& Datei, const QByteArray& Inhalt)
{
    const QString neu = Datei + QStringLiteral(".neu");
    const QByteArray name = QFile::encodeName(neu);
    ::unlink(name.constData());
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return QString();
    qsizetype da = 0;
    // write may take only part of the data, so the loop goes on from the bytes already written and
    // repeats after a signal.
    while (da < Inhalt.size()) {
        const ssize_t n = ::write(fd, Inhalt.constData() + da, static_cast<size_t>(Inhalt.size() - da));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        da += n;
    }
    // The umask can take bits away from the mode given to open, so fchmod sets it exactly. fsync
    // brings the content to disk before the caller gives the file its final name; otherwise a
    // crash could leave that name on an incomplete file.
    const bool geschrieben = da == Inhalt.size() && ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && ::fsync(fd) == 0;
    // close stands first in the condition so that it runs even when writing has failed.
    if (::close(fd) != 0 || !geschrieben) {
        ::unlink(name.constData());
        return QString();
    }
    return neu;
}

bool nichtGeschrieben(const QString& Was, const QString& Datei, QString* Grund)
{
    // The text is taken from errno, so nothing that may change errno should run between the failed
    // call and this one. The callers put the value back after their unlink.
    return setzen(Grund, QStringLiteral("%1 \"%2\" kann nicht geschrieben werden: %3")
                             .arg(Was, Datei, QString::fromLocal8Bit(std::strerror(errno))));
}

bool schluesselBeschaedigt(const QString& Schluesseldatei, QString* Grund)
{
    return setzen(Grund, QStringLiteral("Der Schlüssel \"%1\" der Passwortdatei ist beschädigt (die Passwortdatei und "
                                        "ihren Schlüssel löschen und die Passwörter neu eingeben).")
                             .arg(Schluesseldatei));
}

// the key of the user's file; a new random one when there is none yet
bool schluesselHolen(const QString& Datei, QByteArray& Schluessel, QString* Grund)
{
    const QString sd = schluesseldatei(Datei);
    const QString was = QStringLiteral("Der Schlüssel der Passwortdatei");
    const Lesen l = eigeneDateiLesen(sd, was, Schluessel, Grund);
    if (l == Lesen::Abgelehnt)
        return false;
    if (l == Lesen::Gelesen) {
        return Schluessel.size() == kSchluesselLaenge || schluesselBeschaedigt(sd, Grund);
    }
    // The key is written in full under a temporary name and then linked to its real one. link
    // fails with EEXIST where rename would replace, so a key that is already there survives;
    // replacing it would make the passwords encrypted with it unreadable.
    const QByteArray neuer = zufall(kSchluesselLaenge);
    const QString neu = neueDatei(sd, neuer);
    if (neu.isEmpty())
        return nichtGeschrieben(was, sd, Grund);
    // put in place only where there is none yet
    const int r = ::link(QFile::encodeName(neu).constData(), QFile::encodeName(sd).constData());
    // Kept because the unlink that follows may change errno. That unlink also brings the new key
    // back to a single name; with two, eigeneDateiLesen would refuse it.
    const int fehler = errno;
    ::unlink(QFile::encodeName(neu).constData());
    if (r == 0) {
        Schluessel = neuer;
        return true;
    }
    errno = fehler;
    if (fehler != EEXIST)
        return nichtGeschrieben(was, sd, Grund);
    // another of the user's programs made one meanwhile (a link put there
    // is refused here)
    switch (eigeneDateiLesen(sd, was, Schluessel, Grund)) {
    case Lesen::Gelesen:
        return Schluessel.size() == kSchluesselLaenge || schluesselBeschaedigt(sd, Grund);
    case Lesen::Fehlt:
        return nichtGeschrieben(was, sd, Grund);
    case Lesen::Abgelehnt:
        break;
    }
    return false;
}

// the passwords encrypted in place of the user's file, in one step
bool ersatzSchreiben(const QString& Datei, const QHash<int, QString>& Passwoerter, QString* Grund)
{
    const QString ordner = QFileInfo(Datei).absolutePath();
    if (!QFileInfo::exists(ordner)) {
        if (!QDir().mkpath(ordner))
            return setzen(Grund,
                          QStringLiteral("Der Ordner der Passwortdatei \"%1\" kann nicht angelegt werden.").arg(Datei));
        // Only a folder just created here is narrowed to its owner; an existing one keeps its
        // permissions.
        QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QByteArray schluessel;
    if (!schluesselHolen(Datei, schluessel, Grund))
        return false;
    QList<int> nummern = Passwoerter.keys();
    // A QHash has no fixed order; sorting gives the lines a stable one.
    std::sort(nummern.begin(), nummern.end());
    QByteArray text("# E-Mail-Konto=Passwort\n");
    for (int nr : nummern)
        text += QByteArray::number(nr) + '=' + Passwoerter.value(nr).toUtf8() + '\n';
    const QString was = QStringLiteral("Die Passwortdatei");
    // The rename below swaps the finished file in at once, so a reader sees either the old content
    // or the new one, never a part.
    const QString neu = neueDatei(Datei, verschluesseln(schluessel, text));
    if (neu.isEmpty())
        return nichtGeschrieben(was, Datei, Grund);
    // a link at the file's name is replaced, never followed
    if (::rename(QFile::encodeName(neu).constData(), QFile::encodeName(Datei).constData()) != 0) {
        const int fehler = errno;
        ::unlink(QFile::encodeName(neu).constData());
        errno = fehler;
        return nichtGeschrieben(was, Datei, Grund);
    }
    return true;
}

} // namespace

bool dateiLesen(const QString& Datei, QHash<int, QString>& Passwoerter, QString* Grund)
{
    // Cleared first, so that after a failure no entries of an earlier call remain.
    Passwoerter.clear();
    QByteArray inhalt;
    if (!pfadpruefung::passwortDateiInhalt(Datei, inhalt, Grund))
        return false;
    Passwoerter = zeilen(inhalt);
    return true;
}

bool ersatzLesen(const QString& Datei, QHash<int, QString>& Passwoerter, QString* Grund)
{
    Passwoerter.clear();
    QByteArray inhalt;
    const Lesen l = eigeneDateiLesen(Datei, QStringLiteral("Die Passwortdatei"), inhalt, Grund);
    if (l == Lesen::Fehlt)
        return true;
    if (l == Lesen::Abgelehnt)
        return false;
    if (!inhalt.startsWith(kKennung)) {
        // the clear file of earlier versions: read once, then kept encrypted
        if (!klartextForm(inhalt))
            return beschaedigt(Datei, Grund);
        // The old entries are handed out only once the encrypted file is in place. If writing it
        // fails, the clear file stays and the call fails with the reason.
        const QHash<int, QString> alt = zeilen(inhalt);
        if (!ersatzSchreiben(Datei, alt, Grund))
            return false;
        Passwoerter = alt;
        return true;
    }
    QByteArray schluessel;
    const QString sd = schluesseldatei(Datei);
    // Unlike in schluesselHolen, a missing key is an error here: a newly made one could not
    // decrypt the existing file.
    const Lesen s = eigeneDateiLesen(sd, QStringLiteral("Der Schlüssel der Passwortdatei"), schluessel, Grund);
    if (s == Lesen::Fehlt)
        return setzen(Grund, QStringLiteral("Der Schlüssel \"%1\" der Passwortdatei \"%2\" fehlt; die Passwörter der "
                                            "E-Mail-Konten sind verloren (die Passwortdatei löschen und die "
                                            "Passwörter neu eingeben).")
                                 .arg(sd, Datei));
    if (s == Lesen::Abgelehnt)
        return false;
    QByteArray klartext;
    if (schluessel.size() != kSchluesselLaenge || !entschluesseln(schluessel, inhalt, klartext))
        return beschaedigt(Datei, Grund);
    Passwoerter = zeilen(klartext);
    return true;
}

bool ersatzSetzen(const QString& Datei, int Konto, const QString& Passwort, QString* Grund)
{
    if (Konto <= 0)
        return setzen(Grund, QStringLiteral("Das E-Mail-Konto hat keine Nummer."));
    // The file holds one account a line. The password "a", a line break and "5=b" would be read
    // back as password "a" plus an entry for account 5.
    if (Passwort.contains(QLatin1Char('\n')) || Passwort.contains(QLatin1Char('\r')))
        return setzen(Grund, QStringLiteral("Das Passwort darf keinen Zeilenumbruch enthalten."));
    QHash<int, QString> p;
    // An unreadable file ends the call here. Going on with an empty list would replace the file
    // and lose the passwords of the other accounts.
    if (!ersatzLesen(Datei, p, Grund))
        return false;
    if (Passwort.isEmpty())
        p.remove(Konto);
    else
        p.insert(Konto, Passwort);
    return ersatzSchreiben(Datei, p, Grund);
}

QString schluesseldatei(const QString& Datei)
{
    return Datei + QStringLiteral(".schluessel");
}

void dienstSpeicherSetzen(const QHash<int, QString>& Passwoerter)
{
    Zustand& z = zustand();
    const std::lock_guard<std::mutex> l(z.lock);
    z.dienst = Passwoerter;
}

void programmSpeicherSetzen(const QString& Datenbank, const QString& Ersatzdatei)
{
    Zustand& z = zustand();
    const std::lock_guard<std::mutex> l(z.lock);
    // Leaves the service mode, so that lookups go to the keyring and the user's file again.
    z.dienst.reset();
    z.datenbank = Datenbank;
    z.ersatz = Ersatzdatei;
}

QString ersatzdatei()
{
    Zustand& z = zustand();
    const std::lock_guard<std::mutex> l(z.lock);
    return z.ersatz.isEmpty() ? standardErsatzdatei() : z.ersatz;
}

QString passwort(int Konto)
{
    // The lock is held only while the state is copied. ersatzdatei takes the same mutex, which is
    // not recursive, so calling it inside the block would deadlock; slow keyring and file access
    // also stays outside.
    QString datenbank;
    {
        Zustand& z = zustand();
        const std::lock_guard<std::mutex> l(z.lock);
        if (z.dienst)
            return z.dienst->value(Konto);
        datenbank = z.datenbank;
    }
    if (Konto <= 0)
        return QString();
    // An empty answer, whatever its cause, leads on to the user's file.
    const QString p = mv::win::readStoredPassword(QString::fromLatin1(kDienst), schluessel(Konto, datenbank));
    if (!p.isEmpty())
        return p;
    QHash<int, QString> aus;
    QString grund;
    if (!ersatzLesen(ersatzdatei(), aus, &grund)) {
        // the reason names the file, never a password
        qWarning().noquote() << grund;
        return QString();
    }
    return aus.value(Konto);
}

bool speichern(int Konto, const QString& Passwort, QString* Grund)
{
    QString datenbank;
    {
        Zustand& z = zustand();
        const std::lock_guard<std::mutex> l(z.lock);
        if (z.dienst)
            return setzen(Grund, QStringLiteral("Der Mail-Dienst liest seine Passwörter nur aus seiner eigenen Datei."));
        datenbank = z.datenbank;
    }
    const QString datei = ersatzdatei();
    if (mv::win::writeStoredPassword(QString::fromLatin1(kDienst), schluessel(Konto, datenbank), Passwort)) {
        // nothing older stays behind in the user's file
        QHash<int, QString> aus;
        // Needed above all when an empty password is stored: passwort takes an empty keyring
        // answer for none and would return the older line of the file. Asking for the account
        // first avoids rewriting the file for nothing.
        if (ersatzLesen(datei, aus) && aus.contains(Konto))
            ersatzSetzen(datei, Konto, QString());
        return true;
    }
    return ersatzSetzen(datei, Konto, Passwort, Grund);
}

} // namespace mailpasswoerter
