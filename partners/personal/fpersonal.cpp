/*
 * Shows the employees as a filtered list and starts the commands that work on the highlighted one.
 * The filter widgets are read by Filter(), and Bedingungen passes the result to T_dataPersonal,
 * which supplies the conditions for the base class's query. A change of row runs afterScroll,
 * which brings the user-list check box and the side bar in line with the new employee. Most
 * commands take the employee from Aktuelle_PersNr() and treat 0 as "none"; creating, changing and
 * deleting reload the list afterwards. Two numbers are in use: NR is the key of the list, PERSNR
 * the number the dialogs and the user lists work with.
 */
#include "partners/personal/fpersonal.h"

#include <QAction>
#include <algorithm>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/formdata.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "partners/personal/fpersonal_kostenstellen.h"
#include "partners/personal/fpersonalbearbeiten.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

TFPersonal::TFPersonal(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFPersonal"), QStringLiteral("Personaldaten"),
                     QStringLiteral("Verwalten Sie hier die Mitarbeiter Ihres Unternehmens."));
    resize(1100, 700);
    // The sort clauses below name their columns with the alias P, so the select has to give
    // PERSONAL that alias.
    Abfrage_Setzen(T_dataPersonal::_Liste_Select());
    Schluessel_Setzen(QStringLiteral("PERSONAL"), QStringLiteral("NR"));
    Berichte_Setzen({QStringLiteral("Personalliste;1")});
    const QPair<const char*, const char*> spalten[] = {
        {"PERSNR", "Nummer"}, {"NACHNAME", "Nachname"}, {"VORNAME", "Vorname"}, {"STRASSE", "Straße"},
        {"PLZORT", "PLZ Ort"}, {"FUNKTION", "Funktion"}, {"ABTEILUNG", "Abteilung"}, {"GEBURTSDATUM", "Geburt"},
        {"EINTRITTSDATUM", "Eintritt"}, {"AUSTRITTSDATUM", "Austritt"}, {"TEL", "Telefon"}, {"FAX", "Fax"},
        {"MOBIL", "Mobil"}, {"EMAIL", "E-Mail"}, {"KENNZEICHEN", "Kennzeichen"}, {"LOHNGEH", "Lohn"},
        {"AKTIV", "Aktiv"}};
    for (const auto& s : spalten)
        Spalte(QLatin1String(s.first), QString::fromUtf8(s.second));
    // AKTIV comes first, so employees with the same AKTIV value stay together and the surname
    // orders them within that group, regardless of case.
    Sortierung(QStringLiteral("Nachname"), QStringLiteral("P.AKTIV, Upper(P.NACHNAME)"));
    Sortierung(QStringLiteral("Personalnummer"), QStringLiteral("P.PERSNR"));
    Sortierung(QStringLiteral("Geburtsdatum"), QStringLiteral("P.GEBURTSDATUM"));
    Sortierung(QStringLiteral("Eintrittsdatum"), QStringLiteral("P.EINTRITTSDATUM"));
    dataPersonal = new T_dataPersonal(this);

    auto* filter = benannt(new QWidget(pnl_Filter), "pnl_PersonalFilter");
    auto* g = new QGridLayout(filter);
    g->setContentsMargins(0, 0, 0, 0);
    edPersonalNr = benannt(new QLineEdit(filter), "edPersonalNr");
    edNachname = benannt(new QLineEdit(filter), "edNachname");
    cbAbteilung = benannt(new QComboBox(filter), "cbAbteilung");
    cbFunktion = benannt(new QComboBox(filter), "cbFunktion");
    cbZeitraum = benannt(new QComboBox(filter), "cbZeitraum");
    // The position of an entry is its meaning: Filter() turns the index straight into a
    // TPersonalZeitraum, so the texts must keep the order of that enum.
    cbZeitraum->addItems(T_dataPersonal::_Zeitraeume());
    chkNurAktive = benannt(new QCheckBox(QStringLiteral("Nur Aktive"), filter), "chkNurAktive");
    chkNurAktive->setChecked(true);
    btnFilterLoeschen = mv::vcl::button(filter, QStringLiteral("btnFilterLoeschen"), QStringLiteral("Filterkriterien löschen"));
    g->addWidget(new QLabel(QStringLiteral("Personal-Nr."), filter), 0, 0);
    g->addWidget(edPersonalNr, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Nachname%"), filter), 0, 2);
    g->addWidget(edNachname, 0, 3);
    g->addWidget(chkNurAktive, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Abteilung"), filter), 1, 0);
    g->addWidget(cbAbteilung, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Funktion"), filter), 1, 2);
    g->addWidget(cbFunktion, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Filter nach Zeiträumen"), filter), 1, 4);
    g->addWidget(cbZeitraum, 1, 5);
    g->addWidget(btnFilterLoeschen, 0, 5);
    Filterleiste()->insertWidget(0, filter, 1);

    // the user lists of the rights system
    auto* anwender = benannt(new QGroupBox(QStringLiteral("Anwenderlisten"), this), "gbAnwenderlisten");
    auto* a = new QHBoxLayout(anwender);
    chkAnwenderliste = benannt(new QCheckBox(QStringLiteral("Mitarbeiter in Anwenderlisten führen"), anwender),
                               "chkAnwenderliste");
    edKennwort = benannt(new QLineEdit(anwender), "edKennwort");
    edKennwort->setEchoMode(QLineEdit::Password);
    a->addWidget(chkAnwenderliste);
    a->addWidget(new QLabel(QStringLiteral("Anfangskennwort"), anwender));
    a->addWidget(edKennwort);
    a->addStretch(1);
    btnKostenstellen = mv::vcl::button(this, QStringLiteral("btnKostenstellen"), QStringLiteral("Kostenstellenzuordnung"));
    btnAusgabe = mv::vcl::button(this, QStringLiteral("btnAusgabe"), QStringLiteral("Ausgabe"),
                                 QStringLiteral("Drucken von Personallisten und Etiketten"));
    Knopfleiste()->insertWidget(0, btnKostenstellen);
    Knopfleiste()->insertWidget(1, btnAusgabe);
    Knopfleiste()->insertWidget(2, anwender);
    Aktion_Anbieten(Action_Neu, true);
    Aktion_Anbieten(Action_Aendern, true);
    Aktion_Anbieten(Action_Drucken, false);

    connect(edPersonalNr, &QLineEdit::returnPressed, this, [this] { mv::vcl::guarded([this] { Aktualisieren(); }); });
    connect(edNachname, &QLineEdit::returnPressed, this, [this] { mv::vcl::guarded([this] { Aktualisieren(); }); });
    // activated is emitted for a choice by the user only. Filling the boxes or setting their index
    // in code therefore does not reload the list.
    for (QComboBox* c : {cbAbteilung, cbFunktion, cbZeitraum})
        connect(c, &QComboBox::activated, this, [this] { mv::vcl::guarded([this] { Aktualisieren(); }); });
    connect(chkNurAktive, &QCheckBox::clicked, this, [this] { mv::vcl::guarded([this] { Aktualisieren(); }); });
    connect(btnFilterLoeschen, &QPushButton::clicked, this, [this] { Filter_Loeschen(); });
    // clicked, unlike toggled, is not emitted by setChecked(). anwenderlisteZeigen() can thus set
    // the mark for each new row without writing to the user lists.
    connect(chkAnwenderliste, &QCheckBox::clicked, this,
            [this](bool an) { mv::vcl::guarded([this, an] { Anwenderliste_Umschalten(an); }); });
    connect(btnKostenstellen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Kostenstellenzuordnung(); }); });
    connect(btnAusgabe, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Ausgabe(); }); });
    // the side bar: the filing of the highlighted employee's NR and his archive group
    qvFormData_ESB = benannt(new TqvFormData(this), "qvFormData_ESB");
    qvFormData_ESB->DMS_GruppenTyp = gt_Personal_Stamm;
    qvFormData_ESB->DMS_Active = true;
    qvFormData_ESB->DokuAblage_Active = true;
    // Called back by the side bar when it wants its data. The filing goes by NR, the caption by
    // PERSNR (employee 42 gives "Personal 42"). Without a highlighted employee the id, group and
    // caption are all emptied, so nothing of the previous one remains.
    qvFormData_ESB->OnESBAktualisieren = [this](TqvFormData* d) {
        const bool da = Aktuelle_PersNr() > 0;
        d->DokuAblage_IDStr = da ? qry_Liste->fieldByName(QStringLiteral("NR")).asString() : QString();
        d->SetDMS_Gruppen_Nr(da ? qry_Liste->fieldByName(QStringLiteral("DMS_GRUPPE_NR")).asInteger() : 0);
        d->DMS_Gruppen_Text = da ? QStringLiteral("Personal ") + QString::number(Aktuelle_PersNr()) : QString();
    };
    // Runs on every change of row, so whatever is added here is paid for with each step through
    // the list; anwenderlisteZeigen() already does one lookup per employee.
    qry_Liste->afterScroll = [this](mv::db::DataSet&) {
        anwenderlisteZeigen();
        qvFormData_ESB->ESB_Aktualisieren(1);
    };
}

TFPersonal::~TFPersonal() = default;

// The drop-downs and the number handed over by the caller are in place before the base class's
// FormCreate, so that a Filter() from there on already sees them. The last call sets the check box
// even if no row was scrolled to.
void TFPersonal::FormCreate()
{
    auswahlFuellen();
    edPersonalNr->setText(_Formularschluessel(this).Schluessel.trimmed());
    TFListenfenster::FormCreate();
    anwenderlisteZeigen();
}

void TFPersonal::Geladen()
{
    qvFormData_ESB->ESB_Aktualisieren(1);
}

// A list that cannot be read is reported and counts as empty; its drop-down then offers "Alle"
// alone and the window stays usable.
void TFPersonal::auswahlFuellen()
{
    const TErgebnis<QStringList> abteilungen = dataPersonal->_Get_Abteilungen();
    _Ergebnis_Zeigen(abteilungen, QStringLiteral("T_dataPersonal._Get_Abteilungen()"));
    const TErgebnis<QStringList> funktionen = dataPersonal->_Get_Funktionen();
    _Ergebnis_Zeigen(funktionen, QStringLiteral("T_dataPersonal._Get_Funktionen()"));
    for (auto [c, zeilen] : {std::pair{cbAbteilung, abteilungen.wertOder({})},
                             std::pair{cbFunktion, funktionen.wertOder({})}}) {
        c->clear();
        c->addItem(QStringLiteral("Alle"), QString());
        // Each line is the text, a tab and the number: "Lager<TAB>12" shows "Lager" and keeps "12"
        // as the item's data, which Filter() reads. "Alle" keeps an empty string there.
        for (const QString& z : zeilen)
            c->addItem(z.section(QLatin1Char('\t'), 0, 0), z.section(QLatin1Char('\t'), 1));
    }
}

TPersonalFilter TFPersonal::Filter() const
{
    TPersonalFilter f;
    // toInt() gives 0 for an empty box and also for text that is no number, such as "12a"; the two
    // cannot be told apart afterwards.
    f.PersNr = edPersonalNr->text().trimmed().toInt();
    f.AbtNr = cbAbteilung->currentData().toString();
    f.FunktNr = cbFunktion->currentData().toString();
    f.NurAktive = chkNurAktive->isChecked();
    // The index is -1 while nothing is selected; clamping makes that 0, the first period, and
    // keeps the cast within the enum. Jubilaeum40 has to stay the last value, as a period added
    // after it would be cut off here.
    f.Zeitraum = TPersonalZeitraum(std::clamp(cbZeitraum->currentIndex(), 0, int(TPersonalZeitraum::Jubilaeum40)));
    f.Nachname = edNachname->text();
    return f;
}

void TFPersonal::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    T_dataPersonal::_Liste_Bedingungen(Filter(), QDate::currentDate(), Sql, Werte);
}

void TFPersonal::Filter_Loeschen()
{
    cbAbteilung->setCurrentIndex(0);
    cbFunktion->setCurrentIndex(0);
    edNachname->clear();
}

int TFPersonal::Aktuelle_PersNr() const
{
    // The check box and the side bar also ask while the query is closed or has no rows; there is
    // no current record to read then, and 0 stands for that.
    if (!qry_Liste->active() || qry_Liste->isEmpty())
        return 0;
    return qry_Liste->fieldByName(QStringLiteral("PERSNR")).asInteger();
}

// Shows whether the highlighted employee has a user number. Without an employee the box is
// disabled and cleared. A failed lookup is reported and shown as unchecked, because wertOder(0)
// then supplies 0.
void TFPersonal::anwenderlisteZeigen()
{
    const int persnr = Aktuelle_PersNr();
    const QSignalBlocker b(chkAnwenderliste);
    chkAnwenderliste->setEnabled(persnr > 0);
    int anwender = 0;
    if (persnr > 0) {
        const TErgebnis<int> nr = dataPersonal->_Anwender_Nummer(persnr);
        _Ergebnis_Zeigen(nr, QStringLiteral("T_dataPersonal._Anwender_Nummer()"));
        anwender = nr.wertOder(0);
    }
    chkAnwenderliste->setChecked(anwender > 0);
}

// The click has already changed the box when this runs. Reading the state again at the end puts
// the mark back if the change was refused, so the box shows what is stored and not what was
// clicked. The initial password is cleared after a failure too and must be typed again for another
// attempt.
void TFPersonal::Anwenderliste_Umschalten(bool Aufnehmen)
{
    const int persnr = Aktuelle_PersNr();
    if (persnr > 0) {
        const TErgebnis<> r = Aufnehmen ? dataPersonal->_Anwenderliste_Aufnehmen(persnr, edKennwort->text())
                                        : dataPersonal->_Anwenderliste_Entfernen(persnr);
        _Hinweis_Zeigen(r, Aufnehmen ? QStringLiteral("TFPersonal._Anwenderliste_Aufnehmen()")
                                     : QStringLiteral("TFPersonal._Anwenderliste_Entfernen()"));
    }
    edKennwort->clear();
    anwenderlisteZeigen();
}

void TFPersonal::Satz_Neu()
{
    auto* d = mv::vcl::createForm<TFPersonalBearbeiten>(this);
    // 0 in place of a PERSNR opens the dialog for a new employee.
    d->Einstellen(0);
    d->showModal();
    d->free();
    Aktualisieren();
}

// The key passed in is left unused: the list is keyed by NR, while the dialog wants the PERSNR,
// which comes from the highlighted row.
void TFPersonal::Satz_Aendern(const QString&)
{
    const int persnr = Aktuelle_PersNr();
    if (persnr <= 0)
        return;
    auto* d = mv::vcl::createForm<TFPersonalBearbeiten>(this);
    // The dialog appears only if it could take up the employee. The list is reloaded in either
    // case, also after a cancelled dialog.
    if (d->Einstellen(persnr))
        d->showModal();
    d->free();
    Aktualisieren();
}

void TFPersonal::Satz_Loeschen(const QString& Schluessel)
{
    if (Schluessel.isEmpty())
        return;
    // Any answer other than Yes, closing the message included, leaves the employee untouched.
    if (messageDlg(QStringLiteral("Möchten Sie den Mitarbeiter '")
                       + qry_Liste->fieldByName(QStringLiteral("NACHNAME")).asString()
                       + QStringLiteral("' wirklich löschen?"),
                   MsgType::Warning, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // Reloads only after a success; after a reported failure the list and its highlight stay as
    // they are.
    if (_Ergebnis_Zeigen(dataPersonal->_Personal_Loeschen(Schluessel.toInt()),
                         QStringLiteral("TFPersonal._Personal_Loeschen()")))
        Aktualisieren();
}

void TFPersonal::Kostenstellenzuordnung()
{
    const int persnr = Aktuelle_PersNr();
    if (persnr <= 0)
        return;
    auto* d = mv::vcl::createForm<TFPersonal_Kostenstellen>(this);
    // Personnel view with this employee chosen and no cost centre. The list is not reloaded
    // afterwards, as none of its columns shows assignments.
    d->Einstellen(0, persnr, -1);
    d->showModal();
    d->free();
}

void TFPersonal::Ausgabe()
{
    // Printing is a service registered from outside; without it the command ends before the marked
    // rows are collected.
    if (!_Listendienst_Da(Listendienste().Drucken))
        return;
    QStringList nummern = Gewaehlte_Schluessel();
    if (nummern.isEmpty())
        return;
    Listendienste().Drucken(this, {QStringLiteral("Personalliste;1")}, nummern);
}
