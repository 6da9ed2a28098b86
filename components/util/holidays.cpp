#include "components/util/helpers.h"

namespace mv::comp {

namespace {

int mod(int a, int b)
{
    const int r = a % b;
    return r < 0 ? r + b : r;
}

} // namespace

QDate EasterSunday(int year)
{
    const int a = mod(mod(year, 19) * 19 + 24, 30);
    const int b = mod(mod(year, 4) * 2 + mod(year, 7) * 4 + a * 6 + 5, 7);
    const int day = a + b + 22;
    if (day <= 31)
        return QDate(year, 3, day);
    int april = day - 31;
    if (april == 26)
        april = 19;
    else if (april == 25 && a == 28 && b == 6 && mod(year, 19) > 10)
        april = 18;
    return QDate(year, 4, april);
}

bool IsHolidayName(TBundesland state, QString& name, const QDate& date)
{
    using B = TBundesland;
    if (state == B::KeinBundesland || !date.isValid())
        return false;
    const QDate e = EasterSunday(date.year());
    const int y = date.year();
    auto in = [state](std::initializer_list<B> states) {
        for (B s : states)
            if (s == state)
                return true;
        return false;
    };
    bool found = false;
    auto test = [&](const QDate& d, const char* holiday, bool forState = true) {
        if (forState && d.isValid() && d == date) {
            name = QString::fromUtf8(holiday);
            found = true;
        }
    };
    test(e, "Ostersonntag");
    test(e.addDays(1), "Ostermontag");
    test(QDate(y, 12, 25), "1. Weihnachtstag");
    test(QDate(y, 1, 1), "Neujahr");
    test(QDate(y, 5, 1), "Tag der Arbeit");
    test(QDate(y, 10, 3), "Tag der dt. Einheit");
    test(QDate(y, 11, 1), "Allerheiligen");
    test(QDate(y, 12, 25), "1. Weihnachtstag");
    test(QDate(y, 12, 26), "2. Weihnachtstag");
    test(e.addDays(39), "Christi Himmelfahrt");
    test(e.addDays(49), "Pfingstsonntag");
    test(e.addDays(50), "Pfingstmontag");
    test(e.addDays(60), "Fronleichnam",
         in({B::BadenWuerttemberg, B::Bayern, B::NordrheinWestfalen, B::RheinlandPfalz, B::Saarland,
             B::Sachsen, B::Thueringen}));
    test(QDate(y, 1, 6), "Heilige 3 Könige", in({B::BadenWuerttemberg, B::Bayern, B::SachsenAnhalt}));
    test(QDate(y, 8, 15), "Mariä Himmelfahrt", in({B::Bayern, B::Saarland}));
    const bool reformationStates =
        in({B::Brandenburg, B::MecklenburgVorpommern, B::Sachsen, B::SachsenAnhalt, B::Thueringen});
    test(QDate(y, 10, 31), "Reformationstag", reformationStates);
    test(QDate(2017, 10, 31), "Reformationstag (einmalig)", !reformationStates);
    return found;
}

bool IsHolidayName(TBundesland state, QString& name, const QDateTime& date)
{
    if (!date.isValid() || date.time() != QTime(0, 0))
        return false;
    return IsHolidayName(state, name, date.date());
}

bool IsHoliday(TBundesland state, const QDate& date)
{
    QString name;
    return IsHolidayName(state, name, date);
}

bool IsHoliday(TBundesland state, const QDateTime& date)
{
    QString name;
    return IsHolidayName(state, name, date);
}

} // namespace mv::comp
