// The road from a customer order position of the demo firm to finished parts
// in stock, offscreen: sales disposition, new production order, its papers
// as a PDF, the receipt of finished parts through the booking dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QPushButton>
#include <memory>

#include "core/data/dataglobal.h"
#include "core/data/testing/werterledigt.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "disposition/dispoverkauf/fdispoverkauf.h"
#include "disposition/fertuebersicht/ffertaufdru.h"
#include "disposition/lagerauf/flagerauf.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckfenstertest.h"
#include "stock/daten/datalager.h"

using mv::testing::wertErledigt;

// the booking dialogs of order positions (stock), known by name only
void Formulare_Auftragsbuchung_Registrieren(TFormularRegister& r);

namespace {

class Strasse : public mv::testing::DruckFensterTest {
protected:
    Strasse() : DruckFensterTest(QStringLiteral(MV_BERICHTE)) { withDemoData(); }
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        m_lager = std::make_unique<T_dataLager>();
        _dataLager = m_lager.get();
        Formularregister().registrieren<TFFertAufDru>(QStringLiteral("TFFertAufDru"));
        Formulare_Auftragsbuchung_Registrieren(Formularregister());
    }
    void TearDown() override
    {
        for (const char* k : {"TFLAufLagerbuchen", "TFKAufLagerbuchen", "TFMatAbbuchen"})
            Formularregister().entfernen(QLatin1String(k));
        _dataLager = nullptr;
        m_lager.reset();
        DruckFensterTest::TearDown();
    }
    std::unique_ptr<T_dataLager> m_lager;
};

TEST_F(Strasse, DemoOrderPositionToFinishedPartsInStock)
{
    // a further position of the demo order 26004: 50 welded holders, more
    // than the stock and the demo's production order of holders cover (the
    // demo's own positions are covered by stock or on the demand list)
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, KUNDENNR, ARTIKELNR, ARTIKELBEZ, BMENGE, "
                        "MEHNR, TERMIN, DISPONIERT) values (9001, 26004, 9, 'A', '10001', 'HALTER-BG', 'Halter "
                        "geschweißt', 50, 1, CURRENT_DATE + 30, 'N')"));
    exec(QStringLiteral("update SYSTEM set FERTAUF_ERZ_IN_DISPO = 'J'"));
    const double vorher = wertErledigt(m_lager->_Lagerbestand_Gesamt(QStringLiteral("HALTER-BG"), QStringLiteral("A")));
    if (m_tr->active())
        m_tr->commit();

    // sales disposition: a new production order for the position
    TVerkaufsposition p;
    p.AuftragNr = 26004;
    p.AufPos = 9;
    p.MehNr = 1;
    p.Termin = QDate::currentDate().addDays(30);
    p.OffeneMenge = 50;
    p.ArtikelNr = QStringLiteral("HALTER-BG");
    p.Disponiert = QStringLiteral("N");
    auto* dispo = mv::vcl::createForm<TFDispoVerkauf>(nullptr);
    dispo->Position = p;
    dispo->Titel = QStringLiteral("Auftrag 26004 Position 9, Artikel \"HALTER-BG\"");
    dispo->Anzeigen();
    ASSERT_TRUE(dispo->BtFertigungsauftrag->isEnabled())
        << dispo->cbDisponiert->isChecked() << " " << dispo->grdFertAuf->rowCount() << " "
        << dispo->edMenge->text().toStdString() << " "
 << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    dispo->BtFertigungsauftrag->click();
    const int nr = m_dg->Rueckgabe_3.toInt();
    ASSERT_GT(nr, 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    dispo->close();
    delete dispo;

    // the production order window: its papers to PDF
    if (!Formularregister().vorhanden(QStringLiteral("TFLagerAuf")))
        Formularregister().registrieren<TFLagerAuf>(QStringLiteral("TFLagerAuf"));
    auto* f = qobject_cast<TFLagerAuf*>(
        Formularregister().erzeugen(QStringLiteral("TFLagerAuf"), nullptr, TFormularSchluessel(nr)));
    f->show();
    ASSERT_EQ(f->AuftragNr(), nr);
    ASSERT_EQ(f->Positionen().size(), 1);
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        if (auto* druck = qobject_cast<TFFertAufDru*>(&d)) {
            druck->Alle_Auswaehlen(true);
            druck->BtDrucken->click();
            d.setModalResult(mv::vcl::mrOk);
            return;
        }
        if (auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d)) {
            dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
            dialog->btn_Start->click();
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    });
    // the new position is not disposed yet: the print says so, and is
    // answered to print all the same
    m_boxen->answer(mv::vcl::mrYes);
    f->btnDrucken->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("ist noch nicht disponiert")))
        << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString()
                              << berichtTexte().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdfs.first());
    for (const QString& s : {QString::number(nr), QStringLiteral("HALTER-BG")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();

    // "Lagerbuchung/Verbrauch": a receipt of 5
    bool gebucht = false;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        if (d.className() != QLatin1String("TFLAufLagerbuchen")) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        const auto knopf = [&d](const char* name) { return d.findChild<QPushButton*>(QLatin1String(name)); };
        auto* menge = d.findChild<QLineEdit*>(QStringLiteral("ed_Menge"));
        ASSERT_TRUE(menge && knopf("btn_MengePruefen") && knopf("btn_LagerZubuchen") && knopf("btn_VerbrauchBuchen"));
        menge->setText(QStringLiteral("5"));
        knopf("btn_MengePruefen")->click();
        ASSERT_TRUE(knopf("btn_LagerZubuchen")->isEnabled()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
        knopf("btn_LagerZubuchen")->click();
        gebucht = true;
        knopf("btn_VerbrauchBuchen")->click();
        d.close();
    });
    f->btnLagerbuchung->click();
    EXPECT_TRUE(gebucht);
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Gesamt(QStringLiteral("HALTER-BG"), QStringLiteral("A"))),
                     vorher + 5);
    EXPECT_DOUBLE_EQ(f->Positionen()[0].Fertigmenge, 5);
    f->free();
    abarbeiten();
}

} // namespace
