// The supplier catalogues: criteria with their evaluations, certifications
// held by suppliers, and the questions before a change or delete.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <functional>

#include "components/grid/dbgrid.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/query.h"
#include "platform/vcl/form.h"
#include "platform/vcl/scriptedmessages.h"
#include "purchasing/lieferantenpflege/fkatalog.h"

namespace {

// Fixture for tests that call the T_dataLieferantenpflege service directly and then work a
// catalogue window over the same database. Answers for questions and text inputs are queued in
// m_boxen before the click that needs them, in the order the dialogs appear. A test stores its
// window in m_fenster, which is how TearDown finds it.
class Katalog : public mv::testing::StammdatenTest {
protected:
    void TearDown() override
    {
        // Still null when an ASSERT ended the test before createForm. The window has to go before
        // the base class tears down the environment it works in.
        if (m_fenster)
            m_fenster->free();
        // processEvents() alone does not reliably deliver deferred deletes outside a running event
        // loop, so they are sent explicitly. Several passes are made because handling one event
        // can post further ones.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        StammdatenTest::TearDown();
    }
    TFKatalogfenster* m_fenster = nullptr;
};

TEST_F(Katalog, ACriterionTakesItsEvaluationsAlongOnlyWhenConfirmed)
{
    T_dataLieferantenpflege d;
    // wertOder(-1) turns a failed insert into -1, so the ASSERT below stops the test before an
    // invalid key reaches the later statements.
    const int k = d._Eintrag_Anlegen(TKatalog::Kriterien, QStringLiteral("  Termintreue  ")).wertOder(-1);
    ASSERT_GT(k, 0);
    // A name of blanks counts as cancelled, not as an error. That it leaves no row shows at the
    // end, where deleting the single criterion brings the table to 0.
    EXPECT_EQ(d._Eintrag_Anlegen(TKatalog::Kriterien, QStringLiteral("   ")).art(), TErgebnisBasis::Abgebrochen);
    for (int i = 1; i <= 2; ++i)
        exec(QStringLiteral("insert into LIEFBEWERT (NUMMER, LIEFNR, KRITERIUMNR) values (%1, 10001, %2)").arg(i).arg(k));
    EXPECT_EQ(d._Verwendungen(TKatalog::Kriterien, k).wertOder(-1), 2);

    m_fenster = mv::vcl::createForm<TFLiefBewertKrit>();
    m_fenster->show();
    EXPECT_EQ(m_fenster->className(), QStringLiteral("TFLiefBewertKrit"));
    EXPECT_EQ(m_fenster->btn_Neu->objectName(), QStringLiteral("AdvGlowBtn_Neu"));
    EXPECT_EQ(m_fenster->btn_Loeschen->toolTip(), QStringLiteral("Kriterium löschen"));
    // With one criterion in the table the new window already stands on it, so the clicks below act
    // on k without a Locate.
    ASSERT_EQ(m_fenster->Aktuelle_Nummer(), k);
    // asked, and the change refused
    m_boxen->answer(mv::vcl::mrNo);
    m_fenster->btn_BearbeitenClick();
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("2 Lieferantenbewertungen verwenden dieses Kriterium.")));
    // confirmed, renamed
    m_boxen->answer(mv::vcl::mrYes);
    // The question about the uses comes first and the input for the new name second, so the
    // answers are queued in that order.
    m_boxen->answerInput(QStringLiteral("Liefertreue"));
    m_fenster->btn_BearbeitenClick();
    EXPECT_EQ(scalar(QStringLiteral("select KRITERIUM from LIEFBEWERTKRIT where NUMMER = %1").arg(k)).toString(),
              QStringLiteral("Liefertreue"));
    // delete: first question yes, the uses question no keeps everything
    m_boxen->answer(mv::vcl::mrYes);
    m_boxen->answer(mv::vcl::mrNo);
    // Two questions precede this delete. A No to the second must leave both evaluations in place
    // even though the first was confirmed.
    m_fenster->btn_LoeschenClick();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFBEWERT")), 2);
    m_boxen->answer(mv::vcl::mrYes);
    m_boxen->answer(mv::vcl::mrYes);
    // Both questions confirmed: the two evaluations are deleted together with their criterion.
    m_fenster->btn_LoeschenClick();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFBEWERT")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFBEWERTKRIT")), 0);
}

TEST_F(Katalog, ACertificationInUseIsAskedForAndGoesWithTheSuppliersCertificates)
{
    T_dataLieferantenpflege d;
    const int frei = d._Eintrag_Anlegen(TKatalog::Zertifizierungen, QStringLiteral("ISO 50001")).wertOder(-1);
    const int benutzt = d._Eintrag_Anlegen(TKatalog::Zertifizierungen, QStringLiteral("ISO 9001")).wertOder(-1);
    ASSERT_GT(frei, 0);
    // The two keys must differ, since the window is positioned by them and the certificates hang
    // on benutzt alone.
    ASSERT_GT(benutzt, frei);
    // Suppliers 10001 and 10002 each get the certification, which gives the 2 in the question text
    // below.
    for (int i = 1; i <= 2; ++i)
        exec(QStringLiteral("insert into LIEFZERTIFI (NUMMER, LIEFNR, ZERTINR) values (%1, %2, %3)").arg(i).arg(10000 + i).arg(benutzt));
    m_fenster = mv::vcl::createForm<TFZertifizierungen>();
    m_fenster->show();
    // unused: deleted at once, no question
    ASSERT_TRUE(m_fenster->grd_Katalog->Locate(QStringLiteral("NUMMER"), frei));
    m_fenster->btn_LoeschenClick();
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZERTIFIZIERUNGEN")), 1);
    // in use by 2: asked, No keeps it
    ASSERT_TRUE(m_fenster->grd_Katalog->Locate(QStringLiteral("NUMMER"), benutzt));
    m_boxen->answer(mv::vcl::mrNo);
    m_fenster->btn_LoeschenClick();
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("In 2 Lieferanten wird dieses Zertifikat verwendet.")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFZERTIFI")), 2);
    // One Yes is enough here, whereas the criterion in use above needed two. Both supplier
    // certificates go with the certification.
    m_boxen->answer(mv::vcl::mrYes);
    m_fenster->btn_LoeschenClick();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZERTIFIZIERUNGEN")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFZERTIFI")), 0);
}

// A write the database refuses is the service's answer with its message
// and opens nothing; the window shows it under the catalogue's label and
// keeps the entry.
TEST_F(Katalog, AFailingWriteIsTheAnswerAndTheWindowShowsIt)
{
    T_dataLieferantenpflege d;
    const int k = d._Eintrag_Anlegen(TKatalog::Kriterien, QStringLiteral("Termintreue")).wertOder(-1);
    ASSERT_GT(k, 0);
    // The trigger makes each write to the table fail while reads go on working. It is created
    // after the criterion because it would refuse that insert as well.
    exec(QStringLiteral("create exception E_KATALOG_TEST 'gesperrt'"));
    exec(QStringLiteral("create trigger LIEFBEWERTKRIT_TEST for LIEFBEWERTKRIT before insert or update or delete as "
                        "begin exception E_KATALOG_TEST; end"));
    // The calls are wrapped in functions so that they run inside the loop, under the trace of
    // their case. Creating an entry also yields a number; converting to TErgebnis<> drops it and
    // gives the three cases one type.
    const struct {
        const char* fall;
        std::function<TErgebnis<>()> aufruf;
        QString meldung;
    } faelle[] = {
        {"new", [&] { return TErgebnis<>(d._Eintrag_Anlegen(TKatalog::Kriterien, QStringLiteral("Preis"))); },
         QStringLiteral("Fehler beim Anlegen des Eintrags.")},
        {"changed", [&] { return d._Eintrag_Aendern(TKatalog::Kriterien, k, QStringLiteral("Preis")); },
         QStringLiteral("Fehler beim Ändern des Eintrags.")},
        {"deleted", [&] { return d._Eintrag_Loeschen(TKatalog::Kriterien, k); },
         QStringLiteral("Fehler beim Löschen des Eintrags.")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const TErgebnis<> r = f.aufruf();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), f.meldung);
        // Meldung is the fixed sentence for the user, while Detail carries the database's own
        // text, recognised by the name of the exception.
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("E_KATALOG_TEST"))) << r.Detail().toStdString();
    }
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
    // list() joins the names of all rows, so this one comparison rules out both an added "Preis"
    // and a renamed entry.
    EXPECT_EQ(scalar(QStringLiteral("select list(KRITERIUM) from LIEFBEWERTKRIT")).toString(), QStringLiteral("Termintreue"));

    // the window: the rename refused is reported under the table's label
    m_fenster = mv::vcl::createForm<TFLiefBewertKrit>();
    m_fenster->show();
    ASSERT_EQ(m_fenster->Aktuelle_Nummer(), k);
    // No Yes is queued, because the criterion has no evaluations and the rename goes straight to
    // the input.
    m_boxen->answerInput(QStringLiteral("Liefertreue"));
    m_fenster->btn_BearbeitenClick();
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("LIEFBEWERTKRIT_Aendern"));
    EXPECT_TRUE(berichtTexte().first().contains(QStringLiteral("Fehler beim Ändern des Eintrags.")))
        << berichtTexte().first().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select list(KRITERIUM) from LIEFBEWERTKRIT")).toString(), QStringLiteral("Termintreue"));
}

// Uses that cannot be counted are shown and keep the entry as it is: the
// rename does not go on without the question about its uses.
TEST_F(Katalog, UsesThatCannotBeCountedStopTheRename)
{
    T_dataLieferantenpflege d;
    const int z = d._Eintrag_Anlegen(TKatalog::Zertifizierungen, QStringLiteral("ISO 9001")).wertOder(-1);
    ASSERT_GT(z, 0);
    // Without this table the uses cannot be counted, while the certification itself stays readable
    // and could still be renamed.
    dropTableWithDependents(QStringLiteral("LIEFZERTIFI"));
    const TErgebnis<int> n = d._Verwendungen(TKatalog::Zertifizierungen, z);
    // The failure must stay distinct from a count of 0, which would let the rename go on without a
    // question.
    EXPECT_EQ(n.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(n.Meldung(), QStringLiteral("Fehler beim Ermitteln der Verwendungen."));
    EXPECT_TRUE(berichte().isEmpty());

    m_fenster = mv::vcl::createForm<TFZertifizierungen>();
    m_fenster->show();
    ASSERT_TRUE(m_fenster->grd_Katalog->Locate(QStringLiteral("NUMMER"), z));
    // The new name is queued although the input should not be reached: a rename that went on would
    // store ISO 14001 and fail the last check.
    m_boxen->answerInput(QStringLiteral("ISO 14001"));
    m_fenster->btn_BearbeitenClick();
    ASSERT_EQ(berichte().size(), 1);
    // The report names the counting step, not the change, so the window stopped before trying to
    // write.
    EXPECT_EQ(berichte().first().routine, QStringLiteral("ZERTIFIZIERUNGEN_Verwendungen"));
    EXPECT_EQ(scalar(QStringLiteral("select ZERTIFIZIERUNG from ZERTIFIZIERUNGEN where NUMMER = %1").arg(z)).toString(),
              QStringLiteral("ISO 9001"));
}

} // namespace
