// The supplier form's header button, tab menu and side bar, its actions and
// the pages of other areas it hosts by class name (automatic notices,
// quality reports).
#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/forms/eingebetteteseite.h"
#include "core/forms/formdata.h"
#include "core/launcher/formularregister.h"
#include "partners/aktionen/aktionen.h"
#include "core/data/datenzugriff.h"
#include "partners/lieferanten/flieferst.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "partners/kontaktevorgaenge/kontaktevorgaenge.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// the pages of other areas: title, class
const struct {
    // Held as UTF-8 and converted with fromUtf8 for the tab, so a title may contain umlauts.
    const char* titel;
    // Serves both as the key in the form register and as the object name of the tab page.
    // seiteEinbetten and fremdeSeitenLaden find the page through it, so the name must be unique
    // within pc_Details.
    const char* klasse;
} kFremdeSeiten[] = {
    {"Autom. Hinweise", "TFAutomatische_Hinweise"},
    {"QS-Berichte", "TFQS_Liste"},
};

} // namespace

// Adds the actions tab, the optional contacts tab, the pages of other areas, the header button and
// the side bar. It relies on reiterAufbauen having created ta_View.
void TFLieferst::seitenAufbauen()
{
    // --- "Aktionen" --------------------------------------------------------------------------
    tsAktionen = benannt(new QWidget(pc_Details), "tsAktionen");
    auto* av = new QVBoxLayout(tsAktionen);
    qryAktionen = benannt(new mv::db::Query(this), "qryAktionen");
    qryAktionen->setTransaction(ta_View);
    // The outer joins only supply display names, so an action without contact, person in charge or
    // status still appears. Rows marked 'J' in SY_GELOESCHT are left out, as are rows where that
    // column is null, because the comparison is then not true. The newest actions come first.
    qryAktionen->setSql(QStringLiteral(
        "Select A.NUMMER, A.AKTIONSRICHTUNG, A.DATUM, A.BETREFF, A.TEXT, A.AKTIONSART, A.ANSPRECHPARTNER, A.STATUS, "
        "A.ZUSTAENDIGER, AA.BEZEICHNUNG as AKTIONSARTBEZ, AP.NAME as ANSPRECHPARTNERNAME, U.NAME as ZUSTAENDIGERNAME, "
        "AST.BEZEICHNUNG as AKTIONSSTATUSBEZ From AKTIONEN A Left Outer Join AKTIONSARTEN AA On (AA.NUMMER = "
        "A.AKTIONSART) Left Outer Join ANSPRECH_LIEF AP On (AP.NR = A.ANSPRECHPARTNER) Left Outer Join USERDATEN U On "
        "(U.NUMMER = A.ZUSTAENDIGER) Left Outer Join AKTIONSSTATUS AST On (AST.NUMMER = A.STATUS) Where "
        "A.LIEFERANTENNUMMER = :LIEFERANTENNUMMER And A.SY_GELOESCHT <> 'J' Order By A.DATUM desc"));
    auto* quelle = new mv::db::DataSource(this);
    quelle->setDataSet(qryAktionen);
    grdAktionen = fensterbau::gitter(tsAktionen, "grdAktionen", quelle,
                                     {{"AKTIONSRICHTUNG", QStringLiteral("Richtung")},
                                      {"AKTIONSARTBEZ", QStringLiteral("Art")},
                                      {"DATUM", QStringLiteral("Datum")},
                                      {"BETREFF", QStringLiteral("Betreff")},
                                      {"TEXT", QStringLiteral("Text")},
                                      {"ANSPRECHPARTNERNAME", QStringLiteral("Ansprechpartner")},
                                      {"ZUSTAENDIGERNAME", QStringLiteral("Zuständiger")},
                                      {"AKTIONSSTATUSBEZ", QStringLiteral("Status")}},
                                     {QStringLiteral("NUMMER")});
    grdAktionen->SetDataCache(false);
    auto* ak = new QHBoxLayout;
    btnAktNeu = mv::vcl::button(tsAktionen, QStringLiteral("btnAktNeu"), QStringLiteral("Neu"));
    btnAktAendern = mv::vcl::button(tsAktionen, QStringLiteral("btnAktAendern"), QStringLiteral("Ändern"));
    btnAktLoeschen = mv::vcl::button(tsAktionen, QStringLiteral("btnAktLoeschen"), QStringLiteral("Löschen"));
    btnAktAufgabe = mv::vcl::button(tsAktionen, QStringLiteral("btnAktAufgabe"), QStringLiteral("Aufgabe erstellen"));
    for (QPushButton* b : {btnAktNeu, btnAktAendern, btnAktLoeschen, btnAktAufgabe})
        ak->addWidget(b);
    ak->addStretch(1);
    av->addLayout(ak);
    av->addWidget(grdAktionen, 1);
    // Inserted as the second tab, while the other pages are appended. Positions after it shift by
    // one, so code should compare page widgets and not rely on fixed tab numbers.
    pc_Details->insertTab(1, tsAktionen, QStringLiteral("Aktionen"));
    // Connects a button to an action with the common error handling around it. The form is passed
    // in as an argument, so the small lambdas below need no capture.
    const auto knopf = [this](QPushButton* b, auto aktion) {
        connect(b, &QPushButton::clicked, this, [this, aktion] { mv::vcl::guarded([this, aktion] { aktion(this); }); });
    };
    knopf(btnAktNeu, [](TFLieferst* f) { f->Aktion_Bearbeiten(true); });
    knopf(btnAktAendern, [](TFLieferst* f) { f->Aktion_Bearbeiten(false); });
    knopf(btnAktLoeschen, [](TFLieferst* f) { f->Aktion_Loeschen(); });
    knopf(btnAktAufgabe, [](TFLieferst* f) { f->Aktion_Aufgabe_Erstellen(); });
    // A double click does the same as the "Ändern" button. On an empty list Aktion_Bearbeiten
    // returns at once.
    grdAktionen->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) {
        mv::vcl::guarded([this] { Aktion_Bearbeiten(false); });
    };

    // The page exists only when contacts are active, which is why its pointer is tested wherever
    // it is used.
    if (TKontakteVorgaenge::Kontakte_Aktiv()) {
        tsKontakteVorgaenge = new TKontakteVorgaenge(pc_Details);
        pc_Details->addTab(tsKontakteVorgaenge, QStringLiteral("Kontakte-Vorgänge"));
    }

    // --- pages of other areas, created when first shown ---------------------------------------
    for (const auto& s : kFremdeSeiten) {
        // At first only an empty page is created, named after its class. The form inside is built
        // by seiteEinbetten when the tab is first selected, so opening the supplier form does not
        // have to create the other areas' forms.
        auto* seite = new QWidget(pc_Details);
        seite->setObjectName(QLatin1String(s.klasse));
        // The layout attaches itself to the page and is owned by it. seiteEinbetten adds the form
        // or the notice through it, so it must exist before the first tab change.
        new QVBoxLayout(seite);
        pc_Details->addTab(seite, QString::fromUtf8(s.titel));
    }
    // Connected after the tabs above were added, so that adding them does not already trigger
    // loading.
    connect(pc_Details, &QTabWidget::currentChanged, this, [this](int i) {
        mv::vcl::guarded([this, i] {
            seiteEinbetten(pc_Details->widget(i));
            // The actions are read again on every visit to the tab, in addition to the load in
            // Reiter_Laden, so changes made elsewhere can show up without changing the supplier.
            if (pc_Details->widget(i) == tsAktionen)
                Aktionen_Laden();
            if (tsKontakteVorgaenge && pc_Details->widget(i) == tsKontakteVorgaenge)
                tsKontakteVorgaenge->Laden(LiefNr());
        });
    });

    // --- header button and tab menu ---------------------------------------------------------------
    btnKopfdaten = benannt(new QToolButton(this), "btnKopfdaten");
    btnKopfdaten->setArrowType(Qt::UpArrow);
    btnKopfdaten->setToolTip(QStringLiteral("Kopfdaten ausblenden"));
    // The button is placed in the number panel if that exists and has a box layout. Both are
    // checked because the panel is looked up by name.
    if (auto* kopf = findChild<QWidget*>(QStringLiteral("pnl_Nummer")))
        if (auto* k = qobject_cast<QBoxLayout*>(kopf->layout()))
            k->addWidget(btnKopfdaten);
    connect(btnKopfdaten, &QToolButton::clicked, this, [this] { Kopfdaten_Umschalten(); });
    pc_Details->setContextMenuPolicy(Qt::CustomContextMenu);
    // The click position is relative to the tab widget, whereas the menu needs screen coordinates.
    // popup returns at once, so the menu has to delete itself later.
    connect(pc_Details, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { Reitermenue()->popup(pc_Details->mapToGlobal(p)); });

    // --- side bar: the filing and archive group of the supplier ------------------------------------
    qvFormData_ESB = benannt(new TqvFormData(this), "qvFormData_ESB");
    qvFormData_ESB->DMS_GruppenTyp = gt_Lieferanten_Stamm;
    qvFormData_ESB->DokuAblage_Active = true;
    // The callback reads the supplier at the moment the bar is refreshed, so no number has to be
    // stored here while the form is still being built.
    qvFormData_ESB->OnESBAktualisieren = [this](TqvFormData*) { Seitenleiste_Fuellen(); };
}

void TFLieferst::Kopfdaten_Umschalten()
{
    // the header data are the scrolled field area
    QWidget* felder = findChild<QScrollArea*>(QStringLiteral("sb_Felder"));
    // If there is no scroll area, the plain field panel is hidden instead, so the button works
    // with either arrangement.
    if (!felder)
        felder = pnl_Felder;
    // The flag holds the state, and visibility, arrow and hint are all derived from it. Hidden
    // fields show a down arrow and the hint to show them again.
    m_kopfZu = !m_kopfZu;
    felder->setVisible(!m_kopfZu);
    btnKopfdaten->setArrowType(m_kopfZu ? Qt::DownArrow : Qt::UpArrow);
    btnKopfdaten->setToolTip(m_kopfZu ? QStringLiteral("Kopfdaten einblenden") : QStringLiteral("Kopfdaten ausblenden"));
}

// Builds a fresh menu on each call, so it reflects the tabs' current titles, icons and visibility.
// The caller shows it and must not keep the pointer, because the menu deletes itself on closing.
QMenu* TFLieferst::Reitermenue()
{
    auto* menue = new QMenu(this);
    menue->setAttribute(Qt::WA_DeleteOnClose);
    for (int i = 0; i < pc_Details->count(); ++i) {
        if (!pc_Details->isTabVisible(i))
            continue;
        QAction* a = menue->addAction(pc_Details->tabIcon(i), pc_Details->tabText(i));
        QWidget* seite = pc_Details->widget(i);
        // Captures the page and not its index, so the entry still leads to the right tab if
        // positions change while the menu is open.
        connect(a, &QAction::triggered, this, [this, seite] { pc_Details->setCurrentWidget(seite); });
    }
    return menue;
}

void TFLieferst::Seitenleiste_Fuellen()
{
    const int nr = LiefNr();
    // The filing key is the supplier number as text, and empty without a supplier, so that
    // documents of the previous one are no longer addressed.
    qvFormData_ESB->DokuAblage_IDStr = nr > 0 ? QString::number(nr) : QString();
    if (nr <= 0) {
        // Group number and text are reset together; otherwise the bar would keep the archive group
        // of the supplier shown before.
        qvFormData_ESB->SetDMS_Gruppen_Nr(0);
        qvFormData_ESB->DMS_Gruppen_Text.clear();
        return;
    }
    qvFormData_ESB->SetDMS_Gruppen_Nr(qry_Kopf->fieldByName(QStringLiteral("DMS_GRUPPE_NR")).asInteger());
    // Supplier 70015 with the search name "MUSTER" gives "Lieferant 70015 - MUSTER".
    qvFormData_ESB->DMS_Gruppen_Text = QStringLiteral("Lieferant ") + QString::number(nr) + QStringLiteral(" - ")
                                       + qry_Kopf->fieldByName(QStringLiteral("SUCHNAME")).asString();
}

// Fills the page of another area when it is first shown. It can be called for every tab: a null
// page, one already handled, or one whose name is not in kFremdeSeiten is left alone.
void TFLieferst::seiteEinbetten(QWidget* Seite)
{
    if (!Seite || Seite->property("eingebettet").toBool())
        return;
    for (const auto& s : kFremdeSeiten) {
        if (Seite->objectName() != QLatin1String(s.klasse))
            continue;
        // Marked before the form is created. A class that cannot be created is therefore tried and
        // reported only once, and a further call during creation cannot embed a second form.
        Seite->setProperty("eingebettet", true);
        const QString klasse = QLatin1String(s.klasse);
        // Creation is attempted only for a registered class. An unregistered class and a failed
        // creation both end in a null pointer and are handled the same way below.
        mv::vcl::Form* f = Formularregister().vorhanden(klasse) ? Formularregister().erzeugen(klasse, Seite) : nullptr;
        if (!f) {
            // The notice stays on the page in place of the form, so the tab is not simply blank
            // after the message has been closed.
            auto* hinweis = benannt(new QLabel(_Nicht_Enthalten_Text(klasse), Seite), "lblNichtVerfuegbar");
            _Nicht_Enthalten_Melden(klasse);
            hinweis->setAlignment(Qt::AlignCenter);
            Seite->layout()->addWidget(hinweis);
            return;
        }
        // named by its prefix and this form's name; the supplier is key kind
        // and record kind 2 of the other areas
        f->setObjectName(klasse.toUpper() + QLatin1Char('_') + objectName());
        // Gives the embedded form a way back to this form, set like the key kind before it is
        // shown and loaded, so both are available in _Laden.
        f->setProperty("OwnerForm", QVariant::fromValue<QObject*>(this));
        f->setProperty("Schluesselart", 2);
        f->setFormStyle(mv::vcl::FormStyle::Normal);
        f->embedIn(Seite);
        Seite->layout()->addWidget(f);
        f->show();
        // Only forms with this interface can be given a supplier; others are just shown. The
        // number is passed here because fremdeSeitenLaden reached no form on this page before it
        // was embedded.
        if (auto* seite = dynamic_cast<IEingebetteteSeite*>(f))
            seite->_Laden(LiefNr() > 0 ? QString::number(LiefNr()) : QString());
    }
}

// Passes the current supplier to the pages already embedded, or an empty text if there is none. A
// page not yet visited has no form and is skipped; it receives the number when it is embedded.
void TFLieferst::fremdeSeitenLaden()
{
    const QString nr = LiefNr() > 0 ? QString::number(LiefNr()) : QString();
    for (const auto& s : kFremdeSeiten) {
        QWidget* seite = pc_Details->findChild<QWidget*>(QLatin1String(s.klasse));
        if (!seite)
            continue;
        // Searches only direct children, so forms nested inside an embedded form are not addressed
        // by mistake.
        for (mv::vcl::Form* f : seite->findChildren<mv::vcl::Form*>(Qt::FindDirectChildrenOnly))
            if (auto* eingebettet = dynamic_cast<IEingebetteteSeite*>(f))
                eingebettet->_Laden(nr);
    }
}

// Reloads the actions on their own, both from Reiter_Laden and on each change to the tab. The
// query is closed first, so without a supplier or after an error the list is empty.
void TFLieferst::Aktionen_Laden()
{
    const int nr = LiefNr();
    qryAktionen->close();
    if (nr > 0 && _dataGlobal) {
        try {
            datenzugriff::gebunden(ta_View);
            // Starts the transaction only if none is running and does not renew it, because the
            // lists of the other tabs may be open on the same ta_View.
            if (!ta_View->active())
                ta_View->start();
            qryAktionen->paramByName(QStringLiteral("LIEFERANTENNUMMER")).setAsInteger(nr);
            qryAktionen->open();
        } catch (const std::exception& e) {
            _Fehlermeldung_Query(qryAktionen, QStringLiteral("TFLieferst._Aktionen_Laden()"),
                                              QStringLiteral("Fehler beim Ausführen der Abfrage (Aktionen).\r\n")
                                                  + datenzugriff::fehlerText(e),
                                              &e);
        }
    }
    // Evaluated on every path, including after an error. A new action needs only a supplier, while
    // changing, deleting and creating a task need a current row.
    const bool zeilen = qryAktionen->active() && !qryAktionen->isEmpty();
    btnAktNeu->setEnabled(nr > 0);
    for (QPushButton* b : {btnAktAendern, btnAktLoeschen, btnAktAufgabe})
        b->setEnabled(zeilen);
}

void TFLieferst::Aktion_Bearbeiten(bool Neu)
{
    const int nr = LiefNr();
    // A new action needs no existing row, so the query is checked only when changing one.
    if (nr <= 0 || (!Neu && (!qryAktionen->active() || qryAktionen->isEmpty())))
        return;
    // A null query stands for a new action; otherwise the open query supplies the row to change.
    // The reload afterwards does not depend on how the dialog ended.
    aktionen::_Aktion_Bearbeiten(this, aktionen::Partnerart::Lieferant, nr, Neu ? nullptr : qryAktionen,
                                 QStringLiteral("TFLieferst._Aktion_Bearbeiten"));
    Reiter_Laden();
}

void TFLieferst::Aktion_Loeschen()
{
    // The lists are reloaded only if the call reports true; otherwise the current row keeps its
    // place.
    if (aktionen::markierteAktionLoeschen(qryAktionen, QStringLiteral("TFLieferst._Aktion_Loeschen")))
        Reiter_Laden();
}

void TFLieferst::Aktion_Aufgabe_Erstellen()
{
    if (!qryAktionen->active() || qryAktionen->isEmpty())
        return;
    // Hands over the query itself, standing on the current action, together with the supplier's
    // search name. It must therefore be open and have a row. The lists are not reloaded
    // afterwards.
    aktionen::_Aktion_Aufgabe_Erstellen(qry_Kopf->fieldByName(QStringLiteral("SUCHNAME")).asString(), *qryAktionen);
}
