// The material form driven as a new user does: a new material under a
// typed number, its price from base price and surcharges, the delete
// check, and the label printed to PDF (with a picture of the form).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "articles/daten/datamaterial.h"
#include "admin/lookup/datalookup.h"
#include "articles/material/fmatstamm.h"
#include "articles/reiter/dialoge.h"
#include "articles/testing/qsliste.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/vcl/dbmemo.h"
#include "components/util/warengruppencombo.h"
#include "core/forms/formdata.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dblookupcombobox.h"
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeWidget>
#include <QToolButton>
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckfenstertest.h"
#include "platform/db/field.h"
#include "platform/db/query.h"


// the quality area's windows, registered by name as the program does
void Formulare_Qualitaet_Registrieren(TFormularRegister& r);
void Schnittstellen_Qualitaetsseiten_Registrieren(TFormularRegister& r);
void Schnittstellen_Lager_Registrieren(TFormularRegister& r);
namespace {

class MatstammFenster : public mv::testing::DruckFensterTest {
protected:
    MatstammFenster() : DruckFensterTest(QStringLiteral(MV_MATERIAL_PROJECTS)) {}
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        Schnittstellen_Lager_Registrieren(Formularregister());
        m_material = std::make_unique<T_dataMaterial>();
        exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (1, 'Tafel')"));
        exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (2, 'kg')"));
        berichtAnbieten(1, QStringLiteral("Materialstamm_Etikett"), QStringLiteral("Materialstamm Etikett"));
    }
    void TearDown() override
    {
        if (m_fenster)
            m_fenster->free();
        abarbeiten();
        _dataLookUp = nullptr;
        m_lookup.reset();
        m_material.reset();
        Schnittstellen().Dienste_Freigeben();
        DruckFensterTest::TearDown();
    }
    // the material groups "Bleche" (3) and under it "Feinbleche" (4), which
    // the group box reads through the lookups
    void gruppenAnlegen()
    {
        m_lookup = std::make_unique<T_dataLookUp>();
        _dataLookUp = m_lookup.get();
        exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (3, 'Bleche', 0)"));
        exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (4, 'Feinbleche', 3)"));
    }
    TFMatstamm* oeffnen(const QString& schluessel = QString())
    {
        // the key handed while the form is made
        Formular_Schluessel = schluessel;
        m_fenster = mv::vcl::createForm<TFMatstamm>();
        Formular_Schluessel.clear();
        m_fenster->show();
        return m_fenster;
    }
    void setzen(const char* feld, const QVariant& wert)
    {
        mv::db::Query* q = m_fenster->qry_Kopf;
        if (!q->isEditing())
            q->edit();
        q->fieldByName(QLatin1String(feld)).setValue(wert);
    }
    std::unique_ptr<T_dataMaterial> m_material;
    std::unique_ptr<T_dataLookUp> m_lookup;
    TFMatstamm* m_fenster = nullptr;
};

TEST_F(MatstammFenster, NewMaterialAsANewUserAndItsLabel)
{
    TFMatstamm* f = oeffnen();
    // no material: the data area and the record commands are off
    EXPECT_EQ(f->MaterialNr(), 0);
    EXPECT_FALSE(f->pnl_Felder->isEnabled());
    EXPECT_FALSE(f->btnDrucken->isEnabled());
    EXPECT_FALSE(f->btnAktualisieren->isEnabled());

    // letters cannot be typed into the number field
    f->edMaterialNr->setFocus();
    QTest::keyClicks(f->edMaterialNr, QStringLiteral("5a0x0"));
    EXPECT_EQ(f->edMaterialNr->text(), QStringLiteral("500"));

    // a number that does not exist: "Nein" creates nothing, "Ja" creates exactly it
    m_boxen->answer(mv::vcl::mrNo);
    QTest::keyClick(f->edMaterialNr, Qt::Key_Return);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die Materialnummer ist nicht vorhanden.\r\n\r\nMöchten Sie ein neues "
                                                   "Material mit\r\ndieser Materialnummer anlegen?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MATSTAMM")), 0);
    m_boxen->answer(mv::vcl::mrYes);
    f->btnAktualisieren->click();
    ASSERT_EQ(f->MaterialNr(), 500);
    EXPECT_TRUE(f->pnl_Felder->isEnabled());

    setzen("MATBEZEICH", QStringLiteral("Blech DC01"));
    setzen("MEHNR", 1);
    setzen("PREISMENGENEINHEIT", 2);
    setzen("FORMATX", 2000);
    setzen("FORMATY", 1000);
    setzen("FORMATZ", 2);
    setzen("SPEZIFISCHES_GEWICHT", 7.85);
    setzen("FAKTOR", 1);
    setzen("GRUNDPREIS", 1.5);
    setzen("LEGIERUNGSZUSCHLAG", 0.25);
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MATSTAMM where MATERIALNR = 500 and MATBEZEICH = 'Blech DC01' "
                                    "and PREIS = 1.75 and FORMATPREIS = 7 and GEWICHT = 31.4 and PREISDATUM = "
                                    "current_date and BENUTZER = 'TESTER' and AKTIV = 'J'")),
              1);
    // the base price + 1 raises the price by 1
    setzen("GRUNDPREIS", 2.5);
    ASSERT_TRUE(f->Speichern());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select PREIS from MATSTAMM where MATERIALNR = 500")).toDouble(), 2.75);

    QDir(QStringLiteral(MV_BILDER)).mkpath(QStringLiteral("."));
    f->resize(1000, 800);
    f->grab().save(QStringLiteral(MV_BILDER "/material_neu.png"));

    // printing the label: a PDF that holds the number and the name
    druckenNachPdf();
    m_boxen->clear();
    f->btnDrucken->click();
    const QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdfs.first());
    EXPECT_TRUE(text.contains(QStringLiteral("500"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Blech DC01"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2000 x 1000 x 2"))) << text.toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Without the purchase price window in the program (a fault of its
// composition) "Preise / Definitionen" names the missing window.
TEST_F(MatstammFenster, PricesAndDefinitionsNameAMissingPriceWindow)
{
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH) values (9, 'Rohr')"));
    TFMatstamm* f = oeffnen(QStringLiteral("9"));
    ASSERT_EQ(f->MaterialNr(), 9);
    ASSERT_FALSE(Formularregister().vorhanden(QStringLiteral("TFPreiseEinkauf")));
    m_boxen->clear();
    f->btnPreiseDefinitionen->click();
    EXPECT_EQ(m_boxen->texts(), QStringList{_Nicht_Enthalten_Text(QStringLiteral("TFPreiseEinkauf"))});
}

TEST_F(MatstammFenster, DeleteAndFactor)
{
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, MEHNR, PREISMENGENEINHEIT, FORMATX, FORMATY, "
                        "FORMATZ, PREIS, PREISEINH, FAKTOR, FORMATPREIS) values (9, 'Rohr', 1, 1, 6000, 0, 0, 3, 1, 2, "
                        "12)"));
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, MATERIALNR) values (1, 'A1', 9)"));
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, MATERIALNR) values (2, 'A2', 9)"));
    TFMatstamm* f = oeffnen(QStringLiteral("9"));
    ASSERT_EQ(f->MaterialNr(), 9);
    // equal units: the factor 1 is offered without computing
    m_boxen->answer(mv::vcl::mrYes);
    f->btnFaktor->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die Lagereinheit und die Preiseinheit sind gleich.\r\nDer Faktor ist "
                                                   "deshalb 1.\r\nSoll der Faktor auf 1 gesetzt werden ?"));
    EXPECT_DOUBLE_EQ(f->qry_Kopf->fieldByName(QStringLiteral("FAKTOR")).asDouble(), 1);
    // the factor does not recompute the format value it was computed from
    EXPECT_DOUBLE_EQ(f->qry_Kopf->fieldByName(QStringLiteral("FORMATPREIS")).asDouble(), 12);
    ASSERT_TRUE(f->Speichern());

    f->btnDelete->click();
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Das Material kann nicht gelöscht werden,\r\nda es in 2 Artikeln verwendet wird."));
    EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Information);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MATSTAMM where MATERIALNR = 9")), 1);
    exec(QStringLiteral("delete from ARTIKEL"));
    m_boxen->answer(mv::vcl::mrYes);
    f->btnDelete->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Soll Material-Nr. gelöscht werden?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MATSTAMM where MATERIALNR = 9")), 0);
    EXPECT_EQ(f->MaterialNr(), 0);
    EXPECT_TRUE(f->edMaterialNr->text().isEmpty());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// The header: units and storage location by name, the group from the
// material groups (popup clears it), the responsible employee and WPZ
// stored, the "Rest von" link opens the source material, the header button,
// the quality reports name their missing window, the side bar files under
// the material.
TEST_F(MatstammFenster, HeaderLookupsGroupRemnantLinkAndSideBar)
{
    gruppenAnlegen();
    exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT) values (7, 'Blechlager')"));
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, MEHNR, LAGERORTNR, DMS_GRUPPE_NR) values (100, "
                        "'Blech DC01', 1, 7, 55)"));
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, REST_VON_MATERIALNR, MEHNR) values (101, 'Rest', "
                        "100, 1)"));
    TFMatstamm* f = oeffnen(QStringLiteral("101"));
    ASSERT_EQ(f->MaterialNr(), 101);
    auto* einheit = f->findChild<mv::vcl::DBLookupComboBox*>(QStringLiteral("cb_MEHNR"));
    ASSERT_NE(einheit, nullptr);
    EXPECT_EQ(einheit->currentText(), QStringLiteral("Tafel"));

    // the group: picked in the tree, cleared through the popup's entry
    ASSERT_TRUE(f->cbGruppe->Waehlen(4));
    f->Gruppe_Setzen(f->cbGruppe->Gruppennummer(), false);
    // as the user picks it
    const int wpz = f->cbWPZ->findText(QStringLiteral("Erforderlich"));
    f->cbWPZ->setCurrentIndex(wpz);
    emit f->cbWPZ->activated(wpz);
    f->qry_Kopf->fieldByName(QStringLiteral("ZUST_BENUTZER")).setAsString(QStringLiteral("MEIER"));
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(anzahl(QStringLiteral("select GRUPPE from MATSTAMM where MATERIALNR = 101")), 4);
    EXPECT_EQ(anzahl(QStringLiteral("select WPZ_STATUS from MATSTAMM where MATERIALNR = 101")), 10);
    EXPECT_EQ(scalar(QStringLiteral("select ZUST_BENUTZER from MATSTAMM where MATERIALNR = 101")).toString(),
              QStringLiteral("MEIER"));
    f->Gruppe_Setzen(0, true);
    EXPECT_EQ(anzahl(QStringLiteral("select GRUPPE from MATSTAMM where MATERIALNR = 101")), 0);
    EXPECT_EQ(f->cbGruppe->Gruppennummer(), 0);

    // "Rest von 100" opens the source in a second form
    EXPECT_FALSE(f->lblRestVon->isHidden());
    EXPECT_TRUE(f->lblRestVon->text().contains(QStringLiteral("Rest von 100")));
    f->Rest_Von_Oeffnen();
    TFMatstamm* quelle = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<TFMatstamm*>(w); m && m != f)
            quelle = m;
    ASSERT_NE(quelle, nullptr);
    EXPECT_EQ(quelle->MaterialNr(), 100);
    EXPECT_TRUE(quelle->lblRestVon->isHidden());
    auto* lager = quelle->findChild<mv::vcl::DBLookupComboBox*>(QStringLiteral("cb_LAGERORTNR"));
    ASSERT_NE(lager, nullptr);
    EXPECT_EQ(lager->currentText(), QStringLiteral("Blechlager"));
    quelle->Seitenleiste_Fuellen();
    EXPECT_EQ(quelle->qvFormData_ESB->DokuAblage_IDStr, QStringLiteral("100"));
    EXPECT_EQ(quelle->qvFormData_ESB->DMS_Gruppen_Nr(), 55);
    EXPECT_EQ(quelle->qvFormData_ESB->DMS_Gruppen_Text, QStringLiteral("Material 100"));
    quelle->free();
    // the source's number was that form's own: a form made next shows none
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    TFMatstamm* danach = mv::vcl::createForm<TFMatstamm>();
    EXPECT_EQ(danach->MaterialNr(), 0);
    danach->free();

    // header button and the quality reports
    auto* felder = f->findChild<QScrollArea*>(QStringLiteral("sb_Felder"));
    ASSERT_NE(felder, nullptr);
    f->btnKopfdaten->click();
    EXPECT_TRUE(felder->isHidden());
    EXPECT_EQ(f->btnKopfdaten->toolTip(), QStringLiteral("Kopfdaten einblenden"));
    f->btnKopfdaten->click();
    EXPECT_FALSE(felder->isHidden());
    f->pc_Details->setCurrentWidget(f->tsQSBerichte);
    auto* hinweis = f->tsQSBerichte->findChild<QLabel*>(QStringLiteral("lblNichtVerfuegbar"));
    ASSERT_NE(hinweis, nullptr);
    EXPECT_EQ(hinweis->text(), _Nicht_Enthalten_Text(QStringLiteral("TFQS_Liste")));
    EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("TFQS_Liste")));
    f->free();
    m_fenster = nullptr;
    abarbeiten();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// A second window of the same material saves a new name and group: the
// first one, which holds no changes, follows with its caption and group.
TEST_F(MatstammFenster, ASaveInAnotherWindowOfTheMaterialIsFollowed)
{
    gruppenAnlegen();
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, MEHNR) values (100, 'Blech DC01', 1)"));
    TFMatstamm* f = oeffnen(QStringLiteral("100"));
    ASSERT_EQ(f->MaterialNr(), 100);
    Formular_Schluessel = QStringLiteral("100");
    TFMatstamm* zweites = mv::vcl::createForm<TFMatstamm>();
    Formular_Schluessel.clear();
    zweites->show();
    ASSERT_EQ(zweites->MaterialNr(), 100);
    zweites->qry_Kopf->edit();
    zweites->qry_Kopf->fieldByName(QStringLiteral("MATBEZEICH")).setAsString(QStringLiteral("Blech DC04"));
    zweites->Gruppe_Setzen(4, false);
    ASSERT_TRUE(zweites->Speichern()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(anzahl(QStringLiteral("select GRUPPE from MATSTAMM where MATERIALNR = 100")), 4);
    EXPECT_TRUE(QTest::qWaitFor([f] { return f->caption().contains(QStringLiteral("[Blech DC04]")); }, 30000))
        << f->caption().toStdString();
    EXPECT_EQ(f->cbGruppe->Gruppennummer(), 4);
    zweites->free();
    abarbeiten();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// F2 in the description edits BESCHREIBUNG, in the remark and the additional
// information BEMERKUNG, each in the text editor with its caption.
TEST_F(MatstammFenster, F2OpensTheTextEditorOnTheRightField)
{
    Formularregister().registrieren<TFArtikelbez>(QStringLiteral("TFArtikelbez"));
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, MEHNR) values (101, 'Blech', 1)"));
    TFMatstamm* f = oeffnen(QStringLiteral("101"));
    QStringList titel;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        titel << d.caption();
        d.setModalResult(mv::vcl::mrCancel);
    });
    for (QWidget* memo : {static_cast<QWidget*>(f->dmBeschreibung), static_cast<QWidget*>(f->dmBemerkung),
                          static_cast<QWidget*>(f->dmZusatzinfo)})
        QTest::keyClick(memo, Qt::Key_F2);
    EXPECT_EQ(titel, (QStringList{QStringLiteral("Beschreibung (für Bestelltext)"),
                                  QStringLiteral("Bemerkung für Material 101"),
                                  QStringLiteral("Bemerkung für Material 101")}));
    Formularregister().entfernen(QStringLiteral("TFArtikelbez"));
}

} // namespace

// the quality tab embeds the quality area's report list: it lists the
// reports of the material shown (key kind 3), and follows when another
// material is loaded
TEST_F(MatstammFenster, TheQualityTabListsTheMaterialsReports)
{
    Formulare_Qualitaet_Registrieren(Formularregister());
    Schnittstellen_Qualitaetsseiten_Registrieren(Formularregister());
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, MEHNR) values (100, 'Blech DC01', 1)"));
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, MEHNR) values (101, 'Blech S235', 1)"));
    const struct {
        const char* bericht;
        const char* material;
    } meldungen[] = {{"L-1", "100"}, {"L-2", "101"}, {"I-1", "null"}};
    for (const auto& b : meldungen)
        exec(QStringLiteral("insert into QS_MELDUNG (ERSTELLT_AM, BEANSTANDUNG_NUMMER, TYP_HERKUNFT, NUMMER_MATERIAL) "
                            "values (current_timestamp, '%1', 'L', %2)")
                 .arg(QLatin1String(b.bericht), QLatin1String(b.material)));

    TFMatstamm* f = oeffnen(QStringLiteral("100"));
    ASSERT_EQ(f->MaterialNr(), 100);
    f->pc_Details->setCurrentWidget(f->tsQSBerichte);
    EXPECT_EQ(f->tsQSBerichte->findChild<QLabel*>(QStringLiteral("lblNichtVerfuegbar")), nullptr);
    auto* liste = f->tsQSBerichte->findChild<QWidget*>(QStringLiteral("QSBERICHT_") + f->objectName());
    ASSERT_NE(liste, nullptr);
    EXPECT_STREQ(liste->metaObject()->className(), "TFQS_Liste");
    EXPECT_EQ(liste->property("Schluesselart").toInt(), 3);
    EXPECT_EQ(artikeltest::qsBerichtNummern(liste), QStringList{QStringLiteral("L-1")});
    EXPECT_EQ(artikeltest::qsGruppen(liste), 1);

    f->Material_Laden(QStringLiteral("101"));
    ASSERT_EQ(f->MaterialNr(), 101);
    EXPECT_EQ(artikeltest::qsBerichtNummern(liste), QStringList{QStringLiteral("L-2")});
}
