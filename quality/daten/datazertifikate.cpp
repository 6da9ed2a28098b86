/*
 * Reads and changes the certificate rows of DOKUMENTE and tests whether a report file lies in the
 * report folder. The four database routines run their work as a lambda through
 * _Transaktion_Ausfuehren on the shared member IBTransView, begun anew and committed at the end,
 * so one call leaves no open work to the next. After a successful change the writing routines pass
 * the row's number to TAenderungsdienst, together with this object. The path test Im_Reportordner
 * comes before both the saving of a certificate and the reading of report names.
 */
#include "quality/daten/datazertifikate.h"

#include <QDir>
#include <QFileInfo>

#include "core/data/aenderungsdienst.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"

using namespace datenzugriff;

namespace {

} // namespace

// The transaction is created with this object as its owner and gets its parameters here, before a
// routine can use it.
T_dataZertifikate::T_dataZertifikate(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataZertifikate"));
    IBTransView = new mv::db::Transaction(this);
    IBTransView->setObjectName(QStringLiteral("IBTransView"));
    IBTransView->setParams(rcParameter());
}

const QString& T_dataZertifikate::Meldung_Nicht_Im_Reportordner()
{
    static const QString s = QStringLiteral("Die Reportdatei muss im Report-Verzeichnis liegen.");
    return s;
}

// Compares two absolute, cleaned paths as text. The file need not exist, and a relative path is
// resolved against the working directory, not against the report folder.
bool T_dataZertifikate::Im_Reportordner(const QString& Datei)
{
    // An empty Report_Verzeichnis has to end here: QDir takes an empty path as the current
    // directory, and files below that would then pass.
    if (Datei.trimmed().isEmpty() || Report_Verzeichnis.isEmpty())
        return false;
    const QString ordner = QDir::cleanPath(QDir(Report_Verzeichnis).absolutePath());
    // Cleaning removes ".." before the comparison: with the folder C:/rep, "C:\rep\..\x\a" becomes
    // C:/x/a and fails. Backslashes are turned first so that they count as separators on each
    // platform.
    const QString datei = QDir::cleanPath(QFileInfo(QString(Datei).replace(QLatin1Char('\\'), QLatin1Char('/'))).absoluteFilePath());
    // The added slash keeps out neighbours whose name only begins alike: C:/rep2/a does not start
    // with "C:/rep/".
    return datei.startsWith(ordner + QLatin1Char('/'));
}

QStringList T_dataZertifikate::Reportnamen(const QString& Datei)
{
    // The folder test comes first, so the project reader is only given an existing path within the
    // report folder.
    if (!Im_Reportordner(Datei) || !QFileInfo::exists(Datei))
        return {};
    return mv::report::Project::reportNamesOf(Datei);
}

TErgebnis<QList<TZertifikat>> T_dataZertifikate::Zertifikate()
{
    QList<TZertifikat> liste;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(IBTransView),
                    QStringLiteral("Fehler beim Laden der Zertifikate."),
                    [&] {
                        auto q = abfrage(IBTransView,
                                         QStringLiteral("select NUMMER, DOKUBEZ, DATEIPFAD, REPORTNAME, DRUCKEN_FA, "
                                                        "HINWEISTEXT from DOKUMENTE where TYP = 'Z' order by NUMMER"));
                        q->open();
                        for (; !q->eof(); q->next()) {
                            const auto f = [&](const char* n) -> const mv::db::Field& {
                                return q->fieldByName(QLatin1String(n));
                            };
                            // The values stand in the order of the fields of TZertifikat; a field
                            // added or moved there must be followed here. The flag is true only
                            // for exactly "J".
                            liste << TZertifikat{f("NUMMER").asInteger(), f("DOKUBEZ").asString(),
                                                 f("DATEIPFAD").asString(), f("REPORTNAME").asString(),
                                                 f("DRUCKEN_FA").asString() == QLatin1String("J"),
                                                 f("HINWEISTEXT").asString()};
                        }
                        q->close();
                    },
                    TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    // On a failure the rows read so far are dropped and only the error is answered.
    if (!r)
        return r;
    return liste;
}

// Fetches the number from DOKUMENTE_NEXTNUMMER and inserts the row in the same transaction, so a
// failure of either step answers with the one error text and no number.
TErgebnis<int> T_dataZertifikate::Zertifikat_Neu()
{
    int nummer = -1;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(IBTransView), QStringLiteral("Fehler beim Anlegen des Zertifikats."),
        [&] {
            auto p = prozedur(IBTransView, QStringLiteral("DOKUMENTE_NEXTNUMMER"));
            p->execProc();
            const int neu = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
            ausfuehren(IBTransView,
                       QStringLiteral("insert into DOKUMENTE (NUMMER, TYP, DOKUID, DOKUBEZ, DRUCKEN_FA) values (:NUMMER, "
                                      "'Z', 'Artikel', ' ', 'N')"),
                       {{QStringLiteral("NUMMER"), neu}});
            // Set last, so nummer keeps -1 unless the insert went through.
            nummer = neu;
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    // Announced only after the successful commit, so whoever reads the table on this message finds
    // the new row.
    TAenderungsdienst::Instanz().Melden(QStringLiteral("DOKUMENTE"), QString::number(nummer), TAenderung::Neu, this);
    return nummer;
}

TErgebnis<> T_dataZertifikate::Zertifikat_Speichern(const TZertifikat& z)
{
    // A blank path is allowed: a certificate fresh from Zertifikat_Neu has no report file yet and
    // must still be storable.
    if (!z.Dateipfad.trimmed().isEmpty() && !Im_Reportordner(z.Dateipfad))
        return TErgebnis<>::Abgelehnt(Meldung_Nicht_Im_Reportordner());
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(IBTransView), QStringLiteral("Fehler beim Speichern des Zertifikats."),
        [&] {
            // The condition on TYP keeps documents of other kinds unchanged even if their number
            // is passed. Description, report name and note are cut to 100, 50 and 250 characters;
            // the path is trimmed but not cut.
            ausfuehren(IBTransView,
                       QStringLiteral("update DOKUMENTE set DOKUBEZ = :DOKUBEZ, DATEIPFAD = :DATEIPFAD, REPORTNAME = "
                                      ":REPORTNAME, DRUCKEN_FA = :DRUCKEN_FA, HINWEISTEXT = :HINWEISTEXT where NUMMER = "
                                      ":NUMMER and TYP = 'Z'"),
                       {{QStringLiteral("NUMMER"), z.Nummer},
                        // the description is required: an empty one stays one blank
                        {QStringLiteral("DOKUBEZ"), z.Bezeichnung.isEmpty() ? QStringLiteral(" ") : z.Bezeichnung.left(100)},
                        {QStringLiteral("DATEIPFAD"), z.Dateipfad.trimmed()},
                        {QStringLiteral("REPORTNAME"), z.Reportname.left(50)},
                        {QStringLiteral("DRUCKEN_FA"), z.DruckenFA ? QStringLiteral("J") : QStringLiteral("N")},
                        {QStringLiteral("HINWEISTEXT"), z.Hinweistext.left(250)}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (r)
        TAenderungsdienst::Instanz().Melden(QStringLiteral("DOKUMENTE"), QString::number(z.Nummer), TAenderung::Geaendert,
                                            this);
    return r;
}

TErgebnis<> T_dataZertifikate::Zertifikat_Loeschen(int Nummer)
{
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(IBTransView),
                                    QStringLiteral("Das Zertifikat konnte nicht gelöscht werden."),
                                    [&] {
                                        // As in the update, TYP = 'Z' keeps a number of another
                                        // document kind from deleting that document.
                                        ausfuehren(IBTransView,
                                                   QStringLiteral("delete from DOKUMENTE where NUMMER = :NUMMER and TYP = 'Z'"),
                                                   {{QStringLiteral("NUMMER"), Nummer}});
                                    },
                                    TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (r)
        TAenderungsdienst::Instanz().Melden(QStringLiteral("DOKUMENTE"), QString::number(Nummer), TAenderung::Geloescht,
                                            this);
    return r;
}
