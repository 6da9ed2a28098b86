// The material-group editor: captions with the group number, the material
// list, duplicating and assigning materials, the bulk copy of one value and
// the checks before the CAM transfer; and the group pickers.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "admin/basisdaten/fgruppenauswahl.h"
#include "admin/basisdaten/fmaterialgruppe.h"
#include "components/grid/dbgrid.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/main/hauptwerte.h"
#include "core/schnittstellen/profirst.h"
#include "core/schnittstellen/schnittstellen.h"
#include "fenstertest.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

// Declared here by hand, so the signature has to match the definition or the test will not link.
void Schnittstellen_ProFirst_Registrieren(TFormularRegister& r);

namespace {

// Every test starts with the tree Blech (1) > Stahl (2), Alu (3) and Rohre (4), so 2, 3 and 4 are
// the leaves. Of the two quantity units, 21 is kg and 22 is anything but kg for the price check.
class Materialfenster : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (1, 'Blech', 0)"));
        exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (2, 'Stahl', 1)"));
        exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (3, 'Alu', 1)"));
        exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (4, 'Rohre', 0)"));
        exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (21, 'kg')"));
        exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (22, 'Stk')"));
    }
    // material nr in group 2; five of them: 101 ... 105
    void material(int nr, int gruppe, int preiseinheit = 21, int profirst = 7)
    {
        // arg() replaces every %1 at once, so material 101 becomes 'Blech 101' with the ident
        // number 'T101'. The surcharges and CAM values are not zero by default, so a copy that
        // wrongly keeps them can be told from one that drops them.
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, MATWERKST, GRUPPE, PREISMENGENEINHEIT, "
                            "PROFIRSTIDMATERIAL, TRUMPF_MATERIALIDENTNR, LEGIERUNGSZUSCHLAG, SCHROTTZUSCHLAG, "
                            "FORMATZ, KALKEKPREIS) values (%1, 'Blech %1', 'S235', %2, %3, %4, 'T%1', 1.5, 0.5, 2, 3)")
                 .arg(nr)
                 .arg(gruppe)
                 .arg(preiseinheit)
                 .arg(profirst));
    }
    // nichtKg is the number of the one material priced in unit 22. The default 0 matches none of
    // them, so all five are priced in kg.
    void fuenf(int nichtKg = 0)
    {
        for (int nr = 101; nr <= 105; ++nr)
            material(nr, 2, nr == nichtKg ? 22 : 21);
    }
    // The group is chosen right after opening, so the material list is already filled when the
    // test gets the window.
    TFMaterialgruppe* offen(int gruppe)
    {
        auto* f = fenster<TFMaterialgruppe>();
        f->Gruppe_Waehlen(gruppe);
        return f;
    }
    // Rows count from 0 in the order of the list: with the materials of fuenf(), {1, 4} selects
    // 102 and 105.
    static void markieren(TFMaterialgruppe* f, std::initializer_list<int> zeilen)
    {
        for (int z : zeilen)
            f->grdMatstamm->SetSelectedByIndex(z, true);
    }
};

} // namespace

TEST_F(Materialfenster, CaptionsCarryTheNumberTheNameDoesNot)
{
    auto* f = fenster<TFMaterialgruppe>();
    // The blanks before the parenthesis differ, two for Blech and one for Stahl, and the
    // comparison is exact.
    EXPECT_EQ(TGruppenbaum::finden(f->Baum, 1)->text(0), QStringLiteral("Blech  (1)"));
    EXPECT_EQ(TGruppenbaum::finden(f->Baum, 2)->text(0), QStringLiteral("Stahl (2)"));
    // renamed as typed, the number in the caption stays out of the name
    ASSERT_TRUE(f->Gruppe_Waehlen(2));
    ASSERT_TRUE(f->Bearbeiten());
    f->Aktueller_Knoten()->setText(0, QStringLiteral("Stahlblech (2)"));
    // The caption keeps the one number that was typed; a second "(2)" must not be added to it.
    EXPECT_EQ(f->Aktueller_Knoten()->text(0), QStringLiteral("Stahlblech (2)"));
    ASSERT_TRUE(f->Gruppe_Waehlen(3));
    ASSERT_TRUE(f->Bearbeiten());
    f->Aktueller_Knoten()->setText(0, QStringLiteral("Aluminium (4)"));
    // No other group is selected after the second edit, so closing the window has to store the
    // name of group 3.
    EXPECT_TRUE(f->close());
    abarbeiten();
    // "(2)" is the group's own number and is cut off together with the blank before it.
    EXPECT_EQ(scalar(QStringLiteral("select BEZEICHNUNG from MATGRUPP where NUMMER = 2")).toString(),
              QStringLiteral("Stahlblech"));
    // another number in parentheses belongs to the name
    EXPECT_EQ(scalar(QStringLiteral("select BEZEICHNUNG from MATGRUPP where NUMMER = 3")).toString(),
              QStringLiteral("Aluminium (4)"));
}

TEST_F(Materialfenster, TheListShowsTheBranchAndDropsGoToLeaves)
{
    material(101, 2);
    // The CAM material type 0 makes 102 the one row that cbNurMaterialtyp hides.
    material(102, 3, 21, 0);
    material(103, 4);
    // Group 1 has no materials of its own. The two counted are 101 from group 2 and 102 from group
    // 3; 103 in group 4 lies outside the branch.
    auto* f = offen(1);
    EXPECT_TRUE(f->cbUntergruppen->isChecked());
    EXPECT_EQ(f->lblAnzahl->text(), QStringLiteral("Anzahl: 2"));
    f->cbNurMaterialtyp->setChecked(true);
    EXPECT_EQ(f->lblAnzahl->text(), QStringLiteral("Anzahl: 1"));
    // Both rows must be listed again, since the next step selects rows 0 and 1.
    f->cbNurMaterialtyp->setChecked(false);

    markieren(f, {0, 1});
    const QString liste = f->grdMatstamm->objectName();
    // Group 1 has subgroups and refuses the drop, group 4 is a leaf and takes it. The name of the
    // grid tells the check where the drag came from.
    EXPECT_FALSE(f->Abwurf_Erlaubt(liste, TGruppenbaum::finden(f->Baum, 1)));
    EXPECT_TRUE(f->Abwurf_Erlaubt(liste, TGruppenbaum::finden(f->Baum, 4)));
    EXPECT_EQ(f->Materialien_Verschieben(TGruppenbaum::finden(f->Baum, 4)), 2);
    // The two moved materials join 103, which was there before. The window still shows branch 1,
    // now without materials, hence the count of 0 below.
    EXPECT_EQ(anzahl(QStringLiteral("MATSTAMM"), QStringLiteral("GRUPPE = 4")), 3);
    EXPECT_EQ(f->lblAnzahl->text(), QStringLiteral("Anzahl: 0"));
    EXPECT_TRUE(berichte().isEmpty());
}

// A drop the database refuses is told with the drop's routine; no material
// changes its group and the list stays as it was.
TEST_F(Materialfenster, ADropTheDatabaseRefusesIsToldAndChangesNothing)
{
    material(101, 2);
    material(102, 2);
    exec(QStringLiteral("create exception E_GESPERRT 'Gruppe gesperrt'"));
    // The trigger refuses only 102 and would let 101 pass. That both are still in group 2
    // afterwards shows that the move is undone as a whole, not just for the refused row.
    exec(QStringLiteral("create trigger MATSTAMM_SPERRE for MATSTAMM before update as begin "
                        "if (new.MATERIALNR = 102) then exception E_GESPERRT; end"));
    auto* f = offen(1);
    markieren(f, {0, 1});
    // -1 stands for a failed move; a successful one returns the number of materials.
    EXPECT_EQ(f->Materialien_Verschieben(TGruppenbaum::finden(f->Baum, 4)), -1);
    EXPECT_EQ(anzahl(QStringLiteral("MATSTAMM"), QStringLiteral("GRUPPE = 2")), 2);
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_TRUE(berichte().first().fehler.startsWith(QStringLiteral("Fehler beim Zuweisen der neuen Gruppe!")));
    // The report names the drop's routine even though the test calls Materialien_Verschieben()
    // directly.
    EXPECT_TRUE(berichte().first().routine.endsWith(QStringLiteral("BaumDragDrop()")));
    EXPECT_EQ(f->lblAnzahl->text(), QStringLiteral("Anzahl: 2"));
}

TEST_F(Materialfenster, DuplicatesGetNewNumbersButNotTheCamDataOrSurcharges)
{
    material(101, 2);
    material(102, 3);
    material(103, 2);
    // The next values of the generator are 102 and 103, both taken, so the numbering has to skip
    // them.
    exec(QStringLiteral("set generator MATSTAMM_MATERIALNR to 101"));
    auto* f = offen(2);
    f->cbUntergruppen->setChecked(false);
    ASSERT_EQ(f->grdMatstamm->Count(), 2);

    // nothing prepared
    f->actDuplizieren->trigger();
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Es wurden keine Materialien kopiert!")});
    m_boxen->clear();
    // No row is selected yet, so preparing fails with its own message and the clipboard stays
    // empty.
    f->actVorbereiten->trigger();
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Sie müssen erst Materialien markieren!")});

    // preparing twice adds up
    markieren(f, {0});
    f->actVorbereiten->trigger();
    // Changing the group refills the list, so row 0 now is 102. The 101 noted in group 2 has to
    // survive the change.
    ASSERT_TRUE(f->Gruppe_Waehlen(3));
    markieren(f, {0});
    f->actVorbereiten->trigger();
    EXPECT_EQ(f->Zwischenablage(), (QList<int>{101, 102}));

    // the first one already belongs to the group: refused as a whole
    ASSERT_TRUE(f->Gruppe_Waehlen(2));
    m_boxen->clear();
    // 102 alone could be copied into group 2, but 101 comes from there. The row count of 3 proves
    // that neither was inserted.
    f->actDuplizieren->trigger();
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral(
                                    "Die kopierten Materialien können nicht zur gleichen Gruppe hinzugefügt werden!")});
    EXPECT_EQ(anzahl(QStringLiteral("MATSTAMM")), 3);

    ASSERT_TRUE(f->Gruppe_Waehlen(4));
    // The refusal kept the clipboard, so the copy works here without preparing again. Only the
    // successful copy empties it.
    f->actDuplizieren->trigger();
    EXPECT_TRUE(f->Zwischenablage().isEmpty());
    EXPECT_EQ(f->lblAnzahl->text(), QStringLiteral("Anzahl: 2"));
    // numbers from MATSTAMM_NEXTMATERIALNR pass over 102 and 103, which are in use
    EXPECT_EQ(scalar(QStringLiteral("select list(MATERIALNR || ':' || MATBEZEICH || ':' || "
                                    "coalesce(TRUMPF_MATERIALIDENTNR, '-') || ':' || coalesce(PROFIRSTIDMATERIAL, 0) || "
                                    "':' || cast(coalesce(LEGIERUNGSZUSCHLAG, 0) as integer) || ':' || "
                                    "cast(coalesce(SCHROTTZUSCHLAG, 0) as integer), ' ') "
                                    "from (select * from MATSTAMM where GRUPPE = 4 order by MATERIALNR)"))
                  .toString(),
              QStringLiteral("104:Blech 101:-:0:0:0 105:Blech 102:-:0:0:0"));

    // cut and assign
    ASSERT_TRUE(f->Gruppe_Waehlen(2));
    // Group 2 lists 101 and 103, so row 1 is 103.
    markieren(f, {1});
    f->actAusschneiden->trigger();
    ASSERT_TRUE(f->Gruppe_Waehlen(3));
    f->actZuweisen->trigger();
    EXPECT_EQ(scalar(QStringLiteral("select GRUPPE from MATSTAMM where MATERIALNR = 103")).toInt(), 3);
    m_boxen->clear();
    // The first assignment used up what had been cut, so a second one finds nothing and only shows
    // the message.
    f->actZuweisen->trigger();
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Es wurden keine Materialien ausgewählt!")});
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Materialfenster, BulkCopyChangesTheSelectedRowsOrEveryRow)
{
    fuenf();
    auto* f = offen(2);
    ASSERT_EQ(f->grdMatstamm->Count(), 5);
    // This update goes past the window, so the list has to be read again before the value can be
    // copied from it.
    exec(QStringLiteral("update MATSTAMM set LEGIERUNGSZUSCHLAG = 1234.5 where MATERIALNR = 103"));
    f->_Material_Anzeigen();
    // rows 2 and 5 selected, row 3 current
    markieren(f, {1, 4});
    // The value comes from the current row, which need not be selected: 103 supplies 1234.5, while
    // 102 and 105 receive it.
    ASSERT_TRUE(f->qry_Material->locate(QStringLiteral("MATERIALNR"), 103));
    // The answer has to be set before the call, because the question comes up inside
    // Wert_Kopieren().
    m_boxen->answer(mv::vcl::mrYes);
    // Only the two selected rows count. 103 appears in the query below because it had the value
    // from the start.
    EXPECT_EQ(f->Wert_Kopieren(QStringLiteral("LEGIERUNGSZUSCHLAG")), 2);
    // The question shows the value in German notation, with a point for thousands and two
    // decimals.
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Soll der Wert \"1.234,50\" in alle selektierten Sätze übernommen werden?"));
    EXPECT_EQ(scalar(QStringLiteral("select list(MATERIALNR) from (select MATERIALNR from MATSTAMM "
                                    "where LEGIERUNGSZUSCHLAG = 1234.5 order by MATERIALNR)"))
                  .toString(),
              QStringLiteral("102,103,105"));

    // without a selection every row; "No" changes nothing; other columns nothing
    f->grdMatstamm->SelectNone();
    // The current row is now 101, so its 'T101' is the value offered for all rows.
    ASSERT_TRUE(f->qry_Material->locate(QStringLiteral("MATERIALNR"), 101));
    m_boxen->answer(mv::vcl::mrNo);
    EXPECT_EQ(f->Wert_Kopieren(QStringLiteral("TRUMPF_MATERIALIDENTNR")), -1);
    m_boxen->answer(mv::vcl::mrYes);
    // Without a selection the source row counts too, which gives 5 and not 4.
    EXPECT_EQ(f->Wert_Kopieren(QStringLiteral("TRUMPF_MATERIALIDENTNR")), 5);
    EXPECT_EQ(anzahl(QStringLiteral("MATSTAMM"), QStringLiteral("TRUMPF_MATERIALIDENTNR = 'T101'")), 5);
    m_boxen->clear();
    // MATBEZEICH is not among the columns that may be copied. The call returns -1 as it does after
    // a "No", but no question appears, as the box count of 0 shows.
    EXPECT_EQ(f->Wert_Kopieren(QStringLiteral("MATBEZEICH")), -1);
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Materialfenster, MaterialTypeAndTheChecksBeforeTheTransfer)
{
    // Material 104 gets the unit 22 and is the one that the price check below has to find.
    fuenf(104);
    auto* f = offen(2);
    m_boxen->clear();
    f->btnUebergabe->click();
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Bitte Materialien markieren!")});

    // five rows, one with a price unit other than kg
    markieren(f, {0, 1, 2, 3, 4});
    m_boxen->clear();
    // One wrong material stops the whole transfer: -1 means that nothing was handed over, while 0
    // or more would be a count of materials taken.
    EXPECT_EQ(f->ProFirst_Uebergabe(), -1);
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Bei einigen Materialien fehlen Angaben bzw. sind Angaben nicht korrekt!\r\n"
                             "1 Materialien -> Preis-ME nicht Kg\r\n\r\n"
                             "Die Materialien können daher nicht nach ProFirst übernommen werden."));

    // the material type: "abc" changes nothing, an empty answer is 0
    f->grdMatstamm->SelectNone();
    // Only 101 and 102 are selected, so a new type may reach just these two.
    markieren(f, {0, 1});
    m_boxen->answerInput(QStringLiteral("abc"));
    f->Materialtyp_Zuweisen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Mat.-Typ-Nr. muss eine Zahl sein!"));
    // The rejected input left the 7 in all five rows, the selected ones included.
    EXPECT_EQ(anzahl(QStringLiteral("MATSTAMM"), QStringLiteral("PROFIRSTIDMATERIAL = 7")), 5);
    // An empty answer counts as 0 and is written to the two selected materials; the other three
    // keep 7.
    m_boxen->answerInput(QString());
    f->Materialtyp_Zuweisen();
    EXPECT_EQ(anzahl(QStringLiteral("MATSTAMM"), QStringLiteral("PROFIRSTIDMATERIAL = 0")), 2);

    EXPECT_TRUE(berichte().isEmpty());
}

namespace {

// the CAM product's database: a stand-in with its four tables in a SQLite
// file, which refuses the material type of the material Verweigert
void camDatenbank(const QString& datei, int Verweigert)
{
    {
        // The inner block ends the life of db and q before removeDatabase() below. Qt expects no
        // object to use a connection any more when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cam_anlegen"));
        db.setDatabaseName(datei);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // The trigger compares Comment, where the link writes the material number, with
        // Verweigert. With 102 the insert for '102' is aborted and the others pass. The arg()
        // belongs to the last statement only.
        for (const QString& sql :
             {QStringLiteral("create table MATERIAL (IDMaterial integer primary key, Name varchar(50))"),
              QStringLiteral("create table MATERIAL_TYPE (IDMaterialType integer, IDMaterial integer, Code varchar(20), "
                             "Comment varchar(50))"),
              QStringLiteral("create table THICKNESS (IDThickness integer primary key, IDMaterial integer, Thickness double)"),
              QStringLiteral("create table PRICE (IDMaterialType integer, IDThickness integer, Price double, PDate datetime)"),
              QStringLiteral("create trigger VERWEIGERT before insert on MATERIAL_TYPE when new.Comment = '%1' "
                             "begin select raise(abort, 'Materialtyp gesperrt'); end")
                  .arg(Verweigert)})
            ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("cam_anlegen"));
}

// the rows of a table of the stand-in
QStringList camZeilen(const QString& datei, const QString& sql)
{
    // Only the first column of each row is kept, so a query for several values has to join them
    // with ||.
    QStringList zeilen;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cam_lesen"));
        db.setDatabaseName(datei);
        // ASSERT_TRUE needs a function without a return value and cannot be used here. If the file
        // does not open, the list stays empty and the caller's comparison fails.
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(sql);
            while (q.next())
                zeilen << q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("cam_lesen"));
    return zeilen;
}

} // namespace

// The checked rows go to the CAM link one by one: a material it refuses is
// reported under the link's routine and the run goes on; the count says
// how many it took. Without its database every row is a connect error.
TEST_F(Materialfenster, TheTransferCountsTheMaterialsTheLinkTook)
{
    // The link has to be registered before the window can hand materials to it.
    Schnittstellen_ProFirst_Registrieren(Formularregister());
    // Declared before the guard below, so it is destroyed after it: the link's services are
    // released first, then the folder with the database file is deleted.
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("profirst.db"));
    camDatenbank(datei, 102);
    ProFirst_Datenbank = datei;
    // The path and the registered link are global and would reach into later tests. The guard also
    // runs when an ASSERT leaves the test early.
    const auto zurueck = qScopeGuard([] {
        ProFirst_Datenbank.clear();
        Schnittstellen().Dienste_Freigeben();
        Schnittstellen().entfernen(QLatin1String(IProFirst::Name));
    });
    fuenf();
    auto* f = offen(2);
    markieren(f, {0, 1, 2});
    m_boxen->clear();
    // 101 and 103 are taken, 102 is refused by the trigger. The run goes on after the error,
    // otherwise 103 would be missing and the result would be 1.
    EXPECT_EQ(f->ProFirst_Uebergabe(), 2);
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("2 von 3 Materialien wurden übernommen.")});
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("_dataProFirst._Check_Material_Type"));
    EXPECT_TRUE(berichte().first().fehler.startsWith(QStringLiteral("Fehler beim Abgleich von ProFirst-Material")));
    EXPECT_TRUE(berichte().first().fehlertext.contains(QStringLiteral("Mat-Nr.:102")));
    // Each row reads material number/material type/grade. The 7 comes from PROFIRSTIDMATERIAL and
    // S235 from MATWERKST.
    EXPECT_EQ(camZeilen(datei, QStringLiteral("select Comment || '/' || IDMaterial || '/' || Code from MATERIAL_TYPE "
                                              "order by Comment")),
              (QStringList{QStringLiteral("101/7/S235"), QStringLiteral("103/7/S235")}));
    // The refused material must not leave a price behind either.
    EXPECT_EQ(camZeilen(datei, QStringLiteral("select count(*) from PRICE")), QStringList{QStringLiteral("2")});

    // No file of this name was created, and the link has to follow the changed path without being
    // registered again.
    ProFirst_Datenbank = ordner.filePath(QStringLiteral("fehlt.db"));
    // The report of the first run is dropped, so the three counted below all come from this one.
    FehlerFensterAufzeichnung::berichte().clear();
    m_boxen->clear();
    // The materials pass the checks before the transfer, so the result is a count of 0 and not -1.
    EXPECT_EQ(f->ProFirst_Uebergabe(), 0);
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("0 von 3 Materialien wurden übernommen.")});
    ASSERT_EQ(berichte().size(), 3);
    EXPECT_TRUE(berichte().first().fehler.startsWith(QStringLiteral("Connect-Fehler: ") + ProFirst_Datenbank));
}

// --- pickers ---------------------------------------------------------------------------------

namespace {

// The pickers are modal, so a test sets a modal driver before the call. The driver gets the open
// form and does what the user would do. Both picker classes are registered for each test and
// removed after it.
class Gruppenauswahl : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (1, 'Blech', 0)"));
        exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (2, 'Stahl', 1)"));
        exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (3, 'Alu', 1)"));
        exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (4, 'Rohre', 0)"));
        Formularregister().registrieren<TFMaterialgruppenAuswahl>(QStringLiteral("TFMaterialgruppenAuswahl"));
        Formularregister().registrieren<TFArtikelgruppenAuswahl>(QStringLiteral("TFArtikelgruppenAuswahl"));
    }
    void TearDown() override
    {
        // The drivers hold references to local variables of the test body, which no longer exist
        // at this point, so the driver is cleared first.
        mv::vcl::Form::setModalDriver(nullptr);
        Formularregister().entfernen(QStringLiteral("TFMaterialgruppenAuswahl"));
        Formularregister().entfernen(QStringLiteral("TFArtikelgruppenAuswahl"));
        FensterTest::TearDown();
    }
};

} // namespace

TEST_F(Gruppenauswahl, OnlyLeavesMayBeTakenWhenTheFlagSaysSo)
{
    struct Fall {
        bool nurBlaetter;
        int gruppe;
        bool uebernehmen;
    };
    // Group 1 has subgroups and is refused only when leaves are asked for. Group 4 shows that a
    // top-level group without subgroups counts as a leaf.
    const Fall faelle[] = {{true, 1, false}, {true, 2, true}, {true, 4, true}, {false, 1, true}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(fall.nurBlaetter).arg(fall.gruppe).toStdString());
        bool aktiv = false;
        // Set anew for each case, as it refers to the current fall and aktiv.
        mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
            auto* p = qobject_cast<TFGruppenauswahl*>(&d);
            ASSERT_NE(p, nullptr);
            p->grdGruppen->setCurrentItem(TGruppenbaum::finden(p->grdGruppen, fall.gruppe));
            aktiv = p->btnUebernehmen->isEnabled();
            // A click on a disabled button does nothing, so in the refused case the picker ends
            // without a choice and returns false.
            p->btnUebernehmen->click();
        });
        int nr = 0;
        QString name;
        EXPECT_EQ(_Materialgruppe_Auswahl(nr, name, fall.nurBlaetter), fall.uebernehmen);
        EXPECT_EQ(aktiv, fall.uebernehmen);
        // A refused choice leaves the caller's number at the 0 it came with.
        EXPECT_EQ(nr, fall.uebernehmen ? fall.gruppe : 0);
    }
}

TEST_F(Gruppenauswahl, OpensOnTheHandedGroupAndCancelKeepsTheNumber)
{
    QStringList offen;
    QString markiert;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        auto* p = qobject_cast<TFGruppenauswahl*>(&d);
        EXPECT_EQ(p->caption(), QStringLiteral("Auswahl einer Materialgruppe"));
        // The iterator visits the whole tree. Only Blech may be open, because it is the parent of
        // the handed group 3.
        for (QTreeWidgetItemIterator it(p->grdGruppen); *it; ++it)
            if ((*it)->isExpanded())
                offen << (*it)->text(0);
        markiert = p->Markiert() ? p->Markiert()->text(0) : QString();
        p->btnAbbrechen->click();
    });
    // nr goes in as the group to highlight and comes out as the choice; after a cancel both it and
    // name must be unchanged.
    int nr = 3;
    QString name = QStringLiteral("vorher");
    EXPECT_FALSE(_Materialgruppe_Auswahl(nr, name, false));
    EXPECT_EQ(offen, QStringList{QStringLiteral("Blech")});
    EXPECT_EQ(markiert, QStringLiteral("Alu"));
    EXPECT_EQ(nr, 3);
    EXPECT_EQ(name, QStringLiteral("vorher"));

    // without a group nothing is highlighted and nothing may be taken
    bool aktiv = true;
    // aktiv starts as true, so the false expected below can only come from a driver that ran and
    // found the button disabled.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        auto* p = qobject_cast<TFGruppenauswahl*>(&d);
        aktiv = p->btnUebernehmen->isEnabled();
        p->btnUebernehmen->click();
    });
    // 0 stands for no group, so the picker opens without a highlighted row.
    nr = 0;
    EXPECT_FALSE(_Materialgruppe_Auswahl(nr, name, false));
    EXPECT_FALSE(aktiv);

    // the article-group picker hands back the name
    exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (5, 'Laserteile', 0)"));
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        auto* p = qobject_cast<TFGruppenauswahl*>(&d);
        p->btnUebernehmen->click();
    });
    // The handed group is highlighted on opening, so the driver can take it at once. The number
    // stays 5, and name changes from "vorher" to the name of the group.
    nr = 5;
    EXPECT_TRUE(_Artikelgruppe_Auswahl(nr, name));
    EXPECT_EQ(nr, 5);
    EXPECT_EQ(name, QStringLiteral("Laserteile"));
}
