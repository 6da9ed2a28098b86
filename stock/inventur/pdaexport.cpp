// The handheld export of count lists.
#include "stock/inventur/pdaexport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/text/win1252.h"
#include "platform/win/inifile.h"

using namespace datenzugriff;

namespace {

// Writes count lists as semicolon-separated files for handheld devices into an export folder. An
// export first checks folder and device, then builds the content from the database in memory, and
// last writes it under a name made of device, kind, list number and a fresh number. Both kinds of
// file begin with the same head lines starting with "#"; the count list adds a row for each
// exported line, the head list just the list number. A non-empty path returned means success,
// while the message is filled in either case. The device list and the folder come from an INI
// file.
const QString kCrLf = QStringLiteral("\r\n");

QString zitiert(const QString& t)
{
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// a column's value as text: numbers plain, empty for null
QString spaltenText(const mv::db::Field& f)
{
    if (f.isNull())
        return QString();
    const QVariant v = f.value();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return mv::text::floatToStr(v.toDouble());
    return f.asString();
}

} // namespace

TPdaExport::TPdaExport(mv::db::Transaction* transaktion) : m_t(transaktion) {}

// Only ASCII letters, digits, "-", "_" and "." remain, and leading dots are cut off: "../PDA 1"
// becomes "..PDA1" and then "PDA1". A name with none of these characters ends up empty, which
// Geraete_Zerlegen leaves out and _PDA_Export_Pruefen refuses.
QString TPdaExport::Geraetename_Sicher(const QString& Name)
{
    QString s;
    for (QChar c : Name.trimmed())
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('_')
            || c == QLatin1Char('.'))
            s += c;
    while (s.startsWith(QLatin1Char('.')))
        s.remove(0, 1);
    return s;
}

// Commas and semicolons separate alike and empty pieces vanish: "PDA1; PDA 2,," gives PDA1 and
// PDA2. Order and duplicates stay as given.
QStringList TPdaExport::Geraete_Zerlegen(const QString& Text)
{
    QStringList geraete;
    for (const QString& teil : Text.split(QRegularExpression(QStringLiteral("[,;]")))) {
        const QString name = Geraetename_Sicher(teil);
        if (!name.isEmpty())
            geraete << name;
    }
    return geraete;
}

TPdaEinstellungen TPdaExport::_PDA_Geraete_Einlesen(const QString& IniDatei)
{
    TPdaEinstellungen e;
    // Without an INI file the settings keep their defaults, and no error is reported.
    if (IniDatei.isEmpty() || !QFileInfo::exists(IniDatei))
        return e;
    mv::win::IniFile ini(IniDatei);
    e.Geraete = Geraete_Zerlegen(ini.readString(QStringLiteral("HTTPServer"), QStringLiteral("PDA_GERAETE_LISTE"), QString()));
    e.Ordner = ini.readString(QStringLiteral("PDA-INPUT"), QStringLiteral("PDAINPUT"), QString()).trimmed();
    // Trailing separators are cut one at a time, so "/pda//" becomes "/pda"; the size check keeps
    // a lone "/" from turning into an empty path.
    while (e.Ordner.size() > 1 && (e.Ordner.endsWith(QLatin1Char('/')) || e.Ordner.endsWith(QLatin1Char('\\'))))
        e.Ordner.chop(1);
    return e;
}

// An empty result means the range is valid. `Fehler` tells two kinds of refusal apart: it stays
// false when a number is merely missing and is true when one is not a number or the end lies
// before the start. VonNr and BisNr may already be changed on a refusal, so they count only with
// an empty result.
QString TPdaExport::Bereich_Pruefen(const QString& Von, const QString& Bis, int& VonNr, int& BisNr, bool& Fehler)
{
    const QString von = Von.trimmed();
    const QString bis = Bis.trimmed();
    Fehler = false;
    if (von.isEmpty())
        return QStringLiteral("Bitte die Start-Listennummer angeben.");
    if (bis.isEmpty())
        return QStringLiteral("Bitte die Ende-Listennummer angeben.");
    Fehler = true;
    bool ok = false;
    VonNr = von.toInt(&ok);
    if (!ok)
        return QStringLiteral("Die Start-Listennummer ist ein ungültiger Wert.");
    BisNr = bis.toInt(&ok);
    if (!ok)
        return QStringLiteral("Die Ende-Listennummer ist ein ungültiger Wert.");
    // Equal numbers pass: 5 to 5 is a range of one list, 7 to 5 is refused.
    if (BisNr < VonNr)
        return QStringLiteral("Die Ende-Listennummer muss größer als die Start-Listennummer sein.");
    Fehler = false;
    return QString();
}

QString TPdaExport::_PDA_Export_Pruefen(const QString& Ordner, const QString& Geraet)
{
    if (Ordner.isEmpty() || !QFileInfo(Ordner).isDir())
        return QStringLiteral("Das Export-Verzeichnis \"") + Ordner + QStringLiteral(" \"für PDAs ist ")
               + QStringLiteral("nicht eingerichtet oder nicht gültig.");
    if (Geraetename_Sicher(Geraet).isEmpty())
        return QStringLiteral(
            "Wählen Sie zunächst das PDA aus, für welches Sie die Inventur-Zählliste exportieren möchten.");
    return QString();
}

// Three outcomes have to be told apart: found, not found, and a failed check. Exceptions end here
// and come back as the error value. `Titel` may be null and is written only when the list exists.
TErgebnis<bool> TPdaExport::_Exist_InventurZaehlliste(int Nummer, QString* Titel)
{
    try {
        TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
        auto q = abfrage(m_t, QStringLiteral("select ik.nummer, ik.titel from inventur_kopf ik where ik.nummer = :nummer"),
                         {{QStringLiteral("nummer"), Nummer}});
        q->open();
        const bool da = !q->eof();
        if (da && Titel)
            *Titel = q->field(1).asString();
        q->close();
        ta.festschreiben();
        return da;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            QStringLiteral("Beim Prüfen der Inventurliste %1 ist ").arg(Nummer) + QStringLiteral("ein Fehler aufgetreten."), e);
    }
}

// Starts no transaction of its own; both callers hold one while it reads. For a number without a
// head row the lines are still written, with the given number and empty values.
QString TPdaExport::kopfZeilen(int kopfNr)
{
    auto q = abfrage(m_t, QStringLiteral("select NUMMER, TITEL, TITEL_PDA, JAHR from INVENTUR_KOPF where NUMMER = :n"),
                     {{QStringLiteral("n"), kopfNr}});
    q->open();
    QString t = QStringLiteral("# VERSION = 2") + kCrLf;
    t += QStringLiteral("# KOPF_NUMMER = ") + QString::number(kopfNr) + kCrLf;
    t += QStringLiteral("# TITEL = ") + (q->eof() ? QString() : q->field(1).asString()) + kCrLf;
    t += QStringLiteral("# TITEL_PDA = ") + (q->eof() ? QString() : q->field(2).asString()) + kCrLf;
    t += QStringLiteral("# JAHR = ") + (q->eof() ? QString() : spaltenText(q->field(3))) + kCrLf;
    q->close();
    return t;
}

QByteArray TPdaExport::Zaehllisten_Inhalt(int KopfNr, const QList<int>& Zeilen)
{
    // One transaction spans the head and every line.
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    QString t = kopfZeilen(KopfNr);
    // These 18 titles stand for the query's columns 0 to 17 in the same order; a change to one
    // needs the same change to the other and to the loop's limit. Column 18, LAGERORT_GRUPPE, only
    // decides whether a row is written.
    QStringList titel{QStringLiteral("Kopf-Nummer"), QStringLiteral("Nummer (Barcode)"), QStringLiteral("Teileart"),
                      QStringLiteral("Teile-Nr."), QStringLiteral("Teilenummer_Barcode"), QStringLiteral("Teilebezeichnung"),
                      QStringLiteral("Mengeneinheit"), QStringLiteral("Werkstoff"), QStringLiteral("Rest"),
                      QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"), QStringLiteral("Lagerplatz"),
                      QStringLiteral("Chargennummer"), QStringLiteral("Buchbestand"), QStringLiteral("Zählmenge"),
                      QStringLiteral("Erfasst am"), QStringLiteral("Erfasst von")};
    for (QString& s : titel)
        s = zitiert(s);
    t += titel.join(QLatin1Char(';')) + kCrLf;
    // The barcode comes from the article or material master, whichever TEILEART names, and not
    // from the count line. The query is created once and reopened with new parameters for each
    // line.
    auto q = abfrage(m_t,
                     QStringLiteral("select il.NUMMER_INVENTUR_KOPF, il.NUMMER, il.TEILEART, il.TEILENR, "
                                    "case when il.TEILEART = 'M' then (select first 1 m.TEILENR_BARCODE from MATSTAMM m "
                                    "where m.MATERIALNR_STR = il.TEILENR) when il.TEILEART = 'A' then (select first 1 "
                                    "a.TEILENR_BARCODE from ARTIKEL a where a.ARTIKELNR = il.TEILENR) end as "
                                    "TEILENR_BARCODE_AM, il.TEILE_BEZEICHNUNG, me.MENG_EINH, il.MATWERKST, il.MSTFORMAT, "
                                    "il.FORMATX, il.FORMATY, il.FORMATZ, il.LAGERORT, il.CHARGENNUMMER, "
                                    "il.BESTAND_LAGERORT, il.INV_ERFASST_MENGE, il.INV_ERFASST_DATUM, "
                                    "il.INV_ERFASST_PERSNR, il.LAGERORT_GRUPPE from INVENTUR_LISTE il left outer join "
                                    "MENGEINH me on me.NUMMER = il.MEH_NUMMER where il.NUMMER = :n and "
                                    "il.NUMMER_INVENTUR_KOPF = :k"));
    for (int nr : Zeilen) {
        q->paramByName(QStringLiteral("n")).setValue(nr);
        q->paramByName(QStringLiteral("k")).setValue(KopfNr);
        q->open();
        // Left out without notice are numbers that don't belong to this list, rows without a part
        // number and rows marked "J" as a location group. The file can thus hold fewer rows than
        // `Zeilen` has numbers, though in the same order.
        if (!q->eof() && !q->field(3).isNull() && q->field(18).asString() != QLatin1String("J")) {
            QStringList werte;
            for (int i = 0; i < 18; ++i) {
                QString w;
                // The description is cleaned because a quote in it would end the quoted field and
                // a line break would split the record: 2" pipe is written as 2' pipe.
                if (i == 5) {
                    w = q->field(i).asString();
                    w.replace(QLatin1Char('"'), QLatin1Char('\'')).replace(kCrLf, QStringLiteral(" "))
                        .replace(QLatin1Char('\t'), QLatin1Char(' '));
                } else if (i == 16) {
                    // The date gets a fixed pattern, independent of how the field would turn
                    // itself into text.
                    w = q->field(i).isNull() ? QString()
                                             : q->field(i).asDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
                } else {
                    w = spaltenText(q->field(i));
                }
                werte << zitiert(w);
            }
            t += werte.join(QLatin1Char(';')) + kCrLf;
        }
        q->close();
    }
    ta.festschreiben();
    return mv::text::toWin1252(t);
}

// Holds no count lines: after the head lines come the column title and a single row, for list 42
// "KopfID" and then "42", both in quotes.
QByteArray TPdaExport::Kopflisten_Inhalt(int KopfNr)
{
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    QString t = kopfZeilen(KopfNr);
    t += zitiert(QStringLiteral("KopfID")) + kCrLf + zitiert(QString::number(KopfNr)) + kCrLf;
    ta.festschreiben();
    return mv::text::toWin1252(t);
}

// `Frisch` supplies the unique number; when it is null the number is drawn from _dataGlobal, and
// without that object it is -1, which ends the call. The result is the full path, or empty on any
// failure.
QString TPdaExport::_Datei_Schreiben(const QString& Ordner, const QString& Geraet, const QString& Art, int KopfNr,
                                     const QByteArray& Inhalt, int (*Frisch)())
{
    // without a fresh number nothing is written: the name would not be unique
    const int frisch = Frisch ? Frisch() : (_dataGlobal ? _dataGlobal->_Get_DMS_DokNummer().wertOder(-1) : -1);
    if (frisch < 0)
        return QString();
    // the device name is reduced to safe characters: the file stays in the folder
    const QString name = Geraetename_Sicher(Geraet) + QLatin1Char('_') + Art + QLatin1Char('_') + QString::number(KopfNr)
                         + QLatin1Char('_') + QString::number(frisch) + QStringLiteral(".csv");
    // Device "PDA 1", kind IVZL, list 12 and fresh number 345 give PDA1_IVZL_12_345.csv.
    const QString pfad = QDir(Ordner).filePath(name);
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    // Opening the file is not enough for success: a write that took fewer bytes than given also
    // yields an empty path.
    const bool ok = f.write(Inhalt) == Inhalt.size();
    f.close();
    return ok && QFileInfo::exists(pfad) ? pfad : QString();
}

// Both exports pass through here, so FrischeNummer sets the number source for them together; null
// selects the default one.
QString TPdaExport::schreiben(const QString& ordner, const QString& geraet, const QString& art, int kopfNr,
                              const QByteArray& inhalt)
{
    return _Datei_Schreiben(ordner, geraet, art, kopfNr, inhalt, FrischeNummer);
}

QString TPdaExport::_PDA_Export_Zaehlliste(const QString& Ordner, const QString& Geraet, int KopfNr,
                                           const QList<int>& Zeilen, QString& Meldung)
{
    Meldung.clear();
    // The selection is checked before folder and device, so its message comes first when several
    // things are missing.
    if (Zeilen.isEmpty()) {
        Meldung = QStringLiteral("Bitte selektieren Sie für den PDA-Export zunächst die Inventurdaten in der Zählliste.");
        return QString();
    }
    Meldung = _PDA_Export_Pruefen(Ordner, Geraet);
    if (!Meldung.isEmpty())
        return QString();
    // The content is an argument of this call, so the database is read only after the checks have
    // passed.
    const QString datei = schreiben(Ordner, Geraet, QStringLiteral("IVZL"), KopfNr, Zaehllisten_Inhalt(KopfNr, Zeilen));
    // `Meldung` is filled on success too; callers tell the outcome by the returned path.
    Meldung = datei.isEmpty()
                  ? QStringLiteral("Die Inventurdaten der Zählliste %1 konnten nicht erfolgreich geschrieben werden.").arg(KopfNr)
                  : QStringLiteral("Die Inventurdaten der Zählliste %1 wurden in die Datei \"").arg(KopfNr) + datei
                        + QStringLiteral(" geschrieben.\r\nLaden Sie nun die Datei auf das PDA.");
    return datei;
}

QString TPdaExport::_PDA_Export_Kopfliste(const QString& Ordner, const QString& Geraet, int KopfNr, QString& Meldung)
{
    Meldung = _PDA_Export_Pruefen(Ordner, Geraet);
    if (!Meldung.isEmpty())
        return QString();
    // IVMAT in the file name sets this file apart from the IVZL one of the same list. No selected
    // lines are needed, since only the head is read.
    const QString datei = schreiben(Ordner, Geraet, QStringLiteral("IVMAT"), KopfNr, Kopflisten_Inhalt(KopfNr));
    Meldung = datei.isEmpty()
                  ? QStringLiteral("Die Zählliste %1 konnten nicht erfolgreich geschrieben werden.").arg(KopfNr)
                  : QStringLiteral("Die Zählliste %1 zur Erfassung der Inventurdaten wurde in die Datei \"").arg(KopfNr)
                        + datei + QStringLiteral(" geschrieben.\r\nLaden Sie nun die Datei auf das PDA.");
    return datei;
}
