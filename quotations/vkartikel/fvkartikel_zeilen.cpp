// The pages of the pre-calculation window: parts list, work plan, material
// and purchase prices, cost lines and the drawings and documents.
#include "quotations/vkartikel/fvkartikel.h"
#include "quotations/vkartikel/vkdialoge.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QTimer>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>
#include <utility>

#include "admin/rights/dataappguard.h"
#include "articles/daten/dataartikel.h"
#include "articles/daten/datamaterial.h"
#include "articles/daten/artikeldoku.h"
#include "components/vorschau/vorschau.h"
#include "platform/win/files.h"
#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/fliesszeile.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/forms/rollflaeche.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/services/shellziel.h"
#include "core/util/runden.h"
#include "core/launcher/formuebergabe.h"
#include "output/office/dataoleoffice.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "quotations/vkartikel/vkregeln.h"
#include "quotations/vorkalk/datavorkalk.h"
#include "quotations/vorkalk/kalkulation.h"
#include "partners/daten/kostenstellenwahl.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// a costing's answer: an error shown under its routine, else the warning for
// each surcharge line the costing set to 0
void hundertWarnungenZeigen(const TErgebnis<int>& Ergebnis, const QString& Routine, const QString& Schritt)
{
    // Behind this check the costing succeeded and the value may be read. It is a count: 2 shows
    // the same warning twice, 0 shows nothing.
    if (!_Ergebnis_Zeigen(Ergebnis, Routine))
        return;
    for (int i = 0; i < *Ergebnis; ++i)
        _Ergebnis_Zeigen(TErgebnis<>::Abgelehnt(vorkalk::hundertWarnung()), Schritt);
}

// Binds a query to the widgets without opening it here, so the pages can be built before an
// article is loaded. The source stays attached to the same query object when that query is later
// closed and opened for another article.
mv::db::DataSource* quelle(QObject* besitzer, mv::db::Query* q, const char* name)
{
    auto* ds = benannt(new mv::db::DataSource(besitzer), name);
    ds->setDataSet(q);
    return ds;
}

// a page's row of commands: it wraps where the page is narrow
QHBoxLayout* leiste(QVBoxLayout* l)
{
    // The row has no parent when it is made; addLayout hands it to the page's layout, which then
    // owns it. Callers add their buttons in the order they should appear and a stretch behind
    // them.
    auto* z = new TFliesszeile;
    l->addLayout(z);
    return z;
}

// Only a Yes counts as consent. Every other result of the dialog is false, and the deleting
// handlers that ask through here then leave before they touch any data.
bool ja(const QString& frage)
{
    return messageDlg(frage, MsgType::Confirmation, mv::vcl::mbYesNo) == mv::vcl::mrYes;
}

} // namespace

// --- build ------------------------------------------------------------------------------------------

QWidget* TFVkArtikel::einzelteilAufbauen()
{
    // Two widgets with different roles: seite is what the caller gets, inhalt is the rolling
    // content that carries the groups. Nothing is read here. The fields show data once the head is
    // opened and _Material_Anzeigen has opened ibMatstamm and ibEkPreiseMaterial for the head's
    // MATERIALNR.
    auto* seite = benannt(new QWidget(aopgr_Stammdaten_Container), "aop_Stammdaten_Einzelteil");
    // the material's data and its prices roll where the page is low
    QWidget* inhalt = rollseite(seite, QStringLiteral("sb_Einzelteil"));
    auto* l = new QVBoxLayout(inhalt);
    l->setContentsMargins(0, 0, 0, 0);
    auto* material = new QGroupBox(QStringLiteral("Material Kalkulationsdaten"), inhalt);
    auto* g = new QGridLayout(material);
    dbMaterialNr = fensterbau::dbFeld(material, "dbMaterialNr", datVkArtikel, "MATERIALNR");
    // The number is not typed in. It changes through _Material_Setzen and
    // btMaterialbedarf_loeschenClick, which also bring part sizes and price in line with it; a
    // number written alone would stand beside the price of another material.
    dbMaterialNr->setReadOnly(true);
    btMatList = mv::vcl::button(material, QStringLiteral("btMatList"), QStringLiteral("+ Material (F8)"));
    btMaterialbedarf_loeschen = mv::vcl::button(material, QStringLiteral("btMaterialbedarf_loeschen"),
                                                QStringLiteral("Löschen"),
                                                QStringLiteral("Material aus Kalkulation entfernen"));
    btAnzahl_Teile_rechnen = mv::vcl::button(material, QStringLiteral("btAnzahl_Teile_rechnen"), QStringLiteral("Rechnen"),
                                             QStringLiteral("Anzahl Teile pro Format und Materialkosten rechnen"));
    btn_Materialpreis_aktualisieren = mv::vcl::button(material, QStringLiteral("btn_Materialpreis_aktualisieren"),
                                                      QStringLiteral("Preis"),
                                                      QStringLiteral("Materialpreis aktualisieren"));
    // the commands on top, then the material and three fields a row
    int z = 0;
    // Places a label and its field in the next free slot, three pairs a row from row 2 on, since
    // rows 0 and 1 hold the commands and the material number. The fourth call has z = 3 and lands
    // in row 3, columns 0 and 1. The field is returned so that the caller can add a tooltip or
    // lock it.
    auto feld = [&](const QString& titel, const char* name, const char* spalte) {
        auto* e = fensterbau::dbFeld(material, name, datVkArtikel, spalte);
        g->addWidget(new QLabel(titel, material), 2 + z / 3, (z % 3) * 2);
        g->addWidget(e, 2 + z / 3, (z % 3) * 2 + 1);
        ++z;
        return e;
    };
    g->addWidget(new QLabel(QStringLiteral("Materialnummer"), material), 1, 0);
    g->addWidget(dbMaterialNr, 1, 1);
    feld(QStringLiteral("Teile-Maße X"), "dbTeilemass1", "TEILEMASS1");
    feld(QStringLiteral("Teile-Maße Y"), "dbTeilemass2", "TEILEMASS2");
    feld(QStringLiteral("Steg/ Schnitt"), "dbStegbreite", "STEGBREITE_MM")->setToolTip(
        QStringLiteral("Stegbreite oder Schnitt"));
    feld(QStringLiteral("Teile p. Format"), "dbTeileProFormat", "TEILEPROFORMAT");
    dbMaterialpreis = feld(QStringLiteral("Materialpreis"), "dbMaterialpreis", "MATERIALPREIS");
    dbMaterialpreis->setToolTip(QStringLiteral("Einkaufspreis zum Zeitpunkt der Kalkulation."));
    feld(QStringLiteral("Materialkosten (inkl. MGK)"), "dbGerMatkosten", "GERECHNETE_MATKOSTEN")->setReadOnly(true);
    auto* rest = fensterbau::haken(material, "cbRestverrechnen", QStringLiteral("Rest nicht verrechnen"), datVkArtikel,
                                   "MATERIALREST_NICHT_VERRECHNEN");
    g->addWidget(rest, 1, 2, 1, 4);
    auto* knoepfe = new TFliesszeile;
    for (QPushButton* b : {btMatList, btMaterialbedarf_loeschen, btAnzahl_Teile_rechnen, btn_Materialpreis_aktualisieren})
        knoepfe->addWidget(b);
    g->addLayout(knoepfe, 0, 0, 1, 6);
    l->addWidget(material);
    // Each handler runs inside guarded, because Qt does not support an exception that leaves a
    // slot. A new button on this page should be connected the same way.
    connect(btMatList, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btMatListClick(); }); });
    connect(btMaterialbedarf_loeschen, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btMaterialbedarf_loeschenClick(); }); });
    connect(btAnzahl_Teile_rechnen, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btAnzahl_Teile_rechnenClick(); }); });
    // The price goes into the head first and the quantities are computed after it, because
    // btAnzahl_Teile_rechnenClick saves the head and calculates from the article number alone. In
    // the other order the material costs would still rest on the old price.
    connect(btn_Materialpreis_aktualisieren, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            if (!ibVkArtikel->active() || ibVkArtikel->isEmpty())
                return;
            _Materialpreis_Aktualisieren();
            btAnzahl_Teile_rechnenClick();
        });
    });

    // the material's master data: corrections reach MATSTAMM
    ip_MaterialStammdaten = benannt(new QGroupBox(QStringLiteral("Materialstamm"), inhalt), "ip_MaterialStammdaten");
    // three fields a row, the command beside them
    auto* m = new QGridLayout(ip_MaterialStammdaten);
    auto* dsMat = quelle(this, ibMatstamm, "datMatstamm");
    // Counts the placed pairs: platz / 3 is the row and platz % 3 * 2 the label's column. The
    // fifth pair, "aktueller Ek", has platz = 4 and so stands in row 1, columns 2 and 3. Column 6
    // stays free for the command.
    int platz = 0;
    for (const auto& [titel, name, spalte] :
         std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"Format X", "dbFormatX", "FORMATX"}, {"Y", "dbFormatY", "FORMATY"}, {"Z", "dbFormatZ", "FORMATZ"},
             {"MGK", "dbMatGem", "MATGEM"}, {"aktueller Ek", "dbMatPreis", "PREIS"},
             {"kalk. Ek", "dbMatKalkEk", "KALKEKPREIS"}}) {
        m->addWidget(new QLabel(QString::fromUtf8(titel), ip_MaterialStammdaten), platz / 3, platz % 3 * 2);
        m->addWidget(fensterbau::dbFeld(ip_MaterialStammdaten, name, dsMat, spalte), platz / 3, platz % 3 * 2 + 1);
        ++platz;
    }
    btn_Materialstamm_Speichern = mv::vcl::button(ip_MaterialStammdaten, QStringLiteral("btn_Materialstamm_Speichern"),
                                                  QStringLiteral("Übernehmen"));
    m->addWidget(btn_Materialstamm_Speichern, 0, 6);
    // More than a plain save: _Format_Aktualisieren first derives format price and weight from the
    // values in these fields, stores them together with the user's input and then carries the new
    // price on into the costing.
    connect(btn_Materialstamm_Speichern, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Format_Aktualisieren(); }); });
    // the material's master above its calculation data: the commands of both
    // stand in their first rows, in view where the page is low
    l->insertWidget(0, ip_MaterialStammdaten);
    // Lists the purchase prices of the head's material, not of the article. A changed KALKZUSCHLAG
    // is turned into a new KALKEKPREIS by the handler that datenBinden sets on ibEkPreiseMaterial,
    // so the grid needs no calculation of its own.
    grdMaterial_Ek_Preise = fensterbau::gitter(
        inhalt, "grdMaterial_Ek_Preise", quelle(this, ibEkPreiseMaterial, "datEkPreiseMaterial"),
        {{"SUCHNAME", QStringLiteral("Lieferant")}, {"GUELTIGVON", QStringLiteral("gültig von")},
         {"GUELTIGBIS", QStringLiteral("gültig bis")}, {"ABMENGE", QStringLiteral("ab ~Menge")},
         {"WERT", QStringLiteral("Preis")}, {"PREISMENGE", QStringLiteral("Preis~Menge")},
         {"PROZENT", QStringLiteral("Rab.%")}, {"KALKZUSCHLAG", QStringLiteral("Zu.%")},
         {"KALKEKPREIS", QStringLiteral("kalk. Ek")}},
        {QStringLiteral("NUMMER")});
    l->addWidget(grdMaterial_Ek_Preise, 1);
    return seite;
}

// Builds the page with the article's own purchase prices. The grid works straight on ibEkPrices'
// counterpart ibEkPreise: a new row gets its key and defaults in onNewRecord, and a posted row is
// kept in afterPost, both set in datenBinden. The two buttons therefore only append or delete.
QWidget* TFVkArtikel::kaufteilAufbauen()
{
    auto* seite = benannt(new QGroupBox(QStringLiteral("Ek- Preise "), aopgr_Stammdaten_Container),
                          "aop_Stammdaten_Kaufteil");
    auto* l = new QVBoxLayout(seite);
    auto* z = leiste(l);
    btn_EKPreise_Neu = mv::vcl::button(seite, QStringLiteral("btn_EKPreise_Neu"), QStringLiteral("Neu"));
    btn_EKPreise_loeschen = mv::vcl::button(seite, QStringLiteral("btn_EKPreise_loeschen"), QStringLiteral("Löschen"));
    z->addWidget(btn_EKPreise_Neu);
    z->addWidget(btn_EKPreise_loeschen);
    z->addStretch(1);
    grdEkPreise = fensterbau::gitter(
        seite, "grdEkPreise", quelle(this, ibEkPreise, "datEkPreise"),
        {{"LIEFERANTENNR", QStringLiteral("Lieferant")}, {"BESTELLTEXT", QStringLiteral("Bestelltext (F2)")},
         {"GUELTIGVON", QStringLiteral("Gültig von")}, {"GUELTIGBIS", QStringLiteral("Gültig bis")},
         {"ABMENGE", QStringLiteral("Ab Menge")}, {"WERT", QStringLiteral("Preis")},
         {"PREISMENGE", QStringLiteral("Preismenge")}, {"PROZENT", QStringLiteral("Rabatt %")},
         {"INFOTEXT", QStringLiteral("Information")}, {"KALKZUSCHLAG", QStringLiteral("Zuschlag %")},
         {"KALKEKPREIS", QStringLiteral("Kalkulierter~Einkaufspreis")}},
        {QStringLiteral("NUMMER")});
    l->addWidget(grdEkPreise, 1);
    connect(btn_EKPreise_Neu, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_EKPreise_NeuClick(); }); });
    connect(btn_EKPreise_loeschen, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btn_EKPreise_loeschenClick(); }); });
    return seite;
}

// Builds the parts list page. The buttons change the list through _dataVorkalk and reread it,
// while edits made in the grid itself run through the field handlers that datenBinden attaches
// when QStueckli opens.
QWidget* TFVkArtikel::baugruppeAufbauen()
{
    auto* seite = benannt(new QGroupBox(QStringLiteral(" Stückliste "), aopgr_Stammdaten_Container),
                          "aop_Stammdaten_Baugruppe");
    auto* l = new QVBoxLayout(seite);
    auto* z = leiste(l);
    // Makes one button, puts it in the row and ties it to a member function. The inner lambda
    // copies this and aktion, because the click comes long after this method and its local
    // variables are gone; the outer lambda may hold references since it is used here alone.
    auto knopf = [&](const char* name, const QString& text, void (TFVkArtikel::*aktion)(), const QString& hinweis) {
        QPushButton* b = mv::vcl::button(seite, QLatin1String(name), text, hinweis);
        z->addWidget(b);
        connect(b, &QPushButton::clicked, this,
                [this, aktion] { mv::vcl::guarded([this, aktion] { (this->*aktion)(); }); });
        return b;
    };
    btn_StueLi_Neu = knopf("btn_StueLi_Neu", QStringLiteral("[F4] Neues Stücklistenteil"), &TFVkArtikel::BtStueckli_NeuClick,
                           QStringLiteral("neues Stücklistenteil automatisch hinzufügen\r\n(Vorgabe der Artikel-Nr. + "
                                          "lfd.Nr.)"));
    btn_StueLi_KalkArtikel = knopf("btn_StueLi_KalkArtikel", QStringLiteral("+ Kalkulierter Artikel (F8)"),
                                   &TFVkArtikel::btn_StueLi_KalkArtikelClick, QString());
    btn_StueLi_StammArtikel = knopf("btn_StueLi_StammArtikel", QStringLiteral("+ Stammartikel (F9)"),
                                    &TFVkArtikel::btn_StueLi_StammArtikelClick, QString());
    btn_StueLi_Loeschen = knopf("btn_StueLi_Loeschen", QStringLiteral("Löschen"), &TFVkArtikel::btn_StueLi_LoeschenClick,
                                QStringLiteral("Stücklistenposition löschen"));
    btn_StueLi_KostenErmitteln = knopf("btn_StueLi_KostenErmitteln", QStringLiteral("Kosten neu ermitteln"),
                                       &TFVkArtikel::_Stueckli_Aktualisieren,
                                       QStringLiteral("Kosten neu ermitteln aufgrund aktueller Stammdaten"));
    btn_StueLi_EkPreisliste = knopf("btn_StueLi_EkPreisliste", QStringLiteral("Ek-Preisliste"),
                                    &TFVkArtikel::btn_StueLi_EkPreislisteClick,
                                    QStringLiteral("Ek-Preisliste von Stücklistenteil aufrufen"));
    z->addStretch(1);
    brStueckli1 = fensterbau::gitter(
        seite, "brStueckli1", quelle(this, QStueckli, "datStueckli"),
        {{"POS", QStringLiteral("Position")}, {"UTEILMENGE", QStringLiteral("Menge")}, {"TEILTYP", QStringLiteral("Typ")},
         {"UTEILNR", QStringLiteral("Teilenummer *")}, {"TEILBEZ", QStringLiteral("Teilebezeichnung")},
         {"MATKOSTEN", QStringLiteral("Material-/Einkaufs-~kosten /1")},
         {"FERTKOSTEN", QStringLiteral("Fertigungs-~kosten /1")}, {"SELBSTKOSTEN", QStringLiteral("Summe")}},
        {QStringLiteral("NUMMER"), QStringLiteral("UTEILKZ")});
    // the rows change under the grid when their costs are computed anew
    brStueckli1->SetDataCache(false);
    // Called for the cells as they are painted, so it must stay cheap. stuecklisteFarben compares
    // with the costs gathered beforehand in m_stueckKosten and runs no query.
    brStueckli1->OnCalcCellColors = [this](mv::comp::TwowCustomDBGrid&, mv::comp::TwowDBGridColumn& c, QBrush& pinsel,
                                           QPen& stift, QFont&, bool&) {
        try {
            stuecklisteFarben(c, pinsel, stift);
        } catch (const std::exception&) {
            // a cell whose row is gone paints without its colour
        }
    };
    l->addWidget(brStueckli1, 1);
    return seite;
}

// Builds the work plan group. Zeiteinheit has to be set before this call: the label and the
// heading of the time column are worked out once here and do not follow a later change, whereas
// arbeitsgangRechnen reads the unit anew at each calculation.
QWidget* TFVkArtikel::arbeitsplanAufbauen()
{
    auto* box = benannt(new QGroupBox(QStringLiteral(" Arbeitsplan "), this), "ip_Arbeitsplan");
    auto* l = new QVBoxLayout(box);
    auto* z = leiste(l);
    // The same pattern as on the parts list page: the member function pointer is copied into the
    // click handler, since the parameters of this lambda no longer exist when the user clicks.
    auto knopf = [&](const char* name, const QString& text, void (TFVkArtikel::*aktion)(), const QString& hinweis) {
        QPushButton* b = mv::vcl::button(box, QLatin1String(name), text, hinweis);
        z->addWidget(b);
        connect(b, &QPushButton::clicked, this,
                [this, aktion] { mv::vcl::guarded([this, aktion] { (this->*aktion)(); }); });
        return b;
    };
    btArbET_Kostenstellenliste = knopf("btArbET_Kostenstellenliste", QStringLiteral("+ Arbeitsgang"),
                                       &TFVkArtikel::btArbET_KostenstellenlisteClick, QString());
    btArbET_loeschen = knopf("btArbET_loeschen", QStringLiteral("Arbeitsgang löschen"), &TFVkArtikel::btArbET_loeschenClick,
                             QString());
    pmi_ArbeitsplanLoeschen = knopf("pmi_ArbeitsplanLoeschen", QStringLiteral("Gesamten Arbeitsplan löschen"),
                                    &TFVkArtikel::pmi_ArbeitsplanLoeschenClick, QString());
    btArbET_Apl_aus_Artikel = knopf("btArbET_Apl_aus_Artikel", QStringLiteral("Arbeitsplan aus Artikel"),
                                    &TFVkArtikel::btArbEinzelteilClick,
                                    QStringLiteral("kompletten Arbeitsplan aus einem anderen Artikel übernehmen."));
    mnuExcelArbeitsplanNeu = knopf("mnuExcelArbeitsplanNeu", QStringLiteral("Arbeitsplan neu aus Exceldatei"),
                                   &TFVkArtikel::mnuExcelArbeitsplanNeuClick, QString());
    mnuExcelArbeitsplanZeiten = knopf("mnuExcelArbeitsplanZeiten", QStringLiteral("nur Zeiten neu holen"),
                                      &TFVkArtikel::mnuExcelArbeitsplanZeitenClick, QString());
    z->addStretch(1);
    lbZeiteinheit1 = benannt(new QLabel(box), "lbZeiteinheit1");
    // Exactly "Sek" means seconds; any other content, an empty one included, is shown as minutes.
    // The column heading below and the calculation in arbeitsgangRechnen use the same test, so a
    // further unit has to be added in all of these places.
    lbZeiteinheit1->setText(QStringLiteral("Zeiten in ")
                            + (Zeiteinheit == QStringLiteral("Sek") ? QStringLiteral("Sekunden")
                                                                    : QStringLiteral("Minuten")));
    z->addWidget(lbZeiteinheit1);
    // Two columns carry the heading Stundensatz. STDSATZ_RK belongs to the set-up time RZEIT and
    // its result RUESTWERT, STDSATZ_EK to the piece time EZEIT and its result ARBWERT; the order
    // of the columns keeps each rate beside its time.
    brArbeit1 = fensterbau::gitter(
        box, "brArbeit1", quelle(this, QArbeit, "datArbeit"),
        {{"AGPOS", QStringLiteral("Pos.")}, {"KOSTST", QStringLiteral("Kosten-~stelle *")},
         {"KOSTBEZ", QStringLiteral("Kostenstellen-~bezeichnung")}, {"ARBGANG", QStringLiteral("Arbeitsgang  F2   *")},
         {"RZEIT", QStringLiteral("Rüstzeit")}, {"STDSATZ_RK", QStringLiteral("Stundensatz")},
         {"RUESTWERT", QStringLiteral("Rüstkosten")},
         {"EZEIT", Zeiteinheit == QStringLiteral("Sek") ? QStringLiteral("F-Zeit~Sek.") : QStringLiteral("F-Zeit~Min.")},
         {"ANZAHL", QStringLiteral("Anzahl")}, {"STDSATZ_EK", QStringLiteral("Stundensatz")},
         {"ARBWERT", QStringLiteral("Kosten")}, {"PROGWERKZEUG", QStringLiteral("Programm /~Werkzeug")}},
        {QStringLiteral("NUMMER")});
    l->addWidget(brArbeit1, 1);
    return box;
}

// Builds the costing page with its four lists. Kostenlisten must already hold the query of each
// list, as k.Zeilen is bound and given its afterPost here; the widgets made in the loop are stored
// back into the same entries for the other methods.
QWidget* TFVkArtikel::kalkulationAufbauen()
{
    auto* seite = benannt(new QWidget(Pctrl_Daten), "TSKalkulation");
    // the page rolls in itself where the window is lower than its lists need
    QWidget* inhalt = rollseite(seite, QStringLiteral("sb_Kalkulation"));
    auto* l = new QVBoxLayout(inhalt);
    auto* z = leiste(l);
    btn_Kalkulation = mv::vcl::button(inhalt, QStringLiteral("btn_Kalkulation"),
                                      QStringLiteral("Kosten gemäß Artikeldaten neu ermitteln"));
    connect(btn_Kalkulation, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_KalkulationClick(); }); });
    z->addWidget(btn_Kalkulation);
    z->addStretch(1);
    lbl_Herstellkosten = benannt(new QLabel(inhalt), "lbl_Herstellkosten");
    lbl_Kalkpreis = benannt(new QLabel(inhalt), "lbl_Kalkpreis");
    z->addWidget(new QLabel(QStringLiteral("Herstellkosten:"), inhalt));
    z->addWidget(lbl_Herstellkosten);
    // the four cost lists, each with its templates to add
    const char* const titel[] = {"Einzelkosten", "Zu- / Abschläge", "Auftragskosten", "Einmalige Kosten"};
    // One row per list: grid, template box, add button, remove button, data source. The row index
    // is also the index in Kostenlisten and in titel, and _Kosten_Hinzufuegen and
    // _Kosten_Entfernen decide by it, so the three tables must keep the same order.
    const char* const namen[][5] = {
        {"grdEinzelkosten", "LCEinzelkosten", "BtEinzelkostenHinzu", "BtEinzelkostenLoeschen", "QEinzelkostenVorlagen"},
        {"grdZuschlag", "LCZuschlag", "BtZuschlagHinzu", "BtZuschlagLoeschen", "QZuschlagVorlagen"},
        {"grdAuftragskosten", "LCAuftragskosten", "BtAuftragskostenHinzu", "BtAuftragskostenLoeschen",
         "QAuftragskostenVorlagen"},
        {"grdEinmalkosten", "LCEinmalkosten", "BtEinmalkostenHinzu", "BtEinmalkostenLoeschen", "QEinmalkostenVorlagen"}};
    auto* listen = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        // A reference, not a copy: the grid, box and buttons assigned below must reach the member
        // array, where _Kosten_Lesen and _Kosten_Hinzufuegen look for them.
        TKostenliste& k = Kostenlisten[i];
        auto* box = new QGroupBox(QString::fromUtf8(titel[i]), inhalt);
        auto* bl = new QVBoxLayout(box);
        QList<QPair<const char*, QString>> spalten{{"KOSTENBEZEICHNUNG", QStringLiteral("Kosten-Bezeichnung")},
                                                       {"WERT", QStringLiteral("Wert")}};
        // Lists 0 and 1, the unit costs and the surcharges, show what unit their value is in. The
        // order and one-time costs do without that column.
        if (i < 2)
            spalten.append({"WERTEINHEIT", QStringLiteral("Einheit")});
        k.Raster = fensterbau::gitter(box, namen[i][0], quelle(this, k.Zeilen, namen[i][4]), spalten,
                                      {QStringLiteral("NUMMER")});
        _Raster_Bearbeitbar(k.Raster, k.Zeilen, {QStringLiteral("WERT")});
        bl->addWidget(k.Raster, 1);
        auto* zeile = new TFliesszeile;
        // The box stays empty here. _Kosten_Lesen fills it through vorlagenLaden when it first
        // finds no entries, so building the page needs no database access for it.
        k.Vorlagen = benannt(new QComboBox(box), namen[i][1]);
        k.Vorlagen->setMinimumWidth(180);
        k.Hinzufuegen = mv::vcl::button(box, QString::fromLatin1(namen[i][2]), QStringLiteral("Hinzufügen"));
        k.Entfernen = mv::vcl::button(box, QString::fromLatin1(namen[i][3]), QStringLiteral("Entfernen"));
        zeile->addWidget(k.Vorlagen, 1);
        zeile->addWidget(k.Hinzufuegen);
        zeile->addWidget(k.Entfernen);
        bl->addLayout(zeile);
        if (i == 2 || i == 3) {
            auto* summe = new QHBoxLayout;
            summe->addStretch(1);
            summe->addWidget(new QLabel(QStringLiteral("Summe"), box));
            // l is a reference to the member pointer, so the assignment below sets
            // lbl_SummeAuftragskosten for i = 2 and lbl_SummeEinmalkosten for i = 3. Inside this
            // block it hides the page layout of the same name; the row goes into bl, the layout of
            // this one box.
            QLabel*& l = i == 2 ? lbl_SummeAuftragskosten : lbl_SummeEinmalkosten;
            l = benannt(new QLabel(box), i == 2 ? "LbSummeAuftragskosten" : "LbSummeEinmalkosten");
            summe->addWidget(l);
            bl->addLayout(summe);
        }
        // the four lists side by side
        listen->addWidget(box, 0, i);
        // i is copied into both lambdas. The loop variable is gone by the time of a click, and a
        // reference to it would not tell which list the button belongs to.
        connect(k.Hinzufuegen, &QPushButton::clicked, this, [this, i] { mv::vcl::guarded([this, i] { _Kosten_Hinzufuegen(i); }); });
        connect(k.Entfernen, &QPushButton::clicked, this, [this, i] { mv::vcl::guarded([this, i] { _Kosten_Entfernen(i); }); });
        // a changed value is summed at once
        k.Zeilen->afterPost = [this](mv::db::DataSet&) {
            // The posted row is kept first, and the summing is put off to the event loop:
            // _Kosten_Neu_Rechnen ends in _Kosten_Lesen, which closes and reopens this very query,
            // and that must not happen while the query is still inside its own post. With this as
            // context the call is dropped if the window is destroyed before.
            transaktionBehalten(ta_Kosten);
            QTimer::singleShot(0, this, [this] { mv::vcl::guarded([this] { _Kosten_Neu_Rechnen(); }); });
        };
    }
    l->addLayout(listen, 1);
    auto* ergebnis = new QHBoxLayout;
    ergebnis->addStretch(1);
    ergebnis->addWidget(new QLabel(QStringLiteral("==> Kalkulierter Verkaufspreis pro Einheit (€)"), inhalt));
    ergebnis->addWidget(lbl_Kalkpreis);
    l->addLayout(ergebnis);
    return seite;
}

// Builds the page of drawings and documents: the list on the left, the preview on the right. The
// two are joined by the afterScroll handler below, so moving through qry_St_Dokumente is what
// changes the picture; no button or grid event is needed for it.
QWidget* TFVkArtikel::dokumenteAufbauen()
{
    auto* seite = benannt(new QWidget(pc_Artikel), "aop_ZeichnungenDokumente");
    auto* l = new QVBoxLayout(seite);
    auto* z = leiste(l);
    btn_new_IMG = mv::vcl::button(seite, QStringLiteral("btn_new_IMG"), QStringLiteral("Neu"),
                                  QStringLiteral("neues Bild einlesen"));
    btn_del_IMG = mv::vcl::button(seite, QStringLiteral("btn_del_IMG"), QStringLiteral("Löschen"),
                                  QStringLiteral("Bild löschen"));
    btn_view_IMG = mv::vcl::button(seite, QStringLiteral("btn_view_IMG"), QStringLiteral("Großansicht"),
                                   QStringLiteral("Bild Großansicht"));
    for (QPushButton* b : {btn_new_IMG, btn_del_IMG, btn_view_IMG})
        z->addWidget(b);
    z->addStretch(1);
    connect(btn_new_IMG, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            // An empty name means that the user cancelled the dialog, and nothing is added then.
            const QString datei = QFileDialog::getOpenFileName(this, QStringLiteral("Dokument"), QString(),
                                                               QStringLiteral("Alle Dateien (*)"));
            if (!datei.isEmpty())
                _Dokument_Hinzufuegen(datei);
        });
    });
    connect(btn_del_IMG, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_del_IMGClick(); }); });
    connect(btn_view_IMG, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_view_IMGClick(); }); });
    dbgd_st_doc = fensterbau::gitter(seite, "dbgd_st_doc", quelle(this, qry_St_Dokumente, "datSt_Dokumente"),
                                     {{"DOKUARTNR", QStringLiteral("Art")}, {"DATEINAME", QStringLiteral("Name")},
                                      {"DATEIPFAD", QStringLiteral("Pfad")}},
                                     {QStringLiteral("NUMMER")});
    auto* unten = new QHBoxLayout;
    unten->addWidget(dbgd_st_doc, 1);
    pnl_doc = benannt(new QWidget(seite), "pnl_doc");
    auto* vorschau = new QVBoxLayout(pnl_doc);
    vorschau->setContentsMargins(0, 0, 0, 0);
    pnl_Bild = benannt(new TDokumentVorschau(pnl_doc), "pnl_Bild");
    vorschau->addWidget(pnl_Bild);
    unten->addWidget(pnl_doc, 1);
    l->addLayout(unten, 1);
    // a row change shows its document
    qry_St_Dokumente->afterScroll = [this](mv::db::DataSet& ds) {
        // An article without documents must not leave the last document of the previous article in
        // view, so the preview is cleared.
        if (ds.isEmpty()) {
            _Zeige_Vorschau(QString());
            return;
        }
        // Folder and name are joined without a separator, because _Dokument_Hinzufuegen stores
        // DATEIPFAD with one at its end: "C:\Plan\" and "a.pdf" give "C:\Plan\a.pdf". A row
        // without a name clears the preview instead of passing on a bare folder.
        const QString name = ds.fieldByName(QStringLiteral("DATEINAME")).asString().trimmed();
        _Zeige_Vorschau(name.isEmpty() ? QString()
                                       : ds.fieldByName(QStringLiteral("DATEIPFAD")).asString().trimmed() + name);
    };
    return seite;
}

// Shows one file in the preview, or clears it for an empty name. Messages quote the path as it is
// stored, while the file check and the viewer use the path converted by localPath.
void TFVkArtikel::_Zeige_Vorschau(const QString& Datei)
{
    // Nothing can be shown before dokumenteAufbauen has made the viewer.
    if (!pnl_Bild)
        return;
    // Emptied before anything else is checked, so a missing or unreadable file cannot leave the
    // former document beside the newly chosen row.
    pnl_Bild->Leeren();
    if (Datei.trimmed().isEmpty())
        return;
    const QString pfad = mv::win::localPath(Datei);
    if (!QFileInfo::exists(pfad)) {
        messageDlg(QStringLiteral("Die angebenene Datei '") + Datei + QStringLiteral("' ist nicht vorhanden."),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    pnl_Bild->Zeigen(pfad);
    // Brought to the form with dot and capitals that the comparisons below expect: "plan.dxf"
    // becomes ".DXF". Only the part behind the last dot counts.
    const QString endung = QLatin1Char('.') + QFileInfo(pfad).suffix().toUpper();
    // Two conditions together mean a failure: the viewer holds no kind of document, and its hint
    // is not the one for an unsupported kind. Unsupported files therefore bring no message box
    // here; the remaining cases choose the wording by the ending.
    if (pnl_Bild->Art().isEmpty() && pnl_Bild->Hinweis() != vorschau::Nicht_Unterstuetzt) {
        // a known kind the viewer could not read
        if (vorschau::istWordEndung(endung))
            messageDlg(QStringLiteral("Problem beim Öffnen des Word Dokuments ") + Datei + QLatin1Char('!'),
                       MsgType::Error, mv::vcl::mbOK);
        else if (vorschau::istBildEndung(endung) || endung == QLatin1String(".DXF"))
            messageDlg(QStringLiteral("Die Bilddatei '") + Datei
                           + QStringLiteral("' kann nicht geöffnet werden.\r\nMöglicherweise ist die Bilddatei "
                                            "beschädigt oder kann nicht gelesen werden."),
                       MsgType::Information, mv::vcl::mbOK);
        else
            messageDlg(QStringLiteral("Das Dokument '") + Datei + QStringLiteral("' kann nicht geöffnet werden."),
                       MsgType::Information, mv::vcl::mbOK);
    }
}

// Ties the calculations of the window to its queries. Field handlers are set in afterOpen, so they
// are attached afresh at each opening, and the queries here are reopened often. This method has to
// run before the first opening, or that opening goes by without handlers.
void TFVkArtikel::datenBinden()
{
    // A new or cleared path of the external calculation switches the Excel commands at once,
    // without waiting for the head to be saved.
    ibVkArtikel->afterOpen = [this](mv::db::DataSet& ds) {
        ds.fieldByName(QStringLiteral("EXTERNE_KALKULATION_PFAD")).onChange = [this](mv::db::Field&) {
            excelSchalten();
        };
    };
    // Any of five inputs recomputes the costs of the operation; a new cost centre first fetches
    // its rates. m_arbeitAktiv is false while the code itself writes such fields, so that its own
    // writes do not set off further calculations or lookups.
    QArbeit->afterOpen = [this](mv::db::DataSet& ds) {
        for (const char* n : {"ANZAHL", "EZEIT", "STDSATZ_EK", "STDSATZ_RK", "RZEIT"})
            ds.fieldByName(QLatin1String(n)).onChange = [this](mv::db::Field&) {
                if (m_arbeitAktiv)
                    arbeitsgangRechnen();
            };
        ds.fieldByName(QStringLiteral("KOSTST")).onChange = [this](mv::db::Field&) {
            if (m_arbeitAktiv)
                kostenstelleGeaendert();
        };
    };
    QStueckli->afterOpen = [this](mv::db::DataSet& ds) {
        ds.fieldByName(QStringLiteral("UTEILNR")).onChange = [this](mv::db::Field&) { stuecklisteNummerGeaendert(); };
        // Quantity times the cost of one piece: 2.50 material and 1.50 production for 3 pieces
        // give (2.50 + 1.50) * 3 = 12. SELBSTKOSTEN is not among the watched fields, so writing it
        // does not call this again. The dataset is held by reference, as the handler belongs to
        // one of its own fields.
        auto summe = [&ds](mv::db::Field&) {
            const double s = (ds.fieldByName(QStringLiteral("MATKOSTEN")).asDouble()
                              + ds.fieldByName(QStringLiteral("FERTKOSTEN")).asDouble())
                             * ds.fieldByName(QStringLiteral("UTEILMENGE")).asDouble();
            ds.fieldByName(QStringLiteral("SELBSTKOSTEN")).setAsDouble(s);
        };
        for (const char* n : {"UTEILMENGE", "MATKOSTEN", "FERTKOSTEN"})
            ds.fieldByName(QLatin1String(n)).onChange = summe;
    };
    // The calculated purchase price follows the surcharge: a change of KALKZUSCHLAG takes price
    // and discount of the same row and writes KALKEKPREIS into it. The row is still being edited
    // then and is stored with its post.
    ibEkPreise->afterOpen = [](mv::db::DataSet& ds) {
        ds.fieldByName(QStringLiteral("KALKZUSCHLAG")).onChange = [&ds](mv::db::Field&) {
            auto d = [&ds](const char* n) { return ds.fieldByName(QLatin1String(n)).asDouble(); };
            ds.fieldByName(QStringLiteral("KALKEKPREIS"))
                .setAsDouble(vkartikel::kalkEkPreis(d("WERT"), d("PROZENT"), d("KALKZUSCHLAG")));
        };
    };
    // As for the article's prices, but with the extra charges of the material master added in. It
    // depends on ibMatstamm being open on the same material, which _Material_Anzeigen ensures by
    // opening it first.
    ibEkPreiseMaterial->afterOpen = [this](mv::db::DataSet& ds) {
        ds.fieldByName(QStringLiteral("KALKZUSCHLAG")).onChange = [this, &ds](mv::db::Field&) {
            auto d = [&ds](const char* n) { return ds.fieldByName(QLatin1String(n)).asDouble(); };
            // The sum of those of the four charges that exist: 0.10 and 0.05 with the others at 0
            // give 0.15. A column the query does not have is passed over, and without an open
            // material the sum stays 0.
            double zuschlaege = 0;
            if (ibMatstamm->active() && !ibMatstamm->isEmpty())
                for (const char* n : {"LEGIERUNGSZUSCHLAG", "SCHROTTZUSCHLAG", "FOLIERZUSCHLAG", "BUERSTENZUSCHLAG"})
                    if (mv::db::Field* f = ibMatstamm->findField(QLatin1String(n)))
                        zuschlaege += f->asDouble();
            ds.fieldByName(QStringLiteral("KALKEKPREIS"))
                .setAsDouble(vkartikel::kalkEkPreisMaterial(d("WERT"), d("PROZENT"), zuschlaege, d("KALKZUSCHLAG")));
        };
    };
    // Fills a new purchase price before the user types. The key is drawn from
    // _Preise_Ek_NextNummer, the row is tied to the loaded article, it is valid from the present
    // moment, and the price refers to a quantity of 1 until the user enters another.
    ibEkPreise->onNewRecord = [this](mv::db::DataSet& ds) {
        ds.fieldByName(QStringLiteral("NUMMER")).setAsInteger(_dataVorkalk->_Preise_Ek_NextNummer());
        ds.fieldByName(QStringLiteral("ARTIKELNR")).setAsString(m_geladen);
        ds.fieldByName(QStringLiteral("TYP")).setAsString(QStringLiteral("P"));
        ds.fieldByName(QStringLiteral("GUELTIGVON")).setValue(QDateTime::currentDateTime());
        ds.fieldByName(QStringLiteral("KZ")).setAsString(QStringLiteral("A"));
        ds.fieldByName(QStringLiteral("PREISMENGE")).setAsDouble(1);
        // The supplier of the head is offered as default. Without an open head, or with a number
        // of 0 or below, the field stays untouched for the user to fill.
        const int lieferant = ibVkArtikel->active() && !ibVkArtikel->isEmpty()
                                  ? ibVkArtikel->fieldByName(QStringLiteral("LIEFERANT")).asInteger()
                                  : 0;
        if (lieferant > 0)
            ds.fieldByName(QStringLiteral("LIEFERANTENNR")).setAsInteger(lieferant);
    };
    // purchase prices are written at once, for every user of the article or material
    ibEkPreise->afterPost = [this](mv::db::DataSet&) {
        transaktionBehalten(ta_EkPreise);
    };
    // The material's prices run in ta_Matstamm together with the master data, so that transaction
    // is kept here and not ta_EkPreise, which belongs to the article's prices.
    ibEkPreiseMaterial->afterPost = [this](mv::db::DataSet&) {
        transaktionBehalten(ta_Matstamm);
    };
    // Whether the master may be changed is asked at each opening, so with each material shown.
    // This locks the whole group in the window; _Materialstamm_Speichern and _Format_Aktualisieren
    // ask again before they write.
    ibMatstamm->afterOpen = [this](mv::db::DataSet&) {
        const bool frei = Materialstamm_Editierbar();
        ip_MaterialStammdaten->setEnabled(frei);
    };
}

// --- parts list ------------------------------------------------------------------------------------

void TFVkArtikel::_Stueckliste_Lesen(const QString& ArtikelNr)
{
    // Rereads the parts list and, beside it, works out what each part costs now. Stored costs stay
    // as they are: the current ones go into m_stueckKosten under the row's NUMMER, and the grid
    // marks where the two differ. _Stueckli_Aktualisieren is what writes them.
    if (ArtikelNr.trimmed().isEmpty())
        return;
    neuOeffnen(QStueckli, ta_Stueckli, QStringLiteral("sArtikelNr"), ArtikelNr.trimmed());
    // the current costs of every row, for the colours of the grid
    m_stueckKosten.clear();
    // The map was emptied before this, so if the query did not open, no costs of an earlier
    // article remain to colour the grid.
    if (!QStueckli->active())
        return;
    // Taken before the loop, which runs the cursor to the end of the list. The controls are
    // switched off meanwhile, so that grid and fields do not follow every step.
    const int merken = aktuelleNummer(QStueckli);
    QStueckli->disableControls();
    try {
        for (QStueckli->first(); !QStueckli->eof(); QStueckli->next())
            m_stueckKosten.insert(QStueckli->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                                  _Stueckli_Kosten_Ermitteln(
                                      QStueckli->fieldByName(QStringLiteral("UTEILKZ")).asString().trimmed(),
                                      QStueckli->fieldByName(QStringLiteral("UTEILNR")).asString().trimmed(),
                                      QStueckli->fieldByName(QStringLiteral("UTEILMENGE")).asDouble()));
    } catch (...) {
        // The controls have to be switched on again on this way out too, otherwise the grid would
        // stay frozen after an error; the error itself is passed on to the caller.
        QStueckli->enableControls();
        throw;
    }
    // Returns to the row held before the loop, or to the first one if there was none. This happens
    // while the controls are still off, so the grid repaints once at the right place.
    if (merken > 0)
        QStueckli->locate(QStringLiteral("NUMMER"), QVariant(merken));
    else
        QStueckli->first();
    QStueckli->enableControls();
}

// Gives material and production costs for one piece of a part. Menge is a switch, not a factor: 0
// gives {0, 0}, any other quantity the same unit costs, which the handler of QStueckli later
// multiplies. A kind other than "A" or "S" also gives {0, 0}.
std::pair<double, double> TFVkArtikel::_Stueckli_Kosten_Ermitteln(const QString& UTeilKz, const QString& UTeilNr,
                                                                 double Menge)
{
    double mat = 0, fert = 0;
    // For "A", a part with a costing of its own, the stored cost lines are summed by kind: MK 4,
    // MK 1 and FK 3 give {5, 3}. Lines of other kinds are left out, and an article without lines
    // costs 0.
    if (Menge != 0 && UTeilKz == QStringLiteral("A")) {
        auto q = QScopedPointer<mv::db::Query>(new mv::db::Query);
        q->setTransaction(ta_Stueckli);
        q->setSql(QStringLiteral("select KOSTENART, WERT from VkArtikelkosten where ARTIKELNR=:cArtikelNr order by "
                                 "KOSTENART"));
        q->paramByName(QStringLiteral("cArtikelNr")).setAsString(UTeilNr);
        q->open();
        for (; !q->eof(); q->next()) {
            const QString art = q->field(0).asString().trimmed();
            if (art == QStringLiteral("MK"))
                mat += q->field(1).asDouble();
            else if (art == QStringLiteral("FK"))
                fert += q->field(1).asDouble();
        }
    } else if (Menge != 0 && UTeilKz == QStringLiteral("S") && _dataArtikel) {
        // For "S" the costs come from the article master, asked for a quantity of 1. A failed
        // calculation is shown to the user and then counts as 0, so that one bad part does not
        // stop the walk through the list.
        const TErgebnis<double> m = _dataArtikel->_ART_GET_MATERIALKOSTEN(UTeilNr, 1);
        _Ergebnis_Zeigen(m, QStringLiteral("T_dataArtikel._ART_GET_MATERIALKOSTEN"));
        mat = m.wertOder(0);
        const TErgebnis<double> f = _dataArtikel->_ART_GET_FERTIGUNGSKOSTEN(UTeilNr, 1);
        _Ergebnis_Zeigen(f, QStringLiteral("T_dataArtikel._ART_GET_FERTIGUNGSKOSTEN"));
        fert = f.wertOder(0);
    }
    return {mat, fert};
}

// Colours one cell of the parts list. Cost cells turn red where the stored value is no longer the
// one worked out at the last reading; the position cell tells the kind of part.
void TFVkArtikel::stuecklisteFarben(mv::comp::TwowDBGridColumn& Spalte, QBrush& Pinsel, QPen& Stift)
{
    const mv::comp::TwowDBGridDataLink& link = brStueckli1->DataLink();
    // The row being painted is not the row under the cursor. Its number comes from the display
    // index, and all values are read by that number, so painting does not move the dataset.
    const int zeile = link.RecNoOfIndex(link.DisplayIndex);
    const QString feld = Spalte.FieldName().toUpper();
    auto text = [&](const char* n) { return link.GetAsStringByRecNo(zeile, QLatin1String(n)).trimmed(); };
    if (feld == QLatin1String("MATKOSTEN") || feld == QLatin1String("FERTKOSTEN")) {
        // A row without an entry in the map, such as one that has been added since the last
        // reading, keeps its normal colour.
        const auto it = m_stueckKosten.constFind(link.GetAsIntegerByRecNo(zeile, QStringLiteral("NUMMER")));
        if (it == m_stueckKosten.constEnd())
            return;
        // First of the pair is material, second production. Both sides are compared as whole
        // ten-thousandths: 1.23456 against a stored 1.2346 gives 12346 on both sides and no
        // colour, while 1.2347 would be marked. Comparing the doubles directly would mark mere
        // rounding.
        const double soll = feld == QLatin1String("MATKOSTEN") ? it->first : it->second;
        // compared as currency values
        if (qRound64(soll * 10000) != qRound64(link.GetAsFloatByRecNo(zeile, Spalte.FieldName()) * 10000))
            Pinsel = QBrush(QColor(0xFF, 0x80, 0x80));
    } else if (feld == QLatin1String("POS")) {
        // The kind "S" takes precedence: such a row gets the yellow ground with black text even if
        // its TEILTYP is "!", which otherwise colours the text alone.
        if (text("UTEILKZ") == QLatin1String("S")) {
            Pinsel = QBrush(Qt::yellow);
            Stift.setColor(Qt::black);
        } else if (text("TEILTYP") == QLatin1String("!")) {
            Stift.setColor(QColor(0xFF, 0x80, 0x80));
        }
    }
}

// Brings an open edit of the parts list to the database. If the row cannot be saved, neither the
// transaction is kept nor the list reread, so the input stays in the grid. Callers that reread the
// list themselves pass false.
void TFVkArtikel::_Stueckliste_Speichern(bool Neu_Laden)
{
    if (!QStueckli->active())
        return;
    if (QStueckli->isEditing() && !fensterbau::speichern(QStueckli))
        return;
    transaktionBehalten(ta_Stueckli);
    if (Neu_Laden)
        _Stueckliste_Lesen(m_geladen);
}

// Checks a part number typed into the grid. It is compared in capitals, so m_geladen has to be
// held in capitals as well for the article itself to be recognised.
void TFVkArtikel::stuecklisteNummerGeaendert()
{
    const QString nr = QStueckli->fieldByName(QStringLiteral("UTEILNR")).asString().trimmed().toUpper();
    if (nr.isEmpty())
        return;
    if (nr == m_geladen) {
        messageDlg(QStringLiteral("Sie können diesen Artikel nicht sich selbst hinzufügen."), MsgType::Information,
                   mv::vcl::mbOK);
        // Cancelling gives up the whole edit of the row, not just the number. An article within
        // its own parts list would have costs that depend on themselves.
        QStueckli->cancel();
        return;
    }
    // A part that does not exist is reported but not refused: the number stays in the row, and the
    // user can create the part afterwards. Which stock is searched depends on the kind of the row.
    const QString kz = QStueckli->fieldByName(QStringLiteral("UTEILKZ")).asString().trimmed();
    if (kz == QStringLiteral("A") && !_dataVorkalk->_VkArtikel_Existiert(nr))
        messageDlg(QStringLiteral("Kalkulierte Artikelnummer ist nicht vorhanden.\r\nBitte separat neu anlegen."),
                   MsgType::Information, mv::vcl::mbOK);
    else if (kz == QStringLiteral("S") && !vkartikel::stammartikelVorhanden(*_dataVorkalk, nr))
        messageDlg(QStringLiteral("Artikel-Nr. ist im Artikelstamm nicht vorhanden !\n\rbitte separat neu angelegen !"),
                   MsgType::Information, mv::vcl::mbOK);
}

// Appends a part and puts the cursor on its new row; true only if the row was really made. The
// commands for costed articles, master articles and new parts all pass through here, so the
// refusal of the article itself is kept in one place for them.
bool TFVkArtikel::_Teil_Hinzufuegen(const QString& UteilKz, const QString& TeileNr)
{
    const QString nr = TeileNr.trimmed().toUpper();
    if (nr.isEmpty() || m_geladen.isEmpty())
        return false;
    if (nr == m_geladen) {
        if (UteilKz == QStringLiteral("S"))
            messageDlg(QStringLiteral("Sie können diesen Artikel nicht sich selbst zufügen!"), MsgType::Warning,
                       mv::vcl::mbOK);
        else
            messageDlg(QStringLiteral("Sie können diesen Artikel nicht sich selbst hinzufügen."), MsgType::Information,
                       mv::vcl::mbOK);
        return false;
    }
    // A costed part must already exist as a costing, otherwise it is refused without a message.
    // BtStueckli_NeuClick therefore creates the costing first and calls this afterwards.
    if (UteilKz == QStringLiteral("A") && !_dataVorkalk->_VkArtikel_Existiert(nr))
        return false;
    // An edit still open in the grid is saved before the append, as the rereading below would lose
    // it. No reload is asked for here because one follows anyway.
    _Stueckliste_Speichern(false);
    const TErgebnis<int> teil = vkartikel::teilAnhaengen(*_dataVorkalk, m_geladen, UteilKz, nr);
    if (!_Ergebnis_Zeigen(teil, QStringLiteral("TFVkArtikel._Stueckli_Teil_Anhaengen()")))
        return false;
    // The result is the key of the new row, not its position, and so it still finds the row after
    // the list has been read again.
    const int nummer = *teil;
    _Stueckliste_Lesen(m_geladen);
    QStueckli->locate(QStringLiteral("NUMMER"), QVariant(nummer));
    return true;
}

void TFVkArtikel::btn_StueLi_KalkArtikelClick()
{
    // Several articles can be chosen at once and are appended one after another in the chosen
    // order. A number that is refused does not stop the ones behind it.
    QStringList gewaehlt;
    _VkArtikelliste_Auswahl(this, QString(), &gewaehlt);
    for (const QString& nr : gewaehlt)
        _Teil_Hinzufuegen(QStringLiteral("A"), nr);
    brStueckli1->setFocus();
}

void TFVkArtikel::btn_StueLi_StammArtikelClick()
{
    QString nr;
    if (!_Artikelliste_Auswahl(nr) || nr.trimmed().isEmpty())
        return;
    _Teil_Hinzufuegen(QStringLiteral("S"), nr);
}

void TFVkArtikel::btn_StueLi_LoeschenClick()
{
    // The key is fetched first, as the later steps work with the number and not with the cursor.
    // An empty list gives no positive number, and then the question is not even asked.
    const int nummer = aktuelleNummer(QStueckli);
    if (nummer <= 0 || !ja(QStringLiteral("Soll der markierte Eintrag aus der Stückliste entfernt werden?")))
        return;
    _Stueckliste_Speichern(false);
    _Ergebnis_Zeigen(_dataVorkalk->_VKArtikel_StueckliTeil_Loeschen(nummer),
                     QStringLiteral("T_dataVorkalk._VKArtikel_StueckliTeil_Loeschen()"));
    // Read again after a failure as well, so the grid shows what is really stored.
    _Stueckliste_Lesen(m_geladen);
}

// Creates a new part together with its own costing and appends it to the list. The order is fixed:
// ask for the number, refuse one in use, create or copy the costing, and only then add the part.
void TFVkArtikel::BtStueckli_NeuClick()
{
    if (m_geladen.isEmpty())
        return;
    // Last position and step width together lead to a proposed number derived from the loaded
    // article. It is a proposal only, as the user can overwrite it in the dialog.
    const int schritt = vkartikel::stuecklistenSchritt();
    const int letzte = vkartikel::letztePos(*_dataVorkalk, m_geladen);
    const QString vorschlag = vkartikel::unterteilVorschlag(m_geladen, letzte, schritt);
    // The dialog is made through the form register under its name, so this code does not depend on
    // its class. Where the name is not registered the user is told so and nothing is created.
    if (!Formularregister().vorhanden(QStringLiteral("TFStueckli_NeuTeil"))) {
        _Nicht_Enthalten_Melden(QStringLiteral("TFStueckli_NeuTeil"));
        return;
    }
    mv::vcl::Form* d = Formularregister().erzeugen(QStringLiteral("TFStueckli_NeuTeil"), this);
    if (!d)
        return;
    // Mode and proposed number must be in place before the dialog is run modally. The edit is
    // looked up by object name; a form without such a field simply opens without a proposal.
    d->setProperty("Modus", QStringLiteral("Vorkalkulation"));
    if (auto* e = d->findChild<QLineEdit*>(QStringLiteral("edArtikelNr")))
        e->setText(vorschlag);
    // the part number and the article it is made after
    const TAuswahl teil = _Auswahl_Modal(d);
    const QString nr = teil.Nummer.trimmed().toUpper();
    const QString vorlage = teil.Zusatz.trimmed().toUpper();
    // The dialog answers a cancelled input with an empty number or with the word ABBRUCH, so no
    // part can carry that word as its number.
    if (nr.isEmpty() || nr == QStringLiteral("ABBRUCH"))
        return;
    if (_dataVorkalk->_VkArtikel_Existiert(nr)) {
        messageDlg(QStringLiteral("Die eingegebene Artikelnummer ist bereits als Kalkulation vorhanden."),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // Without a template an empty costing is created that takes over the description of the
    // present head; with one, the template's costing is copied under the new number. Both ways
    // report their own errors, so a failure just ends here.
    const bool ok = vorlage.isEmpty()
                        ? _VkArtikel_Erzeugt(_dataVorkalk->_VkArtikel_Erzeugen(nr, kopfText("ARTIKELBEZ"), 1,
                                                                               Vorgang, QStringLiteral("E"), -1))
                        : _Hinweis_Zeigen(_dataVorkalk->_VkArtikel_Kopieren(vorlage, nr, 0),
                                          QStringLiteral("TFVkArtikel.BtStueckli_NeuClick"));
    if (!ok)
        return;
    _Teil_Hinzufuegen(QStringLiteral("A"), nr);
    if (ja(QStringLiteral("Möchten Sie das erzeugte Unterteil jetzt öffnen?")))
        _Kalkulation_Oeffnen(nr);
}

// Replaces the stored costs of all parts by the current ones, in contrast to _Stueckliste_Lesen,
// which merely compares them. A list not opened yet is read first.
void TFVkArtikel::_Stueckli_Aktualisieren()
{
    if (m_geladen.isEmpty())
        return;
    if (!QStueckli->active())
        _Stueckliste_Lesen(m_geladen);
    // Locked for the duration of the run, so it cannot be started a second time. It has to be
    // released on the error path too, which is why both exits below do so.
    btn_StueLi_KostenErmitteln->setEnabled(false);
    const int merken = aktuelleNummer(QStueckli);
    QStueckli->disableControls();
    try {
        for (QStueckli->first(); !QStueckli->eof(); QStueckli->next()) {
            // Only the two unit costs are written. Setting them calls the handler from
            // datenBinden, which recomputes SELBSTKOSTEN from them and the quantity before the row
            // is posted.
            const auto [mat, fert] = _Stueckli_Kosten_Ermitteln(
                QStueckli->fieldByName(QStringLiteral("UTEILKZ")).asString().trimmed(),
                QStueckli->fieldByName(QStringLiteral("UTEILNR")).asString().trimmed(),
                QStueckli->fieldByName(QStringLiteral("UTEILMENGE")).asDouble());
            QStueckli->edit();
            QStueckli->fieldByName(QStringLiteral("MATKOSTEN")).setAsDouble(mat);
            QStueckli->fieldByName(QStringLiteral("FERTKOSTEN")).setAsDouble(fert);
            QStueckli->post();
        }
    } catch (...) {
        QStueckli->enableControls();
        btn_StueLi_KostenErmitteln->setEnabled(true);
        throw;
    }
    if (merken > 0)
        QStueckli->locate(QStringLiteral("NUMMER"), QVariant(merken));
    QStueckli->enableControls();
    // Keeps the posted rows and reads the list again. That also fills m_stueckKosten anew, so
    // cells marked because of outdated costs lose their colour.
    _Stueckliste_Speichern(true);
    btn_StueLi_KostenErmitteln->setEnabled(true);
}

// Adds the article of a cost centre to the parts list as a master article and returns 1, or 0 when
// nothing was added. _Arbeitsgang_Hinzufuegen calls it after the operation itself has been stored.
int TFVkArtikel::_Kostenstellen_Artikel_Anhaengen(const QString& ArtikelNr)
{
    if (ArtikelNr.trimmed().isEmpty())
        return 0;
    _Stueckliste_Speichern(false);
    if (!_Ergebnis_Zeigen(vkartikel::teilAnhaengen(*_dataVorkalk, m_geladen, QStringLiteral("S"), ArtikelNr),
                          QStringLiteral("TFVkArtikel._Stueckli_Teil_Anhaengen()")))
        return 0;
    QString meldung = QStringLiteral("Der Kostenstelle des Arbeitsgangs war ein Artikel zugeordnet.\r\nDieser Artikel "
                                     "wurde an die Stückliste angehängt.");
    // Only the type "B" has its parts list read again after a costing, see btn_KalkulationClick,
    // so an article of another type is switched over. The user hears of both changes in a single
    // message.
    if (Typ() != QStringLiteral("B")) {
        _Typ_Setzen(QStringLiteral("B"));
        meldung += QStringLiteral("\r\n\r\nDer Artikeltyp wurde auf Baugruppe umgestellt.");
    }
    messageDlg(meldung, MsgType::Information, mv::vcl::mbOK);
    _Stueckliste_Lesen(m_geladen);
    return 1;
}

// --- work plan -------------------------------------------------------------------------------------------

void TFVkArtikel::_Arbeitsplan_Lesen(const QString& ArtikelNr)
{
    if (ArtikelNr.trimmed().isEmpty())
        return;
    // Closes and reopens the plan for the given article in its own transaction. The field handlers
    // come back with the opening through afterOpen.
    neuOeffnen(QArbeit, ta_Arbeit, QStringLiteral("sArtikelNr"), ArtikelNr.trimmed());
}

bool TFVkArtikel::_Arbeitsplan_Speichern(bool Neu_Laden)
{
    if (!QArbeit->active())
        return true;
    // A row that cannot be saved is given up here, so the methods that go on to append, delete or
    // import start from a plan without an open edit. Nothing is reread on this path.
    if (QArbeit->isEditing() && !fensterbau::speichern(QArbeit)) {
        QArbeit->cancel();
        return true;
    }
    transaktionBehalten(ta_Arbeit);
    if (Neu_Laden)
        _Arbeitsplan_Lesen(m_geladen);
    return true;
}

// Derives the costs of one operation from its two times, their hourly rates and the number of
// pieces. The last argument tells the calculation whether the times are in seconds.
void TFVkArtikel::arbeitsgangRechnen()
{
    auto d = [this](const char* n) { return QArbeit->fieldByName(QLatin1String(n)).asDouble(); };
    const auto w = vorkalk::arbeitsgangWerte(d("EZEIT"), d("RZEIT"), d("STDSATZ_EK"), d("STDSATZ_RK"), d("ANZAHL"),
                                             Zeiteinheit == QStringLiteral("Sek"));
    // Switched off while the results are written. Afterwards the flag is set to true and not to
    // its former value, so code that wants the handlers quiet for longer must not call this in
    // between.
    m_arbeitAktiv = false;
    QArbeit->fieldByName(QStringLiteral("ARBWERT")).setAsDouble(w.arbwert);
    QArbeit->fieldByName(QStringLiteral("RUESTWERT")).setAsDouble(w.ruestwert);
    m_arbeitAktiv = true;
}

// Takes over the rates of a newly entered cost centre. The cell may hold more than the bare
// number, therefore the number is drawn from its text first.
void TFVkArtikel::kostenstelleGeaendert()
{
    const QString text = QArbeit->fieldByName(QStringLiteral("KOSTST")).asString().trimmed();
    if (text.isEmpty())
        return;
    const int kostSt = vkartikel::kostenstelleAusText(text);
    vkartikel::Kostenstellensaetze s;
    // An unknown cost centre is reported, and the rates, text and times of the row stay as they
    // were.
    if (!vkartikel::kostenstelleLesen(*_dataVorkalk, kostSt, s)) {
        messageDlg(QStringLiteral("Die angegebene Kostenstelle ist nicht vorhanden."), MsgType::Information,
                   mv::vcl::mbOK);
        return;
    }
    // The rates and the set-up time are watched fields. Without the flag each of these writes
    // would start a calculation from half-changed values; instead there is a single one at the
    // end, when all are in place.
    m_arbeitAktiv = false;
    QArbeit->fieldByName(QStringLiteral("ARBGANG")).setAsString(s.arbgang);
    QArbeit->fieldByName(QStringLiteral("STDSATZ_RK")).setAsDouble(s.stdsatzRk);
    QArbeit->fieldByName(QStringLiteral("STDSATZ_EK")).setAsDouble(s.stdsatzEk);
    // The cost centre's set-up time replaces the one in the row only where the cost centre asks
    // for it; otherwise the time entered by the user is kept.
    if (s.rzeitSetzen)
        QArbeit->fieldByName(QStringLiteral("RZEIT")).setAsDouble(s.rzeit);
    m_arbeitAktiv = true;
    arbeitsgangRechnen();
}

// Appends an operation for a cost centre, selects it and adds the cost centre's article, if it has
// one. True refers to the operation: it is also returned when the article could not be added.
bool TFVkArtikel::_Arbeitsgang_Hinzufuegen(int KostSt)
{
    if (m_geladen.isEmpty())
        return false;
    // Done before the append, since the plan is read again afterwards and an open edit would be
    // lost with it.
    _Arbeitsplan_Speichern(false);
    const TErgebnis<int> neu = vkartikel::arbeitsgangAnhaengen(*_dataVorkalk, m_geladen, KostSt);
    if (!_Hinweis_Zeigen(neu, QStringLiteral("TFVkArtikel._Arbeitsgang_Anhaengen()")))
        return false;
    // The key of the new operation, kept to find its row again after the reading.
    const int nummer = *neu;
    _Arbeitsplan_Lesen(m_geladen);
    QArbeit->locate(QStringLiteral("NUMMER"), QVariant(nummer));
    // a cost centre that carries an article adds it to the parts list
    vkartikel::Kostenstellensaetze s;
    // The rates in s are not needed at this point. The lookup is made for the article number,
    // which stays empty if the cost centre has none.
    QString artikel;
    if (vkartikel::kostenstelleLesen(*_dataVorkalk, KostSt, s, &artikel) && !artikel.isEmpty())
        _Kostenstellen_Artikel_Anhaengen(artikel);
    return true;
}

void TFVkArtikel::btArbET_KostenstellenlisteClick()
{
    if (m_geladen.isEmpty())
        return;
    // Each chosen cost centre becomes an operation of its own, in the order of the selection; a
    // cancelled choice leaves the loop without a pass.
    for (const TKostenstelleGewaehlt& k : _Kostenstellen_Waehlen())
        _Arbeitsgang_Hinzufuegen(k.KostenstNr);
}

void TFVkArtikel::btArbET_loeschenClick()
{
    // Fetched before the plan is saved and read again, because that reading can leave the cursor
    // on another row than the one the user confirmed.
    const int nummer = aktuelleNummer(QArbeit);
    if (nummer <= 0 || !ja(QStringLiteral("Soll der markierte Eintrag aus dem Arbeitsplan entfernt werden?")))
        return;
    _Arbeitsplan_Speichern(true);
    _Ergebnis_Zeigen(_dataVorkalk->_VKArtikel_Arbeitsgang_Loeschen(nummer),
                     QStringLiteral("T_dataVorkalk._VKArtikel_Arbeitsgang_Loeschen()"));
    _Arbeitsplan_Lesen(m_geladen);
}

void TFVkArtikel::pmi_ArbeitsplanLoeschenClick()
{
    if (m_geladen.isEmpty() || !ja(QStringLiteral("Möchten Sie wirklich alle Arbeitsgänge löschen?")))
        return;
    _Arbeitsplan_Speichern(true);
    _Ergebnis_Zeigen(_dataVorkalk->_VkArtikel_Arbeitsplan_Loeschen(m_geladen),
                     QStringLiteral("T_dataVorkalk._VkArtikel_Arbeitsplan_Loeschen()"));
    _Arbeitsplan_Lesen(m_geladen);
}

// Copies the operations of a master article behind those already in the plan; none is removed. All
// rows go in under one transaction, so an error takes back the whole copy and not just the row it
// struck.
void TFVkArtikel::btArbEinzelteilClick()
{
    if (m_geladen.isEmpty())
        return;
    QString vorlage;
    if (!_Artikelliste_Auswahl(vorlage) || vorlage.trimmed().isEmpty())
        return;
    _Arbeitsplan_Speichern(true);
    // The unit and the option are settled before the loop, as they hold for all rows. Program and
    // tool are copied only if the option is "J"; a missing _dataGlobal counts as no.
    const bool sekunden = Zeiteinheit == QStringLiteral("Sek");
    const bool progWerkzeug =
        _dataGlobal && _dataGlobal->VkArtikel_ProgWerkzeug_Kopieren.trimmed().toUpper() == QStringLiteral("J");
    auto q = QScopedPointer<mv::db::Query>(new mv::db::Query);
    q->setTransaction(ta_Arbeit);
    try {
        if (!ta_Arbeit->active())
            ta_Arbeit->start();
        q->setSql(QStringLiteral("select * from ARBEIT_A where ARTIKELNR=:cArtikelNr order by AGPOS"));
        q->paramByName(QStringLiteral("cArtikelNr")).setAsString(vorlage.trimmed());
        q->open();
        // The copied values are to stay as they are. With the handlers on, setting KOSTST would
        // look up the cost centre and overwrite the operation text, the rates and possibly the
        // set-up time with its defaults.
        m_arbeitAktiv = false;
        for (; !q->eof(); q->next()) {
            QArbeit->append();
            auto& f = *QArbeit;
            // The key must be new for this table, whereas AGPOS and the other columns below are
            // taken over unchanged from the source row.
            f.fieldByName(QStringLiteral("NUMMER")).setAsInteger(_dataVorkalk->_VkArbeit_NextNummer());
            f.fieldByName(QStringLiteral("ARTIKELNR")).setAsString(m_geladen);
            for (const char* n : {"AGPOS", "ANZAHL", "KOSTST", "ARBGANG", "RZEIT", "EZEIT"})
                f.fieldByName(QLatin1String(n)).setValue(q->fieldByName(QLatin1String(n)).value());
            // The piece time is converted for a plan kept in seconds: 1.5 becomes 90. It
            // overwrites the value that the loop above has just copied, so it has to come after
            // it. RZEIT is taken over unconverted.
            if (sekunden)
                f.fieldByName(QStringLiteral("EZEIT")).setAsDouble(q->fieldByName(QStringLiteral("EZEIT")).asDouble() * 60);
            if (progWerkzeug && q->findField(QStringLiteral("PROGWERKZEUG")))
                f.fieldByName(QStringLiteral("PROGWERKZEUG")).setValue(q->fieldByName(QStringLiteral("PROGWERKZEUG")).value());
            QArbeit->post();
        }
        m_arbeitAktiv = true;
        q->close();
        // Reached only when every row has been posted, so a partly copied plan is not kept.
        transaktionBehalten(ta_Arbeit);
    } catch (const std::exception& e) {
        // The flag must be on again before anything else happens, or later input in the grid would
        // no longer be calculated. The open row is then cancelled before the transaction is taken
        // back, because a row in edit would otherwise outlive it.
        m_arbeitAktiv = true;
        if (QArbeit->isEditing())
            QArbeit->cancel();
        transaktionZuruecknehmen(ta_Arbeit, true);
        fensterbau::datenbankfehler(QArbeit, QStringLiteral("TFVkArtikel.btArbEinzelteilClick()"), e);
    }
    // Runs after success and after an error alike and replaces the rows in memory by the stored
    // ones.
    _Arbeitsplan_Lesen(m_geladen);
}

// Replaces the work plan by the one in the Excel file named in the head. It does nothing without a
// path or a loaded article.
void TFVkArtikel::mnuExcelArbeitsplanNeuClick()
{
    const QString datei = kopfText("EXTERNE_KALKULATION_PFAD");
    if (datei.isEmpty() || m_geladen.isEmpty())
        return;
    // The question is asked only if there are operations to lose; an empty plan is filled straight
    // away.
    if (QArbeit->active() && !QArbeit->isEmpty()
        && messageDlg(QStringLiteral("Vorhandenen Arbeitplan löschen und Arbeitsplan \r\naus Exceldatei übernehmen?"),
                      MsgType::Information, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    // Own changes are saved and their transaction is ended before the import. The import works
    // through _dataVorkalk and is not given ta_Arbeit, so changes still open in this window could
    // hide from it or stand in its way.
    _Arbeitsplan_Speichern(false);
    transaktionFestschreiben(ta_Arbeit);
    T_dataOleOffice office;
    // Collects messages on single points of the import. They are shown one by one after the
    // result, and the plan is then reread whatever the outcome.
    QStringList fehler;
    _Ergebnis_Zeigen(vkartikel::arbeitsplanAusExcel(*_dataVorkalk, m_geladen, datei, office, &fehler),
                     QStringLiteral("TFVkArtikel.mnuExcelArbeitsplanNeuClick()"));
    for (const QString& f : fehler)
        messageDlg(f, MsgType::Error, mv::vcl::mbOK);
    _Arbeitsplan_Lesen(m_geladen);
}

// Fetches only the times from the Excel file, so there is no question about losing the plan. As
// with the full import, the window's transaction is ended first and the plan reread at the end.
void TFVkArtikel::mnuExcelArbeitsplanZeitenClick()
{
    const QString datei = kopfText("EXTERNE_KALKULATION_PFAD");
    if (datei.isEmpty() || m_geladen.isEmpty())
        return;
    _Arbeitsplan_Speichern(false);
    transaktionFestschreiben(ta_Arbeit);
    T_dataOleOffice office;
    _Ergebnis_Zeigen(vkartikel::zeitenAusExcel(*_dataVorkalk, m_geladen, datei, office),
                     QStringLiteral("TFVkArtikel.mnuExcelArbeitsplanZeitenClick()"));
    _Arbeitsplan_Lesen(m_geladen);
}

void TFVkArtikel::excelSchalten()
{
    // Only whether a path is entered counts here, not whether the file exists; that is checked
    // when the file is opened. The three buttons must have been built before the head's path field
    // can change, as its handler leads here.
    const bool datei = !kopfText("EXTERNE_KALKULATION_PFAD").isEmpty();
    mnuExcelArbeitsplanNeu->setEnabled(datei);
    mnuExcelArbeitsplanZeiten->setEnabled(datei);
    btExterne_Kalkulation->setEnabled(datei);
}

void TFVkArtikel::_Kopien_Anzeigen()
{
    if (m_geladen.isEmpty())
        return;
    // Uses the transaction of the document list for its own query, so both share the same view of
    // the data.
    neuOeffnen(qry_Kopien, ta_St_Dokumente, QStringLiteral("sArtikelNr"), m_geladen);
}

// --- material and purchase prices ---------------------------------------------------------------------------

bool TFVkArtikel::Materialstamm_Editierbar() const
{
    // Three hurdles in turn: the option must not be "N", the user's right on the material form
    // must be readable, and it must be 0. A right of 0 gives true, a right of 1 false. An option
    // with other content, or no right management at all, does not block.
    if (_dataGlobal && _dataGlobal->VORKALK_MATSTAMM_EDITIERBAR.trimmed().toUpper() == QStringLiteral("N"))
        return false;
    // the user may change materials only where the material form lets him
    if (dataAppGuard) {
        // a right that cannot be read leaves the material unchanged
        const TErgebnis<int> recht = dataAppGuard->_Get_Recht_Komponente(QStringLiteral("TFMatstamm"));
        // The order within the condition matters: the value may be looked at only once the result
        // is known to be good. A failed query has already been shown to the user by then.
        if (!_Ergebnis_Zeigen(recht, QStringLiteral("dataAppGuard._Get_Recht_Komponente")) || *recht != 0)
            return false;
    }
    return true;
}

// Stores an open edit of the material master. False means that nothing was written, which includes
// the ordinary case that there was nothing to save, so it is not a sign of an error by itself.
bool TFVkArtikel::_Materialstamm_Speichern()
{
    if (!ibMatstamm->active() || !ibMatstamm->isEditing())
        return false;
    if (!Materialstamm_Editierbar()) {
        // Without permission the input is discarded rather than left open, so the fields go back
        // to the stored values.
        ibMatstamm->cancel();
        return false;
    }
    if (!fensterbau::speichern(ibMatstamm))
        return false;
    transaktionBehalten(ta_Matstamm);
    return true;
}

// Shows the master data and purchase prices of the head's material and marks an outdated price. It
// is called after nearly every change to the material, so it has to cope with a closed head and
// with no material at all.
void TFVkArtikel::_Material_Anzeigen()
{
    const int mat = ibVkArtikel->active() && !ibVkArtikel->isEmpty()
                        ? ibVkArtikel->fieldByName(QStringLiteral("MATERIALNR")).asInteger()
                        : 0;
    // The mark is removed first, since the early exits below would otherwise leave the red of the
    // previous material standing.
    dbMaterialpreis->setStyleSheet(QString());
    // Both queries run in ta_Matstamm, so both are closed before that transaction is renewed. With
    // a material number of 0 they stay closed and the fields are empty.
    ibMatstamm->close();
    ibEkPreiseMaterial->close();
    if (mat <= 0)
        return;
    transaktionErneuern(ta_Matstamm);
    // The master is opened before the prices, because the price handler adds the master's extra
    // charges. Its afterOpen also decides whether the group may be edited.
    ibMatstamm->paramByName(QStringLiteral("iMatNr")).setAsInteger(mat);
    ibMatstamm->open();
    ibEkPreiseMaterial->paramByName(QStringLiteral("iMaterialNr")).setAsString(QString::number(mat));
    ibEkPreiseMaterial->open();
    if (ibMatstamm->isEmpty())
        return;
    // the head's price no longer that of the material master
    const bool kalkuliert =
        _dataGlobal && _dataGlobal->VKARTIKEL_EKPREIS.trimmed().toUpper() == QLatin1String("K");
    // The option names the price the costing is based on: "K" stands for KALKEKPREIS, anything
    // else is compared with PREIS.
    const double referenz =
        ibMatstamm->fieldByName(kalkuliert ? QStringLiteral("KALKEKPREIS") : QStringLiteral("PREIS")).asDouble();
    const double preis = ibVkArtikel->fieldByName(QStringLiteral("MATERIALPREIS")).asDouble();
    // Compared at two decimals, as the head's price is stored that way. A master price of 12.344
    // against 12.34 in the head is equal, 12.35 against 12.34 turns the field red.
    if (_Runden(2, referenz) != _Runden(2, preis))
        dbMaterialpreis->setStyleSheet(QStringLiteral("color: red"));
}

double TFVkArtikel::_Formatgewicht_Rechnen(double X, double Y, double Z, double SpezGewicht, double Faktor)
{
    // Lengths and widths are divided by 1000, and a missing one counts as 1000, so it acts as
    // factor 1; a missing Z counts as 1 too. 2000 by 1000 by 3 gives 6, and with a specific weight
    // of 7.85 the result is 47.1. Without a specific weight Faktor takes its place.
    const double v = (X == 0 ? 1000 : X) / 1000 * (Y == 0 ? 1000 : Y) / 1000 * (Z == 0 ? 1 : Z);
    return SpezGewicht > 0 ? SpezGewicht * v : v * Faktor;
}

// Recomputes format price and weight of the material, stores them with the user's changes and
// passes the result on to the article. False means that the costing was not updated.
bool TFVkArtikel::_Format_Aktualisieren()
{
    if (!ibMatstamm->active() || ibMatstamm->isEmpty())
        return false;
    if (!Materialstamm_Editierbar()) {
        if (ibMatstamm->isEditing())
            ibMatstamm->cancel();
        return false;
    }
    auto d = [this](const char* n) { return ibMatstamm->fieldByName(QLatin1String(n)).asDouble(); };
    auto i = [this](const char* n) { return ibMatstamm->fieldByName(QLatin1String(n)).asInteger(); };
    // The shared object is used where there is one; otherwise an own one lives until the end of
    // this method. material is only a view of either and must not be deleted.
    std::unique_ptr<T_dataMaterial> eigenes;
    T_dataMaterial* material = _dataMaterial;
    if (!material) {
        eigenes = std::make_unique<T_dataMaterial>();
        material = eigenes.get();
    }
    const TErgebnis<double> wert = material->_Mat_rechne_Wert(i("MEHNR"), i("PREISMENGENEINHEIT"), d("FORMATX"),
                                                              d("FORMATY"), d("FORMATZ"), d("PREIS"), 1,
                                                              d("PREISEINH"), d("FAKTOR"), 0);
    // no format price of 0 stored when the value could not be computed
    if (!_Ergebnis_Zeigen(wert, QStringLiteral("_Mat_rechne_Wert")))
        return false;
    // Rounded to two decimals first and then to three, so the stored format price has no more than
    // two: 12.3456 becomes 12.35 and stays so. The weight below is rounded to three directly.
    const double formatpreis = _Runden_Kaufmaennisch(3, _Runden_Kaufmaennisch(2, *wert));
    const double gewicht = _Runden_Kaufmaennisch(
        3, _Formatgewicht_Rechnen(d("FORMATX"), d("FORMATY"), d("FORMATZ"), d("SPEZIFISCHES_GEWICHT"), d("FAKTOR")));
    // Writes just the values that differ, so a material already up to date is not put into edit
    // for nothing. Inside the loop wert is the new number and hides the calculation's result of
    // the same name.
    for (const auto& [feld, wert] : {std::pair{"FORMATPREIS", formatpreis}, std::pair{"GEWICHT", gewicht}}) {
        if (d(feld) == wert)
            continue;
        if (!ibMatstamm->isEditing())
            ibMatstamm->edit();
        ibMatstamm->fieldByName(QLatin1String(feld)).setAsDouble(wert);
    }
    // Also reached with an edit the user began in another field, such as the price, which is then
    // saved along. If nothing was changed at all, the save is skipped and the display is still
    // renewed.
    if (ibMatstamm->isEditing() && !_Materialstamm_Speichern())
        return false;
    // The order follows the dependence: the stored master is read again, its price goes into the
    // head, and the material costs are computed from the head.
    _Material_Anzeigen();
    _Materialpreis_Aktualisieren();
    btAnzahl_Teile_rechnenClick();
    return true;
}

// Carries the current master price into the head, if the option provides for it, and saves the
// head. The material is opened first if it is not yet shown.
void TFVkArtikel::_Materialpreis_Aktualisieren()
{
    if (!ibVkArtikel->active() || ibVkArtikel->isEmpty())
        return;
    if (!ibMatstamm->active() || ibMatstamm->isEmpty())
        _Material_Anzeigen();
    if (ibMatstamm->active() && !ibMatstamm->isEmpty()) {
        const QString basis = _dataGlobal ? _dataGlobal->VKARTIKEL_EKPREIS.trimmed().toUpper() : QString();
        const double a = _Runden_Kaufmaennisch(2, ibMatstamm->fieldByName(QStringLiteral("KALKEKPREIS")).asDouble());
        const double p = _Runden_Kaufmaennisch(2, ibMatstamm->fieldByName(QStringLiteral("PREIS")).asDouble());
        // "K" takes KALKEKPREIS, "A" takes PREIS, each rounded to two decimals: 12.346 becomes
        // 12.35. With any other setting the price in the head is left to the user.
        if (basis == QLatin1String("K") || basis == QLatin1String("A")) {
            const double neu = basis == QLatin1String("K") ? a : p;
            // Compared before writing, so that an unchanged price does not open an edit. The save
            // below still runs if the user had already begun one.
            if (ibVkArtikel->fieldByName(QStringLiteral("MATERIALPREIS")).asDouble() != neu) {
                if (!ibVkArtikel->isEditing())
                    ibVkArtikel->edit();
                ibVkArtikel->fieldByName(QStringLiteral("MATERIALPREIS")).setAsDouble(neu);
            }
        }
    }
    if (ibVkArtikel->isEditing())
        _Artikelkopf_Speichern(false);
    dbMaterialpreis->setStyleSheet(QString());
}

// Prices and master data share a transaction and can only be renewed together, so showing the
// prices means showing the whole material.
void TFVkArtikel::_Material_EkPreise_Anzeigen() { _Material_Anzeigen(); }

// Assigns a material to the article, with sizes and price from the master, then saves the head and
// computes the material costs. The master is read before the head is touched, so an unknown number
// leaves the head as it was.
bool TFVkArtikel::_Material_Setzen(int MaterialNr)
{
    if (MaterialNr <= 0 || !ibVkArtikel->active() || ibVkArtikel->isEmpty())
        return false;
    auto q = QScopedPointer<mv::db::Query>(new mv::db::Query);
    q->setTransaction(ta_Matstamm);
    if (!ta_Matstamm->active())
        ta_Matstamm->start();
    q->setSql(QStringLiteral("select FORMATX, FORMATY, PREIS, KALKEKPREIS from MATSTAMM where MATERIALNR = :N"));
    q->paramByName(QStringLiteral("N")).setAsInteger(MaterialNr);
    q->open();
    if (q->eof()) {
        messageDlg(QStringLiteral("Das Material ") + QString::number(MaterialNr)
                       + QStringLiteral(" ist nicht vorhanden."),
                   MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    const QString basis = _dataGlobal ? _dataGlobal->VKARTIKEL_EKPREIS.trimmed().toUpper() : QString();
    // "K" selects the calculated purchase price. All other settings look at PREIS, though with "S"
    // the value is not used further down.
    const double preis = basis == QStringLiteral("K") ? q->fieldByName(QStringLiteral("KALKEKPREIS")).asDouble()
                                                       : q->fieldByName(QStringLiteral("PREIS")).asDouble();
    ibVkArtikel->edit();
    auto& k = *ibVkArtikel;
    k.fieldByName(QStringLiteral("MATERIALNR")).setAsInteger(MaterialNr);
    // Sizes already entered are respected: only if both are 0 does the whole format become the
    // part. A format of 2000 by 1000 then gives the sizes 2000 and 1000 and one part per format.
    if (k.fieldByName(QStringLiteral("TEILEMASS1")).asDouble() == 0
        && k.fieldByName(QStringLiteral("TEILEMASS2")).asDouble() == 0) {
        k.fieldByName(QStringLiteral("TEILEMASS1")).setAsDouble(q->fieldByName(QStringLiteral("FORMATX")).asDouble());
        k.fieldByName(QStringLiteral("TEILEMASS2")).setAsDouble(q->fieldByName(QStringLiteral("FORMATY")).asDouble());
        k.fieldByName(QStringLiteral("TEILEPROFORMAT")).setAsDouble(1);
    }
    // With the setting "S" the price in the head stays as entered, even though the material is
    // another one now.
    if (basis != QStringLiteral("S"))
        k.fieldByName(QStringLiteral("MATERIALPREIS")).setAsDouble(_Runden_Kaufmaennisch(2, preis));
    q->close();
    // Saved before the calculation, which works from the stored article.
    _Artikelkopf_Speichern(false);
    btAnzahl_Teile_rechnenClick();
    return true;
}

void TFVkArtikel::btMatListClick()
{
    int mat = 0;
    if (!_Materialliste_Auswahl(mat) || mat <= 0)
        return;
    // Only a material already assigned calls for the question. _Material_Setzen would keep the
    // sizes entered for the old one, as it fills them in only when both are 0.
    if (ibVkArtikel->fieldByName(QStringLiteral("MATERIALNR")).asInteger() > 0
        && messageDlg(QStringLiteral("soll das bestehende Material durch \r\ndas gewählte Material ersetzt werden ?"),
                      MsgType::Warning, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    _Material_Setzen(mat);
}

void TFVkArtikel::btMaterialbedarf_loeschenClick()
{
    if (!ibVkArtikel->active() || ibVkArtikel->isEmpty() || !ja(QStringLiteral("soll das Material gelöscht werden ?")))
        return;
    // Number, sizes, price and costs are all set to 0 together. That also clears the way for the
    // next _Material_Setzen, which offers the format size only while both part sizes are 0.
    ibVkArtikel->edit();
    for (const char* n : {"MATERIALNR", "TEILEMASS1", "TEILEMASS2", "TEILEMASS3", "TEILEPROFORMAT", "MATERIALPREIS",
                          "GERECHNETE_MATKOSTEN"})
        ibVkArtikel->fieldByName(QLatin1String(n)).setAsDouble(0);
    _Artikelkopf_Speichern(true);
    // With the number at 0 this closes the master data and the price list, so the page no longer
    // shows the removed material.
    _Material_Anzeigen();
}

void TFVkArtikel::btAnzahl_Teile_rechnenClick()
{
    if (m_geladen.isEmpty())
        return;
    // _Materialbedarf_Rechnen is given just the article number, so sizes and price still open in
    // the head have to be saved before. Afterwards the head is read again to show the stored
    // results, and then the material, whose number and price comparison come from the head.
    _Artikelkopf_Speichern(false);
    _Ergebnis_Zeigen(_dataVorkalk->_Materialbedarf_Rechnen(m_geladen),
                     QStringLiteral("T_dataVorkalk._Materialbedarf_Rechnen()"));
    _Artikelkopf_Anzeigen(m_geladen);
    _Material_Anzeigen();
}

void TFVkArtikel::_EkPreise_Anzeigen()
{
    if (m_geladen.isEmpty())
        return;
    // Reopens the article's prices in a transaction of their own, separate from the prices of the
    // material.
    neuOeffnen(ibEkPreise, ta_EkPreise, QStringLiteral("cArtikelNr"), m_geladen);
}

void TFVkArtikel::btn_EKPreise_NeuClick()
{
    if (m_geladen.isEmpty())
        return;
    if (!ibEkPreise->active())
        _EkPreise_Anzeigen();
    // Starts a row that onNewRecord fills with its defaults. It is not stored yet: that happens
    // when the user leaves the row and it is posted, with afterPost keeping it.
    ibEkPreise->append();
    grdEkPreise->setFocus();
}

void TFVkArtikel::btn_EKPreise_loeschenClick()
{
    const int nummer = aktuelleNummer(ibEkPreise);
    if (nummer <= 0 || !ja(QStringLiteral("Soll der Preis gelöscht werden?")))
        return;
    // An edit in the row is given up, as the row is to be deleted by its number anyway and must
    // not be posted afterwards.
    if (ibEkPreise->isEditing())
        ibEkPreise->cancel();
    _Ergebnis_Zeigen(_dataVorkalk->_EkPreis_Loeschen(nummer), QStringLiteral("T_dataVorkalk._EkPreis_Loeschen()"));
    _EkPreise_Anzeigen();
}

// --- costing ----------------------------------------------------------------------------------------------

void TFVkArtikel::_Kosten_Lesen()
{
    if (m_geladen.isEmpty())
        return;
    // the four lists share their transaction: read afresh once, then each
    // opened on its remembered row
    int merken[4];
    for (int i = 0; i < 4; ++i) {
        mv::db::Query* q = Kostenlisten[i].Zeilen;
        // 0 stands for a list that was closed or empty; after the reopening no row is searched for
        // it then.
        merken[i] = q->active() && !q->isEmpty() ? q->fieldByName(QStringLiteral("NUMMER")).asInteger() : 0;
        q->close();
    }
    // All four queries had to be closed before this, which is why closing and opening are two
    // separate loops.
    transaktionErneuern(ta_Kosten);
    for (int i = 0; i < 4; ++i) {
        TKostenliste& k = Kostenlisten[i];
        k.Zeilen->paramByName(QStringLiteral("sArtikelNr")).setValue(m_geladen);
        k.Zeilen->open();
        if (merken[i] > 0)
            k.Zeilen->locate(QStringLiteral("NUMMER"), merken[i]);
        // The templates are loaded once and then kept for the life of the window. A box that is
        // still empty, because there was no template for it, is tried again at the next reading.
        if (k.Vorlagen->count() == 0)
            vorlagenLaden(k);
    }
    // The totals are not added up from the lists but taken from the head. Whoever calls this after
    // a costing must therefore have read the head again first, as _Kosten_Neu_Rechnen and
    // btn_KalkulationClick do.
    if (ibVkArtikel->active() && !ibVkArtikel->isEmpty()) {
        const QLocale de(QLocale::German);
        auto betrag = [&](const char* feld) {
            return de.toString(ibVkArtikel->fieldByName(QLatin1String(feld)).asDouble(), 'f', 2);
        };
        lbl_Herstellkosten->setText(betrag("HERSTELLKOSTEN"));
        lbl_Kalkpreis->setText(betrag("KALKPREIS"));
        lbl_SummeAuftragskosten->setText(betrag("RUESTKOSTEN"));
        // The one-time costs are held in two columns of the head and shown as one sum: 1200 and
        // 34.5 appear as 1.234,50 in German notation.
        lbl_SummeEinmalkosten->setText(
            de.toString(ibVkArtikel->fieldByName(QStringLiteral("PROGRAMMKOSTEN")).asDouble()
                            + ibVkArtikel->fieldByName(QStringLiteral("WERKZEUGKOSTEN")).asDouble(),
                        'f', 2));
        dbEinzelpreis->setText(lbl_Kalkpreis->text());
    }
}

// Saves the open edits of the lists in turn and stops at the first that fails; the shared
// transaction is then not kept here. A successful post also plans a new summing through afterPost.
bool TFVkArtikel::_Kosten_Speichern()
{
    for (const TKostenliste& k : Kostenlisten)
        if (k.Zeilen->active() && k.Zeilen->isEditing() && !fensterbau::speichern(k.Zeilen))
            return false;
    transaktionBehalten(ta_Kosten);
    return true;
}

// The common end of each change to a cost line: save, sum up in the database, show. The head is
// read before the lists because _Kosten_Lesen takes its totals from there.
void TFVkArtikel::_Kosten_Neu_Rechnen()
{
    if (m_geladen.isEmpty())
        return;
    allesSpeichern();
    // The summing is given only the article number and not this transaction. Ending it first makes
    // the changes of the window part of what is summed.
    transaktionFestschreiben(ta_Kosten);
    hundertWarnungenZeigen(_dataVorkalk->_Kosten_Summieren(m_geladen),
                              QStringLiteral("T_dataVorkalk._Kosten_Summieren()"),
                              QStringLiteral("TFVkArtikel._Kosten_Neu_Rechnen"));
    _Artikelkopf_Anzeigen(m_geladen);
    _Kosten_Lesen();
}

void TFVkArtikel::vorlagenLaden(TKostenliste& Liste)
{
    // the cost templates of the list's kinds, in a short reading transaction
    // of their own (the lookups of the window stay open)
    mv::db::Transaction t;
    t.setParams(datenzugriff::rcParameter());
    TransaktionsWaechter ta(datenzugriff::gebunden(&t));
    // The kinds are joined between quotes: "A" and "B" turn '%1' into 'A', 'B'. The kinds come
    // from the list's own Arten, which thereby decides what templates it offers.
    const auto q = datenzugriff::abfrage(
        &t, QStringLiteral("select NUMMER, KOSTENBEZEICHNUNG from KALKULATIONSWERTE where KOSTENART in ('%1') "
                                  "order by KOSTENBEZEICHNUNG")
                       .arg(Liste.Arten.join(QStringLiteral("', '"))));
    // The visible text is the description, the number goes along as item data. _Kosten_Hinzufuegen
    // reads the template by that number, so equal descriptions do not get mixed up.
    for (q->open(); !q->eof(); q->next())
        Liste.Vorlagen->addItem(q->fieldByName(QStringLiteral("KOSTENBEZEICHNUNG")).asString(),
                                q->fieldByName(QStringLiteral("NUMMER")).asInteger());
    q->close();
    ta.festschreiben();
    // A combo box selects its first entry as soon as it is filled. Without this reset, a click on
    // the add button would insert a template that nobody has chosen.
    Liste.Vorlagen->setCurrentIndex(-1);
}

// Copies a template into the article as a cost line and recalculates. Liste is the index into
// Kostenlisten, 0 to 3; without a chosen template it returns false and changes nothing.
bool TFVkArtikel::_Kosten_Hinzufuegen(int Liste)
{
    if (m_geladen.isEmpty() || Liste < 0 || Liste > 3)
        return false;
    TKostenliste& k = Kostenlisten[Liste];
    if (k.Vorlagen->currentText().trimmed().isEmpty() || k.Vorlagen->currentIndex() < 0)
        return false;
    // The template's values are copied out, so its reading transaction can end with the block
    // below and is not held open while the new line is written.
    QVariantMap v;
    {
        mv::db::Transaction t;
        t.setParams(datenzugriff::rcParameter());
        TransaktionsWaechter ta(datenzugriff::gebunden(&t));
        const auto q = datenzugriff::abfrage(&t, QStringLiteral("select * from KALKULATIONSWERTE where NUMMER = :N"),
                                             {{QStringLiteral("N"), k.Vorlagen->currentData()}});
        q->open();
        if (q->eof())
            return false;
        for (const char* f : {"KOSTENBEZEICHNUNG", "KOSTENART", "WERT", "ERFORDERLICH", "PLUSMINUS", "EINHEIT", "BEZUG",
                              "EDITIERBAR", "STANDARDKOSTEN", "ANZEIGEIMANGEBOT", "ZUSATZARTIKELNR"})
            v.insert(QLatin1String(f), q->fieldByName(QLatin1String(f)).value());
        q->close();
        ta.festschreiben();
    }
    // Open edits are saved before the new line is created, because the recalculation at the end
    // reads all four lists again.
    _Kosten_Speichern();
    // order and one-time costs keep the template's extra article
    const bool mitZusatz = Liste >= 2;
    if (const TErgebnis<> r = _dataVorkalk->_Artikelkosten_Anlegen(
            m_geladen, v.value(QStringLiteral("KOSTENBEZEICHNUNG")).toString(), v.value(QStringLiteral("KOSTENART")).toString(),
            v.value(QStringLiteral("WERT")).toDouble(), v.value(QStringLiteral("ERFORDERLICH")).toString(),
            v.value(QStringLiteral("PLUSMINUS")).toInt(), v.value(QStringLiteral("EINHEIT")).toInt(),
            v.value(QStringLiteral("BEZUG")).toInt(), v.value(QStringLiteral("EDITIERBAR")).toString(),
            v.value(QStringLiteral("STANDARDKOSTEN")).toString(), v.value(QStringLiteral("ANZEIGEIMANGEBOT")).toString(),
            mitZusatz ? v.value(QStringLiteral("ZUSATZARTIKELNR")).toString() : QString());
        !r) {
        // Shown directly with the message of the result. The lists are not reread then, as nothing
        // was added.
        messageDlg(r.Meldung(), MsgType::Error, mv::vcl::mbAbort);
        return false;
    }
    _Kosten_Neu_Rechnen();
    return true;
}

bool TFVkArtikel::_Kosten_Entfernen(int Liste)
{
    if (m_geladen.isEmpty() || Liste < 0 || Liste > 3)
        return false;
    TKostenliste& k = Kostenlisten[Liste];
    if (!k.Zeilen->active() || k.Zeilen->isEmpty())
        return false;
    const QString frage = Liste == 1 ? QStringLiteral("Soll der Eintrag gelöscht werden?")
                                     : QStringLiteral("Soll dieser Eintrag gelöscht werden?");
    if (mv::vcl::messageDlg(frage, mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo) == mv::vcl::mrNo)
        return false;
    // The key is read while the row is still in place; the deletion and the messages after it do
    // not depend on the cursor any more.
    const int nummer = k.Zeilen->fieldByName(QStringLiteral("NUMMER")).asInteger();
    // A value half entered in the line to be deleted is dropped, since saving it would only start
    // another summing.
    if (k.Zeilen->isEditing())
        k.Zeilen->cancel();
    // The deletion runs outside this transaction, so it is ended first and cannot hold the line.
    // The sums are then renewed in the same way as after adding.
    transaktionFestschreiben(ta_Kosten);
    if (!_Ergebnis_Zeigen(_dataVorkalk->_Artikelkosten_Loeschen(nummer),
                          QStringLiteral("T_dataVorkalk._Artikelkosten_Loeschen()")))
        return false;
    _Kosten_Neu_Rechnen();
    return true;
}

// The full costing: works out the article from its material, plan and parts anew, where
// _Kosten_Neu_Rechnen merely adds up the cost lines.
void TFVkArtikel::btn_KalkulationClick()
{
    if (m_geladen.isEmpty())
        return;
    // What is still open in the window is saved and the three transactions are ended, so the
    // costing starts from the stored state and not from an older one.
    allesSpeichern();
    for (mv::db::Transaction* t : {ta_Kosten, ta_Arbeit, ta_Stueckli})
        transaktionFestschreiben(t);
    // The lambda limits the life of the wait cursor to the calculation. It is gone before the
    // warnings appear, so the user answers them with the normal pointer.
    const TErgebnis<int> r = [&] {
        mv::vcl::WaitCursor sanduhr;
        return _dataVorkalk->_Kalkulation_Rechnen(m_geladen);
    }();
    hundertWarnungenZeigen(r, QStringLiteral("T_dataVorkalk._Kalkulation_Rechnen()"),
                              QStringLiteral("TFVkArtikel.btn_KalkulationClick"));
    // Everything the costing may have changed is read again, the head before the cost lists, since
    // their totals come from it. The parts list is read for the type "B" alone.
    _Artikelkopf_Anzeigen(m_geladen);
    _Arbeitsplan_Lesen(m_geladen);
    if (Typ() == QStringLiteral("B"))
        _Stueckliste_Lesen(m_geladen);
    _Kosten_Lesen();
}

// --- documents ------------------------------------------------------------------------------------------------

void TFVkArtikel::_Grafik_Anzeigen()
{
    if (m_geladen.isEmpty())
        return;
    // An error in the document list is reported here and goes no further, so the rest of the
    // window can still be shown for the article.
    try {
        // Closed before its transaction is renewed and opened again with both filters: the kind of
        // owner and the article number.
        qry_St_Dokumente->close();
        transaktionErneuern(ta_St_Dokumente);
        qry_St_Dokumente->paramByName(QStringLiteral("sDOKUID")).setAsString(artikeldoku::DokuId_Artikel);
        qry_St_Dokumente->paramByName(QStringLiteral("sARTIKELNUMMER")).setAsString(m_geladen);
        qry_St_Dokumente->open();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qry_St_Dokumente, QStringLiteral("TFVkArtikel._Grafik_Anzeigen()"), e);
    }
}

// Registers a file as document of the loaded article and shows the list again. True means that an
// entry with a positive number was created.
bool TFVkArtikel::_Dokument_Hinzufuegen(const QString& Datei)
{
    if (m_geladen.isEmpty() || Datei.trimmed().isEmpty())
        return false;
    const QFileInfo fi(Datei);
    TArtikelDokument d;
    d.ArtikelNr = m_geladen;
    d.Dateiname = fi.fileName();
    // The folder is stored with native separators and one at its end. The preview and
    // btn_view_IMGClick rely on this, since they put folder and name together without adding any.
    d.Dateipfad = QDir::toNativeSeparators(fi.absolutePath()) + QDir::separator();
    d.Bearbeiter = Aktueller_Anmeldename;
    if (_dataGlobal)
        d.Reportvorgabe = _dataGlobal->PFADVORGABE_ARTIKEL_REPORTS;
    const TErgebnis<int> nummer = artikeldoku::dokumentAnlegen(d);
    // The number may be looked at only after the result has proved good; a failure has been shown
    // by then, and the list is reread in both cases.
    const bool ok = _Ergebnis_Zeigen(nummer, QStringLiteral("artikeldoku.dokumentAnlegen()")) && *nummer > 0;
    _Grafik_Anzeigen();
    return ok;
}

void TFVkArtikel::btn_del_IMGClick()
{
    const int nummer = aktuelleNummer(qry_St_Dokumente);
    if (nummer <= 0)
        return;
    // The name is read for the question only. What is deleted is decided by the number, as several
    // documents may have the same name.
    const QString name = qry_St_Dokumente->fieldByName(QStringLiteral("DATEINAME")).asString();
    if (!ja(QStringLiteral("Soll das Domument ") + name + QStringLiteral(" gelöscht werden?")))
        return;
    _Ergebnis_Zeigen(artikeldoku::dokumentLoeschen(nummer), QStringLiteral("artikeldoku.dokumentLoeschen()"));
    _Grafik_Anzeigen();
}

void TFVkArtikel::btn_view_IMGClick()
{
    if (!qry_St_Dokumente->active() || qry_St_Dokumente->isEmpty())
        return;
    // The same joining as for the preview: the stored folder already ends with a separator.
    const QString datei = qry_St_Dokumente->fieldByName(QStringLiteral("DATEIPFAD")).asString().trimmed()
                          + qry_St_Dokumente->fieldByName(QStringLiteral("DATEINAME")).asString().trimmed();
    if (!QFileInfo::exists(datei)) {
        messageDlg(QStringLiteral("Dokument wurde nicht gefunden ! (Pfad,Datei)"), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // only documents and drawings go to the desktop, never programs or scripts
    if (!vkartikel::dokumentErlaubt(datei) || _Shell_Dokument_Oeffnen(datei) == Shell_Ziel_Verweigert)
        messageDlg(QStringLiteral("Datei kann nicht geöffnet werden !"), MsgType::Information, mv::vcl::mbOK);
}

// Opens the external calculation named in the head with the program the desktop provides for it.
// excelSchalten enables the button by the path alone, so whether the file exists has to be checked
// here.
void TFVkArtikel::btExterne_KalkulationClick()
{
    const QString datei = kopfText("EXTERNE_KALKULATION_PFAD");
    if (datei.isEmpty())
        return;
    if (!QFileInfo::exists(datei)) {
        messageDlg(QStringLiteral("Dokument wurde nicht gefunden ! (Pfad,Datei)"), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // The kind of file is checked first, and one that is not permitted does not reach the desktop
    // at all. Both refusals give the same message, just as in btn_view_IMGClick.
    if (!vkartikel::dokumentErlaubt(datei) || _Shell_Dokument_Oeffnen(datei) == Shell_Ziel_Verweigert)
        messageDlg(QStringLiteral("Datei kann nicht geöffnet werden !"), MsgType::Information, mv::vcl::mbOK);
}
