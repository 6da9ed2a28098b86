// The invoice number and another workstation (a second attachment of the
// same database): a question of a take-over is answered before the number
// is drawn, so that nobody waits for an open dialog; a counter held
// elsewhere gives a clear message and writes nothing.
#include <gtest/gtest.h>

#include <functional>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "invoicing/daten/tests/rechnungtest.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace {

class Nummernvergabe : public mv::testing::RechnungTest {
protected:
    // another workstation: draws the next invoice number in a transaction
    // of its own and keeps it open (true), or meets a held counter (false)
    bool andererArbeitsplatzZieht()
    {
        if (!m_zweite) {
            m_zweite = openSecondConnection();
            m_andere = std::make_unique<mv::db::Transaction>();
            m_andere->setDefaultDatabase(m_zweite.get());
            m_andere->setParams(datenzugriff::rcParameter());
        }
        // the other workstation's transaction held by its guard: it rolls
        // back when the guard goes
        auto halter = std::make_unique<TransaktionsWaechter>(m_andere.get(), TransaktionsBeginn::Neu);
        try {
            datenzugriff::ausfuehren(m_andere.get(), QStringLiteral("execute procedure RECHKOPF_NEXTNUMMER"));
        } catch (const mv::db::Error& e) {
            if (!e.isLockConflict())
                throw;
            return false;
        }
        m_halter = std::move(halter);
        return true;
    }
    void andererArbeitsplatzGibtFrei() { m_halter.reset(); }
    void TearDown() override
    {
        andererArbeitsplatzGibtFrei();
        m_andere.reset();
        m_zweite.reset();
        RechnungTest::TearDown();
    }

    std::unique_ptr<mv::db::Database> m_zweite;
    std::unique_ptr<mv::db::Transaction> m_andere;
    std::unique_ptr<TransaktionsWaechter> m_halter;
};

TEST_F(Nummernvergabe, ThePriceQuestionIsAnsweredBeforeTheNumberIsDrawn)
{
    // order position 2 priced 0: the take-over asks
    position(2, 500, 2, QStringLiteral("A-1"), 5, 0);
    const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
    ASSERT_TRUE(uebernehmen(ls, 500, 1));
    ASSERT_TRUE(uebernehmen(ls, 500, 2));
    int fragen = 0;
    bool gezogen = false;
    m_re->PreisAufPosFrage = [&](int auftrag, int pos, bool& merken) {
        ++fragen;
        EXPECT_EQ(auftrag, 500);
        EXPECT_EQ(pos, 2);
        // while the dialog is open another workstation invoices at once
        gezogen = andererArbeitsplatzZieht();
        andererArbeitsplatzGibtFrei();
        merken = false;
        return 1;
    };
    const TErgebnis<int> r = m_re->_Rechnung_Neu_Aus_Lieferschein(QStringLiteral("R"), ls);
    ASSERT_TRUE(r.ok()) << r.Meldung().toStdString();
    EXPECT_EQ(fragen, 1);
    EXPECT_TRUE(gezogen) << "the counter was held while the question was open";
    EXPECT_EQ(zeilen(*r), 2);
    EXPECT_DOUBLE_EQ(rpos(*r, QStringLiteral("EPREIS"), QStringLiteral("AUFPOS = 2")).toDouble(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Nummernvergabe, ACounterHeldElsewhereGivesAClearMessageAndWritesNothing)
{
    const int ls = lieferschein();
    ASSERT_GT(ls, 0);
    ASSERT_TRUE(andererArbeitsplatzZieht());

    // a new invoice from the note: refused with the message, nothing written
    const TErgebnis<int> ausNote = m_re->_Rechnung_Neu_Aus_Lieferschein(QStringLiteral("R"), ls);
    EXPECT_EQ(ausNote.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(ausNote.Meldung().startsWith(TRechnungsnummerBelegt::text())) << ausNote.Meldung().toStdString();
    // a new empty invoice and a copy: their answer says the same, without
    // the database's text, and no box opens (the copy draws its number
    // before it reads the invoice)
    for (const TErgebnis<int>& r : {m_re->_Rechnung_Neu(QStringLiteral("R")), m_re->_Rechnung_Kopieren(4711, false)}) {
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        const QString bericht = r.Meldung() + QLatin1Char('\n') + r.Detail();
        EXPECT_TRUE(bericht.contains(TRechnungsnummerBelegt::text())) << bericht.toStdString();
        EXPECT_FALSE(bericht.contains(QLatin1String("deadlock"), Qt::CaseInsensitive)) << bericht.toStdString();
        EXPECT_FALSE(bericht.contains(QLatin1String("conflict"), Qt::CaseInsensitive)) << bericht.toStdString();
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from RECHKOPF")), 0);
    EXPECT_EQ(lpos(ls, QStringLiteral("BERECHNET")).toString(), QStringLiteral("N"));

    // once the other invoice is done the note is invoiced
    andererArbeitsplatzGibtFrei();
    const TErgebnis<int> danach = m_re->_Rechnung_Neu_Aus_Lieferschein(QStringLiteral("R"), ls);
    ASSERT_TRUE(danach.ok()) << danach.Meldung().toStdString();
    EXPECT_EQ(zeilen(*danach), 1);
}

} // namespace
