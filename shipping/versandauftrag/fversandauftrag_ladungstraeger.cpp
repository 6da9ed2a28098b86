// The shipping-order window's dialog editing mode: packing an open position
// into its registered load carriers through TFVersandauf_Uebernahme_LiefPos.
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/forms/ergebnisanzeige.h"
#include "platform/vcl/messages.h"
#include "shipping/versandauftrag/dataversandauftrag.h"
#include "shipping/versandauftrag/fuebernahmeliefpos.h"
#include "shipping/versandauftrag/fversandauftrag.h"
#include "shipping/versandauftrag/ladungstraeger.h"
#include "core/forms/fehlermeldung.h"

// Only the exact word "Dialog", apart from blanks around it, switches to dialog mode. Any other
// text, an empty setting or a missing _dataGlobal gives 0, packing by hand.
void TFVersandauftrag::_Bearbeitungsmodus_Anwenden()
{
    const QString modus = _dataGlobal ? _dataGlobal->Versandauftrag_Bearbeitungsmodus.trimmed() : QString();
    _Modus_Setzen(modus == QLatin1String("Dialog") ? 1 : 0);
}

// Values other than 1 are taken as 0. The controls for packing by hand are visible in mode 0
// alone, and the same Bearbeitungsmodus decides in _Packmittel_OPos_Einfuegen which way a position
// is packed. The panel is searched by name and may be missing, hence the null test.
void TFVersandauftrag::_Modus_Setzen(int Modus)
{
    Bearbeitungsmodus = Modus == 1 ? 1 : 0;
    const bool vonHand = Bearbeitungsmodus == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{lst_Packmittelarten, btn_PackmittelErzeugen, btn_PackmittelEntfernen,
                                                      chk_Komplett, findChild<QWidget*>(QStringLiteral("ip_Packmittelarten"))})
        if (w)
            w->setVisible(vonHand);
}

void TFVersandauftrag::_Uebernahme_LiefPos()
{
    if (Versandauftrag <= 0 || Geloescht)
        return;
    if (wowgrd_OffenePositionen->Count() <= 0) {
        hinweis(QStringLiteral("Es sind keine offenen Lieferscheinpositionen\r\nzum Übernehmen vorhanden."));
        return;
    }
    // the first selected open position, else the highlighted one
    mv::comp::TwowDBGridDataLink& link = wowgrd_OffenePositionen->DataLink();
    // i counts rows as displayed, and Order turns it into the record number that the link's read
    // methods need. With Order {2, 0, 1} and records 0 and 1 selected, i = 0 gives record 2, not
    // selected, and i = 1 gives record 0, which is taken.
    int satz = -1;
    for (int i = 0; i < wowgrd_OffenePositionen->Count() && satz < 0; ++i) {
        const int r = link.Order[size_t(i)];
        if (link.Nodes[size_t(r)].Selected)
            satz = r;
    }
    // Index() can be negative when no row is highlighted; qMax then takes the first displayed row.
    // That row exists, because an empty grid has returned above.
    if (satz < 0)
        satz = link.Order[size_t(qMax(0, wowgrd_OffenePositionen->Index()))];
    QVariantMap position;
    for (const char* f : {"NUMMER", "VERSANDAUFTRAG_NUMMER", "LIEFERSCHEINNR", "LIEFERSCHEINPOS"})
        position.insert(QLatin1String(f), link.GetAsIntegerByRecNo(satz, QLatin1String(f)));
    for (const char* f : {"ARTIKELNR", "ARTIKELBEZ"})
        position.insert(QLatin1String(f), link.GetAsStringByRecNo(satz, QLatin1String(f)));
    for (const char* f : {"MENGE", "OFFENE_MENGE"})
        position.insert(QLatin1String(f), link.GetAsFloatByRecNo(satz, QLatin1String(f)));
    // Replaces the number read from the grid row, so the dialog works with the order this window
    // holds.
    position.insert(QStringLiteral("VERSANDAUFTRAG_NUMMER"), Versandauftrag);

    auto* d = mv::vcl::createForm<TFVersandauf_Uebernahme_LiefPos>(this);
    // Without a load carrier for the article the window falls back to mode 0, which brings the
    // controls for packing by hand back. It stays there until the mode is set again, so the next
    // Enter on an open position takes the manual way.
    if (!d->_Vorbereiten(this, position, aktuellesPackstueck() > 0)) {
        d->free();
        _Modus_Setzen(0);
        hinweis(QStringLiteral("Hinweis:\r\nFür diesen Artikel gibt es keine Vorgabe des Kunden für den Ladungsträger.\r\n"
                               "Bitte den Ladungsträger manuell zuordnen. "));
        return;
    }
    _Modus_Setzen(1);
    d->showModal();
    // The dialog may have released itself while it was open; the test avoids freeing it twice.
    if (!d->isReleased() && !d->isDestroying())
        d->free();
}

// Finds or creates the package first, then packs the dialog's position into it. Lfdnr counts only
// with Vorhanden set: it is the running number the user sees and is translated into the package
// number used for booking. A declined question, no package or a packing error returns false.
bool TFVersandauftrag::_VersandaufUebernahmeLiefPos(TFVersandauf_Uebernahme_LiefPos* Dialog, int Lfdnr, bool Vorhanden)
{
    if (!Dialog || Versandauftrag <= 0 || Geloescht)
        return false;
    T_dataVersandauftrag* dm = _DataVersandauftrag();
    int paket = 0;
    if (Vorhanden) {
        if (!frage(QStringLiteral("Möchten Sie auf das Packstück ") + QString::number(Lfdnr) + QStringLiteral(" zubuchen?")))
            return false;
        paket = dm->_Get_Packstueck_Nummer(Versandauftrag, Lfdnr);
    } else {
        if (!frage(QStringLiteral("Möchten Sie ein neues Packstück erzeugen?")))
            return false;
        try {
            paket = dm->_Packstueck_Erzeugen(Versandauftrag, 0);
        } catch (const std::exception& e) {
            if (_dataGlobal)
                _Fehlermeldung(QStringLiteral("TFVersandauftrag._VersandaufUebernahmeLiefPos()"),
                                            QStringLiteral("Problem beim Übernehmen der offenen Lieferscheinposition in "
                                                           "Packmittel."),
                                            datenzugriff::fehlerText(e), &e);
            return false;
        }
    }
    if (paket <= 0)
        return false;
    AktuellesPackstueck = paket;
    _Get_Packliste();

    const QList<TInnererTraeger> innen = Dialog->_Innere_Traeger();
    QList<int> aussen;
    for (const TAeussererTraeger& a : Dialog->_Aeussere_Traeger_Ausgewaehlt())
        aussen.append(a.PalettenArt);
    const TLadungstraegerErgebnis e =
        ladungstraegerPacken(dm, Versandauftrag, Dialog->_Offene_Position(), paket, innen, aussen);
    // a failure of the database is reported with its message
    if (!e.Detail.isEmpty())
        _Ergebnis_Zeigen(TErgebnis<>::Fehler(e.Fehler, e.Detail),
                         QStringLiteral("TFVersandauftrag._VersandaufUebernahmeLiefPos()"));
    // The last inner carrier becomes the window's current packaging type. Verwendung is kept along
    // with it, because _Einbuchen receives it when positions are packed by hand later on.
    if (!innen.isEmpty()) {
        PackmittelArt = innen.last().PalettenArt;
        PackmittelArtName = Dialog->wowgrd_Innen->GetAsStringByIndex(0, QStringLiteral("LadungstraegerBez"));
        Verwendung = innen.last().Verwendung;
    }
    _Get_Packliste();
    wowgrd_Packliste->Last();
    _Get_OffenePositionen();
    // An error text without Detail has brought no message above, so the return value is then the
    // caller's only sign that packing failed.
    return e.Fehler.isEmpty();
}
