/*
 * Keeps the holidays of one year in an editable list and fills that year from a generated list or
 * from another year's rows. The year lives in m_jahr: it goes into the list's filter, into new
 * rows and into the row check, so it has to be set before anything is loaded. Both ways of filling
 * end in Uebernehmen, which saves the row being edited, writes the entries in one transaction and
 * reloads. The generator dialog writes nothing itself; it hands back the checked entries once it
 * has been closed with OK.
 */
#include "partners/kalender/ffeiertage.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/knopfzeile.h"
#include "partners/kalender/feiertagedienst.h"
#include "partners/kalender/kalenderfensterteile.h"
#include "platform/db/datasource.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

// --- the generator -----------------------------------------------------------------------------

TFFeiertage_Liste::TFFeiertage_Liste(int Jahr, QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FFeiertage_Liste"));
    setClassName(QStringLiteral("TFFeiertage_Liste"));
    setCaption(QStringLiteral("Feiertage"));
    resize(560, 640);
    auto* v = new QVBoxLayout(this);
    lbl_Jahr = benannt(new QLabel(QString::number(Jahr), this), "lbl_Jahr");
    v->addWidget(lbl_Jahr);
    lst_Feiertage = benannt(new QListWidget(this), "lst_Feiertage");
    // m_eintraege stays the source of the data, and the list widget gets one row per entry in the
    // same order. The other methods use the row number as index into m_eintraege, so the widget
    // must not be sorted, filtered or extended without changing both.
    m_eintraege = _Feiertage_Erzeugen(Jahr);
    for (const TFeiertagEintrag& e : m_eintraege) {
        auto* item = new QListWidgetItem(e.Datum.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("  -  ")
                                             + e.Anzeige,
                                         lst_Feiertage);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(e.Bundesweit ? Qt::Checked : Qt::Unchecked);
    }
    lst_Feiertage->setContextMenuPolicy(Qt::ActionsContextMenu);
    // With ActionsContextMenu the widget shows its own actions as the context menu, so adding an
    // action here is enough to make it appear. The selection methods are passed as member pointers
    // and stay callable without the menu.
    auto aktion = [this](const QString& text, void (TFFeiertage_Liste::*f)()) {
        auto* a = new QAction(text, lst_Feiertage);
        connect(a, &QAction::triggered, this, f);
        lst_Feiertage->addAction(a);
    };
    aktion(QStringLiteral("Alle auswählen"), &TFFeiertage_Liste::Alle_Auswaehlen);
    aktion(QStringLiteral("Nur bundesweite Feiertage markieren"), &TFFeiertage_Liste::Nur_Bundesweite_Markieren);
    aktion(QStringLiteral("Auswahl aufheben"), &TFFeiertage_Liste::Auswahl_Aufheben);
    v->addWidget(lst_Feiertage, 1);
    auto* legende = new QLabel(
        QStringLiteral("BW Baden-Württemberg, BY Bayern, BE Berlin, BB Brandenburg, HB Bremen, HH Hamburg, HE Hessen, "
                       "MV Mecklenburg-Vorpommern, NI Niedersachsen, NW Nordrhein-Westfalen, RP Rheinland-Pfalz, "
                       "SL Saarland, SN Sachsen, ST Sachsen-Anhalt, SH Schleswig-Holstein, TH Thüringen"),
        this);
    legende->setWordWrap(true);
    v->addWidget(legende);
    auto* k = new QHBoxLayout;
    k->addStretch();
    btn_Uebernehmen = fensterbau::knopf(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Schliessen = fensterbau::knopf(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    k->addWidget(btn_Uebernehmen);
    k->addWidget(btn_Schliessen);
    v->addLayout(k);
    setCancelButton(btn_Schliessen);
    // The buttons only set the modal result. The caller tells OK from cancel by it and reads the
    // checked entries while the form still exists.
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrOk); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
}

void TFFeiertage_Liste::Alle_Auswaehlen()
{
    for (int i = 0; i < lst_Feiertage->count(); ++i)
        lst_Feiertage->item(i)->setCheckState(Qt::Checked);
}

// Sets every row in both directions: a nationwide day that was unchecked by hand is checked again,
// and a checked regional day loses its mark. This restores the state the list had when it was
// opened.
void TFFeiertage_Liste::Nur_Bundesweite_Markieren()
{
    for (int i = 0; i < lst_Feiertage->count(); ++i)
        lst_Feiertage->item(i)->setCheckState(m_eintraege[i].Bundesweit ? Qt::Checked : Qt::Unchecked);
}

void TFFeiertage_Liste::Auswahl_Aufheben()
{
    for (int i = 0; i < lst_Feiertage->count(); ++i)
        lst_Feiertage->item(i)->setCheckState(Qt::Unchecked);
}

// Builds the result from m_eintraege and not from the shown text, so date and name arrive
// unformatted. With rows 0 and 2 checked it returns entries 0 and 2 in that order; with nothing
// checked the list is empty.
QList<TFeiertagEintrag> TFFeiertage_Liste::Gewaehlte() const
{
    QList<TFeiertagEintrag> l;
    for (int i = 0; i < lst_Feiertage->count(); ++i)
        if (lst_Feiertage->item(i)->checkState() == Qt::Checked)
            l.append(m_eintraege[i]);
    return l;
}

// --- the holiday window ----------------------------------------------------------------------------

TFFeiertage::TFFeiertage(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFFeiertage"), QStringLiteral("Feiertage"),
                     QStringLiteral("Anzeige und Verwaltung von Feiertagen. Feiertage werden in verschiedenen "
                                    "Bereichen zur Terminierung oder Steuerung des Betriebskalenders "
                                    "berücksichtigt."));
    ip_Kopf->SetTitle(QStringLiteral("Übersicht über Feiertage"));
    resize(600, 560);
    // The inherited objects are only renamed. The members IBTransaction, qryFeiertage and
    // dsFeiertage are references to these same pointers, so there is no second transaction or
    // query to keep in step.
    ta_Liste->setObjectName(QStringLiteral("IBTransaction"));
    qry_Liste->setObjectName(QStringLiteral("qryFeiertage"));
    ds_Liste->setObjectName(QStringLiteral("dsFeiertage"));
    grd_Liste->setObjectName(QStringLiteral("grd_Feiertage"));
    cb_Jahr = kalenderteile::jahrAuswahl(this);
    Filterfeld(QStringLiteral("Jahr"), cb_Jahr);
    // The statement has no year condition of its own; Bedingungen supplies it together with its
    // value.
    Abfrage_Setzen(QStringLiteral("select * from Feiertage"));
    Schluessel_Setzen(QStringLiteral("FEIERTAGE"), QStringLiteral("NUMMER"));
    Sortierung(QStringLiteral("Datum"), QStringLiteral("Datum"));
    Spalte(QStringLiteral("DATUM"), QStringLiteral("Datum"));
    Spalte(QStringLiteral("FEIERTAGBEZ"), QStringLiteral("Bezeichnung"));
    // a row is written when it is left
    Zeilen_Bearbeiten({QStringLiteral("JAHR"), QStringLiteral("DATUM"), QStringLiteral("FEIERTAGBEZ")}, true);
    btn_Neu->setObjectName(QStringLiteral("btn_Hinzufuegen"));
    btn_Neu->setText(QStringLiteral("Hinzufügen"));
    for (QAction* a : {Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);
    // The two extra buttons follow the delete button. If that one sits at index 2, platz is 3, the
    // copy button goes to 3 and the calendar button to 4.
    const int platz = Knopfleiste()->indexOf(btn_Loeschen) + 1;
    btn_Kopieren = fensterbau::knopf(ip_Fuss, QStringLiteral("btn_Kopieren"), QStringLiteral("Feiertage kopieren"));
    btn_Kalender = fensterbau::knopf(ip_Fuss, QStringLiteral("btn_Kalender"), QStringLiteral("Kalender Feiertage"));
    Knopfleiste()->insertWidget(platz, btn_Kopieren);
    Knopfleiste()->insertWidget(platz + 1, btn_Kalender);

    // Connected last, so filling the year box during construction does not start a load. The first
    // year is read in FormCreate instead.
    connect(cb_Jahr, &QComboBox::currentIndexChanged, this, [this] { Jahr_Waehlen(cb_Jahr->currentData().toInt()); });
    connect(btn_Kopieren, &QPushButton::clicked, this, [this] { Feiertage_Kopieren(); });
    connect(btn_Kalender, &QPushButton::clicked, this, [this] { Kalender_Feiertage(); });
}

TFFeiertage::~TFFeiertage() = default;

void TFFeiertage::FormCreate()
{
    // Has to come before the inherited FormCreate: until then m_jahr is 0, and a load started
    // there would ask for the year 0.
    m_jahr = cb_Jahr->currentData().toInt();
    TFListenfenster::FormCreate();
}

void TFFeiertage::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    Sql << QStringLiteral("Jahr = :JAHR");
    Werte.insert(QStringLiteral("JAHR"), m_jahr);
}

// Gives a new row its key, year and a first date. When the number cannot be fetched, the error is
// shown and false is returned before the year and date are set.
bool TFFeiertage::Zeile_Vorbelegen(mv::db::DataSet& Zeile)
{
    try {
        auto p = datenzugriff::prozedur(ta_Liste, QStringLiteral("FEIERTAGE_NEXTNUMMER"));
        p->execProc();
        Zeile.fieldByName(QStringLiteral("NUMMER")).setAsInteger(p->paramByName(QStringLiteral("NEXT_ID")).asInteger());
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qry_Liste, QStringLiteral("TFFeiertage.Hinzufuegen()"), e);
        return false;
    }
    Zeile.fieldByName(QStringLiteral("JAHR")).setAsInteger(m_jahr);
    // The first of January is a valid start value in the chosen year, for 2026 it is 01.01.2026.
    // If that day is already listed, the user has to change the date before the row passes the
    // check.
    Zeile.fieldByName(QStringLiteral("DATUM")).setAsDate(QDate(m_jahr, 1, 1));
    return true;
}

bool TFFeiertage::Zeile_Pruefen(mv::db::DataSet& Zeile)
{
    const QDate datum = Zeile.fieldByName(QStringLiteral("DATUM")).asDate();
    // The check answers with a message text, and an empty text means the row may be written. The
    // row's own number and the shown year go along with the date.
    const QString fehler = feiertage::_Feiertag_Pruefen(ta_Liste, Zeile.fieldByName(QStringLiteral("NUMMER")).asInteger(),
                                                        m_jahr, datum);
    if (!fehler.isEmpty()) {
        mv::vcl::messageDlg(fehler, mv::vcl::MsgType::Error, mv::vcl::mbOK);
        return false;
    }
    // JAHR is derived from the date on each accepted row, so the column that the list filters by
    // cannot drift away from DATUM.
    Zeile.fieldByName(QStringLiteral("JAHR")).setAsInteger(datum.year());
    return true;
}

int TFFeiertage::Jahr() const
{
    return m_jahr;
}

// Copying and deleting need at least one row, so both are switched off for a year without holidays
// and also when the query is not open.
void TFFeiertage::Geladen()
{
    const bool zeilen = qry_Liste->active() && !qry_Liste->isEmpty();
    btn_Kopieren->setEnabled(zeilen);
    Aktion_Freigeben(Action_Loeschen, zeilen);
}

void TFFeiertage::Jahr_Waehlen(int Jahr)
{
    // Pending edits belong to the old year, because Zeile_Pruefen compares with m_jahr. They must
    // be saved before m_jahr changes; if that fails, the loaded year stays.
    if (!Speichern())
        return;
    m_jahr = Jahr;
    const int index = cb_Jahr->findData(Jahr);
    if (index >= 0 && index != cb_Jahr->currentIndex()) {
        // When the year is set from code, moving the box would emit currentIndexChanged and enter
        // this method a second time. If the user moved the box, the index already matches and this
        // block is skipped.
        const QSignalBlocker sperre(cb_Jahr);
        cb_Jahr->setCurrentIndex(index);
    }
    Aktualisieren();
}

// The key passed in is not used; the row deleted is the one the query currently stands on.
void TFFeiertage::Satz_Loeschen(const QString&)
{
    if (!qry_Liste->active() || qry_Liste->isEmpty())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Feiertag wirklich löschen?"), mv::vcl::MsgType::Confirmation,
                            mv::vcl::mbYes | mv::vcl::mbNo)
        != mv::vcl::mrYes)
        return;
    // written at once, through the guard
    mv::vcl::guarded([this] { qry_Liste->deleteRecord(); });
}

int TFFeiertage::Uebernehmen(const QList<TFeiertagEintrag>& Eintraege)
{
    int neu = 0;
    try {
        // The row being edited is saved first. If it cannot be saved, nothing is taken over and
        // the list is not reloaded, so the edit stays on screen.
        if (!Speichern())
            return 0;
        // an error rolls back retaining
        TransaktionsWaechter ta(ta_Liste, TransaktionsBeginn::Fortsetzen);
        neu = feiertage::_Feiertage_Uebernehmen(ta_Liste, Eintraege);
        ta.festschreibenBehalten();
    } catch (const std::exception& e) {
        // The count may already be set when the commit fails, so it is put back to 0: after an
        // error no holiday counts as added.
        neu = 0;
        _Fehlermeldung(QStringLiteral("TFFeiertage.Uebernehmen()"),
                                    QStringLiteral("Fehler beim Übernehmen der Feiertage."),
                                    datenzugriff::fehlerText(e), &e);
    }
    Laden();
    return neu;
}

void TFFeiertage::Kalender_Feiertage()
{
    auto* liste = mv::vcl::createForm<TFFeiertage_Liste>(m_jahr, this);
    const bool ok = liste->showModal() == mv::vcl::mrOk;
    // The entries are copied out before the form is freed, because Gewaehlte reads the list
    // widget.
    const QList<TFeiertagEintrag> gewaehlt = ok ? liste->Gewaehlte() : QList<TFeiertagEintrag>();
    liste->free();
    if (ok)
        Uebernehmen(gewaehlt);
}

void TFFeiertage::Feiertage_Kopieren()
{
    QString text;
    if (!mv::vcl::inputQuery(QStringLiteral("Feiertage kopieren"), QStringLiteral("Kopieren nach Jahr:"), text))
        return;
    Kopieren_Nach(text);
}

bool TFFeiertage::Kopieren_Nach(const QString& JahrText)
{
    bool zahl = false;
    // Blanks around the number are accepted, so " 2026 " gives 2026, while "20x6" and an empty
    // text leave zahl false.
    const int ziel = JahrText.trimmed().toInt(&zahl);
    if (!zahl) {
        mv::vcl::messageDlg(QStringLiteral("Das von Ihnen eingegebene Jahr ist ungültig."), mv::vcl::MsgType::Error,
                            mv::vcl::mbOK);
        return false;
    }
    if (cb_Jahr->findData(ziel) < 0) {
        mv::vcl::messageDlg(QStringLiteral("Für das Jahr ") + QString::number(ziel)
                                + QStringLiteral(" können die Feiertage nicht kopiert werden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    QList<TFeiertagEintrag> eintraege;
    try {
        // Saving comes first so that a row still being edited is part of what is copied.
        if (!Speichern())
            return false;
        // days that move with Easter or Advent are recomputed for the target year
        eintraege = feiertage::_Feiertage_Fuer_Jahr(ta_Liste, m_jahr, ziel);
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFFeiertage.Feiertage_Kopieren()"),
                                    QStringLiteral("Fehler beim Kopieren der Feiertage."), datenzugriff::fehlerText(e), &e);
        return false;
    }
    // The entries are computed while m_jahr is still the source year. Only then does the window
    // switch, so that the reload at the end of Uebernehmen shows the target year.
    Jahr_Waehlen(ziel);
    Uebernehmen(eintraege);
    return true;
}
