// Heads of semi-finished count lists (the head dialog and the selection)
// and the statement of the window's lines with its filter and sort.
#include "stock/inventur_he/halbfertiginventur.h"

#include <QDate>
#include <QVariantMap>

#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

// Fetches the number only and inserts no row, so the number has to reach the table through a
// separate write such as _Kopf_Schreiben with Neu, which takes it from Kopf.Nummer. Like the other
// database methods here, it opens its own guard on m_t and calls festschreiben as the last step
// before returning.
int TInventurHE::_Neue_Kopfnummer()
{
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    const int nr = wert(m_t, QStringLiteral("select ID from SP_GEN_INVENTUR_HE_KOPF_ID")).toInt();
    ta.festschreiben();
    return nr;
}

// Kopf is changed only when a row is found; on false it keeps what the caller put in. ErstelltVon
// is filled here too, not just in the selection.
bool TInventurHE::_Kopf_Lesen(int KopfNr, THEKopf& Kopf)
{
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    // The outer join keeps a head whose creator has no PERSONAL row; the name is then null. The
    // fields are read by position below, so the column order and the indexes 0 to 8 must change
    // together.
    auto q = abfrage(m_t,
                     QStringLiteral("select k.NUMMER, k.JAHR, k.ERSTELLT_AM, k.ERSTELLT_VON_PERSNR, k.TITEL, k.TITEL_PDA, "
                                    "k.BEMERKUNG, k.ERLEDIGT, p.NACHNAME || ', ' || p.VORNAME from INVENTUR_HE_KOPF k "
                                    "left outer join PERSONAL p on p.PERSNR = k.ERSTELLT_VON_PERSNR where k.NUMMER = :n"),
                     {{QStringLiteral("n"), KopfNr}});
    q->open();
    const bool da = !q->eof();
    if (da) {
        Kopf.Nummer = q->field(0).asInteger();
        Kopf.Jahr = q->field(1).asInteger();
        Kopf.ErstelltAm = q->field(2).asDateTime();
        // A null creator becomes -1, the same value THEKopf starts with for "no employee".
        Kopf.ErstelltVonPersNr = q->field(3).isNull() ? -1 : q->field(3).asInteger();
        Kopf.Titel = q->field(4).asString();
        Kopf.TitelPda = q->field(5).asString();
        Kopf.Bemerkung = q->field(6).asString();
        Kopf.Erledigt = q->field(7).asString();
        Kopf.ErstelltVon = q->field(8).asString();
    }
    q->close();
    ta.festschreiben();
    return da;
}

// With Neu false the row is found by Kopf.Nummer; a number that does not exist updates nothing and
// is not reported. ERLEDIGT is written in both branches, so a caller changing only titles should
// first load the head with _Kopf_Lesen, or an open default "N" replaces the stored state.
void TInventurHE::_Kopf_Schreiben(const THEKopf& Kopf, bool Neu)
{
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    // Over-long texts are cut without notice: title at 100 characters, TitelPda at 20, ERLEDIGT at
    // one. An empty remark is stored as null and an empty ERLEDIGT as "N". A creator of -1 is
    // written as -1, not as null.
    QVariantMap werte{{QStringLiteral("n"), Kopf.Nummer},
                            {QStringLiteral("j"), Kopf.Jahr},
                            {QStringLiteral("von"), Kopf.ErstelltVonPersNr},
                            {QStringLiteral("t"), Kopf.Titel.left(100)},
                            {QStringLiteral("tp"), Kopf.TitelPda.left(20)},
                            {QStringLiteral("b"), Kopf.Bemerkung.isEmpty() ? QVariant() : QVariant(Kopf.Bemerkung)},
                            {QStringLiteral("e"), Kopf.Erledigt.isEmpty() ? QStringLiteral("N") : Kopf.Erledigt.left(1)}};
    if (Neu) {
        // Only the insert has :am, so it is bound here and the update leaves the creation time
        // untouched.
        werte.insert(QStringLiteral("am"), Kopf.ErstelltAm.isValid() ? Kopf.ErstelltAm : QDateTime::currentDateTime());
        ausfuehren(m_t,
                   QStringLiteral("insert into INVENTUR_HE_KOPF (NUMMER, JAHR, ERSTELLT_AM, ERSTELLT_VON_PERSNR, TITEL, "
                                  "TITEL_PDA, BEMERKUNG, ERLEDIGT) values (:n, :j, :am, :von, :t, :tp, :b, :e)"),
                   werte);
    } else {
        ausfuehren(m_t,
                   QStringLiteral("update INVENTUR_HE_KOPF set JAHR = :j, ERSTELLT_VON_PERSNR = :von, TITEL = :t, "
                                  "TITEL_PDA = :tp, BEMERKUNG = :b, ERLEDIGT = :e where NUMMER = :n"),
                   werte);
    }
    ta.festschreiben();
}

bool TInventurHE::_Koepfe(const THEListenFilter& Filter, QList<THEKopf>& Koepfe, QString& Meldung)
{
    Koepfe.clear();
    Meldung.clear();
    bool ok = false;
    // Surrounding blanks are accepted, so " 2024 " gives 2024, while an empty text or "20.5"
    // fails. The refusal comes before any database access, with Koepfe already emptied.
    const int jahr = Filter.Jahr.trimmed().toInt(&ok);
    if (!ok) {
        Meldung = QStringLiteral("Die Angabe Jahr ist ungültig.");
        return false;
    }
    QString sql = QStringLiteral(
        "select ik.NUMMER, ik.JAHR, ik.ERSTELLT_AM, ik.ERSTELLT_VON_PERSNR, ik.TITEL, ik.TITEL_PDA, ik.BEMERKUNG, "
        "ik.ERLEDIGT, p.NACHNAME || ', ' || p.VORNAME as ERSTELLT_VON from INVENTUR_HE_KOPF ik left outer join PERSONAL p "
        "on p.PERSNR = ik.ERSTELLT_VON_PERSNR where (ik.JAHR = :jahr)");
    QVariantMap werte{{QStringLiteral("jahr"), jahr}};
    // Employee number 0 still filters; only negative values mean anyone.
    if (Filter.ErstelltVonPersNr >= 0) {
        sql += QStringLiteral(" and (ik.ERSTELLT_VON_PERSNR = :persnr)");
        werte.insert(QStringLiteral("persnr"), Filter.ErstelltVonPersNr);
    }
    const QString titel = Filter.Titel.trimmed();
    if (!titel.isEmpty()) {
        // the typed text is a bound parameter, its "%" and "_" taken literally
        QString muster;
        // The backslash is escaped as well because it is the escape character of the like below.
        // Typing 50%_A gives 50\%\_A, bound as %50\%\_A%, which finds that text anywhere in the
        // title.
        for (QChar c : titel) {
            if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
                muster += QLatin1Char('\\');
            muster += c;
        }
        // Both sides go through upper, so case does not matter. The doubled backslash in the
        // source is a single one in the SQL.
        sql += QStringLiteral(" and (upper(ik.TITEL) like upper(:titel) escape '\\')");
        werte.insert(QStringLiteral("titel"), QLatin1Char('%') + muster + QLatin1Char('%'));
    }
    sql += QStringLiteral(" order by ik.JAHR desc, ik.NUMMER desc");
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    auto q = abfrage(m_t, sql, werte);
    for (q->open(); !q->eof(); q->next()) {
        THEKopf k;
        k.Nummer = q->field(0).asInteger();
        k.Jahr = q->field(1).asInteger();
        k.ErstelltAm = q->field(2).asDateTime();
        k.ErstelltVonPersNr = q->field(3).isNull() ? -1 : q->field(3).asInteger();
        k.Titel = q->field(4).asString();
        k.TitelPda = q->field(5).asString();
        k.Bemerkung = q->field(6).asString();
        k.Erledigt = q->field(7).asString();
        k.ErstelltVon = q->field(8).asString();
        Koepfe << k;
    }
    q->close();
    ta.festschreiben();
    // True means the year was valid; the list may still be empty.
    return true;
}

// Builds text from fixed pieces only; the caller must bind :nummer_inventur_he_kopf, as _Zeilen
// does. A where clause is always present, so each filter can simply be appended with "and".
QString TInventurHE::Zeilen_Sql(const THEAnsicht& Ansicht)
{
    QString sql = QStringLiteral("select i.* from inventur_he_liste i where i.nummer > 0 and i.nummer_inventur_he_kopf "
                                 "=:nummer_inventur_he_kopf");
    // Comparisons drop lines whose degree is null. A degree above 100 would match neither
    // KleinerHundert nor NurHundert, which tests for exactly 100.
    switch (Ansicht.Filter) {
    case THEZeilenFilter::Alles: break;
    case THEZeilenFilter::KleinerHundert: sql += QStringLiteral(" and (i.FERTIGUNGSGRAD < 100)"); break;
    case THEZeilenFilter::NurHundert: sql += QStringLiteral(" and (i.FERTIGUNGSGRAD = 100)"); break;
    case THEZeilenFilter::OhneSystemHundert: sql += QStringLiteral(" and (i.FERTIGUNGSGRAD_SYSTEM < 100)"); break;
    }
    // Adds to the filter above: with KleinerHundert, degrees 0 and 100 both drop out and 1 to 99
    // remain.
    if (Ansicht.NurGradUeberNull)
        sql += QStringLiteral(" and (i.FERTIGUNGSGRAD > 0.0)");
    // Apart from Auftrag and Erfassungsreihenfolge, the sort has one column that can repeat, and
    // the order among equal values is left to the database.
    switch (Ansicht.Sortierung) {
    case THESortierung::Auftrag: sql += QStringLiteral(" order by i.AUFTRAGNR, i.AUFPOS"); break;
    case THESortierung::Artikel: sql += QStringLiteral(" order by i.TEILENR"); break;
    case THESortierung::GradErfassung: sql += QStringLiteral(" order by i.FERTIGUNGSGRAD"); break;
    case THESortierung::GradSystem: sql += QStringLiteral(" order by i.FERTIGUNGSGRAD_SYSTEM"); break;
    case THESortierung::Erfassungsreihenfolge: sql += QStringLiteral(" order by i.NUMMER"); break;
    }
    // Must follow the switch, since it attaches to the last column only. For Auftrag this gives
    // "AUFTRAGNR, AUFPOS desc": orders still ascend and just the positions within each order run
    // backwards.
    if (Ansicht.Absteigend)
        sql += QStringLiteral(" desc");
    return sql;
}

// Collects all numbers before finishing the transaction, so the result is a fixed list that later
// changes to the lines do not affect. An unknown head or a filter without matches gives an empty
// list.
QList<int> TInventurHE::_Zeilen(int KopfNr, const THEAnsicht& Ansicht)
{
    QList<int> nummern;
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    auto q = abfrage(m_t, Zeilen_Sql(Ansicht), {{QStringLiteral("nummer_inventur_he_kopf"), KopfNr}});
    // Read by name because the statement selects i.*, where the position of NUMMER depends on the
    // table.
    for (q->open(); !q->eof(); q->next())
        nummern << q->fieldByName(QStringLiteral("NUMMER")).asInteger();
    q->close();
    ta.festschreiben();
    return nummern;
}
