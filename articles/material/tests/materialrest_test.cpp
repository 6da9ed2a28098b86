/*
 * Tests cutting a remnant from a sheet: from given values through _Rest_Erzeugen_Verbuchen, and
 * through the dialog that _Materialrest_Erzeugen opens. Each test starts from the same sheet,
 * storage location and number generator, hands over a TMaterialRest built by rest(), then checks
 * the answer, the message boxes and the rows in MATSTAMM and LAGERBEW. Failures are provoked
 * inside the database by triggers that raise an exception. Dialogs are steered by a modal driver,
 * which has to be installed before the call that may open one.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include "admin/lookup/datalookup.h"
#include "articles/daten/datamaterial.h"
#include "core/data/aenderungen.h"
#include "articles/material/materialdialoge.h"
#include "core/globals.h"
#include "core/data/testing/stammdatentest.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/vcl/form.h"

void Schnittstellen_Lager_Registrieren(TFormularRegister& r);

namespace {

// Sheet 1 (3000 x 1500 x 2, 7.85 kg/dm³, 20.00 per format unit of 1 m² x
// mm, stock 5) from which remnants are cut.
class MaterialRest : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // Done before any remnant is made, since receiving a quantity goes through the stock
        // area's service.
        Schnittstellen_Lager_Registrieren(Formularregister());
        m_mat = std::make_unique<T_dataMaterial>();
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, MSTFORMAT, FORMATX, FORMATY, FORMATZ, "
                            "SPEZIFISCHES_GEWICHT, PREIS, PREISEINH, FAKTOR, KALKEKPREIS, LAGERBESTAND, LAGERORTNR) values "
                            "(1, 'Blech', '3000x1500', 3000, 1500, 2, 7.85, 20, 0, 1, 20, 5, 1)"));
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (3, 'Restelager', 0)"));
        // The next number drawn is therefore 501, which the tests expect for the first remnant.
        exec(QStringLiteral("set generator MATSTAMM_MATERIALNR to 500"));
        // the stock locations of the dialog come from the lookup cache
        m_lookup = std::make_unique<T_dataLookUp>();
        // The global only points at the object; m_lookup owns it.
        _dataLookUp = m_lookup.get();
    }
    // Undoes SetUp in reverse. The modal driver goes first because the tests' lambdas capture
    // local variables by reference, which are gone by now. The global lookup pointer is cleared
    // before its object is destroyed, so it does not dangle.
    void TearDown() override
    {
        mv::vcl::Form::setModalDriver(nullptr);
        _dataLookUp = nullptr;
        m_lookup.reset();
        m_mat.reset();
        Schnittstellen().Dienste_Freigeben();
        StammdatenTest::TearDown();
    }
    // A remnant of sheet 1 for location 3. With neu = 0 the number comes from the generator;
    // another value asks for exactly that number. The name is left unset.
    TMaterialRest rest(double x, double y, double menge, int neu = 0)
    {
        TMaterialRest r;
        r.QuellMaterialNr = 1;
        r.X = x;
        r.Y = y;
        r.Menge = menge;
        r.NeueMaterialNr = neu;
        // Shows up again in the remnant's format text as "Rest links".
        r.Bemerkung = QStringLiteral("links");
        r.LagerortNr = 3;
        return r;
    }
    std::unique_ptr<T_dataMaterial> m_mat;
    std::unique_ptr<T_dataLookUp> m_lookup;
};

TEST_F(MaterialRest, GivenValuesMakeTheRemnantWithoutDialogOrBooking)
{
    bool dialog = false;
    // Records that a dialog was opened, so the test can prove that none was.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form&) { dialog = true; });
    // the material windows hear of the new remnant
    QObject fenster;
    QList<QPair<int, TAenderung::Art>> notizen;
    aenderung::abonnieren<aenderung::Material>(&fenster, [&](const aenderung::Material& m, const TAenderung& a) {
        notizen << qMakePair(m.MaterialNr, a.Aenderungsart);
    });
    // Quantity 0 creates the remnant but receives nothing, so its stock is 0 although the source
    // has 5. The query below scales before casting to integer, to compare without rounding noise:
    // weight 7.85 becomes 7850, format price 20.00 becomes 2000.
    ASSERT_TRUE(m_mat->_Rest_Erzeugen_Verbuchen(rest(1000, 500, 0)));
    EXPECT_FALSE(dialog);
    EXPECT_EQ(notizen, (QList<QPair<int, TAenderung::Art>>{{501, TAenderung::Neu}}));
    // weight 1 x 0.5 x 2 x 7.85; format price with the price quantity 0
    // counted as 1: 1 x 0.5 x 2 x 1 x 20
    EXPECT_EQ(scalar(QStringLiteral("select MATERIALNR || '|' || MSTFORMAT || '|' || REST_VON_MATERIALNR || '|' || "
                                    "LAGERORTNR || '|' || cast(GEWICHT * 1000 as integer) || '|' || "
                                    "cast(FORMATPREIS * 100 as integer) || '|' || cast(LAGERBESTAND as integer) || '|' || "
                                    "MATBEZEICH from MATSTAMM where REST_VON_MATERIALNR = 1"))
                  .toString(),
              QStringLiteral("501|Rest links|1|3|7850|2000|0|Blech"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// A remnant with a quantity is received into its location by the stock
// area; when the stock refuses the receipt the remnant goes again.
TEST_F(MaterialRest, AQuantityIsReceivedIntoStockOrTheRemnantGoesAgain)
{
    // Quantity 2 leads to one stock movement: part kind M with number 501, amount 2, location 3.
    const TErgebnis<> r = m_mat->_Rest_Erzeugen_Verbuchen(rest(1000, 500, 2));
    ASSERT_TRUE(r) << r.Meldung().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select TEILEART || TEILENR || '|' || cast(MENGE as integer) || '|' || LAGERORTNR || "
                                    "'|' || BEMERKUNG || '|' || BUCHUNGSGRUND from LAGERBEW"))
                  .toString(),
              QStringLiteral("M501|2|3|Rest|1"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MATSTAMM where REST_VON_MATERIALNR = 1")), 1);

    exec(QStringLiteral("create exception E_LAGER 'gesperrt'"));
    // Created after the first receipt, so that one succeeds and each later insert into LAGERBEW
    // fails.
    exec(QStringLiteral("create trigger LAGERBEW_TEST for LAGERBEW before insert as begin exception E_LAGER; end"));
    // the stock's failure is the answer, no box opens
    const TErgebnis<> abgelehnt = m_mat->_Rest_Erzeugen_Verbuchen(rest(1000, 500, 2));
    EXPECT_EQ(abgelehnt.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(abgelehnt.Meldung().startsWith(QStringLiteral("Problem beim Durchführen der Lagerbuchung.\r\n")))
        << abgelehnt.Meldung().toStdString();
    // The text of the database exception has to reach the caller within the message.
    EXPECT_TRUE(abgelehnt.Meldung().contains(QStringLiteral("gesperrt"))) << abgelehnt.Meldung().toStdString();
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW")), 1);
    // The one row left is the remnant of the first call; the second call's remnant was removed
    // when its receipt failed.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MATSTAMM where REST_VON_MATERIALNR = 1")), 1);
}

TEST_F(MaterialRest, AFailingRemnantLeavesNoRow)
{
    struct Fall {
        const char* name;
        int quelle;
        int neu;
        const char* text;
    };
    // Number 1 counts as taken because the source sheet itself carries it.
    const Fall faelle[] = {
        {"the source is missing", 9, 0, "Die Materialnr. die kopiert werden soll, existiert nicht!"},
        {"the new number is taken", 1, 1, "Die Materialnr. die erzeugt werden soll, existiert bereits!"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TMaterialRest r = rest(1000, 500, 0, f.neu);
        r.QuellMaterialNr = f.quelle;
        const TErgebnis<> antwort = m_mat->_Rest_Erzeugen_Verbuchen(r);
        // A failed precondition answers Abgelehnt, while a database error, as provoked further
        // down, answers Fehler.
        EXPECT_EQ(antwort.art(), TErgebnisBasis::Abgelehnt);
        EXPECT_EQ(antwort.Meldung(), QString::fromUtf8(f.text));
        EXPECT_EQ(m_boxen->count(), 0);
    }
    // an error while the row is written rolls everything back and tells
    // nobody of a remnant
    QObject fenster;
    int notizen = 0;
    aenderung::abonnieren<aenderung::Material>(&fenster, [&](const aenderung::Material&, const TAenderung&) { ++notizen; });
    exec(QStringLiteral("create exception E_TEST 'abgelehnt'"));
    // The trigger fires after the insert, so the row has already been written when the exception
    // comes. The final count of 1, the source sheet alone, shows that it was undone.
    exec(QStringLiteral("create trigger MATSTAMM_TEST for MATSTAMM after insert as begin exception E_TEST; end"));
    const TErgebnis<> r = m_mat->_Rest_Erzeugen_Verbuchen(rest(1000, 500, 0));
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Erzeugen eines Materialrestes."));
    // Here the database text is in Detail and the message stays general, unlike the refused stock
    // receipt, which carries it in the message.
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("abgelehnt"))) << r.Detail().toStdString();
    EXPECT_EQ(notizen, 0);
    // answered, not shown
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MATSTAMM")), 1);
}

TEST_F(MaterialRest, WithoutValuesTheServiceRefusesAndOpensNoDialog)
{
    bool dialog = false;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form&) { dialog = true; });
    // X and Y are both 0, but the service names just X.
    const TErgebnis<> r = m_mat->_Rest_Erzeugen_Verbuchen(rest(0, 0, 0));
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Maß X fehlt."));
    EXPECT_FALSE(dialog);
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MATSTAMM")), 1);
    // the proposal the dialog starts with: the next number, the name, Y needed
    const TErgebnis<TMaterialRest> v = m_mat->_Rest_Vorschlagen(rest(0, 0, 0));
    ASSERT_TRUE(v);
    // Still 501: the refused call before used up no number.
    EXPECT_EQ(v->NeueMaterialNr, 501);
    EXPECT_EQ(v->Bezeichnung, QStringLiteral("Rest links"));
    EXPECT_TRUE(v->YPflicht);
}

TEST_F(MaterialRest, TheDialogAsksForTheValues)
{
    // cancelled: nothing
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& f) { qobject_cast<TFMaterialRest*>(&f)->btnAbbrechenClick(); });
    EXPECT_EQ(_Materialrest_Erzeugen(*m_mat, rest(0, 0, 0)).art(), TErgebnisBasis::Abgebrochen);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MATSTAMM")), 1);
    // the checks, then the values of the dialog (no quantity to book)
    QStringList texte;
    // The driver plays the user within one dialog: a failed check leaves it open, so the same form
    // is corrected and saved again, three times in all.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        auto* d = qobject_cast<TFMaterialRest*>(&f);
        // A failure here leaves the lambda, not the test; the comparison of texte afterwards would
        // then fail as well.
        ASSERT_TRUE(d);
        EXPECT_EQ(d->edtBezeichnung->text(), QStringLiteral("Rest links"));
        // Text that is no number is reported like an empty field, as a missing X.
        d->edtX->setText(QStringLiteral("abc"));
        d->edtY->clear();
        d->btnSpeichernClick();
        texte << m_boxen->last().text;
        // The decimal comma is read as 1200.5.
        d->edtX->setText(QStringLiteral("1200,5"));
        d->edtY->setText(QStringLiteral("300"));
        d->edtMenge->setText(QStringLiteral("0"));
        // Chosen by the location's number, so the order of the entries does not matter.
        d->cbLagerort->setCurrentIndex(d->cbLagerort->findData(3));
        d->cbAuftragsart->setCurrentIndex(2);  // Kundenauftrag
        d->edtAuftragNr->setText(QStringLiteral("77"));
        d->edtAufPos->setText(QStringLiteral("1"));
        // Order 77 with position 1 is not in AUFPOS yet, so this save is refused. The insert below
        // supplies it and the third save goes through.
        d->btnSpeichernClick();
        texte << m_boxen->last().text;
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS) values (1, 77, 1)"));
        d->btnSpeichernClick();
    });
    ASSERT_TRUE(_Materialrest_Erzeugen(*m_mat, rest(0, 0, 0)));
    EXPECT_EQ(texte, (QStringList{QStringLiteral("Maß X fehlt.\r\nMaß Y fehlt.\r\nBitte Lagerort auswählen.\r\nBitte Auftragsart "
                                                 "auswählen.\r\n"),
                                  QStringLiteral("Der Auftrag existiert nicht.\r\n")}));
    // The trailing zeros come from the database turning the numbers into text, so the comparison
    // depends on that format.
    EXPECT_EQ(scalar(QStringLiteral("select FORMATX || '|' || FORMATY from MATSTAMM where REST_VON_MATERIALNR = 1"))
                  .toString(),
              QStringLiteral("1200.500000000000|300.0000000000000"));
}

} // namespace
