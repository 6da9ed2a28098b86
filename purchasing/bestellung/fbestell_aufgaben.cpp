// The tasks and appointments of a purchase document (page "Aufgaben/Termine"):
// AUFGABEN rows of subject kind 3 (purchase orders) or 4 (enquiries and
// requisition documents) whose subject text is the document number, read
// with bound values; new, changed and deleted through the tasks area by name.
#include "purchasing/bestellung/fbestell.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QMenu>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>

#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/aufgabenseite.h"
#include "core/forms/fensterbau.h"
#include "core/forms/seitenmarke.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/aufgaben.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

// Maps the document kind to the subject kind stored with a task. The comparison is exact: "B"
// gives 3, while "A", "F" and even an empty string fall through to 4, so a caller that must not
// query without a kind has to check for that itself, as _Hole_Aufgaben does.
int TFBestell::_Aufgaben_Betreff(const QString& Belegart)
{
    return Belegart == QLatin1String("B") ? 3 : 4;
}

// Translates the page's filter into a statement and its bound values. The SQL comes back as the
// result and the values are added to Werte, which is not cleared first: an entry with the same key
// is overwritten, others stay. Callers therefore start with an empty map.
QString TFBestell::_Aufgaben_Abfrage(const QString& Belegart, int BestNr, bool NurEigene, const QString& Anmeldename,
                                     int Status, QVariantMap& Werte)
{
    // 0 "erledigt", 1 "unerledigt", 2 "egal"
    const TAufgabenStatus status = Status == 0   ? TAufgabenStatus::Erledigt
                                   : Status == 1 ? TAufgabenStatus::Unerledigt
                                                 : TAufgabenStatus::Alle;
    // Status is the index of the status box. Values other than 0 and 1 end in Alle, so the box's
    // -1 for "nothing selected" shows all tasks instead of failing.
    const TBelegAufgabenAbfrage a = _Beleg_Aufgaben_Abfrage(_Aufgaben_Betreff(Belegart), BestNr, NurEigene,
                                                            Anmeldename, status);
    for (auto it = a.Werte.cbegin(); it != a.Werte.cend(); ++it)
        Werte.insert(it.key(), it.value());
    return a.Sql;
}

// Builds the page once, after pc_Details exists, and loads nothing; the rows come with the first
// _Hole_Aufgaben. The transaction, query and data source are made first because the grid is
// created on the data source.
void TFBestell::aufgabenAufbauen()
{
    TSAufgaben = new QWidget(this);
    TSAufgaben->setObjectName(QStringLiteral("TSAufgaben"));
    ta_Aufgaben = fensterbau::transaktion(this, "ta_Aufgaben");
    QAufgaben = fensterbau::benannt(new mv::db::Query(this), "QAufgaben");
    QAufgaben->setTransaction(ta_Aufgaben);
    auto* ds = fensterbau::benannt(new mv::db::DataSource(this), "dsAufgaben");
    ds->setDataSet(QAufgaben);
    fensterbau::anbinden({ta_Aufgaben}, {QAufgaben});

    auto* l = new QVBoxLayout(TSAufgaben);
    auto* filter = new QHBoxLayout;
    cbAufgabenNurEigene = fensterbau::benannt(new QCheckBox(QStringLiteral("nur eigene"), TSAufgaben), "cbAufgabenNurEigene");
    cbAufgabenStatus = fensterbau::benannt(new QComboBox(TSAufgaben), "cbAufgabenStatus");
    // The order of these entries is the status code that _Hole_Aufgaben passes on as currentIndex.
    // Moving or inserting an entry changes what _Aufgaben_Abfrage selects.
    cbAufgabenStatus->addItems({QStringLiteral("erledigt"), QStringLiteral("unerledigt"), QStringLiteral("egal")});
    cbAufgabenStatus->setCurrentIndex(1);
    lAnzAufgaben = fensterbau::benannt(new QLabel(TSAufgaben), "lAnzAufgaben");
    auto* neu = fensterbau::knopf(TSAufgaben, QStringLiteral("btn_AufgabeNeu"),
            QStringLiteral("neue Aufgabe / Termin eintragen"));
    filter->addWidget(cbAufgabenNurEigene);
    filter->addWidget(cbAufgabenStatus);
    filter->addWidget(neu);
    filter->addStretch(1);
    filter->addWidget(lAnzAufgaben);
    l->addLayout(filter);
    // NUMMER is handed over apart from the titled columns. It must stay among the grid's fields,
    // since editing and deleting read the task's key from the current row.
    wowgrd_Aufgaben = fensterbau::gitter(TSAufgaben, "wowgrd_Aufgaben", ds,
                                         {{"ART", QStringLiteral("Art")},
                                          {"TERMIN", QStringLiteral("Termin")},
                                          {"ABSENDER", QStringLiteral("Absender")},
                                          {"EMPFAENGER", QStringLiteral("Empfänger")},
                                          {"AUFGABE_TEXT", QStringLiteral("Aufgabe-Text")},
                                          {"ERLEDIGT", QStringLiteral("Erledigt")}},
                                         {QStringLiteral("NUMMER")});
    // _Hole_Aufgaben closes the query as soon as the grid is filled, yet Count and GetAsInteger
    // are still used on the rows afterwards. The grid therefore has to keep its own copy of the
    // data.
    wowgrd_Aufgaben->SetDataCache(true);
    wowgrd_Aufgaben->Columns().ColumnByName(QStringLiteral("ERLEDIGT"))->SetDisplayType(
        mv::comp::TwowDBGridDisplay::wowColumnCheckBox);
    l->addWidget(wowgrd_Aufgaben, 1);

    auto* popup = fensterbau::benannt(new QMenu(this), "PopupAufgaben");
    // The action is copied into the connection, so it remains valid after this local helper is
    // gone. The returned QAction lets the edit and delete entries be kept as members, which
    // _Hole_Aufgaben enables or disables.
    const auto eintrag = [this, popup](const char* name, const QString& text, std::function<void()> aktion) {
        QAction* a = popup->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [aktion] { mv::vcl::guarded(aktion); });
        return a;
    };
    eintrag("mnuAufgabeNeu", QStringLiteral("Neue Aufgabe / Termin"), [this] { _Aufgabe_Oeffnen(true); });
    mnuAufgabeEdit = eintrag("mnuAufgabeEdit", QStringLiteral("Aufgabe / Termin anzeigen / ändern"),
                             [this] { _Aufgabe_Oeffnen(false); });
    mnuAufgabeDelete = eintrag("mnuAufgabeDelete", QStringLiteral("Aufgabe / Termin löschen"), [this] { _Aufgabe_Loeschen(); });
    wowgrd_Aufgaben->PopupMenu = popup;
    wowgrd_Aufgaben->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { mv::vcl::guarded([this] { _Aufgabe_Oeffnen(false); }); };
    connect(neu, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Aufgabe_Oeffnen(true); }); });
    connect(cbAufgabenNurEigene, &QCheckBox::toggled, this, [this] { mv::vcl::guarded([this] { _Hole_Aufgaben(); }); });
    // activated fires on the user's choice and not on setCurrentIndex, so the preset "unerledigt"
    // above starts no query while the page is being built.
    connect(cbAufgabenStatus, &QComboBox::activated, this, [this] { mv::vcl::guarded([this] { _Hole_Aufgaben(); }); });
    pc_Details->addTab(TSAufgaben, QStringLiteral("Aufgaben/Termine"));
}

// Reloads the grid for the loaded document and brings the count label, the menu entries and the
// tab mark into line with it. Returns the number of tasks found.
int TFBestell::_Hole_Aufgaben()
{
    const int nr = BestNr();
    wowgrd_Aufgaben->BeginUpdate();
    wowgrd_Aufgaben->Clear();
    QAufgaben->close();
    int anzahl = 0;
    // Without a document number or kind no query runs, but the code below still does its work: the
    // count shows 0, edit and delete are disabled and the tab loses its mark.
    if (nr > 0 && !Belegart().isEmpty()) {
        try {
            QVariantMap werte;
            const QString sql = _Aufgaben_Abfrage(Belegart(), nr, cbAufgabenNurEigene->isChecked(), Aktueller_Anmeldename,
                                                  cbAufgabenStatus->currentIndex(), werte);
            _Aufgaben_Oeffnen(QAufgaben, TBelegAufgabenAbfrage{sql, werte});
            // Counting and colouring go through the data link while the query is open. Only then
            // is the query closed and the transaction that served the reading committed.
            mv::comp::TwowDBGridDataLink& link = wowgrd_Aufgaben->DataLink();
            anzahl = link.RecordCount();
            _Aufgaben_Termine_Faerben(link, QDate::currentDate(), TTerminVergleich::Tag, true);
            QAufgaben->close();
            transaktionFestschreiben(ta_Aufgaben);
        } catch (const std::exception& e) {
            // The failure path leaves early, so it has to end the update begun above itself;
            // otherwise the grid would stay in its update state.
            wowgrd_Aufgaben->EndUpdate();
            QAufgaben->close();
            if (_dataGlobal)
                _Fehlermeldung(QStringLiteral("TFBestell._Hole_Aufgaben()"),
                                            QStringLiteral("Fehler beim Ermitteln der Aufgaben"), QString::fromUtf8(e.what()), &e);
            return 0;
        }
    }
    wowgrd_Aufgaben->EndUpdate();
    lAnzAufgaben->setText(QStringLiteral("Anzahl = ") + QString::number(anzahl));
    mnuAufgabeEdit->setEnabled(anzahl > 0);
    mnuAufgabeDelete->setEnabled(anzahl > 0);
    _Seite_Markieren(pc_Details, TSAufgaben, anzahl > 0);
    return anzahl;
}

// Opens a new task or the one in the current row. Editing needs a row and the tasks area, while a
// new task goes through btn_NeueAufgabeClick. The list is read again after either way, whether or
// not anything was changed.
void TFBestell::_Aufgabe_Oeffnen(bool Neu)
{
    if (!Neu && wowgrd_Aufgaben->Count() == 0)
        return;
    if (Neu) {
        btn_NeueAufgabeClick();
    } else {
        if (!_Aufgaben_Da())
            return;
        Schnittstelle<IAufgaben>().Aufgabe_Bearbeiten(wowgrd_Aufgaben->GetAsInteger(QStringLiteral("NUMMER")),
                                                      QStringLiteral("Aufgabe/Termin ändern"));
    }
    _Hole_Aufgaben();
}

// Three conditions come in order: a row to delete, the user's confirmation, then the tasks area
// itself. The grid is read again only if the area reports the deletion as done.
void TFBestell::_Aufgabe_Loeschen()
{
    if (wowgrd_Aufgaben->Count() == 0)
        return;
    if (!_Aufgabe_Loeschen_Bestaetigt())
        return;
    if (!_Aufgaben_Da())
        return;
    if (Schnittstelle<IAufgaben>().Aufgabe_Loeschen(wowgrd_Aufgaben->GetAsInteger(QStringLiteral("NUMMER"))))
        _Hole_Aufgaben();
}
