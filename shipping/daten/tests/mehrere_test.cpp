// Taking several order positions into a note in one run: what is kept when
// a position is refused or fails, and that the run prepares its statements
// once and commits once, however many positions it takes.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/data/datenzugriff.h"
#include "platform/db/database.h"
#include "platform/db/trace.h"
#include "platform/db/transaction.h"
#include "platform/vcl/modaltreiber.h"
#include "shipping/daten/tests/lieferscheintest.h"

namespace {

class UebernahmeMehrerer : public mv::testing::LieferscheinTest {
protected:
    // positions 2..n+1 of order 500 (A-1, 5 ordered, nothing delivered)
    QList<T_Uebernahmeposition> positionen(int n)
    {
        QList<T_Uebernahmeposition> liste;
        for (int i = 2; i <= n + 1; ++i) {
            position(i, 500, i, QStringLiteral("A-1"), 5, 0);
            liste << T_Uebernahmeposition{500, i, 0, 2.0, -1};
        }
        return liste;
    }
    int anzahlPositionen(int ls)
    {
        return anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1").arg(ls));
    }
};

TEST_F(UebernahmeMehrerer, AllPositionsGoInOrderWithTheHeadsWeightOfAll)
{
    const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
    QList<T_Uebernahmeposition> liste = positionen(3);
    // without a quantity the open quantity of the line is delivered
    liste.prepend(T_Uebernahmeposition{500, 1, 0, std::nullopt, -1});
    EXPECT_EQ(m_ls->_Auftragspositionen_Uebernehmen(ls, liste).Anzahl, 4);
    EXPECT_EQ(anzahlPositionen(ls), 4);
    for (int pos = 1; pos <= 4; ++pos) {
        SCOPED_TRACE(pos);
        EXPECT_EQ(lpos(ls, QStringLiteral("LIEFERSCHEINPOS"), QStringLiteral("POS = %1").arg(pos)).toInt(), pos);
        EXPECT_DOUBLE_EQ(lpos(ls, QStringLiteral("LMENGE"), QStringLiteral("POS = %1").arg(pos)).toDouble(),
                         pos == 1 ? 6 : 2);
    }
    EXPECT_DOUBLE_EQ(kopf(ls, QStringLiteral("GEWICHT")).toDouble(), (6 + 3 * 2) * 2.5);
    EXPECT_EQ(kopf(ls, QStringLiteral("KUNDENR")).toString(), QStringLiteral("10001"));
    EXPECT_DOUBLE_EQ(offen(500, 1), 0);
    EXPECT_DOUBLE_EQ(offen(500, 3), 3);
    // a second run appends after the first one's positions
    position(9, 500, 9, QStringLiteral("A-1"), 5, 0);
    EXPECT_EQ(m_ls->_Auftragspositionen_Uebernehmen(ls, {T_Uebernahmeposition{500, 9, 0, 1.0, -1}}).Anzahl, 1);
    EXPECT_EQ(lpos(ls, QStringLiteral("LIEFERSCHEINPOS"), QStringLiteral("POS = 9")).toInt(), 5);
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(berichte().isEmpty());
}

// Each case: positions 1..3 of order 500 with the middle one refused as the
// case says; the first stays, the take-over ends there.
TEST_F(UebernahmeMehrerer, ARefusedPositionEndsTheRunAndKeepsThePositionsBefore)
{
    struct Fall {
        const char* name;
        const char* vorbereitung;
        double menge;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"gesperrt", "update AUFPOS set TYP = 'Sperre' where NUMMER = 3", 2,
         "Achtung! Die Auftragsposition ist gesperrt, \n\rund wird daher nicht übernommen!"},
        {"keine Zahl", nullptr, std::numeric_limits<double>::quiet_NaN(),
         "Die Liefermenge ist keine gültige Zahl.\r\nDie Position wird nicht übernommen."},
        {"fehlt", "delete from AUFPOS where NUMMER = 3", 2, "Auftrag nicht gefunden !"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        exec(QStringLiteral("delete from AUFPOS where NUMMER > 1"));
        QList<T_Uebernahmeposition> liste = positionen(3);
        if (f.vorbereitung)
            exec(QString::fromUtf8(f.vorbereitung));
        liste[1].Menge = f.menge;
        const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
        const T_Uebernahmeergebnis r = m_ls->_Auftragspositionen_Uebernehmen(ls, liste);
        EXPECT_EQ(r.Anzahl, 1);
        EXPECT_EQ(hinweise(r), QStringList{QString::fromUtf8(f.meldung)});
        EXPECT_TRUE(r.Frage.ok());
        EXPECT_TRUE(r.Rest.isEmpty());
        EXPECT_EQ(m_boxen->count(), 0);
        EXPECT_EQ(anzahlPositionen(ls), 1);
        EXPECT_EQ(lpos(ls, QStringLiteral("POS")).toInt(), 2);
        EXPECT_DOUBLE_EQ(kopf(ls, QStringLiteral("GEWICHT")).toDouble(), 5);
        EXPECT_DOUBLE_EQ(offen(500, 4), 5);
    }
    EXPECT_TRUE(berichte().isEmpty());
}

// What the checks of a refused position wrote into the head goes with it;
// what the first order gave the empty head stays.
TEST_F(UebernahmeMehrerer, ARefusedPositionTakesBackItsHeadChangesOnly)
{
    m_dg->BESTELLNR_PRUEFEN = true;
    auftrag(600, QStringLiteral("10001"), QStringLiteral("PO-2"));
    exec(QStringLiteral("update AUFSTAMM set VERSANDARTNR = 3 where AUFTRAGNR = 600"));
    position(10, 600, 1, QStringLiteral("A-1"), 5, 0);
    const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
    // the order number asks: the first position is taken, the run ends
    // before the second with the rest
    const T_Uebernahmeergebnis erste = m_ls->_Auftragspositionen_Uebernehmen(
        ls, {T_Uebernahmeposition{500, 1, 0, 1.0, -1}, T_Uebernahmeposition{600, 1, 0, 1.0, -1}});
    EXPECT_EQ(erste.Anzahl, 1);
    ASSERT_EQ(erste.Frage.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(erste.Frage.Meldung(), QStringLiteral("Die Auftragsposition gehört zu einer anderen\r\nBestellnumer oder "
                                                    "Projektnummer.\r\nPosition dennoch übernehmen?"));
    ASSERT_EQ(erste.Rest.size(), 1);
    EXPECT_EQ(erste.Rest.first().AuftragNr, 600);
    // yes to it: the shipping kind asks next; its "no" leaves the position out
    const T_Uebernahmeergebnis zweite = m_ls->_Auftragspositionen_Uebernehmen(ls, erste.Rest, {erste.Frage.Meldung()});
    EXPECT_EQ(zweite.Anzahl, 0);
    ASSERT_EQ(zweite.Frage.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(zweite.Frage.Meldung(), QStringLiteral("Achtung! Die Versandart im Auftrag ist unterschiedlich !\n\r"
                                                     "Position dennoch übernehmen ?"));
    EXPECT_EQ(kopf(ls, QStringLiteral("BESTELLNR")).toString(), QStringLiteral("PO-1"));
    EXPECT_EQ(kopf(ls, QStringLiteral("VERSANDARTNR")).toInt(), 2);
    EXPECT_EQ(anzahlPositionen(ls), 1);
    // yes to both: the number is appended once, the position taken once
    const QStringList beide{erste.Frage.Meldung(), zweite.Frage.Meldung()};
    const T_Uebernahmeergebnis dritte = m_ls->_Auftragspositionen_Uebernehmen(ls, zweite.Rest, beide);
    EXPECT_EQ(dritte.Anzahl, 1);
    EXPECT_TRUE(dritte.Frage.ok());
    EXPECT_EQ(kopf(ls, QStringLiteral("BESTELLNR")).toString(), QStringLiteral("PO-1,PO-2"));
    EXPECT_EQ(anzahlPositionen(ls), 2);
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();

    // a blocked first position of an empty note: the head keeps the order's customer and address
    exec(QStringLiteral("update AUFPOS set TYP = 'Sperre' where NUMMER = 1"));
    const int leer = m_ls->_Neuer_Lieferschein().wertOder(-1);
    EXPECT_EQ(m_ls->_Auftragspositionen_Uebernehmen(leer, {T_Uebernahmeposition{500, 1, 0, 1.0, -1}}).Anzahl, 0);
    EXPECT_EQ(kopf(leer, QStringLiteral("KUNDENR")).toString(), QStringLiteral("10001"));
    EXPECT_EQ(kopf(leer, QStringLiteral("NAME")).toString(), QStringLiteral("Muster GmbH"));
    EXPECT_EQ(anzahlPositionen(leer), 0);
}

// Another connection holds the third order line (its own delivery not yet
// committed): the line fails with the database's message, told to the
// window; the two before it are committed, nothing after it is tried.
TEST_F(UebernahmeMehrerer, APositionTheDatabaseRefusesIsReportedAndThePositionsBeforeStay)
{
    const QList<T_Uebernahmeposition> liste = positionen(4);
    if (m_tr->active())
        m_tr->commit();
    auto zweite = openSecondConnection();
    mv::db::Transaction andere;
    andere.setDefaultDatabase(zweite.get());
    andere.setParams(datenzugriff::rcParameter());
    datenzugriff::ausfuehren(&andere, QStringLiteral("update AUFPOS set LIEFMENGE = 1 where NUMMER = 4"));
    const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
    // the failure is in the answer; the service reports nothing itself
    const T_Uebernahmeergebnis r = m_ls->_Auftragspositionen_Uebernehmen(ls, liste);
    const QList<TErgebnis<>>& gesagt = r.Hinweise;
    EXPECT_EQ(r.Anzahl, 2);
    andere.rollback();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(gesagt.size(), 1);
    EXPECT_EQ(gesagt.first().art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(gesagt.first().Meldung(), QStringLiteral("Problem beim Übernehmen der Auftragsposition."));
    EXPECT_TRUE(gesagt.first().Detail().contains(QStringLiteral("update conflicts with concurrent update")))
        << gesagt.first().Detail().toStdString();
    EXPECT_EQ(anzahlPositionen(ls), 2);
    EXPECT_DOUBLE_EQ(offen(500, 3), 3);
    EXPECT_DOUBLE_EQ(offen(500, 4), 5);
    EXPECT_DOUBLE_EQ(kopf(ls, QStringLiteral("GEWICHT")).toDouble(), 10);
}

TEST_F(UebernahmeMehrerer, ARunPreparesItsStatementsOnceAndCommitsOnce)
{
    mv::db::TraceMonitor monitor;
    monitor.setKinds(mv::db::TraceKind::Prepare | mv::db::TraceKind::Transaction);
    int vorbereitet = 0, festgeschrieben = 0;
    monitor.onTrace = [&](mv::db::TraceKind k, const QString& text) {
        if (k == mv::db::TraceKind::Prepare)
            ++vorbereitet;
        else if (text.endsWith(QLatin1String(": Commit")))
            ++festgeschrieben;
    };
    m_db->setTraceFlags(mv::db::TraceKind::Prepare | mv::db::TraceKind::Transaction);
    const QList<T_Uebernahmeposition> alle = positionen(12);
    struct Lauf {
        int positionen, vorbereitet, festgeschrieben;
    };
    QList<Lauf> laeufe;
    for (int n : {2, 12}) {
        const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
        vorbereitet = festgeschrieben = 0;
        ASSERT_EQ(m_ls->_Auftragspositionen_Uebernehmen(ls, alle.mid(0, n)).Anzahl, n);
        laeufe << Lauf{n, vorbereitet, festgeschrieben};
        exec(QStringLiteral("update AUFPOS set LIEFMENGE = 0"));
    }
    m_db->setTraceFlags({});
    // twelve positions prepare no more than two (a statement the program
    // keeps beyond the run may be ready from the first)
    EXPECT_GT(laeufe[0].vorbereitet, 0);
    EXPECT_LE(laeufe[1].vorbereitet, laeufe[0].vorbereitet);
    EXPECT_EQ(laeufe[0].festgeschrieben, 1);
    EXPECT_EQ(laeufe[1].festgeschrieben, 1);
}

// A further position costs its own statements only: its order line, its
// article, its stock and its LIEFPOS row; no savepoint (it writes nothing
// before its row) and no second look-up of an article without notices. An
// article with notices still shows them for each of its positions.
TEST_F(UebernahmeMehrerer, AFurtherPositionRunsOnlyItsOwnStatements)
{
    mv::db::TraceMonitor monitor;
    monitor.setKinds(mv::db::TraceKind::Execute);
    QStringList ausgefuehrt;
    monitor.onTrace = [&](mv::db::TraceKind, const QString& text) { ausgefuehrt << text; };
    const auto zaehlen = [&](const QString& teil) {
        return int(std::count_if(ausgefuehrt.cbegin(), ausgefuehrt.cend(),
                                 [&](const QString& t) { return t.contains(teil, Qt::CaseInsensitive); }));
    };
    QStringList gezeigt;
    mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& f) {
        gezeigt << f.className();
        f.setModalResult(mv::vcl::mrOk);
    });
    const QList<T_Uebernahmeposition> alle = positionen(12);
    struct Lauf {
        int anweisungen, sicherungspunkte, hinweisabfragen;
    };
    QList<Lauf> laeufe;
    m_db->setTraceFlags(mv::db::TraceKind::Execute);
    for (int n : {2, 12}) {
        const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
        ausgefuehrt.clear();
        ASSERT_EQ(m_ls->_Auftragspositionen_Uebernehmen(ls, alle.mid(0, n)).Anzahl, n);
        laeufe << Lauf{int(ausgefuehrt.size()), zaehlen(QStringLiteral("SAVEPOINT")),
                       zaehlen(QStringLiteral("from AutoHinweise"))};
        exec(QStringLiteral("update AUFPOS set LIEFMENGE = 0"));
    }
    m_db->setTraceFlags({});
    EXPECT_LE(laeufe[1].anweisungen - laeufe[0].anweisungen, 10 * 4)
        << laeufe[0].anweisungen << " / " << laeufe[1].anweisungen;
    EXPECT_EQ(laeufe[1].sicherungspunkte, laeufe[0].sicherungspunkte);
    EXPECT_EQ(laeufe[1].hinweisabfragen, 1);
    EXPECT_TRUE(gezeigt.isEmpty()) << gezeigt.join(QLatin1Char(' ')).toStdString();

    // a notice of the article: shown once for every position taken
    exec(QStringLiteral("insert into AUTOHINWEISE (NUMMER, BEZ, HINWEISTEXT, ARTIKELNR, ARTLIEF) "
                        "values (1, 'Prüfzeugnis beilegen', 'Zeugnis', 'A-1', 'J')"));
    const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
    ASSERT_EQ(m_ls->_Auftragspositionen_Uebernehmen(ls, alle.mid(0, 3)).Anzahl, 3);
    EXPECT_EQ(gezeigt, QStringList(3, QStringLiteral("TFAutoHinweis")));
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace
