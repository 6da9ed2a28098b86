// The documents of the parts lists of a production-papers run.
#include "orders/aufpos/fertigungsdokumente.h"

#include <QFileInfo>
#include <memory>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/schnittstellen/dokumentenarchiv.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/win/files.h"

using namespace datenzugriff;

namespace auftragaufpos {

QString _DMS_Dokument_Pfad(int DokumentNr)
{
    return Schnittstelle<IDokumentenarchiv>().Dokument_Pfad(DokumentNr);
}

TErgebnis<QList<TFertigungsDokument>> _Fertigungsdokumente(int AuftragNr, const QList<int>& Positionen,
                                                           const Archivpfad& Archiv)
{
    QList<TFertigungsDokument> l;
    std::unique_ptr<mv::db::Transaction> t(neueTransaktion(nullptr, QStringLiteral("ta_Dokumente")));
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        t.get(), QStringLiteral("Fehler beim Ermitteln der Dokumente der Stücklisten."), [&] {
            // the report object for outside documents
            auto ro = abfrage(t.get(), QStringLiteral("select ro.* from reportobjekte ro where ro.nummer > 0 "
                                                      "and ro.externe_dokumente = 'J'"));
            ro->open();
            const bool extern_ = !ro->isEmpty();
            const QString externText = extern_ ? ro->fieldByName(QStringLiteral("REPORTNAME")).asString() : QString();
            const int externNr = extern_ ? ro->fieldByName(QStringLiteral("NUMMER")).asInteger() : 0;
            ro->close();
            for (const int pos : Positionen) {
                auto q = abfrage(
                    t.get(),
                    QStringLiteral("select s.TeileNr, d.drucken_fa, d.drucken_bestellung, d.dokubez, d.dateiname, "
                                   "d.dateipfad, d.reportdatei, d.reportname, d.report_objekt_nummer, "
                                   "d.dms_dokument_nr, r.reportname as reportobjekt_reportname from "
                                   "AUFTR_POS_STUECKLI_TEILEMENGEN(:AuftragNr, :Aufpos, 1) s join dokumente d on "
                                   "(d.satzid = s.teilenr) left outer join reportobjekte r on (r.nummer = "
                                   "d.report_objekt_nummer) where d.sy_geloescht = 'N' order by d.dokubez"),
                    {{QStringLiteral("AuftragNr"), AuftragNr}, {QStringLiteral("Aufpos"), pos}});
                q->open();
                for (; !q->eof(); q->next()) {
                    const int dms = q->fieldByName(QStringLiteral("DMS_DOKUMENT_NR")).asInteger();
                    const QString name = q->fieldByName(QStringLiteral("DATEINAME")).asString();
                    QString pfad;
                    if (dms >= 1) {
                        pfad = Archiv ? Archiv(dms) : QString();
                    } else if (!name.trimmed().isEmpty()) {
                        pfad = q->fieldByName(QStringLiteral("DATEIPFAD")).asString();
                        if (!pfad.isEmpty() && !pfad.endsWith(QLatin1Char('/')) && !pfad.endsWith(QLatin1Char('\\')))
                            pfad += QLatin1Char('/');
                        pfad += name;
                    }
                    if (pfad.trimmed().isEmpty())
                        continue;
                    pfad = mv::win::localPath(pfad);
                    if (!QFileInfo(pfad).isFile())
                        continue;
                    TFertigungsDokument d;
                    d.Dateiname = name;
                    const bool drucken = q->fieldByName(QStringLiteral("DRUCKEN_FA")).asString() == QLatin1String("J");
                    d.Drucken_Vorgabe = drucken ? QStringLiteral("Ja") : QStringLiteral("Nein");
                    d.Nummer_Intern = int(l.size()) + 1;
                    d.Bereich = QString::number(AuftragNr) + QLatin1Char('-') + QString::number(pos);
                    d.Mergable = QStringLiteral("N");
                    d.ReportText = extern_ ? externText
                                           : q->fieldByName(QStringLiteral("REPORTOBJEKT_REPORTNAME")).asString();
                    d.ReportObjekt_Nummer =
                        extern_ ? externNr : q->fieldByName(QStringLiteral("REPORT_OBJEKT_NUMMER")).asInteger();
                    d.Pfad = pfad;
                    if (QFileInfo(pfad).suffix().compare(QLatin1String("PDF"), Qt::CaseInsensitive) == 0) {
                        d.Mergable = QStringLiteral("J");
                        d.Angehakt = drucken || extern_;
                    }
                    l << d;
                }
                q->close();
            }
        });
    if (!r)
        return r;
    return l;
}

} // namespace auftragaufpos
