/*
 * Runs the services behind the settings pages against a test database, without the dialog. The
 * database tests put rows in by SQL, call a service and read the outcome back by SQL.
 * Zeiteinheit::Umrechnen works inside a transaction that the caller starts and commits, while
 * Umstellen and Dokuablage::Einrichten end it themselves. Failures are provoked by triggers,
 * dropped tables and a closed database; they come back as a result with message and detail and
 * show no report, except for the delivery-note count, which throws.
 */
#include <gtest/gtest.h>

#include "admin/login/dataadmin.h"
#include "admin/settings/chargen.h"
#include "admin/settings/dokuablage.h"
#include "admin/settings/verwendung.h"
#include "admin/settings/zahlungsbedingung.h"
#include "admin/settings/zeiteinheit.h"
#include "admin/system/systemsatz.h"
#include "core/data/testing/dataglobaltest.h"
#include "core/forms/fensterbau.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

namespace {

// Adds to the base fixture the transaction settings and the cleanup that these services need.
class DiensteTest : public mv::testing::DataGlobalFixture {
protected:
    void SetUp() override
    {
        DataGlobalFixture::SetUp();
        // With read committed the services see rows that other transactions have committed in the
        // meantime, and nowait turns a lock conflict into an immediate error instead of a test
        // that hangs.
        m_tr->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    }
    void TearDown() override
    {
        // The filing tests point this global at an object on their own stack, which is gone by
        // now; it must not be left dangling for the base class or the next test.
        _dataAdmin = nullptr;
        DataGlobalFixture::TearDown();
    }
    // The name goes into the statement as it is, so callers pass fixed table names.
    int anzahl(const QString& tabelle) { return scalar(QStringLiteral("select count(*) from ") + tabelle).toInt(); }
};

// --- time unit of pre-calculation -----------------------------------------------

TEST_F(DiensteTest, TimeUnitTextsAndButton)
{
    using Zeiteinheit::TEinheit;
    // Blanks around the text and its case do not matter; any other unit is a value of its own and
    // not an error.
    EXPECT_EQ(Zeiteinheit::Einheit(QStringLiteral(" minuten ")), TEinheit::Minuten);
    EXPECT_EQ(Zeiteinheit::Einheit(QStringLiteral("SEKUNDEN")), TEinheit::Sekunden);
    EXPECT_EQ(Zeiteinheit::Einheit(QStringLiteral("Stunden")), TEinheit::Unbekannt);
    EXPECT_EQ(Zeiteinheit::Knopftext(TEinheit::Minuten), QStringLiteral("Zeiteinheit in Sekunden einstellen"));
    EXPECT_EQ(Zeiteinheit::Knopftext(TEinheit::Sekunden), QStringLiteral("Zeiteinheit in Minuten einstellen"));
    // An unknown unit has no counterpart to switch to, so the button states the problem instead of
    // an action.
    EXPECT_EQ(Zeiteinheit::Knopftext(TEinheit::Unbekannt), QStringLiteral("Unbekannte Ausgangs-Zeiteinheit"));
}

TEST_F(DiensteTest, ConvertingTheTimeUnitConvertsEverySingleTime)
{
    exec(QStringLiteral("update SYSTEM set VORKALK_FZEIT_EINHEIT = 'Sekunden'"));
    exec(QStringLiteral("insert into VKARBEIT (NUMMER, EZEIT) values (1, 90)"));
    exec(QStringLiteral("insert into VKARBEIT (NUMMER, EZEIT) values (2, 30)"));
    mv::db::Query sys(m_db.get(), m_tr.get());
    SystemSatz::Dataset_Einrichten(sys);
    // Order matters: the transaction has to run before the settings row is opened in it, because
    // Umrechnen changes the row and the times together. Posting the row and committing are left to
    // the caller.
    m_tr->start();
    sys.open();
    ASSERT_TRUE(Zeiteinheit::Umrechnen(sys, m_tr.get()));
    sys.post();
    m_tr->commit();
    EXPECT_EQ(scalar(QStringLiteral("select VORKALK_FZEIT_EINHEIT from SYSTEM")).toString(), QStringLiteral("Minuten"));
    // Every row is converted, not just the first: 90 / 60 = 1.5 and 30 / 60 = 0.5.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select EZEIT from VKARBEIT where NUMMER = 1")).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select EZEIT from VKARBEIT where NUMMER = 2")).toDouble(), 0.5);

    // and back
    m_tr->start();
    // The commit ended the transaction, so the row is opened again in a new one and the conversion
    // starts from the unit just stored.
    sys.open();
    ASSERT_TRUE(Zeiteinheit::Umrechnen(sys, m_tr.get()));
    sys.post();
    m_tr->commit();
    EXPECT_EQ(scalar(QStringLiteral("select VORKALK_FZEIT_EINHEIT from SYSTEM")).toString(), QStringLiteral("Sekunden"));
    // 1.5 * 60 gives 90 again, so the way there and back loses nothing for this value.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select EZEIT from VKARBEIT where NUMMER = 1")).toDouble(), 90);
}

TEST_F(DiensteTest, AnUnknownTimeUnitConvertsNothing)
{
    exec(QStringLiteral("update SYSTEM set VORKALK_FZEIT_EINHEIT = 'Stunden'"));
    exec(QStringLiteral("insert into VKARBEIT (NUMMER, EZEIT) values (1, 90)"));
    mv::db::Query sys(m_db.get(), m_tr.get());
    SystemSatz::Dataset_Einrichten(sys);
    m_tr->start();
    sys.open();
    EXPECT_FALSE(Zeiteinheit::Umrechnen(sys, m_tr.get()));
    // The answer false has to come before the row is touched; a row left in editing could be
    // posted later with nothing converted.
    EXPECT_FALSE(sys.isEditing());
    m_tr->commit();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select EZEIT from VKARBEIT")).toDouble(), 90);
}

// The change of unit is one booking: row and times committed together, or,
// when the database refuses a time, nothing, told with its text.
TEST_F(DiensteTest, ChangingTheTimeUnitWritesUnitAndTimesTogetherOrNothing)
{
    exec(QStringLiteral("update SYSTEM set VORKALK_FZEIT_EINHEIT = 'Minuten'"));
    exec(QStringLiteral("insert into VKARBEIT (NUMMER, EZEIT) values (1, 2)"));
    exec(QStringLiteral("create exception E_VKARBEIT 'Arbeitsgang gesperrt'"));
    // The limit is chosen to let one conversion pass and refuse another: 2 minutes become 120
    // seconds, which is accepted, while 120 minutes would become 7200 and raise the exception.
    exec(QStringLiteral("create trigger T_VKARBEIT_SPERRE for VKARBEIT before update as begin "
                        "if (new.EZEIT > 1000) then exception E_VKARBEIT; end"));
    mv::db::Query sys(m_db.get(), m_tr.get());
    SystemSatz::Dataset_Einrichten(sys);
    m_tr->start();
    sys.open();
    ASSERT_TRUE(Zeiteinheit::Umstellen(sys, m_tr.get()).ok());
    EXPECT_EQ(scalar(QStringLiteral("select VORKALK_FZEIT_EINHEIT from SYSTEM")).toString(), QStringLiteral("Sekunden"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select EZEIT from VKARBEIT")).toDouble(), 120);

    // back to minutes and again to seconds: 7200 is refused
    m_tr->start();
    // Umstellen has committed, so each further change needs a new start and a newly opened row.
    // This one turns 120 seconds into 2 minutes.
    sys.open();
    ASSERT_TRUE(Zeiteinheit::Umstellen(sys, m_tr.get()).ok());
    // Raises the time to 120 while the unit is minutes. The trigger lets this through because 120
    // is below its limit; the next conversion is the one it stops.
    exec(QStringLiteral("update VKARBEIT set EZEIT = 120"));
    m_tr->start();
    sys.open();
    const TErgebnis<> r = Zeiteinheit::Umstellen(sys, m_tr.get());
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(),
              QStringLiteral("Es ist Fehler aufgetreten, der Vorgang wird zurückgesetzt. Zeiteinheit umgerechnet."));
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("Arbeitsgang gesperrt"))) << r.Detail().toStdString();
    // Unit and time are both as they were before the refused call. Seconds beside 120, or minutes
    // beside 7200, would falsify the calculation without anyone noticing.
    EXPECT_EQ(scalar(QStringLiteral("select VORKALK_FZEIT_EINHEIT from SYSTEM")).toString(), QStringLiteral("Minuten"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select EZEIT from VKARBEIT")).toDouble(), 120);
    EXPECT_TRUE(berichte().isEmpty());
}

// --- usage counts ---------------------------------------------------------------------

TEST_F(DiensteTest, UsageCountsAndFailedCountsMeanInUse)
{
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP) values ('A1', 'KT')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP) values ('A2', 'KT')"));
    exec(QStringLiteral("insert into CHARGEN_DOKUMENTE (NUMMER, DOKUMENT_KLASSE_NR) values (1, 7)"));
    exec(QStringLiteral("insert into LIEFKOPF (LIEFSCHNR, TYP) values (1, 'STD')"));
    exec(QStringLiteral("insert into RECHKOPF (RECHNR, ZAHLZIELNR) values (1, 2)"));
    mv::db::Transaction* t = m_tr.get();
    // The fallback -1 cannot be a real count, so a failed query does not pass for a result, above
    // all not for the 0 expected below.
    EXPECT_EQ(Verwendung::ArtikelTyp(t, QStringLiteral("KT")).wertOder(-1), 2);
    EXPECT_EQ(Verwendung::ArtikelTyp(t, QStringLiteral("BG")).wertOder(-1), 0);
    EXPECT_EQ(Verwendung::DokumentKlasse(t, 7, QStringLiteral("Zeugnis")).wertOder(-1), 1);
    EXPECT_EQ(Verwendung::DokumentKlasse(t, 8, QStringLiteral("Foto")).wertOder(-1), 0);
    EXPECT_EQ(Verwendung::LieferscheinTyp(t, QStringLiteral("STD")), 1);
    EXPECT_EQ(Verwendung::LieferscheinTyp(t, QStringLiteral("MUSTER")), 0);
    // The fallback is the opposite of the expected answer in both lines, so an error cannot look
    // like success.
    EXPECT_TRUE(Verwendung::Zahlungsziel_In_Rechnungen(t, 2).wertOder(false));
    EXPECT_FALSE(Verwendung::Zahlungsziel_In_Rechnungen(t, 1).wertOder(true));
    EXPECT_TRUE(berichte().isEmpty());
    // The counts ran in this transaction. It is ended before the tables are dropped, because
    // Firebird can refuse to drop a table that is still in use.
    m_tr->commit();

    for (const char* tabelle : {"ARTIKEL", "CHARGEN_DOKUMENTE", "LIEFKOPF", "RECHKOPF"})
        dropTableWithDependents(QLatin1String(tabelle));
    // a failed count answers the fault with the table's error and shows nothing
    const struct {
        // The calls in the list run while it is being built, after the tables are gone; the loop
        // then just looks at the stored results.
        TErgebnis<> r;
        const char* meldung;
    } faelle[] = {
        {Verwendung::ArtikelTyp(t, QStringLiteral("BG")), "Fehler beim Ermitteln der Artikelanzahl mit dem Artikeltyp 'BG'.\r\n"},
        {Verwendung::DokumentKlasse(t, 8, QStringLiteral("Foto")),
         "Fehler beim Ermitteln der Dokumentenanzahl mit der Dokumentenklasse 'Foto'.\r\n"},
        {Verwendung::Zahlungsziel_In_Rechnungen(t, 1), "Problem beim Ermitteln der Rechnungen für Zahlungsziel 1\r\n"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.meldung);
        EXPECT_EQ(fall.r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(fall.r.Meldung(), QString::fromUtf8(fall.meldung));
        EXPECT_FALSE(fall.r.Detail().isEmpty());
    }
    // A negative count means that counting failed, and an entry whose use is unknown has to be
    // treated as in use, or it could be deleted while other rows still refer to it.
    EXPECT_FALSE(Verwendung::Frei(-1));
    EXPECT_TRUE(berichte().isEmpty());
    // the delivery-note count leaves its error to the caller
    EXPECT_THROW(Verwendung::LieferscheinTyp(t, QStringLiteral("STD")), std::exception);
}

// --- payment terms ---------------------------------------------------------------------

TEST_F(DiensteTest, PaymentTermRuleOfTheFollowingMonth)
{
    EXPECT_EQ(Zahlungsbedingung::ZielDef_Text(2), QStringLiteral("x Monatsenden ab 16. x+1"));
    // A rule number outside the list gives an empty text, not an error.
    EXPECT_EQ(Zahlungsbedingung::ZielDef_Text(4), QString());
    EXPECT_EQ(Zahlungsbedingung::ZielDef_Liste().last(), QStringLiteral(". Tag Nachmonat\t3"));

    const QString warnung = QStringLiteral(
        "Achtung:\r\nDie Definition der Zahlungsbedingung ist problematisch.\r\nWählen Sie Anzahl < 28!");
    // Rule 3 names a day of the following month and refuses 29 and above, since not every month
    // has such a day. It holds for both discounts and for the net term: row 1 fails through its
    // 29, row 4 through 31 and row 5 through 30, while 28 and 15 pass. Under rules 1 and 2 even 90
    // and 45 are accepted.
    const struct {
        int regel1, tage1, regel2, tage2, nettoRegel, netto;
        bool abgelehnt;
    } faelle[] = {
        {1, 14, 3, 29, 1, 30, true},   // Skonto 2 on day 29 of the following month
        {1, 14, 3, 28, 1, 30, false},  // day 28 is accepted
        {1, 60, 2, 45, 1, 90, false},  // other rules take any count
        {3, 31, 1, 0, 1, 30, true},
        {1, 0, 1, 0, 3, 30, true},
        {1, 0, 1, 0, 3, 15, false},
    };
    for (const auto& f : faelle) {
        // Each case starts with one row, so the query stands on the row under test as soon as it
        // is opened.
        exec(QStringLiteral("delete from ZAHLUNGSZIELE"));
        exec(QStringLiteral("insert into ZAHLUNGSZIELE (NUMMER, SKONTOZIELDEF1, SKONTOTAGE1, SKONTOZIELDEF2, "
                            "SKONTOTAGE2, NETTOZIELDEF, NETTOTAGE) values (1, %1, %2, %3, %4, %5, %6)")
                 .arg(f.regel1).arg(f.tage1).arg(f.regel2).arg(f.tage2).arg(f.nettoRegel).arg(f.netto));
        mv::db::Query q(m_db.get(), m_tr.get());
        q.setSql(QStringLiteral("select z.* from ZAHLUNGSZIELE z"));
        q.open();
        // An empty text is the answer for an accepted term, otherwise it is the warning to show.
        EXPECT_EQ(Zahlungsbedingung::Pruefen(q), f.abgelehnt ? warnung : QString()) << f.tage2 << " " << f.netto;
        q.close();
        // Ends the read transaction, so that the next round deletes and inserts without it and
        // then reads the new row.
        m_tr->commit();
    }
}

TEST_F(DiensteTest, LockedCalculationColumnsRefuseChangesButNotTheDesignations)
{
    exec(QStringLiteral("insert into ZAHLUNGSZIELE (NUMMER, BEZEICHNUNG, NETTOTAGE, NETTOZIELDEF) "
                        "values (1, '30 Tage', 30, 1)"));
    mv::db::Query q(m_db.get(), m_tr.get());
    q.setSql(QStringLiteral("select z.* from ZAHLUNGSZIELE z"));
    fensterbau::schreibSql(&q, QStringLiteral("ZAHLUNGSZIELE"),
                           QStringList{QStringLiteral("BEZEICHNUNG"), QStringLiteral("NETTOTAGE")});
    q.open();
    Zahlungsbedingung::Rechenspalten_Sperren(q, true);
    q.edit();
    // The field itself refuses the value, before anything is posted. The record stays in editing,
    // which is why the designation can still be set and posted afterwards.
    EXPECT_THROW(q.fieldByName(QStringLiteral("NETTOTAGE")).setAsInteger(45), std::exception);
    EXPECT_THROW(q.fieldByName(QStringLiteral("SKONTOPROZENT1")).setAsDouble(3), std::exception);
    q.fieldByName(QStringLiteral("BEZEICHNUNG")).setAsString(QStringLiteral("Netto 30 Tage"));
    // The number used in bookkeeping does not enter into the calculation and has to stay open to
    // change; the check here is that setting it does not throw.
    q.fieldByName(QStringLiteral("ZAHLUNGSZIELNR_IN_BUCHHALTUNG")).setAsInteger(7);
    q.post();
    // The lock belongs to the open query and can be lifted again: the same 45 that was refused
    // above is now taken and stored.
    Zahlungsbedingung::Rechenspalten_Sperren(q, false);
    q.edit();
    q.fieldByName(QStringLiteral("NETTOTAGE")).setAsInteger(45);
    q.post();
    m_tr->commit();
    EXPECT_EQ(scalar(QStringLiteral("select BEZEICHNUNG from ZAHLUNGSZIELE")).toString(), QStringLiteral("Netto 30 Tage"));
    EXPECT_EQ(scalar(QStringLiteral("select NETTOTAGE from ZAHLUNGSZIELE")).toInt(), 45);
}

// --- document filing setup ---------------------------------------------------------------

TEST_F(DiensteTest, FilingSetupMakesTheStandardFormsAndRubrics)
{
    T_dataAdmin admin;
    _dataAdmin = &admin;
    // Admin_Modus has not been set yet. The refusal is a result of its own kind, Abgelehnt and not
    // Fehler, and it comes before any form is written.
    const TErgebnis<> ohneAdmin = Dokuablage::Einrichten(m_tr.get());
    EXPECT_EQ(ohneAdmin.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(ohneAdmin.Meldung(), Dokuablage::Meldung(Dokuablage::TErgebnis::Kein_Admin_Modus));
    EXPECT_EQ(anzahl(QStringLiteral("DOKUFORMULARE")), 0);

    admin.Admin_Modus = true;
    ASSERT_TRUE(Dokuablage::Einrichten(m_tr.get()).ok());
    EXPECT_EQ(anzahl(QStringLiteral("DOKUFORMULARE")), 16);
    EXPECT_EQ(anzahl(QStringLiteral("DOKURUBRIKEN")), 41);
    // Remembered for comparison with the second run, which has to create the form under another
    // number.
    const int ersteNummer = scalar(QStringLiteral("select NUMMER from DOKUFORMULARE where FORMULARCLASSNAME = 'TFAuftrag'")).toInt();
    // Puts the rubrics of one form into a single string as name:sequence:key:flag. In
    // "Positionen:3:Auftr#1Kd#2Pos:J" the rubric is third in the sequence and the one of the three
    // with POSERLAUBT set to J.
    EXPECT_EQ(scalar(QStringLiteral("select list(RUBRIKBEZ || ':' || RHFLGNR || ':' || RUBRIKIDKZ || ':' || POSERLAUBT, ' ') "
                                    "from (select r.* from DOKURUBRIKEN r join DOKUFORMULARE f on f.NUMMER = r.FORMULARNR "
                                    "where f.FORMULARCLASSNAME = 'TFAuftrag' order by r.RHFLGNR)"))
                  .toString(),
              QStringLiteral("Allgemein:1:Auftr:N Auftrag:2:Auftr#1Kd#2:N Positionen:3:Auftr#1Kd#2Pos:J"));
    EXPECT_EQ(scalar(QStringLiteral("select DEFAULTIDKZ || ' ' || FORMULARBEZ from DOKUFORMULARE "
                                    "where FORMULARCLASSNAME = 'TFLieferschein_Kunde'")).toString(),
              QStringLiteral("Ls Lieferschein an Kunde"));

    // twice: the same forms and rubrics, with new numbers
    ASSERT_TRUE(Dokuablage::Einrichten(m_tr.get()).ok());
    EXPECT_EQ(anzahl(QStringLiteral("DOKUFORMULARE")), 16);
    EXPECT_EQ(anzahl(QStringLiteral("DOKURUBRIKEN")), 41);
    // The changed number proves that the forms were deleted and made again; equal counts alone
    // would also fit a second run that did nothing.
    EXPECT_NE(scalar(QStringLiteral("select NUMMER from DOKUFORMULARE where FORMULARCLASSNAME = 'TFAuftrag'")).toInt(),
              ersteNummer);
    // Since the forms get new numbers, the rubrics have to be renewed with them. A rubric left
    // over from the first run would point to a form that no longer exists.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from DOKURUBRIKEN r where not exists "
                                    "(select 1 from DOKUFORMULARE f where f.NUMMER = r.FORMULARNR)")).toInt(),
              0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(DiensteTest, FilingSetupIsRefusedWhileDocumentsAreFiled)
{
    T_dataAdmin admin;
    admin.Admin_Modus = true;
    _dataAdmin = &admin;
    exec(QStringLiteral("insert into DOKUFORMULARE (NUMMER, FORMULARCLASSNAME) values (99, 'TFEigen')"));
    exec(QStringLiteral("insert into DOKURUBRIKEN (FORMULARNR, RUBRIKNR, RUBRIKBEZ) values (99, 1, 'Eigene')"));
    // One filed document is enough to block the setup, because it refers to form 99 and rubric 1,
    // which the setup would replace.
    exec(QStringLiteral("insert into DOKUMENTE (NUMMER, FORMULARNR, RUBRIKNR) values (1, 99, 1)"));
    const TErgebnis<> e = Dokuablage::Einrichten(m_tr.get());
    EXPECT_EQ(e.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(e.Meldung().contains(QStringLiteral("bereits Dokumente")));
    // Still the single rows inserted above: nothing was deleted and none of the standard forms was
    // added.
    EXPECT_EQ(anzahl(QStringLiteral("DOKUFORMULARE")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("DOKURUBRIKEN")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("DOKUMENTE")), 1);
    // A refusal has to end the transaction as well, so that the caller can start the next one.
    EXPECT_FALSE(m_tr->active());
}

// A step that fails rolls the whole setup back and answers the message of
// that step; nothing is shown.
TEST_F(DiensteTest, FilingSetupThatFailsKeepsTheFormerFormsAndTellsTheStep)
{
    T_dataAdmin admin;
    admin.Admin_Modus = true;
    _dataAdmin = &admin;
    exec(QStringLiteral("insert into DOKUFORMULARE (NUMMER, FORMULARCLASSNAME) values (99, 'TFEigen')"));
    exec(QStringLiteral("create exception E_NEIN 'nein'"));
    // The cases fail at different depths. In the second the forms have already been inserted when
    // the first rubric is refused, so the rollback has to take back finished steps too.
    const struct {
        const char* tabelle;
        const char* meldung;
    } faelle[] = {
        {"DOKUFORMULARE", "Fehler beim Erzeugen eines Formulareintrages\r\nTFSystemEinstellungFormRubrik"},
        {"DOKURUBRIKEN", "Fehler beim Erzeugen eines Rubrikeintrages\r\nTFSystemEinstellungFormRubrik"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.tabelle);
        // Both rounds use the same trigger name, so it is dropped at the end of each; otherwise
        // the next create would fail, and the forms would still be blocked while the rubrics are
        // tested.
        exec(QStringLiteral("create trigger T_NEIN for %1 before insert as begin exception E_NEIN; end")
                 .arg(QLatin1String(fall.tabelle)));
        const TErgebnis<> r = Dokuablage::Einrichten(m_tr.get());
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(fall.meldung));
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("nein"), Qt::CaseInsensitive)) << r.Detail().toStdString();
        EXPECT_FALSE(m_tr->active());
        // The former form alone is left, which shows that its deletion was undone along with the
        // inserts.
        EXPECT_EQ(scalar(QStringLiteral("select list(FORMULARCLASSNAME) from DOKUFORMULARE")).toString(),
                  QStringLiteral("TFEigen"));
        exec(QStringLiteral("drop trigger T_NEIN"));
    }
    EXPECT_TRUE(berichte().isEmpty());
}

// --- batches ---------------------------------------------------------------------------------

TEST_F(DiensteTest, BatchFileMaskMustNotHoldAnUnderscore)
{
    EXPECT_EQ(Chargen::Maske_Pruefen(QStringLiteral("Zeugnis"), QStringLiteral("A_B")),
              QStringLiteral("In der Dateinamensmaske für Zeugnis darf kein '_' enthalten sein.\r\n"
                             "Bitte korrigieren Sie Ihre Eingabe."));
    // An empty text means that the mask is accepted; other special characters such as '#' are
    // allowed.
    EXPECT_EQ(Chargen::Maske_Pruefen(QStringLiteral("Zeugnis"), QStringLiteral("ZEUG#1")), QString());
}

TEST_F(DiensteTest, BatchStartValueIsACheckedNumberAboveTheLastOneHandedOut)
{
    using Chargen::TStart;
    // the answer of a start value the database took (a failure fails the test)
    const auto setzen = [this](const QString& neu, const QString& gespeichert) {
        // The first text is what the user entered, the second the start value stored so far. The
        // service compares the two before it touches the sequence.
        const TErgebnis<TStart> r = Chargen::Startwert_Setzen(m_db.get(), neu, gespeichert);
        EXPECT_TRUE(r.ok()) << r.Meldung().toStdString();
        return r.ok() ? *r : TStart::Ungueltig;
    };
    // Asking uses up a number, as handing one out to a batch would. The calls below therefore move
    // the sequence, and their order decides the expected values.
    const auto naechste = [this] {
        return scalar(QStringLiteral("select next value for GEN_ALLGEMEIN_CHARGENNUMMER from RDB$DATABASE")).toLongLong();
    };
    // nothing else than a whole number from 1 on is taken
    for (const char* text : {"", "abc", "0", "-5", "1.5", "1e3", "2147483648", "1; drop table SYSTEM"})
        EXPECT_EQ(setzen(QLatin1String(text), QStringLiteral("10000")), TStart::Ungueltig)
            << text;
    // the stored value again leaves the sequence alone
    EXPECT_EQ(setzen(QStringLiteral(" 10000 "), QStringLiteral("10000")),
              TStart::Unveraendert);
    // Still 0: neither the rejected texts nor the unchanged value, whose blanks are ignored, has
    // moved the sequence.
    EXPECT_EQ(Chargen::Aktueller_Wert(m_db.get()), 0);

    ASSERT_EQ(setzen(QStringLiteral("20000"), QStringLiteral("10000")), TStart::Gesetzt);
    // The start value is itself the first number handed out, not the one before it.
    EXPECT_EQ(naechste(), 20000);
    EXPECT_EQ(naechste(), 20001);
    // at or below the last number handed out: refused, the sequence stays
    EXPECT_EQ(setzen(QStringLiteral("15000"), QStringLiteral("20000")), TStart::Zu_Klein);
    // The boundary case: 20001 was the last number drawn, and starting there again would hand it
    // out twice. The comparison is with the sequence and not with the stored 20000, which this
    // value exceeds.
    EXPECT_EQ(setzen(QStringLiteral("20001"), QStringLiteral("20000")), TStart::Zu_Klein);
    EXPECT_EQ(Chargen::Meldung(TStart::Zu_Klein, QStringLiteral("15000"), 20001),
              QStringLiteral("Der Startwert für Chargennummern muss größer als die zuletzt vergebene Chargennummer "
                             "20001 sein."));
    // The two refusals neither set the sequence nor used up a number, so it goes on right after
    // 20001.
    EXPECT_EQ(naechste(), 20002);
    EXPECT_TRUE(berichte().isEmpty());

    // a database that cannot be reached answers the fault and shows nothing
    mv::db::Database geschlossen;
    const TErgebnis<TStart> r = Chargen::Startwert_Setzen(&geschlossen, QStringLiteral("30000"), QStringLiteral("20000"));
    // An unreachable database is a fault of the call and not one of the TStart answers, so the
    // caller can tell it from a value that was too small or invalid.
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Setzen des Startwertes für Chargennummern."));
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace
