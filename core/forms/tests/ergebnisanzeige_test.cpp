// How a window shows a service's answer: nothing, a box, the problem report
// or a question, by the kind of answer.
#include <gtest/gtest.h>

#include "core/data/testing/dataglobaltest.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fehlerbox.h"
#include "platform/db/error.h"
#include "core/forms/fehlermeldung.h"

namespace {

class ErgebnisanzeigeTest : public mv::testing::DataGlobalFixture {
protected:
    ErgebnisanzeigeTest() : DataGlobalFixture(QStringLiteral("TESTER")) {}
};

} // namespace

TEST_F(ErgebnisanzeigeTest, EachKindOfAnswerIsShownItsWay)
{
    const struct {
        const char* name;
        TErgebnis<> ergebnis;
        bool erledigt;
        const char* box;      // the text of the box shown, empty: none
        bool bericht;         // a problem report
    } faelle[] = {
        {"done", TErgebnis<>(), true, "", false},
        {"stopped", TErgebnis<>::Abgebrochen(), false, "", false},
        {"refused", TErgebnis<>::Abgelehnt(QStringLiteral("Der Kunde ist gesperrt.")), false,
         "Der Kunde ist gesperrt.", false},
        {"error", TErgebnis<>::Fehler(QStringLiteral("Fehler beim Speichern."), QStringLiteral("lock conflict")),
         false, "", true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        m_boxen->clear();
        const int vorher = int(berichte().size());
        EXPECT_EQ(_Ergebnis_Zeigen(f.ergebnis, QStringLiteral("TFTest.btn_Click")), f.erledigt);
        EXPECT_EQ(m_boxen->texts(), *f.box ? QStringList{QString::fromUtf8(f.box)} : QStringList());
        EXPECT_EQ(int(berichte().size()) - vorher, f.bericht ? 1 : 0);
    }
    ASSERT_FALSE(berichte().isEmpty());
    EXPECT_EQ(berichte().last().routine, QStringLiteral("TFTest.btn_Click"));
    EXPECT_TRUE(berichte().last().fehler.contains(QStringLiteral("Fehler beim Speichern."))) << berichte().last().fehler.toStdString();
    EXPECT_TRUE((berichte().last().fehler + berichte().last().fehlertext + berichte().last().meldung)
                    .contains(QStringLiteral("lock conflict")));
}

// A list of answers collected by a service: each shown in order under its
// own label.
TEST_F(ErgebnisanzeigeTest, CollectedAnswersAreShownEachUnderItsLabel)
{
    const int vorher = int(berichte().size());
    _Ergebnisse_Zeigen({{QStringLiteral("T_dataLookUp._Get_Laender"),
                         TErgebnis<>::Fehler(QStringLiteral("Problem beim Laden der Länder."), QStringLiteral("io"))},
                        {QStringLiteral("TFLand.FormShow"), TErgebnis<>::Abgelehnt(QStringLiteral("Keine Länder."))},
                        {QStringLiteral("TFLand.FormShow"), TErgebnis<>()}});
    ASSERT_EQ(int(berichte().size()) - vorher, 1);
    EXPECT_EQ(berichte().last().routine, QStringLiteral("T_dataLookUp._Get_Laender"));
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Keine Länder.")});
}

// A refusal told as a note comes in an information box; every other kind of
// answer is shown as _Ergebnis_Zeigen shows it.
TEST_F(ErgebnisanzeigeTest, ARefusalToldAsANoteIsAnInformationBox)
{
    EXPECT_FALSE(_Hinweis_Zeigen(TErgebnis<>::Abgelehnt(QStringLiteral("Nichts zu löschen."))));
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Nichts zu löschen."));
    EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Information);
    _Ergebnis_Zeigen(TErgebnis<>::Abgelehnt(QStringLiteral("Nichts zu löschen.")));
    EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Warning);

    m_boxen->clear();
    const int vorher = int(berichte().size());
    EXPECT_TRUE(_Hinweis_Zeigen(TErgebnis<>()));
    EXPECT_FALSE(_Hinweis_Zeigen(TErgebnis<>::Abgebrochen()));
    EXPECT_FALSE(_Hinweis_Zeigen(TErgebnis<>::Fehler(QStringLiteral("Fehler beim Lesen."), QStringLiteral("io"))));
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(int(berichte().size()) - vorher, 1);
}

TEST_F(ErgebnisanzeigeTest, AQuestionOfTheRuleIsAsked)
{
    const TErgebnis<> frage = TErgebnis<>::Rueckfrage(QStringLiteral("Lagerbestand wird negativ. Trotzdem buchen?"));
    m_boxen->answer(mv::vcl::mrYes);
    EXPECT_TRUE(_Rueckfrage_Bestaetigt(frage));
    m_boxen->answer(mv::vcl::mrNo);
    EXPECT_FALSE(_Rueckfrage_Bestaetigt(frage));
    EXPECT_EQ(m_boxen->texts().count(QStringLiteral("Lagerbestand wird negativ. Trotzdem buchen?")), 2);
    // an answer that is no question is shown as it is and asks nothing
    m_boxen->clear();
    EXPECT_FALSE(_Rueckfrage_Bestaetigt(TErgebnis<>::Abgelehnt(QStringLiteral("Nein."))));
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Nein.")});
    EXPECT_FALSE(_Rueckfrage_Bestaetigt(TErgebnis<>()));
}

TEST_F(ErgebnisanzeigeTest, AServiceThatAsksIsCalledAgainOnlyAfterTheYes)
{
    const QString frageText = QStringLiteral("Lagerbestand wird negativ. Trotzdem buchen?");
    // the service asks until it is called with the yes, then books 7
    QList<bool> aufrufe;
    const auto dienst = [&](bool ja) -> TErgebnis<int> {
        aufrufe << ja;
        if (!ja)
            return TErgebnis<>::Rueckfrage(frageText);
        return 7;
    };
    m_boxen->answer(mv::vcl::mrYes);
    const TErgebnis<int> ja = _Mit_Rueckfrage(dienst);
    ASSERT_TRUE(ja.ok());
    EXPECT_EQ(*ja, 7);
    EXPECT_EQ(aufrufe, (QList<bool>{false, true}));

    aufrufe.clear();
    m_boxen->answer(mv::vcl::mrNo);
    EXPECT_EQ(_Mit_Rueckfrage(dienst).art(), TErgebnisBasis::Abgebrochen);
    EXPECT_EQ(aufrufe, QList<bool>{false});
    EXPECT_EQ(m_boxen->texts().count(frageText), 2);

    // an answer without a question is handed back as it is, nothing asked or shown
    m_boxen->clear();
    const TErgebnis<> abgelehnt = _Mit_Rueckfrage([](bool) { return TErgebnis<>::Abgelehnt(QStringLiteral("Nein.")); });
    EXPECT_EQ(abgelehnt.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(abgelehnt.Meldung(), QStringLiteral("Nein."));
    EXPECT_TRUE(m_boxen->texts().isEmpty());
}

// A program with windows but without its report window shows a report as a
// plain error box (problem, detail, error text, routine) and a conflict as a
// warning.
TEST_F(ErgebnisanzeigeTest, ThePlainErrorBoxOfTheWindowSide)
{
    _Fehlerbox_Installieren();
    const mv::db::Error e(QStringLiteral("lock conflict on no wait transaction"), -901);
    _Fehlermeldung(QStringLiteral("TFTest._Speichern"), QStringLiteral("Problem"), QStringLiteral("Einzelheit"),
                         &e);
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Error);
    for (const char* teil : {"Problem\r\n", "Einzelheit", "lock conflict on no wait transaction",
                             "Routine: TFTest._Speichern"})
        EXPECT_TRUE(m_boxen->last().text.contains(QString::fromUtf8(teil))) << teil;
    EXPECT_TRUE(berichte().isEmpty());

    const mv::db::UpdateConflict k(QStringLiteral("Der Datensatz wurde an einem anderen Arbeitsplatz gelöscht."),
                                   QStringLiteral("KUNDEN"), QStringLiteral("NUMMER"), 7);
    _Fehlermeldung(QStringLiteral("R"), QStringLiteral("Fehler beim Speichern."), QString(), &k);
    ASSERT_EQ(m_boxen->count(), 2);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Der Datensatz wurde an einem anderen Arbeitsplatz gelöscht."));
    EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Warning);
}
