/*
 * Builds the two modal edit forms for a rights group and a rights user and passes what was typed
 * to TAppGuardVerwaltung, which checks and stores it. Each constructor creates the controls,
 * connects the buttons and fills the fields when it gets a row number above 0. The save handler
 * turns the answer into Ergebnis and closes the form only when that is above 0, so a refused entry
 * stays on screen for correction. The caller has to read Ergebnis after showModal and before it
 * frees the form. Each constructor sets DialogOffen in the owning window and the destructor clears
 * it again.
 */
#include "admin/rights/fappguarddialoge.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/lookup/datalookup.h"
#include "admin/rights/fappguardeinstellung.h"
#include "admin/rights/rechteverwaltung.h"
#include "core/globals.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/launcher/formularstarter.h"
#include "core/services/dateihilfen.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/screen.h"

namespace {

// Hands the same pointer back, so a control can be created, named and assigned in one expression.
// The name is read as Latin-1.
template <class T>
T* benannt(T* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

void dialogRahmen(TFQuorForm_MV& f, const QString& caption)
{
    f.setCaption(caption);
    f.setFormStyle(mv::vcl::FormStyle::Normal);
    f.setPosition(mv::vcl::FormPosition::OwnerFormCenter);
    // setWindowFlags replaces the whole set of flags, so a further one has to be added to this
    // expression. Minimize and maximize buttons are missing because their hints are not in it.
    f.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

// The two buttons come back through the reference parameters, so btnSpeichern and btnAbbrechen are
// usable only after this call and the connects must follow it. The layout has no parent until the
// caller adds it to its own.
QHBoxLayout* knopfzeile(TFQuorForm_MV* f, QPushButton*& speichern, QPushButton*& abbrechen)
{
    auto* z = new QHBoxLayout();
    z->addStretch(1);
    speichern = mv::vcl::button(f, QStringLiteral("btnSpeichern"), QStringLiteral("Speichern"));
    abbrechen = mv::vcl::button(f, QStringLiteral("btnAbbrechen"), QStringLiteral("Abbrechen"));
    z->addWidget(speichern);
    z->addWidget(abbrechen);
    f->setDefaultButton(speichern);
    f->setCancelButton(abbrechen);
    return z;
}

// a name already taken and the fixed group are told as a note, the other
// refusals as a warning
bool speichernZeigen(const TErgebnisBasis& r, const QString& routine)
{
    // Abgelehnt alone is not enough, since other refusals carry it too. The three cases are told
    // apart by their message text, so the administration has to answer with these same constants
    // for the note to appear.
    if (r.art() == TErgebnisBasis::Abgelehnt
        && (r.Meldung() == AppGuard_Gruppe_Vergeben || r.Meldung() == AppGuard_Feste_Gruppe
            || r.Meldung() == AppGuard_Anmeldename_Vergeben))
        return _Hinweis_Zeigen(r, routine);
    return _Ergebnis_Zeigen(r, routine);
}

} // namespace

// --- groups ------------------------------------------------------------------------------------

TFAppGuardGruppen::TFAppGuardGruppen(TFAppGuardEinstellung* owner, TAppGuardVerwaltung* verwaltung, int Nummer)
    : TFQuorForm_MV(owner), m_fenster(owner), m_verwaltung(verwaltung), m_nummer(Nummer)
{
    setObjectName(QStringLiteral("FAppGuardGruppen"));
    setClassName(QStringLiteral("TFAppGuardGruppen"));
    dialogRahmen(*this, QStringLiteral("AppGuard - Gruppen"));
    if (m_fenster)
        m_fenster->DialogOffen = true;
    auto* l = new QVBoxLayout(this);
    auto* felder = new QFormLayout();
    edGruppe = benannt(new QLineEdit(this), "edGruppe");
    edGruppe->setMaxLength(50);
    felder->addRow(QStringLiteral("Gruppe"), edGruppe);
    l->addLayout(felder);
    l->addLayout(knopfzeile(this, btnSpeichern, btnAbbrechen));
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnSpeichernClick(); }); });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] {
        Ergebnis = 0;
        setModalResult(mv::vcl::mrCancel);
    });
    // The whole group list is fetched and the row with this number supplies the name. After a
    // failed read the error is shown, wertOder gives an empty list and the field stays empty.
    if (m_nummer > 0) {
        const TErgebnis<QList<TAppGuardGruppe>> gruppen = m_verwaltung->_Gruppen();
        _Ergebnis_Zeigen(gruppen, QStringLiteral("TAppGuardVerwaltung._Gruppen"));
        for (const TAppGuardGruppe& g : gruppen.wertOder({}))
            if (g.Nummer == m_nummer)
                edGruppe->setText(g.Name);
    }
    resize(360, 110);
}

TFAppGuardGruppen::~TFAppGuardGruppen()
{
    // The QPointer turns null when the window is destroyed first, so the flag is written only into
    // a window that still exists.
    if (m_fenster)
        m_fenster->DialogOffen = false;
}

void TFAppGuardGruppen::btnSpeichernClick()
{
    const TErgebnis<int> r = m_verwaltung->_Gruppe_Speichern(m_nummer, edGruppe->text());
    speichernZeigen(r, QStringLiteral("TAppGuardVerwaltung._Gruppe_Speichern"));
    // wertOder(0) turns a refusal or an error into 0. A name already taken therefore gives a
    // message, Ergebnis 0 and an open form, while a group saved as row 12 gives Ergebnis 12 and
    // mrOk.
    Ergebnis = r.wertOder(0);
    if (Ergebnis > 0)
        setModalResult(mv::vcl::mrOk);
}

// --- users -------------------------------------------------------------------------------------

TFAppGuardUser::TFAppGuardUser(TFAppGuardEinstellung* owner, TAppGuardVerwaltung* verwaltung, int Nummer)
    : TFQuorForm_MV(owner), m_fenster(owner), m_verwaltung(verwaltung), m_nummer(Nummer)
{
    setObjectName(QStringLiteral("FAppGuardUser"));
    setClassName(QStringLiteral("TFAppGuardUser"));
    dialogRahmen(*this, QStringLiteral("AppGuard - Anwender"));
    if (m_fenster)
        m_fenster->DialogOffen = true;
    auto* l = new QVBoxLayout(this);
    lblHinweis = benannt(new QLabel(QStringLiteral("Firebird-User wird automatisch angelegt."), this), "lblHinweis");
    l->addWidget(lblHinweis);
    auto* felder = new QFormLayout();
    edAnrede = benannt(new QLineEdit(this), "edAnrede");
    edAnrede->setMaxLength(50);
    edAnmeldung = benannt(new QLineEdit(this), "edAnmeldung");
    edAnmeldung->setMaxLength(40);
    edKennwort = benannt(new QLineEdit(this), "edKennwort");
    edKennwort->setEchoMode(QLineEdit::Password);
    edArbeitsverzeichnis = benannt(new QLineEdit(this), "edArbeitsverzeichnis");
    btnArbeitsverzeichnis = mv::vcl::button(this, QStringLiteral("btnArbeitsverzeichnis"), QStringLiteral("..."));
    auto* verz = new QHBoxLayout();
    verz->addWidget(edArbeitsverzeichnis, 1);
    verz->addWidget(btnArbeitsverzeichnis);
    cbGruppe = benannt(new QComboBox(this), "cbGruppe");
    cbProgrammAendern = benannt(new QCheckBox(QStringLiteral("Darf Sicherheitseinstellungen ändern"), this),
                                "cbProgrammAendern");
    cbUserAendern = benannt(new QCheckBox(QStringLiteral("Darf Anwendereinstellungen ändern"), this), "cbUserAendern");
    edPersonalNr = benannt(new QLineEdit(this), "edPersonalNr");
    btnPersonal = mv::vcl::button(this, QStringLiteral("btnPersonal"), QStringLiteral("..."), QStringLiteral("Kunden-Liste"));
    auto* pers = new QHBoxLayout();
    pers->addWidget(edPersonalNr, 1);
    pers->addWidget(btnPersonal);
    cbSprache1 = benannt(new QComboBox(this), "cbSprache1");
    cbSprache2 = benannt(new QComboBox(this), "cbSprache2");
    felder->addRow(QStringLiteral("Anwender"), edAnrede);
    felder->addRow(QStringLiteral("Anmeldename"), edAnmeldung);
    felder->addRow(QStringLiteral("Kennwort"), edKennwort);
    felder->addRow(QStringLiteral("Arbeitsverzeichnis"), verz);
    felder->addRow(QStringLiteral("Mitarbeiter-Gruppe"), cbGruppe);
    felder->addRow(QString(), cbProgrammAendern);
    felder->addRow(QString(), cbUserAendern);
    felder->addRow(QStringLiteral("Personal-Nr."), pers);
    felder->addRow(QStringLiteral("Sprache 1"), cbSprache1);
    felder->addRow(QStringLiteral("Sprache 2"), cbSprache2);
    l->addLayout(felder);
    l->addLayout(knopfzeile(this, btnSpeichern, btnAbbrechen));
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnSpeichernClick(); }); });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] {
        Ergebnis = 0;
        setModalResult(mv::vcl::mrCancel);
    });
    connect(btnArbeitsverzeichnis, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btnArbeitsverzeichnisClick(); }); });
    connect(btnPersonal, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnPersonalClick(); }); });

    // The blank entry carries 0 and stands for "no group". It must stay at index 0, because the
    // selection further down falls back to that index.
    cbGruppe->addItem(QString(), 0);
    const TErgebnis<QList<TAppGuardGruppe>> gruppen = m_verwaltung->_Gruppen();
    _Ergebnis_Zeigen(gruppen, QStringLiteral("TAppGuardVerwaltung._Gruppen"));
    for (const TAppGuardGruppe& g : gruppen.wertOder({}))
        cbGruppe->addItem(g.Name, g.Nummer);
    // The language boxes have to be filled before the user's row is applied, since findData
    // searches their entries.
    sprachenFuellen();
    TAppGuardAnwenderDaten d;
    // Starting with false sends a new user, a number without a row and a failed read down the same
    // path below.
    TErgebnis<bool> gelesen = false;
    if (m_nummer > 0) {
        gelesen = m_verwaltung->_Anwender_Lesen(m_nummer, d);
        _Ergebnis_Zeigen(gelesen, QStringLiteral("TAppGuardVerwaltung._Anwender_Lesen"));
    }
    if (gelesen.wertOder(false)) {
        lblHinweis->hide();
        edAnrede->setText(d.NAME_ANREDE);
        edAnmeldung->setText(d.NAME_ANMELDUNG);
        // A placeholder is not part of text(), so an untouched field makes btnSpeichernClick pass
        // an empty KENNWORT.
        edKennwort->setPlaceholderText(QStringLiteral("(unverändert)"));
        edArbeitsverzeichnis->setText(d.ARBEITSVERZEICHNIS);
        // findData answers -1 for a group that is not in the list, and qMax turns that into index
        // 0, the blank entry. The language boxes use the same fallback and then show their first
        // language.
        cbGruppe->setCurrentIndex(qMax(0, cbGruppe->findData(d.GRUPPEN_NR)));
        cbProgrammAendern->setChecked(d.AG_PROGRAM_AENDERN);
        cbUserAendern->setChecked(d.AG_USER_AENDERN);
        // A missing number is shown as an empty field and not as 0. On saving, the empty text
        // becomes 0 again.
        if (d.PERSONAL_PERSNR > 0)
            edPersonalNr->setText(QString::number(d.PERSONAL_PERSNR));
        cbSprache1->setCurrentIndex(qMax(0, cbSprache1->findData(d.SPRACHE_FREMD_1)));
        cbSprache2->setCurrentIndex(qMax(0, cbSprache2->findData(d.SPRACHE_FREMD_2)));
    } else {
        m_nummer = -1;
        lblHinweis->show();
    }
    resize(460, 380);
}

TFAppGuardUser::~TFAppGuardUser()
{
    if (m_fenster)
        m_fenster->DialogOffen = false;
}

// Fills both boxes from lines of the form text, tab, code: "Deutsch\tDE" shows "Deutsch" and keeps
// "DE" as the item's data, which is what gets stored. Without _dataLookUp the preset line is the
// only entry.
void TFAppGuardUser::sprachenFuellen()
{
    QString text = QStringLiteral("Deutsch\tDE\r\n");
    if (_dataLookUp) {
        _dataLookUp->_Get_Sprache_Laender_Liste(text, true, false, -1);
        // The list call hands its lines back through the parameter, so its load errors are fetched
        // and shown separately, right after it.
        _Ergebnisse_Zeigen(_dataLookUp->_Ladefehler_Abholen());
    }
    for (QComboBox* box : {cbSprache1, cbSprache2}) {
        box->clear();
        for (const QString& zeile : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            box->addItem(zeile.section(QLatin1Char('\t'), 0, 0), zeile.section(QLatin1Char('\t'), 1, 1));
    }
}

void TFAppGuardUser::btnArbeitsverzeichnisClick()
{
    QString verzeichnis = edArbeitsverzeichnis->text();
    // The present path goes in through the same variable that brings back the choice. The field is
    // written only after a confirmed choice, so a cancelled one leaves it as it was.
    if (_Verzeichnis_Auswaehlen(QStringLiteral("Wählen Sie hier das Arbeitsverzeichnis des Anwenders aus."), QString(),
                                verzeichnis, true, false, true))
        edArbeitsverzeichnis->setText(verzeichnis);
}

void TFAppGuardUser::btnPersonalClick()
{
    int nr = 0;
    // Both conditions count: a confirmed choice without a number above 0 leaves the field
    // unchanged.
    if (_Personalliste_Auswahl(this, true, 1, nr) && nr > 0)
        edPersonalNr->setText(QString::number(nr));
}

void TFAppGuardUser::btnSpeichernClick()
{
    TAppGuardAnwenderDaten d;
    // -1 asks for a new row, a number above 0 for a change of that row.
    d.Nummer = m_nummer;
    d.NAME_ANREDE = edAnrede->text();
    d.NAME_ANMELDUNG = edAnmeldung->text();
    d.KENNWORT = edKennwort->text();
    d.GRUPPEN_NR = cbGruppe->currentData().toInt();
    d.AG_PROGRAM_AENDERN = cbProgrammAendern->isChecked();
    d.AG_USER_AENDERN = cbUserAendern->isChecked();
    d.ARBEITSVERZEICHNIS = edArbeitsverzeichnis->text();
    // Text that is not a whole number gives 0, the same as an empty field: " 4711 " becomes 4711,
    // "12a" becomes 0.
    d.PERSONAL_PERSNR = edPersonalNr->text().trimmed().toInt();
    d.SPRACHE_FREMD_1 = cbSprache1->currentData().toString();
    d.SPRACHE_FREMD_2 = cbSprache2->currentData().toString();
    const TErgebnis<int> r = m_verwaltung->_Anwender_Speichern(d);
    speichernZeigen(r, QStringLiteral("TAppGuardVerwaltung._Anwender_Speichern"));
    Ergebnis = r.wertOder(0);
    if (Ergebnis > 0) {
        // the password typed leaves the dialog with it
        edKennwort->clear();
        setModalResult(mv::vcl::mrOk);
    }
}
