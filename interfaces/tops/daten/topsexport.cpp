// T_dataTopsAuftrag: the export list of parts for a new job and the job's
// transfer file for the CAM system.
#include <QDate>
#include <QDir>
#include <QFile>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "interfaces/tops/daten/datatopsauftrag.h"
#include "interfaces/tops/daten/datdatei.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/win/files.h"

using namespace datenzugriff;

namespace {

QString verfahren()
{
    return _dataGlobal ? _dataGlobal->TOPSAUFTRAG_VERFAHREN.trimmed() : QString();
}

// the settings of the transfer
struct Uebergabe {
    QString Datei;
    QString Pfad;
    QString Wurzel;
    QString TafelPfad;
    tops::TTopsMaschine Maschine;
};

Uebergabe uebergabeLesen(mv::db::Transaction* t)
{
    auto q = abfrage(t, QStringLiteral("select first 1 UEBERGABE_DATEI_AUFTRAG_TOPS, UEBERGABE_PFAD_AUFTRAG_TOPS, "
                                       "TRUMPF_WURZELVERZEICHNIS, TRUMPF_TAFEL_PFADNAME, TRUMPF_MASCHINE, "
                                       "TRUMPF_MASCHINE_TYP, TRUMPF_STEUERUNG, TRUMPF_STEUERUNG_TYP from SYSTEM"));
    q->open();
    auto f = [&q](const char* n) { return q->eof() ? QString() : q->fieldByName(QLatin1String(n)).asString(); };
    Uebergabe u{f("UEBERGABE_DATEI_AUFTRAG_TOPS"),
                f("UEBERGABE_PFAD_AUFTRAG_TOPS"),
                f("TRUMPF_WURZELVERZEICHNIS"),
                f("TRUMPF_TAFEL_PFADNAME"),
                {f("TRUMPF_MASCHINE"), f("TRUMPF_MASCHINE_TYP"), f("TRUMPF_STEUERUNG"), f("TRUMPF_STEUERUNG_TYP")}};
    q->close();
    return u;
}

} // namespace

TErgebnis<tops::TExportErgebnis> T_dataTopsAuftrag::_Export_Ausfuehren(const QList<int>& ExportNummern,
                                                                       int MaterialNummer, bool DatErzeugen)
{
    if (ExportNummern.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Es wurden keine Positionen ausgewählt!"));
    tops::TExportErgebnis out;
    QString temporaer;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Fehler beim Exportieren!\nBitte erzeugte .DAT verwerfen."), [&] {
            TransaktionsWaechter ta(ta_Exec);
            out.AuftragNr = naechsteNummer(ta_Exec, QStringLiteral("AUFSTAMM_NEXTAUFTRAGNR"));
            const QString job = QString::number(out.AuftragNr);
            // the head row, so that the job form finds the job
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into TOPSAUFKOPF (NUMMER, AUFTRAGNR, DATUM, BENUTZER, PROGRAMMIERT) values "
                                      "(:NUMMER, :AUFTRAGNR, :DATUM, :BENUTZER, 'N')"),
                       {{QStringLiteral("NUMMER"), naechsteNummer(ta_Exec, QStringLiteral("TOPSAUFKOPF_NEXTNUMMER"))},
                        {QStringLiteral("AUFTRAGNR"), out.AuftragNr},
                        {QStringLiteral("DATUM"), QDate::currentDate()},
                        {QStringLiteral("BENUTZER"), Aktueller_Anmeldename.left(40)}});
            QList<tops::TExportTeil> teile;
            for (int nummer : ExportNummern) {
                auto q = abfrage(ta_Exec,
                                 QStringLiteral("select PROGRAMM, MENGE, NAME, AUFTRAGNR, POS, KOSTRES_NUMMER from "
                                                "TOPS_EXPORT where NUMMER = :N"),
                                 {{QStringLiteral("N"), nummer}});
                q->open();
                if (q->eof())
                    continue;
                teile.append({q->fieldByName(QStringLiteral("PROGRAMM")).asString(),
                              q->fieldByName(QStringLiteral("MENGE")).asDouble(),
                              q->fieldByName(QStringLiteral("NAME")).asString(),
                              q->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger(),
                              q->fieldByName(QStringLiteral("POS")).asInteger()});
                const QVariant kostres = q->fieldByName(QStringLiteral("KOSTRES_NUMMER")).value();
                q->close();
                ausfuehren(ta_Exec, QStringLiteral("update KOSTRES set TOPSAUFTRAG = :JOB where NUMMER = :N"),
                           {{QStringLiteral("JOB"), out.AuftragNr}, {QStringLiteral("N"), kostres}});
            }
            if (DatErzeugen) {
                const Uebergabe u = uebergabeLesen(ta_Exec);
                tops::TrecTriumpfTops kopf{Aktueller_Anmeldename, u.Wurzel, job, job, QString(), QString(),
                                           QString(), QString(), u.TafelPfad};
                auto m = abfrage(ta_Exec,
                                 QStringLiteral("select e.TRUMPF_MATERIALIDENTNR, m.FORMATX, m.FORMATY, m.FORMATZ, "
                                                "m.MATERIALNR from TOPS_EXPORT e left join MATSTAMM m on "
                                                "m.MATERIALNR = e.MATERIALNR where e.NUMMER = :N"),
                                 {{QStringLiteral("N"), MaterialNummer}});
                m->open();
                if (!m->eof()) {
                    kopf.MaterialIdentNr = m->fieldByName(QStringLiteral("TRUMPF_MATERIALIDENTNR")).asString();
                    if (!m->fieldByName(QStringLiteral("MATERIALNR")).isNull()) {
                        kopf.FormatX = tops::_Zahl_Text(m->fieldByName(QStringLiteral("FORMATX")).asDouble());
                        kopf.FormatY = tops::_Zahl_Text(m->fieldByName(QStringLiteral("FORMATY")).asDouble());
                        kopf.FormatZ = tops::_Zahl_Text(m->fieldByName(QStringLiteral("FORMATZ")).asDouble());
                    }
                }
                m->close();
                out.Datei = QDir(mv::win::localPath(u.Pfad))
                                .filePath(u.Datei.trimmed() + job + QStringLiteral(".dat"));
                temporaer = out.Datei + QStringLiteral(".tmp");
                QFile f(temporaer);
                if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
                    || f.write(tops::_Dat_Inhalt(kopf, u.Maschine, teile)) < 0 || !f.flush()) {
                    const QString fehler = f.errorString();
                    f.close();
                    QFile::remove(temporaer);
                    throw TErgebnisAbbruch{TErgebnis<>::Fehler(
                        QStringLiteral("Fehler in _ExportTrumpfTops beim Exportieren für Tops!"), out.Datei + ": " + fehler)};
                }
                f.close();
                out.Teile = teile.size();
            }
            ta.melden(aenderung::TopsAuftrag{out.AuftragNr}, TAenderung::Neu);
            ta.festschreiben();
        });
    if (!r) {
        if (!temporaer.isEmpty())
            QFile::remove(temporaer);
        return r;
    }
    if (!temporaer.isEmpty()) {
        QFile::remove(out.Datei);
        if (!QFile::rename(temporaer, out.Datei))
            return TErgebnis<>::Fehler(QStringLiteral("Fehler in _ExportTrumpfTops beim Exportieren für Tops!"),
                                       QStringLiteral("Die Datei %1 konnte nicht angelegt werden.").arg(out.Datei));
    }
    if (const TErgebnis<> leer = _Exportliste_Loeschen(); !leer)
        return leer;
    return out;
}

TErgebnis<> T_dataTopsAuftrag::_Exportliste_Loeschen()
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Fehler beim Löschen der Exportliste."), [&] {
        TransaktionsWaechter ta(ta_Exec);
        ausfuehren(ta_Exec, QStringLiteral("Delete from Tops_Export"));
        ta.festschreiben();
    });
}

TErgebnis<> T_dataTopsAuftrag::_Exportliste_Pruefen()
{
    if (!verfahren().isEmpty())
        return {};
    try {
        const QVariant benutzer = festLesen(gebunden(ta_Exec),
                                            QStringLiteral("select first 1 BENUTZER from Tops_Export where BENUTZER <> :B"),
                                            {{QStringLiteral("B"), Aktueller_Anmeldename}});
        if (benutzer.isValid())
            return TErgebnis<>::Abgelehnt(QStringLiteral("Die Export-Datei ist von Benutzer ") + benutzer.toString() +
                                          QStringLiteral("  gesperrt!"));
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Prüfen der Exportliste."), e);
    }
}

TErgebnis<int> T_dataTopsAuftrag::_Exportliste_Fuellen(const QList<tops::TExportZeile>& Zeilen)
{
    if (const TErgebnis<> frei = _Exportliste_Pruefen(); !frei)
        return frei;
    const TErgebnis<> r =
        _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Fehler beim Füllen der Exportliste."), [&] {
            TransaktionsWaechter ta(ta_Exec);
            for (const tops::TExportZeile& z : Zeilen)
                ausfuehren(
                    ta_Exec,
                    QStringLiteral("insert into TOPS_EXPORT (NUMMER, BENUTZER, KOSTRES_NUMMER, TEILEID, KOSTENSTELLE, "
                                   "ENDETERMIN, TEILENR, AUFTRAGNR, POS, MENGE, MATERIALNR, MATBEZEICH, MATWERKST, "
                                   "ARTIKELBEZ, PROGRAMM, ERLEDIGT, NAME, TEILEMASS, TRUMPF_MATERIALIDENTNR, GRUPPE, "
                                   "GRUPPENBEZEICHNUNG) values (:NUMMER, :BENUTZER, :KOSTRES, :TEILEID, :KOSTST, :TERMIN, "
                                   ":TEILENR, :AUFTRAGNR, :POS, :MENGE, :MATERIALNR, :MATBEZEICH, :MATWERKST, "
                                   ":ARTIKELBEZ, :PROGRAMM, 'N', :NAME, :TEILEMASS, :IDENT, :GRUPPE, :GRUPPENBEZ)"),
                    {{QStringLiteral("NUMMER"), naechsteNummer(ta_Exec, QStringLiteral("TOPS_EXPORT_NEXTNUMMER"))},
                     {QStringLiteral("BENUTZER"), Aktueller_Anmeldename.left(40)},
                     {QStringLiteral("KOSTRES"), z.KostresNr},
                     {QStringLiteral("TEILEID"), z.TeileId},
                     {QStringLiteral("KOSTST"), z.KostSt.trimmed()},
                     {QStringLiteral("TERMIN"), z.Termin.isValid() ? QVariant(z.Termin) : QVariant()},
                     {QStringLiteral("TEILENR"), z.TeileNr},
                     {QStringLiteral("AUFTRAGNR"), z.AuftragNr},
                     {QStringLiteral("POS"), z.Pos},
                     {QStringLiteral("MENGE"), z.Menge},
                     {QStringLiteral("MATERIALNR"), z.MaterialNr},
                     {QStringLiteral("MATBEZEICH"), z.MatBezeich.left(50)},
                     {QStringLiteral("MATWERKST"), z.MatWerkst.left(100)},
                     {QStringLiteral("ARTIKELBEZ"), z.ArtikelBez.left(250)},
                     {QStringLiteral("PROGRAMM"), z.GeoFile.left(250)},
                     {QStringLiteral("NAME"), z.Name.left(60)},
                     {QStringLiteral("TEILEMASS"), z.TeileMass.left(50)},
                     {QStringLiteral("IDENT"), z.MaterialIdentNr.left(50)},
                     {QStringLiteral("GRUPPE"), z.Gruppe},
                     {QStringLiteral("GRUPPENBEZ"), z.GruppenBezeichnung.left(50)}});
            ta.festschreiben();
        });
    if (!r)
        return r;
    return int(Zeilen.size());
}
