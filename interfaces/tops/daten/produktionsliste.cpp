/*
 * Turns the production list's filter into one SQL statement with bound values, and serves what the
 * list does with its rows: opening a part's GEO file, measuring it, storing the rows to print,
 * reading the groups and collecting rows for the export list. The statement and its values belong
 * together: _Produktionsliste_Zeilen runs such a pair again and reads the columns by the names
 * given here. The database routines share the transaction ta_Exec, bound through gebunden() before
 * its first use in each of them, and turn exceptions into an answer with a message.
 */
#include "interfaces/tops/daten/produktionsliste.h"

#include <QFileInfo>
#include <QUrl>

#include "core/data/dataglobal.h"
#include "core/data/dataglobal_dienste.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "interfaces/tops/daten/datatopsauftrag.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/win/files.h"
#include "platform/win/shell.h"

namespace tops {

// Answers false without a work centre or a work-centre group, and Sql then keeps its old text.
// When both are given, both conditions apply: group 5 and " 210 " bind KSTGRUPPE = 5 and KOSTST =
// "210", so a work centre outside the group lists nothing.
bool _Produktionsliste_Sql(const TProduktionslisteFilter& f, QString& Sql, QVariantMap& Werte)
{
    // A value left from an earlier filter would have no placeholder in the new statement.
    Werte.clear();
    if (f.Kostenstelle.trimmed().isEmpty() && f.KostenstGruppe <= 0)
        return false;
    // The outer joins keep an operation without material, customer or GEO file, with those columns
    // null. The inner joins drop an operation whose order, article, work centre or position with
    // Preisart 'A' is not found. An operation whose part has two material parts ('M') comes as two
    // rows. The column names are read again in _Produktionsliste_Zeilen, so a renamed column must
    // change there too. The where clause stays open at its end for the conditions appended below.
    Sql = QStringLiteral(
        "Select K.NUMMER as KOSTRES_NUMMER, K.TEILEID, K.KOSTST, K.TERMIN, K.TOPSAUFTRAG, K.NUMMER As KOSTRESNR, "
        "S.NUMMER, S.TEILENR, S.FERTIGUNGSMENGE, M.TEILENR As MATNR, M.BEDARF, MS.FORMATX, MS.FORMATY, MS.FORMATZ, "
        "MS.GRUPPE, MS.MATBEZEICH, MS.MATWERKST, MS.MSTFORMAT, MS.TRUMPF_MATERIALIDENTNR, G.BEZEICHNUNG As MATGRUPPE, "
        "T.RAUFTRAGNR, T.RAUFTRAGPOS, I.SUCHNAME, ART.ARTIKELBEZ, ARB.GEOFILE, "
        // the list's drawn columns: the part measure and the picture of its GEO file
        "cast('' as varchar(50)) as TEILEMASS, cast('' as char(1)) as GRAFIK\r"
        "From Kostres K\r"
        "left outer join Stueckfert S on (S.Nummer=K.TeileID)\r"
        "left outer join Stueckfert M on (M.OberteileID=K.TeileID and M.TeileArt='M')\r"
        "left outer join Matstamm MS on (MS.materialnr=M.teilenr)\r"
        "left outer join Matgrupp G on (G.Nummer=MS.Gruppe)\r"
        "join TEILEID_GET_AUFTRAG(K.TeileID) T on (1=1)\r"
        "join Aufstamm A on (A.AuftragNr=T.rAuftragNr)\r"
        "left outer join Kunden I on (I.kundennr=A.kundenum)\r"
        "join Artikel Art on (Art.ARTIKELNR=S.TEILENR)\r"
        "join Aufpos Ap on (Ap.AuftragNr=T.rAuftragNr and Ap.Aufpos=T.rAuftragPos and Ap.Preisart='A' )\r"
        "left outer join Arbeit_A Arb on (Arb.ArtikelNr=S.TeileNr and Arb.KostSt=K.KostSt)\r"
        "join Kostenst B on (B.KOSTENSTNR=K.KOSTST)\r"
        // a position without a kind is an ordinary one: listed; cancelled and blocked ones are not
        "where K.Erledigt='N' And (Coalesce(AP.TYP, '') <> 'Storno') And (Coalesce(AP.TYP, '') <> 'Sperre') ");
    // Adds a condition and its value together; the name must be the placeholder in the text
    // without its colon, and the text must end with a blank because the next condition follows
    // directly.
    auto und = [&](const QString& text, const char* name, const QVariant& wert) {
        Sql += text;
        Werte.insert(QLatin1String(name), wert);
    };
    if (f.KostenstGruppe > 0)
        und(QStringLiteral("and K.Kostst in (select KostenstNr from Kostenst where (Kostenstgruppe= :KSTGRUPPE)) "),
            "KSTGRUPPE", f.KostenstGruppe);
    if (!f.Kostenstelle.trimmed().isEmpty())
        und(QStringLiteral("and K.KOSTST = :KOSTST "), "KOSTST", f.Kostenstelle.trimmed());
    // An operation counts as being without a job when its number is null or 0. Any other status
    // value adds no condition.
    if (f.TopsStatus == TProduktionslisteFilter::Fehlt)
        Sql += QStringLiteral("  And Coalesce(K.TOPSAUFTRAG, 0) = 0 ");
    else if (f.TopsStatus == TProduktionslisteFilter::Erstellt)
        Sql += QStringLiteral("and K.Topsauftrag>0 ");
    if (!f.TopsVon.trimmed().isEmpty())
        und(QStringLiteral("and (K.TOPSAUFTRAG>= :TOPSVON) "), "TOPSVON", f.TopsVon.trimmed());
    if (!f.TopsBis.trimmed().isEmpty())
        und(QStringLiteral("and (K.TOPSAUFTRAG<= :TOPSBIS) "), "TOPSBIS", f.TopsBis.trimmed());
    // a day's end counts to the "to" date
    const QDateTime bis = f.TerminBis.isValid() ? QDateTime(f.TerminBis, QTime(23, 59, 59)) : QDateTime();
    // An operation without a due date is listed when just the "to" date is given. With a "from"
    // date it drops out, since a comparison with null is not true.
    if (f.TerminVon.isValid() && !f.TerminBis.isValid())
        und(QStringLiteral("and K.TERMIN>= :TERMINVON "), "TERMINVON", QDateTime(f.TerminVon, QTime(0, 0)));
    else if (f.TerminVon.isValid() && f.TerminBis.isValid()) {
        und(QStringLiteral("and K.TERMIN<= :TERMINBIS "), "TERMINBIS", bis);
        und(QStringLiteral("and K.TERMIN>= :TERMINVON "), "TERMINVON", QDateTime(f.TerminVon, QTime(0, 0)));
    } else if (f.TerminBis.isValid())
        und(QStringLiteral("and (K.TERMIN<= :TERMINBIS or K.TERMIN is NULL) "), "TERMINBIS", bis);
    if (!f.AuftragNr.trimmed().isEmpty())
        und(QStringLiteral("and T.rAUFTRAGNR= :AUFTRAGNR "), "AUFTRAGNR", f.AuftragNr.trimmed());
    if (!f.MaterialNr.trimmed().isEmpty())
        und(QStringLiteral("and M.TEILENR= :MATERIALNR "), "MATERIALNR", f.MaterialNr.trimmed());
    if (!f.KundenNr.trimmed().isEmpty())
        und(QStringLiteral("and A.KUNDENUM= :KUNDENNR "), "KUNDENNR", f.KundenNr.trimmed());
    // The group's materials come from a procedure, not from comparing MS.GRUPPE. As with the
    // material number and the ident, a condition on an outer-joined column also removes the
    // operations without material.
    if (f.MaterialGruppe > 0)
        und(QStringLiteral("and M.TEILENR in (select rMaterialNr from Matgrupp_get_MatNr_Alle(:MATGRUPPE)) "), "MATGRUPPE",
            f.MaterialGruppe);
    if (!f.TrumpfIdent.trimmed().isEmpty())
        und(QStringLiteral("and MS.TRUMPF_MATERIALIDENTNR= :IDENT "), "IDENT", f.TrumpfIdent.trimmed());
    // The caller's order goes into the text as it stands, so it must be a whole clause including
    // the words "order by".
    Sql += f.Reihenfolge.trimmed().isEmpty() ? QStringLiteral("order by K.KOSTST, K.TERMIN, M.TEILENR ")
                                             : f.Reihenfolge.trimmed() + QLatin1Char(' ');
    return true;
}

// Opens the file with the program the system has for it; false for an empty name, a missing file
// or another extension than "geo" in either case.
bool _GeoDatei_Oeffnen(const QString& GeoFile)
{
    const QFileInfo datei(mv::win::localPath(GeoFile.trimmed()));
    // compare() answers 0 for equal texts, so a non-zero result means a different extension.
    if (GeoFile.trimmed().isEmpty() || !datei.isFile() || datei.suffix().compare(QLatin1String("geo"), Qt::CaseInsensitive))
        return false;
    return mv::win::shellLauncher().openUrl(QUrl::fromLocalFile(datei.absoluteFilePath()));
}

// The measure as X "x" Y with two decimals each. It is empty without the global data object,
// without a file name or when no coordinates can be read from the file, so a missing drawing does
// not stop the list.
QString _Teilemass(const QString& GeoFile)
{
    TPunkt3D p;
    if (!_dataGlobal || GeoFile.trimmed().isEmpty() || !_dataGlobal->_Koordinaten_Aus_Datei(GeoFile, p))
        return QString();
    return mv::text::formatFloat(QStringLiteral("0.00"), p.X) + QLatin1Char('x') +
           mv::text::formatFloat(QStringLiteral("0.00"), p.Y);
}

} // namespace tops

// Each pair holds the operation's number first and the production part's second. An empty list
// still removes the user's old rows and answers a new print id.
TErgebnis<int> T_dataTopsAuftrag::_Temp_Druck_Produktionsliste(const QList<QPair<int, int>>& Zeilen)
{
    using namespace datenzugriff;
    // The shortened name serves both the delete and the insert, so the next run finds the rows
    // stored by this one.
    const QString benutzer = Aktueller_Anmeldename.left(40);
    try {
        // The old rows go in a call of their own ahead of the transaction below; if it fails, no
        // print id is drawn and nothing is inserted.
        festSchreiben(gebunden(ta_Exec), QStringLiteral("Delete From TEMP_PRODUKTIONSLISTE\rWhere USERNAME = :USERNAME"),
                      {{QStringLiteral("USERNAME"), benutzer}});
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Es ist ein Problem beim Löschen aufgetreten."), e);
    }
    // Declared outside the lambda because the number drawn inside it is the answer after the
    // commit.
    int druckId = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Es ist ein Problem beim Füllen der DruckTabelle aufgetreten."), [&] {
            TransaktionsWaechter ta(ta_Exec);
            druckId = naechsteNummer(ta_Exec, QStringLiteral("GET_DRUCKID"));
            for (const auto& [kostres, stueckfert] : Zeilen)
                ausfuehren(ta_Exec,
                           QStringLiteral("Insert Into TEMP_PRODUKTIONSLISTE ( USERNAME, DRUCKID, NUMMER_KOSTRES, "
                                          "NUMMER_STUECKFERT) Values ( :USERNAME, :DRUCKID, :NUMMER_KOSTRES, "
                                          ":NUMMER_STUECKFERT)"),
                           {{QStringLiteral("USERNAME"), benutzer},
                            {QStringLiteral("DRUCKID"), druckId},
                            {QStringLiteral("NUMMER_KOSTRES"), kostres},
                            {QStringLiteral("NUMMER_STUECKFERT"), stueckfert}});
            // Reached once every row is inserted; an exception in the loop skips the commit.
            ta.festschreiben();
        });
    if (!r)
        return r;
    return druckId;
}

TErgebnis<QList<QPair<int, QString>>> T_dataTopsAuftrag::_Gruppen_Lesen(bool Kostenstellen)
{
    using namespace datenzugriff;
    QList<QPair<int, QString>> out;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // Both statements give the same two column names, so one loop reads either. Material
        // groups numbered 0 or below are left out.
        auto q = abfrage(ta_Exec, Kostenstellen
                                      ? QStringLiteral("select NUMMER, BEZEICHNUNG from KOSTENSTGRUPPE order by BEZEICHNUNG")
                                      : QStringLiteral("select mg.NUMMER, mg.BEZEICHNUNG from MATGRUPP mg where "
                                                       "mg.NUMMER > 0 order by mg.BEZEICHNUNG"));
        for (q->open(); !q->eof(); q->next())
            out.append({q->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                        q->fieldByName(QStringLiteral("BEZEICHNUNG")).asString()});
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der Gruppen."), e);
    }
    return out;
}

// Sql and Werte must be a pair as _Produktionsliste_Sql makes it. After an error the rows read so
// far are dropped and the failure alone is answered.
TErgebnis<QList<tops::TExportZeile>> T_dataTopsAuftrag::_Produktionsliste_Zeilen(const QString& Sql,
                                                                               const QVariantMap& Werte,
                                                                               const QString& MaterialIdentNr)
{
    using namespace datenzugriff;
    QList<tops::TExportZeile> out;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Exec, Sql, Werte);
        for (q->open(); !q->eof(); q->next()) {
            // Reads from the row the query stands on, so it must be called before next().
            auto f = [&q](const char* n) { return q->fieldByName(QLatin1String(n)).value(); };
            // The ident is compared exactly, upper and lower case included. Passing over other
            // rows here also saves reading their GEO files below.
            if (f("TRUMPF_MATERIALIDENTNR").toString() != MaterialIdentNr)
                continue;
            tops::TExportZeile z;
            z.KostresNr = f("KOSTRESNR").toInt();
            z.TeileId = f("TEILEID").toInt();
            z.KostSt = f("KOSTST").toString();
            z.Termin = f("TERMIN").toDateTime();
            z.TeileNr = f("TEILENR").toString();
            z.AuftragNr = f("RAUFTRAGNR").toInt();
            z.Pos = f("RAUFTRAGPOS").toInt();
            // The quantity is the part's production quantity, not the material demand (BEDARF) of
            // the same row.
            z.Menge = f("FERTIGUNGSMENGE").toDouble();
            z.MaterialNr = f("MATNR").toString();
            z.MatBezeich = f("MATBEZEICH").toString();
            z.MatWerkst = f("MATWERKST").toString();
            z.ArtikelBez = f("ARTIKELBEZ").toString();
            z.GeoFile = f("GEOFILE").toString();
            z.Name = f("SUCHNAME").toString();
            // The statement's own TEILEMASS column is just an empty text, so the measure is taken
            // from the GEO file.
            z.TeileMass = tops::_Teilemass(z.GeoFile);
            z.MaterialIdentNr = f("TRUMPF_MATERIALIDENTNR").toString();
            z.Gruppe = f("GRUPPE").toInt();
            z.GruppenBezeichnung = f("MATGRUPPE").toString();
            out << z;
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ausführen der Abfrage."), e);
    }
    return out;
}
