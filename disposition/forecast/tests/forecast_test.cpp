// Forecast settings and measures against a real database.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "components/grid/dbgrid.h"
#include "core/data/testing/werterledigt.h"
#include "disposition/daten/dmforecast.h"
#include "disposition/forecast/fforecaststamm.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/vcl/scriptedmessages.h"

namespace mv::testing {

// Gives each test a module of its own whose dialog and article choice are played by lambdas. A
// test steers them through the members below and reads from m_gezeigt what the dialog was offered.
class ForeCast : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // Installs the real dialog as registration does; the hook set on m_dm below replaces it
        // for this instance, so no window opens and waits.
        ForeCast_Fenster_Einrichten();
        m_dm = std::make_unique<TDM_ForeCast>();
        // the dialog answers OK with the horizons of the script
        m_dm->Einstellung_Bearbeiten = [this](const QString& nr, const QString&, int& p, int& f) {
            // Logged before p and f are overwritten, so an entry such as "A1/30/10" shows the
            // horizons the module passed in, not the ones the script answers with.
            m_gezeigt << nr + QLatin1Char('/') + QString::number(p) + QLatin1Char('/') + QString::number(f);
            if (!m_antwortOk)
                return int(mv::vcl::mrCancel);
            p = m_planung;
            f = m_fixierung;
            return int(mv::vcl::mrOk);
        };
        // An empty m_gewaehlt plays a user who closes the article list without choosing.
        m_dm->Artikel_Waehlen = [this](QString& nr, QString& name) {
            nr = m_gewaehlt;
            name = QStringLiteral("gewählt");
            return !m_gewaehlt.isEmpty();
        };
        // The number is spliced into the statement, so its apostrophe is doubled: O'NEIL is sent
        // as 'O''NEIL'. arg() replaces both places of %1, which also gives the description "Teil
        // O'NEIL".
        for (const char* nr : {"A1", "A2", "O'NEIL"})
            exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, TYP) values ('%1', 'Teil %1', 'E')")
                     .arg(QString::fromLatin1(nr).replace(QLatin1String("'"), QLatin1String("''"))));
    }
    void TearDown() override
    {
        // The module goes before the base class tears down the environment it was set up in. The
        // hook cleared next is static and would otherwise outlive this test.
        m_dm.reset();
        TDM_ForeCast::_Fenster_Setzen({});
        StammdatenTest::TearDown();
    }
    // The horizons of a part as "30/10". list() joins all matching rows, so a duplicate row would
    // show up as a longer text, and no row gives an empty string. The number is inserted unescaped
    // and must not contain an apostrophe.
    QString zeile(const QString& nr)
    {
        return scalar(QStringLiteral("select list(PLANUNGSHORIZONT || '/' || FIXIERUNGSHORIZONT) from FORECAST_STAMM "
                                     "where TEILENR = '%1'")
                          .arg(nr))
            .toString();
    }

    std::unique_ptr<TDM_ForeCast> m_dm;
    QStringList m_gezeigt;
    bool m_antwortOk = true;
    int m_planung = 30, m_fixierung = 10;
    QString m_gewaehlt;
};

TEST_F(ForeCast, SettingsAreAddedEditedAndKeptOncePerPart)
{
    // The kind is passed with blanks and in lower case; the check of TEILEART below shows that it
    // is stored as "A".
    EXPECT_TRUE(m_dm->_ForeCast_Artikel_Einstellen(QStringLiteral(" a "), QStringLiteral("A1"), QStringLiteral("Teil")));
    EXPECT_EQ(zeile(QStringLiteral("A1")), QStringLiteral("30/10"));
    EXPECT_EQ(scalar(QStringLiteral("select TEILEART from FORECAST_STAMM")).toString(), QStringLiteral("A"));
    // again for the same part: the dialog shows its horizons and the row is updated
    m_planung = 45;
    EXPECT_TRUE(m_dm->_ForeCast_Artikel_Einstellen(QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("Teil")));
    // The script already answers 45 here, yet the log holds 30/10: the module read the saved row
    // before it opened the dialog.
    EXPECT_EQ(m_gezeigt.last(), QStringLiteral("A1/30/10"));
    EXPECT_EQ(zeile(QStringLiteral("A1")), QStringLiteral("45/10"));
    // adding through the list's pick for a part that has settings updates it too
    m_gewaehlt = QStringLiteral("A1");
    int nummer = -1;
    m_planung = 7;
    // Both texts are empty, so the part comes from the choice set in m_gewaehlt. A1 already has a
    // row, which changes from 45/10 to 7/10 while the count stays at 1.
    EXPECT_TRUE(m_dm->_ForeCast_Stamm_IUD(0, nummer, QString(), QString(), QStringLiteral("A")));
    EXPECT_EQ(zeile(QStringLiteral("A1")), QStringLiteral("7/10"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from FORECAST_STAMM")), 1);
    // no pick, a cancelled dialog: nothing
    m_gewaehlt.clear();
    // Reset, so that the call does not start with a number left by the previous one.
    nummer = -1;
    EXPECT_FALSE(m_dm->_ForeCast_Stamm_IUD(0, nummer, QString(), QString(), QStringLiteral("A")));
    m_antwortOk = false;
    // A2 has no settings yet, so a row written despite the cancel would raise the count to 2.
    EXPECT_FALSE(m_dm->_ForeCast_Artikel_Einstellen(QStringLiteral("A"), QStringLiteral("A2"), QString()));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from FORECAST_STAMM")), 1);
    // a part number with an apostrophe is a value like any other
    m_antwortOk = true;
    EXPECT_TRUE(m_dm->_ForeCast_Artikel_Einstellen(QStringLiteral("A"), QStringLiteral("O'NEIL"), QString()));

    // the list: all, or exactly the upper-cased filter
    EXPECT_EQ(m_dm->_ForeCast_Stamm_Artikel(QString()).size(), 2);
    // Kept as a copy, because the removal below takes the number of O'NEIL from it.
    const QList<TForeCastStamm> eine = m_dm->_ForeCast_Stamm_Artikel(QStringLiteral("o'neil"));
    ASSERT_EQ(eine.size(), 1);
    EXPECT_EQ(eine.first().Artikelbez, QStringLiteral("Teil O'NEIL"));
    // The filter is no prefix search: "A" does not find A1.
    EXPECT_TRUE(m_dm->_ForeCast_Stamm_Artikel(QStringLiteral("A")).isEmpty());
    // the call-off form reads the settings of a part
    m_dm->_ForeCast_Daten_Vorbereiten(QStringLiteral("a"), QStringLiteral("a1"));
    // Loading takes no arguments; it uses the kind and part given to the preparing call, here in
    // lower case. The 7 expected below is the horizon saved last for A1.
    const QList<TForeCastStamm> daten = m_dm->_ForeCast_Daten_Laden();
    ASSERT_EQ(daten.size(), 1);
    EXPECT_EQ(daten.first().Planungshorizont, 7);

    // removing unconfirmed answers the question and keeps the row; the
    // module itself asks nobody
    mv::vcl::ScriptedMessages antworten;
    nummer = eine.first().Nummer;
    // The confirmation is left out, so the module must answer with its question and change
    // nothing.
    const TErgebnis<> frage =
        m_dm->_ForeCast_Stamm_IUD(3, nummer, QString(), QStringLiteral("O'NEIL"), QStringLiteral("A"));
    EXPECT_EQ(frage.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(frage.Meldung(), QStringLiteral("Möchten Sie die ForeCast-Daten zum Artikel \"O'NEIL\" löschen?"));
    // The number is passed by reference and must survive the question, because the confirmed call
    // below uses it again.
    EXPECT_EQ(nummer, eine.first().Nummer);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from FORECAST_STAMM")), 2);
    // confirmed: deleted
    EXPECT_TRUE(m_dm->_ForeCast_Stamm_IUD(3, nummer, QString(), QStringLiteral("O'NEIL"), QStringLiteral("A"), true));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from FORECAST_STAMM")), 1);
    EXPECT_TRUE(antworten.texts().isEmpty());
}

TEST_F(ForeCast, MeasuresStoreTheirTextsAndReportWhatDoesNotConvert)
{
    // The new quantity and date come before the old ones in the arguments: "12,5" lands in
    // MENGE_NEU as 12.5 and 31.03.2027 in TERMIN_NEU, while the empty texts become quantity 0 and
    // a null date.
    EXPECT_TRUE(m_dm->_ForeCast_Massnahme_Insert(513, 4711, QStringLiteral(" n "), 1, QStringLiteral("12,5"), QString(),
                                                 QStringLiteral("31.03.2027"), QString(), 2));
    // The old date needs coalesce, because joining a null with || would make the whole text null.
    // The result is compared as one string, so a value in the wrong column is noticed too.
    EXPECT_EQ(scalar(QStringLiteral("select ERLEDIGT || '/' || NUMMER_EDI_VDA_DELFOR_513_AR || '/' || MASSNAHME_TYP || "
                                    "'/' || AUFTRAGNR || '/' || AUFPOS || '/' || MENGE_ALT || '/' || MENGE_NEU || '/' || "
                                    "coalesce(TERMIN_ALT, 'leer') || '/' || cast(TERMIN_NEU as date) from "
                                    "FORECAST_MASSNAHMEN"))
                  .toString(),
              QStringLiteral("N/513/1/4711/2/0.000000000000000/12.50000000000000/leer/2027-03-31"));
    // a quantity that is no number: answered, nothing written, no box
    mv::vcl::ScriptedMessages antworten;
    // Only the quantity "viel" is at fault here, and the detail text must name it so that the user
    // can find the input.
    const TErgebnis<> viel = m_dm->_ForeCast_Massnahme_Insert(514, 4711, QStringLiteral("N"), 3, QStringLiteral("viel"),
                                                              QStringLiteral("1"), QString(), QString(), 2);
    EXPECT_FALSE(viel);
    EXPECT_EQ(viel.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(viel.Meldung().startsWith(QStringLiteral("Fehler beim Schreiben der ForeCast-Maßnahme.\r\n")));
    EXPECT_TRUE(viel.Detail().contains(QStringLiteral("viel"))) << viel.Detail().toStdString();
    // The one row is the measure stored at the beginning of the test.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from FORECAST_MASSNAHMEN")), 1);
    EXPECT_TRUE(antworten.texts().isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
}

// a read or write the database refuses is answered with the message the
// window shows; a settings row that could not be read is not offered in
// the dialog with empty horizons
TEST_F(ForeCast, DatabaseFailuresAreAnsweredAndStopBeforeTheDialog)
{
    mv::vcl::ScriptedMessages antworten;
    // a kind the column cannot hold: the read fails
    const TErgebnis<> gelesen =
        m_dm->_ForeCast_Artikel_Einstellen(QStringLiteral("XX"), QStringLiteral("A1"), QStringLiteral("Teil"));
    EXPECT_EQ(gelesen.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(gelesen.Meldung(), QStringLiteral("Fehler beim Lesen der ForeCast-Daten.\r\n"));
    // An empty log proves that the module stopped at the failed read and never opened the dialog.
    EXPECT_TRUE(m_gezeigt.isEmpty());

    // Asserted rather than expected, because the steps below need this row and its number.
    ASSERT_TRUE(m_dm->_ForeCast_Artikel_Einstellen(QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("Teil")));
    int nummer = scalar(QStringLiteral("select NUMMER from FORECAST_STAMM")).toInt();
    exec(QStringLiteral("create exception E_FORECAST_TEST 'Forecast gesperrt'"));
    // The trigger blocks update and delete but not reading, so the calls below get past the read
    // and fail only when they write.
    exec(QStringLiteral("create trigger TEST_FORECAST_SPERRE for FORECAST_STAMM before update or delete as begin "
                        "exception E_FORECAST_TEST; end"));
    // Differs from the saved 30, so an update that got through would show as 60/10 in the check
    // below.
    m_planung = 60;
    const TErgebnis<> geschrieben =
        m_dm->_ForeCast_Stamm_IUD(1, nummer, QString(), QStringLiteral("A1"), QStringLiteral("A"));
    EXPECT_EQ(geschrieben.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(geschrieben.Meldung().startsWith(QStringLiteral("Fehler beim Schreiben der ForeCast-Daten.\r\n")));
    EXPECT_TRUE(geschrieben.Detail().contains(QStringLiteral("Forecast gesperrt")));
    const TErgebnis<> geloescht =
        m_dm->_ForeCast_Stamm_IUD(3, nummer, QString(), QStringLiteral("A1"), QStringLiteral("A"), true);
    EXPECT_EQ(geloescht.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(geloescht.Meldung().startsWith(QStringLiteral("Fehler beim Schreiben der ForeCast-Daten.\r\n")));
    // Neither the refused update nor the refused delete may leave a trace in the row.
    EXPECT_EQ(zeile(QStringLiteral("A1")), QStringLiteral("30/10"));

    // the saved horizons unreadable: no dialog with 0/0 over them
    exec(QStringLiteral("drop trigger TEST_FORECAST_SPERRE"));
    // Renaming the column makes the read fail although the row still exists. From here on zeile()
    // cannot be used, because it selects the column by its old name.
    exec(QStringLiteral("alter table FORECAST_STAMM alter PLANUNGSHORIZONT to PLANUNG_ALT"));
    // The log already has entries from the calls above, so its length is compared instead of
    // expecting it to be empty.
    const int gezeigt = int(m_gezeigt.size());
    const TErgebnis<> ungelesen =
        m_dm->_ForeCast_Stamm_IUD(1, nummer, QString(), QStringLiteral("A1"), QStringLiteral("A"));
    EXPECT_EQ(ungelesen.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(ungelesen.Meldung().startsWith(QStringLiteral("Fehler beim Lesen der ForeCast-Daten.\r\n")));
    EXPECT_EQ(m_gezeigt.size(), gezeigt);
    // the module asked nothing and opened no box
    EXPECT_TRUE(antworten.texts().isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
}

// Needs neither the fixture nor a window, because Horizont is static and works on the text alone.
TEST(ForeCastDialog, HorizonTextsThatAreNoWholeNumberOrNegativeBecomeZero)
{
    for (auto [text, wert] : {std::pair{"14", 14}, std::pair{" 3 ", 3}, std::pair{"", 0}, std::pair{"-2", 0},
                              std::pair{"1,5", 0}, std::pair{"x", 0}})
        EXPECT_EQ(TFForeCast_Stamm_IU::Horizont(QString::fromUtf8(text)), wert) << text;
}

TEST_F(ForeCast, TheListShowsTheSavedHorizons)
{
    ASSERT_TRUE(mv::testing::erledigt(m_dm->_ForeCast_Artikel_Einstellen(QStringLiteral("A"), QStringLiteral("A1"),
                                                                         QString())));
    TFForeCast_Stamm& f = *mv::vcl::createForm<TFForeCast_Stamm>(nullptr);
    EXPECT_EQ(f.className(), QStringLiteral("TFForeCast_Stamm"));
    // Nothing has been listed yet, so editing must still be disabled.
    EXPECT_FALSE(f.AdvGlowBtn_Bearbeiten->isEnabled());
    // Property and method are addressed by name, which also checks that both are known to the
    // meta-object. The number is given in lower case and must still find A1.
    f.setProperty("ArtikelNr", QStringLiteral("a1"));
    QMetaObject::invokeMethod(&f, "_Artikel_Laden");
    ASSERT_EQ(f.wowDBGrid_ForeCastArtikel->Count(), 1);
    EXPECT_TRUE(f.AdvGlowBtn_Bearbeiten->isEnabled());
    // editing goes through the program-wide module the window uses
    f.Modul()->Einstellung_Bearbeiten = m_dm->Einstellung_Bearbeiten;
    // Only the second horizon changes, so the 21 in the grid can come only from this edit and the
    // reload that follows it.
    m_fixierung = 21;
    f.AdvGlowBtn_BearbeitenClick();
    EXPECT_EQ(f.wowDBGrid_ForeCastArtikel->GetAsStringByIndex(0, QStringLiteral("FIXIERUNGSHORIZONT")), QStringLiteral("21"));
    f.free();
}

// The window asks before it removes a part's settings: "No" keeps the row,
// "Yes" removes it; the question is the module's text.
TEST_F(ForeCast, RemovingAsksInTheWindowFirst)
{
    ASSERT_TRUE(mv::testing::erledigt(m_dm->_ForeCast_Artikel_Einstellen(QStringLiteral("A"), QStringLiteral("A1"),
                                                                         QString())));
    ASSERT_TRUE(mv::testing::erledigt(m_dm->_ForeCast_Artikel_Einstellen(QStringLiteral("A"), QStringLiteral("A2"),
                                                                         QString())));
    TFForeCast_Stamm& f = *mv::vcl::createForm<TFForeCast_Stamm>(nullptr);
    f.show();
    QMetaObject::invokeMethod(&f, "_Artikel_Laden");
    ASSERT_EQ(f.wowDBGrid_ForeCastArtikel->Count(), 2);
    // The number is read from the table, because the grid is positioned by NUMMER and the removal
    // acts on its current row.
    const int a2 = scalar(QStringLiteral("select NUMMER from FORECAST_STAMM where TEILENR = 'A2'")).toInt();
    ASSERT_TRUE(f.wowDBGrid_ForeCastArtikel->Locate(QStringLiteral("NUMMER"), a2));
    mv::vcl::ScriptedMessages antworten;
    // The answer must be queued before the click, because the question is asked while the click is
    // still being processed.
    antworten.answer(mv::vcl::mrNo);
    QTest::mouseClick(f.AdvGlowBtn_Entfernen, Qt::LeftButton);
    // Exactly one text: after a "No" the window shows no further message.
    ASSERT_EQ(antworten.texts().size(), 1);
    EXPECT_EQ(antworten.texts().first(), QStringLiteral("Möchten Sie die ForeCast-Daten zum Artikel \"A2\" löschen?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from FORECAST_STAMM")), 2);
    antworten.answer(mv::vcl::mrYes);
    QTest::mouseClick(f.AdvGlowBtn_Entfernen, Qt::LeftButton);
    // The texts add up over both clicks, so 2 means that the second click asked once and reported
    // nothing after the deletion.
    EXPECT_EQ(antworten.texts().size(), 2);
    // An empty text means that no row is left for A2, while the unchanged A1 shows that only the
    // selected part was removed.
    EXPECT_EQ(zeile(QStringLiteral("A2")), QString());
    EXPECT_EQ(zeile(QStringLiteral("A1")), QStringLiteral("30/10"));
    // The window reloaded by itself after the deletion; the test does not refresh the list.
    EXPECT_EQ(f.wowDBGrid_ForeCastArtikel->Count(), 1);
    EXPECT_TRUE(berichte().isEmpty());
    f.free();
}

} // namespace mv::testing
