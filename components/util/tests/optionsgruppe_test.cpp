#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QWidget>

#include "components/util/optionsgruppe.h"

namespace {

TEST(Optionsgruppe, NumberedButtonsInTheRowWithTheGivenOneChecked)
{
    struct Fall {
        const char* name;
        QStringList texte;
        int vorgabe;
        int gewaehlt;  // the checked id, -1 for none
    };
    const Fall faelle[] = {
        {"the first", {QStringLiteral("egal"), QStringLiteral("Anmeldung"), QStringLiteral("Abmeldung")}, 0, 0},
        {"the last", {QStringLiteral("Server-Prozess"), QStringLiteral("Benutzername")}, 1, 1},
        {"none for -1", {QStringLiteral("A"), QStringLiteral("B")}, -1, -1},
        {"none for a number beyond the buttons", {QStringLiteral("A")}, 3, -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QWidget fenster;
        auto* zeile = new QHBoxLayout(&fenster);
        QButtonGroup* g = mv::comp::optionsGruppe(&fenster, zeile, QStringLiteral("rg_Art"), f.texte, f.vorgabe,
                                                  QStringLiteral("rb_Art"));
        EXPECT_EQ(g->objectName(), QStringLiteral("rg_Art"));
        EXPECT_EQ(g->parent(), &fenster);
        ASSERT_EQ(g->buttons().size(), f.texte.size());
        ASSERT_EQ(zeile->count(), f.texte.size());
        for (int i = 0; i < f.texte.size(); ++i) {
            auto* r = fenster.findChild<QRadioButton*>(QStringLiteral("rb_Art%1").arg(i));
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->text(), f.texte[i]);
            EXPECT_EQ(g->id(r), i);
            EXPECT_EQ(zeile->itemAt(i)->widget(), r);
        }
        EXPECT_EQ(g->checkedId(), f.gewaehlt);
    }
}

TEST(Optionsgruppe, ButtonsTakeTheGroupsNameWithoutOneOfTheirOwn)
{
    QWidget fenster;
    auto* zeile = new QHBoxLayout(&fenster);
    QButtonGroup* g = mv::comp::optionsGruppe(&fenster, zeile, QStringLiteral("rgFilter"),
                                              {QStringLiteral("eingeloggt"), QStringLiteral("ausgeloggt")}, 1);
    EXPECT_EQ(g->objectName(), QStringLiteral("rgFilter"));
    EXPECT_EQ(g->button(0)->objectName(), QStringLiteral("rgFilter0"));
    EXPECT_EQ(g->button(1)->objectName(), QStringLiteral("rgFilter1"));
    EXPECT_EQ(g->checkedId(), 1);
}

} // namespace
