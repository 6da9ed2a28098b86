/*
 * Turns the data of one document into the sectioned index text the archive service reads, and
 * hands document and text over through the inbox folder. Callers fill the public fields and
 * keyword lists first; a filing routine then draws a number if needed, finds the inbox, sets the
 * name fields, and only afterwards builds the text, because the text contains those names. A
 * marker file is created before the index and the copy and removed after them. The same text can
 * go to the scan companion over a socket as a single line.
 */
#include "documents/archive/daten/indexdaten.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include "core/data/dataglobal.h"
#include "core/globals.h"
#include "core/services/archiveingang.h"
#include "documents/archive/daten/archivnummer.h"
#include "platform/text/win1252.h"
#include "platform/win/files.h"
#include "platform/win/inifile.h"

namespace {

// a value written on one line of the index text
QString einzeilig(const QString& s)
{
    // The characters are removed, not replaced by blanks: "A", CR, LF, "B" becomes "AB". Tabs go
    // too, because the tab-separated form uses them as line ends.
    QString out = s;
    out.remove(QLatin1Char('\r'));
    out.remove(QLatin1Char('\n'));
    out.remove(QLatin1Char('\t'));
    return out;
}

QString jn(bool b) { return b ? QStringLiteral("J") : QStringLiteral("N"); }

// the refusal of a filing without an inbox folder
TErgebnis<> keinEingang()
{
    return TErgebnis<>::Abgelehnt(QStringLiteral("Der Eingangsordner für Dokumente zur Archivierung ist nicht "
                                                 "angegeben. Dokumente können nicht archviert werden."));
}

} // namespace

// The time value starts as the moment of construction; a document with another date needs it set
// before the text is built.
TDMSIndexDaten::TDMSIndexDaten(QObject* owner) : QObject(owner), Zeitwert(QDateTime::currentDateTime()) {}

int TDMSIndexDaten::_IndexGruppe_Suchen(const QString& Bezeichner, const QString& Wert) const
{
    // The argument is normalised but the stored entries are compared as they are. An entry put
    // directly into the public lists in lower case or with blanks around it is therefore not
    // found.
    const QString b = Bezeichner.trimmed().toUpper(), w = Wert.trimmed().toUpper();
    // Name and value of a pair share one index in two separate lists. The double bound keeps the
    // loop inside both even if their lengths differ.
    for (qsizetype i = 0; i < IndexGruppe_Bezeichner.size() && i < IndexGruppe_Name.size(); ++i)
        if (IndexGruppe_Bezeichner[i] == b && IndexGruppe_Name[i] == w)
            return int(i);
    return -1;
}

void TDMSIndexDaten::_IndexGruppe_Hinzufuegen(const QString& Bezeichner, const QString& Wert)
{
    const QString b = Bezeichner.trimmed().toUpper(), w = Wert.trimmed().toUpper();
    if (b.isEmpty() || w.isEmpty() || _IndexGruppe_Suchen(b, w) >= 0)
        return;
    // Both lists must grow together, or every later name would be paired with the wrong value.
    IndexGruppe_Bezeichner << b;
    IndexGruppe_Name << w;
}

int TDMSIndexDaten::_KeyWord_Suchen(const QString& Wort) const
{
    // Returns -1 when the word is absent; as with the pairs, only the searched word is normalised.
    return int(IndexKeyWords.indexOf(Wort.trimmed().toUpper()));
}

void TDMSIndexDaten::_KeyWord_Hinzufuegen(const QString& Wort)
{
    const QString w = Wort.trimmed().toUpper();
    if (!w.isEmpty() && !IndexKeyWords.contains(w))
        IndexKeyWords << w;
}

// Builds the text as a list of lines first and adds the line ends in one place at the end. Group
// and case numbers below 1 are written as an empty value after the equals sign, so 0 gives
// "GRUPPE_NR=", while the document number is written as it stands, -1 included.
QString TDMSIndexDaten::_Index_Text(bool WithHeader, bool TabSeparated) const
{
    QStringList z;
    if (WithHeader)
        z << einzeilig(Kennung) + (ReIndex ? QStringLiteral("_REINDEX_FILE") : QStringLiteral("_FILE_ARCHIV"))
          << QString();
    z << QStringLiteral("[DOKUMENT]") << QStringLiteral("ERSTELLT_VON_NAME=") + einzeilig(Erstellt_Von_Name)
      << QStringLiteral("DOKUMENT_TYP_NR=") + QString::number(Dokument_Typ_Nr)
      << QStringLiteral("DMS_DOK_NR=") + QString::number(Dokument_Nr)
      << QStringLiteral("AENDERUNGSINDEX=") + einzeilig(Aenderungsindex)
      << QStringLiteral("DOKUMENT_NR_DUPLIKAT_CHECK=") + einzeilig(Dokument_Nr_Duplikat_Check)
      << QStringLiteral("GRUPPE_NR=") + (Gruppe_Nr < 1 ? QString() : QString::number(Gruppe_Nr))
      << QStringLiteral("GRUPPE_NR_TEXT=") + einzeilig(Gruppe_Nr_Text).trimmed()
      << QStringLiteral("VORGANG_ID=") + (Vorgang_ID < 1 ? QString() : QString::number(Vorgang_ID))
      << QStringLiteral("DOK_NAME=") + einzeilig(Dokumenten_Name)
      << QStringLiteral("ZEIT_WERT=") + Zeitwert.toString(QStringLiteral("dd.MM.yyyy")) << QString()
      << QStringLiteral("[INDEX_GRUPPEN]");
    // A pair becomes "NAME=VALUE"; an entry in the longer list without a partner is not written.
    for (qsizetype i = 0; i < IndexGruppe_Bezeichner.size() && i < IndexGruppe_Name.size(); ++i)
        z << einzeilig(IndexGruppe_Bezeichner[i]) + QLatin1Char('=') + einzeilig(IndexGruppe_Name[i]);
    z << QString() << QStringLiteral("[INDEX_WORT]");
    for (const QString& w : IndexKeyWords)
        z << einzeilig(w);
    z << QString() << QStringLiteral("[ARCHIVIERUNG]") << QStringLiteral("AUTO_ARCHIVIERUNG=") + jn(AutoArchivierung)
      << QStringLiteral("DOC_NAME=") + einzeilig(DocName) << QString() << QStringLiteral("[AKTION]")
      << QStringLiteral("DOCOPYFILE=") + jn(DoCopyFile) << QString() << QStringLiteral("[REINDEX]")
      << QStringLiteral("REINDEX=") + jn(ReIndex) << QString() << QStringLiteral("[VERSIONIERUNG]")
      << QStringLiteral("CHECKIN_VERSION=") + jn(CheckIn_Version)
      << QStringLiteral("CHECKIN_NUMMER=") + QString::number(CheckIn_Nummer)
      << QStringLiteral("STAMM_NUMMER=") + QString::number(Version_Stamm_Nummer)
      << QStringLiteral("VORGAENGER_NUMMER=") + QString::number(Version_Vorgaenger_Nummer)
      << QStringLiteral("ZAEHLER=") + QString::number(Version_Zaehler)
      << QStringLiteral("AKTUELL=") + jn(Version_Aktuell) << QString() << QStringLiteral("[VERSIONIERUNG_INFO]");
    // the info keeps its own lines; none of them may open a section
    QString info = Version_Info;
    // CR LF has to be reduced before the single CR. In the other order one line break would become
    // two and leave an empty line between the lines.
    info.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    info.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList infoZeilen = info.split(QLatin1Char('\n'));
    // A line such as "[AKTION]" in the info becomes " [AKTION]" and stays plain text.
    for (QString& l : infoZeilen)
        if (l.startsWith(QLatin1Char('[')))
            l.prepend(QLatin1Char(' '));
    // Joined with CR LF like the other lines, so that the tab replacement below catches the breaks
    // inside the info as well.
    z << infoZeilen.join(QStringLiteral("\r\n"));
    // The section is left out entirely when there is no function data; otherwise it comes last,
    // with the data on one line.
    if (!Funktion_Data.trimmed().isEmpty())
        z << QString() << QStringLiteral("[FUNKTION]") << einzeilig(Funktion_Data).trimmed();
    QString text;
    for (const QString& l : z)
        text += l + QStringLiteral("\r\n");
    // Done on the finished text, so each line, the last included, ends in a tab and the whole
    // holds no CR LF any more.
    if (TabSeparated)
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\t"));
    return text;
}

// Unlike _Index_Text, this form takes document type, case, version and action from fixed values,
// whatever the fields say, and writes the time of day with the date. The sections for full text
// and version info stay empty; group, names, keywords and DocName still come from the object.
QString TDMSIndexDaten::_Index_Text_Versand(const QString& TypKuerzel) const
{
    QStringList z;
    z << einzeilig(Kennung) + QStringLiteral("_FILE_ARCHIV") << QString() << QStringLiteral("[DOKUMENT]")
      << QStringLiteral("ERSTELLT_VON_NAME=") + einzeilig(Erstellt_Von_Name) << QStringLiteral("DOKUMENT_TYP_NR=1")
      << QStringLiteral("DOKUMENT_TYP_KUERZEL=") + einzeilig(TypKuerzel)
      << QStringLiteral("DOKUMENT_NR_DUPLIKAT_CHECK=") + einzeilig(Dokument_Nr_Duplikat_Check)
      << QStringLiteral("GRUPPE_NR=") + (Gruppe_Nr < 1 ? QString() : QString::number(Gruppe_Nr))
      << QStringLiteral("VORGANG_ID=-1")
      << QStringLiteral("DOK_NAME=") + einzeilig(Dokumenten_Name)
      << QStringLiteral("ZEIT_WERT=") + Zeitwert.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) << QString()
      << QStringLiteral("[INDEX_GRUPPEN]");
    for (qsizetype i = 0; i < IndexGruppe_Bezeichner.size() && i < IndexGruppe_Name.size(); ++i)
        z << einzeilig(IndexGruppe_Bezeichner[i]) + QLatin1Char('=') + einzeilig(IndexGruppe_Name[i]);
    z << QString() << QStringLiteral("[INDEX_WORT]");
    for (const QString& w : IndexKeyWords)
        z << einzeilig(w);
    z << QString() << QStringLiteral("[INDEX_VOLLTEXT]") << QString() << QStringLiteral("[ARCHIVIERUNG]")
      << QStringLiteral("AUTO_ARCHIVIERUNG=N") << QStringLiteral("DOC_NAME=") + einzeilig(DocName) << QString()
      << QStringLiteral("[AKTION]") << QStringLiteral("DOCOPYFILE=J") << QString() << QStringLiteral("[REINDEX]")
      << QStringLiteral("REINDEX=N") << QString() << QStringLiteral("[VERSIONIERUNG]")
      << QStringLiteral("CHECKIN_VERSION=N") << QStringLiteral("CHECKIN_NUMMER=-1") << QStringLiteral("STAMM_NUMMER=0")
      << QStringLiteral("VORGAENGER_NUMMER=0") << QStringLiteral("ZAEHLER=0") << QStringLiteral("AKTUELL=N")
      << QString() << QStringLiteral("[VERSIONIERUNG_INFO]");
    QString text;
    for (const QString& l : z)
        text += l + QStringLiteral("\r\n");
    return text;
}

void TDMSIndexDaten::_Schlagworte_Uebernehmen(const QString& Namen, const QString& Werte, const QString& Woerter)
{
    static const QRegularExpression trenner(QStringLiteral("[,;]"));
    // Empty parts are kept by the split, so positions stay aligned: names "A,,B" with values
    // "1,2,3" give A=1 and B=3, and the 2 is dropped for lack of a name. Names beyond the last
    // value, or values beyond the last name, are ignored.
    const QStringList n = Namen.split(trenner), w = Werte.split(trenner);
    // one line per pair as the texts list them (the same order number on
    // several positions is several lines); only empty ones are left out
    for (qsizetype i = 0; i < n.size() && i < w.size(); ++i) {
        const QString b = n[i].trimmed().toUpper(), v = w[i].trimmed().toUpper();
        if (!b.isEmpty() && !v.isEmpty()) {
            IndexGruppe_Bezeichner << b;
            IndexGruppe_Name << v;
        }
    }
    // Free words need no partner; blank ones are skipped and repeated ones kept, since this
    // bypasses _KeyWord_Hinzufuegen.
    for (const QString& wort : Woerter.split(trenner))
        if (const QString v = wort.trimmed().toUpper(); !v.isEmpty())
            IndexKeyWords << v;
}

// The object's own IniDatei wins over the program-wide one. A missing file and a blank entry both
// end with gesetzt false, which the filing routines turn into the refusal.
QString TDMSIndexDaten::eingang(bool& gesetzt) const
{
    const QString ini = IniDatei.isEmpty() ? Ini_Datei : IniDatei;
    QString ordner;
    if (!ini.isEmpty() && QFileInfo::exists(mv::win::localPath(ini)))
        ordner = mv::win::IniFile(mv::win::localPath(ini))
                     .readString(QStringLiteral("DMS_DOKUMENTENEINGANG"), QStringLiteral("DIR_USER"), QString());
    // Decided on the trimmed entry before the path is converted, so an entry of blanks counts as
    // not set.
    gesetzt = !ordner.trimmed().isEmpty();
    ordner = mv::win::localPath(ordner.trimmed());
    // The callers add their own slash before the file name. "/in//" becomes "/in", while a lone
    // "/" is kept because of the size check.
    while (ordner.size() > 1 && ordner.endsWith(QLatin1Char('/')))
        ordner.chop(1);
    return ordner;
}

// Hands the object's NeueNummer function on to the draw. Both filing routines call this before
// they touch the inbox, so a failed draw leaves no file behind.
TErgebnis<int> TDMSIndexDaten::neueNummer() const
{
    return archivnummer::naechste(NeueNummer);
}

void TDMSIndexDaten::warten(int ms) const
{
    // A function set by the caller replaces the whole pause, including the check for zero or
    // negative times below.
    if (Warten) {
        Warten(ms);
        return;
    }
    if (ms <= 0)
        return;
    // the message loop sleeps until the timer is due instead of spinning
    if (!QCoreApplication::instance()) {
        QThread::msleep(ulong(ms));
        return;
    }
    // Other events are handled while this loop runs, so slots and timers may fire in the middle of
    // a filing. This object and the data of the filing must outlive the pause.
    QEventLoop schleife;
    QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
    schleife.exec();
}

// The order is number, inbox, names, text, marker, index, copy, marker removed. Everything that
// can be refused is settled before the first file is created.
TErgebnis<> TDMSIndexDaten::_Dokument_Archivieren(const QString& SourcePath, const QString& Ticket)
{
    QString prefix;
    // Only a blank ticket leads to a prefix: number 57 and "Brief.pdf" give "{MV_57}Brief.pdf".
    // With a ticket the target keeps the source's own file name, and the ticket itself is not
    // added to it.
    if (Ticket.trimmed().isEmpty()) {
        // without a number nothing is filed: a marker without one would be lost
        const TErgebnis<int> n = neueNummer();
        if (!n)
            return n;
        prefix = QStringLiteral("{MV_") + QString::number(*n) + QLatin1Char('}');
    }
    bool gesetzt = false;
    const QString ordner = eingang(gesetzt);
    if (!gesetzt)
        return keinEingang();
    const QString quelle = mv::win::localPath(SourcePath);
    // Must be set before the text is built, because DOK_NAME is taken from it. It holds the name
    // without the prefix.
    Dokumenten_Name = QFileInfo(quelle).fileName();
    const QString ziel = ordner + QLatin1Char('/') + prefix + Dokumenten_Name;
    const QString index = archiveingang::indexDatei(ziel);
    const QString marker = archiveingang::markerDatei(ziel);
    const QString text = _Index_Text(true, false);
    // The marker has to exist before the index, otherwise the service could pick up an index whose
    // document is still being copied.
    archiveingang::markerAnlegen(marker);
    // the index is written when indexSchreiben returns, and the marker keeps
    // the service away until the copy is done: nothing to wait for here
    archiveingang::indexSchreiben(index, text);
    // an existing target was written by the print dialog under its inbox
    // name: only the index was missing, nothing is copied
    TErgebnis<> r = TErgebnis<>::Abgebrochen();
    // Copying needs a written index and a free target name. If either condition fails, the result
    // stays Abgebrochen, though an index written for an existing target remains.
    if (QFileInfo::exists(index) && !QFileInfo::exists(ziel)) {
        QString fehler;
        // The pauses of the copy routine are routed through warten, so a caller's own Warten
        // function applies here too.
        if (archiveingang::kopieren(quelle, ziel, 40, 500, &fehler, [this](int ms) { warten(ms); })) {
            r = TErgebnis<>();
        } else {
            const QString meldung = QStringLiteral("Die Datei \"") + SourcePath
                + QStringLiteral("\" konnte zur Archivierung nicht kopiert werden. \r\n"
                                 "Ist die Datei in einer Anwendung geöffnet?\r\n"
                                 "Die Datei wird nicht archiviert. Bitte wiederholen Sie den Vorgang.\r\n\r\n")
                + fehler;
            r = TErgebnis<>::Fehler(meldung, meldung);
            // An index without its document must not stay in the inbox once the marker is gone.
            QFile::remove(index);
        }
    }
    // Reached on success, failure and abort alike; a marker left behind would keep the service
    // away from this hand-over.
    archiveingang::markerEntfernen(marker);
    return r;
}

TErgebnis<> TDMSIndexDaten::_Dokument_Einchecken_Archivieren(const QString& SourcePath, const QString& NumberText)
{
    // A given number is used as text, trimmed but not checked for being numeric; a blank one is
    // replaced by a newly drawn number.
    QString nummer = NumberText.trimmed();
    if (nummer.isEmpty()) {
        // without a number nothing is checked in
        const TErgebnis<int> n = neueNummer();
        if (!n)
            return n;
        nummer = QString::number(*n);
    }
    const QString prefix = QStringLiteral("{MV_") + nummer + QLatin1Char('}');
    bool gesetzt = false;
    const QString ordner = eingang(gesetzt);
    if (!gesetzt)
        return keinEingang();
    const QString quelle = mv::win::localPath(SourcePath);
    Dokumenten_Name = QFileInfo(quelle).fileName();
    const QString zielName = prefix + Dokumenten_Name;
    // DocName carries the prefixed name while Dokumenten_Name keeps the plain one: with number 57,
    // DOC_NAME is "{MV_57}Plan.pdf" and DOK_NAME is "Plan.pdf". Both go into the index text, so
    // they are set before it is built.
    DocName = zielName;
    const QString ziel = ordner + QLatin1Char('/') + zielName;
    const QString index = archiveingang::indexDatei(ziel);
    // the service leaves the hand-over alone until both files are there
    const QString marker = archiveingang::markerDatei(ziel);
    archiveingang::markerAnlegen(marker);
    archiveingang::indexSchreiben(index, _Index_Text(true, false));
    // Without an index the copy is not attempted, and the source folder stays untouched.
    if (!QFileInfo::exists(index)) {
        archiveingang::markerEntfernen(marker);
        return TErgebnis<>::Abgebrochen();
    }
    archiveingang::kopieren(quelle, ziel, 1, 0);
    const bool kopiert = QFileInfo::exists(ziel);
    // The index is removed while the marker still stands, so the service does not meet an index
    // without a document.
    if (!kopiert)
        QFile::remove(index);
    archiveingang::markerEntfernen(marker);
    if (!kopiert)
        return TErgebnis<>::Abgebrochen();
    // the check-out folder of the version goes with it
    if (!QDir(QFileInfo(quelle).absolutePath()).removeRecursively())
        return TErgebnis<>::Abgebrochen();
    return TErgebnis<>();
}

// Values keep their case and repeats are kept, unlike in the Hinzufuegen methods of
// TDMSIndexDaten. A name without a value is dropped.
void TDMS_KeyWords::_Add(const QString& Bezeichner, const QString& Wert)
{
    const QString b = Bezeichner.trimmed(), w = Wert.trimmed();
    if (!b.isEmpty() && !w.isEmpty()) {
        this->Bezeichner << b;
        Werte << w;
    } else if (!w.isEmpty()) {
        KeyWords << w;
    }
}

QString TDMS_KeyWords::_Liste_Als_Text(const QStringList& Liste, const QString& Separator)
{
    QString text;
    for (const QString& e : Liste) {
        // Blank entries at the start add no separator, later ones do: "", "A", "", "B" joined with
        // ";" give "A;;B".
        if (!text.trimmed().isEmpty())
            text += Separator;
        text += e;
    }
    return text;
}

TErgebnis<> TDMSIndexDaten::_An_ScanSnap_Senden()
{
    // These values hold when there is no ini file and also serve as the fallback for each entry
    // missing from it.
    QString host = QStringLiteral("127.0.0.1");
    int port = 45678;
    const QString ini = mv::win::localPath(IniDatei.isEmpty() ? Ini_Datei : IniDatei);
    if (QFileInfo::exists(ini)) {
        const mv::win::IniFile i(ini);
        host = i.readString(QStringLiteral("SCAN_SNAP_EINSTELLUNGEN"), QStringLiteral("SCANSNAP_HOST"), host);
        port = i.readInteger(QStringLiteral("SCAN_SNAP_EINSTELLUNGEN"), QStringLiteral("SCANSNAP_PORT"), port);
    }
    QTcpSocket client;
    // Each try waits up to 3 seconds, so an unreachable companion can block the calling thread for
    // about 9 seconds before the refusal.
    for (int versuch = 0; versuch < 3 && client.state() != QAbstractSocket::ConnectedState; ++versuch) {
        // Resets the socket after a failed try; a connect on a socket that is still connecting
        // would be rejected.
        client.abort();
        client.connectToHost(host, quint16(port));
        client.waitForConnected(3000);
    }
    if (client.state() != QAbstractSocket::ConnectedState)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Es konnte keine Verbindung zu DE-VaruDiru hergestellt werden.\r\n"
                                                     "Bitte starten Sie DE-VaruDiru, um die Daten mit einem Dokument zu "
                                                     "verbinden."));
    // The tab-separated text has no line end of its own left, so the CR LF added here is the only
    // one and marks the end of the message.
    client.write(mv::text::toWin1252(_Index_Text(true, true) + QStringLiteral("\r\n")));
    client.waitForBytesWritten(3000);
    client.disconnectFromHost();
    // The socket may already be closed after the disconnect call, and waiting is only meaningful
    // while it is still closing.
    if (client.state() != QAbstractSocket::UnconnectedState)
        client.waitForDisconnected(3000);
    return {};
}
