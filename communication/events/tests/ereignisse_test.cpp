// The event engine: the condition language, firing by name with its
// questions, parameters, placeholders and reactions, and the database queue
// with its triggers.
#include <gtest/gtest.h>

#include "communication/events/daten/dataereig.h"
#include "communication/events/fenster/ereignislauf.h"
#include "core/data/aenderungsdienst.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "communication/tasks/daten/dataaufg.h"
#include "core/data/testing/stammdatentest.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/data/datenzugriff.h"
#include "platform/db/transaction.h"

using namespace mv::testing;

namespace {

// Runs a table of conditions through the evaluator and compares the result and the message of
// each; a condition that cannot be evaluated counts as not fulfilled.
TEST(Bedingungen, TheLanguageComparesComputesAndMatches)
{
    // The arithmetic cases fix some rules: numbers use a decimal comma, 7 / 2 is 3,5 and not 3,
    // and a division by zero yields 0 without a message. A bracket takes two operands, so (3 + 5 +
    // 1) is refused while ((3 + 5) - 3) is computed.
    const struct {
        const char* bedingung;
        // Texts compare without regard to case, and a percent sign at the start or end stands for
        // anything. "abab" fits "%ab" although "ab" also occurs earlier, so the end of the text
        // counts and not the first find. A lone "%" matches nothing, without a message. Texts know
        // = and <>, but not >.
        bool erfuellt;
        // Only the start is compared, because some messages go on after it. A null pointer demands
        // that no message arises, which keeps a plain "not fulfilled" such as 4 >= 5 apart from a
        // faulty condition.
        const char* meldung;  // the start of the one message, or none
    } faelle[] = {
        {"(3 + 5) > 7", true, nullptr},
        {"((3 + 5) - 3) = 5", true, nullptr},
        {"(7 / 2) = 3,5", true, nullptr},
        {"(1 / 0) = 0", true, nullptr},
        {"(3 + 5 + 1) > 2", false, "Es wurden zu wenig Klammern gesetzt:"},
        // a bracket around one value goes; groups side by side reduce in turn
        {"(5) > 3", true, nullptr},
        {"((6 / 2) + (1 + 2)) = 6", true, nullptr},
        {"(-2) < (0 - 1)", true, nullptr},
        {"(3 + 5 > 2", false, "Fehler: Es fehlt eine schließende Klammer!"},
        {"#tDateTime01.02.2003# < #tDateTime02.02.2003#", true, nullptr},
        {"03.03.2003 > 02.03.2003", true, nullptr},
        {"#tDateTime03-MAR-2003 07:15:23# > #tDateTime03.03.2003#", true, nullptr},
        {"#tStringHolzinger# = \"holzinger\"", true, nullptr},
        {"#tStringHolzinger# = \"Holz%\"", true, nullptr},
        {"#tStringHolzinger# = \"%inger\"", true, nullptr},
        {"#tStringHolzinger# = \"%olzi%\"", true, nullptr},
        {"#tStringHolzinger# <> \"Meier\"", true, nullptr},
        {"#tStringHolzinger# = \"%\"", false, nullptr},
        {"\"abab\" = \"%ab\"", true, nullptr},
        {"\"a\" > \"b\"", false, "Ereignissteuerung für Ereignis E:\r\nDie Bedingung ist fehlerhaft!\r\nVergleichsoperator nicht anwendbar!"},
        {"\"a\" = 5", false, "Ereignissteuerung für Ereignis E:\r\nDie Bedingung ist fehlerhaft!\r\nDie beiden Seiten"},
        {"5 >= 5", true, nullptr},
        {"4 >= 5", false, nullptr},
        {"5", false, "Ereignissteuerung für Ereignis E:\r\nDie Bedingung ist fehlerhaft!\r\nDie Bedingung hat keinen"},
        {" = 5", false, "Ereignissteuerung für Ereignis E:\r\nDie Bedingung ist fehlerhaft!\r\nDie linke Seite"},
    };
    for (const auto& f : faelle) {
        // A fresh evaluator per case, since the messages are collected in the object and are
        // counted below.
        TBedingungsauswertung a;
        EXPECT_EQ(a.erfuellt(QStringLiteral("E"), QString::fromUtf8(f.bedingung)), f.erfuellt) << f.bedingung;
        if (f.meldung) {
            // Stops here if the count is wrong, because first() on an empty list is not allowed.
            ASSERT_EQ(a.Meldungen.size(), 1) << f.bedingung;
            EXPECT_TRUE(a.Meldungen.first().startsWith(QString::fromUtf8(f.meldung)))
                << f.bedingung << ": " << a.Meldungen.first().toStdString();
            EXPECT_FALSE(a.Fehlertext.isEmpty());
        } else {
            EXPECT_TRUE(a.Meldungen.isEmpty()) << f.bedingung << ": " << a.Meldungen.join(QLatin1Char('|')).toStdString();
        }
    }
}

TEST(Bedingungen, ElementsHaveTheirTypesAndDatesTheirValues)
{
    // The expected codes: 1 for a date, tagged or bare, 2 for a text, tagged or quoted, 4 for a
    // whole number, 8 for a number with a decimal comma, and 0 for what is none of these, such as
    // an unquoted word or nothing.
    const struct {
        const char* element;
        int typ;
    } typen[] = {{"#tDateTime01.01.2020#", 1}, {"#tStringx#", 2}, {"\"x\"", 2}, {"01.02.03", 1},
                 {"-7", 4},                   {"7,5", 8},         {"abc", 0},   {"", 0}};
    for (const auto& t : typen)
        EXPECT_EQ(TBedingungsauswertung::elementTyp(QLatin1String(t.element)), t.typ) << t.element;
    // The tag is stripped, the English month abbreviation is understood, and the time is kept to
    // the second.
    EXPECT_EQ(TBedingungsauswertung::datumZeitWert(QStringLiteral("#tDateTime03-MAR-2003 07:15:23#")),
              QDateTime(QDate(2003, 3, 3), QTime(7, 15, 23)));
    // A two-digit year falls into this century, 03 becoming 2003, and a date without a time means
    // midnight.
    EXPECT_EQ(TBedingungsauswertung::datumZeitWert(QStringLiteral("01.02.03")), QDateTime(QDate(2003, 2, 1), QTime(0, 0)));
    // A day that does not exist gives an invalid value; it does not roll over into March.
    EXPECT_FALSE(TBedingungsauswertung::datumZeitWert(QStringLiteral("31.02.2003")).isValid());
}

// Fixture for the engine tests: it registers the tasks module, creates the engine, and offers
// helpers that write definitions and reactions straight into the tables and fire events with or
// without the program's display.
class Ereignisse : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // The engine gets the tasks module by name from the register, so task reactions fail
        // without this entry; one test below removes it for that very purpose.
        Formularregister().modulRegistrieren<T_dataAufg>(QStringLiteral("T_dataAufg"));
        m_ereig = std::make_unique<T_dataEreig>();
    }
    void TearDown() override
    {
        // The engine goes first, while the module it may use is still registered. The register
        // outlives the test, so the entry is taken out as well.
        m_ereig.reset();
        Formularregister().modulEntfernen(QStringLiteral("T_dataAufg"));
        StammdatenTest::TearDown();
    }
    // a definition with its named parameters (origin SourceField); its number
    int definition(const QString& name, const QStringList& werte, const char* aktiv = "J")
    {
        // Definitions, parameters, reactions and conditions draw their numbers from one counter,
        // so the helpers ask the engine for the next number instead of choosing one.
        const int nr = m_ereig->_Get_EreigDef_NextNummer();
        exec(QStringLiteral("insert into EREIGDEF (NUMMER, MODUL, EREIGNISBEZ, AKTIV, TYP) values (%1, 'BASIS', '%2', "
                            "'%3', 'Delphi')")
                 .arg(nr)
                 .arg(name, QLatin1String(aktiv)));
        // The parameters are registered as text whatever type the test fires later; the type that
        // counts for a firing comes with its value.
        QList<TParamsUebergabe> p;
        for (const QString& w : werte)
            p.append({w, QString(), PT_Text});
        // An EXPECT and not an ASSERT, because the fatal kind returns without a value and so does
        // not compile in a function that returns a number.
        EXPECT_TRUE(m_ereig->_Params_Eintragen(nr, p).ok());
        return nr;
    }
    // a reaction: its number
    int reaktion(int ereignis, const QString& typ, const QString& spalten, const QString& werte)
    {
        const int nr = m_ereig->_Get_EreigDef_NextNummer();
        // The extra columns and values are joined on with a leading comma, or left out if empty;
        // the two lists must agree in number and order. The values are raw SQL with their own
        // quotes. They are filled in last, together with the type in one call, so a percent sign
        // in them is not taken for a place marker.
        exec(QStringLiteral("insert into EREIGREAKTION (NUMMER, EREIGNISNR, AKTIV, TYP%1) values (%2, %3, 'J', '%4'%5)")
                 .arg(spalten.isEmpty() ? QString() : QStringLiteral(", ") + spalten)
                 .arg(nr)
                 .arg(ereignis)
                 .arg(typ, werte.isEmpty() ? QString() : QStringLiteral(", ") + werte));
        return nr;
    }
    // Builds one fired value in the shape the engine expects. The value is passed as text even for
    // numbers and dates; the type code says how to read it.
    static QVariantMap wert(const QString& bez, const QString& w, int typ)
    {
        return {{QStringLiteral("Bez"), bez}, {QStringLiteral("Wert"), w}, {QStringLiteral("Typ"), typ}};
    }
    // fired, and what the run leaves shown as the program shows it
    void ausloesenImProgramm(const QString& ereignis, const QVariantList& werte)
    {
        // The inner call finishes the firing before anything is shown, so questions reach the user
        // after the reactions have run.
        _Ereignis_Lauf_Zeigen(*m_ereig, m_ereig->_Ereignis_Ausloesen(ereignis, werte));
    }
    std::unique_ptr<T_dataEreig> m_ereig;
};

} // namespace

TEST_F(Ereignisse, AReactionRunsByNameWithoutRegardToCaseAndFillsItsPlaceholders)
{
    const int nr = definition(QStringLiteral("Zeitabweichung"), {QStringLiteral("AuftragNr")});
    // The placeholders are spelled differently from the registered names on purpose. The firing
    // user and the date are not among the parameters given to definition(); the engine supplies
    // them.
    reaktion(nr, QStringLiteral("Protokoll"), QStringLiteral("PROTOKOLL_TEXT"),
             QStringLiteral("'Auftrag [auftragnr] von [Ereignis-Auslöser] am [ereignis-datum]'"));
    m_ereig->_Ereignis_Ausloesen(QStringLiteral("zeitabweichung"),
                                 {wert(QStringLiteral("AuftragNr"), QStringLiteral("4711"), PT_Ganzzahl)});
    // The log keeps the event name as it was fired, here in lower case, and not as the definition
    // spells it.
    EXPECT_EQ(scalar(QStringLiteral("select EREIGNISTEXT || '|' || USERNAME || '|' || EREIGNISBEZ from EREIGPROTOKOLL"))
                  .toString(),
              QStringLiteral("Auftrag 4711 von TESTER am %1|TESTER|zeitabweichung")
                  .arg(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
    // the new log row tells every program
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EVENT_NACHRICHTEN where USERNAME = ' ' and EVENT = "
                                    "'Ereignis-Protokoll'")),
              1);
    // an inactive definition runs nothing
    exec(QStringLiteral("update EREIGDEF set AKTIV = 'N'"));
    m_ereig->_Ereignis_Ausloesen(QStringLiteral("Zeitabweichung"), {});
    // The one row is still that of the first firing; the inactive definition added none.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EREIGPROTOKOLL")), 1);
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Ereignisse, AnUnknownEventIsMadeOnlyWhenTheUserSaysYes)
{
    // The answer has to be laid ready before the firing, because the box is answered the moment it
    // opens.
    m_boxen->answer(mv::vcl::mrNo);
    ausloesenImProgramm(QStringLiteral("Neu"), {wert(QStringLiteral("A"), QStringLiteral("1"), PT_Ganzzahl)});
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EREIGDEF")), 0);
    // This one box was the question; after the "no" nothing further is said.
    EXPECT_EQ(m_boxen->count(), 1);

    m_boxen->answer(mv::vcl::mrYes);
    // The two values differ in type so that the column types and flags of the parameters made from
    // them can be told apart.
    ausloesenImProgramm(QStringLiteral("Neu"), {wert(QStringLiteral("AbwProzent"), QStringLiteral("3,5"), PT_Gleitkomma),
                                                         wert(QStringLiteral("Datum"), QStringLiteral("01.02.2003"), PT_DatumZeit)});
    // An event fired from program code is stored with the type 'Delphi'; one from the database
    // queue gets 'Interbase', as a later test shows.
    EXPECT_EQ(scalar(QStringLiteral("select MODUL || '|' || EREIGNISBEZ || '|' || AKTIV || '|' || TYP from EREIGDEF"))
                  .toString(),
              QStringLiteral("BASIS|Neu|J|Delphi"));
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Das Ereignis \"Neu\" wurde angelegt.")));
    // The two constants come first, then the fired values in their order. The last two letters say
    // whether a parameter may serve as a deadline and as a recipient: dates JN, the firing user
    // NJ, a plain number NN. With the definition that makes five numbers, hence the distance of 4
    // below.
    EXPECT_EQ(scalar(QStringLiteral("select list(HERKUNFT || ':' || FELD || ':' || FELDBEZ || ':' || FELDTYP || ':' || "
                                    "FUERTERMIN || FUEREMPFAENGER, ' ') from (select * from EREIGPARAM order by NUMMER)"))
                  .toString(),
              QStringLiteral("konstant:Ereignis-Datum:[Ereignis-Datum]:tDateTime:JN "
                             "konstant:Ereignis-Auslöser:[Ereignis-Auslöser]:tString:NJ "
                             "SourceField:AbwProzent:[AbwProzent]:tFloat:NN SourceField:Datum:[Datum]:tDateTime:JN"));
    // one counter: the definition and its parameters in a row
    EXPECT_EQ(scalar(QStringLiteral("select max(NUMMER) - min(NUMMER) from (select NUMMER from EREIGDEF union all "
                                    "select NUMMER from EREIGPARAM)"))
                  .toInt(),
              4);
}

TEST_F(Ereignisse, TheEngineAsksNothingItselfAndItsRunAnswersWhatTheUserDecides)
{
    // an unknown event: the run answers the question and makes nothing
    const TEreignisLauf unbekannt = m_ereig->_Ereignis_Ausloesen(QStringLiteral("Neu"), {});
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EREIGDEF")), 0);
    // The question comes back as data, with its kind and finished text; the caller decides whether
    // and how to ask.
    ASSERT_EQ(unbekannt.Fragen.size(), 1);
    EXPECT_EQ(unbekannt.Fragen[0].Art, TEreignisFrage::Anlegen);
    EXPECT_EQ(unbekannt.Fragen[0].Text,
              QStringLiteral("Das Ereignis \"Neu\" ist nicht vorhanden, soll es angelegt werden?"));

    // One event with three reactions whose outcomes differ: a notice, a log entry with a faulty
    // condition, and a task that asks first.
    const int nr = definition(QStringLiteral("Lager"), {QStringLiteral("Menge")});
    reaktion(nr, QStringLiteral("Hinweis"), QStringLiteral("HINWEIS_TEXT"), QStringLiteral("'Menge [Menge]'"));
    // The reaction's number is kept because the condition row has to refer to it.
    const int geprueft = reaktion(nr, QStringLiteral("Protokoll"), QStringLiteral("PROTOKOLL_TEXT, BEDINGUNG_CHECK"),
                                  QStringLiteral("'geprüft', 'J'"));
    // With the value filled in, the condition reads just "7". It has no comparison operator, so it
    // is faulty rather than unfulfilled.
    exec(QStringLiteral("insert into EREIGBEDINGUNG (NUMMER, REAKTIONNR, BEDINGUNG) values (%1, %2, '[Menge]')")
             .arg(m_ereig->_Get_EreigDef_NextNummer())
             .arg(geprueft));
    // a confirmed task is not made without the user's yes
    reaktion(nr, QStringLiteral("Aufgabe"), QStringLiteral("AUFG_EMPFAENGER, FRAGEN"), QStringLiteral("'DEMO', 'J'"));
    const TEreignisLauf lauf =
        m_ereig->_Ereignis_Ausloesen(QStringLiteral("Lager"), {wert(QStringLiteral("Menge"), QStringLiteral("7"), PT_Ganzzahl)});
    // The engine opened no box of its own, made no task, and wrote no log entry for the reaction
    // with the faulty condition.
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFGABEN")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EREIGPROTOKOLL")), 0);
    // The notice and the faulty condition come as messages in the order of their reactions; the
    // task is not among them but in the list of questions.
    ASSERT_EQ(lauf.Mitteilungen.size(), 2);
    EXPECT_EQ(lauf.Mitteilungen[0].art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(lauf.Mitteilungen[0].Meldung(),
              QStringLiteral("Automatisch generierter Hinweis für Ereignis Lager\r\n\r\n\"Menge 7\""));
    // A faulty condition is a refusal and not an error, which is why the program shows it as a
    // warning further down.
    EXPECT_EQ(lauf.Mitteilungen[1].art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(lauf.Mitteilungen[1].Meldung().startsWith(QStringLiteral("Ereignissteuerung für Ereignis Lager:")));
    ASSERT_EQ(lauf.Fragen.size(), 1);
    EXPECT_EQ(lauf.Fragen[0].Art, TEreignisFrage::Aufgabe);
    // the yes handed back makes the task
    const TEreignisLauf ja = m_ereig->_Frage_Bestaetigt(lauf.Fragen[0]);
    // An empty run means that carrying out the answer left nothing more to tell or ask.
    EXPECT_TRUE(ja.leer());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFGABEN where EMPFAENGER = 'DEMO'")), 1);
    exec(QStringLiteral("delete from AUFGABEN"));

    // as the program shows it: the same firing asks and tells
    m_boxen->answer(mv::vcl::mrYes);
    ausloesenImProgramm(QStringLiteral("Lager"), {wert(QStringLiteral("Menge"), QStringLiteral("7"), PT_Ganzzahl)});
    // Three boxes: the notice, the faulty condition and the question. The question comes last, so
    // last() finds it.
    EXPECT_EQ(m_boxen->count(), 3);
    EXPECT_TRUE(m_boxen->last().text.endsWith(QStringLiteral("Soll dieser Termin wirklich erstellt werden?")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFGABEN where EMPFAENGER = 'DEMO'")), 1);
    // the notice as an information, the faulty condition as a warning, the question with "Ja"/"Nein"
    QStringList arten;
    // Each box is pressed into one string of its first 22 characters, its type and its buttons, so
    // a single list comparison checks all three.
    for (const mv::vcl::MessageRecord& b : m_boxen->records())
        arten << b.text.left(22) + QLatin1Char('|') + QString::number(int(b.type)) + QLatin1Char('|')
                     + QString::number(b.buttons);
    // Both lists are sorted before the comparison, so it does not depend on the order in which the
    // boxes appeared.
    arten.sort();
    // Cuts the expected text after decoding it, at the same 22 characters: "Es wurde eingestellt,
    // daß" becomes "Es wurde eingestellt, " on both sides.
    const auto art = [](const char* anfang, mv::vcl::MsgType typ, int knoepfe) {
        return QString::fromUtf8(anfang).left(22) + QLatin1Char('|') + QString::number(int(typ)) + QLatin1Char('|')
               + QString::number(knoepfe);
    };
    QStringList erwartet{art("Automatisch generierter Hinweis", mv::vcl::MsgType::Information, mv::vcl::mbOK),
                         art("Ereignissteuerung für Ereignis", mv::vcl::MsgType::Warning, mv::vcl::mbOK),
                         art("Es wurde eingestellt, daß", mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)};
    erwartet.sort();
    EXPECT_EQ(arten, erwartet);
}

TEST_F(Ereignisse, ATaskReactionTakesItsDeadlineRecipientAndMakesNoDuplicate)
{
    const int nr = definition(QStringLiteral("Meldebestand erreicht"), {QStringLiteral("ArtNr"), QStringLiteral("Datum")});
    // The deadline is the fired date plus three days. AUFG_PARAMID becomes "A#LASCHE-60" and is
    // the mark by which a task for the same article can be recognised while duplicates are
    // switched off.
    reaktion(nr, QStringLiteral("Aufgabe"),
             QStringLiteral("AUFG_EMPFAENGER, AUFG_TERMIN_TEXT, AUFG_TAGETERMIN, AUFG_BETREFF_KZ, AUFG_BETREFF_TEXT, "
                            "AUFG_AUFGABE_KZ, AUFG_AUFGABE_TEXT, AUFG_ART, AUFG_KEINEDUPLIKATE, AUFG_PARAMID"),
             QStringLiteral("'DEMO', '[Datum]', 3, 10, '[ArtNr]', 3, 'Bestand von [ArtNr] prüfen', 'Aufgabe', 'J', "
                            "'A#[ArtNr]'"));
    const QVariantList werte{wert(QStringLiteral("ArtNr"), QStringLiteral("LASCHE-60"), PT_Text),
                             wert(QStringLiteral("Datum"), QStringLiteral("01.02.2003"), PT_DatumZeit)};
    m_ereig->_Ereignis_Ausloesen(QStringLiteral("Meldebestand erreicht"), werte);
    // The same firing again: the first task is still open, so none is added.
    m_ereig->_Ereignis_Ausloesen(QStringLiteral("Meldebestand erreicht"), werte);
    ASSERT_EQ(anzahl(QStringLiteral("select count(*) from AUFGABEN")), 1);
    // The stored mark has its placeholder filled, the sender is the login, and the task remembers
    // the number of the event it came from.
    EXPECT_EQ(scalar(QStringLiteral("select EMPFAENGER || '|' || ABSENDER || '|' || BETREFF_TEXT || '|' || AUFGABE_TEXT "
                                    "|| '|' || VONREAKTIONPARAMID || '|' || VONEREIGNISNR from AUFGABEN"))
                  .toString(),
              QStringLiteral("DEMO|TESTER|LASCHE-60|Bestand von LASCHE-60 prüfen|A#LASCHE-60|%1").arg(nr));
    // 1 February plus 3 days is 4 February, at midnight because the value had no time.
    EXPECT_EQ(scalar(QStringLiteral("select TERMIN from AUFGABEN")).toDateTime(),
              QDateTime(QDate(2003, 2, 4), QTime(0, 0)));
    // a done task no longer blocks; a date with its time is read with it
    exec(QStringLiteral("update AUFGABEN set ERLEDIGT = 'J'"));
    m_ereig->_Ereignis_Ausloesen(QStringLiteral("Meldebestand erreicht"),
                                 {wert(QStringLiteral("ArtNr"), QStringLiteral("LASCHE-60"), PT_Text),
                                  wert(QStringLiteral("Datum"), QStringLiteral("01.02.2003 10:30"), PT_DatumZeit)});
    // The maximum picks the new task: both fall on 4 February, the old one at 0:00 and the new one
    // at 10:30, so the time survives the adding of the days.
    EXPECT_EQ(scalar(QStringLiteral("select max(TERMIN) from AUFGABEN")).toDateTime(),
              QDateTime(QDate(2003, 2, 4), QTime(10, 30)));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Ereignisse, ConditionsDecideAndAFailingReactionLeavesTheOthersRunning)
{
    // Two log reactions with opposite conditions, then one that must fail, then one without a
    // condition. What the log holds afterwards shows which of them ran.
    const int nr = definition(QStringLiteral("Lager"), {QStringLiteral("Menge")});
    const int gross = reaktion(nr, QStringLiteral("Protokoll"), QStringLiteral("PROTOKOLL_TEXT, BEDINGUNG_CHECK"),
                               QStringLiteral("'gross', 'J'"));
    exec(QStringLiteral("insert into EREIGBEDINGUNG (NUMMER, REAKTIONNR, BEDINGUNG) values (%1, %2, '[Menge] > 5')")
             .arg(m_ereig->_Get_EreigDef_NextNummer())
             .arg(gross));
    // The two conditions exclude each other: for 7 the first holds, for 2 this one.
    const int klein = reaktion(nr, QStringLiteral("Protokoll"), QStringLiteral("PROTOKOLL_TEXT, BEDINGUNG_CHECK"),
                               QStringLiteral("'klein', 'J'"));
    exec(QStringLiteral("insert into EREIGBEDINGUNG (NUMMER, REAKTIONNR, BEDINGUNG) values (%1, %2, '[Menge] <= 5')")
             .arg(m_ereig->_Get_EreigDef_NextNummer())
             .arg(klein));
    // the tasks area missing makes this reaction fail
    reaktion(nr, QStringLiteral("Aufgabe"), QStringLiteral("AUFG_EMPFAENGER"), QStringLiteral("'DEMO'"));
    // Created after the failing reaction, so its entry shows that the run went on past the
    // failure.
    reaktion(nr, QStringLiteral("Protokoll"), QStringLiteral("PROTOKOLL_TEXT"), QStringLiteral("'danach'"));
    // Taken out before the firing, since the engine looks the module up when the reaction runs.
    Formularregister().modulEntfernen(QStringLiteral("T_dataAufg"));
    ausloesenImProgramm(QStringLiteral("Lager"), {wert(QStringLiteral("Menge"), QStringLiteral("7"), PT_Ganzzahl)});
    // 7 > 5 writes "gross", "klein" is left out, the task fails, and "danach" still follows.
    EXPECT_EQ(scalar(QStringLiteral("select list(EREIGNISTEXT) from (select * from EREIGPROTOKOLL order by NUMMER)"))
                  .toString(),
              QStringLiteral("gross,danach"));
    // The report arises because this run was shown; it is checked for its origin, its message and
    // the name of the missing module.
    ASSERT_EQ(berichte().size(), 1);
    // shown by the program: the report names the missing module, a fault of
    // the program
    EXPECT_EQ(berichte().first().routine, QStringLiteral("T_dataEreig"));
    EXPECT_TRUE(berichte().first().fehler.startsWith(QStringLiteral("Fehler beim Auslösen einer Ereignis-Reaktion!")))
        << berichte().first().fehler.toStdString();
    EXPECT_TRUE(berichte().first().fehlertext.contains(_Nicht_Enthalten_Text(QStringLiteral("T_dataAufg"))))
        << berichte().first().fehlertext.toStdString();
    // without the program's side (a service without a screen) the engine shows nothing itself
    const TEreignisLauf lauf =
        m_ereig->_Ereignis_Ausloesen(QStringLiteral("Lager"), {wert(QStringLiteral("Menge"), QStringLiteral("2"), PT_Ganzzahl)});
    // 2 <= 5 holds now, and a count of 1 over both firings shows that the first one did not write
    // it.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from EREIGPROTOKOLL where EREIGNISTEXT = 'klein'")).toInt(), 1);
    // Still the one report of the first firing: an undisplayed run adds none, and the failure is
    // in its messages instead.
    EXPECT_EQ(berichte().size(), 1u);
    ASSERT_EQ(lauf.Mitteilungen.size(), 1);
    EXPECT_EQ(lauf.Mitteilungen[0].art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(lauf.Mitteilungen[0].Meldung(), QStringLiteral("Fehler beim Auslösen einer Ereignis-Reaktion!"));

    // no condition rows: "UND" holds, "ODER" does not
    TEreignisLauf bedingung;
    // No reaction has this number, so no condition row is found: an "and" over nothing is
    // fulfilled, and an "or" over nothing is not.
    EXPECT_TRUE(m_ereig->_Bedingungen_erfuellt(QStringLiteral("Lager"), 999999, QStringLiteral("UND"), {}, {}, bedingung));
    EXPECT_FALSE(m_ereig->_Bedingungen_erfuellt(QStringLiteral("Lager"), 999999, QStringLiteral("ODER"), {}, {}, bedingung));
    // Finding no rows is an ordinary case and leaves no message in the run.
    EXPECT_TRUE(bedingung.leer());
}

// Parameters that cannot be read stop the firing: its reactions would run
// with their placeholders unfilled. The run answers the failure; no box.
TEST_F(Ereignisse, UnreadableParametersStopTheFiringAndAreAnswered)
{
    const int nr = definition(QStringLiteral("Lager"), {QStringLiteral("Menge")});
    reaktion(nr, QStringLiteral("Protokoll"), QStringLiteral("PROTOKOLL_TEXT"), QStringLiteral("'Menge [Menge]'"));
    // A computed column is worked out when it is read, so adding it succeeds while reading the
    // parameters fails with a division by zero. It is added after the definition is written, so
    // that just the firing meets it.
    exec(QStringLiteral("alter table EREIGPARAM add KAPUTT computed by (1 / 0)"));
    const TEreignisLauf lauf =
        m_ereig->_Ereignis_Ausloesen(QStringLiteral("Lager"), {wert(QStringLiteral("Menge"), QStringLiteral("7"), PT_Ganzzahl)});
    // A reaction without a condition would otherwise have written its entry with "[Menge]"
    // unreplaced.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EREIGPROTOKOLL")), 0);
    ASSERT_EQ(lauf.Mitteilungen.size(), 1);
    EXPECT_EQ(lauf.Mitteilungen[0].art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(lauf.Mitteilungen[0].Meldung(),
              QStringLiteral("Fehler beim Einlesen der Parameter! Ereignisnr: %1").arg(nr));
    // The engine neither opens a box nor files a report; the caller learns of the failure from the
    // run alone.
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
    // Puts the table back into its former shape.
    exec(QStringLiteral("alter table EREIGPARAM drop KAPUTT"));
}

TEST_F(Ereignisse, QueueSlotsArriveTyped)
{
    // Values come from the queue as text with a type name. The name is read without regard to
    // case, and an unknown one gives PT_Sonstiges. Floating values take a point or a comma, and
    // come out with a comma and the given number of decimals, so "3" with one becomes "3,0". An
    // unreadable one such as "viel" passes unchanged and keeps its type.
    const struct {
        const char *typ, *wert;
        int nachkomma;
        quint8 code;
        const char* ergebnis;
    } faelle[] = {
        {"tInteger", "12", 0, PT_Ganzzahl, "12"}, {"tFloat", "12.5", 2, PT_Gleitkomma, "12,50"},
        {"TFLOAT", "3", 1, PT_Gleitkomma, "3,0"}, {"tFloat", "viel", 2, PT_Gleitkomma, "viel"},
        // 15 significant digits first: the doubles just below the half round up
        {"tFloat", "2.675", 2, PT_Gleitkomma, "2,68"}, {"tFloat", "1.005", 2, PT_Gleitkomma, "1,01"},
        {"tFloat", "-2,675", 2, PT_Gleitkomma, "-2,68"}, {"tFloat", "0.285", 2, PT_Gleitkomma, "0,29"},
        {"tFloat", "2.674", 2, PT_Gleitkomma, "2,67"},
        {"tDate", "01.02.2003", 0, PT_DatumZeit, "01.02.2003"}, {"tWas", "x", 0, PT_Sonstiges, "x"},
    };
    for (const auto& f : faelle) {
        // A fresh target per case, because the call fills it and a leftover type or value could
        // hide a missing assignment.
        TParamsUebergabe p;
        T_dataEreig::_Param_Uebergabe_Setzen(QStringLiteral("P"), QLatin1String(f.typ), p, f.nachkomma,
                                             QLatin1String(f.wert));
        EXPECT_EQ(p.Typ, f.code) << f.typ;
        EXPECT_EQ(p.Wert, QLatin1String(f.ergebnis)) << f.typ << ' ' << f.wert;
    }
}

TEST_F(Ereignisse, TheLoginsQueuedRowsFireOnceAndGo)
{
    const int nr = definition(QStringLiteral("Zaehler"), {QStringLiteral("Menge")});
    reaktion(nr, QStringLiteral("Protokoll"), QStringLiteral("PROTOKOLL_TEXT"), QStringLiteral("'Menge [Menge]'"));
    // The name is in lower case on purpose: the row still belongs to the login TESTER.
    exec(QStringLiteral("insert into EREIGNISSE_IB (USERNAME, EREIGNISBEZ, PARAM1BEZ, PARAM1WERT, PARAM1TYP) values "
                        "('tester', 'Zaehler', 'Menge', '12', 'tInteger')"));
    // Only slot 17 is filled, so the reading must not stop at the first empty slot. The two
    // decimals turn 12.5 into 12,50.
    exec(QStringLiteral("insert into EREIGNISSE_IB (USERNAME, EREIGNISBEZ, PARAM17BEZ, PARAM17WERT, PARAM17TYP, "
                        "PARAM17NACHKOMMA) values ('TESTER', 'Zaehler', 'Menge', '12.5', 'tFloat', 2)"));
    // A row of another user, which this login must neither fire nor remove.
    exec(QStringLiteral("insert into EREIGNISSE_IB (USERNAME, EREIGNISBEZ) values ('MEIER', 'Zaehler')"));
    // a program that polls learns of each row
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EVENT_NACHRICHTEN where USERNAME = 'TESTER' and EVENT = "
                                    "'TESTER'")),
              2);
    // a second program under the same login finds the rows gone
    T_dataEreig zweites;
    EXPECT_TRUE(m_ereig->_Check_Ereignis_Interbase().Gefeuert);
    // The first pass claimed both rows by deleting them, so the second engine has nothing to fire;
    // without that, two programs would run each event twice.
    EXPECT_FALSE(zweites._Check_Ereignis_Interbase().Gefeuert);
    EXPECT_EQ(scalar(QStringLiteral("select list(EREIGNISTEXT) from (select * from EREIGPROTOKOLL order by NUMMER)"))
                  .toString(),
              QStringLiteral("Menge 12,Menge 12,50"));
    // The other user's row is what remains.
    EXPECT_EQ(scalar(QStringLiteral("select list(USERNAME) from EREIGNISSE_IB")).toString(), QStringLiteral("MEIER"));
    EXPECT_TRUE(berichte().isEmpty());
}

// The questions of a pass over the queue are answered after it: the row is
// claimed already, and the yes handed back makes the event as one of the
// database's, with its values; a confirmed e-mail comes back to be shown.
TEST_F(Ereignisse, TheYesToAQueuedEventsQuestionIsCarriedOutAfterThePass)
{
    exec(QStringLiteral("insert into EREIGNISSE_IB (USERNAME, EREIGNISBEZ, PARAM1BEZ, PARAM1WERT, PARAM1TYP) values "
                        "('TESTER', 'Neu', 'Menge', '3', 'tInteger')"));
    const TEreignisLauf lauf = m_ereig->_Check_Ereignis_Interbase();
    // True although the event has no definition yet: taking the row from the queue is enough.
    EXPECT_TRUE(lauf.Gefeuert);
    // The row is gone while its question is still open, so the values have to travel with the
    // question.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EREIGNISSE_IB")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EREIGDEF")), 0);
    ASSERT_EQ(lauf.Fragen.size(), 1);
    ASSERT_EQ(lauf.Fragen[0].Art, TEreignisFrage::Anlegen);
    // The mark goes along with the question, because the answer comes after the pass, when the
    // engine can no longer tell where the event came from.
    EXPECT_TRUE(lauf.Fragen[0].AusDatenbank);

    const TEreignisLauf angelegt = m_ereig->_Frage_Bestaetigt(lauf.Fragen[0]);
    // Back to false after the answer, so a later firing from program code is not taken for one
    // from the database.
    EXPECT_FALSE(m_ereig->Ereignis_Aus_Datenbank);
    EXPECT_EQ(scalar(QStringLiteral("select EREIGNISBEZ || '|' || TYP from EREIGDEF")).toString(),
              QStringLiteral("Neu|Interbase"));
    // The parameter can only have come from the values kept in the question, as the queue row no
    // longer exists.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EREIGPARAM where HERKUNFT = 'Interbase' and FELD = 'Menge'")),
              1);
    ASSERT_EQ(angelegt.Mitteilungen.size(), 1);
    EXPECT_TRUE(angelegt.Mitteilungen[0].Meldung().startsWith(QStringLiteral("Das Ereignis \"Neu\" wurde angelegt.")));

    // an e-mail reaction that asks first: the e-mail only after the yes
    const int nr = scalar(QStringLiteral("select NUMMER from EREIGDEF")).toInt();
    reaktion(nr, QStringLiteral("eMail"), QStringLiteral("EMAIL_EMPFAENGER, EMAIL_BETREFF, FRAGEN"),
             QStringLiteral("'lager@example.com', 'Menge [Menge]', 'J'"));
    const TEreignisLauf mail =
        m_ereig->_Ereignis_Ausloesen(QStringLiteral("Neu"), {wert(QStringLiteral("Menge"), QStringLiteral("4"), PT_Ganzzahl)});
    // While the question is open the run holds no e-mail, so a caller that shows the run cannot
    // send it early.
    EXPECT_TRUE(mail.EMails.isEmpty());
    ASSERT_EQ(mail.Fragen.size(), 1);
    EXPECT_EQ(mail.Fragen[0].Art, TEreignisFrage::EMail);
    EXPECT_TRUE(mail.Fragen[0].Text.endsWith(QStringLiteral("Soll diese eMail wirklich verschickt werden?")));
    const TEreignisLauf ja = m_ereig->_Frage_Bestaetigt(mail.Fragen[0]);
    ASSERT_EQ(ja.EMails.size(), 1);
    // The placeholder is filled with the 4 of the firing, which the confirmed question still
    // carries.
    EXPECT_EQ(ja.EMails[0].Betreff, QStringLiteral("Menge 4"));
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

// Another program of the same login claiming a queued row at the same
// moment (its delete not yet committed): the row is the other's, passed over
// without a problem report, and the rest of the queue fires.
TEST_F(Ereignisse, ARowTheOtherProgramIsTakingIsPassedOverWithoutAReport)
{
    const int nr = definition(QStringLiteral("Zaehler"), {QStringLiteral("Menge")});
    reaktion(nr, QStringLiteral("Protokoll"), QStringLiteral("PROTOKOLL_TEXT"), QStringLiteral("'Menge [Menge]'"));
    // Two rows that differ in their value, so the log tells which of them fired.
    for (const char* menge : {"1", "2"})
        exec(QStringLiteral("insert into EREIGNISSE_IB (USERNAME, EREIGNISBEZ, PARAM1BEZ, PARAM1WERT, PARAM1TYP) values "
                            "('TESTER', 'Zaehler', 'Menge', '%1', 'tInteger')")
                 .arg(QLatin1String(menge)));
    // A transaction of its own stands in for the other program; on the engine's transaction the
    // two deletes would not conflict.
    mv::db::Transaction anderes;
    anderes.setDefaultDatabase(m_db.get());
    anderes.setParams(datenzugriff::rcParameter());
    {
        TransaktionsWaechter ta(&anderes, TransaktionsBeginn::Neu);
        // The delete stays uncommitted for now and holds the first row. The count of 1 makes sure
        // that exactly this row was hit.
        ASSERT_EQ(datenzugriff::ausfuehren(&anderes, QStringLiteral("delete from EREIGNISSE_IB where PARAM1WERT = '1'")), 1);
        // Runs while the row is held. The engine must not wait for the other side: the commit
        // comes after this call in the same thread, so a wait would not end.
        EXPECT_TRUE(m_ereig->_Check_Ereignis_Interbase().Gefeuert);
        // The other side completes its claim, which is why the queue is empty afterwards although
        // the engine fired one row.
        ta.festschreiben();
    }
    EXPECT_EQ(scalar(QStringLiteral("select list(EREIGNISTEXT) from EREIGPROTOKOLL")).toString(), QStringLiteral("Menge 2"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EREIGNISSE_IB")), 0);
    EXPECT_TRUE(berichte().isEmpty()) << (berichte().isEmpty() ? std::string() : berichte().first().fehler.toStdString());
}

// A withdrawal down to the reorder level queues the event for the booking
// user; the event then makes its task.
TEST_F(Ereignisse, AWithdrawalDownToTheReorderLevelQueuesItsEvent)
{
    // The reorder level is 120; the three bookings below move the stock from above it to below it.
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, ARTIKELBEZEICHNUNG, MELDEBESTAND) values "
                        "('LASCHE-60', 1, 'Lasche 60', 120)"));
    exec(QStringLiteral("insert into LAGERBEW (TEILEART, TEILENR, DATUM, MENGE, BENUTZER) values ('A', 'LASCHE-60', "
                        "'2026-01-01 08:00', 130, 'tester')"));
    // 130 - 5 = 125 is still above 120, so nothing is queued.
    exec(QStringLiteral("insert into LAGERBEW (TEILEART, TEILENR, DATUM, MENGE, BENUTZER) values ('A', 'LASCHE-60', "
                        "'2026-01-02 08:00', -5, 'tester')"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EREIGNISSE_IB")), 0);
    // 125 - 15 = 110 falls below 120, and the trigger writes the queue row.
    exec(QStringLiteral("insert into LAGERBEW (TEILEART, TEILENR, DATUM, MENGE, BENUTZER) values ('A', 'LASCHE-60', "
                        "'2026-01-03 08:00', -15, 'tester')"));
    // The booking user "tester" is entered in capitals. The article stands in the first slot and
    // the remaining stock in the third.
    EXPECT_EQ(scalar(QStringLiteral("select USERNAME || '|' || EREIGNISBEZ || '|' || PARAM1WERT || '|' || PARAM3BEZ from "
                                    "EREIGNISSE_IB"))
                  .toString(),
              QStringLiteral("TESTER|Meldebestand erreicht|LASCHE-60|Bestand"));

    // Defined after the row was queued: the queue keeps the event by name, and the definition is
    // needed only when it fires.
    const int nr = definition(QStringLiteral("Meldebestand erreicht"), {QStringLiteral("ArtNr"), QStringLiteral("Bestand")});
    reaktion(nr, QStringLiteral("Aufgabe"), QStringLiteral("AUFG_EMPFAENGER, AUFG_BETREFF_KZ, AUFG_BETREFF_TEXT, AUFG_AUFGABE_TEXT"),
             QStringLiteral("'DEMO', 10, '[ArtNr]', 'Bestand [Bestand]'"));
    // parameters registered from the queue are replaced like those of program code
    exec(QStringLiteral("update EREIGPARAM set HERKUNFT = 'Interbase' where HERKUNFT = 'SourceField'"));
    EXPECT_TRUE(m_ereig->_Check_Ereignis_Interbase().Gefeuert);
    // 130 - 5 - 15 = 110, shown with two decimals because the queued value is formatted with its
    // number of decimals.
    EXPECT_EQ(scalar(QStringLiteral("select EMPFAENGER || '|' || BETREFF_TEXT || '|' || AUFGABE_TEXT from AUFGABEN"))
                  .toString(),
              QStringLiteral("DEMO|LASCHE-60|Bestand 110,00"));
}

TEST_F(Ereignisse, ADefinitionTakesItsParametersReactionsAndConditionsAlong)
{
    // Builds the whole chain: a definition with its parameter, a reaction of the definition and a
    // condition of the reaction.
    const int nr = definition(QStringLiteral("Weg"), {QStringLiteral("A")});
    const int r = reaktion(nr, QStringLiteral("Hinweis"), QString(), QString());
    exec(QStringLiteral("insert into EREIGBEDINGUNG (NUMMER, REAKTIONNR, BEDINGUNG) values (%1, %2, '1 = 1')")
             .arg(m_ereig->_Get_EreigDef_NextNummer())
             .arg(r));
    // Only the definition is deleted here; the dependent rows have to go within the database, the
    // condition by way of its reaction.
    exec(QStringLiteral("delete from EREIGDEF"));
    // One sum over three tables: it is zero just when none of them kept a row. RDB$DATABASE is
    // Firebird's table with a single row, used to select an expression.
    EXPECT_EQ(anzahl(QStringLiteral("select (select count(*) from EREIGPARAM) + (select count(*) from EREIGREAKTION) + "
                                    "(select count(*) from EREIGBEDINGUNG) from RDB$DATABASE")),
              0);
}

// The log's entries deleted by their numbers: only those, the log windows
// told once committed; a deletion the database refuses is the error with
// the log window's text, nothing deleted and nothing told.
TEST_F(Ereignisse, TheLogDeletesTheGivenEntriesAndTellsTheLogWindowsOrAnswersTheError)
{
    for (const int nr : {1, 2, 3})
        exec(QStringLiteral("insert into EREIGPROTOKOLL (NUMMER, EREIGNISNR, EREIGNISBEZ, USERNAME, DATUM, EREIGNISTEXT) "
                            "values (%1, 1, 'Lager', 'TESTER', current_timestamp, 'Text')")
                 .arg(nr));
    QObject empfaenger;
    QStringList gehoert;
    // Listens as a log window would and collects the key of each notice, so the test sees how many
    // came and for which entries.
    TAenderungsdienst::Instanz().Abonnieren(&empfaenger, QStringLiteral("EREIGPROTOKOLL"),
                                            [&](const TAenderung& a) { gehoert << a.Schluessel; });
    mv::db::Transaction* t = datenzugriff::neueTransaktion(&empfaenger, QStringLiteral("ta_Test"));

    const TErgebnis<> r = T_dataEreig::_Protokoll_Loeschen(t, {1, 3});
    ASSERT_TRUE(r.ok()) << r.Meldung().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select list(NUMMER) from EREIGPROTOKOLL")).toString(), QStringLiteral("2"));
    // One notice per deleted entry, with its number as the key and in the order given.
    EXPECT_EQ(gehoert, (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    // An empty list is answered as cancelled and not as an error, so a caller can pass over it in
    // silence.
    EXPECT_EQ(T_dataEreig::_Protokoll_Loeschen(t, {}).art(), TErgebnisBasis::Abgebrochen);

    // Emptied so that a notice from the refused deletion would stand out.
    gehoert.clear();
    // The exception has to exist before the trigger that raises it; together they make the
    // database refuse every delete from the log.
    exec(QStringLiteral("create exception E_PROTOKOLL_TEST 'Protokoll gesperrt'"));
    exec(QStringLiteral("create trigger EREIGPROTOKOLL_TEST for EREIGPROTOKOLL before delete as begin exception "
                        "E_PROTOKOLL_TEST; end"));
    const TErgebnis<> gesperrt = T_dataEreig::_Protokoll_Loeschen(t, {2});
    EXPECT_EQ(gesperrt.art(), TErgebnisBasis::Fehler);
    // The message is the fixed text for the user, while the database's own wording goes into the
    // detail.
    EXPECT_EQ(gesperrt.Meldung(), QStringLiteral("Fehler beim Löschen von Protokoll-Einträgen."));
    EXPECT_TRUE(gesperrt.Detail().contains(QStringLiteral("Protokoll gesperrt"))) << gesperrt.Detail().toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EREIGPROTOKOLL")), 1);
    // Notices follow the commit, so after the failure the windows are not told of a deletion that
    // did not happen.
    EXPECT_TRUE(gehoert.isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
}
