// The shipping-order picker and overview.
#include "shipping/versandauftrag/listen.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "components/util/colors.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/globals.h"
#include "core/forms/fensterbau.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

namespace {

// Two search windows on the base TFListenfenster share the helpers below: the column table, the
// filter rows and the red marking. In both, _Versandauftraege_Ermitteln runs the base's
// Aktualisieren; Abfrage_Bilden turns the filter controls into a statement with its values, and
// Geladen notes in m_geladen whether the query is open and colours the deleted orders. The picker
// leaves its outcome in Abgebrochen and VersandauftragNr. The overview holds back searches until
// FormCreate is through and ignores change notices until it has searched once.
const QList<QPair<const char*, QString>> kSpalten = {
    {"NUMMER", QStringLiteral("Versandauftrag~Nummer")},
    {"SY_ERSTELLT_AM", QStringLiteral("Versandauftrag~Erstellt am")},
    {"SY_GELOESCHT", QStringLiteral("Versandauftrag~Gelöscht")},
    {"KUNDE_NUMMER", QStringLiteral("Kunde~Nummer")},
    {"KUNDE_NAME", QStringLiteral("Kunde~Name")},
    {"KUNDE_BEZEICHNUNG", QStringLiteral("Kunde~Bezeichnung")},
    {"KUNDE_STRASSE", QStringLiteral("Kunde~Straße")},
    {"KUNDE_PLZ_ORT", QStringLiteral("Kunde~PLZ/Ort")},
    {"LIEFERUNG_ANREDE", QStringLiteral("Lieferung~Anrede")},
    {"LIEFERUNG_NAME", QStringLiteral("Lieferung~Name")},
    {"LIEFERUNG_BEZEICHNUNG", QStringLiteral("Lieferung~Bezeichnung")},
    {"LIEFERUNG_STRASSE", QStringLiteral("Lieferung~Straße")},
    {"LIEFERUNG_PLZ_ORT", QStringLiteral("Lieferung~PLZ/Ort")}};

// a filter edit with its clear button in the row
QLineEdit* filterFeld(QWidget* w, QGridLayout* g, int zeile, const QString& titel, const char* name)
{
    // The text filters keep to columns 0 to 2 of the grid; datumsfilter puts its controls into
    // columns 3 to 5 of the same rows, so neither may spread into the other's columns.
    g->addWidget(new QLabel(titel, w), zeile, 0);
    auto* e = benannt(new QLineEdit(w), name);
    g->addWidget(e, zeile, 1);
    // The button's object name is derived from the edit's: "edt_Nummer" gives
    // "btn_edt_Nummer_Leeren". Renaming an edit therefore renames its button too.
    auto* leeren = fensterbau::knopf(w, QStringLiteral("btn_") + QString::fromLatin1(name) + QStringLiteral("_Leeren"),
                                     QStringLiteral("X"));
    leeren->setMaximumWidth(24);
    // With the edit as receiver the connection ends when the edit is destroyed. The click empties
    // the text and starts no search from here.
    QObject::connect(leeren, &QPushButton::clicked, e, &QLineEdit::clear);
    g->addWidget(leeren, zeile, 2);
    return e;
}

// the date filters and the mark of deleted orders beside the text filters,
// with "Filter löschen", which clears them (the text filters join it)
QPushButton* datumsfilter(QWidget* fp, QGridLayout* g, QDateEdit*& von, QDateEdit*& bis, QCheckBox*& geloescht)
{
    g->addWidget(new QLabel(QStringLiteral("Datum von"), fp), 0, 3);
    von = fensterbau::datumsfeld(fp, "dtp_Von");
    g->addWidget(von, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("bis"), fp), 1, 3);
    bis = fensterbau::datumsfeld(fp, "dtp_Bis");
    g->addWidget(bis, 1, 4);
    geloescht = benannt(new QCheckBox(QStringLiteral("Gelöscht"), fp), "chk_Geloescht");
    g->addWidget(geloescht, 2, 4);
    auto* leeren = fensterbau::knopf(fp, "btn_FilterLoeschen", QStringLiteral("Filter löschen"));
    g->addWidget(leeren, 1, 5);
    // The lambda copies the three pointers, so the connection has to come after they are assigned
    // above. Capturing by reference would leave it with the caller's variables instead of the
    // controls.
    QObject::connect(leeren, &QPushButton::clicked, fp, [von, bis, geloescht] {
        fensterbau::datumLeeren(von);
        fensterbau::datumLeeren(bis);
        geloescht->setChecked(false);
    });
    // Handed back so that the window can connect its own text filters to the same click; this
    // helper doesn't know them.
    return leeren;
}

// the number, date and mark of deleted orders in red
void geloeschteFaerben(mv::comp::TwowCustomDBGrid* grid)
{
    // A light red as background; the text keeps the system's window colour and stays readable.
    const mv::comp::TColor rot = mv::comp::RGBColor(255, 196, 196);
    // Goes through the loaded records by index, so the highlighted row stays where it is. Colours
    // are set for record numbers and belong to the rows just loaded, which is why both windows
    // call this from Geladen.
    for (int i = 0; i < grid->DataLink().RecordCount(); ++i)
        if (grid->GetAsStringByIndex(i, QStringLiteral("SY_GELOESCHT")).trimmed() == QLatin1String("J"))
            for (const char* s : {"NUMMER", "SY_ERSTELLT_AM", "SY_GELOESCHT"}) {
                grid->DataLink().SetCellColorsByRecNo(i, QString::fromLatin1(s), rot, mv::comp::clWindowText, 0);
            }
}

// the statement of the filter; dates that do not fit are told and refused
bool abfrageBilden(const TVersandauftragFilter& f, lieferschein_intern::TAbfrage (*bauen)(const TVersandauftragFilter&),
                   QString& Sql, QVariantMap& Werte)
{
    // The dates are checked before a statement is built. On a refusal Sql and Werte stay
    // untouched, and the false goes back through Abfrage_Bilden.
    const QString fehler = versandauftragDatumPruefen(f);
    if (!fehler.isEmpty()) {
        mv::vcl::messageDlg(fehler, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    // The builder is passed in as a function, versandauftragListeAbfrage or
    // versandauftragUebersichtAbfrage, so both windows share one date check and one message.
    const lieferschein_intern::TAbfrage a = bauen(f);
    Sql = a.Sql;
    Werte = a.Werte;
    return true;
}

} // namespace

// --- picker ---------------------------------------------------------------------

TFVersandauftragListe::TFVersandauftragListe(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFVersandauftragListe"), QStringLiteral("Liste der Versandaufträge"),
                     QStringLiteral("Wählen Sie einen Versandauftrag aus."));
    setObjectName(QStringLiteral("TFVersandauftragListe"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(1000, 600);
    ta_Liste->setObjectName(QStringLiteral("ta_View"));
    QWidget* fp = pnl_Filter;
    auto* g = new QGridLayout();
    edt_Nummer = filterFeld(fp, g, 0, QStringLiteral("Versandauftrags-\r\nnummer"), "edt_Nummer");
    edt_KundeNummer = filterFeld(fp, g, 1, QStringLiteral("Nummer"), "edt_KundeNummer");
    edt_KundeName = filterFeld(fp, g, 2, QStringLiteral("Name"), "edt_KundeName");
    edt_LieferungName = filterFeld(fp, g, 3, QStringLiteral("Name"), "edt_LieferungName");
    btn_FilterLoeschen = datumsfilter(fp, g, dtp_Von, dtp_Bis, chk_Geloescht);
    // "Aktualisieren" follows at the end of the filter row
    Filterleiste()->addLayout(g);
    // An alias, not a second grid: both pointers lead to the same object, and what is set through
    // grd_Liste holds for it too.
    wowgrd_Versandauftraege = grd_Liste;
    grd_Liste->setObjectName(QStringLiteral("wowgrd_Versandauftraege"));
    for (const auto& [feld, titel] : kSpalten)
        Spalte(QLatin1String(feld), titel);
    grd_Liste->KeyField = QStringLiteral("NUMMER");
    // an empty list takes nothing over, silently
    Auswahl_Einrichten(false, QString(), QString());
    // One row at a time, because Auswahl_Uebergeben reads a single number from the current row.
    grd_Liste->MultiSelect = false;
    for (QLineEdit* e : {edt_Nummer, edt_KundeNummer, edt_KundeName, edt_LieferungName})
        QObject::connect(btn_FilterLoeschen, &QPushButton::clicked, e, &QLineEdit::clear);
}

TFVersandauftragListe::~TFVersandauftragListe() = default;

void TFVersandauftragListe::FormCreate()
{
    TFListenfenster::FormCreate();
    // the filters are the window's own controls
    pnl_Filter->show();
    // Starts from "nothing chosen", so a window closed without a take-over leaves true and -1 for
    // the caller to find.
    Abgebrochen = true;
    VersandauftragNr = -1;
}

void TFVersandauftragListe::_Set_Kunde_Nr(const QString& KundenNr)
{
    // A blank customer number leaves the filter as it is; it does not clear an earlier preset.
    if (!KundenNr.trimmed().isEmpty())
        edt_KundeNummer->setText(KundenNr.trimmed());
}

// Copies the controls as they stand, texts untrimmed and unconverted. Abfrage_Bilden calls it for
// each search, so what counts is the state of the controls at that moment.
TVersandauftragFilter TFVersandauftragListe::filter() const
{
    TVersandauftragFilter f;
    f.Nummer = edt_Nummer->text();
    f.KundeNummer = edt_KundeNummer->text();
    f.KundeName = edt_KundeName->text();
    f.LieferungName = edt_LieferungName->text();
    f.Von = fensterbau::datum(dtp_Von);
    f.Bis = fensterbau::datum(dtp_Bis);
    f.Geloescht = chk_Geloescht->isChecked();
    return f;
}

bool TFVersandauftragListe::_Versandauftraege_Ermitteln()
{
    // Cleared first, because Geladen sets it again once a query is open. A search that ends before
    // that, such as one refused for its dates, then answers false and not the result of the search
    // before.
    m_geladen = false;
    Aktualisieren();
    return m_geladen;
}

bool TFVersandauftragListe::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    return abfrageBilden(filter(), versandauftragListeAbfrage, Sql, Werte);
}

void TFVersandauftragListe::Geladen()
{
    m_geladen = qry_Liste->active();
    if (m_geladen)
        geloeschteFaerben(grd_Liste);
}

void TFVersandauftragListe::btn_UebernehmenClick()
{
    Uebernehmen();
}

bool TFVersandauftragListe::Auswahl_Zulassen()
{
    // The question comes up for a row marked "J" alone; any other value, an empty one included,
    // passes at once. Answering no refuses the take-over.
    return grd_Liste->GetAsString(QStringLiteral("SY_GELOESCHT")).trimmed() != QLatin1String("J")
           || mv::vcl::messageDlg(QStringLiteral("Achtung! Der gewählte Versandauftrag ist als 'Gelöscht' markiert.\r\n"
                                                 "Möchten Sie diesen Versandauftrag dennoch übernehmen?"),
                                  mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
                  == mv::vcl::mrYes;
}

void TFVersandauftragListe::Auswahl_Uebergeben()
{
    // The chosen number also goes into the number filter, so a later filter() on this window would
    // read it back as a search term.
    VersandauftragNr = grd_Liste->GetAsInteger(QStringLiteral("NUMMER"));
    edt_Nummer->setText(QString::number(VersandauftragNr));
    Abgebrochen = false;
}

void TFVersandauftragListe::Auswahl_Abbrechen()
{
    // VersandauftragNr is not reset here, so a caller has to look at Abgebrochen before using the
    // number.
    Abgebrochen = true;
    TFListenfenster::Auswahl_Abbrechen();
}

// --- overview --------------------------------------------------------------------

TFVersandauftragUebersicht::TFVersandauftragUebersicht(QWidget* owner) : TFListenfenster(owner)
{
    aufbauen();
}

TFVersandauftragUebersicht::TFVersandauftragUebersicht(QWidget* owner, const QString& KundenNr, int LieferscheinNr)
    : TFListenfenster(owner)
{
    // Must run before the presets, since it creates the edits they are written to.
    aufbauen();
    edt_KundeNummer->setText(KundenNr.trimmed());
    // A delivery note of 0 or below means none: 88 fills the filter with "88", 0 leaves it empty.
    if (LieferscheinNr > 0)
        edt_LieferscheinNr->setText(QString::number(LieferscheinNr));
}

void TFVersandauftragUebersicht::aufbauen()
{
    Liste_Einrichten(QStringLiteral("TFVersandauftragUebersicht"), QStringLiteral("Übersicht Versandaufträge"),
                     QStringLiteral("Suchen Sie Versandaufträge nach Nummer, Kunde, Lieferschein, Auftrag oder Datum."));
    setObjectName(QStringLiteral("TFVersandauftragUebersicht"));
    resize(1100, 650);
    ta_Liste->setObjectName(QStringLiteral("ta_View"));
    QWidget* fp = pnl_Filter;
    auto* g = new QGridLayout();
    edt_Nummer = filterFeld(fp, g, 0, QStringLiteral("Versandauftragsnummer"), "edt_Nummer");
    edt_KundeNummer = filterFeld(fp, g, 1, QStringLiteral("Kundennummer"), "edt_KundeNummer");
    edt_LieferscheinNr = filterFeld(fp, g, 2, QStringLiteral("Lieferscheinnummer"), "edt_LieferscheinNr");
    edt_AuftragNr = filterFeld(fp, g, 3, QStringLiteral("Auftragsnummer"), "edt_AuftragNr");
    btn_FilterLoeschen = datumsfilter(fp, g, dtp_Von, dtp_Bis, chk_Geloescht);
    // "Aktualisieren" follows at the end of the filter row
    Filterleiste()->addLayout(g);
    // A copy, so that the changed titles and the added column stay out of the picker's list.
    auto spalten = kSpalten;
    // Positions 0 and 3 are NUMMER and KUNDE_NUMMER, the two columns whose title click opens
    // something below. Reordering kSpalten without adapting these indices would put the star on
    // other columns.
    spalten[0].second = QStringLiteral("Versandauftrag~Nummer *");
    spalten[3].second = QStringLiteral("Kunde~Nummer *");
    spalten.append({"ANZAHL_PACKSTUECKE", QStringLiteral("Anzahl~Packstücke")});
    wowgrd_Versandauftraege = grd_Liste;
    grd_Liste->setObjectName(QStringLiteral("wowgrd_Versandauftraege"));
    for (const auto& [feld, titel] : spalten)
        Spalte(QLatin1String(feld), titel);
    grd_Liste->KeyField = QStringLiteral("NUMMER");
    grd_Liste->MultiSelect = false;
    // Change notices for shipping orders arrive in Aenderung_Gemeldet, which drops them until a
    // search has run.
    Beobachten<aenderung::Versandauftrag>();
    for (QLineEdit* e : {edt_Nummer, edt_KundeNummer, edt_LieferscheinNr, edt_AuftragNr})
        QObject::connect(btn_FilterLoeschen, &QPushButton::clicked, e, &QLineEdit::clear);
    grd_Liste->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { _Versandauftrag_Oeffnen(); };
    // A title click acts on the current row: the number title opens the order, the customer title
    // the customer. Without rows there is no key to pass on, hence the check first.
    grd_Liste->OnTitleClick = [this](mv::comp::TwowCustomDBGrid& grid, const QString& spalte) {
        if (grid.Count() <= 0)
            return;
        if (spalte == QLatin1String("NUMMER"))
            _Versandauftrag_Oeffnen();
        else if (spalte == QLatin1String("KUNDE_NUMMER"))
            _Formular_Oeffnen(QStringLiteral("TFKunden"), false, nullptr,
                              TFormularSchluessel(grid.GetAsString(QStringLiteral("KUNDE_NUMMER"))));
    };
}

TFVersandauftragUebersicht::~TFVersandauftragUebersicht() = default;

void TFVersandauftragUebersicht::FormCreate()
{
    TFListenfenster::FormCreate();
    // Raised only after the base's FormCreate: a query asked for during that call is refused in
    // Abfrage_Bilden. Moving this line up would let such a query run.
    m_bereit = true;
    // the filters are the window's own controls
    pnl_Filter->show();
    // Only a number above 0 starts a search on opening. Customer "4711" with delivery note 0 opens
    // an empty list with the filter filled in; with delivery note 88 the search runs at once.
    if (edt_Nummer->text().toInt() > 0 || edt_LieferscheinNr->text().toInt() > 0)
        _Versandauftraege_Ermitteln();
}

void TFVersandauftragUebersicht::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    if (m_gesucht)
        TFListenfenster::Aenderung_Gemeldet(Aenderung);
}

TVersandauftragFilter TFVersandauftragUebersicht::filter() const
{
    TVersandauftragFilter f;
    f.Nummer = edt_Nummer->text();
    f.KundeNummer = edt_KundeNummer->text();
    f.LieferscheinNr = edt_LieferscheinNr->text();
    f.AuftragNr = edt_AuftragNr->text();
    f.Von = fensterbau::datum(dtp_Von);
    f.Bis = fensterbau::datum(dtp_Bis);
    f.Geloescht = chk_Geloescht->isChecked();
    return f;
}

bool TFVersandauftragUebersicht::_Versandauftraege_Ermitteln()
{
    m_gesucht = true;
    m_geladen = false;
    Aktualisieren();
    return m_geladen;
}

bool TFVersandauftragUebersicht::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    // Refused without a message, as the user has not asked for anything yet.
    if (!m_bereit)
        return false;
    if (!abfrageBilden(filter(), versandauftragUebersichtAbfrage, Sql, Werte))
        return false;
    // Also covers a refresh that did not come through _Versandauftraege_Ermitteln; from then on
    // change notices reload the list.
    m_gesucht = true;
    return true;
}

void TFVersandauftragUebersicht::Geladen()
{
    m_geladen = qry_Liste->active();
    if (m_geladen)
        geloeschteFaerben(grd_Liste);
}

void TFVersandauftragUebersicht::_Versandauftrag_Oeffnen()
{
    if (grd_Liste->Count() <= 0)
        return;
    _Formular_Oeffnen(QStringLiteral("TFVersandauftrag"), false, nullptr,
                      TFormularSchluessel(grd_Liste->GetAsString(QStringLiteral("NUMMER"))));
}
