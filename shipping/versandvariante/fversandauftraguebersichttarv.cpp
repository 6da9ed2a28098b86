// The overview of variant shipping orders.
#include "shipping/versandvariante/fversandauftraguebersichttarv.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/listenfenster.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"
#include "shipping/versandvariante/fversandauftragtarv.h"
#include "shipping/versandvariante/gitterfarben.h"
#include "shipping/versandvariante/versandauftragsuche.h"

using fensterbau::benannt;

// Opens without preset filters. As neither an order nor a delivery note is given, doShow starts no
// query and the list stays empty until the user asks for it.
TFVersandauftragUebersicht_Tarv::TFVersandauftragUebersicht_Tarv(QWidget* owner) : TFListenfenster(owner)
{
    aufbauen();
    _Set_Filter(-1, -1, QString());
}

TFVersandauftragUebersicht_Tarv::TFVersandauftragUebersicht_Tarv(QWidget* owner, int LieferscheinNr,
                                                                 const QString& KundenNr)
    : TFListenfenster(owner)
{
    // The controls have to exist first, because _Set_Filter writes into them.
    aufbauen();
    _Set_Filter(-1, LieferscheinNr, KundenNr);
}

TFVersandauftragUebersicht_Tarv::~TFVersandauftragUebersicht_Tarv() = default;

// Sets up the filter row, the columns and the handlers on top of the list window. It loads
// nothing.
void TFVersandauftragUebersicht_Tarv::aufbauen()
{
    Liste_Einrichten(QStringLiteral("TFVersandauftragUebersicht_Tarv"), QStringLiteral("Übersicht Versandaufträge (Tarv)"),
                     QStringLiteral("Verschaffen Sie sich hier einen Überblick über die erfassten Versandaufträge zu "
                                    "Lieferscheinen und/oder Aufträgen. Mittels Klick auf den Tabellentitel wechslen "
                                    "Sie zu den entsprechenden Bereichen."));
    setObjectName(QStringLiteral("TFVersandauftragUebersicht_Tarv"));
    zDesignCategoryName = QStringLiteral("STANDARD");
    resize(1100, 600);
    ta_Liste->setObjectName(QStringLiteral("ta_Uebersicht"));
    auto* filter = new QGridLayout;
    auto zahlFeld = [this](const char* name) {
        auto* e = benannt(new QLineEdit(pnl_Filter), name);
        // Accepts whole numbers from 0 to 2147483647, the largest value of a 32-bit int. The
        // validator restricts typing only; text set by code, as in _Set_Filter, is not checked.
        e->setValidator(new QIntValidator(0, 2147483647, e));
        return e;
    };
    edt_Versandauftragsnummer = zahlFeld("edt_Versandauftragsnummer");
    edt_KundeNummer = zahlFeld("edt_KundeNummer");
    edt_LieferscheinNr = zahlFeld("edt_LieferscheinNr");
    edt_AuftragNr = zahlFeld("edt_AuftragNr");
    chb_Geloescht = benannt(new QCheckBox(QStringLiteral("Gelöscht"), pnl_Filter), "chb_Geloescht");
    dtp_Von = fensterbau::datumsfeld(pnl_Filter, "dtp_Von");
    dtp_Bis = fensterbau::datumsfeld(pnl_Filter, "dtp_Bis");
    int spalte = 0;
    // Adds one filter as a grid column with title, control and a button that clears it. The
    // captured counter moves on with each call, so the order of the calls is the order on screen.
    // The control needs its object name beforehand, as the button's name is built from it, for
    // example "btn_Leeren_edt_AuftragNr".
    auto feld = [&](const QString& titel, QWidget* w, std::function<void()> leeren) {
        filter->addWidget(new QLabel(titel, pnl_Filter), 0, spalte);
        filter->addWidget(w, 1, spalte);
        auto* b = fensterbau::knopf(pnl_Filter, QStringLiteral("btn_Leeren_") + w->objectName(), QStringLiteral("x"));
        b->setMaximumWidth(24);
        connect(b, &QPushButton::clicked, this, std::move(leeren));
        filter->addWidget(b, 2, spalte);
        ++spalte;
    };
    feld(QStringLiteral("Versandauftragsnummer"), edt_Versandauftragsnummer, [this] { edt_Versandauftragsnummer->clear(); });
    feld(QStringLiteral("Kundennummer"), edt_KundeNummer, [this] { edt_KundeNummer->clear(); });
    feld(QStringLiteral("Lieferscheinnummer"), edt_LieferscheinNr, [this] { edt_LieferscheinNr->clear(); });
    feld(QStringLiteral("Auftragsnummer"), edt_AuftragNr, [this] { edt_AuftragNr->clear(); });
    // The check box carries its own caption, so the title above it stays empty.
    feld(QString(), chb_Geloescht, [this] { chb_Geloescht->setChecked(false); });
    feld(QStringLiteral("Datum von"), dtp_Von, [this] { fensterbau::datumLeeren(dtp_Von); });
    feld(QStringLiteral("bis"), dtp_Bis, [this] { fensterbau::datumLeeren(dtp_Bis); });
    btn_FilterLeeren = fensterbau::knopf(pnl_Filter, "btn_FilterLeeren", QStringLiteral("Filter leeren"));
    // After seven filters spalte is 7, which puts this button in the next free column, level with
    // the controls.
    filter->addWidget(btn_FilterLeeren, 1, spalte);
    // "Aktualisieren" follows at the end of the filter row
    Filterleiste()->addLayout(filter);

    // A second name for the same grid, not a copy; changes through either pointer affect one
    // object.
    wowgrd_Versandauftraege = grd_Liste;
    grd_Liste->setObjectName(QStringLiteral("wowgrd_Versandauftraege"));
    grd_Liste->MultiSelect = false;
    for (const auto& [feldname, titel] : versandauftragSpalten_Tarv(true))
        Spalte(QLatin1String(feldname), titel);
    grd_Liste->KeyField = QStringLiteral("NUMMER");
    Beobachten(QStringLiteral("VERSANDAUFTRAG"));
    geloeschteFaerben_Tarv(grd_Liste);

    // Only empties the controls. The handler starts no query itself, so the rows shown still
    // belong to the former filter until the list is refreshed.
    connect(btn_FilterLeeren, &QPushButton::clicked, this, [this] {
        for (QLineEdit* e : {edt_Versandauftragsnummer, edt_KundeNummer, edt_LieferscheinNr, edt_AuftragNr})
            e->clear();
        fensterbau::datumLeeren(dtp_Von);
        fensterbau::datumLeeren(dtp_Bis);
        chb_Geloescht->setChecked(false);
    });
    grd_Liste->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { _Versandauftrag_Oeffnen(); };
    grd_Liste->OnTitleClick = [this](mv::comp::TwowCustomDBGrid& g, const QString& spalte) {
        if (g.Count() <= 0)
            return;
        if (spalte.toUpper() == QLatin1String("NUMMER")) {
            _Versandauftrag_Oeffnen();
        } else if (spalte.toUpper() == QLatin1String("KUNDE_NUMMER")) {
            const QString klasse = QStringLiteral("TFKunden");
            // Access to the customer area is checked before the form is opened; without it the
            // click has no effect.
            if (!_Bereichsfenster_Fuer_Befehl(klasse))
                return;
            _Formular_Oeffnen(klasse, false, nullptr, TFormularSchluessel(g.GetAsString(QStringLiteral("KUNDE_NUMMER"))));
        }
    };
}

// Keeps the given values for doShow and copies the usable ones into the edits. With -1, 4711 and "
// 1020 " the delivery note shows 4711, the customer 1020, and the order edit is untouched. Unset
// values do not clear what an edit already holds.
void TFVersandauftragUebersicht_Tarv::_Set_Filter(int AuftragNr, int LieferscheinNr, const QString& KundenNr)
{
    m_auftrag = AuftragNr;
    m_lieferschein = LieferscheinNr;
    m_kunde = KundenNr;
    if (AuftragNr > 0)
        edt_AuftragNr->setText(QString::number(AuftragNr));
    if (LieferscheinNr > 0)
        edt_LieferscheinNr->setText(QString::number(LieferscheinNr));
    if (!KundenNr.trimmed().isEmpty())
        edt_KundeNummer->setText(KundenNr.trimmed());
}

void TFVersandauftragUebersicht_Tarv::FormCreate()
{
    TFListenfenster::FormCreate();
    // Set only after the base class has finished, so Abfrage_Bilden refuses every query requested
    // during its FormCreate.
    m_bereit = true;
    // the filters are the window's own controls
    pnl_Filter->show();
}

void TFVersandauftragUebersicht_Tarv::doShow()
{
    TFListenfenster::doShow();
    // The automatic query belongs to the first showing only; showing the window again keeps the
    // list as the user left it.
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    // A preset delivery note or order narrows the list enough to load at once. A customer number
    // alone is only filled in and waits for the user.
    if (m_lieferschein > 0 || m_auftrag > 0)
        _Versandauftraege_Ermitteln();
}

void TFVersandauftragUebersicht_Tarv::keyDown(mv::vcl::KeyEventArgs& args)
{
    // Enter opens the selected order when the grid has the focus and runs the query from anywhere
    // else. The key is marked as handled and does not reach the base class.
    if (args.key == Qt::Key_Return || args.key == Qt::Key_Enter) {
        args.handled = true;
        if (grd_Liste->hasFocus())
            _Versandauftrag_Oeffnen();
        else
            _Versandauftraege_Ermitteln();
        return;
    }
    TFListenfenster::keyDown(args);
}

// Reads the controls at the moment of the query, so what the user changed counts and not the
// values once passed to _Set_Filter.
TVersandauftragFilter_Tarv TFVersandauftragUebersicht_Tarv::Filter() const
{
    TVersandauftragFilter_Tarv f;
    f.Nummer = edt_Versandauftragsnummer->text();
    f.KundeNummer = edt_KundeNummer->text();
    f.LieferscheinNr = edt_LieferscheinNr->text();
    f.AuftragNr = edt_AuftragNr->text();
    f.Geloescht = chb_Geloescht->isChecked();
    f.Von = fensterbau::datum(dtp_Von);
    f.Bis = fensterbau::datum(dtp_Bis);
    return f;
}

// The result comes by a detour: the flag is cleared, Aktualisieren runs, and Geladen sets it again
// if the query is active. If Abfrage_Bilden refuses, the flag stays false. This holds only while
// Geladen is called within Aktualisieren.
bool TFVersandauftragUebersicht_Tarv::_Versandauftraege_Ermitteln()
{
    m_geladen = false;
    Aktualisieren();
    return m_geladen;
}

bool TFVersandauftragUebersicht_Tarv::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    if (!m_bereit)
        return false;
    return versandauftragAbfrage_Tarv(Filter(), uebersichtAbfrage_Tarv, zQuorSQLAnzeige(), Sql, Werte);
}

void TFVersandauftragUebersicht_Tarv::Geladen()
{
    m_geladen = qry_Liste->active();
}

void TFVersandauftragUebersicht_Tarv::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    // Before the first query a reported change is ignored, so it cannot fill a list nobody has
    // asked for.
    if (qry_Liste->active())
        TFListenfenster::Aenderung_Gemeldet(Aenderung);
}

void TFVersandauftragUebersicht_Tarv::_Versandauftrag_Oeffnen()
{
    // Double click, title click and Enter all end here, so the check for an empty list is needed
    // in this place.
    if (grd_Liste->Count() <= 0)
        return;
    auto* f = new TFVersandauftrag_Tarv(_Hauptfenster(), grd_Liste->GetAsInteger(QStringLiteral("NUMMER")));
    f->show();
}
