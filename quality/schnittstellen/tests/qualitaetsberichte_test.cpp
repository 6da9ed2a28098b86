// The quality reports as other areas reach them through their interface:
// each routine hands its values to the right place of the report.
#include <gtest/gtest.h>

#include <QAction>

#include "core/data/testing/stammdatentest.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/qualitaetsberichte.h"
#include "core/schnittstellen/schnittstellen.h"

// Declared by hand, so the signature must match the definition or the test does not link.
void Schnittstellen_Qualitaet_Registrieren(TFormularRegister& r);

namespace {

class Qualitaetsberichte : public mv::testing::StammdatenTest {
protected:
    // The base fixture is set up before the services are registered; qs() depends on that
    // registration.
    void SetUp() override
    {
        StammdatenTest::SetUp();
        Schnittstellen_Qualitaet_Registrieren(Formularregister());
    }
    void TearDown() override
    {
        // The services go before the base fixture does, the reverse of the order in SetUp.
        Schnittstellen().Dienste_Freigeben();
        StammdatenTest::TearDown();
    }
    // Looked up again on each call, so no reference is kept from one test to the next.
    static IQualitaetsberichte& qs() { return Schnittstelle<IQualitaetsberichte>(); }
    // the columns of a report, "<null>" for an empty one, joined by "/"
    QString spalten(const QString& tabelle, int nr, const QStringList& namen)
    {
        QStringList werte;
        for (const QString& n : namen) {
            // Column and table names cannot be bound as parameters and are therefore put into the
            // text. One select runs per column, and the order of namen fixes the order of the
            // joined result.
            const QVariant v = scalar(QStringLiteral("select %1 from %2 where NUMMER = %3").arg(n, tabelle).arg(nr));
            // Null gets its own mark so that it differs from an empty text; trimming removes the
            // padding of fixed-width columns.
            werte << (v.isNull() ? QStringLiteral("<null>") : v.toString().trimmed());
        }
        return werte.join(QLatin1Char('/'));
    }
};

TEST_F(Qualitaetsberichte, NewReportsTakeTheirValuesInTheirPlaces)
{
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH) values (12, 'Blech')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('AB-1', 'Winkel')"));
    // The expected strings below list their values in this order, so a column added here needs a
    // further part in each of them.
    const QStringList namen{QStringLiteral("TYP_HERKUNFT"),      QStringLiteral("NUMMER_LIEFERANT"),
                            QStringLiteral("NUMMER_KUNDE"),      QStringLiteral("NUMMER_MATERIAL"),
                            QStringLiteral("NUMMER_ARTIKEL"),    QStringLiteral("NUMMER_BESTELLUNG"),
                            QStringLiteral("NUMMER_BESTELLUNG_POS"), QStringLiteral("NUMMER_AUFTRAG"),
                            QStringLiteral("NUMMER_AUFTRAG_POS")};
    // Each case holds its call as a function, so a report is created when the loop reaches it and
    // not while the table is built.
    const struct {
        const char* fall;
        std::function<TErgebnis<int>()> anlegen;
        const char* erwartet;
    } faelle[] = {
        {"supplier evaluation, material",
         [] { return qs().Meldung_Neu(2, QStringLiteral("70001"), {}, QStringLiteral("12"), {}, QStringLiteral("4711"), {}); },
         "L/70001/<null>/12/<null>/4711/<null>/<null>/<null>"},
        {"order position",
         [] { return qs().Meldung_Neu_Auftragsposition(7, QStringLiteral("10001"), 3, 500, QStringLiteral("AB-1"), QStringLiteral("A")); },
         "K/<null>/10001/<null>/AB-1/<null>/<null>/500/3"},
        {"purchase position, material",
         [] { return qs().Meldung_Neu_Bestellposition(6, 70001, 40, 2, QStringLiteral("12"), QStringLiteral("M")); },
         "L/70001/<null>/12/<null>/40/2/<null>/<null>"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // A failed call becomes -1, which the next check refuses; that ends the whole test and
        // leaves the later cases unrun.
        const int nr = f.anlegen().wertOder(-1);
        ASSERT_GT(nr, 0);
        // In the order case the call passes 3 before 500, yet the row must end in 500/3, so
        // exchanged arguments would show up here.
        EXPECT_EQ(spalten(QStringLiteral("QS_MELDUNG"), nr, namen), QLatin1String(f.erwartet));
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Qualitaetsberichte, TheMenuOfAPositionFollowsItsReports)
{
    QAction uebersicht, oeffnen, erstellen;
    // Sets the three actions anew and gives their state as digits for overview, open and create:
    // "001" means that creating alone is possible.
    const auto zustand = [&] {
        EXPECT_TRUE(_QS_Menue_Einstellen(7, 500, 3, &uebersicht, &oeffnen, &erstellen).ok());
        return QString::number(uebersicht.isEnabled()) + QString::number(oeffnen.isEnabled())
            + QString::number(erstellen.isEnabled());
    };
    // a report of the purchase position with the same numbers does not count
    ASSERT_GT(qs().Meldung_Neu_Bestellposition(6, 70001, 500, 3, {}, QStringLiteral("A")).wertOder(-1), 0);
    EXPECT_EQ(zustand(), QStringLiteral("001"));
    ASSERT_GT(qs().Meldung_Neu_Auftragsposition(7, QStringLiteral("10001"), 3, 500, {}, QStringLiteral("A")).wertOder(-1), 0);
    // One report enables all three actions, since there is exactly one to open.
    EXPECT_EQ(zustand(), QStringLiteral("111"));
    // With a second report on the same position, opening is disabled again while overview and
    // create stay enabled.
    ASSERT_GT(qs().Meldung_Neu_Auftragsposition(7, QStringLiteral("10001"), 3, 500, {}, QStringLiteral("A")).wertOder(-1), 0);
    EXPECT_EQ(zustand(), QStringLiteral("101"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Qualitaetsberichte, TheNewestReportOfAPositionIsFoundByItsKind)
{
    // Both reports carry the numbers 500 and 3, so nothing but the kind, 7 or 6, can tell them
    // apart in the lookups below.
    const int auftrag =
        qs().Meldung_Neu_Auftragsposition(7, QStringLiteral("10001"), 3, 500, {}, QStringLiteral("A")).wertOder(-1);
    const int bestellung = qs().Meldung_Neu_Bestellposition(6, 70001, 500, 3, {}, QStringLiteral("A")).wertOder(-1);
    ASSERT_GT(auftrag, 0);
    ASSERT_GT(bestellung, 0);
    EXPECT_EQ(qs().Meldung_Satznummer(7, QStringLiteral("500"), QStringLiteral("3")).wertOder(-1), auftrag);
    EXPECT_EQ(qs().Meldung_Satznummer(6, QStringLiteral("500"), QStringLiteral("3")).wertOder(-1), bestellung);
    // Position 4 has no report. The fallback -1 keeps a failed lookup apart from the 0 expected
    // here.
    EXPECT_EQ(qs().Meldung_Satznummer(7, QStringLiteral("500"), QStringLiteral("4")).wertOder(-1), 0);
}

TEST_F(Qualitaetsberichte, FirstArticleReportsOfAnOrderPositionGetTheDeliveryNote)
{
    // Reports 7 and 9 belong to position 1 of order 500, report 11 to position 2.
    for (int nr : {7, 9, 11})
        exec(QStringLiteral("insert into ERSTMUSTERPRUEFBERICHT_KOPF (NUMMER, AUFTRAGNR, AUFTRAGPOS) values (%1, 500, %2)")
                 .arg(nr)
                 .arg(nr == 11 ? 2 : 1));
    EXPECT_EQ(qs().Erstmusterberichte_Anzahl(500, 1), 2);
    EXPECT_EQ(qs().Erstmusterberichte_Anzahl(500, 2), 1);
    // The same kind of numbers in exchanged places must find nothing, which proves that order and
    // position are not mixed up.
    EXPECT_EQ(qs().Erstmusterberichte_Anzahl(1, 500), 0);
    // The list is handed over with its parentheses, as "(7,9)".
    ASSERT_TRUE(qs().Erstmusterberichte_Lieferschein_Setzen(QStringLiteral("(7,9)"), 9001, 2).ok());
    const QStringList namen{QStringLiteral("LIEFERSCHEINNR"), QStringLiteral("LIEFERSCHEINPOS")};
    const QString tabelle = QStringLiteral("ERSTMUSTERPRUEFBERICHT_KOPF");
    EXPECT_EQ(spalten(tabelle, 7, namen), QStringLiteral("9001/2"));
    EXPECT_EQ(spalten(tabelle, 9, namen), QStringLiteral("9001/2"));
    // Report 11 shares the order but is not in the list, so it must stay without a delivery note.
    EXPECT_EQ(spalten(tabelle, 11, namen), QStringLiteral("<null>/<null>"));

    // a write the database refuses is the answer for the note's window to
    // show; the interface shows nothing itself
    exec(QStringLiteral("create exception E_TEST_EMPB 'Bericht gesperrt'"));
    // From here on the trigger refuses updates of this table, so the successful write has to be
    // tested before it.
    exec(QStringLiteral("create trigger T_TEST_EMPB for ERSTMUSTERPRUEFBERICHT_KOPF before update as begin "
                        "exception E_TEST_EMPB; end"));
    // The refusal has to come back as an error result carrying the database's own text, in either
    // the message or the detail.
    const TErgebnis<> r = qs().Erstmusterberichte_Lieferschein_Setzen(QStringLiteral("(11)"), 9002, 1);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE((r.Meldung() + r.Detail()).contains(QStringLiteral("Bericht gesperrt"))) << r.Detail().toStdString();
    EXPECT_EQ(spalten(tabelle, 11, namen), QStringLiteral("<null>/<null>"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
