// The requisition service: sums, the earliest date of a selection and the
// quantity and date of one requisition.
#include <gtest/gtest.h>

#include <QLocale>
#include <functional>
#include <stdexcept>

#include "purchasing/daten/anforderungsatz.h"
#include "purchasing/daten/tests/einkauftest.h"

using namespace mv::testing;

// Adds nothing to EinkaufTest; it gives these tests a suite name of their own.
class Anforderungen : public EinkaufTest {};

// Rows 1, 2 and 5 make up the open sum, 5 + 3 + 7 = 15. The quantities of 100 belong to a done row
// and to another kind, so a missing filter would show at once.
TEST_F(Anforderungen, SumsCountOpenRequisitionsOfThePartAndKind)
{
    anforderung(1, QStringLiteral("K"), QStringLiteral("A-1"), 5, d(QDate(2026, 3, 1)));
    anforderung(2, QStringLiteral("K"), QStringLiteral("A-1"), 3, d(QDate(2026, 3, 10)));
    anforderung(3, QStringLiteral("K"), QStringLiteral("A-1"), 100, d(QDate(2026, 3, 1)), -1, -1, QStringLiteral("J"));
    anforderung(4, QStringLiteral("M"), QStringLiteral("A-1"), 100, d(QDate(2026, 3, 1)));
    // Has no date: it counts in the sum without a date limit but in neither of the sums up to a
    // date.
    anforderung(5, QStringLiteral("K"), QStringLiteral("A-1"), 7, QStringLiteral("null"));
    EXPECT_DOUBLE_EQ(m_anford->_Anford_Summe(QStringLiteral("A-1"), QStringLiteral("K"), QStringLiteral("N")).wertOder(-1), 15);
    EXPECT_DOUBLE_EQ(m_anford->_Anford_Summe(QStringLiteral("A-1"), QStringLiteral("K"), QStringLiteral("J")).wertOder(-1), 100);
    // A part without requisitions is a sum of 0, not a failure; a failure would show as the
    // fallback -1.
    EXPECT_DOUBLE_EQ(m_anford->_Anford_Summe(QStringLiteral("B-2"), QStringLiteral("K"), QStringLiteral("N")).wertOder(-1), 0);
    const QDateTime zehnter(QDate(2026, 3, 10), QTime(0, 0));
    // The limit day itself counts: up to 10 March rows 1 and 2 give 5 + 3 = 8, one day earlier
    // only row 1 is left with 5.
    EXPECT_DOUBLE_EQ(m_anford->_Anford_Summe_Termin(QStringLiteral("A-1"), QStringLiteral("K"), zehnter,
                                                    QStringLiteral("N"))
                         .wertOder(-1),
                     8);
    EXPECT_DOUBLE_EQ(m_anford->_Anford_Summe_Termin(QStringLiteral("A-1"), QStringLiteral("K"), zehnter.addDays(-1),
                                                    QStringLiteral("N"))
                         .wertOder(-1),
                     5);
    // the database failing: answered, not shown
    exec(QStringLiteral("drop procedure ANFORD_SUMME"));
    // Comes last, because the sums above need the procedure that has just been dropped.
    EXPECT_EQ(m_anford->_Anford_Summe(QStringLiteral("A-1"), QStringLiteral("K"), QStringLiteral("N")).Meldung(),
              QStringLiteral("Problem beim Ermitteln der Anforderungen."));
    EXPECT_TRUE(m_boxen->texts().isEmpty());
    EXPECT_TRUE(berichtTexte().isEmpty());
}

TEST_F(Anforderungen, EarliestDateOfASelectionIsOnlyOfThePart)
{
    anforderung(1, QStringLiteral("K"), QStringLiteral("A-1"), 5, d(QDate(2026, 3, 5)));
    anforderung(2, QStringLiteral("K"), QStringLiteral("A-1"), 3, d(QDate(2026, 3, 1)));
    // The earliest date of all belongs to the other part, so ignoring the part number would give
    // 01.02.2026 in the first case.
    anforderung(3, QStringLiteral("K"), QStringLiteral("B-2"), 3, d(QDate(2026, 2, 1)));
    struct Fall {
        const char* nummern;
        const char* teil;
        const char* termin;
    };
    // Row 2 decides the first case; without it row 1 gives 5 March. A selection holding only the
    // other part, an empty one and a text that is no list of numbers all give an empty date. If
    // the last text took effect as a condition, the answer would be 01.03.2026.
    for (const Fall& f : {Fall{"1, 2, 3", "A-1", "01.03.2026"}, Fall{"1,3", "A-1", "05.03.2026"},
                          Fall{"3", "A-1", ""}, Fall{"", "A-1", ""}, Fall{"1) or (1=1", "A-1", ""}}) {
        // The fallback "fehlt" tells a failure from an empty date, so all five cases must be
        // successful answers.
        EXPECT_EQ(m_anford->_Anforderung_Get_Kleinster_Termin(QLatin1String(f.nummern), QLatin1String(f.teil))
                      .wertOder(QStringLiteral("fehlt")),
                  QLatin1String(f.termin))
            << f.nummern;
    }
}

TEST_F(Anforderungen, QuantityAndDateAreWrittenWhateverTheLocale)
{
    const QLocale vorher;
    // German writes 12.5 as "12,5", which would break a number put into SQL text by locale. The
    // default is process-wide, so it is restored right after the call; the check between is an
    // EXPECT, which lets the test run on to that line.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    anforderung(1, QStringLiteral("K"), QStringLiteral("A-1"), 5, QStringLiteral("null"));
    EXPECT_TRUE(m_anford->_Anforderung_Menge_Termin_Setzen(1, 12.5, QDate(2026, 3, 14)));
    QLocale::setDefault(vorher);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select MENGE from ANFORDERUNG where NUMMER = 1")), 12.5);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where TERMIN = '2026-03-14'")), 1);
    // Number 0 stands for no stored requisition here, and the answer is false.
    EXPECT_FALSE(m_anford->_Anforderung_Menge_Termin_Setzen(0, 1, QDate(2026, 3, 14)));
}

// A requisition stored as its window holds it: new with the next number,
// then changed; a requisition that is gone, a field that is no whole number
// and a refusal of the database are the error with their text, and nothing
// is written.
TEST_F(Anforderungen, ARequisitionIsStoredNewAndChangedAndFailuresAreTheError)
{
    const auto werte = [](const char* menge) {
        return QVariantMap{{QStringLiteral("TEILEART"), QStringLiteral("A")},
                           {QStringLiteral("TEILENR"), QStringLiteral("REQ-1")},
                           {QStringLiteral("MENGE"), QString::fromLatin1(menge).toDouble()},
                           {QStringLiteral("ERLEDIGT"), QStringLiteral("N")},
                           {QStringLiteral("BENUTZER"), QStringLiteral("TESTER")}};
    };
    // Joins all rows of the part into one text such as "17:REQ-1:6", so a second row shows up just
    // as a changed quantity does.
    const auto gespeichert = [this] {
        return scalar(QStringLiteral("select list(NUMMER || ':' || TEILENR || ':' || cast(MENGE as integer), ' ') from "
                                     "ANFORDERUNG where TEILENR = 'REQ-1'"))
            .toString();
    };
    // Number 0 asks for a new requisition, and the answer is the number it got; the next call
    // passes that number to change the quantity from 4 to 6.
    const TErgebnis<int> neu = _Anforderung_Schreiben(m_tr.get(), 0, [&] { return werte("4"); });
    ASSERT_TRUE(neu);
    ASSERT_GT(*neu, 0);
    ASSERT_TRUE(_Anforderung_Schreiben(m_tr.get(), *neu, [&] { return werte("6"); }));
    const QString stand = QString::number(*neu) + QStringLiteral(":REQ-1:6");
    EXPECT_EQ(gespeichert(), stand);

    exec(QStringLiteral("create exception E_ANFORDERUNG_TEST 'Anforderung gesperrt'"));
    struct Fall {
        const char* name;
        int nummer;
        std::function<QVariantMap()> werte;
        const char* meldung;
        const char* detail;
    };
    // The first two cases try to change a requisition, the third to insert one, hence the
    // different message. In the second the function supplying the values throws, which must also
    // end as an answer and not as an exception.
    const Fall faelle[] = {
        {"gone", *neu + 1000, [&] { return werte("7"); },
         "Problem ein Speichern der Änderungen an aktueller Anforderung.", "Die Anforderung ist nicht mehr vorhanden."},
        {"no whole number", *neu, []() -> QVariantMap { throw std::runtime_error("\"x\" ist keine ganze Zahl"); },
         "Problem ein Speichern der Änderungen an aktueller Anforderung.", "ist keine ganze Zahl"},
        {"refused", 0, [&] { return werte("8"); }, "Problem ein Speichern der neuen Anforderung.",
         "Anforderung gesperrt"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The trigger is created only for the last case and stays in place afterwards, so
        // "refused" has to remain at the end of the table.
        if (QLatin1String(f.name) == QLatin1String("refused"))
            exec(QStringLiteral("create trigger ANFORDERUNG_TEST for ANFORDERUNG before insert as begin exception "
                                "E_ANFORDERUNG_TEST; end"));
        const TErgebnis<int> r = _Anforderung_Schreiben(m_tr.get(), f.nummer, f.werte);
        ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
        // Only a part of the detail is compared, as the database and the exception may put more
        // text around it.
        EXPECT_TRUE(r.Detail().contains(QString::fromUtf8(f.detail))) << r.Detail().toStdString();
        // Checked after each case: the row still holds 6, and no row with 7 or 8 has appeared.
        EXPECT_EQ(gespeichert(), stand);
    }
    EXPECT_EQ(m_boxen->count(), 0);
}
