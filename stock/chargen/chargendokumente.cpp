// File rules and rows of the documents of a batch.
#include "stock/chargen/chargendokumente.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace chargendokumente {

QString Ordner(const QString& Stammverzeichnis, int ChargenNr)
{
    const QString stamm = Stammverzeichnis.trimmed();
    if (stamm.isEmpty() || ChargenNr < 1)
        return QString();
    // cleanPath drops a trailing separator, so it is put back here: root "D:/docs/" and batch
    // 10001 give "D:/docs/10001/".
    return QDir::cleanPath(QDir(stamm).filePath(QString::number(ChargenNr))) + QLatin1Char('/');
}

QString Bereinigt(const QString& Name)
{
    QString s = Name;
    // Both separators become "/" so that one search finds the last folder part. Without a
    // separator lastIndexOf gives -1 and mid(0) keeps the whole text; a text ending in one leaves
    // an empty name.
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    s = s.mid(s.lastIndexOf(QLatin1Char('/')) + 1);
    // One pass can leave a new pair behind, so it repeats until none is left: "a....pdf" becomes
    // "a..pdf", then "a.pdf".
    while (s.contains(QLatin1String("..")))
        s.replace(QLatin1String(".."), QLatin1String("."));
    s.remove(QChar(0));
    return s.trimmed();
}

// Mask and source are cleaned separately, so a separator in the mask cannot cut off the prefix. A
// blank mask drops out with its underscore: batch 10001 and "C:/x/abc.pdf" give
// "CHR10001_abc.pdf".
QString Gespeicherter_Name(int ChargenNr, const QString& Maske, const QString& Quelle)
{
    QString name = QStringLiteral("CHR") + QString::number(ChargenNr) + QLatin1Char('_');
    if (!Maske.trimmed().isEmpty())
        name += Bereinigt(Maske) + QLatin1Char('_');
    return name + Bereinigt(Quelle);
}

// Takes the stored name apart and lets Gespeicherter_Name build the new one. For batch 10001,
// "CHR10001_Zeugnis_abc.pdf" with old mask "Zeugnis" and new mask "Foto" shrinks to "abc.pdf" and
// returns as "CHR10001_Foto_abc.pdf". A text without the prefix counts as a source name and keeps
// anything that looks like a mask.
QString Klasse_Wechseln(const QString& Feld, int ChargenNr, const QString& AlteMaske, const QString& NeueMaske)
{
    QString rest = Feld.trimmed();
    if (rest.isEmpty())
        return QString();
    const QString prefix = QStringLiteral("CHR") + QString::number(ChargenNr) + QLatin1Char('_');
    if (rest.startsWith(prefix, Qt::CaseInsensitive)) {
        rest = rest.mid(prefix.size());
        // The old mask went into the name in cleaned form, so it has to be cleaned the same way to
        // be recognised.
        const QString maske = Bereinigt(AlteMaske);
        if (!maske.isEmpty() && rest.startsWith(maske + QLatin1Char('_'), Qt::CaseInsensitive))
            rest = rest.mid(maske.size() + 1);
    }
    return Gespeicherter_Name(ChargenNr, NeueMaske, rest);
}

// Decides by what lies in the folder: with a file under the remembered name Quelle is not looked
// at; otherwise Quelle is copied and the original stays where it was. The row in CHARGEN_DOKUMENTE
// is left to Speichern.
bool Datei_Ablegen(const QString& Ordner, const QString& Quelle, const QString& GemerkterName,
                   const QString& NeuerName, QString& Fehler)
{
    Fehler.clear();
    const QString neu = Bereinigt(NeuerName);
    if (Ordner.isEmpty() || neu.isEmpty()) {
        Fehler = QStringLiteral("Es ist kein Ablageordner oder kein Dateiname angegeben.");
        return false;
    }
    QDir dir(Ordner);
    if (!dir.exists() && !QDir().mkpath(Ordner)) {
        Fehler = QStringLiteral("Der Ordner '%1' konnte nicht angelegt werden.").arg(Ordner);
        return false;
    }
    const QString ziel = dir.filePath(neu);
    const QString alt = Bereinigt(GemerkterName);
    if (!alt.isEmpty() && QFileInfo::exists(dir.filePath(alt))) {
        // Has to come before the check of the target: with equal names the target is the
        // remembered file itself and would be reported as a conflict.
        if (alt == neu)
            return true;
        if (QFileInfo::exists(ziel)) {
            Fehler = QStringLiteral("Die Datei '%1' ist bereits vorhanden und wird nicht überschrieben.").arg(neu);
            return false;
        }
        if (!QFile::rename(dir.filePath(alt), ziel)) {
            Fehler = QStringLiteral("Die Datei '%1' konnte nicht in '%2' umbenannt werden.").arg(alt, neu);
            return false;
        }
        return true;
    }
    // Reached when no file of the remembered name is in the folder, also when that name is empty.
    if (QFileInfo::exists(ziel)) {
        Fehler = QStringLiteral("Die Datei '%1' ist bereits vorhanden und wird nicht überschrieben.").arg(neu);
        return false;
    }
    if (Quelle.trimmed().isEmpty() || !QFileInfo(Quelle).isFile()) {
        Fehler = QStringLiteral("Die Datei '%1' wurde nicht gefunden.").arg(Quelle);
        return false;
    }
    if (!QFile::copy(Quelle, ziel)) {
        Fehler = QStringLiteral("Die Datei '%1' konnte nicht nach '%2' kopiert werden.").arg(Quelle, ziel);
        return false;
    }
    return true;
}

QList<TChargenDokKlasse> Klassen(mv::db::Transaction* t)
{
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    QList<TChargenDokKlasse> l;
    auto q = abfrage(t, QStringLiteral("select cdk.KLASSENNAME, cdk.DATEINAME_MASKE, cdk.NUMMER from "
                                       "CHARGEN_DOK_KLASSEN cdk order by cdk.KLASSENNAME"));
    q->open();
    for (; !q->eof(); q->next())
        l << TChargenDokKlasse{q->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                               q->fieldByName(QStringLiteral("KLASSENNAME")).asString(),
                               q->fieldByName(QStringLiteral("DATEINAME_MASKE")).asString()};
    q->close();
    ta.festschreiben();
    return l;
}

// The outer join keeps documents whose class row is missing, and the highest number comes first.
QList<TChargenDokument> Dokumente(mv::db::Transaction* t, int ChargenNr)
{
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    QList<TChargenDokument> l;
    auto q = abfrage(t,
                     QStringLiteral("select chd.NUMMER, chd.CHARGENNUMMER, chd.DOKUMENT_KLASSE_NR, chd.SUBDIR, "
                                    "chd.DATEINAME, chd.DOKUMENT_ERFASSUNG, cdk.KLASSENNAME from CHARGEN_DOKUMENTE chd "
                                    "left outer join CHARGEN_DOK_KLASSEN cdk on (chd.DOKUMENT_KLASSE_NR = cdk.NUMMER) "
                                    "where (chd.NUMMER > 0) and (chd.CHARGENNUMMER = :iChargenNr) order by chd.NUMMER desc"),
                     {{QStringLiteral("iChargenNr"), ChargenNr}});
    q->open();
    for (; !q->eof(); q->next()) {
        TChargenDokument d;
        d.NUMMER = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
        d.CHARGENNUMMER = q->fieldByName(QStringLiteral("CHARGENNUMMER")).asInteger();
        d.DOKUMENT_KLASSE_NR = q->fieldByName(QStringLiteral("DOKUMENT_KLASSE_NR")).asInteger();
        d.DATEINAME = q->fieldByName(QStringLiteral("DATEINAME")).asString();
        d.DOKUMENT_ERFASSUNG = q->fieldByName(QStringLiteral("DOKUMENT_ERFASSUNG")).asString();
        d.KLASSENNAME = q->fieldByName(QStringLiteral("KLASSENNAME")).asString();
        l << d;
    }
    q->close();
    ta.festschreiben();
    return l;
}

void Speichern(mv::db::Transaction* t, TChargenDokument& Dokument)
{
    // Class number 0 is accepted; the struct's default of -1 is refused before the guard is set up
    // and a number is drawn.
    if (Dokument.DOKUMENT_KLASSE_NR < 0)
        throw std::runtime_error("Bitte wählen Sie eine Dokumentenklasse aus.");
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    // The number stays in a local until festschreiben has returned, so an exception on the way
    // leaves the caller's Dokument as it was and a new one still counts as new.
    int nummer = Dokument.NUMMER;
    if (nummer <= 0) {
        auto p = prozedur(t, QStringLiteral("CHARGENDOKUMENTE_NEXTNUMMER"));
        p->execProc();
        nummer = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
    }
    // matching (NUMMER) makes one statement serve both cases: a number already in the table
    // updates its row, a freshly drawn one inserts. KLASSENNAME is not written, as it comes from
    // the join in Dokumente.
    ausfuehren(t,
               QStringLiteral("update or insert into CHARGEN_DOKUMENTE (NUMMER, CHARGENNUMMER, DOKUMENT_KLASSE_NR, "
                              "DATEINAME, DOKUMENT_ERFASSUNG) values (:NUMMER, :CHARGENNUMMER, :KLASSE, :DATEINAME, "
                              ":ERFASSUNG) matching (NUMMER)"),
               {{QStringLiteral("NUMMER"), nummer},
                {QStringLiteral("CHARGENNUMMER"), Dokument.CHARGENNUMMER},
                {QStringLiteral("KLASSE"), Dokument.DOKUMENT_KLASSE_NR},
                {QStringLiteral("DATEINAME"), Bereinigt(Dokument.DATEINAME)},
                {QStringLiteral("ERFASSUNG"), Dokument.DOKUMENT_ERFASSUNG}});
    ta.festschreiben();
    Dokument.NUMMER = nummer;
    Dokument.DATEINAME = Bereinigt(Dokument.DATEINAME);
}

void Loeschen(mv::db::Transaction* t, int Nummer)
{
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    ausfuehren(t, QStringLiteral("delete from CHARGEN_DOKUMENTE chd where chd.NUMMER = :iSatzNummer"),
               {{QStringLiteral("iSatzNummer"), Nummer}});
    ta.festschreiben();
}

} // namespace chargendokumente
