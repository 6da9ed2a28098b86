// The saved filters of the outgoing-invoice overview: the INI text, the
// window's save, choose and reset, and the public filters.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "core/globals.h"
#include "invoicing/fibufenster/frechuebersicht.h"
#include "invoicing/fibufenster/rechfilter.h"
#include "partners/daten/testing/stammdatentest.h"

namespace {

TEST(RechFilter, IniTextKeepsOnlyWhatTheOverviewKnows)
{
    rechfilter::Werte w;
    w.DatumVon = QStringLiteral("01.01.2024");
    w.Kunde = QStringLiteral("10001");
    w.Art = QStringLiteral("G");
    w.BetragOperator = QStringLiteral(">");
    w.BetragBetrag = QStringLiteral("1000,50");
    w.FibuExportiert = QStringLiteral("1");
    const QString ini = rechfilter::alsIni(w);
    EXPECT_TRUE(ini.startsWith(QStringLiteral("[FILTER]\r\nFLT_DATUM_VON=01.01.2024\r\n"))) << ini.toStdString();
    EXPECT_EQ(rechfilter::ausIni(ini), w);
    // a relation that is not on the list is dropped, unknown keys too
    const rechfilter::Werte b = rechfilter::ausIni(
        QStringLiteral("[FILTER]\nFLT_BETRAG_OPERATOR=1 or 1=1 --\nFLT_XYZ=1\nFLT_ART=R\n"));
    EXPECT_TRUE(b.BetragOperator.isEmpty());
    EXPECT_EQ(b.Art, QStringLiteral("R"));
    EXPECT_EQ(b.FibuExportiert, QStringLiteral("2"));
}

class RechFilterFenster : public mv::testing::StammdatenTest {
protected:
    void TearDown() override
    {
        Aktuelle_Benutzernummer = 0;
        StammdatenTest::TearDown();
    }
};

TEST_F(RechFilterFenster, SaveChooseResetAndPublicFilters)
{
    Aktuelle_Benutzernummer = 7;
    exec(QStringLiteral("insert into USERFILTER (NUMMER, PERSID, FILTERNAME, FILTERDATEN, FILTERBOXNAME) values "
                        "(900, 0, 'Alle', '[FILTER]\r\nFLT_FIBU_EXPORTIERT=0\r\n', 'WWDINSP_FILTER_VIEW_RECHUEBERSICHT')"));
    QPointer<TFRechUebersicht> f = mv::vcl::createForm<TFRechUebersicht>();
    f->show();
    ASSERT_EQ(f->lc_UserFilter->count(), 1);

    f->edDatumVon->setText(QStringLiteral("01.01.2024"));
    f->edBetrag->setText(QStringLiteral("500"));
    f->cbExportiert->setCurrentIndex(1);
    f->lc_UserFilter->setEditText(QStringLiteral("Exportiert Januar"));
    f->btn_FilterSpeichern->click();
    EXPECT_EQ(f->lc_UserFilter->count(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select PERSID from USERFILTER where FILTERNAME = 'Exportiert Januar'")).toInt(), 7);

    f->btn_FilterAufheben->click();
    EXPECT_TRUE(f->edDatumVon->text().isEmpty());
    EXPECT_EQ(f->cbExportiert->currentIndex(), 2);
    f->_Filter_Auswaehlen(QStringLiteral("Exportiert Januar"));
    EXPECT_EQ(f->edDatumVon->text(), QStringLiteral("01.01.2024"));
    EXPECT_EQ(f->edBetrag->text(), QStringLiteral("500"));
    EXPECT_EQ(f->cbExportiert->currentIndex(), 1);

    // the public filter is read, not changed, by user 7
    f->_Filter_Auswaehlen(QStringLiteral("Alle"));
    EXPECT_EQ(f->cbExportiert->currentIndex(), 0);
    f->btn_FilterSpeichern->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Öffentliche Filter können nicht geändert werden.")));
    f->btn_FilterLoeschen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from USERFILTER where NUMMER = 900")), 1);

    f->lc_UserFilter->setEditText(QStringLiteral("Exportiert Januar"));
    f->btn_FilterLoeschen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from USERFILTER where FILTERNAME = 'Exportiert Januar'")), 0);
    EXPECT_EQ(f->lc_UserFilter->count(), 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    if (f)
        f->free();
}

} // namespace
