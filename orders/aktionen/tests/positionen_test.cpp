// Position marks, hand-over lists, renumbering, the checks of the
// disposition actions, opening windows by class name, the parts-status
// colour and the invoice sums of an order.
#include <gtest/gtest.h>

#include "core/data/testing/werterledigt.h"
#include "core/globals.h"
#include "core/launcher/belegaufgaben.h"
#include "core/launcher/formularregister.h"
#include "orders/aktionen/auftragstexte.h"
#include "orders/aktionen/positionsaktionen.h"
#include "orders/aktionen/positionsfolge.h"
#include "orders/aktionen/positionsmarken.h"
#include "orders/daten/tests/auftragtest.h"
#include "platform/vcl/form.h"

using namespace auftragaktionen;

namespace {

// Every test starts from order 900 with one position: NUMMER 1, AUFPOS 1, article A-1, ordered
// quantity 10. Tests that need more rows add them, and tests that damage the schema do so after
// the checks that need it whole.
class Positionsaktion : public mv::testing::AuftragTest {
protected:
    void SetUp() override
    {
        AuftragTest::SetUp();
        kopf(900, QStringLiteral("Auftrag"));
        zeile(1, 900, 1, QStringLiteral("A"), QStringLiteral("A-1"), 10);
    }
    double wertVon(const char* spalte, int nummer = 1)
    {
        return feld(QStringLiteral("AUFPOS"), QLatin1String(spalte), QStringLiteral("NUMMER = %1").arg(nummer)).toDouble();
    }
    // a mark as the window sets it: the question answered with `ja`
    // (recorded in m_frage), then the mark confirmed
    TErgebnis<> markieren(Positionsmarke m, int nummer, bool ja, const std::function<bool()>& recht = {})
    {
        // Cleared first, so that a mark refused before any question leaves m_frage empty; the test
        // of the missing right relies on this.
        m_frage.clear();
        // The first call goes without confirmation and is expected to answer with a question. A
        // refusal or a failure comes back to the test unchanged.
        TErgebnis<> r = _Position_Markieren(m, nummer, *m_auftrag, recht);
        if (r.art() != TErgebnisBasis::Rueckfrage)
            return r;
        m_frage = r.Meldung();
        // Only Yes leads to the second, confirmed call. On No the helper makes the Abgebrochen
        // answer itself and the service is not called again.
        return ja ? _Position_Markieren(m, nummer, *m_auftrag, recht, true) : TErgebnis<>::Abgebrochen();
    }
    QString m_frage;
};

TEST_F(Positionsaktion, DeliveredMarkAlignsTheQuantities)
{
    struct Fall {
        double liefmenge;
        double bmenge;
        double liefmengeDanach;
    };
    // BMENGE 10: delivered 4 → ordered 4; nothing delivered → delivered 10
    for (const Fall& f : {Fall{4, 4, 4}, Fall{0, 10, 10}}) {
        SCOPED_TRACE(f.liefmenge);
        // Both quantities are set anew for each case, because the confirmed mark of the case
        // before has already changed the row.
        exec(QStringLiteral("update AUFPOS set BMENGE = 10, LIEFMENGE = %1 where NUMMER = 1").arg(f.liefmenge));
        EXPECT_TRUE(markieren(Positionsmarke::Geliefert, 1, true).ok());
        EXPECT_TRUE(m_frage.startsWith(QStringLiteral("Soll die Position als \"geliefert\"")));
        EXPECT_DOUBLE_EQ(wertVon("BMENGE"), f.bmenge);
        EXPECT_DOUBLE_EQ(wertVon("LIEFMENGE"), f.liefmengeDanach);
    }
    // No changes nothing
    exec(QStringLiteral("update AUFPOS set BMENGE = 10, LIEFMENGE = 4 where NUMMER = 1"));
    // With No just the asking call has run, so the unchanged BMENGE of 10 shows that asking alone
    // writes nothing.
    EXPECT_FALSE(markieren(Positionsmarke::Geliefert, 1, false).ok());
    EXPECT_DOUBLE_EQ(wertVon("BMENGE"), 10);
}

TEST_F(Positionsaktion, MarksByDeliveredQuantityAndInvoiceFlag)
{
    // from the delivery notes; a fraction goes in as a bound value
    exec(QStringLiteral("insert into LIEFPOS (NUMMER, AUFTRAGNR, POS, LMENGE) values (1, 900, 1, 2.5)"));
    EXPECT_TRUE(markieren(Positionsmarke::NachLiefermenge, 1, true).ok());
    EXPECT_DOUBLE_EQ(wertVon("LIEFMENGE"), 2.5);
    // The quantity in the question is written in the default locale with up to 15 significant
    // digits. The expected text is built the same way, so the test passes whether the locale
    // writes 2.5 or 2,5.
    EXPECT_TRUE(m_frage.endsWith(QStringLiteral("Hierbei wird die Liefermenge auf ")
                                              + QLocale().toString(2.5, 'g', 15) + QStringLiteral(" gesetzt.")));
    // without delivery notes: 0
    exec(QStringLiteral("delete from LIEFPOS"));
    // LIEFMENGE still holds 2.5 from the step before, so the 0 below proves that the mark
    // overwrites it when there is no delivery row.
    EXPECT_TRUE(markieren(Positionsmarke::NachLiefermenge, 1, true).ok());
    EXPECT_DOUBLE_EQ(wertVon("LIEFMENGE"), 0);

    EXPECT_TRUE(markieren(Positionsmarke::Berechnet, 1, true).ok());
    EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("RECHKZ"), QStringLiteral("NUMMER = 1")).toString(), QStringLiteral("J"));
    // Runs on the row just set to J, so the N must come from this mark and cannot be a value left
    // from the start.
    EXPECT_TRUE(markieren(Positionsmarke::NichtBerechnet, 1, true).ok());
    EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("RECHKZ"), QStringLiteral("NUMMER = 1")).toString(), QStringLiteral("N"));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Positionsaktion, MarksNeedAPositionAndTheRight)
{
    // Position number 0 stands for no current position. The mark is refused at once, and the
    // helper hands the refusal on without a second call.
    const TErgebnis<> ohnePosition = markieren(Positionsmarke::Berechnet, 0, true);
    EXPECT_EQ(ohnePosition.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(ohnePosition.Meldung(), QStringLiteral("Es ist keine Auftragsposition vorhanden."));
    // The right is a callback that the mark asks itself. The empty m_frage below shows that a
    // missing right is refused before the user is asked anything.
    const TErgebnis<> ohneRecht = markieren(Positionsmarke::Geliefert, 1, true, [] { return false; });
    EXPECT_EQ(ohneRecht.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(ohneRecht.Meldung(), QStringLiteral("Sie haben nicht die erforderliche Berechtigung !"));
    EXPECT_TRUE(m_frage.isEmpty());
    EXPECT_DOUBLE_EQ(wertVon("BMENGE"), 10);
    // a position that cannot be read or changed answers Fehler; no box
    exec(QStringLiteral("create exception EX_MARKE 'gesperrt'"));
    // The trigger refuses updates but not reads. The question can therefore still be asked, and
    // the failure comes from the confirmed call that writes.
    exec(QStringLiteral("create trigger AUFPOS_MARKE for AUFPOS before update as begin exception EX_MARKE; end"));
    const TErgebnis<> gesperrt = markieren(Positionsmarke::Berechnet, 1, true);
    EXPECT_EQ(gesperrt.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(gesperrt.Meldung(), QStringLiteral("Fehler beim Kennzeichnen der Auftragsposition."));
    // Without the table even the read fails, which gives a different message from the failed write
    // above. This has to be the last step, since the fixture's position goes with the table.
    dropTableWithDependents(QStringLiteral("AUFPOS"));
    const TErgebnis<> ungelesen = markieren(Positionsmarke::Geliefert, 1, true);
    EXPECT_EQ(ungelesen.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(ungelesen.Meldung(), QStringLiteral("Fehler beim Lesen der Auftragsposition."));
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Positionsaktion, HandOverListInMarkingOrder)
{
    zeile(2, 900, 2, QStringLiteral("A"), QStringLiteral("A-2"), 3);
    zeile(3, 900, 3, QStringLiteral("A"), QStringLiteral("A-3"), 2);
    // Positions 1 and 3 share order number A, and all three positions share project P1, so the
    // collected texts have duplicates to drop.
    exec(QStringLiteral("update AUFPOS set BESTELLNR = 'A', PROJEKTNR = 'P1' where NUMMER in (1, 3)"));
    exec(QStringLiteral("update AUFPOS set BESTELLNR = 'B', PROJEKTNR = 'P1', LIEFMENGE = 5 where NUMMER = 2"));
    // The numbers are given in marking order, which differs from the order in the table. Number 99
    // does not exist.
    const TUebergabeListe l = _Uebergabeliste({3, 1, 2, 99});
    // The unknown 99 is left out without an error or an empty entry. The size must be right before
    // the entries are indexed below.
    ASSERT_EQ(l.Positionen.size(), 3);
    const int aufpos[] = {3, 1, 2};
    for (int i = 0; i < 3; ++i) {
        // Lfd counts the list entries from 1, while AufPos keeps the number the position has in
        // its order: the first entry is Lfd 1 with AufPos 3.
        EXPECT_EQ(l.Positionen[i].Lfd, i + 1);
        EXPECT_EQ(l.Positionen[i].AufPos, aufpos[i]);
    }
    // Each different number is added once with a space before it. Marks 3, 1, 2 bring A, A, B,
    // which gives " A B" with the leading space.
    EXPECT_EQ(l.BestellNrZusatz, QStringLiteral(" A B"));
    EXPECT_EQ(l.ProjektNrZusatz, QStringLiteral(" P1"));
    // nothing left open: quantity 0
    EXPECT_DOUBLE_EQ(l.Positionen[2].OffeneMenge, 0);
    // Index 2 is position 2, ordered 3 and delivered 5: the difference of -2 is cut to 0. Index 0
    // is position 3, with its ordered 2 still open.
    EXPECT_DOUBLE_EQ(l.Positionen[0].OffeneMenge, 2);
}

TEST_F(Positionsaktion, RenumberingFromTheCurrentPosition)
{
    for (int i = 2; i <= 5; ++i)
        zeile(i, 900, i, QStringLiteral("A"), QStringLiteral("A-%1").arg(i), 1);
    // A row of kind T that shares AUFPOS 4 with an article row. It lies inside the renumbered
    // range, so only its kind can keep it out of the count.
    zeile(6, 900, 4, QStringLiteral("T"));
    // The same value 7 everywhere makes untouched rows easy to tell from renumbered ones.
    exec(QStringLiteral("update AUFPOS set BESTPOS = 7"));
    // Arguments are order, first AUFPOS, start and step. The answer is the number of rows changed,
    // here AUFPOS 3, 4 and 5; the fallback -1 would show a failure.
    EXPECT_EQ(_Bestpos_Neu_Zaehlen(900, 3, 10, 10).wertOder(-1), 3);
    // Positions 1 and 2 lie before the starting point and keep 7. From position 3 on the numbers
    // are 10, 10 + 10 = 20 and 20 + 10 = 30.
    const int erwartet[] = {7, 7, 10, 20, 30};
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("BESTPOS"), QStringLiteral("NUMMER = %1").arg(i)).toInt(),
                  erwartet[i - 1])
            << i;
    EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("BESTPOS"), QStringLiteral("NUMMER = 6")).toInt(), 7);
    // step 0 does nothing; start 0 counts as 1
    EXPECT_EQ(_Bestpos_Neu_Zaehlen(900, 1, 10, 0).wertOder(-1), 0);
    // Two rows are left from AUFPOS 4 on. With start 0 taken as 1 and step 5 they get 1 and 6, and
    // the next line checks the 6.
    EXPECT_EQ(_Bestpos_Neu_Zaehlen(900, 4, 0, 5).wertOder(-1), 2);
    EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("BESTPOS"), QStringLiteral("NUMMER = 5")).toInt(), 6);

    int start = 0, schritt = 0;
    exec(QStringLiteral("update KUNDEN set BESTPOSSTARTWERT = 100, BESTPOSSCHRITTWEITE = 5 where KUNDENNR = '20001'"));
    EXPECT_TRUE(mv::testing::erledigt(_Bestpos_Vorgaben(QStringLiteral("20001"), start, schritt)));
    EXPECT_EQ(start, 100);
    EXPECT_EQ(schritt, 5);
    // An unknown customer is no failure. Both variables still hold 100 and 5 from the call before,
    // so the 1 and 1 below must have been written by this call.
    EXPECT_TRUE(mv::testing::erledigt(_Bestpos_Vorgaben(QStringLiteral("99999"), start, schritt)));
    EXPECT_EQ(start, 1);
    EXPECT_EQ(schritt, 1);

    // failures answer with their message and open no box: the defaults fall back to 1 and 1,
    // the renumbering changes nothing
    exec(QStringLiteral("alter table KUNDEN drop BESTPOSSCHRITTWEITE"));
    // Set to 0 so that the fallback values can only come from the failing call.
    start = schritt = 0;
    const TErgebnis<> vorgaben = _Bestpos_Vorgaben(QStringLiteral("20001"), start, schritt);
    EXPECT_EQ(vorgaben.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(vorgaben.Meldung(), QStringLiteral("Problem beim Lesen des Kunden."));
    EXPECT_EQ(start, 1);
    EXPECT_EQ(schritt, 1);
    exec(QStringLiteral("create exception EX_BESTPOS 'gesperrt'"));
    // The trigger fires only when BESTPOS really changes, so it hits the renumbering itself and
    // not other updates of the row.
    exec(QStringLiteral("create trigger AUFPOS_BESTPOS for AUFPOS before update as begin "
                        "if (new.BESTPOS <> old.BESTPOS) then exception EX_BESTPOS; end"));
    // Had it gone through, position 3 would now hold 52 (start 50, step 1). The 10 read below is
    // still from the first renumbering.
    const TErgebnis<int> gezaehlt = _Bestpos_Neu_Zaehlen(900, 1, 50, 1);
    EXPECT_EQ(gezaehlt.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(gezaehlt.Meldung(), QStringLiteral("Fehler beim Zählen der Bestellpositionen."));
    EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("BESTPOS"), QStringLiteral("NUMMER = 3")).toInt(), 10);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Positionsaktion, DispositionChecks)
{
    struct Fall {
        double menge;
        const char* disponiert;
        QVariant teileId;
        bool weiter;
        QString meldung;
    };
    // Quantity 0 that is not yet disposed is refused without a part id, and an id of 0 counts as
    // none. With a real id such as 17 it goes on, but with a warning. Already disposed (J) or a
    // quantity of 5 passes without any text.
    const Fall faelle[] = {
        {0, "N", QVariant(), false, Meldung_Menge_Null},
        {0, "N", QVariant(0), false, Meldung_Menge_Null},
        {0, "N", QVariant(17), true, Meldung_Andere_Menge},
        {0, "J", QVariant(), true, QString()},
        {5, "N", QVariant(), true, QString()},
    };
    // a refusal comes back as the answer, a warning that goes on as its value; no box
    m_boxen->clear();
    for (const Fall& f : faelle) {
        const TErgebnis<QString> r = _Dispo_Mengenpruefung(f.menge, QLatin1String(f.disponiert), f.teileId);
        EXPECT_EQ(r.ok(), f.weiter);
        // The text sits in two places: in the message of a refusal, in the value of a pass. The
        // fallback "?" matches no expected text, so a pass without a value would show up.
        EXPECT_EQ(f.weiter ? r.wertOder(QStringLiteral("?")) : r.Meldung(), f.meldung);
        if (!f.weiter)
            EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    }
    // A default QDate is null and stands for a missing date.
    const TErgebnis<> ohneTermin = _Dispo_Terminpruefung(QDate());
    EXPECT_EQ(ohneTermin.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(ohneTermin.Meldung(), Meldung_Kein_Termin);
    EXPECT_TRUE(_Dispo_Terminpruefung(QDate(2027, 1, 1)).ok());
    EXPECT_EQ(m_boxen->count(), 0);
}

// a window of another area that notes the keys it was given
class TFSchluesselFenster : public mv::vcl::Form {
public:
    using mv::vcl::Form::Form;
    // Static, so the test can read the keys without casting the returned form to this class. They
    // keep the values of the window created last.
    static inline QString Schluessel, Schluessel2;
protected:
    void doCreate() override
    {
        mv::vcl::Form::doCreate();
        // The keys are looked up by the window itself while it is being created, which is the
        // moment a real window needs them to load its record.
        Schluessel = _Formularschluessel(this).Schluessel;
        Schluessel2 = _Formularschluessel(this).Schluessel_2;
    }
};

TEST_F(Positionsaktion, OtherWindowsOpenByClassNameWithOrderAndPosition)
{
    TFormularRegister& r = TFormularRegister::instance();
    // The test window is entered under the class name of the real one, so the call below finds it
    // by name alone and needs no header of the other area.
    r.registrieren(QStringLiteral("TFAuftrag_Teilestatus"), [](QWidget* o) -> mv::vcl::Form* {
        return mv::vcl::createForm<TFSchluesselFenster>(o);
    });
    mv::vcl::Form* f = _Fenster_Oeffnen(QStringLiteral("TFAuftrag_Teilestatus"), nullptr, QStringLiteral("900"),
                                        QStringLiteral("1"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(TFSchluesselFenster::Schluessel, QStringLiteral("900"));
    EXPECT_EQ(TFSchluesselFenster::Schluessel2, QStringLiteral("1"));
    // The global key is empty again after opening, so the next window cannot pick up the order
    // number meant for this one.
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    delete f;
    // The register is one shared object. The entry must go, both for the check below that needs an
    // unknown name and for later tests in the same process.
    r.entfernen(QStringLiteral("TFAuftrag_Teilestatus"));

    // not registered: the class named
    EXPECT_EQ(_Fenster_Oeffnen(QStringLiteral("TFAuftrag_Teilestatus"), nullptr, QStringLiteral("900")), nullptr);
    EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("TFAuftrag_Teilestatus")));
}

TEST(Teilestatus, StatusColourByGradeAndReservation)
{
    const QColor gruen(128, 255, 128), gelb(255, 255, 128), rot(255, 128, 128);
    struct Fall {
        double grad, reserviert, zugeteilt;
        QColor farbe;
    };
    // With a reservation only the allotted quantity decides: all is green, part is yellow, none is
    // red, so {100, 5, 0} is red in spite of grade 100. Without one the grade decides: 100 green,
    // 50 yellow, 0 or below red. A grade of 150 gives an invalid colour.
    const Fall faelle[] = {
        {0, 5, 5, gruen}, {0, 5, 3, gelb}, {0, 5, 0, rot},  // reserved 5 and allotted 5 / 3 / 0
        {100, 0, 0, gruen}, {50, 0, 0, gelb}, {0, 0, 0, rot}, {-1, 0, 0, rot},
        {150, 0, 0, QColor()}, {100, 5, 0, rot},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(_Teilestatus_Statusfarbe(f.grad, f.reserviert, f.zugeteilt), f.farbe)
            << f.grad << " " << f.reserviert << " " << f.zugeteilt;
}

TEST(Rechnungssummen, PaymentsCountOncePerInvoiceAndProformaAddsNothing)
{
    // Invoice 1 has two rows, and both carry its whole payment of 150. Invoice 2 is the proforma
    // (P in the second field), and invoice 3 has negative amounts.
    const QList<TRechnungszeile> zeilen = {
        {1, QStringLiteral("R"), QStringLiteral("A"), 2, 200, 150},
        {1, QStringLiteral("R"), QStringLiteral("P"), 1, 20, 150},
        {2, QStringLiteral("P"), QStringLiteral("A"), 5, 500, 0},
        {3, QStringLiteral("G"), QStringLiteral("A"), -1, -100, 30},
    };
    const TRechnungssummen s = _Rechnungssummen(zeilen);
    // Only rows with A in the third field count for the quantity: 2 - 1 = 1. The P row of invoice
    // 1 adds no quantity, and the proforma's 5 is left out.
    EXPECT_DOUBLE_EQ(s.Menge, 1);
    // The value takes in the P row as well: 200 + 20 - 100 = 120, without the proforma's 500.
    EXPECT_DOUBLE_EQ(s.Wert, 120);
    // 150 once for invoice 1, although it stands on two rows, plus 30 for invoice 3.
    EXPECT_DOUBLE_EQ(s.Zahlungen, 180);
}

} // namespace

namespace {

// Adds nothing to the order fixture; it only gives these tests a suite name of their own.
class Auftragstexte : public mv::testing::AuftragTest {};

TEST_F(Auftragstexte, HeaderAndFooterTextsByNumber)
{
    kopf(900, QStringLiteral("Auftrag"));
    exec(QStringLiteral("update AUFSTAMM set AUFBESTVORSPANN = 'alt' where AUFTRAGNR = 900"));
    exec(QStringLiteral("insert into VORSPANN (NUMMER, VORSPANNTEXT) values (3, 'Sehr geehrte Damen und Herren')"));
    exec(QStringLiteral("insert into NACHSPAN (NUMMER, NACHSPANNTEXT) values (4, 'Mit freundlichen Grüßen')"));
    // a number that no longer exists leaves the text as it is
    EXPECT_FALSE(auftragaktionen::_Kopftext_Uebernehmen(900, 99, false).wertOder(true));
    EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("AUFBESTVORSPANN"), QStringLiteral("AUFTRAGNR = 900")).toString(),
              QStringLiteral("alt"));
    // The last argument picks the text: false takes a header from VORSPANN, true a footer from
    // NACHSPAN. The fallback given to wertOder is always the opposite of what is expected, so a
    // failed call cannot pass as the right answer.
    EXPECT_TRUE(auftragaktionen::_Kopftext_Uebernehmen(900, 3, false).wertOder(false));
    EXPECT_TRUE(auftragaktionen::_Kopftext_Uebernehmen(900, 4, true).wertOder(false));
    EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("AUFBESTVORSPANN"), QStringLiteral("AUFTRAGNR = 900")).toString(),
              QStringLiteral("Sehr geehrte Damen und Herren"));
    EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("AUFBESTNACHSPANN"), QStringLiteral("AUFTRAGNR = 900")).toString(),
              QStringLiteral("Mit freundlichen Grüßen"));
    // a text that cannot be written answers with the message; no box
    exec(QStringLiteral("create exception EX_KOPFTEXT 'gesperrt'"));
    // Updates of the head are refused while the text can still be read, so the failure lies in the
    // writing.
    exec(QStringLiteral("create trigger AUFSTAMM_KOPFTEXT for AUFSTAMM before update as begin exception EX_KOPFTEXT; end"));
    const TErgebnis<bool> gesperrt = auftragaktionen::_Kopftext_Uebernehmen(900, 3, false);
    EXPECT_EQ(gesperrt.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(gesperrt.Meldung(), QStringLiteral("Problem beim Übernehmen des Textes."));
    // The message is the sentence for the user. The database's own error, with the name of the
    // exception, is kept apart in Detail.
    EXPECT_TRUE(gesperrt.Detail().contains(QStringLiteral("EX_KOPFTEXT"))) << gesperrt.Detail().toStdString();
    EXPECT_TRUE(berichte().isEmpty());
}

TEST(Auftragsaufgaben, PurposeKindAndDateColour)
{
    EXPECT_EQ(auftragaktionen::_Aufgabe_Kennzeichen_Text(4), QStringLiteral("Prüfen"));
    EXPECT_EQ(auftragaktionen::_Aufgabe_Kennzeichen_Text(7), QStringLiteral("Rücksprache"));
    // A number without a known name comes back as its digits and not as an empty text.
    EXPECT_EQ(auftragaktionen::_Aufgabe_Kennzeichen_Text(12), QStringLiteral("12"));
    EXPECT_EQ(auftragaktionen::_Aufgabe_Art_Index(QStringLiteral("Wiedervorlage")), 3);
    EXPECT_EQ(auftragaktionen::_Aufgabe_Art_Index(QStringLiteral("Notiz")), 2);
    // The day is passed in, so the result does not depend on the date the test runs.
    const QDate heute(2026, 12, 14);
    struct Fall {
        QDateTime termin;
        QColor farbe;
    };
    // Compared as points in time, the limit is the start of today. Exactly midnight today is
    // yellow, anything later is green, even on the same day, and yesterday is red.
    const Fall faelle[] = {
        {QDateTime(heute, QTime(10, 0)), QColor(128, 255, 128)},  // today at 10:00 counts as later
        {heute.startOfDay(), QColor(255, 255, 128)},
        {heute.addDays(1).startOfDay(), QColor(128, 255, 128)},
        {heute.addDays(-1).startOfDay(), QColor(255, 128, 128)},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(_Aufgabe_Terminfarbe(f.termin, heute, TTerminVergleich::Zeitpunkt), f.farbe) << f.termin.toString().toStdString();
}

} // namespace
