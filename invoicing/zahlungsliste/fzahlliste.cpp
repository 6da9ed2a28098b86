// The payment-list window: filters, the list with its selection, sums,
// the three prints and the recalculation of late interest.
#include "invoicing/zahlungsliste/fzahlliste.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/launcher/formuebergabe.h"
#include "output/print/datareport.h"
#include "partners/daten/datakunde.h"
#include "output/print/raveprintdialog.h"
#include "platform/vcl/buttons.h"
#include "platform/db/memorydataset.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "platform/text/format.h"
#include "partners/daten/kundenwahl.h"

namespace {

// Display text with German separators: 1234.5 with two places becomes "1.234,50". The result is
// for cells and labels; sums and exports work on the TZahlZeile values instead.
QString zahlZahl(double v, int stellen)
{
    return QLocale(QLocale::German).toString(v, 'f', stellen);
}

// An invalid date gives an empty cell, so a payment without a stamp shows nothing. 5 March 2024
// becomes "05.03.24".
QString zahlTag(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yy")) : QString();
}

// the list's fields and their titles
struct Zahlspalte {
    // Must match a key in zahlZeile exactly, because the column finds its value in the row map by
    // this name.
    const char* feld;
    // Read as UTF-8 because of the umlauts; the line breaks inside split the column heading.
    const char* titel;
};
// The columns are created in this order, so moving an entry moves its column. A new field needs an
// entry here and a value in zahlZeile.
const Zahlspalte kZahlspalten[] = {
    {"RECHNR", "Rechnungs-\nnummer *"}, {"RECHNUNGSDATUM", "Rechnungs-\ndatum"}, {"KUNDENNR", "Kunden-\nnummer"},
    {"KUNDE", "Kunde"}, {"GESAMT", "Gesamt-\nbetrag"}, {"ZIELDATUM", "Fällig am"}, {"DATUM", "Zahl-\nDatum"},
    {"ZAHLBETRAG", "Zahlungs-\nbetrag"}, {"VERZUGSTAGE", "Verz.\ntage"}, {"VERZUGSZINSEN", "Verzugs-\nzinsen"},
    {"DRUCKDATUM", "Verzugs-.\nZinsen \nnachber. am"}, {"SKONTOVERZUGSTAGE", "Skonto\nVerzugs-\ntage"},
    {"SKONTOBETRAG", "Skonto-\nbetrag"}, {"SKONTODRUCKDATUM", "Skonto\nnachber.\nam"}};

// the row of the list as it shows a payment
QVariantMap zahlZeile(const TZahlZeile& z)
{
    // Gesamt and VERZUGSZINSEN can be unset: an invalid value gives an empty cell, while a real
    // zero shows as "0,00". NUMMER goes along although no one sees it, since it ties a grid row
    // back to its payment.
    return {{"NUMMER", z.NUMMER},
            {"RECHNR", QString::number(z.RECHNR)},
            {"RECHNUNGSDATUM", zahlTag(z.RECHNUNGSDATUM)},
            {"KUNDENNR", z.KUNDENNR},
            {"KUNDE", z.KundenName},
            {"GESAMT", z.Gesamt.isValid() ? zahlZahl(z.Gesamt.toDouble(), 2) : QString()},
            {"ZIELDATUM", zahlTag(z.Zieldatum)},
            {"DATUM", zahlTag(z.DATUM)},
            {"ZAHLBETRAG", zahlZahl(z.ZAHLBETRAG, 2)},
            {"VERZUGSTAGE", QString::number(z.VERZUGSTAGE)},
            {"VERZUGSZINSEN", z.VERZUGSZINSEN.isValid() ? zahlZahl(z.VERZUGSZINSEN.toDouble(), 2) : QString()},
            {"DRUCKDATUM", zahlTag(z.DRUCKDATUM)},
            {"SKONTOVERZUGSTAGE", QString::number(z.SKONTOVERZUGSTAGE)},
            {"SKONTOBETRAG", zahlZahl(z.SKONTOBETRAG, 2)},
            {"SKONTODRUCKDATUM", zahlTag(z.SKONTODRUCKDATUM)}};
}

} // namespace

// Builds the filter fields, buttons, grid columns and footer, and connects the filter signals
// late, so that the start values set further up do not count as changes by the user. Loading stays
// blocked until FormCreate has set m_bereit.
TFZahlliste::TFZahlliste(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFZahlliste"), QStringLiteral("Zahlungsliste"), QStringLiteral(
        "Liste aller erfassten Zahlungen. Für markierte positive Zahlungen können Skonto- und/oder "
        "Verzugszinsen-Nachforderungen gedruckt werden. Über die rechte Maustaste können Verzugszinsen auch neu berechnet "
        "werden. Nachberechnungen von Skonto oder Verzugszinsen sind nur bei Sortierung nach Kundennummer möglich! "
        "Hinweis: Zum Drucken der Skonto-/Verzugszinsennachforderung werden alle Einträge markiert, wenn kein Eintrag "
        "ausgewählt wurde. Stornierte Rechnungen bleiben unberücksichtigt."));
    // the window's name as rights and layouts know it
    setObjectName(QStringLiteral("TFZahlliste"));
    zDesignCategoryName = QStringLiteral("STANDARD");
    // A second pointer to the list's own grid, not another grid. Whatever is set through one name
    // also holds for the other.
    grd_Zahlungen = grd_Liste;
    grd_Zahlungen->setObjectName(QStringLiteral("grd_Zahlungen"));

    auto* filterfeld = fensterbau::benannt(new QWidget(this), "pnl_Zahlfilter");
    auto* filter = new QGridLayout(filterfeld);
    filter->setContentsMargins(0, 0, 0, 0);
    edKundenNrFilter = fensterbau::benannt(new QLineEdit(this), "edKundenNrFilter");
    btn_KundeSuchen = mv::vcl::button(this, QStringLiteral("btn_KundeSuchen"), QStringLiteral("..."), QStringLiteral("Kunden-Nr. aus Liste einfügen"));
    edDatumVon = fensterbau::benannt(new QDateEdit(QDate::currentDate(), this), "edDatumVon");
    edDatumBis = fensterbau::benannt(new QDateEdit(QDate::currentDate(), this), "edDatumBis");
    for (QDateEdit* d : {edDatumVon, edDatumBis})
        d->setDisplayFormat(QStringLiteral("dd.MM.yy"));
    chk_DatumVon = fensterbau::benannt(new QCheckBox(this), "chk_DatumVon");
    chk_DatumBis = fensterbau::benannt(new QCheckBox(this), "chk_DatumBis");
    SpinVerzugsTage = fensterbau::benannt(new QSpinBox(this), "SpinVerzugsTage");
    spSkontoVerzugstage = fensterbau::benannt(new QSpinBox(this), "spSkontoVerzugstage");
    for (QSpinBox* s : {SpinVerzugsTage, spSkontoVerzugstage}) {
        // 0 is a usable threshold, so "no threshold" needs a value below it. Filter() leaves the
        // field unset at -1 and passes "0" at 0.
        s->setRange(-1, 100000);
        s->setSpecialValueText(QStringLiteral(" "));  // -1 shows empty: no threshold
    }
    auto* gruppeVZ = fensterbau::benannt(new QGroupBox(QStringLiteral("Verzugszinsennachforderung"), this), "grp_Verzugszinsen");
    auto* gruppeSk = fensterbau::benannt(new QGroupBox(QStringLiteral("Skontonachforderung"), this), "grp_Skonto");
    auto* gruppeSort = fensterbau::benannt(new QGroupBox(QStringLiteral("Sortierung"), this), "grp_Sortierung");
    // Qt makes radio buttons exclusive among those with the same parent. The group box as parent
    // is what keeps the three choices independent; with the window as parent, picking a sort order
    // would undo the choice for interest.
    rbVZAlle = fensterbau::benannt(new QRadioButton(QStringLiteral("Keine Auswahl"), gruppeVZ), "rbVZAlle");
    rbVZNichtBerechnet = fensterbau::benannt(new QRadioButton(QStringLiteral("Nicht berechnet"), gruppeVZ), "rbVZNichtBerechnet");
    rbVZBerechnet = fensterbau::benannt(new QRadioButton(QStringLiteral("Bereits berechnet"), gruppeVZ), "rbVZBerechnet");
    rbSkAlle = fensterbau::benannt(new QRadioButton(QStringLiteral("Keine Auswahl"), gruppeSk), "rbSkAlle");
    rbSkNichtBerechnet = fensterbau::benannt(new QRadioButton(QStringLiteral("Nicht berechnet"), gruppeSk), "rbSkNichtBerechnet");
    rbSkBerechnet = fensterbau::benannt(new QRadioButton(QStringLiteral("Bereits berechnet"), gruppeSk), "rbSkBerechnet");
    AdvOfficeRBtn_Sort_Keine = fensterbau::benannt(new QRadioButton(QStringLiteral("Keine"), gruppeSort), "AdvOfficeRBtn_Sort_Keine");
    AdvOfficeRBtn_Sort_KndNr = fensterbau::benannt(new QRadioButton(QStringLiteral("Kundennummer"), gruppeSort), "AdvOfficeRBtn_Sort_KndNr");
    AdvOfficeRBtn_Sort_ZahlDatum =
        fensterbau::benannt(new QRadioButton(QStringLiteral("Zahlungsdatum"), gruppeSort), "AdvOfficeRBtn_Sort_ZahlDatum");
    const auto fuellen = [](QGroupBox* g, std::initializer_list<QRadioButton*> knoepfe) {
        auto* l = new QVBoxLayout(g);
        for (QRadioButton* r : knoepfe)
            l->addWidget(r);
    };
    fuellen(gruppeVZ, {rbVZAlle, rbVZNichtBerechnet, rbVZBerechnet});
    fuellen(gruppeSk, {rbSkAlle, rbSkNichtBerechnet, rbSkBerechnet});
    fuellen(gruppeSort, {AdvOfficeRBtn_Sort_Keine, AdvOfficeRBtn_Sort_KndNr, AdvOfficeRBtn_Sort_ZahlDatum});
    // Sorting gets its start value here because _Filter_Zuruecksetzen leaves it alone; the other
    // two groups get theirs there.
    AdvOfficeRBtn_Sort_Keine->setChecked(true);
    check_Filter = fensterbau::benannt(new QCheckBox(QStringLiteral("Filter aktiv"), this), "check_Filter");
    pan_FilterStatus = fensterbau::benannt(new QLabel(QStringLiteral("Filter aktiv"), this), "pan_FilterStatus");
    pan_FilterStatus->setStyleSheet(QStringLiteral("background: rgb(255, 255, 0);"));
    filter->addWidget(new QLabel(QStringLiteral("Kundennummer"), this), 0, 0);
    filter->addWidget(edKundenNrFilter, 0, 1);
    filter->addWidget(btn_KundeSuchen, 0, 2);
    filter->addWidget(new QLabel(QStringLiteral("Zahlungsdatum"), this), 1, 0);
    auto* datum = new QHBoxLayout();
    datum->addWidget(chk_DatumVon);
    datum->addWidget(edDatumVon);
    datum->addWidget(new QLabel(QStringLiteral(" - "), this));
    datum->addWidget(chk_DatumBis);
    datum->addWidget(edDatumBis);
    filter->addLayout(datum, 1, 1, 1, 2);
    filter->addWidget(new QLabel(QStringLiteral("Verzugstage größer/gleich:"), this), 2, 0);
    filter->addWidget(SpinVerzugsTage, 2, 1);
    filter->addWidget(new QLabel(QStringLiteral("Skontoverzugstage größer/gleich:"), this), 3, 0);
    filter->addWidget(spSkontoVerzugstage, 3, 1);
    filter->addWidget(gruppeVZ, 0, 3, 4, 1);
    filter->addWidget(gruppeSk, 0, 4, 4, 1);
    filter->addWidget(gruppeSort, 0, 5, 4, 1);
    filter->addWidget(check_Filter, 4, 0);
    filter->addWidget(pan_FilterStatus, 4, 1);
    Filterleiste()->addWidget(filterfeld);

    // "Aktualisieren" is the kit's under the window's name
    btn_SucheNeuStarten = btn_Aktualisieren;
    btn_SucheNeuStarten->setObjectName(QStringLiteral("btn_SucheNeuStarten"));
    QBoxLayout* knoepfe = Filterzeile_Neu();
    btn_FilterLoeschen = mv::vcl::button(this, QStringLiteral("btn_FilterLoeschen"), QStringLiteral("X"), QStringLiteral("Filtereinstellungen zurücksetzen"));
    btn_AllesAuswaehlen = mv::vcl::button(this, QStringLiteral("btn_AllesAuswaehlen"), QStringLiteral("Alles auswählen"));
    btn_AuswahlAufheben = mv::vcl::button(this, QStringLiteral("btn_AuswahlAufheben"), QStringLiteral("Auswahl aufheben"));
    btn_SummenRechnen = mv::vcl::button(this, QStringLiteral("btn_SummenRechnen"), QStringLiteral("Summen\r\nneu rechnen"));
    btn_DruckenVerzugsszinsenNB = mv::vcl::button(this, QStringLiteral("btn_DruckenVerzugsszinsenNB"), QStringLiteral("Verzugszinsen"), QStringLiteral("Verzugszinsennachforderung drucken"));
    btn_DruckenSkontoNB = mv::vcl::button(this, QStringLiteral("btn_DruckenSkontoNB"), QStringLiteral("Skonto"), QStringLiteral("Skontonachforderung drucken"));
    btn_DruckenZahlungsliste =
        mv::vcl::button(this, QStringLiteral("btn_DruckenZahlungsliste"), QStringLiteral("Zahlungsliste"), QStringLiteral("markierte Positionen drucken"));
    for (QPushButton* b : {btn_FilterLoeschen, btn_AllesAuswaehlen, btn_AuswahlAufheben, btn_SummenRechnen})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    // the prints before "Schließen"
    for (QPushButton* b : {btn_DruckenVerzugsszinsenNB, btn_DruckenSkontoNB, btn_DruckenZahlungsliste})
        Knopfleiste()->insertWidget(Knopfleiste()->indexOf(btn_Schliessen), b);

    // the payments are ticked in the pick column; one below 0 cannot be
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Nummer"))->SetVisible(false);
    // The hidden NUMMER column stands outside this table. It has to stay in the grid, as zeileAn
    // reads the payment's number from it.
    for (const auto& sp : kZahlspalten)
        Spalte(QString::fromLatin1(sp.feld), QString::fromUtf8(sp.titel));
    grd_Zahlungen->MultiSelect = true;
    grd_Zahlungen->ColumnSelector.SetEnabled(true);
    grd_Zahlungen->ColumnSelector.SetTitle(QStringLiteral("Auswahl"));
    grd_Zahlungen->ColumnSelector.Multiselect = true;
    // Guards ticking by the user; unticking passes without a test. The grid hands over a record
    // number, which is first turned into a display index and then into an index of m_zeilen. A row
    // without a matching payment is refused.
    grd_Zahlungen->OnSelectChange = [this](mv::comp::TwowCustomDBGrid&, int satz, bool an, bool& zulassen) {
        mv::comp::TwowDBGridNode n;
        if (an && grd_Zahlungen->DataLink().GetNodeByRecNo(satz, n)) {
            const int z = zeileAn(grd_Zahlungen->DataLink().IndexOfRecNo(satz));
            zulassen = z >= 0 && m_zeilen[z].Waehlbar();
        }
    };
    // a payment below 0 cannot be picked: its row stands in yellow
    grd_Zahlungen->OnCalcCellColors = [this](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn&, QBrush& pinsel,
                                             QPen&, QFont&, bool&) {
        // Runs while cells are painted, so it should stay cheap and change nothing but the brush.
        // A row without a matching payment keeps its normal colour.
        const int z = zeileAn(g.DataLink().DisplayIndex);
        if (z >= 0 && !m_zeilen[z].Waehlbar())
            pinsel.setColor(QColor(255, 255, 0));
    };
    // Keeps the menu entry in step with ticks made in the grid. Auswahl_Setzen and auswahlLeeren
    // set it themselves for changes made from code.
    grd_Zahlungen->OnSelect = [this](mv::comp::TwowCustomDBGrid&, int, bool) {
        Verzugszinsenneurechnen1->setEnabled(!Ausgewaehlt().isEmpty());
    };
    // Aktualisieren gets its rows through this hook, so button, Enter key and reloads from code
    // share the same question, query and error display.
    Zeilen_Aus([this] { return zeilenHolen(); });
    // With this policy Qt builds the right-click menu from the actions added to the grid, in the
    // order they were added.
    grd_Zahlungen->setContextMenuPolicy(Qt::ActionsContextMenu);
    Verzugszinsenneurechnen1 = new QAction(QStringLiteral("Verzugszinsen neu rechnen..."), this);
    Verzugszinsenneurechnen1->setObjectName(QStringLiteral("Verzugszinsenneurechnen1"));
    grd_Zahlungen->addAction(Verzugszinsenneurechnen1);
    auto* csv = new QAction(QStringLiteral("CSV-Export"), this);
    csv->setObjectName(QStringLiteral("CSVExport1"));
    grd_Zahlungen->addAction(csv);
    // Exports the loaded payments whether ticked or not, and from m_zeilen rather than from the
    // formatted cells. The data set belongs to the local variable and lives until the export call
    // has returned.
    connect(csv, &QAction::triggered, this, [this] {
        const auto daten = TZahlungsliste::Exportdaten(m_zeilen);
        if (_dataGlobal)
            _Ergebnis_Zeigen(_dataGlobal->_Daten_Exportieren(daten.get(), QString()),
                             QStringLiteral("_Daten_Exportieren"));
    });
    auto* unten = fensterbau::benannt(new QWidget(this), "pnl_Summen");
    auto* fuss = new QHBoxLayout(unten);
    fuss->setContentsMargins(0, 0, 0, 0);
    lbAnzahl = fensterbau::benannt(new QLabel(QStringLiteral("Anzahl: ..."), unten), "lbAnzahl");
    lbl_Summen = fensterbau::benannt(new QLabel(unten), "lbl_Summen");
    fuss->addWidget(lbAnzahl);
    fuss->addStretch(1);
    fuss->addWidget(lbl_Summen);
    Unterbereich_Setzen(unten);

    // the SQL display of the system menu shows each list statement first
    m_dienst.SqlAnzeige = [this](const QString& Sql) { return _SQL_Anzeigen(zQuorSQLAnzeige(), Sql); };
    // The reset unticks the filter, so the load that follows asks whether to go on without one.
    connect(btn_FilterLoeschen, &QPushButton::clicked, this, [this] {
        _Filter_Zuruecksetzen();
        edKundenNrFilter->setFocus();
        _Zahlungsliste_Laden();
    });
    connect(btn_AllesAuswaehlen, &QPushButton::clicked, this, [this] { btn_AllesAuswaehlenClick(); });
    connect(btn_AuswahlAufheben, &QPushButton::clicked, this, [this] { auswahlLeeren(); });
    connect(btn_SummenRechnen, &QPushButton::clicked, this, [this] { btn_SummenRechnenClick(); });
    // _Drucken casts this number to TZahlDruck, so the three values here must agree with that
    // enum: 0 for the list, 1 for Skonto, 2 for interest.
    connect(btn_DruckenZahlungsliste, &QPushButton::clicked, this, [this] { _Drucken(0); });
    connect(btn_DruckenSkontoNB, &QPushButton::clicked, this, [this] { _Drucken(1); });
    connect(btn_DruckenVerzugsszinsenNB, &QPushButton::clicked, this, [this] { _Drucken(2); });
    connect(Verzugszinsenneurechnen1, &QAction::triggered, this, [this] { Verzugszinsen_Neu_Rechnen(); });
    // Setting a different number fires textChanged, so a picked customer switches the filter on
    // just as typing does. Without a choice the field keeps its text.
    connect(btn_KundeSuchen, &QPushButton::clicked, this, [this] {
        if (const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen())
            edKundenNrFilter->setText(QString::number(k->KundenNr));
    });
    // A change in a filter field ticks "Filter aktiv" for the user. m_ruhig holds this back while
    // the reset changes the same fields. The sort buttons are left unconnected, since a sort order
    // alone narrows nothing.
    const auto geaendert = [this] {
        if (m_ruhig)
            return;
        check_Filter->setChecked(true);
        // Needed although the tick box has its own handler: if the box was already ticked,
        // setChecked sends no signal and the yellow label would miss the new field values.
        filterstatusSetzen();
    };
    connect(edKundenNrFilter, &QLineEdit::textChanged, this, geaendert);
    for (QDateEdit* d : {edDatumVon, edDatumBis})
        connect(d, &QDateEdit::dateChanged, this, geaendert);
    for (QCheckBox* c : {chk_DatumVon, chk_DatumBis})
        connect(c, &QCheckBox::toggled, this, geaendert);
    for (QSpinBox* s : {SpinVerzugsTage, spSkontoVerzugstage})
        connect(s, &QSpinBox::valueChanged, this, geaendert);
    for (QRadioButton* r : {rbVZAlle, rbVZNichtBerechnet, rbVZBerechnet, rbSkAlle, rbSkNichtBerechnet, rbSkBerechnet})
        connect(r, &QRadioButton::toggled, this, geaendert);
    connect(check_Filter, &QCheckBox::toggled, this, [this] { filterstatusSetzen(); });
    // The two windows expect their key in different places: the invoice number goes into the
    // second part with the first left empty, the customer number below into the first.
    Spalte_Oeffnet(QStringLiteral("RECHNR"), [](const QString& Wert) {
        _Bereichsfenster_Zeigen(QStringLiteral("TFRechnung"), TFormularSchluessel(QString(), Wert));
    });
    Spalte_Oeffnet(QStringLiteral("KUNDENNR"), [](const QString& Wert) {
        _Bereichsfenster_Zeigen(QStringLiteral("TFKunden"), TFormularSchluessel(Wert));
    });
    Verzugszinsenneurechnen1->setEnabled(false);
}

TFZahlliste::~TFZahlliste() = default;

// Until m_bereit is set, zeilenHolen hands back an empty list without question or query. Setting
// it after the base call keeps a refresh during the base's set-up from opening the warning or
// reading the database.
void TFZahlliste::FormCreate()
{
    TFListenfenster::FormCreate();
    m_bereit = true;
}

// Filters do not survive closing and reopening the window: showing it clears them again. The reset
// itself starts no load.
void TFZahlliste::doShow()
{
    TFListenfenster::doShow();
    _Filter_Zuruecksetzen();
    edKundenNrFilter->setFocus();
}

// Enter reloads the list unless the grid has the focus; there the key goes on to the base class,
// as do the keys not handled here.
void TFZahlliste::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !grd_Zahlungen->hasFocus()) {
        _Zahlungsliste_Laden();
        return;
    }
    // F8 presses the real button, so the customer choice runs through the same handler. The focus
    // is set first, so the customer field is the active one when the choice opens.
    if (e->key() == Qt::Key_F8) {
        edKundenNrFilter->setFocus();
        btn_KundeSuchen->click();
        return;
    }
    TFListenfenster::keyPressEvent(e);
}

// Snapshot of the filter widgets for the query. The fields are filled whether or not the filter is
// ticked, and Aktiv carries the tick along, so whoever uses the values has to look at it.
TZahlFilter TFZahlliste::Filter() const
{
    TZahlFilter f;
    f.Aktiv = check_Filter->isChecked();
    f.KundenNr = edKundenNrFilter->text();
    // A date edit cannot be empty, so the tick box beside it decides whether its date counts.
    // Unticked leaves that end of the range open.
    if (chk_DatumVon->isChecked())
        f.DatumVon = edDatumVon->date();
    if (chk_DatumBis->isChecked())
        f.DatumBis = edDatumBis->date();
    if (SpinVerzugsTage->value() >= 0)
        f.VerzugsTage = QString::number(SpinVerzugsTage->value());
    if (spSkontoVerzugstage->value() >= 0)
        f.SkontoVerzugsTage = QString::number(spSkontoVerzugstage->value());
    // "Keine Auswahl" is not asked for: it is what remains when neither other button is on. The
    // choices for Skonto and sorting fall back in the same way.
    f.Zinsen = rbVZNichtBerechnet->isChecked() ? TNachforderung::NichtBerechnet
               : rbVZBerechnet->isChecked()    ? TNachforderung::Berechnet
                                               : TNachforderung::Alle;
    f.Skonto = rbSkNichtBerechnet->isChecked() ? TNachforderung::NichtBerechnet
               : rbSkBerechnet->isChecked()    ? TNachforderung::Berechnet
                                               : TNachforderung::Alle;
    f.Sortierung = AdvOfficeRBtn_Sort_KndNr->isChecked()     ? TZahlSortierung::Kundennummer
                   : AdvOfficeRBtn_Sort_ZahlDatum->isChecked() ? TZahlSortierung::Zahlungsdatum
                                                               : TZahlSortierung::Keine;
    return f;
}

// The tick alone does not show the yellow label; the filter must also report something set. Call
// this after changing the tick or a field while m_ruhig is on, because the change handler then
// stays out.
void TFZahlliste::filterstatusSetzen()
{
    pan_FilterStatus->setVisible(check_Filter->isChecked() && Filter().Gesetzt());
}

// m_ruhig keeps the changes below from ticking the filter again as they happen. The two dates keep
// their values and are merely switched off, and the sort order stays as it is. The label is
// brought up to date once at the end.
void TFZahlliste::_Filter_Zuruecksetzen()
{
    m_ruhig = true;
    edKundenNrFilter->clear();
    chk_DatumVon->setChecked(false);
    chk_DatumBis->setChecked(false);
    SpinVerzugsTage->setValue(-1);
    spSkontoVerzugstage->setValue(-1);
    rbVZAlle->setChecked(true);
    rbSkAlle->setChecked(true);
    check_Filter->setChecked(false);
    m_ruhig = false;
    filterstatusSetzen();
}

// Aktualisieren returns nothing used here, so zeilenHolen leaves the count in m_ergebnis. The -1
// set beforehand stands if the user declines or the query fails: 12 payments give 12, no match
// gives 0, a "No" gives -1.
int TFZahlliste::_Zahlungsliste_Laden()
{
    m_ergebnis = -1;
    Aktualisieren();
    return m_ergebnis;
}

// Row source for the grid, with three outcomes: an empty list before the window is ready, no value
// when the user declines the unfiltered load, otherwise the rows built from m_zeilen. With
// m_nurZeigen set it skips question and query and formats the payments already in memory.
std::optional<QList<QVariantMap>> TFZahlliste::zeilenHolen()
{
    if (!m_bereit)
        return QList<QVariantMap>();
    if (!m_nurZeigen) {
        // Stands while the question and the query run, so that the old count is not taken for the
        // new one; Geladen writes the number.
        lbAnzahl->setText(QStringLiteral("Anzahl: ---"));
        if (!check_Filter->isChecked()
            && mv::vcl::messageDlg(QStringLiteral("Achtung! Sie haben keinen Filter gesetzt.\r\nDie Auswertung kann dadurch sehr "
                                                  "lange dauern.\r\nMöchten Sie fortfahren?"),
                                   mv::vcl::MsgType::Warning, mv::vcl::mbYes | mv::vcl::mbNo)
                   != mv::vcl::mrYes) {
            // Declining drops the ticks but leaves m_zeilen and m_geladen as the last load set
            // them.
            auswahlLeeren();
            return std::nullopt;
        }
        const TErgebnis<QList<TZahlZeile>> geladen = m_dienst.Laden(Filter());
        const bool ok = _Ergebnis_Zeigen(geladen, QStringLiteral("TFZahlliste._Zahlungsliste_Laden()"));
        // A failed query leaves an empty list here, so payments of an earlier load cannot be
        // printed or summed by mistake.
        m_zeilen = geladen.wertOder({});
        // Tells that the query succeeded, not that it found something. _Drucken therefore also
        // tests for an empty list.
        m_geladen = ok;
        m_ergebnis = ok ? int(m_zeilen.size()) : -1;
    }
    QList<QVariantMap> zeilen;
    // as_const keeps the loop from detaching, and so copying, the implicitly shared list.
    for (const TZahlZeile& z : std::as_const(m_zeilen))
        zeilen << zahlZeile(z);
    return zeilen;
}

// Clears what belonged to the previous rows: sums and menu entry. New sums wait for the button.
// After a mere redisplay the payments are the same, so count and sums stay.
void TFZahlliste::Geladen()
{
    if (!m_bereit || m_nurZeigen)
        return;
    lbl_Summen->clear();
    lbAnzahl->setText(QStringLiteral("Anzahl: ") + QString::number(m_zeilen.size()));
    Verzugszinsenneurechnen1->setEnabled(false);
}

// Turns a display position into an index of m_zeilen. The grid's order need not be that of
// m_zeilen, so the two are matched by NUMMER: if row 0 shows number 57 and m_zeilen[3] has 57, the
// result is 3. Outside the grid or without a match it is -1, which callers must test before
// indexing.
int TFZahlliste::zeileAn(int Anzeige) const
{
    if (Anzeige < 0 || Anzeige >= grd_Zahlungen->Count())
        return -1;
    const int nummer = grd_Zahlungen->GetAsStringByIndex(Anzeige, QStringLiteral("NUMMER")).toInt();
    for (int i = 0; i < m_zeilen.size(); ++i)
        if (m_zeilen[i].NUMMER == nummer)
            return i;
    return -1;
}

// The reverse of zeileAn, found by trying the shown rows: if zeileAn(0) is 3, anzeigeVon(3) is 0.
// A payment the grid does not show gives -1.
int TFZahlliste::anzeigeVon(int Zeile) const
{
    for (int i = 0; i < grd_Zahlungen->Count(); ++i)
        if (zeileAn(i) == Zeile)
            return i;
    return -1;
}

// Ticks or unticks a payment by its index in m_zeilen, not by its display position. The result is
// the state reached, so false can mean a refusal as well as a successful untick. A payment that is
// not Waehlbar is refused here too, but may be unticked.
bool TFZahlliste::Auswahl_Setzen(int Zeile, bool An)
{
    if (Zeile < 0 || Zeile >= m_zeilen.size())
        return false;
    const int anzeige = anzeigeVon(Zeile);
    if (anzeige < 0 || (An && !m_zeilen[Zeile].Waehlbar()))
        return false;
    grd_Zahlungen->SetSelectedByIndex(anzeige, An);
    Verzugszinsenneurechnen1->setEnabled(!Ausgewaehlt().isEmpty());
    return An;
}

// The ticks live in the grid's nodes, not in this class, so they are read afresh on each call. The
// results are indexes of m_zeilen and hold until the next load; to carry a selection across one,
// remember NUMMER instead.
QList<int> TFZahlliste::Ausgewaehlt() const
{
    QList<int> l;
    const mv::comp::TwowDBGridDataLink& link = grd_Zahlungen->DataLink();
    for (int i = 0; i < grd_Zahlungen->Count(); ++i) {
        mv::comp::TwowDBGridNode n;
        const int satz = link.RecNoOfIndex(i);
        if (satz >= 0 && link.GetNodeByRecNo(satz, n) && n.Selected)
            if (const int z = zeileAn(i); z >= 0)
                l << z;
    }
    // Collected in display order, returned in the order of m_zeilen: 4, 0, 2 becomes 0, 2, 4. The
    // claims are therefore written in the order in which the payments were loaded, whatever the
    // grid shows.
    std::sort(l.begin(), l.end());
    return l;
}

// Works on display positions directly, since unticking needs no Waehlbar test. With nothing left
// ticked, the menu entry can be switched off without counting.
void TFZahlliste::auswahlLeeren()
{
    for (int i = 0; i < grd_Zahlungen->Count(); ++i)
        grd_Zahlungen->SetSelectedByIndex(i, false);
    Verzugszinsenneurechnen1->setEnabled(false);
}

void TFZahlliste::btn_AllesAuswaehlenClick()
{
    if (!m_geladen) {
        mv::vcl::messageDlg(QStringLiteral("Alles auswählen nicht möglich: \r\nZahlungsliste enthält keine Einträge."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    // No test for payments that cannot be picked: Auswahl_Setzen refuses those and the loop goes
    // on.
    for (int i = 0; i < m_zeilen.size(); ++i)
        Auswahl_Setzen(i, true);
}

void TFZahlliste::btn_SummenRechnenClick()
{
    if (!m_geladen) {
        mv::vcl::messageDlgCaption(QStringLiteral("Achtung!"),
                                   QStringLiteral("Summen berechnen nicht möglich:\r\nZahlungsliste enthält keine Einträge."),
                                   mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    // The sums cover the loaded payments, ticked or not.
    const TZahlSummen s = TZahlungsliste::Summen(m_zeilen);
    // money with two decimals, day counts with one
    lbl_Summen->setText(QStringLiteral("Zahlbetrag: ") + zahlZahl(s.Zahlbetrag, 2) + QStringLiteral("   Verzugstage: ")
                        + zahlZahl(s.VerzugsTage, 1) + QStringLiteral("   Skontoverzugstage: ")
                        + zahlZahl(s.SkontoVerzugsTage, 1) + QStringLiteral("   Verzugszinsen: ")
                        + zahlZahl(s.Verzugszinsen, 2) + QStringLiteral("   Skontobetrag: ") + zahlZahl(s.Skontobetrag, 2));
}

// Prepares the selection for a claim: with nothing ticked it ticks what can be ticked, then sees
// to the order by customer. False means nothing could be ticked or the user cancelled. It may
// reload the list, so the caller must read Ausgewaehlt() anew afterwards.
bool TFZahlliste::checkAuswahlSortierung()
{
    if (Ausgewaehlt().isEmpty())
        btn_AllesAuswaehlenClick();
    // Read a second time because the step above may have changed the ticks. It is still empty if
    // the list has no payment that can be picked.
    const QList<int> gewaehlt = Ausgewaehlt();
    if (gewaehlt.isEmpty())
        return false;
    QList<TZahlZeile> zeilen;
    for (int i : gewaehlt)
        zeilen << m_zeilen[i];
    // With a single customer there is nothing to group, so the present order will do and the
    // reload is spared.
    if (AdvOfficeRBtn_Sort_KndNr->isChecked() || TZahlungsliste::EinKunde(zeilen))
        return true;
    if (mv::vcl::messageDlg(
            QStringLiteral("Für den Ausdruck der Zahlungsliste wird die Sortierung nach Kundennummer benötigt.\r\nDiese wird "
                           "jetzt automatisch durchgeführt. (Ihre Auswahl bleibt erhalten.)\r\nBitte warten Sie, bis der "
                           "Vorgang abgeschlossen ist und der Druckdialog angezeigt wird.\r\n\r\nUm fortzufahren, wählen "
                           "Sie bitte \"OK\"."),
            mv::vcl::MsgType::Confirmation, mv::vcl::mbOK | mv::vcl::mbCancel)
        != mv::vcl::mrOk) {
        auswahlLeeren();
        return false;
    }
    // The reload rebuilds m_zeilen in another order, so indexes lose their meaning: the payment at
    // 2 may come back at 7. The numbers stay the same and find the ticked payments again.
    QList<int> nummern;
    for (const TZahlZeile& z : zeilen)
        nummern << z.NUMMER;
    auswahlLeeren();
    // Must come before the load, since Filter() reads the sort order from this button.
    AdvOfficeRBtn_Sort_KndNr->setChecked(true);
    _Zahlungsliste_Laden();
    for (int i = 0; i < m_zeilen.size(); ++i)
        if (nummern.contains(m_zeilen[i].NUMMER))
            Auswahl_Setzen(i, true);
    return true;
}

// Takes a print from the choice of rows to the stamp: the rows are written to a temporary store
// under the user's number, the report reads them from there, and a claim that was really printed
// is then noted on its payments. The order matters, as the report has no other source for the
// selection here.
void TFZahlliste::_Drucken(int Art)
{
    if (!m_geladen || m_zeilen.isEmpty())
        return;
    const TZahlDruck art = static_cast<TZahlDruck>(Art);
    QString bericht = QStringLiteral("Zahlungsliste;1");
    QList<TZahlZeile> zeilen = m_zeilen;
    if (art != TZahlDruck::Liste) {
        if (!checkAuswahlSortierung()) {
            mv::vcl::messageDlg(QStringLiteral("Kein Datensatz ausgewählt.\r\nBitte mindestens einen Datensatz zum Drucken "
                                               "auswählen."),
                                mv::vcl::MsgType::Error, mv::vcl::mbOK);
            return;
        }
        bericht = art == TZahlDruck::Skonto ? QStringLiteral("SkontoNachforderung;3") : QStringLiteral("Nachberechnung;2");
        // Collected after checkAuswahlSortierung, because that may have reloaded and reordered
        // m_zeilen; rows gathered earlier would be in the old order.
        zeilen.clear();
        for (int i : Ausgewaehlt())
            zeilen << m_zeilen[i];
    }
    // The user number given here is the one OnReportPrepare hands to the report as TmpUserNr. The
    // two must agree, or the report would look for another user's rows. If writing fails, no
    // dialog opens.
    if (!_Ergebnis_Zeigen(m_dienst.ZahlungTmp_Schreiben(zeilen, art, Aktuelle_Benutzernummer),
                          QStringLiteral("_ZahlungTmp_Schreiben")))
        return;
    // Built at the first print and then reused. The handlers therefore read the kind of print from
    // m_druckArt: a captured "art" would keep the value of the first print for good.
    if (!RavePrintDialog) {
        RavePrintDialog = new TRavePrintDialog(this);
        RavePrintDialog->setObjectName(QStringLiteral("RavePrintDialog"));
        RavePrintDialog->OnStarting = [this](TRavePrintDialog& d, bool&) {
            // a claim to one filtered customer: the addresses of the current row's customer
            d.SetEMailAdrs({});
            d.SetFaxNrs({});
            // The count is tested first, so the current row is not asked for in an empty grid. -1
            // leads to the early return, with the addresses already emptied.
            const int zeile = grd_Zahlungen->Count() > 0 ? zeileAn(grd_Zahlungen->Index()) : -1;
            if (!_dataKunde || m_druckArt == TZahlDruck::Liste || edKundenNrFilter->text().trimmed().isEmpty() || zeile < 0
                || zeile >= m_zeilen.size())
                return;
            // The two lookups are reported separately and neither stops the other, so fax numbers
            // can still be offered when the mail addresses fail.
            QStringList mails, faxe;
            _Ergebnis_Zeigen(_dataKunde->_Ansprech_Get_EMailAdrs(m_zeilen[zeile].KUNDENNR, QString(), mails),
                             QStringLiteral("_dataKunde._Ansprech_Get_EMailAdrs"));
            _Ergebnis_Zeigen(_dataKunde->_Ansprech_Get_Faxnrs(m_zeilen[zeile].KUNDENNR, QString(), faxe),
                             QStringLiteral("_dataKunde._Ansprech_Get_Faxnrs"));
            d.SetEMailAdrs(mails);
            d.SetFaxNrs(faxe);
        };
        RavePrintDialog->OnReportPrepare = [](TRavePrintDialog&, mv::report::Project& projekt, mv::report::ReportSystem&,
                                              TRaveReportSettingsObject*, bool&) {
            projekt.setParameter(QStringLiteral("TmpUserNr"), QString::number(Aktuelle_Benutzernummer));
        };
        RavePrintDialog->OnReportAfterPrint = [this](TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&,
                                                     TRaveReportSettingsObject*) { m_gedruckt = true; };
        RavePrintDialog->OnHistorieShow = [](QObject*, int nr, const QString& satz) {
            if (_dataGlobal)
                _dataGlobal->_Druck_Historie_Anzeigen(nr, satz);
        };
        RavePrintDialog->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei,
                                               const QString& art, const QString& satz, const QString& bearb,
                                               const QString& mail, const QString& ziel) {
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
        };
    }
    // Both must be set before Print(): the flag may still be true from an earlier print, and the
    // start handler needs the new kind.
    m_gedruckt = false;
    m_druckArt = art;
    RavePrintDialog->SetReports({bericht});
    RavePrintDialog->SetHistorieDaten(QStringLiteral("TFZahlliste"), QString());
    if (_dataReport)
        _dataReport->_Set_PrintDialog_UserDaten(RavePrintDialog);
    RavePrintDialog->Print();
    // A dialog closed without printing leaves m_gedruckt false, and no payment is stamped. The
    // plain list is not a claim and leaves no stamp.
    if (m_gedruckt && art != TZahlDruck::Liste) {
        QList<int> nummern;
        for (const TZahlZeile& z : zeilen)
            nummern << z.NUMMER;
        if (_Ergebnis_Zeigen(m_dienst.Nachberechnung_Vermerken(nummern, art, QDate::currentDate()),
                             QStringLiteral("TFZahlliste.RavePrintDialogReportAfterPrint"))) {
            // the stamps show at once; the ticked payments stay ticked
            const QList<int> gewaehlt = Ausgewaehlt();
            // Repeats in memory what the service has just stored. A full reload would show the
            // same dates, but could ask about the missing filter again and would clear the sums.
            for (TZahlZeile& z : m_zeilen)
                if (nummern.contains(z.NUMMER))
                    (art == TZahlDruck::Verzugszinsen ? z.DRUCKDATUM : z.SKONTODRUCKDATUM) = QDate::currentDate();
            // Has to be taken back straight after the redisplay, otherwise later loads would go on
            // showing the old rows without a query.
            m_nurZeigen = true;
            Aktualisieren();
            m_nurZeigen = false;
            // Indexes are enough here, unlike in checkAuswahlSortierung, because m_zeilen was
            // changed in place and kept its order.
            for (int i : gewaehlt)
                Auswahl_Setzen(i, true);
        }
    }
}

// Asks for a rate and has the service recalculate the ticked payments. Nothing ticked, a cancelled
// dialog or a blank entry ends it without a message.
void TFZahlliste::Verzugszinsen_Neu_Rechnen()
{
    const QList<int> gewaehlt = Ausgewaehlt();
    if (gewaehlt.isEmpty())
        return;
    // Appears just in the dialog's title as a guide. The entry starts empty, so this rate is not
    // applied unless the user types it; without _dataGlobal the title shows zero.
    const double satz = _dataGlobal ? _dataGlobal->VERZUGSZINSEN : 0;
    QString text;
    if (!mv::vcl::inputQuery(QStringLiteral("neu berechnen (") + mv::text::formatFloat(QStringLiteral("0.00"), satz) + QStringLiteral(" %)"),
                             QStringLiteral("Prozentsatz: "), text)
        || text.trimmed().isEmpty())
        return;
    QList<int> nummern;
    for (int i : gewaehlt)
        nummern << m_zeilen[i].NUMMER;
    // a rate that is no number is told as a note
    if (!_Hinweis_Zeigen(m_dienst.Verzugszinsen_Neu_Rechnen(nummern, text),
                         QStringLiteral("TFZahlliste.Verzugszinsenneurechnen1Click")))
        return;
    mv::vcl::messageDlg(QStringLiteral("Die Verzugszinsen der selekierten Zahlungen wurden neu berechnet.\r\nAnzeige wird "
                                       "aktualisiert!"),
                        mv::vcl::MsgType::Information, mv::vcl::mbOK);
    // The new interest was worked out by the service, so m_zeilen still has the old amounts until
    // this load. With the filter off, the usual question comes first.
    _Zahlungsliste_Laden();
}
