/*
 * Collects what support wants to know about a workstation as one text report and stores it in the
 * table ComputerInfo. The report is a list of thirteen sections in a fixed order, built by bericht
 * from Qt, the environment and the files under /proc. SchreibeComputerInfoDaten inserts a row with
 * the printers left out and keeps the sections and the row's number; SchreibeDruckerDaten later
 * fills in the printers and updates that same row, so it has an effect only after a successful
 * insert. Drives and printers are reached through replaceable function members.
 */
#include "core/services/computerinfo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHostAddress>
#include <QHostInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPrinterInfo>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QScreen>
#include <QStorageInfo>
#include <QStyleHints>
#include <QSysInfo>
#include <QThread>
#include <QTimeZone>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/win/workstation.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// the printers' section among the report's sections
constexpr int kDruckerTeil = 1;

// Memory figures in MB; a value that could not be read stays 0, and callers must expect that.
struct Speicher {
    double gesamtMB = 0;
    // Taken from MemAvailable, the kernel's estimate of what programs can still get, which
    // includes cache it can give back. It is therefore usually higher than the plain free memory.
    double freiMB = 0;
    // The swap space, which the report shows as virtual memory.
    double swapGesamtMB = 0;
    double swapFreiMB = 0;
};

// Takes four entries out of /proc/meminfo by their names, so the order of its lines does not
// matter. When the file cannot be opened, as on a system without /proc, all values stay 0.
Speicher speicherLesen()
{
    Speicher s;
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return s;
    // The content is read in one go, because files under /proc report a size of 0 and a loop
    // asking atEnd first would stop before the first line.
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    for (const QByteArray& z : zeilen) {
        // simplified reduces the padding between name and number to one blank, so "MemTotal:
        // 16384000 kB" splits into three parts with the number second. The empty piece after the
        // last line break has one part and is skipped.
        const QList<QByteArray> teile = z.simplified().split(' ');
        if (teile.size() < 2)
            continue;
        // The kernel gives kB, so 16384000 becomes 16000 MB.
        const double mb = teile[1].toDouble() / 1024.0;  // kB
        if (teile[0] == "MemTotal:")
            s.gesamtMB = mb;
        else if (teile[0] == "MemAvailable:")
            s.freiMB = mb;
        else if (teile[0] == "SwapTotal:")
            s.swapGesamtMB = mb;
        else if (teile[0] == "SwapFree:")
            s.swapFreiMB = mb;
    }
    return s;
}

// Two decimals with digit grouping, for the memory section.
QString mb(double wert)
{
    return mv::text::formatFloat(QStringLiteral("#,##0.00"), wert);
}

// The size of the primary screen in Qt's device-independent pixels. Without a screen the QSize is
// invalid and its width and height are -1, not 0.
QSize bildschirm()
{
    if (QScreen* s = QGuiApplication::primaryScreen())
        return s->geometry().size();
    return {};
}

// the processor as the kernel describes it (first processor)
struct Prozessor {
    // Counts logical processors, so a core with two threads counts twice.
    int anzahl = 0;
    QString hersteller, name, familie, modell, stepping;
    // Feature names split into single entries, so a lookup compares whole names: "pse" is not
    // found in "pse36".
    QStringList flags;
};

// Reads /proc/cpuinfo, which repeats a block of "key : value" lines for each logical processor.
// The blocks are all counted, but the description is taken from the first alone.
Prozessor prozessorLesen()
{
    Prozessor p;
    QFile f(QStringLiteral("/proc/cpuinfo"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return p;
    const QStringList zeilen = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString& z : zeilen) {
        // The split is at the first colon, so a value may contain further colons.
        const int doppelpunkt = z.indexOf(QLatin1Char(':'));
        if (doppelpunkt < 0)
            continue;
        const QString schluessel = z.left(doppelpunkt).trimmed();
        const QString wert = z.mid(doppelpunkt + 1).trimmed();
        // This key opens a processor's block, so the count goes up before the block's other lines
        // are read. While it is 1, the lines belong to the first processor.
        if (schluessel == QLatin1String("processor")) {
            ++p.anzahl;
            continue;
        }
        // From the second block on, nothing but the counting above is done; otherwise the last
        // processor would overwrite the first one's description.
        if (p.anzahl > 1)
            continue;
        if (schluessel == QLatin1String("vendor_id"))
            p.hersteller = wert;
        else if (schluessel == QLatin1String("model name"))
            p.name = wert;
        else if (schluessel == QLatin1String("cpu family"))
            p.familie = wert;
        else if (schluessel == QLatin1String("model"))
            p.modell = wert;
        else if (schluessel == QLatin1String("stepping"))
            p.stepping = wert;
        else if (schluessel == QLatin1String("flags") || schluessel == QLatin1String("Features"))
            p.flags = wert.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    // A file without "processor" lines still gives a usable number, the thread count Qt finds.
    if (p.anzahl == 0)
        p.anzahl = QThread::idealThreadCount();
    return p;
}

// One section of the report: the underlined title, then the lines, each ended with CR LF. As the
// sections are later joined with another CR LF, a blank line separates them. An empty list leaves
// the title alone.
QString abschnitt(const QString& titel, const QStringList& zeilen)
{
    QString s = _Ueberschrift(titel);
    for (const QString& z : zeilen)
        s += z + kCrLf;
    return s;
}

// Finds the separator in a date or time format: the first character that is no pattern letter,
// blank or quote. With the letters "dmy", "dd.MM.yyyy" gives "." and "yyyy-MM-dd" gives "-"; a
// format without a separator gives an empty string.
QString trennzeichen(const QString& format, const QString& buchstaben)
{
    for (QChar c : format) {
        // The letters are passed in lower case and the character is lowered for the comparison, so
        // "M" and "m" are both covered.
        if (!buchstaben.contains(c.toLower()) && !c.isSpace() && c != QLatin1Char('\''))
            return QString(c);
    }
    return {};
}

// file systems of the kernel and of containers, no drives
bool istPseudo(const QByteArray& typ)
{
    // The names are compared whole. tmpfs is left out on purpose of the list's use:
    // laufwerkDesSystemsLesen reports it as a drive type of its own.
    static const QList<QByteArray> pseudo = {
        "proc",   "sysfs",    "devtmpfs",  "devpts", "cgroup",  "cgroup2",  "securityfs", "pstore",
        "debugfs", "tracefs", "mqueue",    "hugetlbfs", "configfs", "fusectl", "binfmt_misc", "autofs",
        "bpf",    "nsfs",     "efivarfs",  "rpc_pipefs", "squashfs", "ramfs", "devfs"};
    return pseudo.contains(typ);
}

// The mount points that the report treats as drives, each once and in the order Qt returns them.
// This is the default behind Laufwerke_Liste.
QStringList laufwerkeDesSystems()
{
    QStringList namen;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        if (!s.isValid() || istPseudo(s.fileSystemType()))
            continue;
        // The type check does not catch everything mounted here: /dev/shm and the folders under
        // /run/user are usually tmpfs, which passes istPseudo, so they are left out by their path.
        if (s.rootPath().startsWith(QLatin1String("/proc")) || s.rootPath().startsWith(QLatin1String("/sys"))
            || s.rootPath().startsWith(QLatin1String("/dev")) || s.rootPath().startsWith(QLatin1String("/run/user")))
            continue;
        // One mount point can appear twice when a file system is mounted over another; it would
        // otherwise get two sections.
        if (!namen.contains(s.rootPath()))
            namen << s.rootPath();
    }
    return namen;
}

// Fills d for a mounted and ready file system; on false d is untouched. The file system's type
// decides before the path does, so an NFS share mounted under /mnt is a network drive and not a
// removable one. Whatever matches nothing counts as a hard disk.
bool laufwerkDesSystemsLesen(const QString& name, TLaufwerkDaten& d)
{
    QStorageInfo s(name);
    if (!s.isValid() || !s.isReady())
        return false;
    const QByteArray typ = s.fileSystemType();
    const QString geraet = QString::fromLocal8Bit(s.device());
    if (typ == "nfs" || typ == "nfs4" || typ == "cifs" || typ == "smb3" || typ == "smbfs" || typ == "sshfs"
        || typ.startsWith("fuse.sshfs")) {
        // Number and name must be set together in every branch, since the report prints them as a
        // pair, for example "ditype: 4 (Netzlaufwerk)".
        d.Typ = 4;
        d.TypName = QStringLiteral("Netzlaufwerk");
    } else if (typ == "iso9660" || typ == "udf") {
        d.Typ = 5;
        d.TypName = QStringLiteral("CD-ROM");
    } else if (typ == "tmpfs") {
        d.Typ = 6;
        d.TypName = QStringLiteral("RAM-Disk");
    } else if (name.startsWith(QLatin1String("/media/")) || name.startsWith(QLatin1String("/run/media/"))
               || name.startsWith(QLatin1String("/mnt/"))) {
        d.Typ = 2;
        d.TypName = QStringLiteral("Wechseldatenträger");
    } else {
        d.Typ = 3;
        d.TypName = QStringLiteral("Festplatte");
    }
    Q_UNUSED(geraet);
    d.Gesamt = s.bytesTotal();
    // The space this user can still fill, which may be less than the free space when the file
    // system keeps a reserve.
    d.Frei = s.bytesAvailable();
    d.BytesProSektor = 512;
    // Sectors are counted as 512 bytes, so a block size of 4096 gives 8 sectors per cluster. An
    // unknown block size gives 0.
    d.SektorenProCluster = s.blockSize() > 0 ? s.blockSize() / 512 : 0;
    return true;
}

// "A", "a:", "B:\" – the floppy drives of a Windows workstation
bool istDiskette(const QString& name)
{
    // Case and surrounding blanks do not matter. Only the bare drive matches: "a:" does,
    // "A:\Daten" and the Linux path "/" do not.
    const QString n = name.trimmed().toUpper();
    if (n.isEmpty() || (n[0] != QLatin1Char('A') && n[0] != QLatin1Char('B')))
        return false;
    return n.size() == 1 || n.mid(1) == QLatin1String(":") || n.mid(1) == QLatin1String(":\\")
           || n.mid(1) == QLatin1String(":/");
}

} // namespace

// The underline is as long as the title: "Path" gives "Path", "----", each followed by CR LF.
QString _Ueberschrift(const QString& Titel)
{
    return Titel + kCrLf + QString(Titel.size(), QLatin1Char('-')) + kCrLf;
}

QString _Ja_Nein(bool Wert)
{
    return Wert ? QStringLiteral("Ja") : QStringLiteral("Nein");
}

const QStringList& _ComputerInfo_Umgebungsvariablen()
{
    // The report copies the values of these variables and is stored in the database, so a name
    // added here must not be one that can hold a secret. The list is static, which keeps the
    // returned reference valid for the program's lifetime.
    static const QStringList namen = {
        QStringLiteral("LANG"),          QStringLiteral("LANGUAGE"),        QStringLiteral("LC_ALL"),
        QStringLiteral("LC_CTYPE"),      QStringLiteral("LC_NUMERIC"),      QStringLiteral("LC_TIME"),
        QStringLiteral("LC_MONETARY"),   QStringLiteral("TZ"),              QStringLiteral("DISPLAY"),
        QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("XDG_CURRENT_DESKTOP"),
        QStringLiteral("DESKTOP_SESSION"), QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("QT_SCALE_FACTOR"),
        QStringLiteral("QT_SCREEN_SCALE_FACTORS"), QStringLiteral("GDK_SCALE"), QStringLiteral("HOME"),
        QStringLiteral("USER"),          QStringLiteral("LOGNAME"),         QStringLiteral("SHELL"),
        QStringLiteral("TMPDIR"),        QStringLiteral("TEMP"),            QStringLiteral("TMP"),
        QStringLiteral("FIREBIRD"),      QStringLiteral("COMPUTERNAME"),    QStringLiteral("USERNAME"),
        QStringLiteral("USERDOMAIN"),    QStringLiteral("OS"),              QStringLiteral("PROCESSOR_ARCHITECTURE"),
        QStringLiteral("NUMBER_OF_PROCESSORS"), QStringLiteral("SESSIONNAME")};
    return namen;
}

// Builds the transaction and its statements but assigns no database; the writing methods do that
// just before use. All statements run on the one transaction. The global pointer _dataComputerInfo
// is not set here.
T_dataComputerInfo::T_dataComputerInfo(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataComputerInfo"));
    ta_ComputerInfo = new mv::db::Transaction(this);
    ta_ComputerInfo->setObjectName(QStringLiteral("ta_ComputerInfo"));
    // Read committed with rec_version reads the last committed state of a row even while another
    // transaction is changing it. With nowait a lock conflict raises an error at once, so the
    // program does not hang on another workstation's write.
    ta_ComputerInfo->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                QStringLiteral("nowait")});
    sp_ComputerInfo_NextNummer = new mv::db::StoredProcedure(this);
    sp_ComputerInfo_NextNummer->setObjectName(QStringLiteral("sp_ComputerInfo_NextNummer"));
    sp_ComputerInfo_NextNummer->setStoredProcName(QStringLiteral("COMPUTERINFO_NEXTNUMMER"));
    sp_ComputerInfo_NextNummer->setTransaction(ta_ComputerInfo);
    sql_Insert = new mv::db::Statement(this);
    sql_Insert->setObjectName(QStringLiteral("sql_Insert"));
    sql_Insert->setSql(QStringLiteral(
        "insert into ComputerInfo (NUMMER, COMPUTERNAME, ERMITTLUNG_DATUM, USERNAME, USERNAME_MV, COMPUTERDATEN, "
        "FREIER_SPEICHER, SCREEN_WIDTH, SCREEN_HEIGHT) values (:NUMMER, :COMPUTERNAME, :ERMITTLUNG_DATUM, "
        ":USERNAME, :USERNAME_MV, :COMPUTERDATEN, :FREIER_SPEICHER, :SCREEN_WIDTH, :SCREEN_HEIGHT)"));
    sql_Insert->setTransaction(ta_ComputerInfo);
    sql_Delete = new mv::db::Statement(this);
    sql_Delete->setObjectName(QStringLiteral("sql_Delete"));
    // Rows with a DATENART other than 'U' are kept however old they are; a null counts like 'U'.
    sql_Delete->setSql(QStringLiteral("delete from ComputerInfo\nwhere \n  ERMITTLUNG_DATUM < :LOESCH_DATUM\nand\n"
                                      "  ((DATENART = 'U') OR (DATENART is null))"));
    sql_Delete->setTransaction(ta_ComputerInfo);
    sql_Drucker = new mv::db::Statement(this);
    sql_Drucker->setObjectName(QStringLiteral("sql_Drucker"));
    // The memo is replaced as a whole, which is why the printers can be added only with all other
    // sections at hand.
    sql_Drucker->setSql(QStringLiteral("update ComputerInfo set COMPUTERDATEN = :COMPUTERDATEN where NUMMER = :NUMMER"));
    sql_Drucker->setTransaction(ta_ComputerInfo);
    // The defaults ask the real system. They can be exchanged for other functions or emptied:
    // bericht treats an empty list function as no entries and an empty Laufwerk_Lesen as an
    // unreadable drive.
    Laufwerke_Liste = laufwerkeDesSystems;
    Laufwerk_Lesen = laufwerkDesSystemsLesen;
    Drucker_Liste = [] { return QPrinterInfo::availablePrinterNames(); };
}

T_dataComputerInfo::~T_dataComputerInfo()
{
    // Another instance may be the registered one; its pointer must survive the end of this object.
    if (_dataComputerInfo == this)
        _dataComputerInfo = nullptr;
}

// The login name, cut to 255 characters, and never empty: without a name the result is
// "Unbekannt".
QString T_dataComputerInfo::_Windows_Benutzer()
{
    const QString n = mv::win::userName().left(255);
    return n.isEmpty() ? QStringLiteral("Unbekannt") : n;
}

// The IPv4 addresses the machine's own name resolves to, not those of its network cards, so a
// hosts entry can make it the loopback address alone. Each address ends with CR LF. The lookup
// blocks until it is answered, and a failed one gives an empty string.
QString T_dataComputerInfo::_IP_Adressen()
{
    const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName());
    if (info.error() != QHostInfo::NoError)
        return {};
    QStringList adressen;
    for (const QHostAddress& a : info.addresses()) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            adressen << a.toString();
    }
    return adressen.isEmpty() ? QString() : adressen.join(kCrLf) + kCrLf;
}

// Looks a single figure up by name, ignoring case and outer blanks; an unknown name gives 0. The
// system is asked again on each call, so two calls for the free memory can differ.
double T_dataComputerInfo::LeseComputerInfo(const QString& Name)
{
    const QString n = Name.trimmed().toLower();
    if (n == QLatin1String("freier speicher"))
        return speicherLesen().freiMB;
    if (n == QLatin1String("kompletter speicher"))
        return speicherLesen().gesamtMB;
    if (n == QLatin1String("screen width"))
        return bildschirm().width();
    if (n == QLatin1String("screen height"))
        return bildschirm().height();
    return 0;
}

// The complete report with the printers, for direct use. It touches neither the database nor the
// sections kept for SchreibeDruckerDaten.
void T_dataComputerInfo::_System_Bericht(QString& Computername, QString& Bericht)
{
    Computername = mv::win::computerName();
    Bericht = bericht(true).join(kCrLf);
}

// Returns the sections as a list so that one can be exchanged later by its index. The order is
// therefore part of the contract: a section inserted before the printers would move them away from
// kDruckerTeil. Without mitDruckern the printers' section is still added, with its title alone.
QStringList T_dataComputerInfo::bericht(bool mitDruckern)
{
    QStringList teile;

    // 1. only the variables support needs: others may carry passwords
    {
        // Variables that are not set are left out, while one set to an empty value appears as
        // "NAME=".
        QStringList zeilen;
        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& name : _ComputerInfo_Umgebungsvariablen()) {
            if (env.contains(name))
                zeilen << name + QLatin1Char('=') + env.value(name);
        }
        teile << abschnitt(QStringLiteral("Environment"), zeilen);
    }
    // 2. printers
    Q_ASSERT(teile.size() == kDruckerTeil);
    // Asking for the printers can take long, so Drucker_Liste is not called at all when they are
    // not wanted.
    teile << abschnitt(QStringLiteral("Drucker"), mitDruckern && Drucker_Liste ? Drucker_Liste() : QStringList());
    // 3. computer and operating system
    const QLocale loc = QLocale::system();
    // Labels without a value stay in the list, so this section has the same lines on every
    // workstation.
    teile << abschnitt(QStringLiteral("Computer & Betriebssystem"),
                       {QStringLiteral("Aktuelle Windows-Anmeldung: ") + _Windows_Benutzer(),
                        QStringLiteral("Computername: ") + mv::win::computerName(),
                        QStringLiteral("Registrierung: Unternehmen: "), QStringLiteral("Registrierung: Lizenz: "),
                        QStringLiteral("Sprache: ") + QLocale::languageToString(loc.language()) + QStringLiteral(" (")
                            + loc.name() + QLatin1Char(')'),
                        QStringLiteral("Full-Drag & Drop: "),
                        QStringLiteral("Plattform: ") + QSysInfo::kernelType() + QLatin1Char(' ')
                            + QSysInfo::currentCpuArchitecture(),
                        QStringLiteral("Windows-Version: ") + QSysInfo::prettyProductName() + QStringLiteral(" (")
                            + QSysInfo::kernelVersion() + QLatin1Char(')'),
                        QStringLiteral("Windows-Plus: "),
                        QStringLiteral("WindowAnimation: ") + _Ja_Nein(QApplication::isEffectEnabled(Qt::UI_AnimateMenu))});
    // 4. locale
    {
        // Both short formats are used twice, printed as they are and searched for their separator.
        const QString kurz = loc.dateFormat(QLocale::ShortFormat);
        const QString zeit = loc.timeFormat(QLocale::ShortFormat);
        // The first day of the week is Qt's number, 1 for Monday to 7 for Sunday. Any measurement
        // system other than the metric one is shown as "US", the British one included.
        teile << abschnitt(
            QStringLiteral("Lokale Einstellungen"),
            {QStringLiteral("LocaleMorningSymbol: ") + loc.amText(),
             QStringLiteral("LocaleAfternoonSymbol: ") + loc.pmText(), QStringLiteral("LocaleCalendarType: 1"),
             QStringLiteral("LocaleDateSeparator: ") + trennzeichen(kurz, QStringLiteral("dmy")),
             QStringLiteral("LocaleMonthDecimalSeparator: ") + loc.decimalPoint(),
             QStringLiteral("LocaleTimeSeparator: ") + trennzeichen(zeit, QStringLiteral("hmsap")),
             QStringLiteral("LocaleFirstDayOfWeek: ") + QString::number(int(loc.firstDayOfWeek())),
             QStringLiteral("LocaleFirstWeekOfYear: "),
             QStringLiteral("LocaleLongDateFormat: ") + loc.dateFormat(QLocale::LongFormat),
             QStringLiteral("LocaleShortDateFormat: ") + kurz, QStringLiteral("LocaleShortTimeFormat: ") + zeit,
             QStringLiteral("LocaleTime: ") + loc.timeFormat(QLocale::LongFormat), QStringLiteral("LocaleDigits: "),
             QStringLiteral("LocaleDecimalSeparator: ") + loc.decimalPoint(),
             QStringLiteral("LocaleNegativeNumberFormat: "), QStringLiteral("LocaleNumericGrouping: "),
             QStringLiteral("LocaleCurrencyDigits: "),
             QStringLiteral("LocaleCurrencyGrouping: "),
             QStringLiteral("LocaleCurrencySymbol: ") + loc.currencySymbol(), QStringLiteral("LocaleICurrency: "),
             QStringLiteral("LocaleNegativeCurrencyFormat: "),
             QStringLiteral("LocaleThousand: ") + loc.groupSeparator(),
             QStringLiteral("LocaleThousandSeparator: ") + loc.groupSeparator(),
             QStringLiteral("LocaleListSeparator: "),
             QStringLiteral("LocaleMeasureSystem: ")
                 + (loc.measurementSystem() == QLocale::MetricSystem ? QStringLiteral("metrisch")
                                                                      : QStringLiteral("US")),
             QStringLiteral("LocaleNegativeSign: ") + loc.negativeSign(),
             QStringLiteral("LocalePositiveSign: ") + loc.positiveSign(),
             QStringLiteral("LocaleZero: ") + loc.zeroDigit()});
    }
    // 5. memory
    {
        const Speicher s = speicherLesen();
        // The share of memory in use, rounded to whole percent: 5500 MB available of 16000 gives
        // 65.625, with 0.5 added 66.125, so 66. When the memory could not be read the total is 0,
        // and the check avoids dividing by it.
        const int last = s.gesamtMB > 0 ? int((1.0 - s.freiMB / s.gesamtMB) * 100.0 + 0.5) : 0;
        // The page and the physical entries show the same two figures; the virtual ones come from
        // the swap space.
        teile << abschnitt(QStringLiteral("Ressourcen & Speicher"),
                           {QStringLiteral("GDI-Ressourcen: "), QStringLiteral("SYS-Ressourcen: "),
                            QStringLiteral("USER-Ressourcen: "),
                            QStringLiteral("Geladener Speicher: ") + QString::number(last) + QStringLiteral(" %"),
                            QStringLiteral("MemPageFree: ") + mb(s.freiMB),
                            QStringLiteral("MemPageTotal: ") + mb(s.gesamtMB),
                            QStringLiteral("Freier physikalischer Speicher: ") + mb(s.freiMB),
                            QStringLiteral("Physikalischer Speicher: ") + mb(s.gesamtMB),
                            QStringLiteral("Freier virtueller Speicher: ") + mb(s.swapFreiMB),
                            QStringLiteral("Virtueller Speicher: ") + mb(s.swapGesamtMB)});
    }
    // 6. processor
    {
        const Prozessor p = prozessorLesen();
        // "Ja" only when the processor has all the features named, so {"fpu", "cmov"} needs both.
        // When no features were read, every entry is "Nein". The names are those of x86
        // processors, and others list different ones.
        auto flag = [&p](std::initializer_list<const char*> namen) {
            for (const char* n : namen) {
                if (!p.flags.contains(QLatin1String(n)))
                    return _Ja_Nein(false);
            }
            return _Ja_Nein(true);
        };
        teile << abschnitt(QStringLiteral("Prozessor"),
                           {QStringLiteral("ProcessorNumber: ") + QString::number(p.anzahl),
                            QStringLiteral("ProcessorType: ") + QSysInfo::currentCpuArchitecture(),
                            QStringLiteral("CPUName: ") + p.name, QStringLiteral("IDString: ") + p.hersteller,
                            QStringLiteral("Family: ") + p.familie, QStringLiteral("Model: ") + p.modell,
                            QStringLiteral("Stepping: ") + p.stepping,
                            QStringLiteral("AMD3DNow: ") + flag({"3dnow"}), QStringLiteral("APIC: ") + flag({"apic"}),
                            QStringLiteral("CMP_XCHG_8B: ") + flag({"cx8"}),
                            QStringLiteral("Cond_MOVE_Instruct: ") + flag({"cmov"}),
                            QStringLiteral("DebuggingExtensions: ") + flag({"de"}),
                            QStringLiteral("FPCond_MOVE_Instruct: ") + flag({"fpu", "cmov"}),
                            QStringLiteral("FPU: ") + flag({"fpu"}), QStringLiteral("GlobalPaging: ") + flag({"pge"}),
                            QStringLiteral("K86_ModelSpecificRegisters: ") + flag({"msr"}),
                            QStringLiteral("MachineCheckException: ") + flag({"mce"}),
                            QStringLiteral("MemoryTypeRangeRegisters: ") + flag({"mtrr"}),
                            QStringLiteral("MMX: ") + flag({"mmx"}),
                            QStringLiteral("PageSizeExtensions: ") + flag({"pse"}),
                            QStringLiteral("SysCallAndSysRet: ") + flag({"syscall"}),
                            QStringLiteral("TimeStampCoutner: ") + flag({"tsc"}),
                            QStringLiteral("VirtualModeExtensions: ") + flag({"vme"})});
    }
    // 7. display
    {
        // Can be null in a program without a screen; colour depth and resolution then stay empty,
        // while height and width show -1.
        QScreen* scr = QGuiApplication::primaryScreen();
        const QSize g = bildschirm();
        teile << abschnitt(QStringLiteral("Bildanzeige"),
                           {QStringLiteral("ScreenHeight: ") + mv::text::formatFloat(QStringLiteral("0"), g.height()),
                            QStringLiteral("ScreenWidth: ") + mv::text::formatFloat(QStringLiteral("0"), g.width()),
                            QStringLiteral("ColorDepth: ") + (scr ? QString::number(scr->depth()) : QString()),
                            QStringLiteral("ScreenPPi: ")
                                + (scr ? QString::number(qRound(scr->logicalDotsPerInch())) : QString()),
                            QStringLiteral("ScreenSaveActive: "), QStringLiteral("ScreenSaverDelay: "),
                            QStringLiteral("FontSmoothing: ")});
    }
    // 8. keyboard
    {
        const QStyleHints* h = QGuiApplication::styleHints();
        teile << abschnitt(QStringLiteral("Keyboard"),
                           {QStringLiteral("CapsLockState: "), QStringLiteral("KeyboardDelay: "),
                            QStringLiteral("KeyboardSpeed: ")
                                + (h ? QString::number(h->keyboardAutoRepeatRate()) : QString()),
                            QStringLiteral("ScrollLockState: "), QStringLiteral("SnapToDefaultButton: ")});
    }
    // 9. time zone
    {
        // The offset from UTC at this moment in minutes, daylight saving included: Central
        // European Time gives 60 in winter and 120 in summer. West of Greenwich it is negative.
        const QTimeZone tz = QTimeZone::systemTimeZone();
        teile << abschnitt(QStringLiteral("Zeitzone"),
                           {QStringLiteral("TimeZone: ") + QString::fromUtf8(tz.id()),
                            QStringLiteral("TimeZoneDiff: ")
                                + QString::number(tz.offsetFromUtc(QDateTime::currentDateTime()) / 60)});
    }
    // 10. folders
    {
        const QString temp = QDir::toNativeSeparators(QDir::tempPath()) + QDir::separator();
        // Four hexadecimal digits with leading zeros: 47 gives "MV002f.tmp", printed in capitals
        // below. The name is only shown; no file is created.
        const QString tempDatei =
            temp + QStringLiteral("MV%1.tmp").arg(QRandomGenerator::global()->bounded(0x10000), 4, 16, QLatin1Char('0'));
        teile << abschnitt(QStringLiteral("Path"),
                           {QStringLiteral("TempPath: ") + temp, QStringLiteral("WinPath: ") + QDir::rootPath(),
                            QStringLiteral("WinSysPath: ") + QLibraryInfo::path(QLibraryInfo::LibrariesPath),
                            QStringLiteral("TempFileName: ") + tempDatei.toUpper()});
    }
    // 11. others
    teile << abschnitt(QStringLiteral("Sonstige Einstellungen"), {QStringLiteral("WarningBeep: ")});
    // 12. drives
    {
        // The section first lists all drives and then adds a part for each. Everything goes into
        // one string, so the drives take a single place in the list of sections however many there
        // are.
        const QStringList laufwerke = Laufwerke_Liste ? Laufwerke_Liste() : QStringList();
        QString s = abschnitt(QStringLiteral("Laufwerke"), laufwerke);
        for (const QString& lw : laufwerke) {
            s += kCrLf;
            // Decided by the name before anything is read, so a floppy drive is never accessed.
            if (istDiskette(lw)) {
                s += abschnitt(QStringLiteral("Laufwerke ") + lw,
                               {QStringLiteral("Laufwerke A und B werden nicht geprüft (Diskettenlaufwerke).")});
                continue;
            }
            // A fresh record for each drive, so that no value of the previous one can show up
            // here.
            TLaufwerkDaten d;
            bool gelesen = false;
            try {
                // Laufwerk_Lesen can be replaced by a function that throws. A drive that fails in
                // either way gets a line saying so, and the report goes on with the next.
                gelesen = Laufwerk_Lesen && Laufwerk_Lesen(lw, d);
            } catch (...) {
                gelesen = false;
            }
            if (!gelesen) {
                s += abschnitt(QStringLiteral("Laufwerke ") + lw, {QStringLiteral("Kann nicht gelesen werden.")});
                continue;
            }
            s += abschnitt(QStringLiteral("Laufwerk ") + lw,
                           {QStringLiteral("ditype: ") + QString::number(d.Typ) + QStringLiteral(" (") + d.TypName
                                + QLatin1Char(')'),
                            QStringLiteral("diTotalSpace: ") + QString::number(d.Gesamt),
                            QStringLiteral("diFreeSpace: ") + QString::number(d.Frei),
                            QStringLiteral("diSectorsPerCluster: ") + QString::number(d.SektorenProCluster),
                            QStringLiteral("diBytesPerSector: ") + QString::number(d.BytesProSektor)});
        }
        teile << s;
    }
    // 13. addresses
    {
        // The addresses come as one text with a line end after the last one too; skipping empty
        // parts keeps that from becoming a blank line.
        const QString ip = _IP_Adressen();
        QStringList zeilen = ip.split(kCrLf, Qt::SkipEmptyParts);
        teile << abschnitt(QStringLiteral("IP-Adressen"), zeilen);
    }
    return teile;
}

// Two steps, each in its own transaction: insert the new row, then delete old ones. When the
// insert fails, the method returns and nothing is deleted. When the deletion fails, the new row
// stays and m_nummer is set, so the printers can still be added although an error is returned.
// Without _dataGlobal nothing is written and the answer is no error.
TErgebnis<> T_dataComputerInfo::SchreibeComputerInfoDaten()
{
    T_dataGlobal* g = _dataGlobal;
    if (!g)
        return {};
    try {
        // Cleared first: if this run fails before its commit, SchreibeDruckerDaten finds no number
        // and does not update the row of an earlier run.
        m_nummer = 0;
        // the printers are asked for at the first print, not at the start
        const QString computer = mv::win::computerName();
        // Kept in the member because SchreibeDruckerDaten joins the same sections again with the
        // printers filled in.
        m_teile = bericht(false);
        const QString text = m_teile.join(kCrLf);
        const QString benutzer = _Windows_Benutzer();

        // The transaction must get its database first, since the statements below take theirs from
        // it.
        g->_Transaktion_DB_Setzen(ta_ComputerInfo);
        mv::db::Database* db = ta_ComputerInfo->defaultDatabase();
        sp_ComputerInfo_NextNummer->setDatabase(db);
        sql_Insert->setDatabase(db);
        sql_Delete->setDatabase(db);

        try {
            TransaktionsWaechter ta(ta_ComputerInfo, TransaktionsBeginn::Neu);
            sp_ComputerInfo_NextNummer->execProc();
            // The number is fetched before the insert, in the same transaction, so it is known
            // here and can be kept for the later update.
            const int nummer = sp_ComputerInfo_NextNummer->paramByName(QStringLiteral("NEXT_ID")).asInteger();
            mv::db::Statement& s = *sql_Insert;
            s.close();
            s.paramByName(QStringLiteral("NUMMER")).setAsInteger(nummer);
            // The names are cut before they are bound, this one to 100 characters and the
            // program's login name to 50.
            s.paramByName(QStringLiteral("COMPUTERNAME")).setAsString(computer.left(100));
            s.paramByName(QStringLiteral("ERMITTLUNG_DATUM")).setAsDateTime(QDateTime::currentDateTime());
            s.paramByName(QStringLiteral("USERNAME")).setAsString(benutzer.left(100));
            s.paramByName(QStringLiteral("USERNAME_MV")).setAsString(Anmeldename.left(50));
            s.paramByName(QStringLiteral("COMPUTERDATEN")).setAsMemo(text);
            // Read again here, so the figure can differ slightly from the one in the report text.
            s.paramByName(QStringLiteral("FREIER_SPEICHER")).setAsDouble(LeseComputerInfo(QStringLiteral("freier Speicher")));
            s.paramByName(QStringLiteral("SCREEN_WIDTH")).setAsDouble(LeseComputerInfo(QStringLiteral("Screen width")));
            s.paramByName(QStringLiteral("SCREEN_HEIGHT")).setAsDouble(LeseComputerInfo(QStringLiteral("Screen height")));
            s.execQuery();
            s.close();
            ta.festschreiben();
            // Set only after the commit, so m_nummer never names a row that was not stored.
            m_nummer = nummer;
        } catch (const std::exception& e) {
            return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Schreiben neuer Computer-Daten."), e);
        }

        try {
            TransaktionsWaechter ta(ta_ComputerInfo, TransaktionsBeginn::Neu);
            sql_Delete->close();
            // The limit counts from this moment and not from midnight: a row 51 days old goes, one
            // 49 days old stays. It applies to the rows of all workstations, as the statement does
            // not ask for the computer's name.
            sql_Delete->paramByName(QStringLiteral("LOESCH_DATUM")).setAsDateTime(QDateTime::currentDateTime().addDays(-50));
            sql_Delete->execQuery();
            sql_Delete->close();
            ta.festschreiben();
        } catch (const std::exception& e) {
            return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Löschen alter Computer-Daten."), e);
        }
    } catch (const std::exception& e) {
        // each step ends its own transaction
        return TErgebnis<>::Fehler(QStringLiteral("Allgemeiner Fehler beim Schreiben der Computer-Daten."), e);
    }
    return {};
}

// Adds the printers to the row SchreibeComputerInfoDaten wrote, at most once per object. A call
// without such a row does nothing, reports no error and does not use up the one attempt.
TErgebnis<> T_dataComputerInfo::SchreibeDruckerDaten()
{
    T_dataGlobal* g = _dataGlobal;
    if (m_druckerGeschrieben || m_nummer <= 0 || !g)
        return {};
    // Set before the work, so a failed attempt is not repeated and the user does not meet the same
    // error at every print.
    m_druckerGeschrieben = true;
    try {
        // Replaces the section that was left with its title alone. The index is valid here,
        // because a number above 0 means that the sections were built before.
        m_teile[kDruckerTeil] = abschnitt(QStringLiteral("Drucker"), Drucker_Liste ? Drucker_Liste() : QStringList());
        g->_Transaktion_DB_Setzen(ta_ComputerInfo);
        sql_Drucker->setDatabase(ta_ComputerInfo->defaultDatabase());
        TransaktionsWaechter ta(ta_ComputerInfo, TransaktionsBeginn::Neu);
        sql_Drucker->close();
        // The whole report is written again; apart from the printers it still shows the state at
        // the time of the insert.
        sql_Drucker->paramByName(QStringLiteral("COMPUTERDATEN")).setAsMemo(m_teile.join(kCrLf));
        sql_Drucker->paramByName(QStringLiteral("NUMMER")).setAsInteger(m_nummer);
        sql_Drucker->execQuery();
        sql_Drucker->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Schreiben der Drucker in die Computer-Daten."), e);
    }
    return {};
}
