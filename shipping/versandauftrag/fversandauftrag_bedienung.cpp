// The shipping-order window's keys, context menus and column-title links:
// Enter packs in from the open positions and acts on the packing list's row
// by its kind, F2 changes a packed quantity; the open positions' menu
// refreshes a position from its delivery note; titles ending in " *" open
// the record of the highlighted row; the packaging types' menu reloads them
// or opens the load-carrier types.
#include <QAction>
#include <QBrush>
#include <QFont>
#include <QPen>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/data/datenzugriff.h"
#include "platform/vcl/messages.h"
#include "shipping/versandauftrag/dataversandauftrag.h"
#include "shipping/versandauftrag/fversandauftrag.h"
#include "core/forms/fehlermeldung.h"

namespace {

// Qt reports the main Enter key as Key_Return and the one on the number pad as Key_Enter; both
// have to count.
bool istEnter(const QKeyEvent& e)
{
    return e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter;
}

} // namespace

// Meant to run once per window, after the grids, the list of packaging types and pm_Packliste
// exist, since they are used without a null check. A second call would create the menus again and
// could store a focus colour as a grid's normal title colour.
void TFVersandauftrag::bedienungAufbauen()
{
    // open positions: keys and menu
    wowgrd_OffenePositionen->OnKeyDown = [this](mv::comp::TwowCustomDBGrid&, QKeyEvent& e) {
        if (istEnter(e))
            _Packmittel_OPos_Einfuegen();
    };
    pm_OffenePositionen = new QMenu(this);
    pm_OffenePositionen->setObjectName(QStringLiteral("pm_OffenePositionen"));
    QAction* aktualisieren = pm_OffenePositionen->addAction(QStringLiteral("Markierte Lieferscheinposition aktualisieren"));
    aktualisieren->setObjectName(QStringLiteral("pmi_OPosAktualisieren"));
    connect(aktualisieren, &QAction::triggered, this, [this] { _OPos_Aktualisieren(); });
    QAction* alle = pm_OffenePositionen->addAction(QStringLiteral("Alle Lieferscheinpositionen aktualisieren"));
    alle->setObjectName(QStringLiteral("pmi_OPosAlleAktualisieren"));
    alle->setEnabled(false);
    pm_OffenePositionen->addSeparator();
    QAction* auswaehlen = pm_OffenePositionen->addAction(QStringLiteral("Alles auswählen"));
    auswaehlen->setObjectName(QStringLiteral("pmi_AllesAuswaehlen"));
    // Selecting by menu changes which rows _Packmittel_OPos_Einfuegen will book, so the buttons
    // are set anew right after it; the entry that clears the selection does the same.
    connect(auswaehlen, &QAction::triggered, this, [this] {
        wowgrd_OffenePositionen->SelectAll();
        knoepfeSetzen();
    });
    QAction* aufheben = pm_OffenePositionen->addAction(QStringLiteral("Auswahl aufheben"));
    aufheben->setObjectName(QStringLiteral("pmi_AuswahlAufheben"));
    connect(aufheben, &QAction::triggered, this, [this] {
        wowgrd_OffenePositionen->SelectNone();
        knoepfeSetzen();
    });
    wowgrd_OffenePositionen->PopupMenu = pm_OffenePositionen;
    // The entry's state is worked out each time the menu opens, because order, deletion mark and
    // rows change while the window lives. _OPos_Aktualisieren tests the same three conditions
    // again before it acts.
    connect(pm_OffenePositionen, &QMenu::aboutToShow, this, [this, aktualisieren] {
        aktualisieren->setEnabled(Versandauftrag > 0 && !Geloescht && wowgrd_OffenePositionen->Count() > 0);
    });
    wowgrd_OffenePositionen->OnTitleClick = [this](mv::comp::TwowCustomDBGrid& g, const QString& spalte) {
        if (g.Count() <= 0)
            return;
        // The upper-case name serves twice: for a comparison that ignores case and as the field
        // name read from the highlighted row.
        const QString s = spalte.toUpper();
        if (s == QLatin1String("LIEFERSCHEINNR"))
            oeffnen(QStringLiteral("TFLieferschein_Kunde"), g.GetAsString(s));
        else if (s == QLatin1String("ARTIKELNR"))
            oeffnen(QStringLiteral("TFArtikel"), g.GetAsString(s));
    };

    // a note or order number 0 is shown empty; quantities and package numbers bold
    wowgrd_OffenePositionen->OnGetValue = [](mv::comp::TwowCustomDBGrid&, const QString& spalte, QString& wert) {
        static const QStringList nullLeer{QStringLiteral("LIEFERSCHEINNR"), QStringLiteral("LIEFERSCHEINPOS"),
                                          QStringLiteral("AUFTRAGNR"), QStringLiteral("AUFTRAGPOS")};
        // The text must be exactly "0" and the column must be in the list: AUFTRAGPOS "0" is shown
        // empty and "10" stays, while a "0" in MENGE also stays because a zero quantity means
        // something. What changes is the text handed in for display.
        if (wert == QLatin1String("0") && nullLeer.contains(spalte.toUpper()))
            wert.clear();
    };
    const auto fett = [](mv::comp::TwowCustomDBGrid&, mv::comp::TwowDBGridColumn& c, QBrush&, QPen&, QFont& schrift,
                         bool&) {
        const QString s = c.FieldName().toUpper();
        if (s == QLatin1String("MENGE") || s == QLatin1String("LFDNR"))
            schrift.setBold(true);
    };
    wowgrd_OffenePositionen->OnCalcCellColors = fett;
    wowgrd_Verteilung->OnCalcCellColors = fett;

    // packing list: Enter by the row's kind, F2 on a packed position
    wowgrd_Packliste->OnKeyDown = [this](mv::comp::TwowCustomDBGrid&, QKeyEvent& e) {
        // The highlighted row's TYP decides what the key does; an empty list gives an empty string
        // and matches no branch. "PACKSTÜCK" is compared as a QStringLiteral because QLatin1String
        // takes one byte per character and would misread the Ü of a UTF-8 source.
        const QString typ = aktuellerTyp();
        if (e.key() == Qt::Key_F2 && typ == QLatin1String("POSITION"))
            _PackmittelPos_Menge_Aendern();
        else if (istEnter(e) && typ == QStringLiteral("PACKSTÜCK"))
            _Packstueck_Entfernen();
        else if (istEnter(e) && typ == QLatin1String("PACKMITTEL"))
            btn_PackmittelEntfernenClick();
        else if (istEnter(e) && typ == QLatin1String("POSITION"))
            _PackmittelPos_Ausbuchen();
    };
    // The menu entry is looked up by its object name, so renaming it where the menu is built would
    // silently drop the shortcut.
    if (QAction* menge = pm_Packliste->findChild<QAction*>(QStringLiteral("pmi_MengeAendern")))
        menge->setShortcut(QKeySequence(Qt::Key_F2));
    wowgrd_Packliste->OnTitleClick = [this](mv::comp::TwowCustomDBGrid& g, const QString& spalte) {
        if (g.Count() <= 0)
            return;
        const QString s = spalte.toUpper();
        // The list mixes packages, packaging units and positions, and a row may carry no note,
        // order or article. Numbers must therefore be above 0 and the article not blank, or the
        // click does nothing.
        if (s == QLatin1String("LIEFERSCHEINNR") && g.GetAsInteger(s) > 0)
            oeffnen(QStringLiteral("TFLieferschein_Kunde"), g.GetAsString(s));
        else if (s == QLatin1String("AUFTRAGNR") && g.GetAsInteger(s) > 0)
            oeffnen(QStringLiteral("TFAuftrag"), g.GetAsString(s));
        else if (s == QLatin1String("ARTIKELNR") && !g.GetAsString(s).trimmed().isEmpty())
            oeffnen(QStringLiteral("TFArtikel"), g.GetAsString(s));
    };

    // distribution
    wowgrd_Verteilung->OnTitleClick = [this](mv::comp::TwowCustomDBGrid& g, const QString& spalte) {
        if (g.Count() <= 0)
            return;
        const QString s = spalte.toUpper();
        if (s == QLatin1String("ARTIKELNR") && !g.GetAsString(s).trimmed().isEmpty()) {
            oeffnen(QStringLiteral("TFArtikel"), g.GetAsString(s));
        } else if (s == QLatin1String("VERSANDAUFTRAG_NUMMER")) {
            const int nr = g.GetAsInteger(s);
            // Another order opens in a window of its own, with the main window as its owner rather
            // than this one. A click on a row of the order already shown does nothing.
            if (nr > 0 && nr != Versandauftrag) {
                auto* f = new TFVersandauftrag(_Hauptfenster(), nr);
                f->show();
            }
        } else if (s == QLatin1String("LFDNR")) {
            // The clicked column shows the running number LFDNR, but the package is chosen by
            // VERSANDAUFTRAG_GRUPPEN_NUMMER, because _Packstueck_Waehlen compares with the NUMMER
            // of the package rows. The distribution can list packages of other orders; those have
            // no row here to jump to, hence the notice.
            if (g.GetAsInteger(QStringLiteral("VERSANDAUFTRAG_NUMMER")) == Versandauftrag)
                _Packstueck_Waehlen(g.GetAsInteger(QStringLiteral("VERSANDAUFTRAG_GRUPPEN_NUMMER")));
            else
                hinweis(QStringLiteral("Das gewählte Packstück ist nicht im aktuellen Versandauftrag \r\nenthalten und kann "
                                       "daher nicht direkt ausgewählt werden."));
        }
    };

    // packaging types
    pm_Packmittelarten = new QMenu(this);
    pm_Packmittelarten->setObjectName(QStringLiteral("pm_Packmittelarten"));
    QAction* neuLaden = pm_Packmittelarten->addAction(QStringLiteral("Packmittel-Arten aktualisieren"));
    neuLaden->setObjectName(QStringLiteral("pmi_PackmittelartenAktualisieren"));
    connect(neuLaden, &QAction::triggered, this, [this] { _Get_PackmittelArten(); });
    QAction* verwalten = pm_Packmittelarten->addAction(QStringLiteral("Packmittel-Arten verwalten"));
    verwalten->setObjectName(QStringLiteral("pmi_PackmittelartenVerwalten"));
    connect(verwalten, &QAction::triggered, this, [this] { oeffnen(QStringLiteral("TFPalettenart"), QString()); });
    // Qt emits customContextMenuRequested only under this policy. The point arrives in the list's
    // own coordinates, while popup() expects screen coordinates, which is why mapToGlobal is
    // needed further down.
    lst_Packmittelarten->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lst_Packmittelarten, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        for (QAction* a : pm_Packmittelarten->actions())
            a->setEnabled(!Geloescht);
        pm_Packmittelarten->popup(lst_Packmittelarten->mapToGlobal(p));
    });

    // the customer number opens the customer
    lbl_KundeNummer->installEventFilter(this);
    // the grid with the focus shows it in its title colour
    for (mv::comp::TwowDBGrid* g : {wowgrd_OffenePositionen, wowgrd_Verteilung, wowgrd_Packliste}) {
        // The colour is stored before the filter can change it. The map has two uses in
        // eventFilter: it holds the colour to go back to when the focus leaves, and its keys tell
        // which objects are grids.
        m_titelFarben.insert(g, g->TitleColor());
        g->installEventFilter(this);
    }
}

// Focus events are acted on and then still passed to the base class, so the grids handle them as
// usual. The double click on the customer number is used up here, even when the label is empty or
// "0" and no window opens.
bool TFVersandauftrag::eventFilter(QObject* o, QEvent* e)
{
    if ((e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) && m_titelFarben.contains(o)) {
        // The cast holds because bedienungAufbauen puts nothing but TwowDBGrid objects into
        // m_titelFarben; an object of another type must not be added there.
        auto* g = static_cast<mv::comp::TwowDBGrid*>(o);
        // RGB (204, 255, 204) as the grid's colour value (blue in the high byte)
        g->SetTitleColor(e->type() == QEvent::FocusIn ? 0xCCFFCC : m_titelFarben.value(o));
    }
    if (o == lbl_KundeNummer && e->type() == QEvent::MouseButtonDblClick) {
        const QString kunde = lbl_KundeNummer->text().trimmed();
        if (!kunde.isEmpty() && kunde != QLatin1String("0"))
            oeffnen(QStringLiteral("TFKunden"), kunde);
        return true;
    }
    return TFBelegfenster::eventFilter(o, e);
}

// The target window is named by its class as text, so this code needs no header of it. Title
// links, the customer number and the packaging menu all come through here; the menu passes an
// empty key because it means no particular record.
void TFVersandauftrag::oeffnen(const QString& Klasse, const QString& Schluessel)
{
    // a missing window says so itself
    _Formular_Oeffnen(Klasse, false, nullptr, TFormularSchluessel(Schluessel));
}

// Acts on the highlighted open position, not on the selected ones, and identifies it by delivery
// note and position number. The grid is reloaded only when the data module reports a change; that
// reload also renews the distribution and the buttons.
void TFVersandauftrag::_OPos_Aktualisieren()
{
    if (Versandauftrag <= 0 || Geloescht || wowgrd_OffenePositionen->Count() <= 0)
        return;
    bool geaendert = false;
    // The data module can throw here, and an exception must not escape into the menu's signal
    // handler. It is reported with its text, and the method ends with the grid as it was.
    try {
        geaendert = _DataVersandauftrag()->_OPos_Aktualisieren(
            Versandauftrag, wowgrd_OffenePositionen->GetAsInteger(QStringLiteral("LIEFERSCHEINNR")),
            wowgrd_OffenePositionen->GetAsInteger(QStringLiteral("LIEFERSCHEINPOS")));
    } catch (const std::exception& ex) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFVersandauftrag._OPos_Aktualisieren()"),
                                        QStringLiteral("Problem beim Aktualisieren der offenen Lieferscheinposition."),
                                        datenzugriff::fehlerText(ex), &ex);
        return;
    }
    if (geaendert)
        _Get_OffenePositionen();
}

// Looks for the package's own row, not for a unit or position inside it, by TYP and NUMMER. A hit
// moves the highlight and sets AktuellesPackstueck together, so that both name the same package;
// with no hit neither is changed.
void TFVersandauftrag::_Packstueck_Waehlen(int Packstueck)
{
    for (int i = 0; i < wowgrd_Packliste->Count(); ++i)
        if (wowgrd_Packliste->GetAsStringByIndex(i, QStringLiteral("TYP")) == QStringLiteral("PACKSTÜCK") &&
            wowgrd_Packliste->GetAsIntegerByIndex(i, QStringLiteral("NUMMER")) == Packstueck) {
            wowgrd_Packliste->SetIndex(i);
            AktuellesPackstueck = Packstueck;
            return;
        }
}
