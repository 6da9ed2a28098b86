// The synchronisation window offscreen against a real database and a
// stand-in of ZorIrevu's interface tables.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/data/testing/dataglobaltest.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/main/hauptwerte.h"
#include "interfaces/zorirevu/fenster/fplanungfauser.h"
#include "platform/vcl/form.h"

// the time recording's windows and its interface, registered as the program does
void Formulare_Zeiterfassung_Registrieren(TFormularRegister& r);
void Schnittstellen_Zeiterfassung_Registrieren(TFormularRegister& r);
// the event engine and its interface
void Formulare_EreignisDaten_Registrieren(TFormularRegister& r);
void Schnittstellen_Ereignisse_Registrieren(TFormularRegister& r);

namespace {

class PlanungFauserFenster : public mv::testing::DataGlobalFixture {
protected:
    void SetUp() override
    {
        DataGlobalFixture::SetUp();
        Formularregister().modulRegistrieren<T_dataPlanungFauser>(QStringLiteral("T_dataPlanungFauser"));
        // a run fires its events through the event engine
        Formulare_EreignisDaten_Registrieren(Formularregister());
        Schnittstellen_Ereignisse_Registrieren(Formularregister());
        Fauser_Alias = dir.filePath(QStringLiteral("zorirevu.db"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("zori_fenster"));
            db.setDatabaseName(Fauser_Alias);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            for (const char* sql :
                 {"create table IMP_ADDRESS (CustNo, Name, Addition, Street, postcode, place, cntrysign, cotyp, cDate, "
                  "Interface, Mode)",
                  "create table IMP_PROJECT (CUSTNO, NAME, IDENT, DESCR, DRAWNO, VERSION, ARTNO, COMMNO, INFO2, RELORD, "
                  "ORDDATE, PPARTS, DELIVERY, TYP, CDATE, INTERFACE, MODE)",
                  "create table IMP_MDC (OrName, Name, WPlace, Supplier, Ate, AParts, Status, PstimeMax, cDate, "
                  "Interface, Mode)",
                  "create table EXP_MES (wPlace, supplier, opname, orname, startDate, Startsec, EndDate, EndeSec, "
                  "einlast, Interface, cDate)",
                  "create table EXP_PRMES (PRName, StartDate, EndDate, Status, Einlast, Interface, cDate)"})
                ASSERT_TRUE(q.exec(QLatin1String(sql))) << sql;
        }
        QSqlDatabase::removeDatabase(QStringLiteral("zori_fenster"));
        f = mv::vcl::createForm<TFPlanungFauser>(nullptr);
    }
    void TearDown() override
    {
        if (f)
            f->free();
        for (const QString& k : {QStringLiteral("TFZeitErf"), QStringLiteral("TZeiterfassungBearbeiten")}) {
            for (mv::vcl::Form* o : Formularregister().instanzen(k))
                o->free();
            Formularregister().entfernen(k);
        }
        Formularregister().modulEntfernen(QStringLiteral("T_dataPlanungFauser"));
        delete Formularregister().modul(QStringLiteral("T_dataEreig"));
        Formularregister().modulEntfernen(QStringLiteral("T_dataEreig"));
        Fauser_Alias.clear();
        DataGlobalFixture::TearDown();
    }

    // an active event with whole-number values and a log reaction that
    // writes them as "name=value,…"
    void protokollEreignis(int nr, const QString& name, const QStringList& werte)
    {
        exec(QStringLiteral("insert into EREIGDEF (NUMMER, MODUL, EREIGNISBEZ, AKTIV, TYP) values (%1, 'BASIS', '%2', "
                            "'J', 'Delphi')")
                 .arg(nr)
                 .arg(name));
        QStringList text;
        int param = nr * 10;
        for (const QString& w : werte) {
            exec(QStringLiteral("insert into EREIGPARAM (NUMMER, EREIGNISNR, FELD, FELDTYP, FELDBEZ, FUERTERMIN, "
                                "FUEREMPFAENGER, HERKUNFT) values (%1, %2, '%3', 'tInteger', '[%3]', 'N', 'N', "
                                "'SourceField')")
                     .arg(++param)
                     .arg(nr)
                     .arg(w));
            text << w + QStringLiteral("=[") + w + QLatin1Char(']');
        }
        exec(QStringLiteral("insert into EREIGREAKTION (NUMMER, EREIGNISNR, AKTIV, TYP, PROTOKOLL_TEXT) values (%1, %2, "
                            "'J', 'Protokoll', '%3')")
                 .arg(++param)
                 .arg(nr)
                 .arg(text.join(QLatin1Char(','))));
    }

    QTemporaryDir dir;
    TFPlanungFauser* f = nullptr;
};

TEST_F(PlanungFauserFenster, ARunNeedsTheListedPositionsThenSendsAndShowsItsCounts)
{
    EXPECT_EQ(f->objectName(), QStringLiteral("TFPlanungFauser"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, NAME, ART, PLANFAUSERKZ) values ('101', 'A', 'Kunde', 'aktualis.')"));
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, TEILEID, PLANFAUSERKZ) values (1, 700, 1, "
                        "'A', 10, 'löschen')"));
    exec(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, TEILENR, TEILEART) values (10, 700, 1, 'BG', "
                        "'T')"));
    // ticking the positions ticks the customers
    f->cbKunden->setChecked(false);
    f->cbAufpos->setChecked(false);
    f->cbAufpos->setChecked(true);
    EXPECT_TRUE(f->cbKunden->isChecked());

    f->btnFBtoZorirevu->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Die Anzeige der Auftragspositionen wurde noch nicht aktualisert!")));
    EXPECT_EQ(scalar(QStringLiteral("select PLANFAUSERKZ from KUNDEN")).toString(), QStringLiteral("aktualis."));

    f->btnAktualisieren->click();
    ASSERT_EQ(f->dbgridExport->rowCount(), 1);
    EXPECT_EQ(f->lblAnzahlAufpos->text(), QStringLiteral("Anzahl: 1"));
    // the flag edited in the list is saved at once; another value is refused
    f->dbgridExport->item(0, 6)->setText(QStringLiteral("egal"));
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Erlaubt sind: ")));
    EXPECT_EQ(f->dbgridExport->item(0, 6)->text(), QStringLiteral("löschen"));
    f->dbgridExport->item(0, 6)->setText(QStringLiteral("aktualis."));
    EXPECT_EQ(scalar(QStringLiteral("select PLANFAUSERKZ from AUFPOS where NUMMER = 1")).toString(),
              QStringLiteral("aktualis."));
    f->dbgridExport->item(0, 6)->setText(QStringLiteral("löschen"));
    // the run's two events, fired by the window after the run
    protokollEreignis(901, QStringLiteral("ZorIrevu-Synchro. Aufpos"),
                      {QStringLiteral("Aufpos-AG-Termine"), QStringLiteral("Aufpos-Plantermine")});
    protokollEreignis(902, QStringLiteral("ZorIrevu-Synchro."),
                      {QStringLiteral("Aufpos->ZorIrevu"), QStringLiteral("BDE->ZorIrevu"), QStringLiteral("AG -> MV"),
                       QStringLiteral("Aufpos -> MV")});
    f->btnFBtoZorirevu->click();
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select list(EREIGNISBEZ || '|' || EREIGNISTEXT, ' / ') from (select * from "
                                    "EREIGPROTOKOLL order by NUMMER)"))
                  .toString()
                  .toStdString(),
              std::string("ZorIrevu-Synchro. Aufpos|Aufpos-AG-Termine=0,Aufpos-Plantermine=0 / "
                             "ZorIrevu-Synchro.|Aufpos->ZorIrevu=0,BDE->ZorIrevu=0,AG -> MV=0,Aufpos -> MV=0"));
    EXPECT_TRUE(f->btnEnde->isEnabled());
    EXPECT_EQ(f->lblErgKunden->text(), QStringLiteral("1"));
    // the customer list shows those still to send
    EXPECT_EQ(f->dbgrdKunden->rowCount(), 0);
    f->cbKundFilter->setCurrentIndex(2);
    f->btnKundenAktualis->click();
    ASSERT_EQ(f->dbgrdKunden->rowCount(), 1);
    EXPECT_EQ(f->dbgrdKunden->item(0, 2)->text(), QStringLiteral("OK"));
    EXPECT_EQ(f->lblErgAufpos->text(), QStringLiteral("aktualisiert: 0   gelöscht: 1"));
    EXPECT_EQ(scalar(QStringLiteral("select PLANFAUSERKZ from AUFPOS where NUMMER = 1")).toString(),
              QStringLiteral("GELÖSCHT"));
    // the list shows what is still to send
    EXPECT_EQ(f->dbgridExport->rowCount(), 0);
}

TEST_F(PlanungFauserFenster, WithoutZorIrevusDatabaseTheRunReportsAndSendsNothing)
{
    Fauser_Alias = dir.filePath(QStringLiteral("fehlt.db"));
    f->btnFBtoZorirevu->click();
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("PlanungFauser.create"));
    const FehlerBericht& b = berichte().first();
    EXPECT_TRUE((b.fehler + b.fehlertext + b.meldung).contains(QStringLiteral("Keine Verbindung zur ZorIrevu-Datenbank möglich.")));
}

TEST_F(PlanungFauserFenster, TheTimeRowsErrorsAreShownAndItsTimeRecordOpens)
{
    exec(QStringLiteral("insert into PLANFAUSER_MDC (NUMMER, ORNAME, NAME, PLANFAUSERKZ, ZEITNR) values (1, '0', '20', "
                        "'aktualis.', 4711)"));
    f->cbAufpos->setChecked(false);
    f->btnFBtoZorirevu->click();
    EXPECT_EQ(f->lblErgBDE->text(), QStringLiteral("0   Fehler: 1"));
    // the filter switched to the errors
    ASSERT_EQ(f->dbgrdBDEZeiten->rowCount(), 1);
    EXPECT_EQ(f->dbgrdBDEZeiten->item(0, 4)->text(), QStringLiteral("F Daten"));

    Formulare_Zeiterfassung_Registrieren(Formularregister());
    Schnittstellen_Zeiterfassung_Registrieren(Formularregister());
    f->dbgrdBDEZeiten->setCurrentCell(0, 0);
    f->BtZeiterfassung->click();
    mv::vcl::Form* z = Formularregister().letzteInstanz(QStringLiteral("TFZeitErf"));
    ASSERT_NE(z, nullptr);
    auto* nr = z->findChild<QLineEdit*>(QStringLiteral("edZeitSatzNr"));
    ASSERT_NE(nr, nullptr);
    EXPECT_EQ(nr->text(), QStringLiteral("4711"));

    // all listed rows set to "OK" after the question, then the row deleted after its own
    exec(QStringLiteral("insert into PLANFAUSER_MDC (NUMMER, ORNAME, NAME, PLANFAUSERKZ) values (2, '0', '30', 'F Daten')"));
    f->btnBdeAktualis->click();
    ASSERT_EQ(f->dbgrdBDEZeiten->rowCount(), 2);
    m_boxen->answer(mv::vcl::mrYes);
    f->btnAlleOK->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Alle angezeigten (2)  Zeiteinträge auf \"OK\" setzen?")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from PLANFAUSER_MDC where PLANFAUSERKZ = 'OK'")).toInt(), 2);
    f->cbBdeFilter->setCurrentIndex(1);
    f->btnBdeAktualis->click();
    ASSERT_EQ(f->dbgrdBDEZeiten->rowCount(), 2);
    f->dbgrdBDEZeiten->setCurrentCell(0, 0);
    m_boxen->answer(mv::vcl::mrYes);
    f->BtPosLoesch->click();
    EXPECT_EQ(scalar(QStringLiteral("select list(NUMMER) from PLANFAUSER_MDC")).toString(), QStringLiteral("2"));
}

TEST_F(PlanungFauserFenster, TheConversionTableIsKeptOnItsPage)
{
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, FERTPLANRELEVANT) values (130, 'Kanten', 'J')"));
    f->free();
    f = mv::vcl::createForm<TFPlanungFauser>(nullptr);
    ASSERT_EQ(f->cbKstUmsKst->count(), 1);
    f->edKstUmsZorIrevu->setText(QStringLiteral("Abkant 1"));
    f->btnKstUmsNeu->click();
    ASSERT_EQ(f->dbgrdKstUms->rowCount(), 1);
    EXPECT_EQ(f->dbgrdKstUms->item(0, 1)->text(), QStringLiteral("Kanten"));
    f->dbgrdKstUms->item(0, 2)->setText(QStringLiteral("Abkant 2"));
    EXPECT_EQ(scalar(QStringLiteral("select ZORIREVUKST from PLANUNGFAUSERKSTUMSETZUNG")).toString(),
              QStringLiteral("Abkant 2"));
    // a missing work place is refused
    f->btnKstUmsNeu->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bitte MV-Kostenstelle und ZorIrevu-Kostenstelle angeben.")));
    f->dbgrdKstUms->setCurrentCell(0, 0);
    m_boxen->answer(mv::vcl::mrNo);
    f->btnKstUmsDelete->click();
    EXPECT_EQ(f->dbgrdKstUms->rowCount(), 1);
    m_boxen->answer(mv::vcl::mrYes);
    f->btnKstUmsDelete->click();
    EXPECT_EQ(f->dbgrdKstUms->rowCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from PLANUNGFAUSERKSTUMSETZUNG")).toInt(), 0);
}

// the layout: the pages under "Synchronisierung" with the return's info,
// the pictures on the edited columns' titles; a run fills each step's bar
// and shows its last record
TEST_F(PlanungFauserFenster, ThePagesProgressAndPicturesAreLaidOutAsTheRunGoes)
{
    EXPECT_EQ(f->pcHaupt->tabText(0), QStringLiteral("Synchronisierung"));
    QStringList seiten;
    for (int i = 0; i < f->pcSynchro->count(); ++i)
        seiten << f->pcSynchro->tabText(i);
    EXPECT_EQ(seiten, (QStringList{"Auftr.-positionen", "BDE-Zeiten", "Kunden", "Kostenstellen-Umsetzung", "Fehler/Protokoll",
                                   "Info: ZorIrevu-Rückgabe"}));
    EXPECT_TRUE(f->memInfo->toPlainText().contains(QStringLiteral("Auftr.-Pos-Termine")));
    for (auto [t, spalte] : {std::pair{f->dbgridExport, 6}, {f->dbgrdBDEZeiten, 4}, {f->dbgrdKunden, 2}, {f->dbgrdKstUms, 2}})
        EXPECT_FALSE(t->horizontalHeaderItem(spalte)->icon().isNull()) << t->objectName().toStdString();
    EXPECT_EQ(f->dbgridExport->horizontalHeaderItem(6)->text(), QStringLiteral("PLANFAUSERKZ"));

    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, NAME, ART, PLANFAUSERKZ) values ('101', 'A', 'Kunde', 'aktualis.')"));
    exec(QStringLiteral("insert into PLANFAUSER_MDC (NUMMER, ORNAME, NAME, PLANFAUSERKZ, STATUS) values (1, '17', '20', "
                        "'aktualis.', 2)"));
    f->cbAufpos->setChecked(false);
    f->cbPlanzeiten->setChecked(false);
    // the SQL switch takes effect at once: every statement written is in the protocol
    f->cbDebugModus->setChecked(true);
    f->btnFBtoZorirevu->click();
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(f->pbKunden->value(), 100);
    EXPECT_EQ(f->lblSatzKunden->text(), QStringLiteral("K#101"));
    EXPECT_EQ(f->pbBDE->value(), 100);
    EXPECT_EQ(f->lblSatzBDE->text(), QStringLiteral("17/20"));
    EXPECT_EQ(f->pbAufpos->value(), 0) << "not ticked";
    EXPECT_TRUE(f->memFehler->toPlainText().contains(QStringLiteral("DEBUG:")));
    // the position list's refresh starts its bar anew
    f->btnAktualisieren->click();
    EXPECT_EQ(f->pbAufpos->value(), 0);
}

// flags are edited in the customer and time lists and saved at once; the
// time list counts, colours the rows that fail and tells their status; the
// order number's title opens the position's order
TEST_F(PlanungFauserFenster, FlagsAreEditedInEveryListAndTheOrderOpensFromItsTitle)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, NAME, ART, PLANFAUSERKZ) values ('101', 'A', 'Kunde', 'OK')"));
    f->cbKundFilter->setCurrentIndex(1);
    f->btnKundenAktualis->click();
    ASSERT_EQ(f->dbgrdKunden->rowCount(), 1);
    EXPECT_EQ(f->lblAnzahlKunden->text(), QStringLiteral("Anzahl: 1"));
    EXPECT_FALSE(f->dbgrdKunden->item(0, 1)->flags() & Qt::ItemIsEditable);
    f->dbgrdKunden->item(0, 2)->setText(QStringLiteral("löschen"));
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Erlaubt sind: aktualis., OK")));
    EXPECT_EQ(f->dbgrdKunden->item(0, 2)->text(), QStringLiteral("OK"));
    f->dbgrdKunden->item(0, 2)->setText(QStringLiteral("aktualis."));
    EXPECT_EQ(scalar(QStringLiteral("select PLANFAUSERKZ from KUNDEN")).toString(), QStringLiteral("aktualis."));

    exec(QStringLiteral("insert into PLANFAUSER_MDC (NUMMER, ORNAME, NAME, PLANFAUSERKZ, STATUS) values (1, '17', '20', "
                        "'OK', 1)"));
    exec(QStringLiteral("insert into PLANFAUSER_MDC (NUMMER, ORNAME, NAME, PLANFAUSERKZ, STATUS) values (2, '0', '30', "
                        "'aktualis.', 0)"));
    f->cbBdeFilter->setCurrentIndex(3); // egal
    f->btnBdeAktualis->click();
    ASSERT_EQ(f->dbgrdBDEZeiten->rowCount(), 2);
    EXPECT_EQ(f->lblAnzahlBDE->text(), QStringLiteral("Anzahl :2"));
    EXPECT_EQ(f->dbgrdBDEZeiten->item(0, 6)->text(), QStringLiteral("in Arbeit"));
    EXPECT_EQ(f->dbgrdBDEZeiten->item(1, 6)->text(), QStringLiteral("unterbrochen"));
    EXPECT_NE(f->dbgrdBDEZeiten->item(0, 0)->background().color(), QColor(Qt::red));
    EXPECT_EQ(f->dbgrdBDEZeiten->item(1, 0)->background().color(), QColor(Qt::red)) << "no part: it would fail";
    f->dbgrdBDEZeiten->item(0, 4)->setText(QStringLiteral("aktualis."));
    EXPECT_EQ(scalar(QStringLiteral("select PLANFAUSERKZ from PLANFAUSER_MDC where NUMMER = 1")).toString(),
              QStringLiteral("aktualis."));
    // the problem filter: only the row without part
    f->cbBdeFilter->setCurrentIndex(4);
    f->btnBdeAktualis->click();
    ASSERT_EQ(f->dbgrdBDEZeiten->rowCount(), 1);
    EXPECT_EQ(f->dbgrdBDEZeiten->item(0, 1)->text(), QStringLiteral("30"));

    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, TEILEID, PLANFAUSERKZ) values (1, 700, 1, "
                        "'A', 10, 'aktualis.')"));
    f->btnAktualisieren->click();
    ASSERT_EQ(f->dbgridExport->rowCount(), 1);
    QString geoeffnet;
    Formularregister().registrieren(QStringLiteral("TFAuftrag"), [&geoeffnet](QWidget* owner) {
        geoeffnet = _Formularschluessel_Beim_Erzeugen().Schluessel;
        return mv::vcl::createForm<mv::vcl::Form>(owner);
    });
    f->dbgridExport->setCurrentCell(0, 2);
    f->dbgridExport->horizontalHeader()->sectionClicked(2);
    EXPECT_TRUE(geoeffnet.isEmpty()) << "another column's title";
    f->dbgridExport->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(geoeffnet, QStringLiteral("700"));
    for (mv::vcl::Form* o : Formularregister().instanzen(QStringLiteral("TFAuftrag")))
        o->free();
    Formularregister().entfernen(QStringLiteral("TFAuftrag"));
}

} // namespace
