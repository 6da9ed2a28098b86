/*
 * Lists the telephony module's calls and shows the customer and supplier data stored with the call
 * of the current row. The window keeps no calls of its own: a row carries the call's number, and
 * aktuell() looks the call up in the module again each time. The module's anrufeGeaendert runs
 * Anzeigen, which rebuilds the rows and then calls ZeileGewechselt to fill the pages; a row picked
 * by the user enters at ZeileGewechselt directly. The buttons pass the call's customer or supplier
 * number on to open documents and records.
 */
#include "communication/telephony/fenster/ftelefonie_in_info.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "communication/telephony/daten/dmtapi.h"
#include "communication/telephony/fenster/anrufeingang.h"
#include "communication/telephony/fenster/anruferbelege.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/bereichszugriff.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

namespace {

QPlainTextEdit* feld(QWidget* p, const char* name)
{
    auto* e = benannt(new QPlainTextEdit(p), name);
    e->setReadOnly(true);
    return e;
}

} // namespace

TFTelefonie_In_Info::TFTelefonie_In_Info(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FTelefonie_In_Info"));
    setClassName(QStringLiteral("TFTelefonie_In_Info"));
    setCaption(QStringLiteral("Eingehende Anrufe ..."));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    auto* v = new QVBoxLayout(this);
    auto* info = new QLabel(QStringLiteral("Zeigt Ihnen die letzten eingehenden Anrufe an. Sofern Firmen- und "
                                           "Kontaktdaten vorliegen, werden diese automatisch mit eingehendem Anruf "
                                           "ermittelt."),
                            this);
    info->setWordWrap(true);
    v->addWidget(info);
    auto* mitte = new QHBoxLayout;
    grdAnrufe = benannt(new QTreeWidget(this), "grdAnrufe");
    grdAnrufe->setHeaderLabels({QStringLiteral("Zeitpunkt"), QStringLiteral("Rufnummer")});
    grdAnrufe->setRootIsDecorated(false);
    grdAnrufe->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With this policy Qt builds the context menu from the widget's own actions, so adding the
    // action below is enough.
    grdAnrufe->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* entfernen = new QAction(QStringLiteral("Entfernen"), grdAnrufe);
    entfernen->setObjectName(QStringLiteral("mnuEntfernen"));
    grdAnrufe->addAction(entfernen);
    mitte->addWidget(grdAnrufe, 1);

    pcKontaktdaten = benannt(new QTabWidget(this), "pcKontaktdaten");
    tsKunde = benannt(new QWidget(pcKontaktdaten), "tsKunde");
    tsLieferant = benannt(new QWidget(pcKontaktdaten), "tsLieferant");
    // Builds one page and stores the new fields and buttons in the members passed by reference or
    // address. It has to run before the connects below, which use those members.
    auto seite = [](QWidget* s, QPlainTextEdit*& firma, QPlainTextEdit*& kontakt, const char* firmaName,
                        const char* kontaktName, std::initializer_list<std::pair<QPushButton**, const char*>> knoepfe,
                        std::initializer_list<const char*> texte) {
        auto* g = new QGridLayout(s);
        firma = feld(s, firmaName);
        kontakt = feld(s, kontaktName);
        g->addWidget(new QLabel(QStringLiteral("Firmendaten"), s), 0, 0);
        g->addWidget(firma, 1, 0);
        g->addWidget(new QLabel(QStringLiteral("Kontaktdaten"), s), 2, 0);
        g->addWidget(kontakt, 3, 0);
        auto* k = new QVBoxLayout;
        auto text = texte.begin();
        // Captions go to buttons by position, so texte needs an entry for each button in the same
        // order: the first customer button takes "Angebot", the fifth "Kundenstamm".
        for (auto [ziel, name] : knoepfe) {
            *ziel = fensterbau::knopf(s, QLatin1String(name), QString::fromUtf8(*text++));
            k->addWidget(*ziel);
        }
        k->addStretch();
        g->addLayout(k, 0, 1, 4, 1);
    };
    seite(tsKunde, mmKundeFirma, mmKundeKontakt, "mmKundeFirma", "mmKundeKontakt",
          {{&btnAngebot, "btnAngebot"}, {&btnAuftrag, "btnAuftrag"}, {&btnLieferschein, "btnLieferschein"},
           {&btnRechnung, "btnRechnung"}, {&btnKundenstamm, "btnKundenstamm"}},
          {"Angebot", "Auftrag", "Lieferschein", "Rechnung", "Kundenstamm"});
    seite(tsLieferant, mmLieferantFirma, mmLieferantKontakt, "mmLieferantFirma", "mmLieferantKontakt",
          {{&btnAnfrage, "btnAnfrage"}, {&btnBestellung, "btnBestellung"}, {&btnEingangsrechnung, "btnEingangsrechnung"},
           {&btnLieferantenstamm, "btnLieferantenstamm"}},
          {"Anfrage", "Bestellung", "Eingangsrechnung", "Lieferantenstamm"});
    // The order of these two calls fixes the indexes ZeileGewechselt works with: 0 is the customer
    // page, 1 the supplier page.
    pcKontaktdaten->addTab(tsKunde, QStringLiteral("Kunde"));
    pcKontaktdaten->addTab(tsLieferant, QStringLiteral("Lieferant"));
    mitte->addWidget(pcKontaktdaten, 2);
    v->addLayout(mitte);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    btnSchliessen = fensterbau::knopfInZeile(this, unten, "btnSchliessen", QStringLiteral("Schließen"));
    v->addLayout(unten);

    connect(btnSchliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(grdAnrufe, &QTreeWidget::currentItemChanged, this, [this] { ZeileGewechselt(); });
    connect(entfernen, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { EntfernenClick(); }); });
    // The flag kunde tells belegOeffnen whose number to look up: true for a customer's document,
    // false for a supplier's.
    const auto knopf = [this](QPushButton* b, TBelegArt art, bool kunde) {
        connect(b, &QPushButton::clicked, this, [this, art, kunde] { mv::vcl::guarded([=, this] { belegOeffnen(art, kunde); }); });
    };
    knopf(btnAngebot, TBelegArt::Angebot, true);
    knopf(btnAuftrag, TBelegArt::Auftrag, true);
    knopf(btnLieferschein, TBelegArt::Lieferschein, true);
    knopf(btnRechnung, TBelegArt::Rechnung, true);
    knopf(btnAnfrage, TBelegArt::Anfrage, false);
    knopf(btnBestellung, TBelegArt::Bestellung, false);
    knopf(btnEingangsrechnung, TBelegArt::Eingangsrechnung, false);
    // The returned bool is not used: for a call without a customer number the click opens nothing
    // and shows no message.
    connect(btnKundenstamm, &QPushButton::clicked, this, [this] {
        if (const TAnruf* a = aktuell())
            _Kundenstamm_Oeffnen(a->Kunden_Nummer);
    });
    connect(btnLieferantenstamm, &QPushButton::clicked, this, [this] {
        if (const TAnruf* a = aktuell())
            _Lieferantenstamm_Oeffnen(a->Lieferanten_Nummer);
    });
    // The window is the context of both connections, so Qt ends them when it is destroyed. Without
    // a module it still opens, with an empty list.
    if (TDM_TAPI* m = modul()) {
        connect(m, &TDM_TAPI::anrufeGeaendert, this, [this] { Anzeigen(); });
        // what went wrong looking up a caller, in the program's problem report
        connect(m, &TDM_TAPI::sucheOffen, this, [m] {
            _Ergebnis_Zeigen(m->_Offene_Suche_Nehmen(), QStringLiteral("TDM_TAPI._Anrufer_Ermitteln"));
        });
    }
    Anzeigen();
}

TDM_TAPI* TFTelefonie_In_Info::modul() const
{
    // Asked for by name at each use instead of being kept. The cast gives nullptr when there is no
    // module or it has another type, so callers test the result.
    return qobject_cast<TDM_TAPI*>(_Bereichsmodul(QStringLiteral("TDM_TAPI")));
}

const TAnruf* TFTelefonie_In_Info::aktuell() const
{
    TDM_TAPI* m = modul();
    QTreeWidgetItem* i = grdAnrufe->currentItem();
    if (!m || !i)
        return nullptr;
    // The row is matched by the number Anzeigen stored in it, not by its position. A number the
    // module no longer lists gives nullptr, just as a missing current row does.
    const int nr = i->data(0, Qt::UserRole).toInt();
    for (const TAnruf& a : m->Anrufe())
        if (a.Nummer == nr)
            return &a;
    return nullptr;
}

void TFTelefonie_In_Info::Anzeigen()
{
    TDM_TAPI* m = modul();
    {
        // Clearing the list and setting the current row would each emit currentItemChanged and run
        // ZeileGewechselt on a half-built list. The inner block ends the blocking before the
        // single call below.
        const QSignalBlocker b(grdAnrufe);
        grdAnrufe->clear();
        if (m)
            for (const TAnruf& a : m->Anrufe()) {
                auto* i = new QTreeWidgetItem(
                    QStringList{a.Zeitpunkt.toString(QStringLiteral("dd.MM.yy    hh:mm")), a.Rufnummer});
                i->setData(0, Qt::UserRole, a.Nummer);
                grdAnrufe->addTopLevelItem(i);
            }
        // the newest call first
        grdAnrufe->setCurrentItem(grdAnrufe->topLevelItem(0));
    }
    // Needed because the signals were blocked. It also runs for an empty list, where
    // topLevelItem(0) is null, no row is current and the pages are emptied.
    ZeileGewechselt();
}

void TFTelefonie_In_Info::ZeileGewechselt()
{
    const TAnruf* a = aktuell();
    pcKontaktdaten->setVisible(grdAnrufe->topLevelItemCount() > 0);
    // The company data decide whether a side counts as found; contact data alone do not bring up
    // its tab.
    const bool kunde = a && !a->Kunde_Firmendaten.isEmpty();
    const bool lieferant = a && !a->Lieferant_Firmendaten.isEmpty();
    mmKundeFirma->setPlainText(a ? a->Kunde_Firmendaten : QString());
    mmKundeKontakt->setPlainText(a ? a->Kunde_Kontaktdaten : QString());
    mmLieferantFirma->setPlainText(a ? a->Lieferant_Firmendaten : QString());
    mmLieferantKontakt->setPlainText(a ? a->Lieferant_Kontaktdaten : QString());
    // Tabs are shown or hidden before the index is set, because Qt picks another current tab by
    // itself when the current one is hidden.
    pcKontaktdaten->setTabVisible(0, kunde);
    pcKontaktdaten->setTabVisible(1, lieferant);
    // The customer comes first when both sides were found. A call known just as a supplier's gives
    // kunde false and lieferant true: tab 0 is hidden and index 1 is chosen.
    if (!a || kunde)
        pcKontaktdaten->setCurrentIndex(0);
    else
        pcKontaktdaten->setCurrentIndex(1);
}

// Changes the module's list, not the rows: the module's anrufeGeaendert then runs Anzeigen, which
// rebuilds them and makes the first row current again.
void TFTelefonie_In_Info::EntfernenClick()
{
    const TAnruf* a = aktuell();
    if (!a)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den gewählten Anruf löschen?"), mv::vcl::MsgType::Confirmation,
                            mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    modul()->_Anruf_Entfernen(a->Nummer);
}

void TFTelefonie_In_Info::belegOeffnen(TBelegArt Art, bool Kunde)
{
    const TAnruf* a = aktuell();
    if (!a)
        return;
    // Success and refusal both go to _Ergebnis_Zeigen; this is where the user gets the text when
    // the caller has no document of the kind.
    _Ergebnis_Zeigen(_Beleg_Oeffnen(*modul(), Art, Kunde ? a->Kunden_Nummer : a->Lieferanten_Nummer));
}

void TFTelefonie_In_Info::doClose(mv::vcl::CloseAction& action)
{
    // The base class runs first, so that Hide below replaces whatever it left in action. Without a
    // window side its choice stands.
    TFQuorForm_MV::doClose(action);
    // freed by the window side's timer, never inside one of its own handlers
    if (TDM_TAPI* m = modul()) {
        if (TAnrufEingang* eingang = _Anruf_Eingang_Von(*m)) {
            // The hidden window lives on until the timer frees it. Cutting the module's signals
            // keeps it from rebuilding its list or taking a lookup result meant for the window
            // that replaces it.
            disconnect(m, nullptr, this, nullptr);
            action = mv::vcl::CloseAction::Hide;
            eingang->_Fenster_Geschlossen();
        }
    }
}
