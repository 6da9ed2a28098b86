// The article form's header panel and the controls of its page
// "Stammdaten" beyond the costs and the reorder level: the lookups, the
// group tree combo with "Warengruppe automatisch zuordnen", the dialogs of
// the description (F9), the replacement article (F8), the cost centre and
// the ident number, the header collapse, the pager popup, the production
// mark and the side bar of the document area.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "articles/artikelform/artikellager.h"
#include "articles/artikelform/fartikel.h"
#include "articles/daten/dataartikel.h"
#include "articles/dokumente/fartikeldialoge.h"
#include "articles/reiter/dialoge.h"
#include "components/util/warengruppencombo.h"
#include "components/util/optionsgruppe.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/dokumentenanzeige.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/reports/reportverwaltung.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/dblookupcombobox.h"
#include "platform/vcl/dbmemo.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "partners/daten/kostenstellenwahl.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// The query is only prepared here: it gets its name and SQL but neither a transaction nor an open.
// kopfErgaenzen assigns ta_View to all five lookups, and lookupsOeffnen opens four of them.
mv::db::Query* lookup(QObject* besitzer, const char* name, const QString& sql)
{
    auto* q = benannt(new mv::db::Query(besitzer), name);
    q->setSql(sql);
    return q;
}

// Two data sources meet in the combo: ds with feld is the article column being edited, quelle is a
// list source of its own, created with the combo as its owner. schluessel is the list column whose
// value goes into feld, anzeige the one to show. For the unit, MEHNR takes NUMMER from MENGEINH
// while the user reads MENG_EINH. Several columns to show are joined by semicolons, as for the
// customs tariff number.
mv::vcl::DBLookupComboBox* lookupCombo(QWidget* eltern, const char* name, mv::db::DataSource* ds, const char* feld,
                                       mv::db::Query* liste, const char* schluessel, const char* anzeige)
{
    auto* c = benannt(new mv::vcl::DBLookupComboBox(eltern), name);
    auto* quelle = new mv::db::DataSource(c);
    quelle->setDataSet(liste);
    c->setListSource(quelle);
    c->setKeyField(QLatin1String(schluessel));
    c->setListField(QLatin1String(anzeige));
    c->bind(ds, QLatin1String(feld));
    return c;
}

// Used twice and meant to agree: as the maximum height of the type row's widgets and as the fixed
// height of pnl_Daten while the header is folded. With different values the type row would be cut
// off or leave a gap.
const int kKopfHoeheZu = 21;

} // namespace

// Adds to a header that is already begun: pnl_Daten, pnl_Kopffelder, dbArtikelbez, the type label
// and button, datArtikel and ta_View must exist before the call. In the grid it fills rows 3 to 5
// and puts buttons into column 6 of rows 0 and 1, so these cells must be left free by the caller.
void TFArtikel::kopfErgaenzen(QHBoxLayout* typzeile, QGridLayout* kopf)
{
    // The lookups are created before any combo, because lookupCombo takes the query pointer at
    // once. stammdatenErgaenzen relies on this too: its customs tariff combo lists
    // qryLPZolltarifnummer, so this method has to run before it.
    ibMengEinh = lookup(this, "ibMengEinh", QStringLiteral("select MENG_EINH, NUMMER from MENGEINH order by MENG_EINH"));
    QRabattgruppen = lookup(this, "QRabattgruppen", QStringLiteral("select * from Rabattgruppen order by RABATTGRUPPE"));
    qryLPZolltarifnummer = lookup(this, "qryLPZolltarifnummer",
                                  QStringLiteral("select ztn.* from ZOLLTARIFNUMMERN ztn order by ztn.ZOLLTARIFNUMMER"));
    QArtikelArt = lookup(this, "QArtikelArt", QStringLiteral("select * from Artikelart order by KENNZEICHEN"));
    QWerkstoffgruppe = lookup(this, "QWerkstoffgruppe", QStringLiteral("select * from WerkstoffGruppe order by GRUPPE"));
    for (mv::db::Query* q : {ibMengEinh, QRabattgruppen, qryLPZolltarifnummer, QArtikelArt, QWerkstoffgruppe})
        q->setTransaction(ta_View);

    // the description: F9 and its button open the text dialog
    btn_Bezeichnung = mv::vcl::button(pnl_Kopffelder, QStringLiteral("btn_Bezeichnung"), QStringLiteral("..."),
                                      QStringLiteral("Bearbeiten mit [F9]"));
    kopf->addWidget(btn_Bezeichnung, 0, 6, Qt::AlignTop);
    dbArtikelbez->setToolTip(QStringLiteral("Bearbeiten mit [F9]"));
    // The filter hands the memo's events to the form's eventFilter before the memo sees them,
    // which lets the form react to a key pressed inside the memo.
    dbArtikelbez->installEventFilter(this);
    connect(btn_Bezeichnung, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Artikelbezeichnung_Bearbeiten(); }); });

    // the header open/close button and the pager popup
    btn_Kopfdaten = benannt(new QToolButton(pnl_Daten), "btn_Kopfdaten");
    btn_Kopfdaten->setText(QStringLiteral("▲"));
    btn_Kopfdaten->setToolTip(QStringLiteral("Kopfdaten ausblenden"));
    btn_Kopfdaten->setProperty("ImageIndex", 48);
    typzeile->addWidget(btn_Kopfdaten);
    // folded, the header keeps the type row alone in its height
    for (QWidget* w : std::initializer_list<QWidget*>{lbl_ArtikelTyp, btn_TypAendern, btn_Kopfdaten})
        w->setMaximumHeight(kKopfHoeheZu);
    connect(btn_Kopfdaten, &QToolButton::clicked, this, [this] { _Kopfdaten_Umschalten(); });

    // unit, group, replacement article, discount group
    dbMehNr = lookupCombo(pnl_Kopffelder, "dbMehNr", datArtikel, "MEHNR", ibMengEinh, "NUMMER", "MENG_EINH");
    kopf->addWidget(new QLabel(QStringLiteral("Mengeneinheit"), pnl_Kopffelder), 3, 0);
    kopf->addWidget(dbMehNr, 3, 1);
    // Unlike the combos around it, this one is not bound to datArtikel. gruppeAnzeigen sets it
    // from GRUPPENNR and the activated handler below writes a pick back, so code that changes
    // GRUPPENNR has to update the combo as well.
    cmb_Warengruppe = benannt(new TWarengruppenCombo(pnl_Kopffelder), "cmb_Warengruppe");
    btn_Warengruppe = mv::vcl::button(pnl_Kopffelder, QStringLiteral("btn_Warengruppe"), QStringLiteral("..."),
                                      QStringLiteral("Warengruppe auswählen"));
    auto* gruppe = new QHBoxLayout;
    gruppe->addWidget(cmb_Warengruppe, 1);
    gruppe->addWidget(btn_Warengruppe);
    kopf->addWidget(new QLabel(QStringLiteral("Warengruppe"), pnl_Kopffelder), 3, 2);
    kopf->addLayout(gruppe, 3, 3);
    dbWarengruppeAutomatisch = fensterbau::haken(pnl_Kopffelder, "dbWarengruppeAutomatisch",
                                                 QStringLiteral("Warengruppe automatisch zuordnen"), datArtikel,
                                                 "WARENGRUPPE_AUTOMATISCH");
    kopf->addWidget(dbWarengruppeAutomatisch, 3, 4, 1, 2);
    dbErsatzartikel = fensterbau::dbFeld(pnl_Kopffelder, "dbErsatzartikel", datArtikel, "ERSATZARTIKEL");
    dbErsatzartikel->setToolTip(QStringLiteral("Auswahl mit [F8]"));
    dbErsatzartikel->installEventFilter(this);
    kopf->addWidget(new QLabel(QStringLiteral("Ersatz-Artikel"), pnl_Kopffelder), 4, 0);
    kopf->addWidget(dbErsatzartikel, 4, 1);
    dbRabattgruppe =
        lookupCombo(pnl_Kopffelder, "dbRabattgruppe", datArtikel, "RABATTGRUPPE", QRabattgruppen, "RABATTGRUPPE",
                    "RABATTGRUPPE");
    kopf->addWidget(new QLabel(QStringLiteral("Rabattgruppe"), pnl_Kopffelder), 4, 2);
    kopf->addWidget(dbRabattgruppe, 4, 3);
    dbHerstellernummern = fensterbau::haken(pnl_Kopffelder, "dbHerstellernummern",
                                            QStringLiteral("Herstellernummern erfassen"), datArtikel,
                                            "HERSTELLERNUMMERN");
    kopf->addWidget(dbHerstellernummern, 4, 4, 1, 2);
    dbPersKz = benannt(new mv::vcl::DBComboBox(pnl_Kopffelder), "dbPersKz");
    dbPersKz->bind(datArtikel, QStringLiteral("PERSKZ"));
    dbPersKz->setItems(_Report_LoginNamen());
    kopf->addWidget(new QLabel(QStringLiteral("Angelegt von"), pnl_Kopffelder), 5, 0);
    kopf->addWidget(dbPersKz, 5, 1);
    btn_Identnummer = mv::vcl::button(pnl_Kopffelder, QStringLiteral("btn_Identnummer"), QStringLiteral("..."),
                                      QStringLiteral("Identnummer vergeben"));
    kopf->addWidget(btn_Identnummer, 1, 6);

    // activated is Qt's signal for a pick by the user. Showing another article through Waehlen
    // therefore does not come through here and does not put the article into edit.
    connect(cmb_Warengruppe, &QComboBox::activated, this, [this] {
        mv::vcl::guarded([this] {
            if (!TabArtikel->active() || TabArtikel->isEmpty())
                return;
            const int neu = cmb_Warengruppe->Gruppennummer();
            // The signal also comes when the entry already shown is picked again. Without this
            // comparison such a pick would put the article into edit and count as an unsaved
            // change.
            if (neu == TabArtikel->fieldByName(QStringLiteral("GRUPPENNR")).asInteger())
                return;
            if (!TabArtikel->isEditing())
                TabArtikel->edit();
            TabArtikel->fieldByName(QStringLiteral("GRUPPENNR")).setAsInteger(neu);
            // A group picked by hand ends the automatic assignment; with "J" left in the column,
            // the next _Warengruppe_Automatisch_Setzen could replace the user's choice.
            if (feld("WARENGRUPPE_AUTOMATISCH") == QLatin1String("J"))
                TabArtikel->fieldByName(QStringLiteral("WARENGRUPPE_AUTOMATISCH")).setAsString(QStringLiteral("N"));
        });
    });
    connect(btn_Warengruppe, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Artikelgruppe_Auswahl_Starten(); }); });
    // clicked is used rather than toggled, since toggled would also fire when loading another
    // article changes the tick, and the article would then be edited just by being shown.
    connect(dbWarengruppeAutomatisch, &QCheckBox::clicked, this,
            [this](bool an) { mv::vcl::guarded([this, an] { _Warengruppe_Automatisch(an); }); });
    connect(btn_Identnummer, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Identnummer_Vergeben(); }); });
    // Strips leading blanks from a typed replacement number when the field is left or Enter is
    // pressed. For "  4711" the loop stops at i = 2 and "4711" is stored. Text without a leading
    // blank gives i = 0 and is left to the bound control; text of blanks alone is stored as an
    // empty string. Trailing blanks and tabs are not touched.
    connect(dbErsatzartikel, &QLineEdit::editingFinished, this, [this] {
        mv::vcl::guarded([this] {
            const QString t = dbErsatzartikel->text();
            int i = 0;
            while (i < t.size() && t.at(i) == QLatin1Char(' '))
                ++i;
            if (i == 0 || !TabArtikel->active() || TabArtikel->isEmpty())
                return;
            if (!TabArtikel->isEditing())
                TabArtikel->edit();
            TabArtikel->fieldByName(QStringLiteral("ERSATZARTIKEL")).setAsString(t.mid(i));
        });
    });
}

// Fills the three columns of the page side by side, so the order of the calls below is the order
// of the rows in each column. The forms are passed in and may already hold rows of the caller's.
void TFArtikel::stammdatenErgaenzen(QFormLayout* stamm, QFormLayout* daten, QFormLayout* mengen)
{
    dbMaxbestand = fensterbau::dbFeld(aop_Stammdaten, "dbMaxbestand", datArtikel, "MAXBESTAND");
    stamm->addRow(QStringLiteral("Maximalbestand"), dbMaxbestand);
    dbMinbestandFreigeben = fensterbau::haken(aop_Stammdaten, "dbMinbestandFreigeben",
                                              QStringLiteral("Mindestbestand freigeben"), datArtikel,
                                              "MINBESTAND_UNTERSCHREITUNG");
    stamm->addRow(dbMinbestandFreigeben);
    // Both arrays run in step: entry i of one belongs to entry i of the other. labels holds the
    // addresses of the members, so the loop fills lbl_Parameter1 to lbl_Parameter3 themselves and
    // not copies of the pointers.
    const char* const parameter[] = {"PARAMETER1", "PARAMETER2", "PARAMETER3"};
    QLabel** labels[] = {&lbl_Parameter1, &lbl_Parameter2, &lbl_Parameter3};
    for (int i = 0; i < 3; ++i) {
        *labels[i] = new QLabel(QStringLiteral("Parameter %1").arg(i + 1), aop_Stammdaten);
        (*labels[i])->setObjectName(QStringLiteral("lbl_Parameter%1").arg(i + 1));
        // The edit is named after its column, so i = 0 gives "dbPARAMETER1". The edits are not
        // kept in members; the temporary QByteArray with the name lives until the end of this
        // statement.
        daten->addRow(*labels[i], fensterbau::dbFeld(aop_Stammdaten, (QByteArray("db") + parameter[i]).constData(),
                                                     datArtikel, parameter[i]));
    }
    dbKopieVon = fensterbau::dbFeld(aop_Stammdaten, "dbKopieVon", datArtikel, "KOPIE_VON_ARTIKELNR");
    daten->addRow(QStringLiteral("Kopie von Artikelnummer"), dbKopieVon);
    dbBerechTyp = benannt(new mv::vcl::DBComboBox(aop_Stammdaten), "dbBerechTyp");
    // Each entry joins a caption and, behind a tab, the one-letter code belonging to it. A new
    // entry needs both parts.
    dbBerechTyp->setItems({QStringLiteral("Pro Auftrag\tA"), QStringLiteral("Einmalig\tE"), QStringLiteral("Immer\tI")});
    dbBerechTyp->bind(datArtikel, QStringLiteral("BERECHTYP"));
    daten->addRow(QStringLiteral("Berechnungstyp"), dbBerechTyp);

    // customs tariff number: an empty text clears it; the popup reads the
    // list again
    dbZolltarifnummer = lookupCombo(aop_Stammdaten, "dbZolltarifnummer", datArtikel, "ZOLLTARIFNUMMER",
                                    qryLPZolltarifnummer, "ZOLLTARIFNUMMER", "ZOLLTARIFNUMMER;BESCHREIBUNG");
    // Qt emits customContextMenuRequested only under this policy; with the default one the handler
    // below would not be called.
    dbZolltarifnummer->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dbZolltarifnummer, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m(this);
        m.addAction(QStringLiteral("Zolltarifnummern aktualisieren"), this, [this] {
            mv::vcl::guarded([this] {
                // The order matters: the query is closed first so that open runs its SELECT anew,
                // and the combo reloads last, once the new rows are there. behalten commits
                // everything posted in ta_View, so refreshing this list also commits article
                // changes that were posted but not yet committed. Without an active transaction
                // one is started, since the query reads in it.
                qryLPZolltarifnummer->close();
                if (ta_View->active())
                    behalten();
                else
                    ta_View->start();
                qryLPZolltarifnummer->open();
                dbZolltarifnummer->reloadList();
            });
        });
        // exec returns once the menu is closed, so the menu can live on the stack and the chosen
        // action still finds it and the combo.
        m.exec(dbZolltarifnummer->mapToGlobal(p));
    });
    daten->addRow(QStringLiteral("Zolltarifnummer"), dbZolltarifnummer);

    // production mark: "Kein Kennzeichen" blank, "Montage" M,
    // "Mechanische Fertigung" F
    pnl_KennzeichenFertigung =
        benannt(new QGroupBox(QStringLiteral("Kennzeichen für Fertigung"), aop_Stammdaten), "pnl_KennzeichenFertigung");
    auto* kz = new QVBoxLayout(pnl_KennzeichenFertigung);
    // The order of the captions gives the buttons the ids 0, 1 and 2. werte below is indexed by
    // them and kennzeichenAnzeigen maps the stored mark back to them, so a new or moved caption
    // means changing all three places.
    rg_KennzeichenFertigung = mv::comp::optionsGruppe(
        pnl_KennzeichenFertigung, kz, QStringLiteral("rg_KennzeichenFertigung"),
        {QStringLiteral("Kein Kennzeichen"), QStringLiteral("Montage"), QStringLiteral("Mechanische Fertigung")}, -1,
        QStringLiteral("rb_Kennzeichen"));
    // idClicked comes from a click and not from setChecked, so kennzeichenAnzeigen can tick a
    // button for the shown article without writing the mark back.
    connect(rg_KennzeichenFertigung, &QButtonGroup::idClicked, this, [this](int id) {
        if (!TabArtikel->active() || TabArtikel->isEmpty())
            return;
        // "No mark" is stored as a single blank, not as an empty string. kennzeichenAnzeigen trims
        // the column, so a blank and an empty value both lead back to button 0.
        static const char* const werte[] = {" ", "M", "F"};
        if (!TabArtikel->isEditing())
            TabArtikel->edit();
        TabArtikel->fieldByName(QStringLiteral("KENNZEICHEN_FERTIGUNG")).setAsString(QLatin1String(werte[id]));
    });
    // Has to be the last row of this column when the quantities are added below, because they are
    // inserted directly above the last row.
    mengen->addRow(pnl_KennzeichenFertigung);

    dbKostenstelle = fensterbau::dbFeld(aop_Stammdaten, "dbKostenstelle", datArtikel, "KOSTENSTELLE");
    btn_Kostenstelle = mv::vcl::button(aop_Stammdaten, QStringLiteral("btn_Kostenstelle"), QStringLiteral("..."),
                                       QStringLiteral("Kostenstelle auswählen"));
    // a narrow pick button leaves its room to the field
    btn_Kostenstelle->setFixedWidth(btn_Kostenstelle->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    auto* kost = new QHBoxLayout;
    kost->addWidget(dbKostenstelle, 1);
    kost->addWidget(btn_Kostenstelle);
    daten->addRow(QStringLiteral("Kostenstelle"), kost);
    connect(btn_Kostenstelle, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Kostenstelle_Auswahl(); }); });

    // The captions are plain char literals holding UTF-8, so the loop converts them with fromUtf8;
    // read as Latin-1, the umlauts in "Oberfläche" or "Losgröße" would come out garbled.
    const std::pair<const char*, const char*> felder[] = {{"GEWICHT", "Gewicht (kg)"},
                                                           {"OBERFLAECHE", "Oberfläche"},
                                                           {"ABRUFLOSGROESSE", "Abruflosgröße"},
                                                           {"LOSGROESSE", "Losgröße"},
                                                           {"PUFFERLOSGROESSE", "Pufferlosgröße"},
                                                           {"JAHRESPLANMENGE", "Jahresplanmenge"},
                                                           {"VERPACKUNGSEINHEIT", "Verpackungseinheit"}};
    // rowCount() - 1 is the index of the production mark box, so each new row takes its place and
    // pushes it down by one. With the box alone in the form, "Gewicht (kg)" goes to row 0 and the
    // box to 1, then "Oberfläche" to 1 and the box to 2. The fields thus keep the order of the
    // list and the box stays at the bottom.
    for (const auto& [f, titel] : felder)
        mengen->insertRow(mengen->rowCount() - 1, QString::fromUtf8(titel),
                      fensterbau::dbFeld(aop_Stammdaten, (QByteArray("db") + f).constData(), datArtikel, f));
    // A plain label without a binding to datArtikel: it keeps showing 0,000 until code sets its
    // text.
    lbl_Rohgewicht = benannt(new QLabel(QStringLiteral("0,000"), aop_Stammdaten), "lbl_Rohgewicht");
    mengen->insertRow(mengen->rowCount() - 1, QStringLiteral("Rohgewicht gesamt"), lbl_Rohgewicht);
    dbZustBenutzer = benannt(new mv::vcl::DBComboBox(aop_Stammdaten), "dbZustBenutzer");
    dbZustBenutzer->setItems(_Report_LoginNamen());
    dbZustBenutzer->bind(datArtikel, QStringLiteral("ZUST_BENUTZER"));
    daten->addRow(QStringLiteral("Zuständiger Mitarbeiter"), dbZustBenutzer);
    // This check box is not kept in a member; the binding does its work, and other code can reach
    // it by its object name.
    daten->addRow(fensterbau::haken(aop_Stammdaten, "dbDiverserArtikel", QStringLiteral("Diverser Artikel"), datArtikel,
                                    "DIVERSER_ARTIKEL"));

    // availability over time (the disposition area's window)
    edt_Menge = benannt(new QLineEdit(aop_Stammdaten), "edt_Menge");
    btn_Verfuegbarkeit = mv::vcl::button(aop_Stammdaten, QStringLiteral("btn_Verfuegbarkeit"),
                                         QStringLiteral("Verfügbarkeit prüfen"));
    auto* verf = new QHBoxLayout;
    verf->addWidget(edt_Menge, 1);
    verf->addWidget(btn_Verfuegbarkeit);
    stamm->addRow(QStringLiteral("Menge"), verf);
    connect(btn_Verfuegbarkeit, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Verfuegbarkeit_Pruefen(); }); });
}

// Can be called again at any time after the form is built: a query already active is left as it
// is, while the combos take over their lists once more. The customs tariff list is not among the
// queries opened here.
void TFArtikel::lookupsOeffnen()
{
    for (mv::db::Query* q : {ibMengEinh, QRabattgruppen, QArtikelArt, QWerkstoffgruppe}) {
        // The try block sits inside the loop so that one table that cannot be read does not keep
        // the remaining lists from opening.
        try {
            if (!ta_View->active())
                ta_View->start();
            if (!q->active())
                q->open();
        } catch (const std::exception& ex) {
            // The error report is made only while _dataGlobal exists; otherwise the loop goes on
            // with the next list without a message.
            if (_dataGlobal)
                _Fehlermeldung_Query(q, QStringLiteral("TFArtikel.FormCreate()"),
                                                  QStringLiteral("Fehler beim Öffnen der Lookup-Tabelle.\r\n"), &ex);
        }
    }
    // These two combos are used without a check, so kopfErgaenzen must have run. The reload also
    // follows for a list whose query failed to open.
    dbMehNr->reloadList();
    dbRabattgruppe->reloadList();
    if (dbArtikelart)
        dbArtikelart->reloadList();
    if (dbWerkstoffgruppe)
        dbWerkstoffgruppe->reloadList();
}

// --- header ------------------------------------------------------------------------------------

void TFArtikel::gruppeAnzeigen()
{
    // Brings the unbound group combo in line with the current row. Without a row it chooses group
    // 0 and leaves the combo's enabled state as it was; with a row the combo is locked while the
    // article has its group assigned automatically.
    const bool zeile = TabArtikel->active() && !TabArtikel->isEmpty();
    cmb_Warengruppe->Waehlen(zeile ? TabArtikel->fieldByName(QStringLiteral("GRUPPENNR")).asInteger() : 0);
    if (zeile)
        cmb_Warengruppe->setEnabled(feld("WARENGRUPPE_AUTOMATISCH") != QLatin1String("J"));
    // This depends on the program-wide setting alone: where the automatic assignment is switched
    // off in general, it cannot be ticked for a single article either.
    dbWarengruppeAutomatisch->setEnabled(_dataGlobal
                                         && _dataGlobal->Artikel_Warengruppe_Automatisch == QLatin1String("J"));
}

void TFArtikel::kennzeichenAnzeigen()
{
    // Two conditions apply. The setting switches the whole box on or off; within it the buttons
    // can be used only while the shown article is of type "B". For another type the mark is still
    // displayed but cannot be changed. m_typ must already belong to the shown article when this is
    // called.
    const bool an = _dataGlobal && _dataGlobal->ARTIKEL_KENNZEICHEN_FERTIGUNG == QLatin1String("J");
    pnl_KennzeichenFertigung->setEnabled(an);
    for (QAbstractButton* b : rg_KennzeichenFertigung->buttons())
        b->setEnabled(an && m_typ == QLatin1String("B"));
    // Anything other than "M" or "F" is shown as "Kein Kennzeichen"; the column itself keeps its
    // value, since setChecked does not write.
    const QString kz = feld("KENNZEICHEN_FERTIGUNG").trimmed();
    const int id = kz == QLatin1String("M") ? 1 : kz == QLatin1String("F") ? 2 : 0;
    if (QAbstractButton* b = rg_KennzeichenFertigung->button(id))
        b->setChecked(true);
}

// Pending input is posted before the dialog works on the same row, and posted again if the dialog
// leaves the row in edit. Nothing is committed here, so the text becomes permanent with the next
// commit of the view transaction. datenGeaendert runs even when the text was left unchanged.
void TFArtikel::_Artikelbezeichnung_Bearbeiten()
{
    if (!TabArtikel->active() || TabArtikel->isEmpty())
        return;
    if (TabArtikel->isEditing())
        TabArtikel->post();
    // read-only while the description cannot be edited
    const TTextdialog dialog{QStringLiteral("Artikelbezeichnung"),
                             QStringLiteral("Artikelbezeichnung Artikel '") + Angezeigte_Nummer() + QLatin1Char('\''),
                             !dbArtikelbez->isEnabled() || dbArtikelbez->isReadOnly()};
    _Textdialog_Feld(this, dialog, *TabArtikel, QStringLiteral("ARTIKELBEZ"));
    if (TabArtikel->isEditing())
        TabArtikel->post();
    datenGeaendert();
}

void TFArtikel::_Ersatzartikel_Auswahl()
{
    if (!TabArtikel->active() || TabArtikel->isEmpty())
        return;
    // What was typed so far is posted and committed before the list opens, so it is kept even if
    // the user cancels the pick.
    if (TabArtikel->isEditing()) {
        TabArtikel->post();
        behalten();
    }
    QString nr;
    // A cancelled pick and a blank number both leave the column as it is, so the list cannot be
    // used to clear the replacement article.
    if (!_Artikelliste_Auswahl(nr) || nr.trimmed().isEmpty())
        return;
    // No check for isEditing is needed, as the row was posted above. The new number stays in edit
    // here and is stored with the next save.
    TabArtikel->edit();
    TabArtikel->fieldByName(QStringLiteral("ERSATZARTIKEL")).setAsString(nr.trimmed());
}

void TFArtikel::_Kostenstelle_Auswahl()
{
    if (!TabArtikel->active() || TabArtikel->isEmpty())
        return;
    // The pick comes before edit, so cancelling leaves the article untouched. After a pick the row
    // is posted at once, together with any other input still pending in it, but not committed.
    const auto k = _Kostenstelle_Waehlen();
    if (!k)
        return;
    const int nr = k->KostenstNr;
    if (!TabArtikel->isEditing())
        TabArtikel->edit();
    TabArtikel->fieldByName(QStringLiteral("KOSTENSTELLE")).setAsInteger(nr);
    TabArtikel->post();
}

void TFArtikel::_Identnummer_Vergeben()
{
    if (!TabArtikel->active() || TabArtikel->isEmpty())
        return;
    if (TabArtikel->isEditing()) {
        TabArtikel->post();
        behalten();
    }
    // The dialog is created by its class name through the form register, so it may be absent; the
    // user is then told and the article stays unchanged.
    if (!Formularregister().vorhanden(QStringLiteral("TFArtikelNrIntern"))) {
        _Nicht_Enthalten_Melden(QStringLiteral("TFArtikelNrIntern"));
        return;
    }
    mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFArtikelNrIntern"), this);
    if (!f)
        return;
    const QString ident = feld("IDENTNR");
    // The last argument is 1 while the article has no ident number and 0 when it has one; a column
    // holding nothing but blanks counts as none.
    if (auto* d = qobject_cast<TFArtikelNrIntern*>(f))
        d->_Set_Daten(ident, feld("KUNDENNR"), ident.trimmed().isEmpty() ? 1 : 0);
    f->showModal();
    // Both results are properties of the dialog, so they have to be read after showModal returns
    // and before free gives the form up.
    const bool abgebrochen = f->property("Abgebrochen").toBool();
    const QString neu = f->property("Neue_Identnummer").toString();
    f->free();
    if (abgebrochen)
        return;
    TabArtikel->edit();
    TabArtikel->fieldByName(QStringLiteral("IDENTNR")).setAsString(neu);
    TabArtikel->post();
}

void TFArtikel::_Artikelgruppe_Auswahl_Starten()
{
    if (!TabArtikel->active() || TabArtikel->isEmpty())
        return;
    // gruppe goes in as the article's present group and comes back as the picked one, so it must
    // be filled before the call.
    int gruppe = TabArtikel->fieldByName(QStringLiteral("GRUPPENNR")).asInteger();
    QString name;
    if (!_Artikelgruppe_Auswahl(gruppe, name))
        return;
    if (!TabArtikel->isEditing())
        TabArtikel->edit();
    TabArtikel->fieldByName(QStringLiteral("GRUPPENNR")).setAsInteger(gruppe);
    // The combo is not bound to the column, so it has to be set anew after the change.
    TabArtikel->post();
    gruppeAnzeigen();
}

void TFArtikel::_Warengruppe_Automatisch(bool An)
{
    if (!TabArtikel->active() || TabArtikel->isEmpty())
        return;
    m_gruppeAutomatischAngefordert = An;
    // The column is written before _Warengruppe_Automatisch_Setzen is called, because that method
    // returns at once unless it reads "J" there. Unticking keeps the present group and merely
    // unlocks the combo.
    if (!TabArtikel->isEditing())
        TabArtikel->edit();
    TabArtikel->fieldByName(QStringLiteral("WARENGRUPPE_AUTOMATISCH")).setAsString(An ? QStringLiteral("J")
                                                                                       : QStringLiteral("N"));
    cmb_Warengruppe->setEnabled(!An);
    if (An)
        _Warengruppe_Automatisch_Setzen();
}

void TFArtikel::_Warengruppe_Automatisch_Setzen()
{
    // Tabs may call this after any change of theirs: without a shown article, without the data
    // module or with the automatic assignment off, nothing happens.
    if (!TabArtikel->active() || TabArtikel->isEmpty() || !_dataArtikel
        || feld("WARENGRUPPE_AUTOMATISCH") != QLatin1String("J"))
        return;
    const TErgebnis<int> automatik =
        _dataArtikel->_Artikel_Get_Warengruppe_Automatik(Angezeigte_Nummer(), QStringLiteral("J"));
    // The result holds a group only if the call succeeded, so it may be dereferenced only after
    // this check; a failure ends the method with the article unchanged.
    if (!_Ergebnis_Zeigen(automatik, QStringLiteral("T_dataArtikel._Artikel_Get_Warengruppe_Automatik()")))
        return;
    const int gruppe = *automatik;
    // -1 stands for "no group to assign" and keeps the present one. With GRUPPENNR 12, a result of
    // -1 or 12 changes nothing and avoids a needless edit, while 15 is written and shown in the
    // combo. The row then stays in edit until the next save.
    if (gruppe == -1 || gruppe == TabArtikel->fieldByName(QStringLiteral("GRUPPENNR")).asInteger())
        return;
    if (!TabArtikel->isEditing())
        TabArtikel->edit();
    TabArtikel->fieldByName(QStringLiteral("GRUPPENNR")).setAsInteger(gruppe);
    cmb_Warengruppe->Waehlen(gruppe);
}

void TFArtikel::_Kopfdaten_Umschalten()
{
    m_kopfOffen = !m_kopfOffen;
    pnl_Kopffelder->setVisible(m_kopfOffen);
    // setFixedHeight in the other branch sets both the minimum and the maximum height, so opening
    // has to lift both limits; with one of them left, the panel could not take its natural height.
    if (m_kopfOffen) {
        pnl_Daten->setMinimumHeight(0);
        pnl_Daten->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        pnl_Daten->setFixedHeight(kKopfHoeheZu);
    }
    // on a short work area the open header takes the pager's place
    if (m_kopfStattSeiten)
        aopgr_Artikel->setVisible(!m_kopfOffen);
    // Caption, tooltip and image for the open state must match what kopfErgaenzen sets at the
    // start, as m_kopfOffen begins as true.
    btn_Kopfdaten->setToolTip(m_kopfOffen ? QStringLiteral("Kopfdaten ausblenden") : QStringLiteral("Kopfdaten einblenden"));
    btn_Kopfdaten->setText(m_kopfOffen ? QStringLiteral("▲") : QStringLiteral("▼"));
    btn_Kopfdaten->setProperty("ImageIndex", m_kopfOffen ? 48 : 12);
}

void TFArtikel::_Register_Menue_Fuellen(QMenu* Menue)
{
    // The menu is built anew on each call, so it follows tabs that were shown, hidden or renamed
    // since the last time.
    Menue->clear();
    for (int i = 0; i < aopgr_Artikel->count(); ++i) {
        if (!aopgr_Artikel->isTabVisible(i))
            continue;
        QWidget* seite = aopgr_Artikel->widget(i);
        // The action keeps the page itself and not its index, so it still leads to the right page
        // if tabs are moved or inserted after the menu was filled.
        Menue->addAction(aopgr_Artikel->tabText(i), this, [this, seite] { aopgr_Artikel->setCurrentWidget(seite); });
    }
}

void TFArtikel::_Verfuegbarkeit_Pruefen()
{
    const QString text = edt_Menge->text().trimmed();
    if (text.isEmpty()) {
        messageDlg(QStringLiteral("Geben Sie bitte die Menge vor."), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    bool ok = false;
    // The number is read in German notation whatever the system language, so "2,5" gives 2.5.
    // Empty text was sorted out before, so a failure here means that something was typed that is
    // not a number.
    const double menge = QLocale(QLocale::German).toDouble(text, &ok);
    if (!ok) {
        messageDlg(QStringLiteral("Die angegebene Menge ist kein gültiger Zahlenwert.\r\n\r\nBitte korrigieren Sie Ihre "
                                  "Eingabe."),
                   MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    // "0" and "0,00" are valid numbers but count as no quantity and get the same message as an
    // empty field. A negative quantity passes.
    if (menge == 0) {
        messageDlg(QStringLiteral("Geben Sie bitte die Menge vor."), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // The window receives the trimmed text as typed, not the parsed number, so it has to read it
    // in German notation too.
    _Formular_Oeffnen(QStringLiteral("TFVerfuegbarkeit"), false, this, TFormularSchluessel(Angezeigte_Nummer(), text));
}

// --- side bar -------------------------------------------------------------------------------------

QString TFArtikel::_Archiv_Funktionsdaten(const QString& Funktion, int DokTypNr, QString& Aenderungsindex) const
{
    return artikellager::archivIndex(Funktion, DokTypNr, Angezeigte_Nummer(), feld("AENDINDEX"), Aenderungsindex);
}

void TFArtikel::seitenleisteAktualisieren(int Modus)
{
    // Mode 1 merely delays the refresh. start() restarts a running timer, so paging quickly
    // through several articles keeps pushing the refresh back instead of updating the side bar for
    // each one.
    if (Modus == 1) {
        tmr_Seitenleiste->start();
        return;
    }
    // An immediate refresh makes a waiting one pointless, so the timer is stopped first. Number
    // and index are then remembered even if there is no side bar to show them.
    tmr_Seitenleiste->stop();
    m_esbNummer = Angezeigte_Nummer();
    m_esbIndex = feld("AENDINDEX");
    // The QPointer turns null by itself when the side bar is destroyed, so this check also covers
    // a bar closed in the meantime.
    if (!ESB_ExtendedSideBar)
        return;
    // -1 is passed when no article is shown or the row has no such column. findField is asked
    // first, so fieldByName is not called for a column that is missing.
    const int gruppe = TabArtikel->active() && !TabArtikel->isEmpty() && TabArtikel->findField(QStringLiteral("DMS_GRUPPE_NR"))
                           ? TabArtikel->fieldByName(QStringLiteral("DMS_GRUPPE_NR")).asInteger()
                           : -1;
    // An object that does not offer the side bar interface gives a null pointer here and is passed
    // over.
    if (ISeitenleiste* leiste = _Als_Seitenleiste(ESB_ExtendedSideBar)) {
        leiste->_DokuAblage_Aktualisieren(m_esbNummer, 0);
        leiste->_DMS_Aktualisieren(gruppe, -1, 1, m_esbIndex, m_esbNummer, QStringLiteral("Artikel ") + m_esbNummer);
    }
}
