/*
 * Checks the month calendar and the date change dialog by simulated presses, keys and direct
 * calls. The calendar tests use fixed dates whose weekdays and holidays are known, and find the
 * point to press from the calendar's own cell geometry. The dialog test works from today's date
 * and acts through a modal driver, which gets the form while showModal runs. Message answerer and
 * modal driver are global hooks, so the tests that install them set them back to null for the
 * tests that follow.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <gtest/gtest.h>

#include "components/calendar/terminaenderung.h"
#include "components/calendar/wowcalendar.h"
#include "components/json/wowjson.h"
#include "components/util/errors.h"
#include "platform/vcl/messages.h"

using namespace mv::comp;

namespace {

// Returns a calendar of fixed size, so that pixel positions are predictable: 240 by 160 makes
// eight columns of 30 and eight rows of 20 pixels. Without a parent the caller owns the result and
// must delete it; with one, the parent does.
TwowCalendar* sheet(int year, int month, QWidget* parent = nullptr)
{
    auto* c = new TwowCalendar(parent);
    c->resize(240, 160);
    c->SetYear(year);
    c->SetMonth(month);
    return c;
}

QPoint centre(TwowCalendar& c, int day)
{
    return c.DayRect(day).center();
}

} // namespace

TEST(MonthCalendar, WeekNumbersOfTheRows)
{
    struct Case {
        int year, month;
        QList<int> weeks;
    };
    // The week numbers follow ISO 8601, where a week belongs to the year of its Thursday. 1
    // January 2021 therefore lies in week 53 of 2020, and 30 December 2024 in week 1 of 2025.
    // February 2024 covers five rows and yields five numbers.
    const Case cases[] = {
        // 1 January 2021 is a Friday; 31 January a Sunday: a 5 below the last row
        {2021, 1, {53, 1, 2, 3, 4, 5}},
        // December 2024 ends with a row numbered 1 (30 and 31 December)
        {2024, 12, {48, 49, 50, 51, 52, 1}},
        {2024, 2, {5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TwowCalendar> cal(sheet(c.year, c.month));
        EXPECT_EQ(cal->WeekNumbers(), c.weeks) << c.year << "-" << c.month;
    }
}

// 31 January 2021 is a Sunday and closes the fifth row, so the sixth holds no day of January. Its
// week number still has to work as a button for 1 to 7 February.
TEST(MonthCalendar, RowAfterTheLastSundaySelectsTheFirstWeekOfTheNextMonth)
{
    std::unique_ptr<TwowCalendar> cal(sheet(2021, 1));
    cal->MultiSelect = true;
    const QList<int> weeks = cal->WeekNumbers();
    ASSERT_EQ(weeks.size(), 6);
    // the week column of the sixth row
    const QPoint p(cal->width() / 16, cal->DayRect(31).center().y() + cal->height() / 8);
    EXPECT_EQ(cal->WeekRowAt(p), QDate(2021, 2, 1));
    cal->PressAt(p);
    EXPECT_EQ(cal->Date(), QDate(2021, 2, 1));
    EXPECT_EQ(cal->SelectedCount(), 7);
    EXPECT_EQ(cal->Selected().last(), QDate(2021, 2, 7));
}

// Holidays come from two sources, the table of the chosen state and the owner's callback. Each is
// tried with the other out of play: first the state alone, then the callback with no state set.
// The hint joins date and name with a carriage return and is empty on an ordinary day.
TEST(MonthCalendar, HolidaysOfTheStateAndOfTheOwner)
{
    std::unique_ptr<TwowCalendar> cal(sheet(2024, 8));
    EXPECT_EQ(cal->Bundesland(), TBundesland::Bayern);
    EXPECT_TRUE(cal->IsHolidayDate(QDate(2024, 8, 15)));
    EXPECT_EQ(cal->HintAt(centre(*cal, 15)), QStringLiteral("15.08.2024\rMari\u00E4 Himmelfahrt"));
    EXPECT_TRUE(cal->HintAt(centre(*cal, 14)).isEmpty());

    cal->SetBundesland(TBundesland::KeinBundesland);
    EXPECT_FALSE(cal->IsHolidayDate(QDate(2024, 8, 15)));
    cal->OnGetHoliday = [](TwowCalendar&, const QDate& d, bool& holiday, QString& name) {
        if (d.day() == 14) {
            holiday = true;
            name = QStringLiteral("Betriebsurlaub");
        }
    };
    EXPECT_TRUE(cal->IsHolidayDate(QDate(2024, 8, 14)));
    EXPECT_EQ(cal->HintAt(centre(*cal, 14)), QStringLiteral("14.08.2024\rBetriebsurlaub"));

    // the holiday is shaded in the holiday colour
    cal->SetBundesland(TBundesland::Bayern);
    // The callback is still installed here but only touches the 14th, so the shading of the 15th
    // comes from the state. The pixel is taken 2 pixels inside the cell's corner to hit the
    // background.
    const QImage img = cal->grab().toImage();
    const QRect cell = cal->DayRect(15);
    EXPECT_EQ(QColor(img.pixel(cell.left() + 2, cell.top() + 2)), QColor(255, 180, 179));
}

TEST(MonthCalendar, ShiftSelectsWeekdaysOnlyAndHolidaysWhenAllowed)
{
    std::unique_ptr<TwowCalendar> cal(sheet(2024, 5));
    cal->MultiSelect = true;
    // Bits 1 to 5 stand for Monday to Friday, as the count of five for the range from Monday 13 to
    // Sunday 19 May shows.
    cal->SelectedWeekdays = WeekDayBit(1) | WeekDayBit(2) | WeekDayBit(3) | WeekDayBit(4) | WeekDayBit(5);
    cal->PressAt(centre(*cal, 13));  // Monday
    cal->PressAt(centre(*cal, 19), Qt::LeftButton, Qt::ShiftModifier);  // the Sunday after
    EXPECT_EQ(cal->SelectedCount(), 5);
    // The pressed Sunday becomes the current date although the weekday filter keeps it out of the
    // selection.
    EXPECT_EQ(cal->Date(), QDate(2024, 5, 19));

    // 30 May 2024 is Corpus Christi in Bavaria
    cal->SelectHoliday = false;
    // A plain press starts a new range, dropping the five days selected before. Monday 27 to
    // Friday 31 May are five weekdays; without the holiday on the 30th four remain.
    cal->PressAt(centre(*cal, 27));
    cal->PressAt(centre(*cal, 31), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(cal->SelectedCount(), 4);
    EXPECT_EQ(cal->IndexOfSelected(QDate(2024, 5, 30)), -1);

    // Ctrl toggles one day
    cal->PressAt(centre(*cal, 28), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(cal->SelectedCount(), 3);
    cal->PressAt(centre(*cal, 28), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(cal->SelectedCount(), 4);
}

// A single selected day is no more than the current date, so it must not get the selection colour.
// The same pixel of the 7th is compared before and after the 8th is added with Ctrl.
TEST(MonthCalendar, SelectionColourOnlyFromTwoDays)
{
    std::unique_ptr<TwowCalendar> cal(sheet(2024, 5));
    cal->MultiSelect = true;
    cal->SelectedColor = RGBColor(0, 0, 200);
    cal->PressAt(centre(*cal, 7));
    const QRect cell = cal->DayRect(7);
    const QPoint corner(cell.left() + 1, cell.top() + 1);
    EXPECT_NE(QColor(cal->grab().toImage().pixel(corner)), QColor(0, 0, 200));
    cal->PressAt(centre(*cal, 8), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(cal->SelectedCount(), 2);
    EXPECT_EQ(QColor(cal->grab().toImage().pixel(corner)), QColor(0, 0, 200));
}

TEST(MonthCalendar, TitleArrowsPopupAndYearLimit)
{
    std::unique_ptr<TwowCalendar> cal(sheet(2024, 1));
    cal->PressAt(QPoint(3, 3));  // "<"
    EXPECT_EQ(cal->Month(), 12);
    EXPECT_EQ(cal->Year(), 2023);
    cal->PressAt(QPoint(cal->width() - 3, 3));  // ">"
    EXPECT_EQ(cal->Month(), 1);
    EXPECT_EQ(cal->Year(), 2024);
    // Months beyond 12 carry into the year: month 14 of 2024 is February 2025. A year below the
    // limit is ignored, so 1899 leaves 2025 in place.
    cal->SetMonth(14);
    EXPECT_EQ(cal->Month(), 2);
    EXPECT_EQ(cal->Year(), 2025);
    cal->SetYear(1899);
    EXPECT_EQ(cal->Year(), 2025);

    QMenu* menu = cal->BuildPopup();
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 15);  // two year menus, separator, twelve months
    EXPECT_EQ(actions[0]->text(), QStringLiteral("vergangene Jahre..."));
    // The past years run backwards from the shown year, 2025 down to 2015, which makes eleven
    // entries with the current one checked. Entry 3 is thus 2025 - 3 = 2022.
    const QList<QAction*> past = actions[0]->menu()->actions();
    ASSERT_EQ(past.size(), 11);
    EXPECT_EQ(past.first()->text(), QStringLiteral("2025"));
    EXPECT_TRUE(past.first()->isChecked());
    EXPECT_EQ(past.last()->text(), QStringLiteral("2015"));
    EXPECT_EQ(actions[1]->menu()->actions().last()->text(), QStringLiteral("2035"));
    // Months start at index 3, after the two year menus and the separator, so month m sits at
    // index m + 2: February at 4, March at 5.
    EXPECT_EQ(actions[4]->text(), QStringLiteral("Februar"));
    EXPECT_TRUE(actions[4]->isChecked());
    actions[5]->trigger();
    EXPECT_EQ(cal->Month(), 3);
    past[3]->trigger();
    EXPECT_EQ(cal->Year(), 2022);
}

// Both directions of the chain are covered: the first calendar sets the month of the second, and a
// month change or a press in the second reaches back to the first. The calendars are children of
// host, which deletes them.
TEST(MonthCalendar, ChainSharesDateAndMovesTogether)
{
    QWidget host;
    auto* c1 = sheet(2024, 11, &host);
    auto* c2 = new TwowCalendar(&host);
    c2->resize(240, 160);
    c1->SetNextCalendar(c2);
    c2->SetPrevCalendar(c1);
    c1->Loaded();
    EXPECT_EQ(c2->Month(), 12);
    EXPECT_EQ(c2->Year(), 2024);
    c2->SetMonth(13);  // the second shows next January: the first December
    EXPECT_EQ(c1->Month(), 12);
    EXPECT_EQ(c2->Month(), 1);
    EXPECT_EQ(c2->Year(), 2025);
    c2->PressAt(centre(*c2, 10));
    EXPECT_EQ(c1->Date(), QDate(2025, 1, 10));
    EXPECT_EQ(c2->Date(), QDate(2025, 1, 10));

    // a cycle of PrevCalendar links is refused
    QStringList shown;
    // Answers the message at once, so no box waits for a user, and records its text. The lambda
    // refers to the local list and must be removed before that list goes out of scope.
    mv::vcl::setMessageAnswerer([&](const mv::vcl::MessageRecord& r) {
        shown << r.text;
        return int(mv::vcl::mrOk);
    });
    // c2 already has c1 as its predecessor, so this link closes a circle. SetDate then has to
    // report it exactly once and keep 10 January. The link is taken out again straight afterwards.
    c1->SetPrevCalendar(c2);
    c1->SetDate(QDate(2025, 1, 3));
    c1->SetPrevCalendar(nullptr);
    mv::vcl::setMessageAnswerer(nullptr);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Zirkulare Verkettung von wowCalender-Komponenten")});
    EXPECT_EQ(c1->Date(), QDate(2025, 1, 10));
}

// The saved form depends on the selection: one day is stored as a date text, two days as a value
// of another kind. The state belongs to the first calendar of a chain, so saving from the second
// writes nothing.
TEST(MonthCalendar, StateAsDateOrSelectedDays)
{
    QWidget host;
    auto* c1 = sheet(2024, 3, &host);
    c1->setObjectName(QStringLiteral("Kalender"));
    auto* c2 = new TwowCalendar(&host);
    c1->SetNextCalendar(c2);
    c2->SetPrevCalendar(c1);
    c1->SetDate(QDate(2024, 3, 5));

    TwowJSON json;
    c2->SaveState(json, QString(), 0, QStringLiteral("Kalender"));  // only the first keeps the state
    EXPECT_FALSE(json.ValueExists(QString(), QStringLiteral("Kalender")));
    c1->SaveState(json, QString(), 0, QStringLiteral("Kalender"));
    EXPECT_EQ(json.GetValue(QString(), QStringLiteral("Kalender")).toString(), QStringLiteral("05.03.2024"));

    c1->MultiSelect = true;
    c1->PressAt(centre(*c1, 11));
    c1->SaveState(json, QString(), 0, QStringLiteral("Kalender"));
    EXPECT_EQ(json.GetValue(QString(), QStringLiteral("Kalender")).toString(), QStringLiteral("11.03.2024"));
    c1->PressAt(centre(*c1, 12), Qt::LeftButton, Qt::ControlModifier);
    c1->SaveState(json, QString(), 0, QStringLiteral("Kalender"));
    EXPECT_EQ(json.GetKind(QString(), QStringLiteral("Kalender")), 5);

    // The state goes through text and a second JSON object, so that the written form is tested
    // too. Selection and date are changed in between; otherwise loading could do nothing and still
    // pass.
    const QString text = json.SaveToString();
    c1->ClearSelection();
    c1->SetDate(QDate(2020, 1, 1));
    TwowJSON back;
    back.LoadFromString(text);
    c1->LoadState(back, QString(), 0, QStringLiteral("Kalender"));
    EXPECT_EQ(c1->Selected(), (QList<QDate>{QDate(2024, 3, 11), QDate(2024, 3, 12)}));
    // After loading, the first selected day is the current date, and the second calendar shares
    // it.
    EXPECT_EQ(c2->Date(), QDate(2024, 3, 11));

    // a missing value changes nothing; a text that is no date fails
    TwowJSON empty;
    c1->LoadState(empty, QString(), 0, QStringLiteral("Kalender"));
    EXPECT_EQ(c1->Date(), QDate(2024, 3, 11));
    TwowJSON bad;
    bad.SetValue(QString(), QStringLiteral("Kalender"), QStringLiteral("kein Datum"));
    EXPECT_THROW(c1->LoadState(bad, QString(), 0, QStringLiteral("Kalender")), ConvertError);

    // the value operations
    IqvcValue* value = QvcValueOf(c1);
    ASSERT_NE(value, nullptr);
    value->SetValue(QDate(2024, 4, 2));
    EXPECT_EQ(value->GetValue().toDate(), QDate(2024, 4, 2));
    EXPECT_EQ(QvcInputControlOf(c1), nullptr);
}

TEST(DateChangeDialog, AssignsRangeAndDateOrCancels)
{
    // Runs in place of a user while showModal is active, after the form has been shown: the spin
    // box already holds the 2 set by the caller. The cast is valid because only this dialog is
    // shown while the driver is installed.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& f) {
        auto& d = static_cast<TTerminAenderungF&>(f);
        // both calendars show consecutive months; the next month moves both
        EXPECT_EQ(d.Calendar1->Month(), QDate::currentDate().month());
        // addMonths takes care of the turn of the year: in December the expected month is 1, not
        // 13.
        EXPECT_EQ(d.Calendar2->Month(), QDate::currentDate().addMonths(1).month());
        // Presses the ">" in the title of the second calendar, 2 pixels from its right edge. The
        // first must move along to keep the months consecutive.
        d.Calendar2->PressAt(QPoint(d.Calendar2->width() - 2, 2));
        EXPECT_EQ(d.Calendar1->Month(), QDate::currentDate().addMonths(1).month());
        EXPECT_EQ(d.edPositionVon->value(), 2);
        d.edPositionBis->setValue(7);
        d.Calendar1->SetDate(QDate(2030, 6, 14));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&d, &enter);
    });
    auto* dlg = new TTerminAenderungF();
    EXPECT_EQ(dlg->className(), QStringLiteral("TTerminAenderungF"));
    EXPECT_EQ(dlg->caption(), QStringLiteral("Termin\u00E4nderung"));
    dlg->FirstPosition = 2;
    dlg->LastPosition = 3;
    dlg->showModal();
    // The 2 comes back unchanged, while 7 replaces the 3 passed in, so the result is read from the
    // spin boxes. The pointer is still used after closing because deletion is deferred.
    EXPECT_EQ(dlg->FirstPosition, 2);
    EXPECT_EQ(dlg->LastPosition, 7);
    EXPECT_EQ(dlg->ChosenDate, QDate(2030, 6, 14));

    mv::vcl::Form::setModalDriver([](mv::vcl::Form& f) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&f, &esc);
    });
    auto* dlg2 = new TTerminAenderungF();
    dlg2->FirstPosition = 4;
    dlg2->LastPosition = 5;
    dlg2->showModal();
    // Escape must wipe the 4 and 5 passed in, not just leave them alone, since a first position of
    // 0 is how the caller recognises a cancel.
    EXPECT_EQ(dlg2->FirstPosition, 0);
    EXPECT_EQ(dlg2->LastPosition, 0);
    EXPECT_FALSE(dlg2->ChosenDate.isValid());
    mv::vcl::Form::setModalDriver(nullptr);
    // No event loop runs here, so the deferred deletions of the two closed dialogs are carried out
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
