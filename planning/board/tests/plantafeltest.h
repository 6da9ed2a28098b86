/*
 * Gives each test a small planning database, a settings file and a mapping file, and opens boards
 * the way a user does. SetUp() writes both files before it points the global
 * Plantafel_Einstellungsdatei at the settings, so a test can open a start dialog at once. tafel()
 * goes through startdialog() and its edit or view click and returns the board that dialog last
 * opened. TearDown() closes the forms before it resets the global module objects, and leaves the
 * base fixture until last.
 */
#pragma once
// Fixture of the board's window tests: a test database with two work
// centres relevant to planning (20 Laser, 30 Biegen) and production orders
// 701 to 704 with one operation each, Plantafel.ini with an identity
// mapping file in the test's folder, and every message answered by script.
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>

#include "planning/board/fplantafel.h"
#include "planning/board/fplantafelstart.h"
#include "planning/board/plantafelmodule.h"
#include "planning/daten/tests/planungtest.h"
#include "platform/vcl/scriptedmessages.h"
#include "platform/vcl/screen.h"
#include "schema/testing/testdatabase.h"

namespace mv::testing {

class PlantafelTest : public PlanungTest {
protected:
    void SetUp() override
    {
        PlanungTest::SetUp();
        kostenstelle(20, "Laser", 8, 1, 0);
        kostenstelle(30, "Biegen", 8, 1, 0);
        m_ordner = ownTestDir();
        // QFile creates a missing file but not a missing folder, so the folder has to exist before
        // schreiben() is called.
        QDir().mkpath(m_ordner);
        QString mapping = QStringLiteral("[MAPPING_ARBEITSGANG]\r\n");
        // arg() replaces both %1 markers, so each name maps to itself, as in TERMIN=TERMIN.
        for (const char* f : {"KOSTRESNR", "ARBGANG", "ERLEDIGT", "TEILEID", "STARTTERMIN", "TERMIN", "RUESTZEIT",
                              "FERTZEIT", "KOSTENSTNR", "KOSTBEZ", "FERTPLANRELEVANT", "AUFTRAGNR", "AUFTRAGPOS",
                              "PRIORITAET", "SOLLMENGE", "ERLEDIGT_DATUM", "SORTIERUNG", "TEILEBEZEICHNUNG",
                              "TEILENUMMER", "ISTRUESTZEIT", "ISTFERTZEIT", "ISTMENGE"})
            mapping += QStringLiteral("%1=%1\r\n").arg(QLatin1String(f));
        // The first two entries still belong to [MAPPING_ARBEITSGANG], because no new section has
        // begun. They are not plain identities: the last one maps a second key to the column
        // KOSTENSTNR.
        mapping += QStringLiteral("Eingeplant=EINGEPLANT\r\nKOSTENSTNR_ARBEITSPLAN=KOSTENSTNR\r\n"
                                  "[MAPPING_BDE]\r\nKOSTRESNR=KOSTRESNR\r\nSUMME_RUESTZEIT=SUMME_RUESTZEIT\r\n"
                                  "SUMME_FERTIGZEIT=SUMME_FERTIGZEIT\r\nSUMME_FERTIGMENGE=SUMME_FERTIGMENGE\r\n"
                                  "[MAPPING_AG_BEGONNEN]\r\nKOSTRESNR=KOSTRESNR\r\nISTKOSTENSTNR=ISTKOSTENSTNR\r\n"
                                  "SOLLKOSTENSTNR=SOLLKOSTENSTNR\r\nSTARTZEIT=STARTZEIT\r\n");
        schreiben(m_ordner + QStringLiteral("/mapping.ini"), mapping.toUtf8());
        schreiben(m_ordner + QStringLiteral("/Plantafel.ini"),
                  QStringLiteral("[MAPPING]\r\nMappingDatei=%1/mapping.ini\r\n[EXPORT]\r\nExportPfad_AG_Geplant=%1\r\n"
                                 "[XGANTT]\r\nXGantt_ConfigDatei=intern\r\n")
                      .arg(m_ordner)
                      .toUtf8());
        Plantafel_Einstellungsdatei = m_ordner + QStringLiteral("/Plantafel.ini");
        // 701: planned on the laser at 10:00 (45 minutes production, set-up
        // to the minimum); 702: not planned, on the bending machine, 30 +
        // 59.5 minutes; 703: not planned, no start; 704: planned at 13:00
        arbeitsgang(701, 11, 20, 0, 45, QStringLiteral("'2027-03-08 10:00'"), "J");
        arbeitsgang(702, 12, 30, 30, 59.5, QStringLiteral("'2027-03-09 08:00'"), "N");
        arbeitsgang(703, 13, 20, 10, 20, QStringLiteral("null"), "N");
        arbeitsgang(704, 14, 20, 10, 20, QStringLiteral("'2027-03-08 13:00'"), "J");
    }
    // Round 0 closes the boards and round 1 all other forms. The list is fetched again for each
    // round, and forms already released are skipped.
    void TearDown() override
    {
        // boards first, then the start dialogs (they refuse while a board is open)
        for (int runde = 0; runde < 2; ++runde)
            for (mv::vcl::Form* f : mv::vcl::Screen::instance().forms())
                if ((runde == 0) == bool(qobject_cast<TFPlantafel*>(f)) && !f->isReleased()) {
                    // The answer No is scripted before close(), since a question raised inside
                    // close() could not be answered afterwards.
                    m_boxen->answer(mv::vcl::mrNo);
                    f->close();
                }
        // Objects given to deleteLater() go only when their deferred-delete event is delivered.
        // Sending it here removes them before the global objects below are reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        IPlantafel_MV.reset();
        dataPlantafel_MV.reset();
        Plantafel_Einstellungsdatei.clear();
        PlanungTest::TearDown();
    }
    // ASSERT_TRUE works only in a function returning void and leaves just this function: after a
    // failed open the test is marked as failed, but the caller runs on.
    static void schreiben(const QString& pfad, const QByteArray& text)
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    // production order `auftrag` with part T<nr> (demand 10) and its
    // operation `kr` on work centre `kostst`
    void arbeitsgang(int auftrag, int kr, int kostst, double ruesten, double fertigen, const QString& start,
                     const char* eingeplant)
    {
        // Operation 11 belongs to part T1 with number 1, operation 14 to T4. The number is the key
        // in STUECKFERT and LAUFPOS, so kr must be above 10 and not used twice in a test.
        const int nr = kr - 10;
        artikel(QStringLiteral("T%1").arg(nr).toLatin1().constData());
        exec(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, BEDARF) "
                            "values (%1, %2, 1, 0, 'T%1', 10)")
                 .arg(nr)
                 .arg(auftrag));
        exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, TEILEID, PRIORITAET) values "
                            "(%1, %2, 1, 'T%1', %1, null)")
                 .arg(nr)
                 .arg(auftrag));
        // start goes into the SQL text as it is, so the caller supplies the quotes around a date
        // or the bare word null. arg() writes doubles with a decimal point whatever the locale, so
        // 59.5 stays valid SQL.
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, RZEIT, FZEIT, ERLEDIGT, TERMIN, "
                            "ARBGANG, STARTTERMIN, EINGEPLANT) values (%1, %2, 10, %3, %4, %5, 'N', '2027-03-20', "
                            "'Gang %1', %6, '%7')")
                 .arg(kr)
                 .arg(nr)
                 .arg(kostst)
                 .arg(ruesten)
                 .arg(fertigen)
                 .arg(start)
                 .arg(QLatin1String(eingeplant)));
    }
    TFPlantafelStart_MV* startdialog()
    {
        auto* d = mv::vcl::createForm<TFPlantafelStart_MV>(nullptr);
        d->show();
        return d;
    }
    // a board opened from a new start dialog
    TFPlantafel* tafel(bool bearbeiten, TFPlantafelStart_MV** dialog = nullptr)
    {
        // The dialog is handed out before the click, so the caller has it whatever the click does.
        TFPlantafelStart_MV* d = startdialog();
        if (dialog)
            *dialog = d;
        if (bearbeiten)
            d->Bearbeitung_Klick();
        else
            d->Ansicht_Klick();
        return d->Letzte_Plantafel();
    }
    static TGanttKnoten* knoten(TFPlantafel* f, int kr) { return f->Knoten_Von(kr); }
    QString m_ordner;
};

} // namespace mv::testing
