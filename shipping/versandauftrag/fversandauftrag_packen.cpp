// The shipping-order window: open positions, distribution, packaging types
// and the packing list with its actions.
#include <QCheckBox>
#include <QIcon>
#include <QListWidget>
#include <QPixmap>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "components/util/colors.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/launcher/formularregister.h"
#include "platform/vcl/messages.h"
#include "shipping/versandauftrag/dataversandauftrag.h"
#include "shipping/versandauftrag/dialoge.h"
#include "shipping/versandauftrag/fversandauftrag.h"
#include "platform/text/format.h"

namespace {

// rows into an emptied grid, the columns it has
void zeilenLaden(mv::comp::TwowDBGrid* grid, const QList<QVariantMap>& zeilen)
{
    // The caller clears the grid and brackets the call with BeginUpdate and EndUpdate; rows are
    // only appended here.
    mv::comp::TwowDBGridDataLink& link = grid->DataLink();
    for (const QVariantMap& z : zeilen) {
        const int r = link.Append();
        for (auto it = z.cbegin(); it != z.cend(); ++it) {
            // Queries may deliver more fields than the grid has columns; those are skipped. A null
            // value is skipped too, so its cell stays unset instead of receiving an empty text or
            // 0.
            if (link.ColumnIndexOfName(it.key()) < 0 || it.value().isNull())
                continue;
            if (it.value().typeId() == QMetaType::Double)
                link.SetAsFloatByRecNo(r, it.key(), it.value().toDouble());
            else
                link.SetAsStringByRecNo(r, it.key(), it.value().toString());
        }
    }
}

// the quantity dialog in its mode; false when cancelled
bool mengeFragen(QWidget* owner, int modus, double& menge, double maximal)
{
    // The callers use mode 1 for booking in, 2 for booking out and 3 for changing a quantity.
    // menge goes in as the proposed value and is overwritten only when the dialog ends with
    // Ergebnis 0, so a cancelled dialog leaves the caller's number alone. The quantity must be
    // fetched before free().
    auto* d = mv::vcl::createForm<TFVersandauftrag_Menge>(owner);
    d->Flag = modus;
    d->MaxMenge = maximal;
    d->_Set_Menge(menge);
    d->showModal();
    const bool ok = d->Ergebnis == 0;
    if (ok)
        menge = d->_Get_Menge();
    d->free();
    return ok;
}

} // namespace

// Remembers the highlighted position by its NUMMER, because row indexes need not survive a reload.
// The data is read before the grid is emptied; if reading fails, the error is shown and the grid
// ends up empty. Distribution and buttons are renewed at the end, so callers need not do it.
void TFVersandauftrag::_Get_OffenePositionen()
{
    const int vorher = wowgrd_OffenePositionen->Count() > 0 ? wowgrd_OffenePositionen->GetAsInteger(QStringLiteral("NUMMER"))
                                                             : -1;
    QList<QVariantMap> zeilen;
    if (Versandauftrag > 0) {
        const TErgebnis<QList<QVariantMap>> r = _DataVersandauftrag()->_Get_OffenePositionen(Versandauftrag);
        if (_Ergebnis_Zeigen(r, QStringLiteral("T_dataVersandauftrag._Get_OffenePositionen()")))
            zeilen = *r;
    }
    wowgrd_OffenePositionen->BeginUpdate();
    wowgrd_OffenePositionen->Clear();
    if (Versandauftrag > 0)
        zeilenLaden(wowgrd_OffenePositionen, zeilen);
    mv::comp::TwowDBGridDataLink& link = wowgrd_OffenePositionen->DataLink();
    for (int r = 0; r < link.RecordCount(); ++r) {
        // The open quantity's cell shows the state: 0 is green for fully packed, -5 is red for
        // five more packed than asked for, and 20 keeps the normal colours because something is
        // left to pack.
        const double offen = link.GetAsFloatByRecNo(r, QStringLiteral("OFFENE_MENGE"));
        if (offen == 0)
            link.SetCellColorsByRecNo(r, QStringLiteral("OFFENE_MENGE"), mv::comp::RGBColor(204, 255, 204),
                                      mv::comp::clWindowText, 0);
        else if (offen < 0)
            link.SetCellColorsByRecNo(r, QStringLiteral("OFFENE_MENGE"), mv::comp::RGBColor(255, 196, 196),
                                      mv::comp::clWindowText, 0);
    }
    wowgrd_OffenePositionen->EndUpdate();
    if (vorher > 0)
        wowgrd_OffenePositionen->Locate(QStringLiteral("NUMMER"), vorher);
    // Has to follow Locate, since the distribution is read for the row highlighted at that moment.
    _Get_Verteilung();
    knoepfeSetzen();
}

void TFVersandauftrag::_Get_Verteilung()
{
    wowgrd_Verteilung->BeginUpdate();
    wowgrd_Verteilung->Clear();
    QString titel = QStringLiteral("Verteilung auf Packstücke - <Kein Lieferschein>");
    if (wowgrd_OffenePositionen->Count() > 0) {
        const int ls = wowgrd_OffenePositionen->GetAsInteger(QStringLiteral("LIEFERSCHEINNR"));
        const int pos = wowgrd_OffenePositionen->GetAsInteger(QStringLiteral("LIEFERSCHEINPOS"));
        // The query takes note and position but not the order, so its rows can belong to packages
        // of other shipping orders. The title names the note only when rows came back; otherwise
        // it keeps the text for no delivery note.
        const TErgebnis<QList<QVariantMap>> verteilung = _DataVersandauftrag()->_Get_LiefPos_Verteilung_Packstuecke(ls, pos);
        if (_Ergebnis_Zeigen(verteilung, QStringLiteral("T_dataVersandauftrag._Get_LiefPos_Verteilung_Packstuecke()")))
            zeilenLaden(wowgrd_Verteilung, *verteilung);
        if (wowgrd_Verteilung->Count() > 0)
            titel = QStringLiteral("Verteilung auf Packstücke - Lieferschein ") + QString::number(ls) +
                    QStringLiteral(", Position ") + QString::number(pos);
    }
    wowgrd_Verteilung->EndUpdate();
    if (auto* kopf = findChild<mv::comp::TInfoPanel*>(QStringLiteral("ip_Verteilung")))
        kopf->SetTitle(titel);
}

// Rebuilds the whole tree from the data module's rows. In contrast to _Get_OffenePositionen the
// former row is not located again, so a caller that needs a certain row must move to it
// afterwards.
void TFVersandauftrag::_Get_Packliste()
{
    wowgrd_Packliste->BeginUpdate();
    wowgrd_Packliste->Clear();
    if (Versandauftrag > 0) {
        QList<QVariantMap> zeilen;
        QString paket;
        for (const TPacklistenZeile& z : _DataVersandauftrag()->_Packliste_Fuellen(Versandauftrag)) {
            QVariantMap m = z.Werte;
            // Carries the package number down to the rows after it, so a package must come before
            // its contents. Rows PACKSTÜCK 12, PACKMITTEL 30, POSITION 55, PACKSTÜCK 13 get the
            // PACKSTUECK_NUMMER 12, 12, 12, 13. aktuellesPackstueck relies on this.
            if (z.Typ == QStringLiteral("PACKSTÜCK"))
                paket = m.value(QStringLiteral("NUMMER")).toString();
            m.insert(QStringLiteral("ID"), z.Id);
            m.insert(QStringLiteral("PREVID"), z.PrevId);
            m.insert(QStringLiteral("BAUM"), z.Baum);
            m.insert(QStringLiteral("TYP"), z.Typ);
            m.insert(QStringLiteral("PACKSTUECK_NUMMER"), paket);
            zeilen << m;
        }
        zeilenLaden(wowgrd_Packliste, zeilen);
        mv::comp::TwowDBGridDataLink& link = wowgrd_Packliste->DataLink();
        for (int r = 0; r < link.RecordCount(); ++r) {
            const QString typ = link.GetAsStringByRecNo(r, QStringLiteral("TYP"));
            if (typ == QStringLiteral("PACKSTÜCK"))
                link.SetRowColorsByRecNo(r, mv::comp::RGBColor(240, 240, 240), mv::comp::clWindowText, 0);
            else if (typ == QLatin1String("POSITION"))
                link.SetRowColorsByRecNo(r, mv::comp::RGBColor(255, 255, 128), mv::comp::clWindowText, 0);
        }
        // The tree is built from the loaded rows, so this has to come after zeilenLaden.
        link.BuildTree(true);
    }
    wowgrd_Packliste->EndUpdate();
    wowgrd_Packliste->FullExpand();
}

// Works on a row of any kind, as units and positions carry their package's number too. An empty
// list or a number of 0 becomes -1, so a caller can test for a value of 0 or less.
int TFVersandauftrag::aktuellesPackstueck() const
{
    if (wowgrd_Packliste->Count() <= 0)
        return -1;
    const int n = wowgrd_Packliste->GetAsInteger(QStringLiteral("PACKSTUECK_NUMMER"));
    return n > 0 ? n : -1;
}

QString TFVersandauftrag::aktuellerTyp() const
{
    return wowgrd_Packliste->Count() > 0 ? wowgrd_Packliste->GetAsString(QStringLiteral("TYP")) : QString();
}

// Reloading drops the user's choice: PackmittelArt goes to -1 for "nothing chosen" and the list is
// left without a current row, so that both agree. The value 0 is the fixed entry "Packstück", and
// the others carry the NUMMER of their type.
void TFVersandauftrag::_Get_PackmittelArten()
{
    lst_Packmittelarten->clear();
    PackmittelArt = -1;
    PackmittelArtName.clear();
    auto* paket = new QListWidgetItem(QStringLiteral("Packstück"), lst_Packmittelarten);
    paket->setData(Qt::UserRole, 0);
    for (const QVariantMap& a : _DataVersandauftrag()->_PackmittelArten_Lesen()) {
        auto* i = new QListWidgetItem(a.value(QStringLiteral("BEZEICHNUNG")).toString(), lst_Packmittelarten);
        i->setData(Qt::UserRole, a.value(QStringLiteral("NUMMER")).toInt());
        i->setToolTip(QStringLiteral("Gewicht: ") + mv::text::formatFloat(QStringLiteral("0.00"), a.value(QStringLiteral("GEWICHT")).toDouble()));
        // the type's picture, when it has one
        QPixmap bild;
        // loadFromData returns false for empty or unreadable bytes, and the entry is then shown
        // without an icon.
        if (bild.loadFromData(a.value(QStringLiteral("BILD")).toByteArray()))
            i->setIcon(QIcon(bild));
    }
    lst_Packmittelarten->setCurrentRow(-1);
}

// The value of PackmittelArt picks the way: below 0 nothing is chosen and a notice appears, 0
// creates a bare package, above 0 creates a packaging unit of that type.
void TFVersandauftrag::btn_PackmittelErzeugenClick()
{
    if (Versandauftrag <= 0 || Geloescht)
        return;
    if (PackmittelArt < 0) {
        hinweis(QStringLiteral("Bitte wählen Sie ein Packmittel aus der\r\nListe der verfügbaren Packmittel-Arten."));
        return;
    }
    if (PackmittelArt == 0) {
        _Packstueck_Erzeugen();
        return;
    }
    // the first packaging unit of an order without packages brings its
    // package along: a lattice box or a pallet is what goes on the truck
    if (wowgrd_Packliste->Count() <= 0) {
        if (!frage(QStringLiteral("Möchten Sie ein neues Packstück mit dem Packmittel (") + PackmittelArtName
                   + QStringLiteral(") erzeugen?")))
            return;
        const int neu = _DataVersandauftrag()->_Packstueck_Erzeugen(Versandauftrag, 0);
        // Without a valid package number there is nothing to put the unit into, so the method
        // stops before the unit is created.
        if (neu <= 0)
            return;
        AktuellesPackstueck = neu;
        // The -1 means that the unit lies in no other unit but directly in the new package.
        _DataVersandauftrag()->_Packmittel_Erzeugen(Versandauftrag, PackmittelArt, 0, -1, neu);
        _Get_Packliste();
        return;
    }
    const int paket = aktuellesPackstueck();
    if (paket <= 0) {
        hinweis(QStringLiteral("Beim Erzeugen des Packmittels ist ein Problem aufgetreten:\r\nDas Packstück konnte nicht "
                               "ermittelt werden.\r\n\r\nDer Vorgang wird abgebrochen."));
        return;
    }
    // A highlighted unit becomes the outer one: with unit 30 highlighted the new unit goes inside
    // 30. On a package or position row the value is -1, and the new unit lies directly in the
    // package.
    const int ober = aktuellerTyp() == QLatin1String("PACKMITTEL") ? wowgrd_Packliste->GetAsInteger(QStringLiteral("NUMMER"))
                                                                   : -1;
    if (!frage(QStringLiteral("Möchten Sie ein neues Packmittel (") + PackmittelArtName + QStringLiteral(") erzeugen?")))
        return;
    _DataVersandauftrag()->_Packmittel_Erzeugen(Versandauftrag, PackmittelArt, 0, ober, paket);
    _Get_Packliste();
}

void TFVersandauftrag::btn_PackmittelEntfernenClick()
{
    if (Versandauftrag <= 0 || Geloescht)
        return;
    if (aktuellerTyp() != QLatin1String("PACKMITTEL")) {
        hinweis(QStringLiteral("Bitte wählen Sie ein Packmittel zum Entfernen aus."));
        return;
    }
    const int einheit = wowgrd_Packliste->GetAsInteger(QStringLiteral("NUMMER"));
    // A unit that holds delivery positions is refused, so removing one never has to book
    // quantities back. That is why reloading the packing list is enough here and the open
    // positions are left alone.
    if (_DataVersandauftrag()->_Get_Anzahl_Pos_Packmittel(einheit) > 0) {
        hinweis(QStringLiteral("Das Packmittel enthält bereits Lieferscheinpositionen\r\nund kann deshalb nicht entfernt "
                               "werden. Bitte zuvor\r\ndie enthaltenen Lieferscheinpositionen löschen."));
        return;
    }
    if (!frage(QStringLiteral("Möchten Sie das aktuelle Packmittel wirklich entfernen?")))
        return;
    _DataVersandauftrag()->_Packmittel_Loeschen(Versandauftrag, einheit);
    _Get_Packliste();
}

// Reached through the entry "Packstück" in the list of packaging types, among others. The new
// package becomes AktuellesPackstueck before the list is reloaded.
void TFVersandauftrag::_Packstueck_Erzeugen()
{
    if (Versandauftrag <= 0 || Geloescht)
        return;
    if (!frage(QStringLiteral("Möchten Sie ein neues Packstück erzeugen?")))
        return;
    AktuellesPackstueck = _DataVersandauftrag()->_Packstueck_Erzeugen(Versandauftrag, 0);
    _Get_Packliste();
}

void TFVersandauftrag::_Packstueck_Entfernen()
{
    if (Versandauftrag <= 0 || Geloescht)
        return;
    const QString typ = aktuellerTyp();
    // A package row and a unit row are both accepted. On a unit row it is the surrounding package
    // that goes, with all its units, since the number comes from aktuellesPackstueck.
    if (typ.isEmpty() || typ == QLatin1String("POSITION")) {
        hinweis(QStringLiteral("Bitte wählen Sie ein Packstück zum Entfernen aus."));
        return;
    }
    const int paket = aktuellesPackstueck();
    if (_DataVersandauftrag()->_Get_Anzahl_Pos_Packstueck(paket) > 0) {
        hinweis(QStringLiteral("Das Packstück enthält bereits Lieferscheinpositionen\r\nund kann deshalb nicht entfernt "
                               "werden. Bitte zuvor\r\ndie enthaltenen Lieferscheinpositionen löschen."));
        return;
    }
    if (!frage(QStringLiteral("Möchten Sie das aktuelle Packstück wirklich entfernen?\r\nEnthaltene Packmittel werden "
                              "hierbei ebenfalls entfernt.")))
        return;
    _DataVersandauftrag()->_Packstueck_Loeschen(Versandauftrag, paket);
    // The remembered number must not go on naming a package that has been removed.
    if (AktuellesPackstueck == paket)
        AktuellesPackstueck = -1;
    _Get_Packliste();
}

void TFVersandauftrag::_Packmittel_OPos_Einfuegen()
{
    if (Versandauftrag <= 0 || Geloescht)
        return;
    // Dialog mode branches off before the checks on the packing list, because that way can create
    // its own package and needs no highlighted unit. It makes its own check for open positions.
    if (Bearbeitungsmodus == 1) {
        _Uebernahme_LiefPos();
        return;
    }
    if (wowgrd_OffenePositionen->Count() <= 0) {
        hinweis(QStringLiteral("Es sind keine offenen Lieferscheinpositionen\r\nzum Übernehmen vorhanden."));
        return;
    }
    if (wowgrd_Packliste->Count() <= 0) {
        hinweis(QStringLiteral("Es sind keine Packstücke vorhanden."));
        return;
    }
    const QString typ = aktuellerTyp();
    if (typ == QStringLiteral("PACKSTÜCK")) {
        hinweis(QStringLiteral("Bitte wählen Sie ein Packmittel zum Einbuchen."));
        return;
    }
    // The target is always a packaging unit. On a unit row it is the row's own NUMMER; on a
    // position row it is PACKMITTEL_NUMMER, the unit that position lies in, so position 55 in unit
    // 30 books into 30.
    const int einheit = wowgrd_Packliste->GetAsInteger(typ == QLatin1String("POSITION") ? QStringLiteral("PACKMITTEL_NUMMER")
                                                                                       : QStringLiteral("NUMMER"));
    const int paket = aktuellesPackstueck();
    if (paket <= 0) {
        hinweis(QStringLiteral("Zum angegebenen Packmittel konnte kein\r\nzugehöriges Packstück gefunden werden.\r\n\r\nBitte "
                               "prüfen Sie die Packliste. Der Vorgang\r\nwird abgebrochen."));
        return;
    }
    AktuellesPackstueck = paket;
    mv::comp::TwowDBGridDataLink& link = wowgrd_OffenePositionen->DataLink();
    // The selected rows are copied as number and open quantity before anything is booked, so the
    // loop below does not depend on the grid while its dialogs are open. With no row selected
    // nothing is booked; the highlighted row does not stand in, unlike in _Uebernahme_LiefPos.
    QList<QPair<int, double>> auswahl;
    for (int i = 0; i < wowgrd_OffenePositionen->Count(); ++i) {
        const int r = link.Order[size_t(i)];
        if (link.Nodes[size_t(r)].Selected)
            auswahl.append({link.GetAsIntegerByRecNo(r, QStringLiteral("NUMMER")),
                            link.GetAsFloatByRecNo(r, QStringLiteral("OFFENE_MENGE"))});
    }
    for (const auto& [offen, offeneMenge] : auswahl) {
        double menge = offeneMenge;
        // With the box ticked the whole open quantity is booked unasked, and finished positions
        // are passed over: of 100, 0 and -5 only the 100 is booked. Without it the user enters a
        // quantity for each position and may overpack after a question; declining or cancelling
        // skips just that position.
        if (chk_Komplett->isChecked()) {
            if (offeneMenge <= 0)
                continue;
        } else {
            if (offeneMenge <= 0 &&
                !frage(QStringLiteral("Die gewählte Lieferscheinposition wurde bereits\r\nvollständig oder überzählig in "
                                      "Packstücke übernommen.\r\nMöchten Sie dennoch weitere Mengen übernehmen?")))
                continue;
            if (!mengeFragen(this, 1, menge, offeneMenge))
                continue;
        }
        if (!_Ergebnis_Zeigen(_DataVersandauftrag()->_Einbuchen(offen, paket, einheit, menge, Verwendung),
                              QStringLiteral("TFVersandauftrag._Packmittel_OPos_Einfuegen()")))
            return;
    }
    // Booking changes both sides, what is still open and what lies in the packages, so both grids
    // are reloaded.
    _Get_OffenePositionen();
    _Get_Packliste();
}

void TFVersandauftrag::_PackmittelPos_Ausbuchen()
{
    if (Versandauftrag <= 0 || Geloescht)
        return;
    if (aktuellerTyp() != QLatin1String("POSITION")) {
        hinweis(QStringLiteral("Bitte wählen Sie eine Auftrags-/Lieferschein-\r\nposition zum Entfernen bzw. Ausbuchen."));
        return;
    }
    // The packed quantity serves as both proposal and maximum. Accepting it books the position out
    // entirely; of 50 packed, entering 20 books out 20.
    const double gepackt = wowgrd_Packliste->GetAsFloat(QStringLiteral("MENGE"));
    double menge = gepackt;
    if (!mengeFragen(this, 2, menge, gepackt))
        return;
    if (!_Ergebnis_Zeigen(_DataVersandauftrag()->_Ausbuchen(wowgrd_Packliste->GetAsInteger(QStringLiteral("NUMMER")), menge),
                          QStringLiteral("TFVersandauftrag._PackmittelPos_Ausbuchen()")))
        return;
    _Get_OffenePositionen();
    _Get_Packliste();
}

void TFVersandauftrag::_PackmittelPos_Menge_Aendern()
{
    // F2 leads here, so a row of another kind is passed over without a notice, in contrast to
    // _PackmittelPos_Ausbuchen.
    if (Versandauftrag <= 0 || Geloescht || aktuellerTyp() != QLatin1String("POSITION"))
        return;
    const double alt = wowgrd_Packliste->GetAsFloat(QStringLiteral("MENGE"));
    double neu = alt;
    // An unchanged quantity ends here and spares the write and both reloads. Comparing the doubles
    // exactly suits this, as neu starts out as a copy of alt.
    if (!mengeFragen(this, 3, neu, alt) || neu == alt)
        return;
    if (!_Ergebnis_Zeigen(
            _DataVersandauftrag()->_PackmittelPos_Update_Menge(wowgrd_Packliste->GetAsInteger(QStringLiteral("NUMMER")), neu),
            QStringLiteral("T_dataVersandauftrag._PackmittelPos_Update_Menge()")))
        return;
    _Get_OffenePositionen();
    _Get_Packliste();
}

void TFVersandauftrag::_Bruttogewicht_Eintragen()
{
    const int paket = aktuellesPackstueck();
    if (paket <= 0) {
        hinweis(QStringLiteral("Es konnte kein gültiges Packstück ermittelt werden."));
        return;
    }
    mv::comp::TwowDBGridDataLink& link = wowgrd_Packliste->DataLink();
    double alt = 0;
    QString lfdnr;
    // The highlighted row may be a unit or a position, while weight and running number are read
    // from the package's own row. The search therefore goes through all records for the row of TYP
    // "PACKSTÜCK" with that number. If none matches, the dialog starts with 0 and an empty number.
    for (int r = 0; r < link.RecordCount(); ++r)
        if (link.GetAsStringByRecNo(r, QStringLiteral("TYP")) == QStringLiteral("PACKSTÜCK") &&
            link.GetAsIntegerByRecNo(r, QStringLiteral("NUMMER")) == paket) {
            alt = link.GetAsFloatByRecNo(r, QStringLiteral("BRUTTOGEWICHT_PACKSTUECK"));
            lfdnr = link.GetAsStringByRecNo(r, QStringLiteral("LFDNR"));
        }
    auto* d = mv::vcl::createForm<TFVersandauftrag_PackstueckGewicht>(this);
    d->_Set_Gewicht(alt);
    d->_Set_PackstueckNr(lfdnr);
    d->showModal();
    // Both answers are read before free(), as the dialog must not be used after it.
    const bool ok = !d->Abgebrochen;
    const double neu = d->_Get_Gewicht();
    d->free();
    // The conditions build on each other: the weight is written only if confirmed and changed, and
    // the list is reloaded only if writing succeeded.
    if (ok && neu != alt
        && _Ergebnis_Zeigen(_DataVersandauftrag()->_Set_Bruttogewicht_Packstueck(paket, neu),
                            QStringLiteral("T_dataVersandauftrag._Set_Bruttogewicht_Packstueck()")))
        _Get_Packliste();
}

void TFVersandauftrag::_Bruttogewicht_Automatisch()
{
    const int paket = aktuellesPackstueck();
    if (paket <= 0) {
        hinweis(QStringLiteral("Es konnte kein gültiges Packstück ermittelt werden."));
        return;
    }
    // Automatic mode is switched on first and the weight recalculated only when that worked. The
    // list is reloaded in either case, so it shows what is stored.
    if (_Ergebnis_Zeigen(_DataVersandauftrag()->_Packstueck_Setze_BruttogewichtAuto(paket, true),
                         QStringLiteral("T_dataVersandauftrag._Packstueck_Setze_BruttogewichtAuto()")))
        _DataVersandauftrag()->_Packstueck_Rechne_Bruttogewicht(paket);
    _Get_Packliste();
}

void TFVersandauftrag::_Bruttogewicht_Manuell()
{
    const int paket = aktuellesPackstueck();
    if (paket <= 0) {
        hinweis(QStringLiteral("Es konnte kein gültiges Packstück ermittelt werden."));
        return;
    }
    // Switches the automatic off without asking for a recalculation; a weight of the user's own is
    // entered through _Bruttogewicht_Eintragen.
    _Ergebnis_Zeigen(_DataVersandauftrag()->_Packstueck_Setze_BruttogewichtAuto(paket, false),
                     QStringLiteral("T_dataVersandauftrag._Packstueck_Setze_BruttogewichtAuto()"));
    _Get_Packliste();
}
