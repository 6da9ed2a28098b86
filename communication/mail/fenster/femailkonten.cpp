/*
 * Lets the user maintain mail accounts, the names of mail types and the links between the two, and
 * send a test mail. Changes go to a TEMailKonten service, and _Ergebnis_Zeigen turns its result
 * into a yes or no that decides whether the page moves on. The account page keeps the number of
 * the shown account in m_nummer and of the shown link in m_typNummer, with 0 for one not stored
 * yet, and these numbers must match what the edits show. Switching to another list entry first
 * stores the edits, then loads the new entry. While a list is being filled, m_geladen or
 * m_typGeladen is false, so the selection handlers do nothing.
 */
#include "communication/mail/fenster/femailkonten.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "communication/mail/daten/datapostausgang.h"
#include "communication/mail/fenster/mailtabelle.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "core/globals.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/win/inifile.h"

// Builds the dialog that only collects recipient, subject and text; the caller reads the edits
// after showModal and does the sending. Abgebrochen starts as true, so closing the window without
// a button counts as cancelled too.
TFSystemEinst_EMailKonten_Test::TFSystemEinst_EMailKonten_Test(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFSystemEinst_EMailKonten_Test"));
    setCaption(QStringLiteral("E-Mail-Konto testen"));
    auto* f = new QFormLayout(this);
    ed_Empfaenger = new QLineEdit(this);
    ed_Empfaenger->setObjectName(QStringLiteral("ed_Empfaenger"));
    f->addRow(QStringLiteral("Die E-Mail wird an folgende Empfänger-E-Mail-Adresse gesendet:"), ed_Empfaenger);
    ed_Betreff = new QLineEdit(this);
    ed_Betreff->setObjectName(QStringLiteral("ed_Betreff"));
    f->addRow(QStringLiteral("Betreff (optional):"), ed_Betreff);
    mem_Nachricht = new QTextEdit(this);
    mem_Nachricht->setObjectName(QStringLiteral("mem_Nachricht"));
    f->addRow(QStringLiteral("Nachricht (optional):"), mem_Nachricht);
    btn_Senden = mv::vcl::button(this, QStringLiteral("btn_Senden"), QStringLiteral("Test-E-Mail senden"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    auto* z = new QHBoxLayout();
    z->addWidget(btn_Senden);
    z->addWidget(btn_Abbrechen);
    f->addRow(z);
    connect(btn_Senden, &QPushButton::clicked, this, [this] { btn_SendenClick(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        Abgebrochen = true;
        setModalResult(mv::vcl::mrCancel);
        close();
    });
}

// Accepts the input and closes, or leaves the dialog open with a message. The check asks only for
// an @ in the trimmed text: a field of blanks gives the message for a missing recipient, "max" the
// one for an invalid address, and "a@b" passes.
void TFSystemEinst_EMailKonten_Test::btn_SendenClick()
{
    const QString an = ed_Empfaenger->text().trimmed();
    if (an.isEmpty() || !an.contains(QLatin1Char('@'))) {
        mv::vcl::messageDlg(an.isEmpty() ? QStringLiteral("Bitte geben Sie einen E-Mail-Empfänger an.")
                                         : QStringLiteral("Die angegebene Empfänger-E-Mail-Adresse ist ungültig."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // The caller looks at this flag, not at the modal result, so it has to be cleared before the
    // dialog closes.
    Abgebrochen = false;
    setModalResult(mv::vcl::mrOk);
    close();
}

TFSystem_Einst_EMailTypen::TFSystem_Einst_EMailTypen(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFSystem_Einst_EMailTypen"), QStringLiteral("E-Mail-Versand: E-Mail-Typen"),
                     QStringLiteral("Definieren Sie hier die für den E-Mail-Versand (Postausgang) verwendbaren "
                                    "E-Mail-Typen."));
    setObjectName(QStringLiteral("TFSystem_Einst_EMailTypen"));
    // a settings dialog of its own, shown modally from the account page
    setFormStyle(mv::vcl::FormStyle::Normal);
    resize(420, 480);
    m_dienst = std::make_unique<TEMailKonten>(this);
    // The select carries no sort order; Reihenfolge supplies it and relies on the alias t used
    // here.
    Abfrage_Setzen(QStringLiteral("select t.NUMMER, t.TYP, t.SYSTEM from SYSTEM_EMAIL_TYPEN t"));
    // NUMMER identifies a row: Satz_Loeschen gets it as text and turns it back into a number, and
    // Satz_Neu uses it to find the new row.
    Schluessel_Setzen(QStringLiteral("SYSTEM_EMAIL_TYPEN"), QStringLiteral("NUMMER"));
    Spalte(QStringLiteral("TYP"), QStringLiteral("E-Mail-Typ"));
    grd_Liste->setObjectName(QStringLiteral("grd_Typen"));
    // Satz_Loeschen asks about and removes exactly one type, so only one row can be highlighted.
    grd_Liste->MultiSelect = false;
    ed_Typ = new QLineEdit(this);
    ed_Typ->setObjectName(QStringLiteral("ed_Typ"));
    ed_Typ->setMaxLength(30);
    Unterbereich_Setzen(ed_Typ);
    Filterleiste()->addStretch(1);
    // "Neu" makes the type of the field; the list is not printed or exported
    Aktion_Anbieten(Action_Neu, true);
    for (QAction* a : {Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);
}

TFSystem_Einst_EMailTypen::~TFSystem_Einst_EMailTypen() = default;

// Sorts by the visible name rather than the number, so a new type appears at its alphabetical
// place and not at the end. That is why Satz_Neu has to look for it.
QString TFSystem_Einst_EMailTypen::Reihenfolge() const
{
    return QStringLiteral("order by t.TYP");
}

void TFSystem_Einst_EMailTypen::_Get_EMailTypen()
{
    Aktualisieren();
}

// Goes through the base class's Neu(); the work for this list is in the Satz_Neu override.
void TFSystem_Einst_EMailTypen::btn_NeuClick()
{
    Neu();
}

void TFSystem_Einst_EMailTypen::btn_LoeschenClick()
{
    Loeschen();
}

// Creates a type from the text in ed_Typ. A refused name stays in the field so that the user can
// correct it; only a stored one is cleared.
void TFSystem_Einst_EMailTypen::Satz_Neu()
{
    const TErgebnis<int> nr = m_dienst->_Typ_Anlegen(ed_Typ->text());
    const bool angelegt = _Ergebnis_Zeigen(nr, QStringLiteral("TFSystem_Einst_EMailTypen.btn_NeuClick()"));
    if (angelegt)
        ed_Typ->clear();
    Aktualisieren();
    // The grid knows the new row only after the refresh, so the search must follow it. The number
    // in nr may be read only on success, which angelegt guards.
    if (angelegt)
        grd_Liste->Locate(QStringLiteral("NUMMER"), QString::number(*nr));
}

// Asks first, then hands the key to the service as a number. The list is read again even after a
// refusal, so it shows what is really stored.
void TFSystem_Einst_EMailTypen::Satz_Loeschen(const QString& Schluessel)
{
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den aktuellen E-Mail-Typ wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        == mv::vcl::mrNo)
        return;
    _Ergebnis_Zeigen(m_dienst->_Typ_Loeschen(Schluessel.toInt()), QStringLiteral("TFSystem_Einst_EMailTypen.btn_LoeschenClick()"));
    Aktualisieren();
}

// Builds the tabs and connects the handlers. The accounts and links are not read here but in
// doShow; until then both load flags are false, so selection changes during the setup store
// nothing.
TFSystemEinstellungEMailKonten::TFSystemEinstellungEMailKonten(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFSystemEinstellungEMailKonten"));
    _dataPostausgang();
    m_dienst = std::make_unique<TEMailKonten>(this);
    auto* haupt = new QVBoxLayout(this);
    pc_Seiten = new QTabWidget(this);
    pc_Seiten->setObjectName(QStringLiteral("pc_Seiten"));
    haupt->addWidget(pc_Seiten);
    auto* ts_Konten = new QWidget(pc_Seiten);
    ts_Konten->setObjectName(QStringLiteral("ts_EMailKonten"));
    pc_Seiten->addTab(ts_Konten, QStringLiteral("E-Mail-Konten"));
    auto* h = new QHBoxLayout(ts_Konten);
    auto* links = new QVBoxLayout();
    links->addWidget(new QLabel(QStringLiteral("E-Mail-Konten (Übersicht)"), this));
    grd_Konten = new QListWidget(this);
    grd_Konten->setObjectName(QStringLiteral("grd_Konten"));
    links->addWidget(grd_Konten, 1);
    h->addLayout(links, 1);
    auto* f = new QFormLayout();
    // Adds an edit to the form at the moment of the call, so the order of the calls below is the
    // order of the rows on the page.
    auto feld = [&](const char* name, const QString& titel) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        f->addRow(titel, e);
        return e;
    };
    ed_Kontoname = feld("ed_Kontoname", QStringLiteral("Kontoname"));
    ed_Adresse = feld("ed_Adresse", QStringLiteral("E-Mail-Adresse"));
    ed_Antwortadresse = feld("ed_Antwortadresse", QStringLiteral("Antwort-E-Mail-Adresse\r\nfür Lesebestätigung"));
    ed_Weiterleitungsadresse = feld("ed_Weiterleitungsadresse", QStringLiteral("Weiterleitungs-\r\nE-Mail-Adresse"));
    ed_Pop3 = feld("ed_Pop3", QStringLiteral("Posteingang (POP3)"));
    ed_Pop3Port = feld("ed_Pop3Port", QStringLiteral("Port (POP3)"));
    ed_Smtp = feld("ed_Smtp", QStringLiteral("Postausgang (SMTP)"));
    ed_SmtpPort = feld("ed_SmtpPort", QStringLiteral("Port (SMTP)"));
    // The validator stops letters and numbers such as 70000 while typing, but an empty field is
    // still possible. _Konto_Aus_Feldern then passes the port on as an empty string.
    for (QLineEdit* p : {ed_Pop3Port, ed_SmtpPort})
        p->setValidator(new QIntValidator(1, 65535, p));
    chk_Authentifizierung = new QCheckBox(QStringLiteral("Postausgangsserver\r\nerfordert Authentifizierung"), this);
    chk_Authentifizierung->setObjectName(QStringLiteral("chk_Authentifizierung"));
    f->addRow(QString(), chk_Authentifizierung);
    ed_Benutzername = feld("ed_Benutzername", QStringLiteral("Benutzername"));
    ed_Passwort = feld("ed_Passwort", QStringLiteral("Passwort"));
    ed_Passwort->setEchoMode(QLineEdit::Password);
    lbl_PasswortHinweis = new QLabel(this);
    lbl_PasswortHinweis->setObjectName(QStringLiteral("lbl_PasswortHinweis"));
    lbl_PasswortHinweis->setWordWrap(true);
    f->addRow(QString(), lbl_PasswortHinweis);
    // m_nummer is still 0 here, so the hint starts with the placeholder instead of an account
    // number.
    _Passwort_Hinweis_Zeigen();
    red_Signatur = new QTextEdit(this);
    red_Signatur->setObjectName(QStringLiteral("red_Signatur"));
    // Pasted formatting is dropped at once, because the signature is loaded and stored as plain
    // text only.
    red_Signatur->setAcceptRichText(false);
    f->addRow(QStringLiteral("Signatur"), red_Signatur);
    auto* z = new QHBoxLayout();
    btn_Neu = mv::vcl::button(this, QStringLiteral("btn_Neu"), QStringLiteral("Neu"));
    btn_Bearbeiten = mv::vcl::button(this, QStringLiteral("btn_Bearbeiten"), QStringLiteral("Bearbeiten"));
    btn_Loeschen = mv::vcl::button(this, QStringLiteral("btn_Loeschen"), QStringLiteral("Löschen"));
    btn_Aktualisieren = mv::vcl::button(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_KontoTesten = mv::vcl::button(this, QStringLiteral("btn_KontoTesten"), QStringLiteral("Konto testen"));
    // Made along with the account buttons but put into the button row of the type tab further
    // down; the layout there makes it a child of that tab.
    btn_Typendefinition = mv::vcl::button(this, QStringLiteral("btn_Typendefinition"), QStringLiteral("Typendefinition"));
    for (QPushButton* b : {btn_Neu, btn_Bearbeiten, btn_Loeschen, btn_Aktualisieren, btn_KontoTesten})
        z->addWidget(b);
    f->addRow(z);
    h->addLayout(f, 2);

    // the mail types and their accounts
    auto* ts_Typen = new QWidget(pc_Seiten);
    ts_Typen->setObjectName(QStringLiteral("ts_EMailTypen"));
    pc_Seiten->addTab(ts_Typen, QStringLiteral("E-Mail-Typen"));
    auto* vt = new QVBoxLayout(ts_Typen);
    // The column order here must match the list of values that _Typzuordnungen_Laden writes into
    // each row.
    grd_Typzuordnungen = mailTabelle(ts_Typen, "grd_Typzuordnungen",
                                     {QStringLiteral("E-Mail-Typ"), QStringLiteral("Aktuell verbundenes E-Mail-Konto"),
                                      QStringLiteral("Standard"), QStringLiteral("Prüfung: Kurzzeichen"),
                                      QStringLiteral("Prüfung: Erklärung")});
    vt->addWidget(grd_Typzuordnungen, 1);
    auto* ft = new QFormLayout();
    vt->addLayout(ft);
    cbx_Typ = new QComboBox(ts_Typen);
    cbx_Typ->setObjectName(QStringLiteral("cbx_Typ"));
    ft->addRow(QStringLiteral("E-Mail-Typ"), cbx_Typ);
    cbx_Konto = new QComboBox(ts_Typen);
    cbx_Konto->setObjectName(QStringLiteral("cbx_Konto"));
    ft->addRow(QStringLiteral("Aktuell verbundenes E-Mail-Konto"), cbx_Konto);
    chk_Standard = new QCheckBox(QStringLiteral("Standard"), ts_Typen);
    chk_Standard->setObjectName(QStringLiteral("chk_Standard"));
    ft->addRow(QString(), chk_Standard);
    // Like feld, but for the type tab and with a length limit that applies while typing.
    auto typFeld = [&](const char* name, const QString& titel, int laenge) {
        auto* e = new QLineEdit(ts_Typen);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(laenge);
        ft->addRow(titel, e);
        return e;
    };
    ed_Kuerzel = typFeld("ed_Kuerzel", QStringLiteral("Prüfung: Kurzzeichen"), 10);
    ed_Erklaerung = typFeld("ed_Erklaerung", QStringLiteral("Prüfung: Erklärung"), 200);
    ed_DefaultBetreff = typFeld("ed_DefaultBetreff", QStringLiteral("Betreff (Vorgabe):"), 100);
    mem_DefaultNachricht = new QTextEdit(ts_Typen);
    mem_DefaultNachricht->setObjectName(QStringLiteral("mem_DefaultNachricht"));
    mem_DefaultNachricht->setAcceptRichText(false);
    ft->addRow(QStringLiteral("Nachricht (Vorgabe):"), mem_DefaultNachricht);
    auto* zt = new QHBoxLayout();
    btn_TypNeu = mv::vcl::button(ts_Typen, QStringLiteral("btn_TypNeu"), QStringLiteral("Neu"));
    btn_TypBearbeiten = mv::vcl::button(ts_Typen, QStringLiteral("btn_TypBearbeiten"), QStringLiteral("Bearbeiten"));
    btn_TypLoeschen = mv::vcl::button(ts_Typen, QStringLiteral("btn_TypLoeschen"), QStringLiteral("Löschen"));
    btn_TypAktualisieren = mv::vcl::button(ts_Typen, QStringLiteral("btn_TypAktualisieren"), QStringLiteral("Aktualisieren"));
    for (QPushButton* b : {btn_TypNeu, btn_TypBearbeiten, btn_TypLoeschen, btn_TypAktualisieren, btn_Typendefinition})
        zt->addWidget(b);
    vt->addLayout(zt);
    // Stores the shown link when the user picks another row. Moving between columns of one row,
    // and the deselection to row -1 by btn_TypNeuClick, are ignored.
    connect(grd_Typzuordnungen, &QTableWidget::currentCellChanged, this, [this](int zeile, int, int vorher, int) {
        if (!m_typGeladen || zeile == vorher || zeile < 0)
            return;
        // The target is remembered as a link number, because the reload rebuilds the rows.
        // Example: link 4 is shown and the row of link 7 is clicked. Storing sets m_typNummer to
        // 4, then it becomes 7 and the reload selects 7. If storing is refused, it stays 4 and the
        // reload goes back to that row.
        const int ziel = m_zuordnungen.value(zeile).Nummer;
        if (_Typzuordnung_Speichern())
            m_typNummer = ziel;
        _Typzuordnungen_Laden();
    });
    // a changed default is stored at once: the type's other rows lose it
    connect(chk_Standard, &QCheckBox::clicked, this, [this] {
        // A link without a number is left alone here; its default mark is stored together with the
        // rest of the link. The reload shows the marks of the other rows as they are after the
        // change.
        if (m_typGeladen && m_typNummer > 0 && _Typzuordnung_Speichern())
            _Typzuordnungen_Laden();
    });
    connect(btn_TypNeu, &QPushButton::clicked, this, [this] { btn_TypNeuClick(); });
    // The edits can be changed at any time, so this only moves the focus to the first one.
    connect(btn_TypBearbeiten, &QPushButton::clicked, this, [this] { cbx_Typ->setFocus(); });
    connect(btn_TypLoeschen, &QPushButton::clicked, this, [this] { btn_TypLoeschenClick(); });
    connect(btn_TypAktualisieren, &QPushButton::clicked, this, [this] {
        // Stored before the reload, which would otherwise overwrite the edits with the old values.
        _Typzuordnung_Speichern();
        _Typzuordnungen_Laden();
    });
    // Stores the account being left, then shows the one picked. The order matters, since
    // _Konto_Speichern takes its values from the edits and m_nummer. It does not rebuild the list,
    // so neu is still valid afterwards. neu is null when the list has no current entry.
    connect(grd_Konten, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* neu, QListWidgetItem*) {
        if (!m_geladen || !neu)
            return;
        _Konto_Speichern();
        _Konto_Anzeigen(neu->data(Qt::UserRole).toInt());
    });
    connect(btn_Neu, &QPushButton::clicked, this, [this] { btn_NeuClick(); });
    connect(btn_Bearbeiten, &QPushButton::clicked, this, [this] { btn_BearbeitenClick(); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] {
        _Konto_Speichern();
        _Konten_Laden();
    });
    connect(btn_Loeschen, &QPushButton::clicked, this, [this] { btn_LoeschenClick(); });
    connect(btn_KontoTesten, &QPushButton::clicked, this, [this] { btn_KontoTestenClick(); });
    grundeinstellungenAnlegen();
    connect(btn_Typendefinition, &QPushButton::clicked, this, [this] {
        TFSystem_Einst_EMailTypen d(this);
        d.showModal();
        // Names may have been added or removed in the dialog, so the choice is filled again while
        // keeping the current selection.
        typAuswahlFuellen();
    });
}

TFSystemEinstellungEMailKonten::~TFSystemEinstellungEMailKonten() = default;

// Reads everything again each time the page is shown. On the first show _Konten_Laden leaves the
// combo boxes alone, as m_typGeladen is still false, and _Typzuordnungen_Laden fills them.
void TFSystemEinstellungEMailKonten::doShow()
{
    TFQuorForm_MV::doShow();
    _Konten_Laden();
    _Typzuordnungen_Laden();
    _Grundeinstellungen_Lesen();
}

// Rebuilds the account list and shows the account that was shown before, or the first one. It
// reads that account's values afresh, so a caller that wants to keep the edits must store them
// first, as btn_Aktualisieren does.
void TFSystemEinstellungEMailKonten::_Konten_Laden()
{
    m_geladen = false;
    const int merken = m_nummer;
    grd_Konten->clear();
    const auto r = m_dienst->_Konten_Lesen();
    if (r.ok()) {
        for (const auto& [nr, name] : *r) {
            auto* i = new QListWidgetItem(name, grd_Konten);
            i->setData(Qt::UserRole, nr);
            if (nr == merken)
                grd_Konten->setCurrentItem(i);
        }
    }
    // Reached when the remembered account is gone or m_nummer was 0: no entry matched, so the
    // first one is taken.
    if (!grd_Konten->currentItem() && grd_Konten->count() > 0)
        grd_Konten->setCurrentRow(0);
    // The handler was muted during the filling, so the selected account is shown by an explicit
    // call below.
    m_geladen = true;
    if (grd_Konten->currentItem())
        _Konto_Anzeigen(grd_Konten->currentItem()->data(Qt::UserRole).toInt());
    // the type tab offers the accounts as they are now
    if (m_typGeladen)
        typAuswahlFuellen();
}

// Loads one account into the edits. When reading fails it returns before touching anything, so
// m_nummer and the edits still belong to the same account.
void TFSystemEinstellungEMailKonten::_Konto_Anzeigen(int Nummer)
{
    const auto r = m_dienst->_Konto_Lesen(Nummer);
    if (!r.ok())
        return;
    m_nummer = Nummer;
    ed_Kontoname->setText(r->Kontoname);
    ed_Adresse->setText(r->Adresse);
    ed_Antwortadresse->setText(r->Antwortadresse);
    ed_Weiterleitungsadresse->setText(r->Weiterleitungsadresse);
    ed_Pop3->setText(r->Pop3);
    ed_Pop3Port->setText(r->Pop3Port);
    ed_Smtp->setText(r->Smtp);
    ed_SmtpPort->setText(r->SmtpPort);
    chk_Authentifizierung->setChecked(r->Authentifizierung);
    ed_Benutzername->setText(r->Benutzername);
    // the stored password never comes back into the page, only that there is one
    ed_Passwort->clear();
    // The placeholder is visible only while the field is empty and is the only sign that a
    // password exists.
    ed_Passwort->setPlaceholderText(r->PasswortGesetzt ? QStringLiteral("Passwort gesetzt (leer lassen: unverändert)")
                                                       : QString());
    _Passwort_Hinweis_Zeigen();
    red_Signatur->setPlainText(r->Signatur);
}

// Collects the edits as they stand, untrimmed and not yet stored. Both saving and testing use it;
// Nummer 0 marks a new account.
TEMailKonto TFSystemEinstellungEMailKonten::_Konto_Aus_Feldern() const
{
    TEMailKonto k;
    k.Nummer = m_nummer;
    k.Kontoname = ed_Kontoname->text();
    k.Adresse = ed_Adresse->text();
    k.Antwortadresse = ed_Antwortadresse->text();
    k.Weiterleitungsadresse = ed_Weiterleitungsadresse->text();
    k.Pop3 = ed_Pop3->text();
    k.Pop3Port = ed_Pop3Port->text();
    k.Smtp = ed_Smtp->text();
    k.SmtpPort = ed_SmtpPort->text();
    k.Authentifizierung = chk_Authentifizierung->isChecked();
    k.Benutzername = ed_Benutzername->text();
    k.Passwort = ed_Passwort->text();
    k.Signatur = red_Signatur->toPlainText();
    return k;
}

// Both saves run before their results are combined. Calling them inside the && would skip the
// account and the link whenever the basic settings were refused.
bool TFSystemEinstellungEMailKonten::_Alles_Speichern()
{
    const bool grund = _Grundeinstellungen_Speichern();
    const bool konto = _Konto_Speichern();
    return grund && konto;
}

// Stores the shown link first, then the shown account, and returns true only when neither was
// refused. A refused link does not stop the account from being stored, but the result is still
// false, so btn_NeuClick then keeps the page as it is.
bool TFSystemEinstellungEMailKonten::_Konto_Speichern()
{
    const bool typ = _Typzuordnung_Speichern();
    // nothing typed for a new account: nothing to store
    if (m_nummer <= 0 && ed_Kontoname->text().trimmed().isEmpty() && ed_Adresse->text().trimmed().isEmpty())
        return typ;
    const TErgebnis<int> r = m_dienst->_Konto_Speichern(_Konto_Aus_Feldern());
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFSystemEinstellungEMailKonten._Konto_Speichern()")))
        return false;
    // A new account gets its number here, so the next save carries that number instead of 0.
    m_nummer = *r;
    _Passwort_Hinweis_Zeigen();
    return typ;
}

// Puts the number of the shown account into the example line: account 5 gives "5=Passwort", a new
// account the placeholder. It must therefore be called whenever m_nummer changes along with the
// edits.
void TFSystemEinstellungEMailKonten::_Passwort_Hinweis_Zeigen()
{
    const QString nummer = m_nummer > 0 ? QString::number(m_nummer) : QStringLiteral("<Kontonummer>");
    lbl_PasswortHinweis->setText(
        QStringLiteral("Das Passwort wird nur in Ihrem Schlüsselbund gespeichert, nicht in der Datenbank. Für den "
                       "Mail-Dienst trägt der Administrator es in dessen Passwortdatei ein ([MAILDIENST] "
                       "KONTO_PASSWOERTER der Haupt.ini, nur für den Dienst lesbar, chmod 600), als Zeile \"")
        + nummer + QStringLiteral("=Passwort\"."));
}

// Stores the shown account, then empties the edits for a new one; a refusal keeps everything in
// place. The list keeps its highlighted entry, which btn_BearbeitenClick uses to return to that
// account.
void TFSystemEinstellungEMailKonten::btn_NeuClick()
{
    if (!_Konto_Speichern())
        return;
    m_nummer = 0;
    for (QLineEdit* e : {ed_Kontoname, ed_Adresse, ed_Antwortadresse, ed_Weiterleitungsadresse, ed_Pop3, ed_Pop3Port, ed_Smtp,
                         ed_SmtpPort, ed_Benutzername, ed_Passwort})
        e->clear();
    ed_Passwort->setPlaceholderText(QString());
    _Passwort_Hinweis_Zeigen();
    chk_Authentifizierung->setChecked(false);
    red_Signatur->clear();
    ed_Kontoname->setFocus();
}

void TFSystemEinstellungEMailKonten::btn_BearbeitenClick()
{
    // after "Neu" the account of the list is shown again; nothing new is stored
    if (m_nummer <= 0 && grd_Konten->currentItem())
        _Konto_Anzeigen(grd_Konten->currentItem()->data(Qt::UserRole).toInt());
    // The number can still be 0 here, when the list has no current entry or the account could not
    // be read; then the focus stays where it is.
    if (m_nummer > 0)
        ed_Kontoname->setFocus();
}

// Deletes the shown account after one question, and after a second one if mail types still use it.
// Any answer other than yes ends the deletion.
void TFSystemEinstellungEMailKonten::btn_LoeschenClick()
{
    if (m_nummer <= 0)
        return;
    const QString name = ed_Kontoname->text();
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie das E-Mail-Konto ''") + name + QStringLiteral("'' wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (m_dienst->_Konto_In_Verwendung(m_nummer) > 0
        && mv::vcl::messageDlg(QStringLiteral("Das E-Mail-Konto ''") + name
                                   + QStringLiteral("'' wird bereits verwendet.\r\nWenn dieses Konto gelöscht wird, werden "
                                                    "alle\r\naktiven Zuordnungen zu E-Mail-Typen zurückgesetzt.\r\n\r\n"
                                                    "Möchten Sie den Vorgang fortsetzen?"),
                               mv::vcl::MsgType::Warning, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    // On success m_nummer becomes 0, so the reload moves to the first account. After a refusal the
    // number stays and the same account is selected again.
    if (_Ergebnis_Zeigen(m_dienst->_Konto_Loeschen(m_nummer), QStringLiteral("TFSystemEinstellungEMailKonten.btn_LoeschenClick()")))
        m_nummer = 0;
    _Konten_Laden();
}

// Tests with the current contents of the edits, so settings can be tried without storing them. The
// service fills status, which is shown on success; a failure goes through _Ergebnis_Zeigen
// instead.
void TFSystemEinstellungEMailKonten::btn_KontoTestenClick()
{
    TFSystemEinst_EMailKonten_Test d(this);
    d.showModal();
    if (d.Abgebrochen)
        return;
    QString status;
    const TErgebnis<> r = m_dienst->_Konto_Testen(_Konto_Aus_Feldern(), d.ed_Empfaenger->text(), d.ed_Betreff->text(),
                                                  d.mem_Nachricht->toPlainText(), status);
    if (r.ok())
        mv::vcl::messageDlg(QStringLiteral("Der Versand der Test-E-Mail war erfolgreich.\r\n\r\nStatusinformationen:\r\n") + status,
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
    else
        _Ergebnis_Zeigen(r, QStringLiteral("TFSystemEinstellungEMailKonten.btn_KontoTestenClick()"));
}

void TFSystemEinstellungEMailKonten::btn_InitialisierenClick()
{
    // A missing entry in the ini file yields an empty string, which is handed to the service like
    // any other folder.
    const QString ordner = mv::win::IniFile(Ini_Datei).readString(QStringLiteral("DOKUMENTENABLAGE_MV"),
                                                                  QStringLiteral("ZENTRALE_ABLAGE_DOKUMENTE"), QString());
    _Ergebnis_Zeigen(m_dienst->_Grundeinstellungen_Initialisieren(ordner),
                     QStringLiteral("TFSystemEinstellungEMailKonten._Grundeinstellungen_Initialisieren()"));
}

// Refills both combo boxes and restores the selection. The type is found again by its text, the
// account by its number, so a renamed account stays selected.
void TFSystemEinstellungEMailKonten::typAuswahlFuellen()
{
    const QString typ = cbx_Typ->currentText();
    const int konto = cbx_Konto->currentData().toInt();
    cbx_Typ->clear();
    cbx_Typ->addItem(QString());
    if (const auto r = m_dienst->_Typnamen_Lesen(); r.ok())
        cbx_Typ->addItems(*r);
    cbx_Typ->setCurrentText(typ);
    cbx_Konto->clear();
    // The blank entry carries 0, the value for no account, and must stay at index 0: the fallbacks
    // rely on it.
    cbx_Konto->addItem(QString(), 0);
    if (const auto r = m_dienst->_Konten_Lesen(); r.ok())
        for (const auto& [nr, name] : *r)
            cbx_Konto->addItem(name, nr);
    // findData returns -1 for an account that no longer exists; qMax turns this into 0, the blank
    // entry.
    cbx_Konto->setCurrentIndex(qMax(0, cbx_Konto->findData(konto)));
}

// Reads the links again and selects the one in m_typNummer, else the first, else an empty form.
// m_typGeladen stays false throughout, so neither the selection handler nor btn_TypNeuClick stores
// half-loaded edits.
void TFSystemEinstellungEMailKonten::_Typzuordnungen_Laden()
{
    m_typGeladen = false;
    // Has to come before the rows are written, since the account names in the grid are taken from
    // cbx_Konto.
    typAuswahlFuellen();
    grd_Typzuordnungen->setRowCount(0);
    const auto r = m_dienst->_Zuordnungen_Lesen();
    m_zuordnungen = r.ok() ? *r : QList<TEMailTypZuordnung>();
    int gezeigt = -1;
    for (const TEMailTypZuordnung& z : std::as_const(m_zuordnungen)) {
        const int zeile = grd_Typzuordnungen->rowCount();
        grd_Typzuordnungen->insertRow(zeile);
        // Index 0 is the blank entry and -1 means not found, so only an index above 0 gives a
        // name. A link to an account that is gone shows an empty cell.
        const int konto = cbx_Konto->findData(z.Konto);
        const QStringList werte{z.Typ, z.Konto > 0 && konto > 0 ? cbx_Konto->itemText(konto) : QString(),
                                z.Standard ? QStringLiteral("J") : QStringLiteral("N"), z.Kuerzel, z.Erklaerung};
        for (int s = 0; s < werte.size(); ++s)
            grd_Typzuordnungen->setItem(zeile, s, new QTableWidgetItem(werte[s]));
        if (z.Nummer == m_typNummer)
            gezeigt = zeile;
    }
    // Example: m_typNummer is 7 and link 7 was deleted. No row matched, gezeigt is still -1 and
    // becomes 0, the first row.
    if (gezeigt < 0 && !m_zuordnungen.isEmpty())
        gezeigt = 0;
    if (gezeigt >= 0) {
        grd_Typzuordnungen->setCurrentCell(gezeigt, 0);
        _Typzuordnung_Anzeigen(gezeigt);
    } else {
        // Without links the form is cleared for a new one; as m_typGeladen is false, this call
        // skips its usual save.
        btn_TypNeuClick();
    }
    m_typGeladen = true;
}

// Shows the link of a grid row. The row is used directly as the index into m_zuordnungen, so both
// must keep the same order. An index out of range gives a default-constructed link instead of a
// crash.
void TFSystemEinstellungEMailKonten::_Typzuordnung_Anzeigen(int Zeile)
{
    const TEMailTypZuordnung z = m_zuordnungen.value(Zeile);
    m_typNummer = z.Nummer;
    // Silences chk_Standard until the method returns, so filling the box is not mistaken for a
    // change by the user.
    const QSignalBlocker still(chk_Standard);
    // a type no longer among the names still shows as stored
    if (cbx_Typ->findText(z.Typ) < 0)
        cbx_Typ->addItem(z.Typ);
    cbx_Typ->setCurrentText(z.Typ);
    cbx_Konto->setCurrentIndex(qMax(0, cbx_Konto->findData(z.Konto)));
    chk_Standard->setChecked(z.Standard);
    ed_Kuerzel->setText(z.Kuerzel);
    ed_Erklaerung->setText(z.Erklaerung);
    ed_DefaultBetreff->setText(z.Betreff);
    mem_DefaultNachricht->setPlainText(z.Nachricht);
}

// The type is passed on as its name, the account as the number behind the selected entry; the
// blank entry gives 0.
TEMailTypZuordnung TFSystemEinstellungEMailKonten::zuordnungAusFeldern() const
{
    TEMailTypZuordnung z;
    z.Nummer = m_typNummer;
    z.Typ = cbx_Typ->currentText();
    z.Konto = cbx_Konto->currentData().toInt();
    z.Standard = chk_Standard->isChecked();
    z.Kuerzel = ed_Kuerzel->text();
    z.Erklaerung = ed_Erklaerung->text();
    z.Betreff = ed_DefaultBetreff->text();
    z.Nachricht = mem_DefaultNachricht->toPlainText();
    return z;
}

// Also called by every account save, even if the type tab was never used. An empty new link
// therefore counts as success, or it would block the account page.
bool TFSystemEinstellungEMailKonten::_Typzuordnung_Speichern()
{
    const TEMailTypZuordnung z = zuordnungAusFeldern();
    // nothing chosen for a new link: nothing to store
    if (z.Nummer <= 0 && z.Typ.trimmed().isEmpty())
        return true;
    const TErgebnis<int> r = m_dienst->_Zuordnung_Speichern(z);
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFSystemEinstellungEMailKonten._Typzuordnung_Speichern()")))
        return false;
    // A link stored for the first time gets its number here, which lets the next reload select its
    // row.
    m_typNummer = *r;
    return true;
}

// Stores the shown link and clears the form; a refusal leaves the link on screen.
void TFSystemEinstellungEMailKonten::btn_TypNeuClick()
{
    if (m_typGeladen && !_Typzuordnung_Speichern())
        return;
    m_typNummer = 0;
    // Takes the highlight off the grid. This triggers the selection handler with row -1, which it
    // ignores.
    grd_Typzuordnungen->setCurrentCell(-1, -1);
    const QSignalBlocker still(chk_Standard);
    cbx_Typ->setCurrentIndex(0);
    cbx_Konto->setCurrentIndex(0);
    chk_Standard->setChecked(false);
    for (QLineEdit* e : {ed_Kuerzel, ed_Erklaerung, ed_DefaultBetreff})
        e->clear();
    mem_DefaultNachricht->clear();
    cbx_Typ->setFocus();
}

// Removes the shown link by its number through _Zuordnung_Loeschen. After success m_typNummer is 0
// and the reload shows the first remaining link; after a refusal it selects the same one again.
void TFSystemEinstellungEMailKonten::btn_TypLoeschenClick()
{
    if (m_typNummer <= 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den E-Mail-Typ ''") + cbx_Typ->currentText()
                                + QStringLiteral("'' wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        == mv::vcl::mrNo)
        return;
    if (_Ergebnis_Zeigen(m_dienst->_Zuordnung_Loeschen(m_typNummer),
                         QStringLiteral("TFSystemEinstellungEMailKonten.btn_TypLoeschenClick()")))
        m_typNummer = 0;
    _Typzuordnungen_Laden();
}
