// The tasks and appointments of the order (tab "Aufgaben/Termine"): listed
// from AUFGABEN, made, changed and deleted by the tasks area through its
// interface IAufgaben.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/data/transaktionswaechter.h"
#include "core/launcher/kopftextwahl.h"
#include "core/data/dataglobal.h"
#include "core/forms/aufgabenseite.h"
#include "core/forms/fensterbau.h"
#include "core/forms/seitenmarke.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/aufgaben.h"
#include "core/schnittstellen/schnittstellen.h"
#include "orders/aktionen/auftragsaufgaben.h"
#include "orders/aktionen/auftragstexte.h"
#include "orders/auftragsform/fauftrag.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

// Builds the task tab, then loads, shows and changes the tasks of the current order. The query is
// open only while _Hole_Aufgaben runs; afterwards the grid works from its cached rows. The two
// filters call _Hole_Aufgaben directly, while the menu and the double-click go through
// aufgabeOeffnen and aufgabeLoeschen, which first fetch the task area through aufgabenModul and
// reload the list after a change. The tab must be built before the first load, because loading
// reads the filters and writes the count label. kopftextWaehlen stands apart: it puts a chosen
// text into the order and reloads the whole order.
void TFAuftrag::aufgabenAufbauen()
{
    ta_Aufgaben = fensterbau::transaktion(this, "ta_Aufgaben");
    QAufgaben = benannt(new mv::db::Query(this), "QAufgaben");
    QAufgaben->setTransaction(ta_Aufgaben);
    dsAufgaben = benannt(new mv::db::DataSource(this), "dsAufgaben");
    dsAufgaben->setDataSet(QAufgaben);
    fensterbau::anbinden({ta_Aufgaben}, {QAufgaben});

    auto* l = new QVBoxLayout(TSAufgaben);
    auto* filter = new QHBoxLayout;
    cbAufgabenNurEigene =
        benannt(new QCheckBox(QStringLiteral("Nur eigene Aufgaben/Termine"), TSAufgaben), "cbAufgabenNurEigene");
    cbStatus = benannt(new QComboBox(TSAufgaben), "cbStatus");
    // The order of these entries matters: _Hole_Aufgaben passes the bare index to the query
    // builder, so 0 means not done, 1 done and 2 no status filter.
    cbStatus->addItems({QStringLiteral("Nicht erledigt"), QStringLiteral("Erledigt"), QStringLiteral("<Keine Auswahl>")});
    lAnzAufgaben = benannt(new QLabel(TSAufgaben), "lAnzAufgaben");
    filter->addWidget(cbAufgabenNurEigene);
    filter->addWidget(cbStatus);
    filter->addStretch(1);
    filter->addWidget(lAnzAufgaben);
    l->addLayout(filter);
    wowgrd_Aufgaben = _Aufgaben_Gitter(TSAufgaben, "wowgrd_Aufgaben", dsAufgaben,
                                       {QStringLiteral("BETREFF_KZ"), QStringLiteral("BETREFF_TEXT"),
                                        QStringLiteral("NUMMER")});
    // The cache keeps the rows after _Hole_Aufgaben has closed the query; without it, editing and
    // deleting could not read NUMMER from the current row later.
    wowgrd_Aufgaben->SetDataCache(true);
    for (const char* c : {"ERLEDIGT", "ERINNERN", "GESEHEN"})
        wowgrd_Aufgaben->Columns().ColumnByName(QLatin1String(c))->SetDisplayType(
            mv::comp::TwowDBGridDisplay::wowColumnCheckBox);
    // Turns the stored code into its text for display. A value such as " 4 " is trimmed and looked
    // up as 4; an empty or non-numeric value fails the conversion and stays as it is.
    wowgrd_Aufgaben->Columns().ColumnByName(QStringLiteral("AUFGABE_KZ"))->OnGetValue =
        [](mv::comp::TwowDBGridColumn&, const QString&, QString& wert) {
            bool ok = false;
            const int kz = wert.trimmed().toInt(&ok);
            if (ok)
                wert = auftragaktionen::_Aufgabe_Kennzeichen_Text(kz);
        };
    wowgrd_Aufgaben->Columns().ColumnByName(QStringLiteral("ART"))->OnGetValue =
        [](mv::comp::TwowDBGridColumn&, const QString&, QString& wert) { wert = wert.trimmed(); };
    l->addWidget(wowgrd_Aufgaben, 1);

    PopupAufgaben = benannt(new QMenu(this), "PopupAufgaben");
    const auto eintrag = [this](const char* name, const QString& text, std::function<void()> aktion) {
        QAction* a = PopupAufgaben->addAction(text);
        a->setObjectName(QLatin1String(name));
        // The action is captured by value, since the parameter is gone by the time the entry is
        // clicked.
        connect(a, &QAction::triggered, this, [aktion] { mv::vcl::guarded(aktion); });
        return a;
    };
    mnuAufgabeNeu = eintrag("mnuAufgabeNeu", QStringLiteral("Neue Aufgabe/Termin"), [this] { aufgabeOeffnen(true); });
    mnuAufgabeDelete =
        eintrag("mnuAufgabeDelete", QStringLiteral("Aufgabe/Termin löschen"), [this] { aufgabeLoeschen(); });
    mnuAufgabeEdit =
        eintrag("mnuAufgabeEdit", QStringLiteral("Aufgabe/Termin anzeigen/ändern"), [this] { aufgabeOeffnen(false); });
    wowgrd_Aufgaben->PopupMenu = PopupAufgaben;
    wowgrd_Aufgaben->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) {
        mv::vcl::guarded([this] { aufgabeOeffnen(false); });
    };
    connect(cbAufgabenNurEigene, &QCheckBox::toggled, this, [this] { mv::vcl::guarded([this] { _Hole_Aufgaben(); }); });
    // activated fires only when the user picks an entry, even the same one again, so setting the
    // index in code does not reload the list. The check box's toggled also fires when code changes
    // its state.
    connect(cbStatus, &QComboBox::activated, this, [this] { mv::vcl::guarded([this] { _Hole_Aufgaben(); }); });
}

// Reloads the list for the current order and filters and returns the number of rows. A failure
// returns 0 just like an empty list, but leaves the count label and the tab mark as they were.
int TFAuftrag::_Hole_Aufgaben()
{
    const int nr = Auftragsnummer();
    // Each way out below needs its own EndUpdate, in the error branch as well as after a good
    // load, or the grid would stay in its update state.
    wowgrd_Aufgaben->BeginUpdate();
    int anzahl = 0;
    try {
        wowgrd_Aufgaben->Clear();
        QAufgaben->close();
        _Aufgaben_Oeffnen(QAufgaben, auftragaktionen::_Auftrag_Aufgaben_Abfrage(nr, cbAufgabenNurEigene->isChecked(),
                                                                               Aktueller_Anmeldename,
                                                                               cbStatus->currentIndex()));
        mv::comp::TwowDBGridDataLink& link = wowgrd_Aufgaben->DataLink();
        // The count and the row colours are taken from the data link while the query is still
        // open; closing comes after both, and the commit last.
        anzahl = link.RecordCount();
        _Aufgaben_Termine_Faerben(link, QDate::currentDate(), TTerminVergleich::Zeitpunkt, false);
        QAufgaben->close();
        transaktionFestschreiben(ta_Aufgaben);
    } catch (const std::exception& e) {
        wowgrd_Aufgaben->EndUpdate();
        QAufgaben->close();
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFAuftrag._Hole_Aufgaben()"),
                                        QStringLiteral("Problem beim Ermitteln der Aufgaben zum Auftrag."),
                                        QString::fromUtf8(e.what()), &e);
        return 0;
    }
    wowgrd_Aufgaben->EndUpdate();
    lAnzAufgaben->setText(QStringLiteral("Anzahl = ") + QString::number(anzahl));
    // a tab with tasks is marked as the form marks pages that hold something
    _Seite_Markieren(PageControl1, TSAufgaben, anzahl > 0);
    return anzahl;
}

// Serves as an availability check: callers only test the pointer for null and then work through
// IAufgaben. When the area is absent, the report is made here, so they can simply return.
QObject* TFAuftrag::aufgabenModul()
{
    // the tasks are the communication area's
    QObject* m = _Aufgabenmodul();
    if (!m)
        _Bereich_Nicht_Verfuegbar(QStringLiteral("T_dataAufg"));
    return m;
}

void TFAuftrag::aufgabeOeffnen(bool Neu)
{
    // A new task needs only a valid order number; editing also needs a row in the grid, because
    // NUMMER is read from it.
    if (Auftragsnummer() <= 0 || (!Neu && wowgrd_Aufgaben->Count() == 0))
        return;
    QObject* m = aufgabenModul();
    if (!m)
        return;
    const QString nr = QString::number(Auftragsnummer());
    if (Neu) {
        // Presets the new task from the order: for order 4711 the subject text is "4711", the date
        // is today at the start of the day and the customer name comes from the order head.
        TAufgabenVorgabe aufgabe;
        aufgabe.Art = QStringLiteral("Aufgabe");
        aufgabe.BetreffKz = 1;
        aufgabe.BetreffText = nr;
        aufgabe.Termin = QDate::currentDate().startOfDay();
        aufgabe.Kundenname = kopfFeld("NAME");
        aufgabe.AufgabeKz = 4;
        Schnittstelle<IAufgaben>().Aufgabe_Neu_Bearbeiten(aufgabe,
                                                          QStringLiteral("Aufgabe/Termin erstellen für Auftrag ") + nr);
    } else {
        Schnittstelle<IAufgaben>().Aufgabe_Bearbeiten(wowgrd_Aufgaben->GetAsInteger(QStringLiteral("NUMMER")),
                                                      QStringLiteral("Aufgabe/Termin ändern"));
    }
    // Runs after both branches whatever the user did in the task window, as no result is taken
    // from either call.
    _Hole_Aufgaben();
}

void TFAuftrag::aufgabeLoeschen()
{
    if (wowgrd_Aufgaben->Count() == 0)
        return;
    // The user is asked before the task area is looked up, so a refusal ends the command without
    // any further step.
    if (!_Aufgabe_Loeschen_Bestaetigt())
        return;
    QObject* m = aufgabenModul();
    if (!m)
        return;
    const bool ok = Schnittstelle<IAufgaben>().Aufgabe_Loeschen(wowgrd_Aufgaben->GetAsInteger(QStringLiteral("NUMMER")));
    // The list is reloaded only after a successful delete; otherwise the grid keeps its rows.
    if (ok)
        _Hole_Aufgaben();
}

// Lets the user pick a header text, or a closing text when Nachspann is set, and takes it into the
// order. Pending changes are settled first, because the reload at the end replaces what the form
// shows.
void TFAuftrag::kopftextWaehlen(bool Nachspann)
{
    const int nr = Auftragsnummer();
    if (nr <= 0 || !_Speichern_Ausstehend())
        return;
    TKopftextWahl wahl;
    if (!_Kopftext_Auswaehlen(this, Nachspann, wahl))
        return;
    const TErgebnis<bool> uebernommen = auftragaktionen::_Kopftext_Uebernehmen(nr, wahl.Nummer, Nachspann);
    // Two separate outcomes: a failed call is shown and ends here, and only a successful one may
    // be dereferenced below. Its value then decides whether the order is loaded again.
    if (!_Ergebnis_Zeigen(uebernommen, Nachspann ? QStringLiteral("TFAuftrag.btn_NachspannListeClick")
                                                 : QStringLiteral("TFAuftrag.btn_VorspannListeClick")))
        return;
    if (*uebernommen)
        _Auftrag_Laden(nr);
}
