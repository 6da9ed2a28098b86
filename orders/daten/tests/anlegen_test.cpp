// Creating order heads and positions: numbers, kind flags, customer data,
// the kind dialog, values, internal dates and delivery-schedule positions.
#include <gtest/gtest.h>

#include <limits>

#include "core/data/datenzugriff.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "orders/daten/tests/auftragtest.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"

namespace {

// Stands in for the order-kind dialog: records the key the caller opened it
// with; the test's modal driver answers it like the dialog (OK hands the
// code back as its choice, cancel hands nothing).
class TFTestAuftragNeu : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer")
public:
    explicit TFTestAuftragNeu(QWidget* owner) : Form(owner) {}
};

// Fixture of the tests below. It adds the articles to the base's data and wraps _Auftrag_Anlegen,
// so that a test names only kind, customer and agent.
class AuftragAnlegen : public mv::testing::AuftragTest {
protected:
    void SetUp() override
    {
        AuftragTest::SetUp();
        // the articles the positions name (a position names an existing article)
        for (const char* nr : {"A-1", "HALTER-BG"})
            exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('%1', 'Teil')").arg(QLatin1String(nr)));
    }
    void TearDown() override
    {
        // The driver is reset after each test because it is set through a static function and may
        // hold a lambda that refers to a finished test's local variables. The base is torn down
        // last, the reverse of SetUp.
        mv::vcl::Form::setModalDriver(nullptr);
        Formularregister().entfernen(QStringLiteral("TFAuftragNeu"));
        AuftragTest::TearDown();
    }
    // A step of 0 makes gen_id return the current value without drawing a number, so looking does
    // not disturb the count.
    int generator() { return scalar(QStringLiteral("select gen_id(GEN_AUFSTAMM, 0) from RDB$DATABASE")).toInt(); }
    // The fixed arguments, such as "intern" and "PR-7", come back as expected column values in the
    // first test; changing them here means changing that table too.
    TErgebnis<int> anlegenErgebnis(const QString& art, const QString& kunde = QStringLiteral("20001"), int vertreter = 0)
    {
        return m_auftrag->_Auftrag_Anlegen(art, QStringLiteral("intern"), QStringLiteral("PR-7"), QDate(2025, 3, 3),
                                           QStringLiteral("Bemerkung"), kunde, vertreter, QStringLiteral("Frau Kauf"),
                                           QStringLiteral("Sehr geehrte Frau Kauf"));
    }
    // the new number; -1 when not done
    int anlegen(const QString& art, const QString& kunde = QStringLiteral("20001"), int vertreter = 0)
    {
        // Drops the kind of answer and its text; tests that check why a head was not made use
        // anlegenErgebnis or call the service directly.
        return anlegenErgebnis(art, kunde, vertreter).wertOder(-1);
    }
};

TEST_F(AuftragAnlegen, StockOrderTakesTheNextNumberAndTheCustomersData)
{
    // A known starting point makes the next number predictable: 41000 + 1 = 41001.
    exec(QStringLiteral("SET GENERATOR GEN_AUFSTAMM TO 41000"));
    const int nr = anlegen(QStringLiteral("Lagerauftrag"));
    EXPECT_EQ(nr, 41001);
    const QString w = QStringLiteral("AUFTRAGNR = %1").arg(nr);
    // The name may be an SQL expression as well as a column, as with the cast of BESTDATUM. An
    // empty QVariant as the value means that the column must be null.
    struct Spalte {
        const char* name;
        QVariant wert;
    };
    // The expected values come from three sides: the flags of the kind, the data stored for
    // customer 20001 and the settings, and the arguments fixed in anlegenErgebnis.
    const Spalte spalten[] = {
        {"AUFTRAGTYP", "Lagerauftrag"},
        {"LAGERAUF", "J"},
        {"ERSTMUSTER", "N"},
        {"KANBAN", "N"},
        {"RAKZ", "N"},
        {"REPARATUR", "N"},
        {"LIEFERPLANAUFTRAG", "N"},
        {"ABRUFAUF", "N"},
        {"REKLAMATION", "N"},
        {"PLZ_ORT", "D 12345 Musterstadt"},
        {"NAME", "Muster GmbH"},
        {"BEZEICHNUNG", "Werk Nord"},
        {"STRASSE", "Hauptstraße 1"},
        {"KUNDENUM", "20001"},
        {"WAEHRUNGNR", 3},  // the customer has none: the settings' default
        {"ZAHLZIELNR", 2},
        {"LIEFERBEDNR", 4},
        {"VERSANDARTNR", 1},
        {"VERTRETERNR", 5},  // none given: the customer's
        {"ZUSTAENDIG", "Arne Vorbereiter"},
        {"ZUSTAENDIG_FERTIGUNG", 9},
        {"BEARBEITER", "Thea Tester"},
        {"KOMPLETTLIEFERUNG", "J"},
        {"VERSANDTERMIN", "Termin ist Versandtermin"},
        {"ADRESSE_VERSION", 1},
        {"BESTELLNR", "intern"},
        {"PROJEKTNR", "PR-7"},
        {"BESTELLER", "Frau Kauf"},
        {"BRIEF_ANREDE", "Sehr geehrte Frau Kauf"},
        {"cast(BESTDATUM as date)", QDate(2025, 3, 3)},
        {"DMS_GRUPPE_NR", QVariant()},
    };
    // The trace names the column, since a failure in the loop would otherwise show only the two
    // values.
    for (const Spalte& s : spalten) {
        SCOPED_TRACE(s.name);
        const QVariant v = feld(QStringLiteral("AUFSTAMM"), QLatin1String(s.name), w);
        // Compared as text, so the number types of the table and of the database need not agree.
        // Null is checked apart, because as text it would look the same as an empty string.
        if (s.wert.isValid())
            EXPECT_EQ(v.toString(), s.wert.toString());
        else
            EXPECT_TRUE(v.isNull());
    }
    // a customer's own currency wins; an agent given is kept
    exec(QStringLiteral("update KUNDEN set WAEHRUNGNR = 8 where KUNDENNR = '20001'"));
    // Agent 3 is given although the customer has agent 5, and the customer now has currency 8
    // although the default is 3; both checks below therefore tell the two sources apart.
    const int zweiter = anlegen(QStringLiteral("Auftrag"), QStringLiteral("20001"), 3);
    EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("WAEHRUNGNR"), QStringLiteral("AUFTRAGNR = %1").arg(zweiter)).toInt(), 8);
    EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("VERTRETERNR"), QStringLiteral("AUFTRAGNR = %1").arg(zweiter)).toInt(), 3);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(AuftragAnlegen, HeadFlagsOfEveryKind)
{
    // Runs over the codes from 0 to Anzahl - 1, so a kind added to that range is tested without a
    // change here.
    for (int code = 0; code < auftragsart::Anzahl; ++code) {
        const QString art = auftragsart::text(code);
        SCOPED_TRACE(art.toStdString());
        const int nr = anlegen(art);
        // Stops the test at once: with -1 as the number, the flag checks would look for a head
        // that does not exist.
        ASSERT_GT(nr, 0);
        // The expectation is taken from auftragsart itself, so the loop shows that the service
        // follows that table; the fixed counts after it pin down part of the table's content.
        const QString eigenes = auftragsart::kopfFlag(art);
        // Goes through all head flags and not just the kind's own, because the others must hold
        // "N" rather than null. A kind without a flag of its own expects "N" throughout.
        for (const QString& flag : auftragsart::kopfFlags())
            EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), flag, QStringLiteral("AUFTRAGNR = %1").arg(nr)).toString(),
                      flag == eigenes ? QStringLiteral("J") : QStringLiteral("N"))
                << flag.toStdString();
    }
    // the stock-order kinds of part sets and tanks set no flag through the
    // service, complaint kinds only the complaint order
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFSTAMM where LAGERAUF = 'J'")), 1);
    // Each kind has made exactly one head above, so a count of 1 means that a single kind sets
    // this flag.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFSTAMM where REKLAMATION = 'J'")), 1);
}

TEST_F(AuftragAnlegen, UnknownCustomerGivesAHeadWithoutCustomerData)
{
    // A customer number without a customer is no error for the service: the head is still made and
    // gets its number.
    const int nr = anlegen(QStringLiteral("Auftrag"), QStringLiteral("99999"));
    ASSERT_GT(nr, 0);
    const QString w = QStringLiteral("AUFTRAGNR = %1").arg(nr);
    // KUNDENUM is in the list as well, so the unknown number itself is not stored in the head.
    for (const char* s : {"KUNDENUM", "NAME", "PLZ_ORT", "WAEHRUNGNR", "ZAHLZIELNR", "ZUSTAENDIG"})
        EXPECT_TRUE(feld(QStringLiteral("AUFSTAMM"), QLatin1String(s), w).isNull()) << s;
    // This flag falls back to "N" instead of null; with customer 20001 the first test gets "J".
    EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("KOMPLETTLIEFERUNG"), w).toString(), QStringLiteral("N"));
}

TEST_F(AuftragAnlegen, LongUserNamesAreCutToTheColumns)
{
    // The name has 34 characters, and the check below expects its first 20: "Maximiliane", the
    // space and "Musterma".
    Aktueller_Anwendername = QStringLiteral("Maximiliane Mustermann-Lüdenscheid");
    // For this 32-character name there is no check of the stored text; here it is enough that the
    // head can be made.
    exec(QStringLiteral("update USERDATEN set NAME = 'Bartholomäus Vorbereiter-Schmidt' where NUMMER = 7"));
    const int nr = anlegen(QStringLiteral("Auftrag"));
    ASSERT_GT(nr, 0);
    EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("BEARBEITER"), QStringLiteral("AUFTRAGNR = %1").arg(nr)).toString(),
              QStringLiteral("Maximiliane Musterma"));
    EXPECT_TRUE(berichte().isEmpty());
}

// A head that cannot be made answers the failure with the text the user is
// shown and writes nothing; the service shows nothing itself.
TEST_F(AuftragAnlegen, AFailingHeadAnswersItsErrorAndWritesNothing)
{
    // One way of breaking the creation, with the beginning of the answer expected for it.
    struct Fall {
        const char* name;
        const char* kaputt;   // the statement that breaks the step
        const char* meldung;  // the start of the answer's text
        bool langeBestellNr;  // an order number longer than its column
    };
    // The order counts, as the breakages are not undone between the cases. The overlong number
    // comes first, while the tables are whole. In the last case the customer column is still
    // missing, yet the error about the number is expected, so the number is drawn before the
    // customer data is read.
    const Fall faelle[] = {
        {"Einfuegen", nullptr, "Fehler beim Anlegen des Auftrags.\r\ninsert into AUFSTAMM", true},
        {"Kundendaten", "alter table KUNDEN drop VERSANDTERMIN",
         "Fehler beim Ermitteln der Kundendaten bei Auftragsanlage.\r\nselect k.*", false},
        {"Nummer", "drop procedure AUFSTAMM_NEXTAUFTRAGNR", "Fehler beim Anlegen des Auftrags.\r\n", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.kaputt)
            exec(QLatin1String(f.kaputt));
        // Called directly because the wrapper fixes the order number; 400 characters are meant to
        // overflow the column and make the insert itself fail.
        const TErgebnis<int> r = m_auftrag->_Auftrag_Anlegen(
            QStringLiteral("Auftrag"), f.langeBestellNr ? QString(400, QLatin1Char('X')) : QStringLiteral("intern"),
            QString(), QDate(2025, 3, 3), QString(), QStringLiteral("20001"), 0, QString(), QString());
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        // Only the start is compared: message, line break and, where given, the first words of the
        // failing statement. What the database adds after that is left open.
        EXPECT_TRUE(r.Meldung().startsWith(QString::fromUtf8(f.meldung))) << r.Meldung().toStdString();
        EXPECT_FALSE(r.Detail().isEmpty());
        // Counts the whole table, which works because no case may leave a head for the next one.
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFSTAMM")), 0);
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
    // No message box was opened: the text reaches the user through the caller, which gets it in
    // the answer.
    EXPECT_EQ(m_boxen->count(), 0);
}

// A completion of the head commits with it: written when it is done, and
// when it answers anything else no head stays and its answer is the answer
TEST_F(AuftragAnlegen, CompletionCommitsWithTheHeadOrNothingIsKept)
{
    struct Fall {
        const char* name;
        TErgebnisBasis::Art antwort;  // of the completion
    };
    // One completion that agrees and one that refuses; the refusal shows that an answer other than
    // Erledigt undoes the head even without an exception.
    const Fall faelle[] = {{"done", TErgebnisBasis::Erledigt}, {"refused", TErgebnisBasis::Abgelehnt}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Counted anew in each case, because the first one leaves its head behind: it goes from 0
        // to 1, and the refused one starts at 1 and must stay there.
        const int vorher = anzahl(QStringLiteral("select count(*) from AUFSTAMM"));
        // Keeps -1 if the completion is never called, which the check for a number above 0 then
        // reports.
        int gesehen = -1;
        const TErgebnis<int> r = m_auftrag->_Auftrag_Anlegen(
            QStringLiteral("Auftrag"), QString(), QString(), QDate(2025, 3, 3), QString(), QStringLiteral("20001"), 0,
            QString(), QString(), [&](mv::db::Transaction* t, int nr) -> TErgebnis<> {
                // Noted outside the lambda, so the number is known even in the refused case, where
                // the answer carries no value.
                gesehen = nr;
                // the head is there in the completion's transaction
                datenzugriff::ausfuehren(t, QStringLiteral("update AUFSTAMM set BEMERKUNG = 'ergänzt' where AUFTRAGNR = :nr"),
                                         {{QStringLiteral("nr"), nr}});
                // The answer is given after the update, so a refusal has both the new head and its
                // changed remark to take back.
                if (f.antwort == TErgebnisBasis::Erledigt)
                    return {};
                return TErgebnis<>::Abgelehnt(QStringLiteral("nicht ergänzt"));
            });
        EXPECT_GT(gesehen, 0);
        // The kind of the completion's answer must come through unchanged: a refusal stays
        // Abgelehnt and does not turn into Fehler.
        EXPECT_EQ(r.art(), f.antwort) << r.Meldung().toStdString();
        if (r.ok()) {
            // The caller gets the same number that the completion worked with.
            EXPECT_EQ(*r, gesehen);
            EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("BEMERKUNG"),
                           QStringLiteral("AUFTRAGNR = %1").arg(gesehen))
                          .toString(),
                      QStringLiteral("ergänzt"));
            EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFSTAMM")), vorher + 1);
        } else {
            // The refusal's own text arrives without a prefix from the service.
            EXPECT_EQ(r.Meldung(), QStringLiteral("nicht ergänzt"));
            EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFSTAMM")), vorher);
        }
    }
    EXPECT_EQ(m_boxen->count(), 0);
}

// The kind is the window's choice: an empty one draws no number and opens
// nothing, not even when the order-kind dialog is in the program
TEST_F(AuftragAnlegen, EmptyKindDrawsNothingAndOpensNoDialog)
{
    Formularregister().registrieren<TFTestAuftragNeu>(QStringLiteral("TFAuftragNeu"));
    bool geoeffnet = false;
    // If the dialog were opened after all, the driver would answer it with code 0 and OK, so the
    // test would fail on its checks instead of waiting for a user.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& dialog) {
        geoeffnet = true;
        _Auswahl_Geben(&dialog, TAuswahl(QStringLiteral("0")));
        dialog.setModalResult(mv::vcl::mrOk);
    });
    // The generator is compared as well as the table, because a drawn number is not given back by
    // a rollback and would show even if no head remained.
    const int vorher = generator();
    // A kind of blanks only counts as empty too.
    for (const QString& art : {QString(), QStringLiteral("  ")}) {
        SCOPED_TRACE(art.toStdString());
        // The answer is Abgebrochen, not Fehler: nothing went wrong, there was just no choice to
        // work with.
        EXPECT_EQ(anlegenErgebnis(art).art(), TErgebnisBasis::Abgebrochen);
    }
    EXPECT_FALSE(geoeffnet);
    EXPECT_EQ(generator(), vorher);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFSTAMM")), 0);
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(AuftragAnlegen, PositionNumbersAndTheirFailures)
{
    kopf(500, QStringLiteral("Auftrag"));
    int pos = 0;
    QString fehler;
    // Passing -1 as the position asks for the next free number of the order, which comes back
    // through pos: 1, 2, 3 for an order that starts without positions.
    for (int erwartet : {1, 2, 3}) {
        ASSERT_GT(position(QStringLiteral("Auftrag"), 500, -1, QStringLiteral("A-1"), 1, QString(), 10, 1, 0, &fehler, &pos), 0);
        EXPECT_EQ(pos, erwartet);
        EXPECT_TRUE(fehler.isEmpty());
    }
    // numbers given: used as they are, a position number below 0 refused
    EXPECT_EQ(position(QStringLiteral("Auftrag"), 500, 7, QStringLiteral("A-1"), 1, QString(), 10, 1, 0, &fehler, &pos,
                       true, 9001),
              9001);
    // The same -1 that drew a number in the loop is refused here, because the flag before the
    // record number says that both numbers are given. The record number 9002 is fine, so the
    // refusal is about the position alone.
    EXPECT_EQ(position(QStringLiteral("Auftrag"), 500, -1, QStringLiteral("A-1"), 1, QString(), 10, 1, 0, &fehler, &pos,
                       true, 9002),
              -1);
    EXPECT_EQ(fehler, QStringLiteral("Auftragsposition-Nr. konnte nicht erzeugt werden oder ist ungültig."));
    // The reverse case: position 8 is fine and the record number is not, which has its own
    // message.
    EXPECT_EQ(position(QStringLiteral("Auftrag"), 500, 8, QStringLiteral("A-1"), 1, QString(), 10, 1, 0, &fehler, &pos,
                       true, -1),
              -1);
    EXPECT_EQ(fehler, QStringLiteral("Satznummer konnte nicht erzeugt werden."));
    // a database error fills the error text (the record number is taken)
    EXPECT_EQ(position(QStringLiteral("Auftrag"), 500, 8, QStringLiteral("A-1"), 1, QString(), 10, 1, 0, &fehler, &pos,
                       true, 9001),
              -1);
    // Record 9001 was written further up, so this insert fails in the database; only the fixed
    // beginning of the text is compared.
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Fehler beim Anlegen der Auftragsposition.\r\n"))) << fehler.toStdString();
    // Three drawn positions and the one given as 7 make four; the three refused calls left no row.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = 500")), 4);
}

TEST_F(AuftragAnlegen, PositionValuesAndFlags)
{
    kopf(501, QStringLiteral("Auftrag"));
    // 10 × 25 / 10 less 10 %
    const int a = position(QStringLiteral("Auftrag"), 501, -1, QStringLiteral("A-1"), 10, QString(), 25, 10, 10);
    EXPECT_DOUBLE_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("SUMME"), QStringLiteral("NUMMER = %1").arg(a)).toDouble(), 22.5);
    // For a new position the order value starts out equal to the sum, with price unit and discount
    // already worked in.
    EXPECT_DOUBLE_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("BESTELLWERT"), QStringLiteral("NUMMER = %1").arg(a)).toDouble(), 22.5);
    // price unit 0 counts as 1 and is stored as 1
    const int b = position(QStringLiteral("Auftrag"), 501, -1, QStringLiteral("A-1"), 4, QString(), 2.5, 0, 0);
    // Storing 1 in place of 0 leaves a price unit that later calculations can divide by.
    EXPECT_DOUBLE_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("PREISMENGE"), QStringLiteral("NUMMER = %1").arg(b)).toDouble(), 1);
    // With the unit taken as 1, the sum is 4 × 2.5 / 1 = 10.
    EXPECT_DOUBLE_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("SUMME"), QStringLiteral("NUMMER = %1").arg(b)).toDouble(), 10);

    // the position flags of each kind
    for (int code = 0; code < auftragsart::Anzahl; ++code) {
        const QString art = auftragsart::text(code);
        SCOPED_TRACE(art.toStdString());
        // No article is passed, so each kind is tested with a plain text line and the flags cannot
        // depend on an article.
        const int n = position(art, 501, -1, QString(), 1);
        ASSERT_GT(n, 0);
        // Unlike the head, where one flag belongs to a kind, a position can have several set,
        // hence the list.
        const QStringList ja = auftragsart::positionsFlagsJ(art);
        for (const QString& flag : auftragsart::positionsFlags())
            EXPECT_EQ(feld(QStringLiteral("AUFPOS"), flag, QStringLiteral("NUMMER = %1").arg(n)).toString(),
                      ja.contains(flag) ? QStringLiteral("J") : QStringLiteral("N"))
                << flag.toStdString();
        // Without an article there is no part to point to, so TEILEID stays null.
        EXPECT_TRUE(feld(QStringLiteral("AUFPOS"), QStringLiteral("TEILEID"), QStringLiteral("NUMMER = %1").arg(n)).isNull());
        // Compared as text, so null and an empty TYP both pass.
        EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("TYP"), QStringLiteral("NUMMER = %1").arg(n)).toString(), QString());
    }
    // an unreadable due date is refused, nothing written
    QString fehler;
    // 31 February does not exist; the date must be refused and not moved into March. The count
    // taken before shows that no row was written.
    const int vorher = anzahl(QStringLiteral("select count(*) from AUFPOS"));
    EXPECT_EQ(position(QStringLiteral("Auftrag"), 501, -1, QStringLiteral("A-1"), 1, QStringLiteral("31.02.2025"), 10,
                       1, 0, &fehler),
              -1);
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS")), vorher);
}

// Quantities, prices and values that are no numbers or out of range, and
// an article number without an article, are refused with their reason; the
// article is looked up in the transaction that writes the position.
TEST_F(AuftragAnlegen, PositionsWithValuesThatAreNoNumbersOrWithoutAnArticleAreRefused)
{
    kopf(503, QStringLiteral("Auftrag"));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // One position to be refused, with the full error text expected; the text also serves as the
    // trace.
    struct Fall {
        const char* artikel;
        double menge, preis, preismenge, rabatt;
        const char* fehler;
    };
    // In the rows for single values only one value is wrong, so the message shows which check
    // fired. NaN needs a check of its own, because comparing it with a limit is false either way.
    // 1e300 is a finite number and therefore gets the range message, while infinity counts as no
    // number.
    const Fall faelle[] = {
        {"A-1", nan, 10, 1, 0, "Die Menge ist keine gültige Zahl."},
        {"A-1", inf, 10, 1, 0, "Die Menge ist keine gültige Zahl."},
        {"A-1", 1e300, 10, 1, 0, "Die Menge 1e+300 liegt außerhalb des erlaubten Bereichs (±1.000.000.000.000)."},
        {"A-1", 1, nan, 1, 0, "Der Einzelpreis ist keine gültige Zahl."},
        {"A-1", 1, -inf, 1, 0, "Der Einzelpreis ist keine gültige Zahl."},
        {"A-1", 1, 10, nan, 0, "Die Preismenge ist keine gültige Zahl."},
        {"A-1", 1, 10, 1, nan, "Der Rabatt ist keine gültige Zahl."},
        // each value in range, their product not
        {"A-1", 1e9, 1e9, 1, 0, "Der Positionswert 1e+18 liegt außerhalb des erlaubten Bereichs (±1.000.000.000.000)."},
        {"GIBT-ES-NICHT", 1, 10, 1, 0, "Der Artikel \"GIBT-ES-NICHT\" existiert nicht."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fehler);
        QString fehler;
        EXPECT_EQ(position(QStringLiteral("Auftrag"), 503, -1, QString::fromUtf8(f.artikel), f.menge, QString(), f.preis,
                           f.preismenge, f.rabatt, &fehler),
                  -1);
        // The whole text is compared, including the way the value and the limit are written, so a
        // change of number format shows here.
        EXPECT_EQ(fehler, QString::fromUtf8(f.fehler));
    }
    // None of the refused positions left a row, whichever check stopped it.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = 503")), 0);
    // an article deleted after it was picked: refused when the position is written
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('WEG', 'Teil')"));
    // The row is gone before the position is written, so the refusal must come from looking the
    // article up at that moment and not from an earlier pick.
    exec(QStringLiteral("delete from ARTIKEL where ARTIKELNR = 'WEG'"));
    QString fehler;
    EXPECT_EQ(position(QStringLiteral("Auftrag"), 503, -1, QStringLiteral("WEG"), 1, QString(), 10, 1, 0, &fehler), -1);
    EXPECT_EQ(fehler, QStringLiteral("Der Artikel \"WEG\" existiert nicht."));
    // the price update refuses the same values
    ASSERT_GT(position(QStringLiteral("Auftrag"), 503, 1, QStringLiteral("A-1"), 2, QString(), 10, 1, 0), 0);
    // Price and quantity are tried in turn: NaN as the price here, a quantity of 1e300 in the next
    // call.
    EXPECT_FALSE(m_auftrag->_AufPos_Preis_Setzen(503, 1, nan, 1, 2, 0, QStringLiteral("J"), 0));
    EXPECT_FALSE(m_auftrag->_AufPos_Preis_Setzen(503, 1, 10, 1, 1e300, 0, QStringLiteral("J"), 0));
    EXPECT_TRUE(m_auftrag->_AufPos_Preis_Setzen(503, 1, 12, 1, 3, 0, QStringLiteral("J"), 0));
    // The position was made with 2 × 10; the accepted update gives 3 × 12 / 1 = 36. The order
    // number is enough to find the row, since it is the only one in order 503.
    EXPECT_DOUBLE_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("SUMME"), QStringLiteral("AUFTRAGNR = 503")).toDouble(), 36);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(AuftragAnlegen, DeliverySchedulePositionIsDisposedAndReserved)
{
    kopf(502, QStringLiteral("Lieferplanauftrag"));
    // The internal date is to lie two working days before the customer's date.
    m_dg->AUFPOS_DIFF_INTTERMIN_KDTERMIN = 2;
    const int n = position(QStringLiteral("Lieferplanauftrag"), 502, -1, QStringLiteral("HALTER-BG"), 40,
                           QStringLiteral("17.03.2025"));
    ASSERT_GT(n, 0);
    const QString w = QStringLiteral("NUMMER = %1").arg(n);
    // Both marks are set while the position is being made; the test calls no separate disposition
    // step.
    EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("DISPONIERT"), w).toString(), QStringLiteral("J"));
    EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("DECKUNG_DURCH_LAGERAUFTRAG"), w).toString(), QStringLiteral("J"));
    // 17.03.2025 is a Monday: one working day back is Friday the 14th, two is Thursday the 13th.
    EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("INTERNERTERMIN"), w).toDate(), QDate(2025, 3, 13));
    // Stops here unless there is exactly one reservation, because the checks that follow read the
    // fields of a single row.
    ASSERT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES")), 1);
    // Used as the condition in the checks below, so these columns are tested by the row being
    // found. Position 1 is the number drawn for the first line of the order.
    const QString r = QStringLiteral("OBERAUFNR = 502 and OBERAUFPOS = 1 and OBERAUFART = 'K' and TEILENR = 'HALTER-BG' "
                                     "and TEILEART = 'A' and ERLEDIGT = 'N' and BENUTZER = 'TESTER'");
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where ") + r), 1);
    // The full quantity of the position, 40, is reserved.
    EXPECT_DOUBLE_EQ(feld(QStringLiteral("LAGERRES"), QStringLiteral("RESERVIERUNGSMENGE"), r).toDouble(), 40);
    // The reservation carries the internal date, the 13th, and not the customer's date, the 17th.
    EXPECT_EQ(feld(QStringLiteral("LAGERRES"), QStringLiteral("cast(TERMIN as date)"), r).toDate(), QDate(2025, 3, 13));
    // the stock at that moment, as the stock area tells it: none
    EXPECT_EQ(feld(QStringLiteral("LAGERRES"), QStringLiteral("LAGERBESTAND"), r), QVariant(0.0));

    // without a due date: no internal date, a reservation without date
    const int ohne = position(QStringLiteral("Lieferplanauftrag"), 502, -1, QStringLiteral("HALTER-BG"), 5);
    EXPECT_TRUE(feld(QStringLiteral("AUFPOS"), QStringLiteral("INTERNERTERMIN"), QStringLiteral("NUMMER = %1").arg(ohne)).isNull());
    // This was the second position of order 502, so its reservation is found under OBERAUFPOS 2.
    EXPECT_TRUE(feld(QStringLiteral("LAGERRES"), QStringLiteral("TERMIN"), QStringLiteral("OBERAUFPOS = 2")).isNull());
    // a text line without article reserves nothing
    position(QStringLiteral("Lieferplanauftrag"), 502, -1, QString(), 1);
    // Still two: one for each position with an article, with and without a date, and none for the
    // text line.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES")), 2);
}

TEST_F(AuftragAnlegen, InternalDate)
{
    // The due date is given twice, as text and as a date, because the method takes both. With
    // ergebnis false, intern has no meaning.
    struct Fall {
        const char* name;
        int tage;
        const char* terminText;
        QDate termin;
        const char* internText;
        bool ergebnis;
        QDate intern;
    };
    // 17.03.2025 is a Monday, so one day back skips the weekend to Friday the 14th. From Tuesday
    // 22.04.2025 the way leads over Easter Monday, the weekend and Good Friday to Thursday the
    // 17th. A blank text or an invalid date alone is enough to get no result, and an internal date
    // already entered is left alone.
    const Fall faelle[] = {
        {"two working days: Monday to Thursday", 2, "17.03.2025", QDate(2025, 3, 17), "", true,
         QDate(2025, 3, 13)},
        {"over a weekend", 1, "17.03.2025", QDate(2025, 3, 17), "", true, QDate(2025, 3, 14)},
        {"over Easter", 1, "22.04.2025", QDate(2025, 4, 22), "", true, QDate(2025, 4, 17)},
        {"0 days", 0, "17.03.2025", QDate(2025, 3, 17), "", true, QDate(2025, 3, 17)},
        {"no due date", 2, " ", QDate(2025, 3, 17), "", false, QDate()},
        {"invalid due date", 2, "17.03.2025", QDate(), "", false, QDate()},
        {"an internal date stays", 2, "17.03.2025", QDate(2025, 3, 17), "01.03.2025", false, QDate()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The setting is changed for each case and read by the service when it calculates.
        m_dg->AUFPOS_DIFF_INTTERMIN_KDTERMIN = f.tage;
        QDate intern;
        EXPECT_EQ(m_auftrag->_AufPos_InternerTermin_Berechnen(QString::fromUtf8(f.terminText),
                                                              QString::fromUtf8(f.internText), f.termin, QDate(),
                                                              QStringLiteral("A"), QStringLiteral("X"), QString(), intern),
                  f.ergebnis);
        // The date is compared only when the method reports a result; otherwise the return value
        // is all that is tested.
        if (f.ergebnis)
            EXPECT_EQ(intern, f.intern);
    }
}

TEST_F(AuftragAnlegen, DatesPricesAndNetValue)
{
    kopf(503, QStringLiteral("Auftrag"));
    // Position 1 gets two lines, an article line and a text line, so the test can show which
    // updates reach both. Position 2 must stay untouched by them.
    zeile(1, 503, 1, QStringLiteral("A"), QStringLiteral("A-1"), 2);
    zeile(2, 503, 1, QStringLiteral("T"));
    zeile(3, 503, 2, QStringLiteral("A"), QStringLiteral("A-2"), 1.3333);
    // dates and prices go to every line of the position
    EXPECT_TRUE(m_auftrag->_AufPos_Termin_Setzen(503, 1, QDate(2025, 5, 2), QDate(2025, 5, 6)));
    // The internal date is the first of the two dates passed and the due date the second: 2 May
    // goes to INTERNERTERMIN and 6 May to TERMIN. Two rows mean that the text line was changed
    // too.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS where AUFPOS = 1 and TERMIN = '2025-05-06' and "
                                    "INTERNERTERMIN = '2025-05-02'")),
              2);
    // Price unit 0 counts as 1 here as well: 4 × 30 / 1 = 120, less 50 % gives 60. The last
    // argument, 0, is stored as null in PREISSATZNR. BESTELLWERT is 20 beside a sum of 60, so the
    // update does not bring the two in line.
    EXPECT_TRUE(m_auftrag->_AufPos_Preis_Setzen(503, 1, 30, 0, 4, 50, QStringLiteral("N"), 0));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS where AUFPOS = 1 and SUMME = 60 and BMENGE = 4 and "
                                    "RABATT = 50 and SKONTOFAEHIG = 'N' and PREISSATZNR is null and BESTELLWERT = 20")),
              1);
    // the net value sums every line, rounded to cents
    EXPECT_TRUE(m_auftrag->_Auftrag_NettoSumme_Setzen(503));
    // At 43.33 the net value is below the 60 now in SUMME of position 1, so it is not the total of
    // that column.
    EXPECT_DOUBLE_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("NETTOSUMME"), QStringLiteral("AUFTRAGNR = 503")).toDouble(),
                     43.33);
}

TEST_F(AuftragAnlegen, ReadingContractsKindsAndCustomerSince)
{
    kopf(600, QStringLiteral("Mengenkontrakt"));
    kopf(601, QStringLiteral("Mengenkontrakt"));
    kopf(602, QStringLiteral("Auftrag"));
    // Without a condition, all three orders get the same order number, so the next check can
    // depend only on their kind.
    exec(QStringLiteral("update AUFSTAMM set BESTELLNR = 'RV-1'"));
    // Of the two contracts the higher number is given; 602 is higher still but is passed over,
    // being an ordinary order.
    EXPECT_EQ(m_auftrag->_MK_Vorhanden(QStringLiteral("RV-1")).wertOder(0), 601);
    // Not found is a proper answer with the value -1. A database error would show as 0, the
    // fallback, so the two stay apart.
    EXPECT_EQ(m_auftrag->_MK_Vorhanden(QStringLiteral("RV-2")).wertOder(0), -1);
    // The text must reach the query as a value: read as SQL, its condition would hold for every
    // row and an order number would come back instead of -1.
    EXPECT_EQ(m_auftrag->_MK_Vorhanden(QStringLiteral("' or 1=1 --")).wertOder(0), -1);

    QString art;
    EXPECT_TRUE(m_auftrag->_Auftrag_Get_Auftragstyp(602, art));
    EXPECT_EQ(art, QStringLiteral("Auftrag"));
    // For an order that does not exist the output is emptied, so the "Auftrag" left from the call
    // before cannot be taken for its kind.
    EXPECT_FALSE(m_auftrag->_Auftrag_Get_Auftragstyp(4711, art));
    EXPECT_TRUE(art.isEmpty());
    // The same lookup with the kind as the return value instead of an output parameter.
    EXPECT_EQ(m_auftrag->_Auftragstyp_Holen(600), QStringLiteral("Mengenkontrakt"));

    // the customer-since date only after the first order
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('20002', 'NEU')"));
    // The first and only order of the new customer, which lets the date be set.
    kopf(603, QStringLiteral("Auftrag"), QStringLiteral("20002"));
    EXPECT_TRUE(m_auftrag->_Auftrag_Set_KundeSeitDatum(QStringLiteral("20002"), QDate(2025, 6, 1)));
    EXPECT_EQ(feld(QStringLiteral("KUNDEN"), QStringLiteral("cast(DATUM_KUNDE as date)"), QStringLiteral("KUNDENNR = '20002'")).toDate(),
              QDate(2025, 6, 1));
    // True is answered although no date is written, so it tells that the call went through and not
    // that the customer was changed.
    EXPECT_TRUE(m_auftrag->_Auftrag_Set_KundeSeitDatum(QStringLiteral("20001"), QDate(2025, 6, 1)));
    EXPECT_TRUE(feld(QStringLiteral("KUNDEN"), QStringLiteral("DATUM_KUNDE"), QStringLiteral("KUNDENNR = '20001'")).isNull());
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace

#include "anlegen_test.moc"
