// The despatch advice of a shipping order from the label output on the demo
// firm, with the EDI area as the program has it: the demo customer Alpha
// (10001) is VDA partner "XYZ-VDA" for type 1200 (DESADV); the advice is
// built into the staging tables, listed in the print dialog's history,
// shown in the EDI viewer once the service has made its transfer, and
// marked deleted.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTreeWidget>
#include <ostream>

#include "articles/daten/dataartikel.h"
#include "core/schnittstellen/schnittstellen.h"
#include "output/print/ravesettingform.h"
#include "output/testing/druckfenstertest.h"
#include "shipping/versandauftrag/fversandauftrag.h"
#include "shipping/versandauftrag/vdalieferavis.h"

void Formulare_Versandauftrag_Registrieren(TFormularRegister& r);
// the EDI area: its data modules, its windows (the viewer) and its interfaces
void Formulare_EDI_Daten_Registrieren(TFormularRegister& r);
void Formulare_VDA_Daten_Registrieren(TFormularRegister& r);
void Formulare_EDI_Fenster_Registrieren(TFormularRegister& r);
void Schnittstellen_EDI_Registrieren(TFormularRegister& r);

namespace {

class VersandLieferavis : public mv::testing::DruckFensterTest {
protected:
    VersandLieferavis() : DruckFensterTest(QStringLiteral(MV_VERSANDAUFTRAG_PROJECTS)) { withDemoData(); }
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        Formulare_Versandauftrag_Registrieren(Formularregister());
        Formulare_EDI_Daten_Registrieren(Formularregister());
        Formulare_VDA_Daten_Registrieren(Formularregister());
        Formulare_EDI_Fenster_Registrieren(Formularregister());
        Schnittstellen_EDI_Registrieren(Formularregister());
        m_partner = anzahl(QStringLiteral("select NUMMER from EDI_PARTNER where FTP_NAME = 'XYZ-VDA'"));
    }
    void TearDown() override
    {
        Schnittstellen().Dienste_Freigeben();
        DruckFensterTest::TearDown();
    }
    // demo order 1 in its window
    TFVersandauftrag* fenster()
    {
        auto* f = qobject_cast<TFVersandauftrag*>(
            Formularregister().erzeugen(QStringLiteral("TFVersandauftrag"), nullptr, TFormularSchluessel(1)));
        EXPECT_NE(f, nullptr);
        f->show();
        return f;
    }
    // the labels of all packages; the print dialog runs `seite`, then is
    // cancelled; the other dialogs it opens are named in m_dialoge
    void ausgeben(TFVersandauftrag* f, const std::function<void(TFrmRaveSettingForm&)>& seite)
    {
        mv::vcl::Form::setModalDriver([this, seite](mv::vcl::Form& d) {
            if (auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d))
                seite(*dialog);
            else
                m_dialoge << QString::fromLatin1(d.metaObject()->className());
            d.setModalResult(mv::vcl::mrCancel);
        });
        f->_Ausgabe(-1);
        mv::vcl::Form::setModalDriver(nullptr);
    }
    static QStringList ausgaben(const TFrmRaveSettingForm& d)
    {
        QStringList l;
        for (int i = 0; i < d.lv_EDIAusgabe->topLevelItemCount(); ++i)
            l << d.lv_EDIAusgabe->topLevelItem(i)->text(0) + QLatin1Char('/') + d.lv_EDIAusgabe->topLevelItem(i)->text(1);
        return l;
    }
    int m_partner = 0;
    QStringList m_dialoge;
};

TEST_F(VersandLieferavis, APartnersLabelsOfferTheDespatchAdviceOfTheOrder)
{
    // the print dialog's form is designed in the window's category
    QStringList entwuerfe;
    MDIProcessControl_MV->OnDesignManagerSetDesign = [&entwuerfe](QWidget* form, bool, const QString& kategorie,
                                                                  const QString&) {
        if (qobject_cast<TFrmRaveSettingForm*>(form))
            entwuerfe << kategorie;
    };
    TFVersandauftrag* f = fenster();
    QStringList angeboten;
    int gelistet = -1;
    ausgeben(f, [&](TFrmRaveSettingForm& d) {
        angeboten = ausgaben(d);
        d.btn_EDIErstellen->click();
        gelistet = d.lv_EDIHistorie->topLevelItemCount();
    });
    EXPECT_EQ(angeboten, QStringList{QStringLiteral("Lieferavis/DESADV")});
    EXPECT_TRUE(f->RavePrintDialog->EDI);
    EXPECT_EQ(f->RavePrintDialog->EDI_Partner_SatzNr, m_partner);
    EXPECT_EQ(f->RavePrintDialog->EDI_FTP_Name, QStringLiteral("XYZ-VDA"));
    EXPECT_EQ(f->RavePrintDialog->BereichNummer.left(3), QStringLiteral("1/ "));
    // the advice of order 1 is written with its export row, and listed
    EXPECT_EQ(gelistet, 1);
    EXPECT_EQ(scalar(QStringLiteral("select list(MV_VERSANDAUFTRAG || '|' || TYP_NR || '|' || SY_GELOESCHT) from "
                                    "EDI_VDA_MV_EXPORT"))
                  .toString(),
              QStringLiteral("1|1200|N"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EDI_VDA_DESADV_711")), 1);
    ASSERT_FALSE(entwuerfe.isEmpty());
    EXPECT_EQ(entwuerfe.last(), QStringLiteral("STANDARD"));  // over the form's own
    // both label layouts of the group are offered
    const QString layouts = f->RavePrintDialog->GetReportNames(f->RavePrintDialog->Reports());
    EXPECT_TRUE(layouts.contains(QStringLiteral("\"VDA_Etikett\""))) << layouts.toStdString();
    EXPECT_TRUE(layouts.contains(QStringLiteral("\"VDA_Etikett_Tarv\""))) << layouts.toStdString();

    // once the service has made the transfer, the entry shows its texts in
    // the EDI viewer; deleting marks the export row
    exec(QStringLiteral("insert into EDI_TRANSFER_OUT (NUMMER, TYP_NR, STATUS_NR, DATEN_EDI) values (31, 1200, 1150, "
                        "'711...')"));
    exec(QStringLiteral("update EDI_VDA_DESADV_711 set NUMMER_EDI_OUT = 31"));
    m_dialoge.clear();
    ausgeben(f, [&](TFrmRaveSettingForm& d) {
        ASSERT_EQ(d.lv_EDIHistorie->topLevelItemCount(), 1);
        QTreeWidgetItem* e = d.lv_EDIHistorie->topLevelItem(0);
        EXPECT_EQ(e->text(1), QStringLiteral("31"));
        d.lv_EDIHistorie->setCurrentItem(e);
        d.btn_EDIAnzeigen->click();
        d.btn_EDILoeschen->click();
    });
    EXPECT_EQ(m_dialoge, QStringList{QStringLiteral("TFEDI_Viewer")});
    EXPECT_EQ(scalar(QStringLiteral("select list(SY_GELOESCHT) from EDI_VDA_MV_EXPORT")).toString(), QStringLiteral("J"));

    // a partner whose message type is switched off gets labels only
    exec(QStringLiteral("update EDI_TYP set SY_GELOESCHT = 'J' where TYP_NR = 1200"));
    ausgeben(f, [&](TFrmRaveSettingForm& d) { angeboten = ausgaben(d); });
    EXPECT_TRUE(angeboten.isEmpty());
    EXPECT_TRUE(f->RavePrintDialog->EDI);
    // a customer who is no partner: the EDI settings are reset
    exec(QStringLiteral("update EDI_TYP set SY_GELOESCHT = 'N' where TYP_NR = 1200"));
    exec(QStringLiteral("update VERSANDAUF set KUNDE_NUMMER = 10002 where NUMMER = 1"));
    f->btn_AktualisierenClick();
    ausgeben(f, [&](TFrmRaveSettingForm& d) { angeboten = ausgaben(d); });
    EXPECT_TRUE(angeboten.isEmpty());
    EXPECT_FALSE(f->RavePrintDialog->EDI);
    EXPECT_EQ(f->RavePrintDialog->EDI_Partner_SatzNr, -1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    f->free();
}

// A partner's message types that cannot be read offer nothing and are told
// once in the problem report, under the EDI data module.
TEST_F(VersandLieferavis, AMessageTypeThatCannotBeReadOffersNothingAndIsTold)
{
    exec(QStringLiteral("alter table EDI_TYP alter column EDI_TYP_NAME to EDI_TYP_NAME_ALT"));
    TFVersandauftrag* f = fenster();
    QStringList angeboten{QStringLiteral("-")};
    ausgeben(f, [&](TFrmRaveSettingForm& d) { angeboten = ausgaben(d); });
    EXPECT_TRUE(angeboten.isEmpty());
    EXPECT_EQ(f->RavePrintDialog->EDI_Partner_SatzNr, m_partner);
    ASSERT_EQ(berichte().size(), 1) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TDM_EDI"));
    EXPECT_TRUE(berichte().first().fehler.startsWith(
        QStringLiteral("Problem beim Prüfen auf EDI-Partner-Typ-Zuordnung:\r\nEDI-Typ: DESADV\r\n")))
        << berichtTexte().join(QLatin1Char('\n')).toStdString();
    f->free();
}

} // namespace


namespace {

// An advice that cannot be written (a record the database refuses, an
// article whose VAT rate cannot be read: none is written with a rate of 0)
// leaves nothing behind, and the print dialog's "EDI erstellen" tells why.
struct AvisFehler {
    const char* name;
    const char* sql;        // run first, when given
    const char* prozedur;   // dropped with what depends on it, when given
    const char* meldung;    // the beginning of what the problem report says
};

void PrintTo(const AvisFehler& c, std::ostream* os)
{
    *os << c.name;
}

class VersandLieferavisFehler : public VersandLieferavis, public ::testing::WithParamInterface<AvisFehler> {};

TEST_P(VersandLieferavisFehler, AnAdviceThatCannotBeWrittenLeavesNothingAndIsTold)
{
    const AvisFehler& c = GetParam();
    // the VAT rate is looked up by the program's article module
    T_dataArtikel artikel;
    if (c.sql)
        exec(QString::fromUtf8(c.sql));
    if (c.prozedur) {
        dropDependents(QString::fromUtf8(c.prozedur));
        exec(QStringLiteral("drop procedure ") + QString::fromUtf8(c.prozedur));
    }
    TFVersandauftrag* f = fenster();
    ausgeben(f, [&](TFrmRaveSettingForm& d) {
        EXPECT_EQ(ausgaben(d), QStringList{QStringLiteral("Lieferavis/DESADV")});
        d.btn_EDIErstellen->click();
        EXPECT_EQ(d.lv_EDIHistorie->topLevelItemCount(), 0);
    });
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EDI_VDA_DESADV_711")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EDI_VDA_MV_EXPORT")), 0);
    ASSERT_EQ(berichte().size(), 1) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TDM_EDI_VDALieferavis._VDA_Lieferavis_Erzeugen()"));
    EXPECT_TRUE(berichte().first().fehler.startsWith(QString::fromUtf8(c.meldung)))
        << berichtTexte().join(QLatin1Char('\n')).toStdString();
    f->free();
}

INSTANTIATE_TEST_SUITE_P(
    VersandLieferavis, VersandLieferavisFehler,
    ::testing::Values(AvisFehler{"ARecordTheDatabaseRefuses", "alter table EDI_VDA_DESADV_719 add FEHLT integer not null",
                                 nullptr, "Fehler beim Schreiben der EDI_VDA-Daten."},
                      // the rate's search needs the article's group
                      AvisFehler{"AVatRateThatCannotBeRead", nullptr, "ART_GET_ARTIKELGRUPPENR",
                                 "Problem beim Ermitteln des Umsatzsteuersatzes für Artikel '"}),
    [](const ::testing::TestParamInfo<AvisFehler>& i) { return std::string(i.param.name); });

} // namespace
