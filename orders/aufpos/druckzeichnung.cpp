// Drawing rows of a production-papers print run.
#include "orders/aufpos/druckzeichnung.h"

#include <QDir>
#include <memory>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "partners/daten/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace stammdaten;

namespace auftragaufpos {

int _Zeichnungen_Vorbereiten(int DruckID, int UserNr, int AuftragNr, const QList<TZeichnungsPosition>& Positionen,
                             const Zeichnungswandler& Wandler)
{
    if (!Wandler)
        return 0;
    int n = 0;
    std::unique_ptr<mv::db::Transaction> t(neueTransaktion(nullptr, QStringLiteral("ibTrans_Zeichnung")));
    const bool ok = _In_Transaktion(
        t.get(), QStringLiteral("_Dokumente_speichern"), QStringLiteral("Fehler beim Speichern der Zeichnung (append) "),
        [&] {
            for (const TZeichnungsPosition& p : Positionen) {
                auto q = abfrage(t.get(),
                                 QStringLiteral("select DATEIPFAD, DATEINAME, REPORTDATEI, REPORTNAME from DOKUMENTE "
                                                "where SATZID = :sARTIKELNUMMER and DOKUID = :sDOKUID and "
                                                "DRUCKEN_FA = 'J'"),
                                 {{QStringLiteral("sARTIKELNUMMER"), p.ArtikelNr},
                                  {QStringLiteral("sDOKUID"), QStringLiteral("Artikel")}});
                q->open();
                for (q->first(); !q->eof(); q->next()) {
                    QString pfad = q->fieldByName(QStringLiteral("DATEIPFAD")).asString();
                    if (!pfad.isEmpty() && !pfad.endsWith(QLatin1Char('/')) && !pfad.endsWith(QLatin1Char('\\')))
                        pfad += QLatin1Char('/');
                    const QString bild = Wandler(pfad + q->fieldByName(QStringLiteral("DATEINAME")).asString(), n);
                    if (bild.isEmpty())
                        continue;
                    auto nr = prozedur(t.get(), QStringLiteral("TEMP_DRUCK_ZEICHNUNG_NEXTNUMMER"));
                    nr->execProc();
                    ausfuehren(t.get(),
                               QStringLiteral("insert into TEMP_DRUCK_ZEICHNUNG (NUMMER, DRUCKID, USERNR, FERTAUFNR, "
                                              "TEILENR, TEILEBEZ, ZEICHNUNG, REPORTDATEI, REPORTNAME) values (:nummer, "
                                              ":druckid, :usernr, :auftrag, :teilenr, :teilebez, :zeichnung, :datei, "
                                              ":name)"),
                               {{QStringLiteral("nummer"), nr->paramByName(QStringLiteral("NEXT_ID")).asInteger()},
                                {QStringLiteral("druckid"), DruckID},
                                {QStringLiteral("usernr"), UserNr},
                                {QStringLiteral("auftrag"), AuftragNr},
                                {QStringLiteral("teilenr"), p.ArtikelNr},
                                {QStringLiteral("teilebez"), p.ArtikelBez},
                                {QStringLiteral("zeichnung"), bild},
                                {QStringLiteral("datei"), q->fieldByName(QStringLiteral("REPORTDATEI")).asString()},
                                {QStringLiteral("name"), q->fieldByName(QStringLiteral("REPORTNAME")).asString()}});
                    ++n;
                }
                q->close();
            }
        });
    return ok ? n : -1;
}

bool _Zeichnungen_Loeschen(int DruckID)
{
    std::unique_ptr<mv::db::Transaction> t(neueTransaktion(nullptr, QStringLiteral("ibTrans_Zeichnung")));
    return _In_Transaktion(t.get(), QStringLiteral("TFAufpos.RavePrintDialogEnding"),
                           QStringLiteral("Fehler beim Löschen der Zeichnungen des Drucks."), [&] {
                               ausfuehren(t.get(), QStringLiteral("delete from TEMP_DRUCK_ZEICHNUNG t where t.DRUCKID = :id"),
                                          {{QStringLiteral("id"), DruckID}});
                           });
}

} // namespace auftragaufpos
