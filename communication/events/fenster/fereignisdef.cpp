/*
 * Edits event definitions: a list on top, and below it the chosen definition's fields, reactions
 * and parameters. Choosing a row runs definitionGewaehlt, which loads the parameters first and the
 * reactions second, because the parameters fill combos in which a reaction's values are selected.
 * The current reaction and parameter are copied into m_reaktion and m_param; saving reads the
 * controls back into these copies, hands them to m_def and loads again. m_laden holds back the
 * grid's change event while rows are read, and m_definitionNeu marks a definition not yet in the
 * list.
 */
#include "communication/events/fenster/fereignisdef.h"

#include <QAction>
#include <algorithm>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QTabWidget>

#include "admin/login/dataadmin.h"
#include "admin/rights/rechteverwaltung.h"
#include "communication/events/fenster/fereiganhang.h"
#include "communication/events/fenster/fereigbedingungdef.h"
#include "communication/events/fenster/fereigneuereaktion.h"
#include "communication/events/fenster/fereigparams.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/aenderungsdienst.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formularstarter.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

namespace {

// Makes an empty read-only table in which one whole row is selected at a time. Editing happens in
// the controls beside it, so the current row alone says which record is meant.
QTableWidget* tabelle(QWidget* owner, const char* name, const QStringList& titel)
{
    auto* t = fensterbau::benannt(new QTableWidget(0, int(titel.size()), owner), name);
    t->setHorizontalHeaderLabels(titel);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// Fills row r from left to right, one cell per value. The row must already exist, so callers set
// the row count first; the table takes ownership of the items and drops those that were there
// before.
void zeileSetzen(QTableWidget* t, int r, const QStringList& werte, bool grau)
{
    for (int c = 0; c < werte.size(); ++c) {
        auto* i = new QTableWidgetItem(werte.at(c));
        if (grau)
            i->setForeground(Qt::gray);
        t->setItem(r, c, i);
    }
}

// Adds entries that show a text but carry a separate value as item data. The value is what gets
// stored, so the shown text and the order of entries can change without touching saved records.
// The texts are read as UTF-8 because of the umlauts.
void auswahl(QComboBox* c, const std::initializer_list<std::pair<const char*, QVariant>>& eintraege)
{
    for (const auto& [text, wert] : eintraege)
        c->addItem(QString::fromUtf8(text), wert);
}

// Selects by stored value, not by text: in cbAufgabeKz the value 3 finds "bearbeiten" at index 0.
// A value that is not in the list gives -1, which leaves the combo without a selection.
void auswaehlen(QComboBox* c, const QVariant& wert)
{
    c->setCurrentIndex(c->findData(wert));
}

// The "J" made here for the AKTIV column is also what the grid's colour handler compares with, so
// both must change together.
QString jnText(bool b)
{
    return b ? QStringLiteral("J") : QStringLiteral("N");
}

} // namespace

TFEreignisDef::TFEreignisDef(QWidget* owner) : TFListenfenster(owner), m_def(new TEreignisDefinition(this))
{
    Liste_Einrichten(
        QStringLiteral("TFEreignisDef"), QStringLiteral("Ereignisse / Ereignisdefintionen"),
        QStringLiteral("Sobald ein Ereignis aufgerufen wird (Programm/Datenbank) das hier noch nicht registriert wurde, "
                       "bekommt der betreffende Benutzer einen Dailog, den er bestätigen muss, damit sich das Ereignis "
                       "mit seinen Parametern hier einträgt. Die Parameter können dann angepasst (Admin) und die "
                       "Reaktionen zugewiesen werden."));
    setObjectName(QStringLiteral("TFEreignisDef"));
    // the head's text is read whole
    ip_Kopf->setMinimumHeight(90);
    // a window of its own, as the settings page opens it
    setFormStyle(mv::vcl::FormStyle::Normal);
    resize(900, 860);

    // the definitions of the chosen module, as the service reads them
    Zeilen_Aus([this]() -> std::optional<QList<QVariantMap>> {
        // Set before the rows change and cleared in Geladen, so that the grid's change events in
        // between do not load details for a half-filled list.
        m_laden = true;
        // m_defs is kept beside the rows because the grid holds only texts; Definition finds the
        // full record in it by number.
        m_defs = m_def->definitionen(cbModulFilter->currentText());
        QList<QVariantMap> zeilen;
        for (const TEreigDefZeile& d : m_defs)
            zeilen << QVariantMap{{QStringLiteral("NUMMER"), d.Nummer},          {QStringLiteral("AKTIV"), jnText(d.Aktiv)},
                                  {QStringLiteral("MODUL"), d.Modul},            {QStringLiteral("EREIGNISBEZ"), d.EreignisBez},
                                  {QStringLiteral("EREIGNISINFO"), d.EreignisInfo}, {QStringLiteral("TYP"), d.Typ}};
        return zeilen;
    });
    // NUMMER identifies a row; Definition turns the current key back into this number.
    Schluessel_Setzen(QStringLiteral("EREIGDEF"), QStringLiteral("NUMMER"));
    Spalte(QStringLiteral("AKTIV"), QStringLiteral("Aktiv"), 5);
    Spalte(QStringLiteral("MODUL"), QStringLiteral("Modul"), 14);
    Spalte(QStringLiteral("EREIGNISBEZ"), QStringLiteral("Ereignis"), 30);
    Spalte(QStringLiteral("EREIGNISINFO"), QStringLiteral("Erklärung"), 50);
    Spalte(QStringLiteral("TYP"), QStringLiteral("Typ"), 10);
    grd_Liste->setObjectName(QStringLiteral("grdEreignisDef"));
    grd_Liste->setToolTip(QStringLiteral("Systemereignisse"));
    grd_Liste->MultiSelect = false;
    // the pages under the list do not squeeze it away
    grd_Liste->setMinimumHeight(180);
    // a definition switched off is shown grey
    grd_Liste->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn&, QBrush&, QPen& stift,
                                     QFont&, bool&) {
        // The colour is decided from the AKTIV text of the row being drawn, not from the current
        // row.
        if (g.GetAsStringByIndex(g.DataLink().DisplayIndex, QStringLiteral("AKTIV")) != QLatin1String("J"))
            stift.setColor(Qt::gray);
    };
    // Moving to another row loads its details. During a reload Geladen makes this call itself,
    // once, when the rows are complete.
    grd_Liste->OnChange = [this](mv::comp::TwowCustomDBGrid&) {
        if (!m_laden)
            mv::vcl::guarded([this] { definitionGewaehlt(); });
    };

    auto* programm = new QLabel(QStringLiteral("Programm-Ereignisse:"), pnl_Filter);
    Filterleiste()->insertWidget(0, programm);
    Filterleiste()->insertStretch(1);
    cbModulFilter = fensterbau::benannt(new QComboBox(this), "cbModulFilter");
    Filterfeld(QStringLiteral("Modul"), cbModulFilter, true);

    // the highlighted definition's fields, then its reactions and parameters
    auto* unten = new QWidget(this);
    auto* l = new QVBoxLayout(unten);
    l->setContentsMargins(0, 0, 0, 0);
    auto* defZeile = new QHBoxLayout();
    cbModul = fensterbau::benannt(new QComboBox(unten), "cbModul");
    cbModul->setEditable(true);
    edEreignisBez = fensterbau::benannt(new QLineEdit(unten), "edEreignisBez");
    edEreignisInfo = fensterbau::benannt(new QLineEdit(unten), "edEreignisInfo");
    cbTyp = fensterbau::benannt(new QComboBox(unten), "cbTyp");
    cbTyp->addItems({QStringLiteral("Interbase"), QStringLiteral("Delphi")});
    chkAktiv = fensterbau::benannt(new QCheckBox(QStringLiteral("Aktiv"), unten), "chkAktiv");
    // The casts give the list a single element type; the controls are of different classes and the
    // loop needs them as QWidget pointers.
    for (QWidget* w : {static_cast<QWidget*>(chkAktiv), static_cast<QWidget*>(cbModul),
                       static_cast<QWidget*>(edEreignisBez), static_cast<QWidget*>(edEreignisInfo),
                       static_cast<QWidget*>(cbTyp)})
        defZeile->addWidget(w);
    defZeile->addWidget(new QLabel(QStringLiteral("Nur für Administrator"), unten));
    l->addLayout(defZeile);
    pcSeiten = fensterbau::benannt(new QTabWidget(unten), "pcSeiten");
    // Both page builders create controls that the connections further down use, so the pages have
    // to be built before those.
    pcSeiten->addTab(reaktionsSeite(), QStringLiteral("Reaktionen"));
    pcSeiten->addTab(parameterSeite(), QStringLiteral("Parameter (Admin)"));
    l->addWidget(pcSeiten, 1);
    Unterbereich_Setzen(unten);
    // The stretch lets the lower area share in spare height; it can be set only if the window's
    // main layout is a box layout.
    if (auto* haupt = qobject_cast<QBoxLayout*>(layout()))
        haupt->setStretchFactor(unten, 1);

    // the definitions' buttons are the list's, under their own names
    btn_Neu->setObjectName(QStringLiteral("btnDefNeu"));
    btn_Neu->setToolTip(QStringLiteral("Neues Ereignis definieren."));
    Aktion_Anbieten(Action_Neu, true);
    btnDefSpeichern = fensterbau::knopf(this, QStringLiteral("btnDefSpeichern"), QStringLiteral("Speichern"));
    btnDefSpeichern->setToolTip(QStringLiteral("Neue oder geänderte Daten speichern"));
    // Placed by the index of btn_Loeschen, so the save button lands directly in front of it
    // wherever that button stands.
    Knopfleiste()->insertWidget(Knopfleiste()->indexOf(btn_Loeschen), btnDefSpeichern);
    btn_Loeschen->setObjectName(QStringLiteral("btnDefLoeschen"));
    btn_Loeschen->setToolTip(QStringLiteral("Daten löschen"));
    btn_Schliessen->setObjectName(QStringLiteral("btnSchliessen"));
    for (QAction* a : {Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);

    // The handler's type is left open because some handlers return bool and others void; a click
    // ignores the result. Each click runs inside guarded, like the other handlers of this window.
    const auto klick = [this](QPushButton* b, auto f) {
        connect(b, &QPushButton::clicked, this, [this, f] { mv::vcl::guarded([this, f] { (this->*f)(); }); });
    };
    klick(btnDefSpeichern, &TFEreignisDef::btnDefSpeichernClick);
    klick(btnReakNeu, &TFEreignisDef::btnReakNeuClick);
    klick(btnReakSpeichern, &TFEreignisDef::btnReakSpeichernClick);
    klick(btnReakLoeschen, &TFEreignisDef::btnReakLoeschenClick);
    klick(btnBedingungen, &TFEreignisDef::btnBedingungenClick);
    klick(btnParamNeu, &TFEreignisDef::btnParamNeuClick);
    klick(btnParamSpeichern, &TFEreignisDef::btnParamSpeichernClick);
    klick(btnParamLoeschen, &TFEreignisDef::btnParamLoeschenClick);
    // Code that sets rows itself blocks this signal and calls reaktionGewaehlt directly, except
    // reaktionWaehlen, which relies on it.
    connect(grdReaktionen, &QTableWidget::currentCellChanged, this,
            [this] { mv::vcl::guarded([this] { reaktionGewaehlt(); }); });
    connect(grdParameter, &QTableWidget::currentCellChanged, this,
            [this] { mv::vcl::guarded([this] { parameterZeigen(); }); });
    // The parameter ID is used only when duplicates are to be prevented, so its field and button
    // follow the checkbox.
    connect(chkKeineDuplikate, &QCheckBox::toggled, this, [this](bool an) {
        edParamId->setEnabled(an);
        btnParamId->setEnabled(an);
    });
    // last: the filters see every control made
    for (QPlainTextEdit* m : {mmAufgabeText, mmEmailText}) {
        // A text edit receives keys itself but mouse events through its viewport, so F2 and the
        // double click need a filter on each of the two.
        m->installEventFilter(this);
        m->viewport()->installEventFilter(this);
    }
}

// Makes the small button that puts a placeholder into one text control. Exactly one of Feld and
// Memo must be given, the other null. The control needs its object name beforehand, since the
// button's name is built from it: edHinweisText gives btnParam_edHinweisText.
QPushButton* TFEreignisDef::parameterKnopf(QWidget* owner, QLineEdit* Feld, QPlainTextEdit* Memo)
{
    auto* b = fensterbau::knopf(owner,
                                QStringLiteral("btnParam_") + (Feld ? Feld->objectName() : Memo->objectName()),
                                QStringLiteral("…"));
    b->setToolTip(QStringLiteral("Parameter auswählen"));
    b->setFocusPolicy(Qt::NoFocus);  // the text keeps its cursor
    connect(b, &QPushButton::clicked, this, [this, Feld, Memo] {
        mv::vcl::guarded([this, Feld, Memo] {
            if (Feld)
                _Param_In_Feld_Einfuegen(Feld);
            else
                _Param_In_Memo_Einfuegen(Memo);
        });
    });
    return b;
}

// Builds the page with the reaction table, one tab for each kind of reaction and the settings
// shared by all kinds. The tabs must be added in the order of the list in _Reaktion_Seiten_Zeigen,
// which shows and hides them by index.
QWidget* TFEreignisDef::reaktionsSeite()
{
    auto* seite = new QWidget(this);
    auto* l = new QVBoxLayout(seite);
    lblEreignis = fensterbau::benannt(new QLabel(seite), "lblEreignis");
    l->addWidget(lblEreignis);
    grdReaktionen = tabelle(seite, "grdReaktionen", {QStringLiteral("Aktiv"), QStringLiteral("Typ"), QStringLiteral("Reaktion")});
    grdReaktionen->setToolTip(
        QStringLiteral("Liste der Reaktionen\r\nReaktionen können vorübergehend deaktivert werden."));
    l->addWidget(grdReaktionen);
    auto* knoepfe = new QHBoxLayout();
    chkReakAktiv = fensterbau::benannt(new QCheckBox(QStringLiteral("Aktiv"), seite), "chkReakAktiv");
    knoepfe->addWidget(chkReakAktiv);
    knoepfe->addStretch();
    btnReakNeu = mv::vcl::button(seite, QStringLiteral("btnReakNeu"), QStringLiteral("Neu"),
                                 QStringLiteral("Neue Reaktion definieren"));
    btnReakSpeichern = mv::vcl::button(seite, QStringLiteral("btnReakSpeichern"), QStringLiteral("Speichern"));
    btnReakLoeschen = mv::vcl::button(seite, QStringLiteral("btnReakLoeschen"), QStringLiteral("Löschen"));
    for (QPushButton* b : {btnReakNeu, btnReakSpeichern, btnReakLoeschen})
        knoepfe->addWidget(b);
    l->addLayout(knoepfe);

    pcReaktion = fensterbau::benannt(new QTabWidget(seite), "pcReaktion");
    // Returns a row with the field at position 0 and its button at position 1; the parameter ID
    // row below depends on this order.
    const auto mitKnopf = [&](QWidget* owner, QLineEdit* feld) {
        auto* z = new QHBoxLayout();
        z->addWidget(feld);
        z->addWidget(parameterKnopf(owner, feld, nullptr));
        return z;
    };
    {
        auto* t = new QWidget(pcReaktion);
        auto* f = new QFormLayout(t);
        f->addRow(new QLabel(QStringLiteral("eine neue Aufgabe erstellen mit folgendem Inhalt:"), t));
        cbTermin = fensterbau::benannt(new QComboBox(t), "cbTermin");
        f->addRow(QStringLiteral("Termin:"), cbTermin);
        seTage = fensterbau::benannt(new QSpinBox(t), "seTage");
        // Negative values are allowed, so a task can be placed before the chosen date as well as
        // after it.
        seTage->setRange(-9999, 9999);
        f->addRow(QStringLiteral("+/- Tage:"), seTage);
        cbEmpfaenger = fensterbau::benannt(new QComboBox(t), "cbEmpfaenger");
        // Editable, so a recipient can also be typed in that is neither a login name nor a
        // parameter.
        cbEmpfaenger->setEditable(true);
        cbEmpfaenger->setToolTip(QStringLiteral("an welchen Empfänger ist Aufgabe gerichtet"));
        f->addRow(QStringLiteral("Empfänger:"), cbEmpfaenger);
        cbAufgabeKz = fensterbau::benannt(new QComboBox(t), "cbAufgabeKz");
        // The numbers are the stored values and are sorted by text, not by number; they must stay
        // with their texts.
        auswahl(cbAufgabeKz, {{"bearbeiten", 3}, {"Erinnerung", 1}, {"nachfragen", 2}, {"prüfen", 4},
                              {"Rücksprache", 7}, {"sonstiges", 6}, {"überwachen", 5}});
        f->addRow(QStringLiteral("Aufgabe:"), cbAufgabeKz);
        cbBetreffKz = fensterbau::benannt(new QComboBox(t), "cbBetreffKz");
        auswahl(cbBetreffKz, {{"allgemein", 7}, {"Anfrage", 4}, {"Angebot", 2}, {"Artikel", 10}, {"Material", 12},
                              {"Auftrag", 1}, {"Bestellung", 3}, {"Fertigungsauftrag", 9}, {"Lieferschein", 6},
                              {"Rechnung", 5}, {"Temin", 8}});
        f->addRow(QStringLiteral("Betreff:"), cbBetreffKz);
        edBetreffText = fensterbau::benannt(new QLineEdit(t), "edBetreffText");
        f->addRow(QStringLiteral("Betreff-Text:"), mitKnopf(t, edBetreffText));
        mmAufgabeText = fensterbau::benannt(new QPlainTextEdit(t), "mmAufgabeText");
        mmAufgabeText->setToolTip(QStringLiteral("bearbeiten mit F2"));
        auto* z = new QHBoxLayout();
        z->addWidget(mmAufgabeText);
        z->addWidget(parameterKnopf(t, nullptr, mmAufgabeText));
        f->addRow(QStringLiteral("Aufgabe-Text:"), z);
        cbArt = fensterbau::benannt(new QComboBox(t), "cbArt");
        auswahl(cbArt, {{"Telefonat", QStringLiteral("Telefon")}, {"Besuch", QStringLiteral("Besuch")},
                        {"Aufgabe", QStringLiteral("Aufgabe")}, {"Wiedervvorlage ", QStringLiteral("Wiedervorlage")}});
        f->addRow(QStringLiteral(" Art "), cbArt);
        chkKeineDuplikate = fensterbau::benannt(new QCheckBox(QStringLiteral("verhindern"), t), "chkKeineDuplikate");
        f->addRow(QStringLiteral("Mehrfachaufgaben"), chkKeineDuplikate);
        edParamId = fensterbau::benannt(new QLineEdit(t), "edParamId");
        edParamId->setToolTip(QStringLiteral("Eindeutige ID für diese Reaktion. ID muss sich aus mindestens einem "
                                             "Parameter bilden z.B. A#[ArtNr] !"));
        auto* idZeile = mitKnopf(t, edParamId);
        // Takes the button back out of the row, since mitKnopf returns only the layout. It is kept
        // as a member so that it can be switched on and off together with edParamId.
        btnParamId = qobject_cast<QPushButton*>(idZeile->itemAt(1)->widget());
        f->addRow(QStringLiteral("Parameter-ID:"), idZeile);
        pcReaktion->addTab(t, QStringLiteral("Aufgabe/Termin"));
    }
    {
        auto* t = new QWidget(pcReaktion);
        auto* f = new QFormLayout(t);
        f->addRow(new QLabel(
            QStringLiteral("einen neuen Eintrag ins Ereignisprotokoll schreiben mit folgendem Inhalt:"), t));
        f->addRow(new QLabel(QStringLiteral("Ereignis-Datum/-Uhrzeit, Ereignis, Ereignis-Auslöser"), t));
        edProtokollText = fensterbau::benannt(new QLineEdit(t), "edProtokollText");
        f->addRow(QStringLiteral("Text"), mitKnopf(t, edProtokollText));
        pcReaktion->addTab(t, QStringLiteral("Protokoll"));
    }
    {
        auto* t = new QWidget(pcReaktion);
        auto* f = new QFormLayout(t);
        f->addRow(new QLabel(QStringLiteral("ein Meldungsfenster mit folgendem Hinweis anzeigen für den,\r\nder das "
                                            "Ereignis ausgelöst hat:"),
                             t));
        edHinweisText = fensterbau::benannt(new QLineEdit(t), "edHinweisText");
        f->addRow(mitKnopf(t, edHinweisText));
        pcReaktion->addTab(t, QStringLiteral("Meldungsfenster"));
    }
    {
        auto* t = new QWidget(pcReaktion);
        auto* f = new QFormLayout(t);
        f->addRow(new QLabel(QStringLiteral("eine E-Mail erstellen mit folgendem Inhalt:"), t));
        edEmailEmpfaenger = fensterbau::benannt(new QLineEdit(t), "edEmailEmpfaenger");
        f->addRow(QStringLiteral("Empfanger:"), mitKnopf(t, edEmailEmpfaenger));
        edEmailBetreff = fensterbau::benannt(new QLineEdit(t), "edEmailBetreff");
        f->addRow(QStringLiteral("Betreff:"), mitKnopf(t, edEmailBetreff));
        mmEmailText = fensterbau::benannt(new QPlainTextEdit(t), "mmEmailText");
        mmEmailText->setToolTip(QStringLiteral("bearbeiten mit F2"));
        auto* z = new QHBoxLayout();
        z->addWidget(mmEmailText);
        z->addWidget(parameterKnopf(t, nullptr, mmEmailText));
        f->addRow(QStringLiteral("Text:"), z);
        lbAnhang = fensterbau::benannt(new QListWidget(t), "lbAnhang");
        f->addRow(QStringLiteral("Anhang:\n(rechte Maustaste)"), lbAnhang);
        // With this policy the list shows its own actions as the context menu, in the order in
        // which they are added below.
        lbAnhang->setContextMenuPolicy(Qt::ActionsContextMenu);
        // Makes a menu entry that calls a method of this window. The list owns the action, and the
        // method pointer is captured by value because the click comes long after this function has
        // returned.
        const auto aktion = [this](const char* name, const QString& text, void (TFEreignisDef::*ziel)()) {
            auto* a = new QAction(text, lbAnhang);
            a->setObjectName(QLatin1String(name));
            lbAnhang->addAction(a);
            connect(a, &QAction::triggered, this, [this, ziel] { mv::vcl::guarded([this, ziel] { (this->*ziel)(); }); });
            return a;
        };
        actAnhangHinzufuegen = aktion("actAnhangHinzufuegen", QStringLiteral("hinzufügen"), &TFEreignisDef::AnhangHinzufuegen);
        actAnhangAendern = aktion("actAnhangAendern", QStringLiteral("ändern"), &TFEreignisDef::AnhangAendern);
        actAnhangEntfernen = aktion("actAnhangEntfernen", QStringLiteral("entfernen"), &TFEreignisDef::AnhangEntfernen);
        pcReaktion->addTab(t, QStringLiteral("E-Mail"));
    }
    // An empty page that keeps the tab count equal to the five entries checked in
    // _Reaktion_Seiten_Zeigen.
    pcReaktion->addTab(new QWidget(pcReaktion), QStringLiteral("Outlook-Aufgabe"));
    l->addWidget(pcReaktion, 1);
    // From here on the controls stand outside pcReaktion, so they stay visible whichever tab is
    // shown and also when the tabs are hidden.
    chkFragen = fensterbau::benannt(new QCheckBox(QStringLiteral("nur nach Rückfrage"), seite), "chkFragen");
    l->addWidget(chkFragen);
    auto* bedingung = new QHBoxLayout();
    lblBedingungen = fensterbau::benannt(new QLabel(seite), "lblBedingungen");
    chkBedingungCheck = fensterbau::benannt(new QCheckBox(QStringLiteral("nur wenn Bedingungen zutreffen"), seite),
                                            "chkBedingungCheck");
    chkBedingungCheck->setToolTip(QStringLiteral("Bedingungsprüfung ein-/ausschalten"));
    btnBedingungen = mv::vcl::button(seite, QStringLiteral("btnBedingungen"), QStringLiteral("Bedingungen bearbeiten"),
                                     QStringLiteral("Bedingungen erstellen/bearbeiten"));
    bedingung->addWidget(lblBedingungen);
    bedingung->addWidget(chkBedingungCheck);
    bedingung->addStretch();
    bedingung->addWidget(btnBedingungen);
    l->addLayout(bedingung);
    return seite;
}

// Builds the page with the parameter table and one line of controls for the current parameter. The
// table itself is read-only; parameterZeigen fills the line and btnParamSpeichernClick reads it.
QWidget* TFEreignisDef::parameterSeite()
{
    auto* seite = new QWidget(this);
    auto* l = new QVBoxLayout(seite);
    grdParameter = tabelle(seite, "grdParameter",
                           {QStringLiteral("Feld-Bez"), QStringLiteral("Typ"), QStringLiteral("Feld"),
                            QStringLiteral("f. Empfänger"), QStringLiteral("f. Termin"), QStringLiteral("Herkunft")});
    l->addWidget(grdParameter);
    auto* z = new QHBoxLayout();
    edFeldBez = fensterbau::benannt(new QLineEdit(seite), "edFeldBez");
    cbFeldTyp = fensterbau::benannt(new QComboBox(seite), "cbFeldTyp");
    // The data values, such as tDateTime for "Datum/Uhrzeit", are what a parameter stores and what
    // its table column shows.
    auswahl(cbFeldTyp, {{"Datum/Uhrzeit", QStringLiteral("tDateTime")}, {"String", QStringLiteral("tString")},
                        {"Float", QStringLiteral("tFloat")}, {"Integer", QStringLiteral("tInteger")},
                        {"Blob", QStringLiteral("tBlob")}, {"Sonstiges", QStringLiteral("tSonstiges")}});
    edFeld = fensterbau::benannt(new QLineEdit(seite), "edFeld");
    chkFuerEmpfaenger = fensterbau::benannt(new QCheckBox(QStringLiteral("f. Empfänger"), seite), "chkFuerEmpfaenger");
    chkFuerTermin = fensterbau::benannt(new QCheckBox(QStringLiteral("f. Termin"), seite), "chkFuerTermin");
    cbHerkunft = fensterbau::benannt(new QComboBox(seite), "cbHerkunft");
    // Unlike the field type, the origin has no separate data value: the shown text itself is
    // stored, so changing a text here changes what is saved.
    cbHerkunft->addItems({QStringLiteral("konstant"), QStringLiteral("SourceField"), QStringLiteral("Interbase")});
    for (QWidget* w : {static_cast<QWidget*>(edFeldBez), static_cast<QWidget*>(cbFeldTyp),
                       static_cast<QWidget*>(edFeld), static_cast<QWidget*>(chkFuerEmpfaenger),
                       static_cast<QWidget*>(chkFuerTermin), static_cast<QWidget*>(cbHerkunft)})
        z->addWidget(w);
    btnParamNeu = mv::vcl::button(seite, QStringLiteral("btnParamNeu"), QStringLiteral("Neu"),
                                  QStringLiteral("Neuen Parameter definieren"));
    btnParamSpeichern = mv::vcl::button(seite, QStringLiteral("btnParamSpeichern"), QStringLiteral("Speichern"),
                                        QStringLiteral("Neue oder geänderte Parameter speichern"));
    btnParamLoeschen = mv::vcl::button(seite, QStringLiteral("btnParamLoeschen"), QStringLiteral("Löschen"),
                                       QStringLiteral("Parameter löschen"));
    for (QPushButton* b : {btnParamNeu, btnParamSpeichern, btnParamLoeschen})
        z->addWidget(b);
    l->addLayout(z);
    auto* erklaerung = new QLabel(
        QStringLiteral("Erklärung Checkboxen:\r\n\r\nDie Parameter werden bei Registrierung des Ereignisses automatisch "
                       "eingetragen.\r\n\r\nDB-Feld: Parameter wird als TField an Ereignis übergeben.\r\nf. Empfänger: "
                       "Parameter erscheint in Empfänger-Combo zur Auswahl\r\nf. Termin: Parameter erscheint in "
                       "Termin-Combo zur Auswahl"),
        seite);
    erklaerung->setWordWrap(true);
    l->addWidget(erklaerung);
    return seite;
}

// False as long as _dataAdmin does not exist. The mode is asked anew at each use and not kept in
// the window.
bool TFEreignisDef::admin() const
{
    return _dataAdmin && _dataAdmin->Admin_Modus;
}

// Prepares the window before its first load: sets the administrator's controls and fills both
// module combos. The call to the base class has to come last, because reading the list uses the
// text of cbModulFilter.
void TFEreignisDef::FormCreate()
{
    pcSeiten->setCurrentIndex(0);
    const bool a = admin();
    grdParameter->setEnabled(a);
    cbModul->setEnabled(a);
    edEreignisBez->setEnabled(a);
    // "BASIS" and the modules the definitions name
    QStringList module{QStringLiteral("BASIS")};
    // Collects each module name once and skips definitions without one. With the modules BASIS, an
    // empty one, LAGER and LAGER again, the result is BASIS, LAGER.
    for (const TEreigDefZeile& d : m_def->definitionen(QString()))
        if (!d.Modul.isEmpty() && !module.contains(d.Modul))
            module << d.Modul;
    // Only the filter gets a blank entry in front; it is the initial choice, so the first load is
    // not tied to one module.
    cbModulFilter->addItem(QString());
    cbModulFilter->addItems(module);
    cbModul->addItems(module);
    // reads the list
    TFListenfenster::FormCreate();
}

// Finds the highlighted definition by its key, or returns null when no row is current or the
// number is not in m_defs. The pointer leads into m_defs and is valid only until the list is read
// again, so take out what is needed before a reload.
const TEreigDefZeile* TFEreignisDef::Definition() const
{
    const QString schluessel = Aktueller_Schluessel();
    if (schluessel.isEmpty())
        return nullptr;
    const int nr = schluessel.toInt();
    for (const TEreigDefZeile& d : m_defs)
        if (d.Nummer == nr)
            return &d;
    return nullptr;
}

// Gives the saved reaction of the current table row, or null if no row is current, as after
// btnReakNeuClick. The rows and m_reaktionen share their index. The pointer ends with the next
// definitionGewaehlt, which replaces the list.
const TEreigReaktion* TFEreignisDef::Reaktion() const
{
    const int r = grdReaktionen->currentRow();
    return r >= 0 && r < m_reaktionen.size() ? &m_reaktionen.at(r) : nullptr;
}

void TFEreignisDef::_EreigDef_Laden()
{
    Aktualisieren();
}

// Ignores changes sent by this window's own m_def, since the methods that save or delete through
// it load what they need afterwards. Changes from other senders go on to the base class.
void TFEreignisDef::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    if (Aenderung.Absender == m_def)
        return;
    TFListenfenster::Aenderung_Gemeldet(Aenderung);
}

// Finishes a load. The first row is set while m_laden is still true, so the grid's change event
// does nothing and the details are loaded exactly once, by the call at the end.
void TFEreignisDef::Geladen()
{
    // the definition highlighted before, else the first one
    if (!Definition() && grd_Liste->Count() > 0)
        grd_Liste->SetIndex(0);
    m_laden = false;
    definitionGewaehlt();
}

// Shows the highlighted definition with its parameters and reactions. It also ends the entry of a
// new definition, so that a later save goes to the highlighted one. Without a current row all
// fields are emptied and both tables become empty.
void TFEreignisDef::definitionGewaehlt()
{
    m_definitionNeu = false;
    const TEreigDefZeile* d = Definition();
    // An empty record stands in when there is no definition, so the lines below need no null
    // checks. It has to live as long as the reference z.
    const TEreigDefZeile leer;
    const TEreigDefZeile& z = d ? *d : leer;
    cbModul->setCurrentText(z.Modul);
    edEreignisBez->setText(z.EreignisBez);
    edEreignisInfo->setText(z.EreignisInfo);
    cbTyp->setCurrentText(z.Typ);
    chkAktiv->setChecked(z.Aktiv);
    lblEreignis->setText(QStringLiteral("Reaktionen für Ereignis ") + z.EreignisBez);
    lblEreignis->setStyleSheet(z.Aktiv ? QString() : QStringLiteral("color: gray"));
    // Must come before the reactions: cbTermin takes only texts that are in its list, and these
    // come from the parameters.
    _Params_Laden();
    m_reaktionen = d ? m_def->reaktionen(d->Nummer) : QList<TEreigReaktion>();
    // Changing the row count and the current cell would otherwise run reaktionGewaehlt on a
    // half-filled table; the method calls it itself at the end.
    const QSignalBlocker still(grdReaktionen);
    grdReaktionen->setRowCount(int(m_reaktionen.size()));
    for (int r = 0; r < m_reaktionen.size(); ++r) {
        const TEreigReaktion& x = m_reaktionen.at(r);
        // A row is grey if the definition or the reaction is switched off: an active reaction of
        // an inactive definition shows "J" but is still grey.
        zeileSetzen(grdReaktionen, r, {jnText(x.Aktiv), x.Typ, x.IdText}, !z.Aktiv || !x.Aktiv);
    }
    // The first row becomes current; -1 means no row, and Reaktion then returns null.
    grdReaktionen->setCurrentCell(m_reaktionen.isEmpty() ? -1 : 0, 0);
    reaktionGewaehlt();
}

// Loads the parameters of the highlighted definition into the table and offers them in the two
// combos of the task page. Both combos lose their selection here, so a reaction on display has to
// be shown again afterwards.
void TFEreignisDef::_Params_Laden()
{
    const TEreigDefZeile* d = Definition();
    m_params = d ? m_def->parameter(d->Nummer) : QList<TEreigParamZeile>();
    cbTermin->clear();
    cbEmpfaenger->clear();
    // The blank entry stands for a reaction without a date parameter.
    cbTermin->addItem(QString());
    TAppGuardVerwaltung verwaltung(this);
    const TErgebnis<QStringList> anmeldenamen = verwaltung._Anmeldenamen();
    _Ergebnis_Zeigen(anmeldenamen, QStringLiteral("TAppGuardVerwaltung._Anmeldenamen"));
    // If the login names cannot be read, the error is shown and the list goes on with the
    // parameters alone.
    const QStringList namen = anmeldenamen.wertOder({});
    cbEmpfaenger->addItems(namen);
    // A parameter can appear in both combos, in one or in none, depending on its two flags. In
    // cbEmpfaenger the parameters follow the login names.
    for (const TEreigParamZeile& p : m_params) {
        if (p.FuerTermin)
            cbTermin->addItem(p.FeldBez);
        if (p.FuerEmpfaenger)
            cbEmpfaenger->addItem(p.FeldBez);
    }
    // Blocked for the same reason as for the reactions: parameterZeigen is to run once, when all
    // rows are set.
    const QSignalBlocker still(grdParameter);
    grdParameter->setRowCount(int(m_params.size()));
    for (int r = 0; r < m_params.size(); ++r) {
        const TEreigParamZeile& p = m_params.at(r);
        zeileSetzen(grdParameter, r,
                    {p.FeldBez, p.FeldTyp, p.Feld, jnText(p.FuerEmpfaenger), jnText(p.FuerTermin), p.Herkunft}, false);
    }
    grdParameter->setCurrentCell(m_params.isEmpty() ? -1 : 0, 0);
    parameterZeigen();
}

// Copies the reaction instead of pointing to it, so that reading the controls does not alter
// m_reaktionen. Without a current row the copy is an empty reaction.
void TFEreignisDef::reaktionGewaehlt()
{
    const TEreigReaktion* r = Reaktion();
    m_reaktion = r ? *r : TEreigReaktion();
    reaktionZeigen();
}

// Writes m_reaktion into the controls of all pages, including those hidden for its type. It is the
// counterpart of reaktionLesen: a new field has to be added to both, or saving loses it.
void TFEreignisDef::reaktionZeigen()
{
    const TEreigReaktion& r = m_reaktion;
    chkReakAktiv->setChecked(r.Aktiv);
    cbTermin->setCurrentText(r.AufgTerminText);
    seTage->setValue(r.AufgTageTermin);
    cbEmpfaenger->setCurrentText(r.AufgEmpfaenger);
    auswaehlen(cbAufgabeKz, r.AufgAufgabeKz);
    auswaehlen(cbBetreffKz, r.AufgBetreffKz);
    edBetreffText->setText(r.AufgBetreffText);
    mmAufgabeText->setPlainText(r.AufgAufgabeText);
    auswaehlen(cbArt, r.AufgArt);
    chkKeineDuplikate->setChecked(r.AufgKeineDuplikate);
    edParamId->setText(r.AufgParamId);
    // Set here as well, because the checkbox sends toggled only when its state changes, and two
    // reactions in a row may have the same state.
    edParamId->setEnabled(r.AufgKeineDuplikate);
    btnParamId->setEnabled(r.AufgKeineDuplikate);
    edProtokollText->setText(r.ProtokollText);
    edHinweisText->setText(r.HinweisText);
    edEmailEmpfaenger->setText(r.EmailEmpfaenger);
    edEmailBetreff->setText(r.EmailBetreff);
    mmEmailText->setPlainText(r.EmailText);
    lbAnhang->clear();
    lbAnhang->addItems(r.EmailAnhang);
    // Has to follow the filling of lbAnhang, since the menu depends on the number of entries.
    anhangMenueEinstellen();
    chkFragen->setChecked(r.Fragen);
    chkBedingungCheck->setChecked(r.BedingungCheck);
    // Only a saved reaction has a number under which conditions can be looked up; for a new one
    // the count is 0 without a query.
    const int anzahl = r.Nummer > 0 ? int(m_def->bedingungen(r.Nummer).size()) : 0;
    lblBedingungen->setText(QStringLiteral("(%1 Bedingung/en)").arg(anzahl));
    btnBedingungen->setEnabled(r.Nummer > 0 && r.Typ != QLatin1String("OutlAufg"));
    _Reaktion_Seiten_Zeigen();
}

// Shows just the tab that belongs to the type of m_reaktion. Position i in the list stands for tab
// i of pcReaktion: "Hinweis" is entry 2 and so shows "Meldungsfenster". A new tab needs an entry
// at the same position, because the loop runs over the tabs and not over the list.
void TFEreignisDef::_Reaktion_Seiten_Zeigen()
{
    static const char* const arten[] = {"Aufgabe", "Protokoll", "Hinweis", "eMail", "Outlook"};
    int sichtbar = -1;
    for (int i = 0; i < pcReaktion->count(); ++i) {
        const bool an = m_reaktion.Typ == QLatin1String(arten[i]);
        pcReaktion->setTabVisible(i, an);
        if (an)
            sichtbar = i;
    }
    // If no entry matches, as with the empty reaction, the whole tab control is hidden.
    pcReaktion->setVisible(sichtbar >= 0);
    if (sichtbar >= 0)
        pcReaktion->setCurrentIndex(sichtbar);
}

// Reads the controls back into m_reaktion. Number, type, event number and the combination of the
// conditions have no control here and keep their values, so the save still meets the right
// reaction.
void TFEreignisDef::reaktionLesen()
{
    TEreigReaktion& r = m_reaktion;
    r.Aktiv = chkReakAktiv->isChecked();
    r.AufgTerminText = cbTermin->currentText();
    r.AufgTageTermin = seTage->value();
    r.AufgEmpfaenger = cbEmpfaenger->currentText().trimmed();
    // A combo without a selection has no data, which reads as 0 here and as an empty text for
    // cbArt.
    r.AufgAufgabeKz = cbAufgabeKz->currentData().toInt();
    r.AufgBetreffKz = cbBetreffKz->currentData().toInt();
    r.AufgBetreffText = edBetreffText->text();
    r.AufgAufgabeText = mmAufgabeText->toPlainText();
    r.AufgArt = cbArt->currentData().toString();
    r.AufgKeineDuplikate = chkKeineDuplikate->isChecked();
    r.AufgParamId = edParamId->text();
    r.ProtokollText = edProtokollText->text();
    r.HinweisText = edHinweisText->text();
    r.EmailEmpfaenger = edEmailEmpfaenger->text();
    r.EmailBetreff = edEmailBetreff->text();
    r.EmailText = mmEmailText->toPlainText();
    // Emptied first, because the list still holds the entries from loading or from an earlier save
    // attempt.
    r.EmailAnhang.clear();
    for (int i = 0; i < lbAnhang->count(); ++i)
        r.EmailAnhang << lbAnhang->item(i)->text();
    r.Fragen = chkFragen->isChecked();
    r.BedingungCheck = chkBedingungCheck->isChecked();
}

// Makes the reaction with this number current; the signal of the table then shows it. If the
// number is not found, the current row stays as it is.
void TFEreignisDef::reaktionWaehlen(int Nummer)
{
    for (int r = 0; r < m_reaktionen.size(); ++r)
        if (m_reaktionen.at(r).Nummer == Nummer)
            grdReaktionen->setCurrentCell(r, 0);
}

void TFEreignisDef::btnBedingungenClick()
{
    if (m_reaktion.Nummer <= 0)
        return;
    // Kept in a local variable because definitionGewaehlt replaces m_reaktion with the first
    // reaction of the list.
    const int nr = m_reaktion.Nummer;
    auto* d = mv::vcl::createForm<TFEreigBedingungDef>(this);
    d->_Laden(m_reaktion.EreignisNr, nr, m_reaktion.BedingungAndOr);
    d->showModal();
    d->deleteLater();
    // the editor switched the check and the combination
    definitionGewaehlt();
    reaktionWaehlen(nr);
}

// --- definitions -------------------------------------------------------------------------------

void TFEreignisDef::btnDefNeuClick()
{
    // outside the administrator mode nothing happens
    if (!admin())
        return;
    // The new definition lives only in m_neueDefinition until it is saved; the highlighted row
    // does not change. It starts from the module chosen in the filter.
    m_neueDefinition = TEreignisDefinition::neueDefinition(cbModulFilter->currentText());
    m_definitionNeu = true;
    cbModul->setCurrentText(m_neueDefinition.Modul);
    edEreignisBez->clear();
    edEreignisInfo->clear();
    cbTyp->setCurrentText(m_neueDefinition.Typ);
    chkAktiv->setChecked(true);
    edEreignisBez->setFocus();
}

// Saves either the new definition or the highlighted one. It works on a copy of the full record,
// so the number and whatever else has no control is kept, and a refused save leaves m_defs
// unchanged. In that case m_definitionNeu also stays set, and the user can correct the input and
// save again.
bool TFEreignisDef::btnDefSpeichernClick()
{
    TEreigDefZeile z = m_definitionNeu ? m_neueDefinition : (Definition() ? *Definition() : TEreigDefZeile());
    // Nothing is highlighted and no new definition was begun, so there is nothing to save.
    if (!m_definitionNeu && z.Nummer <= 0)
        return false;
    z.Modul = cbModul->currentText().trimmed();
    z.EreignisBez = edEreignisBez->text().trimmed();
    z.EreignisInfo = edEreignisInfo->text();
    z.Typ = cbTyp->currentText();
    z.Aktiv = chkAktiv->isChecked();
    const TErgebnis<int> e = m_def->definitionSpeichern(z, admin());
    if (!_Ergebnis_Zeigen(e, QStringLiteral("TFEreignisDef.btnDefSpeichernClick")))
        return false;
    m_definitionNeu = false;
    Aktualisieren();
    // the saved definition highlighted, found by its number
    grd_Liste->Locate(QStringLiteral("NUMMER"), QString::number(*e));
    return true;
}

void TFEreignisDef::btnDefLoeschenClick()
{
    Loeschen();
}

// Deletes the highlighted definition and does not use the key passed in. The checks run in the
// order record, administrator mode, confirmation, so the question is put only to someone who may
// delete.
void TFEreignisDef::Satz_Loeschen(const QString&)
{
    const TEreigDefZeile* d = Definition();
    if (!d)
        return;
    if (!admin()) {
        mv::vcl::messageDlg(QStringLiteral("Das Löschen ist nur im Admin-Modus erlaubt!"), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie die markierte Ereignisdefinition wirklich löschen?\r\nAlle "
                                           "Reaktionen auf diese Ereignisdefinition werden ebenfalls gelöscht!\r\n"
                                           "Möchten Sie fortfahren?"),
                            mv::vcl::MsgType::Warning, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (_Ergebnis_Zeigen(m_def->definitionLoeschen(d->Nummer, admin()), QStringLiteral("TFEreignisDef.btnDefLoeschenClick")))
        _EreigDef_Laden();
}

// --- reactions ---------------------------------------------------------------------------------

void TFEreignisDef::btnReakNeuClick()
{
    const TEreigDefZeile* d = Definition();
    if (!d)
        return;
    const QString typ = TFEreigNeueReaktion::_Art_Waehlen(this);
    // Empty means the dialog was cancelled; the reaction on display then stays untouched.
    if (typ.isEmpty())
        return;
    // The new reaction exists only in m_reaktion until btnReakSpeichernClick stores it.
    m_reaktion = TEreignisDefinition::neueReaktion(d->Nummer, typ);
    {
        // Takes the highlight off the old reaction. Without the block the signal would run
        // reaktionGewaehlt, which would overwrite the new reaction with an empty one.
        const QSignalBlocker still(grdReaktionen);
        grdReaktionen->setCurrentCell(-1, 0);
    }
    reaktionZeigen();
    if (typ == QLatin1String("Aufgabe"))
        cbTermin->setFocus();
    else if (typ == QLatin1String("Protokoll"))
        edProtokollText->setFocus();
    else if (typ == QLatin1String("Hinweis"))
        edHinweisText->setFocus();
    else if (typ == QLatin1String("eMail"))
        edEmailEmpfaenger->setFocus();
}

// Saves the reaction on display, new or existing, and then loads the definition's details again.
// Returns true only after a successful save, which anhaengeSpeichern relies on.
bool TFEreignisDef::btnReakSpeichernClick()
{
    if (m_reaktion.EreignisNr <= 0)
        return false;
    reaktionLesen();
    const TErgebnis<int> e = m_def->reaktionSpeichern(m_reaktion, admin());
    if (!_Ergebnis_Zeigen(e, QStringLiteral("TFEreignisDef.btnReakSpeichernClick"))) {
        // Leads the user to the missing ID if duplicates are to be prevented but the ID is blank;
        // text made of spaces counts as blank.
        if (m_reaktion.AufgKeineDuplikate && m_reaktion.AufgParamId.trimmed().isEmpty())
            edParamId->setFocus();
        return false;
    }
    // The number comes from the save result, so that a reaction stored for the first time is also
    // found again after the reload.
    const int nr = *e;
    definitionGewaehlt();
    reaktionWaehlen(nr);
    return true;
}

// Works on the highlighted row and not on m_reaktion, so for a new reaction that has no row yet
// nothing happens.
void TFEreignisDef::btnReakLoeschenClick()
{
    const TEreigReaktion* r = Reaktion();
    if (!r)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Wollen Sie die Ereignis-Reaktion wirklich löschen ?"),
                            mv::vcl::MsgType::Warning, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (_Ergebnis_Zeigen(m_def->reaktionLoeschen(r->Nummer), QStringLiteral("TFEreignisDef.btnReakLoeschenClick")))
        definitionGewaehlt();
}

// --- the text editor -----------------------------------------------------------------------------

void TFEreignisDef::_Text_Im_Editor(QPlainTextEdit* Memo)
{
    if (!Memo || !Memo->isEnabled())
        return;
    // The editor works on a copy, which goes back into the control only on OK. The reaction itself
    // changes only when it is saved.
    QString text = Memo->toPlainText();
    if (_Text_Bearbeiten(this, QStringLiteral("Vorgang bearbeiten"), QStringLiteral("Vorgang bearbeiten"), QString(),
                         nullptr, 0, nullptr, QString(), text)
        == mv::vcl::mrOk)
        Memo->setPlainText(text);
}

// Opens the large editor for the two long texts on F2 or a double click. Returning true ends the
// handling of the event, so the text control does not react to it as well; all other events go on
// to the base class.
bool TFEreignisDef::eventFilter(QObject* Objekt, QEvent* Ereignis)
{
    for (QPlainTextEdit* m : {mmAufgabeText, mmEmailText}) {
        if (!m || (Objekt != m && Objekt != m->viewport()))
            continue;
        // The type has to be tested first, because only a key event may be cast to QKeyEvent.
        const bool f2 = Ereignis->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Ereignis)->key() == Qt::Key_F2;
        if (f2 || Ereignis->type() == QEvent::MouseButtonDblClick) {
            mv::vcl::guarded([this, m] { _Text_Im_Editor(m); });
            return true;
        }
    }
    return TFListenfenster::eventFilter(Objekt, Ereignis);
}

// --- attachments -------------------------------------------------------------------------------

void TFEreignisDef::anhangMenueEinstellen()
{
    // Adding needs only administrator mode, while changing and removing also need at least one
    // entry.
    const bool a = admin();
    actAnhangHinzufuegen->setEnabled(a);
    actAnhangAendern->setEnabled(a && lbAnhang->count() > 0);
    actAnhangEntfernen->setEnabled(a && lbAnhang->count() > 0);
}

// Stores a changed attachment list at once by saving the whole reaction, so other edits in its
// controls are saved with it.
void TFEreignisDef::anhaengeSpeichern()
{
    // Remembered before the save, which fills lbAnhang anew and so loses the current row.
    const int zeile = lbAnhang->currentRow();
    // The number of entries has already changed, and if the save fails no reload would adjust the
    // menu.
    anhangMenueEinstellen();
    // saving shows the reaction anew; the entry stays highlighted
    if (btnReakSpeichernClick())
        lbAnhang->setCurrentRow(std::min(zeile, lbAnhang->count() - 1));
}

void TFEreignisDef::AnhangHinzufuegen()
{
    const TEreigDefZeile* d = Definition();
    if (!d || !admin())
        return;
    QString eintrag;
    // eintrag carries the result out of the dialog; on false it is not used and the list stays as
    // it was.
    if (!TFEreigAnhang::_Anhang_Bearbeiten(this, QStringLiteral("Anhang hinzufügen"), d->Nummer, eintrag))
        return;
    lbAnhang->addItem(eintrag);
    lbAnhang->setCurrentRow(lbAnhang->count() - 1);
    anhaengeSpeichern();
}

void TFEreignisDef::AnhangAendern()
{
    const TEreigDefZeile* d = Definition();
    QListWidgetItem* i = lbAnhang->currentItem();
    if (!d || !i || !admin())
        return;
    // The dialog starts with the present text and changes this copy, so cancelling leaves the
    // entry alone.
    QString eintrag = i->text();
    if (!TFEreigAnhang::_Anhang_Bearbeiten(this, QStringLiteral("Anhang ändern"), d->Nummer, eintrag))
        return;
    i->setText(eintrag);
    anhaengeSpeichern();
}

void TFEreignisDef::AnhangEntfernen()
{
    QListWidgetItem* i = lbAnhang->currentItem();
    if (!i || !admin())
        return;
    // Deleting the item is enough, since it removes itself from the list widget.
    delete i;
    anhaengeSpeichern();
}

// --- placeholders ------------------------------------------------------------------------------

QString TFEreignisDef::_Param_Auswaehlen()
{
    const TEreigDefZeile* d = Definition();
    // Without a definition there are no parameters to offer; the empty text means the same to the
    // callers as a cancelled choice.
    return d ? TFEreigParams::_Param_Auswaehlen(this, d->Nummer) : QString();
}

void TFEreignisDef::_Param_In_Feld_Einfuegen(QLineEdit* Feld)
{
    // The position is taken before the dialog opens, so the placeholder goes where the user left
    // the cursor.
    const int stelle = Feld->cursorPosition();
    const QString label = _Param_Auswaehlen();
    if (label.isEmpty())
        return;
    Feld->setText(TEreignisDefinition::einfuegen(Feld->text(), stelle, label));
    // setText moves the cursor to the end, so it is put back behind the placeholder: 7 characters
    // inserted at position 5 leave it at 12.
    Feld->setCursorPosition(stelle + int(label.size()));
}

void TFEreignisDef::_Param_In_Memo_Einfuegen(QPlainTextEdit* Memo)
{
    // The position counts characters from the start of the whole text, line breaks included, which
    // fits the plain text it is applied to.
    const int stelle = Memo->textCursor().position();
    const QString label = _Param_Auswaehlen();
    if (label.isEmpty())
        return;
    Memo->setPlainText(TEreignisDefinition::einfuegen(Memo->toPlainText(), stelle, label));
}

// --- parameters --------------------------------------------------------------------------------

void TFEreignisDef::parameterZeigen()
{
    const int r = grdParameter->currentRow();
    // Copies the current parameter, or an empty one if no row is current, so that the edits do not
    // touch m_params before they are saved.
    m_param = r >= 0 && r < m_params.size() ? m_params.at(r) : TEreigParamZeile();
    edFeldBez->setText(m_param.FeldBez);
    auswaehlen(cbFeldTyp, m_param.FeldTyp);
    edFeld->setText(m_param.Feld);
    chkFuerEmpfaenger->setChecked(m_param.FuerEmpfaenger);
    chkFuerTermin->setChecked(m_param.FuerTermin);
    cbHerkunft->setCurrentText(m_param.Herkunft);
}

void TFEreignisDef::btnParamNeuClick()
{
    if (!admin())
        return;
    const TEreigDefZeile* d = Definition();
    if (!d) {
        mv::vcl::messageDlg(QStringLiteral("Es wurde kein Ereignis ausgewählt!"), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    {
        // The signal is blocked so that parameterZeigen runs only once, through the direct call
        // below.
        const QSignalBlocker still(grdParameter);
        grdParameter->setCurrentCell(-1, 0);
    }
    parameterZeigen();
    // Has to follow parameterZeigen, which replaces m_param with an empty record and would drop
    // the number again.
    m_param.EreignisNr = d->Nummer;
    edFeldBez->setFocus();
}

bool TFEreignisDef::btnParamSpeichernClick()
{
    // The event number comes from the loaded row or from btnParamNeuClick; without it the
    // parameter would belong to no definition.
    if (!admin() || m_param.EreignisNr <= 0)
        return false;
    m_param.FeldBez = edFeldBez->text().trimmed();
    // Takes the stored value, such as tString, and not the text shown in the combo.
    m_param.FeldTyp = cbFeldTyp->currentData().toString();
    m_param.Feld = edFeld->text().trimmed();
    m_param.FuerEmpfaenger = chkFuerEmpfaenger->isChecked();
    m_param.FuerTermin = chkFuerTermin->isChecked();
    m_param.Herkunft = cbHerkunft->currentText();
    if (!_Ergebnis_Zeigen(m_def->parameterSpeichern(m_param), QStringLiteral("TFEreignisDef.btnParamSpeichernClick")))
        return false;
    const TEreigReaktion offen = m_reaktion;
    // This empties and refills cbTermin and cbEmpfaenger, so the reaction has to be shown again
    // afterwards to get its date and recipient back into them.
    _Params_Laden();
    m_reaktion = offen;
    reaktionZeigen();
    return true;
}

void TFEreignisDef::btnParamLoeschenClick()
{
    // Only a parameter that has a number can be deleted; the question is not asked otherwise.
    if (!admin() || m_param.Nummer <= 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Wollen Sie den markierten Parameter wirklich löschen ?"),
                            mv::vcl::MsgType::Warning, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (_Ergebnis_Zeigen(m_def->parameterLoeschen(m_param.Nummer), QStringLiteral("TFEreignisDef.btnParamLoeschenClick")))
        _Params_Laden();
}
