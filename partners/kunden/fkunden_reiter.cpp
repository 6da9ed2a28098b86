// The customer form's data tabs: contact persons, actions, discounts and
// extra prices, delivery and invoice addresses (edited in their grids),
// and the tabs of later areas embedded by class name. Each tab loads its
// rows only while it is the active one.
#include <QAbstractButton>
#include <QApplication>
#include <QStyle>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "components/util/imagelist.h"
#include "core/data/dataglobal.h"
#include "core/forms/auswahl.h"
#include "core/forms/eingebetteteseite.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "partners/kunden/fensterteile.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/verkaufspreise.h"
#include "partners/daten/ansprechpartner.h"
#include "partners/daten/datakunde.h"
#include "partners/daten/lieferadresswahl.h"
#include "partners/aktionen/aktionen.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "partners/kunden/fkunden.h"
#include "partners/kunden/kundenstamm.h"
#include "partners/kontaktevorgaenge/kontaktevorgaenge.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbmemo.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// the tabs of later areas, created by class name when first shown
const struct {
    // Text on the tab, stored as UTF-8 and converted with fromUtf8 because of the umlauts.
    const char* titel;
    // Class name under which the form is registered. It also becomes the object name of the
    // placeholder page, by which seiteEinbetten and datenLaden recognise the page.
    const char* klasse;
} kFremdeSeiten[] = {
    {"Angebote", "TFKundSt_Angebote"},
    {"Aufträge", "TFKunden_Auftraege"},
    {"Artikel", "TFKunden_Artikel"},
    {"QS-Berichte", "TFQS_Liste"},
    {"Automatische Hinweise", "TFAutomatische_Hinweise"},
};

// Columns of KDLIEFAD that are written back. VORGABE is missing because the select computes it.
// PLZ_ORT is listed although the grid does not show it, since beforePost fills it.
const QStringList kLieferadressSpalten = {QStringLiteral("KUNDENNR"), QStringLiteral("NAME"),
                                          QStringLiteral("BEZEICHNUNG"), QStringLiteral("STRASSE"),
                                          QStringLiteral("PLZ_ORT"), QStringLiteral("LAND"),
                                          QStringLiteral("PLZ"), QStringLiteral("ORT"),
                                          QStringLiteral("ANREDE"), QStringLiteral("KURZBEZEICHNUNG")};
// As for the delivery addresses, but with the two fields for invoices by e-mail and without
// KURZBEZEICHNUNG.
const QStringList kRechnungsadressSpalten = {
    QStringLiteral("KUNDENNR"), QStringLiteral("NAME"), QStringLiteral("BEZEICHNUNG"), QStringLiteral("STRASSE"),
    QStringLiteral("PLZ_ORT"),  QStringLiteral("PLZ"),  QStringLiteral("ORT"),         QStringLiteral("LAND"),
    QStringLiteral("ANREDE"),   QStringLiteral("RECHNUNG_EMAIL"), QStringLiteral("RECHNUNG_EMAIL_ADRESSE")};

// Adds a named page and hands its layout back through the last parameter. The builder below reuses
// one variable for all pages, so the widgets of a page must be added before the next call replaces
// the layout.
QWidget* seite(QTabWidget* reiter, const char* name, const QString& titel, QVBoxLayout*& layout)
{
    auto* s = benannt(new QWidget(reiter), name);
    layout = new QVBoxLayout(kundenfenster::seiteninhalt(s));
    reiter->addTab(s, titel);
    return s;
}

using kundenfenster::raster;

// the titles of the two picture columns of the contacts program's events:
// the kind (action or reaction) and the remembered mark
void kontakteTitelbilder(mv::comp::TwowDBGrid* g)
{
    auto* bilder = new mv::comp::TImageList(g);
    bilder->setObjectName(QStringLiteral("il_KontakteTitel"));
    QStyle* stil = QApplication::style();
    // The order of the icons fixes their index: the reload arrow becomes 0 for BILD_AKTREA, the
    // check mark 1 for BILD_GEMERKT. Swapping them here without the pairs below would swap the
    // titles.
    for (QStyle::StandardPixmap p : {QStyle::SP_BrowserReload, QStyle::SP_DialogApplyButton})
        bilder->Add(stil->standardIcon(p).pixmap(bilder->Width(), bilder->Height()));
    for (const auto& [feld, bild] : {std::pair{"BILD_AKTREA", 0}, std::pair{"BILD_GEMERKT", 1}})
        if (mv::comp::TwowDBGridColumn* c = g->Columns().ColumnByName(QLatin1String(feld))) {
            c->ImageList = bilder;
            c->TitleImageIndex = bild;
        }
}

QHBoxLayout* knopfleiste(QVBoxLayout* l, std::initializer_list<QPushButton*> knoepfe)
{
    auto* z = new QHBoxLayout;
    for (QPushButton* k : knoepfe)
        z->addWidget(k);
    // The stretch after the last button keeps the row left-aligned at its natural width.
    z->addStretch(1);
    l->addLayout(z);
    return z;
}

// "1" for the address that is the customer's default
const QString kVorgabe = QStringLiteral(
    ", case when kd.%1 = %2.NUMMER then 1 else 0 end as VORGABE from %3 %2 left outer join KUNDEN kd on (kd.KUNDENNR = "
    "%2.KUNDENNR)");

} // namespace

// Builds the tabs once: first the form's own pages, then empty pages for the embedded forms, last
// the wiring of buttons, grids and queries. Apart from qryAktionen, the queries and data sources
// are used as they stand, so they must exist before this call, as must ta_Daten. No rows are
// loaded here; that is left to datenLaden.
void TFKunden::datenreiterAufbauen(QWidget* eltern)
{
    // the record's pages of the base, beside the head data
    pc_Daten = pc_Details;
    // The tab widget leaves the old layout before it gets its new parent, so that the layout no
    // longer manages a widget that lives elsewhere.
    layout()->removeWidget(pc_Daten);
    pc_Daten->setParent(eltern);
    pc_Daten->setObjectName(QStringLiteral("pc_Daten"));
    // Qt hides a widget when its parent changes, so it has to be shown again.
    pc_Daten->show();
    QVBoxLayout* l = nullptr;

    // --- contact persons ---
    ts_Ansprech = seite(pc_Daten, "ts_Ansprech", QStringLiteral("Ansprechpartner"), l);
    btn_AspNeu = mv::vcl::button(ts_Ansprech, QStringLiteral("btn_AspNeu"), QStringLiteral("Neu"));
    btn_AspBearbeiten = mv::vcl::button(ts_Ansprech, QStringLiteral("btn_AspBearbeiten"), QStringLiteral("Bearbeiten"));
    btn_AspLoeschen = mv::vcl::button(ts_Ansprech, QStringLiteral("btn_AspLoeschen"), QStringLiteral("Löschen"));
    knopfleiste(l, {btn_AspNeu, btn_AspBearbeiten, btn_AspLoeschen});
    grd_Ansprech = raster(ts_Ansprech, "grd_Ansprech", dsAnsprech,
                          {{QStringLiteral("BRIEFANREDE"), QStringLiteral("Briefanrede")},
                           {QStringLiteral("NAME"), QStringLiteral("Name")},
                           {QStringLiteral("VORNAME"), QStringLiteral("Vorname")},
                           {QStringLiteral("FUNKTION"), QStringLiteral("Funktion")},
                           {QStringLiteral("EMAIL"), QStringLiteral("E-Mail  *")},
                           {QStringLiteral("TELEFON"), QStringLiteral("Telefon")},
                           {QStringLiteral("MOBILTELEFON"), QStringLiteral("Mobil")},
                           {QStringLiteral("FAX"), QStringLiteral("Fax")},
                           {QStringLiteral("ANSPRECH_WEIHNACHTSGESCHENK"), QStringLiteral("Weihnachts-~geschenk")},
                           {QStringLiteral("ANSPRECH_WEIHNACHTSKARTE"), QStringLiteral("Weihnachts-~karte")},
                           {QStringLiteral("NEWSLETTER_SPERRE"), QStringLiteral("Newsletter~Sperre")}});
    grd_Ansprech->KeyField = QStringLiteral("NR");
    l->addWidget(grd_Ansprech, 1);

    // --- actions ---
    qryAktionen = benannt(new mv::db::Query(this), "qryAktionen");
    qryAktionen->setTransaction(ta_Daten);
    // The coalesce treats a null SY_GELOESCHT as 'N'; without it the comparison with 'J' would be
    // null and such actions would vanish from the list. The customer number must stay the first
    // parameter, because datenLaden sets it by position.
    qryAktionen->setSql(QStringLiteral(
        "Select A.NUMMER, A.AKTIONSRICHTUNG, A.DATUM, A.BETREFF, A.TEXT, A.AKTIONSART, A.ANSPRECHPARTNER, A.STATUS, "
        "A.ZUSTAENDIGER, AA.BEZEICHNUNG as AKTIONSARTBEZ, AP.NAME as ANSPRECHPARTNERNAME, U.NAME as ZUSTAENDIGERNAME, "
        "AST.BEZEICHNUNG as AKTIONSSTATUSBEZ From AKTIONEN A Left Outer Join AKTIONSARTEN AA On (AA.NUMMER = "
        "A.AKTIONSART) Left Outer Join ANSPRECH AP On (AP.NR = A.ANSPRECHPARTNER) Left Outer Join USERDATEN U On "
        "(U.NUMMER = A.ZUSTAENDIGER) Left Outer Join AKTIONSSTATUS AST On (AST.NUMMER = A.STATUS) Where "
        "A.KUNDENNUMMER = :KUNDENNUMMER And coalesce(A.SY_GELOESCHT, 'N') <> 'J' Order By A.DATUM desc"));
    dsAktionen = benannt(new mv::db::DataSource(this), "dsAktionen");
    dsAktionen->setDataSet(qryAktionen);
    ts_Aktionen = seite(pc_Daten, "ts_Aktionen", QStringLiteral("Aktionen"), l);
    btn_AktNeu = mv::vcl::button(ts_Aktionen, QStringLiteral("btn_AktNeu"), QStringLiteral("Neu"));
    btn_AktAendern = mv::vcl::button(ts_Aktionen, QStringLiteral("btn_AktAendern"), QStringLiteral("Ändern"));
    btn_AktLoeschen = mv::vcl::button(ts_Aktionen, QStringLiteral("btn_AktLoeschen"), QStringLiteral("Löschen"));
    btn_AktAufgabe = mv::vcl::button(ts_Aktionen, QStringLiteral("btn_AktAufgabe"),
                                     QStringLiteral("Aufgabe / Termin erstellen"));
    knopfleiste(l, {btn_AktNeu, btn_AktAendern, btn_AktLoeschen, btn_AktAufgabe});
    grd_Aktionen = raster(ts_Aktionen, "grd_Aktionen", dsAktionen,
                          {{QStringLiteral("AKTIONSRICHTUNG"), QStringLiteral("Richtung")},
                           {QStringLiteral("AKTIONSARTBEZ"), QStringLiteral("Art")},
                           {QStringLiteral("DATUM"), QStringLiteral("Datum")},
                           {QStringLiteral("BETREFF"), QStringLiteral("Betreff")},
                           {QStringLiteral("TEXT"), QStringLiteral("Text")},
                           {QStringLiteral("ANSPRECHPARTNERNAME"), QStringLiteral("Ansprechpartner")},
                           {QStringLiteral("ZUSTAENDIGERNAME"), QStringLiteral("Zuständiger")},
                           {QStringLiteral("AKTIONSSTATUSBEZ"), QStringLiteral("Status")}});
    grd_Aktionen->KeyField = QStringLiteral("NUMMER");
    l->addWidget(grd_Aktionen, 1);

    // --- discounts (edited in their grid) and extra prices (shown); both are
    // edited in full in the sales price definitions ---
    fensterbau::schreibSql(qryRabatte, QStringLiteral("PREISE"),
                           QStringList{QStringLiteral("RABATTGRUPPENR"), QStringLiteral("GUELTIGVON"),
                                       QStringLiteral("GUELTIGBIS"), QStringLiteral("WERT")});
    ts_Rabatte = seite(pc_Daten, "ts_Rabatte", QStringLiteral("Rabatte / Zusatzpreise"), l);
    btn_RabatteDefinitionen = mv::vcl::button(ts_Rabatte, QStringLiteral("btn_RabatteDefinitionen"),
                                              QStringLiteral("Preise/Definitionen bearbeiten"));
    knopfleiste(l, {btn_RabatteDefinitionen});
    // The columns marked true are the same four that the write statement above covers. RABATTBEZ
    // has neither the mark nor a place there, as it only names the discount group.
    grd_Rabatte = raster(ts_Rabatte, "grd_Rabatte", dsRabatte,
                         QList<TRasterSpalte>{{QStringLiteral("RABATTGRUPPENR"), QStringLiteral("RG-Nr."), true},
                                              {QStringLiteral("RABATTBEZ"), QStringLiteral("Rabattgruppe")},
                                              {QStringLiteral("GUELTIGVON"), QStringLiteral("gültig von"), true},
                                              {QStringLiteral("GUELTIGBIS"), QStringLiteral("gültig bis"), true},
                                              {QStringLiteral("WERT"), QStringLiteral("%"), true}});
    l->addWidget(grd_Rabatte);
    btn_ZusatzpreiseDefinitionen = mv::vcl::button(ts_Rabatte, QStringLiteral("btn_ZusatzpreiseDefinitionen"),
                                                   QStringLiteral("Preise/Definitionen bearbeiten"));
    knopfleiste(l, {btn_ZusatzpreiseDefinitionen});
    grd_Zusatzpreise = raster(ts_Rabatte, "grd_Zusatzpreise", dsZusatzpreise,
                              {{QStringLiteral("ARTIKELNR"), QStringLiteral("Artikel-Nr.")},
                               {QStringLiteral("ARTIKELBEZ"), QStringLiteral("Bezeichnung")},
                               {QStringLiteral("GUELTIGVON"), QStringLiteral("gültig von")},
                               {QStringLiteral("GUELTIGBIS"), QStringLiteral("gültig bis")},
                               {QStringLiteral("WERT"), QStringLiteral("Preis")},
                               {QStringLiteral("ABMENGE"), QStringLiteral("ab Menge")}});
    l->addWidget(grd_Zusatzpreise);
    // leaving the discount grid saves it
    grd_Rabatte->OnExit = [this](mv::comp::TwowCustomDBGrid&) {
        // The grid can lose the focus while its query is closed, for instance with no customer
        // loaded, and then there is nothing to save.
        if (_dataGlobal && qryRabatte->active())
            _Ergebnis_Zeigen(_dataGlobal->_QrySpeichern(qryRabatte), QStringLiteral("_QrySpeichern"));
    };

    // --- delivery addresses with the shipping note ---
    qryLieferadressen->setSql(QStringLiteral("select kdla.*") + kVorgabe.arg(QStringLiteral("DEFAULT_LIEFERADRESSE"),
                                                                              QStringLiteral("kdla"),
                                                                              QStringLiteral("KDLIEFAD"))
                              + QStringLiteral(" where kdla.KUNDENNR = :cKundenNr order by upper(kdla.NAME)"));
    // The select adds VORGABE through the joined KUNDEN row, so it is no column of KDLIEFAD and
    // must stay out of this list.
    fensterbau::schreibSql(qryLieferadressen, QStringLiteral("KDLIEFAD"), kLieferadressSpalten);
    // PLZ_ORT repeats postcode and town in one field and has no column in the grid. It is rebuilt
    // before each post so that it follows edits of either part: " 80331" and "München " become
    // "80331 München".
    qryLieferadressen->beforePost = [](mv::db::DataSet& d) {
        d.fieldByName(QStringLiteral("PLZ_ORT"))
            .setAsString(d.fieldByName(QStringLiteral("PLZ")).asString().trimmed() + QLatin1Char(' ')
                         + d.fieldByName(QStringLiteral("ORT")).asString().trimmed());
    };
    ts_Lieferadressen = seite(pc_Daten, "ts_Lieferadressen", QStringLiteral("Lieferadressen / Versandhinweis"), l);
    btn_LiefNeu = mv::vcl::button(ts_Lieferadressen, QStringLiteral("btn_LiefNeu"), QStringLiteral("Neu"));
    btn_LiefNeuAusListe = mv::vcl::button(ts_Lieferadressen, QStringLiteral("btn_LiefNeuAusListe"),
                                          QStringLiteral("Neu aus Liste"));
    btn_LiefLoeschen = mv::vcl::button(ts_Lieferadressen, QStringLiteral("btn_LiefLoeschen"), QStringLiteral("Löschen"));
    btn_LiefVorgabe = mv::vcl::button(ts_Lieferadressen, QStringLiteral("btn_LiefVorgabe"),
                                      QStringLiteral("Vorgabe der Lieferadresse im Auftrag"));
    knopfleiste(l, {btn_LiefNeu, btn_LiefNeuAusListe, btn_LiefLoeschen, btn_LiefVorgabe});
    // Columns common to both address grids. Each is marked true and occurs in both write lists; a
    // further one has to be added to both lists as well, or its edits would not be saved.
    const QList<TRasterSpalte> adresse = {{QStringLiteral("ANREDE"), QStringLiteral("Anrede"), true},
                                          {QStringLiteral("NAME"), QStringLiteral("Name"), true},
                                          {QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"), true},
                                          {QStringLiteral("STRASSE"), QStringLiteral("Strasse"), true},
                                          {QStringLiteral("LAND"), QStringLiteral("Land"), true},
                                          {QStringLiteral("PLZ"), QStringLiteral("Plz"), true},
                                          {QStringLiteral("ORT"), QStringLiteral("Ort"), true}};
    // The button colour sets the VORGABE column apart from the editable ones. Its value changes
    // through the "Vorgabe" buttons, not by a click into the cell.
    const QColor knopffarbe = palette().color(QPalette::Button);
    grd_Lieferadressen = raster(ts_Lieferadressen, "grd_Lieferadressen", dsLieferadressen,
                                adresse
                                    + QList<TRasterSpalte>{
                                        {QStringLiteral("KURZBEZEICHNUNG"), QStringLiteral("Kurzbez."), true},
                                        {QStringLiteral("VORGABE"), QStringLiteral("Vorg."), false, knopffarbe}});
    l->addWidget(grd_Lieferadressen, 3);
    l->addWidget(new QLabel(QStringLiteral("Versandhinweis"), ts_Lieferadressen));
    auto* hinweis = benannt(new mv::vcl::DBMemo(ts_Lieferadressen), "dbm_Versandhinweis");
    // The shipping note belongs to the customer record, not to an address. It is bound to dsKunden
    // and therefore stays the same whichever delivery address is current.
    hinweis->bind(dsKunden, QStringLiteral("VERSANDHINWEIS"));
    l->addWidget(hinweis, 1);

    // --- invoice addresses ---
    qryRechnungsadressen->setSql(QStringLiteral("select kdra.*")
                                 + kVorgabe.arg(QStringLiteral("DEFAULT_RECHNUNGSADRESSE"), QStringLiteral("kdra"),
                                                QStringLiteral("KDRECHAD"))
                                 + QStringLiteral(" where kdra.KUNDENNR = :cKundenNr order by upper(kdra.NAME)"));
    fensterbau::schreibSql(qryRechnungsadressen, QStringLiteral("KDRECHAD"), kRechnungsadressSpalten);
    // Both address tables have PLZ, ORT and PLZ_ORT, and the handler works only on the data set it
    // is given, so one serves both. It has to be assigned to qryLieferadressen before this line
    // runs.
    qryRechnungsadressen->beforePost = qryLieferadressen->beforePost;
    ts_Rechnungsadressen = seite(pc_Daten, "ts_Rechnungsadressen", QStringLiteral("Rechnungsadressen"), l);
    btn_RechNeu = mv::vcl::button(ts_Rechnungsadressen, QStringLiteral("btn_RechNeu"), QStringLiteral("Neu"));
    btn_RechLoeschen = mv::vcl::button(ts_Rechnungsadressen, QStringLiteral("btn_RechLoeschen"), QStringLiteral("Löschen"));
    btn_RechVorgabe = mv::vcl::button(ts_Rechnungsadressen, QStringLiteral("btn_RechVorgabe"),
                                      QStringLiteral("Vorgabe der Rechnungsadresse im Auftrag"));
    knopfleiste(l, {btn_RechNeu, btn_RechLoeschen, btn_RechVorgabe});
    grd_Rechnungsadressen = raster(
        ts_Rechnungsadressen, "grd_Rechnungsadressen", dsRechnungsadressen,
        adresse
            + QList<TRasterSpalte>{{QStringLiteral("VORGABE"), QStringLiteral("Vorgabe"), false, knopffarbe},
                                   {QStringLiteral("RECHNUNG_EMAIL"), QStringLiteral("Rechnung~per E-Mail"), true},
                                   {QStringLiteral("RECHNUNG_EMAIL_ADRESSE"),
                                    QStringLiteral("E-Mail-Adresse für~Rechnungsversand"), true}});
    l->addWidget(grd_Rechnungsadressen, 1);
    // "Rechnung per E-Mail" as a check box (J/N), toggled in the grid
    if (mv::comp::TwowDBGridColumn* c = grd_Rechnungsadressen->Columns().ColumnByName(QStringLiteral("RECHNUNG_EMAIL")))
        c->SetDisplayType(mv::comp::TwowDBGridDisplay::wowColumnCheckBox);
    // the default address as a check box
    for (mv::comp::TwowDBGrid* g : {grd_Lieferadressen, grd_Rechnungsadressen})
        if (mv::comp::TwowDBGridColumn* c = g->Columns().ColumnByName(QStringLiteral("VORGABE"))) {
            // The select delivers 1 or 0, not J/N. With 12 as the customer's default, the address
            // with NUMMER 12 gets 1 and number 15 gets 0. If no default is set, the comparison
            // with null is not true and all rows get 0.
            c->CheckBoxInfo.ValueChecked = QStringLiteral("1");
            c->CheckBoxInfo.ValueUnchecked = QStringLiteral("0");
            c->SetDisplayType(mv::comp::TwowDBGridDisplay::wowColumnCheckBox);
        }

    for (const auto& s : kFremdeSeiten) {
        // Only an empty page for now; seiteEinbetten puts the form into it later. This keeps the
        // customer form from creating all embedded forms at the start.
        auto* fremd = new QWidget(pc_Daten);
        fremd->setObjectName(QLatin1String(s.klasse));
        // seiteEinbetten adds the form or the notice to the page's layout() without a check, so
        // the layout has to exist from the start.
        new QVBoxLayout(fremd);
        pc_Daten->addTab(fremd, QString::fromUtf8(s.titel));
        // the events of the contacts program follow the quality reports
        if (qstrcmp(s.klasse, "TFQS_Liste") == 0 && TKontakteVorgaenge::Kontakte_Aktiv()) {
            // This page is built at once rather than by class name. The pointer is set only if the
            // contacts program is active, so datenLaden tests it before use.
            ts_KontakteVorgaenge = new TKontakteVorgaenge(pc_Daten);
            pc_Daten->addTab(ts_KontakteVorgaenge, QStringLiteral("Kontakte-Vorgänge"));
            kontakteTitelbilder(ts_KontakteVorgaenge->grdVorgaenge);
        }
    }

    // --- wiring ---
    const auto knopf = [this](QPushButton* b, void (TFKunden::*aktion)()) {
        // The member pointer is captured by value, because the click comes long after this helper
        // has returned.
        connect(b, &QPushButton::clicked, this, [this, aktion] { mv::vcl::guarded([this, aktion] { (this->*aktion)(); }); });
    };
    knopf(btn_AspNeu, &TFKunden::_Ansprechpartner_Neu);
    knopf(btn_AspBearbeiten, &TFKunden::_Ansprechpartner_Bearbeiten);
    knopf(btn_AspLoeschen, &TFKunden::_Ansprechpartner_Loeschen);
    knopf(btn_AktNeu, &TFKunden::_Aktion_Neu);
    knopf(btn_AktAendern, &TFKunden::_Aktion_Aendern);
    knopf(btn_AktLoeschen, &TFKunden::_Aktion_Loeschen);
    knopf(btn_AktAufgabe, &TFKunden::_Aktion_Aufgabe_Erstellen);
    knopf(btn_LiefNeu, &TFKunden::_Lieferadresse_Neu);
    knopf(btn_LiefNeuAusListe, &TFKunden::_Lieferadresse_Neu_Aus_Liste);
    knopf(btn_LiefLoeschen, &TFKunden::_Lieferadresse_Loeschen);
    knopf(btn_LiefVorgabe, &TFKunden::_Lieferadresse_Vorgabe);
    knopf(btn_RechNeu, &TFKunden::_Rechnungsadresse_Neu);
    knopf(btn_RechLoeschen, &TFKunden::_Rechnungsadresse_Loeschen);
    knopf(btn_RechVorgabe, &TFKunden::_Rechnungsadresse_Vorgabe);
    // Connected by hand because the method takes a flag, which the helper above cannot pass: true
    // stands for the discounts, false for the extra prices.
    connect(btn_RabatteDefinitionen, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Preise_Definitionen_Bearbeiten(true); }); });
    connect(btn_ZusatzpreiseDefinitionen, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Preise_Definitionen_Bearbeiten(false); }); });
    grd_Ansprech->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) {
        mv::vcl::guarded([this] { _Ansprechpartner_Bearbeiten(); });
    };
    grd_Ansprech->OnTitleClick = [](mv::comp::TwowCustomDBGrid&, const QString&) {};
    grd_Ansprech->OnClick = [this](mv::comp::TwowCustomDBGrid& g) {
        // a click into the e-mail column starts the mail program, one into a
        // telephone column dials the contact's number
        mv::comp::TwowDBGridColumn* c = g.Columns().ColumnAtPosition(g.CellCursorColumn());
        // The click may hit no column, and the fields below can be read only if the query is open
        // and has a current row.
        if (!c || !qryAnsprech->active() || qryAnsprech->isEmpty())
            return;
        // Reads a field of the current contact by name. For the telephone columns the column's own
        // name is passed in, so a click into MOBILTELEFON dials the mobile number and one into
        // TELEFON the landline.
        const auto feld = [this](const QString& n) { return qryAnsprech->fieldByName(n).asString(); };
        if (c->Name() == QLatin1String("EMAIL"))
            mv::vcl::guarded([&] { _Hinweis_Zeigen(kundenstamm::_EMail_Oeffnen(feld(QStringLiteral("EMAIL")))); });
        else if (c->Name() == QLatin1String("TELEFON") || c->Name() == QLatin1String("MOBILTELEFON"))
            mv::vcl::guarded([&] { _Telefon_Waehlen(feld(c->Name()), feld(QStringLiteral("NAME"))); });
    };
    grd_Aktionen->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { mv::vcl::guarded([this] { _Aktion_Aendern(); }); };
    // edits of an address or a discount are committed at once, so that
    // other windows see them
    for (mv::db::Query* q : {qryLieferadressen, qryRechnungsadressen, qryRabatte})
        q->afterPost = [this](mv::db::DataSet&) {
            // Unlike the commit in datenLaden, this one keeps the transaction going, so the open
            // lists on ta_Daten can be used further without a reload.
            transaktionBehalten(ta_Daten);
        };
    hinweis->installEventFilter(this);
}

// Has to run after each change of the row sets, which is why datenLaden, adresseAnhaengen and
// adresseLoeschen end with it or call it. As only the current tab's queries are open after a load,
// the row buttons of the other tabs are disabled until their tab is loaded.
void TFKunden::knoepfeDatenSteuern()
{
    // The order of the tests matters: a closed query is not asked whether it is empty.
    const auto zeilen = [](mv::db::Query* q) { return q->active() && !q->isEmpty(); };
    btn_AspLoeschen->setEnabled(zeilen(qryAnsprech));
    btn_AspBearbeiten->setEnabled(zeilen(qryAnsprech));
    for (QPushButton* b : {btn_AktAendern, btn_AktLoeschen, btn_AktAufgabe})
        b->setEnabled(zeilen(qryAktionen));
    btn_LiefLoeschen->setEnabled(zeilen(qryLieferadressen));
    btn_LiefVorgabe->setEnabled(zeilen(qryLieferadressen));
    btn_RechLoeschen->setEnabled(zeilen(qryRechnungsadressen));
    btn_RechVorgabe->setEnabled(zeilen(qryRechnungsadressen));
    // The buttons for new records need a customer but no row, so they stay enabled on an empty
    // list. Otherwise the first address or contact could not be entered.
    const bool kunde = !Aktuelle_Nummer().isEmpty();
    for (QPushButton* b : {btn_AspNeu, btn_AktNeu, btn_LiefNeu, btn_LiefNeuAusListe, btn_RechNeu})
        b->setEnabled(kunde);
}

// Loads the current tab for the current customer. It saves open address edits, closes the queries
// of the form's own data tabs, commits, and reopens only those of the visible page. The embedded
// forms are served last. The methods that change contacts or actions call it again to show the
// result.
void TFKunden::datenLaden()
{
    const QString nr = Aktuelle_Nummer();
    const QWidget* seite = pc_Daten->currentWidget();
    // Ties each page to the queries it shows. A new data tab needs an entry here, or its queries
    // are neither closed on a change of customer nor opened when the tab is shown.
    const struct {
        // Page that must be the current one for its queries to be opened.
        const QWidget* seite;
        // Queries of the page; the discount tab has two, for discounts and extra prices. They are
        // closed whether or not the page is shown.
        QList<mv::db::Query*> abfragen;
    } seiten[] = {{ts_Ansprech, {qryAnsprech}},
                  {ts_Aktionen, {qryAktionen}},
                  {ts_Rabatte, {qryRabatte, qryZusatzpreise}},
                  {ts_Lieferadressen, {qryLieferadressen}},
                  {ts_Rechnungsadressen, {qryRechnungsadressen}}};
    try {
        // Runs before the closing below, which would otherwise discard an address row still being
        // edited. The discounts are not in this list because their grid saves itself when it is
        // left.
        for (mv::db::Query* q : {qryLieferadressen, qryRechnungsadressen})
            if (q->active())
                fensterbau::speichern(q);
        // All pages are closed, not just the visible one: the queries share ta_Daten, which is
        // committed next, and a hidden tab must not keep rows of the previous customer.
        for (const auto& s : seiten)
            for (mv::db::Query* q : s.abfragen)
                q->close();
        transaktionFestschreiben(ta_Daten);
        // Without a number, as for a record not yet saved, everything stays closed and no
        // transaction is started.
        if (!nr.isEmpty()) {
            ta_Daten->start();
            for (const auto& s : seiten) {
                if (s.seite != seite)
                    continue;
                for (mv::db::Query* q : s.abfragen) {
                    // The number is set by position because the parameter names differ,
                    // KUNDENNUMMER for the actions and cKundenNr for the addresses. A query
                    // entered in the table above must therefore have the customer number as its
                    // first parameter.
                    q->params()[0].setAsString(nr);
                    q->open();
                }
            }
        }
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFKunden._Daten_Laden"),
                                        QStringLiteral("Fehler beim Ausführen der Abfrage (Kundendaten ermitteln).\r\n"),
                                        QString(), &e);
    }
    // Stands outside the try block, so that after an error too the buttons match the queries that
    // are really open.
    knoepfeDatenSteuern();
    // Placed before the exit for an empty number, so that this page is also called without a
    // customer; toInt() then yields 0.
    if (ts_KontakteVorgaenge && seite == ts_KontakteVorgaenge)
        ts_KontakteVorgaenge->Laden(nr.toInt());
    if (nr.isEmpty())
        return;
    // The check for duplicate or empty contacts runs only with the contact tab in front.
    // _Ergebnis_Zeigen comes first in the condition, so the text is read only after it has
    // returned true, and an empty text means no warning.
    if (seite == ts_Ansprech && _dataKunde)
        if (const TErgebnis<QString> warnung = _dataKunde->_Check_KundAsp_DoppeltLeer(nr);
            _Ergebnis_Zeigen(warnung, QStringLiteral("_Check_KundAsp_DoppeltLeer")) && !warnung->isEmpty())
            mv::vcl::messageDlg(*warnung, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    // the embedded tabs of other areas follow the customer; the orders and
    // articles only while they are shown
    for (mv::vcl::Form* tab : pc_Daten->findChildren<mv::vcl::Form*>()) {
        // The class is read from the placeholder page, whose object name is the plain class name.
        // The form's own name is no use here, as seiteEinbetten sets it in capitals with a suffix.
        const QString klasse = tab->parentWidget() ? tab->parentWidget()->objectName() : QString();
        const bool nurSichtbar = klasse == QLatin1String("TFKunden_Auftraege")
                                 || klasse == QLatin1String("TFKunden_Artikel");
        // Skipping the hidden orders and articles saves their queries on each change of customer.
        // They catch up when their tab is the current one at the next load.
        if (nurSichtbar && tab->parentWidget() != seite)
            continue;
        // A form that does not implement IEingebetteteSeite gives a null pointer here and is left
        // alone, so not each embedded form has to know about customers.
        if (auto* eingebettet = dynamic_cast<IEingebetteteSeite*>(tab))
            eingebettet->_Laden(nr);
    }
}

// Fills the placeholder page of an embedded form the first time it is asked to. It does not hand
// over a customer; the new form gets its number from the next datenLaden, so that has to run
// afterwards.
void TFKunden::seiteEinbetten(int Index)
{
    QWidget* seite = pc_Daten->widget(Index);
    // widget() gives null for an index outside the tabs, and the property marks pages already
    // dealt with, so that a second visit does not create a second form.
    if (!seite || seite->property("eingebettet").toBool())
        return;
    for (const auto& s : kFremdeSeiten) {
        if (seite->objectName() != QLatin1String(s.klasse))
            continue;
        // Set before the form is created, so that a page whose form is not available is not tried
        // again, and the user is told so once instead of at each visit.
        seite->setProperty("eingebettet", true);
        if (Formularregister().vorhanden(QLatin1String(s.klasse))) {
            // If the register returns no form, the page stays empty.
            if (mv::vcl::Form* f = Formularregister().erzeugen(QLatin1String(s.klasse), seite)) {
                // Joins the class name in capitals and the name of this form: TFKunden_Artikel in
                // a form named FKunden becomes TFKUNDEN_ARTIKEL_FKunden. Differently named
                // customer forms thus give their embedded pages different names.
                f->setObjectName(QString::fromLatin1(s.klasse).toUpper() + QLatin1Char('_') + objectName());
                f->setProperty("OwnerForm", QVariant::fromValue<QObject*>(this));
                // a page of this form, not a window of its own
                f->setFormStyle(mv::vcl::FormStyle::Normal);
                f->embedIn(seite);
                seite->layout()->addWidget(f);
                f->show();
            }
        } else {
            // The notice stays on the page, while the call below tells the user right away.
            auto* hinweis = new QLabel(_Nicht_Enthalten_Text(QLatin1String(s.klasse)), seite);
            _Nicht_Enthalten_Melden(QLatin1String(s.klasse));
            hinweis->setAlignment(Qt::AlignCenter);
            seite->layout()->addWidget(hinweis);
        }
    }
}

// Picks the tab by the name of the table a caller comes from, ignoring case and outer blanks: "
// kdliefad" leads to the delivery addresses. An unknown or empty name leads to the contact
// persons.
void TFKunden::_Startreiter_Waehlen(const QString& Tabelle)
{
    const QString t = Tabelle.trimmed().toUpper();
    QWidget* ziel = t == QLatin1String("KDLIEFAD")   ? ts_Lieferadressen
                    : t == QLatin1String("KDRECHAD") ? ts_Rechnungsadressen
                                                     : ts_Ansprech;
    // Independently of the table, the page ts_Zustaendigkeit is brought to the front in the other
    // tab block. It is searched by object name, so a missing page does no harm.
    for (int i = 0; i < pc_Weiteres->count(); ++i)
        if (pc_Weiteres->widget(i)->objectName() == QLatin1String("ts_Zustaendigkeit"))
            pc_Weiteres->setCurrentIndex(i);
    // Selecting the tab that is already current sends no change signal in Qt, so the rows are
    // loaded directly in that case. In the other case the load is left to the change of tab.
    if (pc_Daten->currentWidget() == ziel)
        datenLaden();
    else
        pc_Daten->setCurrentWidget(ziel);
}

// --- contact persons ------------------------------------------------------------------------------

void TFKunden::_Ansprechpartner_Neu()
{
    // Takes the number from the edit field on the form. The 0 passed below in place of a contact
    // number stands for a new contact, while _Ansprechpartner_Bearbeiten passes the NR of the
    // marked row.
    const QString nr = edt_Nummer->text().trimmed();
    if (nr.isEmpty())
        return;
    ::_Ansprechpartner_Bearbeiten(0, nr.toInt(), QStringLiteral("NAME"));
    datenLaden();
}

// The leading :: in the call is needed: inside the class the plain name finds this method, which
// takes no arguments and hides the free function of the same name.
void TFKunden::_Ansprechpartner_Bearbeiten()
{
    if (!qryAnsprech->active() || qryAnsprech->isEmpty())
        return;
    ::_Ansprechpartner_Bearbeiten(qryAnsprech->fieldByName(QStringLiteral("NR")).asInteger(),
                                  qryAnsprech->fieldByName(QStringLiteral("KUNDENNR")).asString().toInt(),
                                  QStringLiteral("NAME"));
    // Reads the list again, since the contact was edited outside qryAnsprech.
    datenLaden();
}

void TFKunden::_Ansprechpartner_Loeschen()
{
    if (!qryAnsprech->active() || qryAnsprech->isEmpty())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den markierten Ansprechpartner löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // The number is read from the row up front. The deletion then goes through a TAnsprechpartner
    // object, which is loaded by this number before it deletes, and not through the list's query.
    const int nr = qryAnsprech->fieldByName(QStringLiteral("NR")).asInteger();
    try {
        TAnsprechpartner a(_dataGlobal ? _dataGlobal->hauptDatenbank() : nullptr);
        a._Laden(nr);
        a._Loeschen();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFKunden._Ansprechpartner_Loeschen"),
                                        QStringLiteral("Fehler beim Löschen des Ansprechpartners."), QString(), &e);
    }
    // Also runs after an error, so that the list shows what the database really holds.
    datenLaden();
}

// --- actions -------------------------------------------------------------------------------------

void TFKunden::_Aktion_Neu() { _Aktion_Bearbeiten(true); }

// Changing needs a marked action. _Aktion_Neu skips this test, because a first action must be
// possible on an empty list.
void TFKunden::_Aktion_Aendern()
{
    if (qryAktionen->active() && !qryAktionen->isEmpty())
        _Aktion_Bearbeiten(false);
}

void TFKunden::_Aktion_Bearbeiten(bool Neu)
{
    const QString nr = Aktuelle_Nummer();
    if (nr.isEmpty())
        return;
    // The query tells the two cases apart: null for a new action, otherwise qryAktionen, standing
    // on the row to be changed.
    aktionen::_Aktion_Bearbeiten(this, aktionen::Partnerart::Kunde, nr.toInt(), Neu ? nullptr : qryAktionen,
                                 QStringLiteral("TFKunden._Aktion_Bearbeiten"));
    datenLaden();
}

void TFKunden::_Aktion_Loeschen()
{
    // The list is reloaded only if an action was deleted; after a refusal it keeps its position.
    if (aktionen::markierteAktionLoeschen(qryAktionen, QStringLiteral("TFKunden._Aktion_Loeschen")))
        datenLaden();
}

void TFKunden::_Aktion_Aufgabe_Erstellen()
{
    if (!qryAktionen->active() || qryAktionen->isEmpty())
        return;
    // The search name comes from the customer record and the rest from the marked action, which is
    // why that list must have a row.
    aktionen::_Aktion_Aufgabe_Erstellen(qryKunden->fieldByName(QStringLiteral("SUCHNAME")).asString(), *qryAktionen);
}

// --- delivery addresses ---------------------------------------------------------------------------

bool TFKunden::adresseAnhaengen(mv::db::Query* Adressen, int Nummer, const QVariantMap& Werte)
{
    const QString nr = Aktuelle_Nummer();
    // A number of 0 or less is refused, so no address is stored without a usable key. False means
    // to the callers that no row was added and the grid need not get the focus.
    if (nr.isEmpty() || Nummer <= 0)
        return false;
    // A closed list is loaded once. datenLaden opens only the queries of the visible tab, so the
    // second test is needed for the case that another tab is in front or the load failed.
    if (!Adressen->active())
        datenLaden();
    if (!Adressen->active())
        return false;
    try {
        // Key and customer number are set before the given values, whose keys must be field names
        // of the query. The post then runs beforePost, which builds PLZ_ORT, and afterPost, which
        // commits the row.
        Adressen->append();
        Adressen->fieldByName(QStringLiteral("NUMMER")).setAsInteger(Nummer);
        Adressen->fieldByName(QStringLiteral("KUNDENNR")).setAsString(nr);
        for (auto it = Werte.cbegin(); it != Werte.cend(); ++it)
            Adressen->fieldByName(it.key()).setAsString(it.value().toString());
        Adressen->post();
    } catch (const std::exception& e) {
        // Takes the half-filled row out of the list again before the error is shown.
        Adressen->cancel();
        fensterbau::datenbankfehler(Adressen, QStringLiteral("TFKunden._Adresse_Neu"), e);
        return false;
    }
    // The refresh fetches the computed VORGABE and the order by name. As the new row can end up
    // elsewhere, it is looked up by its number afterwards.
    Adressen->refresh();
    Adressen->locate(QStringLiteral("NUMMER"), Nummer);
    knoepfeDatenSteuern();
    return true;
}

void TFKunden::_Lieferadresse_Neu()
{
    if (Aktuelle_Nummer().isEmpty() || !_dataKunde)
        return;
    // The question comes before the next number is requested, so a "no" leaves the numbering
    // alone.
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie eine neue Lieferadresse anlegen?"), mv::vcl::MsgType::Confirmation,
                            mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // The row is saved without address data first, and the focus then moves to the grid, where the
    // user fills it in.
    if (adresseAnhaengen(qryLieferadressen, _dataKunde->_KdLiefAd_NextNummer(), {}))
        grd_Lieferadressen->setFocus();
}

void TFKunden::_Lieferadresse_Neu_Aus_Liste()
{
    if (Aktuelle_Nummer().isEmpty() || !_dataKunde)
        return;
    const QList<TLieferadresseGewaehlt> gewaehlt =
        _Auswahl_Zeigen<TLieferadresseGewaehlt>(QStringLiteral("TFGlobaleLieferAdressenListe"));
    // An empty list means that nothing was picked, and first() must not be called on it.
    if (gewaehlt.isEmpty())
        return;
    // One address is taken even if the selection returns several. Its fields are copied into a new
    // row of this customer with a number of its own, so later edits here do not touch the source.
    const TLieferadresseGewaehlt& a = gewaehlt.first();
    adresseAnhaengen(qryLieferadressen, _dataKunde->_KdLiefAd_NextNummer(),
                     {{QStringLiteral("ANREDE"), a.Anrede},
                      {QStringLiteral("NAME"), a.Name},
                      {QStringLiteral("BEZEICHNUNG"), a.Bezeichnung},
                      {QStringLiteral("STRASSE"), a.Strasse},
                      {QStringLiteral("LAND"), a.Land},
                      {QStringLiteral("PLZ"), a.Plz},
                      {QStringLiteral("ORT"), a.Ort}});
}

// Shared by both address tabs; the caller supplies the query and the question.
void TFKunden::adresseLoeschen(mv::db::Query* Adressen, const QString& Frage)
{
    if (!Adressen->active() || Adressen->isEmpty())
        return;
    if (mv::vcl::messageDlg(Frage, mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return;
    try {
        Adressen->deleteRecord();
        // The commit in afterPost belongs to posting a row, so a deletion has to be committed
        // here.
        transaktionBehalten(ta_Daten);
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(Adressen, QStringLiteral("TFKunden._Adresse_Loeschen"), e);
    }
    // Runs after success and failure alike, so that the grid shows the stored rows again.
    Adressen->refresh();
    knoepfeDatenSteuern();
}

void TFKunden::_Lieferadresse_Loeschen()
{
    adresseLoeschen(qryLieferadressen, QStringLiteral("Möchten Sie die Lieferadresse wirklich löschen?"));
}

// Switches the default address on or off in the customer record. If number 12 is the default,
// pressing the button on row 12 clears the field, while pressing it on row 15 puts 15 in its
// place. There is thus at most one default per kind of address.
void TFKunden::adresseVorgabe(mv::db::Query* Adressen, const QString& Feld)
{
    if (!Adressen->active() || Adressen->isEmpty() || Aktuelle_Nummer().isEmpty())
        return;
    // Remembered before anything is saved, because saving and refreshing can move the current row.
    const int nummer = Adressen->fieldByName(QStringLiteral("NUMMER")).asInteger();
    // Open edits of the address go first; if they cannot be saved, the customer record is left as
    // it was.
    if (!fensterbau::speichern(Adressen))
        return;
    mv::db::Field& vorgabe = qryKunden->fieldByName(Feld);
    // The null test keeps an unset default from being compared as if it held a number.
    const bool istVorgabe = !vorgabe.isNull() && vorgabe.asInteger() == nummer;
    qryKunden->edit();
    if (istVorgabe)
        vorgabe.clear();
    else
        vorgabe.setAsInteger(nummer);
    if (!Speichern())
        return;
    // VORGABE is computed from the stored KUNDEN row, so the check boxes are right only when the
    // refresh follows a successful save. The cursor then returns to the address that was marked.
    Adressen->refresh();
    Adressen->locate(QStringLiteral("NUMMER"), nummer);
}

void TFKunden::_Lieferadresse_Vorgabe() { adresseVorgabe(qryLieferadressen, QStringLiteral("DEFAULT_LIEFERADRESSE")); }

// --- invoice addresses ----------------------------------------------------------------------------

void TFKunden::_Rechnungsadresse_Neu()
{
    if (Aktuelle_Nummer().isEmpty() || !_dataKunde)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie eine neue Rechnungsadresse anlegen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // RECHNUNG_EMAIL starts with "N", so that the J/N check box has a definite state from the
    // start instead of null.
    if (adresseAnhaengen(qryRechnungsadressen, _dataKunde->_KdRechAd_NextNummer(),
                         {{QStringLiteral("RECHNUNG_EMAIL"), QStringLiteral("N")},
                          {QStringLiteral("RECHNUNG_EMAIL_ADRESSE"), QString()}}))
        grd_Rechnungsadressen->setFocus();
}

void TFKunden::_Rechnungsadresse_Loeschen()
{
    adresseLoeschen(qryRechnungsadressen, QStringLiteral("Möchten Sie die Rechnungsadresse wirklich löschen?"));
}

void TFKunden::_Rechnungsadresse_Vorgabe()
{
    adresseVorgabe(qryRechnungsadressen, QStringLiteral("DEFAULT_RECHNUNGSADRESSE"));
}

void TFKunden::_Preise_Definitionen_Bearbeiten(bool Rabatte)
{
    if (!qryKunden->active() || qryKunden->isEmpty())
        return;
    // The number comes from the open customer record, not from the edit field, so the prices shown
    // belong to the loaded customer. The flag is passed on and decides between discounts and extra
    // prices.
    const QString nr = qryKunden->fieldByName(QStringLiteral("KUNDENNR")).asString().trimmed();
    Schnittstelle<IVerkaufspreise>().Preise_Des_Kunden_Zeigen(nr, Rabatte);
}
