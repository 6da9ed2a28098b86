/*
 * Exercises the module that supplies the standard header and footer texts, against a database with
 * known rows in VORSPANN and NACHSPAN. Reads go through _Get_Standard_Textbaustein, alone or
 * paired, and assignments through _Standardtext_Setzen, whose effect is checked in the flag
 * columns. The module finds its settings and its connection through the global _dataGlobal, so a
 * test steers it by changing that object or by pointing the global elsewhere, and has to put back
 * what it redirected. Failures are expected in the returned result, while berichte(), the list of
 * reports shown, stays empty.
 */
#include <gtest/gtest.h>

#include "admin/texts/textbausteinedm.h"
#include "core/data/testing/dataglobaltest.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace {

// Each test gets its own rows and its own module instance, so flags moved by one test do not reach
// the next.
class TextbausteineTest : public mv::testing::DataGlobalFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first: exec() and the module both need the database it provides.
        DataGlobalFixture::SetUp();
        // header 1 is the sales standard, header 2 the purchasing one;
        // footer 3 the standard of every document
        exec(QStringLiteral("insert into VORSPANN (NUMMER, VORSPANNTEXT, STANDARD_ANGEBOT, STANDARD_AUFTRAG, "
                            "STANDARD_LIEFERSCHEIN, STANDARD_RECHNUNG) values (1, 'Kopf Verkauf', 'J', 'J', 'J', 'J')"));
        // The sales and purchasing flags sit on different rows, so a lookup in the wrong flag
        // column shows up as the wrong text: kind 3 must give "Kopf Verkauf", kind 5 "Kopf
        // Einkauf".
        exec(QStringLiteral("insert into VORSPANN (NUMMER, VORSPANNTEXT, STANDARD_ANFRAGE, STANDARD_BESTELLUNG, "
                            "STANDARD_LIEFERSCHEINLIEFERANT) values (2, 'Kopf Einkauf', 'J', 'J', 'J')"));
        // Inserted without a number or flags. The flag test below addresses the two footers as 1
        // and 2, in the order of these inserts, and expects "N" in a flag column that was not
        // filled here.
        exec(QStringLiteral("insert into NACHSPAN (NACHSPANNTEXT) values ('Fuss alt')"));
        exec(QStringLiteral("insert into NACHSPAN (NACHSPANNTEXT, STANDARD_ANGEBOT, STANDARD_AUFTRAG, "
                            "STANDARD_LIEFERSCHEIN, STANDARD_RECHNUNG, STANDARD_ANFRAGE, STANDARD_BESTELLUNG, "
                            "STANDARD_LIEFERSCHEINLIEFERANT) values ('Fuss', 'J', 'J', 'J', 'J', 'J', 'J', 'J')"));
        // The constructor enters the instance in TextbausteineDM when that pointer is still empty.
        m_dm = std::make_unique<TTextbausteineDM>();
    }
    void TearDown() override
    {
        // The module goes before the database its transaction and statement were bound to. Its
        // destructor also clears TextbausteineDM, so the instance of the next test can take that
        // place.
        m_dm.reset();
        DataGlobalFixture::TearDown();
    }
    std::unique_ptr<TTextbausteineDM> m_dm;
};

// The accessor must return the instance already entered and not create a second one.
TEST_F(TextbausteineTest, ItIsTheProgramWideInstance)
{
    EXPECT_EQ(TextbausteineDM, m_dm.get());
    EXPECT_EQ(_TextbausteineDM(), m_dm.get());
}

// Table of cases: one setting is given a value, then the text for a document and text kind is
// requested. With " j " the setting trims and upper-cases to "J", so "X" comes back unread; with
// "N" kind 3 reads the row flagged in STANDARD_RECHNUNG and gives "Kopf Verkauf".
TEST_F(TextbausteineTest, TakeOverSettingDecidesBetweenCurrentAndStandardText)
{
    struct Fall {
        int belegart, textart;
        // A pointer to member lets each case name the single setting it fills; the others keep
        // what a new T_dataGlobal holds.
        QString T_dataGlobal::*einstellung;
        const char* wert;
        const char* text;
        const char* erwartet;
    };
    // An empty current text is kept as well when the setting is "J": the second case expects ""
    // and not the standard. Cases that set a neighbouring setting prove that it has no influence.
    const Fall faelle[] = {
        // derived delivery note: the order's header stays when the setting says so
        {2, 1, &T_dataGlobal::Verkauf_UebernahmeVorspann_AuftragNachLieferschein, " j ", "X", "X"},
        {2, 1, &T_dataGlobal::Verkauf_UebernahmeVorspann_AuftragNachLieferschein, " j ", "", ""},
        {2, 1, &T_dataGlobal::Verkauf_UebernahmeVorspann_AuftragNachLieferschein, "N", "X", "Kopf Verkauf"},
        {2, 1, &T_dataGlobal::Verkauf_UebernahmeVorspann_AuftragNachLieferschein, "", "X", "Kopf Verkauf"},
        // the footer has its own setting
        {2, 2, &T_dataGlobal::Verkauf_UebernahmeVorspann_AuftragNachLieferschein, "J", "X", "Fuss"},
        {2, 2, &T_dataGlobal::Verkauf_UebernahmeNachspann_AuftragNachLieferschein, "J", "X", "X"},
        {1, 1, &T_dataGlobal::Verkauf_UebernahmeVorspann_AngebotNachAuftrag, "J", "aus Angebot", "aus Angebot"},
        {3, 2, &T_dataGlobal::Verkauf_UebernahmeNachspann_LieferscheinNachRechnung, "J", "aus LS", "aus LS"},
        {3, 1, &T_dataGlobal::Verkauf_UebernahmeVorspann_LieferscheinNachRechnung, "N", "aus LS", "Kopf Verkauf"},
        // the purchase order reads the text-block members of its settings
        {5, 1, &T_dataGlobal::Einkauf_UebernahmeVorspann_AnfrageNachBestellung_Textbaustein, "J", "aus Anfrage",
         "aus Anfrage"},
        {5, 1, &T_dataGlobal::Einkauf_UebernahmeVorspann_AnfrageNachBestellung, "J", "aus Anfrage", "Kopf Einkauf"},
        {6, 2, &T_dataGlobal::Einkauf_UebernahmeNachspann_BestellungNachLieferschein, "j", "aus Best.", "aus Best."},
        // quotation and enquiry never take over
        {0, 1, &T_dataGlobal::Verkauf_UebernahmeVorspann_AngebotNachAuftrag, "J", "X", "Kopf Verkauf"},
        {4, 1, &T_dataGlobal::Einkauf_UebernahmeVorspann_AnfrageNachBestellung_Textbaustein, "J", "X", "Kopf Einkauf"},
        {4, 2, &T_dataGlobal::Einkauf_UebernahmeNachspann_AnfrageNachBestellung_Textbaustein, "J", "X", "Fuss"},
    };
    for (const Fall& f : faelle) {
        // A fresh object for each case keeps the setting of an earlier case from deciding a later
        // one.
        T_dataGlobal frisch;
        frisch.setHauptDatenbank(m_db.get(), m_tr.get());
        // The module reads settings and connection through this global at the time of the call, so
        // swapping the pointer is enough for the existing m_dm.
        _dataGlobal = &frisch;
        frisch.*f.einstellung = QLatin1String(f.wert);
        // The "?" stands in for a failed result, so a database error cannot pass for an expected
        // empty text.
        EXPECT_EQ(m_dm->_Get_Standard_Textbaustein(f.belegart, f.textart, QLatin1String(f.text)).wertOder(QStringLiteral("?")),
                  QLatin1String(f.erwartet))
            << f.belegart << "/" << f.textart << " " << f.wert << " " << f.text;
        // Restored before `frisch` leaves its scope, otherwise the global would point to a
        // destroyed object.
        _dataGlobal = m_dg.get();
    }
    EXPECT_TRUE(berichte().isEmpty());
}

// Shows by means of a closed connection that unknown kinds return before the database is touched,
// and that a kind which does read reports the failure.
TEST_F(TextbausteineTest, UnknownKindsGiveAnEmptyTextWithoutReading)
{
    // on a connection that is not open every read fails and answers Fehler
    mv::db::Database geschlossen;
    mv::db::Transaction ta;
    m_dg->setHauptDatenbank(&geschlossen, &ta);
    // m_dm already holds TextbausteineDM, so this second instance leaves the global alone, both
    // when it is made and when it is destroyed.
    TTextbausteineDM dm;
    // The pairs lie just outside the valid ranges: text kinds 3 and 0, document kinds 7 and -1.
    for (auto [belegart, textart] : {std::pair{2, 3}, {7, 1}, {-1, 2}, {0, 0}})
        EXPECT_EQ(dm._Get_Standard_Textbaustein(belegart, textart, QStringLiteral("X")).wertOder(QStringLiteral("?")),
                  QString());

    // the read that fails answers Fehler with its text, not an empty text
    // to be stored as if it were the standard, and shows nothing
    const TErgebnis<QString> fehler = dm._Get_Standard_Textbaustein(0, 1, QStringLiteral("X"));
    EXPECT_EQ(fehler.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(fehler.Meldung(), QStringLiteral("Es ist ein Problem beim Laden des Textbausteins aufgetreten."));
    EXPECT_FALSE(fehler.Detail().isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
    // The failed read must not leave its transaction open.
    EXPECT_FALSE(dm.IBTa->active());
    // The shared object must not keep pointers to the two locals that end with this test.
    m_dg->setHauptDatenbank(m_db.get(), m_tr.get());
}

// Header and footer are decided separately, so one may be taken over while the other is read.
TEST_F(TextbausteineTest, HeaderAndFooterOfANewDocumentComeTogether)
{
    // an invoice from delivery notes keeps the notes' footer, not their header
    m_dg->Verkauf_UebernahmeVorspann_LieferscheinNachRechnung = QStringLiteral("N");
    m_dg->Verkauf_UebernahmeNachspann_LieferscheinNachRechnung = QStringLiteral("J");
    const TErgebnis<TVorUndNachspann> uebernommen =
        m_dm->_Get_Standard_Vor_Und_Nachspann(3, QStringLiteral("Kopf LS"), QStringLiteral("Fuss LS"));
    ASSERT_TRUE(uebernommen.ok());
    EXPECT_EQ(uebernommen->Vorspann, QStringLiteral("Kopf Verkauf"));
    EXPECT_EQ(uebernommen->Nachspann, QStringLiteral("Fuss LS"));
    // a new purchase order starts with the purchasing standards
    const TErgebnis<TVorUndNachspann> neu = m_dm->_Get_Standard_Vor_Und_Nachspann(5);
    ASSERT_TRUE(neu.ok());
    EXPECT_EQ(neu->Vorspann, QStringLiteral("Kopf Einkauf"));
    EXPECT_EQ(neu->Nachspann, QStringLiteral("Fuss"));

    // a read that fails is the answer, not a pair with an empty text
    mv::db::Database geschlossen;
    mv::db::Transaction ta;
    m_dg->setHauptDatenbank(&geschlossen, &ta);
    TTextbausteineDM dm;
    // The footer setting is still "J" and would succeed without reading; the error therefore comes
    // from the header, which is asked first.
    const TErgebnis<TVorUndNachspann> fehler = dm._Get_Standard_Vor_Und_Nachspann(3);
    EXPECT_EQ(fehler.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(fehler.Meldung(), QStringLiteral("Es ist ein Problem beim Laden des Textbausteins aufgetreten."));
    EXPECT_TRUE(berichte().isEmpty());
    m_dg->setHauptDatenbank(m_db.get(), m_tr.get());
}

TEST_F(TextbausteineTest, NoFlaggedRowGivesAnEmptyText)
{
    // Clears the flag in both headers, so the select finds no row. That is a valid empty answer,
    // not an error.
    exec(QStringLiteral("update VORSPANN set STANDARD_RECHNUNG = 'N'"));
    EXPECT_EQ(m_dm->_Get_Standard_Textbaustein(3, 1, QStringLiteral("X")).wertOder(QStringLiteral("?")), QString());
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(TextbausteineTest, AssigningAStandardTextMovesTheFlag)
{
    // Joins the flag of footers 1 and 2, so "N,J" means that footer 2 is the standard in that
    // column.
    const auto flags = [this](const char* spalte) {
        QStringList l;
        for (int nr : {1, 2})
            l << scalar(QStringLiteral("select %1 from NACHSPAN where NUMMER = %2").arg(QLatin1String(spalte)).arg(nr))
                     .toString();
        return l.join(QLatin1Char(','));
    };
    // "Löschen" of the invoice footer: no row keeps the flag
    ASSERT_TRUE(m_dm->_Standardtext_Setzen(3, 2, 0).ok());
    EXPECT_EQ(flags("STANDARD_RECHNUNG"), QStringLiteral("N,N"));
    // The flag of another document kind in the same table stays untouched.
    EXPECT_EQ(flags("STANDARD_ANGEBOT"), QStringLiteral("N,J"));
    EXPECT_EQ(m_dm->_Get_Standard_Textbaustein(3, 2, QString()).wertOder(QStringLiteral("?")), QString());

    ASSERT_TRUE(m_dm->_Standardtext_Setzen(3, 2, 1).ok());
    EXPECT_EQ(flags("STANDARD_RECHNUNG"), QStringLiteral("J,N"));
    EXPECT_EQ(m_dm->_Get_Standard_Textbaustein(3, 2, QString()).wertOder(QStringLiteral("?")), QStringLiteral("Fuss alt"));

    // a kind that does not exist changes nothing
    EXPECT_EQ(m_dm->_Standardtext_Setzen(7, 2, 2).art(), TErgebnisBasis::Abgebrochen);
    EXPECT_EQ(m_dm->_Standardtext_Setzen(3, 3, 2).art(), TErgebnisBasis::Abgebrochen);
    EXPECT_EQ(flags("STANDARD_RECHNUNG"), QStringLiteral("J,N"));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(TextbausteineTest, AFailedAssignmentKeepsTheFormerStandard)
{
    // a trigger refuses the second statement: the cleared flag comes back
    exec(QStringLiteral("create exception E_NEIN 'nein'"));
    // Clearing writes 'N' and passes the trigger; only the following 'J' for row 2 is refused. The
    // failure thus falls between the two updates.
    exec(QStringLiteral("create trigger T_NEIN for VORSPANN before update as begin "
                        "if (new.STANDARD_AUFTRAG = 'J' and new.NUMMER = 2) then exception E_NEIN; end"));
    // the answer carries the fault; the data module shows nothing
    const TErgebnis<> r = m_dm->_Standardtext_Setzen(1, 1, 2);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Zuweisen des Textbausteins.\r"));
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("nein"), Qt::CaseInsensitive)) << r.Detail().toStdString();
    EXPECT_TRUE(berichte().isEmpty());
    // Row 1 started with 'J', was set to 'N' inside the transaction and must read 'J' again after
    // the rollback.
    EXPECT_EQ(scalar(QStringLiteral("select STANDARD_AUFTRAG from VORSPANN where NUMMER = 1")).toString(),
              QStringLiteral("J"));
}

} // namespace
