// The forwarding agents: create, change (VDA numbers cut), list, delete,
// and the pallet bookings that keep an agent.
#include <gtest/gtest.h>

#include "components/grid/dbgrid.h"
#include "core/data/testing/stammdatentest.h"
#include "shipping/spedition/dataspedition.h"

namespace {

using Spedition = mv::testing::StammdatenTest;

TEST_F(Spedition, AgentsAreCreatedChangedListedAndDeleted)
{
    T_dataSpedition sp;
    int nr = 0;
    const QString lang = QStringLiteral("12345678901234567890");
    ASSERT_TRUE(sp._Spedition_Erzeugen(nr, QStringLiteral("Schnell"), QString(), QString(), QString(), QString(),
                                       QStringLiteral("D"), lang, lang + lang, 3));
    EXPECT_GT(nr, 0);
    EXPECT_EQ(scalar(QStringLiteral("select VDA_TRANS_PARTNER_NR from SPEDITION where NUMMER = %1").arg(nr)).toString(),
              lang.left(14));
    EXPECT_EQ(scalar(QStringLiteral("select NAME from SPEDITION where NUMMER = %1").arg(nr)).toString(),
              QStringLiteral("Schnell"));
    ASSERT_TRUE(sp._Spedition_Aendern(nr, QStringLiteral("Schnell & Co"), QStringLiteral("Stückgut"), QStringLiteral("Weg 1"),
                                      QStringLiteral("89079"), QStringLiteral("Ulm"), QStringLiteral("D"), lang,
                                      lang + lang, 7));
    EXPECT_EQ(scalar(QStringLiteral("select VDA_TRANS_PARTNER_NR from SPEDITION where NUMMER = %1").arg(nr)).toString(),
              lang.left(14));
    EXPECT_EQ(scalar(QStringLiteral("select VDA_TRANS_MITTEL_NUMMER from SPEDITION where NUMMER = %1").arg(nr)).toString(),
              (lang + lang).left(25));
    EXPECT_EQ(scalar(QStringLiteral("select VDA_TRANS_MITTEL_SCHLUESSEL from SPEDITION where NUMMER = %1").arg(nr)).toInt(), 7);

    int zweite = 0;
    ASSERT_TRUE(sp._Spedition_Erzeugen(zweite, QStringLiteral("Paket"), QString(), QString(), QString(), QString(),
                                       QString(), QString(), QString(), 0));
    EXPECT_GT(zweite, nr);
    // the picker's grid and its columns
    mv::comp::TwowDBGrid grid;
    for (const char* n : {"NUMMER", "NAME", "BEZEICHNUNG", "STRASSE", "PLZ", "ORT", "LAND"}) {
        auto* spalte = grid.Columns().Add();
        spalte->SetName(QString::fromLatin1(n));
        spalte->SetFieldName(QString::fromLatin1(n));
    }
    EXPECT_FALSE(sp._Get_Speditionen(static_cast<mv::comp::TwowCustomDBGrid*>(nullptr)));
    // as the master form calls it: by name, with its grid
    bool ok = false;
    ASSERT_TRUE(QMetaObject::invokeMethod(&sp, "_Get_Speditionen", Q_RETURN_ARG(bool, ok),
                                          Q_ARG(mv::comp::TwowDBGrid*, &grid)));
    ASSERT_TRUE(ok);
    EXPECT_EQ(grid.DataLink().RecordCount(), 2);
    EXPECT_EQ(grid.GetAsStringByIndex(0, QStringLiteral("NAME")), QStringLiteral("Schnell & Co"));

    exec(QStringLiteral("insert into PALETTENKONTO (NUMMER, ANZAHL, PALETTEN_ART, SPEDITION) values (1, 2, 1, %1)").arg(nr));
    EXPECT_EQ(sp._Get_Spedition_AnzahlPalettenVerwendet(nr), 1);
    EXPECT_EQ(sp._Get_Spedition_AnzahlPalettenVerwendet(zweite), 0);
    ASSERT_TRUE(sp._Spedition_Loeschen(zweite));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SPEDITION")), 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
