// The window "Excel-Formeln" offscreen over a real test database; "Test"
// against a real LibreOffice Calc on daten/formeln.xls.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/launcher/formularregister.h"
#include "output/office/dataoleoffice.h"
#include "output/office/fexcelformeln.h"
#include "output/testing/outputtest.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbedit.h"

namespace {

// Runs the window over four formulas in three rubrics. The tests change values through the
// window's controls, its query or its methods, then read back either with feld and spalte from the
// window's own records or with scalar from the database; the second shows what has been saved.
class ExcelFormelnTest : public OutputTest {
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        // Rubric, name, type and first handed value. EK-Preise gets "Zuschnitt" before
        // "Blechpreis", so the order by name that the tests expect cannot come from the order of
        // inserting.
        const char* const zeilen[][4] = {
            {"EK-Preise", "Zuschnitt", "Formel", "Artikelnummer"},
            {"EK-Preise", "Blechpreis", "Find", "ab Menge"},
            {"VK-Preise", "Listenpreis", "Formel", ""},
            {"Artikelstamm", "Kostenstelle", "Formel", "Artikelnummer"},
        };
        // Every row gets a cell and a column whatever its type; the tests that switch the type or
        // empty a handed value rely on both being filled.
        for (const auto& z : zeilen)
            exec(QStringLiteral("insert into EXCELFORMELN (RUBRIK, FORMELBEZ, FORMELTYP, ZELLEEINGABE1INHALT, "
                                "ZELLEEINGABE1, FINDSPALTE1, EXCELPFADDATEI) values ('%1', '%2', '%3', '%4', 'A4', "
                                "'B', '" MV_OFFICE_DATEN "/formeln.xls')")
                     .arg(QLatin1String(z[0]), QLatin1String(z[1]), QLatin1String(z[2]), QLatin1String(z[3])));
    }

    // Walks the records of the window itself, so the highlighted formula changes; afterwards the
    // first one is highlighted, not the one from before.
    static QStringList spalte(mv::db::Query* q, const char* name)
    {
        QStringList l;
        for (q->first(); !q->eof(); q->next())
            l << q->fieldByName(QLatin1String(name)).asString();
        q->first();
        return l;
    }
    static QString feld(TFExcelFormeln* f, const char* name)
    {
        return f->qry_Formeln->fieldByName(QLatin1String(name)).asString();
    }
};

} // namespace

void Formulare_Office_Registrieren(TFormularRegister& r);

TEST_F(ExcelFormelnTest, RubricShowsItsFormulasAndHandedValues)
{
    // as the menu entry "Excel-Formeln" opens it: by its class through the register
    Formulare_Office_Registrieren(Formularregister());
    auto* f = qobject_cast<TFExcelFormeln*>(Formularregister().erzeugen(QStringLiteral("TFExcelFormeln"), nullptr));
    // The register is shared by the program, so it is emptied before the first assertion that can
    // leave the test; otherwise the entries would remain for the next one.
    Formularregister().leeren();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->className(), QStringLiteral("TFExcelFormeln"));
    EXPECT_EQ(f->caption(), QStringLiteral("Excel-Formeln"));
    EXPECT_EQ(f->cb_RubrikFilter->currentText(), QStringLiteral("EK-Preise"));
    EXPECT_EQ(spalte(f->qry_Formeln, "FORMELBEZ"), (QStringList{QStringLiteral("Blechpreis"), QStringLiteral("Zuschnitt")}));

    f->cb_RubrikFilter->setCurrentText(QStringLiteral("Artikelstamm"));
    EXPECT_EQ(spalte(f->qry_Formeln, "FORMELBEZ"), QStringList{QStringLiteral("Kostenstelle")});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f->cb_FormelInhalt[i]->items(), (QStringList{QStringLiteral("Artikelnummer"), QStringLiteral("Kostenstelle")}));
        EXPECT_EQ(f->cb_FindInhalt[i]->items(), f->cb_FormelInhalt[i]->items());
    }
    // a typed constant stays as typed
    QTest::keyClicks(f->cb_FormelInhalt[1]->lineEdit(), QStringLiteral("#5"));
    // The rubric is the one already shown: asking for it again must still save the pending edit
    // and reload the list.
    f->_Set_Rubrik(QStringLiteral("Artikelstamm"));
    // saved with the rubric's change: in the window's own transaction
    EXPECT_EQ(scalar(QStringLiteral("select ZELLEEINGABE2INHALT from EXCELFORMELN where FORMELBEZ = 'Kostenstelle'"))
                  .toString(),
              QStringLiteral("#5"));
    // The control with index 1 edits field 2. The rubric has one formula, so the reloaded list
    // stands on it again.
    EXPECT_EQ(feld(f, "ZELLEEINGABE2INHALT"), QStringLiteral("#5"));

    // the rubric is a value, not a piece of the statement
    f->_Set_Rubrik(QStringLiteral("x' or '1'='1"));
    // Put into the statement as text, this rubric would match every row; as a bound value it
    // matches none, and the query still opens.
    EXPECT_TRUE(f->qry_Formeln->active());
    EXPECT_EQ(f->qry_Formeln->recordCount(), 0);
    f->_Set_Rubrik(QStringLiteral("ALLE"));
    EXPECT_EQ(f->qry_Formeln->recordCount(), 4);
    EXPECT_TRUE(berichte().isEmpty());
    f->close();
    EXPECT_EQ(scalar(QStringLiteral("select ZELLEEINGABE2INHALT from EXCELFORMELN where FORMELBEZ = 'Kostenstelle'"))
                  .toString(),
              QStringLiteral("#5"));
}

TEST_F(ExcelFormelnTest, TypeAndHandedValuesDecideWhatCanBeEdited)
{
    auto* f = mv::vcl::createForm<TFExcelFormeln>(nullptr);
    // A new window shows EK-Preise, where "Blechpreis", a search, comes first; moving to
    // "Zuschnitt" has to switch the groups to the formula's.
    ASSERT_TRUE(f->qry_Formeln->locate(QStringLiteral("FORMELBEZ"), QStringLiteral("Zuschnitt")));
    // isHidden tells whether the group itself was hidden; isVisible would also depend on the
    // window being on screen.
    EXPECT_FALSE(f->gb_Formel->isHidden());
    EXPECT_TRUE(f->gb_Find->isHidden());
    EXPECT_FALSE(f->cb_Zelle[0]->lineEdit()->isReadOnly());
    EXPECT_TRUE(f->cb_Zelle[1]->lineEdit()->isReadOnly());
    EXPECT_FALSE(f->ed_Test[0]->isReadOnly());
    EXPECT_TRUE(f->ed_Test[1]->isReadOnly());
    EXPECT_FALSE(f->btn_Test->isEnabled());
    // One test value is enough: inputs 2 and 3 hand nothing over, so their empty fields do not
    // hold the button back.
    f->ed_Test[0]->setText(QStringLiteral("4711"));
    EXPECT_TRUE(f->btn_Test->isEnabled());
    EXPECT_TRUE(f->btn_DateiOeffnen->isEnabled());

    // switching the type keeps the other type's cells and columns
    f->cb_Typ->setCurrentIndex(f->cb_Typ->indexOfValue(QStringLiteral("Find")));
    // Setting the index from code does not emit activated, which Qt sends only for a choice by the
    // user, so the test sends it.
    f->cb_Typ->activated(f->cb_Typ->currentIndex());
    EXPECT_EQ(feld(f, "FORMELTYP"), QStringLiteral("Find"));
    EXPECT_TRUE(f->gb_Formel->isHidden());
    EXPECT_FALSE(f->gb_Find->isHidden());
    EXPECT_EQ(feld(f, "ZELLEEINGABE1"), QStringLiteral("A4"));
    EXPECT_TRUE(f->ed_Test[0]->text().isEmpty());  // a change empties the test values
    EXPECT_FALSE(f->ed_FindSpalte[0]->isReadOnly());

    // emptying a handed value of a search empties its column, not its cell
    f->qry_Formeln->fieldByName(QStringLiteral("ZELLEEINGABE1INHALT")).setAsString(QString());
    EXPECT_EQ(feld(f, "FINDSPALTE1"), QString());
    EXPECT_EQ(feld(f, "ZELLEEINGABE1"), QStringLiteral("A4"));
    EXPECT_TRUE(f->ed_FindSpalte[0]->isReadOnly());
    EXPECT_TRUE(f->ed_Test[0]->isReadOnly());
    // and of a formula its cell
    f->qry_Formeln->fieldByName(QStringLiteral("FORMELTYP")).setAsString(QStringLiteral("Formel"));
    // The handed value is empty since the step above, so it is filled first; only then is the
    // blank a change that can empty the cell. Blanks alone count as empty, and A4, kept through
    // the search, goes now.
    f->qry_Formeln->fieldByName(QStringLiteral("ZELLEEINGABE1INHALT")).setAsString(QStringLiteral("ab Menge"));
    f->qry_Formeln->fieldByName(QStringLiteral("ZELLEEINGABE1INHALT")).setAsString(QStringLiteral("  "));
    EXPECT_EQ(feld(f, "ZELLEEINGABE1"), QString());

    // without a file the workbook buttons are off
    f->ed_Datei->setText(QStringLiteral(" "));
    f->qry_Formeln->fieldByName(QStringLiteral("EXCELPFADDATEI")).setAsString(QStringLiteral(" "));
    EXPECT_FALSE(f->btn_DateiOeffnen->isEnabled());
    EXPECT_FALSE(f->btn_NamenFormel->isEnabled());
    EXPECT_FALSE(f->btn_Tabellen->isEnabled());
    f->close();
}

TEST_F(ExcelFormelnTest, AddAndDeleteFormulas)
{
    auto* f = mv::vcl::createForm<TFExcelFormeln>(nullptr);
    f->cb_RubrikFilter->setCurrentText(QStringLiteral("VK-Preise"));
    // The new formula takes the rubric of the filter; without that it would drop out of the list
    // at the next reload.
    f->Hinzufuegen();
    EXPECT_EQ(feld(f, "RUBRIK"), QStringLiteral("VK-Preise"));
    EXPECT_EQ(feld(f, "FORMELTYP"), QStringLiteral("Formel"));
    EXPECT_EQ(feld(f, "EXCELDATEIERFORDERLICH"), QStringLiteral("N"));
    f->qry_Formeln->fieldByName(QStringLiteral("FORMELBEZ")).setAsString(QStringLiteral("Aufschlag"));
    f->_Set_Rubrik(QStringLiteral("VK-Preise"));
    EXPECT_EQ(spalte(f->qry_Formeln, "FORMELBEZ"), (QStringList{QStringLiteral("Aufschlag"), QStringLiteral("Listenpreis")}));

    // "Nein" keeps it; deleting the last formula of the rubric disables "Löschen"
    m_boxen->answer(mv::vcl::mrNo);
    f->Loeschen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Diese Formel wirklich löschen?"));
    EXPECT_EQ(f->qry_Formeln->recordCount(), 2);
    m_boxen->answer(mv::vcl::mrYes);
    f->Loeschen();
    EXPECT_TRUE(f->btn_Loeschen->isEnabled());
    m_boxen->answer(mv::vcl::mrYes);
    f->Loeschen();
    EXPECT_EQ(f->qry_Formeln->recordCount(), 0);
    EXPECT_FALSE(f->btn_Loeschen->isEnabled());
    f->Hinzufuegen();
    EXPECT_TRUE(f->btn_Loeschen->isEnabled());
    // Drops the added record, so that no unsaved formula is left when the window closes and the
    // count below is that of the deletions.
    f->qry_Formeln->cancel();
    f->close();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from EXCELFORMELN where RUBRIK = 'VK-Preise'")).toInt(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(ExcelFormelnTest, TestEvaluatesTheHighlightedFormula)
{
    T_dataOleOffice ole;
    auto* f = mv::vcl::createForm<TFExcelFormeln>(nullptr);
    f->SetOleOffice(&ole);
    ASSERT_TRUE(f->qry_Formeln->locate(QStringLiteral("FORMELBEZ"), QStringLiteral("Zuschnitt")));
    mv::db::Query* q = f->qry_Formeln;
    q->edit();
    for (auto [name, wert] : {std::pair{"EXCELTABELLE", "Blatt1"}, std::pair{"ZELLEEINGABE1", "E2"},
                              std::pair{"ZELLEEINGABE2INHALT", "#2"}, std::pair{"ZELLEEINGABE2", "E3"},
                              std::pair{"ZELLEEINGABE3INHALT", "ab Menge"}, std::pair{"ZELLEEINGABE3", "Zuschlag"},
                              std::pair{"ZELLERUECKGABE1", "F1"}, std::pair{"ZELLERUECKGABE2", "Endpreis"},
                              std::pair{"ZELLERUECKGABE3", "F3"}})
        q->fieldByName(QLatin1String(name)).setAsString(QLatin1String(wert));
    // Typed after the fields are set, because a change to the formula empties the test values.
    // Input 2 has the constant #2, yet 2,5 is typed and counts: F1 = 10 * 2,5 = 25, where the
    // constant would give 20. Endpreis = 25 * (1 + 0,2) = 30 and F3 = 10 + 1 = 11.
    f->ed_Test[0]->setText(QStringLiteral("10"));
    f->ed_Test[1]->setText(QStringLiteral("2,5"));
    f->ed_Test[2]->setText(QStringLiteral("0,2"));
    f->btn_Test->click();
    EXPECT_EQ(f->ed_Ergebnis[0]->text(), QStringLiteral("25"));
    EXPECT_EQ(f->ed_Ergebnis[1]->text(), QStringLiteral("30"));
    EXPECT_EQ(f->ed_Ergebnis[2]->text(), QStringLiteral("11"));
    EXPECT_EQ(ole.Oeffnen_Locale(), 0);  // the test closes the workbook

    // a search without its first handed value is not searched: 0 for all three
    ASSERT_TRUE(q->locate(QStringLiteral("FORMELBEZ"), QStringLiteral("Blechpreis")));
    q->edit();
    for (auto [name, wert] : {std::pair{"FINDBEREICHSNAME", "Preisliste"}, std::pair{"ZELLEEINGABE1INHALT", ""},
                              std::pair{"ZELLEEINGABE2INHALT", "Artikelnummer"}, std::pair{"FINDSPALTE2", "B"},
                              std::pair{"FINDRUCKGABESPALTE1", "C"}})
        q->fieldByName(QLatin1String(name)).setAsString(QLatin1String(wert));
    f->ed_Test[1]->setText(QStringLiteral("2"));
    // The first criterion is empty, so no row is looked up although column B has the value 2. The
    // record's results start at 0 and stay so, and no trace of the 25, 30 and 11 from the formula
    // may remain.
    f->Test();
    for (QLineEdit* e : f->ed_Ergebnis)
        EXPECT_EQ(e->text(), QStringLiteral("0"));
    // found, with its first handed value
    q->fieldByName(QStringLiteral("ZELLEEINGABE1INHALT")).setAsString(QStringLiteral("ab Menge"));
    // The column was emptied together with the first handed value, so it is set again, to A where
    // the materials stand.
    q->fieldByName(QStringLiteral("FINDSPALTE1")).setAsString(QStringLiteral("A"));
    f->ed_Test[0]->setText(QStringLiteral("V2A"));
    f->ed_Test[1]->setText(QStringLiteral("2"));
    f->Test();
    // Row V2A with thickness 2 has the price 6.5 in column C; it is shown with a decimal comma.
    EXPECT_EQ(f->ed_Ergebnis[0]->text(), QStringLiteral("6,5"));

    // the worksheets and names of the workbook become the choices
    f->Tabellen_Ermitteln();
    EXPECT_EQ(f->cb_Tabelle->items(), (QStringList{QStringLiteral("Blatt1"), QStringLiteral("Blatt2")}));
    f->Namen_Ermitteln();
    EXPECT_EQ(f->cb_Bereich->items(), (QStringList{QStringLiteral("Bereich"), QStringLiteral("Endpreis"),
                                                   QStringLiteral("Preisliste"), QStringLiteral("Zuschlag")}));
    EXPECT_EQ(f->cb_Rueckgabe[2]->items(), f->cb_Bereich->items());
    // One message for each of the two readings; the three evaluations before showed none.
    EXPECT_EQ(m_boxen->count(), 2);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die benannten Zellen der Exceldatei wurden ermittelt, \r\nund "
                                                   "stehen nun zur Auswahl zur Verfügung."));
    EXPECT_TRUE(berichte().isEmpty());
    f->close();
}
