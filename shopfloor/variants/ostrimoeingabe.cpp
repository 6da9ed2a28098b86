// The work-centre entry of the Ostrimo terminal.
#include "shopfloor/variants/ostrimoeingabe.h"

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "shopfloor/daten/zeithilfen.h"

using namespace datenzugriff;

TErgebnis<TOstrimoKostenstelle> Ostrimo_Kostenstelle_Pruefen(mv::db::Transaction* Transaktion, const QString& Text,
                                                             int PersNr)
{
    if (PersNr == 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Personal-Nr. fehlt !"));
    const QString t = Text.trimmed();
    mv::db::Transaction* ta = gebunden(Transaktion);
    TOstrimoKostenstelle k;
    const auto kostenstelle = [&](int nr) {
        return datenzugriff::zeilenLesen(ta,
                                          QStringLiteral("select KOSTENSTNR, KOSTBEZ, coalesce(ANZAHL_BELEGUNGEN_PERSONEN, "
                                                         "0) as ANZAHL, coalesce(KOSTART, 0) as KOSTART from KOSTENST "
                                                         "where KOSTENSTNR = :K"),
                                          {{QStringLiteral("K"), nr}});
    };
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta, QStringLiteral("Problem beim Prüfen der Kostenstelle."),
        [&] {
            const auto zahl = [](const QString& s) {
                bool ok = false;
                const int n = s.trimmed().toInt(&ok);
                if (!ok)
                    throw TErgebnisAbbruch{
                        TErgebnis<>::Abgelehnt(QStringLiteral("Kostenstellen-Nr. wurde nicht gefunden !"))};
                return n;
            };
            QList<QVariantMap> ks;
            const int a = t.indexOf(QLatin1Char('A'));
            if (a >= 0) {
                // an order code: work centre, "A", part ID
                k.Eingabeart = TOstrimoKostenstelle::Auftrag;
                k.Kostenstelle = zahl(t.left(a));
                k.TeileID = zahl(t.mid(a + 1));
                k.KostresNr = wert(ta, QStringLiteral("select RKOSTRESNUMMER from TEILEID_KOST_GET_KOSTRESNR(:T, :K)"),
                                   {{QStringLiteral("T"), k.TeileID}, {QStringLiteral("K"), k.Kostenstelle}})
                                  .toInt();
            } else {
                const int nr = zahl(t);
                ks = kostenstelle(nr);
                if (!ks.isEmpty() && ks.first().value(QStringLiteral("KOSTART")).toInt() == 1) {
                    k.Eingabeart = TOstrimoKostenstelle::Gemeinkostenbuchung;
                    k.Kostenstelle = nr;
                } else {
                    // an operation: its part and work centre
                    k.Eingabeart = TOstrimoKostenstelle::Kostresnummer;
                    k.KostresNr = nr;
                    const QList<QVariantMap> ag = datenzugriff::zeilenLesen(
                        ta, QStringLiteral("select RTEILEID, RKOSTST from KOSTRES_GET_TEILEID(:iKostresNr)"),
                        {{QStringLiteral("iKostresNr"), nr}});
                    if (ag.isEmpty() || ag.first().value(QStringLiteral("RKOSTST")).isNull())
                        throw TErgebnisAbbruch{
                            TErgebnis<>::Abgelehnt(QStringLiteral("Die Arbeitsgangnummer wurde nicht gefunden!"))};
                    k.TeileID = ag.first().value(QStringLiteral("RTEILEID")).toInt();
                    k.Kostenstelle = ag.first().value(QStringLiteral("RKOSTST")).toInt();
                    ks.clear();
                }
            }
            if (ks.isEmpty())
                ks = kostenstelle(k.Kostenstelle);
            if (ks.isEmpty())
                throw TErgebnisAbbruch{
                    TErgebnis<>::Abgelehnt(QStringLiteral("Kostenstellen-Nr. wurde nicht gefunden !"))};
            k.Kostbez = ks.first().value(QStringLiteral("KOSTBEZ")).toString();
            k.AnzahlBelegungen = ks.first().value(QStringLiteral("ANZAHL")).toInt();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return k;
}
