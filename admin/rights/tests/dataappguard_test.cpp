// The rights data module against a real database: the rights text rebuilt
// from the rights tables and imported into them (byte-exact round trip),
// reading and storing the text, run-time rights applied to a form, the
// form right of the launcher, password and language of a rights user.
#include <gtest/gtest.h>

#include <QDate>
#include <QPushButton>
#include <QTabWidget>

#include "admin/rights/appguard.h"
#include "admin/rights/dataappguard.h"
#include "admin/rights/kennwort.h"
#include "admin/rights/rechtetext.h"
#include "platform/db/query.h"
#include "components/grid/dbgrid.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/forms/quorform_mv.h"
#include "core/globals.h"
#include "platform/vcl/form.h"
#include "rechtetest.h"

namespace {

// users 1 ANNA (group 3), 2 BERT (group 4), 5 carla (group 3, no password,
// no work folder); forms TFAuftrag and TFKunde; groups 3 and 4; rights of
// both groups in every way a component can be named
QString fixtur()
{
    return QStringLiteral("U~1~Anna Alt~") + Hash_Anna + QStringLiteral("~3~1~0~~ANNA~\r\n")
           + QStringLiteral("U~2~Bert Bau~") + Hash_Geheim
           + QStringLiteral("~4~0~1~C:\\User\\Bert~BERT~\r\n"
                            "U~5~Carla~~3~1~1~~carla~\r\n"
                            "F~1~~TFAuftrag~\r\n"
                            "F~2~~TFKunde~\r\n"
                            "G~3~Verkauf~0~\r\n"
                            "G~4~Lager~1~\r\n"
                            "R~1~3~1~btnLoeschen~1~\r\n"
                            "R~2~3~1~<TS> grdPositionen.PREIS~2~\r\n"
                            "R~3~4~2~*TFKUNDE~2~\r\n"
                            "R~4~3~1~<TS> grdPositionen.MENGE~1~\r\n"
                            "R~5~3~1~grdPositionen/S/posnr~2~\r\n"
                            "R~6~4~2~btnLoeschen~2~\r\n"
                            "R~7~3~1~tsPreise~2~\r\n"
                            "R~8~4~1~FPersList~2~\r\n"
                            "R~9~3~1~btnDrucken~0~\r\n");
}

class TFLaufzeitAuftrag : public mv::vcl::Form {
    Q_OBJECT
public:
    explicit TFLaufzeitAuftrag(const QString& klasse)
    {
        setObjectName(QStringLiteral("FAuftrag"));
        setClassName(klasse);
        btnLoeschen = new QPushButton(this);
        btnLoeschen->setObjectName(QStringLiteral("btnLoeschen"));
        btnDrucken = new QPushButton(this);
        btnDrucken->setObjectName(QStringLiteral("btnDrucken"));
        tabs = new QTabWidget(this);
        for (const char* n : {"tsPreise", "tsLager"}) {
            auto* w = new QWidget;
            w->setObjectName(QString::fromLatin1(n));
            tabs->addTab(w, QString::fromLatin1(n));
        }
        grid = new mv::comp::TwowDBGrid(this);
        grid->setObjectName(QStringLiteral("grdPositionen"));
        for (const char* f : {"POSNR", "MENGE", "PREIS", "preis"})
            grid->Columns().Add()->SetFieldName(QString::fromLatin1(f));
    }
    QStringList spalten() const
    {
        QStringList l;
        for (int i = 0; i < grid->Columns().Count(); ++i)
            l << grid->Columns().Items(i)->FieldName();
        return l;
    }
    QPushButton *btnLoeschen, *btnDrucken;
    QTabWidget* tabs;
    mv::comp::TwowDBGrid* grid;
};

// a window of the program on the framework's base form
class TFQuorAuftrag : public TFQuorForm_MV {
    Q_OBJECT
public:
    TFQuorAuftrag()
    {
        setObjectName(QStringLiteral("FAuftrag"));
        setClassName(QStringLiteral("TFAuftrag"));
        btnLoeschen = new QPushButton(this);
        btnLoeschen->setObjectName(QStringLiteral("btnLoeschen"));
    }
    QPushButton* btnLoeschen;
};

class DataAppGuardTest : public RechteDbTest {
protected:
    void SetUp() override
    {
        RechteDbTest::SetUp();
        ag = std::make_unique<TdataAppGuard>();
    }
    void TearDown() override
    {
        ag.reset();
        RechteDbTest::TearDown();
    }
    // the fixture imported into the tables
    void tabellenFuellen()
    {
        textSpeichern(fixtur());
        const TErgebnis<QList<TBenanntesErgebnis>> r = ag->_UebertrageAppGuardDaten();
        ASSERT_TRUE(r.ok()) << r.Meldung().toStdString();
        ASSERT_TRUE(r->isEmpty());
    }
    std::unique_ptr<TdataAppGuard> ag;
};

} // namespace

TEST_F(DataAppGuardTest, RoundTripIsByteExact)
{
    // text -> tables
    tabellenFuellen();
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from appguard_rechte")).toInt(), 9);
    EXPECT_EQ(scalar(QStringLiteral("select kennwort from appguard_user where nummer = 1")).toString(), Hash_Anna);
    EXPECT_EQ(scalar(QStringLiteral("select ag_user_aendern from appguard_user where nummer = 2")).toString(),
              QStringLiteral("J"));
    EXPECT_EQ(scalar(QStringLiteral("select name_anmeldung from appguard_user where nummer = 5")).toString(),
              QStringLiteral("carla"));
    // the generators stand at the highest numbers
    EXPECT_EQ(scalar(QStringLiteral("select gen_id(appguard_user_nummer, 0) from rdb$database")).toInt(), 5);
    EXPECT_EQ(scalar(QStringLiteral("select gen_id(appguard_rechte_nummer, 0) from rdb$database")).toInt(), 9);
    EXPECT_EQ(scalar(QStringLiteral("select gen_id(appguard_gruppen_nummer, 0) from rdb$database")).toInt(), 4);
    EXPECT_EQ(scalar(QStringLiteral("select gen_id(appguard_formulare_nummer, 0) from rdb$database")).toInt(), 2);

    // tables -> text: the same bytes
    textSpeichern(QStringLiteral("alt"));
    ag->_AppGuardDaten_Alt_Schreiben();
    EXPECT_EQ(gespeicherterText(), fixtur());
    EXPECT_EQ(ag->_ApplicationGuard_Daten_Lesen().wert(), fixtur());

    // text -> text tables -> text: the same bytes again
    TApplicationGuard guard;
    ASSERT_TRUE(guard.CustomData()->LoadFromText(ag->_ApplicationGuard_Daten_Lesen().wert()));
    QStringList zeilen;
    guard.CustomData()->SaveToList(zeilen);
    EXPECT_EQ(_AppGuard_Text(zeilen), fixtur());
    // the launcher's reading of it
    const QList<TAppGuardTextUser> user = _AppGuard_Text_User(gespeicherterText());
    ASSERT_EQ(user.size(), 3);
    EXPECT_EQ(user[1].Arbeitsverzeichnis, QStringLiteral("C:\\User\\Bert"));
    EXPECT_TRUE(_Kennwort_Pruefen(user[1].Passwort, QStringLiteral("geheim")));
}

TEST_F(DataAppGuardTest, RebuildFlagRulesAndClearPasswords)
{
    ausfuehren(QStringLiteral("insert into appguard_gruppen values (1, 'Klein j', 'j')"));
    ausfuehren(QStringLiteral("insert into appguard_gruppen values (2, 'Gross J', 'J')"));
    ausfuehren(QStringLiteral("insert into appguard_gruppen (nummer, gruppen_name) values (3, 'Ohne')"));
    ausfuehren(QStringLiteral("insert into appguard_user (nummer, name_anrede, name_anmeldung, kennwort, gruppen_nr, "
                              "ag_program_aendern, ag_user_aendern, arbeitsverzeichnis) "
                              "values (7, 'Otto', 'OTTO', 'quibez', 2, 'J', 'N', null)"));
    ausfuehren(QStringLiteral("insert into appguard_formulare values (4, 'FAuftrag', 'TFAuftrag')"));
    ag->_AppGuardDaten_Alt_Schreiben();
    const QString kennwort = scalar(QStringLiteral("select kennwort from appguard_user where nummer = 7")).toString();
    // the clear password became a hash, in the table and in the text alike
    ASSERT_TRUE(_Ist_Kennwort_Hash(kennwort));
    EXPECT_TRUE(_Kennwort_Pruefen(kennwort, QStringLiteral("QUIBEZ")));
    EXPECT_EQ(gespeicherterText(), QStringLiteral("U~7~Otto~") + kennwort
                                       + QStringLiteral("~2~1~0~~OTTO~\r\n"
                                                        "F~4~~TFAuftrag~\r\n"
                                                        "G~1~Klein j~0~\r\n"
                                                        "G~2~Gross J~1~\r\n"
                                                        "G~3~Ohne~0~\r\n"));
    EXPECT_FALSE(gespeicherterText().contains(QStringLiteral("quibez")));

    // empty tables give an empty text; an empty APPLICATIONGUARD gets a row
    ausfuehren(QStringLiteral("delete from appguard_user"));
    ausfuehren(QStringLiteral("delete from appguard_gruppen"));
    ausfuehren(QStringLiteral("delete from appguard_formulare"));
    ausfuehren(QStringLiteral("delete from applicationguard"));
    ag->_AppGuardDaten_Alt_Schreiben();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from applicationguard")).toInt(), 1);
    EXPECT_EQ(gespeicherterText(), QString());
}

TEST_F(DataAppGuardTest, ReadAndStoreTheText)
{
    EXPECT_EQ(ag->_ApplicationGuard_Daten_Lesen().wert(), QString());  // the empty base row
    EXPECT_TRUE(ag->_ApplicationGuard_Daten_Schreiben(QStringLiteral("G~1~A~0~\r\n")).ok());
    EXPECT_EQ(ag->_ApplicationGuard_Daten_Lesen().wert(), QStringLiteral("G~1~A~0~\r\n"));
    // an empty table: nothing is stored, still done; reading gives nothing
    ausfuehren(QStringLiteral("delete from applicationguard"));
    EXPECT_TRUE(ag->_ApplicationGuard_Daten_Schreiben(QStringLiteral("G~1~A~0~\r\n")).ok());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from applicationguard")).toInt(), 0);
    EXPECT_EQ(ag->_ApplicationGuard_Daten_Lesen().wert(), QString());
    EXPECT_TRUE(berichte().isEmpty());
    // a database error: answered, nothing shown, and the import stops
    // after emptying the tables instead of taking over an empty text
    ag.reset();
    exec(QStringLiteral("drop table applicationguard"));
    ag = std::make_unique<TdataAppGuard>();
    const TErgebnis<QString> gelesen = ag->_ApplicationGuard_Daten_Lesen();
    EXPECT_EQ(gelesen.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(gelesen.Meldung(), QStringLiteral("Fehler beim Ermitteln der ApplicationGuard-Daten"));
    EXPECT_FALSE(gelesen.Detail().isEmpty());
    const TErgebnis<> geschrieben = ag->_ApplicationGuard_Daten_Schreiben(QStringLiteral("x"));
    EXPECT_EQ(geschrieben.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(geschrieben.Meldung(), QStringLiteral("Fehler beim Schreiben der ApplicationGuard-Daten"));
    const TErgebnis<QList<TBenanntesErgebnis>> uebertragen = ag->_UebertrageAppGuardDaten();
    EXPECT_EQ(uebertragen.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(uebertragen.Meldung(),
              QStringLiteral("Fehler beim Übertragen der AppGuardRechte aus ursprünglichem System"));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

// Two workstations hold the rights text read at their login: one stores a
// change (a new password, a right); the other's older copy stored after it
// is refused with who changed the text and when, so that the first change
// is not lost. Read again, the second stores its text.
TEST_F(DataAppGuardTest, AnOlderCopyOfTheRightsTextIsNotStoredOverANewerOne)
{
    ausfuehren(QStringLiteral("update applicationguard set APPGUARDDATA = 'G~1~A~0~'"));
    TdataAppGuard zweiter;
    ASSERT_EQ(ag->_ApplicationGuard_Daten_Lesen().wert(), QStringLiteral("G~1~A~0~"));
    ASSERT_EQ(zweiter._ApplicationGuard_Daten_Lesen().wert(), QStringLiteral("G~1~A~0~"));
    ASSERT_TRUE(zweiter._ApplicationGuard_Daten_Schreiben(QStringLiteral("G~1~A~0~\r\nG~2~B~0~")).ok());
    const TErgebnis<> r = ag->_ApplicationGuard_Daten_Schreiben(QStringLiteral("G~1~Neu~0~"));
    ASSERT_EQ(r.art(), TErgebnisBasis::Abgelehnt) << r.Meldung().toStdString() << r.Detail().toStdString();
    EXPECT_TRUE(r.Meldung().contains(QStringLiteral("von SYSDBA geändert"))) << r.Meldung().toStdString();
    EXPECT_TRUE(r.Meldung().contains(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")))) << r.Meldung().toStdString();
    EXPECT_EQ(gespeicherterText(), QStringLiteral("G~1~A~0~\r\nG~2~B~0~"));
    // the same text as stored is no conflict; after reading anew it is stored
    EXPECT_TRUE(ag->_ApplicationGuard_Daten_Schreiben(QStringLiteral("G~1~A~0~\r\nG~2~B~0~")).ok());
    EXPECT_TRUE(ag->_ApplicationGuard_Daten_Schreiben(QStringLiteral("G~1~Neu~0~")).ok());
    EXPECT_EQ(gespeicherterText(), QStringLiteral("G~1~Neu~0~"));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(DataAppGuardTest, ImportStepsAnswerTheirFaults)
{
    // a generator that does not exist: the import stops with the step's
    // text as detail; the other generators are still set
    const TErgebnis<> generator =
        ag->_Generator_Setzen(QStringLiteral("appguard_user"), QStringLiteral("kein_generator"));
    EXPECT_EQ(generator.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(generator.Meldung(), QStringLiteral("Problem beim Setzen von Generator kein_generator"));
    EXPECT_EQ(ag->_Generator_Setzen(QStringLiteral("appguard_user; drop"), QStringLiteral("g")).art(),
              TErgebnisBasis::Fehler);
    EXPECT_TRUE(ag->_AppGuard_Generatoren_Setzen().ok());
    // the tables cannot be emptied while a row refuses to go: the import
    // stops before it reads the text
    exec(QStringLiteral("create exception E_NEIN 'nein'"));
    exec(QStringLiteral("create trigger T_NEIN for APPGUARD_RECHTE before delete as begin exception E_NEIN; end"));
    ausfuehren(QStringLiteral("insert into appguard_rechte (nummer, komponenten_name) values (77, 'alt')"));
    const TErgebnis<> geleert = ag->_AppGuard_Tabellen_Leeren();
    EXPECT_EQ(geleert.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(geleert.Meldung(), QStringLiteral("Problem beim Leeren von Tabelle appguard_rechte"));
    const TErgebnis<QList<TBenanntesErgebnis>> r = ag->_UebertrageAppGuardDaten();
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(),
              QStringLiteral("Die AppGuard-Tabellen konnten nicht geleert werden. Der Vorgang wird abgebrochen."));
    EXPECT_TRUE(r.Detail().startsWith(QStringLiteral("Problem beim Leeren von Tabelle appguard_rechte")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from appguard_rechte")).toInt(), 1);
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(DataAppGuardTest, ImportReportsWhatItCannotTake)
{
    textSpeichern(QStringLiteral("G~3~Verkauf~1~\r\n"
                                 "C~1~3~1~Kind~2~Eltern~\r\n"
                                 "U~9~Dora~dora~3~0~0~~DORA~\r\n"
                                 "X~1~\r\n"
                                 "G~3~Doppelt~0~\r\n"
                                 "U~10~Emil~emilpw~3~ja~0~~EMIL~\r\n"
                                 "R~4~3~1~btnOk~1~\r\n"));
    ausfuehren(QStringLiteral("insert into appguard_rechte (nummer, komponenten_name) values (77, 'alt')"));
    const TErgebnis<QList<TBenanntesErgebnis>> r = ag->_UebertrageAppGuardDaten();
    ASSERT_TRUE(r.ok()) << r.Meldung().toStdString();
    // nothing shown meanwhile: the lines passed over are in the answer, in
    // the order of the text
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
    ASSERT_EQ(r->size(), 4);
    const QList<TBenanntesErgebnis>& f = *r;
    for (const TBenanntesErgebnis& z : f)
        EXPECT_EQ(z.Ergebnis.art(), TErgebnisBasis::Fehler);
    // the C and X lines, one field a line, without a step's label
    EXPECT_EQ(f[0].Routine, QString());
    EXPECT_EQ(f[0].Ergebnis.Meldung(),
              QStringLiteral("Diese ApplicationGuard-Daten können nicht verarbeitet werden:\r\n\r\n"
                             "C\r\n1\r\n3\r\n1\r\nKind\r\n2\r\nEltern\r\n"));
    EXPECT_EQ(f[1].Ergebnis.Meldung(),
              QStringLiteral("Diese ApplicationGuard-Daten können nicht verarbeitet werden:\r\n\r\nX\r\n1\r\n"));
    // a duplicate number and a flag that is no number are answered and
    // skipped; the report never shows a password
    EXPECT_EQ(f[2].Routine, QStringLiteral("dataAppGuard._UebertrageAppGuard_GruppenDaten"));
    EXPECT_TRUE(f[2].Ergebnis.Meldung().startsWith(
        QStringLiteral("Fehler beim Übertragen der Gruppen in den neuen ApplicationGuard:\r\nG\r\n3\r\nDoppelt\r\n0\r\n")));
    EXPECT_FALSE(f[2].Ergebnis.Detail().isEmpty());
    EXPECT_EQ(f[3].Routine, QStringLiteral("dataAppGuard._UebertrageAppGuard_UserDaten"));
    EXPECT_FALSE(f[3].Ergebnis.Meldung().contains(QStringLiteral("emilpw")));
    EXPECT_TRUE(f[3].Ergebnis.Meldung().contains(QStringLiteral("********")));
    // the old rows are gone, the good lines are in
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from appguard_rechte")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select gruppen_name from appguard_gruppen")).toString(), QStringLiteral("Verkauf"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from appguard_user")).toInt(), 1);
    // an imported clear password is stored as its hash
    const QString k = scalar(QStringLiteral("select kennwort from appguard_user where nummer = 9")).toString();
    EXPECT_TRUE(_Ist_Kennwort_Hash(k));
    EXPECT_TRUE(_Kennwort_Pruefen(k, QStringLiteral("DORA")));
    EXPECT_EQ(scalar(QStringLiteral("select gen_id(appguard_user_nummer, 0) from rdb$database")).toInt(), 9);
}

TEST_F(DataAppGuardTest, SeparatorInAValue)
{
    // rebuild: a work folder with "~" is refused with a clear message, the
    // stored text stays as it was
    textSpeichern(QStringLiteral("G~1~A~0~\r\n"));
    ausfuehren(QStringLiteral("insert into appguard_user (nummer, name_anrede, name_anmeldung, kennwort, gruppen_nr, "
                              "ag_program_aendern, ag_user_aendern, arbeitsverzeichnis) "
                              "values (3, 'Eva', 'EVA', null, 1, 'N', 'N', 'C:\\PROGRA~1\\Eva')"));
    try {
        ag->_AppGuardDaten_Alt_Schreiben();
        FAIL();
    } catch (const EAppGuardText& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Das Feld \"Arbeitsverzeichnis\" der U-Zeile 3")));
    }
    EXPECT_EQ(gespeicherterText(), QStringLiteral("G~1~A~0~\r\n"));

    // import: a password with "~" (from an old text in the clear) gives a U
    // line with too many fields; it is reported without any part of the
    // password and not imported; the same for a right whose name holds "~"
    textSpeichern(QStringLiteral("U~7~Udo~Xq7~Zr9~1~0~0~~UDO~\r\n"
                                 "U~8~Eva~~1~0~0~C:\\PROGRA~1\\Eva~EVA~\r\n"
                                 "R~4~1~1~btn~Ok~1~\r\n"
                                 "G~1~Alle~1~\r\n"));
    const TErgebnis<QList<TBenanntesErgebnis>> r = ag->_UebertrageAppGuardDaten();
    ASSERT_TRUE(r.ok()) << r.Meldung().toStdString();
    EXPECT_TRUE(berichte().isEmpty());
    ASSERT_EQ(r->size(), 3);
    const QList<TBenanntesErgebnis>& f = *r;
    const QString zuViele = QStringLiteral("Die Zeile hat %1 statt %2 Felder: Ein Wert enthält das Trennzeichen \"~\".");
    EXPECT_EQ(f[0].Routine, QStringLiteral("dataAppGuard._UebertrageAppGuard_UserDaten"));
    EXPECT_TRUE(f[0].Ergebnis.Meldung().startsWith(
        QStringLiteral("Fehler beim Übertragen der User in den neuen ApplicationGuard:\r\nU\r\n7\r\nUdo\r\n"
                       "********\r\n********\r\n********\r\n********\r\n********\r\n\r\n********\r\n")))
        << qPrintable(f[0].Ergebnis.Meldung());
    for (const QString& t : {f[0].Ergebnis.Meldung(), f[0].Ergebnis.Detail()}) {
        EXPECT_FALSE(t.contains(QStringLiteral("Xq7")));
        EXPECT_FALSE(t.contains(QStringLiteral("Zr9")));
    }
    EXPECT_EQ(f[0].Ergebnis.Detail(), zuViele.arg(9).arg(8));
    EXPECT_EQ(f[1].Ergebnis.Detail(), zuViele.arg(9).arg(8));
    EXPECT_FALSE(f[1].Ergebnis.Meldung().contains(QStringLiteral("PROGRA")));
    EXPECT_EQ(f[2].Routine, QStringLiteral("dataAppGuard._UebertrageAppGuard_RechteDaten"));
    EXPECT_TRUE(f[2].Ergebnis.Meldung().contains(QStringLiteral("btn\r\nOk\r\n")));
    EXPECT_EQ(f[2].Ergebnis.Detail(), zuViele.arg(6).arg(5));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from appguard_user")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from appguard_rechte")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from appguard_gruppen")).toInt(), 1);
}

TEST_F(DataAppGuardTest, RunTimeRightsOnAForm)
{
    tabellenFuellen();
    Anwender_Nummer = 1;  // ANNA, group 3
    ag->_Laufzeit_Rechte_Laden();
    QStringList geladen;
    for (const TLaufzeitRecht& r : ag->Laufzeit_Rechte())
        geladen << r.KLASSEN_NAME + QLatin1Char('|') + r.KOMPONENTEN_NAME + QLatin1Char('|') + QString::number(r.RECHT);
    EXPECT_EQ(geladen, (QStringList{"TFAUFTRAG|<TS> grdPositionen.MENGE|1", "TFAUFTRAG|<TS> grdPositionen.PREIS|2",
                                    "TFAUFTRAG|btnDrucken|0", "TFAUFTRAG|btnLoeschen|1",
                                    "TFAUFTRAG|grdPositionen/S/posnr|2", "TFAUFTRAG|tsPreise|2"}));

    auto* a = mv::vcl::createForm<TFLaufzeitAuftrag>(QStringLiteral("TFAuftrag"));
    auto* b = mv::vcl::createForm<TFLaufzeitAuftrag>(QStringLiteral(" tfauftrag "));
    auto* kunde = mv::vcl::createForm<TFLaufzeitAuftrag>(QStringLiteral("TFKunde"));
    for (TFLaufzeitAuftrag* f : {a, b, kunde})
        ag->_AppGuard_Form_Einstellen(nullptr, f);
    for (TFLaufzeitAuftrag* f : {a, b}) {
        EXPECT_FALSE(f->btnLoeschen->isEnabled());      // right 1 disables
        EXPECT_TRUE(f->btnDrucken->isEnabled());        // right 0 leaves it
        EXPECT_TRUE(f->btnDrucken->isVisibleTo(f));
        EXPECT_FALSE(f->tabs->isTabVisible(0));         // right 2 hides the tab
        EXPECT_TRUE(f->tabs->isTabEnabled(1));
        // right 2 removes every column of the field, right 1 none
        EXPECT_EQ(f->spalten(), QStringList{"MENGE"});
    }
    // group 4's rights on TFKunde do not reach ANNA's form
    EXPECT_TRUE(kunde->btnLoeschen->isVisibleTo(kunde));
    EXPECT_TRUE(kunde->btnLoeschen->isEnabled());
    EXPECT_EQ(kunde->spalten().size(), 4);

    // BERT (group 4) gets them
    Anwender_Nummer = 2;
    ag->_Laufzeit_Rechte_Laden();
    ag->_AppGuard_Form_Einstellen(nullptr, kunde);
    EXPECT_FALSE(kunde->btnLoeschen->isVisibleTo(kunde));
    // the built-in administrator has no rows
    Anwender_Nummer = -2;
    ag->_Laufzeit_Rechte_Laden();
    EXPECT_TRUE(ag->Laufzeit_Rechte().empty());
    ag->_AppGuard_Form_Einstellen(nullptr, nullptr);
    for (TFLaufzeitAuftrag* f : {a, b, kunde})
        f->free();
}

TEST_F(DataAppGuardTest, BaseFormsGetTheRightsWhenCreated)
{
    tabellenFuellen();
    TMDIProcessControl_MV steuerung;
    MDIProcessControl_MV = &steuerung;
    ag.reset();
    ag = std::make_unique<TdataAppGuard>();
    ASSERT_TRUE(bool(steuerung.OnAppGuardSetObjects));
    Anwender_Nummer = 1;
    ag->_Laufzeit_Rechte_Laden();
    auto* f = mv::vcl::createForm<TFQuorAuftrag>();
    EXPECT_FALSE(f->btnLoeschen->isEnabled());
    f->free();
    // the module unbinds itself when it goes
    ag.reset();
    EXPECT_FALSE(bool(steuerung.OnAppGuardSetObjects));
    f = mv::vcl::createForm<TFQuorAuftrag>();
    EXPECT_TRUE(f->btnLoeschen->isEnabled());
    f->free();
    MDIProcessControl_MV = nullptr;
}

TEST_F(DataAppGuardTest, FormRightOfTheUsersGroupOnly)
{
    tabellenFuellen();
    Anwender_Nummer = 1;  // group 3 has no row for FPersList, group 4 has 2
    EXPECT_EQ(ag->_Get_Recht_Komponente(QStringLiteral("FPersList")).wert(), 0);
    Anwender_Nummer = 2;
    EXPECT_EQ(ag->_Get_Recht_Komponente(QStringLiteral("fperslist")).wert(), 2);
    EXPECT_EQ(ag->_Get_Recht_Komponente(QStringLiteral("FPersonal")).wert(), 0);
    Anwender_Nummer = 1;
    EXPECT_EQ(ag->_Get_Recht_Komponente(QStringLiteral("btnLoeschen")).wert(), 1);
    EXPECT_EQ(ag->_Get_Recht_Komponente(QStringLiteral("btnDrucken")).wert(), 0);
    // a right that cannot be read is answered, not taken as "no restriction"
    const TErgebnis<int> r = ag->_Get_Recht_Komponente(QString(5000, QLatin1Char('X')));
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Fehler beim Ermitteln des Rechtes für ") + QString(5000, QLatin1Char('X')));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(DataAppGuardTest, PasswordAndLanguagesOfARightsUser)
{
    tabellenFuellen();
    // quotes in a password are data, not SQL
    ASSERT_TRUE(ag->_Passwort_Aendern(QStringLiteral("ANNA"), QStringLiteral("it's \"neu\"")).ok());
    EXPECT_TRUE(berichte().isEmpty());
    const QString k = scalar(QStringLiteral("select kennwort from appguard_user where nummer = 1")).toString();
    EXPECT_TRUE(_Kennwort_Pruefen(k, QStringLiteral("IT'S \"NEU\"")));
    // a hash is stored as given; the login name must match exactly
    ASSERT_TRUE(ag->_Passwort_Aendern(QStringLiteral("ANNA"), Hash_Geheim).ok());
    ASSERT_TRUE(ag->_Passwort_Aendern(QStringLiteral("anna"), QStringLiteral("x")).ok());
    EXPECT_EQ(scalar(QStringLiteral("select kennwort from appguard_user where nummer = 1")).toString(), Hash_Geheim);
    // a password the database refuses is answered, not shown
    exec(QStringLiteral("create exception E_NEIN 'nein'"));
    exec(QStringLiteral("create trigger T_NEIN for APPGUARD_USER before update as begin exception E_NEIN; end"));
    const TErgebnis<> abgelehnt = ag->_Passwort_Aendern(QStringLiteral("ANNA"), QStringLiteral("y"));
    EXPECT_EQ(abgelehnt.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(abgelehnt.Meldung(), QStringLiteral("Problem beim Ändern des Passwortes."));
    EXPECT_TRUE(berichte().isEmpty());
    exec(QStringLiteral("drop trigger T_NEIN"));

    QString s1, s2;
    EXPECT_FALSE(ag->_User_GetSpracheFremd(99, s1, s2).wert());
    EXPECT_EQ(s1, QStringLiteral("DE"));
    EXPECT_EQ(s2, QStringLiteral("DE"));
    exec(QStringLiteral("update appguard_user set sprache_fremd_1 = 'EN' where nummer = 2"));
    EXPECT_TRUE(ag->_User_GetSpracheFremd(2, s1, s2).wert());
    EXPECT_EQ(s1, QStringLiteral("EN"));
    EXPECT_EQ(s2, QString());
    // a row that cannot be read: answered, the languages stay "DE"
    ag->IBQry_GetAppGuardUser_FremdSprachen->setSql(
        QStringLiteral("select au.keine_spalte from appguard_user au where au.nummer = :NUMMER"));
    const TErgebnis<bool> r = ag->_User_GetSpracheFremd(2, s1, s2);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(),
              QStringLiteral("Fehler beim Ermitteln der Einstellungen zur Fremdsprache des Anwenders (AppGuard)."));
    EXPECT_EQ(s1, QStringLiteral("DE"));
    EXPECT_TRUE(berichte().isEmpty());
}

#include "dataappguard_test.moc"
