/*
 * Starts programs and opens files through mv::win, and runs the open and save dialog. The start
 * routines share one convention: a shell code above 32 means success, anything else becomes a
 * German message in a refused TErgebnis or goes back to the caller as a number. The dialog takes
 * its filters from _Datei_Dialog_Filterliste and is either shown or handed to a driver function,
 * which is kept in one place for the whole process. Opening a file asks _Shell_Ziel_Erlaubt first,
 * while _Datei_Ausfuehren starts programs as well and does not ask.
 */
#include "core/services/shellstart.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>

#include "core/data/dataglobal.h"
#include "core/services/shellziel.h"
#include "platform/vcl/messages.h"
#include "platform/win/files.h"
#include "platform/win/shell.h"

namespace {

// Holds the one driver of the process, created on first use. It is returned by reference so that
// the setter can replace it; an empty function means that the real dialog is shown.
DateiDialogTreiber& treiber()
{
    static DateiDialogTreiber t;
    return t;
}

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

// A code without a case empties Text, so nothing from an earlier call remains in it. Callers add
// the number themselves, which keeps such a failure recognisable.
void _Shell_Fehlertext(int Code, QString& Text)
{
    switch (Code) {
    case 0:
        Text = QStringLiteral("Zuwenig Speicher, ausführbare Datei war zerstört, Relokationswerte waren ungültig");
        break;
    case 2:
        Text = QStringLiteral("Datei wurde nicht gefunden.");
        break;
    case 3:
        Text = QStringLiteral("Verzeichnis wurde nicht gefunden.");
        break;
    case 5:
        Text = QStringLiteral("Fehler beim gemeinsamen Zugriff auf eine Datei im Netz oder Fehler beim Zugriff auf "
                              "eine gesperrte Datei im Netz.");
        break;
    case 6:
        Text = QStringLiteral("Bibliothek forderte separate Datensegmente für jede Task an.");
        break;
    case 8:
        Text = QStringLiteral("Zuwenig Speicher, um die Anwendung zu starten.");
        break;
    case 10:
        Text = QStringLiteral("Falsche Windows-Version.");
        break;
    case 11:
        Text = QStringLiteral("Ungültige ausführbare Datei. Entweder keine Windows-Anwendung oder Fehler in der "
                              "EXE-Datei.");
        break;
    case 12:
        Text = QStringLiteral("Anwendung für ein anderes Betriebssystem.");
        break;
    case 13:
        Text = QStringLiteral("Anwendung für MS-DOS 4.0.");
        break;
    case 14:
        Text = QStringLiteral("Typ der ausführbaren Datei unbekannt.");
        break;
    case 15:
        Text = QStringLiteral("Versuch, eine Real-Mode-Anwendung (für eine frühere Windows-Version) zu laden.");
        break;
    case 16:
        Text = QStringLiteral("Versuch, eine zweite Instanz einer ausführbaren Datei mit mehreren Datensegmenten, "
                              "die nicht als nur lesbar gekennzeichnet waren, zu laden.");
        break;
    case 19:
        Text = QStringLiteral("Versuch, eine komprimierte ausführbare Datei zu laden. Die Datei muß dekomprimiert "
                              "werden, bevor sie geladen werden kann.");
        break;
    case 20:
        Text = QStringLiteral("Ungültige dynamische Linkbibliothek (DLL). Eine der DLLs, die benötigt wurde, um die "
                              "Anwendung auszuführen, war beschädigt.");
        break;
    default:
        Text.clear();
    }
}

// The display mode and the owner window have no effect here. An exception on the way ends as
// Abgebrochen, and a code of 32 or less as Abgelehnt with number and text.
TErgebnis<> _Datei_Ausfuehren(const QString& Datei, const QString& Parameter, int Anzeige, QWidget* Besitzer)
{
    Q_UNUSED(Anzeige);
    Q_UNUSED(Besitzer);
    int code = 0;
    try {
        const QFileInfo info(mv::win::localPath(Datei.trimmed()));
        // Only a name with a separator gives a start folder. A bare "notepad.exe" would be
        // resolved by QFileInfo against the current folder, which says nothing about where the
        // program lies, so the folder stays empty for it, as it does for a folder that does not
        // exist.
        const bool mitOrdner = Datei.contains(QLatin1Char('/')) || Datei.contains(QLatin1Char('\\'));
        code = mv::win::shellOpen(Datei, QProcess::splitCommand(Parameter),
                                  mitOrdner && info.absoluteDir().exists() ? info.absolutePath() : QString());
    } catch (...) {
        return TErgebnis<>::Abgebrochen();
    }
    if (code > 32)
        return {};
    QString text;
    _Shell_Fehlertext(code, text);
    return TErgebnis<>::Abgelehnt(QStringLiteral("Fehler bei Ausführen / Öffnen von Datei: ") + Datei
                                  + QStringLiteral(" !") + kCrLf + QStringLiteral("Fehlernummer: ")
                                  + QString::number(code) + QLatin1Char(' ') + text);
}

// Splits at "|" and reads the parts in pairs. "Bilder|*.png;*.jpg|Alle|*.*" gives four parts and
// the two filters "Bilder (*.png *.jpg)" and "Alle (*)".
QStringList _Datei_Dialog_Filterliste(const QString& Filter)
{
    QStringList liste;
    const QStringList teile = Filter.split(QLatin1Char('|'));
    // The bound i + 1 drops a last description that has no pattern part after it.
    for (int i = 0; i + 1 < teile.size(); i += 2) {
        const QString beschreibung = teile[i].trimmed();
        QStringList muster;
        for (const QString& m : teile[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString t = m.trimmed();
            // "*.*" matches every file, also those without an extension
            muster << (t == QLatin1String("*.*") ? QStringLiteral("*") : t);
        }
        // A pair without patterns is left out, as its filter would have nothing to match.
        if (muster.isEmpty())
            continue;
        liste << beschreibung + QStringLiteral(" (") + muster.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return liste;
}

// The driver stays in force for all later dialogs until another one or nullptr is set.
void _Datei_Dialog_Treiber_Setzen(DateiDialogTreiber Treiber)
{
    treiber() = std::move(Treiber);
}

// Builds the dialog completely before it is shown or given to the driver, so both work with the
// same settings. Datei is written only at the very end, after a confirmed and non-empty choice.
bool _Datei_Dialog(QWidget* Besitzer, const QString& StandardEndung, const QString& Filter,
                   const QString& StartVerzeichnis, const QString& Titel, QString& Datei, bool MussExistieren,
                   bool UeberschreibenFragen, bool VerzeichnisBehalten, bool Oeffnen)
{
    // the program never changes its working folder through the dialog
    Q_UNUSED(VerzeichnisBehalten);
    QFileDialog dlg(Besitzer, Titel);
    // Qt wants this option set before the other properties of the dialog.
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setAcceptMode(Oeffnen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // ExistingFile makes the dialog insist on a file that is there. Saving, and opening with
    // MussExistieren false, accept a new name too.
    dlg.setFileMode(Oeffnen && MussExistieren ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !UeberschreibenFragen);
    const QStringList filter = _Datei_Dialog_Filterliste(Filter);
    if (!filter.isEmpty())
        dlg.setNameFilters(filter);
    if (!StartVerzeichnis.trimmed().isEmpty())
        dlg.setDirectory(mv::win::localPath(StartVerzeichnis.trimmed()));
    QString endung = StandardEndung.trimmed();
    if (endung.startsWith(QLatin1Char('.')))
        endung.remove(0, 1);
    if (!endung.isEmpty())
        dlg.setDefaultSuffix(endung);
    // the name buffer of the dialog holds 260 characters
    const QString vorgabe = Datei.left(260);
    // Must come after setDirectory: a preset with an absolute path moves the dialog to the folder
    // of that path, while a bare name stays in the start folder.
    if (!vorgabe.isEmpty())
        dlg.selectFile(mv::win::localPath(vorgabe));

    bool ok = false;
    if (treiber())
        ok = treiber()(dlg);
    else
        ok = dlg.exec() == QDialog::Accepted;
    if (!ok)
        return false;
    const QStringList gewaehlt = dlg.selectedFiles();
    // A confirmed dialog without a file counts as cancelled.
    if (gewaehlt.isEmpty() || gewaehlt.first().isEmpty())
        return false;
    Datei = gewaehlt.first();
    return true;
}

// A member of the program-wide data module (core/data/dataglobal_dienste.inc). It lives
// here, not with the other services in mailshell.cpp, because it needs only this
// library's shell helpers and the export windows (output/export, below mv_core_dienste)
// open their files through it.
TErgebnis<> T_dataGlobal::_Datei_Oeffnen(const QString& Datei)
{
    QString grund;
    // The check runs before the shell is called, so a refused target never reaches shellOpen; the
    // message then ends with the reason from the check.
    if (!_Shell_Ziel_Erlaubt(Datei, &grund))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die angegebene Datei konnte nicht geöffnet werden:") + kCrLf
                                      + grund);
    const int code = mv::win::shellOpen(Datei);
    if (code > 32)
        return {};
    QString ursache;
    // These texts differ from those of _Shell_Fehlertext. A code without a case leaves the cause
    // empty, so that for code 5, for example, the message names only "Windows-Fehlercode: 5".
    switch (code) {
    case 2:
        ursache = QStringLiteral("Die Datei konnte nicht gefunden werden.");
        break;
    case 3:
        ursache = QStringLiteral("Der Datepfad konnte nicht gefunden werden.");
        break;
    case 27:
        ursache = QStringLiteral("Die Dateinamenszuordnung ist unvollständig oder ungültig.");
        break;
    case 31:
        ursache = QStringLiteral("Ein an das System angeschlossenes Gerät funktioniert nicht.");
        break;
    default:
        break;
    }
    ursache += kCrLf + QStringLiteral("Windows-Fehlercode: ") + QString::number(code);
    return TErgebnis<>::Abgelehnt(
        QStringLiteral("Die angegebene Datei konnte nicht geöffnet werden:") + kCrLf + ursache + kCrLf + kCrLf
        + QStringLiteral("Möglicherweise ist die zum Anzeigen der Datei erforderliche") + kCrLf
        + QStringLiteral("Software nicht vorhanden, nicht korrekt installiert oder sie") + kCrLf
        + QStringLiteral("funktioniert nicht richtig. Bitte setzen Sie sich gegebenenfalls") + kCrLf
        + QStringLiteral("mit Ihrem Systemadministrator in Verbindung."));
}

// Puts the variables into this process's own environment for the time of the start, because a
// child inherits what is set at that moment. Until the loop at the end has run, other threads of
// this program see the values too.
int _Programm_Starten_Mit_Umgebung(const QString& Programm, const QStringList& Argumente,
                                   const QList<QPair<QByteArray, QString>>& Umgebung)
{
    // gesetzt is needed because qgetenv gives an empty array both for an empty variable and for
    // one that does not exist.
    struct Alt {
        QByteArray name, wert;
        bool gesetzt;
    };
    QList<Alt> alt;
    for (const auto& [name, wert] : Umgebung) {
        // The old value has to be read before qputenv overwrites it.
        alt << Alt{name, qgetenv(name.constData()), qEnvironmentVariableIsSet(name.constData())};
        qputenv(name.constData(), wert.toUtf8());
    }
    const int code = mv::win::startProgram(Programm, Argumente);
    // Runs whether or not the start succeeded; a variable that did not exist before is removed
    // instead of being left empty.
    for (const Alt& a : alt) {
        if (a.gesetzt)
            qputenv(a.name.constData(), a.wert);
        else
            qunsetenv(a.name.constData());
    }
    return code;
}
