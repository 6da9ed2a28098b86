#include "platform/vcl/bild.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <emf2svg.h>

namespace mv::vcl {

namespace {

constexpr quint32 kEmrHeader = 1;
constexpr quint32 kEmfSignatur = 0x464D4520;  // " EMF"
// a bound to the drawn size of one picture
constexpr int kGroesstesMass = 4096;

quint32 wort(const QByteArray& d, qsizetype pos)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(d.constData()) + pos);
}

// EMR_EXTTEXTOUTA (83) and EMR_EXTTEXTOUTW (84): after the record's head
// (bounds, graphics mode, scales) the text at 36: reference point, count of
// characters (44), offset of the string (48), options (52), the clipping
// rectangle (56, absent with ETO_NO_RECT) and the offset of the spacing
// array. The converter reads an ANSI string up to its first zero byte
// (whatever the count says) and a wide string without a count up to its
// first zero character: such a string ends inside its record.
bool textGueltig(const QByteArray& emf, qsizetype satz, quint32 groesse, bool breit)
{
    constexpr quint32 kOhneRechteck = 0x100;  // ETO_NO_RECT
    constexpr quint32 kAuchSenkrecht = 0x2000;  // ETO_PDY: two spacing values a character
    if (groesse < 60)
        return false;
    const quint32 optionen = wort(emf, satz + 52);
    const qint64 offDxFeld = (optionen & kOhneRechteck) ? 56 : 72;
    if (offDxFeld + 4 > qint64(groesse))
        return false;
    const qint64 zeichen = wort(emf, satz + 44), off = wort(emf, satz + 48), offDx = wort(emf, satz + offDxFeld);
    const qint64 je = breit ? 2 : 1;
    if (off >= qint64(groesse) || off + zeichen * je > qint64(groesse))
        return false;
    // the end of the string inside the record where the converter looks for it
    if (!breit || zeichen == 0) {
        bool ende = false;
        for (qint64 i = off; i + je <= qint64(groesse) && !ende; i += je)
            ende = emf.at(satz + i) == 0 && (!breit || emf.at(satz + i + 1) == 0);
        if (!ende)
            return false;
    }
    const qint64 abstaende = zeichen * ((optionen & kAuchSenkrecht) ? 2 : 1);
    return abstaende == 0 || offDx + abstaende * 4 <= qint64(groesse);
}

// The records of an enhanced metafile hold together before the converter
// sees them (it reads each record as its type's structure without checking
// the sizes): the picture stays within the limits, every record lies inside
// the bytes, is aligned and at least as long as its type's fixed part, the
// counts and offsets of the record types that carry them stay inside their
// record, and the last record is the end record.
bool datensaetzeGueltig(const QByteArray& emf)
{
    const qsizetype n = emf.size();
    if (n > kMetafileHoechstBytes)
        return false;
    qsizetype pos = 0;
    int anzahl = 0;
    // a count of elements of the given size after the record's fixed part stays inside it
    const auto passt = [](quint32 groesse, qint64 kopf, qint64 elemente, qint64 je) {
        return elemente >= 0 && kopf + elemente * je <= qint64(groesse);
    };
    // an offset and a size of a part inside the record
    const auto bereich = [&](qsizetype satz, quint32 groesse, qsizetype offFeld, qsizetype cbFeld) {
        const qint64 off = wort(emf, satz + offFeld), cb = wort(emf, satz + cbFeld);
        return cb == 0 || (off >= 8 && off + cb <= qint64(groesse));
    };
    while (pos + 8 <= n) {
        if (++anzahl > kMetafileHoechstSaetze)
            return false;
        const quint32 typ = wort(emf, pos), groesse = wort(emf, pos + 4);
        if (groesse < 8 || groesse % 4 != 0 || qint64(groesse) > n - pos)
            return false;
        if ((pos == 0) != (typ == kEmrHeader))
            return false;
        bool gut = true;
        switch (typ) {
        case kEmrHeader:
            gut = groesse >= 88 && wort(emf, 48) <= quint32(n);
            break;
        case 2: case 3: case 4: case 5: case 6:  // poly-Bézier, polygon, polyline (32-bit points)
            gut = groesse >= 28 && passt(groesse, 28, wort(emf, pos + 24), 8);
            break;
        case 85: case 86: case 87: case 88: case 89:  // the same with 16-bit points
            gut = groesse >= 28 && passt(groesse, 28, wort(emf, pos + 24), 4);
            break;
        case 7: case 8: case 90: case 91: {  // poly-polylines and -polygons
            if (groesse < 32)
                return false;
            const qint64 polys = wort(emf, pos + 24), punkte = wort(emf, pos + 28);
            gut = passt(groesse, 32, polys, 4)
                  && passt(groesse, 32 + 4 * polys, punkte, typ == 7 || typ == 8 ? 8 : 4);
            break;
        }
        case 56: case 92:  // poly-draw: points and their types
            gut = groesse >= 28 && passt(groesse, 28, wort(emf, pos + 24), typ == 56 ? 9 : 5);
            break;
        case 14:  // end of file: the palette inside it
            gut = groesse >= 20 && passt(groesse, 20, wort(emf, pos + 8), 4);
            break;
        case 70:  // comment
            gut = groesse >= 12 && passt(groesse, 12, wort(emf, pos + 8), 1);
            break;
        case 83: case 84:  // text out (ANSI, wide)
            gut = textGueltig(emf, pos, groesse, typ == 84);
            break;
        case 76:  // bit block transfer
            gut = groesse >= 100 && bereich(pos, groesse, 84, 88) && bereich(pos, groesse, 92, 96);
            break;
        case 77:  // stretched block transfer
            gut = groesse >= 108 && bereich(pos, groesse, 84, 88) && bereich(pos, groesse, 92, 96);
            break;
        case 80:  // device-independent bits to the device
            gut = groesse >= 76 && bereich(pos, groesse, 48, 52) && bereich(pos, groesse, 56, 60);
            break;
        case 81:  // stretched device-independent bits
            gut = groesse >= 80 && bereich(pos, groesse, 48, 52) && bereich(pos, groesse, 56, 60);
            break;
        case 39:  // brush
            gut = groesse >= 24;
            break;
        case 38:  // pen
            gut = groesse >= 28;
            break;
        case 95:  // extended pen: its bitmap and style entries inside it
            gut = groesse >= 52 && bereich(pos, groesse, 12, 16) && bereich(pos, groesse, 20, 24)
                  && passt(groesse, 52, wort(emf, pos + 48), 4);
            break;
        case 82:  // font
            gut = groesse >= 104;
            break;
        default:
            break;
        }
        if (!gut)
            return false;
        if (typ == 14)
            return pos + qsizetype(groesse) == n;
        pos += groesse;
    }
    return false;
}

// The converter in a child process whose memory and time are bounded: what
// the checks above miss and makes it read beyond its input or loop ends
// there, and costs this picture only. The SVG text, empty when it failed.
QByteArray svgImKind(const QByteArray& emf)
{
    int rohr[2];
    if (::pipe2(rohr, O_CLOEXEC) != 0)
        return {};
    const pid_t kind = ::fork();
    if (kind < 0) {
        ::close(rohr[0]);
        ::close(rohr[1]);
        return {};
    }
    if (kind == 0) {
        ::close(rohr[0]);
        long seiten = 0;
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld", &seiten) != 1)
                seiten = 0;
            std::fclose(f);
        }
        const rlim_t speicher = rlim_t(seiten) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(256) << 20);
        const rlimit s{speicher, speicher};
        ::setrlimit(RLIMIT_AS, &s);
        const rlimit zeit{5, 5};
        ::setrlimit(RLIMIT_CPU, &zeit);
        generatorOptions optionen{};
        char leer[] = "";
        optionen.nameSpace = leer;
        optionen.verbose = false;
        optionen.emfplus = true;
        optionen.svgDelimiter = true;
        char* svg = nullptr;
        size_t laenge = 0;
        QByteArray eingabe = emf;  // the converter takes a writable buffer
        const int ok = emf2svg(eingabe.data(), size_t(eingabe.size()), &svg, &laenge, &optionen);
        if (!ok || !svg)
            ::_exit(1);
        for (size_t geschrieben = 0; geschrieben < laenge;) {
            const ssize_t w = ::write(rohr[1], svg + geschrieben, laenge - geschrieben);
            if (w <= 0) {
                if (w < 0 && errno == EINTR)
                    continue;
                ::_exit(1);
            }
            geschrieben += size_t(w);
        }
        ::_exit(0);
    }
    ::close(rohr[1]);
    QByteArray svg;
    bool zuGross = false;
    QElapsedTimer uhr;
    uhr.start();
    char teil[65536];
    for (;;) {
        const qint64 rest = 10000 - uhr.elapsed();
        pollfd p{rohr[0], POLLIN, 0};
        const int bereit = rest > 0 ? ::poll(&p, 1, int(rest)) : 0;
        if (bereit < 0 && errno == EINTR)
            continue;
        if (bereit <= 0) {
            ::kill(kind, SIGKILL);
            zuGross = true;
            break;
        }
        const ssize_t r = ::read(rohr[0], teil, sizeof teil);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        svg.append(teil, r);
        if (svg.size() > (qsizetype(64) << 20)) {
            ::kill(kind, SIGKILL);
            zuGross = true;
            break;
        }
    }
    ::close(rohr[0]);
    int status = 0;
    while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {
    }
    if (zuGross || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return svg;
}

QImage metafileZeichnen(const QByteArray& emf)
{
    if (!datensaetzeGueltig(emf))
        return {};
    const QByteArray svg = svgImKind(emf);
    if (svg.isEmpty())
        return {};
    QSvgRenderer zeichner(svg);
    if (!zeichner.isValid())
        return {};
    QSize groesse = zeichner.defaultSize();
    if (groesse.isEmpty())
        return {};
    groesse = groesse.boundedTo(QSize(kGroesstesMass, kGroesstesMass));
    QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    QPainter p(&bild);
    zeichner.render(&p);
    return bild;
}

} // namespace

bool istMetafile(const QByteArray& Daten)
{
    if (Daten.size() < 44)
        return false;
    const auto* d = reinterpret_cast<const uchar*>(Daten.constData());
    return qFromLittleEndian<quint32>(d) == kEmrHeader && qFromLittleEndian<quint32>(d + 40) == kEmfSignatur;
}

bool metafileZulaessig(const QByteArray& Daten)
{
    return istMetafile(Daten) && datensaetzeGueltig(Daten);
}

QImage bildAusDaten(const QByteArray& Daten)
{
    if (istMetafile(Daten))
        return metafileZeichnen(Daten);
    return QImage::fromData(Daten);
}

QImage bildAusDatei(const QString& Datei)
{
    QFile f(Datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return bildAusDaten(f.readAll());
}

} // namespace mv::vcl
