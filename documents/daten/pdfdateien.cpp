/*
 * Prints, merges, reads and splits PDF files without a viewer. A print first turns its parameters
 * into one quoted option text, which is then parsed back into argument lists for lp, one list per
 * job; keys and quoting must therefore agree on both sides. Splitting builds on the group markers:
 * the page texts yield groups and their page lists, and these two parallel lists are the input for
 * writing one file per group. Page access and merging go through the tool table from
 * pdfWerkzeuge(), which can be null, so its users check it before each use.
 */
#include "documents/daten/pdfdateien.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "documents/pdf/werkzeuge/laden.h"
#include "documents/shell/dateiname.h"

namespace {

const QString kBeginn = QStringLiteral("#!*%CoMeBl_B%*!#");
const QString kEnde = QStringLiteral("#!*%CoMeBl_E%*!#");

// Font and size count only together with a text: if left, centre and right are all blank, nothing
// is added. The prefix is glued to the key, so HEADER with font Arial, size 10 and centre text
// Rechnung gives HEADERFONT=Arial, HEADERSIZE=10 and HEADERC=Rechnung.
void blockAnhaengen(QStringList& eintraege, const QString& art, const QString& schrift, int groesse,
                    const QString& links, const QString& mitte, const QString& rechts)
{
    if (links.trimmed().isEmpty() && mitte.trimmed().isEmpty() && rechts.trimmed().isEmpty())
        return;
    if (!schrift.trimmed().isEmpty())
        eintraege << art + QStringLiteral("FONT=") + schrift;
    if (groesse > 0)
        eintraege << art + QStringLiteral("SIZE=") + QString::number(groesse);
    if (!links.trimmed().isEmpty())
        eintraege << art + QStringLiteral("L=") + links.trimmed();
    if (!mitte.trimmed().isEmpty())
        eintraege << art + QStringLiteral("C=") + mitte.trimmed();
    if (!rechts.trimmed().isEmpty())
        eintraege << art + QStringLiteral("R=") + rechts.trimmed();
}

// the value of a key in the option text ("" when missing)
QString option(const QString& optionen, const QString& schluessel)
{
    // The opening quote ties the key to the start of an entry, and the value runs to the next
    // quote. A missing key gives an empty text, which the callers' toInt() turns into 0, the value
    // for "not set".
    const QRegularExpression re(QStringLiteral("\"") + QRegularExpression::escape(schluessel)
                                + QStringLiteral("=([^\"]*)\""));
    const QRegularExpressionMatch m = re.match(optionen);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

QString _PDF_Druck_Optionen(const QString& Printer, int Copies, int FromPage, int ToPage, int Tray1, int Tray2,
                            int Stretch, int Duplex, const QString& HeaderFont, int HeaderSize,
                            const QString& HeaderLeft, const QString& HeaderCentre, const QString& HeaderRight,
                            const QString& FooterFont, int FooterSize, const QString& FooterLeft,
                            const QString& FooterCentre, const QString& FooterRight)
{
    QStringList e;
    e << QStringLiteral("PRINTER=") + Printer << QStringLiteral("COPIES=") + QString::number(Copies)
      << QStringLiteral("TRAY1=") + QString::number(Tray1) << QStringLiteral("TRAY2=") + QString::number(Tray2)
      << QStringLiteral("STRETCH=") + QString::number(Stretch) << QStringLiteral("DUPLEX=") + QString::number(Duplex);
    if (FromPage > 0)
        e << QStringLiteral("FROM=") + QString::number(FromPage);
    if (ToPage > 0)
        e << QStringLiteral("TO=") + QString::number(ToPage);
    blockAnhaengen(e, QStringLiteral("HEADER"), HeaderFont, HeaderSize, HeaderLeft, HeaderCentre, HeaderRight);
    blockAnhaengen(e, QStringLiteral("FOOTER"), FooterFont, FooterSize, FooterLeft, FooterCentre, FooterRight);
    // These quotes are what option() searches for; without them no key would be found again.
    for (QString& x : e)
        x = QLatin1Char('"') + x + QLatin1Char('"');
    QString text = e.join(QStringLiteral(", "));
    text.remove(QStringLiteral("\r\n"));
    return text;
}

// Asks lpoptions and takes the first InputSlot line of its output. The call blocks for up to about
// 15 seconds, and an empty list stands for a failed start, a timeout or a printer without that
// option.
QStringList _PDF_Drucker_Schaechte(const QString& Printer)
{
    QProcess p;
    p.setProgram(QStringLiteral("lpoptions"));
    QStringList a;
    if (!Printer.trimmed().isEmpty())
        a << QStringLiteral("-p") << Printer.trimmed();
    a << QStringLiteral("-l");
    p.setArguments(a);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForStarted(5000))
        return {};
    // A hanging lpoptions is killed and waited for briefly, so that the process is not still
    // running when the QProcess object is destroyed.
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    // "InputSlot/Media Source: Auto *Tray1 Tray2": the default is starred
    const QStringList zeilen = QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& z : zeilen) {
        const qsizetype doppelpunkt = z.indexOf(QLatin1Char(':'));
        // The option name is the part before the slash: "InputSlot/Media Source" gives InputSlot.
        // Lines without a colon are passed over.
        if (doppelpunkt < 0 || z.left(doppelpunkt).section(QLatin1Char('/'), 0, 0).trimmed() != QLatin1String("InputSlot"))
            continue;
        QStringList schaechte;
        for (QString w : z.mid(doppelpunkt + 1).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            // Only the star goes, the entry keeps its position, because the position is the tray
            // number: "Auto *Tray1 Tray2" gives Auto, Tray1, Tray2, and tray 2 is then Tray1.
            if (w.startsWith(QLatin1Char('*')))
                w.remove(0, 1);
            if (!w.isEmpty())
                schaechte << w;
        }
        return schaechte;
    }
    return {};
}

QList<QStringList> _PDF_Druck_Auftraege(const QString& FileName, const QString& Optionen,
                                        const QStringList& Schaechte, int Seitenzahl)
{
    const QString drucker = option(Optionen, QStringLiteral("PRINTER")).trimmed();
    // A missing, zero or negative number of copies becomes one.
    const int kopien = std::max(1, option(Optionen, QStringLiteral("COPIES")).toInt());
    const int von = option(Optionen, QStringLiteral("FROM")).toInt();
    const int bis = option(Optionen, QStringLiteral("TO")).toInt();
    const int schacht1 = option(Optionen, QStringLiteral("TRAY1")).toInt();
    const int schacht2 = option(Optionen, QStringLiteral("TRAY2")).toInt();
    const bool einpassen = option(Optionen, QStringLiteral("STRETCH")).toInt() > 0;
    const int duplex = option(Optionen, QStringLiteral("DUPLEX")).toInt();
    // one job: pages erste to letzte (0: to the end) from the tray
    const auto auftrag = [&](int erste, int letzte, int schacht) {
        QStringList a;
        if (!drucker.isEmpty())
            a << QStringLiteral("-d") << drucker;
        a << QStringLiteral("-n") << QString::number(kopien);
        // Without a range no -P is passed and the whole file prints. Otherwise first 3 and last 3
        // give "3", first 2 and last 5 give "2-5", and first 3 with last 0 gives "3-", which runs
        // to the end.
        if (erste > 1 || letzte > 0)
            a << QStringLiteral("-P")
              << (letzte == erste ? QString::number(erste)
                                  : QString::number(erste) + QLatin1Char('-')
                                        + (letzte > 0 ? QString::number(letzte) : QString()));
        // Trays count from 1, the list from 0. With Auto, Tray1 and Tray2 known, tray 3 becomes
        // InputSlot=Tray2, while tray 4 lies beyond the list and becomes media-source=tray-4. An
        // empty list sends each tray number down the second way.
        if (schacht > 0)
            a << QStringLiteral("-o")
              << (schacht <= Schaechte.size() ? QStringLiteral("InputSlot=") + Schaechte.at(schacht - 1)
                                              : QStringLiteral("media-source=tray-") + QString::number(schacht));
        if (einpassen)
            a << QStringLiteral("-o") << QStringLiteral("fit-to-page");
        // 0 is one-sided and 2 turns on the short edge; 1 and all other values turn on the long
        // edge.
        a << QStringLiteral("-o")
          << (duplex == 0 ? QStringLiteral("sides=one-sided")
                          : duplex == 2 ? QStringLiteral("sides=two-sided-short-edge")
                                        : QStringLiteral("sides=two-sided-long-edge"));
        // The double dash ends the options, so a file name that starts with a dash is still taken
        // as a file.
        a << QStringLiteral("--") << FileName;
        return a;
    };
    // The first page printed is page 1 unless FROM names a later one; the tray split below counts
    // from here, not from the start of the file.
    const int erste = von > 0 ? von : 1;
    if (schacht1 > 0 && schacht2 > 0 && schacht1 != schacht2) {
        QList<QStringList> l{auftrag(erste, erste, schacht1)};
        // The second job exists only if both the range and the file go beyond the first page. From
        // page 1 with no end and 5 pages, the jobs are "1" and "2-"; with TO=1 or a file of one
        // page only the first remains. A page count of 0 means unknown and does not hold the
        // second job back.
        if ((bis <= 0 || bis > erste) && (Seitenzahl <= 0 || Seitenzahl > erste))
            l << auftrag(erste + 1, bis, schacht2);
        return l;
    }
    // With one tray given, or the same tray twice, the whole range is one job; if neither is set,
    // the tray is 0 and the choice is left to the printer.
    return {auftrag(erste, bis, schacht1 > 0 ? schacht1 : schacht2)};
}

// Runs the jobs strictly one after the other, so a first page from its own tray is handed to lp
// before the remaining pages. Each call may block for up to 5 seconds to start and 30 to finish;
// an lp still running after that is killed by the QProcess destructor, and the loop goes on to the
// next job.
void _PDF_Drucken(const QString& FileName, const QString& Printer, int Copies, int FromPage, int ToPage, int Tray1,
                  int Tray2, int Stretch, int Duplex, const QString& HeaderFont, int HeaderSize,
                  const QString& HeaderLeft, const QString& HeaderCentre, const QString& HeaderRight,
                  const QString& FooterFont, int FooterSize, const QString& FooterLeft, const QString& FooterCentre,
                  const QString& FooterRight)
{
    if (!QFileInfo::exists(FileName))
        return;
    const QString optionen = _PDF_Druck_Optionen(Printer, Copies, FromPage, ToPage, Tray1, Tray2, Stretch, Duplex,
                                                 HeaderFont, HeaderSize, HeaderLeft, HeaderCentre, HeaderRight,
                                                 FooterFont, FooterSize, FooterLeft, FooterCentre, FooterRight);
    // the printer's trays only when a tray is asked for; the page count only
    // when the first page goes from a tray of its own
    const QStringList schaechte = Tray1 > 0 || Tray2 > 0 ? _PDF_Drucker_Schaechte(Printer) : QStringList();
    const int seiten = Tray1 > 0 && Tray2 > 0 && Tray1 != Tray2 ? _PDF_Seitenzahl(FileName) : 0;
    for (const QStringList& argumente :
         _PDF_Druck_Auftraege(QFileInfo(FileName).absoluteFilePath(), optionen, schaechte, seiten)) {
        QProcess lp;
        lp.setProgram(QStringLiteral("lp"));
        lp.setArguments(argumente);
        lp.setStandardInputFile(QProcess::nullDevice());
        lp.start();
        if (lp.waitForStarted(5000))
            lp.waitForFinished(30000);
    }
}

bool _PDF_Dateien_Zusammenfuehren(const QStringList& Files, QString& TargetFile)
{
    if (Files.isEmpty())
        return false;
    const MvPdfWerkzeuge* w = pdfWerkzeuge();
    if (!w)
        return false;
    const QFileInfo ziel(TargetFile);
    // The result is built under a time-stamped name in the target's folder, so sources stay
    // readable while it is written and the later rename stays within one folder.
    const QString temp = ziel.absolutePath() + QLatin1Char('/')
        + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyhhmmsszzz")) + QStringLiteral(".pdf");
    QStringList quellen;
    // An existing target comes first, so its pages lead and the listed files follow. Files that do
    // not exist are left out without an error.
    if (ziel.isFile())
        quellen << ziel.absoluteFilePath();
    for (const QString& f : Files)
        if (QFileInfo::exists(f))
            quellen << f;
    if (!w->zusammenfuegen(quellen, temp)) {
        QFile::remove(temp);
        return false;
    }
    // Success reported by the tool is not enough: the old target is not touched before the merged
    // file is really there.
    if (!QFileInfo::exists(temp))
        return false;
    if (ziel.exists() && !QFile::remove(ziel.absoluteFilePath())) {
        // the target stays as it was; the merged file is not left behind
        QFile::remove(temp);
        return false;
    }
    if (!QFile::rename(temp, ziel.absoluteFilePath())) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

QString _PDF_Textmarke_Lesen(const QString& PageText)
{
    QString text = PageText;
    text.replace(QStringLiteral("#13#10"), QStringLiteral(" "));
    text.replace(QStringLiteral("#9"), QStringLiteral(" "));
    const int b = text.indexOf(kBeginn);
    const int e = text.indexOf(kEnde);
    if (b < 0 || e < 0)
        return QString();
    // Skips the 16 characters of the begin marker plus one, and stops one before the end marker.
    // With the begin marker at 0 followed by " 4711 ", the end marker stands at 22, so the range
    // is 17 to 21 and gives 4711. The test below also catches an end marker that comes before the
    // begin marker. Only the first of each marker counts, so a page has at most one group.
    const int von = b + int(kBeginn.size()) + 1;
    const int bis = e - 1;
    if (bis <= von)
        return QString();
    return text.mid(von, bis - von).trimmed();
}

// The 0 for a missing module is also what _PDF_Druck_Auftraege reads as an unknown page count.
int _PDF_Seitenzahl(const QString& FileName)
{
    const MvPdfWerkzeuge* w = pdfWerkzeuge();
    return w ? w->seitenzahl(FileName) : 0;
}

QString _PDF_Seitentext(const QString& FileName, int Seite)
{
    const MvPdfWerkzeuge* w = pdfWerkzeuge();
    return w ? w->seitentext(FileName, Seite) : QString();
}

// Keeps the two lists parallel: entry g of one belongs to entry g of the other. Pages marked A, B,
// A give the groups A and B with the page lists "1,3" and "2"; pages without a marker belong to no
// group. A missing file leaves both lists as they were, while a failed read leaves them empty.
void _PDF_Textmarken_Ermitteln(const QString& FileName, QStringList& GroupList, QStringList& GroupPageList)
{
    if (!QFileInfo::exists(FileName))
        return;
    GroupList.clear();
    GroupPageList.clear();
    const MvPdfWerkzeuge* w = pdfWerkzeuge();
    QStringList texte;
    if (!w || !w->seitentexte(FileName, texte))
        return;
    for (int i = 0; i < int(texte.size()); ++i) {
        const QString wert = _PDF_Textmarke_Lesen(texte[i]);
        if (wert.isEmpty())
            continue;
        const int g = int(GroupList.indexOf(wert));
        if (g < 0) {
            GroupList << wert;
            GroupPageList << QString::number(i + 1);
        } else {
            QString& s = GroupPageList[g];
            s += (s.trimmed().isEmpty() ? QString() : QStringLiteral(",")) + QString::number(i + 1);
        }
    }
}

void _PDF_Aufteilen(const QString& FileName, const QStringList& GroupList, QStringList& GroupPDFDokList,
                    const QStringList& GroupPageList)
{
    if (!QFileInfo::exists(FileName))
        return;
    GroupPDFDokList.clear();
    // One empty line per group is set up before the module is asked for, so the result matches the
    // groups line for line even when no module is there.
    for (qsizetype i = 0; i < GroupList.size(); ++i)
        GroupPDFDokList << QString();
    const MvPdfWerkzeuge* w = pdfWerkzeuge();
    if (!w)
        return;
    const QFileInfo quelle(FileName);
    QStringList ziele;
    QList<QSet<int>> seiten;
    for (qsizetype i = 0; i < GroupList.size(); ++i) {
        // the group's text cleaned for a file name: the file stays beside its source
        QString wert = dateinameBereinigt(GroupList[i], QStringLiteral("_"));
        if (wert == QLatin1String(".") || wert == QLatin1String(".."))
            wert = QStringLiteral("_");
        // completeBaseName cuts only the last extension: akte.2.pdf with the group 4711 becomes
        // akte.2_4711.pdf.
        ziele << quelle.absolutePath() + QLatin1Char('/') + quelle.completeBaseName() + QLatin1Char('_') + wert
                + QStringLiteral(".pdf");
        // The set removes repeated pages and order: "3, 1;3" becomes the pages 1 and 3. A group
        // without an entry in GroupPageList gets an empty set.
        QSet<int> behalten;
        const QString liste = i < GroupPageList.size() ? GroupPageList[i] : QString();
        for (const QString& teil : liste.split(QRegularExpression(QStringLiteral("[,;]"))))
            if (!teil.trimmed().isEmpty())
                behalten.insert(teil.trimmed().toInt());
        seiten << behalten;
    }
    w->aufteilen(quelle.absoluteFilePath(), ziele, seiten, GroupPDFDokList);
}
