// The dictionary editor and the language list, offscreen.
#include <QAbstractItemModel>
#include <QLineEdit>
#include <QTableView>

#include "components/grid/dbgrid.h"
#include <QTreeWidget>

#include "admin/language/sprachelaender.h"
#include "admin/language/woerterbuch.h"
#include "core/memtable/memtable.h"
#include "fixture.h"
#include "platform/db/query.h"
#include "platform/win/workstation.h"

namespace {

// Drives the dictionary editor and the language list as a user would, by ticking entries, typing
// into cells and answering boxes, then compares the grid with the tables. SetUp adds two active
// languages, a withdrawn one and three German texts spread over three objects. editor() hands over
// the preset before _Starten, which reads it. The helpers count rows and columns from 1, with the
// German text as column 1, and convert to the grid's counting from 0. Edits collect in
// kbmMemTbl_Changes and reach SPRACHE_FREMD only when they are saved.
class WoerterbuchTest : public SpracheTest {
protected:
    void SetUp() override
    {
        // Has to run first, because the inserts below need the database it sets up.
        SpracheTest::SetUp();
        // Moves the generator past the numbers fixed below, so that a language added by the form
        // cannot collide with them.
        exec(QStringLiteral("set generator GEN_SPRACHE_LAENDER_ID to 100"));
        exec(QStringLiteral("insert into SPRACHE_LAENDER (NUMMER, SPRACHE_KZ, BEZEICHNUNG) values (1, 'EN', 'Englisch')"));
        exec(QStringLiteral("insert into SPRACHE_LAENDER (NUMMER, SPRACHE_KZ, BEZEICHNUNG) values (2, 'FR', 'Französisch')"));
        // Marked as deleted. It must appear neither in the editor's languages nor in the language
        // list, which is why both tests expect two entries.
        exec(QStringLiteral("insert into SPRACHE_LAENDER (NUMMER, SPRACHE_KZ, BEZEICHNUNG, SY_GELOESCHT) "
                            "values (3, 'ES', 'Spanisch', 'J')"));
        text(QStringLiteral("TFA"), QStringLiteral("Kunde"), {{QStringLiteral("EN"), QStringLiteral("Customer")}});
        text(QStringLiteral("TFA"), QStringLiteral("Lieferant"));
        text(QStringLiteral("TFB"), QStringLiteral("Artikel"),
             {{QStringLiteral("EN"), QStringLiteral("Article")}, {QStringLiteral("FR"), QStringLiteral("Article")}});
        // The same German text as under TFA, so one text belongs to two objects and the grid has
        // to show it once.
        text(QStringLiteral("$SYSTEM"), QStringLiteral("Kunde"));
        // Set directly in the fields: the editor takes the user's languages from here to choose
        // its first ticks.
        m_sp->SprachKz_1 = QStringLiteral("EN");
        m_sp->SprachKz_2 = QStringLiteral("DE");
    }

    TFSpracheWoerterBuch* editor(const QString& vorgabe = {})
    {
        auto* f = mv::vcl::createForm<TFSpracheWoerterBuch>(nullptr, m_sp.get());
        f->ObjektVorgabe = vorgabe;
        f->_Starten();
        return f;
    }
    static mv::comp::TwowDBGridColumn* rasterSpalte(TFSpracheWoerterBuch* f, int spalte)
    {
        // the routines count the German text as column 1
        return f->grdWoerterbuch->Columns().Items(spalte - 1);
    }
    // Counts the rows shown, which is fewer than the texts stored once a filter is active.
    static int zeilen(TFSpracheWoerterBuch* f) { return f->grdWoerterbuch->Count(); }
    static QString zelle(TFSpracheWoerterBuch* f, int zeile, int spalte)
    {
        // Both counts start at 1 here and at 0 in rasterZelle. The column is passed by its name,
        // not by its number.
        return rasterZelle(f->grdWoerterbuch, zeile - 1, rasterSpalte(f, spalte)->Name());
    }
    // types into a cell through the grid's in-place editor
    static bool schreiben(TFSpracheWoerterBuch* f, int zeile, int spalte, const QString& text)
    {
        return zelleSchreiben(f->grdWoerterbuch, zeile - 1, rasterSpalte(f, spalte)->Name(), text);
    }
    static QStringList spalte(TFSpracheWoerterBuch* f, int s)
    {
        QStringList liste;
        for (int z = 1; z <= zeilen(f); ++z)
            liste << zelle(f, z, s);
        return liste;
    }
    // Gives the row of a German text counted from 1. indexOf answers -1 for a missing text, so 0
    // means not found. Tests look rows up this way so as not to depend on the sort order.
    static int zeileVon(TFSpracheWoerterBuch* f, const QString& deutsch)
    {
        return int(spalte(f, 1).indexOf(deutsch)) + 1;
    }
    // Collects the first-column texts of the ticked entries, in list order.
    static QStringList haken(QTreeWidget* liste)
    {
        QStringList h;
        for (int i = 0; i < liste->topLevelItemCount(); ++i) {
            if (liste->topLevelItem(i)->checkState(0) == Qt::Checked)
                h << liste->topLevelItem(i)->text(0);
        }
        return h;
    }
    // Sets or clears the tick of each entry with this text; a text not in the list changes
    // nothing. The grid is refilled only by the call that follows in the test.
    static void haken(QTreeWidget* liste, const QString& text, bool an)
    {
        for (int i = 0; i < liste->topLevelItemCount(); ++i) {
            if (liste->topLevelItem(i)->text(0) == text)
                liste->topLevelItem(i)->setCheckState(0, an ? Qt::Checked : Qt::Unchecked);
        }
    }
    // Reads a translation straight from the table, past the editor. A missing row and an empty
    // text both give an empty string. The two-argument arg() fills both places in one pass, so a
    // percent sign in the key is not taken for a place.
    QString fremdtext(const QString& kz, const QString& deutsch)
    {
        return scalar(QStringLiteral("select cast(LANG_TEXT as varchar(200)) from SPRACHE_FREMD where SPRACHE_KZ = '%1' "
                                     "and MASTER_TEXT_INDEX = '%2'")
                          .arg(kz, TDM_Sprache::_Master_Schluessel(deutsch)))
            .toString();
    }
};

} // namespace

TEST_F(WoerterbuchTest, StartShowsTheUsersLanguagesAndEveryTextOnce)
{
    auto* f = editor();
    EXPECT_EQ(f->caption(), QStringLiteral("Mehrsprachige Anwenderoberfläche (Wörterbuch)"));
    ASSERT_EQ(f->lvSprachen->topLevelItemCount(), 2);
    EXPECT_EQ(f->lvSprachen->topLevelItem(0)->text(1), QStringLiteral("EN"));
    // Only the user's first language is ticked. DE has no row in the list, so the second one adds
    // no tick.
    EXPECT_EQ(haken(f->lvSprachen), QStringList{QStringLiteral("Englisch")});
    EXPECT_EQ(f->lvObjekte->topLevelItemCount(), 3);
    // No ticked object means no restriction, so the texts of all three objects are shown.
    EXPECT_TRUE(haken(f->lvObjekte).isEmpty());
    EXPECT_EQ(f->SprachKz_Spalten, QStringList{QStringLiteral("EN")});
    // Sorted by the German text. Four registrations give three rows, because "Kunde" belongs to
    // two objects.
    EXPECT_EQ(spalte(f, 1), (QStringList{QStringLiteral("Artikel"), QStringLiteral("Kunde"), QStringLiteral("Lieferant")}));
    EXPECT_EQ(spalte(f, 2), (QStringList{QStringLiteral("Article"), QStringLiteral("Customer"), QString()}));
    EXPECT_EQ(rasterSpalte(f, 1)->Title(), QStringLiteral("German / Deutsch"));
    EXPECT_EQ(rasterSpalte(f, 2)->Title(), QStringLiteral("Englisch"));
    EXPECT_TRUE(rasterSpalte(f, 2)->Visible());
    // Language columns without a language are hidden, not removed; the filter test below counts
    // them up to column 6.
    EXPECT_FALSE(rasterSpalte(f, 3)->Visible());
    // the German text is not edited in place, the languages are
    EXPECT_FALSE(schreiben(f, 1, 1, QStringLiteral("Ware")));
    EXPECT_EQ(zelle(f, 1, 1), QStringLiteral("Artikel"));
    EXPECT_TRUE(rasterSpalte(f, 2)->InlineEdit);
    EXPECT_NE(rasterSpalte(f, 2)->TitlePopupMenu, nullptr);
    // the cursor waits in the first language cell
    EXPECT_EQ(f->_Aktuelle_Spalte(), 2);
    // The refused attempt to type into the German column must not count as a change.
    EXPECT_FALSE(f->Geaendert);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(WoerterbuchTest, LanguageAndObjectFilters)
{
    // opened for a form: the preset's objects are ticked, unknown ones added
    auto* f = editor(QStringLiteral("'tfA', \"TFNEU\""));
    // The preset may use single or double quotes, blanks after the comma and any case. TFNEU joins
    // the list without a tick, since only TFA is reported here.
    EXPECT_EQ(haken(f->lvObjekte), QStringList{QStringLiteral("TFA")});
    EXPECT_EQ(f->lvObjekte->topLevelItemCount(), 4);
    EXPECT_EQ(spalte(f, 1), (QStringList{QStringLiteral("Kunde"), QStringLiteral("Lieferant")}));
    QString filter;
    f->_Get_Objekt_Filter(filter);
    // The filter holds just the ticked objects, so TFNEU is missing from it.
    EXPECT_EQ(filter, QStringLiteral("'TFA'"));

    // two languages in list order, objects of two forms
    haken(f->lvSprachen, QStringLiteral("Französisch"), true);
    haken(f->lvObjekte, QStringLiteral("TFB"), true);
    f->_GetWoerterBuch();
    // The columns follow the order of the language list, so French becomes column 3 and the check
    // of its texts below can rely on that.
    EXPECT_EQ(f->SprachKz_Spalten, (QStringList{QStringLiteral("EN"), QStringLiteral("FR")}));
    EXPECT_EQ(spalte(f, 1), (QStringList{QStringLiteral("Artikel"), QStringLiteral("Kunde"), QStringLiteral("Lieferant")}));
    EXPECT_EQ(spalte(f, 3), (QStringList{QStringLiteral("Article"), QString(), QString()}));

    // no language: the German column alone
    haken(f->lvSprachen, QStringLiteral("Englisch"), false);
    haken(f->lvSprachen, QStringLiteral("Französisch"), false);
    f->_GetWoerterBuch();
    EXPECT_TRUE(f->SprachKz_Spalten.isEmpty());
    EXPECT_TRUE(rasterSpalte(f, 1)->Visible());
    // Columns 2 to 6 are the five places for languages, which is also where the limit of five in
    // the next test comes from.
    for (int k = 2; k <= 6; ++k)
        EXPECT_FALSE(rasterSpalte(f, k)->Visible()) << k;
    // The objects TFA and TFB are still ticked, so their three texts remain even without a
    // language.
    EXPECT_EQ(zeilen(f), 3);
}

TEST_F(WoerterbuchTest, AtMostFiveLanguages)
{
    // Adds four languages to the two from SetUp. That makes six, one more than allowed.
    for (int i = 10; i < 14; ++i)
        exec(QStringLiteral("insert into SPRACHE_LAENDER (NUMMER, SPRACHE_KZ, BEZEICHNUNG) values (%1, 'L%1', 'Sprache %1')")
                 .arg(i));
    auto* f = editor();
    for (int i = 0; i < f->lvSprachen->topLevelItemCount(); ++i)
        f->lvSprachen->topLevelItem(i)->setCheckState(0, Qt::Checked);
    // Drops anything shown while the editor opened, so the single box below can only come from
    // this load.
    m_boxen->clear();
    f->_GetWoerterBuch();
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte wählen Sie maximal 5 Sprachen aus."));
    EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Information);
    // A refused load leaves the grid empty and does not keep the rows of the previous selection.
    EXPECT_EQ(zeilen(f), 0);
    // The flag must be cleared on this early way out as well, or the editor would go on looking as
    // if it were loading.
    EXPECT_FALSE(f->Laden_Aktiv);
}

TEST_F(WoerterbuchTest, EditedCellsAreRecordedOnceAndSaved)
{
    auto* f = editor();
    const int z = zeileVon(f, QStringLiteral("Lieferant"));
    ASSERT_GT(z, 0);
    EXPECT_TRUE(schreiben(f, z, 2, QStringLiteral("Suplier")));
    EXPECT_TRUE(schreiben(f, z, 2, QStringLiteral("Supplier")));
    EXPECT_TRUE(f->Geaendert);
    // Two edits of one cell make one record, and the later text wins: "Suplier" is never saved.
    EXPECT_EQ(f->kbmMemTbl_Changes->recordCount(), 1);
    // an emptied cell is saved as an empty text
    const int k = zeileVon(f, QStringLiteral("Kunde"));
    EXPECT_TRUE(schreiben(f, k, 2, QString()));
    // Emptying a cell is a change of its own and gets a record, otherwise the old translation
    // would survive the save.
    EXPECT_EQ(f->kbmMemTbl_Changes->recordCount(), 2);

    // Writes the records, clears them together with the changed flag and loads the grid again.
    f->_Speichern(true);
    EXPECT_FALSE(f->Geaendert);
    EXPECT_EQ(f->kbmMemTbl_Changes->recordCount(), 0);
    EXPECT_EQ(fremdtext(QStringLiteral("EN"), QStringLiteral("Lieferant")), QStringLiteral("Supplier"));
    EXPECT_EQ(fremdtext(QStringLiteral("EN"), QStringLiteral("Kunde")), QString());
    // reloaded, the cursor back on the saved row
    EXPECT_EQ(zelle(f, zeileVon(f, QStringLiteral("Lieferant")), 2), QStringLiteral("Supplier"));
    // The cursor returns to "Kunde", the row edited last, although the reload has refilled the
    // table.
    EXPECT_EQ(f->kbmMemTbl_SprachText->fieldByName(QStringLiteral("MASTER_LANG_TEXT")).asString(),
              QStringLiteral("Kunde"));
}

TEST_F(WoerterbuchTest, MissingTextsFilterPerColumn)
{
    auto* f = editor();
    // Only the tick is set, without a call of _GetWoerterBuch. The filter switch has to load
    // French itself, or filter 2 would treat "Artikel" as missing too.
    haken(f->lvSprachen, QStringLiteral("Französisch"), true);
    // Filter 1 belongs to the first language, which is grid column 2 and actFilter[0]. "Lieferant"
    // is the one text without English.
    f->_Filter_Umschalten(1);
    EXPECT_TRUE(f->actFilter[0]->isChecked());
    EXPECT_EQ(spalte(f, 1), QStringList{QStringLiteral("Lieferant")});
    // Only one filter is active at a time, so switching this one on clears the first. "Kunde" has
    // English but no French and now appears.
    f->_Filter_Umschalten(2);
    EXPECT_FALSE(f->actFilter[0]->isChecked());
    EXPECT_TRUE(f->actFilter[1]->isChecked());
    EXPECT_EQ(spalte(f, 1), (QStringList{QStringLiteral("Kunde"), QStringLiteral("Lieferant")}));
    // the entries of columns 3 to 5 only toggle
    f->_Filter_Umschalten(3);
    // All three rows are back, because choosing entry 3 ended filter 2 and restricts nothing
    // itself.
    EXPECT_EQ(zeilen(f), 3);
    f->_Filter_Umschalten(3);
    EXPECT_FALSE(f->actFilter[2]->isChecked());
}

TEST_F(WoerterbuchTest, CellCommands)
{
    auto* f = editor();
    const int z = zeileVon(f, QStringLiteral("Kunde"));
    // Puts the cursor on the cell; the copy, cut, paste and delete routines take no position and
    // work on the current one.
    f->_Zelle_Setzen(z, 1);
    f->_Zelle_Kopieren();
    EXPECT_EQ(mv::win::clipboardText(), QStringLiteral("Kunde"));
    EXPECT_FALSE(f->Geaendert);
    // cutting the German text copies it and leaves it
    mv::win::setClipboardText(QString());
    // The clipboard was emptied just before, so finding "Kunde" there proves that cutting copied
    // the text even though the German cell is protected.
    f->_Zelle_Ausschneiden();
    EXPECT_EQ(mv::win::clipboardText(), QStringLiteral("Kunde"));
    EXPECT_EQ(zelle(f, z, 1), QStringLiteral("Kunde"));
    EXPECT_FALSE(f->Geaendert);

    f->_Zelle_Setzen(z, 2);
    // In a language column cutting does both: the text goes to the clipboard and the cell is
    // emptied, which counts as a change.
    f->_Zelle_Ausschneiden();
    EXPECT_EQ(mv::win::clipboardText(), QStringLiteral("Customer"));
    EXPECT_EQ(zelle(f, z, 2), QString());
    EXPECT_TRUE(f->Geaendert);
    const int l = zeileVon(f, QStringLiteral("Lieferant"));
    f->_Zelle_Setzen(l, 2);
    // Pastes "Customer", which the cut in the other row left on the clipboard.
    f->_Zelle_Einfuegen();
    EXPECT_EQ(zelle(f, l, 2), QStringLiteral("Customer"));
    f->_Zelle_Loeschen();
    EXPECT_EQ(zelle(f, l, 2), QString());
    // One record for "Kunde" and one for "Lieferant": pasting and then deleting in the same cell
    // share a record.
    EXPECT_EQ(f->kbmMemTbl_Changes->recordCount(), 2);
}

TEST_F(WoerterbuchTest, ClosingAsksToSavePendingChanges)
{
    auto* f = editor();
    f->_Zelle_Setzen(zeileVon(f, QStringLiteral("Lieferant")), 2);
    // Filled by the test itself, so the paste below makes a pending change without the in-place
    // editor.
    mv::win::setClipboardText(QStringLiteral("Supplier"));
    f->_Zelle_Einfuegen();
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrAbort);
    // Abort keeps the form open with its change still pending, so it can be closed a second time
    // below.
    EXPECT_FALSE(f->close());
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Sie haben das Wörterbuch geändert. Möchten Sie die Änderungen speichern?"));
    EXPECT_EQ(m_boxen->last().buttons, mv::vcl::mbYes | mv::vcl::mbNo | mv::vcl::mbAbort);
    // Nothing may have been written yet, neither by the question nor by the abort.
    EXPECT_TRUE(fremdtext(QStringLiteral("EN"), QStringLiteral("Lieferant")).isEmpty());
    m_boxen->answer(mv::vcl::mrYes);
    // Yes saves first and then closes, so the translation is in the table once close() has
    // answered.
    EXPECT_TRUE(f->close());
    EXPECT_EQ(fremdtext(QStringLiteral("EN"), QStringLiteral("Lieferant")), QStringLiteral("Supplier"));
}

TEST_F(WoerterbuchTest, QuickSearch)
{
    auto* f = editor();
    // The search runs in the column of the current cell, so the cell has to be set before it.
    f->_Zelle_Setzen(1, 1);
    f->edtSchnellsuche->setText(QStringLiteral("  lief "));
    // Outer blanks and case are ignored: "  lief " finds "Lieferant" from row 1, and the text
    // turns green.
    f->_Schnellsuche(0);
    EXPECT_EQ(f->kbmMemTbl_SprachText->fieldByName(QStringLiteral("MASTER_LANG_TEXT")).asString(),
              QStringLiteral("Lieferant"));
    EXPECT_EQ(f->edtSchnellsuche->palette().color(QPalette::Text), QColor(0, 128, 0));

    f->edtSchnellsuche->setText(QStringLiteral("Kxyz"));
    // "Kxyz" shares its first letter with "Kunde", but no row matches the whole text. The entry
    // turns red and the cursor stays on "Lieferant".
    f->_Schnellsuche(0);
    EXPECT_EQ(f->edtSchnellsuche->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(f->kbmMemTbl_SprachText->fieldByName(QStringLiteral("MASTER_LANG_TEXT")).asString(),
              QStringLiteral("Lieferant"));

    // backwards and forwards from the current row, in the current column
    f->edtSchnellsuche->setText(QStringLiteral("a"));
    // 2 searches backwards and leaves out the current row, which also contains an a. "Kunde" has
    // none, so row 1 is reached.
    f->_Schnellsuche(2);
    EXPECT_EQ(f->kbmMemTbl_SprachText->fieldByName(QStringLiteral("MASTER_LANG_TEXT")).asString(),
              QStringLiteral("Artikel"));
    f->_Schnellsuche(2);
    // No earlier row is left, so the search stays on row 1 and does not wrap round to the end.
    EXPECT_EQ(f->kbmMemTbl_SprachText->recNo(), 1);
    f->_Zelle_Setzen(1, 2);
    f->edtSchnellsuche->setText(QStringLiteral("cust"));
    // 1 searches forwards. "cust" occurs only in the English column, so reaching "Kunde" shows
    // that the current column was used.
    f->_Schnellsuche(1);
    EXPECT_EQ(f->kbmMemTbl_SprachText->fieldByName(QStringLiteral("MASTER_LANG_TEXT")).asString(),
              QStringLiteral("Kunde"));
}

TEST_F(WoerterbuchTest, LanguageListAddsRenamesAndWithdraws)
{
    auto* f = mv::vcl::createForm<TFSpracheLaender>();
    EXPECT_EQ(f->caption(), QStringLiteral("Einstellungen zu Sprachen"));
    // Fills the grid; the checks on its rows need this call first.
    f->_OpenDaten(1, true);
    mv::comp::TwowDBGrid* g = f->grdSprachen;
    ASSERT_EQ(g->Count(), 2);
    EXPECT_EQ(rasterZelle(g, 0, QStringLiteral("BEZEICHNUNG")), QStringLiteral("Englisch"));
    EXPECT_EQ(g->Columns().ColumnByName(QStringLiteral("SPRACHE_KZ"))->Title(), QStringLiteral("Kennzeichen\n(ISO-3166-1)"));

    // Taken before the first change, so the check further down only asks whether the number has
    // grown.
    const int vorher = scalar(QStringLiteral("select count(*) from UPDATE_STATUS_AENDERUNG "
                                             "where OBJEKT = 'SPRACHE_LAENDER'")).toInt();
    f->_Hinzufuegen();
    ASSERT_EQ(g->Count(), 3);
    // the grid shows the new row highlighted
    const int neu = f->IBQry_SpracheLaender->recNo() - 1;
    // recNo counts from 1 and the grid's index from 0, hence the subtraction when neu was set.
    EXPECT_EQ(g->Index(), neu);
    ASSERT_TRUE(zelleSchreiben(g, neu, QStringLiteral("BEZEICHNUNG"), QStringLiteral("Brasilianisches Portugiesisch")));
    ASSERT_TRUE(zelleSchreiben(g, neu, QStringLiteral("SPRACHE_KZ"), QStringLiteral("PT")));
    EXPECT_EQ(rasterZelle(g, neu, QStringLiteral("SPRACHE_KZ")), QStringLiteral("PT"));
    f->_Speichern();
    // The user typed only the name and the code; the deletion mark and the number were filled in
    // along the way.
    EXPECT_EQ(scalar(QStringLiteral("select SY_GELOESCHT from SPRACHE_LAENDER where SPRACHE_KZ = 'PT'")).toString(),
              QStringLiteral("N"));
    EXPECT_GT(scalar(QStringLiteral("select NUMMER from SPRACHE_LAENDER where SPRACHE_KZ = 'PT'")).toInt(), 0);
    // The query still stands on the saved row. The deletion below acts on the current row, so it
    // would otherwise hit another language.
    EXPECT_EQ(f->IBQry_SpracheLaender->fieldByName(QStringLiteral("SPRACHE_KZ")).asString(), QStringLiteral("PT"));

    // The answer has to be in place before _Loeschen, which asks at once. "Nein" leaves all three
    // rows.
    m_boxen->answer(mv::vcl::mrNo);
    f->_Loeschen();
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Möchten Sie die Sprache Brasilianisches Portugiesisch (PT) löschen?"));
    EXPECT_EQ(g->Count(), 3);
    m_boxen->answer(mv::vcl::mrYes);
    f->_Loeschen();
    EXPECT_EQ(g->Count(), 2);
    // Deleting only sets the mark: the row stays in the table and disappears from the list.
    EXPECT_EQ(scalar(QStringLiteral("select SY_GELOESCHT from SPRACHE_LAENDER where SPRACHE_KZ = 'PT'")).toString(),
              QStringLiteral("J"));
    // the lookup cache's counter of the languages moved
    EXPECT_GT(scalar(QStringLiteral("select count(*) from UPDATE_STATUS_AENDERUNG where OBJEKT = 'SPRACHE_LAENDER'"))
                  .toInt(),
              vorher);

    // closing by the close box posts a pending edit
    ASSERT_TRUE(zelleSchreiben(g, 0, QStringLiteral("BEZEICHNUNG"), QStringLiteral("Englisch (GB)")));
    // Frees the form without saving first, while the edit in row 0 is still open. The value must
    // be in the table afterwards.
    f->free();
    EXPECT_EQ(scalar(QStringLiteral("select BEZEICHNUNG from SPRACHE_LAENDER where NUMMER = 1")).toString(),
              QStringLiteral("Englisch (GB)"));
}

TEST_F(WoerterbuchTest, TheDictionaryOpensTheEditorModallyWithThePreset)
{
    TDM_Sprache eigenes;  // with its own way of opening the editor
    QString vorgabe;
    QStringList objekte;
    // Stands in for the user while the form is shown modally. The lambda writes to local variables
    // by reference and therefore has to be removed before they go out of scope.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& form) {
        auto* f = qobject_cast<TFSpracheWoerterBuch*>(&form);
        ASSERT_NE(f, nullptr);
        vorgabe = f->ObjektVorgabe;
        f->_Starten();
        // Read while the form still exists; the copied names are compared after the modal call has
        // ended.
        objekte = haken(f->lvObjekte);
        // Ends the modal display, without which the call that opened the editor would not return.
        f->setModalResult(mv::vcl::mrOk);
    });
    TFTestKunden kunden;
    kunden.setClassName(QStringLiteral("TFA"));
    // Goes through the module's own way of opening the editor and not through the fixture's
    // recorder. The class name set above becomes the quoted preset.
    eigenes._WoerterBuch_Oeffnen_Objekt(&kunden, &kunden);
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_EQ(vorgabe, QStringLiteral("'TFA'"));
    EXPECT_EQ(objekte, QStringList{QStringLiteral("TFA")});
}
