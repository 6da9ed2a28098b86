/*
 * Supplies the data side of printing a purchase document: the reports to choose from, the sums and
 * kind text passed into them, the mark that printing took place, and the index for filing. Nothing
 * is kept between calls. The three functions that use the database each set up their own
 * transaction from rcParameter(), apart from those of the calling form. Summen and DMS_Indexdaten
 * read under a guard and commit it themselves, while Gedruckt_Vermerken hands start, commit and
 * error text to _Transaktion_Ausfuehren.
 */
#include "purchasing/bestellung/bestelldruck.h"

#include <QDate>
#include <QDateTime>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/util/runden.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"

using namespace datenzugriff;

namespace bestelldruck {

QStringList Reports(const QString& Belegart, const QString& MKKZ, const QString& MKABRUF, const QStringList& Vorhanden)
{
    const QString art = Belegart.trimmed();
    if (art == QLatin1String("A"))
        return {QStringLiteral("AnfrageLieferant;2"), QStringLiteral("AnfrageLieferantEnglisch;2")};
    // Tested before the plain order below, so a document carrying both flags counts as a blanket
    // order. An empty Vorhanden gives just "BestellMK;3".
    if (art == QLatin1String("B") && MKKZ.trimmed() == QLatin1String("J")) {
        QStringList l = Vorhanden;
        l << QStringLiteral("BestellMK;3");
        return l;
    }
    if (art == QLatin1String("B") && MKABRUF.trimmed() != QLatin1String("J"))
        return {QStringLiteral("Bestellung;1"), QStringLiteral("BestellungEnglisch;1"), QStringLiteral("Bestellung_Kopie;1"),
                QStringLiteral("Liefermahnung;4"), QStringLiteral("BestellMK;3")};
    // Call-off orders and kinds other than "A" and "B" end here; an empty Vorhanden gives an empty
    // list.
    return Vorhanden;
}

TBestellDruckSummen Summen(int BestNr)
{
    mv::db::Transaction t;
    t.setParams(rcParameter());
    gebunden(&t);
    TransaktionsWaechter ta(&t, TransaktionsBeginn::Neu);
    double netto = 0;
    double mwst = 0;
    auto q = abfrage(&t,
                     QStringLiteral("select coalesce(GESAMT, 0) as GESAMT, coalesce(MWSTPROZ, 0) as MWSTPROZ from BESTPOS "
                                    "where BESTNR = :BESTNR"),
                     {{QStringLiteral("BESTNR"), BestNr}});
    q->open();
    // Adds unrounded values and rounds after the loop. Two positions of 10.03 at 19 % give 2 ×
    // 1.9057 = 3.8114, so 3.81; rounding each first would give 3.82.
    while (!q->eof()) {
        const double g = q->fieldByName(QStringLiteral("GESAMT")).asDouble();
        netto += g;
        mwst += g * q->fieldByName(QStringLiteral("MWSTPROZ")).asDouble() / 100.0;
        q->next();
    }
    q->close();
    ta.festschreiben();
    TBestellDruckSummen s;
    s.Netto = _Runden_Kaufmaennisch(2, netto);
    s.MwSt = _Runden_Kaufmaennisch(2, mwst);
    // Built from the rounded parts so the three printed figures add up: 10.004 and 1.904 become
    // 10.00 + 1.90 = 11.90, not 11.91.
    s.Gesamt = _Runden_Kaufmaennisch(2, s.Netto + s.MwSt);
    return s;
}

QString Betrag(double Wert)
{
    return mv::text::formatFloat(QStringLiteral("#,##0.00"), Wert);
}

QString BelegArt(const QString& MKKZ, const QString& MKABRUF)
{
    if (MKKZ.trimmed() == QLatin1String("J"))
        return QStringLiteral("MK");
    if (MKABRUF.trimmed() == QLatin1String("J"))
        return QStringLiteral("MA");
    return QString();
}

TErgebnis<> Gedruckt_Vermerken(int BestNr, int ReportTag)
{
    mv::db::Transaction t;
    t.setParams(rcParameter());
    gebunden(&t);
    return _Transaktion_Ausfuehren(
        &t, QStringLiteral("Problem beim Vermerken des Druckdatums."),
        [&] {
            const QDateTime heute(QDate::currentDate(), QTime(0, 0));
            // The null test keeps the date of the first print; a reprint changes no row here.
            ausfuehren(&t,
                       QStringLiteral("update BESTKOPF set DRUCKDATUM = :HEUTE where BESTNR = :BESTNR and DRUCKDATUM is null"),
                       {{QStringLiteral("HEUTE"), heute}, {QStringLiteral("BESTNR"), BestNr}});
            // No null test here, so each further reminder overwrites the date.
            if (ReportTag == kLiefermahnung)
                ausfuehren(&t, QStringLiteral("update BESTKOPF set LIEFERMAHNUNGSDATUM = :HEUTE where BESTNR = :BESTNR"),
                           {{QStringLiteral("HEUTE"), heute}, {QStringLiteral("BESTNR"), BestNr}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

bool DMS_Indexdaten(int BestNr, const QString& Banner, const QString& Format, QString& Felder, QString& Werte,
                    int& Gruppe)
{
    mv::db::Transaction t;
    t.setParams(rcParameter());
    gebunden(&t);
    TransaktionsWaechter ta(&t, TransaktionsBeginn::Neu);
    auto q = abfrage(&t,
                     QStringLiteral("select K.DATUM, K.BESTNR, K.BESTELLER, K.KOMMISSION, L.LIEFNR, L.SUCHNAME, L.NAME, "
                                    "K.DMS_GRUPPE_NR from BESTKOPF K left outer join LIEFERST L on (L.LIEFNR = K.LIEFNR) "
                                    "where K.BESTNR = :N"),
                     {{QStringLiteral("N"), BestNr}});
    q->open();
    const bool da = !q->eof();
    // Without a row, Felder, Werte and Gruppe stay as the caller passed them.
    if (da) {
        const QString b = Banner.trimmed();
        Felder = b + QStringLiteral("_DATUM;") + b + QStringLiteral("_NUMMER;") + b + QStringLiteral("_NAME;") + b
                 + QStringLiteral("_KOMMISSION;LIEFERANT_NUMMER;LIEFERANT_SUCHNAME;LIEFERANT_NAME;AUSGABE_FORMAT");
        Werte.clear();
        // A null date still writes its ";", otherwise the later values would slip under the wrong
        // field names.
        Werte += (q->field(0).isNull() ? QString() : mv::text::dateToStr(q->field(0).asDateTime().date())) + QLatin1Char(';');
        // Columns are read by index, so the select order must match the names in Felder.
        for (int i = 1; i < 7; ++i)
            Werte += q->field(i).asString().trimmed() + QLatin1Char(';');
        Werte += Format;
        Gruppe = q->field(7).isNull() ? -1 : q->field(7).asInteger();
    }
    q->close();
    ta.festschreiben();
    return da;
}

} // namespace bestelldruck
