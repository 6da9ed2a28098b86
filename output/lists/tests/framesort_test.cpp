/*
 * Exercises the frame in which a user picks sort criteria and which builds an order by clause from
 * them. A criterion is a display text with an SQL expression; choosing it moves it from the
 * drop-down to the list of chosen ones, and removing it moves it back. The order of the chosen
 * list is the order in the clause. The last test covers the variant for filters, which also
 * switches its drop-down on and off and knows a list of field names.
 */
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <gtest/gtest.h>

#include "output/lists/framesort.h"

namespace {

// Declares four criteria in an order that is not alphabetical. " Umsatz " has blanks around text
// and expression, which the tests expect to be trimmed.
void fuellen(TFFrameSort& f)
{
    f.DeleteAlleSortAusgewaehlt();
    f.ClearSortVerfuegbar();
    f.AddSortVerfuegbar(QStringLiteral("Suchname"), QStringLiteral("K.SUCHNAME"));
    f.AddSortVerfuegbar(QStringLiteral(" Umsatz "), QStringLiteral(" UMSATZ desc "));
    f.AddSortVerfuegbar(QStringLiteral("Ansprech_Name"), QStringLiteral("A.NAME"));
    f.AddSortVerfuegbar(QStringLiteral("Name"), QStringLiteral("K.NAME"));
}

// Verfuegbar returns each criterion as display text, tab, expression; this keeps the part before
// the tab.
QStringList anzeigen(const QStringList& paare)
{
    QStringList l;
    for (const QString& p : paare)
        l << p.section(u'\t', 0, 0);
    return l;
}

} // namespace

TEST(FrameSort, ClauseOfTheChosenCriteria)
{
    TFFrameSort f;
    fuellen(f);
    // The drop-down is sorted by display text, whatever the order of the calls.
    EXPECT_EQ(anzeigen(f.Verfuegbar()), (QStringList{"Ansprech_Name", "Name", "Suchname", "Umsatz"}));
    EXPECT_EQ(f._GetOrderByString(), QString());
    // Position -1 appends at the end.
    f.AddSortAusgewaehlt(QStringLiteral("Suchname"), QStringLiteral("K.SUCHNAME"), -1);
    f.AddSortAusgewaehlt(QStringLiteral("Umsatz"), QStringLiteral("UMSATZ desc"), -1);
    EXPECT_EQ(f._GetOrderByString(), QStringLiteral("order by K.SUCHNAME, UMSATZ desc"));
    // the same display text again changes nothing
    f.AddSortAusgewaehlt(QStringLiteral("Umsatz"), QStringLiteral("X"), 0);
    EXPECT_EQ(f._GetOrderByString(), QStringLiteral("order by K.SUCHNAME, UMSATZ desc"));
    // reordering changes the clause
    f.Verschieben(1, 0);
    // Entry 1 was moved to position 0, and its "desc" moved along because it is part of the
    // expression.
    EXPECT_EQ(f._GetOrderByString(), QStringLiteral("order by UMSATZ desc, K.SUCHNAME"));
}

TEST(FrameSort, DisplayTextsAreMatchedWhole)
{
    TFFrameSort f;
    fuellen(f);
    // "Name" is the end of "Ansprech_Name": exactly "Name" leaves the drop-down
    f.Auswaehlen(f.cbSortVerfuegbar->findText(QStringLiteral("Name")));
    EXPECT_EQ(anzeigen(f.Verfuegbar()), (QStringList{"Ansprech_Name", "Suchname", "Umsatz"}));
    EXPECT_EQ(f._GetOrderByString(), QStringLiteral("order by K.NAME"));
    // After a choice nothing stays selected in the drop-down.
    EXPECT_EQ(f.cbSortVerfuegbar->currentIndex(), -1);
}

TEST(FrameSort, PositionsAndRemoving)
{
    TFFrameSort f;
    fuellen(f);
    f.AddSortAusgewaehlt(QStringLiteral("Suchname"), QStringLiteral("K.SUCHNAME"), -1);
    f.AddSortAusgewaehlt(QStringLiteral("Umsatz"), QStringLiteral("UMSATZ desc"), 0);
    // A position beyond the end, here 99 with two entries, also appends.
    f.AddSortAusgewaehlt(QStringLiteral("Name"), QStringLiteral("K.NAME"), 99);
    EXPECT_EQ(f.Ausgewaehlt(), (QStringList{"Umsatz", "Suchname", "Name"}));
    f.DeleteSortAusgewaehlt(1);
    EXPECT_EQ(f.Ausgewaehlt(), (QStringList{"Umsatz", "Name"}));
    EXPECT_TRUE(anzeigen(f.Verfuegbar()).contains(QStringLiteral("Suchname")));
    // Indexes outside the list, below or above, are ignored.
    f.DeleteSortAusgewaehlt(-1);
    f.DeleteSortAusgewaehlt(5);
    EXPECT_EQ(f.Ausgewaehlt().size(), 2);
    // The menu is never opened here, so its signal is emitted by hand. The entries are enabled or
    // disabled at that moment, not when the list changes.
    emit f.PopSortierFelder->aboutToShow();
    EXPECT_TRUE(f.AlleEintraegeLoeschen->isEnabled());
    f.AlleEintraegeLoeschen->trigger();
    EXPECT_TRUE(f.Ausgewaehlt().isEmpty());
    EXPECT_EQ(f._GetOrderByString(), QString());
    EXPECT_EQ(f.Verfuegbar().size(), 4);
    emit f.PopSortierFelder->aboutToShow();
    EXPECT_FALSE(f.EintragLoeschen->isEnabled());
}

TEST(FrameSort, SavedChoicesTakeTheWindowsOwnExpressions)
{
    TFFrameSort f;
    fuellen(f);
    // a stored pair names a declared criterion with another expression
    f.AddSortAusgewaehlt(QStringLiteral("Umsatz"), QStringLiteral("1; DELETE FROM SYSTEM"), -1);
    // The display text decides: the expression declared for "Umsatz" is used and the one passed in
    // is dropped.
    EXPECT_EQ(f._GetOrderByString(), QStringLiteral("order by UMSATZ desc"));
    // Takes a display text only and reports whether such a criterion is declared. Position 0 puts
    // it before "Umsatz".
    EXPECT_TRUE(f.AddSortAusgewaehltGespeichert(QStringLiteral("Suchname"), 0));
    EXPECT_FALSE(f.AddSortAusgewaehltGespeichert(QStringLiteral("Gibt es nicht"), -1));
    EXPECT_EQ(f._GetOrderByString(), QStringLiteral("order by K.SUCHNAME, UMSATZ desc"));
}

TEST(FrameSortFilter, DropDownStateAndPairs)
{
    TFFrameSortFilter f;
    // The drop-down is enabled only while it has something to offer. Choosing its sole entry below
    // disables it again.
    EXPECT_FALSE(f.cbSortVerfuegbar->isEnabled());
    f.AddSortVerfuegbar(QStringLiteral("Datum"), QStringLiteral("R.DATUM desc"));
    EXPECT_TRUE(f.cbSortVerfuegbar->isEnabled());
    f.AddSortAusgewaehlt(QStringLiteral("Datum"), QStringLiteral("R.DATUM desc"), -1);
    EXPECT_FALSE(f.cbSortVerfuegbar->isEnabled());
    QString anzeige, sql;
    EXPECT_TRUE(f._GetStringAndValue(0, anzeige, sql));
    EXPECT_EQ(anzeige, QStringLiteral("Datum"));
    EXPECT_EQ(sql, QStringLiteral("R.DATUM desc"));
    // An index without an entry returns false and also empties both strings, so the values of the
    // previous call do not linger.
    EXPECT_FALSE(f._GetStringAndValue(3, anzeige, sql));
    EXPECT_TRUE(anzeige.isEmpty() && sql.isEmpty());
    // While an entry is dragged, even the empty drop-down is enabled; ZiehenEndet restores the
    // state that fits its content.
    f.ZiehenBeginnt();
    EXPECT_TRUE(f.cbSortVerfuegbar->isEnabled());
    f.ZiehenEndet();
    EXPECT_FALSE(f.cbSortVerfuegbar->isEnabled());
    // AuswahlEntfernen works on the current row of the list, so one has to be set first.
    f.lbxSortAusgewaehlt->setCurrentRow(0);
    f.AuswahlEntfernen();
    EXPECT_TRUE(f.cbSortVerfuegbar->isEnabled());

    f.SetAlleFeldNamen(QStringLiteral("RECHNR\r\nDATUM\r\nKUNDENNR"));
    // The names come one per line and are compared without regard to case.
    EXPECT_TRUE(f.IstFeldName(QStringLiteral("datum")));
    EXPECT_FALSE(f.IstFeldName(QStringLiteral("UMSATZ")));
    EXPECT_EQ(f.className(), QStringLiteral("TFFrameSortFilter"));
}
