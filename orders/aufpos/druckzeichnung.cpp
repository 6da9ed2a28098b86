// Drawing rows of a production-papers print run.
#include "orders/aufpos/druckzeichnung.h"

#include <QDir>
#include <QWidget>
#include <memory>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/cad/zeichnungsviewer.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/win/files.h"

using namespace datenzugriff;

namespace auftragaufpos {

Zeichnungswandler _Zeichnungswandler_Viewer(QWidget* Form)
{
    QWidget* v = nullptr;
    if (!_dataGlobal || !_dataGlobal->_CADViewer_Erzeugen(Form, nullptr, v, false) || !v)
        return {};
    // the program's viewer is the drawing viewer; anything else converts nothing
    auto* zeichnungsviewer = qobject_cast<mv::cad::ZeichnungsViewer*>(v);
    if (!zeichnungsviewer) {
        delete v;
        return {};
    }
    std::shared_ptr<mv::cad::ZeichnungsViewer> viewer(zeichnungsviewer);
    QString ordner = Anwender_Verzeichnis.trimmed();
    if (ordner.isEmpty() || !QDir(mv::win::localPath(ordner)).exists())
        ordner = QDir::tempPath();
    else
        ordner = mv::win::localPath(ordner);
    return [viewer, ordner](const QString& Datei, int n) -> QString {
        if (!viewer->Datei_Laden(mv::win::localPath(Datei)))
            return {};
        const QString bild = QDir(ordner).filePath(QStringLiteral("DruckDXF%1.png").arg(n));
        return viewer->Als_Bild_Speichern(bild, Zeichnungsbild_Breite, Zeichnungsbild_Hoehe) ? bild : QString();
    };
}

TErgebnis<int> _Zeichnungen_Vorbereiten(int DruckID, int UserNr, int AuftragNr,
                                        const QList<TZeichnungsPosition>& Positionen, const Zeichnungswandler& Wandler)
{
    if (!Wandler)
        return 0;
    int n = 0;
    std::unique_ptr<mv::db::Transaction> t(neueTransaktion(nullptr, QStringLiteral("ibTrans_Zeichnung")));
    const TErgebnis<> ok = _Transaktion_Ausfuehren(
        t.get(), QStringLiteral("Fehler beim Speichern der Zeichnung (append) "),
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
    if (!ok)
        return ok;
    return n;
}

TErgebnis<QStringList> _Zeichnungsberichte(const QList<TZeichnungsPosition>& Positionen)
{
    QStringList l;
    if (Positionen.isEmpty())
        return l;
    std::unique_ptr<mv::db::Transaction> t(neueTransaktion(nullptr, QStringLiteral("ibTrans_Zeichnung")));
    const TErgebnis<> ok = _Transaktion_Ausfuehren(
        t.get(), QStringLiteral("Fehler beim Ermitteln der Zeichnungsreporte."), [&] {
                        for (const TZeichnungsPosition& p : Positionen) {
                            auto q = abfrage(t.get(),
                                             QStringLiteral("select REPORTNAME from DOKUMENTE where SATZID = "
                                                            ":sARTIKELNUMMER and DOKUID = :sDOKUID and DRUCKEN_FA = 'J' "
                                                            "and SY_GELOESCHT = 'N' order by DOKUBEZ"),
                                             {{QStringLiteral("sARTIKELNUMMER"), p.ArtikelNr},
                                              {QStringLiteral("sDOKUID"), QStringLiteral("Artikel")}});
                            q->open();
                            for (q->first(); !q->eof(); q->next()) {
                                const QString name = q->fieldByName(QStringLiteral("REPORTNAME")).asString().trimmed();
                                if (!name.isEmpty())
                                    l << name + QStringLiteral(";9");
                            }
                            q->close();
                        }
                    });
    if (!ok)
        return ok;
    return l;
}

TErgebnis<> _Zeichnungen_Loeschen(int DruckID)
{
    std::unique_ptr<mv::db::Transaction> t(neueTransaktion(nullptr, QStringLiteral("ibTrans_Zeichnung")));
    return _Transaktion_Ausfuehren(t.get(), QStringLiteral("Fehler beim Löschen der Zeichnungen des Drucks."), [&] {
                               ausfuehren(t.get(), QStringLiteral("delete from TEMP_DRUCK_ZEICHNUNG t where t.DRUCKID = :id"),
                                          {{QStringLiteral("id"), DruckID}});
                           });
}

} // namespace auftragaufpos
