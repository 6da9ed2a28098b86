/*
 * Writes the log row of a DATEV export and prepares the folders and batch files such an export
 * needs. The two jobs are independent: the log uses the object's own transaction ta_Temp, while
 * the folder check is static, touches only the file system and takes its paths from FibuOrdner.
 * Failures are reported differently, by an exception for the log and by a refused result for the
 * folders.
 */
#include "invoicing/fibu/datadatevprotokoll.h"

#include <QDir>
#include <QFile>

#include "core/data/transaktionswaechter.h"
#include "invoicing/fibu/fibuordner.h"
#include "core/data/datenzugriff.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/win/files.h"

using namespace datenzugriff;

T_dataDatevProtokoll::T_dataDatevProtokoll(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dataDatevProtokoll"));
    ta_Temp = neueTransaktion(this, QStringLiteral("ta_Temp"));
}

T_dataDatevProtokoll::~T_dataDatevProtokoll() = default;

// BuchungenBis stands before BuchungenVon in the arguments; both are QDateTime, so the compiler
// does not notice a swap. There is no catch here, so true is returned only after the commit.
bool T_dataDatevProtokoll::_Protokoll_Anlegen(const QString& ExportVon, const QString& Geprueft,
                                              const QString& ExportBelege, const QString& ExportText,
                                              const QString& ProtokollText, int ExportNummer, int ExportArt,
                                              const QDateTime& BuchungenBis, const QDateTime& BuchungenVon,
                                              const QDateTime& ExportDatum)
{
    TransaktionsWaechter ta(gebunden(ta_Temp), TransaktionsBeginn::Neu);
    auto p = prozedur(ta_Temp, QStringLiteral("SP_GEN_DATEV_PROTOKOLL_ID"));
    p->execProc();
    // The procedure delivers the new row number in its ID parameter, which can be read only after
    // execProc.
    const int nummer = p->paramByName(QStringLiteral("ID")).asInteger();
    // Values are bound by name, so their order in the list is free. Exporter and check mark are
    // cut to 40 and 1 characters, the long texts are passed whole.
    ausfuehren(ta_Temp,
               QStringLiteral("insert into DATEV_PROTOKOLL (NUMMER, EXPORT_DATUM, EXPORT_VON, EXPORT_ART, BUCHUNGEN_VON, "
                              "BUCHUNGEN_BIS, EXPORT_NUMMER, PROTOKOLL_TEXT, EXPORT_TEXT, EXPORT_BELEGE, GEPRUEFT) "
                              "values (:NR, :DATUM, :VON, :ART, :BVON, :BBIS, :ENR, :PT, :ET, :BELEGE, :GEPRUEFT)"),
               {{QStringLiteral("NR"), nummer},
                {QStringLiteral("DATUM"), ExportDatum},
                {QStringLiteral("VON"), ExportVon.left(40)},
                {QStringLiteral("ART"), ExportArt},
                {QStringLiteral("BVON"), BuchungenVon},
                {QStringLiteral("BBIS"), BuchungenBis},
                {QStringLiteral("ENR"), ExportNummer},
                {QStringLiteral("PT"), ProtokollText},
                {QStringLiteral("ET"), ExportText},
                {QStringLiteral("BELEGE"), ExportBelege},
                {QStringLiteral("GEPRUEFT"), Geprueft.left(1)}});
    ta.festschreiben();
    return true;
}

TErgebnis<> T_dataDatevProtokoll::_EXTF_Verzeichnisse_Pruefen(const fibu::FibuOrdner& Ordner)
{
    // Paths are joined as plain text, so DatevPfad must end with a backslash.
    const QString extf = Ordner.DatevPfad + QStringLiteral("EXTF_Export\\");
    const QStringList ordner{extf, extf + QStringLiteral("Ausgangsrechnungen\\"),
                             extf + QStringLiteral("Eingangsrechnungen\\"), extf + QStringLiteral("PRUEFPROGRAMM\\"),
                             Ordner.DatevPfAusRech, Ordner.DatevPfEinRech};
    bool ok = true;
    // mkpath creates missing parents and also succeeds for a folder that already exists. After the
    // first failure && skips the remaining folders; those already created stay.
    for (const QString& o : ordner)
        ok = ok && QDir().mkpath(mv::win::localPath(o));
    for (const QString& o : {Ordner.DatevPfAusRech, Ordner.DatevPfEinRech}) {
        // Needed because the assignment below overwrites ok: a success in the second folder would
        // otherwise hide a failure in the first.
        if (!ok)
            break;
        const QString datei = mv::win::localPath(o + QStringLiteral("EXTF_Buchungsstapel.csv"));
        // An existing file must not be opened here, since WriteOnly would empty it.
        if (!QFile::exists(datei)) {
            QFile f(datei);
            ok = f.open(QIODevice::WriteOnly);
        }
    }
    if (!ok)
        return TErgebnis<>::Abgelehnt(QStringLiteral("In dem Verzeichnis ") + Ordner.DatevPfad
                                      + QStringLiteral("konnten nicht alle Datev-Dateien gefunden werden.\r\nBitte "
                                                       "überprüfen Sie die Pfadangabe in der Datei Haupt.ini."));
    return {};
}
