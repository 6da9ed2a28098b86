// "Lager › Inventur › Inventur-Auswertung" in the user's hands: the header
// names the page shown, a click on the root of the tree keeps the page and
// chooses its node again, a page shown again starts from today's key dates
// and the parameter's valuation with its look-ups read anew, and the CSV
// export of each list names its columns as the list does.
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "components/infopanel/infopanel.h"
#include "output/export/datenexport.h"
#include "stock/inventurauswertung/finventurauswertung.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/installation.h"

namespace {

using namespace mv::e2e::haende;

class HaendeInventurauswertung : public mv::e2e::Installation {
protected:
    // "Aktualisieren" on the page, until the list has come from the wait panel
    void aktualisieren(TInventurAuswertungSeite* s)
    {
        hinrollen(s->btn_Aktualisieren);
        klicken(s->btn_Aktualisieren);
        EXPECT_TRUE(QTest::qWaitFor([s] { return !s->Laden->Wartet(); }, 60000));
    }
    // "CSV-Export" of the page shown into the file: the export dialog's
    // target typed and "Export starten" clicked; the file's title line and
    // data lines as fields
    QList<QStringList> exportieren(TFInventurAuswertung* f, const QString& name)
    {
        const QString datei = QDir(m_ordner).filePath(name);
        QFile::remove(datei);
        m_dialog = [&](mv::vcl::Form& d) {
            auto* e = qobject_cast<TFDatenExport*>(&d);
            if (!e) {
                d.setModalResult(mv::vcl::mrCancel);
                return;
            }
            EXPECT_TRUE(QTest::qWaitForWindowExposed(e));
            if (e->cbDateiOeffnen->isChecked())
                klicken(e->cbDateiOeffnen);
            eingeben(e->edtZieldatei, datei);
            klicken(e->btnExportStarten);
            EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(datei); }, 30000));
            klicken(e->btnSchliessen);
        };
        klicken(f->btn_CSVExport);
        m_dialog = nullptr;
        QList<QStringList> zeilen;
        QFile csv(datei);
        if (!csv.open(QIODevice::ReadOnly))
            return zeilen;
        // fields between quotes (a number kept as text: ="3"); the blank
        // line between the titles and the data left out
        for (const QString& z : QString::fromLatin1(csv.readAll()).split(QStringLiteral("\r\n"))) {
            QStringList felder = z.split(QLatin1Char(';'));
            for (QString& t : felder) {
                if (t.startsWith(QLatin1Char('=')))
                    t.remove(0, 1);
                if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
                    t = t.mid(1, t.size() - 2);
            }
            if (!felder.join(QString()).trimmed().isEmpty())
                zeilen << felder;
        }
        return zeilen;
    }
};

TEST_F(HaendeInventurauswertung, DieSeitenNennenSichBeginnenNeuUndExportierenIhreSpalten)
{
    starten();
    menue({QStringLiteral("Lager"), QStringLiteral("Inventur"), QStringLiteral("Inventur-Auswertung")});
    auto* f = fenster<TFInventurAuswertung>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ip_Header->Title(), QStringLiteral("Inventurauswertung Artikel / Material"));
    QTreeWidget* baum = f->fctv_InventurAuswertungStruktur;
    QTreeWidgetItem* wurzel = baum->topLevelItem(0);
    QTreeWidgetItem* artikel = wurzel->child(0);
    QTreeWidgetItem* material = wurzel->child(1);
    const auto knoten = [baum](QTreeWidgetItem* k) { klicken(baum->viewport(), baum->visualItemRect(k).center()); };

    // the header names the page chosen in the tree
    knoten(artikel);
    TInventurAuswertungSeite* a = f->Artikel;
    ASSERT_EQ(f->aopgr_InventurAuswertung->currentWidget(), a);
    EXPECT_EQ(f->ip_Header->Title(), QStringLiteral("Inventurauswertung: Artikel"));
    // the root is no page: the node chosen before is chosen again
    knoten(wurzel);
    EXPECT_TRUE(QTest::qWaitFor([&] { return baum->currentItem() == artikel; }, 10000));
    EXPECT_EQ(f->aopgr_InventurAuswertung->currentWidget(), a);
    EXPECT_EQ(f->ip_Header->Title(), QStringLiteral("Inventurauswertung: Artikel"));

    // the user's own key date a year back, another valuation kind, the tab
    // "Informationen", "<Ohne Angabe>" as article kind
    const QDate heute = QDate::currentDate();
    hinrollen(a->cbInventurDatum_NurInvBuchungen);
    klicken(a->cbInventurDatum_NurInvBuchungen);
    taste(Qt::Key_End);
    taste(Qt::Key_Down);
    ASSERT_LT(a->cbInventurDatum_NurInvBuchungen->date(), heute.addMonths(-11));
    const int parameterArt = a->cbLagerwert->currentIndex();
    EXPECT_EQ(parameterArt, 3);  // the demo's parameter, as the default
    hinrollen(a->cbLagerwert);
    klicken(a->cbLagerwert);
    taste(Qt::Key_Down);
    taste(Qt::Key_Return);
    ASSERT_EQ(a->cbLagerwert->currentIndex(), parameterArt + 1);
    hinrollen(a->dbc_ArtikelArt);
    klicken(a->dbc_ArtikelArt);
    taste(Qt::Key_Return);  // the first entry, "<Ohne Angabe>"
    ASSERT_EQ(a->dbc_ArtikelArt->currentData().toString(), QStringLiteral("0"));
    const QFontMetrics fm(a->lbl_Informationen->font());
    hinrollen(a->lbl_Informationen);
    klicken(a->lbl_Informationen, QPoint(fm.horizontalAdvance(QStringLiteral("Informationen")) / 2,
                                         a->lbl_Informationen->height() / 2));
    ASSERT_EQ(a->aopgr_Seite->currentWidget(), a->aop_Informationen);
    // meanwhile another user adds an article kind
    ausfuehren(QStringLiteral("insert into ARTIKELART (NUMMER, KENNZEICHEN, BEZEICHNUNG) select coalesce(max(NUMMER), "
                              "0) + 1, 'Z', 'Zukaufteil Inventur' from ARTIKELART"));

    knoten(material);
    TInventurAuswertungSeite* m = f->Material;
    ASSERT_EQ(f->aopgr_InventurAuswertung->currentWidget(), m);
    EXPECT_EQ(f->ip_Header->Title(), QStringLiteral("Inventurauswertung: Material"));
    EXPECT_EQ(m->cbLagerwert->currentIndex(), 2);  // the material parameter's default
    knoten(artikel);
    ASSERT_EQ(f->aopgr_InventurAuswertung->currentWidget(), a);
    EXPECT_EQ(f->ip_Header->Title(), QStringLiteral("Inventurauswertung: Artikel"));
    // shown again: today, the parameter's valuation, the list in front, the
    // new kind offered, the chosen kind still chosen
    EXPECT_EQ(a->cbInventurDatum_NurInvBuchungen->date(), heute);
    EXPECT_EQ(a->cbInventurDatum->date(), heute);
    EXPECT_EQ(a->cbLagerwert->currentIndex(), parameterArt);
    EXPECT_EQ(a->aopgr_Seite->currentIndex(), 0);
    EXPECT_GE(a->dbc_ArtikelArt->findText(QStringLiteral("Zukaufteil Inventur")), 0);
    EXPECT_EQ(a->dbc_ArtikelArt->currentData().toString(), QStringLiteral("0"));

    // the article list exported: the description under ARTIKELBEZ
    klicken(a->btn_FilterZuruecksetzen);
    aktualisieren(a);
    ASSERT_GT(a->grdInvAuswert->rowCount(), 0) << texte().toStdString();
    const QList<QStringList> artikelliste = exportieren(f, QStringLiteral("inventur_artikel.csv"));
    ASSERT_GE(artikelliste.size(), 2) << texte().toStdString();
    EXPECT_TRUE(artikelliste[0].contains(QStringLiteral("ARTIKELBEZ"))) << artikelliste[0].join(u';').toStdString();
    EXPECT_FALSE(artikelliste[0].contains(QStringLiteral("BEZEICHNUNG"))) << artikelliste[0].join(u';').toStdString();

    // the material list exported: the material group under BEZEICHNUNG, the
    // current purchase price under PREIS
    knoten(material);
    hinrollen(m->rbn_Stichtag);
    klicken(m->rbn_Stichtag);
    aktualisieren(m);
    ASSERT_GT(m->grdInvAuswert->rowCount(), 0) << texte().toStdString();
    const QList<QStringList> materialliste = exportieren(f, QStringLiteral("inventur_material.csv"));
    ASSERT_GE(materialliste.size(), 2) << texte().toStdString();
    const QStringList& titel = materialliste[0];
    for (const char* spalte : {"TEILENR", "MATBEZEICH", "BEZEICHNUNG", "PREIS", "KALKEKPREIS"})
        EXPECT_TRUE(titel.contains(QLatin1String(spalte))) << spalte << ": " << titel.join(u';').toStdString();
    for (const char* spalte : {"MATERIALGRUPPE", "AKTUELLER_EINKAUFSPREIS"})
        EXPECT_FALSE(titel.contains(QLatin1String(spalte))) << spalte;
    int aluminium = -1;
    for (int z = 1; z < materialliste.size(); ++z)
        if (materialliste[z].value(int(titel.indexOf(QStringLiteral("TEILENR")))) == QLatin1String("3"))
            aluminium = z;
    ASSERT_GT(aluminium, 0) << "the demo's aluminium sheet is not listed";
    EXPECT_EQ(materialliste[aluminium].value(int(titel.indexOf(QStringLiteral("BEZEICHNUNG")))),
              QStringLiteral("Aluminiumblech"));
    EXPECT_EQ(materialliste[aluminium].value(int(titel.indexOf(QStringLiteral("MATBEZEICH")))),
              QStringLiteral("Aluminiumblech AlMg3 3,0"));
    EXPECT_TRUE(m_probleme.isEmpty());
    fensterSchliessen();
}

} // namespace
