// The despatch advice of a shipping order from the label output on the demo
// firm: the EDI area's modules are stood in by name as far as the window
// asks them (partner of customer 10001 for type 1200 in format "VDA", the
// builder, history, delete and show); without the builder the output says
// it is not available.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTreeWidget>

#include "output/print/ravesettingform.h"
#include "output/testing/druckfenstertest.h"
#include "shipping/versandauftrag/fversandauftrag.h"
#include "shipping/versandauftrag/vdalieferavis.h"

void Formulare_Versandauftrag_Registrieren(TFormularRegister& r);

namespace {

struct Aufrufe {
    QStringList partner;  // "art/kunde/typ/format"
    QList<int> erzeugt, historie, geloescht, gezeigt;
    bool desadv = true;
};
Aufrufe* g_aufrufe = nullptr;

} // namespace

class EdiStandIn : public QObject {
    Q_OBJECT
public:
    explicit EdiStandIn(QObject* owner = nullptr) : QObject(owner) {}
    Q_INVOKABLE QVariantMap _EDI_Partner_Suchen(const QString& Art, int Kunde, int Typ, const QString& Format)
    {
        g_aufrufe->partner << QStringLiteral("%1/%2/%3/%4").arg(Art).arg(Kunde).arg(Typ).arg(Format);
        if (Art != QLatin1String("K") || Kunde != 10001 || Typ != 1200 || Format != QLatin1String("VDA"))
            return {};
        return {{QStringLiteral("SatzNr"), 5}, {QStringLiteral("FtpName"), QStringLiteral("alpha-ftp")},
                {QStringLiteral("Name"), QStringLiteral("ALPHA-VDA")}};
    }
    Q_INVOKABLE bool _EDI_Partner_Nachrichtentyp(int SatzNr, const QString& Typ)
    {
        return g_aufrufe->desadv && SatzNr == 5 && Typ == QLatin1String("DESADV");
    }
    Q_INVOKABLE void _Zeige_EDI_Daten(int Art, int Nummer, bool) { g_aufrufe->gezeigt << Art * 1000 + Nummer; }
};

class VdaLieferavisStandIn : public QObject {
    Q_OBJECT
public:
    explicit VdaLieferavisStandIn(QObject* owner = nullptr) : QObject(owner) {}
    Q_INVOKABLE bool _VDA_Lieferavis_Erzeugen(int Versandauftrag)
    {
        g_aufrufe->erzeugt << Versandauftrag;
        return true;
    }
    Q_INVOKABLE void _EDI_GetHistorie_Lieferschein(QTreeWidget* Liste, int Versandauftrag)
    {
        g_aufrufe->historie << Versandauftrag;
        Liste->clear();
        // caption, then the transfer number, date, status, creation and the head record
        new QTreeWidgetItem(Liste, {QStringLiteral("Lieferavis"), QStringLiteral("31"), QStringLiteral("heute"),
                                    QStringLiteral("exportiert"), QStringLiteral("gestern"), QStringLiteral("77")});
    }
    Q_INVOKABLE bool _Delete_VDA_Date(int Nummer)
    {
        g_aufrufe->geloescht << Nummer;
        return true;
    }
};

namespace {

class VersandLieferavis : public mv::testing::DruckFensterTest {
protected:
    VersandLieferavis() : DruckFensterTest(QStringLiteral(MV_VERSANDAUFTRAG_PROJECTS)) { withDemoData(); }
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        Formulare_Versandauftrag_Registrieren(Formularregister());
        Formularregister().modulRegistrieren<EdiStandIn>(QStringLiteral("TDM_EDI"));
        g_aufrufe = &m_aufrufe;
    }
    void TearDown() override
    {
        g_aufrufe = nullptr;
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
    // the labels of all packages; the print dialog runs `seite`, then is cancelled
    static void ausgeben(TFVersandauftrag* f, const std::function<void(TFrmRaveSettingForm&)>& seite)
    {
        mv::vcl::Form::setModalDriver([seite](mv::vcl::Form& d) {
            if (auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d))
                seite(*dialog);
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
    Aufrufe m_aufrufe;
};

TEST_F(VersandLieferavis, APartnersLabelsOfferTheDespatchAdviceOfTheOrder)
{
    Formularregister().modulRegistrieren<VdaLieferavisStandIn>(QStringLiteral("TDM_EDI_VDALieferavis"));
    // the print dialog's form is designed in the window's category
    QStringList entwuerfe;
    MDIProcessControl_MV->OnDesignManagerSetDesign = [&entwuerfe](QWidget* form, bool, const QString& kategorie,
                                                                  const QString&) {
        if (qobject_cast<TFrmRaveSettingForm*>(form))
            entwuerfe << kategorie;
    };
    TFVersandauftrag* f = fenster();
    QStringList angeboten;
    ausgeben(f, [&](TFrmRaveSettingForm& d) {
        angeboten = ausgaben(d);
        d.btn_EDIErstellen->click();
        ASSERT_EQ(d.lv_EDIHistorie->topLevelItemCount(), 1);
        d.lv_EDIHistorie->setCurrentItem(d.lv_EDIHistorie->topLevelItem(0));
        d.btn_EDIAnzeigen->click();
        d.btn_EDILoeschen->click();
    });
    EXPECT_EQ(m_aufrufe.partner, QStringList{QStringLiteral("K/10001/1200/VDA")});
    EXPECT_EQ(angeboten, QStringList{QStringLiteral("Lieferavis/DESADV")});
    EXPECT_TRUE(f->RavePrintDialog->EDI);
    EXPECT_EQ(f->RavePrintDialog->EDI_Partner_SatzNr, 5);
    EXPECT_EQ(f->RavePrintDialog->EDI_Partner_Name, QStringLiteral("ALPHA-VDA"));
    EXPECT_EQ(f->RavePrintDialog->BereichNummer.left(3), QStringLiteral("1/ "));
    EXPECT_EQ(m_aufrufe.erzeugt, QList<int>{1});
    ASSERT_FALSE(m_aufrufe.historie.isEmpty());
    EXPECT_EQ(m_aufrufe.historie.first(), 1);
    EXPECT_EQ(m_aufrufe.gezeigt, QList<int>{1031});  // kind 1, the transfer of the first sub-item
    EXPECT_EQ(m_aufrufe.geloescht, QList<int>{77});   // the head record of the fifth sub-item
    ASSERT_FALSE(entwuerfe.isEmpty());
    EXPECT_EQ(entwuerfe.last(), QStringLiteral("STANDARD"));  // over the form's own
    // both label layouts of the group are offered
    const QString gelistet = f->RavePrintDialog->GetReportNames(f->RavePrintDialog->Reports());
    EXPECT_TRUE(gelistet.contains(QStringLiteral("\"VDA_Etikett\""))) << gelistet.toStdString();
    EXPECT_TRUE(gelistet.contains(QStringLiteral("\"VDA_Etikett_Tarv\""))) << gelistet.toStdString();

    // a partner without the message type gets labels only
    m_aufrufe.desadv = false;
    ausgeben(f, [&](TFrmRaveSettingForm& d) { angeboten = ausgaben(d); });
    EXPECT_TRUE(angeboten.isEmpty());
    // a customer who is no partner: the EDI settings are reset
    m_aufrufe.desadv = true;
    exec(QStringLiteral("update VERSANDAUF set KUNDE_NUMMER = 10002 where NUMMER = 1"));
    f->btn_AktualisierenClick();
    ausgeben(f, [&](TFrmRaveSettingForm& d) { angeboten = ausgaben(d); });
    EXPECT_TRUE(angeboten.isEmpty());
    EXPECT_FALSE(f->RavePrintDialog->EDI);
    EXPECT_EQ(f->RavePrintDialog->EDI_Partner_SatzNr, -1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    f->free();
}

TEST_F(VersandLieferavis, WithoutTheBuilderTheDespatchAdviceIsNotAvailable)
{
    TFVersandauftrag* f = fenster();
    ausgeben(f, [&](TFrmRaveSettingForm& d) {
        EXPECT_EQ(ausgaben(d), QStringList{QStringLiteral("Lieferavis/DESADV")});
        d.btn_EDIErstellen->click();
        EXPECT_EQ(d.lv_EDIHistorie->topLevelItemCount(), 0);
    });
    EXPECT_TRUE(m_boxen->texts().contains(_Nicht_Enthalten_Text(QStringLiteral("TDM_EDI_VDALieferavis"))))
        << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(m_aufrufe.erzeugt.isEmpty());
    f->free();
}

} // namespace

#include "lieferavis_test.moc"
