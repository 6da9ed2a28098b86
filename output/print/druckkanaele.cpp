/*
 * Keeps the process-wide e-mail channel, archive channel and PDF/A converter that other modules
 * install, and runs the fax command. The print dialog fetches a channel at the moment of use, so a
 * change takes effect at the next output. A fax takes two calls: the command text is split into
 * program and arguments, then that result is run. The temporary folder is created on first request
 * and shared by later callers.
 */
#include "output/print/druckkanaele.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

namespace {

// Neither channel is owned here, and callers test just for nullptr. Whoever destroys a channel has
// to set nullptr first, or the next output calls through a dangling pointer.
TDruckMailKanal* g_mail = nullptr;
TDruckArchivKanal* g_archiv = nullptr;

TPdfAKonverter& pdfa()
{
    static TPdfAKonverter k;
    return k;
}

std::unique_ptr<QTemporaryDir>& tempDir()
{
    static std::unique_ptr<QTemporaryDir> d;
    return d;
}

} // namespace

TDruckMailKanal* Druck_MailKanal() { return g_mail; }
void Druck_MailKanal_Setzen(TDruckMailKanal* Kanal) { g_mail = Kanal; }
TDruckArchivKanal* Druck_ArchivKanal() { return g_archiv; }
void Druck_ArchivKanal_Setzen(TDruckArchivKanal* Kanal) { g_archiv = Kanal; }
const TPdfAKonverter& Druck_PdfAKonverter() { return pdfa(); }
void Druck_PdfAKonverter_Setzen(TPdfAKonverter Konverter) { pdfa() = std::move(Konverter); }

bool _Fax_Befehl_Zerlegen(const QString& Befehl, const QString& Datei, const QString& Nummer,
                          const QString& Empfaenger, const QString& Betreff, TFaxBefehl& Ergebnis,
                          QString& Fehler)
{
    Ergebnis = TFaxBefehl();
    QStringList teile;
    QString aktuell;
    bool inAnf = false;
    bool hatTeil = false;
    for (const QChar c : Befehl) {
        if (c == QLatin1Char('"')) {
            // The quote itself is dropped but marks a part as begun, so "" yields an empty
            // argument where blanks yield nothing.
            inAnf = !inAnf;
            hatTeil = true;
        } else if (c.isSpace() && !inAnf) {
            if (hatTeil)
                teile << aktuell;
            aktuell.clear();
            hatTeil = false;
        } else {
            aktuell += c;
            hatTeil = true;
        }
    }
    if (inAnf) {
        Fehler = QStringLiteral("Der Fax-Befehl \"%1\" enthält ein Anführungszeichen ohne Gegenstück.").arg(Befehl);
        return false;
    }
    if (hatTeil)
        teile << aktuell;
    if (teile.isEmpty() || teile.front().trimmed().isEmpty()) {
        Fehler = QStringLiteral("Es ist kein Fax-Befehl eingerichtet.");
        return false;
    }
    // Values go in after the splitting, so blanks inside them cannot split an argument. With Datei
    // "/tmp/a b.pdf", the command fax -d %DATEI% gives the program fax and the arguments -d and
    // /tmp/a b.pdf.
    for (QString& t : teile) {
        t.replace(QStringLiteral("%DATEI%"), Datei, Qt::CaseInsensitive);
        t.replace(QStringLiteral("%NUMMER%"), Nummer, Qt::CaseInsensitive);
        t.replace(QStringLiteral("%EMPFAENGER%"), Empfaenger, Qt::CaseInsensitive);
        t.replace(QStringLiteral("%BETREFF%"), Betreff, Qt::CaseInsensitive);
    }
    Ergebnis.Programm = teile.takeFirst();
    Ergebnis.Argumente = teile;
    return true;
}

bool _Fax_Befehl_Ausfuehren(const TFaxBefehl& Befehl, int WartenMs, QString& Fehler)
{
    QProcess p;
    p.setProgram(Befehl.Programm);
    p.setArguments(Befehl.Argumente);
    p.start();
    if (!p.waitForStarted(WartenMs)) {
        Fehler = QStringLiteral("Der Fax-Befehl \"%1\" konnte nicht gestartet werden: %2")
                     .arg(Befehl.Programm, p.errorString());
        return false;
    }
    if (!p.waitForFinished(WartenMs)) {
        p.kill();
        p.waitForFinished(1000);
        Fehler = QStringLiteral("Der Fax-Befehl \"%1\" hat nicht rechtzeitig geantwortet.").arg(Befehl.Programm);
        return false;
    }
    // A crashed command has no meaningful exit code, so the exit status is tested as well.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        Fehler = QStringLiteral("Der Fax-Befehl \"%1\" meldet den Fehler %2: %3")
                     .arg(Befehl.Programm)
                     .arg(p.exitCode())
                     .arg(QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
        return false;
    }
    return true;
}

QString Druck_TempVerzeichnis()
{
    auto& d = tempDir();
    if (!d) {
        d = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/moltrevo-druck-XXXXXX"));
        if (!d->isValid()) {
            // An unusable folder is dropped again, so the next call makes a new attempt; the empty
            // path reports the failure.
            d.reset();
            return QString();
        }
    }
    return d->path();
}

void Druck_TempVerzeichnis_Leeren()
{
    auto& d = tempDir();
    if (!d || !d->isValid())
        return;
    QDir dir(d->path());
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(fi.absoluteFilePath());
}
