/*
 * Checks the small helpers of the data module: time differences, number texts, prices, memo lines,
 * paths, component search, enabling of input controls, and form rights. Most are static and are
 * called with plain values, so the expected results can be worked out by hand. The memo tests need
 * a field of a memory dataset, and the rights tests plug a stand-alone implementation of
 * Rechtepruefung into the module.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTableView>

#include "core/data/rechtepruefung.h"
#include "fixture.h"
#include "platform/db/memorydataset.h"
#include "platform/vcl/form.h"

namespace {

TEST_F(DataGlobalTest, TimeDifferences)
{
    const QDateTime a(QDate(2024, 3, 10), QTime(8, 0));
    // One day and two hours after a, so the difference is 1440 + 120 = 1560 minutes. With the
    // arguments swapped the sign turns instead of the amount being made absolute.
    const QDateTime b = a.addDays(1).addSecs(2 * 3600);
    EXPECT_EQ(T_dataGlobal::_Minuten_Zwischen(a, b), 1560);
    EXPECT_EQ(T_dataGlobal::_Minuten_Zwischen(b, a), -1560);
    EXPECT_DOUBLE_EQ(T_dataGlobal::_Stunden_Zwischen(a, a.addDays(1).addSecs(6 * 3600)), 30.0);
    EXPECT_NEAR(T_dataGlobal::_Tage_Zwischen(a, a.addSecs(12 * 3600)), 0.5, 1e-9);
    EXPECT_EQ(T_dataGlobal::_Nur_Datum(b), QDateTime(QDate(2024, 3, 11), QTime(0, 0)));
    // A time without a date is carried on 30 December 1899, the day zero of Delphi date values.
    // That moment at midnight is therefore the null value, and both functions return it unchanged.
    EXPECT_EQ(T_dataGlobal::_Nur_Uhrzeit(b), QDateTime(QDate(1899, 12, 30), QTime(10, 0)));
    const QDateTime null(QDate(1899, 12, 30), QTime(0, 0));
    EXPECT_EQ(T_dataGlobal::_Nur_Datum(null), null);
    EXPECT_EQ(T_dataGlobal::_Nur_Uhrzeit(null), null);
}

TEST_F(DataGlobalTest, NumbersAndPrices)
{
    // 2.125 can be stored exactly in binary, so it is a true tie, and the result is the even
    // digit, 2.12 and not 2.13. Whole numbers get no decimals, and -1234.5 gets no trailing zero.
    EXPECT_EQ(T_dataGlobal::_Float_Mit_Punkt(2.125), QStringLiteral("2.12"));
    EXPECT_EQ(T_dataGlobal::_Float_Mit_Punkt(3), QStringLiteral("3"));
    EXPECT_EQ(T_dataGlobal::_Float_Mit_Punkt(-1234.5), QStringLiteral("-1234.5"));
    EXPECT_TRUE(T_dataGlobal::_Ist_Float(QStringLiteral("1,5")));
    EXPECT_FALSE(T_dataGlobal::_Ist_Float(QStringLiteral("x")));
    EXPECT_TRUE(T_dataGlobal::_Ist_Integer(QStringLiteral("-7")));
    // The text is a number, but it lies above 2147483647, the largest 32-bit integer, and so does
    // not count as an integer.
    EXPECT_FALSE(T_dataGlobal::_Ist_Integer(QStringLiteral("3000000000")));
    double zuschlag = -1, netto = -1, gesamt = -1;
    // 10 pieces at 5 make 50. The discount of 10 percent leaves 45 net, the surcharge of 20
    // percent is taken from the net value and gives 9, and the total is 54. The price unit of 0
    // acts like 1 here instead of causing a division by zero.
    EXPECT_TRUE(T_dataGlobal::_Preis_Rabatt_Zuschlag(10, 5, 0, 10, 20, zuschlag, netto, gesamt));
    EXPECT_DOUBLE_EQ(netto, 45);
    EXPECT_DOUBLE_EQ(zuschlag, 9);
    EXPECT_DOUBLE_EQ(gesamt, 54);
    // With a price unit of 100 the price of 12 is for 100 pieces, so 100 * 12 / 100 = 12.
    T_dataGlobal::_Preis_Rabatt_Zuschlag(100, 12, 100, 0, 0, zuschlag, netto, gesamt);
    EXPECT_DOUBLE_EQ(gesamt, 12);
}

TEST_F(DataGlobalTest, MemoAndLineTexts)
{
    mv::db::MemoryDataSet m;
    m.addFieldDef(QStringLiteral("M"), mv::db::FieldType::Memo);
    m.createDataSet();
    m.append();
    mv::db::Field& f = m.fieldByName(QStringLiteral("M"));
    f.setAsString(QStringLiteral("eins\r\nzwei\r\ndrei\r\n"));
    QStringList liste{QStringLiteral("alt")};
    // The result is the number of lines, and the list is emptied first: "alt" does not survive.
    EXPECT_EQ(m_dg->_Blob_to_TStrings(f, liste), 3);
    EXPECT_EQ(liste, (QStringList{"eins", "zwei", "drei"}));
    // Each line end becomes one blank, including the last, hence the blank at the end of the text.
    EXPECT_EQ(m_dg->_GET_STRING_OF_MEMO(f), QStringLiteral("eins zwei drei "));
    f.setAsString(QStringLiteral("eins\r\nRest ohne Zeilenende"));
    // A line counts only when it is closed by a line end, so the rest after the last one is left
    // out. A line feed without a carriage return closes nothing, as the next case shows.
    EXPECT_EQ(m_dg->_Blob_to_TStrings(f, liste), 1);
    f.setAsString(QStringLiteral("ohne Wagenrücklauf\n"));
    EXPECT_EQ(m_dg->_Blob_to_TStrings(f, liste), 0);
    // The carriage return turns into a blank and the line feed is dropped. That is why "b\nc" runs
    // together to "bc", while "c\rd" keeps a gap.
    EXPECT_EQ(m_dg->_Delete_CRLF(QStringLiteral("a\r\nb\nc\rd")), QStringLiteral("a bc d"));
    m.cancel();
}

TEST_F(DataGlobalTest, PathsAndComputerName)
{
    // A blank path stays empty. Adding the separator would turn "no path" into the root directory.
    EXPECT_EQ(T_dataGlobal::_Pfad_Mit_Backslash(QStringLiteral("   ")), QString());
    EXPECT_EQ(T_dataGlobal::_Pfad_Mit_Backslash(QString()), QString());
    EXPECT_EQ(T_dataGlobal::_Pfad_Mit_Backslash(QStringLiteral(" /daten/berichte ")),
              QStringLiteral("/daten/berichte") + QDir::separator());
    // Both a backslash and a slash at the end count as a finished path, whatever the separator of
    // the platform is.
    EXPECT_EQ(T_dataGlobal::_Pfad_Mit_Backslash(QStringLiteral("C:\\Daten\\")), QStringLiteral("C:\\Daten\\"));
    EXPECT_EQ(T_dataGlobal::_Pfad_Mit_Backslash(QStringLiteral("/daten/")), QStringLiteral("/daten/"));
    EXPECT_FALSE(T_dataGlobal::_Get_Computername().isEmpty());
}

TEST_F(DataGlobalTest, FindComponentAndEnableInput)
{
    mv::vcl::Form form;
    auto* panel = new QWidget(&form);
    panel->setObjectName(QStringLiteral("pnlOben"));
    // The edit is a child of the panel, not of the form itself, so the search has to go down
    // through the levels.
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(QStringLiteral("edName"));
    auto* timer = new QObject(&form);
    timer->setObjectName(QStringLiteral("tmrKein"));
    QLineEdit vorgabe;
    // The last argument is the answer when nothing suitable is found. It may be null, and then
    // null comes back.
    EXPECT_EQ(T_dataGlobal::_Komponente_Suchen(&form, QStringLiteral("edName"), &vorgabe), edit);
    EXPECT_EQ(T_dataGlobal::_Komponente_Suchen(&form, QStringLiteral("EDNAME"), &vorgabe), &vorgabe);  // case-sensitive
    EXPECT_EQ(T_dataGlobal::_Komponente_Suchen(&form, QStringLiteral("tmrKein"), &vorgabe), &vorgabe);  // no control
    EXPECT_EQ(T_dataGlobal::_Komponente_Suchen(nullptr, QStringLiteral("edName"), nullptr), nullptr);

    // A line edit is set to read-only and recoloured, so its text can still be selected. A combo
    // box is disabled, and a grid only loses its edit triggers.
    T_dataGlobal::_Eingabe_Freigeben(edit, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_NE(edit->palette().color(QPalette::Base), QColor(Qt::white));
    T_dataGlobal::_Eingabe_Freigeben(edit, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::white));

    QComboBox combo;
    T_dataGlobal::_Eingabe_Freigeben(&combo, false);
    EXPECT_FALSE(combo.isEnabled());
    QTableView grid;
    T_dataGlobal::_Eingabe_Freigeben(&grid, false);
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    QWidget anderes;
    const QPalette vorher = anderes.palette();
    T_dataGlobal::_Eingabe_Freigeben(&anderes, false);  // other controls are left alone
    EXPECT_EQ(anderes.palette(), vorher);
}

// Rights for the test: a form named FGesperrt gets 2, and others, as well as a null pointer, get
// 0. The login names are spelled in mixed and in upper case so that the lookup has to ignore case.
class Rechte : public Rechtepruefung {
public:
    int formularRecht(const QWidget* formular) const override
    {
        return formular && formular->objectName() == QLatin1String("FGesperrt") ? 2 : 0;
    }
    QStringList loginNamen() const override { return {QStringLiteral("Meier"), QStringLiteral("SCHULZ")}; }
};

TEST_F(DataGlobalTest, FormRightsAndLoginNames)
{
    QWidget frei, gesperrt;
    gesperrt.setObjectName(QStringLiteral("FGesperrt"));
    EXPECT_TRUE(m_dg->_Formular_Recht_Pruefen(&gesperrt));  // without the rights component nothing is refused
    EXPECT_FALSE(m_dg->_User_Vorhanden(QStringLiteral("meier")));
    // The two checks above must come before this point, as they describe the module without a
    // rights component.
    Rechte rechte;
    m_dg->setRechtepruefung(&rechte);
    EXPECT_TRUE(m_dg->_Formular_Recht_Pruefen(&frei));
    EXPECT_EQ(m_boxen->count(), 0);
    const TErgebnis<> recht = m_dg->_Formular_Recht_Pruefen(&gesperrt);
    // A refusal is an answer with a message for the caller to show. The module opens no box of its
    // own, so the count stays 0.
    EXPECT_EQ(recht.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(recht.Meldung(), QStringLiteral("Sie haben nicht die erforderliche Berechtigung !"));
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(m_dg->_User_Vorhanden(QStringLiteral("meier")));
    EXPECT_TRUE(m_dg->_User_Vorhanden(QStringLiteral("Schulz")));
    EXPECT_FALSE(m_dg->_User_Vorhanden(QStringLiteral("Kunz")));
}

} // namespace
