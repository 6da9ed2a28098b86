// TDM_EDI against a real database: partners, jobs, the order response
// through the order side's writer, histories, the status of the main
// window and the helpers of the incoming orders.
#include <gtest/gtest.h>

#include <QTimer>
#include <QTreeWidget>

#include "core/data/aenderungen.h"
#include "core/data/testing/werterledigt.h"
#include "output/print/druckedipartner.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/edi.h"
#include "core/schnittstellen/schnittstellen.h"
#include "interfaces/edi/daten/dmedi.h"
#include "orders/daten/belege/auftragsbeleg.h"
#include "orders/daten/belege/edischnittstelle.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/modaltreiber.h"

// the EDI area's implementation of its interfaces
void Schnittstellen_EDI_Registrieren(TFormularRegister& r);

namespace mv::testing {

// Fixture for the tests of the EDI module: it makes the module by name through the register, as
// SetUp shows, and catches what the module would display in two string lists instead of windows.
// Each test starts with customer 20001 as a partner that has message type 1100 assigned; a test
// that needs a job adds an order with auftrag() and has it answered with ordersp().
class EdiModul : public StammdatenTest {
protected:
    // The order of the steps counts: the base class comes first, because the exec calls need its
    // database, and the module class has to be registered before modulErzeugen can make it by
    // name. The hooks are set before a test can cause any output.
    void SetUp() override
    {
        StammdatenTest::SetUp();
        Formularregister().modulRegistrieren<TDM_EDI>(QStringLiteral("TDM_EDI"));
        // qobject_cast yields nullptr when the register answers an object of another class. The
        // lines below use m_edi at once, so the class and the name registered above have to stay
        // in step.
        m_edi = qobject_cast<TDM_EDI*>(Formularregister().modulErzeugen(QStringLiteral("TDM_EDI"), nullptr));
        Schnittstellen_EDI_Registrieren(Formularregister());
        // A viewer call becomes one string: the four texts in the order EDI, XML, JSON, log, then
        // the page number. Empty texts keep their place, so a transfer with just the EDI text
        // "UNA" on page 1 reads "UNA||||1".
        m_edi->Viewer_Zeigen = [this](const QString& e, const QString& x, const QString& j, const QString& l, int s) {
            m_gezeigt << QStringList{e, x, j, l, QString::number(s)}.join(QLatin1Char('|'));
        };
        // The status text and its hint are joined by "#", so "EDI: 0 #" stands for a text with an
        // empty hint.
        m_edi->Status_Anzeigen = [this](const QString& t, const QString& h) { m_status << t + QLatin1Char('#') + h; };
        // The country and the unit carry ISO codes different from their own keys. When a job row
        // shows "DE" and "PCE", the codes were looked up and not copied from the order's "D" and
        // unit 1.
        exec(QStringLiteral("insert into LAND (KENNZEICH, BEZEICHNUNG, ISO_LAENDERKENNZEICHEN) values ('D', 'Deutschland', "
                            "'DE')"));
        exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH, MENG_EINH_ISO) values (1, 'Stück', 'PCE')"));
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, LAND, LIEFERANT) values ('20001', 'XYZ', "
                            "'XYZ GmbH', 'D', 'L-4711')"));
        // This is the name of the own side; it becomes the second part of the file names, as in
        // "ORDERSP_ABC_XYZ_OUT_1.edi". The test of the file names deletes this row to see the part
        // left empty.
        exec(QStringLiteral("insert into EDI_STAMM (NUMMER, FTP_NAME) values (1, 'ABC')"));
        // The procedure is read with a select because it hands back the new partner's number. The
        // tests use that number through m_partner and do not rely on a fixed value.
        m_partner = scalar(QStringLiteral("select O_INUMMER from EDI_PARTNER_I('K', 20001, 'XYZ', 'XYZ', 'XYZ EDI', '', '')"))
                        .toInt();
        // The partner lookup compares the format too: a search for "EDI" finds this partner, one
        // for "VDA" does not.
        exec(QStringLiteral("update EDI_PARTNER set EDI_FORMAT = 'EDI' where NUMMER = %1").arg(m_partner));
        // Type 1100 is assigned and 1200 is not. The lookup test needs that difference, so a
        // further assignment made here would change its results.
        exec(QStringLiteral("execute procedure EDI_PARTNER_VERIFY_IU(0, %1, 1100, 'N')").arg(m_partner));
    }
    // The module is fetched through the register by its name, so it is deleted before the name is
    // taken out. Its hooks hold a pointer to this fixture and so must not outlive it. The base
    // class comes last, as it was the first in SetUp.
    void TearDown() override
    {
        delete Formularregister().modul(QStringLiteral("TDM_EDI"));
        Formularregister().modulEntfernen(QStringLiteral("TDM_EDI"));
        Schnittstellen().Dienste_Freigeben();
        StammdatenTest::TearDown();
    }
    // an order of customer 20001 with three positions (the second without a date)
    void auftrag(int nr)
    {
        // Group 77 is a value to recognise: the job of the order response has to carry it as
        // ZIEL_DMS_GRUPPE_NR.
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, KUNDENUM, NAME, LAND, ADRESSE_VERSION, "
                            "DMS_GRUPPE_NR, BESTELLNR) values (%1, 'Auftrag', '20001', 'XYZ GmbH', 'D', 1, 77, 'PO-1')")
                 .arg(nr));
        // The row number is nr * 10 + p, so orders 500 and 501 get 5001 to 5003 and 5011 to 5013
        // and can exist side by side. Position 2 of an order has article A-2, quantity 2, value 20
        // and no date.
        for (int p = 1; p <= 3; ++p)
            exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR, BMENGE, MEHNR, "
                                "EINZELPREIS, PREISMENGE, BESTELLWERT, TERMIN) values (%1, %2, %3, 'A', 'A-%3', %3, 1, 10, "
                                "1, %3 * 10, %4)")
                     .arg(nr * 10 + p)
                     .arg(nr)
                     .arg(p)
                     .arg(p == 2 ? QStringLiteral("null") : QStringLiteral("'2027-01-15'")));
    }
    // Goes the way of the order side: find the order's partner, then write the response with what
    // was found. The three outcomes stay apart: a failed lookup comes back as its error, a missing
    // partner as Abgebrochen, anything else is the writer's own answer.
    TErgebnis<> ordersp(int nr)
    {
        // This pointer owns the interface object. The lookup gets it as a plain pointer and the
        // writer as a reference, so it has to live until the writer has returned.
        const std::unique_ptr<TEdiAuftragsantwort> edi = _EDI_Modul();
        const TErgebnis<auftragbelege::TEdiPartner> gelesen = auftragbelege::_EDI_Partner_Ermitteln(nr, edi.get());
        // This has to come before the partner is read from the answer: after a failed lookup there
        // is no value to take out, just the text and the database's error.
        if (!gelesen)
            return gelesen;
        const auftragbelege::TEdiPartner& p = *gelesen;
        if (!p.Gefunden)
            return TErgebnis<>::Abgebrochen();
        return auftragbelege::_ORDERSP_Erzeugen(nr, QStringLiteral("ORDERSP"), p, *edi);
    }

    // Set in SetUp and deleted in TearDown through the register, not through this pointer.
    TDM_EDI* m_edi = nullptr;
    int m_partner = 0;
    QStringList m_gezeigt, m_status;
};

// The first case succeeds although the kind has blanks around it and kind and format are in lower
// case, so the lookup normalises both. Each of the other cases changes one thing against it: the
// type, the format, the kind or the customer, and that alone has to make the search fail.
TEST_F(EdiModul, ThePartnerOfADocumentNeedsAnActiveAssignmentOfTheType)
{
    struct Fall {
        const char* art;
        int kunde, typ;
        const char* format;
        bool gefunden;
    };
    for (const Fall& f : {Fall{" k ", 20001, 1100, "edi", true}, Fall{"K", 20001, 1200, "EDI", false},
                          Fall{"K", 20001, 1100, "VDA", false}, Fall{"L", 20001, 1100, "EDI", false},
                          Fall{"K", 20002, 1100, "EDI", false}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(f.art)).arg(f.kunde).arg(f.typ).toStdString());
        // Finding no partner is a successful answer. The result itself tells whether the database
        // could be read; Gefunden inside it tells whether there is a partner.
        const TErgebnis<TDruckEdiPartner> gelesen =
            Schnittstelle<IEdi>().Partner_Suchen(QLatin1String(f.art), f.kunde, f.typ, QLatin1String(f.format));
        ASSERT_TRUE(gelesen);
        const TDruckEdiPartner& p = *gelesen;
        EXPECT_EQ(p.Gefunden, f.gefunden);
        // Without a partner the number is -1 and the names are empty, so a caller that overlooks
        // Gefunden does not get the number of a real row.
        EXPECT_EQ(p.SatzNr, f.gefunden ? m_partner : -1);
        EXPECT_EQ(p.FtpName, f.gefunden ? QStringLiteral("XYZ") : QString());
        EXPECT_EQ(p.Name, f.gefunden ? QStringLiteral("XYZ EDI") : QString());
    }
    // The star takes the bool out of the answer. Without it the check would ask whether the lookup
    // could be read, and the two "no" cases below would be judged by the wrong thing. Partner -1,
    // the number of a search without a hit, answers false and not an error.
    EXPECT_TRUE(*Schnittstelle<IEdi>().Partner_Nachrichtentyp(m_partner, QStringLiteral(" ordersp ")));
    EXPECT_FALSE(*Schnittstelle<IEdi>().Partner_Nachrichtentyp(m_partner, QStringLiteral("DESADV")));
    EXPECT_FALSE(*Schnittstelle<IEdi>().Partner_Nachrichtentyp(-1, QStringLiteral("ORDERSP")));
    // an assignment marked deleted makes no partner
    exec(QStringLiteral("update EDI_PARTNER_VERIFY set SY_GELOESCHT = 'J'"));
    EXPECT_FALSE(Schnittstelle<IEdi>().Partner_Suchen(QStringLiteral("K"), 20001, 1100, QStringLiteral("EDI"))->Gefunden);
    EXPECT_FALSE(*Schnittstelle<IEdi>().Partner_Nachrichtentyp(m_partner, QStringLiteral("ORDERSP")));
    EXPECT_TRUE(berichte().isEmpty());
}

// A partner lookup that cannot be read answers its text and the database's
// error instead of "no partner"; nothing is shown, and the order side passes
// the answer on instead of offering nothing.
TEST_F(EdiModul, ThePartnerLookupsAnswerTheDatabasesError)
{
    // The order is written while the tables are still whole; the lookup of the order's partner
    // below starts from its number.
    auftrag(500);
    // the statements of the lookups no longer find their columns
    exec(QStringLiteral("alter table EDI_TYP alter column EDI_TYP_NAME to EDI_TYP_NAME_ALT"));
    // Firebird refuses to rename a column that a stored procedure depends on, so the procedures
    // that write the partner go before the column of EDI_PARTNER is renamed. The fixture has
    // already made its partner by then.
    exec(QStringLiteral("drop procedure EDI_PARTNER_I"));
    exec(QStringLiteral("drop procedure EDI_PARTNER_U"));
    exec(QStringLiteral("alter table EDI_PARTNER alter column EDI_FORMAT to EDI_FORMAT_ALT"));
    const std::unique_ptr<TEdiAuftragsantwort> edi = _EDI_Modul();
    ASSERT_NE(edi, nullptr);
    // The partner is filled in by hand because its lookup can no longer succeed. With Gefunden and
    // the number set, _ORDERSP_Anbieten gets as far as its question about the message type, which
    // is the step meant to fail here.
    auftragbelege::TEdiPartner bekannt;
    bekannt.Gefunden = true;
    bekannt.SatzNr = m_partner;
    // The text names the kind as "K" although the call passes "k": the message shows the
    // normalised value. The same holds for "invoic" and "INVOIC".
    const QString partner = QStringLiteral("Problem beim Prüfen auf EDI-Partner-Status:\r\nArt: K\r\nNummer: 20001\r\n");
    const QString typ = QStringLiteral("Problem beim Prüfen auf EDI-Partner-Typ-Zuordnung:\r\nEDI-Typ: %1\r\n"
                                       "Partner-SatzNr.: %2\r\n");
    // The calls run while this table is built, before the loop begins. The different result types
    // are kept as TErgebnisBasis, which is enough to compare kind, text and detail in the same way
    // for all four.
    const struct {
        const char* name;
        TErgebnisBasis antwort;
        QString meldung;
    } faelle[] = {
        {"partner", Schnittstelle<IEdi>().Partner_Suchen(QStringLiteral("k"), 20001, 1100, QStringLiteral("EDI")),
         partner},
        {"order's partner", auftragbelege::_EDI_Partner_Ermitteln(500, edi.get()), partner},
        {"type", Schnittstelle<IEdi>().Partner_Nachrichtentyp(m_partner, QStringLiteral("invoic")),
         typ.arg(QStringLiteral("INVOIC")).arg(m_partner)},
        {"order response offered", auftragbelege::_ORDERSP_Anbieten(bekannt, edi.get()),
         typ.arg(QStringLiteral("ORDERSP")).arg(m_partner)},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.antwort.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(f.antwort.Meldung(), f.meldung);
        EXPECT_FALSE(f.antwort.Detail().isEmpty());
    }
    // Neither a problem report nor a message box may come up: telling the user is left to the
    // caller who gets the answer.
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

// Writes the response for one order and reads it back as two joined strings, one for the job and
// one for its rows. This way a wrong column shows up together with its neighbours.
TEST_F(EdiModul, AnOrderResponseIsOneCompleteJobWithItsRows)
{
    auftrag(500);
    ASSERT_TRUE(ordersp(500));
    const int job = scalar(QStringLiteral("select max(NUMMER) from EDI_TRANSFER_OUT")).toInt();
    // Joining with || gives null as soon as one part is null, so a column left empty by mistake
    // makes the whole comparison fail. The end ":+,?'" holds the five separators in the order
    // composite, data element, decimal, release and segment end; the partner has none of its own
    // here, so these are the defaults.
    EXPECT_EQ(scalar(QStringLiteral("select FTP_FILE_NAME || '|' || TYP_NR || '|' || STATUS_NR || '|' || FTP_NAME || '|' "
                                    "|| EDI_PARTNER_NUMMER || '|' || ZIEL_DMS_GRUPPE_NR || '|' || EDI_ZEICHEN_COMPOSIT "
                                    "|| EDI_ZEICHEN_DATENELEMENT || EDI_ZEICHEN_DEZIMAL || EDI_ZEICHEN_RELEASE || "
                                    "EDI_ZEICHEN_SEGMENTENDE from EDI_TRANSFER_OUT where NUMMER = %1")
                         .arg(job))
                  .toString(),
              QStringLiteral("ORDERSP_ABC_XYZ_OUT_%1.edi|1100|1150|XYZ|%2|77|:+,?'").arg(job).arg(m_partner));
    // The inner select sorts the rows before list() joins them. Position 2 has no date; coalesce
    // turns that into "-", as otherwise the null would swallow the whole row and list() would
    // leave it out.
    EXPECT_EQ(scalar(QStringLiteral("select list(LFD_NR || ':' || MV_POS_AUFPOS || ':' || MV_KND_LAND_ISO || ':' || "
                                    "MV_POS_MENG_EINH_TXT || ':' || coalesce(MV_POS_TERMIN, '-') || ':' || "
                                    "MV_KND_LIEFERANT_NR || ':' || EDI_NAME_EMPFAENGER, ' ') from (select * from "
                                    "EDI_OUT_AUFTRAG where NUMMER_EDI_OUT = %1 order by LFD_NR)")
                         .arg(job))
                  .toString(),
              QStringLiteral("1:1:DE:PCE:2027-01-15:L-4711:XYZ EDI 2:2:DE:PCE:-:L-4711:XYZ EDI "
                             "3:3:DE:PCE:2027-01-15:L-4711:XYZ EDI"));
    EXPECT_TRUE(berichte().isEmpty());
}

// The job passes 0 and 1100 before it is complete; a row that cannot be
// written leaves it at 1199 with the rows before it.
TEST_F(EdiModul, AJobRecordsItsStatusesAndAFailingRowLeavesItIncomplete)
{
    exec(QStringLiteral("create table TEST_STATUS (NR integer, STATUS integer)"));
    // The trigger writes down each status at the moment it is set. The job's row keeps just the
    // last one, so the steps before it could not be seen afterwards.
    exec(QStringLiteral("create trigger TEST_STATUS_AIU for EDI_TRANSFER_OUT after insert or update as begin insert into "
                        "TEST_STATUS values (new.NUMMER, new.STATUS_NR); end"));
    exec(QStringLiteral("create exception TEST_FEHLER 'Zeile 2'"));
    // The exception hits row 2 of order 501 and nothing else. Order 500 passes through the same
    // trigger and completes, and order 501 fails after one row is written.
    exec(QStringLiteral("create trigger TEST_ZEILE_BI for EDI_OUT_AUFTRAG before insert as begin if (new.LFD_NR = 2 and "
                        "new.MV_AUFTRAGNR = 501) then exception TEST_FEHLER; end"));
    auftrag(500);
    auftrag(501);
    ASSERT_TRUE(ordersp(500));
    const TErgebnis<> fehlgeschlagen = ordersp(501);
    EXPECT_EQ(fehlgeschlagen.art(), TErgebnisBasis::Fehler);
    // The lowest number is the job of order 500. The list is sorted by status and not by time: it
    // proves that 0, 1100 and 1150 were each recorded once, not in which order they came.
    EXPECT_EQ(scalar(QStringLiteral("select list(STATUS, ' ') from (select STATUS from TEST_STATUS where NR = (select "
                                    "min(NUMMER) from EDI_TRANSFER_OUT) order by STATUS)"))
                  .toString(),
              QStringLiteral("0 1100 1150"));
    const int job = scalar(QStringLiteral("select max(NUMMER) from EDI_TRANSFER_OUT")).toInt();
    // The job of order 501 is kept after the failure, with 1199 as its status and row 1 still in
    // place. Undoing the whole job on an error would break this check and the next.
    EXPECT_EQ(scalar(QStringLiteral("select STATUS_NR from EDI_TRANSFER_OUT where NUMMER = %1").arg(job)).toInt(), 1199);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EDI_OUT_AUFTRAG where NUMMER_EDI_OUT = %1").arg(job)), 1);
    // answered with the writer's text and the database's as the detail; nothing is shown
    EXPECT_TRUE(fehlgeschlagen.Detail().startsWith(QStringLiteral("Problem beim Schreiben der EDI-Auftragsposition.\r\n")))
        << fehlgeschlagen.Detail().toStdString();
    EXPECT_TRUE(fehlgeschlagen.Detail().contains(QStringLiteral("Zeile 2"))) << fehlgeschlagen.Detail().toStdString();
    EXPECT_TRUE(berichte().isEmpty());
}

// Follows two jobs from the master data to the stored name and separators, then has names refused.
// The name is built from the type's name, the own FTP name, the partner's FTP name and the job
// number; a part that is not there leaves its place empty between the underscores.
TEST_F(EdiModul, FileNamesAndSeparatorsFollowTheMasterData)
{
    // Without this row the own name is empty, which gives the double underscore in
    // "ORDERSP__XYZ_OUT_17.edi".
    exec(QStringLiteral("delete from EDI_STAMM"));
    // The generator's next value is 17, so the job numbers and the file names that contain them
    // are known in advance.
    exec(QStringLiteral("set generator GEN_EDI_TRANSFER_OUT to 16"));
    // The name " xyz " is trimmed and put in upper case before it goes into the file name.
    // wertOder(-1) turns a failure into -1, which the comparison then shows.
    EXPECT_EQ(m_edi->_EDI_Transfer_Out_Neu(1100, m_partner, 0, QStringLiteral(" xyz ")).wertOder(-1), 17);
    // a deleted type gives no name; the partner's separators replace the defaults
    exec(QStringLiteral("update EDI_TYP set SY_GELOESCHT = 'J' where TYP_NR = 1200"));
    // The point replaces the default comma. The segment end is set to a blank, which counts as not
    // set: job 18 ends in ".'" and so keeps the default apostrophe.
    exec(QStringLiteral("update EDI_PARTNER set EDI_ZEICHEN_DEZIMAL = '.', EDI_ZEICHEN_SEGMENTENDE = ' ' where NUMMER = %1")
             .arg(m_partner));
    EXPECT_EQ(m_edi->_EDI_Transfer_Out_Neu(1200, m_partner, 0, QStringLiteral("XYZ")).wertOder(-1), 18);
    EXPECT_EQ(scalar(QStringLiteral("select list(FTP_FILE_NAME || '/' || STATUS_NR || '/' || EDI_ZEICHEN_DEZIMAL || "
                                    "EDI_ZEICHEN_SEGMENTENDE, ' ') from (select * from EDI_TRANSFER_OUT order by NUMMER)"))
                  .toString(),
              QStringLiteral("ORDERSP__XYZ_OUT_17.edi/0/,' __XYZ_OUT_18.edi/0/.'"));
    // names that would change the file's folder or name are refused
    for (const char* name : {"../X", "X'Y", "A B"}) {
        SCOPED_TRACE(name);
        // Blanks at the ends are trimmed, as " xyz " above shows, but the one inside "A B" is
        // refused. The message quotes the name so that the wrong entry can be found in the master
        // data.
        const TErgebnis<int> r = m_edi->_EDI_Transfer_Out_Neu(1100, m_partner, 0, QLatin1String(name));
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QStringLiteral("Der FTP-Name \"") + QLatin1String(name)
                                   + QStringLiteral("\" enthält andere Zeichen als A-Z, 0-9, \"_\" und \"-\"."));
    }
    // The own name is checked as well as the partner's. The table was emptied above, so this is
    // its one row and the name the job would use.
    exec(QStringLiteral("insert into EDI_STAMM (NUMMER, FTP_NAME) values (2, 'A/B')"));
    EXPECT_EQ(m_edi->_EDI_Transfer_Out_Neu(1100, m_partner, 0, QStringLiteral("XYZ")).art(), TErgebnisBasis::Fehler);
    // These are the jobs 17 and 18; a refused name leaves no job behind.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EDI_TRANSFER_OUT")), 2);
}

// A name of the file that cannot be read stops the job:
// no job with a wrong file name is written, the answer carries the text
// and the database's error, and nothing is shown.
TEST_F(EdiModul, AJobIsNotWrittenWhenItsNamesCannotBeRead)
{
    struct Fall {
        const char* umbenennen;
        const char* meldung;
    } faelle[] = {
        {"alter table EDI_TYP alter column EDI_TYP_NAME to EDI_TYP_NAME_ALT",
         "Problem beim Ermitteln des EDI-Typs (Bezeichnung) zur Nummer \"1100\":\r\n"},
        {"alter table EDI_STAMM alter column FTP_NAME to FTP_NAME_ALT",
         "Problem beim Ermitteln des FTP-Namen aus den EDI-Stamm-Daten:\r\n"},
    };
    // Each round breaks one lookup, checks the answer and repairs the column again. Without the
    // repair the second round would still run into the first round's error and never show its own.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.umbenennen);
        exec(QLatin1String(f.umbenennen));
        const TErgebnis<int> r = m_edi->_EDI_Transfer_Out_Neu(1100, m_partner, 0, QStringLiteral("XYZ"));
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_TRUE(r.Meldung().startsWith(QLatin1String(f.meldung))) << r.Meldung().toStdString();
        EXPECT_FALSE(r.Detail().isEmpty());
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EDI_TRANSFER_OUT")), 0);
        // back for the next case
        const QString s = QLatin1String(f.umbenennen);
        // The names are cut out of the statement by counting its words from 0: in "alter table
        // EDI_TYP alter column EDI_TYP_NAME to ..." word 2 is the table and word 5 the column. A
        // new case has to keep this form or the column is not renamed back.
        const QString tabelle = s.section(QLatin1Char(' '), 2, 2);
        const QString spalte = s.section(QLatin1Char(' '), 5, 5);
        exec(QStringLiteral("alter table %1 alter column %2_ALT to %2").arg(tabelle, spalte));
    }
    // the list of the types tells its failure the same way
    exec(QStringLiteral("alter table EDI_TYP alter column TYP_TEXT to TYP_TEXT_ALT"));
    const TErgebnis<QString> typen = m_edi->_Get_EDI_Typ_Namen_MapList();
    EXPECT_EQ(typen.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(typen.Meldung(), QStringLiteral("Problem beim Ermitteln der EDI-Typen:\r\n"));
    EXPECT_TRUE(berichte().isEmpty());
}

// Three jobs are made, two with rows for order 500 and one without rows, and the history may list
// just the first two. One of them is then marked deleted to see it leave the list and come back on
// request.
TEST_F(EdiModul, TheHistoryListsCompleteJobsAndDeletedOnesOnRequest)
{
    auftrag(500);
    ASSERT_TRUE(ordersp(500));
    ASSERT_TRUE(ordersp(500));
    // a job without rows is not listed
    ASSERT_TRUE(mv::testing::erledigt(m_edi->_EDI_Transfer_Out_Neu(1100, m_partner, 0, QStringLiteral("XYZ"))));
    const TErgebnis<QList<TEDI_Historie>> gelesen = m_edi->_EDI_Historie_Auftrag(500, false);
    ASSERT_TRUE(gelesen);
    const QList<TEDI_Historie> jobs = *gelesen;
    ASSERT_EQ(jobs.size(), 2);
    // The newest job comes first. The checks below rely on it: jobs[0] is deleted and jobs[1] has
    // to remain.
    EXPECT_GT(jobs[0].Nummer, jobs[1].Nummer);
    EXPECT_EQ(jobs[0].Vorgang, QStringLiteral("Auftragsbestätigung"));
    // Number 0 is no job, so the call ends as Abgebrochen: nothing is written and no error is
    // told. The first argument 1 selects the outgoing transfers, 0 the incoming ones.
    EXPECT_EQ(m_edi->_Delete_EDI_Daten(1, 0).art(), TErgebnisBasis::Abgebrochen);
    EXPECT_TRUE(m_edi->_Delete_EDI_Daten(1, jobs[0].Nummer));
    // the module asks nothing: the print dialog asks before it calls
    EXPECT_EQ(m_boxen->count(), 0);
    QTreeWidget liste;
    EXPECT_TRUE(m_edi->_EDI_GetHistorie(&liste, 500, false));
    ASSERT_EQ(liste.topLevelItemCount(), 1);
    EXPECT_EQ(liste.topLevelItem(0)->text(1).toInt(), jobs[1].Nummer);
    // The same widget is filled a second time and holds two entries, not three: the old entries
    // are removed first.
    EXPECT_TRUE(m_edi->_EDI_GetHistorie(&liste, 500, true));
    ASSERT_EQ(liste.topLevelItemCount(), 2);
    EXPECT_EQ(liste.topLevelItem(0)->text(0), QStringLiteral(" * Auftragsbestätigung"));
    EXPECT_EQ(liste.topLevelItem(0)->text(8), QStringLiteral("J"));
    // The list has six columns but its items carry nine. The last three are not displayed and hold
    // data for the code, such as the deletion mark in column 8.
    EXPECT_EQ(liste.columnCount(), 6);
    EXPECT_EQ(liste.topLevelItem(0)->columnCount(), 9);
}

// The code lookups of the messages answer a failure instead of an empty
// code; nothing is shown.
TEST_F(EdiModul, TheLookupsOfTheMessagesAnswerTheDatabasesError)
{
    exec(QStringLiteral("create exception TEST_FEHLER 'gesperrt'"));
    // The procedure is replaced, not dropped, and keeps its parameters and return columns. The
    // lookup's statement therefore stays valid, and the error arises while the procedure runs. The
    // two below are replaced in the same way.
    exec(QStringLiteral("create or alter procedure GET_LAND_ISO_LKZ (I_KENNZEICH varchar(100)) returns "
                        "(O_CISO_LAENDERKENNZEICHEN varchar(3)) as begin exception TEST_FEHLER; end"));
    exec(QStringLiteral("create or alter procedure GET_MENGEINH_ISO (I_INUMMER integer) returns (O_CMENG_EINH_ISO "
                        "varchar(10)) as begin exception TEST_FEHLER; end"));
    exec(QStringLiteral("create or alter procedure GET_ARTIKELNR_FREMD (I_CARTIKELNR varchar(40)) returns "
                        "(O_CARTIKELNR_FREMD varchar(60), O_CIDENTNR varchar(50)) as begin exception TEST_FEHLER; end"));
    // The texts quote the key that was looked up. For the article it is "A-1", not customer 20001,
    // who is passed first.
    const struct {
        const char* name;
        TErgebnisBasis antwort;
        QString meldung;
    } faelle[] = {
        {"country", Schnittstelle<IEdi>().Land_ISO(QStringLiteral("D")),
         QStringLiteral("Problem beim Ermitteln des ISO-Länder-Kennzeichen für: \"D\"\r\n")},
        {"unit", Schnittstelle<IEdi>().Mengeneinheit_ISO(1),
         QStringLiteral("Problem beim Ermitteln der ISO-Mengeneinheit: \"1\"\r\n")},
        {"article", Schnittstelle<IEdi>().Kundenartikel(QStringLiteral("20001"), QStringLiteral("A-1")),
         QStringLiteral("Problem beim Ermitteln der Fremd-Artikelnummer / Kunden-Artikelnummer: \"A-1\"\r\n")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.antwort.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(f.antwort.Meldung(), f.meldung);
        EXPECT_FALSE(f.antwort.Detail().isEmpty());
    }
    EXPECT_TRUE(berichte().isEmpty());
}

// Histories, the texts of a transfer and the deletion mark that cannot be
// read or written answer the text and the database's error and show
// nothing; the print dialog's list shows that answer in the problem report.
TEST_F(EdiModul, HistoriesTextsAndDeletionAnswerTheDatabasesError)
{
    auftrag(500);
    // The job has to be written before the trigger below exists: it changes its status by updates
    // of EDI_TRANSFER_OUT, which the trigger refuses from then on.
    ASSERT_TRUE(ordersp(500));
    const int job = scalar(QStringLiteral("select max(NUMMER) from EDI_TRANSFER_OUT")).toInt();
    exec(QStringLiteral("create exception TEST_FEHLER 'gesperrt'"));
    // Refusing updates is enough to stop a deletion, because deleting a job sets a mark in its row
    // and does not remove it.
    exec(QStringLiteral("create trigger TEST_TRANSFER_BU for EDI_TRANSFER_OUT before update as begin exception "
                        "TEST_FEHLER; end"));
    // The histories show the status as text, so this column stops both of them; the log column
    // renamed below stops the reading of the texts.
    exec(QStringLiteral("alter table EDI_STATUS alter column STATUS_TEXT to STATUS_TEXT_ALT"));
    exec(QStringLiteral("alter table EDI_TRANSFER_IN alter column EDI_LOG to EDI_LOG_ALT"));
    QString edi, xml, json, log;
    QTreeWidget liste;
    const QString nr = QString::number(job);
    // The six calls run while the table is built and leave their traces, if any, in the list, the
    // viewer record and the reports checked after the loop. There is no incoming transfer 4, but
    // that does not matter: the statement fails before a row is looked for.
    const struct {
        const char* name;
        TErgebnisBasis antwort;
        QString meldung;
    } faelle[] = {
        {"order history", m_edi->_EDI_Historie_Auftrag(500, false),
         QStringLiteral("Problem beim Ermitteln der EDI-Histore für Auftrag:\r\nAuftrag-Nr.: 500\r\n\r\n")},
        {"note history", m_edi->_EDI_Historie_Lieferschein(500, true),
         QStringLiteral("Problem beim Ermitteln der EDI-Histore für Lieferschein:\r\nLieferschein-Nr.: 500\r\n\r\n")},
        {"list", m_edi->_EDI_GetHistorie(&liste, 500, false),
         QStringLiteral("Problem beim Ermitteln der EDI-Histore für Auftrag:\r\nAuftrag-Nr.: 500\r\n\r\n")},
        {"texts", m_edi->_EDI_Daten_Lesen(0, 4, edi, xml, json, log),
         QStringLiteral("Problem beim Lesen der EDI-Daten:\r\nEDI-Daten-SatzNr.: 4\r\n")},
        {"viewer", Schnittstelle<IEdi>().Daten_Zeigen(0, 4),
         QStringLiteral("Problem beim Lesen der EDI-Daten:\r\nEDI-Daten-SatzNr.: 4\r\n")},
        {"deletion", m_edi->_Delete_EDI_Daten(1, job),
         QStringLiteral("Problem beim Löschen der EDI-Daten:\r\nEDI-Daten-SatzNr.: ") + nr + QStringLiteral("\r\n")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.antwort.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(f.antwort.Meldung(), f.meldung);
        EXPECT_FALSE(f.antwort.Detail().isEmpty());
    }
    EXPECT_EQ(liste.topLevelItemCount(), 0);
    // The refused deletion has left no mark on the job.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EDI_TRANSFER_OUT where SY_GELOESCHT = 'J'")), 0);
    EXPECT_TRUE(m_gezeigt.isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
    // the print dialog's list shows it
    EXPECT_FALSE(_EDI_Historie_Fuellen(TEdiBeleg::Auftrag, &liste, 500, false));
    // _EDI_Historie_Fuellen is the caller that tells the user: the same error, returned silently
    // by the module above, now gives exactly one problem report.
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TDM_EDI"));
    EXPECT_TRUE(berichtTexte().first().contains(QStringLiteral("Problem beim Ermitteln der EDI-Histore für Auftrag")))
        << berichtTexte().first().toStdString();
    // The record of reports is reached through the class and not through this test object, so the
    // expected report is cleared and cannot count against what follows.
    FehlerFensterAufzeichnung::berichte().clear();
}

// The print dialogs of order and delivery note reach the history through
// the EDI area's interface.
TEST_F(EdiModul, ThePrintDialogsListShowAndDeleteJobsThroughTheInterface)
{
    auftrag(500);
    ASSERT_TRUE(ordersp(500));
    // Gives the job a text that can be recognised in the viewer. The other three texts are not set
    // and arrive as empty strings.
    exec(QStringLiteral("update EDI_TRANSFER_OUT set DATEN_EDI = 'UNA'"));
    QTreeWidget liste;
    ASSERT_TRUE(_EDI_Historie_Fuellen(TEdiBeleg::Auftrag, &liste, 500, false));
    ASSERT_EQ(liste.topLevelItemCount(), 1);
    EXPECT_TRUE(_EDI_Job_Zeigen(liste.topLevelItem(0)));
    EXPECT_EQ(m_gezeigt, QStringList{QStringLiteral("UNA||||1")});
    // The job is found through the list entry, so the entry has to be used before the list is
    // filled again, as filling replaces the entries.
    EXPECT_TRUE(_EDI_Job_Loeschen(liste.topLevelItem(0)));
    // The number 500 belongs to an order, not to a delivery note. Even with the deleted jobs asked
    // for, the list of the delivery note stays empty, so the two kinds of document are kept apart.
    ASSERT_TRUE(_EDI_Historie_Fuellen(TEdiBeleg::Lieferschein, &liste, 500, true));
    EXPECT_EQ(liste.topLevelItemCount(), 0);
    ASSERT_TRUE(_EDI_Historie_Fuellen(TEdiBeleg::Auftrag, &liste, 500, false));
    EXPECT_EQ(liste.topLevelItemCount(), 0);
}

TEST_F(EdiModul, TheViewerShowsTheTextsOfAnExistingTransfer)
{
    // The four texts differ, so a mix-up of columns on the way to the viewer would show in the
    // recorded string.
    exec(QStringLiteral("insert into EDI_TRANSFER_IN (NUMMER, DATEN_EDI, DATEN_XML, DATEN_JSON, EDI_LOG) values (4, "
                        "'UNA:+', '<x/>', '{}', 'ok')"));
    EXPECT_TRUE(mv::testing::erledigt(m_edi->_Zeige_EDI_Daten(0, 4, 3)));
    // Incoming transfer 5 does not exist, and neither does outgoing transfer 4 in the next call.
    // Both calls pass without an error and the viewer is not called, which is why the record below
    // has a single entry.
    EXPECT_TRUE(mv::testing::erledigt(m_edi->_Zeige_EDI_Daten(0, 5, 1)));
    EXPECT_TRUE(mv::testing::erledigt(m_edi->_Zeige_EDI_Daten(1, 4, true)));
    EXPECT_EQ(m_gezeigt, QStringList{QStringLiteral("UNA:+|<x/>|{}|ok|3")});
    // other areas show a transfer through the interface, on its first page
    EXPECT_TRUE(mv::testing::erledigt(Schnittstelle<IEdi>().Daten_Zeigen(0, 4)));
    EXPECT_EQ(m_gezeigt.value(1), QStringLiteral("UNA:+|<x/>|{}|ok|1"));
}

// The module opens no window of its own: without a viewer (no EDI windows,
// as in a service or this test) the texts go nowhere and no box appears;
// with the program's viewer the texts go there.
TEST_F(EdiModul, TheModuleOpensNoWindowItselfAndHandsTheTextsToTheProgramsViewer)
{
    exec(QStringLiteral("insert into EDI_TRANSFER_OUT (NUMMER, TYP_NR, STATUS_NR, DATEN_EDI, DATEN_XML, DATEN_JSON, "
                        "EDI_LOG) values (7, 1100, 1150, 'UNB', '<y/>', '[]', 'log')"));
    // The hook Viewer_Oeffnen belongs to the class and not to this module object, so its value is
    // kept here and put back below; otherwise later tests would find it changed.
    const TDM_EDI::TViewer vorher = TDM_EDI::Viewer_Oeffnen;
    TDM_EDI::Viewer_Oeffnen = nullptr;
    // The object's own hook from SetUp has to go as well, or it would take the texts before the
    // question of a window comes up.
    m_edi->Viewer_Zeigen = nullptr;
    QStringList fenster;
    // Notes the class name of a form that opens modally, so an unexpected window turns into a
    // readable failure.
    mv::vcl::ModalTreiber treiber([&fenster](mv::vcl::Form& f) { fenster << f.className(); });
    EXPECT_TRUE(mv::testing::erledigt(m_edi->_Zeige_EDI_Daten(1, 7, true)));
    m_edi->_EDI_Viewer_Zeigen(QStringLiteral("a"), QString(), QString(), QString(), 1);
    EXPECT_TRUE(fenster.isEmpty()) << fenster.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('/')).toStdString();

    TDM_EDI::Viewer_Oeffnen = [this](const QString& e, const QString& x, const QString& j, const QString& l, int s) {
        m_gezeigt << QStringList{e, x, j, l, QString::number(s)}.join(QLatin1Char('|'));
    };
    EXPECT_TRUE(mv::testing::erledigt(m_edi->_Zeige_EDI_Daten(1, 7, 4)));
    // The hook set above holds a pointer to this test, so it is taken back before the test ends.
    // The EXPECT checks before it do not leave the function, so this line is reached even when one
    // of them fails.
    TDM_EDI::Viewer_Oeffnen = vorher;
    EXPECT_EQ(m_gezeigt, QStringList{QStringLiteral("UNB|<y/>|[]|log|4")});
}

// The ticks are called directly, without waiting for the timer. The query starts with an interval
// of 2 seconds and goes on with ten minutes, given as 600000 milliseconds.
TEST_F(EdiModul, TheStatusQueryShowsTheOpenTransfersThenWaitsTenMinutes)
{
    // the flag off: the first tick stops the timer
    m_edi->_Status_Info_Anzeigen(false);
    EXPECT_EQ(m_edi->Timer_Status_Info->interval(), 2000);
    m_edi->Timer_Status_InfoTimer();
    EXPECT_FALSE(m_edi->Timer_Status_Info->isActive());
    EXPECT_TRUE(m_status.isEmpty());

    m_edi->_Status_Info_Anzeigen(true);
    m_edi->Timer_Status_InfoTimer();
    EXPECT_EQ(m_status.last(), QStringLiteral("EDI: 0 #"));
    // Transfers with status 500 count as open; after the update to 590 further down none of them
    // does.
    for (int nr = 1; nr <= 3; ++nr)
        exec(QStringLiteral("insert into EDI_TRANSFER_IN (NUMMER, STATUS_NR) values (%1, 500)").arg(nr));
    // The call-off belongs to transfer 2 through NUMMER_EDI_IN. One of the three open transfers
    // thus has an immediate call-off, and the hint says 3 and 1.
    exec(QStringLiteral("insert into EDI_VDA_DELFOR_511 (NUMMER, NUMMER_EDI_IN, EDI_VDA_SOFORTABRUF) values (1, 2, 'J')"));
    m_edi->Timer_Status_InfoTimer();
    EXPECT_EQ(m_status.last(),
              QStringLiteral("EDI: 3 #Offene EDI-Eingänge: \t3\r\nAnzahl Sofortabrufe: \t1\r\n"));
    EXPECT_EQ(m_edi->Status_Hinweis(), QStringLiteral("Offene EDI-Eingänge: \t3\r\nAnzahl Sofortabrufe: \t1\r\n"));
    // all taken over: "EDI: 0 " and the hint stays
    exec(QStringLiteral("update EDI_TRANSFER_IN set STATUS_NR = 590"));
    m_edi->Timer_Status_InfoTimer();
    EXPECT_EQ(m_edi->Status_Text(), QStringLiteral("EDI: 0 "));
    EXPECT_EQ(m_edi->Status_Hinweis(), QStringLiteral("Offene EDI-Eingänge: \t3\r\nAnzahl Sofortabrufe: \t1\r\n"));
    EXPECT_EQ(m_edi->Timer_Status_Info->interval(), 600000);
    EXPECT_TRUE(m_edi->Timer_Status_Info->isActive());
}

TEST_F(EdiModul, ArticlesAndDeliveryAddressesForIncomingOrders)
{
    QString nr;
    // Trimmed this is 7 + 40 = 47 characters, too long for an article number. Upper case and cut
    // to 40 it becomes "O'NEIL-" and 33 times "X". The apostrophe shows that the number gets into
    // the statements unharmed.
    const QString lang = QStringLiteral(" o'neil-") + QString(40, QLatin1Char('x'));
    // the new article reaches the article windows; an existing one tells nothing
    QObject fenster;
    QStringList gemeldet;
    // The subscription hangs on the object "fenster", which stands in for an article window. Other
    // kinds of change are passed over, so the list holds the numbers of new articles alone.
    aenderung::abonnieren<aenderung::Artikel>(&fenster, [&](const aenderung::Artikel& a, const TAenderung& n) {
        if (n.Aenderungsart == TAenderung::Neu)
            gemeldet << a.ArtikelNr;
    });
    ASSERT_TRUE(m_edi->_Artikel_Anlegen(lang, QStringLiteral(" 20001 "), nr));
    EXPECT_EQ(nr, lang.trimmed().toUpper().left(40));
    EXPECT_EQ(gemeldet, QStringList{nr});
    // The apostrophe in the number is doubled because the number is written into the SQL text
    // here. "JEN" is three columns in a row: LAGERTEIL J, TYP E and GESPERRT N.
    EXPECT_EQ(scalar(QStringLiteral("select KUNDENNR || '|' || LAGERTEIL || TYP || GESPERRT from ARTIKEL where "
                                    "ARTIKELNR = '%1'")
                         .arg(QString(nr).replace(QLatin1String("'"), QLatin1String("''"))))
                  .toString(),
              QStringLiteral("20001|JEN"));
    // an existing article: true, nothing written
    exec(QStringLiteral("update ARTIKEL set GESPERRT = 'J'"));
    // The lower-case number finds the same article. The lock set above tells whether its row was
    // written again: a write with the values of a new article would put GESPERRT back to N.
    ASSERT_TRUE(m_edi->_Artikel_Anlegen(nr.toLower(), QString(), nr));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL where GESPERRT = 'J'")), 1);
    EXPECT_EQ(gemeldet.size(), 1);
    int adresse = -1;
    ASSERT_TRUE(m_edi->_Lieferadresse_Anlegen(QStringLiteral("20001"), QStringLiteral(" Werk 2 "), QStringLiteral("Tor 3"),
                                              QStringLiteral("Weg 1"), QStringLiteral("12345"), QStringLiteral("Ort"),
                                              QStringLiteral("D"), adresse))
        << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // The name is trimmed, and postcode and town are stored together in one column with a blank
    // between them.
    EXPECT_EQ(scalar(QStringLiteral("select NAME || '|' || PLZ_ORT from KDLIEFAD where NUMMER = %1").arg(adresse)).toString(),
              QStringLiteral("Werk 2|12345 Ort"));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(EdiModul, LoadCarrierAssignmentsAreSavedAndMarkedDeleted)
{
    // A number of -1 means that no assignment exists yet: the call inserts a row and hands back
    // its number in the same variable, which the calls below use to reach that row.
    int nr = -1;
    ASSERT_TRUE(m_edi->_LadungsTraeger_Speichern(QStringLiteral(" a "), QStringLiteral(" a-1 "), QString(),
                                                 QStringLiteral("Gitterbox"), QStringLiteral("KLT-4711"), nr, 3, 50, 0));
    ASSERT_GT(nr, 0);
    // Kind and number are trimmed and put in upper case, "A" and "A-1", which joined read "AA-1".
    // The empty customer is stored as 0.
    EXPECT_EQ(scalar(QStringLiteral("select TEILEART || TEILENR || '|' || KUNDNR || '|' || cast(FUELLMENGE as integer) || '|' || "
                                    "VDA_PACKMITTEL_KUNDE from LADUNGSTRAEGER where NUMMER = %1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("AA-1|0|50|KLT-4711"));
    const int alt = nr;
    ASSERT_TRUE(m_edi->_LadungsTraeger_Speichern(QStringLiteral("A"), QStringLiteral("A-1"), QStringLiteral("20001"),
                                                 QString(), QStringLiteral("KLT"), nr, 3, 40, 0));
    EXPECT_EQ(nr, alt);
    // The last argument 1 marks the row as deleted. The empty texts and zeros passed with it are
    // not stored: customer 20001 and quantity 40 from the call before are still there.
    ASSERT_TRUE(m_edi->_LadungsTraeger_Speichern(QString(), QString(), QString(), QString(), QString(), nr, 0, 0, 1));
    EXPECT_EQ(scalar(QStringLiteral("select KUNDNR || '|' || cast(FUELLMENGE as integer) || '|' || SY_GELOESCHT from LADUNGSTRAEGER where "
                                    "NUMMER = %1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("20001|40|J"));
}

// The statuses of incoming data and the load-carrier assignments answer a
// write the database refuses with its error; nothing is shown by the module
// and the row stays as it was.
TEST_F(EdiModul, StatusesAndLoadCarriersAnswerTheDatabasesError)
{
    exec(QStringLiteral("insert into EDI_IN_ORDERS (NUMMER, STATUS_NR) values (3, 500)"));
    exec(QStringLiteral("insert into EDI_TRANSFER_IN (NUMMER, STATUS_NR) values (4, 500)"));
    exec(QStringLiteral("create exception TEST_FEHLER 'gesperrt'"));
    int neu = -1;
    // The write is kept as a function and not as a result, because it may run only after the loop
    // has put the refusing trigger on the table.
    struct Fall {
        const char* tabelle;
        std::function<TErgebnis<>()> schreiben;
        QString meldung;
        const char* unveraendert;  // a count that stays 1
    };
    const QList<Fall> faelle{
        {"EDI_IN_ORDERS", [&] { return m_edi->_Setzte_Status_EDI_Auftrag(3, QStringLiteral("PO-9"), 590); },
         QStringLiteral("Problem beim Setzen des Status für EDI-Auftrag-Nr.: PO-9\r\nEDI-Daten-SatzNr.: 3\r\n"),
         "select count(*) from EDI_IN_ORDERS where STATUS_NR = 500"},
        {"EDI_TRANSFER_IN", [&] { return m_edi->_Setzte_Status_EDI_Transfer_In(4, 590); },
         QStringLiteral("Problem beim Setzen des EDI-Status: EDI-Daten-SatzNr.: 4\r\n"),
         "select count(*) from EDI_TRANSFER_IN where STATUS_NR = 500"},
        {"LADUNGSTRAEGER",
         [&] {
             return m_edi->_LadungsTraeger_Speichern(QStringLiteral("A"), QStringLiteral("A-1"), QString(), QString(),
                                                     QStringLiteral("KLT"), neu, 3, 50, 0);
         },
         QStringLiteral("Problem beim Speichern der Ladungsträgerzuordnung.\r\n"),
         "select count(*) + 1 from LADUNGSTRAEGER"},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tabelle);
        // The counter gives each trigger its own name, TEST_SPERRE_1 to TEST_SPERRE_3. It fires on
        // insert and update, so it stops the status changes as well as the new load carrier.
        exec(QStringLiteral("create trigger TEST_SPERRE_%1 for %2 before insert or update as begin exception "
                            "TEST_FEHLER; end")
                 .arg(++n)
                 .arg(QLatin1String(f.tabelle)));
        const TErgebnis<> r = f.schreiben();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), f.meldung);
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("gesperrt"))) << r.Detail().toStdString();
        // The count is 1 when nothing was written. For the two statuses it finds the row still at
        // 500; the load carriers have no row at all, so their statement adds 1 to 0.
        EXPECT_EQ(anzahl(QLatin1String(f.unveraendert)), 1);
    }
    // A refused insert leaves the caller's number as it was. The same is checked below for the
    // address and the article number.
    EXPECT_EQ(neu, -1);
    // a delivery address and an article for an incoming order the database refuses
    exec(QStringLiteral("create trigger TEST_SPERRE_ADRESSE for KDLIEFAD before insert as begin exception TEST_FEHLER; end"));
    exec(QStringLiteral("create trigger TEST_SPERRE_ARTIKEL for ARTIKEL before insert as begin exception TEST_FEHLER; end"));
    QString artikel;
    const TErgebnis<> adresse =
        m_edi->_Lieferadresse_Anlegen(QStringLiteral("20001"), QStringLiteral("Werk 2"), QString(), QStringLiteral("Tor 3"),
                                      QStringLiteral("12345"), QStringLiteral("Ort"), QStringLiteral("D"), neu);
    const TErgebnis<> angelegt = m_edi->_Artikel_Anlegen(QStringLiteral("NEU-9"), QStringLiteral("20001"), artikel);
    for (const auto& [r, meldung] : {std::pair{adresse, QStringLiteral("Problem beim Anlegen einer Lieferadresse zum Kunden:\r\n")},
                                     std::pair{angelegt, QStringLiteral("Problem beim Anlegen der Artikeldaten zu Artikel-Nr.:NEU-9\r\n")}}) {
        SCOPED_TRACE(meldung.toStdString());
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_TRUE(r.Meldung().startsWith(meldung)) << r.Meldung().toStdString();
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("gesperrt"))) << r.Detail().toStdString();
    }
    EXPECT_EQ(neu, -1);
    EXPECT_TRUE(artikel.isEmpty());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KDLIEFAD")), 0);
    // no number or status: nothing to write, nothing to tell
    EXPECT_EQ(m_edi->_Setzte_Status_EDI_Transfer_In(0, 590).art(), TErgebnisBasis::Abgebrochen);
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

} // namespace mv::testing

namespace mv::testing {

// The viewer called by name, as other areas reach it, answers what it could
// not read; the module shows nothing.
TEST_F(EdiModul, TheViewerCalledByNameAnswersWhatItCouldNotRead)
{
    exec(QStringLiteral("insert into EDI_TRANSFER_IN (NUMMER, DATEN_EDI) values (4, 'UNA:+')"));
    exec(QStringLiteral("alter table EDI_TRANSFER_IN alter column EDI_LOG to EDI_LOG_ALT"));
    TErgebnis<> r;
    // The method is found by its name and the types given here, so the third argument has to stay
    // a bool. The ASSERT tells whether the call could be made; whether the module could read the
    // texts is told by r.
    ASSERT_TRUE(QMetaObject::invokeMethod(m_edi, "_Zeige_EDI_Daten", Q_RETURN_ARG(TErgebnis<>, r), Q_ARG(int, 0),
                                          Q_ARG(int, 4), Q_ARG(bool, true)));
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Lesen der EDI-Daten:\r\nEDI-Daten-SatzNr.: 4\r\n"));
    EXPECT_FALSE(r.Detail().isEmpty());
    // After a failed read the viewer is not opened, not even with the texts that could still be
    // read.
    EXPECT_TRUE(m_gezeigt.isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

} // namespace mv::testing
