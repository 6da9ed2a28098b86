/*
 * Shows the first article inspection reports as a filtered, sortable list and opens a report from
 * it with its stored values. The constructor builds columns, filters and the sort list; doShow()
 * then fills in the caller's preset and starts the first query. For a query, Abfrage_Bilden()
 * collects the controls through Filter() and Sortierung(), has the filter checked and the
 * statement built, and notes whether the hint is due, which Geladen() then shows. Opening a report
 * reads its header afresh by number and passes it column by column through a setter table to the
 * report window before that is shown.
 */
#include "quality/fenster/ferstmusteruebersicht.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/satzoeffnen.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "quality/fenster/ferstmusterpruefbericht.h"

using fensterbau::benannt;

namespace {

// The filter labels of the flags, matched by position to TEmpbFilter::Kennzeichenspalten(): the
// first five are kinds of report, the last three attachments. The filter loop runs to the size of
// that column list, so a column added there needs its label here at the same place. The texts hold
// umlauts and have to be read as UTF-8.
const char* const kKennzeichen[] = {"Erstmusterprüfbericht", "Erstbemusterung", "Nachbemusterung", "Neuteil",
                                    "Prüfung sonstige Muster", "01 Funktionsprüfung", "02 Maßprüfung", "03 Sonstiges"};

// the report window's setters with the column each takes: a text, or a
// flag ("J")
struct EmpbSetzer {
    // Exactly one of the two pointers is set in each row. The opening loop tests the flag pointer
    // and otherwise calls this one unchecked, so a row with neither would call through null. The
    // pointer type also picks the QString overload of setters that exist for int, double or date
    // as well.
    void (TFErstmusterpruefbericht::*text)(const QString&);
    // Takes true for a stored "J" and false for anything else, a missing value included.
    void (TFErstmusterpruefbericht::*kennzeichen)(bool);
    // Has to match the key in the map that empbuebersicht::Bericht() returns; a name not found
    // there gives the setter an empty text or false, without any message.
    const char* spalte;
};
// The setters are called in the order of these rows. NUMMER has no row, since the number reaches
// the window as its key when it is created. A new header column needs a row here to reach the
// window from the overview.
const EmpbSetzer kEmpbSetzer[] = {
    {&TFErstmusterpruefbericht::SetAnlageDatum, nullptr, "ANLAGE_DATUM"},
    {&TFErstmusterpruefbericht::SetAuftragNr, nullptr, "AUFTRAGNR"},
    {&TFErstmusterpruefbericht::SetAuftragPos, nullptr, "AUFTRAGPOS"},
    {&TFErstmusterpruefbericht::SetBestellNr, nullptr, "BESTELLNR"},
    {&TFErstmusterpruefbericht::SetArtikelNr, nullptr, "ARTIKELNR"},
    {&TFErstmusterpruefbericht::SetArtikelBez, nullptr, "ARTIKELBEZ"},
    {&TFErstmusterpruefbericht::SetLieferscheinNr, nullptr, "LIEFERSCHEINNR"},
    {&TFErstmusterpruefbericht::SetLieferscheinPos, nullptr, "LIEFERSCHEINPOS"},
    {&TFErstmusterpruefbericht::SetLieferscheinDruckdatum, nullptr, "LIEFERSCHEINDRUCKDATUM"},
    {&TFErstmusterpruefbericht::SetKundeNummer, nullptr, "KUNDE_NUMMER"},
    {&TFErstmusterpruefbericht::SetKundeName, nullptr, "KUNDE_NAME"},
    {&TFErstmusterpruefbericht::SetKundeBezeichnung, nullptr, "KUNDE_BEZEICHNUNG"},
    {&TFErstmusterpruefbericht::SetKundeStrasse, nullptr, "KUNDE_STRASSE"},
    {&TFErstmusterpruefbericht::SetKundePlzOrt, nullptr, "KUNDE_PLZ_ORT"},
    {&TFErstmusterpruefbericht::SetArtikelNrFremd, nullptr, "ARTIKELNR_FREMD"},
    {nullptr, &TFErstmusterpruefbericht::SetErstmusterpruefbericht, "ERSTMUSTERPRUEFBERICHT"},
    {nullptr, &TFErstmusterpruefbericht::SetErstbemusterung, "ERSTBEMUSTERUNG"},
    {nullptr, &TFErstmusterpruefbericht::SetNachbemusterung, "NACHBEMUSTERUNG"},
    {nullptr, &TFErstmusterpruefbericht::SetNeuteil, "NEUTEIL"},
    {nullptr, &TFErstmusterpruefbericht::SetPruefberichtSonstigeMuster, "PRUEFBERICHT_SONSTIGE_MUSTER"},
    {nullptr, &TFErstmusterpruefbericht::SetAnlagenFunktionspruefung, "ANLAGEN_FUNKTIONSPRUEFUNG"},
    {nullptr, &TFErstmusterpruefbericht::SetAnlagenMasspruefung, "ANLAGEN_MASSPRUEFUNG"},
    {nullptr, &TFErstmusterpruefbericht::SetAnlagenSonstiges, "ANLAGEN_SONSTIGES"},
    {&TFErstmusterpruefbericht::SetChargenNr, nullptr, "CHARGENNR"},
    {&TFErstmusterpruefbericht::SetMustergewicht, nullptr, "MUSTERGEWICHT"},
    {&TFErstmusterpruefbericht::SetAnzahlMuster, nullptr, "ANZAHL_MUSTER"},
    {&TFErstmusterpruefbericht::SetPruefvorschrift, nullptr, "PRUEFVORSCHRIFT"},
    {&TFErstmusterpruefbericht::SetAenderungsnummer, nullptr, "AENDERUNGSNUMMER"},
    {&TFErstmusterpruefbericht::SetStandDatum, nullptr, "STAND_DATUM"},
    {&TFErstmusterpruefbericht::SetEmpbVersion, nullptr, "EMPB_VERSION"},
    {&TFErstmusterpruefbericht::SetDMSGruppeNr, nullptr, "DMS_GRUPPE_NR"},
    {nullptr, &TFErstmusterpruefbericht::SetGeloescht, "GELOESCHT"},
    {&TFErstmusterpruefbericht::SetBemerkung, nullptr, "BEMERKUNG"},
};

// a stored value as the window's text setters take it
QString empbText(const QVariant& v)
{
    // Covers a database null as well as a column missing from the map, for which
    // QVariantMap::value() returns an invalid variant.
    if (v.isNull())
        return {};
    // Date and time have to be formatted here, as QVariant::toString() would give the ISO form. 5
    // March 2024, 14:07:09 becomes "05.03.2024 14:07:09", a plain date "05.03.2024".
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    // Numbers and texts go through Qt's own conversion, so a double keeps the decimal point
    // whatever the locale: 1.5 becomes "1.5".
    return v.toString();
}

// The object name is the same as the member's name at each call. The width is an upper limit, so
// the layout may still make the field narrower.
QLineEdit* empbFilter(QWidget* eltern, const char* name, int breite)
{
    auto* e = benannt(new QLineEdit(eltern), name);
    e->setMaximumWidth(breite);
    return e;
}

} // namespace

TFErstmusterpruefberichtUebersicht::TFErstmusterpruefberichtUebersicht(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFErstmusterpruefberichtUebersicht"),
                     QStringLiteral("Erstmusterprüfberichte (Übersicht)"),
                     QStringLiteral("Übersicht über die Erstmusterprüfberichte mit Filter und Sortierung."));
    Schluessel_Setzen(QStringLiteral("ERSTMUSTERPRUEFBERICHT_KOPF"), QStringLiteral("NUMMER"));
    // the delivery note hands its number while the window is created
    bool ok = false;
    // The key is a text and may be empty or no number; toInt() then clears ok and m_lieferschein
    // stays as it was. Zero and negative numbers are passed over too, so doShow() can take a value
    // above 0 as a real preset.
    const int lieferschein = _Formularschluessel(this).Schluessel.trimmed().toInt(&ok);
    if (ok && lieferschein > 0)
        m_lieferschein = lieferschein;

    // the columns under their group titles (the CSV export writes the group
    // line above the title line)
    const struct {
        const char* feld;
        const char* gruppe;
        const char* titel;
    } spalten[] = {{"NUMMER", "Erstmusterprüfbericht", "Nummer *"},
                   {"ANLAGE_DATUM", "Erstmusterprüfbericht", "Anlage-~datum"},
                   {"ARTIKELNR", "Artikel", "Nummer *"},
                   {"ARTIKELBEZ", "Artikel", "Bezeichnung"},
                   {"KUNDE_NUMMER", "Kunde", "Nummer *"},
                   {"KUNDE_NAME", "Kunde", "Name"},
                   {"AUFTRAGNR", "Auftrag", "Nummer *"},
                   {"AUFTRAGPOS", "Auftrag", "Position"},
                   {"BESTELLNR", "Auftrag", "Bestellnummer"},
                   {"LIEFERSCHEINNR", "Lieferschein", "Nummer *"},
                   {"LIEFERSCHEINPOS", "Lieferschein", "Position"}};
    // Field names are plain ASCII and can be read as Latin-1; titles and group titles contain
    // umlauts and need fromUtf8().
    for (const auto& sp : spalten)
        Spalte(QLatin1String(sp.feld), QString::fromUtf8(sp.titel))->SetGroupTitle(QString::fromUtf8(sp.gruppe));
    const char* const kennzeichenTitel[] = {"Erstmuster-~prüfbericht", "Erst-~bemusterung", "Nach-~bemusterung",
                                            "Neuteil", "Prüfbericht~sonstige Muster", "Funktions-~prüfung",
                                            "Maßprüfung", "Sonstiges"};
    // The limit of 8 keeps the index inside kennzeichenTitel should the column list grow; further
    // columns would get no grid column here. Indexes 0 to 4 go under "Art", 5 to 7 under
    // "Anlagen", the same split as in the filter rows.
    for (int i = 0; i < TEmpbFilter::Kennzeichenspalten().size() && i < 8; ++i)
        Spalte(TEmpbFilter::Kennzeichenspalten().at(i), QString::fromUtf8(kennzeichenTitel[i]))
            ->SetGroupTitle(i < 5 ? QStringLiteral("Art") : QStringLiteral("Anlagen"));
    Spalte(QStringLiteral("GELOESCHT"), QStringLiteral("Gelöscht"));
    // The report number takes the path through _Erstmusterpruefbericht_Oeffnen(), because the
    // report window needs its values handed over. The other linked columns open their record
    // window by class name and key alone.
    Spalte_Oeffnet(QStringLiteral("NUMMER"), [this](const QString& nr) { _Erstmusterpruefbericht_Oeffnen(nr.toInt()); });
    Spalte_Oeffnet(QStringLiteral("ARTIKELNR"), [this](const QString& nr) { _Satzfenster_Oeffnen(QStringLiteral("TFArtikel"), nr, this); });
    Spalte_Oeffnet(QStringLiteral("AUFTRAGNR"), [this](const QString& nr) { _Satzfenster_Oeffnen(QStringLiteral("TFAuftrag"), nr, this); });
    Spalte_Oeffnet(QStringLiteral("LIEFERSCHEINNR"),
                   [this](const QString& nr) { _Satzfenster_Oeffnen(QStringLiteral("TFLieferschein_Kunde"), nr, this); });
    Spalte_Oeffnet(QStringLiteral("KUNDE_NUMMER"), [this](const QString& nr) { _Satzfenster_Oeffnen(QStringLiteral("TFKunden"), nr, this); });
    // the deleted reports in light red
    grd_Liste->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn&, QBrush& pinsel, QPen&,
                                     QFont&, bool&) {
        // Asks for the row being drawn by its display index, not for the current record. The
        // column is ignored, so the whole row is coloured; rows with any other value keep the
        // brush they came with.
        if (g.GetAsStringByIndex(g.DataLink().DisplayIndex, QStringLiteral("GELOESCHT")) == QLatin1String("J"))
            pinsel = QBrush(QColor(255, 128, 128));
    };

    // the filters
    edt_EMPBNummer = empbFilter(this, "edt_EMPBNummer", 80);
    Filterfeld(QStringLiteral("Nummer Erst-\r\nmusterprüfbericht"), edt_EMPBNummer);
    dtp_AnlagedatumVon = fensterbau::datumsfeld(this, "dtp_AnlagedatumVon");
    dtp_AnlagedatumBis = fensterbau::datumsfeld(this, "dtp_AnlagedatumBis");
    Filterfeld(QStringLiteral("Anlagedatum"), dtp_AnlagedatumVon);
    Filterfeld(QStringLiteral("bis"), dtp_AnlagedatumBis);
    edt_KundenNr = empbFilter(this, "edt_KundenNr", 80);
    Filterfeld(QStringLiteral("Kundennummer"), edt_KundenNr);
    Filterzeile_Neu();
    edt_AuftragNr = empbFilter(this, "edt_AuftragNr", 80);
    edt_AuftragPos = empbFilter(this, "edt_AuftragPos", 50);
    edt_LieferscheinNr = empbFilter(this, "edt_LieferscheinNr", 80);
    edt_LieferscheinPos = empbFilter(this, "edt_LieferscheinPos", 50);
    Filterfeld(QStringLiteral("Auftrags-\r\nnummer"), edt_AuftragNr);
    Filterfeld(QStringLiteral("Position"), edt_AuftragPos);
    Filterfeld(QStringLiteral("Lieferschein-\r\nnummer"), edt_LieferscheinNr);
    Filterfeld(QStringLiteral("Position"), edt_LieferscheinPos);
    Filterzeile_Neu();
    edt_ArtikelNr = empbFilter(this, "edt_ArtikelNr", 140);
    edt_ArtikelBez = empbFilter(this, "edt_ArtikelBez", 160);
    edt_BestellNr = empbFilter(this, "edt_BestellNr", 120);
    Filterfeld(QStringLiteral("Artikelnummer%"), edt_ArtikelNr);
    Filterfeld(QStringLiteral("Artikel-\r\nbezeichnung%"), edt_ArtikelBez);
    Filterfeld(QStringLiteral("Bestellnummer%"), edt_BestellNr);
    Filterzeile_Neu();
    // One pair of boxes per flag column. The object names are derived from the column name, for
    // example chbx_NEUTEIL_Ja and chbx_NEUTEIL_Nein if the column is NEUTEIL.
    for (int i = 0; i < TEmpbFilter::Kennzeichenspalten().size(); ++i) {
        auto* paar = new QWidget(this);
        auto* pl = new QHBoxLayout(paar);
        pl->setContentsMargins(0, 0, 0, 0);
        const QString spalte = TEmpbFilter::Kennzeichenspalten().at(i);
        auto* ja = new QCheckBox(QStringLiteral("Ja"), paar);
        ja->setObjectName(QStringLiteral("chbx_") + spalte + QStringLiteral("_Ja"));
        auto* nein = new QCheckBox(QStringLiteral("Nein"), paar);
        nein->setObjectName(QStringLiteral("chbx_") + spalte + QStringLiteral("_Nein"));
        pl->addWidget(ja);
        pl->addWidget(nein);
        // a pair holds one answer
        connect(ja, &QCheckBox::toggled, nein, [nein](bool an) {
            // Reacting to ticking alone keeps the two handlers from answering each other: ticking
            // "Nein" clears "Ja", whose toggled(false) then does nothing. Both boxes may be off,
            // which Filter() reads as Egal; radio buttons would not allow going back to that.
            if (an)
                nein->setChecked(false);
        });
        connect(nein, &QCheckBox::toggled, ja, [ja](bool an) {
            if (an)
                ja->setChecked(false);
        });
        // Both lists grow in the order of Kennzeichenspalten(). Filter() relies on this, as it
        // uses the position in the list as the index of the flag.
        chbx_Ja << ja;
        chbx_Nein << nein;
        Filterfeld(QString::fromUtf8(kKennzeichen[i]), ja);
        Filterfeld(QString(), nein);
        // Breaks the row after the fifth pair, so that the kinds of report and the attachments
        // stand on separate rows.
        if (i == 4)
            Filterzeile_Neu();
    }
    chbx_GeloeschteEMPBFiltern = benannt(
        new QCheckBox(QStringLiteral("Als 'Gelöscht' gekennzeichnete Erstmusterprüfberichte anzeigen"), this),
        "chbx_GeloeschteEMPBFiltern");
    Filterfeld(QString(), chbx_GeloeschteEMPBFiltern);
    Zuruecksetzen_Anbieten("btn_DelFilter_Alles");
    btn_Export = benannt(new QPushButton(QStringLiteral("CSV-Export"), this), "btn_Export");
    Knopfleiste()->addWidget(btn_Export);
    connect(btn_Export, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _CSV_Export(); }); });
    lbl_Hinweis = benannt(new QLabel(empbuebersicht::Hinweistext, this), "lbl_Hinweis");
    // Stays hidden until a query has loaded; from then on Geladen() decides for each result.
    lbl_Hinweis->hide();
    Filterzeile_Neu()->addWidget(lbl_Hinweis);

    // the sort order beside the list
    auto* sortierung = benannt(new QGroupBox(QStringLiteral("Sortierung"), this), "pnl_Sortierung");
    auto* sl = new QVBoxLayout(sortierung);
    lv_Sortierung = benannt(new QListWidget(sortierung), "lv_Sortierung");
    // The list is both display and store of the sort order: Sortierung() reads the entries back
    // from top to bottom, with text and tick.
    for (const auto& [eintrag, an] : TEmpbSortierung::Standard()) {
        auto* i = new QListWidgetItem(eintrag, lv_Sortierung);
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        // Has to be set for unticked entries as well, since an item without a check state shows no
        // box at all.
        i->setCheckState(an ? Qt::Checked : Qt::Unchecked);
    }
    sl->addWidget(lv_Sortierung);
    auto* schieben = new QHBoxLayout;
    QPushButton* hoch = fensterbau::knopfInZeile(sortierung, schieben, "btn_SortierungHoch", QStringLiteral("▲"));
    QPushButton* runter = fensterbau::knopfInZeile(sortierung, schieben, "btn_SortierungRunter", QStringLiteral("▼"));
    connect(hoch, &QPushButton::clicked, this, [this] { sortierungVerschieben(-1); });
    connect(runter, &QPushButton::clicked, this, [this] { sortierungVerschieben(1); });
    sl->addLayout(schieben);
    rb_Aufsteigend = benannt(new QRadioButton(QStringLiteral("Aufsteigend"), sortierung), "rb_Aufsteigend");
    rb_Absteigend = benannt(new QRadioButton(QStringLiteral("Absteigend"), sortierung), "rb_Absteigend");
    // The two buttons share a parent and exclude each other, so Sortierung() needs to look at
    // rb_Absteigend alone.
    rb_Aufsteigend->setChecked(true);
    sl->addWidget(rb_Aufsteigend);
    sl->addWidget(rb_Absteigend);
    sl->addStretch(1);
    Seitenbereich_Setzen(sortierung);
    Anzahl_Anzeigen(QStringLiteral("Erstmusterprüfberichte [Anzahl: %1]"));
    // no new reports here, none deleted: they are the report window's
    Aktion_Anbieten(Action_Neu, false);
    Aktion_Anbieten(Action_Aendern, true);
    Aktion_Anbieten(Action_Loeschen, false);
}

TFErstmusterpruefberichtUebersicht::~TFErstmusterpruefberichtUebersicht() = default;

// Fills the filters from the caller's preset and runs the first query, once per window. The preset
// waits until here because the caller's kind, document number and position are not set in the
// constructor.
void TFErstmusterpruefberichtUebersicht::doShow()
{
    TFListenfenster::doShow();
    // A window hidden and shown again keeps the filters the user has set and is not queried again
    // from here.
    if (m_gezeigt)
        return;
    // Has to come before Aktualisieren(), as Abfrage_Bilden() refuses to build a query while this
    // is false.
    m_gezeigt = true;
    // the caller's preset, then the first query
    const auto vorbelegen = [](QLineEdit* nr, QLineEdit* pos, int n, int p) {
        // Numbers of 0 or below mean "not given" and leave the field empty: 4711 with position -1
        // gives "4711" and an empty position, so the filter covers all positions of the document.
        nr->setText(n > 0 ? QString::number(n) : QString());
        pos->setText(p > 0 ? QString::number(p) : QString());
    };
    // A named caller takes precedence; the delivery note number from the window key counts only if
    // neither name matches. It comes without a position, hence the -1.
    if (m_aufrufer == QLatin1String("Auftrag"))
        vorbelegen(edt_AuftragNr, edt_AuftragPos, m_belegNr, m_position);
    else if (m_aufrufer == QLatin1String("Lieferschein_Kunde"))
        vorbelegen(edt_LieferscheinNr, edt_LieferscheinPos, m_belegNr, m_position);
    else if (m_lieferschein > 0)
        vorbelegen(edt_LieferscheinNr, edt_LieferscheinPos, m_lieferschein, -1);
    Aktualisieren();
}

// Takes the texts as typed, without trimming or converting them; Abfrage_Bilden() passes the
// result to empbuebersicht::Pruefen() before it is used.
TEmpbFilter TFErstmusterpruefberichtUebersicht::Filter() const
{
    TEmpbFilter f;
    f.Nummer = edt_EMPBNummer->text();
    f.AnlageVon = fensterbau::datum(dtp_AnlagedatumVon);
    f.AnlageBis = fensterbau::datum(dtp_AnlagedatumBis);
    f.AuftragNr = edt_AuftragNr->text();
    f.AuftragPos = edt_AuftragPos->text();
    f.LieferscheinNr = edt_LieferscheinNr->text();
    f.LieferscheinPos = edt_LieferscheinPos->text();
    f.KundenNr = edt_KundenNr->text();
    f.ArtikelNr = edt_ArtikelNr->text();
    f.ArtikelBez = edt_ArtikelBez->text();
    f.BestellNr = edt_BestellNr->text();
    // The pair handlers keep "Ja" and "Nein" from being ticked together; with neither ticked the
    // flag does not restrict the list.
    for (int i = 0; i < chbx_Ja.size(); ++i)
        f.Kennzeichen[i] = chbx_Ja.at(i)->isChecked()     ? TEmpbFilter::Ja
                           : chbx_Nein.at(i)->isChecked() ? TEmpbFilter::Nein
                                                          : TEmpbFilter::Egal;
    f.MitGeloeschten = chbx_GeloeschteEMPBFiltern->isChecked();
    return f;
}

TEmpbSortierung TFErstmusterpruefberichtUebersicht::Sortierung() const
{
    TEmpbSortierung s;
    // Removes whatever entries a new TEmpbSortierung may bring, so that the list alone decides.
    // Unticked entries are passed on too, with false.
    s.Eintraege.clear();
    for (int i = 0; i < lv_Sortierung->count(); ++i)
        s.Eintraege << qMakePair(lv_Sortierung->item(i)->text(), lv_Sortierung->item(i)->checkState() == Qt::Checked);
    s.Absteigend = rb_Absteigend->isChecked();
    return s;
}

// Moves the selected entry by one place, -1 for up and 1 for down. The list is not queried again
// here; the new order counts from the next query on.
void TFErstmusterpruefberichtUebersicht::sortierungVerschieben(int Richtung)
{
    const int von = lv_Sortierung->currentRow(), nach = von + Richtung;
    // Without a selection currentRow() is -1, and moving down would give target 0; the test of von
    // catches that case. The other two stop at the ends of the list.
    if (von < 0 || nach < 0 || nach >= lv_Sortierung->count())
        return;
    // The entry is taken out before it is put back, so the target row refers to the shortened
    // list: in A, B, C, moving A down leaves B, C, and inserting at 1 gives B, A, C. takeItem()
    // hands the item over and insertItem() gives it back to the list, tick included.
    lv_Sortierung->insertItem(nach, lv_Sortierung->takeItem(von));
    // Selects the moved entry again, so that repeated clicks keep moving the same one.
    lv_Sortierung->setCurrentRow(nach);
}

// Builds the statement and its bound values from the controls. False means there is nothing to
// run: the window has not been shown yet, or the filter was refused with a message.
bool TFErstmusterpruefberichtUebersicht::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    // the first query runs when the window is shown, with the caller's preset
    if (!m_gezeigt)
        return false;
    const TEmpbFilter f = Filter();
    const QString fehler = empbuebersicht::Pruefen(f);
    if (!fehler.isEmpty()) {
        mv::vcl::messageDlg(fehler, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return false;
    }
    TEmpbSortierung s = Sortierung();
    // none ticked: the order as at the start, shown ticked
    bool eine = false;
    for (const auto& e : s.Eintraege)
        eine = eine || e.second;
    // The entry is found by its visible text, which has to equal the one from
    // TEmpbSortierung::Standard(); after a rename no entry would be ticked. The tick changes the
    // list widget alone, as s was read before.
    if (!eine)
        for (int i = 0; i < lv_Sortierung->count(); ++i)
            if (lv_Sortierung->item(i)->text() == QLatin1String("Auftragsnummer/-position"))
                lv_Sortierung->item(i)->setCheckState(Qt::Checked);
    Sql = empbuebersicht::Anweisung(f, s, Werte);
    // Noted here and shown in Geladen(), so the hint changes together with the rows it belongs to
    // and not while the query is still to run.
    m_hinweis = !f.Gesetzt();
    return true;
}

void TFErstmusterpruefberichtUebersicht::Geladen()
{
    lbl_Hinweis->setVisible(m_hinweis);
}

void TFErstmusterpruefberichtUebersicht::Satz_Aendern(const QString& Schluessel)
{
    _Erstmusterpruefbericht_Oeffnen(Schluessel.toInt());
}

bool TFErstmusterpruefberichtUebersicht::_Erstmusterpruefbericht_Oeffnen(int Nummer)
{
    return Erstmusterpruefbericht_Mit_Werten_Oeffnen(Nummer);
}

// Reads the report first and creates the window only when a header was found, so a deleted number
// ends in a message and not in an empty window. It needs nothing from the overview and can be
// called without one. True means that the window was shown.
bool Erstmusterpruefbericht_Mit_Werten_Oeffnen(int Nummer)
{
    const TErgebnis<QVariantMap> gelesen = empbuebersicht::Bericht(Nummer);
    // a failure is shown as such, not as a report that is gone
    if (!_Ergebnis_Zeigen(gelesen,
                          QStringLiteral("TFErstmusterpruefberichtUebersicht._Erstmusterpruefbericht_Oeffnen()")))
        return false;
    const QVariantMap& kopf = *gelesen;
    if (kopf.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Der zu öffnende Erstmusterprüfbericht\r\nist im System nicht (mehr) "
                                           "vorhanden.\r\n\r\nMöglicherweise wurde er in der\r\nZwischenzeit endgültig "
                                           "gelöscht."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    auto* f = qobject_cast<TFErstmusterpruefbericht*>(
        Formularregister().erzeugen(QStringLiteral("TFErstmusterpruefbericht"), nullptr, TFormularSchluessel(Nummer)));
    // Null if no window was created or it is of another class; the caller then gets false without
    // a message.
    if (!f)
        return false;
    // All values are handed over before show(), as the report window expects its header from the
    // caller.
    for (const EmpbSetzer& s : kEmpbSetzer) {
        const QVariant wert = kopf.value(QLatin1String(s.spalte));
        // Trimming lets a padded "J " count as set. The comparison is exact otherwise: "N", "j"
        // and an empty value give false.
        if (s.kennzeichen)
            (f->*s.kennzeichen)(wert.toString().trimmed() == QLatin1String("J"));
        else
            (f->*s.text)(empbText(wert));
    }
    // show() does not wait, so the caller gets its answer while the report is still open.
    f->show();
    return true;
}

// Writes the list into the current working directory and returns the full path, or an empty text
// if the export fails. The time stamp keeps exports apart to the second: 5 March 2024, 14:07:09
// gives "050324_140709".
QString TFErstmusterpruefberichtUebersicht::_CSV_Export()
{
    const QString datei = QDir::current().filePath(QStringLiteral("Übersicht_Erstmusterprüfberichte_")
                                                   + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyy_hhmmss"))
                                                   + QStringLiteral(".csv"));
    return grd_Liste->ExportToCSV(datei, u';', true, true, u'"') ? datei : QString();
}
