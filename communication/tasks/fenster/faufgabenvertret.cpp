/*
 * Keeps two things in one window: the login user's own check interval and reminder sound, and the
 * periods in which one user's tasks are also signalled to a deputy. The periods form a filtered
 * list, and its highlighted row is copied into an edit row below, where m_nummer holds the number
 * of the record being edited, or 0 for a new one. Speichern writes that edit row through the tasks
 * module and reloads the list. The personal settings have no button of their own: a change only
 * sets a flag, and they are written when the window is destroyed.
 */
#include "communication/tasks/fenster/faufgabenvertret.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "admin/rights/rechteverwaltung.h"
#include "communication/tasks/daten/dataaufg.h"
#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/launcher/hauptfensteraufgaben.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

TFAufgabenVertret::TFAufgabenVertret(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(
        QStringLiteral("TFAufgabenVertret"), QStringLiteral("Aufgaben: Persönliche Einstellungen / Vertretungen"),
        QStringLiteral("Persönliche Einstellungen: Hier können Sie Ihren persönlichen Prüfungsintervall festlegen und ob "
                       "ein Erinnerungston abgespielt werden soll.\r\nVertretungen: Hier können für Benutzer für einen "
                       "bestimmten Zeitraum Vertreter bestimmt werden. Dies ist sinnvoll, wenn Benutzer außer Haus sind, "
                       "in Urlaub gehen oder krank werden. Alle Aufgaben/Termine des Benutzers in dem festgelegten "
                       "Zeitraum werden dann zusätzlich an dessen Vertreter signalisiert und zum Abarbeiten angezeigt."));
    // With both filters empty Bedingungen adds nothing, so this is then the only condition the
    // window supplies.
    Abfrage_Setzen(QStringLiteral("select V.* from USERVERTRETUNG V"), QStringLiteral("V.NUMMER > 0"));
    Schluessel_Setzen(QStringLiteral("USERVERTRETUNG"), QStringLiteral("NUMMER"));
    // Hidden but needed: zeileZeigen reads the record number from this column and BtSpeichernClick
    // locates the saved row by it.
    Spalte(QStringLiteral("NUMMER"), QString())->SetVisible(false);
    Spalte(QStringLiteral("USERNAME"), QStringLiteral("Mitarbeiter"));
    Spalte(QStringLiteral("VONDATUM"), QStringLiteral("von"))->SetGroupTitle(QStringLiteral("Zeitraum"));
    Spalte(QStringLiteral("BISDATUM"), QStringLiteral("bis"))->SetGroupTitle(QStringLiteral("Zeitraum"));
    Spalte(QStringLiteral("VERTRETERNAME"), QStringLiteral("Signalisierung an"));
    // Records are changed in the edit row below the list, so no separate change action is offered.
    Aktion_Anbieten(Action_Aendern, false);
    Aktion_Anbieten(Action_Drucken, false);

    // the personal settings above the filters
    QBoxLayout* einstellung = Filterzeile_Neu();
    lblEinstellungen = fensterbau::benannt(new QLabel(this), "lblEinstellungen");
    seIntervall = fensterbau::benannt(new QSpinBox(this), "seIntervall");
    // In seconds, so the upper end is one day (24 * 60 * 60). The box clamps what it is given: a
    // stored 100000 would show as 86400.
    seIntervall->setRange(0, 86400);
    cbErinnerungston = fensterbau::benannt(new QCheckBox(QStringLiteral("Erinnerungston"), this), "cbErinnerungston");
    einstellung->addWidget(lblEinstellungen);
    einstellung->addWidget(new QLabel(QStringLiteral("Alle"), this));
    einstellung->addWidget(seIntervall);
    einstellung->addWidget(new QLabel(QStringLiteral("Sekunden auf neue Aufgaben/Termine prüfen."), this));
    einstellung->addWidget(cbErinnerungston);
    einstellung->addStretch();
    // valueChanged also fires when code sets the value, hence the blocker in FormCreate; clicked,
    // used for the check box, fires for the user's clicks and not for setChecked.
    connect(seIntervall, &QSpinBox::valueChanged, this, [this] { m_einstellungGeaendert = true; });
    connect(cbErinnerungston, &QCheckBox::clicked, this, [this] { m_einstellungGeaendert = true; });

    // filters and sort
    cbFilterMitarbeiter = fensterbau::benannt(new QComboBox(this), "cbFilterMitarbeiter");
    cbFilterVertreter = fensterbau::benannt(new QComboBox(this), "cbFilterVertreter");
    cbAlleMitarbeiter = fensterbau::benannt(new QCheckBox(QStringLiteral("Alle Mitarbeiter"), this), "cbAlleMitarbeiter");
    Filterfeld(QStringLiteral("Verteter für Mitarbeiter"), cbFilterMitarbeiter);
    Filterfeld(QStringLiteral("Verteter"), cbFilterVertreter);
    Filterfeld(QString(), cbAlleMitarbeiter);
    QBoxLayout* sortierung = Filterzeile_Neu();
    sortierung->addWidget(new QLabel(QStringLiteral("Sortierung nach"), this));
    rbMitarbeiter = fensterbau::benannt(new QRadioButton(QStringLiteral("Mitarbeiter"), this), "rbMitarbeiter");
    rbZeitraum = fensterbau::benannt(new QRadioButton(QStringLiteral("Zeitraum von"), this), "rbZeitraum");
    rbVertretung = fensterbau::benannt(new QRadioButton(QStringLiteral("Vertretung"), this), "rbVertretung");
    // Set before toggled is connected below, so building the window doesn't trigger a reload.
    rbMitarbeiter->setChecked(true);
    for (QRadioButton* r : {rbMitarbeiter, rbZeitraum, rbVertretung}) {
        sortierung->addWidget(r);
        // A change of sort fires toggled twice, for the button going off and the one going on;
        // reacting to the second alone gives one reload.
        connect(r, &QRadioButton::toggled, this, [this](bool an) {
            if (an)
                mv::vcl::guarded([this] { Aktualisieren(); });
        });
    }
    sortierung->addStretch();
    connect(cbFilterMitarbeiter, &QComboBox::activated, this,
            [this] { mv::vcl::guarded([this] { filterGewaehlt(cbFilterMitarbeiter); }); });
    connect(cbFilterVertreter, &QComboBox::activated, this,
            [this] { mv::vcl::guarded([this] { filterGewaehlt(cbFilterVertreter); }); });
    // Bedingungen doesn't look at this box: all employees appear because ticking it puts both
    // filters on their empty first entry. Unticking just reloads with the filters as they stand.
    connect(cbAlleMitarbeiter, &QCheckBox::toggled, this, [this](bool an) {
        mv::vcl::guarded([this, an] {
            if (an) {
                const QSignalBlocker a(cbFilterMitarbeiter), b(cbFilterVertreter);
                cbFilterMitarbeiter->setCurrentIndex(0);
                cbFilterVertreter->setCurrentIndex(0);
            }
            Aktualisieren();
        });
    });

    // the period of the highlighted row, to change or to enter anew
    auto* unten = fensterbau::benannt(new QWidget(this), "pnl_Vertretung");
    auto* zeile = new QHBoxLayout(unten);
    cbMitarbeiter = fensterbau::benannt(new QComboBox(unten), "cbMitarbeiter");
    edVon = fensterbau::benannt(new QDateTimeEdit(unten), "edVon");
    edBis = fensterbau::benannt(new QDateTimeEdit(unten), "edBis");
    cbVertreter = fensterbau::benannt(new QComboBox(unten), "cbVertreter");
    // a login name from the list, or typed
    cbMitarbeiter->setEditable(true);
    // An editable box also accepts text that isn't in its list, so zeileZeigen can show a stored
    // name that is no longer among the login names; a fixed list would ignore it.
    cbVertreter->setEditable(true);
    for (QDateTimeEdit* e : {edVon, edBis}) {
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
        e->setCalendarPopup(true);
    }
    // The casts give all four pairs the same type, without which the braced list wouldn't compile.
    for (auto [titel, w] : {std::pair{"Mitarbeiter", static_cast<QWidget*>(cbMitarbeiter)},
                            std::pair{"von", static_cast<QWidget*>(edVon)}, std::pair{"bis", static_cast<QWidget*>(edBis)},
                            std::pair{"Signalisierung an", static_cast<QWidget*>(cbVertreter)}}) {
        zeile->addWidget(new QLabel(QString::fromUtf8(titel), unten));
        zeile->addWidget(w);
    }
    btnSpeichern = mv::vcl::button(unten, QStringLiteral("btnSpeichern"), QStringLiteral("Speichern"),
                                   QStringLiteral("Änderungen speichern"));
    zeile->addWidget(btnSpeichern);
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { BtSpeichernClick(); }); });
    Unterbereich_Setzen(unten);
    btn_Neu->setToolTip(QStringLiteral("Neue Vertretung hinzufügen"));
    btn_Loeschen->setToolTip(QStringLiteral("Vertretung löschen"));
    // Set last, because zeileZeigen writes to the edit fields created above. Moving to another row
    // replaces whatever was typed there and not saved.
    grd_Liste->OnChange = [this](mv::comp::TwowCustomDBGrid&) { zeileZeigen(); };
}

// Null when the module can't be had or is of another type, so each caller tests the result before
// using it.
T_dataAufg* TFAufgabenVertret::aufgaben()
{
    return qobject_cast<T_dataAufg*>(_Bereichsmodul(QStringLiteral("T_dataAufg")));
}

void TFAufgabenVertret::FormCreate()
{
    lblEinstellungen->setText(QStringLiteral("Persönliche Eintellungen für Mitarbeiter: ") + Anmeldename);
    if (T_dataAufg* a = aufgaben()) {
        const TErgebnis<TAufgabenEinstellung> e = a->_Einstellung_Lesen(Anmeldename);
        if (_Ergebnis_Zeigen(e, QStringLiteral("TFAufgabenVertret.FormCreate"))) {
            const QSignalBlocker s(seIntervall);
            // Number of the settings record; doDestroy writes the settings back only if it is
            // above 0, so a failed read doesn't lead to a write.
            m_userdaten = e->Nummer;
            seIntervall->setValue(e->Sekunden);
            cbErinnerungston->setChecked(e->Ton);
        }
    }
    // Filling the fields is not a change by the user; without this reset, closing the window could
    // write settings nobody touched.
    m_einstellungGeaendert = false;
    TAppGuardVerwaltung verwaltung(this);
    const TErgebnis<QStringList> anmeldenamen = verwaltung._Anmeldenamen();
    _Ergebnis_Zeigen(anmeldenamen, QStringLiteral("TAppGuardVerwaltung._Anmeldenamen"));
    // After an error the message has been shown and the window carries on with no names; the edit
    // boxes still accept typed ones.
    const QStringList namen = anmeldenamen.wertOder({});
    for (QComboBox* c : {cbFilterMitarbeiter, cbFilterVertreter}) {
        // The empty entry at index 0 means "no filter"; the code that clears a filter relies on it
        // being first.
        c->addItem(QString());
        c->addItems(namen);
    }
    cbMitarbeiter->addItems(namen);
    cbVertreter->addItems(namen);
    {
        const QSignalBlocker s(cbFilterMitarbeiter);
        // The filter box isn't editable, so setCurrentText works only for an entry it holds; a
        // login name missing from the list is therefore added first. The window thus opens on the
        // user's own deputies.
        const int i = cbFilterMitarbeiter->findText(Anmeldename);
        if (i < 0)
            cbFilterMitarbeiter->addItem(Anmeldename);
        cbFilterMitarbeiter->setCurrentText(Anmeldename);
    }
    // Called last, so that the base class finds the name lists filled and the start filter set.
    TFListenfenster::FormCreate();
}

// The two filters exclude each other: choosing deputy B while employee A is set clears A, and the
// list shows every period in which B deputises, sorted by start. Picking the empty entry leaves no
// filter at all.
void TFAufgabenVertret::filterGewaehlt(QComboBox* Gewaehlt)
{
    QComboBox* anderer = Gewaehlt == cbFilterMitarbeiter ? cbFilterVertreter : cbFilterMitarbeiter;
    {
        // Unblocked, clearing the check box and switching the sort would each reload the list
        // before the reload below.
        const QSignalBlocker a(anderer), b(cbAlleMitarbeiter), c(rbZeitraum);
        anderer->setCurrentIndex(0);
        cbAlleMitarbeiter->setChecked(false);
        rbZeitraum->setChecked(true);
    }
    Aktualisieren();
}

void TFAufgabenVertret::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    // The name is bound as a parameter and never becomes part of the SQL text. As filterGewaehlt
    // clears the other box, at most one of the two conditions is added.
    if (const QString m = cbFilterMitarbeiter->currentText().trimmed(); !m.isEmpty()) {
        Sql << QStringLiteral("V.USERNAME = :MITARBEITER");
        Werte.insert(QStringLiteral("MITARBEITER"), m);
    }
    if (const QString v = cbFilterVertreter->currentText().trimmed(); !v.isEmpty()) {
        Sql << QStringLiteral("V.VERTRETERNAME = :VERTRETER");
        Werte.insert(QStringLiteral("VERTRETER"), v);
    }
}

QString TFAufgabenVertret::Reihenfolge() const
{
    if (rbZeitraum->isChecked())
        return QStringLiteral("order by V.VONDATUM");
    if (rbVertretung->isChecked())
        return QStringLiteral("order by V.VERTRETERNAME");
    return QStringLiteral("order by V.USERNAME");
}

void TFAufgabenVertret::Geladen()
{
    zeileZeigen();
}

void TFAufgabenVertret::zeileZeigen()
{
    // With no row to show, the edit row becomes a new entry; this also resets m_nummer, so
    // Speichern can't write to the record shown before.
    if (grd_Liste->Count() == 0) {
        Satz_Neu();
        return;
    }
    m_nummer = grd_Liste->GetAsString(QStringLiteral("NUMMER")).toInt();
    cbMitarbeiter->setCurrentText(grd_Liste->GetAsString(QStringLiteral("USERNAME")).trimmed());
    cbVertreter->setCurrentText(grd_Liste->GetAsString(QStringLiteral("VERTRETERNAME")).trimmed());
    // Taken from the query's field as a date and time, which avoids parsing the text shown in the
    // grid.
    const auto zeit = [this](const char* f) { return qry_Liste->fieldByName(QLatin1String(f)).value().toDateTime(); };
    edVon->setDateTime(zeit("VONDATUM"));
    edBis->setDateTime(zeit("BISDATUM"));
}

void TFAufgabenVertret::Satz_Neu()
{
    // 0 marks a record that doesn't exist yet; nothing is stored until Speichern.
    m_nummer = 0;
    cbMitarbeiter->setCurrentText(Anmeldename);
    cbVertreter->setCurrentIndex(-1);
    // Proposes the whole of today, shown as 00:00 to 23:59.
    edVon->setDateTime(QDate::currentDate().startOfDay());
    edBis->setDateTime(QDate::currentDate().endOfDay());
    cbMitarbeiter->setFocus();
}

// Writes the edit row as a new or an existing record, depending on m_nummer. Returns true only
// after a successful save; on failure the list isn't reloaded and the entries stay for correction.
bool TFAufgabenVertret::BtSpeichernClick()
{
    T_dataAufg* a = aufgaben();
    if (!a)
        return false;
    TVertretung v;
    v.Nummer = m_nummer;
    v.Username = cbMitarbeiter->currentText();
    v.Von = edVon->dateTime();
    v.Bis = edBis->dateTime();
    v.Vertreter = cbVertreter->currentText();
    const TErgebnis<int> r = a->_Vertretung_Speichern(v, Anmeldename);
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFAufgabenVertret.BtSpeichernClick")))
        return false;
    Aktualisieren();
    // The reload may highlight another row, and a new record went in with number 0, so the row is
    // sought by the number the save returned. If the filter hides that record, the edit row
    // follows whichever row is highlighted.
    grd_Liste->Locate(QStringLiteral("NUMMER"), *r);
    zeileZeigen();
    return true;
}

void TFAufgabenVertret::Satz_Loeschen(const QString& Schluessel)
{
    T_dataAufg* a = aufgaben();
    if (!a)
        return;
    // Any answer but yes, including closing the question, leaves the record alone; the list is
    // reloaded only once the deletion has succeeded.
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie die Vertretungsdefinition wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (_Ergebnis_Zeigen(a->_Vertretung_Loeschen(Schluessel.toInt(), Anmeldename),
                         QStringLiteral("TFAufgabenVertret.BtLoeschenClick")))
        Aktualisieren();
}

void TFAufgabenVertret::doDestroy()
{
    // changed settings are written, and the main window counts with them
    if (m_einstellungGeaendert && m_userdaten > 0) {
        if (T_dataAufg* a = aufgaben()) {
            TAufgabenEinstellung e{m_userdaten, seIntervall->value(), cbErinnerungston->isChecked()};
            // The timer is restarted only after a successful write, so a failed one leaves it
            // running as before.
            if (_Ergebnis_Zeigen(a->_Einstellung_Schreiben(e), QStringLiteral("TFAufgabenVertret.FormDestroy")))
                if (IHauptfensterAufgaben* haupt = _Hauptfenster_Aufgaben())
                    haupt->_AufgabenTimer_Starten();
        }
    }
    // Comes last because the interval and the sound are still read from their widgets above.
    TFListenfenster::doDestroy();
}
