// Data-aware controls against a real database: showing the field of the
// current record, following scrolling, writing on post, automatic edit and
// read-only states.
#include <gtest/gtest.h>

#include "qtprint.h"

#include <QApplication>
#include <QStandardItemModel>

#include "platform/db/datasource.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbdateedit.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/dblookupcombobox.h"
#include "platform/vcl/dbmemo.h"
#include "platform/vcl/dbnumericedit.h"
#include "platform/vcl/dbtext.h"
#include "platform/vcl/scriptedmessages.h"
#include "platform/vcl/screen.h"
#include "schema/testing/testdatabase.h"

using namespace mv::db;
using namespace mv::vcl;

namespace {

// Runs the controls on rows of a real table and, in the last two tests, on a memory table and with
// no data source. Data goes from the Query through a DataSource to the bound control; input goes
// back by putting the dataset into edit state and reaching the field at once or on post, depending
// on the control. The fixture creates the tables and three rows for a test, prepare() opens the
// query on them, and stored() reads a column back with a statement of its own. A test posts and
// calls commitRetaining() before it compares stored values.
class DataControlsTest : public mv::testing::DatabaseTest {
protected:
    // The base set-up has to come first, because the exec calls below need the database it
    // provides.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(QStringLiteral("create table VK_KUNDE (KUNDENNR integer not null primary key, NAME varchar(30), "
                            "ORT varchar(30))"));
        exec(QStringLiteral("create table VK_AUF (ID integer not null primary key, NAME varchar(20), "
                            "AKTIV char(1), KUNDENNR integer, DATUM date, GEAENDERT timestamp, "
                            "BETRAG numeric(15,2), MENGE integer, BEMERKUNG blob sub_type text, "
                            "VERSAND varchar(40))"));
        exec(QStringLiteral("insert into VK_KUNDE values (10, 'Müller GmbH', 'Ulm')"));
        exec(QStringLiteral("insert into VK_KUNDE values (20, 'Schmidt KG', 'Köln')"));
        exec(QStringLiteral("insert into VK_KUNDE values (30, 'Weber AG', 'Bonn')"));
        // Row 1 has a value in every column. The memo's line break is written as CR LF, which the
        // memo test expects to get back after editing.
        exec(QStringLiteral("insert into VK_AUF values (1, 'Erster', 'J', 10, '2024-03-15', "
                            "'2024-03-15 14:30:00', 1234.5, 3, 'Zeile 1' || ascii_char(13) || ascii_char(10) "
                            "|| 'Zeile 2', 'Termin ist Versandtermin')"));
        // Rows 2 and 3 differ in VERSAND, an empty text here and NULL there, so the combo test can
        // check both cases.
        exec(QStringLiteral("insert into VK_AUF values (2, 'Zweiter', 'N', 20, null, null, null, null, null, '')"));
        exec(QStringLiteral("insert into VK_AUF values (3, 'Dritter', null, null, null, null, null, null, null, null)"));
    }

    // Opens q on the three rows in ID order, so a test starts on row 1. With writable false no
    // modify or insert statement is set, and the controls are expected to be read-only.
    void prepare(Query& q, bool writable = true)
    {
        q.setDatabase(m_db.get());
        q.setTransaction(m_tr.get());
        q.setSql(QStringLiteral("select * from VK_AUF order by ID"));
        if (writable) {
            // ID is not among the columns set; the row is found by :OLD_ID. A column missing from
            // this list would not be written by a post of an existing row.
            q.setModifySql(QStringLiteral(
                "update VK_AUF set NAME = :NAME, AKTIV = :AKTIV, KUNDENNR = :KUNDENNR, DATUM = :DATUM, "
                "GEAENDERT = :GEAENDERT, BETRAG = :BETRAG, MENGE = :MENGE, BEMERKUNG = :BEMERKUNG, "
                "VERSAND = :VERSAND where ID = :OLD_ID"));
            q.setInsertSql(QStringLiteral("insert into VK_AUF (ID, NAME, AKTIV) values (:ID, :NAME, :AKTIV)"));
        }
        q.open();
    }

    // Asks the table directly instead of the open query, so the result shows what was really
    // written and not what the dataset holds in memory. The column name goes into the SQL as plain
    // text.
    QVariant stored(const QString& column, int id)
    {
        return scalar(QStringLiteral("select %1 from VK_AUF where ID = %2").arg(column).arg(id));
    }

    // A fixture is built anew for each test, so the messages counted here come from the running
    // test alone.
    ScriptedMessages m_msgs;
};

} // namespace

TEST_F(DataControlsTest, EditWritesItsFieldOnPostAndFollowsScrolling)
{
    Query q;
    prepare(q);
    DataSource src;
    src.setDataSet(&q);
    DBEdit edit;
    // The query is already open, so binding alone must fill the control; no scrolling is needed.
    edit.bind(&src, QStringLiteral("NAME"));
    DBText label;
    label.bind(&src, QStringLiteral("NAME"));
    EXPECT_EQ(edit.text(), QStringLiteral("Erster"));
    EXPECT_EQ(label.text(), QStringLiteral("Erster"));
    EXPECT_FALSE(edit.isReadOnly());
    // The limit comes from the column: NAME is a varchar(20).
    EXPECT_EQ(edit.maxLength(), 20);

    // typing puts the query into edit state; the field gets the text on post
    edit.selectAll();
    // With everything selected the typed text replaces "Erster" instead of being added to it.
    sendText(&edit, QStringLiteral("Änderung"));
    EXPECT_EQ(q.state(), DataSetState::Edit);
    // The edit holds its text back: the field, and with it the label, keeps the old value until
    // the post.
    EXPECT_EQ(q.fieldByName("NAME").asString(), QStringLiteral("Erster"));
    q.post();
    EXPECT_EQ(q.fieldByName("NAME").asString(), QStringLiteral("Änderung"));
    EXPECT_EQ(label.text(), QStringLiteral("Änderung"));
    // Commits but keeps the transaction going, so the open query can be used further in the same
    // test.
    m_tr->commitRetaining();
    EXPECT_EQ(stored(QStringLiteral("NAME"), 1).toString(), QStringLiteral("Änderung"));

    // Enter takes the typed text into the field at once
    sendText(&edit, QStringLiteral("!"));
    // The cursor stands at the end, so the edit now shows "Änderung!" while the field is still
    // without the mark.
    EXPECT_EQ(q.fieldByName("NAME").asString(), QStringLiteral("Änderung"));
    sendKeyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(q.fieldByName("NAME").asString(), QStringLiteral("Änderung!"));
    q.post();

    // scrolling shows the next record
    q.next();
    EXPECT_EQ(edit.text(), QStringLiteral("Zweiter"));
    EXPECT_EQ(label.text(), QStringLiteral("Zweiter"));

    // Escape drops the typing; cancel shows the field again
    sendText(&edit, QStringLiteral("xx"));
    EXPECT_EQ(edit.text(), QStringLiteral("Zweiterxx"));
    sendKeyClick(&edit, Qt::Key_Escape);
    EXPECT_EQ(edit.text(), QStringLiteral("Zweiter"));
    // Typed a second time because Escape has already dropped "xx"; this time the dataset's cancel
    // has to undo the text.
    sendText(&edit, QStringLiteral("yy"));
    q.cancel();
    EXPECT_EQ(edit.text(), QStringLiteral("Zweiter"));

    // the dataset closes: the control empties and is read-only
    q.close();
    EXPECT_EQ(edit.text(), QString());
    EXPECT_TRUE(edit.isReadOnly());
}

// Read-only can come from the dataset, the field, the control's own switch or a source without
// automatic edit; the test goes through them in this order.
TEST_F(DataControlsTest, ReadOnlyWhenTheDatasetCannotBeModified)
{
    Query q;
    prepare(q, false);  // no update statements: the query cannot be changed
    DataSource src;
    src.setDataSet(&q);
    DBEdit edit;
    edit.bind(&src, QStringLiteral("NAME"));
    DBCheckBox check;
    check.bind(&src, QStringLiteral("AKTIV"));
    DBMemo memo;
    memo.bind(&src, QStringLiteral("BEMERKUNG"));
    DBDateEdit date;
    date.bind(&src, QStringLiteral("DATUM"));
    EXPECT_TRUE(edit.isReadOnly());
    EXPECT_TRUE(memo.isReadOnly());
    EXPECT_TRUE(date.isReadOnly());
    EXPECT_TRUE(check.effectiveReadOnly());
    sendText(&edit, QStringLiteral("x"));
    EXPECT_EQ(edit.text(), QStringLiteral("Erster"));
    check.click();
    // Row 1 has 'J' in AKTIV. A plain check box would have been toggled by the click; this one has
    // to stay checked and leave the query in browse state.
    EXPECT_TRUE(check.isChecked());
    EXPECT_EQ(q.state(), DataSetState::Browse);

    // a writable query, a read-only field, the control's own switch
    Query w;
    prepare(w);
    // The edit stays bound to the same source and field name, so changing the source's dataset is
    // enough to make it writable.
    src.setDataSet(&w);
    EXPECT_FALSE(edit.isReadOnly());
    w.fieldByName("NAME").setReadOnly(true);
    // Taking the dataset away and setting it again makes the edit look at the field's flag afresh.
    src.setDataSet(nullptr);
    src.setDataSet(&w);
    EXPECT_TRUE(edit.isReadOnly());
    w.fieldByName("NAME").setReadOnly(false);
    // The field is writable again at this point, so what follows depends on the control's own
    // switch alone.
    edit.setReadOnly(true);
    EXPECT_TRUE(edit.isReadOnly());
    edit.setReadOnly(false);
    EXPECT_FALSE(edit.isReadOnly());

    // without automatic edit the control waits for the dataset's edit state
    src.setAutoEdit(false);
    src.setDataSet(nullptr);
    src.setDataSet(&w);
    EXPECT_TRUE(edit.isReadOnly());
    // This "x" must be lost. Had it been taken, the value posted at the end would be "Ersterx!"
    // and not "Erster!".
    sendText(&edit, QStringLiteral("x"));
    EXPECT_EQ(w.state(), DataSetState::Browse);
    w.edit();
    EXPECT_FALSE(edit.isReadOnly());
    sendText(&edit, QStringLiteral("!"));
    w.post();
    EXPECT_EQ(w.fieldByName("NAME").asString(), QStringLiteral("Erster!"));
}

// Steps through rows 1 to 3, which hold 'J', 'N' and NULL in AKTIV.
TEST_F(DataControlsTest, CheckBoxWithJAndN)
{
    Query q;
    prepare(q);
    DataSource src;
    src.setDataSet(&q);
    DBCheckBox check(QStringLiteral("Komplettlieferung"));
    check.bind(&src, QStringLiteral("AKTIV"));
    EXPECT_EQ(check.checkState(), Qt::Checked);
    q.next();
    EXPECT_EQ(check.checkState(), Qt::Unchecked);
    q.next();  // NULL
    EXPECT_EQ(check.checkState(), Qt::Unchecked);
    check.setAllowGrayed(true);
    // The gray state is what tells NULL from 'N'. Allowing it changes the display at once, without
    // scrolling or binding again.
    EXPECT_EQ(check.checkState(), Qt::PartiallyChecked);
    check.setAllowGrayed(false);

    // a click edits and writes at once
    q.first();
    check.click();
    EXPECT_EQ(q.state(), DataSetState::Edit);
    EXPECT_EQ(q.fieldByName("AKTIV").asString(), QStringLiteral("N"));
    check.click();
    EXPECT_EQ(q.fieldByName("AKTIV").asString(), QStringLiteral("J"));
    // The third click since 'J' was shown: J to N, N to J, J to N. So 'N' is what the post writes.
    check.click();
    q.post();
    m_tr->commitRetaining();
    EXPECT_EQ(stored(QStringLiteral("AKTIV"), 1).toString(), QStringLiteral("N"));

    // another value pair, several accepted values, the first one written
    DBCheckBox other;
    // A list separated by semicolons: any entry counts as checked when read, regardless of case,
    // and the first entry is the one written.
    other.setValueChecked(QStringLiteral("1;ja"));
    other.setValueUnchecked(QStringLiteral("0"));
    other.bind(&src, QStringLiteral("VERSAND"));
    // The field is changed in code here, and the box must follow each change without a post.
    q.edit();
    q.fieldByName("VERSAND").setAsString(QStringLiteral("j"));
    EXPECT_EQ(other.checkState(), Qt::Unchecked);  // "j" is neither "1" nor "ja"
    q.fieldByName("VERSAND").setAsString(QStringLiteral("JA"));
    EXPECT_EQ(other.checkState(), Qt::Checked);
    // From "JA" the click writes "0", and the next one writes "1", the first entry, although the
    // field held "JA" before.
    other.click();
    EXPECT_EQ(q.fieldByName("VERSAND").asString(), QStringLiteral("0"));
    other.click();
    EXPECT_EQ(q.fieldByName("VERSAND").asString(), QStringLiteral("1"));
    q.cancel();
}

// Two queries take part: q holds the record with the key, kunden supplies the rows to choose from.
TEST_F(DataControlsTest, LookupComboShowsAndWritesTheKey)
{
    Query q;
    prepare(q);
    DataSource src;
    src.setDataSet(&q);
    Query kunden(m_db.get(), m_tr.get());
    // Sorted by NAME the list is Müller, Schmidt, Weber, which is why key 30 is expected at index
    // 2 below.
    kunden.setSql(QStringLiteral("select KUNDENNR, NAME, ORT from VK_KUNDE order by NAME"));
    kunden.open();
    DataSource listSrc;
    listSrc.setDataSet(&kunden);

    DBLookupComboBox combo;
    combo.setListSource(&listSrc);
    combo.setKeyField(QStringLiteral("KUNDENNR"));
    combo.setListField(QStringLiteral("NAME"));
    combo.bind(&src, QStringLiteral("KUNDENNR"));
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Müller GmbH"));
    q.next();
    EXPECT_EQ(combo.currentText(), QStringLiteral("Schmidt KG"));
    q.next();  // no customer
    EXPECT_EQ(combo.currentIndex(), -1);
    // A NULL key selects no item, and keyValue() is then an invalid QVariant, not 0.
    EXPECT_FALSE(combo.keyValue().isValid());

    // picking writes the key and moves the list to it
    q.first();
    const int weber = combo.indexOfKey(30);
    ASSERT_EQ(weber, 2);
    // Qt sends activated when the user picks an item, not when code sets the index; emitting it
    // stands in for the pick.
    emit combo.activated(weber);
    EXPECT_EQ(q.state(), DataSetState::Edit);
    EXPECT_EQ(q.fieldByName("KUNDENNR").asInteger(), 30);
    // The list query itself has moved to the picked customer, so its other fields belong to the
    // key just written.
    EXPECT_EQ(kunden.fieldByName("KUNDENNR").asInteger(), 30);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Weber AG"));
    q.post();
    m_tr->commitRetaining();
    EXPECT_EQ(stored(QStringLiteral("KUNDENNR"), 1).toInt(), 30);
    kunden.open();

    // Delete clears the key
    sendKeyClick(&combo, Qt::Key_Delete);
    EXPECT_TRUE(q.fieldByName("KUNDENNR").isNull());
    EXPECT_EQ(combo.currentIndex(), -1);
    q.cancel();
    // Cancelling brings back key 30, which was posted before, and the text that goes with it.
    EXPECT_EQ(combo.currentText(), QStringLiteral("Weber AG"));

    // two list fields: columns in the drop-down, the chosen one in the box
    combo.setListField(QStringLiteral("ORT;NAME"));
    // With no index chosen the first list field, ORT, is shown in the box.
    EXPECT_EQ(combo.currentText(), QStringLiteral("Bonn"));
    combo.setListFieldIndex(1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Weber AG"));
    EXPECT_EQ(combo.model()->columnCount(), 2);

    // the list changes: the items follow
    exec(QStringLiteral("insert into VK_KUNDE values (40, 'Aal OHG', 'Kiel')"));
    m_tr->commitRetaining();
    // The select has to run again to see the new row. 'Aal OHG' sorts first and pushes Weber from
    // index 2 to 3; the combo still shows Weber because it goes by the key and not by the
    // position.
    kunden.close();
    kunden.open();
    EXPECT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Weber AG"));
}

TEST_F(DataControlsTest, ComboWithValueList)
{
    Query q;
    prepare(q);
    DataSource src;
    src.setDataSet(&q);
    DBComboBox combo;
    // An item is the shown text, a tab and the value for the field. The first item has nothing
    // after its tab, so its value is the empty text.
    combo.setItems({QStringLiteral("Keine Angabe\t"), QStringLiteral("Termin ist Versandtermin\tTermin ist Versandtermin"),
                    QStringLiteral("Termin ist eintreffend beim Kunden\tTermin ist eintreffend beim Kunden")});
    combo.bind(&src, QStringLiteral("VERSAND"));
    EXPECT_EQ(combo.currentIndex(), 1);
    q.next();  // an empty text
    EXPECT_EQ(combo.currentText(), QStringLiteral("Keine Angabe"));
    q.next();  // NULL
    // NULL is matched like the empty text and so selects the item with the empty value.
    EXPECT_EQ(combo.currentIndex(), 0);
    // Back to row 2, the row that stored() asks for below.
    q.prior();
    emit combo.activated(2);
    EXPECT_EQ(q.fieldByName("VERSAND").asString(), QStringLiteral("Termin ist eintreffend beim Kunden"));
    q.post();
    m_tr->commitRetaining();
    EXPECT_EQ(stored(QStringLiteral("VERSAND"), 2).toString(), QStringLiteral("Termin ist eintreffend beim Kunden"));

    // plain items in an editable box: free text is written on post
    DBComboBox names;
    // Without a tab the item's text is also its value.
    names.setItems({QStringLiteral("Erster"), QStringLiteral("Zweiter")});
    names.setEditableText(true);
    names.bind(&src, QStringLiteral("NAME"));
    EXPECT_EQ(names.currentText(), QStringLiteral("Zweiter"));
    names.lineEdit()->selectAll();
    sendText(names.lineEdit(), QStringLiteral("Frei"));
    EXPECT_EQ(q.state(), DataSetState::Edit);
    q.post();
    EXPECT_EQ(q.fieldByName("NAME").asString(), QStringLiteral("Frei"));
    // "Frei" is in no item, so there is no index, yet the box keeps showing the field's text.
    EXPECT_EQ(names.currentIndex(), -1);
    EXPECT_EQ(names.currentText(), QStringLiteral("Frei"));
}

// Binds five controls to one record; a single post has to collect what was entered in them.
TEST_F(DataControlsTest, DateNumberAndMemo)
{
    Query q;
    prepare(q);
    DataSource src;
    src.setDataSet(&q);
    DBDateEdit datum, geaendert;
    datum.bind(&src, QStringLiteral("DATUM"));
    geaendert.bind(&src, QStringLiteral("GEAENDERT"));
    DBNumericEdit betrag, menge;
    betrag.bind(&src, QStringLiteral("BETRAG"));
    menge.bind(&src, QStringLiteral("MENGE"));
    DBMemo memo;
    memo.bind(&src, QStringLiteral("BEMERKUNG"));

    EXPECT_EQ(datum.value(), QDate(2024, 3, 15));
    EXPECT_EQ(datum.text(), QStringLiteral("15.03.2024"));
    // Shown in the German style, with a dot between thousands and a comma before two decimals:
    // 1234.5 becomes "1.234,50".
    EXPECT_EQ(betrag.text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(menge.text(), QStringLiteral("3"));
    // The CR LF in the column reaches the memo as a single line feed.
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("Zeile 1\nZeile 2"));

    // a new date keeps the time of day of a timestamp; numbers take a comma
    geaendert.setValue(QDate(2024, 4, 1));
    datum.setValue(QDate(2024, 5, 2));
    betrag.selectAll();
    sendText(&betrag, QStringLiteral("12.5x-"));  // "." becomes ",", letters and a late minus are dropped
    EXPECT_EQ(betrag.text(), QStringLiteral("12,5"));
    sendText(&betrag, QStringLiteral(",7"));        // a second comma is dropped
    // The comma is dropped but the digit after it stays, so "12,5" followed by ",7" gives "12,57".
    EXPECT_EQ(betrag.text(), QStringLiteral("12,57"));
    menge.selectAll();
    sendText(&menge, QStringLiteral("4,2"));       // no decimals in an integer field
    EXPECT_EQ(menge.text(), QStringLiteral("42"));
    memo.moveCursor(QTextCursor::End);
    sendKeyClick(&memo, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    sendText(&memo, QStringLiteral("Zeile 3"));
    q.post();
    m_tr->commitRetaining();
    EXPECT_EQ(stored(QStringLiteral("DATUM"), 1).toDate(), QDate(2024, 5, 2));
    // The control was given a date alone; 14:30 is the time the timestamp already had.
    EXPECT_EQ(stored(QStringLiteral("GEAENDERT"), 1).toDateTime(), QDateTime(QDate(2024, 4, 1), QTime(14, 30)));
    EXPECT_DOUBLE_EQ(q.fieldByName("BETRAG").asDouble(), 12.57);
    EXPECT_EQ(q.fieldByName("MENGE").asInteger(), 42);
    // Line feeds are turned back into CR LF when written, for the new line as well as the old one.
    EXPECT_EQ(stored(QStringLiteral("BEMERKUNG"), 1).toString(), QStringLiteral("Zeile 1\r\nZeile 2\r\nZeile 3"));

    // empty values: blank controls; Delete empties a date, an empty number is NULL
    q.next();
    EXPECT_FALSE(datum.value().isValid());
    EXPECT_EQ(betrag.text(), QString());
    q.first();
    sendKeyClick(&datum, Qt::Key_Delete);
    EXPECT_FALSE(datum.value().isValid());
    betrag.selectAll();
    sendKeyClick(&betrag, Qt::Key_Delete);
    q.post();
    EXPECT_TRUE(q.fieldByName("DATUM").isNull());
    // A number field left empty must become NULL; a 0 would be a different value.
    EXPECT_TRUE(q.fieldByName("BETRAG").isNull());
}

TEST_F(DataControlsTest, WritingErrorsOnLeavingAreReported)
{
    // a field whose text setter refuses the input
    Query q;
    prepare(q);
    DataSource src;
    src.setDataSet(&q);
    // Stands for a check made by the application: the handler runs when text is put into the field
    // and refuses it by throwing.
    q.fieldByName("NAME").onSetText = [](Field&, const QString& t) {
        if (t.contains(QLatin1Char('!')))
            throw Error(QStringLiteral("Ungültiger Name"));
    };
    DBEdit edit;
    edit.bind(&src, QStringLiteral("NAME"));
    sendText(&edit, QStringLiteral("!"));
    // Post takes the edit's text into the field, so the handler's error comes out of post itself.
    // The record stays in edit state and the typed text remains for correction.
    EXPECT_THROW(q.post(), Error);
    EXPECT_EQ(q.state(), DataSetState::Edit);
    EXPECT_EQ(edit.text(), QStringLiteral("Erster!"));
    // on leaving the control, the error goes to the message service
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // Sent straight to the edit, so the test needs no window that really has the focus. Qt does
    // not support exceptions leaving an event handler, so the error has to arrive as a message
    // here.
    QCoreApplication::sendEvent(&edit, &out);
    // One message, not two: the failed post above threw its error to the caller and reported
    // nothing.
    ASSERT_EQ(m_msgs.count(), 1);
    EXPECT_EQ(m_msgs.last().text, QStringLiteral("Ungültiger Name"));
    EXPECT_EQ(m_msgs.last().type, MsgType::Error);
}

// The same controls on a dataset without a database behind it, starting with no records.
TEST(DataControlsMemory, ControlsOnAMemoryTable)
{
    MemoryDataSet m;
    m.addFieldDef(QStringLiteral("FLAG"), FieldType::String, 1);
    m.addFieldDef(QStringLiteral("TEXT"), FieldType::String, 10);
    m.createDataSet();
    DataSource src;
    src.setDataSet(&m);
    DBCheckBox check;
    check.bind(&src, QStringLiteral("FLAG"));
    DBEdit edit;
    edit.bind(&src, QStringLiteral("TEXT"));
    // typing into an empty table inserts a record
    sendText(&edit, QStringLiteral("neu"));
    EXPECT_EQ(m.state(), DataSetState::Insert);
    // FLAG is still empty in the new record, so the box is unchecked and one click writes 'J'.
    check.click();
    m.post();
    EXPECT_EQ(m.recordCount(), 1);
    EXPECT_EQ(m.fieldByName("FLAG").asString(), QStringLiteral("J"));
    EXPECT_EQ(m.fieldByName("TEXT").asString(), QStringLiteral("neu"));
}

TEST(DataControlsUnbound, WithoutADataSourceTheyArePlainInputControls)
{
    DBDateEdit date;
    // Being read-only for lack of a dataset applies to bound controls; an unbound one takes input
    // until its own switch is set.
    EXPECT_FALSE(date.isReadOnly());
    date.setValue(QDate(2026, 5, 4));
    EXPECT_EQ(date.value(), QDate(2026, 5, 4));
    date.setReadOnly(true);
    EXPECT_TRUE(date.isReadOnly());

    DBComboBox combo;
    combo.setItems({QStringLiteral("Alle\tX"), QStringLiteral("Ja\tJ"), QStringLiteral("Nein\tN")});
    combo.setCurrentIndex(2);
    EXPECT_EQ(combo.currentIndex(), 2);
    // Index 2 is "Nein\tN", and itemValue returns the part after the tab.
    EXPECT_EQ(combo.itemValue(combo.currentIndex()), QStringLiteral("N"));
}
