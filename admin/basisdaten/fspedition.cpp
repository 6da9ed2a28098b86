/*
 * Lists the forwarding agents in a grid that is edited in place and passes each change to the
 * interface ISpeditionen; the form runs no SQL of its own. Laden has the interface fill the grid,
 * and adding, deleting and a successful change all end in a new Laden, so the list shows what is
 * stored. There is no separate save step: when the grid finishes writing a row, Zeile_Geschrieben
 * sends that row's values. Failures go through _Ergebnis_Zeigen, whose result decides whether a
 * method continues.
 */
#include "admin/basisdaten/fspedition.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/speditionen.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

TFSpedition::TFSpedition(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FSpedition"));
    setClassName(QStringLiteral("TFSpedition"));
    setCaption(QStringLiteral("Speditionen und Transportdienste"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(900, 480);
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Speditionen und Transportdienste"), QString(), 40);
    v->addWidget(ip_Kopf);
    grdSpeditionen = benannt(new mv::comp::TwowDBGrid(this), "grdSpeditionen");
    grdSpeditionen->KeyField = QStringLiteral("NUMMER");
    // Field name and title for each column. The field name also serves as the column name, so
    // ColumnByName and the reads by name in Zeile_Geschrieben depend on these spellings.
    const QList<QPair<const char*, const char*>> spalten = {
        {"NUMMER", "Nummer"},       {"NAME", "Name"},
        {"BEZEICHNUNG", "Bezeichnung"}, {"STRASSE", "Straße"},
        {"LAND", "Land"},           {"PLZ", "PLZ"},
        {"ORT", "Ort"},             {"VDA_TRANS_PARTNER_NR", "Partner Nr."},
        {"VDA_TRANS_MITTEL_SCHLUESSEL", "Mittel Schlüssel"}, {"VDA_TRANS_MITTEL_NUMMER", "Mittel Nummer"}};
    for (const auto& s : spalten) {
        mv::comp::TwowDBGridColumn* c = grdSpeditionen->Columns().Add();
        c->SetName(QLatin1String(s.first));
        c->SetFieldName(QLatin1String(s.first));
        // The titles hold umlauts and are therefore read as UTF-8; the names are plain ASCII, for
        // which Latin-1 is enough.
        c->SetTitle(QString::fromUtf8(s.second));
    }
    // Saving hangs on this event, which covers rows typed over in the list as well as the new row
    // opened by Hinzufuegen.
    grdSpeditionen->OnEndWriting = [this](mv::comp::TwowCustomDBGrid&) {
        mv::vcl::guarded([this] { Zeile_Geschrieben(); });
    };
    v->addWidget(grdSpeditionen, 1);
    auto* k = new QHBoxLayout;
    btnLoeschen = mv::vcl::button(this, QStringLiteral("btnLoeschen"), QStringLiteral("Löschen"));
    btnHinzufuegen = mv::vcl::button(this, QStringLiteral("btnHinzufuegen"), QStringLiteral("Hinzufügen"));
    btnAktualisieren = mv::vcl::button(this, QStringLiteral("btnAktualisieren"), QStringLiteral("Aktualisieren"));
    btnSpeichern = mv::vcl::button(this, QStringLiteral("btnSpeichern"), QStringLiteral("Speichern"));
    btnSpeichern->hide();
    btnSpeichern->setEnabled(false);
    btnSchliessen = mv::vcl::button(this, QStringLiteral("btnSchliessen"), QStringLiteral("Schließen"));
    for (QPushButton* b : {btnLoeschen, btnHinzufuegen, btnAktualisieren, btnSpeichern})
        k->addWidget(b);
    k->addStretch(1);
    k->addWidget(btnSchliessen);
    v->addLayout(k);
    connect(btnLoeschen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Loeschen(); }); });
    connect(btnHinzufuegen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Hinzufuegen(); }); });
    connect(btnAktualisieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Laden(); }); });
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { close(); });
}

void TFSpedition::FormCreate()
{
    Laden();
}

bool TFSpedition::Laden()
{
    return _Ergebnis_Zeigen(Schnittstelle<ISpeditionen>().Anzeigen(*grdSpeditionen),
                            QStringLiteral("T_dataSpedition._Get_Speditionen()"));
}

void TFSpedition::Hinzufuegen()
{
    // The agent is created with default values first and filled in afterwards, because the edit in
    // the grid needs an existing number to write to. An edit that is broken off therefore leaves
    // the created record in place.
    const TErgebnis<int> nummer = Schnittstelle<ISpeditionen>().Neu(TSpeditionsdaten());
    // The order of the tests matters: Laden runs after a successful creation, and *nummer is read
    // below only when both have succeeded.
    if (!_Ergebnis_Zeigen(nummer, QStringLiteral("T_dataSpedition._Spedition_Erzeugen()")) || !Laden())
        return;
    // The reload may leave another row current, so the new number is looked up before the editor
    // opens in its NAME cell.
    grdSpeditionen->Locate(QStringLiteral("NUMMER"), *nummer);
    if (mv::comp::TwowDBGridColumn* c = grdSpeditionen->Columns().ColumnByName(QStringLiteral("NAME")))
        grdSpeditionen->StartInlineEdit(*c);
}

void TFSpedition::Loeschen()
{
    if (grdSpeditionen->Count() == 0)
        return;
    ISpeditionen& speditionen = Schnittstelle<ISpeditionen>();
    // The number is taken once, before the dialogs, so the check and the deletion concern the same
    // agent.
    const int nummer = grdSpeditionen->GetAsInteger(QStringLiteral("NUMMER"));
    // without the count the agent stays: bookings it cannot see might name it
    const TErgebnis<int> buchungen = speditionen.Palettenbuchungen(nummer);
    if (!_Ergebnis_Zeigen(buchungen, QStringLiteral("T_dataSpedition._Get_Spedition_AnzahlPalettenVerwendet()")))
        return;
    // Existing pallet bookings rule out the deletion, so this is settled before the user is asked
    // to confirm.
    if (*buchungen > 0) {
        mv::vcl::messageDlg(QStringLiteral("Die Spedition kann nicht gelöscht werden, da bereits\r\n"
                                           "Palettenbuchungen für diese Spedition existieren."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie diese Spedition wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    _Ergebnis_Zeigen(speditionen.Loeschen(nummer), QStringLiteral("T_dataSpedition._Spedition_Loeschen()"));
    // Runs after a failed deletion too, so the grid again shows the stored agents.
    Laden();
}

void TFSpedition::Zeile_Geschrieben()
{
    if (grdSpeditionen->Count() == 0)
        return;
    const auto text = [this](const char* spalte) { return grdSpeditionen->GetAsString(QLatin1String(spalte)); };
    bool zahl = false;
    // The key is typed as text but passed on as a number. " 12 " gives 12; an empty cell, "A1" or
    // a value too large for int leaves zahl false, and 0 is sent below.
    const int schluessel = text("VDA_TRANS_MITTEL_SCHLUESSEL").trimmed().toInt(&zahl);
    // The whole row is sent, not just the changed cell. A new editable column has to be copied
    // here as well, otherwise its default value goes to the interface.
    TSpeditionsdaten d;
    d.Name = text("NAME");
    d.Bezeichnung = text("BEZEICHNUNG");
    d.Strasse = text("STRASSE");
    d.Plz = text("PLZ");
    d.Ort = text("ORT");
    d.Land = text("LAND");
    d.TransPartnerNr = text("VDA_TRANS_PARTNER_NR");
    d.TransMittelNr = text("VDA_TRANS_MITTEL_NUMMER");
    d.TransMittelSchluessel = zahl ? schluessel : 0;
    // The list is reloaded after a successful change; after a reported failure the reload is
    // skipped.
    if (_Ergebnis_Zeigen(Schnittstelle<ISpeditionen>().Aendern(grdSpeditionen->GetAsInteger(QStringLiteral("NUMMER")), d),
                         QStringLiteral("T_dataSpedition._Spedition_Aendern()")))
        Laden();
}
