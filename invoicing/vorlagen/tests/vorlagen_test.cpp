// Invoices from template invoices: the order of a run, what the new head
// and positions take over, the e-mail rule, and the window's run in the
// order of selection.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <QPointer>
#include <QTableWidget>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/postausgang.h"
#include "core/schnittstellen/schnittstellen.h"
#include "invoicing/daten/tests/rechnungtest.h"
#include "invoicing/vorlagen/fvorlagenrechnungen.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"

// Checks the service and the window against a test database. The fixture writes three templates,
// 3, 5 and 7, for one customer whose e-mail data agree with theirs, and puts a counting outbox in
// place of the real one. The tests then change one thing each: the order of the numbers, the
// customer's address together with the answer to EMailFrage, a second connection that holds the
// number counter, or the ticks in the window. Results are read back from the tables, so they show
// what was committed. Registration is declared here by hand because the window test calls it
// itself.
void Formulare_Vorlagen_Registrieren(TFormularRegister& r);

namespace {

// the outbox as an invoice draws its dispatch number there: counted up
class Postausgang : public IPostausgang {
public:
    int Offene_Versandauftraege(const QString&) override { return 0; }
    int Neue_MailVersand_ID() override { return naechste++; }
    // A start value that differs from the -1 of an invoice without a dispatch number, so a test
    // can tell that a number was really drawn.
    int naechste = 41;
};

class Vorlagen : public mv::testing::RechnungTest {
protected:
    // The base class is set up first, since the statements below need its database. Template 3
    // gets delivery condition 0 and the other two get 2; only template 7 receives positions.
    void SetUp() override
    {
        RechnungTest::SetUp();
        Schnittstellen().setzen<IPostausgang>(m_postausgang);
        // Gives the customer the same flag and address that vorlage() writes into the templates,
        // so that no question arises unless a test changes one side.
        exec(QStringLiteral("update KUNDEN set RECHNUNG_EMAIL = 'J', RECHNUNG_EMAIL_ADRESSE = 'rechnung@alpha.de' "
                            "where KUNDENNR = '10001'"));
        for (int nr : {3, 5, 7})
            vorlage(nr, QStringLiteral("10001"), nr == 3 ? 0 : 2);
        // The first position carries 0 in SATZNR and HN_START, the second leaves them out. The
        // copy has to turn the 0 into null.
        exec(QStringLiteral("insert into RECHPOS (RECHNR, RECHPOS, PREISART, ARTIKELNR, ARTIKELBEZ, RMENGE, EPREIS, "
                            "PREISMENGE, GPREIS, MWSTPROZ, MWST, SATZNR, HN_START) values (7, 1, 'A', 'A-1', 'Welle', 2, "
                            "50, 1, 100, 19, 19, 0, 0)"));
        exec(QStringLiteral("insert into RECHPOS (RECHNR, RECHPOS, PREISART, ARTIKELNR, ARTIKELBEZ, RMENGE, EPREIS, "
                            "PREISMENGE, GPREIS, MWSTPROZ, MWST) values (7, 2, 'A', 'A-1', 'Welle lang', 1, 20, 1, 20, "
                            "19, 3.8)"));
        // The templates are inserted with fixed numbers that the generator knows nothing of;
        // moving it on by 100 keeps it clear of them.
        exec(QStringLiteral("execute block as declare n integer; begin n = gen_id(GEN_RECHKOPF, 100); end"));
    }
    // Writes a template head: RECHGUTKZ 'V' is what the service looks for. The print date and the
    // 0 in ZAHLZIELNR are there so that a copy with null in both shows they were not simply taken
    // over. The marker %1 occurs more than once and each is filled with nr, giving "Rahmenvertrag
    // 7" for template 7.
    void vorlage(int nr, const QString& kunde, int lieferbed)
    {
        exec(QStringLiteral("insert into RECHKOPF (RECHNR, RECHGUTKZ, KUNDENNR, NAME, BESTELLNR, NETTOSUMME, MWST, GESAMT, "
                            "LIEFERBEDNR, ZAHLZIELNR, RECHNUNG_EMAIL, RECHNUNG_EMAIL_ADRESSE, STORNO, ERLEDIGT, DRUCKDATUM) "
                            "values (%1, 'V', '%2', 'Alpha Maschinenbau GmbH', 'Rahmenvertrag %1', 120, 22.8, 142.8, %3, "
                            "0, 'J', 'rechnung@alpha.de', 'N', 'N', '2026-01-01')")
                 .arg(nr)
                 .arg(kunde)
                 .arg(lieferbed));
    }
    void TearDown() override
    {
        // Takes the outbox out again before the base class is torn down, so that later tests do
        // not find the one belonging to this fixture.
        Schnittstellen().entfernen(QLatin1String(IPostausgang::Name));
        RechnungTest::TearDown();
    }
    Postausgang m_postausgang;
    TVorlagenRechnungen m_v;
};

TEST_F(Vorlagen, TemplatesBecomeInvoicesInTheGivenOrder)
{
    const QList<TVorlagenZeile> liste = m_v.Vorlagen_Laden().wertOder({});
    ASSERT_EQ(liste.size(), 3);
    // The list shows the customer's SUCHNAME, not the NAME stored in the template head.
    EXPECT_EQ(liste[0].NAME, scalar(QStringLiteral("select SUCHNAME from KUNDEN where KUNDENNR = '10001'")).toString());

    int gefragt = 0;
    // The comma expression counts the call and then returns false, the answer of a cancelled
    // dialog.
    m_v.EMailFrage = [&](const TRechEMail&, const TRechEMail&, TRechEMail&) { return ++gefragt, false; };
    // The order 7, 3, 5 is neither rising nor falling, so a run that sorted the templates would
    // not pass the checks on the remarks below.
    const QList<int> neu = m_v.Rechnungen_Erzeugen({7, 3, 5});
    ASSERT_EQ(neu.size(), 3);
    EXPECT_LT(neu[0], neu[1]);
    EXPECT_LT(neu[1], neu[2]);
    EXPECT_EQ(gefragt, 0);  // template and customer agree
    const QList<int> vorlagen{7, 3, 5};
    for (int i = 0; i < 3; ++i) {
        const int r = neu[i];
        EXPECT_EQ(rkopf(r, QStringLiteral("BEMERKUNGINTERN")).toString(),
                  QStringLiteral("Rechnung erzeugt aus Vorlagenrechnung: ") + QString::number(vorlagen[i]));
        EXPECT_EQ(rkopf(r, QStringLiteral("RECHGUTKZ")).toString(), QStringLiteral("R"));
        EXPECT_TRUE(rkopf(r, QStringLiteral("DRUCKDATUM")).isNull());
        EXPECT_EQ(rkopf(r, QStringLiteral("ERLEDIGT")).toString(), QStringLiteral("N"));
        EXPECT_EQ(rkopf(r, QStringLiteral("EXPORTIERT")).toString(), QStringLiteral("N"));
        EXPECT_EQ(rkopf(r, QStringLiteral("BESTELLNR")).toString(), QStringLiteral("Rahmenvertrag ") + QString::number(vorlagen[i]));
        EXPECT_DOUBLE_EQ(rkopf(r, QStringLiteral("GESAMT")).toDouble(), 142.8);
        // No answer was accepted, so no dispatch number was drawn and the head keeps -1.
        EXPECT_EQ(rkopf(r, QStringLiteral("MAILVERSAND_ID")).toInt(), -1);
        EXPECT_EQ(rkopf(r, QStringLiteral("RECHNUNG_EMAIL_ADRESSE")).toString(), QStringLiteral("rechnung@alpha.de"));
        EXPECT_EQ(rkopf(r, QStringLiteral("BEARBEITER")).toString(), QStringLiteral("TESTER"));
        EXPECT_TRUE(rkopf(r, QStringLiteral("ZAHLZIELNR")).isNull());
    }
    // the template without delivery condition after one with it
    EXPECT_EQ(rkopf(neu[0], QStringLiteral("LIEFERBEDNR")).toInt(), 2);
    // Template 3 holds 0 here, which the copy must turn into null and not into the 2 of the
    // invoice made just before.
    EXPECT_TRUE(rkopf(neu[1], QStringLiteral("LIEFERBEDNR")).isNull());
    // positions: copied with their values; zero references left empty
    EXPECT_EQ(zeilen(neu[0]), 2);
    EXPECT_EQ(zeilen(neu[1]), 0);  // a template without positions gives a head only
    EXPECT_EQ(rpos(neu[0], QStringLiteral("ARTIKELBEZ")).toString(), QStringLiteral("Welle"));
    EXPECT_DOUBLE_EQ(rpos(neu[0], QStringLiteral("GPREIS")).toDouble(), 100);
    EXPECT_TRUE(rpos(neu[0], QStringLiteral("SATZNR")).isNull());
    EXPECT_TRUE(rpos(neu[0], QStringLiteral("HN_START")).isNull());
    // the templates stay as they were
    EXPECT_EQ(zeilen(7), 2);
    EXPECT_EQ(rkopf(7, QStringLiteral("RECHGUTKZ")).toString(), QStringLiteral("V"));
}

TEST_F(Vorlagen, TheEMailDataFollowTheCustomerOrTheAnswer)
{
    // Only the customer's address changes; template 7 keeps the old one, and this difference
    // brings up the question.
    exec(QStringLiteral("update KUNDEN set RECHNUNG_EMAIL_ADRESSE = 'buchhaltung@alpha.de' where KUNDENNR = '10001'"));
    TRechEMail frageVorlage, frageKunde;
    m_v.EMailFrage = [&](const TRechEMail& v, const TRechEMail& k, TRechEMail&) {
        frageVorlage = v;
        frageKunde = k;
        // Refusing the answer still creates the invoice, with the customer's data.
        return false;
    };
    const int abgebrochen = m_v.Rechnung_Erzeugen(7).wertOder(-1);
    ASSERT_GT(abgebrochen, 0);
    EXPECT_EQ(frageVorlage.Adresse, QStringLiteral("rechnung@alpha.de"));
    EXPECT_EQ(frageKunde.Adresse, QStringLiteral("buchhaltung@alpha.de"));
    EXPECT_EQ(rkopf(abgebrochen, QStringLiteral("RECHNUNG_EMAIL_ADRESSE")).toString(), QStringLiteral("buchhaltung@alpha.de"));
    EXPECT_EQ(rkopf(abgebrochen, QStringLiteral("MAILVERSAND_ID")).toInt(), -1);

    // The answer differs from both template and customer, so the values found in the head can come
    // from nowhere else.
    m_v.EMailFrage = [](const TRechEMail&, const TRechEMail&, TRechEMail& e) {
        e.EMail = QStringLiteral("N");
        e.Adresse = QStringLiteral("post@alpha.de");
        return true;
    };
    const int gewaehlt = m_v.Rechnung_Erzeugen(7).wertOder(-1);
    EXPECT_EQ(rkopf(gewaehlt, QStringLiteral("RECHNUNG_EMAIL")).toString(), QStringLiteral("N"));
    EXPECT_EQ(rkopf(gewaehlt, QStringLiteral("RECHNUNG_EMAIL_ADRESSE")).toString(), QStringLiteral("post@alpha.de"));
    // the answer's e-mail data go out under a dispatch number of the outbox
    EXPECT_EQ(rkopf(gewaehlt, QStringLiteral("MAILVERSAND_ID")).toInt(), 41);

    // a customer missing from the master: no e-mail
    vorlage(9, QStringLiteral("99999"), 0);
    const int ohneKunde = m_v.Rechnung_Erzeugen(9).wertOder(-1);
    EXPECT_EQ(rkopf(ohneKunde, QStringLiteral("RECHNUNG_EMAIL")).toString(), QStringLiteral("N"));
    EXPECT_EQ(rkopf(ohneKunde, QStringLiteral("coalesce(RECHNUNG_EMAIL_ADRESSE, '')")).toString(), QString());

    // no template, nothing written
    const int vorher = anzahl(QStringLiteral("select count(*) from RECHKOPF"));
    // The number passed belongs to an invoice created above. Its head exists but is marked 'R' and
    // not 'V', so the service treats it as no template.
    EXPECT_EQ(m_v.Rechnung_Erzeugen(abgebrochen).art(), TErgebnisBasis::Abgebrochen);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from RECHKOPF")), vorher);
}

// Another workstation writing an invoice holds the number counter: the
// copy waits a moment, then the report says so in plain words and nothing
// is written; once the counter is free the copy is made.
TEST_F(Vorlagen, ACounterHeldElsewhereIsReportedInPlainWords)
{
    auto zweite = openSecondConnection();
    mv::db::Transaction andere;
    andere.setDefaultDatabase(zweite.get());
    andere.setParams(datenzugriff::rcParameter());
    // the other workstation's writing transaction, held by its guard
    auto halter = std::make_unique<TransaktionsWaechter>(&andere, TransaktionsBeginn::Neu);
    // Drawing a number without committing keeps the counter locked for the fixture's own
    // connection.
    datenzugriff::ausfuehren(&andere, QStringLiteral("execute procedure RECHKOPF_NEXTNUMMER"));
    const int vorher = anzahl(QStringLiteral("select count(*) from RECHKOPF"));

    const TErgebnis<int> belegt = m_v.Rechnung_Erzeugen(7);
    EXPECT_EQ(belegt.art(), TErgebnisBasis::Fehler);
    // answered, not reported by the service
    EXPECT_TRUE(berichte().isEmpty());
    const QString bericht = belegt.Meldung() + belegt.Detail();
    EXPECT_TRUE(bericht.contains(TRechnungsnummerBelegt::text())) << bericht.toStdString();
    // The database's own wording must not reach the user, whatever the case of its letters.
    EXPECT_FALSE(bericht.contains(QLatin1String("deadlock"), Qt::CaseInsensitive)) << bericht.toStdString();
    EXPECT_FALSE(bericht.contains(QLatin1String("conflict"), Qt::CaseInsensitive)) << bericht.toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from RECHKOPF")), vorher);

    // Destroying the guard ends the other transaction, after which the same call goes through.
    halter.reset();
    EXPECT_GT(m_v.Rechnung_Erzeugen(7).wertOder(-1), 0);
}

TEST_F(Vorlagen, TheWindowRunsInTheOrderOfSelection)
{
    Formulare_Vorlagen_Registrieren(Formularregister());
    // The QPointer turns null if the window is deleted, so the test does not keep a dangling
    // pointer.
    QPointer<TFVorlagenRechnungen> f =
        qobject_cast<TFVorlagenRechnungen*>(Formularregister().erzeugen(QStringLiteral("TFVorlagenRechnungen"), nullptr));
    ASSERT_TRUE(f);
    // Showing the window is what loads the list, through doShow.
    f->show();
    ASSERT_EQ(f->Zeilen().size(), 3);  // 3, 5, 7
    // The rows 2, 0, 1 hold the templates 7, 3, 5.
    f->Auswahl_Setzen(2, true);
    f->Auswahl_Setzen(0, true);
    f->Auswahl_Setzen(1, true);
    EXPECT_EQ(f->Auswahl(), (QList<int>{2, 0, 1}));
    QElapsedTimer uhr;
    uhr.start();
    EXPECT_EQ(f->btn_RechnungenErzeugenClick(), 3);
    // Three templates make four pauses of 250 ms, 1000 ms in all.
    EXPECT_GE(uhr.elapsed(), 1000);  // a pause before the run and one per template
    EXPECT_TRUE(f->grd_Vorlagen->updatesEnabled());
    EXPECT_FALSE(f->pnl_Fortschritt->isVisible());
    // A lower number means created earlier: row 2 before row 0, and row 0 before row 1.
    EXPECT_LT(f->NeueRechNr(2), f->NeueRechNr(0));
    EXPECT_LT(f->NeueRechNr(0), f->NeueRechNr(1));
    EXPECT_TRUE(f->Auswahl().isEmpty());
    EXPECT_TRUE(m_boxen->texts().join(QLatin1Char('|')).contains(QStringLiteral("Es wurde(n) 3 Rechnung(en) erzeugt.")));
    // Column 7 is vsNeu; the enum is local to the window's source file, so the plain number is
    // used.
    EXPECT_EQ(f->grd_Vorlagen->item(2, 7)->text(), QString::number(f->NeueRechNr(2)));
    f->free();
    Formularregister().leeren();
}

} // namespace
