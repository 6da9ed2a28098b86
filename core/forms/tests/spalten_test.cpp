// The fields of a form layout in two columns (fensterbau::zweiSpalten): the
// rows from the given one on stand beside the first ones, in their order,
// every widget stays where it belongs, and rows added afterwards go below
// both columns.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "core/forms/fensterbau.h"

namespace {

struct Fall {
    int zeilen;
    int ab;
};

class ZweiSpalten : public ::testing::TestWithParam<Fall> {};

QRect imPanel(const QWidget* w, const QWidget* panel)
{
    return QRect(w->mapTo(panel, QPoint(0, 0)), w->size());
}

TEST_P(ZweiSpalten, DieZeilenAbDerGegebenenStehenNebenDenErsten)
{
    const Fall f = GetParam();
    auto panel = std::make_unique<QWidget>();
    auto* felder = new QFormLayout(panel.get());
    QList<QLabel*> titel;
    QList<QLineEdit*> feld;
    for (int i = 0; i < f.zeilen; ++i) {
        titel << new QLabel(QStringLiteral("Feld %1").arg(i), panel.get());
        feld << new QLineEdit(panel.get());
        felder->addRow(titel.last(), feld.last());
    }
    fensterbau::zweiSpalten(felder, f.ab);
    auto* spaeter = new QLineEdit(panel.get());
    felder->addRow(QStringLiteral("Später"), spaeter);
    panel->resize(800, 400);
    panel->show();
    QApplication::processEvents();

    int unten = 0;
    for (int i = 0; i < f.zeilen; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(feld[i]->parentWidget(), panel.get());
        EXPECT_TRUE(feld[i]->isVisible());
        const QRect r = imPanel(feld[i], panel.get());
        EXPECT_TRUE(panel->rect().contains(r));
        // the title stays left of its field, in its row
        EXPECT_LT(imPanel(titel[i], panel.get()).right(), r.left());
        EXPECT_EQ(imPanel(titel[i], panel.get()).center().y(), r.center().y());
        if (i >= f.ab && i - f.ab < f.ab) {
            // beside the row of the first column at its height, right of it
            const QRect links = imPanel(feld[i - f.ab], panel.get());
            EXPECT_EQ(r.top(), links.top());
            EXPECT_GT(imPanel(titel[i], panel.get()).left(), links.right());
        }
        if (i > 0 && i != f.ab) {
            // under the row before it in its column
            const QRect davor = imPanel(feld[i - 1], panel.get());
            EXPECT_GT(r.top(), davor.bottom());
            EXPECT_EQ(r.left(), davor.left());
        }
        unten = std::max(unten, r.bottom());
    }
    EXPECT_GT(imPanel(spaeter, panel.get()).top(), unten);
}

INSTANTIATE_TEST_SUITE_P(Felder, ZweiSpalten,
                         ::testing::Values(Fall{5, 3}, Fall{4, 2}, Fall{7, 4}, Fall{3, 1}));

// a row of a widget alone and a row whose field is a row of controls keep
// their widgets, each in the column of its row
TEST(ZweiSpaltenZeilen, EinWidgetAlleinUndEineZeileAusSteuerelementenBleiben)
{
    auto panel = std::make_unique<QWidget>();
    auto* felder = new QFormLayout(panel.get());
    auto* name = new QLineEdit(panel.get());
    felder->addRow(QStringLiteral("Name"), name);
    auto* zeile = new QHBoxLayout;
    auto* nummer = new QLineEdit(panel.get());
    auto* knopf = new QPushButton(QStringLiteral("F8"), panel.get());
    zeile->addWidget(nummer);
    zeile->addWidget(knopf);
    felder->addRow(QStringLiteral("Nummer"), zeile);
    auto* haken = new QCheckBox(QStringLiteral("Erledigt"), panel.get());
    felder->addRow(haken);
    fensterbau::zweiSpalten(felder, 1);
    panel->resize(800, 300);
    panel->show();
    QApplication::processEvents();

    const int rechts = imPanel(name, panel.get()).right();
    for (QWidget* w : std::initializer_list<QWidget*>{nummer, knopf, haken}) {
        SCOPED_TRACE(w->metaObject()->className());
        EXPECT_EQ(w->parentWidget(), panel.get());
        EXPECT_TRUE(w->isVisible());
        EXPECT_GT(w->width(), 0);
        EXPECT_GT(imPanel(w, panel.get()).left(), rechts);
        EXPECT_TRUE(panel->rect().contains(imPanel(w, panel.get())));
    }
    EXPECT_EQ(imPanel(nummer, panel.get()).top(), imPanel(name, panel.get()).top());
    EXPECT_GT(imPanel(haken, panel.get()).top(), imPanel(nummer, panel.get()).bottom());
}

} // namespace
