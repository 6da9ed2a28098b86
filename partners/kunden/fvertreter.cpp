#include "partners/kunden/fvertreter.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "partners/kunden/fensterteile.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

// --- the dialog -------------------------------------------------------------------------------

TFVertreterBearbeiten::TFVertreterBearbeiten(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("FVertreterBearbeiten"));
    setCaption(QStringLiteral("Bearbeiten von Vertreter"));
    ta_Vertreter = fensterbau::transaktion(this, "ta_Vertreter");
    fensterbau::anbinden({ta_Vertreter}, {});
    m_dienst = std::make_unique<TVertreterDienst>(ta_Vertreter);
    auto* haupt = new QVBoxLayout(this);
    auto* karte = benannt(new QGroupBox(QStringLiteral("Personalkarte"), this), "grp_Personalkarte");
    auto* f = new QFormLayout(karte);
    const auto feld = [&](const char* name, const QString& titel, int laenge) {
        auto* e = benannt(new QLineEdit(karte), name);
        e->setMaxLength(laenge);
        f->addRow(titel, e);
        return e;
    };
    edt_Nachname = feld("edt_Nachname", QStringLiteral("Nachname"), 40);
    edt_Vorname = feld("edt_Vorname", QStringLiteral("Vorname"), 40);
    edt_Strasse = feld("edt_Strasse", QStringLiteral("Strasse/Nr."), 50);
    auto* plzOrt = new QHBoxLayout;
    edt_Plz = benannt(new QLineEdit(karte), "edt_Plz");
    edt_Plz->setMaxLength(10);
    edt_Ort = benannt(new QLineEdit(karte), "edt_Ort");
    edt_Ort->setMaxLength(100);
    plzOrt->addWidget(edt_Plz, 1);
    plzOrt->addWidget(edt_Ort, 3);
    f->addRow(QStringLiteral("Plz/Ort"), plzOrt);
    edt_Telefon = feld("edt_Telefon", QStringLiteral("Telefon"), 40);
    edt_Mobil = feld("edt_Mobil", QStringLiteral("Mobil"), 40);
    edt_Email = feld("edt_Email", QStringLiteral("E-Mail"), 100);
    edt_Fax = feld("edt_Fax", QStringLiteral("Fax"), 40);
    mem_Provision = benannt(new QPlainTextEdit(karte), "mem_Provision");
    mem_Bemerkung = benannt(new QPlainTextEdit(karte), "mem_Bemerkung");
    f->addRow(QStringLiteral("Provision"), mem_Provision);
    f->addRow(QStringLiteral("Bemerkung"), mem_Bemerkung);
    haupt->addWidget(karte, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    btnSpeichern = mv::vcl::button(this, QStringLiteral("btnSpeichern"), QStringLiteral("Speichern"));
    btnAbbrechen = mv::vcl::button(this, QStringLiteral("btnAbbrechen"), QStringLiteral("Abbrechen"));
    knoepfe->addWidget(btnSpeichern);
    knoepfe->addWidget(btnAbbrechen);
    haupt->addLayout(knoepfe);
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnSpeichernClick(); }); });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
}

TFVertreterBearbeiten::~TFVertreterBearbeiten() { fensterbau::abschliessen(ta_Vertreter); }

void TFVertreterBearbeiten::Setzen(const TVertreter& v)
{
    Vertreter = v;
    edt_Nachname->setText(v.Nachname);
    edt_Vorname->setText(v.Vorname);
    edt_Strasse->setText(v.Strasse);
    edt_Plz->setText(v.Plz);
    edt_Ort->setText(v.Ort);
    edt_Telefon->setText(v.Telefon);
    edt_Mobil->setText(v.Mobil);
    edt_Email->setText(v.Email);
    edt_Fax->setText(v.Fax);
    mem_Provision->setPlainText(v.Provisionsvereinbarung);
    mem_Bemerkung->setPlainText(v.Bemerkung);
}

void TFVertreterBearbeiten::btnSpeichernClick()
{
    TVertreter v = Vertreter;
    v.Nachname = edt_Nachname->text();
    v.Vorname = edt_Vorname->text();
    v.Strasse = edt_Strasse->text();
    v.Plz = edt_Plz->text();
    v.Ort = edt_Ort->text();
    v.Telefon = edt_Telefon->text();
    v.Mobil = edt_Mobil->text();
    v.Email = edt_Email->text();
    v.Fax = edt_Fax->text();
    v.Provisionsvereinbarung = mem_Provision->toPlainText();
    v.Bemerkung = mem_Bemerkung->toPlainText();
    // a failure was shown; the dialog stays open with what was typed
    if (!m_dienst->_Vertreter_Speichern(v))
        return;
    Vertreter = v;
    setModalResult(mv::vcl::mrOk);
}

// --- the window -------------------------------------------------------------------------------

namespace {

using kundenfenster::abfrage;

} // namespace

TFVertreter::TFVertreter(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FVertreter"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(1000, 640);
    ta_View = fensterbau::transaktion(this, "ta_View");
    m_dienst = std::make_unique<TVertreterDienst>(fensterbau::transaktion(this, "ta_Vertreter"));
    qry_Vertreter = abfrage(this, "qry_Vertreter", ta_View,
                            QStringLiteral("Select NUMMER, NACHNAME, VORNAME, PLZ, ORT, STRASSE, TELEFON, MOBIL, EMAIL, "
                                           "FAX, PROVISIONSVEREINBARUNG, BEMERKUNG From VERTRETER Order By NACHNAME, "
                                           "VORNAME"),
                            ds_Vertreter, "ds_Vertreter");
    qry_Kunden = abfrage(this, "qry_Kunden", ta_View,
                         QStringLiteral("Select SUCHNAME, KUNDENNR, NAME, BEZEICHNUNG From KUNDEN Where VERTRETERNR = "
                                        ":IVERTRETERNR And VERTRETERNR > 0 Order By SUCHNAME"),
                         ds_Kunden, "ds_Kunden");
    qry_Auftraege = abfrage(this, "qry_Auftraege", ta_View,
                            QStringLiteral("Select BESTDATUM, AUFTRAGNR, BESTELLNR, KUNDENUM, NAME, NETTOSUMME From "
                                           "AUFSTAMM Where VERTRETERNR = :IVERTRETERNR And VERTRETERNR > 0 Order By "
                                           "BESTDATUM Desc"),
                            ds_Auftraege, "ds_Auftraege");

    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(
        this, QStringLiteral("Außendienstmitarbeiter"),
        QStringLiteral("Hier werden Außendienstmitarbeiter erfasst und verwaltet. Im linken Fensterbereich stehen Ihnen "
                       "in Listenform alle Außendienstmitarbeiter zur Auswahl. Zugeordnete Kunden und Aufträge werden "
                       "mit Auswahl der Außendienstmitarbeiter im unteren linken Fensterbereich angezeigt."),
        60);
    setCaption(QStringLiteral("Außendienstmitarbeiter"));
    haupt->addWidget(ip_Kopf);
    auto* teiler = new QSplitter(Qt::Vertical, this);
    auto* liste = benannt(new QGroupBox(QStringLiteral("Übersicht über Außendienstmitarbeiter"), teiler), "grp_Liste");
    auto* ll = new QVBoxLayout(liste);
    grd_Vertreter = benannt(new mv::comp::TwowDBGrid(liste), "grd_Vertreter");
    _Raster_Einrichten(grd_Vertreter, ds_Vertreter,
                       {{QStringLiteral("NACHNAME"), QStringLiteral("Nachname")},
                        {QStringLiteral("VORNAME"), QStringLiteral("Vorname")},
                        {QStringLiteral("STRASSE"), QStringLiteral("Straße")},
                        {QStringLiteral("PLZ"), QStringLiteral("PLZ")},
                        {QStringLiteral("ORT"), QStringLiteral("Ort")},
                        {QStringLiteral("MOBIL"), QStringLiteral("Mobil")},
                        {QStringLiteral("TELEFON"), QStringLiteral("Telefon")},
                        {QStringLiteral("EMAIL"), QStringLiteral("E-Mail")}});
    grd_Vertreter->KeyField = QStringLiteral("NUMMER");
    ll->addWidget(grd_Vertreter);
    pc_Zuordnung = benannt(new QTabWidget(teiler), "pc_Zuordnung");
    grd_Kunden = benannt(new mv::comp::TwowDBGrid(pc_Zuordnung), "grd_Kunden");
    _Raster_Einrichten(grd_Kunden, ds_Kunden,
                       {{QStringLiteral("KUNDENNR"), QStringLiteral("Kunde~Nummer *")},
                        {QStringLiteral("SUCHNAME"), QStringLiteral("Kunde~Suchname")},
                        {QStringLiteral("NAME"), QStringLiteral("Kunde~Name")},
                        {QStringLiteral("BEZEICHNUNG"), QStringLiteral("Kunde~Bezeichnung")}});
    grd_Kunden->KeyField = QStringLiteral("KUNDENNR");
    pc_Zuordnung->addTab(grd_Kunden, QStringLiteral("Kunden"));
    grd_Auftraege = benannt(new mv::comp::TwowDBGrid(pc_Zuordnung), "grd_Auftraege");
    _Raster_Einrichten(grd_Auftraege, ds_Auftraege,
                       {{QStringLiteral("AUFTRAGNR"), QStringLiteral("Auftrag~Nummer *")},
                        {QStringLiteral("BESTDATUM"), QStringLiteral("Auftrag~Datum")},
                        {QStringLiteral("BESTELLNR"), QStringLiteral("Auftrag~Bestellnummer")},
                        {QStringLiteral("KUNDENUM"), QStringLiteral("Kunde~Nummer *")},
                        {QStringLiteral("NAME"), QStringLiteral("Kunde~Suchname")},
                        {QStringLiteral("NETTOSUMME"), QStringLiteral("Summe")}});
    grd_Auftraege->KeyField = QStringLiteral("AUFTRAGNR");
    pc_Zuordnung->addTab(grd_Auftraege, QStringLiteral("Aufträge"));
    haupt->addWidget(teiler, 1);

    auto* knoepfe = new QHBoxLayout;
    btn_Neu = mv::vcl::button(this, QStringLiteral("btn_Neu"), QStringLiteral("Neu"));
    btn_Neu->setToolTip(QStringLiteral("Neuen Außendienstmitarbeiter anlegen"));
    btn_Bearbeiten = mv::vcl::button(this, QStringLiteral("btn_Bearbeiten"), QStringLiteral("Bearbeiten"));
    btn_Loeschen = mv::vcl::button(this, QStringLiteral("btn_Loeschen"), QStringLiteral("Löschen"));
    btn_Loeschen->setToolTip(QStringLiteral("Außendienstmitarbeiter entfernen"));
    btn_Umsatz = mv::vcl::button(this, QStringLiteral("btn_Umsatz"), QStringLiteral("Umsatz"));
    btn_Umsatz->setToolTip(QStringLiteral("Umsatz des Außendienstmitarbeiters anzeigen"));
    btn_Aktualisieren = mv::vcl::button(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    for (QPushButton* b : {btn_Neu, btn_Bearbeiten, btn_Loeschen, btn_Umsatz, btn_Aktualisieren})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btn_Schliessen);
    haupt->addLayout(knoepfe);

    connect(btn_Neu, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Neu(); }); });
    connect(btn_Bearbeiten, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Bearbeiten(); }); });
    connect(btn_Loeschen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Loeschen(); }); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Vertreter_Laden(); }); });
    connect(btn_Umsatz, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            if (Aktuelle_Nummer() <= 0)
                return;
            _Umsatzauswertung_Oeffnen(
                QStringLiteral("Vertreter"),
                TVertreterDienst::_Anzeigename(qry_Vertreter->fieldByName(QStringLiteral("NACHNAME")).asString(),
                                               qry_Vertreter->fieldByName(QStringLiteral("VORNAME")).asString()),
                Aktuelle_Nummer());
        });
    });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    qry_Vertreter->afterScroll = [this](mv::db::DataSet&) { _Zuordnungen_Laden(); };
    grd_Kunden->OnDataDblClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        if (spalte.compare(QStringLiteral("KUNDENNR"), Qt::CaseInsensitive) == 0 && qry_Kunden->active()
            && !qry_Kunden->isEmpty())
            _Kunde_Oeffnen_Text(qry_Kunden->fieldByName(QStringLiteral("KUNDENNR")).asString());
    };
    grd_Auftraege->OnDataDblClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        if (!qry_Auftraege->active() || qry_Auftraege->isEmpty())
            return;
        if (spalte.compare(QStringLiteral("AUFTRAGNR"), Qt::CaseInsensitive) == 0)
            _Auftrag_Oeffnen(qry_Auftraege->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger());
        else if (spalte.compare(QStringLiteral("KUNDENUM"), Qt::CaseInsensitive) == 0)
            _Kunde_Oeffnen_Text(qry_Auftraege->fieldByName(QStringLiteral("KUNDENUM")).asString());
    };
}

TFVertreter::~TFVertreter() = default;

void TFVertreter::FormCreate()
{
    TFQuorForm_MV::FormCreate();
    fensterbau::anbinden({ta_View, findChild<mv::db::Transaction*>(QStringLiteral("ta_Vertreter"))},
                         {qry_Vertreter, qry_Kunden, qry_Auftraege});
}

void TFVertreter::doShow()
{
    TFQuorForm_MV::doShow();
    if (!m_geoeffnet) {
        m_geoeffnet = true;
        _Vertreter_Laden();
    }
}

void TFVertreter::doClose(mv::vcl::CloseAction& action)
{
    for (mv::db::Query* q : {qry_Auftraege, qry_Kunden, qry_Vertreter})
        q->close();
    fensterbau::abschliessen(ta_View);
    TFQuorForm_MV::doClose(action);
}

int TFVertreter::Aktuelle_Nummer() const
{
    if (!qry_Vertreter->active() || qry_Vertreter->isEmpty())
        return 0;
    return qry_Vertreter->fieldByName(QStringLiteral("NUMMER")).asInteger();
}

void TFVertreter::_Vertreter_Laden()
{
    const int merken = Aktuelle_Nummer();
    try {
        for (mv::db::Query* q : {qry_Auftraege, qry_Kunden, qry_Vertreter})
            q->close();
        if (ta_View->active())
            ta_View->commit();
        ta_View->start();
        qry_Vertreter->open();
        if (merken > 0)
            qry_Vertreter->locate(QStringLiteral("NUMMER"), merken);
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung_Dataset(qry_Vertreter, QStringLiteral("TFVertreter._Vertreter_Laden()"),
                                                QStringLiteral("Fehler beim Ausführen der Abfrage (Vertreter)."),
                                                QString(), &e);
    }
    _Zuordnungen_Laden();
}

void TFVertreter::_Zuordnungen_Laden()
{
    const int nr = Aktuelle_Nummer();
    for (mv::db::Query* q : {qry_Kunden, qry_Auftraege}) {
        try {
            q->close();
            if (nr <= 0 || !ta_View->active())
                continue;
            q->paramByName(QStringLiteral("IVERTRETERNR")).setAsInteger(nr);
            q->open();
        } catch (const std::exception& e) {
            if (_dataGlobal)
                _dataGlobal->_Fehlermeldung_Dataset(q, QStringLiteral("TFVertreter._Zuordnungen_Laden()"),
                                                    QStringLiteral("Fehler beim Ausführen der Abfrage (Zuordnungen)."),
                                                    QString(), &e);
        }
    }
}

void TFVertreter::bearbeiten(int Nummer)
{
    auto* d = mv::vcl::createForm<TFVertreterBearbeiten>(this);
    TVertreter v;
    if (Nummer > 0)
        m_dienst->_Vertreter_Laden(Nummer, v);
    d->Setzen(v);
    const int ergebnis = d->showModal();
    const int neu = d->Vertreter.Nummer;
    d->free();
    if (ergebnis == mv::vcl::mrOk) {
        _Vertreter_Laden();
        if (neu > 0)
            qry_Vertreter->locate(QStringLiteral("NUMMER"), neu);
    }
}

void TFVertreter::Neu() { bearbeiten(0); }

void TFVertreter::Bearbeiten()
{
    if (Aktuelle_Nummer() > 0)
        bearbeiten(Aktuelle_Nummer());
}

void TFVertreter::Loeschen()
{
    const int nr = Aktuelle_Nummer();
    if (nr <= 0)
        return;
    // a deleted agent closes the window, as it always did
    if (m_dienst->_Vertreter_Loeschen(nr, qry_Vertreter->fieldByName(QStringLiteral("NACHNAME")).asString()))
        close();
}
