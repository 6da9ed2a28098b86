// The shipping-order window offscreen on the demo firm: a new order of demo
// delivery note 9101 is packed by hand into a package with a lattice box,
// taken out partly, and its labels are printed to PDF with the package
// numbers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "output/print/tests/pdfinhalt.h"
#include "partners/daten/testing/druckfenstertest.h"
#include "schema/tool/schemabuilder.h"
#include "shipping/versandauftrag/dataversandauftrag.h"
#include "shipping/versandauftrag/dialoge.h"
#include "shipping/versandauftrag/fversandauftrag.h"

void Formulare_Versandauftrag_Registrieren(TFormularRegister& r);

namespace {

class Auftragsfenster : public mv::testing::DruckFensterTest {
protected:
    Auftragsfenster() : DruckFensterTest(QStringLiteral(MV_VERSANDAUFTRAG_PROJECTS)) {}
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        if (m_tr->active())
            m_tr->commit();
        ASSERT_TRUE(mv::schema::addDemoData(m_path, QStringLiteral(MV_SCHEMA_QUELLE)));
        Formulare_Versandauftrag_Registrieren(Formularregister());
    }
    // answers the quantity dialog with the quantity (0: cancel)
    static void mengeAntworten(double menge)
    {
        mv::vcl::Form::setModalDriver([menge](mv::vcl::Form& f) {
            auto* d = qobject_cast<TFVersandauftrag_Menge*>(&f);
            if (!d || menge <= 0) {
                f.setModalResult(mv::vcl::mrCancel);
                return;
            }
            d->edt_Menge->setText(QString::number(menge));
            d->btn_UebernehmenClick();
        });
    }
    // highlights the first packing-list row of the kind
    static void markieren(TFVersandauftrag* f, const QString& typ)
    {
        f->wowgrd_Packliste->First();
        for (int i = 0; i < f->wowgrd_Packliste->Count(); ++i, f->wowgrd_Packliste->Next())
            if (f->aktuellerTyp() == typ)
                return;
    }
};

TEST_F(Auftragsfenster, DemoNotePackedByHandAndLabelsPrinted)
{
    TVersandauftragDaten d;
    ASSERT_TRUE(T_dataVersandauftrag()._Get_KundenDaten(
        scalar(QStringLiteral("select min(NUMMER) from KDLIEFAD where KUNDENNR = '10001'")).toInt(), d));
    auto* f = mv::vcl::createForm<TFVersandauftrag>(nullptr, 9101, d, -999);
    f->show();
    ASSERT_GT(f->Versandauftrag, 1);
    EXPECT_EQ(f->edt_Versandauftragsnummer->text(), QString::number(f->Versandauftrag));
    EXPECT_EQ(f->wowgrd_OffenePositionen->Count(), 2);
    EXPECT_TRUE(m_boxen->texts().contains(QStringLiteral("Lieferschein 9101 wurde den offenen Positionen\r\ndes "
                                                          "Versandauftrags hinzugefügt.")));
    EXPECT_EQ(f->lst_Packmittelarten->item(0)->text(), QStringLiteral("Packstück"));

    // a package, and a lattice box in it
    m_boxen->answer(mv::vcl::mrYes);
    f->_Packstueck_Erzeugen();
    ASSERT_EQ(f->wowgrd_Packliste->Count(), 1);
    for (int i = 0; i < f->lst_Packmittelarten->count(); ++i)
        if (f->lst_Packmittelarten->item(i)->text() == QLatin1String("Gitterbox"))
            f->lst_Packmittelarten->setCurrentRow(i);
    markieren(f, QStringLiteral("PACKSTÜCK"));
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_PackmittelErzeugen->click();
    ASSERT_EQ(f->wowgrd_Packliste->Count(), 2) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();

    // both open positions completely into the box
    markieren(f, QStringLiteral("PACKMITTEL"));
    f->chk_Komplett->setChecked(true);
    f->wowgrd_OffenePositionen->SelectAll();
    f->btn_Einbuchen->click();
    EXPECT_EQ(f->wowgrd_Packliste->Count(), 4);
    for (int i = 0; i < 2; ++i)
        EXPECT_DOUBLE_EQ(f->wowgrd_OffenePositionen->GetAsFloatByIndex(i, QStringLiteral("OFFENE_MENGE")), 0);

    // 50 of a packed position out again
    markieren(f, QStringLiteral("POSITION"));
    mengeAntworten(50);
    f->btn_Ausbuchen->click();
    double offen = 0;
    for (int i = 0; i < 2; ++i)
        offen += f->wowgrd_OffenePositionen->GetAsFloatByIndex(i, QStringLiteral("OFFENE_MENGE"));
    EXPECT_DOUBLE_EQ(offen, 50);

    // labels of all packages into a PDF
    druckenNachPdf();
    f->btn_Ausgabe->click();
    const QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
    const QString text = pdfText(pdfs.first());
    EXPECT_TRUE(text.contains(QStringLiteral("Packstück 1 von 1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("WINKEL-40"))) << text.toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    f->free();
}

TEST_F(Auftragsfenster, UnknownOrderAndDeletedMark)
{
    Formular_Schluessel = QStringLiteral("1");
    auto* f = qobject_cast<TFVersandauftrag*>(Formularregister().erzeugen(QStringLiteral("TFVersandauftrag"), nullptr));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    f->show();
    EXPECT_EQ(f->wowgrd_Packliste->Count(), 7);  // the demo order: two packages, three units, two positions
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_Loeschen->click();
    EXPECT_TRUE(f->Geloescht);
    EXPECT_FALSE(f->btn_Einbuchen->isEnabled());
    EXPECT_FALSE(f->btn_LieferscheinHinzufuegen->isEnabled());
    f->edt_Versandauftragsnummer->setText(QStringLiteral("77"));
    f->btn_Aktualisieren->click();
    EXPECT_EQ(m_boxen->texts().last(), QStringLiteral("Der angegebene Versandauftrag existiert nicht."));
    f->free();
}

} // namespace
