// The shared steps of the VDA messages.
#include "interfaces/vda/daten/vdabeleg.h"

#include <QTreeWidget>
#include <cmath>

#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace vdabeleg {

TBelegLauf::TBelegLauf(mv::db::Transaction* t) : m_t(gebunden(t)) {}

TBelegLauf::~TBelegLauf() = default;

void TBelegLauf::neuerBeleg()
{
    m_vorrat.clear();
}

mv::db::Query& TBelegLauf::anweisung(const QString& sql, const QVariantMap& werte)
{
    std::unique_ptr<mv::db::Query>& q = m_anweisungen[sql];
    m_t->ensureActive();
    if (!q) {
        q = abfrage(m_t, sql);
        q->prepare();
    }
    for (auto it = werte.cbegin(); it != werte.cend(); ++it)
        q->paramByName(it.key()).setValue(it.value());
    return *q;
}

QList<QVariantMap> TBelegLauf::zeilen(const QString& sql, const QVariantMap& werte)
{
    mv::db::Query& q = anweisung(sql, werte);
    QList<QVariantMap> z;
    QStringList namen;
    for (q.open(); !q.eof(); q.next()) {
        if (namen.isEmpty())
            for (int i = 0; i < q.fieldCount(); ++i)
                namen << q.field(i).fieldName().toUpper();
        QVariantMap zeile;
        for (int i = 0; i < namen.size(); ++i)
            zeile.insert(namen.at(i), q.field(i).value());
        z << zeile;
    }
    q.close();
    return z;
}

void TBelegLauf::durchlaufen(const QString& sql, const QVariantMap& werte,
                             const std::function<void(const mv::db::Query&)>& jeZeile)
{
    mv::db::Query& q = anweisung(sql, werte);
    for (q.open(); !q.eof(); q.next())
        jeZeile(q);
    q.close();
}

QVariant TBelegLauf::wert(const QString& sql, const QVariantMap& werte)
{
    mv::db::Query& q = anweisung(sql, werte);
    q.open();
    QVariant v;
    if (!q.eof() && q.fieldCount() > 0)
        v = q.field(0).value();
    q.close();
    return v;
}

int TBelegLauf::ausfuehren(const QString& sql, const QVariantMap& werte)
{
    mv::db::Query& q = anweisung(sql, werte);
    q.execSql();
    return q.rowsAffected();
}

void TBelegLauf::nummernVorhalten(const QList<QPair<QString, int>>& Tabellen)
{
    // one statement draws every block and one looks whether a block is taken
    // already; both keep their text for the same tables whatever the counts
    QStringList ziehen, belegt;
    QVariantMap anzahlen;
    for (int i = 0; i < Tabellen.size(); ++i) {
        ziehen << QStringLiteral("gen_id(GEN_%1_ID, cast(:n%2 as bigint))").arg(Tabellen.at(i).first).arg(i);
        anzahlen.insert(QStringLiteral("n%1").arg(i), qMax(0, Tabellen.at(i).second));
    }
    if (ziehen.isEmpty())
        return;
    mv::db::Query& z = anweisung(QStringLiteral("select %1 from RDB$DATABASE").arg(ziehen.join(QStringLiteral(", "))),
                                 anzahlen);
    z.open();
    QList<std::pair<qint64, qint64>> bloecke;
    QVariantMap grenzen;
    for (int i = 0; i < Tabellen.size(); ++i) {
        const qint64 bis = z.field(i).value().toLongLong();
        const qint64 von = bis - qMax(0, Tabellen.at(i).second) + 1;
        bloecke << std::pair{von, bis};
        belegt << QStringLiteral("(select count(*) from %1 where NUMMER between :v%2 and :b%2)").arg(Tabellen.at(i).first).arg(i);
        grenzen.insert(QStringLiteral("v%1").arg(i), von);
        grenzen.insert(QStringLiteral("b%1").arg(i), bis);
    }
    z.close();
    mv::db::Query& b = anweisung(QStringLiteral("select %1 from RDB$DATABASE").arg(belegt.join(QStringLiteral(", "))),
                                 grenzen);
    b.open();
    for (int i = 0; i < Tabellen.size(); ++i)
        if (bloecke.at(i).first <= bloecke.at(i).second && b.field(i).value().toInt() == 0)
            m_vorrat[Tabellen.at(i).first] = bloecke.at(i);
    b.close();
}

int TBelegLauf::neueNummer(const QString& Tabelle)
{
    const auto it = m_vorrat.find(Tabelle);
    if (it != m_vorrat.end() && it->second.first <= it->second.second)
        return int(it->second.first++);
    return wert(QStringLiteral("select ID from SP_GEN_%1_ID").arg(Tabelle)).toInt();
}

void TBelegLauf::satzSchreiben(const QString& Tabelle, TSpalten Werte)
{
    // the statement of the table's last record serves while the columns stay the same
    auto& [spalten, sql] = m_einfuegen[Tabelle];
    bool gleich = spalten.size() == qsizetype(Werte.size());
    for (qsizetype i = 0; gleich && i < spalten.size(); ++i)
        gleich = qstrcmp(spalten.at(i), std::data(Werte)[i].first) == 0;
    if (!gleich) {
        spalten.clear();
        QStringList namen, platzhalter;
        for (const auto& [spalte, wert] : Werte) {
            spalten << spalte;
            namen << QLatin1String(spalte);
            platzhalter << QLatin1Char(':') + QLatin1String(spalte);
        }
        sql = QStringLiteral("insert into %1 (%2) values (%3)")
                  .arg(Tabelle, namen.join(QStringLiteral(", ")), platzhalter.join(QStringLiteral(", ")));
    }
    // the placeholders stand in the order of the columns: set by position
    mv::db::Query& q = anweisung(sql, {});
    int i = 0;
    for (const auto& [spalte, wert] : Werte)
        q.params()[i++].setValue(wert);
    q.execSql();
}

int TBelegLauf::uebertragungsnrSperren(const QString& Art, const QString& Empfaenger, const QString& KopfTabelle,
                                       const QString& EmpfaengerSpalte)
{
    const QVariantMap schluessel{{QStringLiteral("art"), Art}, {QStringLiteral("schluessel"), Empfaenger.left(20)}};
    if (ausfuehren(QStringLiteral("update EDI_VDA_UEBERTRAGUNGSNR set LETZTE_NR = LETZTE_NR + 1 where ART = :art and "
                                  "SCHLUESSEL = :schluessel"),
                   schluessel)
        == 0)
        ausfuehren(QStringLiteral("insert into EDI_VDA_UEBERTRAGUNGSNR (ART, SCHLUESSEL, LETZTE_NR) values (:art, "
                                  ":schluessel, 1)"),
                   schluessel);
    return wert(QStringLiteral("select coalesce(max(VDA_UEBERTRAGUNGSNR_NEU), 0) from %1 where %2 = :e")
                    .arg(KopfTabelle, EmpfaengerSpalte),
                {{QStringLiteral("e"), Empfaenger}})
        .toInt();
}

void TBelegLauf::exportSchreiben(const TEDI_VDA_OUT& Satz, int TypNr)
{
    const QString belegSpalte = TypNr == 1300 ? QStringLiteral("mv_rechnr") : QStringLiteral("mv_versandauftrag");
    ausfuehren(QStringLiteral("insert into edi_vda_mv_export (nummer, nummer_edi_out, %1, typ_nr, status_nr) values "
                              "(gen_id(gen_edi_vda_mv_export_id, 1), :nummer_edi_out, :beleg, :typ_nr, 1150)")
                   .arg(belegSpalte),
               {{QStringLiteral("nummer_edi_out"), Satz.Nummer_Edi_Out},
                {QStringLiteral("beleg"), Satz.Beleg_Nr},
                {QStringLiteral("typ_nr"), TypNr}});
}

QList<TVDA_Historie> historieLesen(mv::db::Transaction* t, bool Rechnung, int BelegNr, bool MitGeloeschten)
{
    QString sql = QStringLiteral(
                      "select vda.NUMMER_EDI_OUT, vda.TYP_NR, vda.STATUS_NR, vda.SY_ERSTELLT_AM, vda.SY_GELOESCHT, "
                      "et.typ_text, es.status_text, de.NUMMER_EDI_OUT as NEU_NUMMER, tr.DATUM_AUSGANG from "
                      "edi_vda_mv_export vda join edi_typ et on (et.typ_nr = vda.typ_nr) join edi_status es on "
                      "(es.status_nr = vda.status_nr) left outer join %1 de on (de.NUMMER = vda.NUMMER_EDI_OUT) left "
                      "outer join EDI_TRANSFER_OUT tr on (tr.NUMMER = de.NUMMER_EDI_OUT) where vda.%2 = :beleg ")
                      .arg(Rechnung ? QStringLiteral("EDI_VDA_INVOIC_811") : QStringLiteral("EDI_VDA_DESADV_711"),
                           Rechnung ? QStringLiteral("MV_RECHNR") : QStringLiteral("MV_VERSANDAUFTRAG"));
    if (!MitGeloeschten)
        sql += QStringLiteral("and vda.SY_GELOESCHT = 'N' ");
    sql += QStringLiteral("order by vda.nummer desc");
    QList<TVDA_Historie> zeilen;
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    auto q = abfrage(t, sql, {{QStringLiteral("beleg"), BelegNr}});
    for (q->open(); !q->eof(); q->next()) {
        TVDA_Historie h;
        h.Geloescht = q->fieldByName(QStringLiteral("SY_GELOESCHT")).asString();
        h.Vorgang = (h.Geloescht == QLatin1String("J") ? QStringLiteral(" * ") : QString())
            + q->fieldByName(QStringLiteral("TYP_TEXT")).asString();
        h.NeuNummer = q->fieldByName(QStringLiteral("NEU_NUMMER")).asInteger();
        const mv::db::Field& aus = q->fieldByName(QStringLiteral("DATUM_AUSGANG"));
        h.DatumAusgang = aus.isNull() ? QDate() : aus.asDateTime().date();
        h.Status = q->fieldByName(QStringLiteral("STATUS_TEXT")).asString();
        h.ErstelltAm = q->fieldByName(QStringLiteral("SY_ERSTELLT_AM")).asDateTime();
        h.NummerEdiOut = q->fieldByName(QStringLiteral("NUMMER_EDI_OUT")).asInteger();
        h.TypNr = q->fieldByName(QStringLiteral("TYP_NR")).asInteger();
        h.StatusNr = q->fieldByName(QStringLiteral("STATUS_NR")).asInteger();
        zeilen << h;
    }
    q->close();
    ta.festschreiben();
    return zeilen;
}

void historieFuellen(QTreeWidget* Liste, const QList<TVDA_Historie>& Zeilen)
{
    Liste->setUpdatesEnabled(false);
    Liste->clear();
    Liste->setColumnCount(5);
    Liste->setHeaderLabels({QStringLiteral("Vorgang"), QStringLiteral("Out-Nr."), QStringLiteral("Datum"),
                            QStringLiteral("Status"), QStringLiteral("Erstellt am")});
    const int breiten[] = {120, 70, 80, 180, 120};
    for (int i = 0; i < 5; ++i)
        Liste->setColumnWidth(i, breiten[i]);
    for (const TVDA_Historie& h : Zeilen) {
        auto* e = new QTreeWidgetItem(Liste);
        e->setText(0, h.Vorgang);
        e->setText(1, QString::number(h.NeuNummer));
        e->setText(2, h.DatumAusgang.isValid() ? h.DatumAusgang.toString(QStringLiteral("dd.MM.yyyy")) : QString());
        e->setText(3, h.Status);
        e->setText(4, h.ErstelltAm.isValid() ? h.ErstelltAm.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) : QString());
        e->setText(5, QString::number(h.NummerEdiOut));
        e->setText(6, QString::number(h.TypNr));
        e->setText(7, QString::number(h.StatusNr));
        e->setText(8, h.Geloescht);
    }
    Liste->setUpdatesEnabled(true);
}

int exportLoeschen(mv::db::Transaction* t, int NummerEdiOut, int TypNr)
{
    return ausfuehren(t, QStringLiteral("update EDI_VDA_MV_EXPORT vda set vda.sy_geloescht = 'J' where vda.NUMMER_EDI_OUT = "
                                        ":nummer and vda.TYP_NR = :typ_nr"),
                      {{QStringLiteral("nummer"), NummerEdiOut}, {QStringLiteral("typ_nr"), TypNr}});
}

QString vdaDatum(const QDate& Datum)
{
    return Datum.toString(QStringLiteral("yyMMdd"));
}

QString vdaZeit(const QTime& Zeit)
{
    return Zeit.toString(QStringLiteral("hhmm"));
}

qint64 ganzzahl(double Wert, int Faktor)
{
    return qint64(std::llround(Wert * Faktor));
}

} // namespace vdabeleg
