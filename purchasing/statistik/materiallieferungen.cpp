#include "purchasing/statistik/materiallieferungen.h"

#include <QHash>
#include <QTime>
#include <cmath>

#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

using namespace datenzugriff;

void TMaterialLieferungen::Zeitraum(const QDate& Von, const QDate& Bis, const QDate& Heute, QDateTime& DatumVon,
                                    QDateTime& DatumBis)
{
    DatumVon = QDateTime(Von.isValid() ? Von : Heute.addDays(-30), QTime(0, 0, 0));
    DatumBis = QDateTime(Bis.isValid() ? Bis : Heute, QTime(23, 59, 59));
}

double TMaterialLieferungen::Zwei(double Wert)
{
    return std::round(Wert * 100.0) / 100.0;
}

QList<TMaterialLieferung> TMaterialLieferungen::Ermitteln(mv::db::Transaction* T, const QDateTime& DatumVon,
                                                          const QDateTime& DatumBis)
{
    // the part number is text: materials are matched by their number as
    // text, so article numbers never reach a number conversion; a group
    // number without its group counts as no group
    auto q = abfrage(T,
                     QStringLiteral("select\n"
                                    "  m.MATERIALNR as MATERIALNUMMER, m.MATBEZEICH as MATERIALBEZEICHNUNG,\n"
                                    "  m.MATWERKST as WERKSTOFF, m.FORMATX, m.FORMATY, m.FORMATZ,\n"
                                    "  case\n"
                                    "    when ((m.GRUPPE is null) or (m.GRUPPE = 0) or (mg.NUMMER is null))\n"
                                    "    then -1 else m.GRUPPE\n"
                                    "  end as MATERIALGRUPPENUMMER,\n"
                                    "  coalesce(mg.BEZEICHNUNG, '<keine Materialgruppe>') as MATERIALGRUPPE,\n"
                                    "  sum(lb.LMENGE) as LIEFERMENGE,\n"
                                    "  (sum(lb.LMENGE) * coalesce(m.GEWICHT, 0)) as GESAMTGEWICHT,\n"
                                    "  (sum(lb.LMENGE) * coalesce(m.FORMATPREIS, 0)) as GESAMTWERT\n"
                                    "from LIEFBEST lb\n"
                                    "  left outer join MATSTAMM m on ((m.MATERIALNR_STR = lb.TEILENR) and "
                                    "(lb.KENNZEICHEN = 'M'))\n"
                                    "    left outer join MATGRUPP mg on (mg.NUMMER = m.GRUPPE)\n"
                                    "where\n"
                                    "  (m.MATERIALNR > 0)\n"
                                    "  and (lb.KENNZEICHEN = 'M')\n"
                                    "  and (lb.LDATUM >= :dDatumVon)\n"
                                    "  and (lb.LDATUM <= :dDatumBis)\n"
                                    "group by\n"
                                    "  m.MATERIALNR, m.MATBEZEICH, m.MATWERKST, m.FORMATX, m.FORMATY,\n"
                                    "  m.FORMATZ, m.GRUPPE, mg.NUMMER, mg.BEZEICHNUNG, m.GEWICHT, m.FORMATPREIS\n"
                                    "order by\n"
                                    "  mg.BEZEICHNUNG, m.MATERIALNR"),
                     {{QStringLiteral("dDatumVon"), DatumVon}, {QStringLiteral("dDatumBis"), DatumBis}});
    q->open();
    QList<TMaterialLieferung> l;
    for (; !q->eof(); q->next()) {
        TMaterialLieferung z;
        z.MaterialNr = q->fieldByName(QStringLiteral("MATERIALNUMMER")).asInteger();
        z.Bezeichnung = q->fieldByName(QStringLiteral("MATERIALBEZEICHNUNG")).asString();
        z.Werkstoff = q->fieldByName(QStringLiteral("WERKSTOFF")).asString();
        z.FormatX = q->fieldByName(QStringLiteral("FORMATX")).asDouble();
        z.FormatY = q->fieldByName(QStringLiteral("FORMATY")).asDouble();
        z.FormatZ = q->fieldByName(QStringLiteral("FORMATZ")).asDouble();
        z.GruppenNr = q->fieldByName(QStringLiteral("MATERIALGRUPPENUMMER")).asInteger();
        z.Gruppe = q->fieldByName(QStringLiteral("MATERIALGRUPPE")).asString();
        z.Liefermenge = Zwei(q->fieldByName(QStringLiteral("LIEFERMENGE")).asDouble());
        z.Gewicht = Zwei(q->fieldByName(QStringLiteral("GESAMTGEWICHT")).asDouble());
        z.Wert = Zwei(q->fieldByName(QStringLiteral("GESAMTWERT")).asDouble());
        l << z;
    }
    q->close();
    return l;
}

QList<TMaterialgruppenKnoten> TMaterialLieferungen::Gruppen_Laden(mv::db::Transaction* T,
                                                                  const QList<TMaterialLieferung>& Lieferungen)
{
    QList<TMaterialgruppenKnoten> knoten;
    auto q = abfrage(T, QStringLiteral("select mg.NUMMER, mg.BEZEICHNUNG, mg.OBERNUMMER\nfrom MATGRUPP mg\norder by mg.NUMMER"));
    q->open();
    for (; !q->eof(); q->next()) {
        TMaterialgruppenKnoten k;
        k.Bezeichnung = q->fieldByName(QStringLiteral("BEZEICHNUNG")).asString();
        k.Id = QString::number(q->fieldByName(QStringLiteral("NUMMER")).asInteger());
        const int ober = q->fieldByName(QStringLiteral("OBERNUMMER")).asInteger();
        k.PrevId = ober == 0 ? QString() : QString::number(ober);
        knoten << k;
    }
    q->close();
    QSet<QString> mitLieferung;
    for (const TMaterialLieferung& l : Lieferungen)
        mitLieferung.insert(QString::number(l.GruppenNr));
    if (mitLieferung.contains(QStringLiteral("-1")))
        knoten << TMaterialgruppenKnoten{KeineGruppe(), QStringLiteral("-1"), QString(), false};
    QHash<QString, int> zeile;
    for (int i = 0; i < knoten.size(); ++i)
        zeile.insert(knoten[i].Id, i);
    for (int i = 0; i < knoten.size(); ++i) {
        if (!mitLieferung.contains(knoten[i].Id))
            continue;
        // the group and its ancestors; a group met again ends the walk
        QSet<int> gesehen;
        for (int j = i; j >= 0 && !gesehen.contains(j); j = zeile.value(knoten[j].PrevId, -1)) {
            gesehen.insert(j);
            knoten[j].LieferungVorhanden = true;
        }
    }
    QList<TMaterialgruppenKnoten> bleiben;
    for (const TMaterialgruppenKnoten& k : knoten)
        if (k.LieferungVorhanden)
            bleiben << k;
    return bleiben;
}

QSet<QString> TMaterialLieferungen::Teilbaum(const QList<TMaterialgruppenKnoten>& Knoten, const QString& Id)
{
    QSet<QString> ids{Id};
    QList<QString> offen{Id};
    while (!offen.isEmpty()) {
        const QString id = offen.takeFirst();
        for (const TMaterialgruppenKnoten& k : Knoten)
            if (k.PrevId == id && !ids.contains(k.Id)) {
                ids.insert(k.Id);
                offen << k.Id;
            }
    }
    return ids;
}

bool TMaterialLieferungen::Sichtbar(const TMaterialLieferung& L, const QSet<QString>& Gewaehlt)
{
    return Gewaehlt.isEmpty() || Gewaehlt.contains(QString::number(L.GruppenNr));
}
