// Counting staff and copies of count lists.
#include "stock/inventur/inventurpersonal.h"

#include <QStringList>
#include <QVariantMap>

#include <algorithm>

#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

// Keeps the staff rows of a count list equal to a given set of employees and copies head data from
// one list to another. Storing compares the rows present with the wanted set and writes just the
// difference, in one transaction. Copying updates a head that must already exist and then hands
// back the source's staff; they become the target's staff through a call of _Personal_Speichern.
TInventurPersonal::TInventurPersonal(mv::db::Transaction* transaktion) : m_t(transaktion) {}

QList<int> TInventurPersonal::_Personal_Lesen(int KopfNr)
{
    QList<int> pers;
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    auto q = abfrage(m_t, QStringLiteral("select ivp.PERSNR from INVENTUR_PERSONAL ivp where ivp.NUMMER_INVENTUR_KOPF = :k "
                                         "order by ivp.NUMMER"),
                     {{QStringLiteral("k"), KopfNr}});
    for (q->open(); !q->eof(); q->next())
        pers << q->field(0).asInteger();
    q->close();
    ta.festschreiben();
    return pers;
}

void TInventurPersonal::_Personal_Speichern(int KopfNr, const QSet<int>& PersNr)
{
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    QSet<int> vorhanden;
    QList<int> weg;
    auto q = abfrage(m_t, QStringLiteral("select NUMMER, PERSNR from INVENTUR_PERSONAL where NUMMER_INVENTUR_KOPF = :k"),
                     {{QStringLiteral("k"), KopfNr}});
    // The first row found for a wanted employee stays; a second row for the same one is removed
    // like the rows of unwanted employees. With rows 1, 2 and 3 for employees 5, 5 and 7 and the
    // wanted set {5, 8}, one row for 5 stays, the other two go and one for 8 is added.
    for (q->open(); !q->eof(); q->next()) {
        const int p = q->field(1).asInteger();
        if (PersNr.contains(p) && !vorhanden.contains(p))
            vorhanden.insert(p);
        else
            weg << q->field(0).asInteger();
    }
    // The row numbers were collected first, so the deletes run after the reading query is closed.
    q->close();
    for (int nr : weg)
        ausfuehren(m_t, QStringLiteral("delete from INVENTUR_PERSONAL where NUMMER = :n"), {{QStringLiteral("n"), nr}});
    // A QSet has no fixed order; sorting makes the inserts run by ascending PERSNR.
    QList<int> neu(PersNr.cbegin(), PersNr.cend());
    std::sort(neu.begin(), neu.end());
    for (int p : neu) {
        if (vorhanden.contains(p))
            continue;
        const int nr = wert(m_t, QStringLiteral("select NEXT_ID from INVENTUR_PERSONAL_NEXTNUMMER")).toInt();
        ausfuehren(m_t,
                   QStringLiteral("insert into INVENTUR_PERSONAL (NUMMER, NUMMER_INVENTUR_KOPF, PERSNR) values (:n, :k, :p)"),
                   {{QStringLiteral("n"), nr}, {QStringLiteral("k"), KopfNr}, {QStringLiteral("p"), p}});
    }
    ta.festschreiben();
}

bool TInventurPersonal::_Kopie_Erstellen(int ZielNr, int QuelleNr, QList<int>& Personal)
{
    Personal.clear();
    {
        // The block ends this guard's life before _Personal_Lesen sets up its own on the same
        // transaction.
        TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
        if (wert(m_t, QStringLiteral("select count(*) from INVENTUR_KOPF where NUMMER = :q"), {{QStringLiteral("q"), QuelleNr}})
                .toInt()
            == 0)
            return false;
        // The names serve as select list, parameter names and assignments alike, and their order
        // ties field i to namen[i]. A column entered here is copied with no other change.
        static const char* const spalten[] = {"ERSTELLT_VON_PERSNR", "TITEL", "BEMERKUNG", "LISTE_FUER_TEILEART",
                                              "TAFELFORMAT", "AUSWERTUNGSLISTE", "AUSWERTUNG_VON", "AUSWERTUNG_BIS",
                                              "AUSWERTUNG_TEILEART", "AUSWERTUNG_MIT_ZEITRAUM", "AUSWERTUNG_ART",
                                              "AUSWERTUNG_ARTIKELTYP_NR", "AUSWERTUNG_TAFELFORMAT", "NUR_KOPFLISTE"};
        QStringList namen, zuweisungen;
        for (const char* c : spalten) {
            namen << QLatin1String(c);
            zuweisungen << QLatin1String(c) + QStringLiteral(" = :") + QLatin1String(c);
        }
        auto q = abfrage(m_t, QStringLiteral("select ") + namen.join(QStringLiteral(", "))
                                  + QStringLiteral(" from INVENTUR_KOPF where NUMMER = :q"),
                         {{QStringLiteral("q"), QuelleNr}});
        q->open();
        QVariantMap werte{{QStringLiteral("z"), ZielNr}};
        for (int i = 0; i < namen.size(); ++i)
            werte.insert(namen[i], q->field(i).value());
        q->close();
        ausfuehren(m_t, QStringLiteral("update INVENTUR_KOPF set ") + zuweisungen.join(QStringLiteral(", "))
                            + QStringLiteral(" where NUMMER = :z"),
                   werte);
        ta.festschreiben();
    }
    Personal = _Personal_Lesen(QuelleNr);
    return true;
}
