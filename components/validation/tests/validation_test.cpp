/*
 * Tests the validating controls, the form handler and the saving of control states, with real
 * widgets that are mostly never shown. Keys are sent as events directly to the control, and focus
 * changes are replaced by calling DoEnter and DoExit, so nothing depends on a window having the
 * focus. The state tests save a panel to JSON, change the controls and load it again. Texts are
 * expected in the German form, with a decimal comma and dates as dd.mm.yyyy.
 */
#include <QApplication>
#include <QCalendarWidget>
#include <QTableView>
#include <QKeyEvent>
#include <QLabel>
#include <gtest/gtest.h>

#include "components/json/wowjson.h"
#include "components/validation/qvccontrols.h"
#include "components/validation/qvcformhandler.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/vcl/messages.h"

using namespace mv::comp;

namespace {

// Sends a press and a release for each character with key code 0, so the control can go by the
// event's text alone. sendEvent delivers at once, and the caller can check the text right
// afterwards.
void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// For keys without a text, such as Delete; here the control has just the key code to go by.
void pressKey(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Reads one of the two palette roles that validation and edit mode set, the one a label is drawn
// with.
QColor textColour(const QWidget* w)
{
    return w->palette().color(QPalette::WindowText);
}

} // namespace

// --- value objects ---------------------------------------------------------------------------

TEST(ValueObjects, ResultCollectsLinesEachAfterCrLf)
{
    TqvValidateResult r;
    // The result is made invalid and given a text first, so that Reset has something to clear.
    r.Valid = false;
    r.Text = QStringLiteral("alt");
    r.Reset();
    EXPECT_TRUE(r.Valid);
    r.AddText(QStringLiteral("erste"));
    r.AddText(QStringLiteral("zweite"));
    // The break stands before each line, so the collected text starts with one. Code that shows it
    // has to expect the empty first line.
    EXPECT_EQ(r.GetText(), QStringLiteral("\r\nerste\r\nzweite"));
}

TEST(ValueObjects, AppearanceReadsThePanelAndCopiesOnlyFromItsKind)
{
    TInfoPanel a, b;
    a.ApplyPanelTypDefaults(TPanelTyp::ptTitlePanel);
    b.ApplyPanelTypDefaults(TPanelTyp::ptStaticPanel);
    TqvcInfoPanelAppearance appA(&a), appB(&b);
    a.SetColor(RGBColor(1, 2, 3));
    // The colour was changed on the panel, not on the appearance, so the getter has to follow the
    // panel. The next two steps go the other way, from the appearance to the panel.
    EXPECT_EQ(appA.Color(), RGBColor(1, 2, 3));
    appA.SetLineColor(RGBColor(9, 9, 9));
    EXPECT_EQ(a.LineColor(), RGBColor(9, 9, 9));
    appA.Lines().SetLeft(true);
    EXPECT_TRUE(a.LineLeft());

    QObject other;
    // A source that isn't an appearance has to leave the panel as it is.
    appA.Assign(&other);
    EXPECT_EQ(a.Color(), RGBColor(1, 2, 3));

    // Remembered because Assign is expected to copy the colours but neither this flag nor the
    // lines.
    const bool gradientBefore = a.GradientMirrow();
    appA.Assign(&appB);
    EXPECT_EQ(a.Color(), b.Color());
    EXPECT_EQ(a.SectionBoxColor2(), b.SectionBoxColor2());
    EXPECT_EQ(a.SideTitleColor(), b.SideTitleColor());
    EXPECT_EQ(a.GradientMirrow(), gradientBefore);
    EXPECT_TRUE(a.LineLeft());

    // ApplyTo takes the stored copies
    TInfoPanel c;
    // The title height is set after Assign, the line colour and the left line before it. All three
    // have to arrive at c, so Assign must not have replaced the line settings with those of b.
    appA.SetHeightTitlePanel(33);
    appA.ApplyTo(&c);
    EXPECT_EQ(c.HeightTitlePanel(), 33);
    EXPECT_EQ(c.LineColor(), RGBColor(9, 9, 9));
    EXPECT_TRUE(c.LineLeft());
}

// --- form handler --------------------------------------------------------------------------------

TEST(FormHandler, ValidateCollectsTheFailingControlAndStillAsksTheForm)
{
    QWidget form;
    auto* handler = new tqvFormHandler(&form);
    auto* e1 = new TqvcEdit(&form);
    // Two of the controls sit in a nested panel, so the handler has to search deeper than the
    // form's direct children.
    auto* panel = new QWidget(&form);
    auto* e2 = new TqvcCheckBox(panel);
    auto* e3 = new TqvcMemo(panel);
    auto* label = new QLabel(QStringLiteral("Menge"), panel);
    e1->OnValidate = [](QObject&, TqvValidateResult&) {};
    // The text is assigned without a break. The break expected below is added when the failure is
    // passed on to the collector with AddText.
    e2->OnValidate = [](QObject&, TqvValidateResult& r) {
        r.Valid = false;
        r.Text = QStringLiteral("Haken fehlt");
    };
    e3->OnValidate = [](QObject&, TqvValidateResult&) {};
    e2->SetLabelObject(label);
    int formValidations = 0;
    handler->OnDataValidate = [&](tqvFormHandler&, TqvValidateResult&) { ++formValidations; };

    // Without a result of the caller the handler resets and fills its own, which OwnResult then
    // shows.
    EXPECT_FALSE(handler->Validate(nullptr));
    EXPECT_EQ(handler->OwnResult().Text, QStringLiteral("\r\nHaken fehlt"));
    // A failing control doesn't end the run: the form's event is still asked, exactly once.
    EXPECT_EQ(formValidations, 1);
    EXPECT_EQ(textColour(label), QColor(Qt::red));

    // the form may refuse as well, into a result of the caller
    e2->OnValidate = [](QObject&, TqvValidateResult&) {};
    handler->OnDataValidate = [](tqvFormHandler&, TqvValidateResult& r) {
        r.Valid = false;
        r.AddText(QStringLiteral("Formular"));
    };
    TqvValidateResult own;
    // The check box passes now, so the refusal comes from the form's event alone and lands in the
    // caller's object.
    EXPECT_FALSE(handler->Validate(&own));
    EXPECT_EQ(own.Text, QStringLiteral("\r\nFormular"));
    // The same run that lets the check box pass has to take the red off its label again.
    EXPECT_EQ(textColour(label), QColor(Qt::black));
}

TEST(FormHandler, EmptyFormIsValidNameStaysAndASecondHandlerIsRefused)
{
    QWidget form;
    auto* handler = new tqvFormHandler(&form);
    // Nothing lowers Valid when there is neither an input control nor an event, so the result
    // stays true.
    EXPECT_TRUE(handler->Validate(nullptr));
    // The handler puts its name back while the change is being signalled. FindFormHandler searches
    // by that name and would otherwise lose it.
    handler->setObjectName(QStringLiteral("Anders"));
    EXPECT_EQ(handler->objectName(), QStringLiteral("FormHandler"));
    EXPECT_EQ(FindFormHandler(&form), handler);
    try {
        // The constructor throws before it sets a parent, so the refused object never becomes a
        // child of the form, and new releases its memory.
        new tqvFormHandler(&form);
        FAIL() << "second handler accepted";
    } catch (const FormHandlerError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Es ist bereits eine Instanz von TqvcFormhandler vorhanden"));
    }

    QStringList calls;
    handler->OnDataLoad = [&](tqvFormHandler&) { calls << QStringLiteral("load"); };
    handler->OnDataSave = [&](tqvFormHandler&) { calls << QStringLiteral("save"); };
    handler->OnDataCancel = [&](tqvFormHandler&) { calls << QStringLiteral("cancel"); };
    handler->OnDataClose = [&](tqvFormHandler&) { calls << QStringLiteral("close"); };
    handler->OnAfterShow = [&](tqvFormHandler&) { calls << QStringLiteral("shown"); };
    // The value passed is not looked at, and the return value is 0 with or without an event.
    EXPECT_EQ(handler->LoadData(0), 0);
    handler->SaveData();
    handler->CancelData();
    handler->CloseData();
    handler->AfterShow();
    // Each request has to reach its own event once, in the order of the calls.
    EXPECT_EQ(calls, (QStringList{"load", "save", "cancel", "close", "shown"}));
}

// --- edit ---------------------------------------------------------------------------------------------

TEST(ValidatingEdit, NumericWithTwoDecimals)
{
    TqvcEdit ed;
    ed.EditOptions().EditType = TqvcEditType::etNumeric;
    ed.EditOptions().Decimals = 2;
    // Character by character: "12", then the point as a comma, "3", then "a" and the second comma
    // refused, then "45". The number of decimals isn't limited while typing; leaving the control
    // cuts them.
    typeText(&ed, QStringLiteral("12.3a,45"));
    // "." became ",", the letter and the second "," were refused
    EXPECT_EQ(ed.text(), QStringLiteral("12,345"));
    ed.DoExit();
    EXPECT_EQ(ed.text(), QStringLiteral("12,34"));  // cut, not rounded

    struct Case {
        const char* typed;
        const char* shown;
    };
    // An empty text becomes zero, and missing decimals are filled up. "0,29" guards against
    // cutting by way of a binary number: 0.29 * 100 is slightly below 29 and would end up as 0,28.
    // "1,999" must not be rounded up to 2,00, and the large number must get no thousands
    // separators.
    for (const Case& c : {Case{"", "0,00"}, Case{"0,29", "0,29"}, Case{"7,", "7,00"}, Case{"1,999", "1,99"},
                          Case{"1234567,5", "1234567,50"}}) {
        // setText goes past the key filter, so these cases test just the formatting on leaving.
        ed.setText(QString::fromUtf8(c.typed));
        ed.DoExit();
        EXPECT_EQ(ed.text(), QString::fromUtf8(c.shown)) << c.typed;
    }
}

TEST(ValidatingEdit, KeyFilterByEditType)
{
    struct Case {
        TqvcEditType type;
        int decimals;
        const char* typed;
        const char* result;
    };
    // Letters include umlauts, and etAlpha lets the blank through as well. etNumeric without
    // decimals refuses both the point and the comma, so "1.2,3a" leaves the digits 123.
    const Case cases[] = {
        {TqvcEditType::etText, 0, "a1.,-", "a1.,-"},
        {TqvcEditType::etAlpha, 0, "aB1 \u00E4\u00DC-", "aB \u00E4\u00DC"},
        {TqvcEditType::etAlphaNumeric, 0, "a1-B2", "a1B2"},
        {TqvcEditType::etNumeric, 0, "1.2,3a", "123"},
    };
    for (const Case& c : cases) {
        // A new edit for each case, so that no text or option carries over.
        TqvcEdit ed;
        ed.EditOptions().EditType = c.type;
        ed.EditOptions().Decimals = c.decimals;
        typeText(&ed, QString::fromUtf8(c.typed));
        EXPECT_EQ(ed.text(), QString::fromUtf8(c.result)) << c.typed;
    }
    TqvcEdit digits;
    // The edit type stays at etText, which takes any character; the digits filter has to work by
    // itself.
    digits.SetNumbersOnly(true);
    typeText(&digits, QStringLiteral("a1b2"));
    EXPECT_EQ(digits.text(), QStringLiteral("12"));
}

TEST(ValidatingEdit, PrefixAndSuffix)
{
    TqvcEdit ed;
    ed.EditOptions().EditType = TqvcEditType::etNumeric;
    ed.EditOptions().Decimals = 2;
    ed.EditOptions().Prefix = QStringLiteral("ca. ");
    ed.EditOptions().Suffix = QStringLiteral(" EUR");
    ed.setText(QStringLiteral("5"));
    ed.DoExit();
    // Prefix and suffix are put on when the control is left, after the number has been formatted.
    EXPECT_EQ(ed.text(), QStringLiteral("ca. 5,00 EUR"));
    // The value must come without prefix and suffix even while the text shows them.
    EXPECT_EQ(ed.GetValue().toString(), QStringLiteral("5,00"));
    // Entering takes them off again, so the user edits the bare number.
    ed.DoEnter();
    EXPECT_EQ(ed.text(), QStringLiteral("5,00"));
    ed.SetValue(2.5);
    // SetValue writes the number with a decimal comma but doesn't fill up the decimals; that is
    // left to DoExit, which isn't called here.
    EXPECT_EQ(ed.text(), QStringLiteral("2,5"));
}

TEST(ValidatingEdit, EditModeWithAndWithoutLabel)
{
    TqvcEdit ed;
    ed.SetEditMode(false);
    EXPECT_TRUE(ed.isReadOnly());
    // Without a label, the missing frame shows that the control can't be edited.
    EXPECT_FALSE(ed.hasFrame());
    EXPECT_FALSE(ed.GetEditMode());
    ed.SetEditMode(true);
    EXPECT_TRUE(ed.hasFrame());

    QLabel label;
    ed.SetLabelObject(&label);
    ed.SetEditMode(false);
    // The grey comes from the palette's disabled colours and differs between systems, so the test
    // asks only for "not black".
    EXPECT_NE(textColour(&label), QColor(Qt::black));
    ed.SetEditMode(true);
    EXPECT_EQ(textColour(&label), QColor(Qt::black));

    // Edit mode is on at this point, so the edit must still accept input after the next call.
    ed.ADVOptions().IsEditable = false;
    ed.SetEditMode(false);
    EXPECT_FALSE(ed.isReadOnly());  // not editable: only the colours
    EXPECT_FALSE(ed.GetIsEditable());

    TqvcComboBox combo;
    combo.SetEditMode(false);
    // A combo box has no read-only state of its own and is disabled instead, while the memo
    // becomes read-only and its text can still be selected.
    EXPECT_FALSE(combo.isEnabled());
    TqvcMemo memo;
    memo.SetEditMode(false);
    EXPECT_TRUE(memo.isReadOnly());
}

// --- states ---------------------------------------------------------------------------------------------

TEST(ControlStates, EachControlRoundTripsThroughJson)
{
    QWidget panel;
    auto* ed = new TqvcEdit(&panel);
    ed->setObjectName(QStringLiteral("edName"));
    auto* memo = new TqvcMemo(&panel);
    memo->setObjectName(QStringLiteral("mmText"));
    auto* inner = new QWidget(&panel);  // nested controls are found
    auto* list = new TqvcComboBox(inner);
    list->setObjectName(QStringLiteral("cbListe"));
    list->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    auto* free = new TqvcComboBox(inner);
    free->setObjectName(QStringLiteral("cbFrei"));
    // This combo has no items at all, so its text can come back only as free text.
    free->setEditable(true);
    auto* check = new TqvcCheckBox(inner);
    check->setObjectName(QStringLiteral("chk"));
    auto* grey = new TqvcCheckBox(inner);
    grey->setObjectName(QStringLiteral("chkGrau"));
    grey->setTristate(true);
    auto* single = new TqvcListBox(&panel);
    single->setObjectName(QStringLiteral("lbEinzeln"));
    single->addItems({QStringLiteral("x"), QStringLiteral("y")});
    auto* multi = new TqvcListBox(&panel);
    multi->setObjectName(QStringLiteral("lbMehr"));
    multi->SetMultiSelect(true);
    // The two list boxes differ on purpose: this one stores the texts of several items, the one
    // above a single row number.
    multi->StoreOption = TStoreOption::soValue;
    multi->addItems({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
    auto* radio = new TqvcRadioButton(&panel);
    radio->setObjectName(QStringLiteral("rb"));
    auto* date = new TqvcPlannerDatePicker(&panel);
    date->setObjectName(QStringLiteral("dtVon"));
    auto* absolute = new TqvcPlannerDatePicker(&panel);
    absolute->setObjectName(QStringLiteral("dtBis"));
    absolute->StoreRelative = false;
    auto* skipped = new TqvcEdit(&panel);
    skipped->setObjectName(QStringLiteral("edKeinFilter"));
    // This edit must be passed over both when saving and when loading.
    skipped->SetIsFilter(false);

    ed->setText(QStringLiteral("Meier"));
    memo->setPlainText(QStringLiteral("a\nb"));
    list->setCurrentIndex(1);
    free->setEditText(QStringLiteral("frei"));
    check->setChecked(true);
    grey->setCheckState(Qt::PartiallyChecked);
    single->setCurrentRow(1);
    multi->item(0)->setSelected(true);
    multi->item(2)->setSelected(true);
    radio->setChecked(true);
    // Left at its default, this picker stores the distance to today; the other one stores the date
    // itself.
    date->SetDate(QDate::currentDate().addDays(-3));
    absolute->SetDate(QDate(2021, 1, 15));
    skipped->setText(QStringLiteral("bleibt"));

    TwowJSON json;
    // 2 sets bit 1, one of the two bits that make the controls act at all.
    SaveControlsToJSON(json, &panel, 2, QStringLiteral("Filter"));
    EXPECT_EQ(json.GetValue(QStringLiteral("Filter"), QStringLiteral("edName")).toString(), QStringLiteral("Meier"));
    // The memo shows "a\nb" but stores CR LF after each line, the last one included.
    EXPECT_EQ(json.GetValue(QStringLiteral("Filter"), QStringLiteral("mmText")).toString(), QStringLiteral("a\r\nb\r\n"));
    // The text of the item is stored, not its row 1.
    EXPECT_EQ(json.GetValue(QStringLiteral("Filter"), QStringLiteral("cbListe")).toString(), QStringLiteral("B"));
    EXPECT_EQ(json.GetValue(QStringLiteral("Filter"), QStringLiteral("chkGrau")).toInt(), 2);
    EXPECT_EQ(json.GetValue(QStringLiteral("Filter"), QStringLiteral("dtVon")).toInt(), -3);
    // An absolute date reads back as text in the German form, which the picker has to parse when
    // loading.
    EXPECT_EQ(json.GetValue(QStringLiteral("Filter"), QStringLiteral("dtBis")).toString(), QStringLiteral("15.01.2021"));
    EXPECT_FALSE(json.ValueExists(QStringLiteral("Filter"), QStringLiteral("edKeinFilter")));
    // Going through text makes the load work with what the parser delivers, not with the variants
    // put in above.
    const QString text = json.SaveToString();

    // everything cleared, then loaded back
    ed->clear();
    memo->clear();
    list->setCurrentIndex(-1);
    free->setEditText(QString());
    check->setChecked(false);
    grey->setCheckState(Qt::Unchecked);
    single->setCurrentRow(-1);
    multi->clearSelection();
    radio->setChecked(false);
    date->SetDate(QDate());
    absolute->SetDate(QDate());
    // A different text, so that the check at the end can tell "left alone" from "loaded" and from
    // "cleared".
    skipped->setText(QStringLiteral("anders"));

    TwowJSON back;
    back.LoadFromString(text);
    LoadControlsFromJSON(back, &panel, 2, QStringLiteral("Filter"));
    EXPECT_EQ(ed->text(), QStringLiteral("Meier"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("a\nb"));
    // The row is found again by looking up the stored "B" among the items.
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(free->currentText(), QStringLiteral("frei"));
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(grey->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(single->currentRow(), 1);
    EXPECT_TRUE(multi->item(0)->isSelected());
    // The middle item shows that just the stored texts are selected, not the range between them.
    EXPECT_FALSE(multi->item(1)->isSelected());
    EXPECT_TRUE(multi->item(2)->isSelected());
    EXPECT_TRUE(radio->isChecked());
    EXPECT_EQ(date->Date(), QDate::currentDate().addDays(-3));
    EXPECT_EQ(absolute->Date(), QDate(2021, 1, 15));
    EXPECT_EQ(skipped->text(), QStringLiteral("anders"));
}

TEST(ControlStates, EmptyAndMissingValuesAndFlags)
{
    QWidget panel;
    auto* list = new TqvcComboBox(&panel);
    list->setObjectName(QStringLiteral("cbListe"));
    list->addItems({QStringLiteral("A"), QStringLiteral("B")});
    // Qt selects the first item when a list-style combo gets its first entries, so the selection
    // has to be taken away.
    list->setCurrentIndex(-1);
    auto* ed = new TqvcEdit(&panel);
    ed->setObjectName(QStringLiteral("ed"));
    auto* single = new TqvcListBox(&panel);
    single->setObjectName(QStringLiteral("lb"));
    single->addItems({QStringLiteral("x"), QStringLiteral("y")});

    // a list-style combo without selection writes nothing; an empty edit neither
    TwowJSON json;
    // 1 sets bit 0, so both accepted bits are covered between this test and the one before.
    SaveControlsToJSON(json, &panel, 1, QString());
    EXPECT_FALSE(json.ValueExists(QString(), QStringLiteral("cbListe")));
    EXPECT_FALSE(json.ValueExists(QString(), QStringLiteral("ed")));
    EXPECT_EQ(json.GetValue(QString(), QStringLiteral("lb")).toInt(), -1);  // soIndex keeps -1

    // loading a missing value clears
    list->setCurrentIndex(0);
    ed->setText(QStringLiteral("x"));
    single->setCurrentRow(0);
    TwowJSON empty;
    LoadControlsFromJSON(empty, &panel, 2, QString());
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_TRUE(ed->text().isEmpty());
    EXPECT_EQ(single->currentRow(), -1);

    // "[none]" selects nothing; flags without bit 0 or 1 do nothing
    list->setCurrentIndex(1);
    TwowJSON none;
    none.SetValue(QString(), QStringLiteral("cbListe"), QStringLiteral("[none]"));
    // 4 & 3 is 0, so nothing may be loaded and row 1 stays selected. The same data with flag 2
    // then clears the selection.
    LoadControlsFromJSON(none, &panel, 4, QString());
    EXPECT_EQ(list->currentIndex(), 1);
    LoadControlsFromJSON(none, &panel, 2, QString());
    EXPECT_EQ(list->currentIndex(), -1);
}

TEST(ControlStates, DataAwarePickersKeepTheirStateOnTheirField)
{
    mv::db::MemoryDataSet ds;
    ds.addFieldDef(QStringLiteral("TERMIN"), mv::db::FieldType::Date);
    ds.addFieldDef(QStringLiteral("ART"), mv::db::FieldType::String, 20);
    ds.createDataSet();
    // The pickers are bound to fields, so there must be a current record for the loaded values to
    // go into.
    ds.append();
    mv::db::DataSource src;
    src.setDataSet(&ds);
    QWidget panel;
    auto* picker = new TqvcwwDBDateTimePicker(&panel);
    picker->setObjectName(QStringLiteral("dtTermin"));
    picker->bind(&src, QStringLiteral("TERMIN"));
    auto* combo = new TqvcwwDBComboBox(&panel);
    combo->setObjectName(QStringLiteral("cbArt"));
    combo->bind(&src, QStringLiteral("ART"));
    combo->setItems({QStringLiteral("Kunde"), QStringLiteral("Lieferant")});

    TwowJSON json;
    // -3 is a number and so counts days from today; 1 is the row of "Lieferant".
    json.SetValue(QString(), QStringLiteral("dtTermin"), -3);
    json.SetValue(QString(), QStringLiteral("cbArt"), 1);
    LoadControlsFromJSON(json, &panel, 2, QString());
    EXPECT_EQ(picker->value(), QDate::currentDate().addDays(-3));
    EXPECT_EQ(combo->currentIndex(), 1);

    TwowJSON out;
    SaveControlsToJSON(out, &panel, 2, QString());
    EXPECT_EQ(out.GetValue(QString(), QStringLiteral("dtTermin")).toInt(), -3);
    EXPECT_EQ(out.GetValue(QString(), QStringLiteral("cbArt")).toInt(), 1);
    // The same entry is written again, now as a full date instead of the day count.
    picker->StoreRelative = false;
    SaveControlsToJSON(out, &panel, 2, QString());
    EXPECT_EQ(out.GetValue(QString(), QStringLiteral("dtTermin")).toDateTime().date(),
              QDate::currentDate().addDays(-3));
}

// --- date picker -------------------------------------------------------------------------------------------

TEST(DatePicker, DependentPickersFollow)
{
    TqvcPlannerDatePicker von, bis;
    // Linked in both directions, so whichever date is set, the other one can be pushed to keep
    // "von" from lying after "bis".
    von.DateDependence().SetSubControlTo(&bis);
    bis.DateDependence().SetSubControlFrom(&von);
    von.SetDate(QDate(2024, 3, 1));
    bis.SetDate(QDate(2024, 3, 10));
    von.SetDate(QDate(2024, 3, 20));  // "bis" was earlier: it moves along
    EXPECT_EQ(bis.Date(), QDate(2024, 3, 20));
    bis.SetDate(QDate(2024, 3, 5));   // "von" was later: it moves back
    EXPECT_EQ(von.Date(), QDate(2024, 3, 5));

    QStringList shown;
    // Stands in for the message box, which would otherwise wait for a click. It refers to the
    // local list and so is taken out again right after the call.
    mv::vcl::setMessageAnswerer([&](const mv::vcl::MessageRecord& r) {
        shown << r.text;
        return int(mv::vcl::mrOk);
    });
    von.DateDependence().SetSubControlFrom(&von);
    mv::vcl::setMessageAnswerer(nullptr);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Die Komponente darf nicht auf sich selbst verweisen")});
    // The refused link leaves this side empty, and the link to "bis" set at the start isn't
    // touched.
    EXPECT_EQ(von.DateDependence().SubControlFrom(), nullptr);
    EXPECT_EQ(von.DateDependence().SubControlTo(), &bis);
}

TEST(DatePicker, TypingOverwritesDigitsAndStepsOverThePoints)
{
    TqvcPlannerDatePicker p;
    p.SetDate(QDate(2024, 3, 1));
    p.setCursorPosition(0);
    // Entering remembers the text 01.03.2024, which DoExit needs further down.
    p.DoEnter();
    // "1" replaces the 0, "x" is ignored, and "5" replaces the 1, giving day 15. The cursor then
    // steps over the point to position 3, the first digit of the month.
    typeText(&p, QStringLiteral("1x5"));
    EXPECT_EQ(p.text(), QStringLiteral("15.03.2024"));
    EXPECT_EQ(p.Date(), QDate(2024, 3, 15));
    EXPECT_EQ(p.selectionStart(), 3);  // the point was skipped
    typeText(&p, QStringLiteral("13"));  // month 13: red, the date stays
    EXPECT_EQ(p.text(), QStringLiteral("15.13.2024"));
    EXPECT_EQ(p.palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(p.Date(), QDate(2024, 3, 15));
    p.DoExit();  // the text of entering comes back
    // Leaving with an invalid date goes back to the text of entering, not to the valid 15.03.2024
    // in between.
    EXPECT_EQ(p.text(), QStringLiteral("01.03.2024"));

    // Delete empties the whole field rather than one digit, and the date becomes invalid with it.
    pressKey(&p, Qt::Key_Delete);
    EXPECT_TRUE(p.text().isEmpty());
    EXPECT_FALSE(p.Date().isValid());
    typeText(&p, QStringLiteral("0"));  // typing into nothing starts from today
    // The first digit has been overwritten with 0, so the comparison with today starts at the
    // second one and holds on any day of the month.
    EXPECT_EQ(p.text().mid(1), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).mid(1));
    EXPECT_EQ(p.text()[0], QLatin1Char('0'));
}

TEST(DatePicker, CalendarHintsNameHolidays)
{
    TqvcPlannerDatePicker p;
    // Whether 15 August is a holiday depends on the state chosen here.
    p.ADVOptions().Bundesland = TBundesland::Bayern;
    EXPECT_EQ(p.DateHint(QDate(2024, 8, 15)), QStringLiteral("Mari\u00E4 Himmelfahrt"));
    p.OnGetDateHint = [](TqvcPlannerDatePicker&, const QDate& d, QString& hint) {
        if (d.day() == 15)
            hint = QStringLiteral("Inventur");
    };
    // The event's text replaces the name of the holiday.
    EXPECT_EQ(p.DateHint(QDate(2024, 8, 15)), QStringLiteral("Inventur"));
    EXPECT_TRUE(p.DateHint(QDate(2024, 8, 14)).isEmpty());
    QCalendarWidget* cal = p.Calendar();
    ASSERT_NE(cal, nullptr);
    EXPECT_EQ(cal->firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(cal->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
    // the hint of a day reaches the calendar's cells
    p.SetDate(QDate(2024, 8, 1));
    // Shown after the date is set, so the grid stands on August 2024.
    p.ShowCalendar();
    // Qt's calendar widget draws its days in an inner table view; its model is the way to the
    // tooltips of the cells.
    auto* view = cal->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    QStringList tips;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            const QString tip = view->model()->data(view->model()->index(r, c), Qt::ToolTipRole).toString();
            if (!tip.isEmpty())
                tips << tip;
        }
    // The grid also shows some days of July and September, but the 15th occurs in it once, so
    // exactly one cell may carry a hint. It holds the date, a CR and then the text.
    EXPECT_EQ(tips, QStringList{QStringLiteral("15.08.2024\rInventur")});
}
