// The small master-table editors: saving and its refusal, closing with a
// half-filled row, numbering and defaults of new rows, and the questions
// before a row is deleted.
#include <gtest/gtest.h>

#include <QLabel>
#include <functional>

#include "admin/basisdaten/fpersonalgruppen.h"
#include "admin/basisdaten/fstammeinheiten.h"
#include "admin/basisdaten/fstammgruppen.h"
#include "fenstertest.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace {

// Drives the editor classes directly instead of through mouse and keys: a test opens a window with
// fenster, fills its query with setzen and then checks the table itself through anzahl or scalar.
class Stammtabellen : public FensterTest {
protected:
    // Writes into the current row of the editor's query, past the input controls. The row must
    // already be in insert or edit mode, so the tests call Hinzufuegen() first; nothing reaches
    // the table until a save.
    void setzen(TFStammtabelle* f, const char* feld, const QVariant& wert)
    {
        f->qry_Tabelle->fieldByName(QLatin1String(feld)).setValue(wert);
    }
};

} // namespace

TEST_F(Stammtabellen, UnitsAreStoredWhenSaved)
{
    auto* f = fenster<TFMengEinh>();
    ASSERT_TRUE(f->qry_Tabelle->active());
    EXPECT_EQ(f->className(), QStringLiteral("TFMengEinh"));
    EXPECT_EQ(f->caption(), QStringLiteral("Mengeneinheiten"));
    f->Hinzufuegen();
    setzen(f, "NUMMER", 12);
    setzen(f, "MENG_EINH", QStringLiteral("Rolle"));
    // other windows see it only once it is committed
    EXPECT_EQ(anzahl(QStringLiteral("MENGEINH")), 0);
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(anzahl(QStringLiteral("MENGEINH"), QStringLiteral("NUMMER = 12 and MENG_EINH = 'Rolle'")), 1);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Stammtabellen, AHalfFilledRowKeepsTheEditorOpen)
{
    auto* f = fenster<TFMengEinh>();
    f->Hinzufuegen();
    setzen(f, "MENG_EINH", QStringLiteral("ohne Nummer"));
    // close() first tries to save the row in progress. Without its NUMMER the row is refused, and
    // the refusal has to stop the closing, or the typed text would be lost with the window.
    EXPECT_FALSE(f->close());
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_TRUE(berichte().first().fehler.contains(
        QStringLiteral("Die Daten sind unvollständig und können nicht gespeichert werden.")));
    // The report names the save button's handler although the test only called close(): both ways
    // out go through the same save.
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFMengEinh.AdvGlowBtn_SaveClick()"));
    // The refused row stays in edit mode with its text, which is why only NUMMER has to be added
    // before the second close().
    EXPECT_TRUE(f->qry_Tabelle->isEditing());
    // completed, it is saved on closing
    setzen(f, "NUMMER", 3);
    EXPECT_TRUE(f->close());
    abarbeiten();
    EXPECT_EQ(anzahl(QStringLiteral("MENGEINH"), QStringLiteral("NUMMER = 3")), 1);
}

TEST_F(Stammtabellen, EscapeDropsTheNewRow)
{
    auto* f = fenster<TFMengEinh>();
    f->Hinzufuegen();
    setzen(f, "NUMMER", 4);
    // Ends the insert without posting it. The close() that follows then finds nothing to save and
    // is not held up by a row that has a number but no name; the final count of 0 shows that
    // neither step wrote it.
    f->Verwerfen();
    EXPECT_FALSE(f->qry_Tabelle->isEditing());
    EXPECT_TRUE(f->close());
    abarbeiten();
    EXPECT_EQ(anzahl(QStringLiteral("MENGEINH")), 0);
}

TEST_F(Stammtabellen, NewRowsGetTheirNumberAndDefaults)
{
    // Departments and currencies start with a row numbered 1, so their new rows are expected to
    // get 2. The test adds nothing to the other tables, where numbering starts at 1.
    exec(QStringLiteral("insert into ABTEIL (NUMMER, ABTNR, ABTEILUNG) values (1, 'VW', 'Verwaltung')"));
    exec(QStringLiteral("insert into WAEHRUNG (NUMMER, KZ) values (1, 'EUR')"));
    // Each case holds a function instead of a window, so an editor is opened only when the loop
    // reaches it, after the rows above are in place.
    const struct Fall {
        const char* name;
        std::function<TFStammtabelle*()> neu;
        const char* feld;
        const char* wert;
        int nummer;  // the key of the new row, 0: typed by the user
    } faelle[] = {
        {"Abteilungen", [this] { return fenster<TFAbteil>(); }, "ABTNR", "FE", 2},
        {"Funktionen", [this] { return fenster<TFFunktion>(); }, "FUNKTNR", "GF", 1},
        {"Währungen", [this] { return fenster<TFWaehrung>(); }, "KZ", "USD", 2},
        {"Steuersätze", [this] { return fenster<TFUmsatzst>(); }, "BEZEICHNUNG", "Normal", 1},
        {"Werkstoffgruppen", [this] { return fenster<TFWerkstoffgruppe>(); }, "BEZEICHNUNG", "Stahl", 1},
        {"Absagegründe", [this] { return fenster<TFAbsageGrund>(); }, "BEZEICHNUNG", "zu teuer", 1},
        {"Sonderzeichen", [this] { return fenster<TFSonderzeichen>(); }, "ZEICHEN", "Ø", 1},
        {"eigene Einheiten", [this] { return fenster<TFMengEinh_KundLief>(); }, "MENG_EINH", "Stk.", 1},
    };
    for (const Fall& f : faelle) {
        TFStammtabelle* w = f.neu();
        ASSERT_TRUE(w->qry_Tabelle->active()) << f.name;
        w->Hinzufuegen();
        // Read before the save: the number is given when the row is added, not when it is written.
        EXPECT_EQ(w->qry_Tabelle->fieldByName(QStringLiteral("NUMMER")).asInteger(), f.nummer) << f.name;
        // The literal is UTF-8, and "Ø" takes two bytes there. Read as Latin-1, as setzen does
        // with field names, it would become two characters.
        setzen(w, f.feld, QString::fromUtf8(f.wert));
        EXPECT_TRUE(w->Speichern()) << f.name;
        // For departments the condition becomes ABTNR = 'FE'. The 'VW' row inserted above does not
        // match it, so a count of 1 can only be the new row.
        EXPECT_EQ(anzahl(w->Tabelle(), QStringLiteral("%1 = '%2'").arg(QLatin1String(f.feld), QString::fromUtf8(f.wert))), 1)
            << f.name;
    }
    // a customer's or supplier's own unit starts as a customer's with unit 0
    EXPECT_EQ(scalar(QStringLiteral("select KUNDE_LIEFERANT_TYP || NUMMER_MENG_EINH from MENGEINH_KUND_LIEF")).toString(),
              QStringLiteral("K0"));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Stammtabellen, DeletingAsksFirst)
{
    // One row per table: it is the current row as soon as the editor opens, so no locate is
    // needed, and the counts below can take the whole table, 1 for kept and 0 for deleted.
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (1, 'kg')"));
    exec(QStringLiteral("insert into ABSAGEGRUND (NUMMER, BEZEICHNUNG) values (1, 'zu teuer')"));
    exec(QStringLiteral("insert into UST_SATZ (NUMMER, BEZEICHNUNG, PROZENT) values (1, 'Normal', 19)"));
    exec(QStringLiteral("insert into PREISEIN (PREIS_EINH) values (100)"));
    // The questions are compared to the letter, line break included. Those for the unit and the
    // tax rate quote the row's name, so "kg" and "Normal" must agree with the inserts above.
    const struct Fall {
        std::function<TFStammtabelle*()> neu;
        const char* frage;
    } faelle[] = {
        {[this] { return fenster<TFMengEinh>(); },
         "Es können in verschiedenen Bereichen Daten mit dieser Mengeneinheit verknüpft sein.\r\nMöchten Sie wirklich "
         "die Mengeneinheit \"kg\" löschen?"},
        {[this] { return fenster<TFAbsageGrund>(); }, "Möchten Sie den gewählten Absagegrund wirklich löschen?"},
        {[this] { return fenster<TFUmsatzst>(); },
         "Es können in verschiedenen Bereichen Daten mit diesem Steuersatz verknüpft sein. Möchten Sie wirklich den "
         "Steuersatz \"Normal\" löschen?"},
        {[this] { return fenster<TFPreisEinh>(); }, "Möchten Sie die ausgewählte Preiseinheit löschen?"},
    };
    for (const Fall& f : faelle) {
        TFStammtabelle* w = f.neu();
        // No keeps the row, Yes deletes it
        m_boxen->clear();
        // The answer has to be set before Loeschen(), which asks and acts on the reply within the
        // one call.
        m_boxen->answer(mv::vcl::mrNo);
        w->Loeschen();
        // Compares the complete list of boxes since the clear, so a second question or an extra
        // message would fail here too.
        EXPECT_EQ(m_boxen->texts(), QStringList{QString::fromUtf8(f.frage)});
        EXPECT_EQ(anzahl(w->Tabelle()), 1) << f.frage;
        m_boxen->answer(mv::vcl::mrYes);
        w->Loeschen();
        EXPECT_EQ(anzahl(w->Tabelle()), 0) << f.frage;
    }
}

TEST_F(Stammtabellen, ACustomerGroupInUseIsDeletedAfterTheWarning)
{
    exec(QStringLiteral("insert into GRUPPE (KENNZEICH, BEZEICHNUNG) values ('A', 'A-Kunden')"));
    exec(QStringLiteral("insert into GRUPPE (KENNZEICH, BEZEICHNUNG) values ('B', 'B-Kunden')"));
    // Customers 10000 to 10011, all in group A; the warning below must name exactly these 12.
    for (int i = 0; i < 12; ++i)
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, GRUPPE) values ('%1', 'A')").arg(10000 + i));
    auto* f = fenster<TFKundenGruppe>();
    // Loeschen() works on the current row, so the test moves to group A instead of relying on the
    // order in which the editor lists the groups.
    ASSERT_TRUE(f->qry_Tabelle->locate(QStringLiteral("KENNZEICH"), QStringLiteral("A")));
    m_boxen->answer(mv::vcl::mrYes);
    f->Loeschen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Der Kundengruppe 'A-Kunden' sind 12 Kunden zugeordnet. Möchten Sie "
                                                   "die Kundengruppe wirklich löschen?"));
    EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Warning);
    EXPECT_EQ(anzahl(QStringLiteral("GRUPPE")), 1);
    // Deleting the group neither removes its customers nor clears their GRUPPE: they go on
    // carrying the code 'A'.
    EXPECT_EQ(anzahl(QStringLiteral("KUNDEN"), QStringLiteral("GRUPPE = 'A'")), 12);
    // a group without customers: the plain question
    m_boxen->answer(mv::vcl::mrNo);
    // No locate this time: with A gone, B is the only row left and therefore the current one.
    f->Loeschen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie die Kundengruppe 'B-Kunden' wirklich löschen?"));
    EXPECT_EQ(anzahl(QStringLiteral("GRUPPE")), 1);
}

// a count of the group's customers that cannot be read is no "0": the
// problem is shown, nobody is asked and the group stays
TEST_F(Stammtabellen, ACustomerGroupWhoseCustomersCannotBeCountedIsNotDeleted)
{
    exec(QStringLiteral("insert into GRUPPE (KENNZEICH, BEZEICHNUNG) values ('A', 'A-Kunden')"));
    auto* f = fenster<TFKundenGruppe>();
    ASSERT_TRUE(f->qry_Tabelle->locate(QStringLiteral("KENNZEICH"), QStringLiteral("A")));
    // Firebird refuses to rename a column that other database objects still depend on, so these
    // have to go before the next statement.
    dropDependents(QStringLiteral("KUNDEN"));
    // With GRUPPE renamed, the query counting the group's customers fails. The editor was opened
    // before, so the failure comes from the deletion and not from loading.
    exec(QStringLiteral("alter table KUNDEN alter column GRUPPE to GRUPPE_ALT"));
    const int boxen = m_boxen->count();
    // A Yes is kept ready on purpose: if the question were asked after all, the group would be
    // deleted and the count below would show it.
    m_boxen->answer(mv::vcl::mrYes);
    f->Loeschen();
    EXPECT_EQ(m_boxen->count(), boxen);
    EXPECT_EQ(anzahl(QStringLiteral("GRUPPE")), 1);
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFKundenGruppe.Loeschen_Bestaetigen"));
    EXPECT_TRUE(berichte().first().fehler.contains(QStringLiteral("Problem beim Ermitteln der Kunden der Kundengruppe.")));
}

TEST_F(Stammtabellen, ADepartmentShowsItsEmployeesAndWarnsBeforeDeleting)
{
    // Only Maier carries the code 'FE'. Huber's 'VW' belongs to no department row here and must
    // not appear in the editor's employee list, hence the count of 1.
    exec(QStringLiteral("insert into ABTEIL (NUMMER, ABTNR, ABTEILUNG) values (1, 'FE', 'Fertigung')"));
    exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, ABTNR) values (1, 17, 'Maier', 'FE')"));
    exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, ABTNR) values (2, 18, 'Huber', 'VW')"));
    auto* f = fenster<TFAbteil>();
    EXPECT_EQ(f->qry_Personal->recordCount(), 1);
    EXPECT_EQ(f->lblGruppe->text(), QStringLiteral("Fertigung"));
    m_boxen->answer(mv::vcl::mrYes);
    f->Loeschen();
    // The two spaces before "Mitarbeitern" belong to the expected text, as the comparison is
    // exact.
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Diese Abteilung wurde bereits ein oder mehreren  Mitarbeitern "
                                                   "zugeordnet. Möchten Sie die Abteilung dennoch löschen?"));
    EXPECT_EQ(anzahl(QStringLiteral("ABTEIL")), 0);
    // the employees keep their department code
    EXPECT_EQ(anzahl(QStringLiteral("PERSONAL"), QStringLiteral("ABTNR = 'FE'")), 1);
}
