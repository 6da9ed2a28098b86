// The multi-location conversion check lists the parts whose latest
// movement is not a relocation.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>

#include "stock/daten/tests/lagertest.h"
#include "stock/lagerorte/fcheckumstellungmultilager.h"

namespace {

class Multilager : public mv::testing::LagerTest {};

TEST_F(Multilager, PartsWhoseLatestMovementIsNoRelocationAreListed)
{
    for (const char* s : {
             "insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL) values ('A-2', 'Ohne', 'J')",
             "insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL) values ('A-3', 'Umgebucht', 'J')",
             "insert into MATSTAMM (MATERIALNR, MATBEZEICH) values (7, 'Blech')",
             "insert into MATSTAMM (MATERIALNR, MATBEZEICH) values (8, 'Rohr')",
         })
        exec(QString::fromLatin1(s));
    if (m_tr->active())
        m_tr->commit();
    // a relocation, then a later receipt; A-3: ends with the relocation
    // (two rows of one moment: the higher number counts); A-2: no movement
    auto tag = [](int t) { return QDateTime(QDate(2026, 1, t), QTime(10, 0)); };
    auto b = [&](const char* nr, const char* art, double menge, int t, int grund) {
        TLagerbewegung x = bewegung(menge, 1, 0, QString::fromLatin1(nr), QString::fromLatin1(art));
        x.Datum = tag(t);
        x.Buchungsgrund = grund;
        ASSERT_GT(buchen(x), 0) << nr;
    };
    b("A-1", "A", 5, 1, 99);
    b("A-1", "A", 5, 2, 1);
    b("A-3", "A", 5, 1, 1);
    b("A-3", "A", -5, 2, 99);
    b("A-3", "A", 5, 2, 99);
    b("7", "M", 5, 3, 99);
    b("8", "M", 5, 1, 99);
    b("8", "M", 1, 4, 2);

    auto* f = mv::vcl::createForm<TFCheckUmstellungMultilager>(nullptr);
    f->btnArtikelPruefen->click();
    EXPECT_EQ(f->mmErgebnis->toPlainText(), QStringLiteral("A-1"));
    f->btnMaterialPruefen->click();
    EXPECT_EQ(f->mmErgebnis->toPlainText(), QStringLiteral("8"));
    f->free();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
