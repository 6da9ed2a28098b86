// The variant shipping order window: package types and packages as tiles,
// packing and taking out, the distribution of a delivery-note position and
// the VDA labels.
#include <QBoxLayout>
#include <QDoubleValidator>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "components/containers/wowscrolltile.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "platform/db/memorydataset.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "shipping/daten/druckdesign.h"
#include "shipping/versandauftrag/dialoge.h"
#include "shipping/versandvariante/dataversandauftragtarv.h"
#include "shipping/versandvariante/fversandauftragtarv.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// Messages of this window go through this one call, so they carry the same information type and a
// single OK button.
void packenHinweis(const QString& text)
{
    mv::vcl::messageDlg(text, mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

// True only for Yes. No, and a box closed without an answer, count as a refusal, so callers can
// return at once when this is false.
bool packenFrage(const QString& text)
{
    return mv::vcl::messageDlg(text, mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) == mv::vcl::mrYes;
}

// Turns stored image bytes into a tile picture. Empty or undecodable data gives a null pixmap,
// which leaves the picture label blank instead of failing. A valid picture is fitted into 64 x 48
// with its proportions kept: 200 x 100 becomes 64 x 32, and a small 32 x 24 is enlarged to 64 x
// 48.
QPixmap bildAus(const QByteArray& daten)
{
    QPixmap p;
    if (!daten.isEmpty())
        p.loadFromData(daten);
    return p.isNull() ? p : p.scaled(64, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// the quantity dialog of the shipping orders (mode 1 pack in, 2 take out)
// through the form register: true with the accepted quantity
bool mengeAbfragen(QWidget* owner, int Modus, double& Menge, double MaxMenge)
{
    // The class name serves twice, for the access check and for creating the dialog, so both must
    // use the same string. When access is refused or the register yields no dialog of this type,
    // the result is false, and callers treat that like a cancelled dialog.
    const QString klasse = QStringLiteral("TFVersandauftrag_Menge");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return false;
    auto* f = qobject_cast<TFVersandauftrag_Menge*>(Formularregister().erzeugen(klasse, owner));
    if (!f)
        return false;
    // Menge is passed in and out: here it is the proposal shown to the user, and it is overwritten
    // only after acceptance. On cancel the caller's value stays untouched.
    f->_Set_Menge(Menge);
    f->MaxMenge = MaxMenge;
    f->Flag = Modus;
    f->showModal();
    // An Ergebnis of 0 is the accepted case. It and the quantity have to be read before free()
    // gives the dialog up.
    const bool ok = f->Ergebnis == 0;
    if (ok)
        Menge = f->_Get_Menge();
    f->free();
    return ok;
}

// the templates' names
const QString kArt = QStringLiteral("pnlArt");
// Tile copies are looked up by template name, underscore and key, so package 31 has the frame
// "pnlPaket_31" and the weight edit "edtBrutto_31". Renaming a template control means changing the
// lookups that build these names as well.
const QString kPaket = QStringLiteral("pnlPaket");

} // namespace

// Builds the tile areas for types and packages on the left and the two grids on the right, then
// adds both to the given layout with stretch 3. Only controls and handlers are set up here; the
// tiles come later from _Get_PackstueckArten and _Get_Packstuecke.
void TFVersandauftrag_Tarv::paketBereichAufbauen(QBoxLayout* v)
{
    // Both data sets are children of the window and live as long as it does. The types stay loaded
    // after their tiles are drawn, because _Get_Packstuecke looks up the name and picture of each
    // package in them.
    mt_PackstueckArten = benannt(new mv::db::MemoryDataSet(this), "mt_PackstueckArten");
    mt_Packstuecke = benannt(new mv::db::MemoryDataSet(this), "mt_Packstuecke");

    auto* zeile = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    auto* artKopf = fensterbau::kopf(this, QStringLiteral("Packstück-Arten"), QString(), 24, "ip_PackstueckArten");
    artKopf->setToolTip(QStringLiteral("Liste der verfügbaren packstück-Arten. Diese dienen als Grundlage für die "
                                       "Erzeugung neuer Packstücke."));
    links->addWidget(artKopf);
    tile_PackstueckArten = benannt(new mv::comp::TwowScrollTile(this), "tile_PackstueckArten");
    // a row of the types (90 pixels high)
    tile_PackstueckArten->setMinimumHeight(96);
    // the type template: title and picture
    auto* art = benannt(new QFrame(tile_PackstueckArten->Content()), "pnlArt");
    art->setFrameShape(QFrame::Box);
    art->resize(110, 90);
    auto* artLayout = new QVBoxLayout(art);
    artLayout->addWidget(benannt(new QLabel(art), "lblArt"));
    artLayout->addWidget(benannt(new QLabel(art), "imgArt"));
    // Called once the template has its title and picture, so the tile area finds it complete. The
    // package area below keeps the same order.
    tile_PackstueckArten->Loaded();
    // With this policy Qt builds the context menu from the widget's own actions, so adding the two
    // actions below is enough and no menu slot is needed.
    tile_PackstueckArten->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* artenNeu = new QAction(QStringLiteral("Packstück-Arten aktualisieren"), tile_PackstueckArten);
    artenNeu->setObjectName(QStringLiteral("mi_PackstueckArtenAktualisieren"));
    auto* artenVerwalten = new QAction(QStringLiteral("Packstück-Arten verwalten"), tile_PackstueckArten);
    artenVerwalten->setObjectName(QStringLiteral("mi_PackstueckArtenVerwalten"));
    tile_PackstueckArten->addAction(artenNeu);
    tile_PackstueckArten->addAction(artenVerwalten);
    links->addWidget(tile_PackstueckArten);

    auto* paketKopf = fensterbau::kopf(this, QStringLiteral("Packstücke"), QString(), 24, "ip_Packstuecke");
    paketKopf->setToolTip(QStringLiteral("Liste der Packstücke des aktiven Versandauftrages. Fügen Sie neue Packstücke hinzu "
                                         "und 'beladen' Sie diese mit Teilen aus der Liste der offenen "
                                         "Lieferscheinpositionen. Bei Bedarf können zuvor 'entladene' Packstück wieder "
                                         "entfernt werden."));
    // the packages' title with their commands beside it
    auto* paketKnoepfe = new QHBoxLayout;
    paketKnoepfe->addWidget(paketKopf, 1);
    links->addLayout(paketKnoepfe);
    tile_Packstuecke = benannt(new mv::comp::TwowScrollTile(this), "tile_Packstuecke");
    tile_Packstuecke->setMinimumHeight(170);
    // the package template: title, picture, gross weight, running number, label button
    auto* paket = benannt(new QFrame(tile_Packstuecke->Content()), "pnlPaket");
    paket->setFrameShape(QFrame::Box);
    paket->resize(140, 160);
    auto* paketLayout = new QVBoxLayout(paket);
    paketLayout->addWidget(benannt(new QLabel(paket), "lblPaket"));
    paketLayout->addWidget(benannt(new QLabel(paket), "imgPaket"));
    paketLayout->addWidget(benannt(new QLabel(QStringLiteral("Bruttogewicht"), paket), "lblBrutto"));
    paketLayout->addWidget(benannt(new QLineEdit(paket), "edtBrutto"));
    // This label is hidden and serves as storage: paketKachel puts the running number into its
    // LfdNr property, and _Packstueck_Waehlen reads it back for the heading of the packing list.
    auto* lfd = benannt(new QLabel(paket), "lblLfdNr");
    lfd->setVisible(false);
    paketLayout->addWidget(lfd);
    auto* etikett = fensterbau::knopf(paket, "btnEtikett", QStringLiteral("Etikett"));
    etikett->setToolTip(QStringLiteral("VDA-Etikett(en) für dieses Packstück drucken"));
    paketLayout->addWidget(etikett);
    tile_Packstuecke->Loaded();
    links->addWidget(tile_Packstuecke);
    // These buttons are created after the tile area but go into the row made earlier for the
    // heading, so they appear beside the title.
    btn_PackstueckErzeugen = fensterbau::knopf(this, "btn_PackstueckErzeugen", QStringLiteral("Packstück erzeugen"));
    btn_PackstueckEntfernen = fensterbau::knopf(this, "btn_PackstueckEntfernen", QStringLiteral("Packstück entfernen"));
    paketKnoepfe->addWidget(btn_PackstueckErzeugen);
    paketKnoepfe->addWidget(btn_PackstueckEntfernen);
    zeile->addLayout(links, 1);

    auto* rechts = new QVBoxLayout;
    auto* packKnoepfe = new QHBoxLayout;
    btn_OPosZuPackstueck =
        fensterbau::knopf(this, "btn_OPosZuPackstueck", QStringLiteral("Offene Position zu Packstück hinzufügen"));
    btn_OPosZuPackstueck->setToolTip(QStringLiteral("Offene Position zu Packstück hinzufügen bzw. Teilmenge hinzufügen"));
    btn_PosAusPackstueck =
        fensterbau::knopf(this, "btn_PosAusPackstueck", QStringLiteral("Position aus Packstück entfernen"));
    btn_PosAusPackstueck->setToolTip(QStringLiteral("Position aus Packstück entfernen bzw. Teilmenge ausbuchen"));
    packKnoepfe->addWidget(btn_OPosZuPackstueck);
    packKnoepfe->addWidget(btn_PosAusPackstueck);
    rechts->addLayout(packKnoepfe);
    lbl_Packliste = benannt(new QLabel(QStringLiteral("Packliste"), this), "lbl_Packliste");
    rechts->addWidget(lbl_Packliste);
    // Two columns share the title "Nummer" and two the title "Position"; only the field names tell
    // delivery note from order. NUMMER is not among the titled columns, yet
    // _Packstueck_OPos_Ausbuchen reads it from the current row as the key of the entry to take
    // out, so it must stay in the second list.
    wowgrd_Packliste = fensterbau::gitter(this, "wowgrd_Packliste", nullptr,
                                          {{"ARTIKELNR", QStringLiteral("Artikelnummer *")},
                                           {"MENGE", QStringLiteral("Verpackte~Menge")},
                                           {"GEWICHT", QStringLiteral("Artikel-~einzel-~gewicht")},
                                           {"LIEFERSCHEINNR", QStringLiteral("Nummer *")},
                                           {"LIEFERSCHEINPOS", QStringLiteral("Position")},
                                           {"AUFTRAGNR", QStringLiteral("Nummer *")},
                                           {"AUFTRAGPOS", QStringLiteral("Position")}},
                                          {QStringLiteral("NUMMER"), QStringLiteral("ARTIKELBEZ"),
                                           QStringLiteral("AENDERUNGSINDEX"), QStringLiteral("BESTELLNR"),
                                           QStringLiteral("VERSANDAUFTRAG_GRUPPEN_NUMMER"),
                                           QStringLiteral("VERSANDAUFTRAG_NUMMER")});
    rechts->addWidget(wowgrd_Packliste, 1);
    lbl_Verteilung = benannt(new QLabel(QStringLiteral("Verteilung auf Packstücke - <Kein Lieferschein>"), this),
                             "lbl_Verteilung");
    rechts->addWidget(lbl_Verteilung);
    // LFDNR is the number people see, while VERSANDAUFTRAG_GRUPPEN_NUMMER is the key of the
    // package tile. The click on the LFDNR title needs the latter, which is why it is listed here
    // although it has no title.
    wowgrd_Verteilung = fensterbau::gitter(this, "wowgrd_Verteilung", nullptr,
                                           {{"ARTIKELNR", QStringLiteral("Artikelnummer *")},
                                            {"MENGE", QStringLiteral("Verpackte~Menge")},
                                            {"VERSANDAUFTRAG_NUMMER", QStringLiteral("Versandauftrags-~nummer *")},
                                            {"LFDNR", QStringLiteral("Packstück-~nummer *")}},
                                           {QStringLiteral("NUMMER"), QStringLiteral("VERSANDAUFTRAG_GRUPPEN_NUMMER")});
    rechts->addWidget(wowgrd_Verteilung, 1);
    zeile->addLayout(rechts, 1);
    v->addLayout(zeile, 3);

    // the copies of the templates: clicks select, the weight edit stores
    auto kopieren = [this](QWidget*, QWidget* kopie, const QString& schluessel) {
        // The copy's object name starts with that of its template control, so the prefix tests in
        // the last branch hold for copies too.
        const QString name = kopie->objectName();
        if (auto* ed = qobject_cast<QLineEdit*>(kopie)) {
            // The validator is a child of its edit and is deleted with it when the tiles are
            // cleared.
            ed->setValidator(new QDoubleValidator(ed));
            ed->setAlignment(Qt::AlignRight);
            // Focus entering the edit reaches kachelEreignis through this filter, so tabbing into
            // a weight also selects its package.
            ed->installEventFilter(this);
            // textEdited fires for typing but not for setText(), so the value paketKachel writes
            // from the database does not count as edited. _Bruttogewichte_Speichern relies on this
            // flag to find the weights to store.
            connect(ed, &QLineEdit::textEdited, this, [ed] { ed->setProperty("bearbeitet", true); });
            // Runs on Enter or when the edit loses focus. The tile key is the package number, so
            // the weight goes to its own package even if another one is selected by then. Text
            // that does not convert to a number is not stored.
            connect(ed, &QLineEdit::editingFinished, this, [ed, schluessel] {
                bool ok = false;
                const double g = ed->text().toDouble(&ok);
                if (ok)
                    _DataVersandauftrag_Tarv()->_Set_Bruttogewicht_Packstueck(schluessel.toInt(), g);
            });
        } else if (auto* knopf = qobject_cast<QPushButton*>(kopie)) {
            // The package is selected first, so the packing list shows what is being printed. The
            // key is then passed on, which limits printing to this one package.
            connect(knopf, &QPushButton::clicked, this, [this, schluessel] {
                _Packstueck_Waehlen(schluessel.toInt());
                _Etiketten_Drucken(schluessel.toInt());
            });
        } else if (name.startsWith(QLatin1String("pnl")) || name.startsWith(QLatin1String("img"))
                   || name.startsWith(QLatin1String("lbl"))) {
            // Frames and labels do not act on clicks themselves; the filter lets a press anywhere
            // on them select the tile.
            kopie->installEventFilter(this);
        }
    };
    // One handler serves both areas. Type tiles consist of a frame and two labels, so they only
    // ever reach its last branch. It is assigned before the first tile is added, otherwise early
    // copies would lack their filters and connections.
    tile_PackstueckArten->OnCopyControl = kopieren;
    tile_Packstuecke->OnCopyControl = kopieren;

    // Reloads the types only. Package tiles already drawn keep their name and picture until
    // _Get_Packstuecke builds them again.
    connect(artenNeu, &QAction::triggered, this, [this] { _Get_PackstueckArten(); });
    connect(artenVerwalten, &QAction::triggered, this, [] { _Formular_Oeffnen(QStringLiteral("TFPalettenart")); });
    connect(btn_PackstueckErzeugen, &QPushButton::clicked, this, [this] { btn_PackstueckErzeugenClick(); });
    connect(btn_PackstueckEntfernen, &QPushButton::clicked, this, [this] { btn_PackstueckEntfernenClick(); });
    connect(btn_OPosZuPackstueck, &QPushButton::clicked, this, [this] { _Packstueck_OPos_Einfuegen(); });
    connect(btn_PosAusPackstueck, &QPushButton::clicked, this, [this] { _Packstueck_OPos_Ausbuchen(); });
    // Enter in the packing list takes the same path as the button, including its checks and the
    // quantity dialog.
    wowgrd_Packliste->OnKeyDown = [this](mv::comp::TwowCustomDBGrid&, QKeyEvent& e) {
        if (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter)
            _Packstueck_OPos_Ausbuchen();
    };
    // Compares in upper case so the spelling of the field name does not matter. The packing list
    // has no LFDNR column, so there only the quantity turns bold; in the distribution both do.
    auto fett = [](mv::comp::TwowCustomDBGrid&, mv::comp::TwowDBGridColumn& c, QBrush&, QPen&, QFont& schrift, bool&) {
        const QString s = c.FieldName().toUpper();
        if (s == QLatin1String("MENGE") || s == QLatin1String("LFDNR"))
            schrift.setBold(true);
    };
    wowgrd_Packliste->OnCalcCellColors = fett;
    wowgrd_Verteilung->OnCalcCellColors = fett;
    // A click on a title opens the record named in the current row. With delivery note 4711 in
    // that row, a click on the LIEFERSCHEINNR title opens TFLieferschein_Kunde for "4711". Numbers
    // of 0 or less and empty article numbers open nothing, nor do the other columns.
    wowgrd_Packliste->OnTitleClick = [this](mv::comp::TwowCustomDBGrid& g, const QString& spalte) {
        if (g.Count() <= 0)
            return;
        const QString s = spalte.toUpper();
        if (s == QLatin1String("LIEFERSCHEINNR") && g.GetAsInteger(s) > 0)
            oeffnen(QStringLiteral("TFLieferschein_Kunde"), g.GetAsString(s));
        else if (s == QLatin1String("AUFTRAGNR") && g.GetAsInteger(s) > 0)
            oeffnen(QStringLiteral("TFAuftrag"), g.GetAsString(s));
        else if (s == QLatin1String("ARTIKELNR") && !g.GetAsString(s).isEmpty())
            oeffnen(QStringLiteral("TFArtikel"), g.GetAsString(s));
    };
    wowgrd_Verteilung->OnTitleClick = [this](mv::comp::TwowCustomDBGrid& g, const QString& spalte) {
        if (g.Count() <= 0)
            return;
        const QString s = spalte.toUpper();
        if (s == QLatin1String("ARTIKELNR") && !g.GetAsString(s).isEmpty()) {
            oeffnen(QStringLiteral("TFArtikel"), g.GetAsString(s));
        } else if (s == QLatin1String("VERSANDAUFTRAG_NUMMER")) {
            // The order shown in this window is not opened a second time. Another order gets a
            // window owned by _Hauptfenster(), so it does not depend on this one staying open.
            const int nr = g.GetAsInteger(s);
            if (nr > 0 && nr != m_nr) {
                auto* f = new TFVersandauftrag_Tarv(_Hauptfenster(), nr);
                f->show();
            }
        } else if (s == QLatin1String("LFDNR")) {
            // Only packages of the current order have a tile here, so the order number decides
            // whether to select or to explain. Selection goes by the package key, not by the
            // running number in the clicked column.
            if (g.GetAsInteger(QStringLiteral("VERSANDAUFTRAG_NUMMER")) == m_nr)
                _Packstueck_Waehlen(g.GetAsInteger(QStringLiteral("VERSANDAUFTRAG_GRUPPEN_NUMMER")));
            else
                packenHinweis(QStringLiteral("Das gewählte Packstück ist nicht im aktuellen Versandauftrag \r\nenthalten "
                                             "und kann daher nicht direkt ausgewählt werden."));
        }
    };
}

// Turns mouse presses, double clicks and focus on tile controls into a selection. The result is
// false on every path, so the event is never swallowed and a weight edit still gets its cursor.
bool TFVersandauftrag_Tarv::kachelEreignis(QObject* o, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (!w)
        return false;
    // Qt sends a press before the double click, so at a double click the type has normally been
    // selected already; selecting it again does no harm.
    const bool klick = e->type() == QEvent::MouseButtonPress;
    const bool doppel = e->type() == QEvent::MouseButtonDblClick;
    const bool fokus = e->type() == QEvent::FocusIn;
    if (!klick && !doppel && !fokus)
        return false;
    if (tile_PackstueckArten->isAncestorOf(w)) {
        // An empty key means the control belongs to no tile, for example the template itself. A
        // locked order also stops the choice of a type, since the type is only needed to create
        // packages.
        const QString schluessel = tile_PackstueckArten->GetTileKey(w);
        if (schluessel.isEmpty() || m_gesperrt)
            return false;
        _PackstueckArt_Waehlen(schluessel.toInt());
        if (doppel)
            btn_PackstueckErzeugenClick();
        return false;
    }
    if (tile_Packstuecke->isAncestorOf(w)) {
        const QString schluessel = tile_Packstuecke->GetTileKey(w);
        // Skipping the package already selected avoids reading its content again, for instance
        // when a press on the weight edit is accompanied by a focus event. Selecting works on a
        // locked order too, because it only changes the display.
        if (!schluessel.isEmpty() && schluessel.toInt() != m_paket)
            _Packstueck_Waehlen(schluessel.toInt());
    }
    return false;
}

// Accepts null, because callers hand over the result of a search by name that may find nothing.
void TFVersandauftrag_Tarv::kachelZeichnen(QWidget* Kachel, bool Gewaehlt)
{
    if (!Kachel)
        return;
    // The style sheet is set on the tile frame and reaches its children. QLabel derives from
    // QFrame, so labels take the highlight background as well. An empty sheet brings back the
    // normal look.
    Kachel->setStyleSheet(Gewaehlt ? QStringLiteral("QFrame { background-color: palette(highlight); } QLabel { color: "
                                                    "palette(highlighted-text); }")
                                   : QString());
}

// Rebuilds the type tiles from the database. Tiles and selection are dropped before reading, so
// after a failed read the area is empty and no type counts as chosen. It has to run before
// _Get_Packstuecke if package tiles are to show names and pictures.
void TFVersandauftrag_Tarv::_Get_PackstueckArten()
{
    try {
        tile_PackstueckArten->ClearTiles();
        // -1 stands for no type. It also keeps _PackstueckArt_Waehlen from looking for the old
        // tile, and btn_PackstueckErzeugenClick then asks for a choice.
        m_art = -1;
        m_artName.clear();
        _DataVersandauftrag_Tarv()->_PackstueckArten_Lesen(mt_PackstueckArten);
        if (!mt_PackstueckArten->active())
            return;
        for (mt_PackstueckArten->first(); !mt_PackstueckArten->eof(); mt_PackstueckArten->next())
            artKachel(mt_PackstueckArten->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                      mt_PackstueckArten->fieldByName(QStringLiteral("BEZEICHNUNG")).asString(),
                      mt_PackstueckArten->fieldByName(QStringLiteral("BILD")).asBytes());
        tile_PackstueckArten->ArrangeTiles();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFVersandauftrag_Tarv._Get_PackstueckArten()"),
                                        QStringLiteral("Problem beim Laden der Packstück-Arten-Liste."),
                                        QString::fromUtf8(e.what()), &e);
    }
}

// Adds one type tile and fills its title and picture. A key that AddTile rejects is skipped
// without a message.
void TFVersandauftrag_Tarv::artKachel(int Art, const QString& Name, const QByteArray& Bild)
{
    const QString schluessel = QString::number(Art);
    if (tile_PackstueckArten->AddTile(kArt, schluessel) < 0)
        return;
    // Only direct children are searched, and by the exact name, which finds the template and not
    // one of its numbered copies. Its controls then serve FindTileControl as the pattern for
    // finding their counterparts in the new tile.
    QWidget* vorlage = tile_PackstueckArten->Content()->findChild<QWidget*>(kArt, Qt::FindDirectChildrenOnly);
    auto* titel = qobject_cast<QLabel*>(tile_PackstueckArten->FindTileControl(schluessel, vorlage->findChild<QWidget*>(QStringLiteral("lblArt"))));
    auto* bild = qobject_cast<QLabel*>(tile_PackstueckArten->FindTileControl(schluessel, vorlage->findChild<QWidget*>(QStringLiteral("imgArt"))));
    if (titel)
        titel->setText(Name);
    if (bild) {
        bild->setPixmap(bildAus(Bild));
        bild->setToolTip(Name);
    }
    if (QWidget* panel = tile_PackstueckArten->FindTileControl(schluessel, vorlage))
        panel->setProperty("Art", Art);
}

// Moves the highlight from the old type to the new one and remembers number and name. For type 12
// the tile is "pnlArt_12" and its title "lblArt_12".
void TFVersandauftrag_Tarv::_PackstueckArt_Waehlen(int Art)
{
    if (m_art >= 0)
        kachelZeichnen(tile_PackstueckArten->Content()->findChild<QWidget*>(kArt + QLatin1Char('_') + QString::number(m_art)),
                       false);
    QWidget* kachel = tile_PackstueckArten->Content()->findChild<QWidget*>(kArt + QLatin1Char('_') + QString::number(Art));
    if (!kachel)
        return;
    m_art = Art;
    auto* titel = kachel->findChild<QLabel*>(QStringLiteral("lblArt_") + QString::number(Art));
    // The name is taken from the tile's title so the question in btn_PackstueckErzeugenClick can
    // show it without another read.
    m_artName = titel ? titel->text() : QString();
    kachelZeichnen(kachel, true);
}

// Rebuilds the package tiles and then restores a selection. Callers that want a certain package
// selected put its number into m_paket first; it is kept if it is still among the rows, otherwise
// the first package is taken.
void TFVersandauftrag_Tarv::_Get_Packstuecke()
{
    try {
        // Must be saved before anything else, because m_paket is reset further down.
        const int vorher = m_paket;
        if (wowgrd_Packliste->Count() > 0)
            wowgrd_Packliste->Clear();
        tile_Packstuecke->ClearTiles();
        // When nothing is delivered, the selection is cleared and inhaltAnzeigen empties the
        // packing list and resets its heading, so nothing of the previous content remains.
        if (!_DataVersandauftrag_Tarv()->_Get_VersandauftragGruppen(mt_Packstuecke, m_nr, zQuorSQLAnzeige())) {
            m_paket = -1;
            m_paketLfdNr = -1;
            inhaltAnzeigen();
            return;
        }
        int erstes = -1;
        bool aktuellDa = false;
        for (mt_Packstuecke->first(); !mt_Packstuecke->eof(); mt_Packstuecke->next()) {
            const int nr = mt_Packstuecke->fieldByName(QStringLiteral("NUMMER")).asInteger();
            const int art = mt_Packstuecke->fieldByName(QStringLiteral("PACKSTUECK_ART")).asInteger();
            QString artName;
            QByteArray bild;
            // Searches the loaded types for each package and stops at the first match. If the
            // types are not loaded or the type is missing, the tile is still created, only without
            // name and picture.
            if (mt_PackstueckArten->active())
                for (mt_PackstueckArten->first(); !mt_PackstueckArten->eof(); mt_PackstueckArten->next())
                    if (mt_PackstueckArten->fieldByName(QStringLiteral("NUMMER")).asInteger() == art) {
                        artName = mt_PackstueckArten->fieldByName(QStringLiteral("BEZEICHNUNG")).asString();
                        bild = mt_PackstueckArten->fieldByName(QStringLiteral("BILD")).asBytes();
                        break;
                    }
            paketKachel(nr, mt_Packstuecke->fieldByName(QStringLiteral("LFDNR")).asInteger(), artName, bild,
                        mt_Packstuecke->fieldByName(QStringLiteral("BRUTTOGEWICHT_PACKSTUECK")).asDouble());
            if (erstes < 0)
                erstes = nr;
            aktuellDa = aktuellDa || nr == vorher;
        }
        tile_Packstuecke->ArrangeTiles();
        // The old tiles are gone, so there is no highlight to remove; -1 makes _Packstueck_Waehlen
        // skip that step.
        m_paket = -1;
        // With packages 31, 34 and 36 and 34 selected before, 34 is selected again; if it has been
        // removed, 31 is. Without rows erstes is still -1, for which no tile exists, and the
        // packing list is emptied.
        _Packstueck_Waehlen(aktuellDa ? vorher : erstes);
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFVersandauftrag_Tarv._Get_Packstuecke()"),
                                        QStringLiteral("Problem beim Ermitteln der Packstücke zum Versandauftrag."),
                                        QString::fromUtf8(e.what()), &e);
    }
}

// Adds one package tile and fills its controls. The key is the package number from the database,
// while the title shows the running number within the order.
void TFVersandauftrag_Tarv::paketKachel(int Paket, int LfdNr, const QString& ArtName, const QByteArray& Bild,
                                        double Brutto)
{
    const QString schluessel = QString::number(Paket);
    if (tile_Packstuecke->AddTile(kPaket, schluessel) < 0) {
        packenHinweis(QStringLiteral("Das ausgewählte Packstück wurde dem Versandauftrag bereits hinzugefügt."));
        return;
    }
    QWidget* kachel = tile_Packstuecke->Content()->findChild<QWidget*>(kPaket + QLatin1Char('_') + schluessel);
    if (!kachel)
        return;
    kachel->setProperty("Paket", Paket);
    // Finds a part of this tile by template name and key, such as "lblLfdNr_31". A missing part
    // gives null, which the casts below pass on, so that part is simply left out.
    auto teil = [&](const char* name) { return kachel->findChild<QWidget*>(QString::fromLatin1(name) + QLatin1Char('_') + schluessel); };
    if (auto* titel = qobject_cast<QLabel*>(teil("lblPaket")))
        titel->setText(QStringLiteral("Packstück ") + QString::number(LfdNr));
    if (auto* ed = qobject_cast<QLineEdit*>(teil("edtBrutto"))) {
        ed->clear();
        // Up to 15 significant digits without trailing zeros: 12.5 is shown as "12.5" and 0 as
        // "0".
        ed->setText(QString::number(Brutto, 'g', 15));
        // The value has just come from the database, so it counts as unedited and is not written
        // back before printing.
        ed->setProperty("bearbeitet", false);
    }
    if (auto* bild = qobject_cast<QLabel*>(teil("imgPaket"))) {
        bild->setPixmap(bildAus(Bild));
        bild->setToolTip(ArtName);
        bild->setProperty("Art", ArtName);
    }
    if (auto* lfd = qobject_cast<QLabel*>(teil("lblLfdNr"))) {
        lfd->setText(QString::number(LfdNr));
        lfd->setProperty("LfdNr", LfdNr);
    }
    // A locked order cannot print from the tile; the button is set once here and follows a later
    // change of the lock only when something else updates it or the tile is rebuilt.
    if (auto* knopf = teil("btnEtikett"))
        knopf->setEnabled(!m_gesperrt);
}

// Central point for changing the package: it moves the highlight, sets m_paket and m_paketLfdNr
// together and reloads the packing list. A number without a tile, such as -1, clears the
// selection.
void TFVersandauftrag_Tarv::_Packstueck_Waehlen(int Paket)
{
    if (m_paket >= 0)
        kachelZeichnen(tile_Packstuecke->Content()->findChild<QWidget*>(kPaket + QLatin1Char('_') + QString::number(m_paket)),
                       false);
    QWidget* kachel = tile_Packstuecke->Content()->findChild<QWidget*>(kPaket + QLatin1Char('_') + QString::number(Paket));
    if (!kachel) {
        m_paket = -1;
        m_paketLfdNr = -1;
        inhaltAnzeigen();
        return;
    }
    m_paket = Paket;
    auto* lfd = kachel->findChild<QLabel*>(QStringLiteral("lblLfdNr_") + QString::number(Paket));
    // Read from the property and not from the title text, so the wording of the title can change
    // freely.
    m_paketLfdNr = lfd ? lfd->property("LfdNr").toInt() : -1;
    kachelZeichnen(kachel, true);
    inhaltAnzeigen();
}

// Brings the packing list and its heading in line with m_paket. It has to be called after each
// change of the selection or of the packed quantities; the distribution grid is not touched.
void TFVersandauftrag_Tarv::inhaltAnzeigen()
{
    if (m_paket >= 0) {
        _DataVersandauftrag_Tarv()->_Get_PackstueckInhalt(wowgrd_Packliste, m_paket);
        lbl_Packliste->setText(QStringLiteral("Packliste - Packstück ") + QString::number(m_paketLfdNr));
    } else {
        wowgrd_Packliste->Clear();
        lbl_Packliste->setText(QStringLiteral("Packliste"));
    }
}

// Creates a package of the chosen type after a confirmation. Nothing happens without an order
// number or on a locked order.
void TFVersandauftrag_Tarv::btn_PackstueckErzeugenClick()
{
    if (m_nr <= 0 || m_gesperrt)
        return;
    if (m_art < 0) {
        packenHinweis(QStringLiteral("Bitte wählen Sie ein Packstück aus der Liste der verfügbaren Arten."));
        return;
    }
    if (!packenFrage(QStringLiteral("Möchten Sie ein neues Packstück (") + m_artName + QStringLiteral(") erzeugen?")))
        return;
    const int neu = _DataVersandauftrag_Tarv()->_Packstueck_Erzeugen(m_nr, m_art, 0);
    // Handing the new number over in m_paket makes _Get_Packstuecke select the new package after
    // the rebuild. A number that is not among the rows would lead to the first package instead.
    m_paket = neu;
    _Get_Packstuecke();
}

void TFVersandauftrag_Tarv::btn_PackstueckEntfernenClick()
{
    if (m_nr <= 0 || m_gesperrt)
        return;
    if (m_paket < 0) {
        packenHinweis(QStringLiteral("Bitte wählen Sie ein Packstück zum Entfernen aus."));
        return;
    }
    // The packing list shows the content of the selected package, so its row count tells whether
    // the package is empty. Only an empty one may be removed; its positions have to be taken out
    // first.
    if (wowgrd_Packliste->Count() > 0) {
        packenHinweis(QStringLiteral("Das Packstück enthält bereits Lieferscheinpositionen\r\nund kann deshalb nicht entfernt "
                                     "werden. Bitte zuvor\r\ndie enthaltenen Lieferscheinpositionen löschen."));
        return;
    }
    if (!packenFrage(QStringLiteral("Möchten Sie das aktuelle Packstück wirklich entfernen?")))
        return;
    // Deleting returns the number of the package to select next, which reaches _Get_Packstuecke
    // through m_paket.
    const int naechstes = _DataVersandauftrag_Tarv()->_Packstueck_Loeschen(m_paket, m_nr);
    m_paket = naechstes;
    _Get_Packstuecke();
}

// Packs the selected open position, wholly or in part, into the selected package. The checks run
// from the order through the position to the package, and nothing is written before the quantity
// has been accepted.
void TFVersandauftrag_Tarv::_Packstueck_OPos_Einfuegen()
{
    if (m_nr <= 0 || m_gesperrt)
        return;
    if (wowgrd_OffenePositionen->Count() <= 0) {
        packenHinweis(QStringLiteral("Es sind keine offenen Lieferscheinpositionen\r\nzum Übernehmen vorhanden."));
        return;
    }
    const double offen = wowgrd_OffenePositionen->GetAsFloat(QStringLiteral("OFFENE_MENGE"));
    // An open quantity of 0 means fully packed, a negative one that more was packed than
    // delivered. Packing more is still possible, but only after the user confirms.
    if (offen <= 0
        && !packenFrage(QStringLiteral("Die gewählte Lieferscheinposition wurde bereits\r\nvollständig oder überzählig in "
                                       "Packstücke übernommen.\r\nMöchten Sie dennoch weitere Mengen übernehmen?")))
        return;
    if (m_paket < 0) {
        packenHinweis(QStringLiteral("Bitte wählen Sie ein Packstück aus oder erzeugen\r\nSie gegebenenfalls ein neues "
                                     "Packstück."));
        return;
    }
    const int opos = wowgrd_OffenePositionen->GetAsInteger(QStringLiteral("NUMMER"));
    double menge = offen;
    // The open quantity is both the proposal and the maximum handed to the dialog. With 40 open
    // and 25 entered, 25 is packed; a cancel or a quantity of 0 or less changes nothing.
    if (!mengeAbfragen(this, 1, menge, offen) || menge <= 0)
        return;
    // the packed row and the open quantity change together in the database
    if (!_DataVersandauftrag_Tarv()->_Packstueck_OPos_Einbuchen(opos, m_paket, menge))
        return;
    _OPos_Anzeigen(opos);
    inhaltAnzeigen();
}

// Takes the current row of the packing list, wholly or in part, out of the package, then refreshes
// the open positions, the packing list and the distribution.
void TFVersandauftrag_Tarv::_Packstueck_OPos_Ausbuchen()
{
    if (m_nr <= 0 || m_gesperrt)
        return;
    if (m_paket < 0) {
        packenHinweis(QStringLiteral("Bitte wählen Sie ein Packstück aus."));
        return;
    }
    if (wowgrd_Packliste->Count() <= 0) {
        packenHinweis(QStringLiteral("Bitte wählen Sie eine Packstück-Position\r\nzum Entfernen bzw. Ausbuchen aus."));
        return;
    }
    const double gepackt = wowgrd_Packliste->GetAsFloat(QStringLiteral("MENGE"));
    // Proposes the whole packed quantity: with 40 packed, accepting unchanged takes out 40, while
    // entering 15 takes out only 15.
    double menge = gepackt;
    if (!mengeAbfragen(this, 2, menge, gepackt) || menge <= 0)
        return;
    // Delivery note and position must be read before booking. inhaltAnzeigen reloads the grid, and
    // after a full removal the row is gone, but the distribution still needs both numbers.
    const int lieferschein = wowgrd_Packliste->GetAsInteger(QStringLiteral("LIEFERSCHEINNR"));
    const int position = wowgrd_Packliste->GetAsInteger(QStringLiteral("LIEFERSCHEINPOS"));
    if (!_DataVersandauftrag_Tarv()->_Packstueck_OPos_Ausbuchen(wowgrd_Packliste->GetAsInteger(QStringLiteral("NUMMER")), menge))
        return;
    _OPos_Anzeigen(-1);
    inhaltAnzeigen();
    _Verteilung_Anzeigen(lieferschein, position);
}

// Shows over which packages a delivery-note position is spread. With no open positions and an
// empty packing list there is nothing to refer to, so grid and heading are left as they are.
void TFVersandauftrag_Tarv::_Verteilung_Anzeigen(int LieferscheinNr, int LieferscheinPos)
{
    if (wowgrd_OffenePositionen->Count() <= 0 && wowgrd_Packliste->Count() <= 0)
        return;
    _DataVersandauftrag_Tarv()->_Get_LiefPos_Verteilung_Packstuecke(wowgrd_Verteilung, LieferscheinNr, LieferscheinPos);
    // The heading follows the rows found and not the arguments: for note 4711, position 2 it reads
    // "Lieferschein 4711, Position 2" only if the position is packed somewhere.
    lbl_Verteilung->setText(wowgrd_Verteilung->Count() <= 0
                                ? QStringLiteral("Verteilung auf Packstücke - <Kein Lieferschein>")
                                : QStringLiteral("Verteilung auf Packstücke - Lieferschein ") + QString::number(LieferscheinNr)
                                      + QStringLiteral(", Position ") + QString::number(LieferscheinPos));
}

// Stores the weights typed into the tiles, so that a value still being edited is not missed when
// printing starts. Tiles whose edit was not touched are skipped and their stored weight stays as
// it is.
void TFVersandauftrag_Tarv::_Bruttogewichte_Speichern()
{
    // an edit that holds no number is passed over
    for (int i = 0; i < tile_Packstuecke->TileCount(); ++i) {
        QWidget* kachel = tile_Packstuecke->GetTileByIndex(i);
        const QString schluessel = tile_Packstuecke->GetTileKeyByIndex(i);
        auto* ed = kachel ? kachel->findChild<QLineEdit*>(QStringLiteral("edtBrutto_") + schluessel) : nullptr;
        if (!ed || !ed->property("bearbeitet").toBool())
            continue;
        bool ok = false;
        const double g = ed->text().toDouble(&ok);
        if (ok)
            _DataVersandauftrag_Tarv()->_Set_Bruttogewicht_Packstueck(schluessel.toInt(), g);
    }
}

// Prints labels for one package, or for every tile if Paket is negative. The order matters: store
// weights, delete the user's old print data, fetch a print number, write the rows, open the
// dialog. The result is the print number, or -1 if printing was not reached.
int TFVersandauftrag_Tarv::_Etiketten_Drucken(int Paket)
{
    if (m_nr <= 0)
        return -1;
    if (tile_Packstuecke->TileCount() == 0) {
        packenHinweis(QStringLiteral("Es sind keine Packstücke vorhanden, aus\r\ndenen VDA-Etiketten gedruckt werden können."));
        return -1;
    }
    // Must come before the print data is written, so that the weights typed last are already in
    // the database.
    _Bruttogewichte_Speichern();
    try {
        _DataVersandauftrag_Tarv()->_Druckdaten_Loeschen(Aktuelle_Benutzernummer);
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFVersandauftrag_Tarv._Etiketten_Drucken()"),
                                        QStringLiteral("Problem beim Löschen der Druckdaten."), QString::fromUtf8(e.what()), &e);
        return -1;
    }
    // The number is kept in a member because the dialog's handlers read it when they run. A local
    // copy captured at creation would still hold the first print's number on the second print.
    m_druckId = _dataReport ? _dataReport->_Get_DruckID() : -1;
    if (m_druckId <= 0) {
        m_druckId = -1;
        return -1;
    }
    // Without rows for this number there is nothing to print, so the dialog is not opened.
    if (!_Druckdaten_Schreiben(Paket, m_druckId))
        return -1;
    // The dialog is created once and used again for later prints; its handlers are therefore set
    // only here, while the report choice and user data below are set each time.
    if (!m_druckDialog) {
        m_druckDialog = new TRavePrintDialog(this);
        m_druckDialog->setObjectName(QStringLiteral("rpd_Packstueck"));
        lieferschein_intern::druckDesignSetzen(m_druckDialog, this, QStringLiteral("TFVersandauftrag_Tarv.rpd_Packstueck()"));
        m_druckDialog->OnLoadReporte = [this](TRavePrintDialog& d, QStringList&) {
            d.BereichName = QStringLiteral("Versandauftrag");
            d.BereichNummer = QString::number(m_druckId);
            d.ReportGruppe = QStringLiteral("RGVersandauftrag");
            d.ReportUntergruppe.clear();
            QString text;
            if (_dataReport)
                _Ergebnis_Zeigen(_dataReport->_Get_Reports_Reportgruppe(&d, text),
                             QStringLiteral("_Get_Reports_Reportgruppe"));
        };
        m_druckDialog->OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& projekt, mv::report::ReportSystem&,
                                                TRaveReportSettingsObject*, bool&) {
            // The report receives the same print number and user under which _Druckdaten_Schreiben
            // stored the rows. If the two differed, it would not find them.
            if (m_druckId != -1) {
                projekt.setParameter(QStringLiteral("iDRUCKID"), m_druckId);
                projekt.setParameter(QStringLiteral("iUSERNR"), Aktuelle_Benutzernummer);
            }
        };
    }
    m_druckDialog->SetReports({QStringLiteral("VDA_Etikett_Tarv;1")});
    if (_dataReport)
        _dataReport->_Set_PrintDialog_UserDaten(m_druckDialog);
    m_druckDialog->Print();
    // Returned whatever the user did in the dialog: it tells that print data was written, not that
    // labels were printed.
    return m_druckId;
}

// Writes the print rows for one package or, with a negative number, for each tile in tile order.
// With three tiles and one package requested there is one call, still with a count of 3; with -1
// there are three calls.
bool TFVersandauftrag_Tarv::_Druckdaten_Schreiben(int Paket, int DruckID)
{
    // the head as shown; the number of packages counts the tiles, also when one package is printed
    TEtikettKopf_Tarv k;
    // The addresses come from the window's labels, so they must be filled before printing.
    k.Lieferant = lbl_KundeLieferant->text();
    k.KundeName = lbl_KundeName->text();
    k.KundeBezeichnung = lbl_KundeBezeichnung->text();
    k.KundeStrasse = lbl_KundeStrasse->text();
    k.KundePlzOrt = lbl_KundePlzOrt->text();
    k.LieferungName = lbl_LieferungName->text();
    k.LieferungBezeichnung = lbl_LieferungBezeichnung->text();
    k.LieferungStrasse = lbl_LieferungStrasse->text();
    k.LieferungPlzOrt = lbl_LieferungPlzOrt->text();
    T_dataVersandauftrag_Tarv* dm = _DataVersandauftrag_Tarv();
    const int anzahl = tile_Packstuecke->TileCount();
    if (Paket >= 0) {
        dm->_Druckdaten_Packstueck_Erzeugen(Aktuelle_Benutzernummer, DruckID, Paket, anzahl, k);
    } else {
        for (int i = 0; i < anzahl; ++i)
            dm->_Druckdaten_Packstueck_Erzeugen(Aktuelle_Benutzernummer, DruckID,
                                                tile_Packstuecke->GetTileKeyByIndex(i).toInt(), anzahl, k);
    }
    // Success is judged by whether rows exist for this user and print number, not by the single
    // calls.
    return dm->_Druckdaten_Vorhanden(Aktuelle_Benutzernummer, DruckID);
}
