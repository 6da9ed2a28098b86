// The bill-of-materials page of the article form.
#include "articles/fertigung/fartikelstueckliste.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "articles/daten/dataartikel.h"
#include "articles/daten/listenschreiben.h"
#include "articles/fertigung/stuecklistebearbeitung.h"
#include "articles/fertigung/stuecklistedialoge.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/forms/fensterbau.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using mv::vcl::MsgType;

namespace {

// Only an explicit Yes returns true, so callers treat every other result of the dialog as a
// refusal and leave the data as it is.
bool ja(const QString& text)
{
    return mv::vcl::messageDlg(text, MsgType::Confirmation, mv::vcl::mbYesNo) == mv::vcl::mrYes;
}

void info(const QString& text)
{
    mv::vcl::messageDlg(text, MsgType::Information, mv::vcl::mbOK);
}

} // namespace

// The order of the steps counts: transaction, query and data source come first because the list
// grid binds to the data source, and the signals are connected last, once the widgets they refer
// to exist. No data is read here; the article number is still empty until _Laden sets it.
TFArtikel_Stueckliste::TFArtikel_Stueckliste(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("FArtikel_Stueckliste"));
    // With key preview the form sees keys before the focused child does, as in the VCL. keyDown
    // depends on it, because the focus normally sits in a grid or an edit field.
    setKeyPreview(true);
    ta_Stueckliste = fensterbau::transaktion(this, "ta_Stueckliste");
    ibStueck_A = benannt(new mv::db::Query(this), "ibStueck_A");
    ibStueck_A->setTransaction(ta_Stueckliste);
    // The outer joins keep a position in the list even if its part has no ARTIKEL row: it then
    // shows type F and empty texts instead of vanishing. NUMMER as the second sort key gives
    // positions with the same POS a fixed order. NUMMER is also the key by which this page finds,
    // replaces and deletes a position.
    ibStueck_A->setSql(QStringLiteral(
        "select s.*, m.MENG_EINH, coalesce(a.TYP, 'F') as TYP, coalesce(a.ARTIKELBEZ, '') as ARTIKELBEZ, "
        "coalesce(a.AENDINDEX, '') as AENDINDEX from STUECK_A s left outer join ARTIKEL a on (a.ARTIKELNR = "
        "s.UTEILNR) left outer join MENGEINH m on (m.NUMMER = a.MEHNR) where s.ARTIKELNR = :cArtikelNr order by "
        "s.POS, s.NUMMER"));
    _Stuecklistenpositionen_Schreiben_Einrichten(ibStueck_A);
    // a position is removed by the article service (_Artikel_Stueckliste_Position_Loeschen)
    ds_Stueck_A = benannt(new mv::db::DataSource(this), "ds_Stueck_A");
    ds_Stueck_A->setDataSet(ibStueck_A);
    fensterbau::anbinden({ta_Stueckliste}, {ibStueck_A});

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    pc_Stueckliste = benannt(new QTabWidget(this), "pc_Stueckliste");
    l->addWidget(pc_Stueckliste);

    // list page
    ts_Liste = benannt(new QWidget(pc_Stueckliste), "ts_Liste");
    pc_Stueckliste->addTab(ts_Liste, QStringLiteral("Listenansicht"));
    auto* ll = new QVBoxLayout(ts_Liste);
    auto* knoepfe = new QHBoxLayout;
    btn_NeuesTeil = mv::vcl::button(ts_Liste, QStringLiteral("btn_NeuesTeil"), QStringLiteral("[F4] Neues\r\nStücklistenteil"));
    btn_TeilAusListe =
        mv::vcl::button(ts_Liste, QStringLiteral("btn_TeilAusListe"), QStringLiteral("[F8] Teil aus\r\nListe hinzufügen"));
    btn_TeilErsetzen =
        mv::vcl::button(ts_Liste, QStringLiteral("btn_TeilErsetzen"), QStringLiteral("[F9] Aktuelles\r\nTeil ersetzen"));
    btn_TeilLoeschen = mv::vcl::button(ts_Liste, QStringLiteral("btn_TeilLoeschen"), QStringLiteral("Stücklistenteil\r\nlöschen"));
    btn_Aktualisieren =
        mv::vcl::button(ts_Liste, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Stückliste\r\naktualisieren"));
    for (QPushButton* b : {btn_NeuesTeil, btn_TeilAusListe, btn_TeilErsetzen, btn_TeilLoeschen, btn_Aktualisieren})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    ll->addLayout(knoepfe);
    ll->addWidget(new QLabel(QStringLiteral("Die Angaben Mengeneinheit, Typ, Artikelbezeichnung und Änderungsindex\r\n"
                                            "dienen nur der Anzeige und können nicht geändert werden."),
                             ts_Liste));
    grd_Stueckliste = fensterbau::gitter(ts_Liste, "grd_Stueckliste", ds_Stueck_A,
                                         {{"POS", QStringLiteral("Position")},
                                          {"UTEILMENGE", QStringLiteral("Menge")},
                                          {"MENG_EINH", QStringLiteral("Mengen-~einheit")},
                                          {"TYP", QStringLiteral("Typ")},
                                          {"UTEILNR", QStringLiteral("Teilenummer *")},
                                          {"ARTIKELBEZ", QStringLiteral("Teilebezeichnung")},
                                          {"AENDINDEX", QStringLiteral("Änderungs-~index")},
                                          {"VORLAUF", QStringLiteral("Vorlauf-~tage")}},
                                         {QStringLiteral("NUMMER")});
    // the rows are edited in the grid, which follows the dataset: position,
    // quantity and lead days in the cell, each value saved with its
    // position; a quantity of 0 or less is not taken
    grd_Stueckliste->SetDataCache(false);
    _Raster_Bearbeitbar(grd_Stueckliste, ibStueck_A,
                        {QStringLiteral("POS"), QStringLiteral("UTEILMENGE"), QStringLiteral("VORLAUF")});
    // The capture takes the write handler installed up to this point, before the assignment
    // replaces it, so the new handler wraps the old one and does not call itself. Any code that
    // sets OnWriteData on this grid has to run before this line, or the quantity check is lost.
    grd_Stueckliste->OnWriteData = [this, schreiben = grd_Stueckliste->OnWriteData](
                                       mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn& spalte) {
        if (spalte.FieldName() == QLatin1String("UTEILMENGE")) {
            const mv::comp::TwowDBGridDataLink& zeilen = g.DataLink();
            // The typed text is taken from the grid's own row and column, because at this point
            // the earlier handler has not yet been called with it.
            const QString text =
                zeilen.CellText(zeilen.RecNoOfIndex(g.Index()), zeilen.ColumnIndexOfName(spalte.Name())).trimmed();
            double menge = 0;
            // An empty cell passes the check and goes on to the earlier handler. Text that is no
            // number is refused, and so are 0 and -1, while 1 is accepted. The order of the tests
            // matters: menge is only compared after the conversion has succeeded.
            if (!text.isEmpty() && (!mv::text::tryStrToFloat(text, menge) || menge <= 0)) {
                info(QStringLiteral("Stücklistenmenge muß größer 0 sein."));
                // the stored quantity stays
                mv::vcl::guarded([this] { _StuecklisteErmitteln_Liste(); });
                // Leaving here skips the wrapped handler, so the refused text is never handed on
                // for writing.
                return;
            }
        }
        if (schreiben)
            schreiben(g, spalte);
    };
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(grd_Stueckliste, 3);
    // This has to come before the next line, which puts pnl_Teil into the layout beside the grid.
    panelAufbauen(ts_Liste);
    zeile->addWidget(pnl_Teil, 2);
    ll->addLayout(zeile, 1);

    // structure page
    ts_Struktur = benannt(new QWidget(pc_Stueckliste), "ts_Struktur");
    pc_Stueckliste->addTab(ts_Struktur, QStringLiteral("Strukturansicht"));
    auto* sl = new QVBoxLayout(ts_Struktur);
    auto* sk = new QHBoxLayout;
    btn_PositionEinfuegen =
        mv::vcl::button(ts_Struktur, QStringLiteral("btn_PositionEinfuegen"), QStringLiteral("Position einfügen"));
    btn_PositionEinfuegenAusArtikel = mv::vcl::button(ts_Struktur, QStringLiteral("btn_PositionEinfuegenAusArtikel"),
                                                      QStringLiteral("Position einfügen aus Artikel"));
    btn_PositionBearbeiten =
        mv::vcl::button(ts_Struktur, QStringLiteral("btn_PositionBearbeiten"), QStringLiteral("Position bearbeiten"));
    btn_PositionLoeschen =
        mv::vcl::button(ts_Struktur, QStringLiteral("btn_PositionLoeschen"), QStringLiteral("Position löschen"));
    for (QPushButton* b : {btn_PositionEinfuegen, btn_PositionEinfuegenAusArtikel, btn_PositionBearbeiten,
                           btn_PositionLoeschen})
        sk->addWidget(b);
    sk->addStretch(1);
    sl->addLayout(sk);
    // Unlike the list grid this one has no data source. _Struktur_Lesen hands it to the article
    // service, and the other methods read the selected row back by field name, so the names in
    // both column loops must match what they ask for.
    grd_Struktur = benannt(new mv::comp::TwowDBGrid(ts_Struktur), "grd_Struktur");
    grd_Struktur->installEventFilter(this);
    const std::pair<const char*, const char*> spalten[] = {
        {"TEILENR", "Teilenummer"},     {"POS", "Position"},
        {"MENGE", "Menge"},             {"TEILEBEZ", "Teilebezeichnung"},
        {"AENDERUNGSINDEX", "Änderungs-~index"}, {"VORLAUFTAGE", "Vorlauf-~tage"},
        {"MATERIALKOSTEN", "Material/Teile"},    {"FERTIGUNGSKOSTEN", "Fertigung"},
        {"HERSTELLKOSTEN", "Herstellung"}};
    for (const auto& [feld, titel] : spalten) {
        auto* c = grd_Struktur->Columns().Add();
        c->SetFieldName(QLatin1String(feld));
        c->SetTitle(QString::fromUtf8(titel));
    }
    // These columns are hidden but needed: OBERTEILENR tells hauptzeile whether a row is the main
    // article, and NUMMER identifies the position to edit or delete.
    for (const char* feld : {"ID", "PREVID", "IMAGEINDEX", "OBERTEILENR", "NUMMER"}) {
        auto* c = grd_Struktur->Columns().Add();
        c->SetFieldName(QLatin1String(feld));
        c->SetVisible(false);
    }
    grd_Struktur->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { mv::vcl::guarded([this] { _Artikel_Anzeigen(); }); };
    sl->addWidget(grd_Struktur, 1);
    sl->addWidget(new QLabel(QStringLiteral("Hinweis: Änderungen an Unterbaugruppen in der Stückliste wirken sich direkt "
                                            "auf die betreffende Unterbaugruppe selbst aus."),
                             ts_Struktur));

    // The member pointer is captured by value because the connection outlives this call. Each
    // click runs inside guarded, as the menu actions that call methods of this page do.
    auto klick = [this](QPushButton* b, void (TFArtikel_Stueckliste::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { mv::vcl::guarded([this, f] { (this->*f)(); }); });
    };
    klick(btn_NeuesTeil, &TFArtikel_Stueckliste::_Neues_Teil);
    klick(btn_TeilAusListe, &TFArtikel_Stueckliste::_Teil_Aus_Liste);
    klick(btn_TeilErsetzen, &TFArtikel_Stueckliste::_Teil_Ersetzen);
    klick(btn_TeilLoeschen, &TFArtikel_Stueckliste::_Teil_Loeschen);
    klick(btn_Aktualisieren, &TFArtikel_Stueckliste::_StuecklisteErmitteln_Liste);
    klick(btn_PositionEinfuegen, &TFArtikel_Stueckliste::_Struktur_Position_Einfuegen);
    klick(btn_PositionEinfuegenAusArtikel, &TFArtikel_Stueckliste::_Struktur_Position_Einfuegen_Aus_Artikel);
    klick(btn_PositionBearbeiten, &TFArtikel_Stueckliste::_Struktur_Position_Bearbeiten);
    klick(btn_PositionLoeschen, &TFArtikel_Stueckliste::_Struktur_Position_Loeschen);
    // the menus of the list and of the structure
    ppm_Liste = new QMenu(this);
    ppm_Liste->setObjectName(QStringLiteral("ppm_Liste"));
    ppm_Liste->addAction(QStringLiteral("Position einfügen"), this,
                         [this] { mv::vcl::guarded([this] { _Position_Einfuegen(); }); });
    ppm_Liste->addAction(QStringLiteral("Stückliste kopieren"), this,
                         [this] { mv::vcl::guarded([this] { _Stueckliste_Kopieren(); }); });
    grd_Stueckliste->PopupMenu = ppm_Liste;
    ppm_Struktur = new QMenu(this);
    ppm_Struktur->setObjectName(QStringLiteral("ppm_Struktur"));
    ppm_Struktur->addAction(QStringLiteral("Artikel anzeigen"), this,
                            [this] { mv::vcl::guarded([this] { _Artikel_Anzeigen(); }); });
    ppm_Struktur->addAction(QStringLiteral("Struktur aufklappen"), this, [this] { grd_Struktur->FullExpand(); });
    // Collapsing can hide the row that was selected, so the cursor is then put on the first row,
    // which stays visible.
    ppm_Struktur->addAction(QStringLiteral("Struktur zuklappen"), this, [this] {
        grd_Struktur->FullCollapse();
        grd_Struktur->First();
    });
    ppm_Struktur->addAction(QStringLiteral("Stückliste kopieren"), this,
                            [this] { mv::vcl::guarded([this] { _Stueckliste_Kopieren(); }); });
    grd_Struktur->PopupMenu = ppm_Struktur;
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu can live on the stack because exec blocks until it is closed.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m(this);
        m.addAction(QStringLiteral("Anzeige zurücksetzen"), this, [this] {
            // Yes only sets a marker property on the form. Nothing in the display changes at this
            // moment, which is why the question speaks of the next opening.
            if (ja(QStringLiteral("Sollen die Einstellungen des Formulars auf die\r\nStandardeinstellungen zurückgesetzt "
                                  "werden?\r\n\r\nDie Standardeinstellungen werden beim nächsten\r\nAufruf des "
                                  "Formulars aktiv.")))
                setProperty("Quor_AnzeigeZurueckSetzen", true);
        });
        m.exec(mapToGlobal(p));
    });
    // A null field means that the record as a whole has changed, for example after scrolling or
    // opening. Changes to a single field are ignored, so typing in a cell does not rebuild the
    // part panel.
    ds_Stueck_A->onDataChange = [this](mv::db::DataSource&, mv::db::Field* f) {
        if (!f)
            mv::vcl::guarded([this] { _Teil_Anzeigen(); });
    };
    // Connected only after both tabs were added, because Qt already emits currentChanged when the
    // first tab goes in. Index 1 is the structure page, here as in _Laden and keyDown, so changing
    // the tab order means changing all three places.
    connect(pc_Stueckliste, &QTabWidget::currentChanged, this, [this](int seite) {
        mv::vcl::guarded([this, seite] {
            if (seite == 1)
                _Struktur_Lesen();
            else
                _StuecklisteErmitteln_Liste();
        });
    });
}

TFArtikel_Stueckliste::~TFArtikel_Stueckliste()
{
    // Detached first, so that the saving and closing below can no longer call _Teil_Anzeigen on a
    // window that is being taken down.
    ds_Stueck_A->onDataChange = nullptr;
    try {
        // the article form writes the rows before it lets the tab go; what
        // is still in edit here is written, each list's failure told, not
        // dropped in silence
        _Zeilenspeicherung_Zeigen(_Listenzeile_Speichern(ibStueck_A), ibStueck_A,
                                  QStringLiteral("TFArtikel_Stueckliste._Speichern()"));
        ibStueck_A->close();
        // The result is not used here, unlike in _Speichern, where false keeps the caller from
        // going on: the window closes whatever the outcome.
        _Arbeitsplan_Speichern();
        ibStArbeitsplan->close();
    } catch (...) {
        // the window goes either way; a destructor must not throw
    }
    // Both transactions are finished outside the try block, so this also happens when saving or
    // closing threw. They come after the closes because the queries read through them.
    fensterbau::abschliessen(ta_Arbeitsplan);
    fensterbau::abschliessen(ta_Stueckliste);
}

// The article number is trimmed, so a number of blanks counts as no article. TYP and ARTIKELBEZ
// come from the key map and are empty if it lacks them; the object passed as second argument is
// not used.
void TFArtikel_Stueckliste::_Laden(const QString& artikelNr, QObject*, const QVariantMap& schluessel)
{
    ArtikelNr = artikelNr.trimmed();
    ArtikelTyp = schluessel.value(QStringLiteral("TYP")).toString();
    ArtikelBez = schluessel.value(QStringLiteral("ARTIKELBEZ")).toString();
    // Without an article both pages are emptied, and the part panel is refreshed explicitly so
    // that it does not go on showing the previous part.
    if (ArtikelNr.isEmpty()) {
        ibStueck_A->close();
        grd_Struktur->Clear();
        _Teil_Anzeigen();
        return;
    }
    // Only the visible page is read. The other one is read when the user switches to it, through
    // the currentChanged connection.
    if (pc_Stueckliste->currentIndex() == 1)
        _Struktur_Lesen();
    else
        _StuecklisteErmitteln_Liste();
}

// The work plan is written first, and if that fails the list row is not attempted. True therefore
// means that both steps succeeded.
bool TFArtikel_Stueckliste::_Speichern()
{
    if (!_Arbeitsplan_Speichern())
        return false;
    return _Zeilenspeicherung_Zeigen(_Listenzeile_Speichern(ibStueck_A), ibStueck_A,
                                     QStringLiteral("TFArtikel_Stueckliste._Speichern()"));
}

// Reloads the list in a fixed sequence: remember the row, write pending edits, reopen the query,
// return to the row. The other methods of the list page call it after a change, so they need no
// refresh code of their own.
void TFArtikel_Stueckliste::_StuecklisteErmitteln_Liste()
{
    if (ArtikelNr.isEmpty())
        return;
    // Read before the close below, which loses the cursor. A closed or empty list gives -1, which
    // positionFinden ignores.
    const int merken = ibStueck_A->active() && !ibStueck_A->isEmpty()
                           ? ibStueck_A->fieldByName(QStringLiteral("NUMMER")).asInteger()
                           : -1;
    // a position that cannot be written stays in edit in the list as it is
    const TErgebnis<> gespeichert =
        _Listenzeile_Speichern(ibStueck_A, QStringLiteral("Fehler beim Ermitteln der Stückliste (Listenansicht)."));
    // Stopping here protects the input: going on would close the query and throw away the row that
    // could not be written.
    if (!_Zeilenspeicherung_Zeigen(gespeichert, ibStueck_A,
                                   QStringLiteral("TFArtikel_Stueckliste._StuecklisteErmitteln_Liste()")))
        return;
    try {
        // The query is closed before its transaction is renewed and opened again afterwards, so
        // the list is read entirely in the new transaction.
        ibStueck_A->close();
        transaktionErneuern(ta_Stueckliste);
        ibStueck_A->paramByName(QStringLiteral("cArtikelNr")).setAsString(ArtikelNr);
        ibStueck_A->open();
    } catch (const std::exception& e) {
        _Fehlermeldung_Dataset(ibStueck_A, QStringLiteral("TFArtikel_Stueckliste._StuecklisteErmitteln_Liste()"),
                                            QStringLiteral("Fehler beim Ermitteln der Stückliste (Listenansicht)."),
                                            QString::fromUtf8(e.what()), &e);
    }
    // This also runs after a failed open. positionFinden then does nothing because the query is
    // not active, and the panel is still brought into line with the dataset.
    positionFinden(merken);
    _Teil_Anzeigen();
}

// The result of locate is not checked. If the number no longer exists, say after a deletion, the
// cursor simply stays where opening the query left it.
void TFArtikel_Stueckliste::positionFinden(int Nummer)
{
    if (Nummer > 0 && ibStueck_A->active())
        ibStueck_A->locate(QStringLiteral("NUMMER"), Nummer);
}

// Returns the NUMMER of the inserted row, or 0 if the dialog was left without a part. Callers test
// for greater than 0 before they refresh. The caller passes the parent, so the list page and the
// structure page share this method.
int TFArtikel_Stueckliste::neuesTeil(const QString& OberteilNr, int Position)
{
    TFStueckli_NeuTeil dlg(window());
    dlg.edArtikelNr->setText(TStuecklisteBearbeitung::_Vorschlag(OberteilNr, Position));
    dlg.edIndex->clear();
    dlg.SetArtikelBez(ArtikelBez);
    dlg.showModal();
    const std::optional<TStuecklisteBearbeitung::TNeuesTeil> teil = dlg.Teil();
    // read typed: the dialog's choice for callers by name is taken
    _Auswahl_Zuruecknehmen(&dlg);
    if (!teil)
        return 0;
    TStuecklisteBearbeitung sb;
    return sb._Neues_Teil_Einfuegen(OberteilNr, Position, *teil);
}

void TFArtikel_Stueckliste::_Neues_Teil()
{
    if (ArtikelNr.isEmpty())
        return;
    // The reload writes a row still in edit before the next position number is worked out from the
    // stored list.
    _StuecklisteErmitteln_Liste();
    TStuecklisteBearbeitung sb;
    const int nummer = neuesTeil(ArtikelNr, sb._Naechste_Position(ArtikelNr));
    if (nummer <= 0)
        return;
    // The reload returns to the row that was current before, so the new one has to be selected
    // separately. With row 12 selected and 57 inserted, the cursor first goes back to 12 and then
    // moves to 57.
    _StuecklisteErmitteln_Liste();
    positionFinden(nummer);
}

void TFArtikel_Stueckliste::_Teil_Aus_Liste()
{
    if (ArtikelNr.isEmpty())
        return;
    _StuecklisteErmitteln_Liste();
    QString nr;
    // A cancelled selection and a blank number are treated alike: nothing is inserted.
    if (!_Artikelliste_Auswahl(nr) || nr.trimmed().isEmpty())
        return;
    TStuecklisteBearbeitung sb;
    const int nummer = sb._Teil_Einfuegen(ArtikelNr, nr, false);
    if (nummer <= 0)
        return;
    _StuecklisteErmitteln_Liste();
    positionFinden(nummer);
}

void TFArtikel_Stueckliste::_Teil_Ersetzen()
{
    if (!ibStueck_A->active() || ibStueck_A->isEmpty())
        return;
    QString nr;
    if (!_Artikelliste_Auswahl(nr) || nr.trimmed().isEmpty())
        return;
    // NUMMER says which row is replaced; the old part number goes along with the new one chosen in
    // the dialog.
    const int nummer = ibStueck_A->fieldByName(QStringLiteral("NUMMER")).asInteger();
    TStuecklisteBearbeitung sb;
    if (sb._Teil_Ersetzen(ArtikelNr, nummer, ibStueck_A->fieldByName(QStringLiteral("UTEILNR")).asString(), nr))
        _StuecklisteErmitteln_Liste();
}

void TFArtikel_Stueckliste::_Teil_Loeschen()
{
    if (!ibStueck_A->active() || ibStueck_A->isEmpty())
        return;
    if (!ja(QStringLiteral("Möchten Sie das ausgewählte Teil aus der Stückliste entfernen?")))
        return;
    // The service deletes by NUMMER while the query still shows the old row. The reload therefore
    // remembers a number that is gone, finds no match and leaves the cursor at its starting place.
    if (_Ergebnis_Zeigen(
            _dataArtikel->_Artikel_Stueckliste_Position_Loeschen(ibStueck_A->fieldByName(QStringLiteral("NUMMER")).asInteger()),
            QStringLiteral("T_dataArtikel._Artikel_Stueckliste_Position_Loeschen()")))
        _StuecklisteErmitteln_Liste();
}

// Reads the whole tree again and does not restore the selected row. Failures arrive in two ways:
// as a result that _Ergebnis_Zeigen reports, or as an exception that is caught below.
void TFArtikel_Stueckliste::_Struktur_Lesen()
{
    if (ArtikelNr.isEmpty())
        return;
    try {
        _Ergebnis_Zeigen(_dataArtikel->_Artikel_StuecklisteStruktur_Ermitteln(ArtikelNr, grd_Struktur),
                         QStringLiteral("T_dataArtikel._Artikel_StuecklisteStruktur_Ermitteln()"));
    } catch (const std::exception& e) {
        // a broken structure (a part without its parent row)
        _Fehlermeldung(QStringLiteral("TFArtikel_Stueckliste._Struktur_Lesen()"),
                                    QStringLiteral("Problem beim Ermitteln der Stücklistenstruktur."),
                                    QString::fromUtf8(e.what()), &e);
    }
}

// The main article is the row without a parent: an empty OBERTEILENR gives true, any parent number
// gives false. An empty grid also counts as the main row, so editing and deleting stop before they
// read a row that does not exist.
bool TFArtikel_Stueckliste::hauptzeile() const
{
    return grd_Struktur->Count() == 0 || grd_Struktur->GetAsString(QStringLiteral("OBERTEILENR")).isEmpty();
}

void TFArtikel_Stueckliste::_Struktur_Position_Einfuegen()
{
    if (grd_Struktur->Count() == 0)
        return;
    // The selected part becomes the parent. If the selected row is part B inside article A, the
    // new position goes into the bill of B itself and so shows up wherever B is used. The main row
    // is allowed here, which adds to the article's own top level.
    const QString ober = grd_Struktur->GetAsString(QStringLiteral("TEILENR")).trimmed();
    TStuecklisteBearbeitung sb;
    if (neuesTeil(ober, sb._Naechste_Position(ober)) > 0)
        _Struktur_Lesen();
}

void TFArtikel_Stueckliste::_Struktur_Position_Einfuegen_Aus_Artikel()
{
    if (grd_Struktur->Count() == 0)
        return;
    const QString ober = grd_Struktur->GetAsString(QStringLiteral("TEILENR")).trimmed();
    QString nr;
    if (!_Artikelliste_Auswahl(nr) || nr.trimmed().isEmpty())
        return;
    TStuecklisteBearbeitung sb;
    // Only a number above 0 stands for an inserted position, so the tree is not read again after a
    // failed insertion.
    if (sb._Teil_Einfuegen(ober, nr, true) > 0)
        _Struktur_Lesen();
}

void TFArtikel_Stueckliste::_Struktur_Position_Bearbeiten()
{
    if (hauptzeile()) {
        info(QStringLiteral("Der Hauptartikel der Stückliste kann\r\nnicht bearbeitet oder ersetzt werden."));
        return;
    }
    TFStueckliste_ArtikelBearbeiten dlg(window());
    // Parent number and NUMMER identify the position; the rest are the values to edit. Fields that
    // are empty or not numeric reach the dialog as 0, because that is what toInt returns for them.
    dlg._Vorbelegen(grd_Struktur->GetAsString(QStringLiteral("OBERTEILENR")),
                    grd_Struktur->GetAsString(QStringLiteral("NUMMER")).toInt(),
                    grd_Struktur->GetAsString(QStringLiteral("VORLAUFTAGE")).toInt(),
                    grd_Struktur->GetAsFloat(QStringLiteral("MENGE")),
                    grd_Struktur->GetAsString(QStringLiteral("POS")).toInt(),
                    grd_Struktur->GetAsString(QStringLiteral("TEILENR")));
    dlg.showModal();
    // The dialog's own flag decides about the refresh, not the return value of showModal.
    if (dlg.Gespeichert)
        _Struktur_Lesen();
}

void TFArtikel_Stueckliste::_Struktur_Position_Loeschen()
{
    if (hauptzeile()) {
        info(QStringLiteral("Der Hauptartikel der Stückliste\r\nkann nicht entfernt werden."));
        return;
    }
    if (!ja(QStringLiteral("Möchten Sie dieses Teil aus der Stückliste entfernen?")))
        return;
    // NUMMER is the position within the parent's bill, so this removes the part from that bill and
    // does not address the article by its part number. It is the same service call as on the list
    // page.
    if (_Ergebnis_Zeigen(
            _dataArtikel->_Artikel_Stueckliste_Position_Loeschen(grd_Struktur->GetAsString(QStringLiteral("NUMMER")).toInt()),
            QStringLiteral("T_dataArtikel._Artikel_Stueckliste_Position_Loeschen()")))
        _Struktur_Lesen();
}

void TFArtikel_Stueckliste::_Artikel_Anzeigen()
{
    // The main row does nothing here and shows no message, unlike editing and deleting.
    if (grd_Struktur->Count() == 0 || hauptzeile())
        return;
    const QString teil = grd_Struktur->GetAsString(QStringLiteral("TEILENR")).trimmed();
    // The article form is opened only if the check succeeds; otherwise its result has already been
    // shown.
    if (_Ergebnis_Zeigen(_dataArtikel->_Artikel_Pruefen(teil)))
        _Artikel_Oeffnen_Mit_Owner(window(), teil, 20, 20);
}

// The same keys mean different things depending on focus and page, so the narrow cases are tested
// first. F4 in the work plan grid fetches operations from the cost centre list, while F4 elsewhere
// on the list page adds a new part. Moving the page keys up would make the special cases
// unreachable.
void TFArtikel_Stueckliste::keyDown(mv::vcl::KeyEventArgs& args)
{
    const bool struktur = pc_Stueckliste->currentIndex() == 1;
    auto fuehre = [&](void (TFArtikel_Stueckliste::*f)()) {
        // Marked as handled before the action runs, so the key stays consumed even if the action
        // fails.
        args.handled = true;
        mv::vcl::guarded([this, f] { (this->*f)(); });
    };
    if (!struktur && grd_TeilArbeitsplan->hasFocus()) {
        switch (args.key) {
        case Qt::Key_F4: fuehre(&TFArtikel_Stueckliste::_Arbeitsgaenge_Aus_Kostenstellenliste); return;
        case Qt::Key_F8: fuehre(&TFArtikel_Stueckliste::_Kostenstelle_Ersetzen); return;
        case Qt::Key_F9: fuehre(&TFArtikel_Stueckliste::_Arbeitsplan_Aus_Artikel); return;
        // Keys the work plan grid does not use fall through to the tests below.
        default: break;
        }
    }
    if (!struktur && edt_MaterialNr->hasFocus() && args.key == Qt::Key_F8) {
        fuehre(&TFArtikel_Stueckliste::_Material_Auswahl);
        return;
    }
    if (struktur && args.key == Qt::Key_C && (args.modifiers & Qt::ControlModifier)) {
        fuehre(&TFArtikel_Stueckliste::_Stueckliste_Kopieren);
        return;
    }
    if (!struktur) {
        switch (args.key) {
        case Qt::Key_F4: fuehre(&TFArtikel_Stueckliste::_Neues_Teil); return;
        case Qt::Key_F8: fuehre(&TFArtikel_Stueckliste::_Teil_Aus_Liste); return;
        case Qt::Key_F9: fuehre(&TFArtikel_Stueckliste::_Teil_Ersetzen); return;
        default: break;
        }
    } else {
        switch (args.key) {
        case Qt::Key_Insert:
            // Insert alone takes an existing article from the selection list, Ctrl+Insert opens
            // the dialog for a new part.
            fuehre(args.modifiers & Qt::ControlModifier ? &TFArtikel_Stueckliste::_Struktur_Position_Einfuegen
                                                        : &TFArtikel_Stueckliste::_Struktur_Position_Einfuegen_Aus_Artikel);
            return;
        case Qt::Key_F2: fuehre(&TFArtikel_Stueckliste::_Struktur_Position_Bearbeiten); return;
        case Qt::Key_Delete: fuehre(&TFArtikel_Stueckliste::_Struktur_Position_Loeschen); return;
        default: break;
        }
    }
    // Reached only by keys that none of the cases above took, so the base form still gets its
    // chance at them.
    mv::vcl::Form::keyDown(args);
}
