// The context menu of the position's parts tree and the windows behind the
// figures of the selected part.
#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/zeiterfassung.h"
#include "disposition/dispoauftrag/fdispoauftrag.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;
using namespace mv::vcl;

// Builds the two context menus, the buttons behind the selected part's figures and the planning
// buttons, and holds the handlers they call. Building attaches policies and signals to Baum and
// grdArbeit, so both widgets must exist beforehand. A handler first checks that there is a usable
// node, operation or position and leaves quietly if not; writing goes through the service, and the
// tree or grid is then read again so that it shows the stored state. Windows of other areas are
// reached through the form register or an interface, so a missing one ends in a message.
void TFDispoAuftrag::_Menue_Aufbauen()
{
    PM_StueckListe = benannt(new QMenu(this), "PM_StueckListe");
    // The object names set here are what PM_StueckListePopup searches for with findChild, so
    // renaming an action means changing both places.
    auto eintrag = [this](const char* name, const QString& text, auto handler) {
        QAction* a = PM_StueckListe->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    eintrag("PM_TeilAufrufen", QStringLiteral("Artikel / Material anzeigen"), [this] { _Teil_Aufrufen(); });
    eintrag("PM_InsLager", QStringLiteral("Lagerdaten anzeigen"), [this] {
        // A node number above 0 is the mark of a usable selection. Without it there is no part
        // number to look up, and the click does nothing.
        if (Aktueller_Knoten().Nummer > 0)
            _Lager_Oeffnen(Aktueller_Knoten().TeileNr, TDispoAuftragDienst::Lagerart(Aktueller_Knoten().TeileArt));
    });
    eintrag("PM_InBedarfsliste", QStringLiteral("Selektierte in Bedarfsliste stellen"),
            [this] { _Selektierte_In_Bedarfsliste(); });
    eintrag("FehlendeTeileinBedarfslistestellen1",
            QStringLiteral("Alle nicht disponierten Teile/Material in Bedarfsliste stellen"),
            [this] { _Fehlende_In_Bedarfsliste(); });
    PM_StueckListe->addSeparator();
    // The letter decides which selection list opens and goes on to the service with the chosen
    // number: A for an article, M for a material.
    eintrag("PM_Artikel_Hinzu", QStringLiteral("Artikel hinzufügen"),
            [this] { _Teil_Auswaehlen_Und_Hinzufuegen(QStringLiteral("A")); });
    eintrag("PM_Material_Hinzu", QStringLiteral("Material hinzufügen"),
            [this] { _Teil_Auswaehlen_Und_Hinzufuegen(QStringLiteral("M")); });
    PM_StueckListe->addSeparator();
    eintrag("PM_Teil_Loeschen", QStringLiteral("Artikel / Material löschen"), [this] { PM_Teil_LoeschenClick(); });
    eintrag("PM_AlleReservierungLoeschen", QStringLiteral("Alle Reservierungen löschen"),
            [this] { PM_AlleReservierungLoeschenClick(); });
    PM_StueckListe->addSeparator();
    eintrag("PM_GesamteDispoLoeschen", QStringLiteral("Gesamte Disposition löschen"),
            [this] { _GesamteDispoLoeschen(true); });
    Baum->setContextMenuPolicy(Qt::CustomContextMenu);
    // Enabled states and captions depend on the selection of the moment, so they are renewed
    // before the menu opens. The point arrives in viewport coordinates, which is why the viewport
    // and not the tree itself maps it to the screen.
    connect(Baum, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        PM_StueckListePopup();
        PM_StueckListe->popup(Baum->viewport()->mapToGlobal(p));
    });

    // the windows behind the part's figures
    auto* fenster = benannt(new QGroupBox(QStringLiteral("Teil / Material"), this), "gbFenster");
    auto* h = new QHBoxLayout(fenster);
    // The node is fetched at the click, not while building, so the button follows the selection.
    // The inner lambda copies the handler because the connection outlives this method; the
    // references taken by the outer one are used only while the buttons are being made.
    auto knopf = [&](const char* name, const QString& text, const QString& hinweis, auto handler) {
        auto* b = fensterbau::knopf(fenster, QLatin1String(name), text);
        b->setToolTip(hinweis);
        connect(b, &QPushButton::clicked, this, [this, handler] {
            if (Aktueller_Knoten().Nummer > 0)
                handler(Aktueller_Knoten());
        });
        h->addWidget(b);
    };
    knopf("btn_Lagerbestand", QStringLiteral("Lagerbestand"), QStringLiteral("Lagerbestand im Detail anzeigen"),
          [](const TDispoKnoten& k) { _Lager_Oeffnen(k.TeileNr, TDispoAuftragDienst::Lagerart(k.TeileArt)); });
    knopf("btn_Reservierungen", QStringLiteral("- Reservierung"), QStringLiteral("Reservierungen anzeigen"),
          [](const TDispoKnoten& k) {
              // Material is passed as 2 and any other kind as 1, so nodes of kind B, E or K all
              // take the article branch.
              _Reservierungen_Oeffnen(QStringLiteral("Termin"), k.TeileArt == QLatin1String("M") ? 2 : 1, -1, k.TeileNr,
                                      0, 0);
          });
    knopf("btn_Bestellungen", QStringLiteral("+ Bestellungen"),
          QStringLiteral("offene Bestellungen des Teils/Mat. anzeigen"),
          [](const TDispoKnoten& k) { _Bestelluebersicht_Oeffnen(k.TeileNr); });
    knopf("BtInFertigung", QStringLiteral("+ in Aufträgen"),
          QStringLiteral("Fertigungsaufträge mit diesem Teil/Mat. anzeigen"),
          [](const TDispoKnoten& k) { _Kundenauftraege_In_Fertigung_Oeffnen(k.TeileNr); });
    knopf("BtnInBedarfsliste", QStringLiteral("+ in Bedarfsliste"),
          QStringLiteral("Offene Einträge bis Termin mit diesem Teil/Mat. in der Bedarfsliste anzeigen."),
          [](const TDispoKnoten& k) { _Anforderungen_Oeffnen(k.TeileNr, 0); });
    // Made without the helper above because it works on the whole position: it has to open even
    // when no node is selected.
    auto* status = fensterbau::knopf(fenster, QStringLiteral("btn_Teilestatus"), QStringLiteral("Teilestatus"));
    status->setToolTip(QStringLiteral("Status aller Teile anzeigen"));
    connect(status, &QPushButton::clicked, this,
            [this] { _Auftrag_Teilestatus_Oeffnen(Position().AuftragNr, Position().AufPos); });
    h->addWidget(status);
    knopf("btn_inventur", QStringLiteral("Inventurbuchung"), QStringLiteral("Inventurbuchung"),
          [this](const TDispoKnoten& k) { btn_inventurClick(k); });
    if (auto* v = layout())
        v->addWidget(fenster);

    // scheduling and the overall work plan of the position
    auto* planung = new QHBoxLayout;
    AdvGlowBtn_Terminierung =
        fensterbau::knopf(this, QStringLiteral("AdvGlowBtn_Terminierung"), QStringLiteral("Terminierung"));
    btn_Gesamtarbeitsplan =
        fensterbau::knopf(this, QStringLiteral("btn_Gesamtarbeitsplan"),
                          QStringLiteral("Gesamtarbeitsplan erstellen/ändern"));
    planung->addWidget(AdvGlowBtn_Terminierung);
    planung->addWidget(btn_Gesamtarbeitsplan);
    planung->addStretch(1);
    connect(AdvGlowBtn_Terminierung, &QPushButton::clicked, this, [this] { AdvGlowBtn_TerminierungClick(); });
    connect(btn_Gesamtarbeitsplan, &QPushButton::clicked, this, [this] { btn_GesamtarbeitsplanClick(); });
    // The cast yields null when the tree's parent has no box layout, and the row is then not
    // inserted. addLayout hands the ownership of the row to that layout.
    if (auto* lv = qobject_cast<QBoxLayout*>(Baum->parentWidget()->layout()))
        lv->addLayout(planung);
    _Arbeitsgang_Menue_Aufbauen();
}

// Fills the menu of the operations grid. It has no refresh before opening as the parts menu has,
// so its entries stay enabled even without a current row, and the handlers below do the checking.
void TFDispoAuftrag::_Arbeitsgang_Menue_Aufbauen()
{
    PM_Arbeitsgang = benannt(new QMenu(this), "PM_Arbeitsgang");
    auto eintrag = [this](const char* name, const QString& text, auto handler) {
        QAction* a = PM_Arbeitsgang->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    eintrag("PM_Arbeitsgang_Neu", QStringLiteral("Neuen Arbeitsgang hinzufügen"), [this] { _Arbeitsgang_Neu(); });
    eintrag("PM_ArbeitsgangLoeschen", QStringLiteral("Arbeitsgang löschen"), [this] { PM_ArbeitsgangLoeschenClick(); });
    eintrag("PM_Alle_AG_Neu_Holen", QStringLiteral("Alle Arbeitsgänge neu ermitteln"),
            [this] { PM_Alle_AG_Neu_HolenClick(); })
        ->setToolTip(QStringLiteral("alle Arbeitsgänge neu aus dem Artikelstamm holen\r\nund diese hier ersetzen."));
    PM_Arbeitsgang->addSeparator();
    // The first argument is the step in days, the second chooses the date: true shifts the start
    // dates, false the end dates.
    eintrag("PM_Starttermin_plus_ein_Tag", QStringLiteral("Starttermine ab hier + 1 Tag setzen"),
            [this] { _Termine_Verschieben(1, true); });
    eintrag("PM_Starttermin_minus_ein_Tag", QStringLiteral("Starttermine ab hier - 1 Tag setzen"),
            [this] { _Termine_Verschieben(-1, true); });
    eintrag("PM_Endetermin_plus_ein_Tag", QStringLiteral("Endetermine ab hier + 1 Tag setzen"),
            [this] { _Termine_Verschieben(1, false); });
    eintrag("PM_Endetermin_minus_ein_Tag", QStringLiteral("Endetermine ab hier - 1 Tag setzen"),
            [this] { _Termine_Verschieben(-1, false); });
    PM_Arbeitsgang->addSeparator();
    eintrag("GebuchteZeitenffnen1", QStringLiteral("Gebuchte Zeiten öffnen"), [this] { _Gebuchte_Zeiten_Oeffnen(); });
    grdArbeit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdArbeit, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PM_Arbeitsgang->popup(grdArbeit->viewport()->mapToGlobal(p)); });
}

// Gives the record number kept under Qt::UserRole in the first column of the current row. No
// current row, a missing cell or a cell without a number all give 0, which the callers take as
// nothing selected.
int TFDispoAuftrag::aktuellerArbeitsgang() const
{
    const int r = grdArbeit->currentRow();
    if (r < 0 || r >= grdArbeit->rowCount() || !grdArbeit->item(r, 0))
        return 0;
    return grdArbeit->item(r, 0)->data(Qt::UserRole).toInt();
}

void TFDispoAuftrag::PM_ArbeitsgangLoeschenClick()
{
    const int nummer = aktuellerArbeitsgang();
    if (nummer <= 0)
        return;
    if (messageDlg(QStringLiteral("Möchten Sie den Arbeitsgang entfernen?"), MsgType::Confirmation, mbYesNo) != mrYes)
        return;
    m_dienst->Arbeitsgang_Loeschen(nummer);
    // The grid still shows the deleted row until the operations are read again.
    _Arbeitsgaenge_Oeffnen();
}

// Replaces the operations instead of merging them: the rows listed in the grid are deleted, those
// entered by hand included, and the service then creates new ones from the article's plan with the
// node's quantity and date. Nothing is deleted before the question is answered with Yes.
void TFDispoAuftrag::PM_Alle_AG_Neu_HolenClick()
{
    if (m_knoten.Nummer == 0)
        return;
    if (messageDlg(QStringLiteral("Möchten Sie die Arbeitsgänge des Teils neu aus dem Artikelstamm einlesen?"),
                   MsgType::Confirmation, mbYesNo)
        != mrYes)
        return;
    // The numbers come from the grid, which keeps its rows while the records go; reading it again
    // must therefore wait until after the loop.
    for (int r = 0; r < grdArbeit->rowCount(); ++r)
        m_dienst->Arbeitsgang_Loeschen(grdArbeit->item(r, 0)->data(Qt::UserRole).toInt());
    // For this order type nothing is created again, so the deletion above is the whole effect.
    if (m_position.AuftragTyp != QLatin1String("Lagerauftrag Teilesatz"))
        m_dienst->Arbeitsgaenge_Erzeugen(m_knoten.TeileNr, m_knoten.Nummer, m_knoten.Bedarf, m_knoten.Termin);
    _Arbeitsgaenge_Oeffnen();
}

// Needs both the node and the current operation: the operation marks where the shift starts. It
// keeps its own date, and the operations after it move.
void TFDispoAuftrag::_Termine_Verschieben(int Schritt, bool Starttermin)
{
    const int nummer = aktuellerArbeitsgang();
    if (nummer <= 0 || m_knoten.Nummer == 0)
        return;
    m_dienst->Termine_Verschieben(m_knoten.Nummer, nummer, Schritt, Starttermin);
    _Arbeitsgaenge_Oeffnen();
}

// Works on the position alone, so the times can be opened without a current operation in the grid.
void TFDispoAuftrag::_Gebuchte_Zeiten_Oeffnen()
{
    if (!m_position.Gefunden)
        return;
    // time recording belongs to its own area
    Schnittstelle<IZeiterfassung>().Zeiten_Der_Position_Zeigen(m_position.AuftragNr, m_position.AufPos);
}

// Requires a loaded position with a tree. Only the reservations of this position go; those of
// other positions in the same order stay.
void TFDispoAuftrag::PM_AlleReservierungLoeschenClick()
{
    if (!m_position.Gefunden || m_wurzel <= 0)
        return;
    if (messageDlg(QStringLiteral("Möchten Sie alle Reservierungen des Auftrags löschen?"), MsgType::Confirmation,
                   mbYesNo)
        != mrYes)
        return;
    // A failure is shown with its reason and ends the method before the tree is rebuilt, so the
    // display keeps its former state.
    try {
        m_dienst->Alle_Reservierungen_Loeschen(m_position);
    } catch (const std::exception& e) {
        messageDlg(QStringLiteral("Die Reservierungen konnten nicht gelöscht werden.\r\n") + QString::fromUtf8(e.what()),
                   MsgType::Error, mbOK);
        return;
    }
    _Baum_Aufbauen();
    // After the rebuild the root becomes the current item if there is one. BaumChange is called in
    // either case, so the details follow an empty tree too.
    if (Baum->topLevelItemCount() > 0)
        Baum->setCurrentItem(Baum->topLevelItem(0));
    BaumChange();
}

// Collects price, storage location and text from the master data before the booking window opens;
// a part not found there ends the call without a message. The kinds other than M are folded into
// A, so a bought part of kind K is booked as an article.
void TFDispoAuftrag::btn_inventurClick(const TDispoKnoten& Knoten)
{
    const QString art = Knoten.TeileArt == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("A");
    double preis = 0;
    int lagerort = 0;
    QString text;
    if (!m_dienst->Inventurdaten(art, Knoten.TeileNr, preis, lagerort, text))
        return;
    if (!Formularregister().vorhanden(QStringLiteral("TFInventurBuchungen"))) {
        _Nicht_Enthalten_Melden(QStringLiteral("TFInventurBuchungen"));
        return;
    }
    _Inventurbuchung_Oeffnen(this, 0, Knoten.TeileNr.trimmed(), art, 0, lagerort, 0, preis, text);
    // A booking may have changed the stock, so the details of the node are refreshed once the call
    // returns.
    BaumChange();
}

void TFDispoAuftrag::AdvGlowBtn_TerminierungClick()
{
    if (!m_position.Gefunden)
        return;
    // The service reads the date from the database, so one removed since the position was loaded
    // is noticed as well.
    if (!m_dienst->Termin_Der_Position(m_position).isValid()) {
        messageDlg(QStringLiteral("Die Terminierung kann ohne gültigen Termin nicht gestartet werden.\r\nBitte prüfen "
                                  "Sie die Terminangabe in der Auftragsposition."),
                   MsgType::Warning, mbOK);
        return;
    }
    AdvGlowBtn_SaveAG->click();
    _Terminierung_Auftrag_Oeffnen(m_position.AuftragNr, m_position.AufPos);
    AdvGlowBtn_SaveAG->click();
}

void TFDispoAuftrag::btn_GesamtarbeitsplanClick()
{
    if (!m_position.Gefunden)
        return;
    // the overall work plan belongs to the scheduling area
    if (!Formularregister().vorhanden(QStringLiteral("TFGesamtarbeitsplan"))) {
        _Nicht_Enthalten_Melden(QStringLiteral("TFGesamtarbeitsplan"));
        return;
    }
    // The register returns a general form, so the values are handed over as named properties. They
    // are set before show() so that the window has them when it appears.
    if (auto* f = Formularregister().erzeugen(QStringLiteral("TFGesamtarbeitsplan"), this)) {
        f->setProperty("AufposNummer", m_position.Nummer);
        f->setProperty("AufPos", m_position.AufPos);
        f->setProperty("AuftragNr", m_position.AuftragNr);
        f->setProperty("TeileID", -1);
        f->setProperty("Modus", 2);
        f->show();
    }
}

// Adapts the parts menu to the selection just before it opens. An assembly (B) accepts articles
// and a single part (E) accepts material; for a node E1 of kind E the material entry reads
// "Material unter 'E1' hinzufügen" while the article entry is disabled.
void TFDispoAuftrag::PM_StueckListePopup()
{
    const int s = int(Baum->selectedItems().size());
    const TDispoKnoten& k = Aktueller_Knoten();
    auto aktion = [this](const char* name) { return PM_StueckListe->findChild<QAction*>(QLatin1String(name)); };
    // These entries work on one node or the whole position, so they are closed only for a multiple
    // selection. With nothing selected they stay enabled.
    for (const char* n : {"PM_TeilAufrufen", "PM_InsLager", "PM_AlleReservierungLoeschen", "PM_GesamteDispoLoeschen"})
        aktion(n)->setEnabled(s < 2);
    aktion("PM_Teil_Loeschen")->setEnabled(s > 0);
    const bool artikel = s <= 1 && k.Nummer > 0 && k.TeileArt == QLatin1String("B");
    aktion("PM_Artikel_Hinzu")->setEnabled(artikel);
    // The text is set in both cases; otherwise a part number from an earlier opening would remain
    // in the disabled entry.
    aktion("PM_Artikel_Hinzu")
        ->setText(artikel ? QStringLiteral("Artikel unter '") + k.TeileNr + QStringLiteral("' hinzufügen")
                          : QStringLiteral("Artikel hinzufügen"));
    const bool material = s <= 1 && k.Nummer > 0 && k.TeileArt == QLatin1String("E");
    aktion("PM_Material_Hinzu")->setEnabled(material);
    aktion("PM_Material_Hinzu")
        ->setText(material ? QStringLiteral("Material unter '") + k.TeileNr + QStringLiteral("' hinzufügen")
                           : QStringLiteral("Material hinzufügen"));
}

void TFDispoAuftrag::_Teil_Aufrufen()
{
    const TDispoKnoten& k = Aktueller_Knoten();
    if (k.Nummer <= 0 || k.TeileNr.trimmed().isEmpty())
        return;
    // Material numbers are whole numbers kept as text in the node, so "4711" is converted to 4711
    // here, while article numbers stay text.
    if (k.TeileArt == QLatin1String("M"))
        _Material_Oeffnen(k.TeileNr.trimmed().toInt());
    else
        _Artikel_Oeffnen_Mit_Owner(this, k.TeileNr, 0, 0);
}

// Lets the user choose a part and adds it below the current node. The material list returns a
// number and the article list a text; both are brought to trimmed text for _Teil_Hinzufuegen. A
// cancelled or empty choice adds nothing.
void TFDispoAuftrag::_Teil_Auswaehlen_Und_Hinzufuegen(const QString& Art)
{
    if (Aktueller_Knoten().Nummer <= 0)
        return;
    QString nr;
    if (Art == QLatin1String("M")) {
        int material = 0;
        if (!_Materialliste_Auswahl(material) || material <= 0)
            return;
        nr = QString::number(material);
    } else if (!_Artikelliste_Auswahl(nr) || nr.trimmed().isEmpty()) {
        return;
    }
    _Teil_Hinzufuegen(nr.trimmed(), Art);
}

// Returns true only when a node was added. A refusal by the service, an exception and an unknown
// part are told apart because each has its own message; all three leave the tree and m_geaendert
// as they were.
bool TFDispoAuftrag::_Teil_Hinzufuegen(const QString& TeileNr, const QString& Art)
{
    const int ober = Aktueller_Knoten().Nummer;
    if (ober <= 0)
        return false;
    int neu = 0;
    try {
        const TErgebnis<int> r = Dienst()->Teil_Hinzufuegen(ober, TeileNr, Art);
        if (!_Ergebnis_Zeigen(r, QStringLiteral("TFDispoAuftrag._Teil_Hinzufuegen()")))
            return false;
        // The value may be taken only here, after _Ergebnis_Zeigen has accepted the result.
        neu = *r;
    } catch (const std::exception& e) {
        messageDlg(QStringLiteral("Das Teil konnte nicht hinzugefügt werden.\r\n") + QString::fromUtf8(e.what()),
                   MsgType::Error, mbOK);
        return false;
    }
    // The service answers 0 for a part number it does not find, which is not an error result and
    // so passes the check above.
    if (neu <= 0) {
        messageDlg((Art == QLatin1String("M") ? QStringLiteral("Das Material ") : QStringLiteral("Der Artikel ")) + TeileNr
                       + QStringLiteral(" wurde nicht gefunden."),
                   MsgType::Information, mbOK);
        return false;
    }
    m_geaendert = true;
    _Baum_Aufbauen();
    return true;
}
